/*
 * Shows and edits the student's school years, one row per year, and keeps the grades table in step
 * with them. The year's position in the list selects its grades column: row k belongs to "An"
 * followed by k, so deleting a year also shifts the grades. Bulk changes go through inEveryYear,
 * which applies them to all rows or to none. The navigator callback does inserting and deleting
 * itself and stops the built-in action. While the tab is in front, paginaAniInFata is set, and
 * hiding the tab posts the open row before clearing it.
 */
#include "F_matricol_date_generale.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "F_importanistudii.h"
#include "F_matricol.h"
#include "F_matricol_situatie.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/register_seam.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "registru.h"

namespace vel::reg {

using ui::NavButton;

// Fields of the class record that hold the column widths. This list, kLatimiProiect and the grid
// columns run in parallel: the sixth entry "cls" keeps the width of the column "Clasa", whose
// design width is 59. A column added or moved in one must be changed in all three.
const QStringList GeneralDataPage::kCampuriLatimi = {
    QStringLiteral("unitate"), QStringLiteral("matricol"), QStringLiteral("pag"),
    QStringLiteral("nr"),      QStringLiteral("vol"),      QStringLiteral("cls"),
    QStringLiteral("forma"),   QStringLiteral("an"),       QStringLiteral("spec")};
const QList<int> GeneralDataPage::kLatimiProiect = {277, 95, 50, 50, 50, 59, 75, 85, 218};

const QString kAniNerecunoscuti = QStringLiteral(
    " Anii de învăţământ trebuie introduşi în forma V, VI, VII etc., fără spaţii sau alte caractere, doar cu cifre "
    "romane majuscule.\n  Este posibil să aveţi spaţii sau alte caractere în denumirea anilor de învăţământ (coloana "
    "a şasea [„An înv.”] din „Date generale”).\n  În această situaţie mediile V-VIII sau IX-XII NU SE VOR CALCULA "
    "CORECT.\n  Reveniţi pe pagina „Date generale” şi corectaţi datele din coloana a şasea [„An înv.”].\n  ");

namespace {

constexpr int kAniCuNote = 13;  // the grades table has "An1" .. "An13"

}  // namespace

// Checks the class text of every row and returns to the starting row if its bookmark still holds.
// A closed or empty table counts as known, so no warning follows. The caller must not have a row
// in edit, since the check moves the cursor.
bool knownClasses(data::Table& ani)
{
    if (!ani.active() || ani.isEmpty()) return true;
    const data::Bookmark at = ani.bookmark();
    bool all = true;
    for (ani.first(); !ani.eof(); ani.next())
        if (!model::isKnownClass(ani.fieldByName(QStringLiteral("Clasa")).asString())) all = false;
    if (ani.bookmarkValid(at)) ani.gotoBookmark(at);
    return all;
}

// Returns false when a row was refused and true otherwise, also when there are no years to change.
// Only Abort is handled here; other errors go to the caller. After a full run the cursor stands
// past the last row.
bool inEveryYear(model::Tdm& dm, const std::function<void(data::Table& ani)>& change)
{
    data::Table& ani = dm.t_matricol_a;
    if (!ani.active() || ani.isEmpty()) return true;
    try {
        // A row still being typed is posted before the transaction begins, so it stays stored even
        // if the bulk change is rolled back. If this post is refused, no year is changed.
        if (ani.editing()) ani.post();
        dm.foimatricole.transaction([&] {
            for (ani.first(); !ani.eof(); ani.next()) {
                ani.edit();
                change(ani);
                ani.post();
            }
        });
        return true;
    } catch (const data::Abort&) {
        // The refused row and every row before it as they were.
        if (ani.editing()) ani.cancel();
        // The transaction has been rolled back by now, so the cursor must read the rows again to
        // stop showing the undone values.
        ani.refresh();
        return false;
    }
}

void deleteSchoolYear(model::Tdm& dm)
{
    data::Table& ani = dm.t_matricol_a;
    if (!ani.active() || ani.isEmpty()) return;
    if (ani.state() == data::State::Insert) {
        ani.cancel();  // a year not stored yet has no grades
        return;
    }
    // Pending edits are posted first: the year so that its row can be deleted, the grade so that
    // the second cursor opened below reads it from the table.
    if (ani.editing()) ani.post();
    data::Table& note = dm.t_matricol;
    if (note.active() && note.editing()) note.post();
    const int k = ani.recNo();
    // Years beyond the thirteenth have no grades column. With 15 years n is 13, so deleting year
    // 14 removes only its row and leaves the grades untouched.
    const int n = std::min(ani.recordCount(), kAniCuNote);
    const QString grades = note.tableName();
    // The shift of the grades and the deletion of the year succeed or fail together. One without
    // the other would leave grades under the wrong year.
    dm.foimatricole.transaction([&] {
        if (k >= 1 && k <= n && !grades.isEmpty() && dm.foimatricole.tableExists(grades)) {
            // A cursor of its own walks the grades, so the one shown in the editor keeps its place
            // and is only refreshed at the end.
            data::Table w(QStringLiteral("an_sters"), &dm.foimatricole);
            w.setTableName(grades);
            w.open();
            QList<data::Field*> years;
            for (int j = 1; j <= n; ++j) years << &w.fieldByName(QStringLiteral("An%1").arg(j));
            for (w.first(); !w.eof(); w.next()) {
                // Collects the new values before any field is written. With n = 4 and k = 2, the
                // list is the old An3, the old An4 and an empty text, which then go into An2, An3
                // and An4.
                QStringList after;
                for (int j = k; j < n; ++j) after << years[j]->asString();  // An(j+1) into An(j)
                after << QString();
                bool editing = false;
                for (int j = k; j <= n; ++j) {
                    data::Field* f = years[j - 1];
                    const QString& v = after[j - k];
                    // Equal values are skipped, and a row enters edit only at its first real
                    // difference. Subjects that the shift does not change are never posted.
                    if (f->asString() == v) continue;
                    if (!editing) w.edit(), editing = true;
                    f->setAsString(v);
                }
                if (editing) w.post();
            }
        }
        ani.deleteRecord();
    });
    if (note.active()) note.refresh();
}

void GeneralDataPage::buildControls(QWidget* page)
{
    model::Tdm& dm = f_.dm();
    auto* all = new QVBoxLayout(page);
    DBGrid1 = new ui::DBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(false);
    DBGrid1->setStretchLastColumn(false);
    const QColor red(Qt::red);
    DBGrid1->setColumns({
        {QStringLiteral("Scoala"), QStringLiteral("Unitatea de învăţământ"), kLatimiProiect[0]},
        {QStringLiteral("Nr matricol"), QStringLiteral("Nr. matricol"), kLatimiProiect[1]},
        {QStringLiteral("pagina"), QStringLiteral("Nr. pag."), kLatimiProiect[2], false, {}, {}, {}, red},
        {QStringLiteral("matricol"), QStringLiteral("Nr. matr."), kLatimiProiect[3], false, {}, {}, {}, red},
        {QStringLiteral("volum"), QStringLiteral("Nr. vol."), kLatimiProiect[4], false, {}, {}, {}, red},
        {QStringLiteral("Clasa"), QStringLiteral("An înv."), kLatimiProiect[5]},
        {QStringLiteral("Forma inv"), QStringLiteral("Forma înv."), kLatimiProiect[6]},
        {QStringLiteral("An scolar"), QStringLiteral("An şcolar"), kLatimiProiect[7]},
        {QStringLiteral("Profil"), QStringLiteral("Filiera/Spec./Meserie"), kLatimiProiect[8]},
    });
    DBGrid1->setDataSource(&dm.ds_matricol_a);

    DBNavigator1 = new ui::DBNavigator(page);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(&dm.ds_matricol_a);
    DBNavigator1->setVisibleButtons(
        {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert, NavButton::Delete});
    DBNavigator1->setHints({QStringLiteral("Primul an şcolar"), QStringLiteral("Anul şcolar precedent"),
                            QStringLiteral("Anul şcolar următor"), QStringLiteral("Ultimul an şcolar"),
                            QStringLiteral("Adaugă un an şcolar"), QStringLiteral("Şterge anul şcolar selectat")});
    // Insert and delete are carried out in this callback, not by the navigator.
    DBNavigator1->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };

