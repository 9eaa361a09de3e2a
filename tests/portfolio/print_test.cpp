// The printed portfolio, from the portfolio window's print tab: each section
// previewed and printed with every item where its layout puts it (read back
// from the PDF), the codes, the birth text and the number as the data give
// them, the settings' fonts and widths on the data cells only, the chapter IV
// rows going on on the second page, section 3 on one page or two, a new
// portfolio's blank rows as empty ruled rows, a birth date that stops the
// print, and the print on the default printer without a dialog.

#include <gtest/gtest.h>

#include "page_check.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QThread>

#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"
#include "portfolio/R_port_vr.h"
#include "portfolio_fixture.h"

namespace vel::test {

namespace {

using report::HAlign;
using report::VAlign;

// An area of a layout's position table: where it is, its font and alignment.
struct Area {
    // A bare pointer: whatever holds the name must outlive the Area. The tables below use string
    // literals; expectGrid keeps a local QByteArray alive for each name it builds.
    const char* item;
    // Millimetres from the page's top left corner, the unit of the item rectangles and of the
    // words read back from the PDF.
    double left, top, width, height;
    // In points; expectPlaced turns it into millimetres to compare it with the height of the
    // printed word.
    double size;
    bool bold;
    HAlign h;
    VAlign v;
    bool arial = false;
    // Counts for left and right alignment only; centred text is placed in the full width, so its
    // gap has no effect on the expected position.
    double gap = 0;  // the cell's inner margin, left and right
};

constexpr HAlign L = HAlign::Left, C = HAlign::Center, R = HAlign::Right;
constexpr VAlign T = VAlign::Top, M = VAlign::Center, B = VAlign::Bottom;

// Each row reads item, left, top, width, height, font size, bold, horizontal and vertical
// alignment, then optionally Arial and the inner margin. "Nr", for example, starts 232.83 mm from
// the left in 12 point Arial, not bold, at the top left of its area.
const QList<Area> kPage1 = {
    {"romania", 10.05, 9, 277.02, 6.61, 14, true, C, M},
    {"Nr", 232.83, 9.26, 53.98, 6.61, 12, false, L, T, true},
    {"minister", 9.79, 15.35, 277.02, 5.82, 14, true, C, M},
    {"p1", 10.05, 26.46, 277.02, 6.09, 14, true, C, M},
    {"p2", 9.79, 32.01, 277.02, 6.88, 14, true, C, M},
    {"VRLabel4", 21.17, 46.3, 100, 6.08, 12, true, L, M},
    {"scoala", 21.18, 53.46, 99.22, 15.08, 10, true, C, M},
    {"VRLabel1", 21.43, 65.88, 98.96, 6.88, 10, false, C, M},
    {"VRLabel2", 27.52, 76.46, 10.84, 6.88, 10, false, L, T},
    {"sediu", 40.22, 76.46, 80.43, 13.76, 10, false, L, T},
    {"VRLabel3", 27.78, 91.81, 25.4, 6.88, 10, false, L, T},
    {"sirues", 55.3, 91.81, 61.39, 6.88, 11, true, L, T},
    {"QRDBText3", 130.44, 46.83, 146.31, 12.17, 14, true, C, M},
    {"VRLabel5", 130.44, 57.41, 146.31, 6.88, 10, false, C, M, true},
    {"VRLabel6", 130.7, 69.06, 38.36, 6.88, 10, false, C, M, true},
    {"cnp", 170.92, 66.94, 59.53, 11.38, 11, true, C, M},
    {"nastere", 130.7, 82.29, 86.79, 9.26, 10, false, C, M, true},
    {"national", 223.04, 82.29, 53.18, 9.26, 10, false, C, M, true},
    {"VRLabel7", 130.7, 91.02, 86.79, 6.88, 10, false, C, M, true},
    {"VRLabel8", 223.04, 91.02, 53.18, 6.88, 10, false, C, M, true},
    {"VRLabel9", 132.56, 105.04, 16.93, 6.88, 10, false, L, M, true},
    {"domiciliu", 151.87, 102.39, 124.36, 13.5, 10, false, L, M, true},
    {"VRLabel10", 21.43, 115.09, 98.69, 6.88, 12, true, L, M},
    {"VRLabel12", 279.4, 192.62, 6.62, 6.62, 11, true, R, B},
};

// A table of a position table: its corner, columns, header and rows.
struct Grid {
    // The item names of a table are this name with an index: with n columns the header cells are
    // [0] to [n-1] and the data cells [n] to [2n-1]. A five-column table so has its first data
    // column at [5], a three-column one at [3].
    const char* name;
    double left, top;
    QList<double> widths;
    double headerHeight, headerSize, headerGap;
    // The least height of a row; a larger font can make a row taller, and a test that sets one has
    // to replace this value before it calls expectGrid.
    double rowHeight, rowSize;
    QList<HAlign> rowAlign;
};

// The data rows begin at top plus header height, here 123.3 + 10 = 133.3 mm, and each further row
// lies 6.14 mm lower. The tests of blank rows and of rulings count from the same figures.
const Grid kChapter2{"VRGrid1", 21.43, 123.3, {56.64, 29.11, 57.93, 32.28, 78.32}, 10, 10, 0.5, 6.14, 9, {L, C, L, C, L}};
const Grid kChapter3{"VRGrid1", 10.32, 17.46, {39.95, 30.16, 84.93, 38.63, 82.29}, 8.47, 10, 0, 8.46, 9, {L, C, L, C, L}};
// The design widths add up to 275.96 mm, so the table ends at 286.01 mm. The settings can replace
// these widths, which the tests further down check against the same left edge of 10.05.
const Grid kChapter4{"VRGrid2", 10.05, 79.11, {80.44, 123.03, 72.49}, 6.09, 11, 0, 5.55, 9, {L, L, L}};
const Grid kChapter5{"VRGrid1", 10.05, 17.2, {70.38, 78.85, 63.26, 62.71}, 8.76, 10, 0.5, 3.7, 9, {L, L, L, L}};

const QList<Area> kPage2 = {
    {"VRLabel1", 10.32, 10.32, 59, 6.61, 12, true, L, M},
    {"VRLabel2", 10.32, 71.7, 137.58, 6.61, 12, true, L, M},
    {"VRLabel3", 280.72, 200.03, 6.61, 6.61, 11, true, R, B},
};

// The notes under section 3 stand at the same place in the one-page and the two-page layout, so
// both area lists get this one appended instead of holding it twice.
QList<Area> notes()
{
    QList<Area> out{{"VRLabel12", 10.58, 166.95, 260.61, 5.02, 10, true, L, M}};
    // The tops are listed and not computed because their steps differ: 3.44 mm between the first
    // two, then 3.70 or 3.71.
    const double tops[] = {170.39, 173.83, 177.54, 181.24, 184.94, 188.65, 192.35, 196.06};
    const char* names[] = {"VRLabel13", "VRLabel14", "VRLabel15", "VRLabel16",
                           "VRLabel17", "VRLabel18", "VRLabel19", "VRLabel20"};
    for (int i = 0; i < 8; ++i) out << Area{names[i], 10.58, tops[i], 260.61, 3.97, 8, false, L, M};
    return out;
}

// SectionThreeOnOnePageOrTwoByTheSetting changes the font size of VRLabel3 through its index 2, so
// a row put in before it would change the wrong area. The text lies half a millimetre inside its
// frame above and below: top 108.45, height 22.55.
const QList<Area> kPage3 = {
    {"VRLabel1", 10.32, 10.32, 276.22, 5.03, 12, true, L, T},
    {"VRLabel2", 12.44, 101.34, 154.78, 6.08, 12, true, L, T},
    {"VRLabel3", 10.32, 107.95 + 0.5, 276.22, 23.55 - 1, 11, false, L, T, false, 1},  // inside its frame
    {"VRLabel4", 162.98, 133.09, 38.37, 6.08, 12, true, C, M},
    {"VRLabel5", 40.22, 139.44, 38.36, 6.08, 12, true, C, M},
    {"VRLabel6", 127, 139.44, 38.36, 6.08, 12, false, C, M},
    {"VRLabel7", 198.97, 139.44, 80.69, 6.08, 12, false, C, M},
    {"VRLabel8", 16.93, 143.67, 84.93, 6.08, 12, false, C, M},
    {"VRLabel9", 103.72, 143.67, 91.28, 6.08, 12, false, C, M},
    {"VRLabel10", 198.97, 143.67, 80.69, 6.08, 12, false, C, M},
    {"director", 16.93, 150.02, 84.93, 15.34, 12, false, C, M},
    {"dir", 103.72, 150.02, 91.28, 15.34, 12, false, C, M},
    {"sec", 198.97, 150.02, 82.81, 15.34, 12, false, C, M},
    {"VRLabel11", 10.58, 158.49, 10.85, 4.76, 12, false, C, M},
    {"VRLabel21", 280.46, 195.26, 6.62, 5.03, 11, true, R, B},
};

const QList<Area> kPage31a = {
    {"VRLabel1", 10.32, 10.32, 276.22, 5.03, 12, true, L, T},
    {"VRLabel21", 280.46, 199.5, 6.62, 5.03, 11, true, R, B},
};
// VRLabel3 is at index 1 here and the section 3 test sets its font size through that index. Its
// frame is much taller than in the one-page layout, 106.1 mm against 23.55, because the table has
// a page to itself.
const QList<Area> kPage31b = {
    {"VRLabel2", 10.32, 12.44, 154.78, 6.08, 12, true, L, T},
    {"VRLabel3", 10.32, 23.28 + 0.5, 276.22, 106.1 - 1, 11, false, L, T, false, 1},  // inside its frame
    {"VRLabel4", 163.51, 132.29, 38.36, 6.08, 12, true, C, M},
    {"VRLabel5", 40.22, 141.55, 38.36, 6.08, 12, true, C, M},
    {"VRLabel6", 127, 141.55, 38.36, 6.08, 12, false, C, M},
    {"VRLabel7", 209.55, 141.55, 61.65, 6.08, 12, false, C, M},
    {"VRLabel8", 16.93, 145.79, 82.82, 6.08, 12, false, C, M},
    {"VRLabel9", 103.72, 145.79, 87.05, 6.08, 12, false, C, M},
    {"VRLabel10", 201.08, 145.79, 80.7, 6.08, 12, false, C, M},
    {"director", 19.05, 152.14, 80.7, 6.61, 12, false, C, M},
    {"dir", 103.72, 152.14, 87.05, 6.61, 12, false, C, M},
    {"sec", 201.08, 152.14, 80.69, 6.61, 12, false, C, M},
    {"VRLabel11", 10.58, 159.01, 10.85, 4.76, 12, false, C, M},
    {"VRLabel22", 280.46, 195.26, 6.62, 5.03, 11, true, R, B},
};

// The file lies in the caller's temporary directory, so that object has to live until the PDF is
// read. Two reports in one directory need different names or the second replaces the first.
QString pdfOf(const report::PreparedReport& r, const TempDir& dir, const QString& name)
{
    const QString path = dir.file(name + ".pdf");
    report::exportPdf(r, path);
    return path;
}

// The area's text found in the PDF where the area puts it: the first line
// drawn, its first word's left edge by the alignment (after any leading
// blanks), its height on the line the vertical alignment gives, and the
// word's height that of the area's font size.
void expectPlaced(const PdfText& pdf, int page, const report::PreparedPage& prepared, const Area& a)
{
    // The trace names the area in each failure below; without it the messages from a list of some
    // twenty areas would look alike.
    SCOPED_TRACE(a.item);
    const report::PageItem* it = prepared.find(QString::fromLatin1(a.item));
    // The assertion leaves only this function, so expectAreas goes on and one missing item doesn't
    // hide what is wrong with the others.
    ASSERT_TRUE(it) << "not on the page";
    // Font and alignment are compared on the prepared item, where the family is still the one the
    // layout asks for; the PDF itself embeds the Liberation fonts, as the section 1 test shows.
    EXPECT_EQ(it->font.family, a.arial ? "Arial" : "Arial Narrow");
    EXPECT_EQ(it->font.size, a.size);
    EXPECT_EQ(it->font.bold, a.bold);
    EXPECT_EQ(it->align, a.h);
    EXPECT_EQ(it->valign, a.v);
    // An area without text leaves no word in the PDF to look for, so it ends here after the font
    // and alignment checks. Empty table cells still have their rectangles checked by expectGrid.
    if (it->lines.isEmpty() || it->lines[0].trimmed().isEmpty()) return;
    const QString line = it->lines[0];
    const QStringList words = line.split(' ', Qt::SkipEmptyParts);
    // Aligned as drawn: the blanks at either end take their room.
    int blanks = 0;
    while (blanks < line.size() && line[blanks] == ' ') ++blanks;
    // The PDF yields words without their blanks. The spaced codes begin with a blank, so their
    // first digit lies this much to the right of where the line itself starts.
    const double lead = report::textWidth(it->font, line.left(blanks));
    const double w = report::textWidth(it->font, line);
    double x0 = a.left + a.gap;
    // The width includes the blanks at both ends. A spaced code of 29 characters is centred as a
    // whole, and its digits come out slightly left of the middle because it ends in three blanks
    // and begins with one.
    if (a.h == R) x0 = a.left + a.width - a.gap - w;
    else if (a.h == C) x0 = a.left + (a.width - w) / 2;
    // All lines count for the height of the block, though only the first is looked up. Two lines
    // of 5 mm centred in an area 15.08 mm high start (15.08 - 10) / 2 = 2.54 mm below its top.
    const double lh = it->lineHeight, block = lh * it->lines.size();
    double y0 = a.top;
    if (a.v == M) y0 = a.top + (a.height - block) / 2;
    else if (a.v == B) y0 = a.top + a.height - block;
    // A point is 1/72 inch and an inch 25.4 mm, so 12 points are 4.23 mm.
    const double mm = a.size * 25.4 / 72;
    // The line's words in their order on one line, from the first word there.
    auto rest = [&](const PdfWord& first) {
        // Moving the left limit along keeps a word from being counted twice: the two zeros in a
        // spaced personal code must be two separate words, the second to the right of the first. A
        // line of one word passes without a search.
        double x = first.mm.left();
        for (int k = 1; k < words.size(); ++k) {
            bool next = false;
            for (const PdfWord& o : pdf.words)
                if (o.page == page && o.text == words[k] && o.mm.left() > x &&
                    std::abs(o.mm.center().y() - first.mm.center().y()) < 0.5) {
                    x = o.mm.left();
                    next = true;
                    break;
                }
            if (!next) return false;
        }
        return true;
    };
    // The same first word can stand at several places on a page, such as "Liceul" in two rows of a
    // table, so each occurrence is tried and one that fits is enough.
    bool found = false;
    for (const PdfWord& first : pdf.words) {
        if (first.page != page || first.text != words[0]) continue;
        // The word must lie within 0.5 mm sideways and 0.8 mm by its middle. Its box is taken as
        // 1.15 times the font size, within 0.08: a 10 point word where 9 is expected measures 1.15
        // × 10 / 9 = 1.28 and is rejected.
        found = found || (std::abs(first.mm.left() - (x0 + lead)) < 0.5 &&
                          std::abs(first.mm.center().y() - (y0 + lh / 2)) < 0.8 &&
                          std::abs(first.mm.height() / mm - 1.15) < 0.08 && rest(first));
    }
    EXPECT_TRUE(found) << "\"" << line.toStdString() << "\" expected at " << x0 + lead << ", " << y0;
}

void expectAreas(const PdfText& pdf, int page, const report::PreparedPage& prepared, const QList<Area>& areas)
{
    for (const Area& a : areas) expectPlaced(pdf, page, prepared, a);
}

// The header cells and the first `rows` data rows at their least height,
// widths and data font sizes as given.
void expectGrid(const PdfText& pdf, int page, const report::PreparedPage& prepared, const Grid& g, int rows,
                const QList<double>& widths = {}, const QList<double>& sizes = {})
{
    // The widths passed in apply to the data cells only, while the header cells are always
    // measured against the grid's own. A caller whose header moves too has to set g.widths as
    // well, as the section 3 test does.
    const QList<double> w = widths.isEmpty() ? g.widths : widths;
    const QList<const report::PageItem*> header = [&] {
        QList<const report::PageItem*> out;
        for (int c = 0; c < w.size(); ++c) out << prepared.find(QString("%1[%2]").arg(g.name).arg(c));
        return out;
    }();
    // The header position runs along in x by the grid's widths; xd below adds up the data widths
    // separately, since the two may differ.
    double x = g.left;
    for (int c = 0; c < w.size(); ++c) {
        SCOPED_TRACE(QString("%1 column %2").arg(g.name).arg(c).toStdString());
        ASSERT_TRUE(header[c]);
        // The name is kept in a variable because the Area made from it holds only a pointer to its
        // characters.
        const QByteArray name = QString("%1[%2]").arg(g.name).arg(c).toLatin1();
        expectPlaced(pdf, page, prepared, {name.constData(), x, g.top, g.widths[c], g.headerHeight, g.headerSize, true,
                                           C, M, false, g.headerGap});
        EXPECT_NEAR(header[c]->rect.left(), x, 0.01);
        EXPECT_NEAR(header[c]->rect.width(), g.widths[c], 0.01);
        // One item per row carries the same name, and their order in the list is taken as the row
        // order. The data index starts after the headers: column 1 of a three-column table is [4].
        const QList<const report::PageItem*> cells = prepared.findAll(QString("%1[%2]").arg(g.name).arg(w.size() + c));
        // More cells than asked for are accepted, but fewer would make the indexing below run past
        // the end of the list, so the check has to stop the function.
        ASSERT_GE(cells.size(), rows);
        // The left edge is the sum of the columns before it. For the third column of chapter IV at
        // its design widths it is 10.05 + 80.44 + 123.03 = 213.52 mm.
        double xd = g.left;
        for (int k = 0; k < c; ++k) xd += w[k];
        for (int r = 0; r < rows; ++r) {
            const report::PageItem* cell = cells[r];
            EXPECT_NEAR(cell->rect.left(), xd, 0.01);
            EXPECT_NEAR(cell->rect.width(), w[c], 0.01);
            // Rows must follow each other without a gap: the second row of chapter II starts at
            // 123.3 + 10 + 6.14 = 139.44 mm. This holds only while each row has the least height,
            // which the next check but one confirms.
            EXPECT_NEAR(cell->rect.top(), g.top + g.headerHeight + r * g.rowHeight, 0.01);
            EXPECT_NEAR(cell->rect.height(), g.rowHeight, 0.01);
            EXPECT_EQ(cell->frameSides, report::FrameAll);
            EXPECT_NEAR(cell->framePen.width, 0.25, 1e-9);
            const double size = sizes.isEmpty() ? g.rowSize : sizes[c];
            const QByteArray cn = QString("%1[%2]").arg(g.name).arg(w.size() + c).toLatin1();
            // The row's own cell: a page that holds one per row names them alike.
            report::PreparedPage one;
            // Looking the name up on the full page would find a single cell for all the rows, so
            // each cell is copied to a page of its own and expectPlaced can work unchanged. The
            // words are still searched in the whole PDF page.
            one.items.push_back(*cell);
            expectPlaced(pdf, page, one, {cn.constData(), xd, cell->rect.top(), w[c], g.rowHeight, size, false,
                                          g.rowAlign[c], M, false, 0.5});
        }
        x += g.widths[c];
    }
}

// Collects what the portfolio window shows and prints. The lists grow over the whole test, so one
// that presses the buttons several times has to clear them, or count on from the earlier entries.
struct PortfolioPrint : PortfolioFixture {
    QList<report::PreparedReport> previews, prints;
    QStringList jobs;

