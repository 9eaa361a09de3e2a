/*
 * Checks the two sides of the c3 certificate, from table rows and settings through the filled
 * layout to the PDF page. A fixture adds one complete student and sets the calibration; a test
 * changes a few fields, calls front() or back(), and compares the returned layout and its list of
 * missing fields with expected values. Two placement tests also render the PDF and look for texts
 * and bars at their millimetres. The fills take no arguments, so the data reaches them through
 * globals such as model::dm, and they report back through decalaj_cotor and text_lucru. Changes
 * must therefore be made before the fill, on the fixture built last. The closing tests drive the
 * same fills through the registered preview and print commands, and with a calibration that has no
 * size.
 */
#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/placement_probe.h"
#include "documents/qualification3/R_cal3f.h"
#include "documents/qualification3/R_cal3v.h"
#include "documents/qualification3/register_prints.h"
#include "documents/size_settings.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::qualification;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 272, kHeight = 188, kLeft = 8.5, kTop = 11;
// Factors from the table's millimetres to paper, here about 0.9926 across and 1.0106 down. They
// lie on opposite sides of 1, so swapping the axes gives a different position.
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
constexpr double kFrontLeft = 1.5, kFrontTop = -1, kFrontStub = 2.5;
constexpr double kBackLeft = -0.5, kBackTop = 2, kBackStub = 3;
constexpr double frontMl = 20 - kLeft + kFrontLeft, frontMt = 23.5 - kTop + kFrontTop;
constexpr double backMl = 22 - kLeft + kBackLeft, backMt = 31.5 - kTop + kBackTop;

// A girl of 3A who completed another school, took the exam at a third and
// gets the certificate from ours; her trade and her commission by code.
struct Cal3Print : DmRulesFixture {
    // Keys of the added rows. Tests use them to locate a row before editing it, and derive codes
    // that match no school by adding to them.
    qint64 cls = 0, student = 0, graduated = 0, exam = 0, commission = 0, trade = 0;

    // Builds the complete case, for which neither side reports a missing field. A test then spoils
    // or replaces just the fields it is about.
    Cal3Print()
    {
        // Must be set before a fill: CreareCal3f and CreareCal3v have no parameters through which
        // this fixture's data could reach them.
        model::dm = &d;
        cod_document = "c3";
        scoala_noastra = "LICEUL NOSTRU";
        // The stub has its own wording of the trade. Giving it a different text from the body's
        // shows at once when the two are swapped.
        trade = addRow("meserii", {{"nume meserie", "BUCATAR"}, {"nume meserie cotor", "BUCATAR-COTOR"}}, &d.diverse);
        // A second trade, so that taking a wrong row of the list prints a different text from
        // going by the student's code.
        addRow("meserii", {{"nume meserie", "OSPATAR"}, {"nume meserie cotor", "OSPATAR"}}, &d.diverse);
        cls = addRow("clase", {{"clasa", "3A"}, {"nivel", "SP"}, {"sort", 300}, {"domeniu", "TURISM"}});
        // An unmarried girl ("F", not "cas") gets "omnişoarei". The "DA" in cnpdanu lets her
        // personal code print; "NU" would disable its boxes.
        student = addRow("elevi", {{"nume elev", "POPESCU ANA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2023"}, {"cnpdanu", "DA"},
                                   {"absolvit lic", "PROFESIONALA"}, {"cod meserie", trade}});
        graduated = addRow("scoli", {{"nume scoala", "SCOALA"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                                     {"cif", "12345678"}, {"tip_localitate", "oraşul"}, {"tip_judet", "judeţul"}},
                           &d.diverse);
        // Place, county and fiscal code all differ from the other school's, so a mix-up of the two
        // codes in the Cal3 row cannot pass unnoticed.
        exam = addRow("scoli", {{"nume scoala", "CENTRUL"}, {"loc scoala", "SLATINA"}, {"jud scoala", "ARGES"},
                                {"cif", "999"}},
                      &d.diverse);
        // A decoy added ahead of the student's commission: a fill that used the first row instead
        // of the code would print these names.
        addRow("comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
        commission = addRow("comisii", {{"presedinte", "IONESCU"}, {"secretar", "VASILE"}});
        // Three school codes with three meanings: the school completed, the exam school, and the
        // issuing school, where 0 stands for ours. The session is IUNIE and the issue month IULIE,
        // so the two texts can be told apart on the page.
        addRow("Cal3", {{"cod elev", student}, {"cod scoala absolvita", graduated}, {"cod scoala examen", exam},
                        {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                        {"an examen", "2024"}, {"nr inreg", "1234"}, {"an elib", "2024"}, {"luna elib", "IULIE"},
                        {"zi elib", "15"}, {"data", true}, {"nume proba1", "PRACTICA"}, {"nume proba2", "PROIECT"},
                        {"nume proba3", "ORAL"}, {"cal1", "BINE"}, {"cal2", "FB"}, {"cal3", "S"},
                        {"puncte1", "85"}, {"puncte2", "90"}, {"puncte3", "70"}, {"media cal", "ADMIS"},
                        {"puncte_media", "82"}});
        // Tables that are already active are left alone; the rest are opened so that tests can
        // locate and edit their rows.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_meserii2, &d.t_clase,
                               &d.t_elevi, &d.t_cal3})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"cal3 f left", kFrontLeft},
             {"cal3 f top", kFrontTop}, {"cal3 f cotor", kFrontStub}, {"cal3 v left", kBackLeft},
             {"cal3 v top", kBackTop}, {"cal3 v cotor", kBackStub}, {"boldf cal3", false}, {"bold cal3", false},
             {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"cif", "4417214"}, {"ro", false},
             {"bis:loca", false}, {"bis:jud", false}, {"bis:tip_localitate", "municipiul"},
             {"bis:tip_judet", "judeţul"}});
    }
    // Clears the global so that it does not point at a destroyed fixture. It does so even if
    // another fixture is still alive, so after one of two overlapping fixtures is gone the other
    // can no longer be filled from.
    ~Cal3Print() { model::dm = nullptr; }

    // Moves the schools table to the row with this key and overwrites the given fields there,
    // leaving the table on that row. If the key is not found the assertion leaves this helper
    // alone; the calling test runs on, marked as failed.
    void setSchool(qint64 cod, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        ASSERT_TRUE(d.t_scoli.locate("cod", cod));
        setRow(d.t_scoli, values);
    }
    // Runs the fill anew at each call, so settings and rows changed since the last call take
    // effect, and decalaj_cotor and text_lucru then belong to this latest fill.
    FillResult front() { return CreareCal3f(); }
    FillResult back() { return CreareCal3v(); }
};


