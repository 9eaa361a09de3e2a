// The grid and the navigator over a real table: the grid's row is the
// cursor's row both ways, new and posted rows appear, cells write the row;
// the navigator enables its buttons by the set's state and lets a form cancel
// or replace an action.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using data::State;
using ui::DBGrid;
using ui::DBNavigator;
using ui::GridColumn;
using ui::NavButton;

namespace {
QStringList names(const DBGrid& g)
{
    QStringList out;
    for (int r = 0; r < g.dataModel()->rowCount(); ++r) out << g.cellText(r, 0);
    return out;
}
}  // namespace

TEST(DBGrid, RowsTitlesAndTheCurrentRowBothWays)
{
    StudentsDb t;
    DBGrid g;
    g.setColumns({{QStringLiteral("nume"), QStringLiteral("Nume elev"), 120},
                  {QStringLiteral("media"), QStringLiteral("Media"), 60}});
    g.setDataSource(&t.dsElevi);
    EXPECT_EQ(names(g), (QStringList{"POPESCU", "IONESCU", "VASILE"}));
    EXPECT_EQ(g.cellText(0, 1), "9,50");
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Nume elev");
    EXPECT_EQ(g.columnWidth(0), 120);
    EXPECT_EQ(g.selectionBehavior(), QAbstractItemView::SelectRows);

    // The cursor moves: the grid follows.
    t.elevi.last();
    EXPECT_EQ(g.currentIndex().row(), 2);

    // The user picks a row: the cursor goes there in one scroll.
    t.scrolls = 0;
    g.clickRow(0);
    EXPECT_EQ(t.field("nume"), "POPESCU");
    EXPECT_EQ(t.scrolls, 1);

    g.setTitlesVisible(false);
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
}

// A print run sets the same columns again for every student while the
// grid's set is quiet: the grid keeps them as they are. Other titles, or
// a width the user dragged, set them anew.
// A list squeezed by what stands around it still shows the rows it was
// given at least, under its titles, in whatever font it is given later.
TEST(DBGrid, AListSqueezedShowsItsLeastRowsInAnyFont)
{
    StudentsDb t;
    QWidget holder;
    auto* v = new QVBoxLayout(&holder);
    auto* g = new DBGrid(&holder);
    g->setColumns({{QStringLiteral("nume"), QStringLiteral("Nume elev"), 120}});
    g->setDataSource(&t.dsElevi);
    g->setLeastRows(4);
    v->addWidget(g);
    holder.resize(300, 40);
    for (const int points : {0, 18}) {
        SCOPED_TRACE(points);
        if (points) {
            QFont f = g->font();
            f.setPointSize(points);
            g->setFont(f);
        }
        holder.show();
        settle();
        EXPECT_EQ(g->minimumHeight(), g->heightForRows(4));
        EXPECT_GE(g->height(), g->heightForRows(4));
        EXPECT_GE(g->viewport()->height(), 4 * g->verticalHeader()->defaultSectionSize());
        EXPECT_GE(g->heightForRows(4), g->horizontalHeader()->sizeHint().height() + 4 * g->rowHeight(0));
    }
}

TEST(DBGrid, ColumnsSetAgainAsTheyAreKeepTheGrid)
{
    const QList<GridColumn> cols = {{QStringLiteral("nume"), QStringLiteral("Nume elev"), 120},
                                    {QStringLiteral("media"), QStringLiteral("Media"), 60}};
    QList<GridColumn> retitled = cols;
    retitled[1].title = QStringLiteral("Media generală");
    struct Case {
        const char* what;
        bool dragged;  // the user drags the first column wider first
        QList<GridColumn> again;
        bool reset;
        int width;  // of the first column afterwards
        QString title;  // of the second
    } cases[] = {
        {"the same columns", false, cols, false, 120, "Media"},
        {"another title", false, retitled, true, 120, "Media generală"},
        {"the same after a drag", true, cols, true, 120, "Media"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StudentsDb t;
        DBGrid g;
        g.setColumns(cols);
        g.setDataSource(&t.dsElevi);
        if (c.dragged) g.setColumnWidth(0, 200);
        int resets = 0;
        QObject::connect(g.model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        t.elevi.disableControls();
        g.setColumns(c.again);
        t.elevi.enableControls();
        EXPECT_EQ(resets > 0, c.reset);
        EXPECT_EQ(g.columnWidth(0), c.width);
        EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), c.title);
        EXPECT_EQ(g.cellText(0, 0), "POPESCU");
    }
}

