/*
 * Shows and edits the student's grades in a grid with one row per subject and one column per
 * school year, and runs the bulk operations on them. The k-th school-years row stands for grade
 * field "An" + k, a link by position on which the columns, the widths and the checks all rely.
 * arrangeControls sets the number of years in ani_, which the grade checks and the dash buttons
 * then use, so it has to run before them. Edits pass through checkRow before they are posted, and
 * the buttons that need the stored rows go through prepareWrite first. Operations that change the
 * rows then rebuild the matrix shared through registru().
 */
#include "F_matricol_situatie.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "F_fm_veche.h"
#include "F_importmaterii.h"
#include "F_matricol.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "note.h"
#include "platform/data/errors.h"
#include "platform/ui/checked_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/msgbox.h"
#include "registru.h"
#include "stocare.h"

namespace vel::reg {

using ui::NavButton;

namespace {

// Upper limit for the year columns: the grade fields used here run from An1 to An13, and the walks
// over the school years stop there.
constexpr int kAniCuNote = 13;
constexpr qint64 kCodNou = 1000000002;  // a new subject sorts last until it is posted
// The two fixed rows: clearSubjects writes them anew after emptying the table, and the navigator
// refuses to delete them.
const QString kPurtare = QStringLiteral("PURTARE");
const QString kMedia = QStringLiteral("MEDIA GENERALĂ ANUALĂ");

QString yearField(int k) { return QStringLiteral("An%1").arg(k); }

// Swallows mouse presses on the grid while a new subject is being typed:
// a click elsewhere would drop or move the row before it is placed.
class PressFilter : public QObject {
public:
    PressFilter(QObject* parent, std::function<bool()> refuse) : QObject(parent), refuse_(std::move(refuse)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The condition is asked at the moment of the press, so the filter can stay installed for
        // good. Returning true swallows the event; keys and other events pass.
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && refuse_())
            return true;
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool()> refuse_;
};

// Compares the first five letters, case included, so the general-average row is recognised even if
// the rest of its title differs.
bool startsWithMedia(const QString& disc) { return disc.left(5) == QLatin1String("MEDIA"); }

}  // namespace

// Seventeen names whose positions matter: 0 and 1 are the subject and its area, 2 to 14 the years
// a01 to a13, 15 and 16 the two marks. kLatimiProiect follows the same order, and both are indexed
// by these numbers.
const QStringList SchoolRecordPage::kCampuriLatimi = [] {
    QStringList f = {QStringLiteral("disc"), QStringLiteral("ac")};
    for (int k = 1; k <= kAniCuNote; ++k) f << QStringLiteral("a%1").arg(k, 2, 10, QLatin1Char('0'));
    f << QStringLiteral("opt") << QStringLiteral("tip");
    return f;
}();
const QList<int> SchoolRecordPage::kLatimiProiect = [] {
    QList<int> w = {479};
    for (int i = 1; i < 17; ++i) w << 69;
    return w;
}();

// Builds the columns from the school years there are, with each class name as the title. Expects
// the widths in the seventeen-place order of kCampuriLatimi whatever the number of years; a place
// missing from the list counts as -1.
QList<ui::GridColumn> gradeColumns(data::Table& ani, const QList<int>& applyColumnWidths)
{
    const Qt::Alignment centre = Qt::AlignHCenter;
    QList<ui::GridColumn> cols;
    cols.append({QStringLiteral("Disc"), QStringLiteral("Disciplina"), applyColumnWidths.value(0, -1), false, {}, {}, centre});
    cols.append({QStringLiteral("AC"), QStringLiteral("AC"), applyColumnWidths.value(1, -1), false, {}, centre, centre});
    if (ani.active() && !ani.isEmpty()) {
        // The walk would otherwise leave the shared cursor on another school year.
        const data::Bookmark at = ani.bookmark();
        int k = 0;
        for (ani.first(); !ani.eof() && k < kAniCuNote; ani.next()) {
            ++k;
            // Year k takes place 1 + k of the list: year 1 place 2, year 13 place 14, just before
            // the marks at 15 and 16.
            cols.append({yearField(k), ani.fieldByName(QStringLiteral("Clasa")).asString(), applyColumnWidths.value(1 + k, -1), false,
                         {}, centre, centre});
        }
        if (ani.bookmarkValid(at)) ani.gotoBookmark(at);
    }
    cols.append({QStringLiteral("opt"), QStringLiteral("Opt."), applyColumnWidths.value(15, -1), false, {}, centre, centre});
    cols.append({QStringLiteral("tip"), QStringLiteral("Tip."), applyColumnWidths.value(16, -1), false, {}, centre, centre});
    return cols;
}

// Leaves the student with the two fixed rows and no grades. Emptying and refilling share one
// transaction, so a failure in between does not leave the sheet without its fixed rows.
void clearSubjects(model::Tdm& dm)
{
    data::Table& note = dm.t_matricol;
    if (!note.active()) return;
    // The row being edited is about to be deleted, so it is cancelled rather than posted.
    if (note.editing()) note.cancel();
    const QString name = note.tableName();
    dm.foimatricole.transaction([&] {
        dm.foimatricole.emptyTable(name);
        // A separate table object does the appending, so the new-record handler set on t_matricol
        // and the grid bound to it take no part.
        data::Table w(QStringLiteral("golire"), &dm.foimatricole);
        w.setTableName(name);
        w.open();
        // These codes lie just below kCodNou, so the two rows stay together at the end in code
        // order, the general average after the conduct row.
        for (const auto& [disc, cod] : {std::pair{kPurtare, qint64(1000000000)}, std::pair{kMedia, qint64(1000000001)}}) {
            w.append();
            w.fieldByName(QStringLiteral("cod")).setAsInteger(cod);
            w.fieldByName(QStringLiteral("Disc")).setAsString(disc);
            w.post();
        }
    });
    // The rows were replaced through another table object, so this one must read them again.
    note.refresh();
    note.first();
}

// With cu, blank grades become "-"; without it, cells that hold exactly "-" become blank. Grades
// are not touched: "9", "", "-" over three years turns into "9", "-", "-" or into "9", "", "". The
// walk covers all the rows the table shows, the fixed ones included.
void dashLine(model::Tdm& dm, int ani, bool cu)
{
    data::Table& note = dm.t_matricol;
    if (!note.active() || note.isEmpty()) return;
    if (note.editing()) note.post();
    // Keeps yearField within the fields that exist when the caller passes more years.
    const int years = std::min(ani, kAniCuNote);
    const data::Bookmark at = note.bookmark();
    try {
        dm.foimatricole.transaction([&] {
            for (note.first(); !note.eof(); note.next()) {
                // The row enters edit at its first changed cell and is posted once after its last;
                // a row without changes is not written at all.
                bool editing = false;
                for (int k = 1; k <= years; ++k) {
                    data::Field& f = note.fieldByName(yearField(k));
                    const QString v = f.asString();
                    const bool change = cu ? v.isEmpty() : v == QLatin1String("-");
                    if (!change) continue;
                    if (!editing) note.edit(), editing = true;
                    f.setAsString(cu ? QStringLiteral("-") : QString());
                }
                if (editing) note.post();
            }
        });
    } catch (const data::Abort&) {
        // A refused post ends the whole operation without a message: the row is cancelled and the
        // table read again, so that the grid shows what is stored. Other errors pass to the
        // caller.
        if (note.editing()) note.cancel();
        note.refresh();
    }
    if (note.bookmarkValid(at)) note.gotoBookmark(at);
}

void SchoolRecordPage::buildControls(QWidget* page)
{
    model::Tdm& dm = f_.dm();
    auto* all = new QVBoxLayout(page);

    DBNavigator2 = new ui::DBNavigator(page);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSource(&dm.ds_matricol);
    DBNavigator2->setVisibleButtons(
        {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert, NavButton::Delete});
    DBNavigator2->setHints({QStringLiteral("Prima disciplină"), QStringLiteral("Disciplina precedentă"),
                            QStringLiteral("Disciplina următoare"), QStringLiteral("Ultima disciplină"),
                            QStringLiteral("Adaugă o disciplină deasupra celei curente"),
                            QStringLiteral("Şterge disciplina selectată")});
    // The navigator's own question is turned off because DBNavigator2BeforeAction asks one that
    // names the subject.
    DBNavigator2->setConfirmDelete(false);
    // The first handler can stop an action by aborting; the second completes the row after an
    // insertion.
    DBNavigator2->beforeAction = [this](NavButton b) { DBNavigator2BeforeAction(b); };
    DBNavigator2->onClick = [this](NavButton b) { DBNavigator2Click(b); };

    Label24 = new QLabel(QStringLiteral("Nr. materii"), page);
    Label24->setObjectName(QStringLiteral("Label24"));
    Edit2 = new QLineEdit(page);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setMaximumWidth(50);
    Label13 = new QLabel(QStringLiteral("Media admitere"), page);
    Label13->setObjectName(QStringLiteral("Label13"));
    Edit1 = new QLineEdit(page);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(60);
    // Shown by mg1 when the computed result calls for an admission average.
    Label13->hide();
    Edit1->hide();

    Button9 = ui::pushButton(page, "Button9", "Calculează mediile acestui elev");
    Button22 = ui::pushButton(page, "Button22", "Şterge materiile acestui elev");
    auto* dashes = new QGroupBox(QStringLiteral("Liniuţe"), page);
    dashes->setObjectName(QStringLiteral("GroupBox8"));
    Button24 = ui::pushButton(dashes, "Button24", "CU", "Pune liniuţă unde nu sunt note");
    Button25 = ui::pushButton(dashes, "Button25", "FĂRĂ", "Şterge liniuţele");
    auto* d = new QHBoxLayout(dashes);
    d->addWidget(Button24);
    d->addWidget(Button25);
    auto* copy = new QGroupBox(QStringLiteral("Copiază disciplinele DE LA ELEVUL ..."), page);
    copy->setObjectName(QStringLiteral("GroupBox4"));
    Button6 = ui::pushButton(copy, "Button6", "Doar adăugare, fără a şterge ceea ce există");
    Button36 = ui::pushButton(copy, "Button36", "Copiere completă DE LA ELEVUL ...");
    auto* c = new QHBoxLayout(copy);
    c->addWidget(Button6);
    c->addWidget(Button36);
    Button32 = ui::pushButton(page, "Button32", "VERIFICĂ NOTELE!",
                      "Verifica daca exista o versiune mai veche a notelor, care ar putea fi recuperata.");
    Button32->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    QObject::connect(Button6, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button6Click(); }); });
    QObject::connect(Button36, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button36Click(); }); });
    QObject::connect(Button32, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button32Click(); }); });
    QObject::connect(Button9, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button9Click(); }); });
    QObject::connect(Button22, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button22Click(); }); });
    QObject::connect(Button24, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button24Click(); }); });
    QObject::connect(Button25, &QPushButton::clicked, page, [this] { ui::guarded([this] { Button25Click(); }); });

    auto* grades = new ui::CheckedGrid(page);
    // DBGrid2 is the general grid used by the other methods; the local pointer is kept to reach
    // cellCheck below.
    DBGrid2 = grades;
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(false);
    DBGrid2->setStretchLastColumn(false);
    DBGrid2->setDataSource(&dm.ds_matricol);
    DBGrid2->onColExit = [this](int c) { DBGrid2ColExit(c); };
    // Keeps the selected field in the shared state, where code outside this page can read it.
    DBGrid2->onColEnter = [this](int c) { registru().stare.campSelectat = DBGrid2->columnField(c); };
    // A grade above 10 typed in a cell is refused before the next key is
    // taken: the cursor stays on it and what is typed next corrects it.
    grades->cellCheck = [this](int column, const QString& typed) {
        // An empty text accepts the cell. Columns that are not grades pass, and so does a user who
        // may only view.
        if (vizualizare_ || columnYear(column) == 0) return QString();
        const GradeCheck v = checkGrade(typed);
        // Only a grade above ten holds the cursor in the cell; the other verdicts are dealt with
        // in DBGrid2ColExit, once the typing is over.
        return v.fel == GradeCheck::Fel::PesteZece ? v.mesaj : QString();
    };
    DBGrid2->beforeRowExit = [this] {
        if (!checkRow()) data::abortSilently();
    };
    // The lambda takes the data module's pointer rather than the page, as the state of the table
    // is all it needs.
    model::Tdm* dmp = &dm;
    DBGrid2->viewport()->installEventFilter(
        new PressFilter(DBGrid2, [dmp] { return dmp->t_matricol.state() == data::State::Insert; }));

    Memo1 = new QPlainTextEdit(page);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("color: red;"));
    // Three lines: the two notes wrap on a narrow grid, and the scroll bar
    // then needs its arrows' height.
    Memo1->setMaximumHeight(60);
    Memo1->setPlainText(QStringLiteral("Un „x” în coloana „Opt.” scoate disciplina din calculul mediilor anuale.\n"
                                       "Un „x” în coloana „Tip.” nu tipăreşte disciplina în foaia matricolă."));

    auto* top = new QHBoxLayout;
    top->addWidget(DBNavigator2);
    top->addWidget(Label24);
    top->addWidget(Edit2);
    top->addWidget(Label13);
    top->addWidget(Edit1);
    top->addStretch(1);
    top->addWidget(dashes);
    top->addWidget(Button22);
    top->addWidget(Button9);
    all->addLayout(top);
    all->addWidget(DBGrid2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Memo1, 1);
    bottom->addWidget(copy);
    bottom->addWidget(Button32);
    all->addLayout(bottom);
}

