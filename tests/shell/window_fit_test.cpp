// Every work window opened in the main window at its design size (1024 x 728
// at scale 100) and at the size of a screen of 1024 x 768: the window shows
// no scroll bar of its own, each control it shows lies inside what holds it
// and has at least the room it needs, no two overlap, no box cuts its text, and only a tab page designed taller than its
// tab scrolls, downwards. The boxes and dialogs fit a screen of 1024 x 768
// with their buttons in view.

#include <iostream>
#include <limits>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "documents/entry_fixture.h"
#include "documents/level5/F_chitante_liste.h"
#include "masterdata/F_lunastat.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "shell/F_init.h"
#include "shell/F_parola.h"
#include "shell/F_schimbparola.h"
#include "shell/sesiune.h"
#include "shell/wire_staffing.h"
#include "shell/wiring.h"
#include "shown_texts.h"
#include "students/F_import.h"
#include "window_fit.h"

namespace vel::test {

using ui::Answer;

namespace {

// The window as the work area shows it, outside the area.
QStringList outsideTheWorkArea(QWidget* window, QWidget* workArea)
{
    QWidget* holder = window;
    while (holder->parentWidget() && holder->parentWidget() != workArea) holder = holder->parentWidget();
    const QRect shown(holder->mapTo(workArea, QPoint(0, 0)), holder->size());
    QStringList out;
    const QRect area = workArea->rect().adjusted(-2, -2, 2, 2);
    if (!area.contains(shown))
        out << QStringLiteral("the window at %1,%2 %3x%4 in a work area of %5x%6")
                   .arg(shown.x())
                   .arg(shown.y())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(workArea->width())
                   .arg(workArea->height());
    const QSize least = window->minimumSizeHint();
    if (least.width() > workArea->width() || least.height() > workArea->height())
        out << QStringLiteral("the window needs %1x%2 in a work area of %3x%4")
                   .arg(least.width())
                   .arg(least.height())
                   .arg(workArea->width())
                   .arg(workArea->height());
    // No button below the fold, except on a tab page that scrolls.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(window)) continue;
        bool scrolled = false;
        for (QWidget* p = b->parentWidget(); p && p != window && !scrolled; p = p->parentWidget())
            scrolled = scrolledBy(p) != nullptr;
        if (scrolled) continue;
        const QRect r(b->mapTo(workArea, QPoint(0, 0)), b->size());
        if (!area.contains(r)) out << QStringLiteral("below the fold: ") + describe(b);
    }
    return out;
}

}  // namespace

class WorkWindowsFit : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        shell::installStudents(*w);
        shell::installStaffing(*w);
        addClass("XII A", "Sort4", "l", {"ALBU ANA"});
        addClass("X A", "Sort6", "i", {"BALAN ION"}, "l10");
        addClass("XII B", "Sort1", "b", {"CRISAN DAN"}, "bac");
        addClass("XII C", "Sort5", "s", {"DOBRE EMA"}, "bac");
        addClass("XII D", "Sort9", "c1", {"FILIP GEO"}, "Ccl1");
        addClass("XII E", "Sort12", "cd", {"GHEORGHE IOANA"}, "Ccd");
        addClass("XI P", "Sort8", "3", {"HERA LUCA"}, "Cal3");
        addClass("XII T", "Sort8", "4", {"JITARU NICU"}, "cal4");
        addClass("XII F", "Sort2", "at", {"ILIE MARA"}, "form");
        addClass("XII G", "Sort15", "acl", {"JIANU NICU"}, "acl");
        const qint64 gim = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", "1"}});
        const qint64 s = addRow(d->datele2000, "elevi", {{"nume elev", "ENE FLORIN"}, {"cod clasa", gim}, {"cnp", "5050101099999"}});
        addRow(d->datele2000, "gim", {{"cod elev", s}});
    }

    // The staffing statement of September, as the SF button opens it, with
    // a person of a long name with diacritics, every bonus on with sums of
    // four digits and two decimals, booked at the longest level.
    void openStatement()
    {
        data::Database& year = d->datele2000;
        if (!year.tableExists(QStringLiteral("stat1_01"))) {
            year.copyTable(QStringLiteral("stat1_00"), QStringLiteral("stat1_01"));
            year.copyTable(QStringLiteral("stat2_00"), QStringLiteral("stat2_01"));
            const qint64 p = addRow(year, "pers",
                                    {{"cod statut", "A"},
                                     {"name", QString::fromUtf8("ŞTEFĂNESCU-POPOVICI")},
                                     {"nume", QString::fromUtf8("ŞTEFĂNESCU-POPOVICI I. MĂDĂLINA")},
                                     {"cnp", "2800101123456"},
                                     {"stat1", "D"}});
            QVariantMap staff{{"cod pers", p}, {"functia", QString::fromUtf8("PROFESOR ÎNV. P")}, {"salar inc", 4567},
                              {"norma", 18}};
            for (const char* b : {"b_cond", "b_invspec", "b_gradmerit", "b_dirig", "b_fidel", "b_zona", "b_doctorat",
                                  "b_noapte", "b_cpv", "b_simult", "b_cgm", "b_cp"})
                staff.insert(QString::fromLatin1(b), "D");
            for (const char* n : {"niv_cond", "niv_spec", "niv_grmerit", "niv_dirig", "niv_stab"})
                staff.insert(QString::fromLatin1(n), "PROFESIONAL");
            for (const char* n : {"s_cond", "s_zona", "s_simult", "s_cp", "s_noapte", "s_cpv", "s_alte", "ore_noapte",
                                  "ore_cpv", "ore_cgm", "alte_drepturi"})
                staff.insert(QString::fromLatin1(n), 1234.56);
            const qint64 row = addRow(year, "stat1_01", staff);
            addRow(year, "stat2_01", {{"cod stat1", row}, {"nivel", "PROFESIONAL"}, {"ore baza", 18}, {"calc", true}});
        }
        ui::Form::modalHook = [](ui::Form& f) {
            auto* dialog = dynamic_cast<masterdata::Tlunastat*>(&f);
            ASSERT_NE(dialog, nullptr);
            dialog->ComboBox1->setCurrentIndex(0);  // "SEPTEMBRIE"
            dialog->OKBtn->click();
        };
        w->ToolBar1->buttonWidget(QStringLiteral("b_sf"))->click();
        ui::Form::modalHook = nullptr;
    }
};

