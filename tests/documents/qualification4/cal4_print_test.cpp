/*
 * Checks both sides of the cal4 certificate from stored rows and settings, through the fill, to
 * item texts, positions and fonts, and in some tests on to the rendered PDF page. A fixture stores
 * one student with her class, schools, trade, commission and exam row; a test changes a few
 * fields, fills a side and compares the layout and its list of missing fields. Fixture and fills
 * share globals such as model::dm, decalaj_cotor and text_lucru, so the fixture must be alive
 * during a fill, and the globals hold the latest fill's values. The last tests go through the
 * print commands.
 */
#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/placement_probe.h"
#include "documents/qualification4/R_cal4f.h"
#include "documents/qualification4/R_cal4v.h"
#include "documents/qualification4/cal4_print.h"
#include "documents/qualification4/register_prints.h"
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
// The reference is 270 by 190 mm, so the factors are 270 / 272, about 0.9926, across and 190 /
// 188, about 1.0106, down. One is below 1 and the other above, so swapped axes or an inverted
// division would put the texts in the wrong place.
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
// The front takes half a millimetre off the stored stub offset, so 2.5 lifts its stub by 2 mm.
constexpr double kFrontLeft = 1.5, kFrontTop = -1, kFrontStub = 2.5;
// The back uses its stub offset as stored, so 3 lifts the stub by the full 3 mm.
constexpr double kBackLeft = -0.5, kBackTop = 2, kBackStub = 3;
// The back's top margin starts from 30 where the front's starts from 20; the left one starts from
// 22 on both sides. Here they come to 22 - 8.5 - 0.5 = 13 and 30 - 11 + 2 = 21.
constexpr double backMl = 22 - kLeft + kBackLeft, backMt = 30 - kTop + kBackTop;

// A girl of a technological class who completed another school, took the
// exam at a third and gets the certificate from ours; her trade and her
// commission by code.
struct Cal4Print : DmRulesFixture {
    // Codes of the stored rows. Tests use them to find a row again, to point the cal4 row at
    // another school, or to make a code that no school has by adding to the highest one.
    qint64 cls = 0, student = 0, graduated = 0, exam = 0, commission = 0, trade = 0;

    Cal4Print()
    {
        // The fills take no arguments, so the data module has to be in this global before front()
        // or back() runs. The destructor clears it again, since it points into this fixture.
        model::dm = &d;
        cod_document = "c4";
        scoala_noastra = "LICEUL NOSTRU";
        // A second trade, stored first. A fill that took the first row of the table instead of the
        // student's own code would print BUCATAR and fail the tests.
        addRow("meserii", {{"nume meserie", "BUCATAR"}, {"nume meserie cotor", "BUCATAR"}}, &d.diverse);
        trade = addRow("meserii", {{"nume meserie", "MECANIC AUTO"}, {"nume meserie cotor", "MEC. AUTO"}}, &d.diverse);
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 1200}, {"filiera", "TEHNOLOGICA"},
                               {"profil", "TEHNIC"}, {"specializare", ""}, {"domeniu", "MECANICA"},
                               {"tip_cal4", "tehno"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ANA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2023"}, {"cnpdanu", "DA"},
                                   {"absolvit lic", "LICEUL"}, {"cod meserie", trade}});
        graduated = addRow("scoli", {{"nume scoala", "SCOALA"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                                     {"cif", "12345678"}, {"tip_localitate", "oraşul"}, {"tip_judet", "judeţul"}},
                           &d.diverse);
        // The exam school differs from the completed one in name, place, county and fiscal code,
        // and has no kinds of locality or county. A text taken from the wrong school therefore
        // shows at once.
        exam = addRow("scoli", {{"nume scoala", "CENTRUL"}, {"loc scoala", "SLATINA"}, {"jud scoala", "ARGES"},
                                {"cif", "999"}},
                      &d.diverse);
        // Like the first trade, this commission is there to be passed over: the cal4 row names the
        // next one, so ALTUL or ALTA in a result means the commission was not looked up by its
        // code.
        addRow("comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
        commission = addRow("comisii", {{"presedinte", "IONESCU"}, {"secretar", "VASILE"}});
        // The row holds results for both routes at once: points and qualifiers for the
        // technological one, marks and an average for the vocational one. Switching the class's
        // route is then enough to test either. A school code of 0, as for the issuing school here,
        // stands for our own school.
        addRow("cal4", {{"cod elev", student}, {"cod scoala absolvita", graduated}, {"cod scoala examen", exam},
                        {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                        {"an examen", "2024"}, {"nr inreg", "1234"}, {"an elib", "2024"}, {"luna elib", "IULIE"},
                        {"zi elib", "15"}, {"data", true}, {"nume proba1", "PRACTICA"}, {"nume proba2", "PROIECT"},
                        {"nume proba3", "ORAL"}, {"cal1", "BINE"}, {"cal2", "FB"}, {"cal3", "FOARTE BINE"},
                        {"puncte1", "92"}, {"puncte2", "85"}, {"puncte3", "88"}, {"media cal", "ADMIS"},
                        {"nota proba1", 9.5}, {"nota proba2", 7.25}, {"media", 8.38}, {"c01", true},
                        {"c02", true}});
        // The tables are opened after the rows are stored, and one that is already active is left
        // as it is. The tests then edit through these same tables with setRow and locate.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_meserii2, &d.t_clase,
                               &d.t_elevi, &d.t_cal4})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"bis:cal4 f left", kFrontLeft},
             {"bis:cal4 f top", kFrontTop}, {"bis:cal4 f cotor", kFrontStub}, {"bis:cal4 v left", kBackLeft},
             {"bis:cal4 v top", kBackTop}, {"bis:cal4 v cotor", kBackStub}, {"bis:boldf cal4", false},
             {"bis:bold cal4", false}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"cif", "4417214"},
             {"ro", false}, {"bis:loca", false}, {"bis:jud", false}, {"bis:tip_localitate", "municipiul"},
             {"bis:tip_judet", "judeţul"}});
    }
    ~Cal4Print() { model::dm = nullptr; }

    // Finds the school first, because setRow changes the row the table stands on. A failed ASSERT
    // in a helper leaves only the helper: the row stays unchanged and the calling test goes on
    // with the old values, so its later failures may follow from this one.
    void setSchool(qint64 cod, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        ASSERT_TRUE(d.t_scoli.locate("cod", cod));
        setRow(d.t_scoli, values);
    }
    // Changes the student's own trade and not the BUCATAR row, which is why it locates by the
    // stored code before writing.
    void setTrade(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        ASSERT_TRUE(d.t_meserii2.locate("cod", trade));
        setRow(d.t_meserii2, values);
    }
    // Writes to the row the class table stands on, without a search; the fixture adds a single
    // class. The route decides which results the back prints and where its strike lines stand.
    void setRoute(const char* route) { setRow(d.t_clase, {{"tip_cal4", route}}); }
    FillResult front() { return CreareCal4f(); }
    FillResult back() { return CreareCal4v(); }
};

// A datum on the stub and on the body, with the text each prints.
struct FrontRow {
    // One datum has two places on the front, so a row carries two items with their own
    // millimetres. Both normally print the same text; only a datum with a shorter stub form needs
    // bodyText.
    const char* stub;
    double xs, ys;
    const char* body;
    double xd, yd;
    const char* stubText;
    const char* bodyText = nullptr;  // the stub's when null
};

