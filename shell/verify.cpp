#include "verify.h"

#include <QApplication>
#include <QSet>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"

namespace vel::shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Puts the student list and the links back as the entry window had them,
// whatever stopped the passes.
class Restore {
public:
    Restore(model::Tdm& dm) : dm_(dm), filtered_(dm.t_elevi.filtered()) {}
    ~Restore()
    {
        try {
            dm_.ds_clase.setEnabled(true);
            dm_.ds_elevi.setEnabled(true);
            dm_.t_elevi.setFiltered(filtered_);
        } catch (...) {
        }
    }
    bool filtered() const { return filtered_; }

private:
    model::Tdm& dm_;
    bool filtered_;
};

}  // namespace

QString checkedTable(const QString& cod)
{
    const model::DocumentFamily* f = model::documentFamily(cod);
    return f && f->hasMembership() ? f->documentTable : QString();
}

bool tableMember(const QString& tabela, const std::function<QString(const QString&)>& sort)
{
    // Each family kept in that table, and the membership that keeps a
    // student's rows in it.
    for (const model::DocumentFamily& f : model::documentFamilies()) {
        if (f.documentTable != tabela || !f.hasMembership()) continue;
        if (f.verifyCodes.contains(sort(f.membershipColumn))) return true;
    }
    return false;
}

CheckResult checkTable(model::Tdm& dm, const QString& cod)
{
    const QString table = checkedTable(cod);
    CheckResult r;
    if (table.isEmpty()) return r;
    data::Table& clase = dm.t_clase;
    data::Table& elevi = dm.t_elevi;
    const bool openedClase = !clase.active(), openedElevi = !elevi.active();
    if (openedClase) clase.open();
    if (openedElevi) elevi.open();
    data::Table* shared = dm.documentCursor(table);
    if (shared && !shared->active()) shared = nullptr;
    for (data::DataSet* ds : {static_cast<data::DataSet*>(&clase), static_cast<data::DataSet*>(&elevi)})
        ds->checkBrowseMode();
    if (shared) shared->checkBrowseMode();

    // The rows of the current student, in the order of "cod elev"; the shared
    // document cursor may stand on another table of the family ("form" for
    // "form1"), so the passes read the table itself.
    data::Table rows(QStringLiteral("t_verificare"), &dm.datele2000);
    rows.setTableName(table);
    if (dm.datele2000.tableDef(table).index(QStringLiteral("i_codelev"))) rows.setIndexName(QStringLiteral("i_codelev"));
    else rows.setIndexFieldNames(QStringLiteral("cod elev"));
    rows.setMasterSource(&dm.ds_elevi);
    rows.setMasterFields(QStringLiteral("cod"));

    {
        Restore restore(dm);
        // A bulk walk: the scroll handlers of the entry window stay quiet.
        SwitchOff quietClasses(activ_scroll_clase), quietStudents(activ_scroll_elevi);
        dm.datele2000.transaction([&] {
            rows.open();
            // Duplicates: a student's first row stays.
            for (clase.first(); !clase.eof(); clase.next())
                for (elevi.first(); !elevi.eof(); elevi.next()) {
                    // A deleted row leaves the cursor on the next one, or on
                    // the one before when it was the last: the kept row is
                    // known by its identity, not by its place.
                    rows.first();
                    const qint64 first = rows.bookmark().rowid;
                    while (!rows.eof()) {
                        if (rows.bookmark().rowid == first) {
                            rows.next();
                        } else {
                            rows.deleteRecord();
                            ++r.duplicate;
                        }
                    }
                }

            // Rows of students outside the family, every student of the year.
            elevi.setFiltered(false);
            dm.ds_clase.setEnabled(false);
            for (elevi.first(); !elevi.eof(); elevi.next()) {
                if (tableMember(table, [&](const QString& c) { return elevi.fieldByName(c).asString(); })) continue;
                for (rows.first(); !rows.eof(); ++r.nemembri) rows.deleteRecord();  // until none is left
            }
            dm.ds_clase.setEnabled(true);
            elevi.setFiltered(restore.filtered());

            // Rows whose student is gone.
            dm.ds_elevi.setEnabled(false);
            elevi.setFiltered(false);
            dm.ds_clase.setEnabled(false);
            QSet<QString> students;
            for (elevi.first(); !elevi.eof(); elevi.next()) students.insert(elevi.fieldByName(QStringLiteral("cod")).asString());
            for (rows.first(); !rows.eof();) {
                if (students.contains(rows.fieldByName(QStringLiteral("cod elev")).asString())) {
                    rows.next();
                } else {
                    rows.deleteRecord();
                    ++r.orfani;
                }
            }
            rows.close();
        });

        elevi.setFiltered(restore.filtered());
        r.total = elevi.recordCount();
        dm.ds_clase.setEnabled(true);
        dm.ds_elevi.setEnabled(true);
        r.inClasa = elevi.recordCount();
        r.clasa = clase.isEmpty() ? QString() : clase.fieldByName(QStringLiteral("clasa")).asString();
    }
    if (shared) shared->refresh();
    if (openedElevi) elevi.close();
    if (openedClase) clase.close();
    return r;
}

void Verificare1Click(model::Tdm& dm, QWidget* parent)
{
    if (checkedTable(cod_document).isEmpty()) return;
    if (doar_citire) {
        MsgBox::message(refuzDrepturi);
        return;
    }
    if (!MsgBox::ask(parent, MsgIcon::Information, MsgButtons::YesNo, {},
                       QStringLiteral("Se va face o verificare a tabelei curente pentru eliminarea inregistrarilor "
                                      "eronate;\noperatia poate dura pana la cateva minute, in functie de volumul "
                                      "datelor.\nAsigurati-va ca ati arhivat baza de date inainte de a "
                                      "continua.\n\nContinuati?")))
        return;
    CheckResult r;
    {
        ui::WaitCursor wait;
        r = checkTable(dm, cod_document);
    }
    stateText(2, 1, QStringLiteral("Total: %1 elevi").arg(r.total));
    stateText(2, 0, QStringLiteral("Clasa  %1: %2 elevi").arg(r.clasa).arg(r.inClasa));
}

}  // namespace vel::shell