TEST_F(WorkWindowsFit, EveryWorkWindowFitsTheMainWindowAtItsDesignSizeAndAtTheScreenSizeWithoutScrolling)
{
    struct Opener {
        QString what;
        std::function<void()> open;
        QStringList tallPages;  // tab pages designed taller than their tab
    };
    QList<Opener> windows = {
        {"clase", [&] { w->b_claseClick(); }, {}},
        {"elevi", [&] { w->b_eleviClick(); }, {}},
        {"personal", [&] { w->b_personalClick(); }, {}},
        {"meserii", [&] { command("Meserii1"); }, {}},
        {"auxiliar", [&] { command("Materii1"); }, {}},
        {"SF", [&] { openStatement(); }, {}},
    };
    for (const model::DocumentFamily& f : model::documentFamilies())
        windows.append({f.code, [this, code = f.code] { w->openDocument(code); }, {}});
    QMdiArea* area = w->mdiArea();
    ASSERT_TRUE(area);
    // The main window at its design size, and over the whole of a screen of
    // 1024 x 768 where the desktop keeps no panel.
    const QList<QSize> sizes = {QSize(1024, 728), QSize(1024, 768)};
    QMap<QString, QStringList> checked;  // by size, the windows' titles
    for (const QSize size : sizes)
    for (const Opener& o : windows) {
        SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(o.what).arg(size.width()).arg(size.height()).toStdString());
        if (w->size() != size) {
            w->resize(size);
            settle();
        }
        boxes.answers({Answer::Ok, Answer::Ok});  // an opening note
        o.open();
        settle();
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f);
        EXPECT_FALSE(f->windowTitle().isEmpty());
        checked[QStringLiteral("%1x%2").arg(size.width()).arg(size.height())] << f->windowTitle();
        const QStringList faults =
            outsideTheWorkArea(f, area->viewport()) + faultsOnEveryTab(f, o.tallPages, [this] { settle(); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        // The lists a user chooses from show at least four rows: a family's
        // classes and students, and the level-5 form's receipts under its
        // buttons.
        if (auto* form = dynamic_cast<forms::EntryForm*>(f))
            for (const char* list : {"DBGrid2", "DBGrid1", "PanelChitante/DBGrid3"})
                if (auto* g = form->findChild<ui::DBGrid*>(QString::fromLatin1(list).section(QLatin1Char('/'), -1),
                                                            QString::fromLatin1(list).contains(QLatin1Char('/'))
                                                                ? Qt::FindChildrenRecursively
                                                                : Qt::FindDirectChildrenOnly);
                    g && g->isVisibleTo(form)) {
                    EXPECT_GE(g->viewport()->height(), 4 * g->verticalHeader()->defaultSectionSize())
                        << list << " shows " << g->viewport()->height() << " px";
                }
        // To look at: every tab of the window, as the main window shows it.
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty()) {
            QTabWidget* pages = nullptr;
            if (auto* form = dynamic_cast<forms::EntryForm*>(f)) pages = form->pages();
            else if (const QList<QTabWidget*> all = f->findChildren<QTabWidget*>(); !all.isEmpty()) pages = all.first();
            const QString shot = QStringLiteral("%1/%2_%3").arg(dir, o.what).arg(size.height());
            if (!pages) w->grab().save(shot + QStringLiteral(".png"));
            for (int i = 0; pages && i < pages->count(); ++i) {
                pages->setCurrentIndex(i);
                settle();
                w->grab().save(shot + QStringLiteral("_%1.png").arg(i));
            }
        }
        // The window takes the whole work area.
        EXPECT_GE(f->width(), area->viewport()->width() - 4);
        f->close();
        settle();
        boxes.clear();
    }
    // The windows checked, named at each size: every one of them, the
    // staffing statement among them.
    for (auto at = checked.cbegin(); at != checked.cend(); ++at) {
        EXPECT_EQ(at.value().size(), windows.size()) << at.key().toStdString();
        EXPECT_TRUE(at.value().contains(QStringLiteral("Stat de functii - Luna SEPTEMBRIE"))) << at.key().toStdString();
        const QString named = at.value().join(QStringLiteral("; "));
        RecordProperty(("checked_" + at.key()).toStdString(), named.toStdString());
        std::cout << "Checked at " << at.key().toStdString() << " (" << at.value().size() << "): " << named.toStdString()
                  << "\n";
    }
    EXPECT_EQ(checked.size(), sizes.size());
}

}  // namespace vel::test