// Connects the table's events and the subject counter to the shared register state, then lays out
// the grid. The connections are made even when the tables are closed; the count, the columns and
// the subject list need them open.
void SchoolRecordPage::onCreate(bool tablesOpen)
{
    model::Tdm& dm = f_.dm();
    model::RegisterState& st = registru().stare;
    // A new subject's code, and an insertion abandoned with its blank row.
    dm.t_matricol.onNewRecord = [](data::DataSet& ds) {
        if (registru().stare.inserare_disciplina) ds.fieldByName(QStringLiteral("cod")).setAsInteger(kCodNou);
    };
    dm.t_matricol.afterCancel = [](data::DataSet&) { registru().stare.inserare_disciplina = false; };
    // Lets code that changes nrMaterii in the shared state refresh the box without knowing this
    // page.
    st.nrMateriiSchimbat = [this] { Edit2->setText(registru().stare.nrMaterii); };
    if (!tablesOpen) return;
    Edit2->setText(QString::number(dm.t_matricol.recordCount()));
    arrangeControls();
    subjectList();
}

// Undoes the connections of onCreate. The table and the shared state do not belong to the page,
// and the counter's callback holds its pointer, so it must not remain there after the page is
// gone.
void SchoolRecordPage::onClosing()
{
    model::Tdm& dm = f_.dm();
    dm.t_matricol.onNewRecord = {};
    dm.t_matricol.afterCancel = {};
    registru().stare.nrMateriiSchimbat = {};
}

