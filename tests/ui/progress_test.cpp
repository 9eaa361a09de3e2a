// The progress window of a run over a whole list: shown while the rows are
// worked on, with the row's name, the total and the bar; closed at the end and
// the cursor back on its row, also when a row fails.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <stdexcept>

#include "data/fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/progress.h"

namespace vel::test {
namespace {

TEST(ProgressWindow, AWalkShowsEveryRowAndAlwaysClosesAndGoesBack)
{
    for (bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        SchoolFixture s;
        s.seed();
        s.elevi.open();
        s.elevi.next();
        const QString current = s.elevi.fieldByName("nume elev").asString();
        QStringList seen;
        const ui::WalkLabels labels{"Generare document pentru toată clasa", "Nume elev", "Total elevi", "nume elev"};
        auto run = [&] {
            ui::walkWithProgress(s.elevi, labels, [&] {
                const QList<ui::ProgressWindow*> open = ui::ProgressWindow::open();
                ASSERT_EQ(open.size(), 1);
                ui::ProgressWindow* w = open.first();
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->windowTitle(), labels.caption);
                EXPECT_EQ(w->totalText(), "3");
                EXPECT_EQ(w->maximum(), 3);
                EXPECT_EQ(w->itemText(), s.elevi.fieldByName("nume elev").asString());
                seen << QString("%1 %2").arg(w->position()).arg(w->itemText());
                if (fail && seen.size() == 2) throw std::runtime_error("rândul nu se poate tipări");
            });
        };
        if (fail) EXPECT_THROW(run(), std::runtime_error);
        else run();
        const QStringList all = {"1 ANDREI ANA", "2 POPESCU ION", "3 ZAHARIA DAN"};  // the index order
        EXPECT_EQ(seen, fail ? all.mid(0, 2) : all);
        EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
        EXPECT_EQ(s.elevi.fieldByName("nume elev").asString(), current);
    }
}

TEST(ProgressWindow, AnEmptyListCountsNothing)
{
    SchoolFixture s;
    s.elevi.open();
    int rows = 0;
    ui::walkWithProgress(s.elevi, {"c", "Nume elev", "Total elevi", "nume elev"}, [&] {
        ++rows;
    });
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
}

}  // namespace
}  // namespace vel::test