    Button7 = ui::pushButton(page, "Button7", "Copiază datele generale de la elevul ...");
    Button34 = ui::pushButton(page, "Button34", "Preia numele şcolii din baza de date");
    Button21 = ui::pushButton(page, "Button21", "Preia nr. matricol din baza de date");
    QObject::connect(Button7, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button7Click(); }); });
    QObject::connect(Button34, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button34Click(); }); });
    QObject::connect(Button21, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button21Click(); }); });

    auto* top = new QHBoxLayout;
    top->addWidget(DBNavigator1);
    top->addStretch(1);
    top->addWidget(Button34);
    top->addWidget(Button21);
    top->addWidget(Button7);
    all->addLayout(top);
    all->addWidget(DBGrid1, 1);
}

void GeneralDataPage::onCreate(bool) {}

// Locks the grid, drops Insert and Delete from the navigator and disables the copy buttons; moving
// between years still works. The flag also keeps TabSheet1Hide from posting.
void GeneralDataPage::viewMode()
{
    vizualizare_ = true;
    DBGrid1->setReadOnly(true);
    DBNavigator1->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last});
    for (QPushButton* b : {Button7, Button34, Button21}) b->setEnabled(false);
}

void GeneralDataPage::TabSheet1Show()
{
    registru().stare.paginaAniInFata = true;
    DBGrid1->setColumnWidths(f_.classWidths(kCampuriLatimi, kLatimiProiect));
}

void GeneralDataPage::keepTheWidths() { f_.keepWidths(kCampuriLatimi, DBGrid1->columnWidths()); }