namespace vel::test {

namespace {

// A control the user could change the data with, from its look and state.
bool takesInput(const QWidget* w)
{
    if (!w->isEnabled()) return false;
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(w)) return !m->isReadOnly();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

}  // namespace

TEST_F(WorkWindowsFit, EveryFamilyFormOpensOnItsFirstDataTabWithEveryTabSelectableAndItsDataReadOnly)
{
    w->resize(1024, 728);
    settle();
    for (const model::DocumentFamily& fam : model::documentFamilies()) {
        SCOPED_TRACE(fam.code.toStdString());
        boxes.answers({Answer::Ok, Answer::Ok});
        w->openDocument(fam.code);
        settle();
        auto* f = dynamic_cast<forms::EntryForm*>(w->activeMdiChild());
        ASSERT_TRUE(f);
        ui::PageControl* pages = f->pages();
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->currentIndex(), 0) << pages->activePageCaption().toStdString();
        // The first tab holds the student's data: shown, not open to typing.
        QStringList open;
        for (QWidget* c : pages->pageAt(0)->findChildren<QWidget*>())
            if (c->isVisibleTo(pages) && !partOfACompound(c, pages) && !qobject_cast<QPushButton*>(c) && !qobject_cast<QToolButton*>(c) &&
                takesInput(c))
                open << c->objectName();
        EXPECT_TRUE(open.isEmpty()) << open.join(", ").toStdString();
        for (int i = 0; i < pages->count(); ++i) {
            const std::string tab = pages->tabText(i).toStdString();
            EXPECT_TRUE(pages->isTabEnabled(i)) << tab;
            pages->setCurrentIndex(i);
            EXPECT_EQ(pages->currentIndex(), i) << tab;
            // A tab the edit unlocks shows its controls, none open to typing.
            if (pages->isPageEnabled(pages->tabText(i))) continue;
            for (QWidget* c : pages->pageAt(i)->findChildren<QWidget*>())
                if (c->isVisibleTo(pages) && !partOfACompound(c, pages) && takesInput(c))
                    ADD_FAILURE() << tab << ": " << c->objectName().toStdString() << " takes input";
        }
        f->close();
        settle();
        boxes.clear();
    }
}

}  // namespace vel::test

