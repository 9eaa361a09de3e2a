/*
 * Connects the special baccalaureate form's controls to the rows of the data module and sends its
 * four documents to preview, printer or workbook. The constructor publishes ActBac1 and
 * ComboScoliBac1 by name for the moves of the list, then runs both once and applies the unfiltered
 * list, so the form opens in the state that later moves maintain. The preview and print buttons
 * ask haveStudent first and then fill the layout from the current rows and what the form shows.
 * The appeal choice is kept only in its combo box, from which appealChoice reads it for the
 * delivery list.
 */
#include "documents/baccalaureate/F_bac1.h"

#include "documents/baccalaureate/F_bac.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/R_adev_bac1.h"
#include "documents/baccalaureate/R_adev_goethe.h"
#include "documents/baccalaureate/R_supliment_bac.h"
#include "documents/baccalaureate/bac_form_common.h"
#include "documents/baccalaureate/endorsement_list.h"
#include "platform/data/errors.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/export_file.h"
#include "platform/workbook/grid_export.h"

namespace vel::baccalaureate {

namespace db = documents::baccalaureate;
using ui::MsgBox;

namespace {

// The hourglass while a list is written; the usual cursor again whatever happens.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; the destructor
    // provides it on an exception too.
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

Tbac1::Tbac1(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, bac1Spec(), std::move(host), parent)
{
    provideIssueDateContext(*this);
    addMethod(QStringLiteral("ActBac1"), [this] { ActBac1(); });
    addMethod(QStringLiteral("ComboScoliBac1"), [this] { ComboScoliBac1(); });
    // The position in this list is the number handed to bacStudentFilter: 0 all, 1 with appeal, 2
    // without. Reordering the texts would change what each choice filters.
    appeal_ = addAppealFilter(*this,
                              {QStringLiteral("TOTI elevii"), QStringLiteral("DOAR elevii care au depus contestatie"),
                               QStringLiteral("DOAR  elevii care NU au depus contestatie")},
                              [this](int i) { ComboBox4Click(i); });
    if (auto* c = control<ui::DBCheckBox>(QStringLiteral("DBCheckBox2"))) c->onClick = [this] { DBCheckBox2MouseUp(); };
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActBac1(); });

    // The session lists: the months of "ses", read once.
    const QStringList sessions = forms::readColumn(this->dm().t_ses, QStringLiteral("luna"));
    for (const char* name : {"DBComboBox_sesiune", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);

    ComboScoliBac1();
    ActBac1();
    ComboBox4Click(0);
}

void Tbac1::ComboScoliBac1() { forms::showRowSchools(*this, bacSchoolLists(), true); }

void Tbac1::ActBac1()
{
    forms::showCommissionSecretary(*this, QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBEdit_secretar"));
    forms::issueDateFollowsRow(*this, issueDateLists());
}

void Tbac1::DBCheckBox2MouseUp() { forms::issueDateFollows(*this, issueDateLists(), isTicked(QStringLiteral("DBCheckBox2"))); }

// Before the constructor has created the box the answer is 0, every student.
int Tbac1::appealChoice() const { return appeal_ ? appeal_->currentIndex() : 0; }

deliverylists::FormContext Tbac1::deliveryListContext() const { return {.appeal = appealChoice()}; }

void Tbac1::ComboBox4Click(int item)
{
    // Called from code, as the constructor does with 0, this brings the box in line with the
    // filter; after the user's click the index already stands there.
    if (appeal_) appeal_->setCurrentIndex(item);
    data::Table& students = dm().t_elevi;
    // The new text goes in before filtering is switched on, and the status is written last, once
    // the list has its new content.
    students.setFilter(bacStudentFilter(QStringLiteral("bac1"), item));
    students.setFiltered(true);
    writeStatus();
}

void Tbac1::editStateChanged(ui::NavButton b)
{
    // Button6 is off once Edit is reported and on again with any other navigator button.
    if (QWidget* w = control(QStringLiteral("Button6"))) w->setEnabled(b != ui::NavButton::Edit);
}

bool Tbac1::haveStudent()
{
    // The appeal filter can leave the list without a row, so an open table is not enough. Whether
    // it is open is asked first.
    if (dm().t_elevi.active() && !dm().t_elevi.isEmpty()) return true;
    MsgBox::message(QStringLiteral("Nu aţi selectat niciun elev."));
    return false;
}

printing::FillResult Tbac1::CreareSuplimentBac() { return db::CreareSuplimentBac(dm(), scoala_noastra); }

printing::FillResult Tbac1::CreareAdevGerm()
{
    // The values fill AdevGermContext by position. The last two are both bool, so swapping them
    // would still compile and exchange the validity paragraph with the 2014 ones.
    return db::CreareAdevGerm(dm(), {scoala_noastra, scoala_noastra_genitiv, isTicked(QStringLiteral("DBCheckBox12")),
                                     db::texts2014Setting(folder_program)});
}

printing::FillResult Tbac1::CreareAdevGoethe()
{
    return db::CreareAdevGoethe(dm(), {scoala_noastra, scoala_noastra_genitiv, shownText(QStringLiteral("ComboBox2")),
                                       db::resultsSiteSetting(folder_program)});
}

void Tbac1::Button23Click()
{
    // The fill is an argument of the guarded call, so no layout is built when haveStudent has
    // refused and told the user.
    if (haveStudent()) previewLayout(CreareSuplimentBac(), QStringLiteral("Supliment descriptiv"), QStringLiteral("supliment_bac"),
                                      PreviewIn::Window);
}

void Tbac1::Button24Click()
{
    if (haveStudent()) printLayout(CreareSuplimentBac(), QStringLiteral("Supliment descriptiv"));
}

void Tbac1::Button7Click()
{
    if (haveStudent()) previewLayout(CreareAdevGerm(), QStringLiteral("Supliment adeverinţă"), QStringLiteral("supliment_adeverinta"),
                                      PreviewIn::Window);
}

void Tbac1::Button5Click()
{
    if (haveStudent()) previewLayout(CreareAdevGoethe(), QStringLiteral("Vizualizare"), QStringLiteral("adeverinta"));
}

QString Tbac1::Button10Click()
{
    // The exam year of the student selected in the form names the session.
    db::EndorsementHeader h{scoala_noastra, {}, {}, 0};
    h.familyCode = QStringLiteral("bac1");
    data::DataSet& b = dm().t_bac;
    h.yearText = b.active() && !b.isEmpty() ? b.fieldByName(QStringLiteral("an examen")).asString() : QString();
    // A missing exam year goes on as one space, never as an empty text: "2026" stays "2026", ""
    // becomes " ".
    if (h.yearText.isEmpty()) h.yearText = QStringLiteral(" ");
    QString path, failure;
    {
        // The inner block ends the hourglass before the warning box or the workbook opens; the
        // error text is carried out of it in "failure".
        WaitCursor wait;
        try {
            path = db::certificateEndorsementSheet(dm(), h);
        } catch (const data::DataError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        MsgBox::warning(this, QString(), QStringLiteral("Borderoul nu a putut fi scris.\n\n") + failure);
        return {};
    }
    // An empty path without an error opens nothing and is returned as it is.
    if (!path.isEmpty()) ui::openExport(path, this);
    return path;
}

}  // namespace vel::baccalaureate