// Millimetres as measured at the reference calibration, before scaling, margins and stub lift.
// Some texts are derived from the fixture: the exam year 2024 prints as 24 while the completion
// year stays 2023 in full, MECANIC AUTO is split over two items, and the declared qualification
// uses the trade's short name on the stub only.
const FrontRow frontRows[] = {
    {"dl_s", 11.5, 47, "dl_d", 117, 59, "omnişoarei"},
    {"nume1_s", 31, 47.5, "nume_d", 137, 58.5, "POPESCU ANA"},
    {"absolvit_s", 5, 55, "absolvit_d", 140, 64, "LICEUL"},
    {"an2_s", 68, 56, "an2_d", 242, 64, "2023"},
    {"sc_abs1_s", 13, 59.5, "sc_abs_d", 116, 69.5, "SCOALA"},
    {"loc_s", 29, 72.5, "loca2_d", 110, 82, "BALS"},
    {"jud_s", 18, 76.5, "jud_d", 196, 82, "OLT"},
    {"filiera_s", 15, 80.5, "filiera_d", 121, 88, "TEHNOLOGICA"},
    {"profil_s", 19, 84.5, "profil_d", 183, 88, "TEHNIC"},
    {"spec1_s", 20, 89, "spec_d", 124, 93, "MECANICA"},
    {"niv_cal1_s", 64, 93, "niv_cal_d_0", 237, 94, "MECANIC"},
    {"niv_cal2_s", 3, 97.5, "niv_cal_d", 105, 102.5, "AUTO"},
    {"sc_abs_s1", 23, 117.5, "sc_abs_d1", 127, 116, "LICEUL NOSTRU"},
    {"sesiune_s", 7, 129.5, "sesiune_d", 130, 126, "IUNIE"},
    {"an_s", 45, 129.5, "an_d", 184, 126, "24"},
    {"sc_ex_s", 7, 134, "sc_ex2_d", 105, 131, "CENTRUL"},
    {"loc1_s", 28, 138, "loc1_d", 131, 137, "SLATINA"},
    {"jud1_s", 22, 141.5, "jud1_d", 210, 137, "ARGES"},
    {"niv_cal_s", 10, 146, "niv_cal1_d", 138, 142, "MEC. AUTO", "MECANIC AUTO"},
    {"pres_s", 48, 162.5, "pres_d", 205, 160, "IONESCU"},
    {"nr_s", 12, 163, "nr_d", 110, 160, "1234"},
    {"an1_s", 33, 167, "an1_d", 143, 165.5, "24"},
    {"luna_s", 42, 167, "luna_d", 157, 165.5, "IULIE"},
    {"zi_s", 68, 167, "zi_d", 186, 165.5, "15"},
};

// Rows of single-character boxes: item name pattern, number of boxes, place of the first box,
// distance between boxes, whether they stand on the stub, and the characters. A dot marks a box
// that stays empty. The fiscal code has 8 digits in 10 boxes and is aligned right, hence the two
// leading dots.
const Boxes frontBoxes[] = {
    {"c%1s", 13, 18, 103.5, 4.62, true, "2850230123456"},
    {"c%1d", 13, 169.5, 102, 4.9, false, "2850230123456"},
    {"s%1s", 10, 16.5, 66, 6.3, true, "..12345678"},
    {"s%1d", 10, 120.5, 76, 7.55, false, "..12345678"},
};

// The front with the fixture's data, where each text belongs on the paper.
QList<Expected> frontExpected(double ml, double mt, double sxs, double sys, double stub)
{
    const Layout design = Tcal4f();
    auto onPaper = [&](double x, double y, bool isStub) {
        return QPointF(ml + sxs * x, mt + sys * y - (isStub ? stub : 0));
    };
    QList<Expected> out;
    for (const FrontRow& r : frontRows) {
        out << expectation(design, r.stub, QString::fromUtf8(r.stubText), onPaper(r.xs, r.ys, true));
        out << expectation(design, r.body, QString::fromUtf8(r.bodyText ? r.bodyText : r.stubText),
                           onPaper(r.xd, r.yd, false));
    }
    for (const Boxes& b : frontBoxes)
        for (int k = 1; k <= b.count; ++k) {
            // An empty box prints nothing, so there is no text to look for on the page.
            if (b.text[k - 1] == '.') continue;
            // Only the first box's place is scaled; the distance between boxes is added in plain
            // millimetres. Box s3d stands at 270 / 272 * 120.5 + 2 * 7.55, about 134.71, before
            // the margin. Scaling the distance as well would let the digits drift away from their
            // boxes along the row.
            out << expectation(design, QString::fromLatin1(b.pattern).arg(k), QString(QChar(b.text[k - 1])),
                               onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0));
        }
    return out;
}

}  // namespace