// The front with the fixture's data, where each text belongs on the paper.
QList<Expected> frontExpected(double ml, double mt, double sxs, double sys, double stub)
{
    // A row holds the stub's item with its x and y, then the body's with its own, and the shared
    // text. The millimetres are those of the unscaled blank, before margins. A null text marks the
    // trade, whose wording differs between the halves.
    const Row rows[] = {
        {"dl_s", 13.5, 50, "dl_d", 119.5, 61.5, "omnişoarei"},
        {"nume1_s", 30, 50, "nume_d", 133, 61, "POPESCU ANA"},
        {"absolvit_s", 7, 59, "absolvit_d", 140, 66, "PROFESIONALA"},
        {"an2_s", 67, 58.5, "an2_d", 246, 66, "2023"},
        {"sc_abs_s1", 25.5, 113.5, "sc_abs_d1", 128.6, 115, "LICEUL NOSTRU"},
        {"sc_abs1_s", 15, 62.5, "sc_abs_d", 117.5, 71.5, "SCOALA"},
        {"loc_s", 32, 75, "loca2_d", 113, 85, "BALS"},
        {"jud_s", 21, 79, "jud_d", 230, 85, "OLT"},
        {"sesiune_s", 24, 125.5, "sesiune_d", 160, 126, "IUNIE"},
        {"an_s", 44.5, 125.5, "an_d", 188, 126, "24"},
        {"sc_ex_s", 13, 130, "sc_ex2_d", 114, 132, "CENTRUL"},
        {"loc1_s", 32, 134, "loc1_d", 136, 137.5, "SLATINA"},
        {"jud1_s", 22, 138, "jud1_d", 211.5, 137, "ARGES"},
        {"niv_cal1_s", 51, 87.5, "niv_cal_d", 155, 96, nullptr},  // stub and body word it apart
        {"niv_cal_s", 12, 142.5, "niv_cal1_d", 132, 143, nullptr},
        {"spec1_s", 24.5, 83.5, "spec_d", 127, 90, "TURISM"},
        {"spec_s", 29, 150.5, "spec1_d", 130, 149, "TURISM"},
        {"pres_s", 51, 159, "pres_d", 205, 162, "IONESCU"},
        {"nr_s", 13.5, 162.5, "nr_d", 115, 162.5, "1234"},
        {"an1_s", 35, 166.5, "an1_d", 145.5, 168.5, "24"},
        {"luna_s", 45, 166.5, "luna_d", 160, 168.5, "IULIE"},
        {"zi_s", 71, 166.5, "zi_d", 189.5, 168.5, "15"},
    };
    // The unfilled design is handed to the expectations, so what they take from it does not depend
    // on the fill under test.
    const Layout design = Tcal3f();
    // Scale first, then add the margin, and lift the stub last, by an unscaled offset. With the
    // fixture's calibration nume_d at 133, 61 lands at about 145.02, 73.15, and nume1_s at 30, 50
    // has y = 11.5 + 50.53 - 2.5, about 59.53.
    auto onPaper = [&](double x, double y, bool isStub) {
        return QPointF(ml + sxs * x, mt + sys * y - (isStub ? stub : 0));
    };
    QList<Expected> out;
    for (const Row& r : rows) {
        // The null text resolves to the stub's wording here and to the body's below.
        out << expectation(design, r.stub, r.text ? QString::fromUtf8(r.text) : "BUCATAR-COTOR", onPaper(r.xs, r.ys, true));
        out << expectation(design, r.body, r.text ? QString::fromUtf8(r.text) : "BUCATAR", onPaper(r.xd, r.yd, false));
    }
    // Rows of one-character boxes: name pattern, number of boxes, x of the first, y, step between
    // boxes, whether on the stub, and the characters, with '.' for an empty box. The text must
    // have at least as many characters as there are boxes.
    const Boxes boxes[] = {
        {"c%1s", 13, 19.5, 97.7, 4.67, true, "2850230123456"},
        {"c%1d", 13, 123.5, 103.5, 4.83, false, "2850230123456"},
        {"s%1s", 10, 18, 69, 6.35, true, "..12345678"},
        {"s%1d", 10, 122.5, 79.5, 7.55, false, "..12345678"},
    };
    // The first box is scaled like any other item but the step is not: s3d stands at the scaled
    // 122.5 plus 2 * 7.55, not at a scaled 137.6. Scaling the step too would make the error grow
    // along the row.
    for (const Boxes& b : boxes)
        for (int k = 1; k <= b.count; ++k) {
            // An empty box prints nothing, so there is no text to look for. The eight-digit fiscal
            // code leaves the first two of its ten boxes out this way.
            if (b.text[k - 1] == '.') continue;
            out << expectation(design, QString::fromLatin1(b.pattern).arg(k), QString(QChar(b.text[k - 1])),
                               onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0));
        }
    return out;
}

}  // namespace