namespace vel::test {

// The admission form's enrolment tab: at the window's design size its
// groups run on in two columns with the longest caption on two lines; in a
// larger window the caption is whole on one line again and nothing scrolls.
TEST_F(WorkWindowsFit, ACaptionBrokenToFitTheTabIsWholeAgainWhereTheTabHasRoom)
{
    const QString caption = QStringLiteral("Proba suplimentară de admitere, Nota");
    for (const QSize size : {QSize(1024, 728), QSize(1280, 1000), QSize(1024, 728)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        w->resize(size);
        settle();
        if (!w->activeMdiChild()) {
            boxes.answers({Answer::Ok, Answer::Ok});
            w->openDocument(QStringLiteral("tu"));
            settle();
            boxes.clear();
        }
        auto* f = dynamic_cast<forms::EntryForm*>(w->activeMdiChild());
        ASSERT_TRUE(f);
        f->pages()->setActivePage(QStringLiteral("Fişa profesională"));
        settle();
        auto* label = f->findChild<QLabel*>(QStringLiteral("DBEdit28_eticheta"));
        ASSERT_TRUE(label);
        EXPECT_EQ(QString(label->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')), caption);
        EXPECT_EQ(label->text().contains(QLatin1Char('\n')), size.width() == 1024) << label->text().toStdString();
        EXPECT_TRUE(scrollingAreas(f).isEmpty()) << scrollingAreas(f).join("\n").toStdString();
    }
}

TEST_F(WorkWindowsFit, TheClassFormKeepsItsCreationPanelAtTheTopForALevelWithoutAttributes)
{
    addRow(d->datele2000, "clase", {{"clasa", "DEF1"}, {"nivel", "DEF"}, {"forma inv", "ZI"}, {"sort", "0"}});
    w->resize(1024, 728);
    settle();
    w->b_claseClick();
    settle();
    ui::Form* f = w->activeMdiChild();
    ASSERT_TRUE(f);
    ASSERT_TRUE(d->t_clase.locate("nivel", "DEF"));
    settle();
    auto* panel = f->findChild<QWidget*>("GroupBox1");
    auto* attributes = f->findChild<QWidget*>("GroupBox2");
    auto* level = f->findChild<QWidget*>("ComboBox1");
    ASSERT_TRUE(panel && attributes && level);
    EXPECT_FALSE(attributes->isVisible());
    EXPECT_LE(panel->height(), panel->sizeHint().height() + 4);
    EXPECT_LT(level->mapTo(panel, QPoint(0, 0)).y(), 60);
}

}  // namespace vel::test

namespace vel::test {

// The receipt lists the level-5 form opens ("CHITANŢE TOATE", "CHITANŢE
// GREŞITE") stand on the main window at its design size, whole.
TEST_F(WorkWindowsFit, TheReceiptListsFitTheMainWindowWithEveryControlWhole)
{
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "PL1"}, {"nivel", "SPL"}, {"forma inv", "ZI"}, {"Sort2", "pl"}});
    const qint64 s = addRow(d->datele2000, "elevi", {{"nume elev", "LUCA RADU"}, {"cod clasa", cls}, {"Sort2", "pl"}});
    addRow(d->datele2000, "form", {{"cod elev", s}, {"taxa", 1500}});
    for (const char* nr : {"0001", "0003"})
        addRow(d->datele2000, "chitante", {{"serie", "A"}, {"nr", nr}, {"cod_elev", s}, {"suma", 100}, {"data", "01.10.2023"}});
    w->resize(1024, 728);
    settle();
    boxes.answers({Answer::Ok, Answer::Ok});
    w->openDocument("c5");
    settle();
    ui::Form* f = w->activeMdiChild();
    ASSERT_TRUE(f);
    for (const char* button : {"Button65", "Button70"}) {
        SCOPED_TRACE(button);
        auto* b = f->findChild<QPushButton*>(button);
        ASSERT_TRUE(b);
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        b->click();
        settle();
        QWidget* list = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && !before.contains(t) && qobject_cast<ui::Form*>(t)) list = t;
        ASSERT_TRUE(list);
        EXPECT_LE(list->frameGeometry().width(), w->width());
        EXPECT_LE(list->frameGeometry().height(), w->height());
        const QStringList faults = faultsOnEveryTab(list, {}, [this] { settle(); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        list->close();
        settle();
    }
    f->close();
    settle();
}

}  // namespace vel::test

namespace vel::test {

// A group shown in two columns is gone through with the tab key down each
// column in turn, left to right: the front's sizes of the baccalaureate
// diploma, cut at a column's foot and going on at the next column's head.
TEST_F(WorkWindowsFit, TheTabKeyRunsDownEachColumnOfAGroupShownInTwo)
{
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "PL1"}, {"nivel", "SPL"}, {"forma inv", "ZI"}, {"Sort2", "pl"}});
    const qint64 s = addRow(d->datele2000, "elevi", {{"nume elev", "LUCA RADU"}, {"cod clasa", cls}, {"Sort2", "pl"}});
    addRow(d->datele2000, "form", {{"cod elev", s}});
    w->resize(1024, 728);
    settle();
    struct Case {
        const char *family, *tab, *group;
    };
    // ... and the exam tests of the level-5 certificates, halved so that
    // the tab fits the window.
    for (const Case& c : {Case{"bac", "Fonturi", "Diplomă faţă"}, Case{"c5", "Examen", "Probele de examen"}}) {
        SCOPED_TRACE(c.family);
        boxes.answers({Answer::Ok, Answer::Ok});
        w->openDocument(c.family);
        settle();
        auto* f = dynamic_cast<forms::EntryForm*>(w->activeMdiChild());
        ASSERT_TRUE(f);
        ui::PageControl* pages = f->pages();
        pages->setCurrentIndex(pages->pageIndex(QString::fromUtf8(c.tab)));
        settle();
        QWidget* page = pages->page(QString::fromUtf8(c.tab));
        ASSERT_TRUE(page);
        // The group's controls, by the tab key from the first one on.
        auto inGroup = [&](const QWidget* w) {
            return w->parentWidget() && w->parentWidget()->objectName() == QString::fromUtf8(c.group) &&
                   w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
        };
        QWidget* first = nullptr;
        for (QWidget* w = f; w && !first; w = w->nextInFocusChain())
            if (inGroup(w)) first = w;
        ASSERT_TRUE(first);
        QList<QWidget*> order;
        for (QWidget* w = first; w && order.size() < 500; w = w->nextInFocusChain()) {
            if (w == first && !order.isEmpty()) break;
            if (inGroup(w)) order << w;
        }
        ASSERT_GE(order.size(), 8);
        // Down a column, or up to the head of a column right of every
        // control before it.
        int right = 0, columns = 1;
        QPoint before(-1, -1);
        for (QWidget* w : order) {
            const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
            if (r.y() < before.y()) {
                EXPECT_GT(r.x(), right) << w->objectName().toStdString() << " goes back to a column on the left";
                ++columns;
            }
            right = qMax(right, r.right());
            before = r.topLeft();
        }
        EXPECT_EQ(columns, 2) << "the group stands in two columns";
        f->close();
        settle();
        boxes.clear();
    }
}

}  // namespace vel::test