TEST(DBGrid, ReadingTheRowsFiresNoScrollOfTheTable)
{
    StudentsDb t;
    t.elevi.next();
    t.scrolls = 0;
    DBGrid g;
    g.setDataSource(&t.dsElevi);
    g.dataModel()->reload();
    EXPECT_EQ(t.scrolls, 0);
    EXPECT_EQ(t.field("nume"), "IONESCU");
    EXPECT_EQ(g.currentIndex().row(), 1);
}

TEST(DBGrid, InsertedRowShowsWhileTypedAndTakesItsPlaceWhenPosted)
{
    StudentsDb t;
    DBGrid g;
    g.setColumns({{QStringLiteral("nume"), {}, -1}});
    g.setDataSource(&t.dsElevi);
    t.elevi.append();
    EXPECT_EQ(g.dataModel()->rowCount(), 4);
    t.elevi.fieldByName(QStringLiteral("nume")).setAsString(QStringLiteral("ANTON"));
    EXPECT_EQ(g.cellText(g.currentIndex().row(), 0), "ANTON");
    t.elevi.post();
    settle();
    EXPECT_EQ(g.dataModel()->rowCount(), 4);
    EXPECT_TRUE(names(g).contains("ANTON"));
    EXPECT_EQ(g.cellText(g.currentIndex().row(), 0), "ANTON");

    t.elevi.append();
    t.elevi.cancel();
    settle();
    EXPECT_EQ(g.dataModel()->rowCount(), 4);

    t.elevi.deleteRecord();
    settle();
    EXPECT_EQ(g.dataModel()->rowCount(), 3);
    t.elevi.close();
    EXPECT_EQ(g.dataModel()->rowCount(), 0);
}

TEST(DBGrid, AnEditableGridWritesTheCellIntoItsRow)
{
    StudentsDb t;
    DBGrid g;
    g.setReadOnly(false);
    g.setColumns({{QStringLiteral("nume"), {}, -1}, {QStringLiteral("cod"), {}, -1}});
    g.setDataSource(&t.dsElevi);
    const QModelIndex cell = g.model()->index(2, 0);
    ASSERT_TRUE(g.model()->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.model()->flags(g.model()->index(2, 1)) & Qt::ItemIsEditable);  // a counter
    EXPECT_TRUE(g.model()->setData(cell, QStringLiteral("VASILESCU"), Qt::EditRole));
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(t.field("nume"), "VASILESCU");
    t.elevi.post();
    settle();
    EXPECT_TRUE(names(g).contains("VASILESCU"));

    t.dsElevi.setAutoEdit(false);
    EXPECT_FALSE(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable);
}

// The rows read again after a post leave the grid in the column the user
// is in, whichever way the row was posted: the next keys go into that
// column, never into the first.
TEST(DBGrid, APostKeepsTheColumnTheUserIsIn)
{
    StudentsDb t;
    DBGrid g;
    g.setReadOnly(false);
    g.setColumns({{QStringLiteral("nume"), {}, -1}, {QStringLiteral("sex"), {}, -1}, {QStringLiteral("bursa"), {}, -1}});
    g.setDataSource(&t.dsElevi);
    g.clickCell(0, 2);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(g.model()->setData(g.model()->index(row, 2), QStringLiteral("NU"), Qt::EditRole));
        if (row == 2) t.elevi.post();        // posted by a command
        else g.clickCell(row + 1, 2);        // by moving down the column
        settle();
        EXPECT_EQ(g.currentColumn(), 2);
    }
    EXPECT_EQ(names(g), (QStringList{"POPESCU", "IONESCU", "VASILE"}));
    // A reading of the rows without a post keeps it too.
    g.dataModel()->reload();
    EXPECT_EQ(g.currentColumn(), 2);
    g.clickRow(0);
    EXPECT_EQ(g.currentColumn(), 2);
}