// Runs the front twice, from fill to PDF. With the shifted calibration the margins are 22 - 8.5 +
// 1.5 = 15 and 20 - 11 - 1 = 8; at the reference both are 0 and both factors 1, so the second run
// checks the measured millimetres themselves and the first the arithmetic applied to them.
TEST(Cal4FrontFill, EveryItemBoxAndBarWhereTheBlankHasItInThePdf)
{
    // Away from the reference, and at it: there every text stands at the
    // table's millimetres (the stub half a millimetre lower) and both
    // margins are nil.
    struct Case {
        double width, height, left, top, offLeft, offTop, stub;
    } cases[] = {{kWidth, kHeight, kLeft, kTop, kFrontLeft, kFrontTop, kFrontStub}, {270, 190, 22, 20, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Cal4Print f;
        // Replaces the calibration stored by the fixture's constructor; it has to happen before
        // the fill, which works out margins, factors and stub lift from these settings.
        f.set({{"Width", c.width}, {"Height", c.height}, {"Left", c.left}, {"Top", c.top},
               {"bis:cal4 f left", c.offLeft}, {"bis:cal4 f top", c.offTop}, {"bis:cal4 f cotor", c.stub}});
        const FillResult r = f.front();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        // The fill leaves the lift it used in this global. At the reference the stored 0 gives
        // -0.5, which moves the stub down instead of up.
        EXPECT_DOUBLE_EQ(decalaj_cotor, c.stub - 0.5);
        const double ml = 22 - c.left + c.offLeft, mt = 20 - c.top + c.offTop;
        EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
        // The scan keeps 2 mm left of and 3 mm above the paper's corner.
        EXPECT_NEAR(r.layout->at("QRImage1").left, -ml - 2, 1e-9);
        EXPECT_NEAR(r.layout->at("QRImage1").top, -mt - 3, 1e-9);
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);

        TempDir dir;
        const QString pdf = pdfOf(r, dir, "cal4f.pdf");
        expectPage(pdf, frontExpected(ml, mt, 270 / c.width, 190 / c.height, c.stub - 0.5), true);

        // The bars over the two empty leading boxes, at their own millimetres,
        // the stub's lifted with its boxes.
        QString error;
        const QImage page = pdfPageImage(pdf, 0, 200, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // Looks at the pixels because a bar is no text and the text comparison cannot find it. Two
        // empty boxes give a bar of 2 * 7.55 = 15.1 mm on the body and 2 * 6.3 = 12.6 mm on the
        // stub. In the shifted case the body's bar starts at 15 + 118 = 133 and 8 + 78 = 86.
        EXPECT_GT(darkShare(page, QPointF(ml + 118, mt + 78), 2 * 7.55), 0.9);
        EXPECT_GT(darkShare(page, QPointF(ml + 14, mt + 68 - (c.stub - 0.5)), 2 * 6.3), 0.9);
    }
}

// Fills the same data twice with stored offsets 0 and 2 and compares the layouts item by item. The
// half millimetre taken off cancels out in the difference, so a stub item must move by exactly 2
// and the others by 0; nothing may move sideways.
TEST(Cal4FrontFill, AStubOffsetMovesTheStubLabelsAlone)
{
    Cal4Print f;
    // Without a domain the domain bars are switched on, so linia1 is compared in a state in which
    // it would print.
    f.setRow(f.d.t_clase, {{"domeniu", ""}});
    f.set({{"bis:cal4 f cotor", 0}});
    // This result is kept while the second fill runs. The comparison works only because each fill
    // returns a layout of its own; a shared one would be compared with itself.
    const FillResult low = f.front();
    f.set({{"bis:cal4 f cotor", 2}});
    const FillResult high = f.front();
    // The stub's labels: its column of the table, its boxes and the prefix,
    // and the bars that mark them.
    QSet<QString> stub = {"ros", "linia_cotor", "linia1", "linia2"};
    // The stub's names come from the placement table the fill itself offers, so a label added
    // there is covered without a change here. Labels that exist on the body only have no stub name
    // and are skipped.
    for (const Placement& p : cal4FrontTable().labels)
        if (p.stub) stub << QString::fromLatin1(p.stub);
    // The personal code has 13 boxes and the fiscal code 10. The extra names s11s to s13s do no
    // harm, because the set is only asked about names that the layout holds.
    for (int k = 1; k <= 13; ++k) stub << QString("c%1s").arg(k) << QString("s%1s").arg(k);
    for (const Item* it : low.layout->allItems()) {
        const QString n = it->name;
        SCOPED_TRACE(n.toStdString());
        const Item& moved = high.layout->at(n);
        const bool stubLabel = stub.contains(n);
        EXPECT_NEAR(it->top - moved.top, stubLabel ? 2 : 0, 1e-9);
        EXPECT_NEAR(it->left, moved.left, 1e-9);
    }
    // A stored 0 sets the stub half a millimetre below its scaled place.
    EXPECT_NEAR(low.layout->at("nume1_s").top, sy * 47.5 + 0.5, 1e-9);
    EXPECT_NEAR(low.layout->at("c1s").top, sy * 103.5 + 0.5, 1e-9);
}

// The bar covers the empty boxes to the left of the digits, so its width is their number times the
// box distance. One digit leaves nine empty: 9 * 7.55 = 67.95 on the body and 9 * 6.3 = 56.7 on
// the stub. No code gives ten, 75.5 and 63, and a full code gives 0. The prefix follows the
// setting and does not depend on the number of digits.
TEST(Cal4FrontFill, FiscalCodeRightAlignedWithItsBarsAndPrefix)
{
    struct Case {
        const char* cif;
        bool ro;
        const char* boxes;  // '.' empty
        double bodyBar, stubBar;
        const char* prefix;
    } cases[] = {
        {"12345678", false, "..12345678", 15.1, 12.6, ""},
        {"12345678", true, "..12345678", 15.1, 12.6, "RO"},
        {"", false, "..........", 75.5, 63, ""},
        {"7", true, ".........7", 67.95, 56.7, "RO"},
        // A full code leaves no box empty: no bar, with the prefix or
        // without it (one before the first digit would read as a minus).
        {"1234567890", true, "1234567890", 0, 0, "RO"},
        {"1234567890", false, "1234567890", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cif) + (c.ro ? " ro" : ""));
        Cal4Print f;
        f.set({{"ro", c.ro}});
        // Changes the completed school's code only. The exam school, made the issuing school just
        // below, keeps 999, so a code read from the wrong school would show as three digits.
        f.setSchool(f.graduated, {{"cif", c.cif}});
        // The issuing school is another: the completed school's code prints.
        f.setRow(f.d.t_cal4, {{"cod scoala elib", f.exam}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        EXPECT_EQ(boxRowText(l, "s%1d", 10), c.boxes);
        EXPECT_EQ(boxRowText(l, "s%1s", 10), c.boxes);
        EXPECT_NEAR(l.item("linia")->width, c.bodyBar, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->width, c.stubBar, 1e-9);
        EXPECT_EQ(l.item("rod")->text, c.prefix);
        EXPECT_EQ(l.item("ros")->text, c.prefix);
        // The bars not scaled, the stub's lifted with its boxes; the boxes
        // and prefixes scaled.
        EXPECT_NEAR(l.item("linia")->left, 118, 1e-9);
        EXPECT_NEAR(l.item("linia")->top, 78, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->left, 14, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->top, 68 - (kFrontStub - 0.5), 1e-9);
        // The prefix hangs at a fixed distance left of the first box: the box's place is scaled
        // and 11.6 taken off unscaled, which gives about 16.38 - 11.6 = 4.78 on the stub. On the
        // body the distance is 14.1.
        EXPECT_NEAR(l.item("ros")->left, sx * 16.5 - 11.6, 1e-9);
        EXPECT_NEAR(l.item("ros")->top, sy * 66 - (kFrontStub - 0.5), 1e-9);
        EXPECT_NEAR(l.item("rod")->left, sx * 120.5 - 14.1, 1e-9);
        EXPECT_NEAR(l.item("rod")->top, sy * 76, 1e-9);
        EXPECT_NEAR(l.item("s3d")->left, sx * 120.5 + 2 * 7.55, 1e-9);
        EXPECT_NEAR(l.item("s3s")->left, sx * 16.5 + 2 * 6.3, 1e-9);
    }
}

TEST(Cal4FrontFill, TheNameSplitsOnTheStubByItsTwoLineRule)
{
    struct Case {
        const char* name;
        const char* line1;
        const char* line2;
    } cases[] = {
        {"POPESCU ANA", "POPESCU ANA", ""},
        // 21 characters: below the minimum, whole.
        {"POPESCU ANA-MARIA ION", "POPESCU ANA-MARIA ION", ""},
        // 24 characters, split near 70 % (16): the blank at 18 is nearer
        // than the hyphen at 12.
        {"POPESCU ANA-MARIA IOANAA", "POPESCU ANA-MARIA", "IOANAA"},
        // The hyphen at 16, where the search starts, ends line 1.
        {"IONESCU POPESCU-ANAMARIA", "IONESCU POPESCU-", "ANAMARIA"},
        // No separator: whole.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cal4Print f;
        f.setRow(f.d.t_elevi, {{"nume elev", c.name}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("nume1_s").text, c.line1);
        EXPECT_EQ(r.layout->at("nume2_s").text, c.line2);
        EXPECT_EQ(r.layout->at("nume_d").text, c.name);
    }
}

TEST(Cal4FrontFill, TheQualificationItsRulesAndItsSpecialCases)
{
    struct Case {
        const char* what;
        const char* profile;
        const char* specialisation;
        const char* trade;      // null: the student has no trade
        const char* tradeStub;
        const char* ourLocality;
        const char* line1;
        const char* line2;
        const char* declaredStub;
        const char* declared;
    } cases[] = {
        {"split near 30 %", "TEHNIC", "", "TEHNICIAN MECATRONIST", "TEHN. MECATRONIST", "CRAIOVA", "TEHNICIAN",
         "MECATRONIST", "TEHN. MECATRONIST", "TEHNICIAN MECATRONIST"},
        {"shorter than 6", "TEHNIC", "", "SUDOR", "SUDOR", "CRAIOVA", "SUDOR", "", "SUDOR", "SUDOR"},
        {"a hyphen ends line 1", "TEHNIC", "", "ELECTRO-MECANIC AUTO", "EL.", "CRAIOVA", "ELECTRO-", "MECANIC AUTO",
         "EL.", "ELECTRO-MECANIC AUTO"},
        {"theological: the specialisation first", "TEOLOGIC", "TEOLOGIE BAPTISTĂ", "CANTOR", "CANTOR", "CRAIOVA",
         "TEOLOGIE", "BAPTISTĂ", "CANTOR", "CANTOR"},
        {"theological without a specialisation", "TEOLOGIC", "", "CANTOR", "CANTOR", "CRAIOVA", "CANTOR", "",
         "CANTOR", "CANTOR"},
        {"another profile keeps the trade", "TEOLOGIC ", "TEOLOGIE BAPTISTĂ", "CANTOR", "CANTOR", "CRAIOVA",
         "CANTOR", "", "CANTOR", "CANTOR"},
        {"teacher, either spelling", "PEDAGOGIC", "", "ÎNVĂȚĂTOR-EDUCATOARE", "ÎNV.-ED.", "CRAIOVA", "",
         "ÎNVĂȚĂTOR-EDUCATOARE", "ÎNVĂŢĂTOR-EDUCATOARE", "ÎNVĂŢĂTOR-EDUCATOARE"},
        {"orthodox theology at Buzău", "TEOLOGIC", "TEOLOGIE ORTODOXĂ", "CANTOR", "CANTOR", "BUZĂU", "",
         "TEOLOGIE ORTODOXĂ", "ADMIS", "ADMIS"},
        {"the second case wins", "TEOLOGIC", "TEOLOGIE ORTODOXĂ", "ÎNVĂŢĂTOR-EDUCATOARE", "ÎNV.", "BUZĂU", "",
         "TEOLOGIE ORTODOXĂ", "ADMIS", "ADMIS"},
        {"orthodox theology elsewhere", "TEOLOGIC", "TEOLOGIE ORTODOXĂ", "CANTOR", "CANTOR", "BRAŞOV", "TEOLOGIE",
         "ORTODOXĂ", "CANTOR", "CANTOR"},
        {"no trade", "TEHNIC", "", nullptr, nullptr, "CRAIOVA", "", "", "", ""},
        {"no trade, theological", "TEOLOGIC", "TEOLOGIE BAPTISTĂ", nullptr, nullptr, "CRAIOVA", "TEOLOGIE",
         "BAPTISTĂ", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cal4Print f;
        f.setRow(f.d.t_clase, {{"profil", QString::fromUtf8(c.profile)},
                               {"specializare", QString::fromUtf8(c.specialisation)}});
        if (c.trade)
            f.setTrade({{"nume meserie", QString::fromUtf8(c.trade)}, {"nume meserie cotor", QString::fromUtf8(c.tradeStub)}});
        else
            f.setRow(f.d.t_elevi, {{"cod meserie", 0}});
        // Our own locality takes part in the choice: the same orthodox specialisation gives ADMIS
        // at BUZĂU and the ordinary split with CANTOR at BRAŞOV.
        f.set({{"loc scoala", QString::fromUtf8(c.ourLocality)}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("niv_cal1_s")->text, QString::fromUtf8(c.line1));
        EXPECT_EQ(l.item("niv_cal_d_0")->text, QString::fromUtf8(c.line1));
        EXPECT_EQ(l.item("niv_cal2_s")->text, QString::fromUtf8(c.line2));
        EXPECT_EQ(l.item("niv_cal_d")->text, QString::fromUtf8(c.line2));
        EXPECT_EQ(l.item("niv_cal_s")->text, QString::fromUtf8(c.declaredStub));
        EXPECT_EQ(l.item("niv_cal1_d")->text, QString::fromUtf8(c.declared));
        EXPECT_EQ(l.item("niv_cal2_d")->text, "");
        // Nothing of the qualification is ever asked for.
        EXPECT_EQ(r.missing, "");
    }
}

// Sex and marriage choose among three honorifics, with marriage telling the two feminine ones
// apart. The personal code and the issue date are suppressed by disabling their items, not by
// clearing the texts, so the checks look at the enabled flag. Neither suppression, nor an empty
// domain, adds a line to the missing list.
TEST(Cal4FrontFill, HonorificCnpIssueDateAndTheDomainBars)
{
    struct Case {
        const char* sex;
        bool married;
        const char* cnpdanu;
        bool printDate;
        const char* domain;
        const char* honorific;
        bool cnpPrinted;
    } cases[] = {
        {"M", false, "DA", true, "MECANICA", "omnului", true},
        {"F", true, "DA", true, "", "oamnei", true},
        {"F", false, "NU", false, "", "omnişoarei", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + c.cnpdanu + c.domain);
        Cal4Print f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}, {"cnpdanu", c.cnpdanu}});
        f.setRow(f.d.t_cal4, {{"data", c.printDate}});
        f.setRow(f.d.t_clase, {{"domeniu", c.domain}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("dl_s")->text, QString::fromUtf8(c.honorific));
        EXPECT_EQ(l.item("dl_d")->text, QString::fromUtf8(c.honorific));
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(l.item(QString("c%1s").arg(k))->enabled, c.cnpPrinted);
            EXPECT_EQ(l.item(QString("c%1d").arg(k))->enabled, c.cnpPrinted);
        }
        for (const char* item : {"an1_s", "an1_d", "luna_s", "luna_d", "zi_s", "zi_d"})
            EXPECT_EQ(l.item(item)->enabled, c.printDate) << item;
        // The completion year is not part of the issue date and stays on when the date is switched
        // off.
        EXPECT_TRUE(l.item("an2_s")->enabled);
        // The domain line is struck through on both parts only without a
        // domain; the second pair of bars never prints.
        const bool struck = QByteArray(c.domain).isEmpty();
        const struct {
            const char* name;
            double x, y;
            bool prints;
            double lift;  // the stub's go up with the stub
        } bars[] = {{"linia1", 22.5, 90, true, kFrontStub - 0.5}, {"linia3", 129, 95, true, 0},
                    {"linia2", 33, 152.5, false, kFrontStub - 0.5}, {"linia4", 139, 148, false, 0}};
        // Places are checked for disabled bars too, so a bar that is off still has to be set up.
        // With a lift of 2, linia1 stands at 90 - 2 = 88 and linia2 at 152.5 - 2 = 150.5, while
        // the body's two bars keep their millimetres.
        for (const auto& b : bars) {
            EXPECT_EQ(l.item(b.name)->enabled, b.prints && struck) << b.name;
            EXPECT_NEAR(l.item(b.name)->left, b.x, 1e-9) << b.name;
            EXPECT_NEAR(l.item(b.name)->top, b.y - b.lift, 1e-9) << b.name;
        }
        EXPECT_EQ(r.missing, "");
    }
}

// The issuing school's text joins name, locality and county; the settings decide whether the kinds
// are put in and whether commas separate the parts. For Bucharest the stored county kind is left
// out, and the empty locality kind still leaves its blank, hence the two blanks after SCOALA. The
// second half of the test checks the completed and exam schools for code 0 and for unknown codes.
TEST(Cal4FrontFill, TheIssuingSchoolsTextAndSchoolsByCode)
{
    struct Case {
        const char* what;
        qint64 code;  // 0 ours, 1 the graduated school, -1 a code no school has
        bool loca, commaLoca, jud, commaJud;
        const char* schoolLocality;
        const char* schoolKind;
        const char* text;
    } cases[] = {
        // The level-3 front's wording (its own tests hold the other cases).
        {"ours with our kinds", 0, true, true, true, true, "BALS", "oraşul",
         "LICEUL NOSTRU, municipiul CRAIOVA, judeţul DOLJ"},
        {"another, its own kinds", 1, true, false, true, false, "BALS", "oraşul", "SCOALA oraşul BALS judeţul OLT"},
        {"Bucharest: no county kind", 1, true, false, true, true, "BUCUREȘTI", "", "SCOALA  BUCUREȘTI, OLT"},
        {"a code no school has", -1, true, true, true, true, "BALS", "oraşul", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Cal4Print f;
        f.set({{"bis:loca", c.loca}, {"bis:virgula_loca", c.commaLoca}, {"bis:jud", c.jud},
               {"bis:virgula_jud", c.commaJud}});
        f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.schoolLocality)},
                                  {"tip_localitate", QString::fromUtf8(c.schoolKind)}});
        // The case table cannot know the stored codes, so its 1 and -1 are translated here. Adding
        // 100 passes both schools the fixture stores; 0 goes through unchanged.
        const qint64 code = c.code == 1 ? f.graduated : c.code == -1 ? f.graduated + 100 : 0;
        f.setRow(f.d.t_cal4, {{"cod scoala elib", code}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_s1").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("sc_abs_d1").text, QString::fromUtf8(c.text));
    }
    // Ours for the code 0: the settings' name, place and fiscal code.
    {
        Cal4Print f;
        f.setRow(f.d.t_cal4, {{"cod scoala absolvita", 0}, {"cod scoala examen", 0}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loca2_d").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud_s").text, "DOLJ");
        // Our seven-digit code leaves three boxes empty on the left, which shows that the
        // settings' code is aligned in the same way as a school's.
        EXPECT_EQ(boxRowText(*r.layout, "s%1d", 10), "...4417214");
        EXPECT_EQ(r.layout->at("sc_ex2_d").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loc1_d").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud1_s").text, "DOLJ");
        EXPECT_EQ(r.missing, "");
    }
    // Codes no school has: nothing of them prints (not the last school of
    // the table), and their places are asked for.
    Cal4Print f;
    f.setRow(f.d.t_cal4, {{"cod scoala absolvita", f.exam + 50}, {"cod scoala examen", f.exam + 51}});
    const FillResult r = f.front();
    for (const char* item : {"sc_abs1_s", "sc_abs_d", "loc_s", "loca2_d", "jud_s", "jud_d", "sc_ex_s", "sc_ex2_d",
                             "loc1_s", "loc1_d", "jud1_s", "jud1_d"})
        EXPECT_EQ(r.layout->at(item).text, "") << item;
    EXPECT_EQ(boxRowText(*r.layout, "s%1s", 10), "..........");
    // A missing school is reported through its locality and county only; its name and fiscal code
    // stay empty without a line of their own.
    EXPECT_EQ(r.missing,
              "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n");
}

