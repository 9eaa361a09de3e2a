// The grid export window over a query: what it shows, prints and exports,
// and what the user's hidden columns change.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <cmath>

#include "data/fixture.h"
#include "export_place.h"
#include "platform/ui/export_file.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/excel_export_grid.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using workbook::ExportColumn;
using workbook::Workbook;

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct GridFixture : SchoolFixture {
    data::Query q{"q"};
    data::DataSource ds{&q};

    explicit GridFixture(int students = 0)
    {
        seed();
        for (int i = 0; i < students; ++i) addStudent(QString("ELEV %1").arg(i, 3, 10, QChar('0')), 2, 5 + i % 5);
        q.setDatabase(&db);
        q.setSql("SELECT e.cod, e.\"nume elev\", c.clasa, e.media FROM elevi e JOIN clase c ON c.cod = e.\"cod clasa\" "
                 "ORDER BY e.cod");
        q.open();
    }
    static QList<ExportColumn> columns()
    {
        return {{"Nr.", "cod"}, {"Nume complet", "nume elev"}, {"Clasa", "clasa"}, {"Ascunsă", "cod", false},
                {"Media", "media"}, {"Mama", "mama"}};
    }
    ui::ExportGridSpec spec() const
    {
        ui::ExportGridSpec s;
        s.caption = "Export Excel";
        s.columns = columns();
        return s;
    }
};

QStringList texts(const report::PreparedReport& r, const QString& name)
{
    QStringList out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PageItem* it : p.findAll(name)) out << it->text;
    return out;
}

}  // namespace

TEST(GridPrint, EveryRowUnderTheCaptionsOnEveryPage)
{
    GridFixture f(80);
    f.q.first();
    f.q.next();  // the user stands on the second row
    const report::PreparedReport r = ui::gridPrintPages(f.q, GridFixture::columns());
    ASSERT_GE(r.pageCount(), 2);
    EXPECT_EQ(f.q.recNo(), 2);
    for (const report::PreparedPage& p : r.pages) {
        EXPECT_EQ(p.size, QSizeF(297, 210));
        EXPECT_EQ(p.find("Titlu")->text, "Grid Raport");
        // Five shown columns, the hidden one left out; the captions repeat.
        EXPECT_EQ(p.find("Coloana0")->text, "Nr.");
        EXPECT_EQ(p.find("Coloana3")->text, "Media");
        EXPECT_EQ(p.find("Coloana4")->text, "Mama");
        EXPECT_EQ(p.find("Coloana5"), nullptr);
        // The narrow table stands in the middle between the 20 mm margins.
        const double left = p.find("Coloana0")->rect.left(), right = p.find("Coloana4")->rect.right();
        EXPECT_GT(left, 20);
        EXPECT_NEAR(left - 20, 297 - 20 - right, 1e-6);
        // Only the footer zone's page number stands below the margin.
        for (const report::PageItem& it : p.items)
            if (it.name != "Pagina") {
                EXPECT_LE(it.rect.bottom(), 210 - 20 + 1e-6) << it.name.toStdString();
            }
    }
    const QStringList names = texts(r, "Celula1");
    ASSERT_EQ(names.size(), 83);
    EXPECT_EQ(names[0], "POPESCU ION");
    EXPECT_EQ(names[82], "ELEV 079");
    EXPECT_EQ(texts(r, "Celula3")[1], "8,25");  // the field's display format
    EXPECT_EQ(r.pages[0].find("Celula3")->align, report::HAlign::Right);
    // A field the query does not have: an empty column.
    for (const QString& t : texts(r, "Celula4")) EXPECT_TRUE(t.isEmpty());
}

namespace {

// From the top of the captions to the bottom of the page's last row.
std::pair<double, double> tableSpan(const report::PreparedPage& p)
{
    double bottom = 0;
    for (const report::PageItem* cell : p.findAll("Celula0_rama")) bottom = std::max(bottom, cell->rect.bottom());
    return {p.find("Coloana0")->rect.top(), bottom};
}

}  // namespace