// Checks the front twice over: margins and disabled scan in the layout, then texts, digits and
// bars in the PDF made from it. The second case uses scale 1 and no offsets, which separates an
// error in the table of positions from one in the calibration.
TEST(Cal3FrontFill, EveryItemBoxAndBarWhereTheBlankHasItInThePdf)
{
    // Away from the reference, and at it: there every text stands at the
    // table's millimetres and both margins are nil.
    struct Case {
        // Paper size, its left and top, then the front's two offsets and the stub's lift. In the
        // second case 20 - 20 + 0 and 23.5 - 23.5 + 0 give margins of nil.
        double width, height, left, top, offLeft, offTop, stub;
    } cases[] = {{kWidth, kHeight, kLeft, kTop, kFrontLeft, kFrontTop, kFrontStub}, {270, 190, 20, 23.5, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Cal3Print f;
        f.set({{"Width", c.width}, {"Height", c.height}, {"Left", c.left}, {"Top", c.top}, {"cal3 f left", c.offLeft},
               {"cal3 f top", c.offTop}, {"cal3 f cotor", c.stub}});
        const FillResult r = f.front();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        // The fill leaves the stub's lift in this global as well as applying it to the items.
        EXPECT_DOUBLE_EQ(decalaj_cotor, c.stub);
        // The same rule as the constants for the back, with the front's reference corner at 20 and
        // 23.5 mm.
        const double ml = 20 - c.left + c.offLeft, mt = 23.5 - c.top + c.offTop;
        EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
        // The scan keeps 1.5 mm left of and 1 mm above the paper's corner.
        EXPECT_NEAR(r.layout->at("QRImage1").left, -ml - 1.5, 1e-9);
        // Items are placed relative to the margins, so the negated margin leads back to the
        // paper's edge. For the first case the scan's top is -11.5 - 1 = -12.5.
        EXPECT_NEAR(r.layout->at("QRImage1").top, -mt - 1, 1e-9);
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);

        TempDir dir;
        const QString pdf = pdfOf(r, dir, "cal3f.pdf");
        // The factors are worked out from the case, not from sx and sy, which hold for the
        // fixture's calibration alone.
        expectPage(pdf, frontExpected(ml, mt, 270 / c.width, 190 / c.height, c.stub), true);

        // The bars over the two empty leading boxes, at their own millimetres,
        // the stub's lifted with its boxes.
        QString error;
        // Bars are not text, so they have to be looked for in the rendered page.
        const QImage page = pdfPageImage(pdf, 0, 200, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // The bar begins at the design's 120.5, 81.5 moved by the margins but not scaled. Its
        // width of 1.9 box steps, 14.345 mm, stops just short of the first digit's box.
        EXPECT_GT(darkShare(page, QPointF(ml + 120.5, mt + 81.5), 1.9 * 7.55), 0.9);
        EXPECT_GT(darkShare(page, QPointF(ml + 16.5, mt + 71 - c.stub), 1.88 * 6.35), 0.9);
    }
}

// Covers the ten fiscal code boxes on both halves with codes from none to ten digits. The digits
// fill from the right, a bar strikes the empty boxes on the left, and the RO prefix follows its
// setting whatever the length.
TEST(Cal3FrontFill, FiscalCodeRightAlignedWithItsBarsAndPrefix)
{
    // Bar widths grow with the number n of empty boxes: (n - 0.1) * 7.55 on the body and (n -
    // 0.12) * 6.35 on the stub. One digit leaves nine empty, so 8.9 * 7.55 = 67.195 and 8.88 *
    // 6.35 = 56.388; no digits give 9.9 * 7.55 = 74.745. For n = 0 the width is 0 rather than
    // negative.
    struct Case {
        const char* cif;
        bool ro;
        const char* boxes;  // '.' empty
        double bodyBar, stubBar;
        const char* prefix;
    } cases[] = {
        {"12345678", false, "..12345678", 14.345, 11.938, ""},
        {"", false, "..........", 74.745, 62.738, ""},
        // A full code gets no bar: one of two box steps would strike its digits.
        {"1234567890", false, "1234567890", 0, 0, ""},
        {"7", false, ".........7", 67.195, 56.388, ""},
        {"12345678", true, "..12345678", 14.345, 11.938, "RO"},
        {"1234567890", true, "1234567890", 0, 0, "RO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cif) + (c.ro ? " ro" : ""));
        Cal3Print f;
        f.set({{"ro", c.ro}});
        // The boxes show the code of the school the student completed, so this is the row to
        // change; the exam school's 999 must not appear.
        f.setSchool(f.graduated, {{"cif", c.cif}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        // Reads the ten boxes as one string with '.' for an empty one, so the comparison covers
        // alignment as well as digits.
        EXPECT_EQ(boxRowText(l, "s%1d", 10), c.boxes);
        EXPECT_EQ(boxRowText(l, "s%1s", 10), c.boxes);
        EXPECT_NEAR(l.item("linia")->width, c.bodyBar, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->width, c.stubBar, 1e-9);
        EXPECT_EQ(l.item("rod")->text, c.prefix);
        EXPECT_EQ(l.item("ros")->text, c.prefix);
        // The bars not scaled, the stub's lifted with its boxes (it sat
        // below them); the boxes and prefixes scaled.
        EXPECT_NEAR(l.item("linia")->left, 120.5, 1e-9);
        EXPECT_NEAR(l.item("linia")->top, 81.5, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->left, 16.5, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->top, 71 - kFrontStub, 1e-9);
        // The prefix hangs on the first box: that box's x is scaled, then a fixed 11.7 mm is taken
        // off, giving about 17.87 - 11.7 = 6.17. On the body it is 14.1 mm left of 122.5 scaled.
        EXPECT_NEAR(l.item("ros")->left, sx * 18 - 11.7, 1e-9);
        EXPECT_NEAR(l.item("ros")->top, sy * 69 - kFrontStub, 1e-9);
        EXPECT_NEAR(l.item("rod")->left, sx * 122.5 - 14.1, 1e-9);
        EXPECT_NEAR(l.item("rod")->top, sy * 79.5, 1e-9);
        // Third box: two unscaled steps right of the scaled first one, about 121.60 + 15.10 =
        // 136.70.
        EXPECT_NEAR(l.item("s3d")->left, sx * 122.5 + 2 * 7.55, 1e-9);
        EXPECT_NEAR(l.item("s3s")->top, sy * 69 - kFrontStub, 1e-9);
        // These four items stay disabled for every code in the table, including those with empty
        // leading boxes.
        for (const char* never : {"l1s", "l2s", "l1d", "l2d"}) EXPECT_FALSE(l.item(never)->enabled) << never;
    }
}

// The stub is narrow, so a long name or trade is divided there over two labels, while the body
// keeps the name whole. The separator at the break is dropped from both parts. A text without any
// separator stays undivided on the first line, however long.
TEST(Cal3FrontFill, TheNameAndTheQualificationSplitOnTheStub)
{
    // The first name has a blank but is short enough to stay on one line. In the second the middle
    // lies at 13.5, so the blank at 8 is 5.5 away and the one at 20 is 6.5 away, and the break
    // falls after POPESCU.
    struct NameCase {
        const char* name;
        const char* line1;
        const char* line2;
    } names[] = {
        {"POPESCU ANA", "POPESCU ANA", ""},
        // 26 characters, blanks at 8 and 20: the one nearer the middle.
        {"POPESCU MARIA-ELENA IOANAA", "POPESCU", "MARIA-ELENA IOANAA"},
        // Blanks at the same distance from the middle (12 and 15 of 26): the left one.
        {"ABCDEFGHIJK MN OPQRSTUVWXY", "ABCDEFGHIJK", "MN OPQRSTUVWXY"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        Cal3Print f;
        f.setRow(f.d.t_elevi, {{"nume elev", c.name}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("nume1_s").text, c.line1);
        EXPECT_EQ(r.layout->at("nume2_s").text, c.line2);
        EXPECT_EQ(r.layout->at("nume_d").text, c.name);
    }
    // Unlike the name, the trade breaks near a fixed position, 12, not near its middle. In the
    // 40-character text the blanks at 10 and 13 are 2 and 1 away, so the one at 13 wins and
    // "TEHNICIAN IN" is the first line.
    struct TradeCase {
        const char* stub;
        const char* line1;
        const char* line2;
    } trades[] = {
        {"BUCATAR", "BUCATAR", ""},
        // 40 characters: the separator nearest position 12, the left one first.
        {"TEHNICIAN IN HOTELARIE SI ALIMENTATIE PU", "TEHNICIAN IN", "HOTELARIE SI ALIMENTATIE PU"},
        // A line feed is a separator too.
        {"TEHNICIAN IN\nHOTELARIE SI ALIMENTATIE PUB", "TEHNICIAN IN", "HOTELARIE SI ALIMENTATIE PUB"},
        {"TEHNICIANINHOTELARIESIALIMENTATIE", "TEHNICIANINHOTELARIESIALIMENTATIE", ""},
    };
    for (const TradeCase& c : trades) {
        SCOPED_TRACE(c.stub);
        Cal3Print f;
        // setRow writes to the row the table stands on, so the student's trade has to be located
        // first; otherwise another trade's wording might be changed.
        ASSERT_TRUE(f.d.t_meserii2.locate("cod", f.trade));
        f.setRow(f.d.t_meserii2, {{"nume meserie cotor", c.stub}});
        const FillResult r = f.front();
        const QString stub = QString::fromUtf8(c.stub);
        EXPECT_EQ(r.layout->at("niv_cal1_s").text, c.line1);
        EXPECT_EQ(r.layout->at("niv_cal2_s").text, c.line2);
        // This label takes the stub's wording undivided, with its line feed if there is one. Just
        // the pair niv_cal1_s and niv_cal2_s receives the two parts.
        EXPECT_EQ(r.layout->at("niv_cal_s").text, stub);
        // The body's labels come from the other trade field, so changing the stub's wording must
        // leave them as they were.
        EXPECT_EQ(r.layout->at("niv_cal_d").text, "BUCATAR");
        EXPECT_EQ(r.layout->at("niv_cal1_d").text, "BUCATAR");
        EXPECT_EQ(r.layout->at("niv_cal2_d").text, "");
    }
}

// Three switches of the front: the honorific by sex and marriage, the personal code by cnpdanu,
// and the issue date by the Cal3 row's flag. Switching a part off disables its items on both
// halves and does not make its data count as missing.
TEST(Cal3FrontFill, HonorificCnpAndIssueDate)
{
    // The comparisons are exact in letter case. "M" gives "omnului", but "m" falls through to the
    // word for an unmarried girl, and "nu" does not suppress the personal code as "NU" does.
    struct Case {
        const char* sex;
        bool married;
        const char* cnpdanu;
        bool printDate;
        const char* honorific;
        bool cnpPrinted;
    } cases[] = {
        {"M", false, "DA", true, "omnului", true},     {"F", true, "DA", true, "oamnei", true},
        {"F", false, "NU", false, "omnişoarei", false}, {"m", false, "nu", false, "omnişoarei", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + c.cnpdanu);
        Cal3Print f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}, {"cnpdanu", c.cnpdanu}});
        f.setRow(f.d.t_cal3, {{"data", c.printDate}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("dl_s").text, QString::fromUtf8(c.honorific));
        EXPECT_EQ(r.layout->at("dl_d").text, QString::fromUtf8(c.honorific));
        // All 13 boxes must follow the switch on either half, so no stray digit of a suppressed
        // code is left.
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(r.layout->at(QString("c%1s").arg(k)).enabled, c.cnpPrinted);
            EXPECT_EQ(r.layout->at(QString("c%1d").arg(k)).enabled, c.cnpPrinted);
        }
        for (const char* item : {"an1_s", "an1_d", "luna_s", "luna_d", "zi_s", "zi_d"})
            EXPECT_EQ(r.layout->at(item).enabled, c.printDate) << item;
        // The year of completion is not the issue date.
        EXPECT_TRUE(r.layout->at("an2_s").enabled);
        EXPECT_EQ(r.missing, "");
        if (!c.printDate) {
            // Proves that disabled items stay out of the PDF too. IULIE occurs in the data as the
            // issue month alone, so any hit would come from the date; 2023, the year of
            // completion, must still be there.
            TempDir dir;
            const PdfText pdf = pdfText(pdfOf(r, dir, "f.pdf"));
            EXPECT_TRUE(pdf.find("IULIE").isEmpty());
            EXPECT_FALSE(pdf.find("2023").isEmpty());
        }
    }
}

// The issuer's text is put together from the school's name, then the locality and the county if
// their switches are on, each after an optional comma and with its kind in front. Our school takes
// place and kinds from the settings, another one from its own row.
TEST(Cal3FrontFill, TheIssuingSchoolsText)
{
    // The blanks are part of the expectation. With an empty kind, the blank before it and the
    // blank after it both remain, hence two in "SCOALA,  BALS". For Bucharest the county also
    // loses its "judeţul", giving ", OLT", and both spellings of the letter ş must be recognised.
    struct Case {
        const char* what;
        qint64 code;  // 0 ours, 1 the graduated school, -1 a code no school has
        bool loca, commaLoca, jud, commaJud;
        const char* schoolLocality;
        const char* schoolKind;
        const char* text;
    } cases[] = {
        {"ours, no place", 0, false, false, false, false, "BALS", "oraşul", "LICEUL NOSTRU"},
        {"ours with our kinds", 0, true, true, true, true, "BALS", "oraşul",
         "LICEUL NOSTRU, municipiul CRAIOVA, judeţul DOLJ"},
        {"another, its own kinds", 1, true, true, true, false, "BALS", "oraşul", "SCOALA, oraşul BALS judeţul OLT"},
        {"no kind of its own: the blank stays", 1, true, true, false, false, "BALS", "", "SCOALA,  BALS"},
        {"Bucharest by its own locality, ş", 1, true, false, true, true, "BUCUREŞTI", "", "SCOALA  BUCUREŞTI, OLT"},
        {"Bucharest by its own locality, ș", 1, true, false, true, true, "BUCUREȘTI", "", "SCOALA  BUCUREȘTI, OLT"},
        {"a code no school has", -1, true, true, true, true, "BALS", "oraşul", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cal3Print f;
        f.set({{"bis:loca", c.loca}, {"bis:virgula_loca", c.commaLoca}, {"bis:jud", c.jud},
               {"bis:virgula_jud", c.commaJud}});
        // The school's row is changed even where ours issues the paper, so BALS or "oraşul" in
        // that text would reveal that the wrong source was read.
        f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.schoolLocality)},
                                  {"tip_localitate", QString::fromUtf8(c.schoolKind)}});
        // Turns the case's marker into a real key. The keys are known only once the fixture has
        // added its rows, so the table cannot hold them.
        const qint64 code = c.code == 1 ? f.graduated : c.code == -1 ? f.graduated + 100 : 0;
        f.setRow(f.d.t_cal3, {{"cod scoala elib", code}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_s1").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("sc_abs_d1").text, QString::fromUtf8(c.text));
    }
    // Our own locality in Bucharest does not take the county's kind off another school's.
    Cal3Print f;
    // The locality's own switch stays off, so the text has just the county. Dropping "judeţul" has
    // to depend on the other school's locality, BALS, not on ours.
    f.set({{"loc scoala", "BUCUREŞTI"}, {"bis:jud", true}, {"bis:virgula_jud", true}});
    f.setRow(f.d.t_cal3, {{"cod scoala elib", f.graduated}});
    EXPECT_EQ(f.front().layout->at("sc_abs_d1").text, "SCOALA, judeţul OLT");
}

// The two special kinds of school code on the front. 0 takes everything from the settings and
// leaves nothing missing, while a code without a row prints blanks and asks for locality and
// county.
TEST(Cal3FrontFill, SchoolsByCodeOursAndUnknown)
{
    // Ours for every code 0: the settings' name, place and fiscal code.
    {
        Cal3Print f;
        f.setRow(f.d.t_cal3, {{"cod scoala absolvita", 0}, {"cod scoala examen", 0}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loca2_d").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud_s").text, "DOLJ");
        // Our seven-digit code from the settings, right-aligned behind three empty boxes.
        EXPECT_EQ(boxRowText(*r.layout, "s%1d", 10), "...4417214");
        EXPECT_EQ(r.layout->at("sc_ex2_d").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loc1_d").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud1_s").text, "DOLJ");
        EXPECT_EQ(r.missing, "");
    }
    // Codes no school has: nothing of them prints, their places are asked
    // for (not those of the last school of the table).
    Cal3Print f;
    // Two different unknown codes, both above the last school added, so neither lookup can find a
    // row.
    f.setRow(f.d.t_cal3, {{"cod scoala absolvita", f.exam + 50}, {"cod scoala examen", f.exam + 51}});
    const FillResult r = f.front();
    for (const char* item : {"sc_abs1_s", "sc_abs_d", "loc_s", "loca2_d", "jud_s", "jud_d", "sc_ex_s", "sc_ex2_d",
                             "loc1_s", "loc1_d", "jud1_s", "jud1_d"})
        EXPECT_EQ(r.layout->at(item).text, "") << item;
    EXPECT_EQ(boxRowText(*r.layout, "s%1s", 10), "..........");
    // Of an unknown school just the place and county are asked for, once for the completed and
    // once for the exam school; the empty name and fiscal code are not listed.
    EXPECT_EQ(r.missing,
              "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n");
}

// The fill has to find trade and commission by the codes in the student's and the Cal3 row,
// independent of where the tables stand or how they are linked.
TEST(Cal3FrontFill, TheTradeAndTheCommissionByTheirCodes)
{
    Cal3Print f;
    // The trades list unlinked, as the entry form keeps it, and the
    // commissions on another row: the codes decide.
    f.d.t_meserii2.setMasterSource(nullptr);
    f.d.t_meserii2.first();
    // Puts the table on the decoy commission, so IONESCU below can come only from a lookup by
    // code.
    f.d.t_comisii.first();
    FillResult r = f.front();
    EXPECT_EQ(r.layout->at("niv_cal_d").text, "BUCATAR");
    EXPECT_EQ(r.layout->at("pres_s").text, "IONESCU");
    // No trade, no commission.
    f.setRow(f.d.t_elevi, {{"cod meserie", 0}});
    // Code 0 means none here, unlike a school's code 0, which means ours.
    f.setRow(f.d.t_cal3, {{"cod comisie", 0}});
    r = f.front();
    EXPECT_EQ(r.layout->at("niv_cal_d").text, "");
    EXPECT_EQ(r.layout->at("niv_cal1_s").text, "");
    // The missing trade is left blank without a question; the missing president is asked for.
    EXPECT_EQ(r.missing, "Comisii : PRESEDINTE COMISIE\n");
}

// Pins the wording and the order of the whole list, since the user is shown this text as it
// stands. Some entries carry their table's name and some do not, and each ends with a line feed.
TEST(Cal3FrontFill, MissingFieldsExactlyAndInOrder)
{
    Cal3Print f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}});
    f.setRow(f.d.t_clase, {{"domeniu", ""}});
    f.setSchool(f.graduated, {{"loc scoala", ""}, {"jud scoala", ""}});
    f.setSchool(f.exam, {{"loc scoala", ""}, {"jud scoala", ""}});
    // The year "20" is not empty but counts as missing. The blank takes the last two digits of a
    // year such as 2024, and "20" holds no more than the century.
    f.setRow(f.d.t_cal3, {{"sesiune examen", ""}, {"an examen", "20"}, {"cod comisie", 0}, {"nr inreg", ""}});
    const FillResult r = f.front();
    // A suppressed CNP that is missing is still asked for.
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nScoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\nSESIUNE EXAMEN\nAN EXAMEN\n"
              "Clase : CALIFICARE PROFESIONALA\nComisii : PRESEDINTE COMISIE\nNUMAR INREGISTRARE\n");
    // The same list is left in the global, so both ways of reading it must agree.
    EXPECT_EQ(text_lucru, r.missing);
    // A row without a session alone.
    Cal3Print g;
    // This second fixture has taken over model::dm while the first still exists, so from here on a
    // fill reads g. The first must not be filled again.
    g.setRow(g.d.t_cal3, {{"sesiune examen", ""}});
    EXPECT_EQ(g.front().missing, "SESIUNE EXAMEN\n");
}