namespace vel::test {

// The selection of students into a family, over the family's window: its
// lists show every column whole (the CNP's digits too) without scrolling
// sideways, and the main window keeps its size under it.
TEST_F(WorkWindowsFit, TheSelectionWindowShowsItsListsWholeAndLeavesTheMainWindowAsItWas)
{
    w->resize(1024, 728);
    settle();
    boxes.answers({Answer::Ok, Answer::Ok});
    w->openDocument("at");
    settle();
    const QSize main = w->size();
    auto* f = new students::Timport(*model::dm, *model::documentFamily("at"), w.get());
    f->show();
    settle();
    EXPECT_TRUE(cutLists(f).isEmpty()) << cutLists(f).join("\n").toStdString();
    auto* candidates = f->findChild<ui::DBGrid*>("DBGrid2");
    ASSERT_TRUE(candidates);
    EXPECT_GE(candidates->columnWidth(0), candidates->fontMetrics().horizontalAdvance(QStringLiteral("5050101010201")));
    EXPECT_EQ(w->size(), main);
    f->close();
    settle();
    // Opened by its command, the selection leaves the work area as it was.
    const QSize area = w->mdiArea()->size();
    QSize during;
    ui::Form::modalHook = [&](ui::Form&) {
        settle();
        during = w->mdiArea()->size();
    };
    w->ImportClick();
    ui::Form::modalHook = nullptr;
    EXPECT_EQ(during, area);
    EXPECT_EQ(w->size(), main);
}

}  // namespace vel::test

namespace vel::test {

namespace {

// What a window the main window's menus open shows, on the main window at
// its design size: no larger than the main window, each control whole, each
// caption and button text unclipped, on every tab.
QStringList dialogFaults(QWidget* dialog, QWidget* main)
{
    QStringList out;
    // Both as their client areas: the main window's is its design size. A
    // window made to open maximized takes the screen instead, and must fit it.
    const QSize frame = dialog->size();
    if (dialog->isMaximized()) {
        const QRect screen = dialog->screen()->availableGeometry();
        if (frame.width() > screen.width() || frame.height() > screen.height())
            out << QStringLiteral("the maximized window is %1x%2 over a screen of %3x%4")
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(screen.width())
                       .arg(screen.height());
    } else if (frame.width() > main->width() || frame.height() > main->height())
        out << QStringLiteral("the window is %1x%2 over a main window of %3x%4")
                   .arg(frame.width())
                   .arg(frame.height())
                   .arg(main->width())
                   .arg(main->height());
    const QSize least = dialog->minimumSizeHint();
    if (least.width() > main->width() || least.height() > main->height())
        out << QStringLiteral("the window needs %1x%2 over a main window of %3x%4")
                   .arg(least.width())
                   .arg(least.height())
                   .arg(main->width())
                   .arg(main->height());
    out += faultsOnEveryTab(dialog, {}, [] { settle(); });
    out += clippedTexts(dialog);
    // Every text of it in Romanian, the toolkit's buttons and the program's own.
    for (const QString& english : englishTexts(*dialog)) out << QStringLiteral("English: ") + english;
    // A window's wide lists too (an export of forty columns): each value
    // in view whole in its column.
    for (const QString& cut : cutLists(dialog, std::numeric_limits<int>::max()))
        if (!out.contains(cut)) out << cut;
    return out;
}

// Every window a command brings up, checked once it is on screen and then
// closed, whichever way it runs: a form shown modally through its hook, a
// plain dialog in a loop of its own by a timer that runs inside that loop,
// a window left open when the command returns afterwards. A window still
// open after the deadline is closed and named, so that a modal loop cannot
// hold the run.
class WindowWatch {
public:
    struct Seen {
        QString window;
        QStringList faults;
    };