// Title and page number in the 10 mm zones inside the 20 mm margins, and the
// table of each page in the middle of the room between the margins.
TEST(GridPrint, TheZonesAndTheTableStandWhereThePageSettingsPutThem)
{
    struct Case {
        const char* what;
        int students;
    };
    for (const Case c : {Case{"one page", 0}, Case{"many pages", 80}}) {
        SCOPED_TRACE(c.what);
        GridFixture f(c.students);
        const report::PreparedReport r = ui::gridPrintPages(f.q, GridFixture::columns());
        for (int i = 0; i < r.pageCount(); ++i) {
            SCOPED_TRACE(i);
            const report::PreparedPage& p = r.pages[size_t(i)];
            const report::PageItem* title = p.find("Titlu");
            ASSERT_NE(title, nullptr);
            EXPECT_NEAR(title->rect.top(), 10, 1e-6);
            EXPECT_LE(title->rect.bottom(), 20 + 1e-6);
            const report::PageItem* number = p.find("Pagina");
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->text, QString("Pagina %1 din %2").arg(i + 1).arg(r.pageCount()));
            EXPECT_NEAR(number->rect.bottom(), 210 - 10, 1e-6);
            EXPECT_GE(number->rect.top(), 210 - 20 - 1e-6);
            // Title and table share their middle across the page.
            EXPECT_NEAR(title->rect.center().x(), (p.find("Coloana0")->rect.left() + p.find("Coloana4")->rect.right()) / 2,
                        1e-6);
            const auto [top, bottom] = tableSpan(p);
            EXPECT_GE(top, 20 - 1e-6);
            EXPECT_LE(bottom, 190 + 1e-6);
            EXPECT_NEAR(top - 20, 190 - bottom, 1e-6);
        }
        if (c.students == 0) {
            const auto [top, bottom] = tableSpan(r.pages[0]);
            EXPECT_GT(top, 60);  // three short rows: well down the page
            EXPECT_LT(bottom - top, 30);
        }
    }

    // Settled otherwise: the table at the top margin, no zone that has no room.
    GridFixture f;
    ui::GridPrintOptions o;
    o.centredVertically = false;
    o.header = 20;
    o.footer = 25;
    const report::PreparedPage p = ui::gridPrintPages(f.q, GridFixture::columns(), o).pages[0];
    EXPECT_NEAR(p.find("Coloana0")->rect.top(), 20, 1e-6);
    EXPECT_EQ(p.find("Titlu"), nullptr);
    EXPECT_EQ(p.find("Pagina"), nullptr);
}

TEST(GridPrint, AWideTableIsNarrowedToThePage)
{
    GridFixture f;
    QList<ExportColumn> many;
    for (int i = 0; i < 30; ++i) many << ExportColumn{QString("Coloana cu nume lung %1").arg(i), "nume elev"};
    const report::PreparedReport r = ui::gridPrintPages(f.q, many);
    const report::PreparedPage& p = r.pages[0];
    EXPECT_NEAR(p.find("Coloana0")->rect.left(), 20, 1e-6);
    EXPECT_NEAR(p.find("Coloana29")->rect.right(), 297 - 20, 1e-6);
    // The texts wrap in their narrowed columns rather than run over.
    EXPECT_GT(p.find("Celula0")->lines.size(), 1);
    EXPECT_EQ(p.find("Celula0")->lines.join(' ').remove(' '), "POPESCUION");
}