void GeneralDataPage::TabSheet1Hide()
{
    model::Tdm& dm = f_.dm();
    data::Table& ani = dm.t_matricol_a;
    // The post and the warning about class names are skipped while mod_matricol holds a mode.
    if (registru().mod_matricol.isEmpty() && ani.active()) {
        bool posted = true;
        if (ani.editing() && !vizualizare_) {
            try {
                ani.post();  // while this tab is in front: the year-of-study warning applies
            } catch (const data::Abort&) {
                // A refused post also rules out the class check below, which would move the cursor
                // off a row still in edit.
                posted = false;  // the row stays in edit
            }
        }
        if (posted && !ani.editing() && !knownClasses(ani)) ui::MsgBox::warning(&f_, {}, kAniNerecunoscuti);
    }
    // Cleared only after the post above, which relies on the tab still counting as in front.
    registru().stare.paginaAniInFata = false;
    keepTheWidths();
}

void GeneralDataPage::onExit() { keepTheWidths(); }

// Each path for Insert and Delete ends in a silent abort, also after success. Returning normally
// would let the navigator add or delete a second row.
void GeneralDataPage::DBNavigator1BeforeAction(NavButton b)
{
    if (b != NavButton::Insert && b != NavButton::Delete) return;
    if (f_.viewRefusal()) data::abortSilently();
    model::Tdm& dm = f_.dm();
    data::Table& ani = dm.t_matricol_a;
    if (b == NavButton::Insert) {
        // A new year always goes last, at our school.
        ani.append();
        // The new row is left unposted for the user to fill in. Deleting it in that state merely
        // cancels it, with no grades shifted.
        ani.fieldByName(QStringLiteral("Scoala")).setAsString(scoala_noastra);
        data::abortSilently();
    }
    if (ani.isEmpty()) data::abortSilently();
    const QString year = ani.fieldByName(QStringLiteral("An scolar")).asString();
    if (!ui::MsgBox::ask(&f_, ui::MsgIcon::Question, ui::MsgButtons::YesNo, {},
                         QStringLiteral("Anul scolar ") + year +
                             QStringLiteral(" va fi sters, INCLUSIV MEDIILE elevului pentru anul respectiv.\n\n"
                                            "Continuati ?")))
        data::abortSilently();
    deleteSchoolYear(dm);
    data::abortSilently();
}

void GeneralDataPage::Button34Click()
{
    if (f_.viewRefusal()) return;
    inEveryYear(f_.dm(), [](data::Table& ani) {
        ani.fieldByName(QStringLiteral("Scoala")).setAsString(scoala_noastra);
    });
}

void GeneralDataPage::Button21Click()
{
    if (f_.viewRefusal()) return;
    data::Table& elev = f_.dm().t_elevi;
    const QString page = elev.fieldByName(QStringLiteral("pagina")).asString();
    const QString number = elev.fieldByName(QStringLiteral("nr matricol")).asString();
    const QString volume = elev.fieldByName(QStringLiteral("reg matricol")).asString();
    // The three values were read once from the student's record and go into every year, both
    // joined and separately. Page 12, number 345 and volume 6 give "12/345/6" in "Nr matricol".
    inEveryYear(f_.dm(), [&](data::Table& ani) {
        ani.fieldByName(QStringLiteral("Nr matricol")).setAsString(page + QLatin1Char('/') + number + QLatin1Char('/') + volume);
        ani.fieldByName(QStringLiteral("pagina")).setAsString(page);
        ani.fieldByName(QStringLiteral("matricol")).setAsString(number);
        ani.fieldByName(QStringLiteral("volum")).setAsString(volume);
    });
}

void GeneralDataPage::Button7Click()
{
    if (f_.viewRefusal()) return;
    if (!ui::MsgBox::ask(&f_, ui::MsgIcon::Question, ui::MsgButtons::YesNo, {},
                         QStringLiteral("Anii scolari ai acestui elev vor fi stersi.\n\nContinuati?")))
        return;
    model::Tdm& dm = f_.dm();
    auto* dialog = new Timportanistudii(dm);
    dialog->showModal();
    // The dialog may have moved the classes, so the class record is put back in edit.
    f_.classBeingEdited();
    // The current year goes through the year-of-study check again.
    data::Table& ani = dm.t_matricol_a;
    if (ani.active() && !ani.isEmpty()) {
        if (!ani.editing()) ani.edit();
        ani.post();
    }
}

void GeneralDataPage::TabSheet1Hide_clasa()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor shape on every way out, including an exception from a
    // refresh.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    if (cod_document == QLatin1String("matr"))
        if (auto* note = f_.pagina<SchoolRecordPage>()) note->classPrintColumns();
    model::Tdm& dm = f_.dm();
    // Only cursors that are open are read again; closed ones are left closed.
    for (data::Table* t : {&dm.t_matricol, &dm.t_matricol_a})
        if (t->active()) t->refresh();
}

}  // namespace vel::reg