void SchoolRecordPage::viewMode()
{
    // Also read by the cell checks and by the methods that leave the tab, which then neither
    // correct nor post anything.
    vizualizare_ = true;
    DBGrid2->setReadOnly(true);
    DBNavigator2->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last});
    for (QPushButton* b : {Button9, Button22, Button24, Button25, Button6, Button36, Button32}) b->setEnabled(false);
}

void SchoolRecordPage::arrangeControls()
{
    model::Tdm& dm = f_.dm();
    data::Table& ani = dm.t_matricol_a;
    // This count limits checkRow, columnYear and the dash buttons, so it must be set again
    // whenever the school years change.
    ani_ = ani.active() ? std::min(ani.recordCount(), kAniCuNote) : 0;
    // The stored widths of the columns there are: the year columns by position.
    QStringList fields = {kCampuriLatimi[0], kCampuriLatimi[1]};
    QList<int> design = {kLatimiProiect[0], kLatimiProiect[1]};
    // Collects the names and design widths of the existing years only, so the two marks follow
    // straight after the last of them.
    for (int k = 1; k <= ani_; ++k) fields << kCampuriLatimi[1 + k], design << kLatimiProiect[1 + k];
    fields << kCampuriLatimi[15] << kCampuriLatimi[16];
    design << kLatimiProiect[15] << kLatimiProiect[16];
    // The answer is as short as the request. With four years it has eight widths: 0 and 1 for the
    // subject and area, 2 to 5 for the years, 6 and 7 for the marks.
    const QList<int> stored = f_.classWidths(fields, design);
    QList<int> widths = {stored[0], stored[1]};
    // Stretches the short list back to the seventeen places gradeColumns expects, with -1 for the
    // absent years. With four years, places 6 to 14 get -1 and the marks return to 15 and 16.
    for (int k = 1; k <= kAniCuNote; ++k) widths << (k <= ani_ ? stored[1 + k] : -1);
    widths << stored[2 + ani_] << stored[3 + ani_];
    DBGrid2->setColumns(gradeColumns(ani, widths));
    registru().stare.aniScolari = ani_;
    // With no current column yet, the first one counts as selected.
    const int c = DBGrid2->currentColumn();
    registru().stare.campSelectat = DBGrid2->columnField(c >= 0 ? c : 0);
}