// The list is compared as one string, so order, wording and line ends all count. Several fields
// are emptied on purpose without appearing in it: trade, domain, profile and filiera may be blank.
// The exam year 20 counts as missing, since it has only the century and not the two digits that
// get printed.
TEST(Cal4FrontFill, MissingFieldsExactlyAndInOrder)
{
    Cal4Print f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}, {"cod meserie", 0}});
    f.setRow(f.d.t_clase, {{"domeniu", ""}, {"profil", ""}, {"filiera", ""}});
    f.setSchool(f.graduated, {{"loc scoala", ""}, {"jud scoala", ""}});
    f.setSchool(f.exam, {{"loc scoala", ""}, {"jud scoala", ""}});
    f.setRow(f.d.t_cal4, {{"sesiune examen", ""}, {"an examen", "20"}, {"cod comisie", 0}, {"nr inreg", ""}});
    const FillResult r = f.front();
    // A suppressed CNP that is missing is still asked for.
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nScoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\nSESIUNE EXAMEN\nAN EXAMEN\n"
              "Comisii : PRESEDINTE COMISIE\nNUMAR INREGISTRARE\n");
    EXPECT_EQ(text_lucru, r.missing);
    // From here on model::dm points at g, because the newer fixture's constructor replaced the
    // pointer. Another fill through f would read g's data.
    Cal4Print g;
    g.setRow(g.d.t_cal4, {{"sesiune examen", ""}});
    EXPECT_EQ(g.front().missing, "SESIUNE EXAMEN\n");
}

