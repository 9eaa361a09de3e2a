/*
 * Runs the modal window that takes students into a document family and out of it. The constructor
 * opens the shared class list to every class, reopens the candidates under the family's filter and
 * hangs three grids on the data module's own sources, so grids, buttons and handlers all work from
 * the same cursors. A press copies the key or keys it needs, hands them to selectIntoFamily or
 * deselectFromFamily, and a local guard then rereads the lists whether the call succeeded or
 * threw. formClose closes the candidates and puts back the class filter the constructor saved.
 */
#include "students/F_import.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "students/membership.h"

namespace vel::students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// The keys of every row of a list, taken before anything changes, so that a
// walk over the list can never lose its place or go round again.
QList<qint64> keysOf(data::Table& list)
{
    // A closed or empty list gives no keys, and the callers have already turned that case away
    // with hasRows.
    QList<qint64> keys;
    if (!list.active() || list.isEmpty()) return keys;
    // The walk moves the very cursor a grid is showing, so the controls are held still meanwhile
    // and the user's row is found again afterwards.
    const data::Bookmark here = list.bookmark();
    list.disableControls();
    for (list.first(); !list.eof(); list.next()) keys << list.fieldByName(QStringLiteral("cod")).asInteger();
    if (list.bookmarkValid(here)) list.gotoBookmark(here);
    list.enableControls();
    return keys;
}

// The active test comes first, so a closed table counts as having no rows and isEmpty is asked of
// an open one only.
bool hasRows(data::Table& t) { return t.active() && !t.isEmpty(); }

}  // namespace

// Both the data module and the family are kept by reference, so they must outlive the window.
Timport::Timport(model::Tdm& dm, const model::DocumentFamily& family, QWidget* parent)
    : ui::Form(parent), dm_(dm), family_(family)
{
    setObjectName(QStringLiteral("import"));
    setCaption(QStringLiteral("Selectare elevi/cursanti"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));

    // Every class shows while the window is open; the candidates are the
    // class's students in no family of the column.
    classFilter_ = dm_.t_clase.filter();
    // The filter text and its switch are saved separately because formClose has to restore both.
    classFiltered_ = dm_.t_clase.filtered();
    dm_.t_clase.setFilter(QString());
    dm_.t_clase.setFiltered(true);
    if (!dm_.t_clase.active()) dm_.t_clase.open();
    data::Table& cand = dm_.t_elevi_i;
    // The candidates are closed before their filter changes, so the open below starts afresh with
    // this family's filter whatever an earlier use left behind.
    cand.close();
    cand.setFilter(family_.candidateFilter());
    cand.setFiltered(true);
    cand.open();

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&dm_.ds_clase);
    DBGrid1->setColumns({{QStringLiteral("nivel"), QStringLiteral("Nivel")},
                         {QStringLiteral("clasa"), QStringLiteral("Clasă/Grupă")}});
    DBGrid1->setReadOnly(true);
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(&dm_.ds_elevi_i);
    DBGrid2->setColumns({{QStringLiteral("cnp"), QStringLiteral("CNP")},
                         {QStringLiteral("nume elev"), QStringLiteral("Elevii/cursanţii clasei/grupei")}});
    DBGrid2->setReadOnly(true);
    DBGrid3 = new ui::DBGrid(this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setDataSource(&dm_.ds_elevi);
    DBGrid3->setColumns({{QStringLiteral("nume elev"), QStringLiteral("Elevii/cursanţii selectaţi")}});
    DBGrid3->setReadOnly(true);

    auto button = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFixedWidth(40);
        return b;
    };
    Button1 = button("Button1", ">", "Selecteaza elevul/cursantul curent");
    Button2 = button("Button2", ">>", "Selecteaza toti elevii/cursantii");
    // The numbers do not follow the screen order: Button4 moves one student back and Button3 moves
    // them all.
    Button4 = button("Button4", "<", "Deselecteaza elevul/cursantul curent");
    Button3 = button("Button3", "<<", "Deselecteaza toti elevii/cursantii");
    Button5 = new QPushButton(QStringLiteral("Ieşire"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button4Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { close(); });
    // The buttons follow the lists, however the class changed.
    for (data::DataSource* s : {&dm_.ds_clase, &dm_.ds_elevi_i, &dm_.ds_elevi})
        connect(s, &data::DataSource::recordChanged, this, [this] {
            // formClose sets closed_ before it closes the tables, so signals raised by that
            // closing no longer touch the buttons.
            if (!closed_) ActButoaneImport();
        });

    // The class list and the candidates show every column whole, the CNP's
    // thirteen digits and the titles in the lists' own font, with room for
    // the frame and a scroll bar; the lists never scroll sideways.
    auto fitColumns = [](ui::DBGrid* grid, const QStringList& widest) {
        const QFontMetrics cells(grid->font());
        const QFontMetrics titles(grid->horizontalHeader()->font());
        QList<int> widths;
        // A column is as wide as the wider of its sample in the cell font and in the title font,
        // plus 16 pixels: 90 and 70 give 106.
        for (const QString& w : widest) widths << qMax(cells.horizontalAdvance(w), titles.horizontalAdvance(w)) + 16;
        grid->setColumnWidths(widths);
        // Frame on both sides, scroll bar and columns add up to the minimum: a frame of 1, a bar
        // of 16 and columns of 60 and 100 give 178.
        int total = 2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        for (int w : widths) total += w;
        grid->setMinimumWidth(total);
    };
    fitColumns(DBGrid1, {QStringLiteral("Nivel"), QStringLiteral("Clasă/Grupă")});
    fitColumns(DBGrid2, {QStringLiteral("0000000000000"), QStringLiteral("Elevii/cursanţii clasei/grupei")});
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    for (QPushButton* b : {Button1, Button2, Button4, Button3}) moves->addWidget(b);
    moves->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(DBGrid3, 1);
    right->addWidget(Button5);
    auto* root = new QHBoxLayout(this);
    root->addWidget(DBGrid1, 2);
    root->addWidget(DBGrid2, 4);
    root->addLayout(moves);
    root->addLayout(right, 3);
    resize(900, 460);
    // The tables were opened before the signals were connected, so the first state of the buttons
    // is set by hand, once all four exist.
    ActButoaneImport();
}

