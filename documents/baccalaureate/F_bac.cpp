/*
 * Runs the baccalaureate form on top of the shared entry form and derives the French list from the
 * rows' ticks. The constructor hooks the handlers, fills the lists, then brings the controls in
 * line with the row and applies the stored appeal filter. Leaving a mark box or clicking the
 * mother-tongue box leads to CalculMedieBac, which writes only while t_bac is in edit; code that
 * walks the list must therefore open the edit before calling it. The import works on the student
 * filter that the appeal selector last set.
 */
#include "documents/baccalaureate/F_bac.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_form_common.h"
#include "documents/baccalaureate/bac_print.h"
#include "documents/baccalaureate/endorsement_list.h"
#include "platform/ui/export_file.h"
#include "platform/workbook/grid_export.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/average.h"
#include "documents/baccalaureate/bac_import.h"
#include "platform/data/database.h"
#include "formbase/form_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

namespace vel::baccalaureate {

using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using ui::MsgBox;

namespace {
// The order matters: the first entry is the tongue written to the row when the mother-tongue box
// is ticked.
const QStringList kMotherTongues = {QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"), QStringLiteral("SLOVACĂ"),
                                    QStringLiteral("UCRAINEANĂ"), QStringLiteral("RUSĂ"), QStringLiteral("TURCĂ")};
// Each box named here also needs an entry in the constructor's map from box to field; without one,
// an emptied box would look up a field with an empty name.
const char* const kMarkBoxes[] = {"DBEdit_rom", "DBEdit_proba4", "DBEdit_proba5", "DBEdit_materna"};

}  // namespace

// Turns the "bac fr" ticks into the "sort13" marks of students and classes. The ticks are read
// into a map first, then students and classes are updated in one transaction, so the two can't end
// up disagreeing. Only rows whose mark differs are posted, and a second run with the same ticks
// writes nothing.
void deriveFrenchMembership(Tdm& dm)
{
    // A view-only user opens the list as it stands.
    if (doar_citire) return;
    data::Database& db = dm.datele2000;
    // These are cursors of the function's own, so walking them doesn't move the data module's
    // tables that the forms show.
    data::Table bac(QStringLiteral("t_fr_bac"), &db), students(QStringLiteral("t_fr_elevi"), &db),
        classes(QStringLiteral("t_fr_clase"), &db);
    bac.setTableName(QStringLiteral("bac"));
    students.setTableName(QStringLiteral("elevi"));
    classes.setTableName(QStringLiteral("clase"));
    bac.open();
    // Keyed by student code; should a student have several rows, the last one read decides.
    QHash<qint64, bool> french;
    for (bac.first(); !bac.eof(); bac.next())
        french.insert(bac.fieldByName(QStringLiteral("cod elev")).asInteger(),
                      bac.fieldByName(QStringLiteral("bac fr")).asBoolean());
    const QString f = QStringLiteral("f"), out = QStringLiteral("-");
    db.transaction([&] {
        // The standard list's students follow their tick.
        students.open();
        QHash<qint64, bool> classHasFrench;
        for (students.first(); !students.eof(); students.next()) {
            const qint64 id = students.fieldByName(QStringLiteral("cod")).asInteger();
            const qint64 cls = students.fieldByName(QStringLiteral("cod clasa")).asInteger();
            data::Field& mark = students.fieldByName(QStringLiteral("sort13"));
            // Students outside the standard list, or without a baccalaureate row, keep the mark
            // they have.
            if (students.fieldByName(QStringLiteral("sort1")).asString() == QLatin1String("b") && french.contains(id)) {
                const bool want = french.value(id);
                if (want && mark.asString() != f) {
                    students.edit();
                    mark.setAsString(f);
                    students.post();
                } else if (!want && mark.asString() == f) {
                    // Only an "f" is replaced by "-". A student without the tick whose mark is
                    // empty stays empty, since he isn't on the French list anyway.
                    students.edit();
                    mark.setAsString(out);
                    students.post();
                }
            }
            // Read after the update above, so the new mark counts. It is also reached by students
            // the update skipped: one who still carries "f" keeps his class French.
            if (mark.asString() == f) classHasFrench[cls] = true;
        }
        // A class of the standard list is French while it has a French member.
        classes.open();
        for (classes.first(); !classes.eof(); classes.next()) {
            if (classes.fieldByName(QStringLiteral("sort1")).asString() != QLatin1String("b")) continue;
            // A class with no French student isn't in the map, and value() then gives false. Such
            // a class is written only if it still carries "f"; an empty mark is left alone.
            const bool want = classHasFrench.value(classes.fieldByName(QStringLiteral("cod")).asInteger());
            data::Field& mark = classes.fieldByName(QStringLiteral("sort13"));
            if (want != (mark.asString() == f)) {
                classes.edit();
                mark.setAsString(want ? f : out);
                classes.post();
            }
        }
    });
}

Tbac::Tbac(Tdm& dm, const QString& code, Host host, QWidget* parent)
    : EntryForm(dm, bacSpec(code), std::move(host), parent), code_(code)
{
    // Nothing below is hooked or filled when opening failed.
    if (openFailed()) return;
    // While the form is open the diploma prints the issue date as its box shows it.
    provideIssueDateContext(*this);
    addMethod(QStringLiteral("ActBac"), [this] { ActBac(); });
    addMethod(QStringLiteral("ComboScoliBac"), [this] { ComboScoliBac(); });

    // "Afişează": the appeal filter of the list, above the lists.
    appeal_ = addAppealFilter(*this,
                              {QStringLiteral("TOŢI elevii"), QStringLiteral("Elevii CU contestaţie"),
                               QStringLiteral("Elevii FĂRĂ contestaţie")},
                              [this](int i) { ComboBox4Click(i); });

    // Looks the box up by name and skips it when the form has none, so a renamed control loses its
    // handler without any message.
    auto onClick = [this](const char* name, void (Tbac::*handler)()) {
        if (auto* c = control<ui::DBCheckBox>(QString::fromLatin1(name))) c->onClick = [this, handler] { (this->*handler)(); };
    };
    onClick("DBCheckBox1", &Tbac::DBCheckBox1MouseUp);
    onClick("DBCheckBox2", &Tbac::DBCheckBox2MouseUp);
    onClick("DBCheckBox20", &Tbac::DBCheckBox20MouseUp);
    // activated is sent only when the user picks an entry, not when code changes the selection, so
    // moving between rows doesn't come through here.
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActBac(); });
    // Leaving a mark box: an empty mark is 0, and the average follows.
    auto* hooks = new forms::ExitHooks(this);
    for (const char* name : kMarkBoxes)
        if (auto* e = control<ui::DBEdit>(QString::fromLatin1(name)))
            hooks->add(e, [this, e, name] {
                // this-> is needed because the constructor's parameter dm hides the method of the
                // same name.
                data::DataSet& b = this->dm().t_bac;
                if (!b.editing()) return;
                static const QHash<QString, QString> fields = {{"DBEdit_rom", "nota rom scris"},
                                                                {"DBEdit_proba4", "nota proba4"},
                                                                {"DBEdit_proba5", "nota proba5"},
                                                                {"DBEdit_materna", "nota materna scris"}};
                // The zero is stored before the average is computed, which would otherwise still
                // use the mark that was just erased.
                if (e->text().trimmed().isEmpty()) b.fieldByName(fields.value(QString::fromLatin1(name))).setAsFloat(0);
                CalculMedieBac();
            });
    if (QWidget* w = control(QStringLiteral("DBComboBox_proba6"))) forms::setRowVisible(w, false);

    // The lists get their items before the controls are matched to the row. The calls after that
    // are the ones that later follow row changes and clicks.
    fillLists();
    ComboScoliBac();
    ActBac();
    DBCheckBox20MouseUp();
    // The stored option opens the list without the appellants; the selector
    // and the counts say so.
    data::DataSet& bis = this->dm().t_diversebis;
    // A settings table that is closed or empty counts as the option being off. The selector then
    // starts at 0, all students; with the option on it starts at 2, those without an appeal.
    const bool withoutAppeal = bis.active() && !bis.isEmpty() &&
                               bis.fieldByName(QStringLiteral("contestatie_BAC")).asBoolean();
    ComboBox4Click(withoutAppeal ? 2 : 0);
}