    void SetUp() override
    {
        // The base class comes first: it makes the classes and students and opens the shared
        // tables that the lines below write to.
        PortfolioFixture::SetUp();
        scoala_noastra = "LICEUL TEORETIC NR. 1";
        // The hook receives each prepared report, which lets the tests look at its items and
        // export it to a PDF themselves.
        report::previewHook = [this](const report::PreparedReport& r) { previews << r; };
        // Each of these values comes out in a printed item the tests compare: the address, town
        // and county, for example, are joined to "Str. Mare 1, Cluj-Napoca, Cluj".
        settings(d->t_diverse, {{"minister", "MINISTERUL EDUCAŢIEI"},
                                {"sirues", "123456789"},
                                {"cif", "4567890123"},
                                {"cif_da_nu", false},
                                {"Adr scoala", "Str. Mare 1"},
                                {"Loc scoala", "Cluj-Napoca"},
                                {"Jud scoala", "Cluj"},
                                {"font_porto_2", 9},
                                {"director", "POP ION"},
                                {"secretar", "MUREŞAN ANA"},
                                {"porto_doua_pagini", false}});
        settings(d->t_diversebis, {{"font_porto_6", 11}});
        student(albu, {{"Data nastere", "07.03.2005"},
                       {"Loc nastere", "Turda"},
                       {"Jud nastere", "Cluj"},
                       {"nationalitate", "română"},
                       {"domiciliu1", "Str. Florilor 3, Dej"},
                       {"unic", "123"},
                       {"data_porto", QDateTime(QDate(2024, 3, 7), QTime(0, 0))},
                       {"alte", "Voluntariat la biblioteca şcolii."}});
        // The class row is changed through a table object of its own, so the shared t_clase keeps
        // its place; it has to be refreshed afterwards to see the new value.
        data::Table c("w", &d->datele2000);
        c.setTableName("clase");
        c.open();
        c.locate("cod", cls);
        c.edit();
        c.fieldByName("dir").setAsString("IONESCU MARIA");
        c.post();
        d->t_clase.refresh();
        d->t_elevi.refresh();
        // The fill works on the current class and student, so the setup ends by placing both
        // shared tables on 9A and ALBU ANA, after the refreshes.
        goTo(cls, albu);
    }
    void TearDown() override
    {
        // The hook captures this fixture and is global, so it must be gone before the fixture is;
        // a later preview would otherwise write to a destroyed list.
        report::previewHook = {};
        PortfolioFixture::TearDown();
    }