Timport::~Timport() = default;

void Timport::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
    ActButoaneImport();
}

void Timport::ActButoaneImport()
{
    // Each list governs its own pair: candidates allow selecting, selected students allow
    // deselecting, and one row is enough.
    const bool candidates = hasRows(dm_.t_elevi_i), selected = hasRows(dm_.t_elevi);
    Button1->setEnabled(candidates);
    Button2->setEnabled(candidates);
    Button4->setEnabled(selected);
    Button3->setEnabled(selected);
}

// True means the caller must stop, and the user has already been told. The handlers ask this
// before they look at the rows, so a view-only user gets the message even over an empty list.
bool Timport::refuseViewOnly()
{
    if (!doar_citire) return false;
    MsgBox::message(QStringLiteral("Nu aveti dreptul sa utilizati aceasta optiune"));
    return true;
}

void Timport::refreshLists()
{
    // Whatever happened, the lists show what is stored.
    for (data::Table* t : {&dm_.t_clase, &dm_.t_elevi, &dm_.t_elevi_i, &model::documentCursor(dm_, family_)})
        try {
            // Every table has its own try, so one that fails to refresh does not keep the others
            // stale. The errors end here because this runs from the guards' destructors, where an
            // escaping exception would end the program.
            if (t->active()) t->refresh();
        } catch (...) {
        }
    ActButoaneImport();
}