    explicit WindowWatch(QWidget* main) : main_(main)
    {
        ui::Form::modalHook = [this](ui::Form& f) {
            look(&f);
            f.setModalResult(ui::ModalResult::Cancel);
        };
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    ~WindowWatch() { ui::Form::modalHook = nullptr; }

    // Runs the command; what it leaves open is looked at and closed.
    QList<Seen> run(const std::function<void()>& command)
    {
        seen_.clear();
        looked_.clear();
        before_ = QApplication::topLevelWidgets();
        clock_.start();
        timer_.start();
        command();
        settle();
        timer_.stop();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != main_ && !before_.contains(t) && shownWindow(t)) {
                if (!looked_.contains(t)) look(t);
                t->close();
                settle();
            }
        return seen_;
    }

private:
    void look(QWidget* w)
    {
        looked_ << w;
        settle();
        seen_.append({QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle()),
                      dialogFaults(w, main_)});
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/dialog_%1.png")
                                     .arg(w->objectName().isEmpty()
                                              ? QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1)
                                              : w->objectName()));
    }

    // Inside a modal loop that is not a form's: the dialog is looked at and
    // rejected; past the deadline whatever holds the run is closed.
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && !looked_.contains(dialog)) {
            look(dialog);
            dialog->reject();
            return;
        }
        // A window that comes and goes within the command (a wait window).
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t != main_ && !before_.contains(t) && shownWindow(t) && !looked_.contains(t)) {
                look(t);
                return;
            }
        if (modal && clock_.elapsed() > 30000) {
            seen_.append({QString::fromLatin1(modal->metaObject()->className()),
                          {QStringLiteral("still open after 30 s: closed")}});
            if (dialog) dialog->reject();
            else modal->close();
        }
    }

    static bool shownWindow(const QWidget* t)
    {
        const Qt::WindowType type = t->windowType();
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
    }

    QWidget* main_;
    QTimer timer_;
    QElapsedTimer clock_;
    QList<Seen> seen_;
    QList<QPointer<QWidget>> looked_;
    QList<QWidget*> before_;
};

}  // namespace

// The windows of the "Date generale" and "Utilitare" menus (school year,
// change of year, statistics, selection, export, printer calibration,
// passwords and users, archive, restore, database update, client folder)
// stand over the main window at its design size, each control whole.
TEST_F(WorkWindowsFit, TheMenusWindowsFitTheMainWindowWithEveryControlWhole)
{
    shell::installMaintenance(*w);
    shell::installSession(*w);
    shell::installUpdate(*w);
    shell::setAdministratorLoggedIn(true);
    calculator_server = true;
    doar_citire = false;
    w->resize(1024, 728);
    settle();
    struct Item {
        const char* action;
        const char* family;  // the family form open beside it, when the item needs one
        QList<Answer> answers;
        int windows;  // windows it brings up at least
    };
    const Item items[] = {
        {"Anscolar1", nullptr, {}, 1},
        {"Statisticaelevi1", nullptr, {Answer::Ok, Answer::Ok}, 1},
        {"Schimbareanscolar1", nullptr, {Answer::Yes}, 1},
        {"Printer", nullptr, {}, 1},
        {"Parolaadministrator1", nullptr, {}, 1},
        {"Parolaclienti1", nullptr, {}, 1},
        {"Arhivare", nullptr, {}, 1},
        {"Dezarhivare", nullptr, {}, 1},
        {"Refaceac1", nullptr, {Answer::Ok, Answer::Ok}, 0},
        {"Creeazfoldercompletpentruclient1", nullptr, {Answer::Yes}, 1},
        // Last: a family form opened in this run stays the only one.
        {"Import", "at", {}, 1},
    };
    WindowWatch watch(w.get());
    for (const Item& item : items) {
        SCOPED_TRACE(item.action);
        if (item.family) {
            boxes.answers({Answer::Ok, Answer::Ok});
            w->openDocument(QString::fromLatin1(item.family));
            settle();
            boxes.clear();
            ASSERT_TRUE(w->activeMdiChild()) << item.family;
        }
        QAction* a = w->action(QString::fromLatin1(item.action));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isEnabled()) << "not reachable";
        for (Answer ans : item.answers) boxes.answer(ans);
        const QList<WindowWatch::Seen> seen = watch.run([a] { a->trigger(); });
        EXPECT_GE(seen.size(), item.windows) << boxes.texts().join("\n").toStdString();
        for (const WindowWatch::Seen& s : seen)
            EXPECT_TRUE(s.faults.isEmpty()) << s.window.toStdString() << ":\n" << s.faults.join("\n").toStdString();
        boxes.clear();
        if (ui::Form* f = w->activeMdiChild()) {
            boxes.answers({Answer::No, Answer::No});
            f->close();
            settle();
            boxes.clear();
        }
    }
    shell::setAdministratorLoggedIn(false);
}