    void settings(data::Table& t, const QVariantMap& values)
    {
        // Edits the row the shared table stands on, without a search, so the table has to be open
        // already, as the base fixture leaves the two settings tables.
        t.edit();
        for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
        t.post();
    }
    void student(qint64 cod, const QVariantMap& values)
    {
        // Writes through a second table object, which leaves the shared student cursor alone
        // during the search; the refresh at the end brings the change into the table the print
        // reads.
        data::Table t("w", &d->datele2000);
        t.setTableName("elevi");
        t.open();
        t.locate("cod", cod);
        t.edit();
        for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
        t.post();
        d->t_elevi.refresh();
    }
    void fullChapters()
    {
        // Each chapter is created as a new table, so this is called once in a test. A test that
        // needs other rows for a chapter drops its table first, or makes just the chapter it
        // needs.
        makeChapter(kPortCnp, 2,
                    {{"Ciclul inferior al liceului", "2020-2022", "Certificat", "A 123", "Liceul Teoretic"},
                     {"Ciclul superior al liceului", "2022-2024", "Diplomă", "B 456", "Liceul Teoretic"}});
        makeChapter(kPortCnp, 3, {{"Nivel 3", "2022-2024", "Certificat de calificare", "C 789", "Liceul Teoretic"}});
        makeChapter(kPortCnp, 4, {{"Tehnician", "Comunicare", "Examen"}, {"", "Lucru în echipă", ""}});
        makeChapter(kPortCnp, 5, {{"Limba engleză", "Cursuri", "Diplomă Cambridge", "Prof. Pop"}});
        // Marks the student as having a portfolio. The test of a new portfolio calls none of this,
        // and there the window comes up with blank rows instead.
        setPo(albu, true);
    }
    // The window's section buttons pressed in order; the pages they showed.
    void press(std::initializer_list<int> previewSections, std::initializer_list<int> printSections = {})
    {
        // The lambda runs inside the window's modal loop, and the window closes after it. Each
        // call opens the window afresh, so settings and student data written between two calls are
        // in place before the next fill.
        openWith([&](port::Tportofoliu& p) {
            // Set on this one window, so print jobs are recorded here. A test that wants the real
            // printer must call openWith itself and leave the hook unset.
            p.printHook = [this](const report::PreparedReport& r, const QString& job) {
                prints << r;
                jobs << job;
            };
            // Sections are numbered from 1, the arrays from 0: section 2 previews with Button23
            // and prints with Button24. All previews are pressed before the first print, whatever
            // the order of the test's own lists.
            QPushButton* view[] = {p.Button21, p.Button23, p.Button25};
            QPushButton* print[] = {p.Button22, p.Button24, p.Button26};
            for (int s : previewSections) view[s - 1]->click();
            for (int s : printSections) print[s - 1]->click();
        });
    }
};

QStringList cellTexts(const report::PreparedReport& r, int page, const QString& name)
{
    // One text per row, from the top. The page must exist, so callers check the page count before
    // they ask for a later page.
    QStringList out;
    for (const report::PageItem* it : r.pages[size_t(page)].findAll(name)) out << it->text;
    return out;
}

TEST_F(PortfolioPrint, SectionOneHasEveryAreaOfItsLayoutWhereItBelongs)
{
    fullChapters();
    press({1});
    // Stops the test when no preview came, since the first entry is read straight after.
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
    const report::PreparedReport& r = previews[0];
    ASSERT_EQ(r.pageCount(), 1);
    const report::PreparedPage& p = r.pages[0];
    EXPECT_EQ(p.find("minister")->text, "MINISTERUL EDUCAŢIEI");
    EXPECT_EQ(p.find("scoala")->text, "LICEUL TEORETIC NR. 1");
    EXPECT_EQ(p.find("sediu")->text, "Str. Mare 1, Cluj-Napoca, Cluj");
    EXPECT_EQ(p.find("VRLabel3")->text, "Codul SIRUES:");
    EXPECT_EQ(p.find("sirues")->text, " 1  2  3  4  5  6  7  8  9   ");
    EXPECT_EQ(p.find("cnp")->text, " 1  8  5  0  2  3  0  1  2  3  4  5  6   ");
    EXPECT_EQ(p.find("QRDBText3")->text, "ALBU ANA");
    EXPECT_EQ(p.find("nastere")->text, "7 MARTIE 2005,    Turda,  Cluj");
    EXPECT_EQ(p.find("national")->text, "română");
    EXPECT_EQ(p.find("domiciliu")->text, "Str. Florilor 3, Dej");
    EXPECT_EQ(p.find("Nr")->text, "Nr. 123 din 07.03.2024");
    EXPECT_EQ(cellTexts(r, 0, "VRGrid1[5]"), QStringList({"Ciclul inferior al liceului", "Ciclul superior al liceului"}));
    // Index 8 is the fourth data column of chapter II: five headers take 0 to 4, the data 5 to 9.
    EXPECT_EQ(cellTexts(r, 0, "VRGrid1[8]"), QStringList({"A 123", "B 456"}));

    TempDir dir;
    const QString path = pdfOf(r, dir, "port1");
    const PdfText pdf = pdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    // A4 laid on its side, 297 by 210 mm.
    EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
    expectAreas(pdf, 0, p, kPage1);
    // The two rows made by fullChapters are checked at their least height; their texts fit without
    // making a row grow.
    expectGrid(pdf, 0, p, kChapter2, 2);
    // The framed boxes.
    for (const auto& [name, l, t, w, h] : {std::tuple{"chenar_scoala", 21.17, 53.18, 99.74, 49.74},
                                           std::tuple{"chenar_domiciliu", 131.23, 101.86, 145.52, 14.29}}) {
        // The boxes are items of their own, apart from the texts inside them, so a text in the
        // right place doesn't prove that its box is there.
        const report::PageItem* box = p.find(name);
        ASSERT_TRUE(box) << name;
        EXPECT_EQ(box->rect, QRectF(l, t, w, h)) << name;
    }
    for (const char* framed : {"QRDBText3", "cnp", "nastere", "national"})
        EXPECT_EQ(p.find(framed)->frameSides, report::FrameAll) << framed;
    QString error;
    const QString fonts = pdfFonts(path, &error);
    // The blank after each name matters: "LiberationSans" alone would also be found inside
    // "LiberationSansNarrow". These fonts stand in the PDF for Arial and Arial Narrow, whose
    // character widths they share.
    for (const char* f : {"LiberationSansNarrow-Bold ", "LiberationSansNarrow ", "LiberationSans "})
        EXPECT_TRUE(fonts.contains(f)) << f;
}

// The codes of the school, the fiscal code and the student: full, short and
// empty, and the switches that choose which prints.
TEST_F(PortfolioPrint, TheCodesFollowTheSwitchesAndTheirValues)
{
    fullChapters();
    // With the switch off the school code prints in 9 positions under a left-aligned caption; with
    // it on the fiscal code prints in 10 under a right-aligned one, and an empty fiscal code
    // doesn't fall back to the school's. "12345" so gives 5 × 3 + 5 × 2 + 2 = 27 characters. Only
    // the capital "NU" leaves the personal code out; "nu" still prints it.
    const struct {
        bool cif;
        const char *sirues, *fiscal, *cnp, *cnpdanu;
        const char *caption, *code, *personal;
        HAlign captionAlign;
    } cases[] = {
        {false, "123456789", "", "1850230123456", "", "Codul SIRUES:", " 1  2  3  4  5  6  7  8  9   ",
         " 1  8  5  0  2  3  0  1  2  3  4  5  6   ", L},
        {true, "123456789", "", "1850230123456", "nu", "CIF:   ", "  ", " 1  8  5  0  2  3  0  1  2  3  4  5  6   ", R},
        {true, "", "12345", "18502301234", "NU", "CIF:   ", " 1  2  3  4  5             ", "", R},
        {false, "", "12345", "", "DA", "Codul SIRUES:", "  ", "  ", L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        settings(d->t_diverse, {{"cif_da_nu", c.cif}, {"sirues", c.sirues}, {"cif", c.fiscal}});
        student(albu, {{"cnp", c.cnp}, {"cnpdanu", c.cnpdanu}});
        // Placed again after the writes, because the fill called below reads the current class and
        // student.
        goTo(cls, albu);
        // The fill on the current student: a short or empty CNP names no
        // portfolio the window could open.
        const report::PreparedReport r = port::CrearePort1Vr(*d).pagini();
        const report::PreparedPage& p = r.pages[0];
        EXPECT_EQ(p.find("VRLabel3")->text, c.caption);
        EXPECT_EQ(p.find("VRLabel3")->align, c.captionAlign);
        EXPECT_EQ(p.find("sirues")->text, c.code);
        EXPECT_EQ(p.find("cnp")->text, c.personal);
        // The personal-code box stays, empty or not.
        EXPECT_EQ(p.find("cnp")->frameSides, report::FrameAll);
    }
    student(albu, {{"cnp", "18502301234"}, {"cnpdanu", ""}});
    // The short code without "NU" is checked here, as the case above that has it prints nothing:
    // 11 digits give 33 characters, two missing positions 4 and the end 2.
    EXPECT_EQ(port::CrearePort1Vr(*d).pagini().pages[0].find("cnp")->text.size(), 39);
}

TEST_F(PortfolioPrint, TheBirthTextAndTheNumberFollowTheirData)
{
    fullChapters();
    // The three dates cover a month without a name, a day ending in zero and a day with a leading
    // one. An empty number prints a line to write on, and a missing date leaves nothing after
    // "din".
    const struct {
        const char *birth, *unic;
        QDate date;
        const char *text, *number;
    } cases[] = {
        {"15.13.2005", "", QDate(2024, 3, 7), "15 13 2005,    Turda,  Cluj", "Nr. _______ din 07.03.2024"},
        {"10.03.2005", "77", QDate(), "10 MARTIE 2005,    Turda,  Cluj", "Nr. 77 din "},
        {"01.12.2006", "8", QDate(2023, 12, 31), "1 DECEMBRIE 2006,    Turda,  Cluj", "Nr. 8 din 31.12.2023"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birth);
        // An invalid date is stored as null and not as some default day, which is how a portfolio
        // without a date looks in the table.
        student(albu, {{"Data nastere", c.birth},
                       {"unic", c.unic},
                       {"data_porto", c.date.isValid() ? QVariant(QDateTime(c.date, QTime(0, 0))) : QVariant()}});
        goTo(cls, albu);
        // Each turn presses the button once and reads the first entry, so the report of the turn
        // before has to go.
        previews.clear();
        press({1});
        ASSERT_EQ(previews.size(), 1);
        EXPECT_EQ(previews[0].pages[0].find("nastere")->text, c.text);
        EXPECT_EQ(previews[0].pages[0].find("Nr")->text, c.number);
    }
}

// A birth date whose day is no number stops the section with a message that
// names the student: nothing previewed, nothing printed; the other sections
// still print.
TEST_F(PortfolioPrint, ABirthDateWithoutADayStopsSectionOneAlone)
{
    fullChapters();
    for (const char* birth : {"", "ab.03.2005"}) {
        SCOPED_TRACE(birth);
        student(albu, {{"Data nastere", birth}});
        goTo(cls, albu);
        boxes.clear();
        previews.clear();
        prints.clear();
        // Section 1 is tried twice, once as preview and once as print, and each try must show its
        // own box. The preview of section 2 and the print of section 3 follow a failed one and
        // prove that the window goes on working.
        press({1, 2}, {1, 3});
        ASSERT_EQ(boxes.count(), 2);
        for (const QString& t : boxes.texts()) EXPECT_TRUE(t.contains("ALBU ANA")) << t.toStdString();
        EXPECT_EQ(previews.size(), 1);  // section 2
        EXPECT_EQ(prints.size(), 1);    // section 3
        // The job names are not cleared between the two dates, so only the latest is looked at.
        EXPECT_EQ(jobs.last(), "Portofoliu 3");
    }
}

TEST_F(PortfolioPrint, SectionTwoHasBothTablesAndItsNumber)
{
    fullChapters();
    // Settings left empty keep the design's widths and sizes.
    settings(d->t_diverse, {{"port calcol", QVariant()}, {"port compcol", QVariant()}, {"port certcol", QVariant()},
                            {"port cal", QVariant()}, {"port comp", QVariant()}, {"port cert", 0}});
    press({2});
    ASSERT_EQ(previews.size(), 1);
    const report::PreparedReport& r = previews[0];
    // Chapter IV fits the first page: no empty second page.
    ASSERT_EQ(r.pageCount(), 1);
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(r, dir, "port2"));
    ASSERT_EQ(pdf.pages.size(), 1);
    expectAreas(pdf, 0, r.pages[0], kPage2);
    // Both tables share the page: chapter III as VRGrid1 with its single row, chapter IV as
    // VRGrid2 with two rows.
    expectGrid(pdf, 0, r.pages[0], kChapter3, 1);
    expectGrid(pdf, 0, r.pages[0], kChapter4, 2);
    EXPECT_EQ(cellTexts(r, 0, "VRGrid2[4]"), QStringList({"Comunicare", "Lucru în echipă"}));
}

// Widths 63, 150 and 63 and sizes 4 and 12: the chapter IV data cells move
// and change; its header keeps its font, chapter III keeps everything.
TEST_F(PortfolioPrint, ChapterFourTakesTheSettingsWidthsAndSizesOnItsDataCellsOnly)
{
    fullChapters();
    // The widths add up to 276 mm, which the page still holds, so they are taken as they are and
    // the table ends at 10.05 + 276 = 286.05 mm. Larger sums are narrowed, as a later test shows.
    settings(d->t_diverse, {{"port calcol", 63}, {"port compcol", 150}, {"port certcol", 63},
                            {"port cal", 4}, {"port comp", 12}, {"port cert", 12}});
    press({2});
    ASSERT_EQ(previews.size(), 1);
    const report::PreparedPage& p = previews[0].pages[0];
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(previews[0], dir, "port2w"));
    // The design grid is used here without changes, which proves that the settings of chapter IV
    // leave the widths and sizes of chapter III alone.
    expectGrid(pdf, 0, p, kChapter3, 1);
    const QList<const report::PageItem*> last = p.findAll("VRGrid2[5]");
    ASSERT_EQ(last.size(), 2);
    EXPECT_NEAR(last[0]->rect.right(), 10.05 + 276, 0.01);
    // A column is one width, its header and its data alike.
    EXPECT_NEAR(p.find("VRGrid2[2]")->rect.right(), 10.05 + 276, 0.01);
    // The header stays at 11 points although the data under it are set to 4 and 12.
    for (int c = 0; c < 3; ++c) EXPECT_EQ(p.find(QString("VRGrid2[%1]").arg(c))->font.size, 11);
    EXPECT_EQ(p.find("VRGrid2[3]")->font.size, 4);
    EXPECT_EQ(p.find("VRGrid2[4]")->font.size, 12);
    EXPECT_EQ(p.find("VRGrid2[5]")->font.size, 12);
    for (int c = 5; c < 10; ++c) EXPECT_EQ(p.find(QString("VRGrid1[%1]").arg(c))->font.size, 9);
    const QList<PdfWord> big = pdf.find("Comunicare");
    ASSERT_EQ(big.size(), 1);
    // The printed word is measured too, as a font size noted on the item alone wouldn't show that
    // it reached the paper: 12 points are 4.23 mm, so the word box should be near 4.87 mm high.
    EXPECT_NEAR(big[0].mm.height() / (12 * 25.4 / 72), 1.15, 0.1);
    const report::PageItem* small = p.find("VRGrid2[3]");
    const QList<PdfWord> w = pdf.find("Tehnician");
    ASSERT_EQ(w.size(), 1);
    // The text begins half a millimetre inside the cell, the inner margin the data cells have
    // throughout.
    EXPECT_NEAR(w[0].mm.left(), small->rect.left() + 0.5, 0.5);
    EXPECT_NEAR(w[0].mm.height() / (4 * 25.4 / 72), 1.15, 0.1);
}

// 25 rows of least height: 20 on the first page, 5 in the second area of the
// second page; then rows past both areas go on a further page.
TEST_F(PortfolioPrint, ChapterFourRowsGoOnInTheSecondAreaAndBeyond)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 25; ++i) rows << QStringList{QString("Calificare %1").arg(i), "c", "x"};
    makeChapter(kPortCnp, 4, rows);
    setPo(albu, true);
    press({2});
    ASSERT_EQ(previews.size(), 1);
    const report::PreparedReport& r = previews[0];
    ASSERT_EQ(r.pageCount(), 2);
    // The first area starts at 79.11 + 6.09 = 85.2 mm; twenty rows of 5.55 mm bring it to 196.2
    // mm.
    EXPECT_EQ(cellTexts(r, 0, "VRGrid2[3]").size(), 20);
    EXPECT_EQ(cellTexts(r, 1, "VRGrid2[3]"), QStringList({"Calificare 21", "Calificare 22", "Calificare 23",
                                                          "Calificare 24", "Calificare 25"}));
    EXPECT_TRUE(r.pages[1].find("VRGrid2[0]") == nullptr);  // the header stays on the first page
    const QList<const report::PageItem*> second = r.pages[1].findAll("VRGrid2[3]");
    // The second area has its own corner at 10.32, 10.58, slightly off the 10.05 of the first, so
    // the rows don't simply keep their left edge.
    EXPECT_NEAR(second[0]->rect.left(), 10.32, 0.01);
    EXPECT_NEAR(second[0]->rect.top(), 10.58, 0.01);
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(r, dir, "port2x"));
    ASSERT_EQ(pdf.pages.size(), 2);
    // The number is a word of its own in the PDF and occurs once, so finding it also shows that
    // the row isn't printed on both pages. Pages count from 0, so 1 is the second.
    const QList<PdfWord> at = pdf.find("21");
    ASSERT_EQ(at.size(), 1);
    EXPECT_EQ(at[0].page, 1);
    EXPECT_NEAR(at[0].mm.center().y(), 10.58 + 5.55 / 2, 0.8);

    // 20 + 34 rows fill both areas; the 55th and later go on a third page.
    for (int i = 26; i <= 60; ++i) rows << QStringList{QString("Calificare %1").arg(i), "c", "x"};
    // makeChapter creates the table, so the one with 25 rows has to be dropped before the longer
    // one can take its name.
    d->portofoliu.dropTable(chapter(kPortCnp, 4));
    makeChapter(kPortCnp, 4, rows);
    previews.clear();
    press({2});
    ASSERT_EQ(previews.size(), 1);
    const report::PreparedReport& more = previews[0];
    ASSERT_EQ(more.pageCount(), 3);
    // The second area takes 34 rows, 34 × 5.55 = 188.7 mm from 10.58 down. Of 60 rows 20 + 34 = 54
    // are then placed and 6 remain for the third page.
    EXPECT_EQ(cellTexts(more, 1, "VRGrid2[3]").size(), 34);
    EXPECT_EQ(cellTexts(more, 2, "VRGrid2[3]").size(), 6);
    EXPECT_EQ(cellTexts(more, 2, "VRGrid2[3]").last(), "Calificare 60");
    EXPECT_NEAR(more.pages[2].findAll("VRGrid2[3]")[0]->rect.top(), 10, 0.01);
}