void SchoolRecordPage::subjectList()
{
    data::Table& m = f_.dm().t_materii;
    QStringList items;
    // The table may be in use elsewhere, so it is closed at the end only if it was opened here.
    const bool wasOpen = m.active();
    try {
        if (!wasOpen) m.open();
        data::Field& name = m.fieldByName(QStringLiteral("nume materie"));
        for (m.first(); !m.eof(); m.next()) items << name.asString();
    } catch (const data::DataError&) {
        // The list holds the fixed rows only.
    }
    if (!wasOpen) m.close();
    // Added outside the try block, so the two fixed names can be picked even when the subjects
    // table cannot be read.
    items << kPurtare << kMedia;
    DBGrid2->setPickList(0, items);
}

void SchoolRecordPage::areaList()
{
    data::Table& ac = f_.dm().t_ac;
    QStringList items;
    const bool wasOpen = ac.active();
    try {
        if (!wasOpen) ac.open();
        data::Field& cod = ac.fieldByName(QStringLiteral("cod"));
        for (ac.first(); !ac.eof(); ac.next()) items << cod.asString();
        if (!wasOpen) ac.close();
        items << QStringLiteral("X");
    } catch (const std::exception&) {
        // The list as far as it got.
    }
    DBGrid2->setPickList(1, items);
}