// Each source column is read once and shared by its two lists.
void Tbac::fillLists()
{
    const QStringList subjects = forms::readColumn(dm().t_materii, QStringLiteral("Nume materie")),
                      sessions = forms::readColumn(dm().t_ses, QStringLiteral("luna"));
    for (const char* name : {"DBComboBox_proba5", "DBComboBox_proba6"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(subjects);
    for (const char* name : {"DBComboBox_sesiune", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);
}

// Without a selector the answer is 0, the same as all students.
int Tbac::appealChoice() const
{
    return appeal_ ? appeal_->currentIndex() : 0;
}

deliverylists::FormContext Tbac::deliveryListContext() const { return {.appeal = appealChoice()}; }

// Used by the selector and by the constructor, hence the index set here as well. The status is
// written last so that it describes the filtered list.
void Tbac::ComboBox4Click(int item)
{
    if (appeal_) appeal_->setCurrentIndex(item);
    data::Table& students = dm().t_elevi;
    students.setFilter(bacStudentFilter(code_, item));
    students.setFiltered(true);
    writeStatus();
}

void Tbac::ComboScoliBac()
{
    forms::showRowSchools(*this, bacSchoolLists(), false);
}

// Matches the controls that depend on the row: the commission's secretary, the mother-tongue
// boxes, greyed unless "materna" is set, and the issue-date lists.
void Tbac::ActBac()
{
    forms::showCommissionSecretary(*this, QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBEdit_secretar"));
    const bool mother = forms::rowFlag(*this, QStringLiteral("materna"));
    forms::setEnabledGreyed(control(QStringLiteral("DBComboBox_materna")), mother);
    forms::setEnabledGreyed(control(QStringLiteral("DBEdit_materna")), mother);
    forms::issueDateFollowsRow(*this, issueDateLists());
}

// Normally the mother-tongue flag comes from the check box, or from the row if there is no box.
// With flagFromRow the box is ignored and the row's own "materna" is used, as Button48Click needs
// when it goes from student to student.
void Tbac::CalculMedieBac(bool flagFromRow)
{
    data::DataSet& b = dm().t_bac;
    if (!b.editing()) return;
    bool mother = b.fieldByName(QStringLiteral("materna")).asBoolean();
    if (!flagFromRow)
        if (auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox1"))) mother = c->isChecked();
    auto mark = [&](const char* f) { return b.fieldByName(QString::fromLatin1(f)).asFloat(); };
    b.fieldByName(QStringLiteral("media bac"))
        .setAsFloat(bacAverage(mark("nota rom scris"), mark("nota proba4"), mark("nota proba5"),
                               mark("nota materna scris"), mother));
}

void Tbac::DBCheckBox1MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox1"));
    data::DataSet& b = dm().t_bac;
    if (!c || !b.editing()) return;
    const bool on = c->isChecked();
    b.fieldByName(QStringLiteral("materna")).setAsBoolean(on);
    forms::setEnabledGreyed(control(QStringLiteral("DBComboBox_materna")), on);
    forms::setEnabledGreyed(control(QStringLiteral("DBEdit_materna")), on);
    // Unticking erases the tongue and both marks, so ticking again doesn't bring them back: the
    // row gets the first tongue of the list and a written mark of 0.
    if (on) {
        b.fieldByName(QStringLiteral("limba materna")).setAsString(kMotherTongues.first());
    } else {
        b.fieldByName(QStringLiteral("limba materna")).setAsString(QString());
        b.fieldByName(QStringLiteral("nota materna oral")).setAsString(QString());
        b.fieldByName(QStringLiteral("nota materna scris")).setAsFloat(0);
    }
    CalculMedieBac();
}

void Tbac::DBCheckBox2MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox2"));
    forms::issueDateFollows(*this, issueDateLists(), c && c->isChecked());
}

void Tbac::DBCheckBox20MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox20"));
    forms::setRowVisible(control(QStringLiteral("DBEdit_sentinta")), c && c->isChecked());
}

// Overwrites the five partial levels of every student in the list with his general level: "B1" in
// "nivel" puts "B1" in "niv1" to "niv5". It relies on t_ccl3 standing on the row of the student
// that walkList has reached.
void Tbac::Button47Click()
{
    data::Table& levels = dm().t_ccl3;
    walkList([&] {
        const QString general = levels.isEmpty() ? QString() : levels.fieldByName(QStringLiteral("nivel")).asString();
        levels.edit();
        for (int i = 1; i <= 5; ++i) levels.fieldByName(QStringLiteral("niv%1").arg(i)).setAsString(general);
        levels.post();
    });
}

void Tbac::Button48Click()
{
    data::Table& b = dm().t_bac;
    walkList([&] {
        if (b.isEmpty()) return;  // no row: nothing to compute
        // The edit must come first, because CalculMedieBac returns without writing when the row
        // isn't in edit.
        b.edit();
        CalculMedieBac(true);
        b.post();
    });
}

// Edit disables the button; any other navigator button enables it again.
void Tbac::editStateChanged(ui::NavButton b)
{
    if (QWidget* w = control(QStringLiteral("Button3"))) w->setEnabled(b != ui::NavButton::Edit);
}

void Tbac::Button37Click()
{
    // A box that isn't on the form gives an empty text instead of failing.
    auto textOf = [this](const char* name) {
        auto* e = control<QLineEdit>(QString::fromLatin1(name));
        return e ? e->text().trimmed() : QString();
    };
    const QString path = documents::baccalaureate::certificateEndorsementSheet(
        dm(), {scoala_noastra, textOf("Edit1"), textOf("Edit2"), 0});
    ui::openExport(path, this);
}

void Tbac::Button3Click()
{
    if (doar_citire) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    if (anyEditing()) return;
    const std::optional<workbook::Sheet> sheet =
        importSheet(bacImportInstructions(), QStringLiteral("Fisiere Excel (*.xls *.xlsx)"),
                    QStringLiteral("Datele din tabela %1 vor fi copiate prin suprascriere in baza de date a programului "
                                   "Velmora.\n\nContinuati?"));
    if (!sheet) return;
    BacImportResult r;
    try {
        // The list's current filter is passed on, so the appeal choice bears on which students are
        // imported. The index name follows the display setting, by class and name or by name
        // alone.
        r = importBacResults(dm(), *sheet, dm().t_elevi.filter(),
                             afisare_pe_clase ? QStringLiteral("i_codclasa_nume") : QStringLiteral("i_nume"));
    } catch (const std::exception& e) {
        // The text promises that nothing was changed, so importBacResults must leave no partial
        // writes behind when it throws.
        MsgBox::warning(this, QString(),
                        QStringLiteral("Importul nu s-a făcut; nu s-a modificat nimic.\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    // The open tables are read again so that the form shows the imported values; closed ones are
    // skipped.
    for (data::Table* t : {&dm().t_bac, &dm().t_ccl1, &dm().t_ccl2, &dm().t_ccl3, &dm().t_ccd})
        if (t->active()) t->refresh();
    if (r.written()) MsgBox::information(this, QString(), r.summary());
    else MsgBox::warning(this, QString(), r.summary());
}

}  // namespace vel::baccalaureate