TEST(GridPrint, ManyColumnsOfNumbersPrintSmallerRatherThanBreakTheNumbers)
{
    GridFixture f;
    data::Query big("big", &f.db);
    big.setSql("SELECT cod * 123456789 AS n FROM elevi");
    big.open();
    QList<ExportColumn> many;
    for (int i = 0; i < 25; ++i) many << ExportColumn{"Nr", "n"};
    const report::PreparedPage p = ui::gridPrintPages(big, many).pages[0];
    EXPECT_LE(p.find("Coloana24")->rect.right(), 297 - 20 + 1e-6);
    EXPECT_LT(p.find("Celula0")->font.size, 7);
    for (int c = 0; c < 25; ++c)
        for (const report::PageItem* cell : p.findAll(QString("Celula%1").arg(c))) {
            EXPECT_EQ(cell->lines.size(), 1) << cell->text.toStdString();
            EXPECT_EQ(cell->lines.value(0), cell->text);
        }
}

// The window opens at its designed size, or as much of it as the screen's
// free area holds, and inside that area.
TEST(ExcelExportGrid, TheWindowTakesItsDesignedSizeWithinTheScreen)
{
    GridFixture f;
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QSize design;
        bool fits;
    };
    for (const Case c : {Case{"small", QSize(400, 300), true},
                         Case{"too large", QSize(avail.width() + 700, avail.height() + 500), false}}) {
        SCOPED_TRACE(c.what);
        ui::ExportGridSpec spec = f.spec();
        spec.size = c.design;
        ui::ExcelExportGrid w(&f.ds, spec);
        if (c.fits) {
            EXPECT_EQ(w.size(), spec.size);
        } else {
            EXPECT_EQ(w.width(), avail.width());
            EXPECT_LE(w.height(), avail.height());
            EXPECT_GT(w.height(), avail.height() / 2);
        }
        w.show();
        settle();
        w.fitToScreen();
        EXPECT_TRUE(avail.contains(w.geometry())) << w.geometry().x() << "," << w.geometry().y();
    }
}

TEST(ExcelExportGrid, ExportsEveryRowOfWhatTheGridShows)
{
    GridFixture f;
    ExportFolder place(f.store.dir.path());
    auto* w = new ui::ExcelExportGrid(&f.ds, f.spec());
    w->show();
    settle();
    EXPECT_EQ(w->caption(), "Export Excel");
    EXPECT_EQ(w->grid()->model()->headerData(1, Qt::Horizontal).toString(), "Nume complet");
    EXPECT_TRUE(w->grid()->isColumnHidden(3));
    EXPECT_EQ(w->grid()->model()->rowCount(), 3);

    // The user hides "Clasa"; reading the rows again keeps it hidden.
    w->setColumnShown(2, false);
    f.q.close();
    f.q.open();
    settle();
    EXPECT_TRUE(w->grid()->isColumnHidden(2));
    EXPECT_TRUE(w->grid()->isColumnHidden(3));

    w->excelButton()->click();
    ASSERT_EQ(place.opened.size(), 1);
    EXPECT_EQ(place.opened[0], QDir(f.store.dir.path()).absoluteFilePath("excel.xlsx"));
    const workbook::Sheet s = Workbook::load(place.opened[0]).sheet(0);
    EXPECT_EQ(s.columnCount(), 4);
    EXPECT_EQ(s.text(0, 0), "Nr.");
    EXPECT_EQ(s.text(0, 1), "Nume complet");
    EXPECT_EQ(s.text(0, 2), "Media");
    EXPECT_EQ(s.text(0, 3), "Mama");
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.text(3, 1), "ZAHARIA DAN");

    // The preview prints the same columns.
    report::PreparedReport shown;
    w->previewer = [&](const report::PreparedReport& r) { shown = r; };
    ASSERT_NE(w->previewButton(), nullptr);
    w->previewButton()->click();
    ASSERT_EQ(shown.pageCount(), 1);
    EXPECT_EQ(shown.pages[0].find("Coloana2")->text, "Media");
    w->close();
    settle();
}