void SchoolRecordPage::TabSheet2Show()
{
    model::Tdm& dm = f_.dm();
    // For other values of cod_document the columns stay as they were last set, as with those of
    // classPrintColumns.
    if (cod_document == QLatin1String("matr")) {
        arrangeControls();
        subjectList();
    }
    data::Table& note = dm.t_matricol;
    data::Table& ani = dm.t_matricol_a;
    if (note.active() && ani.active()) {
        // Both tables are read again before the matrix is rebuilt, so that it starts from the
        // stored rows.
        note.refresh();
        ani.refresh();
        rebuildMatrix(dm);
        ani.first();
    }
    areaList();
    if (note.active()) {
        // Lifts a filter left on the table, so that the tab lists all the subjects.
        note.setFiltered(false);
        note.refresh();
    }
}

// Tells whether the row being edited may be posted, and warns about the first grade above ten. It
// changes nothing itself: the caller has to stop when it returns false. A row that is not being
// edited passes.
bool SchoolRecordPage::checkRow()
{
    data::Table& note = f_.dm().t_matricol;
    if (!note.active() || !note.editing()) return true;
    // Covers the years that have a column: with four years An1 to An4 are read, and the fields
    // after them are not.
    for (int k = 1; k <= ani_; ++k) {
        const GradeCheck v = checkGrade(note.fieldByName(yearField(k)).asString());
        if (v.fel != GradeCheck::Fel::PesteZece) continue;
        ui::MsgBox::warning(&f_, {}, v.mesaj);
        return false;
    }
    return true;
}

// Gives the study year of a grid column, or 0 for the subject, the area and the marks. It goes by
// the field's name, so it does not depend on where the column stands.
int SchoolRecordPage::columnYear(int column) const
{
    const QString field = DBGrid2->columnField(column);
    for (int k = 1; k <= ani_; ++k)
        if (field.compare(yearField(k), Qt::CaseInsensitive) == 0) return k;
    return 0;
}