// Chapter II has one area: its eleventh row and later go on a further page,
// from the top margin, with nothing of the first page repeated.
TEST_F(PortfolioPrint, ChapterTwoRowsPastItsAreaGoOnAFurtherPage)
{
    QList<QStringList> rows;
    // Only the first field is filled, so the rows stay at their least height: ten of them take
    // 61.4 mm and end at 194.7 mm.
    for (int i = 1; i <= 12; ++i) rows << QStringList{QString("Nivel %1").arg(i), "", "", "", ""};
    makeChapter(kPortCnp, 2, rows);
    setPo(albu, true);
    press({1});
    ASSERT_EQ(previews.size(), 1);
    const report::PreparedReport& r = previews[0];
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(cellTexts(r, 0, "VRGrid1[5]").size(), 10);
    EXPECT_EQ(cellTexts(r, 1, "VRGrid1[5]"), QStringList({"Nivel 11", "Nivel 12"}));
    EXPECT_NEAR(r.pages[1].findAll("VRGrid1[5]")[0]->rect.top(), 10, 0.01);
    // The rows start at the top margin but keep the left edge the table has on the first page.
    EXPECT_NEAR(r.pages[1].findAll("VRGrid1[5]")[0]->rect.left(), 21.43, 0.01);
    EXPECT_EQ(r.pages[1].find("VRLabel12"), nullptr);
    EXPECT_EQ(r.pages[1].find("romania"), nullptr);
}