TEST(ExcelExportGrid, GroupRowsWithTheirSumsOnScreenAndInTheWorkbook)
{
    GridFixture f;
    f.addStudent("BRATU ION", 2, 6);  // cod 4
    f.q.close();
    f.q.setSql("SELECT e.cod, e.\"nume elev\", c.clasa, e.media FROM elevi e JOIN clase c ON c.cod = e.\"cod clasa\" "
               "ORDER BY c.clasa, e.cod");
    f.q.open();
    f.q.last();  // the user stands on the last student
    ExportFolder place(f.store.dir.path());
    ui::ExportGridSpec spec = f.spec();
    spec.columns = {{"Clasa", "clasa", false}, {"Nume complet", "nume elev"}, {"Nr.", "cod"}, {"Media", "media"}};
    spec.exportOptions.values = workbook::ExportValues::NativeValues;
    spec.exportOptions.groupField = "clasa";
    spec.exportOptions.footers = {{"cod", workbook::Summary::Count}, {"media", workbook::Summary::Sum}};
    auto* w = new ui::ExcelExportGrid(&f.ds, spec);
    w->show();
    settle();
    ui::DBGrid* g = w->grid();
    ASSERT_TRUE(g->grouped());
    using K = ui::GridRowKind;
    struct Row {
        K kind;
        QString name, nr, media;
    };
    // "10B" sorts before "9A". The group's name stands in the first shown
    // column, as does a sums row's caption; the sums in their columns,
    // whole numbers (9,50 + 8,25 = 17,75 shows 18).
    const Row expected[] = {
        {K::GroupHeader, "10B", "", ""},      {K::Data, "ZAHARIA DAN", "3", "7"}, {K::Data, "BRATU ION", "4", "6"},
        {K::GroupSums, "Total 10B", "2", "13"}, {K::GroupHeader, "9A", "", ""},   {K::Data, "POPESCU ION", "1", "9.5"},
        {K::Data, "ANDREI ANA", "2", "8.25"},  {K::GroupSums, "Total 9A", "2", "18"},
    };
    ASSERT_EQ(g->viewRowCount(), 8);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(g->viewRowKind(r), expected[r].kind);
        EXPECT_EQ(g->viewText(r, 1), expected[r].name);
        EXPECT_EQ(g->viewText(r, 2), expected[r].nr);
        if (expected[r].kind != K::Data) {
            EXPECT_EQ(g->viewText(r, 3), expected[r].media);
        }
    }
    EXPECT_EQ(g->columnSpan(0, 1), 3);  // the group's name reads across the shown columns
    EXPECT_EQ(w->footerText(2), "4");
    EXPECT_EQ(w->footerText(3), "31");
    // The cursor and the grid agree, group rows between them or not.
    EXPECT_EQ(g->currentIndex().row(), 6);
    g->clickRow(0);
    EXPECT_EQ(f.q.fieldByName("nume elev").asString(), "ZAHARIA DAN");
    EXPECT_EQ(g->currentIndex().row(), 1);
    g->setCurrentIndex(g->model()->index(4, 1));  // a group's row moves no cursor
    EXPECT_EQ(f.q.fieldByName("nume elev").asString(), "ZAHARIA DAN");
    g->setCurrentIndex(g->model()->index(6, 1));
    EXPECT_EQ(f.q.fieldByName("nume elev").asString(), "ANDREI ANA");

    // A group folds and opens again; reading the rows again keeps it folded.
    g->setGroupExpanded("10B", false);
    f.q.close();
    f.q.open();
    settle();
    ASSERT_EQ(g->viewRowCount(), 8);
    for (int r = 1; r <= 3; ++r) EXPECT_TRUE(g->isRowHidden(r)) << r;
    EXPECT_FALSE(g->isRowHidden(0));
    EXPECT_FALSE(g->isRowHidden(5));
    g->setGroupExpanded("10B", true);
    EXPECT_FALSE(g->isRowHidden(2));
    // A double click on a group's row folds it, another opens it.
    emit g->doubleClicked(g->model()->index(4, 1));
    EXPECT_TRUE(g->isRowHidden(5));
    EXPECT_TRUE(g->isRowHidden(7));
    EXPECT_FALSE(g->isGroupExpanded("9A"));
    emit g->doubleClicked(g->model()->index(4, 1));
    EXPECT_FALSE(g->isRowHidden(5));

    // The workbook holds the same rows (the hidden column left out), the
    // sums as numbers, and the school's total under them.
    w->excelButton()->click();
    ASSERT_EQ(place.opened.size(), 1);
    const workbook::Sheet s = Workbook::load(place.opened[0]).sheet(0);
    EXPECT_EQ(s.text(0, 0), "Nume complet");
    ASSERT_EQ(s.rowCount(), 10);
    for (int r = 0; r < 8; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.text(r + 1, 0), g->viewText(r, 1));
        for (int c = 2; c <= 3; ++c) {
            if (g->viewText(r, c).isEmpty()) EXPECT_TRUE(s.cell(r + 1, c - 1).isEmpty());
            else EXPECT_EQ(std::llround(s.number(r + 1, c - 1)), std::llround(g->viewText(r, c).replace(',', '.').toDouble()));
        }
    }
    EXPECT_EQ(s.number(4, 2), 13);
    EXPECT_EQ(s.number(8, 2), 17.75);
    EXPECT_EQ(s.text(9, 0), "Total");
    EXPECT_EQ(s.number(9, 1), 4);
    EXPECT_EQ(s.number(9, 2), 30.75);

    // Hiding the names' column moves the groups' names to the next one.
    w->setColumnShown(1, false);
    EXPECT_EQ(g->viewText(0, 2), "10B");
    EXPECT_EQ(g->viewText(0, 1), "");
    EXPECT_EQ(g->columnSpan(0, 2), 2);
    w->close();
    settle();
}