// Tidies a grade when the cursor leaves its cell: the text proposed by checkGrade replaces the
// typed one, and its message, if there is one, is shown afterwards.
void SchoolRecordPage::DBGrid2ColExit(int column)
{
    if (vizualizare_) return;
    const int k = columnYear(column);
    if (k == 0) return;  // the subject, its area and the two marks are no grades
    data::Table& note = f_.dm().t_matricol;
    if (!note.active() || note.isEmpty()) return;
    data::Field& f = note.fieldByName(yearField(k));
    const GradeCheck v = checkGrade(f.asString());
    // This verdict leaves the cell exactly as it is and shows no message.
    if (v.fel == GradeCheck::Fel::Neatinsa) return;
    // The row enters edit only if the text really changes, so moving through the cells with the
    // cursor does not make the row pending.
    if (v.text != f.asString()) {
        if (!note.editing()) note.edit();
        f.setAsString(v.text);
    }
    if (!v.mesaj.isEmpty()) ui::MsgBox::warning(&f_, {}, v.mesaj);
}

// Runs before the navigator acts, and stops the action by aborting. Moves need only valid grades;
// an insertion or a deletion also needs the right to write and a subject that allows it.
void SchoolRecordPage::DBNavigator2BeforeAction(NavButton b)
{
    model::Tdm& dm = f_.dm();
    data::Table& note = dm.t_matricol;
    model::RegisterState& st = registru().stare;
    // Any move posts the row: its grades are checked first.
    if (note.active() && note.state() == data::State::Edit && !checkRow()) data::abortSilently();
    if (b != NavButton::Insert && b != NavButton::Delete) return;
    // viewRefusal stands before the questions, so a user who may only view is not asked to confirm
    // a deletion.
    if (f_.viewRefusal()) data::abortSilently();
    if (b == NavButton::Delete) {
        const QString disc = note.fieldByName(QStringLiteral("disc")).asString();
        st.disciplina_curenta = disc;
        if (disc == kPurtare) {
            ui::MsgBox::warning(&f_, {}, QStringLiteral("Nu puteţi şterge disciplina PURTARE."));
            data::abortSilently();
        }
        if (startsWithMedia(disc)) {
            ui::MsgBox::warning(&f_, {}, QStringLiteral("Nu puteţi şterge disciplina MEDIA GENERALĂ ANUALĂ."));
            data::abortSilently();
        }
        if (!ui::MsgBox::ask(&f_, ui::MsgIcon::Question, ui::MsgButtons::YesNo, {},
                             QStringLiteral("Disciplina: ") + note.fieldByName(QStringLiteral("Disc")).asString() +
                                 QStringLiteral(" va fi stearsa.\n\nContinuati ?")))
            data::abortSilently();
        return;
    }
    // One insertion at a time: the flag stays up until the row is placed or cancelled, and a
    // second new row would take the same temporary code.
    if (st.inserare_disciplina) data::abortSilently();
    const QString disc = note.fieldByName(QStringLiteral("disc")).asString();
    st.disciplina_curenta = disc;
    // The new row goes above the current one, so the general average is refused as its place.
    if (startsWithMedia(disc)) {
        ui::MsgBox::warning(&f_, {}, QStringLiteral("Nu puteţi introduce o disciplină deasupra MEDIEI GENERALE ANUALE."));
        data::abortSilently();
    }
    // The current row is stored first, so that the matrix rebuilt below contains its latest
    // grades.
    if (note.editing()) note.post();
    // Must be set before the navigator creates the row, because the new-record handler gives the
    // temporary code only while the flag is up.
    st.inserare_disciplina = true;
    rebuildMatrix(dm);
}

void SchoolRecordPage::DBNavigator2Click(NavButton b)
{
    if (b != NavButton::Insert) return;
    data::Table& note = f_.dm().t_matricol;
    // Given when the row was made, so that a row left blank is still dropped.
    if (note.state() == data::State::Insert && note.fieldByName(QStringLiteral("cod")).asInteger() != kCodNou)
        note.fieldByName(QStringLiteral("cod")).setAsInteger(kCodNou);
}

// Common gate of the buttons that work on the stored rows: refuses a user who may only view and a
// row with a grade above ten, then posts the pending row, so that what was just typed is included.
bool SchoolRecordPage::prepareWrite()
{
    if (f_.viewRefusal()) return false;
    data::Table& note = f_.dm().t_matricol;
    if (note.active() && note.editing()) {
        if (!checkRow()) return false;
        note.post();
    }
    return true;
}

void SchoolRecordPage::Button9Click()
{
    // The row must be posted first, since mg1 computes from the stored rows and not from what
    // stands in the grid.
    if (prepareWrite()) f_.mg1();
}