// Sizes run 6, 7, 5 in turn, so neighbouring settings never share a value and an item wired to the
// next setting fails. The test first changes one setting at a time, then sets all of them together
// with the bold flag, and last takes the flag away again.
TEST(Cal4FrontFill, FontSizesFromTheDocumentSettingsAndBoldByTheFlag)
{
    Cal4Print f;
    f.setTrade({{"nume meserie", "TEHNICIAN IN AUTOMATIZARI INDUSTRIALE"}});
    struct Case {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"cal4 nume s", 6, {"nume1_s", "nume2_s"}},
        {"cal4 nume d", 7, {"nume_d"}},
        {"cal4 ciclul s", 5, {"absolvit_s"}},
        {"cal4 ciclul d", 6, {"absolvit_d"}},
        {"cal4f_an_s", 7, {"an2_s"}},
        {"cal4 sc abs s", 5, {"sc_abs1_s", "sc_abs2_s"}},
        {"cal4 sc abs d", 6, {"sc_abs_d"}},
        {"cal4 f loc s", 7, {"loc_s"}},
        {"cal4 f loc d", 5, {"loca1_d", "loca2_d"}},
        {"cal4 f jud s", 6, {"jud_s"}},
        {"cal4 f jud d", 7, {"jud_d"}},
        {"cal4f_filiera_s", 5, {"filiera_s"}},
        {"cal4 filf", 6, {"filiera_d"}},
        {"cal4 f profil s", 7, {"profil_s"}},
        {"cal4 f profil d", 5, {"profil_d"}},
        {"cal4 dom s", 6, {"spec1_s", "spec_s"}},
        {"cal4 dom d", 7, {"spec_d", "spec1_d", "spec2_d"}},
        {"cal4 mes s", 5, {"niv_cal1_s", "niv_cal2_s"}},
        {"cal4 mes d", 6, {"niv_cal_d_0", "niv_cal_d"}},
        {"cal4_sc_elib_s", 7, {"sc_abs_s1"}},
        {"cal4_sc_elib_d", 5, {"sc_abs_d1"}},
        {"cal4 f ses s", 6, {"sesiune_s"}},
        {"cal4 f ses d", 7, {"sesiune_d"}},
        {"cal4 sc ex s", 5, {"sc_ex_s"}},
        {"cal4 sc ex d", 6, {"sc_ex1_d", "sc_ex2_d"}},
        {"cal4 f loc1 s", 7, {"loc1_s"}},
        {"cal4 f loc1 d", 5, {"loc1_d"}},
        {"cal4 f jud1 s", 6, {"jud1_s"}},
        {"cal4 f jud1 d", 7, {"jud1_d"}},
        {"cal4f_declarat_s", 5, {"niv_cal_s"}},
        {"cal4f_declarat_d", 6, {"niv_cal1_d", "niv_cal2_d"}},
        {"cal4 f pres s", 7, {"pres_s"}},
        {"cal4_f_pres_d", 5, {"pres_d"}},
    };
    // One setting at a time, at a size every text fits: its own items take
    // it, no other item does.
    expectEachSizeOnItsItems(
        sizeTable(cases, QStringLiteral("bis:")), [&](const QString& n, int v) { f.set({{n.toLatin1().constData(), v}}); }, [&] { return f.front(); });
    // Now all settings apply together, which catches one setting overriding another's items. The
    // name is built in a temporary string that lives until the call ends.
    for (const Case& c : cases) f.set({{(std::string("bis:") + c.setting).c_str(), c.size}});
    f.set({{"bis:boldf cal4", true}});
    const FillResult r = f.front();
    for (const Case& c : cases)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item;
    const Layout design = Tcal4f();
    // These items belong to no size setting, so they must still have the size of the untouched
    // design after every setting has been changed.
    for (const char* kept : {"dl_s", "an2_d", "an_s", "nr_d", "zi_s", "luna_d", "c1d", "s3s", "rod"})
        EXPECT_DOUBLE_EQ(r.layout->at(kept).font.size, design.item(kept)->font.size) << kept;
    // Bold on every label; the italic ones stay italic.
    for (const Item* it : r.layout->allItems())
        if (it->isText()) {
            EXPECT_TRUE(it->font.bold) << it->name.toStdString();
        }
    EXPECT_TRUE(r.layout->at("sc_abs_d").font.italic);
    f.set({{"bis:boldf cal4", false}});
    // With the flag off, labels go back to the weight the design gives them: sc_abs_d is plain
    // again and nume_d stays bold. The flag adds bold and never removes it.
    const FillResult plain = f.front();
    EXPECT_FALSE(plain.layout->at("sc_abs_d").font.bold);
    EXPECT_TRUE(plain.layout->at("nume_d").font.bold);  // bold by design
}

// ---------------------------------------------------------------- the back