// Each size setting must reach its own labels and no others, labels without a setting keep the
// design's size, and the bold flag covers the whole side.
TEST(Cal3FrontFill, FontSizesFromTheirRecordsAndBoldByTheFlag)
{
    Cal3Print f;
    // Neighbouring settings have different sizes, so a swap between a stub label and its
    // counterpart on the body shows. The names follow no single pattern and have to match the
    // records exactly.
    struct Case {
        const char* setting;  // "bis:" for the document settings record
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"cla3 nume s", 6, {"nume1_s", "nume2_s"}},
        {"cla3 nume d", 7, {"nume_d"}},
        {"cal3 ciclul s", 5, {"absolvit_s"}},
        {"cal3 ciclul d", 6, {"absolvit_d"}},
        {"bis:cal3_sc_elib_s", 7, {"sc_abs_s1"}},
        {"bis:cal3_sc_elib_d", 5, {"sc_abs_d1"}},
        {"cal3 sc abs s", 6, {"sc_abs1_s", "sc_abs2_s"}},
        {"cal3 sc abs d", 7, {"sc_abs_d"}},
        {"bis:cal3 f loc s", 5, {"loc_s"}},
        {"bis:cal3 f loc d", 6, {"loca1_d", "loca2_d"}},
        {"bis:cal3 f jud s", 7, {"jud_s"}},
        {"bis:cal3 f jud d", 5, {"jud_d"}},
        {"bis:cal3 f ses s", 6, {"sesiune_s"}},
        {"bis:cal3 f ses d", 7, {"sesiune_d"}},
        {"cal3 sc ex s", 5, {"sc_ex_s"}},
        {"cal3 sc ex d", 6, {"sc_ex1_d", "sc_ex2_d"}},
        {"bis:cal3 f loc1 s", 7, {"loc1_s"}},
        {"bis:cal3 f loc1 d", 5, {"loc1_d"}},
        {"bis:cal3 f jud1 s", 6, {"jud1_s"}},
        {"bis:cal3 f jud1 d", 7, {"jud1_d"}},
        {"cal3 mes s", 5, {"niv_cal1_s", "niv_cal2_s", "niv_cal_s"}},
        {"cal3 mes d", 6, {"niv_cal_d", "niv_cal1_d", "niv_cal2_d"}},
        {"cal3 dom s", 7, {"spec1_s", "spec_s"}},
        {"cal3 dom d", 5, {"spec_d", "spec1_d", "spec2_d"}},
        {"cal3 filf", 6, {"filiera_d"}},
        {"bis:cal3 pres s", 7, {"pres_s"}},
        {"bis:cal3 pres d", 5, {"pres_d"}},
    };
    // One setting at a time, at a size every text fits: its own items take
    // it, no other item does.
    expectEachSizeOnItsItems(
        sizeTable(cases), [&](const QString& n, int v) { f.set({{n.toLatin1().constData(), v}}); }, [&] { return f.front(); });
    // Now with all settings at once. The sizes repeat every third entry, so this pass alone could
    // not tell which setting a label obeyed; the pass above, one setting at a time, can.
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    f.set({{"boldf cal3", true}});
    const FillResult r = f.front();
    for (const Case& c : cases)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item;
    const Layout design = Tcal3f();
    // Labels that no setting of the table governs. Note that filiera_s is among them although
    // filiera_d has its own setting.
    for (const char* kept : {"dl_s", "an2_d", "nr_d", "zi_s", "c1d", "s3s", "filiera_s"})
        EXPECT_DOUBLE_EQ(r.layout->at(kept).font.size, design.item(kept)->font.size) << kept;
    // Bold on every label; the italic ones stay italic.
    for (const Item* it : r.layout->allItems())
        if (it->isText()) {
            EXPECT_TRUE(it->font.bold) << it->name.toStdString();
        }
    EXPECT_TRUE(r.layout->at("nume_d").font.italic);
    // The flag adds bold but its absence does not take away what the design has: sc_abs_d goes
    // back to plain, nume_d stays bold.
    f.set({{"boldf cal3", false}});
    const FillResult plain = f.front();
    EXPECT_FALSE(plain.layout->at("sc_abs_d").font.bold);
    EXPECT_TRUE(plain.layout->at("nume_d").font.bold);  // bold by design
}

