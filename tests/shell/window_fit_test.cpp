// Every work window opened in the main window at its design size (1024 x 728
// at scale 100): the window shows no scroll bar of its own, each control it
// shows lies inside what holds it and has at least the room it needs, and
// only a tab page designed taller than its tab scrolls, downwards.

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "documents/entry_fixture.h"
#include "documents/level5/F_chitante_liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/form.h"
#include "shell/wiring.h"
#include "window_fit.h"
#include "students/F_import.h"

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
};

TEST_F(WorkWindowsFit, EveryWorkWindowFitsTheMainWindowAtItsDesignSizeWithoutScrolling)
{
    w->resize(1024, 728);
    settle();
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
    };
    // The tab pages that still hold more rows than a tab has room for and
    // scroll down: a tab whose groups fit side by side shows them in two
    // columns, these do not (one group alone is taller than the tab, or
    // the columns would be wider than it).
    const QHash<QString, QStringList> tall{
        // the admission record: two groups of twenty rows, too wide to halve
        {"tu", {"Fişa profesională"}},
    };
    for (const model::DocumentFamily& f : model::documentFamilies())
        windows.append({f.code, [this, code = f.code] { w->deschideDocument(code); }, tall.value(f.code)});
    QMdiArea* area = w->mdiArea();
    ASSERT_TRUE(area);
    for (const Opener& o : windows) {
        SCOPED_TRACE(o.what.toStdString());
        boxes.answers({Answer::Ok, Answer::Ok});  // an opening note
        o.open();
        settle();
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f);
        const QStringList faults =
            outsideTheWorkArea(f, area->viewport()) + faultsOnEveryTab(f, o.tallPages, [this] { settle(); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
        // To look at: every tab of the family forms, as the main window shows it.
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
            if (auto* form = dynamic_cast<forms::EntryForm*>(f))
                for (int i = 0; i < form->pages()->count(); ++i) {
                    form->pages()->setCurrentIndex(i);
                    settle();
                    w->grab().save(dir + QStringLiteral("/%1_%2.png").arg(o.what).arg(i));
                }
        // The window takes the whole work area.
        EXPECT_GE(f->width(), area->viewport()->width() - 4);
        f->close();
        settle();
        boxes.clear();
    }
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
        w->deschideDocument(fam.code);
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
    w->deschideDocument("c5");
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
        w->deschideDocument(c.family);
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
    w->deschideDocument("at");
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