namespace {

// Widths of the back's strike lines in millimetres, the same on every route. The PDF test looks a
// width up here by name and uses the result without checking it, so a line listed in its cases
// must also be listed here.
struct StrikeAt {
    const char* name;
    double width;
};
const StrikeAt strikes[] = {
    {"linia1_s", 106.1}, {"linia2_s", 25.1}, {"linia3_s", 106.1}, {"linia4_s", 25.1},
    {"linia1_d", 42.1},  {"linia2_d", 16.7}, {"linia3_d", 42.1},  {"linia4_d", 16.7},
};

// Left: the body's back; right: the stub's, lifted by the back's offset.
struct BackRow {
    const char* body;
    double xs, ys;
    const char* stub;
    double xd, yd;
    const char* text;
    const char* stubText = nullptr;  // the body's when null
};

}  // namespace

// Fills the back for both routes from the same row and compares the PDF. Rows common to both come
// first, then the route's own results. The two routes also place linia2 and linia4 differently:
// linia2_s stands at 61 on the technological route, across test 2, and at 66 on the vocational
// one.
TEST(Cal4BackFill, EachRouteWhereTheBlankHasItInThePdf)
{
    const BackRow common[] = {
        {"sc_ex_s", 37, 28.5, "sc_ex_d", 214, 30, "CENTRUL"},
        {"loc_s", 40, 32.5, "loc_d", 212, 33, "SLATINA"},
        {"jud_s", 108, 32, "jud_d", 195, 36.5, "ARGES"},
        {"sesiune_s", 32, 36, "sesiune_d", 227, 36.5, "IUNIE"},
        {"an_s", 74, 36, "an_d", 257, 36.5, "24"},
        {"disc1_s", 17, 54, "disc1_d", 197, 55.5, "PRACTICA"},
        {"disc2_s", 17, 59, "disc2_d", 197, 59.5, "PROIECT"},
        {"pres_s", 26, 123, "pres_d", 205, 118, "IONESCU"},
        {"secr_s", 106, 127, "secr_d", 235, 125, "VASILE"},
    };
    // Technological, test 2 without points: its cells struck through.
    const BackRow technological[] = {
        {"nota1_s", 131, 54, "nota1_d", 241, 54, "92 PUNCTE"},
        {"nota3_s", 131, 64.5, "nota3_d", 241, 64, "BINE (88 PUNCTE)", "BINE"},
        {nullptr, 0, 0, "nota31_d", 241, 66, nullptr, "(88 PUNCTE)"},
        {"media_s", 131, 69, "media_d", 241, 69.5, "ADMIS"},
    };
    const BackRow vocational[] = {
        {"nota1_s", 131, 54, "nota1_d", 241, 55.5, "9,50 (nouă 50%)"},
        {"nota2_s", 131, 59, "nota2_d", 241, 60, "7,25 (şapte 25%)"},
        {"media_s", 131, 68.5, "media_d", 241, 69, "ADMIS / 8,38 (opt 38%)"},
    };
    struct Case {
        const char* route;
        std::span<const BackRow> results;
        // Where each strike line stands, and whether it prints.
        std::vector<std::tuple<const char*, double, double, bool>> strikes;
    } cases[] = {
        {"tehno",
         technological,
         {{"linia1_s", 20, 66, true}, {"linia2_s", 135, 61, true}, {"linia3_s", 20, 61, false},
          {"linia4_s", 135, 57, false}, {"linia1_d", 196, 66, true}, {"linia2_d", 243, 61, true},
          {"linia3_d", 196, 61, false}, {"linia4_d", 243, 57, false}}},
        {"voca",
         vocational,
         {{"linia1_s", 20, 66, true}, {"linia2_s", 135, 66, true}, {"linia3_s", 20, 61, false},
          {"linia4_s", 135, 61, false}, {"linia1_d", 196, 66, true}, {"linia2_d", 243, 66, true},
          {"linia3_d", 196, 61, false}, {"linia4_d", 243, 61, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Cal4Print f;
        f.setRoute(c.route);
        // With no points for test 2 the technological run has a cell to strike through. The
        // vocational run gets the same change, and there the points make no difference.
        f.setRow(f.d.t_cal4, {{"puncte2", ""}, {"cal3", "BINE"}});
        f.set({{"bis:cal4 v note s", 7}, {"bis:cal4 v note d", 5}});
        const FillResult r = f.back();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        // No half millimetre is taken off here, unlike on the front. The scan also sits exactly on
        // the paper's corner, at minus the margins, without the front's extra 2 and 3 mm.
        EXPECT_DOUBLE_EQ(decalaj_cotor, kBackStub);
        EXPECT_NEAR(r.layout->page().setup.marginLeft, backMl, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, backMt, 1e-9);
        EXPECT_NEAR(r.layout->at("QRImage1").left, -backMl, 1e-9);
        EXPECT_NEAR(r.layout->at("QRImage1").top, -backMt, 1e-9);
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);

        const Layout design = Tcal4v();
        QList<Expected> expected;
        std::vector<BackRow> rows(std::begin(common), std::end(common));
        rows.insert(rows.end(), c.results.begin(), c.results.end());
        for (const BackRow& row : rows) {
            if (row.body)
                expected << expectation(design, row.body, QString::fromUtf8(row.text),
                                        QPointF(backMl + sx * row.xs, backMt + sy * row.ys));
            // The stub's place includes the lift: disc1_d at (197, 55.5) is expected at about 13 +
            // 195.55 = 208.55 and 21 + 56.09 - 3 = 74.09.
            expected << expectation(design, row.stub, QString::fromUtf8(row.stubText ? row.stubText : row.text),
                                    QPointF(backMl + sx * row.xd, backMt + sy * row.yd - kBackStub));
        }
        TempDir dir;
        const QString pdf = pdfOf(r, dir, "cal4v.pdf");
        expectPage(pdf, expected, true);

        // The strike lines at their millimetres, moved by the margins; the
        // stub's (the _d lines) lifted with the labels they strike.
        QString error;
        const QImage page = pdfPageImage(pdf, 0, 200, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // The lines' own millimetres are not scaled, so the layout must hold them as listed, less
        // the lift on the stub; the margins come in only on the paper. A line that is off is
        // checked for its place but not looked for in the image.
        for (const auto& [name, x, y0, on] : c.strikes) {
            const Item& line = r.layout->at(name);
            const double y = y0 - (QByteArray(name).endsWith("_d") ? kBackStub : 0);
            EXPECT_EQ(line.enabled, on) << name;
            EXPECT_NEAR(line.left, x, 1e-9) << name;
            EXPECT_NEAR(line.top, y, 1e-9) << name;
            const double width = std::find_if(std::begin(strikes), std::end(strikes), [&](const StrikeAt& s) {
                                     return QByteArray(s.name) == name;
                                 })->width;
            EXPECT_NEAR(line.width, width, 1e-9) << name;
            if (on) {
                EXPECT_GT(darkShare(page, QPointF(backMl + x, backMt + y), width), 0.9) << name;
            }
        }
    }
}

// Tests 1 and 2 print their points alone, and the strike lines follow from that: linia4 crosses
// out test 1's points cell when it is empty and linia2 does so for test 2. Test 3 prints its
// qualifier with the points in brackets, in one item on the body and in two on the stub. Points of
// a single blank count as none.
TEST(Cal4BackFill, TheTechnologicalRoutesPointsAndStrikeLines)
{
    struct Case {
        const char* points1;
        const char* points2;
        const char* qualifier3;
        const char* points3;
        const char* nota1, *nota2, *nota3s, *nota3d, *nota31d;
        bool line4, line2;  // struck: test 1's points cell, test 2's
    } cases[] = {
        {"92", "85", "FOARTE BINE", "88", "92 PUNCTE", "85 PUNCTE", "FOARTE BINE (88 PUNCTE)", "FOARTE BINE",
         " (88 PUNCTE)", false, false},
        {"", "85", "BINE", "70", "", "85 PUNCTE", "BINE (70 PUNCTE)", "BINE", " (70 PUNCTE)", true, false},
        {"92", "", "BINE", "70", "92 PUNCTE", "", "BINE (70 PUNCTE)", "BINE", " (70 PUNCTE)", false, true},
        // No points for the third test: no empty brackets after its qualifier.
        {"", "", "", "", "", "", "", "", "", true, true},
        {"", "", "BINE", " ", "", "", "BINE", "BINE", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.points1) + "|" + c.points2 + "|" + c.points3);
        Cal4Print f;
        f.setRow(f.d.t_cal4, {{"puncte1", c.points1}, {"puncte2", c.points2}, {"cal3", c.qualifier3},
                              {"puncte3", c.points3}, {"media cal", "RESPINS"}});
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nota1_s")->text, c.nota1);
        EXPECT_EQ(l.item("nota1_d")->text, c.nota1);
        EXPECT_EQ(l.item("nota2_s")->text, c.nota2);
        EXPECT_EQ(l.item("nota2_d")->text, c.nota2);
        EXPECT_EQ(l.item("nota3_s")->text, c.nota3s);
        EXPECT_EQ(l.item("nota3_d")->text, c.nota3d);
        // The stub's brackets begin with a blank that is part of the item's text; the PDF
        // comparison above expects the same words without it.
        EXPECT_EQ(l.item("nota31_d")->text, c.nota31d);
        EXPECT_EQ(l.item("media_s")->text, "RESPINS");
        EXPECT_EQ(l.item("media_d")->text, "RESPINS");
        for (const char* part : {"_s", "_d"}) {
            EXPECT_EQ(l.item(QString("linia4") + part)->enabled, c.line4) << part;
            EXPECT_EQ(l.item(QString("linia2") + part)->enabled, c.line2) << part;
            EXPECT_TRUE(l.item(QString("linia1") + part)->enabled) << part;
            EXPECT_FALSE(l.item(QString("linia3") + part)->enabled) << part;
        }
        EXPECT_EQ(r.missing, "");
    }
}

// Marks are rounded to two decimals before the wording is chosen, so 9.996 becomes 10 (zece), and
// a ten carries no decimals. The result and the average are joined by a slash only when both
// exist; otherwise the one that exists stands alone. An average with decimals puts media_d at 69,
// while a ten or no average puts it at 70; media_s does not move.
TEST(Cal4BackFill, TheVocationalRoutesMarksAndAverageInWords)
{
    struct Case {
        QVariant mark1, average;
        const char* result;
        const char* mark1Text;
        const char* averageText;
        double averageTop;  // media_d's Y
    } cases[] = {
        {10, 10, "ADMIS (Excelent)", "10 (zece)", "ADMIS (Excelent) / 10 (zece)", 70},
        {9.996, 9.996, "", "10 (zece)", "10 (zece)", 70},
        {9.5, 9.5, "ADMIS (Foarte bine)", "9,50 (nouă 50%)", "ADMIS (Foarte bine) / 9,50 (nouă 50%)", 69},
        {7.25, 7.25, "", "7,25 (şapte 25%)", "7,25 (şapte 25%)", 69},
        {5, QVariant(), "RESPINS", "5,00 (cinci 00%)", "RESPINS", 70},
        {QVariant(), QVariant(), "", "0,00 (zero 00%)", "", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark1Text);
        Cal4Print f;
        f.setRoute("voca");
        f.setRow(f.d.t_cal4, {{"nota proba1", c.mark1}, {"media", c.average}, {"media cal", c.result}});
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nota1_s")->text, QString::fromUtf8(c.mark1Text));
        EXPECT_EQ(l.item("nota1_d")->text, QString::fromUtf8(c.mark1Text));
        EXPECT_EQ(l.item("media_s")->text, QString::fromUtf8(c.averageText));
        EXPECT_EQ(l.item("media_d")->text, QString::fromUtf8(c.averageText));
        EXPECT_NEAR(l.item("media_d")->top, sy * c.averageTop - kBackStub, 1e-9);
        EXPECT_NEAR(l.item("media_s")->top, sy * 68.5, 1e-9);
        // Points and the third test are not this route's.
        for (const char* none : {"nota3_s", "nota3_d", "nota31_d"}) EXPECT_EQ(l.item(none)->text, "") << none;
        // A mark left unset prints as 0: it is named before printing. An
        // unset average prints nothing, so it is not asked for.
        EXPECT_EQ(r.missing, c.mark1.isNull() ? "NOTA PROBA 1\n" : "");
    }
    Cal4Print f;
    f.setRoute("voca");
    f.setRow(f.d.t_cal4, {{"nota proba2", QVariant()}});
    EXPECT_EQ(f.back().missing, "NOTA PROBA 2\n");
    // The technological route prints points, never a mark.
    f.setRoute("tehno");
    f.setRow(f.d.t_cal4, {{"nota proba1", QVariant()}, {"media", QVariant()}});
    EXPECT_EQ(f.back().missing, "");
}

// An empty route and an unknown word are treated alike. The test names still print, but every
// result stays empty and all eight strike lines are on, at the places the vocational route uses.
// The missing list then names the route, so the user learns of it before printing.
TEST(Cal4BackFill, AClassWithoutARoutePrintsNoResultsAndAsksForIt)
{
    for (const char* route : {"", "altceva"}) {
        SCOPED_TRACE(route);
        Cal4Print f;
        f.setRoute(route);
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("disc1_s")->text, "PRACTICA");
        EXPECT_EQ(l.item("disc2_d")->text, "PROIECT");
        for (const char* none : {"nota1_s", "nota1_d", "nota2_s", "nota2_d", "nota3_s", "nota3_d", "nota31_d",
                                 "media_s", "media_d"})
            EXPECT_EQ(l.item(none)->text, "") << none;
        const struct {
            const char* name;
            double x, y;
        } first[] = {{"linia1_s", 20, 66},  {"linia2_s", 135, 66}, {"linia3_s", 20, 61},  {"linia4_s", 135, 61},
                     {"linia1_d", 196, 66}, {"linia2_d", 243, 66}, {"linia3_d", 196, 61}, {"linia4_d", 243, 61}};
        for (const auto& s : first) {
            EXPECT_TRUE(l.item(s.name)->enabled) << s.name;
            EXPECT_NEAR(l.item(s.name)->left, s.x, 1e-9) << s.name;
            // The lift is read from the global that back() has just set, so this check has to come
            // after the fill of the same fixture.
            EXPECT_NEAR(l.item(s.name)->top, s.y - (QByteArray(s.name).endsWith("_d") ? decalaj_cotor : 0), 1e-9)
                << s.name;
        }
        EXPECT_EQ(r.missing, cal4RouteMissingLine() + "\n");
    }
    // Case and blanks around the stored route do not count.
    Cal4Print f;
    f.setRoute(" VOCA");
    EXPECT_EQ(f.back().layout->at("nota1_s").text, "9,50 (nouă 50%)");
    // Both lines, the president's first.
    f.setRoute("");
    f.setRow(f.d.t_cal4, {{"cod comisie", 0}});
    EXPECT_EQ(f.back().missing, "PRESEDINTE COMISIE\n" + cal4RouteMissingLine() + "\n");
}

// Unlike the front, the back does not ask for the exam school's place or the exam year: with an
// unknown school and no year the items stay empty and the missing list does too. The rest of the
// test covers the commission and the items that are never filled on this side.
TEST(Cal4BackFill, ExamSchoolYearCommissionAndWhatNeverPrints)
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
        Cal4Print f;
        f.setRow(f.d.t_cal4, {{"cod scoala examen", c.code == -1 ? f.exam + 40 : c.code}, {"an examen", c.year}});
        const FillResult r = f.back();
        for (const char* part : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("sc_ex") + part).text, c.school);
            EXPECT_EQ(r.layout->at(QString("loc") + part).text, c.locality);
            EXPECT_EQ(r.layout->at(QString("jud") + part).text, c.county);
            EXPECT_EQ(r.layout->at(QString("an") + part).text, c.yearPrinted);
        }
        EXPECT_EQ(r.missing, "");
    }
    // The commission the row names, whatever row the table is on.
    Cal4Print f;
    // Puts the table on the commission that the student does not have. The fill must still find
    // the right one by its code.
    f.d.t_comisii.first();
    FillResult r = f.back();
    EXPECT_EQ(r.layout->at("secr_s").text, "VASILE");
    EXPECT_EQ(r.layout->at("pres_d").text, "IONESCU");
    // The competences, qualification, number and date have places on the
    // blank but never print here, whatever the row holds.
    QStringList never = {"disc3_s", "disc3_d", "nota11_d", "nota21_d", "media1_s", "media1_d", "spec1_s", "spec2_s",
                         "spec1_d", "spec2_d",  "profil_s", "profil_d", "nr_s",   "nr_d",     "an1_s",    "an1_d",
                         "luna_s",  "luna_d",  "zi_s",     "zi_d"};
    for (int k = 1; k <= 40; ++k) never << QString("QRLabel%1").arg(k);
    for (const QString& n : never) EXPECT_EQ(r.layout->at(n).text, "") << n.toStdString();
    TempDir dir;
    // The page itself is searched as well, so a value printed through an item not listed above
    // would also be found. All four words are stored in the fixture's rows.
    const PdfText pdf = pdfText(pdfOf(r, dir, "v.pdf"));
    for (const char* absent : {"ORAL", "1234", "IULIE", "MECANICA"}) EXPECT_TRUE(pdf.find(absent).isEmpty()) << absent;
    // Without a president only he is asked for, the secretary never.
    ASSERT_TRUE(f.d.t_comisii.locate("cod", f.commission));
    f.setRow(f.d.t_comisii, {{"presedinte", ""}, {"secretar", ""}});
    r = f.back();
    EXPECT_EQ(r.missing, "PRESEDINTE COMISIE\n");
    EXPECT_EQ(text_lucru, "PRESEDINTE COMISIE\n");
}

