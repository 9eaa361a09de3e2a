// What an editing grid offers per column (pick lists, alignment, title
// colour, widths kept and read back, columns set again at run time), the
// hooks of leaving and entering a column and of leaving a row, and the page
// control's show and hide hooks.

#include <gtest/gtest.h>

#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>

#include "platform/data/errors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using data::State;
using ui::DBGrid;
using ui::GridColumn;

namespace {

QList<GridColumn> columns()
{
    return {{QStringLiteral("nume"), QStringLiteral("Nume"), 120, false, {"POPA", "RUSU"}, {}, Qt::AlignHCenter, Qt::red},
            {QStringLiteral("sex"), QStringLiteral("Sex"), 40, false, {}, Qt::AlignHCenter, Qt::AlignHCenter},
            {QStringLiteral("bursa"), QStringLiteral("Bursa"), 50}};
}

}  // namespace

TEST(GridColumns, APickListIsOfferedAndAnyTextStillTyped)
{
    StudentsDb t;
    DBGrid g;
    g.setReadOnly(false);
    g.setColumns(columns());
    g.setDataSource(&t.dsElevi);
    QWidget host;
    const QModelIndex cell = g.model()->index(0, 0);
    QWidget* editor = g.itemDelegate()->createEditor(&host, QStyleOptionViewItem(), cell);
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->isEditable());
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "RUSU");
    g.itemDelegate()->setEditorData(combo, cell);
    EXPECT_EQ(combo->currentText(), "POPESCU");

    // A choice reaches the row; so does a text that is not in the list.
    for (const QString& text : {QStringLiteral("RUSU"), QStringLiteral("ALTUL")}) {
        combo->setEditText(text);
        g.itemDelegate()->setModelData(combo, g.model(), cell);
        EXPECT_EQ(t.field("nume"), text);
    }
    t.elevi.cancel();

    // A column without a list edits as before; a list set at run time is offered.
    EXPECT_FALSE(qobject_cast<QComboBox*>(g.itemDelegate()->createEditor(&host, {}, g.model()->index(0, 1))));
    g.setPickList(1, {"F", "M"});
    EXPECT_EQ(g.pickList(1), (QStringList{"F", "M"}));
    EXPECT_TRUE(qobject_cast<QComboBox*>(g.itemDelegate()->createEditor(&host, {}, g.model()->index(0, 1))));
}

TEST(GridColumns, AlignmentAndTitleColour)
{
    StudentsDb t;
    DBGrid g;
    g.setColumns(columns());
    g.setDataSource(&t.dsElevi);
    QAbstractItemModel* m = g.model();
    struct Case {
        int column;
        int cell, title;  // alignments; 0: none given
    } cases[] = {{0, 0, int(Qt::AlignHCenter | Qt::AlignVCenter)},
                 {1, int(Qt::AlignHCenter | Qt::AlignVCenter), int(Qt::AlignHCenter | Qt::AlignVCenter)},
                 {2, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(m->index(0, c.column).data(Qt::TextAlignmentRole).toInt(), c.cell) << c.column;
        EXPECT_EQ(m->headerData(c.column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), c.title) << c.column;
    }
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::ForegroundRole).isValid());
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nume");
}

TEST(GridColumns, WidthsAreReadSetAndKeptWhenTheRowsAreReadAgain)
{
    StudentsDb t;
    DBGrid g;
    g.setStretchLastColumn(false);
    g.setColumns(columns());
    g.setDataSource(&t.dsElevi);
    EXPECT_EQ(g.columnWidths(), (QList<int>{120, 40, 50}));
    g.setColumnWidths({200, 33});
    EXPECT_EQ(g.columnWidths(), (QList<int>{200, 33, 50}));
    // A width the user drags counts too.
    g.setColumnWidth(2, 77);
    t.addStudent("NOU", "F", true, "NU", 5, 1);
    g.dataModel()->reload();
    EXPECT_EQ(g.columnWidths(), (QList<int>{200, 33, 77}));

    // Columns set again at run time: their own widths, their own count.
    g.setColumns({{QStringLiteral("sex"), QStringLiteral("S"), 25}, {QStringLiteral("nume"), {}, 90}});
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.columnField(1), "nume");
    EXPECT_EQ(g.columnWidths(), (QList<int>{25, 90}));
    EXPECT_EQ(g.cellText(0, 1), "POPESCU");
}