TEST_F(PortfolioPrint, SectionThreeOnOnePageOrTwoByTheSetting)
{
    fullChapters();
    // Four widths of 69 mm make 276. Only the first column gets a size of its own; the other three
    // stay at 9 points, which the sizes list below repeats.
    settings(d->t_diverse, {{"port compecol", 69}, {"port contextcol", 69}, {"port dovezicol", 69},
                            {"port persoanecol", 69}, {"port compe", 12}});
    settings(d->t_diversebis, {{"font_porto_6", 8}});
    press({3});
    // The same data are previewed a second time with just the layout switch changed, so the
    // differences between the two reports come from it.
    settings(d->t_diverse, {{"porto_doua_pagini", true}});
    press({3});
    ASSERT_EQ(previews.size(), 2);
    TempDir dir;
    const QList<double> widths{69, 69, 69, 69}, sizes{12, 9, 9, 9};

    const report::PreparedReport& one = previews[0];
    ASSERT_EQ(one.pageCount(), 1);
    const report::PreparedPage& p = one.pages[0];
    EXPECT_EQ(p.find("director")->text, "POP ION");
    EXPECT_EQ(p.find("dir")->text, "IONESCU MARIA");
    EXPECT_EQ(p.find("sec")->text, "MUREŞAN ANA");
    EXPECT_EQ(p.find("VRLabel3")->text, "Voluntariat la biblioteca şcolii.");
    EXPECT_EQ(p.find("VRLabel3")->frameSides, report::FrameAll);
    const PdfText pdf1 = pdfText(pdfOf(one, dir, "port3"));
    ASSERT_EQ(pdf1.pages.size(), 1);
    // A copy, because the constant serves as the design with its own size of 11 and here the
    // settings ask for 8.
    QList<Area> areas = kPage3;
    areas[2].size = 8;  // the chapter VI text at "font_porto_6"
    expectAreas(pdf1, 0, p, areas + notes());
    EXPECT_NEAR(p.find("VRGrid1[7]")->rect.right(), 10.05 + 276, 0.01);
    EXPECT_EQ(p.find("VRGrid1[4]")->font.size, 12);
    EXPECT_EQ(p.find("VRGrid1[5]")->font.size, 9);
    // The columns at the settings' widths, the first one's rows grown to 12 points.
    Grid g = kChapter5;
    g.widths = widths;
    // Text of 12 points is 4.23 mm high and can't fit the 3.7 mm row, so the row grows by an
    // amount the test takes from the page. expectGrid then checks that the cells of all four
    // columns share that height.
    g.rowHeight = p.find("VRGrid1[4]")->rect.height();
    expectGrid(pdf1, 0, p, g, 1, widths, sizes);

    const report::PreparedReport& two = previews[1];
    ASSERT_EQ(two.pageCount(), 2);
    const PdfText pdf2 = pdfText(pdfOf(two, dir, "port31"));
    ASSERT_EQ(pdf2.pages.size(), 2);
    expectAreas(pdf2, 0, two.pages[0], kPage31a);
    areas = kPage31b;
    areas[1].size = 8;
    expectAreas(pdf2, 1, two.pages[1], areas + notes());
    // In the two-page layout the table has another corner; its widths and its grown row height
    // carry over.
    g.left = 10.32;
    g.top = 16.4;
    expectGrid(pdf2, 0, two.pages[0], g, 1, widths, sizes);
    EXPECT_EQ(two.pages[0].find("VRLabel21")->text, "3-1");
    EXPECT_EQ(two.pages[1].find("VRLabel22")->text, "3-2");
    // The second page has no header of the table: the table belongs to the first page and doesn't
    // go on here.
    EXPECT_EQ(two.pages[1].find("VRGrid1[0]"), nullptr);
}