// The back's counterpart to the front's font test, followed by the stub offset. The offset is 0
// during the size checks and 2 for the last fill, so the two layouts differ in height on the stub
// alone.
TEST(Cal4BackFill, FontSizesBoldAndTheStubOffset)
{
    Cal4Print f;
    struct Case {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"cal4 sc ex s v", 6, {"sc_ex_s"}},
        {"cal4 sc ex d v", 7, {"sc_ex_d"}},
        {"cal4 v loc s", 5, {"loc_s"}},
        {"cal4 v loc d", 6, {"loc_d"}},
        {"cal4 v jud s", 7, {"jud_s"}},
        {"cal4 v jud d", 5, {"jud_d"}},
        {"cal4 v ses s", 6, {"sesiune_s"}},
        {"cal4 v ses d", 7, {"sesiune_d"}},
        {"cal4 probe s", 5, {"disc1_s", "disc2_s"}},
        {"cal4 probe d", 6, {"disc1_d", "disc2_d"}},
        {"cal4 v note s", 7, {"nota1_s", "nota2_s", "nota3_s", "media_s"}},
        {"cal4 v note d", 5, {"nota1_d", "nota2_d", "nota3_d", "nota31_d", "media_d"}},
        {"cal4v pres s", 6, {"pres_s"}},
        {"cal4v pres d", 7, {"pres_d"}},
        {"cal4v secr s", 5, {"secr_s"}},
        {"cal4v secr d", 6, {"secr_d"}},
    };
    f.set({{"bis:cal4 v cotor", 0}});
    expectEachSizeOnItsItems(
        sizeTable(cases, QStringLiteral("bis:")), [&](const QString& n, int v) { f.set({{n.toLatin1().constData(), v}}); }, [&] { return f.back(); });
    for (const Case& c : cases) f.set({{(std::string("bis:") + c.setting).c_str(), c.size}});
    f.set({{"bis:bold cal4", true}, {"bis:cal4 v cotor", 0}});
    const FillResult r = f.back();
    for (const Case& c : cases)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item;
    EXPECT_DOUBLE_EQ(r.layout->at("an_s").font.size, 11);
    EXPECT_DOUBLE_EQ(r.layout->at("an_d").font.size, 8);
    for (const Item* it : r.layout->allItems())
        if (it->isText()) {
            EXPECT_TRUE(it->font.bold) << it->name.toStdString();
        }
    // A stored 0 means no lift at all on the back; the front would give -0.5 here.
    EXPECT_EQ(decalaj_cotor, 0);
    // A stub offset lifts every _d label and strike line by itself and
    // nothing else.
    f.set({{"bis:cal4 v cotor", 2}});
    const FillResult lifted = f.back();
    for (const Item* it : r.layout->allItems()) {
        // Only labels and strike lines are compared, since other items, such as the scan, do not
        // follow the rule for the _d suffix.
        if (!it->isText() && !it->name.startsWith("linia")) continue;
        if (it->isText() && it->left == 0 && it->top == 0) continue;  // never placed: always empty
        const bool stub = it->name.endsWith("_d");
        EXPECT_NEAR(it->top - lifted.layout->at(it->name).top, stub ? 2 : 0, 1e-9) << it->name.toStdString();
        EXPECT_NEAR(it->left, lifted.layout->at(it->name).left, 1e-9) << it->name.toStdString();
    }
    EXPECT_NEAR(lifted.layout->at("disc1_d").top, sy * 55.5 - 2, 1e-9);
}