TEST(DBNavigator, ButtonsFollowTheStateOfTheSet)
{
    StudentsDb t;
    DBNavigator n;
    n.setVisibleButtons(DBNavigator::allButtons());
    n.setDataSource(&t.dsElevi);
    using B = NavButton;
    auto enabled = [&] {
        QList<B> out;
        for (B b : DBNavigator::allButtons())
            if (n.isButtonEnabled(b)) out << b;
        return out;
    };
    // At the first row after opening: no way up.
    EXPECT_EQ(enabled(), (QList<B>{B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Refresh}));
    t.elevi.next();
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Edit, B::Refresh}));
    t.elevi.edit();
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Next, B::Last, B::Insert, B::Delete, B::Post, B::Cancel}));
    t.elevi.cancel();
    t.elevi.setReadOnly(true);
    t.elevi.last();
    EXPECT_EQ(enabled(), (QList<B>{B::First, B::Prior, B::Refresh}));  // at the end, nothing to change
    t.elevi.close();
    EXPECT_TRUE(enabled().isEmpty());
}

TEST(DBNavigator, HintsAndTheChosenButtons)
{
    DBNavigator n;
    n.setVisibleButtons({NavButton::Insert, NavButton::Delete});
    n.setHints({QStringLiteral("Introducere utilizator"), QStringLiteral("Stergere utilizator")});
    EXPECT_EQ(n.visibleButtons(), (QList<NavButton>{NavButton::Insert, NavButton::Delete}));
    EXPECT_EQ(n.hint(NavButton::Insert), "Introducere utilizator");
    EXPECT_EQ(n.hint(NavButton::Delete), "Stergere utilizator");
    EXPECT_FALSE(n.isButtonVisible(NavButton::First));
}

TEST(DBNavigator, BeforeActionCancelsOrReplacesAndAfterActionFollows)
{
    StudentsDb t;
    DBNavigator n;
    n.setDataSource(&t.dsElevi);
    QList<NavButton> before, after;
    n.beforeAction = [&](NavButton b) {
        before << b;
        if (b == NavButton::Delete) data::abortSilently();  // the form refuses
        if (b == NavButton::Insert) {
            t.elevi.last();  // the form does its own thing instead
            data::abortSilently();
        }
    };
    n.onClick = [&](NavButton b) { after << b; };
    ui::MsgBoxScript boxes;

    n.click(NavButton::Delete);
    EXPECT_EQ(t.elevi.recordCount(), 3);
    n.click(NavButton::Insert);
    EXPECT_EQ(t.elevi.state(), State::Browse);
    EXPECT_EQ(t.field("nume"), "VASILE");
    n.click(NavButton::First);
    EXPECT_EQ(t.field("nume"), "POPESCU");
    EXPECT_EQ(before, (QList<NavButton>{NavButton::Delete, NavButton::Insert, NavButton::First}));
    EXPECT_EQ(after, QList<NavButton>{NavButton::First});
    EXPECT_EQ(boxes.count(), 0);  // silent refusals

    // A refusal of the data layer itself is shown and the action stops.
    t.elevi.beforePost = [](data::DataSet&) { throw data::DataError(QStringLiteral("Numele lipseşte.")); };
    n.click(NavButton::Edit);
    n.click(NavButton::Post);
    EXPECT_EQ(boxes.texts(), QStringList{"Numele lipseşte."});
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(after.last(), NavButton::Edit);
}

TEST(DBNavigator, PostTakesWhatIsStillInTheFocusedEdit)
{
    StudentsDb t;
    QWidget w;
    auto* media = new ui::DBEdit(&w);
    media->setDataSource(&t.dsElevi);
    media->setDataField(QStringLiteral("media"));
    auto* n = new DBNavigator(&w);
    n->setDataSource(&t.dsElevi);
    w.show();
    QApplication::setActiveWindow(&w);
    media->setFocus();
    media->selectAll();
    typeText(media, QStringLiteral("6,5"));
    n->click(NavButton::Post);
    EXPECT_EQ(t.elevi.state(), State::Browse);
    EXPECT_DOUBLE_EQ(t.elevi.fieldByName(QStringLiteral("media")).asFloat(), 6.5);
}

TEST(DBNavigator, DeleteAsksOnlyWhenAskedTo)
{
    StudentsDb t;
    DBNavigator n;
    n.setDataSource(&t.dsElevi);
    ui::MsgBoxScript boxes;
    n.click(NavButton::Delete);
    EXPECT_EQ(t.elevi.recordCount(), 2);
    EXPECT_EQ(boxes.count(), 0);
    n.setConfirmDelete(true);
    boxes.answer(ui::Answer::Cancel);
    n.click(NavButton::Delete);
    EXPECT_EQ(t.elevi.recordCount(), 2);
    boxes.answer(ui::Answer::Ok);
    n.click(NavButton::Delete);
    EXPECT_EQ(t.elevi.recordCount(), 1);
}

}  // namespace vel::test