// A new portfolio: 4, 4, 20 and 8 blank rows print as empty ruled rows
// under their headers; empty names leave their areas empty.
TEST_F(PortfolioPrint, ANewPortfoliosBlankRowsPrintAsEmptyRuledRows)
{
    settings(d->t_diverse, {{"director", ""}});
    // No chapter was made beforehand, so opening the window has to supply the blank rows that the
    // three reports then show.
    press({1, 2, 3});
    ASSERT_EQ(previews.size(), 3);
    // The top is that of the first data row, header already added. In chapter IV the twentieth row
    // is expected at 85.2 + 19 × 5.55 = 190.65 mm.
    const struct {
        int preview;
        const char* cell;  // the first data cell
        int rows;
        double top, height;
    } cases[] = {
        {0, "VRGrid1[5]", 4, 123.3 + 10, 6.14},
        {1, "VRGrid1[5]", 4, 17.46 + 8.47, 8.46},
        {1, "VRGrid2[3]", 20, 79.11 + 6.09, 5.55},
        {2, "VRGrid1[4]", 8, 17.2 + 8.76, 3.7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        const report::PreparedReport& r = previews[c.preview];
        ASSERT_EQ(r.pageCount(), 1);
        const QList<const report::PageItem*> cells = r.pages[0].findAll(c.cell);
        ASSERT_EQ(cells.size(), c.rows);
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_TRUE(cells[i]->text.isEmpty());
            // An empty cell must still carry its four sides, as the blank rows are there to be
            // filled in by hand on paper.
            EXPECT_EQ(cells[i]->frameSides, report::FrameAll);
            EXPECT_NEAR(cells[i]->rect.top(), c.top + i * c.height, 0.01);
            EXPECT_NEAR(cells[i]->rect.height(), c.height, 0.01);
        }
    }
    EXPECT_TRUE(previews[2].pages[0].find("director")->text.isEmpty());
    EXPECT_EQ(previews[2].pages[0].find("sec")->text, "MUREŞAN ANA");
    // The rulings of the blank chapter II rows are on the paper.
    TempDir dir;
    const QString path = pdfOf(previews[0], dir, "blank");
    QString error;
    const QImage img = pdfPageImage(path, 0, 150, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    // At 150 dots per inch a millimetre is about 5.9 pixels.
    const double px = 150 / 25.4;
    for (int i = 1; i <= 4; ++i) {
        // The lower edge of row i, with 133.3 mm as the top of the first row. For i = 1 that is
        // 139.44 mm, or pixel row 823.
        const int y = int(std::lround((133.3 + i * 6.14) * px));
        double best = 0;
        // Rounding and the thin pen can put the line a pixel or two off, so the darkest of five
        // neighbouring rows counts. The span from 22 to 275 mm lies just inside the table, which
        // reaches from 21.43 to 275.71.
        for (int dy = -2; dy <= 2; ++dy) best = std::max(best, darkShareOfRow(img, y + dy, int(22 * px), int(275 * px)));
        EXPECT_GT(best, 0.95) << i;
    }
}

TEST_F(PortfolioPrint, PrintsGoToThePrinterWithoutADialogAndTheFillWritesNothing)
{
    fullChapters();
    // Read before the prints and compared at the end, to show that filling the reports leaves the
    // chapter's rows as they were.
    const QStringList before = rowsOf(chapter(kPortCnp, 2), 2);
    press({}, {1, 2, 3});
    EXPECT_EQ(jobs, QStringList({"Portofoliu 1", "Portofoliu 2", "Portofoliu 3"}));
    ASSERT_EQ(prints.size(), 3);
    // The item that holds the section number has another name in each section, so the three lines
    // also show that each button printed its own section.
    EXPECT_EQ(prints[0].pages[0].find("VRLabel12")->text, "1");
    EXPECT_EQ(prints[1].pages[0].find("VRLabel3")->text, "2");
    EXPECT_EQ(prints[2].pages[0].find("VRLabel21")->text, "3");
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 2), 2), before);

    // Without a printer the print is told, not taken for done.
    if (QPrinterInfo::defaultPrinter().isNull() && qEnvironmentVariableIsEmpty("VELMORA_TEST_CUPS")) {
        // Opened without the recording hook, so the click takes the real way to the printer. This
        // part runs only where no default printer exists and no test print system is announced.
        openWith([&](port::Tportofoliu& p) { p.Button22->click(); });
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Operatie esuata: Tiparire raport.");
    }
}