// ---------------------------------------------------------------- the back

namespace {

// A strike line by name, with its start and width in the design's millimetres. These positions are
// not scaled, unlike the labels'; margins and the stub's lift are added where they are checked.
struct StrikeAt {
    const char* name;
    double x, y, width;
};
// linia3 and linia4 strike the name and the result of test 2, linia1 and linia2 those of test 3.
// The numbers thus run against the order of the tests.
const StrikeAt strikes[] = {
    {"linia3_s", 20, 63, 106.1},   {"linia4_s", 135, 63, 25.1},   {"linia1_s", 20, 68, 106.1},
    {"linia2_s", 135, 68, 25.1},   {"linia3_d", 196, 62.5, 42.1}, {"linia4_d", 243, 62.5, 16.7},
    {"linia1_d", 196, 67.5, 42.1}, {"linia2_d", 243, 67.5, 16.7},
};

}  // namespace

// The back's counterpart of the front's placement test: margins and scan in the layout, then
// labels and strike lines in the PDF. On this side the _s items belong to the body and the _d
// items to the stub, the reverse of the front.
TEST(Cal3BackFill, EveryLabelWhereTheBlankHasItInThePdf)
{
    Cal3Print f;
    // Test 3 without a name or points: its four strike lines. The stub's
    // result cells hold "… / 85 puncte" on one line at 7 points.
    f.setRow(f.d.t_cal3, {{"nume proba3", ""}, {"puncte3", ""}, {"cal3", ""}});
    f.set({{"bis:cal3 v note d", 7}});
    const FillResult r = f.back();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    EXPECT_DOUBLE_EQ(decalaj_cotor, kBackStub);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, backMl, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, backMt, 1e-9);
    // Here the scan sits exactly on the paper's corner, without the front's extra 1.5 and 1 mm.
    EXPECT_NEAR(r.layout->at("QRImage1").left, -backMl, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -backMt, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);

    // Left: the body's back; right: the stub's, lifted by the back's offset.
    const Row rows[] = {
        {"sc_ex_s", 37, 29.5, "sc_ex_d", 214, 30.5, "CENTRUL"},
        {"loc_s", 40, 33.5, "loc_d", 213, 33, "SLATINA"},
        {"jud_s", 108, 33.5, "jud_d", 197, 36.5, "ARGES"},
        {"sesiune_s", 31, 37.5, "sesiune_d", 226.5, 36.5, "IUNIE"},
        {"an_s", 74, 37.5, "an_d", 257.5, 37, "24"},
        {"disc1_s", 17, 55.5, "disc1_d", 198, 55.5, "PRACTICA"},
        {"nota1_s", 131.5, 56, "nota1_d", 241, 55.5, "BINE / 85 puncte"},
        {"disc2_s", 17, 60.5, "disc2_d", 198, 60.5, "PROIECT"},
        {"nota2_s", 132, 61, "nota2_d", 241, 60.5, "FB / 90 puncte"},
        {"media_s", 131, 70.5, "media_d", 241, 71, "ADMIS / 82 puncte"},
        {"pres_s", 26, 124, "pres_d", 205, 122, "IONESCU"},
        {"secr_s", 74, 129, "secr_d", 233, 128, "VASILE"},
    };
    const Layout design = Tcal3v();
    QList<Expected> expected;
    for (const Row& row : rows) {
        // Row's field names fit the front: here row.stub holds the body's _s item, which is not
        // lifted, and row.body the stub's _d item, which is. For sc_ex_d that gives y = 22.5 +
        // 30.82 - 3, about 50.32.
        expected << expectation(design, row.stub, QString::fromUtf8(row.text),
                                QPointF(backMl + sx * row.xs, backMt + sy * row.ys));
        expected << expectation(design, row.body, QString::fromUtf8(row.text),
                                QPointF(backMl + sx * row.xd, backMt + sy * row.yd - kBackStub));
    }
    TempDir dir;
    const QString pdf = pdfOf(r, dir, "cal3v.pdf");
    expectPage(pdf, expected, true);

    // The strike lines at their millimetres, moved by the margins; the
    // stub's (the _d lines) lifted with the labels they strike.
    QString error;
    const QImage page = pdfPageImage(pdf, 0, 200, &error);
    ASSERT_FALSE(page.isNull()) << error.toStdString();
    for (const StrikeAt& s : strikes) {
        // Test 3 alone was emptied above, so its two lines are on for each half and those of test
        // 2 stay off.
        const bool on = QByteArray(s.name).startsWith("linia1") || QByteArray(s.name).startsWith("linia2");
        // The lines move up with the stub's labels; without this they would run 3 mm below the
        // texts they strike.
        const double y = s.y - (QByteArray(s.name).endsWith("_d") ? kBackStub : 0);
        EXPECT_EQ(r.layout->at(s.name).enabled, on) << s.name;
        EXPECT_NEAR(r.layout->at(s.name).left, s.x, 1e-9) << s.name;
        EXPECT_NEAR(r.layout->at(s.name).top, y, 1e-9) << s.name;
        if (on) {
            // Measured in the rendered page for the enabled lines; for the others the layout's
            // flag and position are enough.
            EXPECT_GT(darkShare(page, QPointF(backMl + s.x, backMt + y), s.width), 0.9) << s.name;
        }
    }
}