void SchoolRecordPage::Button22Click()
{
    // prepareWrite is not used here: the pending row would be checked and posted just to be
    // deleted, while clearSubjects cancels it.
    if (f_.viewRefusal()) return;
    if (!ui::MsgBox::ask(&f_, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {},
                         QStringLiteral("Se vor şterge toate disciplinele acestui elev, cu excepţia PURTARE şi MEDIA "
                                        "GENERALĂ ANUALĂ.\n\nConfirmaţi ştergerea?")))
        return;
    model::Tdm& dm = f_.dm();
    clearSubjects(dm);
    model::RegisterState& st = registru().stare;
    // The count goes through the shared state, whose callback then writes it into the box.
    st.nrMaterii = QString::number(dm.t_matricol.recordCount());
    if (st.nrMateriiSchimbat) st.nrMateriiSchimbat();
    rebuildMatrix(dm);
}

void SchoolRecordPage::Button24Click()
{
    if (prepareWrite()) dashLine(f_.dm(), ani_, true);
}

void SchoolRecordPage::Button25Click()
{
    if (prepareWrite()) dashLine(f_.dm(), ani_, false);
}

void SchoolRecordPage::Button6Click() { subjectCopy(false); }
void SchoolRecordPage::Button36Click() { subjectCopy(true); }

// Both copy buttons end here and differ in the question asked and in the mode handed over. The
// import dialog does the choosing and copying; afterwards the tab is read again however the dialog
// was closed.
void SchoolRecordPage::subjectCopy(bool completa)
{
    // Pending grades are stored before the dialog works on the same student's subjects.
    if (!prepareWrite()) return;
    model::Tdm& dm = f_.dm();
    const QString name = dm.t_elevi.active() && !dm.t_elevi.isEmpty()
                             ? dm.t_elevi.fieldByName(QStringLiteral("nume elev")).asString()
                             : QString();
    if (!ui::MsgBox::ask(&f_, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {},
                         QStringLiteral("Această operaţie va copia disciplinele de la un elev selectat de dvs. ") +
                             QStringLiteral("la elevul ") + name +
                             (completa ? QStringLiteral(", iar disciplinele care există deja se vor şterge.\n")
                                       : QStringLiteral(", fără a şterge disciplinele care există deja.\n")) +
                             QStringLiteral("Sunteţi SIGUR(Ă) că doriţi să continuaţi?")))
        return;
    // The dialog is given the data module alone; the choice between adding and replacing travels
    // through registru(), so it must be set before the dialog is shown.
    registru().mod_copiere_materii = completa ? QStringLiteral("adaugare_cu_stergere") : QStringLiteral("doar_adaugare");
    DBGrid2->setEnabled(false);
    // Enables the grid again in its destructor, so that it also happens when the dialog or the
    // reloading throws.
    struct Enable {
        ui::DBGrid* g;
        ~Enable()
        {
            g->setEnabled(true);
            g->viewport()->update();
        }
    } enable{DBGrid2};
    auto* dialog = new Timportmaterii(dm);
    dialog->showModal();
    f_.classBeingEdited();
    redisplay();
}

// Brings the tab up to date after the rows were changed by another window. The tables are opened
// if need be, since TabSheet2Show reads them again only when both are active.
void SchoolRecordPage::redisplay()
{
    model::Tdm& dm = f_.dm();
    data::Table& note = dm.t_matricol;
    if (!dm.t_matricol_a.active()) dm.t_matricol_a.open();
    if (!note.active()) note.open();
    TabSheet2Show();
    // Comes after TabSheet2Show, whose refresh could move the cursor again.
    note.last();
    Edit2->setText(QString::number(note.recordCount()));
    rebuildMatrix(dm);
}