// "Export Excel" exports what the open window keeps: the students (the
// students form's own button; the menus are locked beside it) and the
// baccalaureate candidates ("Utilitare" > "Export Excel" with the form
// open). Each export window stands over the main window, every control whole.
TEST_F(WorkWindowsFit, TheExportWindowsFitTheMainWindowWithEveryControlWhole)
{
    calculator_server = true;
    w->resize(1024, 728);
    settle();
    struct Case {
        const char* what;
        std::function<void()> open, exportIt;
    };
    const Case cases[] = {
        {"elevi", [&] { w->b_eleviClick(); },
         [&] {
             if (auto* b = w->activeMdiChild()->findChild<QPushButton*>(QStringLiteral("Button8"))) b->click();
         }},
        {"bac", [&] { w->openDocument(QStringLiteral("bac")); }, [&] { w->action(QStringLiteral("Export"))->trigger(); }},
    };
    WindowWatch watch(w.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.answers({Answer::Ok, Answer::Ok});
        c.open();
        settle();
        boxes.clear();
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f);
        const QList<WindowWatch::Seen> seen = watch.run(c.exportIt);
        EXPECT_GE(seen.size(), 1) << boxes.texts().join("\n").toStdString();
        for (const WindowWatch::Seen& s : seen)
            EXPECT_TRUE(s.faults.isEmpty()) << s.window.toStdString() << ":\n" << s.faults.join("\n").toStdString();
        boxes.clear();
        boxes.answers({Answer::No, Answer::No});
        f->close();
        settle();
        boxes.clear();
    }
}