// Each of tests 2 and 3 has one line for its name and one for its result, switched separately. The
// result's line depends on the points alone, not on the qualifier.
TEST(Cal3BackFill, ResultsAndTheirStrikeLines)
{
    // In the second case the points are empty but the qualifier is not: "BINE" prints and linia4
    // still strikes the cell. In the third, points without a qualifier keep the separator, so the
    // text begins with a blank.
    struct Case {
        const char* name2;
        const char* cal2;
        const char* points2;
        const char* name3;
        const char* points3;
        const char* result2;
        const char* on;  // the lines struck: 3s 4s 1s 2s, the _d ones alike
    } cases[] = {
        {"PROIECT", "FOARTE", "90", "ORAL", "70", "FOARTE / 90 puncte", "...."},
        {"PROIECT", "BINE", "", "ORAL", "70", "BINE", ".x.."},
        {"", "", "70", "ORAL", "70", " / 70 puncte", "x..."},
        {"PROIECT", "BINE", "90", "", "", "BINE / 90 puncte", "..xx"},
        {"", "", "", "", "", "", "xxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name2) + "|" + c.points2 + "|" + c.name3);
        Cal3Print f;
        // Test 1 has no name and no points in any case, yet the first case expects all lines off:
        // an empty test 1 switches none on.
        f.setRow(f.d.t_cal3, {{"nume proba2", c.name2}, {"cal2", c.cal2}, {"puncte2", c.points2},
                              {"nume proba3", c.name3}, {"puncte3", c.points3}, {"nume proba1", ""},
                              {"puncte1", ""}});
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nota2_s")->text, c.result2);
        EXPECT_EQ(l.item("nota2_d")->text, c.result2);
        EXPECT_EQ(l.item("nota1_s")->text, "BINE");  // no points: the qualifier alone
        // Same order as the letters in the case's last field, so letter k tells whether order[k]
        // is on.
        const char* order[] = {"linia3", "linia4", "linia1", "linia2"};
        for (int k = 0; k < 4; ++k)
            for (const char* part : {"_s", "_d"}) {
                const QString name = QString::fromLatin1(order[k]) + part;
                EXPECT_EQ(l.item(name)->enabled, c.on[k] == 'x') << name.toStdString();
            }
    }
    // The joining rule by itself: the points bring " / " and " puncte" with them, and without
    // points the qualifier is returned unchanged.
    EXPECT_EQ(cal3Result("", "85"), " / 85 puncte");
    EXPECT_EQ(cal3Result("ADMIS", "90"), "ADMIS / 90 puncte");
    EXPECT_EQ(cal3Result("Bine", ""), "Bine");
}

// The back resolves the exam school like the front but is less strict: an unknown school or an
// empty year just prints blank, and the president is the one thing asked for here.
TEST(Cal3BackFill, ExamSchoolYearCommissionAndTheMissingPresident)
{
    struct Case {
        const char* what;
        qint64 code;  // -1: a code no school has
        const char* year;
        const char* school;
        const char* locality;
        const char* county;
        const char* yearPrinted;
    } cases[] = {
        {"ours", 0, "2024", "LICEUL NOSTRU", "CRAIOVA", "DOLJ", "24"},
        {"unknown", -1, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cal3Print f;
        f.setRow(f.d.t_cal3, {{"cod scoala examen", c.code == -1 ? f.exam + 40 : c.code}, {"an examen", c.year}});
        const FillResult r = f.back();
        for (const char* part : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("sc_ex") + part).text, c.school);
            EXPECT_EQ(r.layout->at(QString("loc") + part).text, c.locality);
            EXPECT_EQ(r.layout->at(QString("jud") + part).text, c.county);
            EXPECT_EQ(r.layout->at(QString("an") + part).text, c.yearPrinted);
        }
        // Empty for the unknown school and year too, where the front would have listed locality,
        // county and year.
        EXPECT_EQ(r.missing, "");
    }
    // The commission the row names, whatever row the table is on; without a
    // president only he is asked for, the secretary never.
    Cal3Print f;
    f.d.t_comisii.first();
    EXPECT_EQ(f.back().layout->at("secr_d").text, "VASILE");
    // The row must be the current one before setRow, or the names of the decoy commission would be
    // blanked and the president still found.
    ASSERT_TRUE(f.d.t_comisii.locate("cod", f.commission));
    f.setRow(f.d.t_comisii, {{"presedinte", ""}, {"secretar", ""}});
    const FillResult r = f.back();
    // The back's entry has no "Comisii : " in front of it, unlike the front's for the same field.
    EXPECT_EQ(r.missing, "PRESEDINTE COMISIE\n");
    EXPECT_EQ(text_lucru, "PRESEDINTE COMISIE\n");
}