// A column shows its sample (a CNP's thirteen digits) and its title whole
// in the grid's font, however narrow it was asked to be; a wider width
// stays; another font gives other widths.
TEST(GridColumns, AColumnIsAtLeastAsWideAsItsSampleAndItsTitleNeed)
{
    StudentsDb t;
    DBGrid g;
    g.setStretchLastColumn(false);
    const QString cnp = QStringLiteral("0000000000000");
    g.setColumns({{.field = QStringLiteral("nume"), .title = QStringLiteral("CNP"), .width = 40, .sample = cnp},
                  {.field = QStringLiteral("sex"), .title = QStringLiteral("Un titlu lung de coloană"), .width = 20},
                  {.field = QStringLiteral("bursa"), .title = QStringLiteral("B"), .width = 300, .sample = cnp}});
    g.setDataSource(&t.dsElevi);
    auto needs = [&g](const QString& text) { return g.fontMetrics().horizontalAdvance(text) + 6; };
    auto titleNeeds = [&g](const QString& text) { return g.horizontalHeader()->fontMetrics().horizontalAdvance(text) + 6; };
    EXPECT_GE(g.columnWidth(0), needs(cnp));
    EXPECT_GE(g.columnWidth(1), titleNeeds(QStringLiteral("Un titlu lung de coloană")));
    EXPECT_EQ(g.columnWidth(2), 300);
    EXPECT_EQ(g.widthForColumns(), g.columnWidth(0) + g.columnWidth(1) + g.columnWidth(2) + 2 * g.frameWidth() +
                                       g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g));
    // Kept when the rows are read again.
    g.dataModel()->reload();
    EXPECT_GE(g.columnWidth(0), needs(cnp));
    QFont big = g.font();
    big.setPointSize(big.pointSize() * 2);
    g.setFont(big);
    EXPECT_GE(g.columnWidth(0), needs(cnp));
}

TEST(GridColumns, LeavingAColumnRunsBeforeTheRowMovesAndEnteringAfter)
{
    StudentsDb t;
    DBGrid g;
    g.setReadOnly(false);
    g.setColumns(columns());
    g.setDataSource(&t.dsElevi);
    QStringList seen;
    g.onColExit = [&](int c) { seen << QString("exit %1 on %2").arg(c).arg(t.field("nume")); };
    g.onColEnter = [&](int c) { seen << QString("enter %1 on %2").arg(c).arg(t.field("nume")); };
    g.clickCell(0, 0);
    seen.clear();

    g.setCurrentColumn(2);
    EXPECT_EQ(seen, (QStringList{"exit 0 on POPESCU", "enter 2 on POPESCU"}));
    EXPECT_EQ(g.currentColumn(), 2);

    // Another row and another column: the column is left while the cursor is
    // still on the row it was typed in.
    seen.clear();
    g.clickCell(1, 1);
    EXPECT_EQ(seen, (QStringList{"exit 2 on POPESCU", "enter 1 on IONESCU"}));

    // Only the row changes: no column hook; the cursor following the data
    // set runs none either.
    seen.clear();
    g.clickRow(2);
    t.elevi.first();
    EXPECT_TRUE(seen.isEmpty());
}

TEST(GridColumns, LeavingARowCanBeRefusedAndTheRowStaysInEdit)
{
    StudentsDb t;
    DBGrid g;
    g.setReadOnly(false);
    g.setColumns(columns());
    g.setDataSource(&t.dsElevi);
    g.clickCell(0, 1);
    bool refuse = true;
    int asked = 0;
    g.beforeRowExit = [&] {
        ++asked;
        if (refuse) data::abortSilently();
    };
    ASSERT_TRUE(g.model()->setData(g.model()->index(0, 1), QStringLiteral("X"), Qt::EditRole));
    g.clickCell(1, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(t.field("nume"), "POPESCU");
    EXPECT_EQ(g.currentIndex().row(), 0);

    refuse = false;
    g.clickCell(1, 1);
    EXPECT_EQ(t.field("nume"), "IONESCU");
    t.elevi.first();
    EXPECT_EQ(t.field("sex"), "X");  // posted by the move
}

TEST(PageControl, ThePageLeftHidesBeforeTheNewOneShows)
{
    ui::PageControl p;
    QStringList seen;
    for (const char* c : {"Unu", "Doi", "Trei"}) {
        auto* page = new QWidget;
        const QString name = QString::fromLatin1(c);
        p.addPage(page, name);
        p.setPageHooks(page, [&, name] { seen << "show " + name; }, [&, name] { seen << "hide " + name; });
    }
    p.showActivePage();
    EXPECT_EQ(seen, (QStringList{"show Unu"}));
    seen.clear();
    p.setActivePage(QStringLiteral("Trei"));
    EXPECT_EQ(seen, (QStringList{"hide Unu", "show Trei"}));
    seen.clear();
    p.setActivePage(QStringLiteral("Trei"));
    EXPECT_TRUE(seen.isEmpty());

    // A page in a scrolling frame is its own page to the hooks.
    auto* tall = new QWidget;
    p.addScrollingPage(tall, QStringLiteral("Patru"));
    p.setPageHooks(tall, [&] { seen << "show Patru"; }, {});
    p.setCurrentIndex(3);
    EXPECT_EQ(seen, (QStringList{"hide Trei", "show Patru"}));
    EXPECT_EQ(p.pageAt(3), tall);
}

}  // namespace vel::test