// The windows of the session's start and of the staffing statement's month:
// whole on the screen, each text Romanian, their Cancel button "Renunţă".
TEST_F(WorkWindowsFit, TheSessionWindowsAndTheMonthWindowFitAndSpeakRomanian)
{
    w->resize(1024, 728);
    settle();
    struct Case {
        const char* what;
        std::function<ui::Form*()> make;
    };
    const Case cases[] = {
        {"An curent", [] { return new shell::Tinit; }},
        {"Parola", [] { return new shell::Tparola; }},
        {"Schimbare parola", [] { return new shell::Tschimbparola; }},
        {"Selectare luna", [this] { return new masterdata::Tlunastat(*model::dm, w.get()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<ui::Form> f = c.make();
        f->show();
        settle();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.what));
        const QStringList faults = dialogFaults(f, w.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        auto* cancel = f->findChild<QPushButton*>(QStringLiteral("CancelBtn"));
        ASSERT_TRUE(cancel);
        EXPECT_EQ(cancel->text(), QString::fromUtf8("Renunţă"));
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
            f->grab().save(dir + QStringLiteral("/session_%1.png").arg(f->objectName()));
        f->close();
        settle();
        delete f.data();
    }
}

// The instructions an import of the students window shows first (report 401,
// report 406, a workbook of the program's columns) stand on a screen of
// 1024 x 768 whole: the text scrolls within the box where it is taller, the
// buttons stay in view below it, and the text names them as they read.
TEST_F(WorkWindowsFit, TheImportInstructionBoxesFitTheScreenWithTheirButtonsInViewAndNameThem)
{
    const QRect screen(0, 0, 1024, 768);
    const int titleBar = 28;
    w->resize(1024, 728);
    settle();
    w->b_eleviClick();
    settle();
    ui::Form* students = w->activeMdiChild();
    ASSERT_TRUE(students);
    for (const char* button : {"Button9", "Button10", "Button11"}) {
        SCOPED_TRACE(button);
        auto* b = students->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b);
        boxes.clear();
        boxes.answer(Answer::Cancel);
        b->click();
        settle();
        ASSERT_GE(boxes.count(), 1);
        const ui::MsgRecord instructions = boxes.shown().first();
        EXPECT_EQ(instructions.buttons, ui::MsgButtons::OkCancel);
        EXPECT_TRUE(instructions.text.contains(QString::fromUtf8("apăsaţi OK, altfel apăsaţi Renunţă")))
            << instructions.text.toStdString();
        EXPECT_FALSE(instructions.text.contains("Cancel"));
        // A button of the window the text names is one the window has.
        static const QRegularExpression named(QString::fromUtf8("butonul \"([^\"]+)\""));
        for (auto m = named.globalMatch(instructions.text); m.hasNext();) {
            const QString caption = m.next().captured(1);
            bool found = false;
            for (QPushButton* p : students->findChildren<QPushButton*>()) found = found || p->text() == caption;
            EXPECT_TRUE(found) << "no button \"" << caption.toStdString() << "\"";
        }

        const std::unique_ptr<QDialog> box = ui::MsgBox::buildBox(instructions, students, screen);
        box->show();
        settle();
        EXPECT_LE(box->width(), screen.width());
        EXPECT_LE(box->height() + titleBar, screen.height());
        QStringList captions;
        for (QPushButton* p : box->findChildren<QPushButton*>()) {
            captions << p->text();
            EXPECT_TRUE(box->rect().contains(QRect(p->mapTo(box.get(), QPoint(0, 0)), p->size()))) << p->text().toStdString();
        }
        EXPECT_EQ(captions, (QStringList{"OK", QString::fromUtf8("Renunţă")}));
        // The whole text is there to read, by scrolling when it is taller.
        auto* area = box->findChild<QScrollArea*>(QStringLiteral("MsgBoxTextArea"));
        auto* text = box->findChild<QLabel*>(QStringLiteral("MsgBoxText"));
        ASSERT_TRUE(area && text);
        EXPECT_EQ(text->text(), instructions.text);
        EXPECT_GE(text->height(), text->heightForWidth(text->width()));
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        if (text->height() > area->viewport()->height()) {
            EXPECT_TRUE(area->verticalScrollBar()->isVisible());
        }
        EXPECT_TRUE(cutControls(box.get()).isEmpty()) << cutControls(box.get()).join("\n").toStdString();
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
            box->grab().save(dir + QStringLiteral("/instructions_%1.png").arg(QString::fromLatin1(button)));
        box->close();
    }
    boxes.clear();
    students->close();
    settle();
}

// The competence forms' school lists ("Şcoala absolvită", "Eliberată de",
// "Organizat la"): a real national college's full name with its town and
// county reads whole in the list they open, however narrow the box, and the
// list stays on a screen of 1024 x 768.
TEST_F(WorkWindowsFit, TheCompetenceFormsSchoolListsOpenWideEnoughToReadAWholeSchoolName)
{
    const QString college = QString::fromUtf8("COLEGIUL NAŢIONAL „GHEORGHE ŞINCAI” BAIA MARE, JUDEŢUL MARAMUREŞ");
    addRow(d->diverse, "scoli", {{"nume scoala", college}});
    w->resize(1024, 768 - 28);
    settle();
    for (const char* code : {"ccl1", "ccl2", "ccl3", "ccd"}) {
        SCOPED_TRACE(code);
        boxes.answers({Answer::Ok, Answer::Ok});
        w->openDocument(QString::fromLatin1(code));
        settle();
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f);
        int lists = 0;
        for (ui::DBComboBox* c : f->findChildren<ui::DBComboBox*>()) {
            const int at = c->findText(college);
            if (at < 0) continue;
            ++lists;
            c->showPopup();
            settle();
            QAbstractItemView* v = c->view();
            const int need = v->sizeHintForIndex(v->model()->index(at, c->modelColumn())).width();
            EXPECT_GE(v->viewport()->width(), need) << c->objectName().toStdString() << " " << c->width();
            EXPECT_LE(v->window()->width(), 1024) << c->objectName().toStdString();
            c->hidePopup();
            settle();
        }
        EXPECT_GE(lists, 2);
        f->close();
        settle();
        boxes.clear();
    }
}

}  // namespace vel::test