// Applies every size setting of the back together with bold, a changed width and no stub lift,
// then checks that sizes, style and positions come out independently of each other.
TEST(Cal3BackFill, FontSizesBoldAndTheCalibration)
{
    Cal3Print f;
    struct Case {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"cal3 sc ex s v", 5, {"sc_ex_s"}},
        {"cal3 sc ex d v", 6, {"sc_ex_d"}},
        {"bis:cal3 v loc s", 7, {"loc_s"}},
        {"bis:cal3 v loc d", 8, {"loc_d"}},
        {"bis:cal3 v jud s", 9, {"jud_s"}},
        {"bis:cal3 v jud d", 10, {"jud_d"}},
        {"bis:cal3 v ses s", 12, {"sesiune_s"}},
        {"bis:cal3 v ses d", 13, {"sesiune_d"}},
        {"cal3 probe s", 14, {"disc1_s", "disc2_s", "disc3_s"}},
        {"cal3 probe d", 15, {"disc1_d", "disc2_d", "disc3_d"}},
        {"bis:cal3 v note s", 16, {"nota1_s", "nota2_s", "nota3_s", "media_s"}},
        {"bis:cal3 v note d", 17, {"nota1_d", "nota2_d", "nota3_d", "media_d"}},
        {"bis:cal3v pres s", 18, {"pres_s"}},
        {"bis:cal3v pres d", 19, {"pres_d"}},
        {"bis:cal3v secr s", 20, {"secr_s"}},
        {"bis:cal3v secr d", 21, {"secr_d"}},
    };
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    // A third width and a zero lift show that the calibration is read again for this fill and that
    // an offset of 0 is a valid value, not a reason for a default.
    f.set({{"bold cal3", true}, {"Width", 280}, {"cal3 v cotor", 0}});
    const FillResult r = f.back();
    // The results and the stub's school take their sizes where their texts
    // fit their cells, smaller where they would not.
    const QStringList fitted = {"sc_ex_d", "nota1_s", "nota1_d", "nota2_s", "nota2_d", "nota3_s", "nota3_d",
                                "media_s", "media_d"};
    for (const Case& c : cases)
        for (const char* item : c.items) {
            const Item& it = r.layout->at(item);
            // A fitted label that did not get its requested size must be smaller, not below 6, and
            // its text must fit the cell uncut at that size. One that did get it goes through the
            // exact check below.
            if (fitted.contains(item) && it.font.size != c.size) {
                EXPECT_LT(it.font.size, c.size) << item;
                EXPECT_GE(it.font.size, 6) << item;
                EXPECT_FALSE(report::fitLines(it, it.text, it.width, it.height).cut()) << item;
                continue;
            }
            EXPECT_DOUBLE_EQ(it.font.size, c.size) << item;
        }
    // The two year labels have no entry in the table and keep their sizes, 11 on the body and 7 on
    // the stub.
    EXPECT_DOUBLE_EQ(r.layout->at("an_s").font.size, 11);
    EXPECT_DOUBLE_EQ(r.layout->at("an_d").font.size, 7);
    for (const Item* it : r.layout->allItems())
        if (it->isText()) {
            EXPECT_TRUE(it->font.bold) << it->name.toStdString();
        }
    // "Width" 280: every label at 270/280 of its X, the strike lines keep theirs.
    EXPECT_NEAR(r.layout->at("disc1_d").left, 198.0 * 270 / 280, 1e-4);
    // Height is still the fixture's, and with the lift at 0 the stub's label stands at its scaled
    // y alone, about 56.09.
    EXPECT_NEAR(r.layout->at("disc1_d").top, sy * 55.5, 1e-9);
    EXPECT_NEAR(r.layout->at("linia1_d").left, 196, 1e-9);
    EXPECT_EQ(decalaj_cotor, 0);
}