// The print on a real print system: a private CUPS scheduler with a PDF
// queue (scripts/cups_server.sh), made the default printer of this process.
TEST_F(PortfolioPrint, ThePrintReachesTheDefaultPrinter)
{
    const QString env = qEnvironmentVariable("VELMORA_TEST_CUPS");
    if (env.isEmpty()) GTEST_SKIP() << "VELMORA_TEST_CUPS not set (scripts/test.sh starts the print system)";
    QHash<QString, QString> cups;
    // The variable holds blank-separated pairs such as queue=name. Taking everything after the
    // first "=" keeps a value whole that has another one in it; a blank inside a value would split
    // it.
    for (const QString& part : env.split(' ', Qt::SkipEmptyParts)) cups[part.section('=', 0, 0)] = part.section('=', 1);
    // Both variables must be set before the default printer is asked for the first time in this
    // test, since they direct the print system to the private server and its queue.
    qputenv("CUPS_SERVER", cups["server"].toLocal8Bit());
    qputenv("PRINTER", cups["queue"].toLocal8Bit());
    if (QPrinterInfo::defaultPrinter().printerName() != cups["queue"])
        GTEST_SKIP() << "the queue could not be made the default printer";
    fullChapters();
    // One second earlier, because the time of a file may be stored more coarsely than the clock
    // and a page just written could seem older than the start.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    openWith([&](port::Tportofoliu& p) { p.Button22->click(); });
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
    QString written;
    QElapsedTimer clock;
    clock.start();
    // The queue works in another process, so the output folder is looked at every 200 ms for up to
    // a minute. Empty files and those from before the start don't count.
    while (written.isEmpty() && clock.elapsed() < 60000) {
        for (const QFileInfo& fi : QDir(cups["out"]).entryInfoList({"*Portofoliu*1*.pdf"}, QDir::Files))
            if (fi.size() > 0 && fi.lastModified() >= start) written = fi.filePath();
        if (written.isEmpty()) QThread::msleep(200);
    }
    ASSERT_FALSE(written.isEmpty()) << "no page from the queue in " << cups["out"].toStdString();
    // The file is taken as soon as it has some content, when the queue may still be writing it, so
    // it gets half a second more before it is read.
    QThread::msleep(500);
    const PdfText page = pdfText(written);
    ASSERT_EQ(page.pages.size(), 1);
    // The longer side is compared, as a turned page has its 297 mm upright.
    EXPECT_NEAR(std::max(page.pages[0].width(), page.pages[0].height()), 297, 1);
    // The queue may turn a landscape page: its words are read as text.
    QString error;
    const QString words = QString::fromUtf8(runTool("pdftotext", {written, "-"}, &error));
    for (const char* w : {"PORTOFOLIU PERSONAL", "ALBU ANA", "Ciclul inferior al liceului"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w;
}

// A portfolio as a national college writes it: a long name, every chapter
// full, widths from the settings; each section, on one page or two, comes
// out whole on its plain paper.
TEST_F(PortfolioPrint, EverySectionIsWholeForAStudentOfANationalCollege)
{
    fullChapters();
    scoala_noastra = "COLEGIUL NAŢIONAL „MIHAI EMINESCU” BOTOŞANI";
    // The fiscal code switch is turned on as well, so this run also covers the right-aligned
    // caption together with long names.
    settings(d->t_diverse, {{"cif_da_nu", true}, {"Loc scoala", "BOTOŞANI"}, {"Jud scoala", "BOTOŞANI"},
                            {"Adr scoala", "Str. Mihai Eminescu nr. 35"}, {"director", "POPESCU MARIA"},
                            {"secretar", "GHEORGHE ANA"}});
    student(albu, {{"nume elev", "POPESCU-ŢĂRAN ŞTEFANIA ANA"}, {"Loc nastere", "BOTOŞANI"},
                   {"Jud nastere", "BOTOŞANI"}, {"domiciliu1", "Str. Calea Naţională nr. 112, bl. A3, ap. 14, Botoşani"},
                   {"alte", "Voluntariat la biblioteca şcolii; olimpiada de limba română, etapa judeţeană."}});
    // The switch concerns section 3, but all three sections are printed each time and the checks
    // run on all of them.
    for (bool two : {false, true}) {
        SCOPED_TRACE(two ? "section three on two pages" : "section three on one page");
        settings(d->t_diverse, {{"porto_doua_pagini", two}});
        previews.clear();
        press({1, 2, 3});
        ASSERT_EQ(previews.size(), 3);
        for (int s = 0; s < 3; ++s) {
            // The two-page run adds a suffix to the name, or its files would replace those of the
            // one-page run.
            keepPdf(previews[s], QStringLiteral("portfolio section %1%2").arg(s + 1).arg(two ? " two pages" : ""));
            const QStringList faults = reportFaults(previews[s], Paper::Plain);
            EXPECT_TRUE(faults.isEmpty()) << "section " << s + 1 << ":\n" << faults.join('\n').toStdString();
        }
    }
}

// Widths of chapters IV and V that add up to more than the page holds are
// narrowed alike, to the table's place: the tables end inside the print area.
TEST_F(PortfolioPrint, ChapterWidthsOverThePrintAreaAreNarrowedToIt)
{
    fullChapters();
    // Chapter IV asks for 120 + 150 + 90 = 360 mm and chapter V for 400, both far wider than the
    // paper.
    settings(d->t_diverse, {{"port calcol", 120}, {"port compcol", 150}, {"port certcol", 90},
                            {"port compecol", 100}, {"port contextcol", 100}, {"port dovezicol", 100},
                            {"port persoanecol", 100}});
    press({2, 3});
    ASSERT_EQ(previews.size(), 2);
    const report::PreparedPage& four = previews[0].pages[0];
    EXPECT_NEAR(four.find("VRGrid2[5]")->rect.right(), 10.05 + 276.49, 0.01);
    // Each column shrinks by the same factor: 150 × 276.49 / 360 = 115.2 mm. Chapter V has its own
    // limit of 277.02 mm, which leaves its four equal columns 69.26 mm each.
    EXPECT_NEAR(four.find("VRGrid2[4]")->rect.width(), 150 * 276.49 / 360, 0.01);
    const report::PreparedPage& five = previews[1].pages[0];
    EXPECT_NEAR(five.find("VRGrid1[7]")->rect.right(), 10.05 + 277.02, 0.01);
    EXPECT_NEAR(five.find("VRGrid1[4]")->rect.width(), 277.02 / 4, 0.01);
    for (const report::PreparedReport& r : previews) EXPECT_TRUE(reportFaults(r, Paper::Plain).isEmpty());
}

// A chapter VI text longer than its frame prints whole at a smaller size;
// one its frame cannot hold even so is named before the section prints: No
// prints nothing, Yes prints it as it fits.
TEST_F(PortfolioPrint, AChapterSixTextLongerThanItsFrameIsNamedFirst)
{
    const QString sentence = "Voluntariat la biblioteca şcolii şi la centrul de zi al oraşului. ";
    // Thirty sentences make about 2000 characters: too long for the frame at the set size, but
    // short enough for a smaller one.
    student(albu, {{"alte", sentence.repeated(30)}});
    boxes.clear();
    press({3});
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
    ASSERT_EQ(previews.size(), 1);
    // The text is searched on all pages, so the check doesn't depend on whether section 3 has one
    // page or two.
    const report::PageItem* six = nullptr;
    for (const report::PreparedPage& page : previews[0].pages)
        if (!six) six = page.find("VRLabel3");
    ASSERT_TRUE(six);
    // A shrunken text counts as whole only if no line was cut off at the frame, and for this no
    // question may appear either.
    EXPECT_EQ(six->lostLines, 0);
    EXPECT_TRUE(reportFaults(previews[0], Paper::Plain).isEmpty());
    previews.clear();

    // Ten times the length before, about 20,000 characters, so that no size the print may use lets
    // it fit.
    const QString longText = sentence.repeated(300);
    student(albu, {{"alte", longText}});
    boxes.clear();
    // The answer has to be in place before the button is pressed, because the question comes up
    // inside the window's modal loop.
    boxes.answer(ui::Answer::No);
    press({3});
    ASSERT_EQ(boxes.count(), 1);
    // The question names the item that overflows, so the user can tell which text to shorten.
    EXPECT_TRUE(boxes.lastText().contains("(VRLabel3)")) << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().endsWith("Continuati?"));
    EXPECT_TRUE(previews.isEmpty());
    boxes.clear();
    boxes.answer(ui::Answer::Yes);
    press({3});
    EXPECT_EQ(boxes.count(), 1);
    // After Yes the report comes although part of the text is lost, so the choice is left to the
    // user and the section isn't blocked.
    EXPECT_EQ(previews.size(), 1);
    // A text that fits asks nothing.
    student(albu, {{"alte", "Voluntariat."}});
    boxes.clear();
    press({3});
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
}

}  // namespace
}  // namespace vel::test