TEST(ExcelExportGrid, AWorkbookThatCannotBeWrittenIsToldAndTheWindowStays)
{
    GridFixture f;
    ExportFolder place(f.store.dir.path());
    ui::MsgBoxScript boxes;
    ui::ExportGridSpec spec = f.spec();
    spec.previewButton.clear();
    spec.exportOptions.sheetName = "Clase/Elevi";  // no workbook takes that sheet's name
    ui::FormRef<ui::ExcelExportGrid> w = new ui::ExcelExportGrid(&f.ds, spec);
    EXPECT_EQ(w->previewButton(), nullptr);
    w->show();
    w->excelButton()->click();
    settle();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Error);
    EXPECT_TRUE(place.opened.isEmpty());
    EXPECT_EQ(QDir(f.store.dir.path()).entryList({"*.xlsx", ".velmora-*"}, QDir::Files | QDir::Hidden), QStringList());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    w->close();
    settle();
    EXPECT_FALSE(w);
}

// On a computer without a spreadsheet program nothing opens the workbook: a
// box says where it was written; a second export goes beside the first.
TEST(ExcelExportGrid, AnExportNothingOpensSaysWhereItIsAndTheNextGoesBesideIt)
{
    GridFixture f;
    ExportFolder place(f.store.dir.path(), false);
    ui::MsgBoxScript boxes;
    ui::FormRef<ui::ExcelExportGrid> w = new ui::ExcelExportGrid(&f.ds, f.spec());
    w->show();
    w->excelButton()->click();
    settle();
    w->excelButton()->click();
    settle();
    const QString folder = QDir::toNativeSeparators(QDir(f.store.dir.path()).absolutePath());
    EXPECT_EQ(place.opened, (QStringList{QDir(f.store.dir.path()).absoluteFilePath("excel.xlsx"),
                                         QDir(f.store.dir.path()).absoluteFilePath("excel (2).xlsx")}));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Information);
    EXPECT_EQ(boxes.texts()[0], "Nu am putut deschide fişierul\"excel.xlsx\", încercaţi să-l deschideţi manual.\n"
                                "Fişierul a fost scris în folderul " + folder + ".");
    EXPECT_EQ(boxes.texts()[1], ui::exportNotOpenedText(QDir(f.store.dir.path()).absoluteFilePath("excel (2).xlsx")));
    w->close();
    settle();
}

}  // namespace vel::test