// ---------------------------------------------------------------- the commands

TEST(Cal3Prints, PreviewAndPrintBothSidesThroughTheCommands)
{
    // Runs both sides through the commands: complete data previews without a question, printing
    // asks for confirmation, and missing fields lead to a question that can stop the preview.
    Cal3Print f;
    PrintRegistry registry;
    registerQualification3Prints(registry);
    CommandSession s;
    // The same code the fixture puts in cod_document, under which the commands are to find these
    // prints.
    s.code = "c3";
    // References into the session, so that clearing the questions or setting an answer here acts
    // on what the commands use.
    QStringList& asked = s.asked;
    QList<bool>& answers = s.answers;
    const int& previews = s.previews;
    const int& prints = s.prints;
    const PrintContext c = s.context(&f.d.t_elevi, &f.d.t_clase);

    previewFront(registry, c);
    previewBack(registry, c);
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();

    // The answer has to be in place before the command runs, one for each question expected; the
    // confirmation is the only question when nothing is missing.
    answers = {true};
    printFront(registry, c);
    answers = {true};
    printBack(registry, c);
    EXPECT_EQ(prints, 2);
    EXPECT_EQ(asked, QStringList({printConfirmation("DIPLOMA", Side::Front, "POPESCU ANA"),
                                  printConfirmation("DIPLOMA", Side::Back, "POPESCU ANA")}));

    // Missing data: asked first; No shows nothing.
    asked.clear();
    // Takes away two fields the front asks for, of which the back asks for the president alone, so
    // the two questions differ.
    f.setRow(f.d.t_cal3, {{"nr inreg", ""}, {"cod comisie", 0}});
    answers = {false};
    previewFront(registry, c);
    answers = {false};
    previewBack(registry, c);
    // Still the two previews from the start: after a No, neither side was shown.
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(asked, QStringList({missingFieldsQuestion("Comisii : PRESEDINTE COMISIE\nNUMAR INREGISTRARE\n"),
                                  missingFieldsQuestion("PRESEDINTE COMISIE\n")}));
}

// The scale divides 270 by Width and 190 by Height, so a zero in either has no usable result. Both
// sides must throw ReportError instead of returning a layout.
TEST(Cal3Prints, ACalibrationWithoutSizeIsRefused)
{
    // One zero at a time, with the other dimension valid, so each of the two is shown to be
    // checked by itself.
    for (const char* field : {"Width", "Height"}) {
        SCOPED_TRACE(field);
        Cal3Print f;
        f.set({{field, 0}});
        EXPECT_THROW(f.front(), ReportError);
        EXPECT_THROW(f.back(), ReportError);
    }
}

}  // namespace vel::test