// ---------------------------------------------------------------- the commands

TEST(Cal4Prints, PreviewAndPrintBothSidesThroughTheCommands)
{
    Cal4Print f;
    PrintRegistry registry;
    registerQualification4Prints(registry);
    CommandSession s;
    s.code = "c4";
    const PrintContext c = s.context(&f.d.t_elevi, &f.d.t_clase);

    previewFront(registry, c);
    previewBack(registry, c);
    EXPECT_EQ(s.previews, 2);
    EXPECT_TRUE(s.asked.isEmpty()) << s.asked.join("|").toStdString();

    // Each print needs one answer ready before it is called, so the yes is supplied anew for the
    // second side.
    s.answers = {true};
    printFront(registry, c);
    s.answers = {true};
    printBack(registry, c);
    EXPECT_EQ(s.prints, 2);
    EXPECT_EQ(s.asked, QStringList({printConfirmation("DIPLOMA", Side::Front, "POPESCU ANA"),
                                    printConfirmation("DIPLOMA", Side::Back, "POPESCU ANA")}));

    // Missing data: asked first; No shows nothing.
    s.asked.clear();
    f.setRow(f.d.t_cal4, {{"nr inreg", ""}, {"cod comisie", 0}});
    // The missing route concerns the back only: the front's question below does not mention it.
    // The president is named on both sides, but with the table's name in front only on the front.
    f.setRoute("");
    s.answers = {false};
    previewFront(registry, c);
    s.answers = {false};
    previewBack(registry, c);
    // The count still stands at 2 from the first two previews, so the refused ones have shown
    // nothing.
    EXPECT_EQ(s.previews, 2);
    EXPECT_EQ(s.asked,
              QStringList({missingFieldsQuestion("Comisii : PRESEDINTE COMISIE\nNUMAR INREGISTRARE\n"),
                           missingFieldsQuestion("PRESEDINTE COMISIE\n" + cal4RouteMissingLine() + "\n")}));
}

// Width and height are divisors of the scale factors, so a 0 has no usable result. Both sides must
// throw before a layout is returned, and each field is tested alone so that checking only one of
// them is not enough.
TEST(Cal4Prints, ACalibrationWithoutSizeIsRefused)
{
    for (const char* field : {"Width", "Height"}) {
        SCOPED_TRACE(field);
        Cal4Print f;
        f.set({{field, 0}});
        EXPECT_THROW(f.front(), ReportError);
        EXPECT_THROW(f.back(), ReportError);
    }
}

}  // namespace vel::test