// Looks for an older table of the student's grades and shows it in its own window, from which it
// can replace the present one.
void SchoolRecordPage::Button32Click()
{
    if (f_.viewRefusal()) return;
    model::Tdm& dm = f_.dm();
    ui::MsgBox::information(&f_, {}, QStringLiteral("Se verifica daca exista o versiune mai veche a foii matricole, care "
                                                    "sa contina notele elevului."));
    const QString veche = dm.t_elevi.active() && !dm.t_elevi.isEmpty()
                              ? oldName(dm.t_elevi.fieldByName(QStringLiteral("cod")).asInteger(), false)
                              : QString();
    // Three conditions end the search: no name could be formed because there is no current
    // student, kindOf gives something for that name, or the table does not exist. The empty name
    // is tested first, so the other two are not asked about it.
    if (veche.isEmpty() || !dm.foimatricole.kindOf(veche).isEmpty() || !dm.foimatricole.tableExists(veche)) {
        ui::MsgBox::information(&f_, {}, QStringLiteral("Nu exista o versiune mai veche a foii matricole, care sa "
                                                        "contina notele elevului."));
        return;
    }
    ui::MsgBox::information(&f_, {}, QStringLiteral("Am gasit o foaie matricola mai veche, care contine note ale "
                                                    "elevului.\nSe vor afisa aceste note din foaia matricola veche."));
    // The class names are passed on so that the older grades can be laid out by the present school
    // years.
    QStringList clase;
    data::Table& ani = dm.t_matricol_a;
    if (ani.active()) {
        const data::Bookmark at = ani.bookmark();
        for (ani.first(); !ani.eof(); ani.next()) clase << ani.fieldByName(QStringLiteral("Clasa")).asString();
        if (ani.bookmarkValid(at)) ani.gotoBookmark(at);
    }
    // A window already showing the same table is kept and only gets the class names again; one
    // showing another table is closed and replaced.
    if (fm_veche && fm_veche->oldTable() == veche) {
        fm_veche->arrangeControls(clase);
    } else {
        if (fm_veche) fm_veche->close();
        fm_veche = new Tfm_veche(dm, veche, clase, &f_);
        // After a replacement the rows of this tab are out of date, so they are loaded again.
        fm_veche->dupaInlocuire = [this] { redisplay(); };
    }
    fm_veche->show();
    fm_veche->raise();
}

// The reverse of arrangeControls: takes the widths as they stand in the grid and pairs them with
// the stored field names, leaving out the absent years so that their widths are not overwritten.
void SchoolRecordPage::keepTheWidths()
{
    const QList<int> w = DBGrid2->columnWidths();
    // A complete layout has at least the subject, the area and the two marks; with fewer columns
    // there is nothing to pair.
    if (w.size() < 4) return;
    QStringList fields = {kCampuriLatimi[0], kCampuriLatimi[1]};
    QList<int> widths = {w[0], w[1]};
    // The last two columns are the marks, so the years end before them. With eight columns c runs
    // from 2 to 5 and gives a01 to a04; columns 6 and 7 then go to the names at 15 and 16.
    for (int c = 2; c < w.size() - 2 && c - 1 <= kAniCuNote; ++c) fields << kCampuriLatimi[c], widths << w[c];
    fields << kCampuriLatimi[15] << kCampuriLatimi[16];
    widths << w[w.size() - 2] << w[w.size() - 1];
    f_.keepWidths(fields, widths);
}

// Stores the edited row when the user goes to another tab, but does not hold him back: after a
// grade above ten or a refused post the row simply stays in edit. onExit, in contrast, stops the
// exit.
void SchoolRecordPage::TabSheet2Hide()
{
    data::Table& note = f_.dm().t_matricol;
    // An insertion in progress is not posted here.
    if (!vizualizare_ && note.active() && note.state() == data::State::Edit && checkRow()) {
        try {
            note.post();
        } catch (const data::Abort&) {
        }
    }
    keepTheWidths();
}

void SchoolRecordPage::onExit()
{
    data::Table& note = f_.dm().t_matricol;
    if (!vizualizare_ && note.active() && note.editing()) {
        // checkRow has already shown the warning, so the exit is stopped without a second message.
        if (!checkRow()) data::abortSilently();
        note.post();
    }
    // Reached only if the row was posted or there was nothing to post; a stopped exit does not
    // store the widths.
    keepTheWidths();
}

// Lays the grid out for the school years the table holds at the moment, with fixed widths instead
// of the stored ones and -1 for the years. ani_ is not changed, so a later showing of the tab has
// to run arrangeControls to bring both back in step.
void SchoolRecordPage::classPrintColumns()
{
    QList<int> widths = {360, 40};
    for (int k = 1; k <= kAniCuNote; ++k) widths << -1;
    widths << 40 << 40;
    DBGrid2->setColumns(gradeColumns(f_.dm().t_matricol_a, widths));
}

}  // namespace vel::reg