void Timport::Button1Click()
{
    if (refuseViewOnly() || !hasRows(dm_.t_elevi_i)) return;
    // The key is copied before the move, since the refresh afterwards may leave the cursor on
    // another student.
    const qint64 s = dm_.t_elevi_i.fieldByName(QStringLiteral("cod")).asInteger();
    // Declared after the checks, so a refused press rereads nothing. From here on the destructor
    // refreshes the lists on a normal return and on an exception alike, after the move has ended.
    struct Refresh {
        Timport* w;
        ~Refresh() { w->refreshLists(); }
    } r{this};
    selectIntoFamily(dm_, family_, s);
}

void Timport::Button2Click()
{
    if (refuseViewOnly() || !hasRows(dm_.t_elevi_i)) return;
    // All the keys go over in a single call, not one call per student, which is what keeps the
    // press one transaction.
    const QList<qint64> all = keysOf(dm_.t_elevi_i);
    struct Refresh {
        Timport* w;
        ~Refresh() { w->refreshLists(); }
    } r{this};
    selectIntoFamily(dm_, family_, all);
}

void Timport::Button4Click()
{
    if (refuseViewOnly() || !hasRows(dm_.t_elevi)) return;
    const QString name = dm_.t_elevi.fieldByName(QStringLiteral("nume elev")).asString();
    // A "No" returns before the guard exists, so neither the data nor the lists are touched.
    if (!MsgBox::ask(this, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Datele de examen ale elevului ") + name +
                           QStringLiteral("\nvor fi sterse din baza de date.\n\nContinuati?")))
        return;
    const qint64 s = dm_.t_elevi.fieldByName(QStringLiteral("cod")).asInteger();
    struct Refresh {
        Timport* w;
        ~Refresh() { w->refreshLists(); }
    } r{this};
    deselectFromFamily(dm_, family_, s);
}

void Timport::Button3Click()
{
    if (refuseViewOnly() || !hasRows(dm_.t_elevi)) return;
    // The question is put once for the whole list, not for each student.
    if (!MsgBox::ask(this, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Datele de examen ale tuturor elevilor selectati\nvor fi sterse din baza de "
                                      "date.\n\nContinuati?")))
        return;
    // The keys are gathered after the "Yes" and before the first student leaves, as the rows
    // vanish from this list while they are deselected.
    const QList<qint64> all = keysOf(dm_.t_elevi);
    struct Refresh {
        Timport* w;
        ~Refresh() { w->refreshLists(); }
    } r{this};
    deselectFromFamily(dm_, family_, all);
}

void Timport::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    // A second call only sets the action. Without this test it would write the saved class filter
    // again, over whatever the entry form had set since.
    if (closed_) return;
    closed_ = true;
    for (data::Table* t : {&dm_.t_elevi_i, &dm_.t_elevi_i_1})
        try {
            t->close();
        } catch (...) {
            // A table that cannot close normally is forced shut, so the steps below that restore
            // the filters are still reached.
            t->forceClose();
        }
    dm_.t_elevi_i.setFilter(QString());
    dm_.t_elevi_i.setFiltered(false);
    // The entry form lists again only the classes of its family.
    try {
        dm_.t_clase.setFilter(classFilter_);
        dm_.t_clase.setFiltered(classFiltered_);
    } catch (const std::exception& e) {
        // A failure to restore the filter is shown and not thrown, so the window still finishes
        // closing.
        MsgBox::warning(this, {}, QString::fromUtf8(e.what()));
    }
}

QString selectionTotalText(model::Tdm& dm)
{
    int total = 0;
    data::Table& s = dm.t_elevi;
    if (s.database() && s.database()->isOpen()) {
        // A second table takes the list's table name and filter but no link to a class, so it
        // counts over every class and leaves the entry form's cursor where it is. With the
        // database closed the text is "Total: 0 elevi".
        data::Table all(QStringLiteral("t_elevi_selectie"), s.database());
        all.setTableName(s.tableName());
        all.setFilter(s.filter());
        all.setFiltered(s.filtered());
        all.open();
        total = all.recordCount();
    }
    return QStringLiteral("Total: ") + QString::number(total) + QStringLiteral(" elevi");
}

}  // namespace vel::students
