// Every work window opened in the main window at its design size (1024 x 728
// at scale 100): each control it shows lies inside what holds it, so nothing
// is cut; a window whose controls need more room than the work area scrolls.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

#include "datamodel/M_dm.h"
#include "documents/entry_fixture.h"
#include "platform/ui/form.h"
#include "shell/wiring.h"

namespace vel::test {

using ui::Answer;

namespace {

// Inside a control that lays out its own parts (a list's cells, a combo
// box's button, a tab bar's tabs): not a control of the window.
bool partOfACompound(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p))
            return true;
    return false;
}

// The controls of the window that stand outside what holds them: outside
// their parent, except a scroll area's content, which may be larger than the
// area and is reached by scrolling; and the window outside the work area.
QStringList cutControls(QWidget* window, QWidget* workArea)
{
    QStringList out;
    const int slack = 2;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || partOfACompound(w, window)) continue;
        QWidget* parent = w->parentWidget();
        if (!parent) continue;
        if (auto* scroll = qobject_cast<QScrollArea*>(parent->parentWidget()); scroll && scroll->widget() == w)
            continue;  // scrolls within its area
        const QRect inner = parent->rect().adjusted(-slack, -slack, slack, slack);
        if (!inner.contains(w->geometry()))
            out << QStringLiteral("%1 (%2) at %3,%4 %5x%6 in %7 %8x%9")
                       .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(parent->objectName())
                       .arg(parent->width())
                       .arg(parent->height());
    }
    // The window itself, as the work area shows it.
    QWidget* holder = window;
    while (holder->parentWidget() && holder->parentWidget() != workArea) holder = holder->parentWidget();
    const QRect shown(holder->mapTo(workArea, QPoint(0, 0)), holder->size());
    if (!workArea->rect().adjusted(-slack, -slack, slack, slack).contains(shown))
        out << QStringLiteral("the window at %1,%2 %3x%4 in a work area of %5x%6")
                   .arg(shown.x())
                   .arg(shown.y())
                   .arg(shown.width())
                   .arg(shown.height())
                   .arg(workArea->width())
                   .arg(workArea->height());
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

TEST_F(WorkWindowsFit, EveryWorkWindowFitsTheMainWindowAtItsDesignSizeOrScrolls)
{
    w->resize(1024, 728);
    settle();
    struct Opener {
        const char* what;
        std::function<void()> open;
    };
    const Opener windows[] = {
        {"clase", [&] { w->b_claseClick(); }},
        {"elevi", [&] { w->b_eleviClick(); }},
        {"personal", [&] { w->b_personalClick(); }},
        {"meserii", [&] { command("Meserii1"); }},
        {"lic", [&] { w->deschideDocument("lic"); }},
        {"l10", [&] { w->deschideDocument("l10"); }},
        {"tu", [&] { w->deschideDocument("tu"); }},
        {"bac", [&] { w->deschideDocument("bac"); }},
        {"bac1", [&] { w->deschideDocument("bac1"); }},
        {"ccl1", [&] { w->deschideDocument("ccl1"); }},
        {"ccd", [&] { w->deschideDocument("ccd"); }},
        {"c3", [&] { w->deschideDocument("c3"); }},
        {"c4", [&] { w->deschideDocument("c4"); }},
        {"at", [&] { w->deschideDocument("at"); }},
        {"acl", [&] { w->deschideDocument("acl"); }},
        {"cppp", [&] { w->deschideDocument("cppp"); }},
        {"def", [&] { w->deschideDocument("def"); }},
    };
    QMdiArea* area = w->mdiArea();
    ASSERT_TRUE(area);
    for (const Opener& o : windows) {
        SCOPED_TRACE(o.what);
        boxes.answers({Answer::Ok, Answer::Ok});  // an opening note
        o.open();
        settle();
        ui::Form* f = w->activeMdiChild();
        ASSERT_TRUE(f);
        const QStringList cut = cutControls(f, area->viewport());
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
        // The window takes the whole work area; what it needs beyond it scrolls.
        EXPECT_GE(f->width(), area->viewport()->width() - 40);
        f->close();
        settle();
        boxes.clear();
    }
}

}  // namespace vel::test
