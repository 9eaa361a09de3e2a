// The level-5 certificate printed on its blank, front and back: every item
// where the blank has it in the PDF, with a calibration and offsets away from
// the reference; the splits, schools, level and document code of the front;
// the marks in words, the result formats and models of the back; the
// missing-fields lists; and both sides through the print commands.

#include <gtest/gtest.h>

#include <QFile>

#include "datamodel/dm_fixture.h"
#include "documents/level5/R_splf.h"
#include "documents/level5/R_splv.h"
#include "documents/level5/register_prints.h"
#include "documents/placement_probe.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "printing/text_rules.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::level5;

namespace {

// The calibration for a blank that measures 272 by 188 with its corner at 8.5 and 11. None of the
// four equals the front's reference of 270, 190, 23.5 and 21.5, so a fill that drops a factor or a
// margin misses the expected places.
constexpr double kWidth = 272, kHeight = 188, kLeft = 8.5, kTop = 11;
// Factors from the table's millimetres to the paper's: sx = 270 / 272 = 0.9926 and sy = 190 / 188
// = 1.0106. A value of 100 thus lands at 99.26 across and at 101.06 down. One factor is below 1
// and the other above, so swapping them shows.
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
// Offsets set for the front alone; the back has its own below. The values differ on the two sides,
// so a fill that reads the other side's setting puts its items in the wrong place.
constexpr double kFrontLeft = 1.5, kFrontTop = -1, kFrontStub = 2.5;
constexpr double kBackLeft = -0.5, kBackTop = 2, kBackStub = 3;
constexpr double frontMl = 23.5 - kLeft + kFrontLeft, frontMt = 21.5 - kTop + kFrontTop;
// The back's margins come to 24 - 8.5 - 0.5 = 15 and 12.5 - 11 + 2 = 3.5. Its reference corner is
// 24 and 12.5, not the front's 23.5 and 21.5, so the two sides cannot share one margin formula.
constexpr double backMl = 24 - kLeft + kBackLeft, backMt = 12.5 - kTop + kBackTop;

// A girl of a post-secondary class who graduated another school, took the
// exam at a third, with three tests, and gets the certificate from ours;
// her class's trade and her commission by code.
struct SplPrint : DmRulesFixture {
    // Codes of the rows the constructor adds. Tests use them to locate a row before changing it or
    // to point the form at another one. The code 0 in the form means our own school, which has no
    // row in the schools table.
    qint64 cls = 0, student = 0, graduated = 0, exam = 0, commission = 0, trade = 0;

    // Leaves a complete certificate: with these rows and settings neither side reports a missing
    // field. Each test then spoils only what it is about, so a value emptied here would add lines
    // to the missing lists compared exactly below.
    SplPrint()
    {
        // The fills take no arguments and reach the tables through this global, so it must be set
        // before front() or back() is called. The fixture built last owns it.
        model::dm = &d;
        // Global too, and the front fill changes it to the class's code, here from "c5" to "pl".
        // Setting it again in each fixture keeps one case from inheriting the code the case before
        // it left behind.
        cod_document = "c5";
        // The name of our school comes from this global, while its place and fiscal code come from
        // the settings written at the end of the constructor.
        scoala_noastra = "SCOALA POSTLICEALA NOASTRA";
        // Added first and not used by the class: a fill that takes the first trade instead of the
        // one with the class's code prints BUCATAR and fails. The commission ALTUL / ALTA below
        // serves the same purpose.
        addRow("meserii", {{"nume meserie", "BUCATAR"}}, &d.diverse);
        trade = addRow("meserii", {{"nume meserie", "TEHNICIAN IN TURISM"}}, &d.diverse);
        cls = addRow("clase", {{"clasa", "PL1"}, {"nivel", "SPL"}, {"sort", 1300}, {"domeniu", "TURISM SI ALIMENTATIE"},
                               {"cod meserie", trade}, {"Sort2", "pl"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ANA MARIA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2023"}, {"cnpdanu", "DA"},
                                   {"Sort2", "pl"}});
        // The locality has a blank and is long enough to be split over the body's two lines, and
        // the eight-digit fiscal code leaves two of the ten boxes empty, so the default row
        // already exercises the split and the bars.
        graduated = addRow("scoli", {{"nume scoala", "SCOALA"}, {"loc scoala", "RAMNICU VALCEA"},
                                     {"jud scoala", "VALCEA"}, {"cif", "12345678"}, {"tip_localitate", "municipiul"},
                                     {"tip_judet", "judeţul"}},
                           &d.diverse);
        // Differs from the graduated school in name, place and fiscal code, so printing one school
        // in the other's fields is noticed.
        exam = addRow("scoli", {{"nume scoala", "CENTRUL"}, {"loc scoala", "SLATINA"}, {"jud scoala", "OLT"},
                                {"cif", "999"}},
                      &d.diverse);
        addRow("comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
        commission = addRow("comisii", {{"presedinte", "IONESCU"}, {"secretar", "VASILE"}});
        // The one form row. The code 0 for the issuing school selects ours. The marks cover three
        // shapes: 9.5 with a fraction, 7 whole, and 10, which prints on a single line; their
        // average is 26.5 / 3 = 8.83.
        addRow("form", {{"cod elev", student}, {"cod scoala absolvita", graduated}, {"cod scoala examen", exam},
                        {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IULIE"},
                        {"an examen", "2024"}, {"nr inreg", "1234"}, {"an elib", "2024"}, {"luna elib", "IULIE"},
                        {"zi elib", "15"}, {"data", true}, {"proba2", true}, {"proba3", true},
                        {"nume proba1", "PRACTICA"}, {"nume proba2", "PROIECT"}, {"nume proba3", "ORAL"},
                        {"nota proba1", 9.5}, {"nota proba2", 7}, {"nota proba3", 10}, {"media", 8.83},
                        {"rezult_proba3", "BINE"}, {"rezult_proba2", "85"}});
        // Opens only the tables that are still closed, so that the fills, and the tests' locate
        // and setRow calls, find all of them ready.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_meserii,
                               &d.t_elevi, &d.t_form})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"spl f left", kFrontLeft},
             {"spl f top", kFrontTop}, {"spl f cotor", kFrontStub}, {"Spl v left", kBackLeft},
             {"Spl v top", kBackTop}, {"spl v cotor", kBackStub}, {"boldfata spl", false}, {"bold spl", false},
             {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"cif", "4417214"}, {"ro", false},
             {"conform", false}, {"bis:loca", false}, {"bis:jud", false}, {"bis:tip_localitate", "municipiul"},
             {"bis:tip_judet", "judeţul"}, {"bis:verso_cal5", "media"}, {"bis:verso_cal5_probe", "1"}});
    }
    // The tables die with the fixture, so the global must not keep pointing at them. It is
    // cleared, not restored to an earlier value: with two fixtures in one scope, the end of either
    // leaves no tables for the fills.
    ~SplPrint() { model::dm = nullptr; }

    // Moves the schools table to the row with this code and changes that row; without the locate,
    // the values would go to whichever school is current. A failed assertion here ends only the
    // helper, and the calling test runs on with the row unchanged.
    void setSchool(qint64 cod, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        ASSERT_TRUE(d.t_scoli.locate("cod", cod));
        setRow(d.t_scoli, values);
    }
    // The table holds two trades, so the class's one has to be located before its name is changed.
    void setTrade(const QString& name)
    {
        ASSERT_TRUE(d.t_meserii.locate("cod", trade));
        setRow(d.t_meserii, {{"nume meserie", name}});
    }
    // Each call fills a new layout from the current rows and settings, so a test may change data
    // and call again. Besides the result, a fill writes globals: text_lucru gets the missing list,
    // decalaj_cotor the stub offset, and the front also updates cod_document.
    FillResult front() { return CreareSplf(); }
    FillResult back() { return CreareSplv(); }
};

// A datum on the stub and on the body, with the text each prints.
struct FrontRow {
    // Null when the datum stands on the body only; likewise a null body means the stub alone has
    // it. The coordinates of the absent half are then zeros that are not read.
    const char* stub;
    // Millimetres of the unscaled table, before factors, margins and stub offset are applied.
    double xs, ys;
    const char* body;
    double xd, yd;
    // Null in a row with a stub item stands for the class's level text, which changes from case to
    // case and is passed to frontExpected.
    const char* stubText;
    const char* bodyText = nullptr;  // the stub's when null
};

// On the front the suffix _s marks the stub and _d the body. As an example, nume1_s at y = 52 is
// expected, with the constants above, at 9.5 + 1.0106 * 52 - 3.5 = 58.55 mm, where 3.5 is the stub
// setting 2.5 plus the fixed millimetre. The exam and issue years print as their last two digits,
// 24 for 2024.
const FrontRow frontRows[] = {
    {"dl_s", 11.5, 52.5, "dl_d", 117.5, 63, "omnişoarei"},
    {"nume1_s", 27.5, 52, "nume_d", 132, 62.5, "POPESCU", "POPESCU ANA MARIA"},
    {"nume2_s", 1, 56, nullptr, 0, 0, "ANA MARIA"},
    {"nivel_s", -5, 60, "nivel_d", 150, 68.5, nullptr},  // the class's level
    {"anabs_s", 68, 60, "anabs_d", 244, 68.5, "2023"},
    {"sc_abs_s", 4, 64, "sc_abs_d", 109, 74, "SCOALA"},
    {"loc1_s", 25, 77.5, "loc1_d", 219, 81.5, "RAMNICU VALCEA", "RAMNICU"},
    {nullptr, 0, 0, "loc11_d", 119, 87, nullptr, "VALCEA"},
    {"jud1_s", 15, 81.5, "jud1_d", 200, 87, "VALCEA"},
    {"spec_s_sus", 23, 86, "spec_d_sus", 125, 92.5, "TURISM SI ALIMENTATIE"},
    {"niv_cal_s_sus_0", 46, 90, "niv_cal_d_sus", 150, 98, "TEHNICIAN", "TEHNICIAN IN TURISM"},
    {"niv_cal_s_sus", 4, 94, nullptr, 0, 0, "IN TURISM"},
    {"sc_abs_s1", 22.5, 117, "sc_abs_d1", 126.5, 120, "SCOALA POSTLICEALA NOASTRA"},
    {"sesiune_s", 20.5, 130.5, "sesiune_d", 158, 130.5, "IULIE"},
    {"an1_s", 48, 130.5, "an1_d", 191, 131, "24"},
    {"sc_ex_s", 6, 134.5, "sc_ex2_d", 109, 136, "CENTRUL"},
    {"loc2_s", 27, 138.5, "loc2_d", 133, 142, "SLATINA"},
    {"jud2_s", 17, 142.5, "jud2_d", 208, 142, "OLT"},
    {"niv_cal_s", 7, 147.5, "niv_cal2_d", 133, 147, "TEHNICIAN IN TURISM"},
    {"spec_s", 25, 155, "spec_d", 132, 152, "TURISM SI ALIMENTATIE"},
    {"pres_s", 44.5, 164, "pres_d", 202.5, 163, "IONESCU"},
    {"nr_s", 11, 166, "nr_d", 118, 165.5, "1234"},
    {"an2_s", 29, 170, "an2_d", 143, 170.5, "24"},
    {"luna_s", 42, 170, "luna_d", 158, 170.5, "IULIE"},
    {"zi_s", 71, 170, "zi_d", 185, 170.5, "15"},
};

// Rows of single-character boxes: name pattern, number of boxes, first box's x and y, pitch,
// whether on the stub, and the characters. The text needs one character per box, with '.' for a
// box left empty, because it is indexed by box number. The fiscal code is right-aligned:
// "..12345678" fills boxes 3 to 10.
const Boxes frontBoxes[] = {
    {"c%1s", 13, 17, 100, 4.7, true, "2850230123456"},
    {"c%1d", 13, 121, 105.5, 4.8, false, "2850230123456"},
    {"s%1s", 10, 16.5, 71, 6.25, true, "..12345678"},
    {"s%1d", 10, 121, 81.5, 7.45, false, "..12345678"},
};

// Turns the two tables above into the texts and paper positions the PDF must show for one
// calibration. The stub argument is the whole lift, the setting plus one millimetre, so callers
// add the one themselves.
QList<Expected> frontExpected(const QString& level, double ml, double mt, double sxs, double sys, double stub)
{
    const Layout design = Tsplf();
    // Margins are added and the stub's lift subtracted after scaling, so neither is multiplied by
    // a factor. A positive lift moves the stub up, a negative one down.
    auto onPaper = [&](double x, double y, bool isStub) {
        return QPointF(ml + sxs * x, mt + sys * y - (isStub ? stub : 0));
    };
    QList<Expected> out;
    for (const FrontRow& r : frontRows) {
        // The body falls back to this text as well, so a null stubText gives the level on both
        // halves unless the row has a bodyText.
        const QString stubText = r.stubText ? QString::fromUtf8(r.stubText) : level;
        if (r.stub) out << expectation(design, r.stub, stubText, onPaper(r.xs, r.ys, true));
        if (r.body)
            out << expectation(design, r.body, r.bodyText ? QString::fromUtf8(r.bodyText) : stubText,
                               onPaper(r.xd, r.yd, false));
    }
    for (const Boxes& b : frontBoxes)
        for (int k = 1; k <= b.count; ++k) {
            // An empty box prints nothing, so there is no text to look for in the PDF.
            if (b.text[k - 1] == '.') continue;
            // Only the first box's place is scaled; the pitch is added in plain millimetres. The
            // 13th body box of the CNP is 12 * 4.8 = 57.6 mm right of the first whatever the
            // measured width.
            out << expectation(design, QString::fromLatin1(b.pattern).arg(k), QString(QChar(b.text[k - 1])),
                               onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0));
        }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- the front

TEST(SplFrontFill, EveryItemBoxAndBarWhereTheBlankHasItInThePdf)
{
    // A post-secondary and a foremen student away from the reference, and a
    // post-secondary one at it, where the margins are nil and every text
    // stands at the table's millimetres, the stub one millimetre higher.
    struct Case {
        const char* level;
        const char* code;
        const char* levelText;
        // The calibration and offsets of the case. The second gives margins of -2 + 23.5 - 20 =
        // 1.5 and 3.5 + 21.5 - 25 = 0, and its stub offset of -1.5 plus 1 makes a lift of -0.5,
        // which lowers the stub by half a millimetre.
        double width, height, left, top, offLeft, offTop, stub;
    } cases[] = {
        {"SPL", "pl", "ÎNVĂŢĂMÂNTUL POSTLICEAL", kWidth, kHeight, kLeft, kTop, kFrontLeft, kFrontTop, kFrontStub},
        {"SM", "sm", "ŞCOALA DE MAIŞTRI", 268, 193, 20, 25, -2, 3.5, -1.5},
        {"SPL", "pl", "ÎNVĂŢĂMÂNTUL POSTLICEAL", 270, 190, 23.5, 21.5, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The width is in the trace because two cases share the level SPL.
        SCOPED_TRACE(std::string(c.level) + " " + std::to_string(c.width));
        SplPrint f;
        f.setRow(f.d.t_clase, {{"nivel", c.level}});
        f.set({{"Width", c.width}, {"Height", c.height}, {"Left", c.left}, {"Top", c.top},
               {"spl f left", c.offLeft}, {"spl f top", c.offTop}, {"spl f cotor", c.stub}});
        const FillResult r = f.front();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        EXPECT_EQ(cod_document, c.code);
        // On the front the fill adds one millimetre to the stored stub offset. The back uses its
        // setting unchanged, which SplBackFill checks with the same global.
        EXPECT_DOUBLE_EQ(decalaj_cotor, c.stub + 1);
        const double ml = c.offLeft + 23.5 - c.left, mt = c.offTop + 21.5 - c.top;
        EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
        // The scan keeps the paper's corner while the data move.
        EXPECT_NEAR(r.layout->at("QRImage1").left, -ml, 1e-9);
        EXPECT_NEAR(r.layout->at("QRImage1").top, -mt, 1e-9);
        // The scan is placed but disabled, the same flag that keeps a suppressed CNP off the paper
        // further down.
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);

        TempDir dir;
        const QString pdf = pdfOf(r, dir, "splf.pdf");
        // Compares the finished PDF and not only the layout, so an error in margins that cancels
        // out inside the layout's own coordinates is still seen.
        expectPage(pdf, frontExpected(QString::fromUtf8(c.levelText), ml, mt, 270 / c.width, 190 / c.height, c.stub + 1),
                   true);

        // The bars over the two empty leading boxes, at their own
        // millimetres, a whole pitch per box; the stub's lifted with its boxes.
        QString error;
        const QImage page = pdfPageImage(pdf, 0, 200, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // The code fills eight of ten boxes, so the body's bar is 2 * 7.45 = 14.9 mm long and the
        // stub's 2 * 6.25 = 12.5 mm. Both start at margin plus plain millimetres, with no sx or
        // sy, and at least nine tenths of that length must be dark.
        EXPECT_GT(darkShare(page, QPointF(ml + 117.5, mt + 83.5), 2 * 7.45), 0.9);
        EXPECT_GT(darkShare(page, QPointF(ml + 14, mt + 72 - (c.stub + 1)), 2 * 6.25), 0.9);
    }
}

// A bar strikes out the empty leading boxes, so its length is their number times the pitch: "7"
// leaves nine, giving 9 * 7.45 = 67.05 mm on the body and 9 * 6.25 = 56.25 mm on the stub. An
// empty code strikes all ten.
TEST(SplFrontFill, FiscalCodeRightAlignedWithBarsOfWholePitches)
{
    struct Case {
        const char* cif;
        bool ro;
        const char* boxes;  // '.' empty
        double bodyBar, stubBar;
        // The prefix follows the "ro" setting alone, so it prints even when the school has no
        // fiscal code.
        const char* prefix;
    } cases[] = {
        {"12345678", false, "..12345678", 14.9, 12.5, ""},
        {"12345678", true, "..12345678", 14.9, 12.5, "RO"},
        {"", false, "..........", 74.5, 62.5, ""},
        {"", true, "..........", 74.5, 62.5, "RO"},
        {"7", true, ".........7", 67.05, 56.25, "RO"},
        {"1234567890", true, "1234567890", 0, 0, "RO"},
        // A full code without the prefix leaves no box empty: no bar, which
        // would read as a minus sign before the first digit.
        {"1234567890", false, "1234567890", 0, 0, ""},
        {"123456789", false, ".123456789", 7.45, 6.25, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cif) + (c.ro ? " ro" : ""));
        SplPrint f;
        f.set({{"ro", c.ro}});
        // The boxes show the code of the school graduated from, not that of the issuing or the
        // exam school.
        f.setSchool(f.graduated, {{"cif", c.cif}});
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
        EXPECT_NEAR(l.item("linia")->left, 117.5, 1e-9);
        EXPECT_NEAR(l.item("linia")->top, 83.5, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->left, 14, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->top, 72 - (kFrontStub + 1), 1e-9);
        // The prefix starts two pitches left of the first box, plus one millimetre: 0.9926 * 16.5
        // - 12.5 + 1 = 4.88 mm on the stub. The place does not depend on how many boxes are empty.
        EXPECT_NEAR(l.item("ros")->left, sx * 16.5 - 2 * 6.25 + 1, 1e-9);
        EXPECT_NEAR(l.item("ros")->top, sy * 71 - (kFrontStub + 1), 1e-9);
        EXPECT_NEAR(l.item("rod")->left, sx * 121 - 2 * 7.45 + 1, 1e-9);
        EXPECT_NEAR(l.item("rod")->top, sy * 81.5, 1e-9);
        // The third box is two unscaled pitches after the scaled first: 0.9926 * 121 + 14.9 =
        // 135.01 mm. Scaling the pitch too would shift it away from this value.
        EXPECT_NEAR(l.item("s3d")->left, sx * 121 + 2 * 7.45, 1e-9);
        EXPECT_NEAR(l.item("s3s")->left, sx * 16.5 + 2 * 6.25, 1e-9);
    }
}

TEST(SplFrontFill, TheNameLocalityAndQualificationSplitByTheirRules)
{
    // The stub has two narrow lines for the name. A name of ten characters or more breaks at its
    // first blank, so POPESCU ANA MARIA keeps both given names together on the second line.
    struct NameCase {
        const char* name;
        const char* line1;
        const char* line2;
    } names[] = {
        {"ION ANA", "ION ANA", ""},           // shorter than 10: whole
        {"ABC DEFGHIJ", "ABC", "DEFGHIJ"},    // 11 characters, its only blank the 4th
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL", ""},  // no blank
        {"POPESCU ANA MARIA", "POPESCU", "ANA MARIA"},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.name);
        SplPrint f;
        f.setRow(f.d.t_elevi, {{"nume elev", c.name}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("nume1_s").text, c.line1);
        EXPECT_EQ(r.layout->at("nume2_s").text, c.line2);
        // The body has room for the name on one line, so no split applies there.
        EXPECT_EQ(r.layout->at("nume_d").text, c.name);
    }
    // Here it is the body that has two lines. TÂRGU JIU, nine characters, stays whole despite its
    // blank, while RAMNICU VALCEA, fourteen, breaks at the first one, and DROBETA TURNU SEVERIN
    // shows that later blanks do not break again.
    struct LocalityCase {
        const char* locality;
        const char* line1;
        const char* line2;
    } localities[] = {
        {"BALS", "BALS", ""},
        {"RAMNICU VALCEA", "RAMNICU", "VALCEA"},
        // The one locality the blank wants whole on the second line, in
        // either spelling of Ş.
        {"TÂRGU MUREŞ", "", "TÂRGU MUREŞ"},
        {"TÂRGU MUREȘ", "", "TÂRGU MUREȘ"},
        {"TÂRGU JIU", "TÂRGU JIU", ""},
        {"DROBETA TURNU SEVERIN", "DROBETA", "TURNU SEVERIN"},
    };
    for (const LocalityCase& c : localities) {
        SCOPED_TRACE(c.locality);
        SplPrint f;
        f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.locality)}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("loc1_d").text, QString::fromUtf8(c.line1));
        EXPECT_EQ(r.layout->at("loc11_d").text, QString::fromUtf8(c.line2));
        // The stub keeps the locality unsplit in each case, the exception of TÂRGU MUREŞ included.
        EXPECT_EQ(r.layout->at("loc1_s").text, QString::fromUtf8(c.locality));
    }
    // The stub's upper qualification takes two lines, broken at the first blank. A line break
    // stored in the trade's name splits it in the same way and is itself dropped from both parts.
    struct TradeCase {
        const char* trade;
        const char* line1;
        const char* line2;
    } trades[] = {
        {"BUCATAR", "BUCATAR", ""},
        {"TEHNICIAN IN TURISM", "TEHNICIAN", "IN TURISM"},
        {"ASISTENT MEDICAL GENERALIST", "ASISTENT", "MEDICAL GENERALIST"},
        {"MAISTRU\nMECANIC", "MAISTRU", "MECANIC"},
    };
    for (const TradeCase& c : trades) {
        SCOPED_TRACE(c.trade);
        SplPrint f;
        f.setTrade(c.trade);
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("niv_cal_s_sus_0")->text, c.line1);
        EXPECT_EQ(l.item("niv_cal_s_sus")->text, c.line2);
        // The single-line items get the name as stored, a line break in it included.
        for (const char* whole : {"niv_cal_s", "niv_cal_d_sus", "niv_cal2_d"}) EXPECT_EQ(l.item(whole)->text, c.trade);
        // This item exists in the design and takes a font size from the settings, but the
        // qualification goes to niv_cal2_d and leaves it empty.
        EXPECT_EQ(l.item("niv_cal1_d")->text, "");
    }
}

// The level of the class first sets the code, then the text is chosen by the code. So LIC with
// "pl" already set still prints the post-secondary text, while LIC with "c5" finds none. SPL after
// "sm" shows that a known level overrides an earlier code.
TEST(SplFrontFill, TheClassLevelSetsTheDocumentCodeAndTheLevelText)
{
    struct Case {
        const char* codeBefore;
        const char* level;
        const char* codeAfter;
        const char* text;
    } cases[] = {
        {"c5", "SPL", "pl", "ÎNVĂŢĂMÂNTUL POSTLICEAL"},
        {"c5", "SM", "sm", "ŞCOALA DE MAIŞTRI"},
        {"sm", "SPL", "pl", "ÎNVĂŢĂMÂNTUL POSTLICEAL"},
        {"c5", "LIC", "c5", ""},
        {"c5", "spl", "c5", ""},  // exactly the level's code
        {"pl", "LIC", "pl", "ÎNVĂŢĂMÂNTUL POSTLICEAL"},  // a code already set stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeBefore) + " " + c.level);
        SplPrint f;
        f.setRow(f.d.t_clase, {{"nivel", c.level}});
        // Must come after the fixture is built, because its constructor sets the code to "c5".
        cod_document = c.codeBefore;
        const FillResult r = f.front();
        EXPECT_EQ(cod_document, c.codeAfter);
        EXPECT_EQ(r.layout->at("nivel_s").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("nivel_d").text, QString::fromUtf8(c.text));
        // An empty level text is reported as NIVEL, so the user is asked about it before printing.
        EXPECT_EQ(r.missing, QByteArray(c.text).isEmpty() ? "NIVEL\n" : "");
    }
}

TEST(SplFrontFill, TheIssuingSchoolsTextBySettings)
{
    struct Case {
        const char* what;
        // Whether the issuing school is ours, with its place in the settings, or the graduated
        // one, with its place in its table row.
        bool ours;
        // Each part is independent: loca and jud add the locality and the county, and the two
        // commas only choose what separates a part from the text before it. Without a comma a
        // blank separates them.
        bool loca, commaLoca, jud, commaJud;
        const char* locality;
        const char* localityKind;
        const char* countyKind;
        // The text is the name, then for each part the separator, the kind, a blank and the place.
        // For the second case: "SCOALA POSTLICEALA NOASTRA" + ", " + "municipiul CRAIOVA" + ", " +
        // "judeţul DOLJ". A county without a kind prints alone, with no extra blank, unlike the
        // locality. For Bucharest the county kind is dropped even though one is stored.
        const char* text;
    } cases[] = {
        {"name alone", true, false, false, false, false, "CRAIOVA", "municipiul", "judeţul",
         "SCOALA POSTLICEALA NOASTRA"},
        {"ours with its kinds and commas", true, true, true, true, true, "CRAIOVA", "municipiul", "judeţul",
         "SCOALA POSTLICEALA NOASTRA, municipiul CRAIOVA, judeţul DOLJ"},
        // An empty locality kind still leaves its blank: two before the locality.
        {"no locality kind", false, true, true, false, false, "BALS", "", "", "SCOALA,  BALS"},
        {"no county kind, no commas", false, true, false, true, false, "BALS", "oraşul", "", "SCOALA oraşul BALS VALCEA"},
        {"Bucharest has no county kind", false, true, false, true, true, "BUCUREŞTI", "", "judeţul",
         "SCOALA  BUCUREŞTI, VALCEA"},
        {"Bucharest, the other spelling", false, false, false, true, true, "BUCUREȘTI", "", "judeţul",
         "SCOALA, VALCEA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplPrint f;
        f.set({{"bis:loca", c.loca}, {"bis:virgula_loca", c.commaLoca}, {"bis:jud", c.jud},
               {"bis:virgula_jud", c.commaJud}});
        // The kinds of locality and county are written where the fill will look for them: in the
        // settings for our school, in the row for another.
        if (c.ours) {
            f.set({{"loc scoala", QString::fromUtf8(c.locality)}, {"bis:tip_localitate", QString::fromUtf8(c.localityKind)},
                   {"bis:tip_judet", QString::fromUtf8(c.countyKind)}});
        } else {
            f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.locality)},
                                      {"tip_localitate", QString::fromUtf8(c.localityKind)},
                                      {"tip_judet", QString::fromUtf8(c.countyKind)}});
            // Points the form at the graduated school instead of the 0 that means ours. Its name
            // SCOALA and county VALCEA are still those of the fixture.
            f.setRow(f.d.t_form, {{"cod scoala elib", f.graduated}});
        }
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_s1").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("sc_abs_d1").text, QString::fromUtf8(c.text));
    }
}

TEST(SplFrontFill, SchoolsByCodeTheLawTextAndCodesNoSchoolHas)
{
    // Ours for the code 0 (and for none): the settings' name, place and
    // fiscal code; the law text after the exam school when "conform" is set.
    for (const QVariant& code : {QVariant(0), QVariant()}) {
        SplPrint f;
        f.set({{"conform", true}});
        // Both schools become ours at once, so each field of either must come from the settings.
        // The issuing school's code is 0 already.
        f.setRow(f.d.t_form, {{"cod scoala absolvita", code}, {"cod scoala examen", code}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "SCOALA POSTLICEALA NOASTRA");
        EXPECT_EQ(r.layout->at("loc1_s").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud1_d").text, "DOLJ");
        // The seven digits of our own fiscal code, right-aligned behind three empty boxes.
        EXPECT_EQ(boxRowText(*r.layout, "s%1d", 10), "...4417214");
        EXPECT_EQ(r.layout->at("sc_ex_s").text, "SCOALA POSTLICEALA NOASTRA CONF. LEGII 71/1995");
        EXPECT_EQ(r.layout->at("sc_ex2_d").text, "SCOALA POSTLICEALA NOASTRA CONF. LEGII 71/1995");
        // The law text follows the name in the same item; it does not move anything to the other
        // exam school line.
        EXPECT_EQ(r.layout->at("sc_ex1_d").text, "");
        EXPECT_EQ(r.layout->at("loc2_d").text, "CRAIOVA");
        EXPECT_EQ(r.missing, "");
    }
    {
        SplPrint f;
        f.set({{"conform", true}});
        // On the front the law text is added to any exam school that is found, not just ours. The
        // back differs: there another school's name stands alone.
        EXPECT_EQ(f.front().layout->at("sc_ex2_d").text, "CENTRUL CONF. LEGII 71/1995");
    }
    // Codes no school has: nothing of them prints (not the last school of
    // the table), and their places are asked for.
    SplPrint f;
    // Locality and county are switched on so that an unknown issuing school would betray itself by
    // a stray comma, kind or place.
    f.set({{"conform", true}, {"bis:loca", true}, {"bis:jud", true}});
    // Only two schools have rows, so these three codes match none. They differ from each other, so
    // each lookup has to fail by itself.
    f.setRow(f.d.t_form, {{"cod scoala absolvita", f.exam + 50}, {"cod scoala examen", f.exam + 51},
                          {"cod scoala elib", f.exam + 52}});
    const FillResult r = f.front();
    for (const char* item : {"sc_abs_s", "sc_abs_d", "loc1_s", "loc1_d", "loc11_d", "jud1_s", "jud1_d", "sc_ex_s",
                             "sc_ex2_d", "loc2_s", "loc2_d", "jud2_s", "jud2_d", "sc_abs_s1", "sc_abs_d1"})
        EXPECT_EQ(r.layout->at(item).text, "") << item;
    EXPECT_EQ(boxRowText(*r.layout, "s%1s", 10), "..........");
    // Only the places of the graduated and the exam school are reported. Neither the schools'
    // names nor anything of the issuing school is on the list.
    EXPECT_EQ(r.missing,
              "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n");
}

// Empties the fields one after another and compares the whole list, so both the wording and the
// order of the lines are fixed. The question shown to the user is built from this text.
TEST(SplFrontFill, MissingFieldsExactlyAndInOrder)
{
    SplPrint f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}, {"an abs", ""}});
    // The level X matches no code, and no trade has the code 0, so the level text and the
    // qualification are both missing although the two fields are not empty.
    f.setRow(f.d.t_clase, {{"domeniu", ""}, {"nivel", "X"}, {"cod meserie", 0}});
    f.setSchool(f.graduated, {{"loc scoala", ""}, {"jud scoala", ""}});
    f.setSchool(f.exam, {{"loc scoala", ""}, {"jud scoala", ""}});
    // A year of two digits, "20", counts as missing: only the last two digits of a full year are
    // printed, and here they are not given. The second fixture below checks the same with one
    // digit.
    f.setRow(f.d.t_form, {{"sesiune examen", ""}, {"an examen", "20"}, {"cod comisie", 0}, {"nr inreg", ""},
                          {"data", false}, {"an elib", ""}, {"luna elib", ""}, {"zi elib", ""}});
    cod_document = "c5";
    const FillResult r = f.front();
    // A suppressed CNP that is missing is still asked for; the issue date
    // never is.
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
              "Scoli : JUDET SCOALA ABSOLVIRE\nScoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n"
              "Clase : DOMENIU\nComisii : PRESEDINTE COMISIE\nNIVEL\nClase : CALIFICARE PROFESIONALA\n"
              "SESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n");
    // The fill also leaves the list in this global, which must agree with the one it returns.
    EXPECT_EQ(text_lucru, r.missing);
    // From here the global tables are those of g, so front() called on f would read g's data. Use
    // f only above this line.
    SplPrint g;
    g.setRow(g.d.t_form, {{"an examen", "2"}});
    EXPECT_EQ(g.front().missing, "AN EXAMEN\n");
}

// Varies several independent choices together. The honorific depends on sex and, for a woman, on
// marriage: omnului, oamnei, omnişoarei. The CNP boxes and the issue date are switched on and off
// by their own fields.
TEST(SplFrontFill, HonorificCnpIssueDateBoldAndTheStubMillimetre)
{
    struct Case {
        const char* sex;
        bool married;
        const char* cnpdanu;
        bool printDate;
        bool bold;
        const char* honorific;
        bool cnpPrinted;
    } cases[] = {
        {"M", false, "DA", true, false, "omnului", true},
        {"F", true, "NU", false, true, "oamnei", false},
        {"F", false, "nu", true, true, "omnişoarei", true},  // only "NU" hides the CNP
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + c.cnpdanu);
        SplPrint f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}, {"cnpdanu", c.cnpdanu}});
        f.setRow(f.d.t_form, {{"data", c.printDate}});
        f.set({{"boldfata spl", c.bold}, {"spl f cotor", 0}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("dl_s")->text, QString::fromUtf8(c.honorific));
        EXPECT_EQ(l.item("dl_d")->text, QString::fromUtf8(c.honorific));
        for (int k = 1; k <= 13; ++k) {
            // Suppressing the CNP disables the boxes on stub and body alike.
            EXPECT_EQ(l.item(QString("c%1s").arg(k))->enabled, c.cnpPrinted);
            EXPECT_EQ(l.item(QString("c%1d").arg(k))->enabled, c.cnpPrinted);
        }
        for (const char* item : kIssueDateLabels) {
            // Without the date the labels are disabled but keep their text, so the date is filled
            // whether or not it prints.
            EXPECT_EQ(l.item(item)->enabled, c.printDate) << item;
            EXPECT_FALSE(l.item(item)->text.isEmpty()) << item;
        }
        // Bold reaches every label, the empty ones, prefixes and boxes too;
        // without it the design's styles stay (the body's name is bold).
        for (const Item* it : r.layout->allItems())
            if (it->isText() && c.bold) {
                EXPECT_TRUE(it->font.bold) << it->name.toStdString();
            }
        if (!c.bold) {
            EXPECT_FALSE(l.item("nume1_s")->font.bold);
            EXPECT_TRUE(l.item("nume_d")->font.bold);
        }
        // A stored stub offset of 0 still lifts the stub a millimetre, its
        // bar with it; the body stays.
        EXPECT_NEAR(l.item("nume1_s")->top, sy * 52 - 1, 1e-9);
        EXPECT_NEAR(l.item("c1s")->top, sy * 100 - 1, 1e-9);
        EXPECT_NEAR(l.item("nume_d")->top, sy * 62.5, 1e-9);
        EXPECT_NEAR(l.item("linia_cotor")->top, 72 - 1, 1e-9);
        EXPECT_EQ(r.missing, "");
    }
}

// Each setting sizes its own group of items. Within a stub and body pair the two sizes always
// differ, for instance 7 and 15 for the name, so reading one in place of the other is noticed.
TEST(SplFrontFill, FontSizesFromTheSettingsAndDesignSizesWhenEmpty)
{
    struct Case {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"spl nume s", 7, {"nume1_s", "nume2_s"}},
        {"spl nume d", 15, {"nume_d"}},
        {"spl sc abs s", 5, {"sc_abs_s"}},
        {"spl sc abs d", 12, {"sc_abs_d"}},
        {"spl loc f s", 6, {"loc1_s"}},
        {"spl loc f d", 10, {"loc1_d", "loc11_d"}},
        {"spl jud f s", 4, {"jud1_s"}},
        {"spl jud f d", 8, {"jud1_d"}},
        {"spl sp s", 5, {"spec_s_sus", "spec_s"}},
        {"spl sp d", 9, {"spec_d_sus", "spec_d"}},
        {"spl cal s", 6, {"niv_cal_s_sus_0", "niv_cal_s_sus", "niv_cal_s"}},
        {"spl cal d", 10, {"niv_cal_d_sus", "niv_cal1_d", "niv_cal2_d"}},
        {"bis:cal5_sc_elib_s", 7, {"sc_abs_s1"}},
        {"bis:cal5_sc_elib_d", 12, {"sc_abs_d1"}},
        {"spl_ses_s", 4, {"sesiune_s"}},
        {"spl_ses_d", 9, {"sesiune_d"}},
        {"spl sc ex s", 5, {"sc_ex_s"}},
        {"spl sc ex d", 8, {"sc_ex1_d", "sc_ex2_d"}},
        {"spl loc2 f s", 6, {"loc2_s"}},
        {"spl loc2 f d", 10, {"loc2_d"}},
        {"spl jud2 f s", 7, {"jud2_s"}},
        {"spl jud2 f d", 11, {"jud2_d"}},
        {"bis:cal5f pres s", 8, {"pres_s"}},
        {"bis:cal5f pres d", 12, {"pres_d"}},
    };
    SplPrint f;
    // All sizes are set before a single fill, so a setting that reached another group's items
    // would disturb that group's own size.
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    FillResult r = f.front();
    for (const Case& c : cases)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item;
    // Items without a setting keep their design sizes.
    EXPECT_DOUBLE_EQ(r.layout->at("an1_d").font.size, 12);
    EXPECT_DOUBLE_EQ(r.layout->at("nr_d").font.size, 11);
    // An empty size keeps the design's; an empty stub offset counts 0.
    f.set({{"spl nume d", QVariant()}, {"spl f cotor", QVariant()}});
    r = f.front();
    // The design's 16 returns though the fill before used 15, because each fill starts from a new
    // copy of the design.
    EXPECT_DOUBLE_EQ(r.layout->at("nume_d").font.size, 16);
    // The empty offset counts as 0 and the front's fixed millimetre is still added.
    EXPECT_DOUBLE_EQ(decalaj_cotor, 1);
}

// ---------------------------------------------------------------- the marks

TEST(SplMarkWords, FiguresWordsAndTheirJoinedForms)
{
    // The pieces the back puts together. Words are in parentheses with the hundredths as a
    // two-digit percentage, so 5.05 gives 05%, and a whole mark has no percentage. full() joins
    // figures and words with a blank, joined() without one.
    struct Case {
        double mark;
        const char* figures;
        const char* words;
        // The first line of a stub result: the figures alone when words follow on the second line.
        // Ten has empty words because its first line already holds all of it, "10 (zece)".
        const char* first;
        const char* full;
        const char* joined;
    } cases[] = {
        {9.5, "9,50", "(nouă 50%)", "9,50", "9,50 (nouă 50%)", "9,50(nouă 50%)"},
        {7, "7,00", "(şapte)", "7,00", "7,00 (şapte)", "7,00(şapte)"},
        {9.75, "9,75", "(nouă 75%)", "9,75", "9,75 (nouă 75%)", "9,75(nouă 75%)"},
        {0, "0,00", "(zero)", "0,00", "0,00 (zero)", "0,00(zero)"},
        {5.05, "5,05", "(cinci 05%)", "5,05", "5,05 (cinci 05%)", "5,05(cinci 05%)"},
        {10, "10,00", "", "10 (zece)", "10 (zece)", "10 (zece)"},
        {9.996, "10,00", "", "10 (zece)", "10 (zece)", "10 (zece)"},  // to the hundredth, ten
        {9.994, "9,99", "(nouă 99%)", "9,99", "9,99 (nouă 99%)", "9,99(nouă 99%)"},
        // Outside 0 … 10 (an older import): figures without words.
        {12, "12,00", "", "12,00", "12,00", "12,00"},
        {-1, "-1,00", "", "-1,00", "-1,00", "-1,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        // The value is rounded to the hundredth before the words are chosen, so 9.996 is written
        // as ten and 9.994 as nine with 99%.
        const MarkInParts p = MarkInWordsParts(Mark::fromDouble(c.mark));
        EXPECT_EQ(p.figures, c.figures);
        EXPECT_EQ(p.words, QString::fromUtf8(c.words));
        EXPECT_EQ(p.firstLine(), QString::fromUtf8(c.first));
        EXPECT_EQ(p.full(), QString::fromUtf8(c.full));
        EXPECT_EQ(p.joined(), QString::fromUtf8(c.joined));
    }
    // The front's and the other documents' wording stays: a no-break space
    // and the percentage of a whole mark.
    EXPECT_EQ(NotaInLitere(Mark::fromDouble(7)), QString::fromUtf8("7,00 (şapte\u00A000%)"));
}

// ---------------------------------------------------------------- the back

namespace {

// Beware of the names: on the back the suffix _s belongs to the body and _d to the stub, the
// reverse of the front. A null body marks the stub's extra lines and the president's stub label,
// whose body label is checked separately.
struct BackRow {
    const char* body;
    double xs, ys;
    const char* stub;
    double xd, yd;
    const char* text;
    const char* stubText = nullptr;  // the body's when null
};

// The fixture's back: the format "media", the default model.
const BackRow backRows[] = {
    {"scoala_s", 37, 47.5, "scoala_d", 210, 48.5, "CENTRUL"},
    {"loc_s", 38, 51.5, "loc_d", 212, 52, "SLATINA"},
    {"jud_s", 104, 51.5, "jud_d", 192, 55.5, "OLT"},
    {"sesiune_s", 30, 55, "sesiune_d", 225, 56, "IULIE"},
    {"an1_s", 73, 55, "an1_d", 255, 56, "24"},
    {"disc1_s", 14, 73, "disc1_d", 193, 74, "PRACTICA"},
    {"disc2_s", 14, 78, "disc2_d", 193, 79, "PROIECT"},
    {"disc3_s", 14, 83, "disc3_d", 193, 84, "ORAL"},
    {"nota1_s", 130, 74, "nota1_d", 239, 73.8, "9,50 (nouă 50%)", "9,50"},
    {nullptr, 0, 0, "nota11_d", 239.5, 76, "(nouă 50%)"},
    {"nota2_s", 130, 78.5, "nota2_d", 239, 78.3, "7,00 (şapte)", "7,00"},
    {nullptr, 0, 0, "nota21_d", 239.5, 80.5, "(şapte)"},
    // Ten on one stub line, lower.
    {"nota3_s", 127.5, 83.5, "nota3_d", 239, 84, "10 (zece)"},
    {"media_s", 130, 88.5, "media_d", 239, 88, "8,83 (opt 83%)", "8,83"},
    {nullptr, 0, 0, "media1_d", 239.5, 90.5, "(opt 83%)"},
    {"secr_s", 104, 145, "secr_d", 232.5, 145, "VASILE"},
    {nullptr, 0, 0, "pres_d", 201, 137, "IONESCU"},
};

}  // namespace

// Uses the fixture unchanged. A stub example: nota1_d at y = 73.8 must stand at 3.5 + 1.0106 *
// 73.8 - 3 = 75.09 mm, its offset being subtracted after scaling as on the front.
TEST(SplBackFill, EveryItemWhereTheBlankHasItInThePdf)
{
    SplPrint f;
    const FillResult r = f.back();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    // The setting itself, 3, with no added millimetre.
    EXPECT_DOUBLE_EQ(decalaj_cotor, kBackStub);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, backMl, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, backMt, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").left, -backMl, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -backMt, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);

    const Layout design = Tsplv();
    QList<Expected> expected;
    for (const BackRow& row : backRows) {
        if (row.body)
            expected << expectation(design, row.body, QString::fromUtf8(row.text),
                                    QPointF(backMl + sx * row.xs, backMt + sy * row.ys));
        // The stub has a second text only where the body's line is too long for it: the body shows
        // "9,50 (nouă 50%)" while this label shows "9,50" and the next row the words.
        expected << expectation(design, row.stub, QString::fromUtf8(row.stubText ? row.stubText : row.text),
                                QPointF(backMl + sx * row.xd, backMt + sy * row.yd - kBackStub));
    }
    // The president's body label: 36 mm left of its scaled place, unscaled.
    expected << expectation(design, "pres_s", "IONESCU", QPointF(backMl + sx * 63 - 36, backMt + sy * 138.5));
    TempDir dir;
    const QString pdf = pdfOf(r, dir, "splv.pdf");
    expectPage(pdf, expected, true);
    // To look at: the back with a whole mark in words ("7,00 (şapte)").
    if (const QString keep = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !keep.isEmpty())
        QFile::copy(pdf, keep + "/splv.pdf");
}

// Covers the two choices that shape a result: the format decides how the exam result reads, the
// model how the tests do. Models 2 and 4 override the format and print ADMIS.
TEST(SplBackFill, ResultFormatsAndModelsWithTheirStubPositions)
{
    // Test 1 and the exam result through the fill; '|' separates the stub's
    // two lines, and "one"/"two" name where the first stands.
    struct Case {
        const char* what;
        const char* format;
        const char* model;
        double mark1, average;
        const char* body1;
        // Where the first line ends differs by format: "9,75|(nouă 75%)" for the average alone,
        // but "ADMIS |9,75 (nouă 75%)" when the word comes first, with its trailing blank. An
        // average of ten keeps ADMIS and the mark on one line.
        const char* stub1;
        // A result that needs one stub line is set lower, to stand in the middle of the space for
        // two: 74.5 instead of 73.8 here, and 89 instead of 88 for the exam result.
        bool oneLine1;
        const char* bodyExam;
        const char* stubExam;
        bool oneLineExam;
    } cases[] = {
        {"admis", "admis", "1", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false, "ADMIS", "ADMIS|", true},
        {"media of ten", "media", "1", 10, 10, "10 (zece)", "10 (zece)|", true, "10 (zece)", "10 (zece)|", true},
        {"media", "media", "1", 9, 9.75, "9,00 (nouă)", "9,00|(nouă)", false, "9,75 (nouă 75%)",
         "9,75|(nouă 75%)", false},
        {"admismedia", "admismedia", "1", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "ADMIS 9,75 (nouă 75%)", "ADMIS |9,75 (nouă 75%)", false},
        {"admismedia of ten", "admismedia", "1", 9.5, 10, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "ADMIS 10 (zece)", "ADMIS 10 (zece)|", true},
        {"admispermedia", "admispermedia", "1", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "ADMIS / 9,75 (nouă 75%)", "ADMIS / |9,75 (nouă 75%)", false},
        {"admispermedia of ten", "admispermedia", "1", 9.5, 10, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "ADMIS / 10 (zece)", "ADMIS / 10 (zece)|", true},
        {"another format prints no result", "altul", "1", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "", "|", false},
        {"model 2: figures and ADMIS", "media", "2", 9.5, 9.75, "9,50", "9,50|", true, "ADMIS", "ADMIS|", true},
        {"model 2 ten", "admispermedia", "2", 10, 9.75, "10", "10|", true, "ADMIS", "ADMIS|", true},
        {"model 4 as 2", "media", "4", 8.25, 9.75, "8,25", "8,25|", true, "ADMIS", "ADMIS|", true},
        {"model 3 keeps tests 1 and 2", "media", "3", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "9,75 (nouă 75%)", "9,75|(nouă 75%)", false},
        {"unknown model is the default", "media", "9", 9.5, 9.75, "9,50 (nouă 50%)", "9,50|(nouă 50%)", false,
         "9,75 (nouă 75%)", "9,75|(nouă 75%)", false},
        // Outside 0 … 10: figures alone, on one stub line.
        {"a mark of an older import", "media", "1", 12, 11, "12,00", "12,00|", true, "11,00", "11,00|", true},
        {"an empty mark", "media", "1", 0, 0, "0,00 (zero)", "0,00|(zero)", false, "0,00 (zero)",
         "0,00|(zero)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplPrint f;
        // The stub offset is zero so that the tops compared below are simply the factor times the
        // table's millimetres.
        f.set({{"bis:verso_cal5", c.format}, {"bis:verso_cal5_probe", c.model}, {"spl v cotor", 0}});
        f.setRow(f.d.t_form, {{"nota proba1", c.mark1}, {"media", c.average}});
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nota1_s")->text, QString::fromUtf8(c.body1));
        // Joining both labels checks the second one as well: a text that ends in '|' means the
        // second line must be empty.
        EXPECT_EQ(l.item("nota1_d")->text + "|" + l.item("nota11_d")->text, QString::fromUtf8(c.stub1));
        EXPECT_NEAR(l.item("nota1_d")->top, sy * (c.oneLine1 ? 74.5 : 73.8), 1e-9);
        // The second line keeps its place whether or not it has a text.
        EXPECT_NEAR(l.item("nota11_d")->top, sy * 76, 1e-9);
        EXPECT_EQ(l.item("media_s")->text, QString::fromUtf8(c.bodyExam));
        EXPECT_EQ(l.item("media_d")->text + "|" + l.item("media1_d")->text, QString::fromUtf8(c.stubExam));
        EXPECT_NEAR(l.item("media_d")->top, sy * (c.oneLineExam ? 89 : 88), 1e-9);
        // The body's label does not move with the number of lines on the stub.
        EXPECT_NEAR(l.item("media_s")->top, sy * 88.5, 1e-9);
    }
}

// The third test has the most variants: the mark in model 1, the qualifier alone in model 2,
// qualifier and points in model 4, and qualifier with mark in model 3.
TEST(SplBackFill, TheThirdTestInEachModel)
{
    struct Case {
        const char* what;
        const char* model;
        double mark3;
        // The size of the body's results also decides the layout in model 3: at 7 points qualifier
        // and mark share a line, at 8 and above the mark goes to nota31_s. A mark of ten stays on
        // one line even at 11 points.
        int bodySize;
        const char* qualifier;
        // Stored in rezult_proba2 although it prints with the third test, and only in model 4. The
        // qualifier is in rezult_proba3.
        const char* points;
        const char* body;   // nota3_s
        const char* body2;  // nota31_s
        const char* stub;   // nota3_d | nota31_d
        bool split;         // the body over two lines
        bool oneLine;       // nota3_d alone, lower
    } cases[] = {
        {"default", "1", 9.5, 11, "BINE", "85", "9,50 (nouă 50%)", "", "9,50|(nouă 50%)", false, false},
        {"default ten", "1", 10, 11, "BINE", "85", "10 (zece)", "", "10 (zece)|", false, true},
        {"model 2: the qualifier", "2", 9.5, 11, "FOARTE BINE", "85", "FOARTE BINE", "", "FOARTE BINE|", false, true},
        {"model 4: qualifier and points", "4", 9.5, 11, "FOARTE BINE", "85", "FOARTE BINE/85 PUNCTE", "",
         "FOARTE BINE/|85 PUNCTE", false, false},
        {"model 3 at 7 points", "3", 9.5, 7, "BINE", "85", "BINE / 9,50 (nouă 50%)", "", "BINE / |(nouă 50%)", false,
         false},
        {"model 3 at 8 points", "3", 9.5, 8, "BINE", "85", "BINE / ", "9,50 (nouă 50%)", "BINE / |9,50(nouă 50%)",
         true, false},
        {"model 3, a whole mark", "3", 7, 11, "BINE", "", "BINE / ", "7,00 (şapte)", "BINE / |7,00(şapte)", true,
         false},
        {"model 3 of ten", "3", 10, 11, "EXCELENT", "", "EXCELENT / 10 (zece)", "", "EXCELENT / |10 (zece)", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplPrint f;
        f.set({{"bis:verso_cal5_probe", c.model}, {"bis:cal5 v rezult s", c.bodySize}, {"spl v cotor", 0},
               {"bis:verso_cal5", "admis"}});
        f.setRow(f.d.t_form, {{"nota proba3", c.mark3}, {"rezult_proba3", QString::fromUtf8(c.qualifier)},
                              {"rezult_proba2", c.points}});
        const FillResult r = f.back();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nota3_s")->text, QString::fromUtf8(c.body));
        EXPECT_EQ(l.item("nota31_s")->text, QString::fromUtf8(c.body2));
        EXPECT_EQ(l.item("nota3_d")->text + "|" + l.item("nota31_d")->text, QString::fromUtf8(c.stub));
        // When the body is split both its lines move up, to 82.5 and 84.5 from 83.5 and 86.5.
        EXPECT_NEAR(l.item("nota3_s")->top, sy * (c.split ? 82.5 : 83.5), 1e-9);
        EXPECT_NEAR(l.item("nota31_s")->top, sy * (c.split ? 84.5 : 86.5), 1e-9);
        // One line on the stub stands at 84, the first of two at 83.
        EXPECT_NEAR(l.item("nota3_d")->top, sy * (c.oneLine ? 84 : 83), 1e-9);
        EXPECT_NEAR(l.item("nota31_d")->top, sy * 85.2, 1e-9);
        // The second body line takes its size from the setting even when it has no text.
        EXPECT_DOUBLE_EQ(l.item("nota31_s")->font.size, c.bodySize);
    }
}

// The flags proba2 and proba3 decide whether a test exists. A test without its flag leaves its
// labels empty, and its empty name and mark are not asked for.
TEST(SplBackFill, ATestTheRowHasNotPrintsNothing)
{
    SplPrint f;
    f.setRow(f.d.t_form, {{"proba3", false}, {"nume proba3", ""}, {"nota proba3", QVariant()}});
    // Model 4 would print the qualifier and points still stored in the row, so empty labels prove
    // that the flag is obeyed.
    f.set({{"bis:verso_cal5_probe", "4"}});
    FillResult r = f.back();
    for (const char* none : {"disc3_s", "disc3_d", "nota3_s", "nota3_d", "nota31_s", "nota31_d"})
        EXPECT_EQ(r.layout->at(none).text, "") << none;
    EXPECT_EQ(r.layout->at("disc2_s").text, "PROIECT");
    EXPECT_EQ(r.missing, "");
    // Here the name PROIECT and the mark 7 stay in the row: clearing the flag alone must be
    // enough.
    f.setRow(f.d.t_form, {{"proba2", false}});
    r = f.back();
    for (const char* none : {"disc2_s", "disc2_d", "nota2_s", "nota2_d", "nota21_d"})
        EXPECT_EQ(r.layout->at(none).text, "") << none;
    // Model 4 prints the mark in figures only.
    EXPECT_EQ(r.layout->at("nota1_s").text, "9,50");
}

// A mark the back prints, left unset, is named before printing; a mark the
// chosen model does not print (the third test's in models 2 and 4, the
// average outside the formats that show it) is not asked for.
TEST(SplBackFill, AnUnsetMarkItPrintsIsNamed)
{
    struct Case {
        const char* field;
        const char* format;
        const char* model;
        const char* line;  // nullptr: nothing is asked
    } cases[] = {
        {"nota proba1", "media", "1", "NOTA PROBA 1"},      {"nota proba2", "media", "1", "NOTA PROBA 2"},
        {"nota proba3", "media", "1", "NOTA PROBA 3"},      {"nota proba3", "media", "3", "NOTA PROBA 3"},
        {"nota proba3", "media", "2", nullptr},             {"nota proba3", "media", "4", nullptr},
        {"media", "media", "1", "MEDIA"},                   {"media", "admismedia", "3", "MEDIA"},
        {"media", "admispermedia", "1", "MEDIA"},           {"media", "admis", "1", nullptr},
        {"media", "media", "2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.format + " model " + c.model);
        SplPrint f;
        f.set({{"bis:verso_cal5", c.format}, {"bis:verso_cal5_probe", c.model}});
        // Checks first that the untouched fixture has nothing missing with this format and model,
        // so any line found afterwards is due to the one field cleared next.
        EXPECT_EQ(f.back().missing, "");
        // Unset is not the same as 0: a stored 0 is a mark and prints as "0,00 (zero)".
        f.setRow(f.d.t_form, {{c.field, QVariant()}});
        const FillResult r = f.back();
        EXPECT_EQ(r.missing, c.line ? QString::fromUtf8(c.line) + "\n" : QString());
        EXPECT_EQ(text_lucru, r.missing);
    }
}

TEST(SplBackFill, MissingFieldsExactlyAndInOrder)
{
    SplPrint f;
    f.setSchool(f.exam, {{"loc scoala", ""}});
    // Two commissions exist, and the one the form names has to be current before setRow empties
    // it.
    ASSERT_TRUE(f.d.t_comisii.locate("cod", f.commission));
    f.setRow(f.d.t_comisii, {{"presedinte", ""}, {"secretar", ""}});
    f.setRow(f.d.t_clase, {{"cod meserie", 0}});
    f.setRow(f.d.t_form, {{"sesiune examen", ""}, {"an examen", "20"}, {"nume proba1", ""}, {"nume proba2", ""},
                          {"nume proba3", ""}});
    FillResult r = f.back();
    // The county of the exam school never appears on the back's list; only its locality is asked
    // for. The front asks for both.
    EXPECT_EQ(r.missing,
              "Scoli : LOCALITATE SCOALA EXAMEN\nComisii : PRESEDINTE COMISIE\nComisii : SECRETAR COMISIE\n"
              "Clase : CALIFICARE PROFESIONALA\nSESIUNE EXAMEN\nAN EXAMEN\nNUME PROBA 1\nNUME PROBA 2\n"
              "NUME PROBA 3\n");
    EXPECT_EQ(text_lucru, r.missing);
    // A row without the second and third tests is not asked for their names.
    f.setRow(f.d.t_form, {{"proba2", false}, {"proba3", false}});
    r = f.back();
    EXPECT_FALSE(r.missing.contains("NUME PROBA 2"));
    EXPECT_FALSE(r.missing.contains("NUME PROBA 3"));
    // Our school's empty locality is asked for too.
    SplPrint g;
    // The second fixture now supplies the global tables and settings, so f must not be filled
    // after this point.
    g.setRow(g.d.t_form, {{"cod scoala examen", 0}});
    g.set({{"loc scoala", ""}});
    EXPECT_EQ(g.back().missing, "Scoli : LOCALITATE SCOALA EXAMEN\n");
}

TEST(SplBackFill, ExamSchoolLawTextFontSizesBoldAndTheStubOffset)
{
    struct SchoolCase {
        const char* what;
        // 0 and 1 are chosen here and turned into real codes inside the loop, since the exam
        // school's code is known only after the fixture has added its row.
        qint64 code;  // -1: a code no school has
        bool conform;
        const char* school;
        const char* locality;
        const char* county;
    } schools[] = {
        {"ours with the law", 0, true, "SCOALA POSTLICEALA NOASTRA CONF. LEGII 71/1995", "CRAIOVA", "DOLJ"},
        {"ours", 0, false, "SCOALA POSTLICEALA NOASTRA", "CRAIOVA", "DOLJ"},
        {"another: its name alone", 1, true, "CENTRUL", "SLATINA", "OLT"},
        {"unknown", -1, true, "", "", ""},
    };
    for (const SchoolCase& c : schools) {
        SCOPED_TRACE(c.what);
        SplPrint f;
        f.set({{"conform", c.conform}});
        f.setRow(f.d.t_form, {{"cod scoala examen", c.code == 1 ? f.exam : c.code == -1 ? f.exam + 40 : 0}});
        const FillResult r = f.back();
        for (const char* part : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("scoala") + part).text, c.school);
            EXPECT_EQ(r.layout->at(QString("loc") + part).text, c.locality);
            EXPECT_EQ(r.layout->at(QString("jud") + part).text, c.county);
        }
        // An unknown school has no county either, yet only the locality is reported.
        EXPECT_EQ(r.missing, QByteArray(c.locality).isEmpty() ? "Scoli : LOCALITATE SCOALA EXAMEN\n" : "");
    }

    // Sizes for the back. The groups are wider than on the front: one setting covers all results
    // of the body, another all those of the stub, second lines included. The keys must be spelled
    // as here; "jud v d" has no "spl" before it.
    struct SizeCase {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } sizes[] = {
        {"spl sc v s", 5, {"scoala_s"}},
        {"spl sc v d", 6, {"scoala_d"}},
        {"spl loc v s", 7, {"loc_s"}},
        {"spl loc v d", 8, {"loc_d"}},
        {"spl jud v s", 9, {"jud_s"}},
        {"jud v d", 10, {"jud_d"}},
        {"bis:cal5 v ses s", 12, {"sesiune_s"}},
        {"bis:cal5 v ses d", 4, {"sesiune_d"}},
        {"spl pb s", 5, {"disc1_s", "disc2_s", "disc3_s"}},
        {"spl pb d", 6, {"disc1_d", "disc2_d", "disc3_d"}},
        {"bis:cal5 v rezult s", 12, {"nota1_s", "nota2_s", "nota3_s", "nota31_s", "media_s"}},
        {"bis:cal5 v rezult d", 5, {"nota1_d", "nota11_d", "nota2_d", "nota21_d", "nota3_d", "nota31_d", "media_d",
                                    "media1_d"}},
        {"bis:cal5v pres s", 7, {"pres_s"}},
        {"bis:cal5v pres d", 8, {"pres_d"}},
        {"bis:cal5v secr s", 9, {"secr_s"}},
        {"bis:cal5v secr d", 10, {"secr_d"}},
    };
    SplPrint f;
    for (const SizeCase& c : sizes) f.set({{c.setting, c.size}});
    // Width 270 and height 190 make both factors 1, so the positions checked below are plain table
    // millimetres.
    f.set({{"bold spl", true}, {"spl v cotor", 0}, {"Width", 270}, {"Height", 190}});
    const FillResult r = f.back();
    for (const SizeCase& c : sizes)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item;
    // The exam year has no size setting and keeps the design's 11 on the body and 9 on the stub.
    EXPECT_DOUBLE_EQ(r.layout->at("an1_s").font.size, 11);
    EXPECT_DOUBLE_EQ(r.layout->at("an1_d").font.size, 9);
    // The list includes labels that are empty with this data, nota31_s and nota31_d, since bold
    // applies to them as well.
    for (const char* name : {"scoala_s", "nota31_s", "nota31_d", "media1_d", "pres_d", "secr_s", "an1_d"})
        EXPECT_TRUE(r.layout->at(name).font.bold) << name;
    // With factors of 1 the president's body label stands 27 mm in.
    EXPECT_NEAR(r.layout->at("pres_s").left, 27, 1e-9);
    // A stub offset lifts every placed _d label by itself and nothing else.
    f.set({{"spl v cotor", 2}});
    // A second layout filled from the same data with only the offset changed; r still holds the
    // first, so the two can be compared label by label.
    const FillResult lifted = f.back();
    for (const Item* it : r.layout->allItems()) {
        if (!it->isText() || (it->left == 0 && it->top == 0)) continue;  // never placed
        const bool stub = it->name.endsWith("_d");
        // The lift is subtracted from the top, so the first layout minus the lifted one gives +2
        // for the stub and 0 for the body.
        EXPECT_NEAR(it->top - lifted.layout->at(it->name).top, stub ? 2 : 0, 1e-9) << it->name.toStdString();
        EXPECT_NEAR(it->left, lifted.layout->at(it->name).left, 1e-9) << it->name.toStdString();
    }
}

// ---------------------------------------------------------------- the commands

TEST(SplPrints, BothSidesThroughTheCommandsForEveryLevel5Code)
{
    // The three document codes must lead to the same pair of prints. The class's level stays SPL
    // throughout, so it is the session's code that selects the commands and the class that decides
    // the certificate's text.
    for (const char* code : {"c5", "pl", "sm"}) {
        SCOPED_TRACE(code);
        SplPrint f;
        PrintRegistry registry;
        registerLevel5Prints(registry);
        // Stands in for the user: it gives the prepared answers, keeps the questions asked and
        // counts what was previewed and printed.
        CommandSession s;
        s.code = code;
        const PrintContext c = s.context(&f.d.t_elevi, &f.d.t_clase);
        previewFront(registry, c);
        previewBack(registry, c);
        EXPECT_EQ(s.previews, 2);
        // With complete data a preview opens without a question.
        EXPECT_TRUE(s.asked.isEmpty()) << s.asked.join("|").toStdString();
        // A print asks for confirmation even when nothing is missing, so one answer is prepared
        // before each.
        s.answers = {true};
        printFront(registry, c);
        s.answers = {true};
        printBack(registry, c);
        EXPECT_EQ(s.prints, 2);
        EXPECT_EQ(s.asked, QStringList({printConfirmation("CERTIFICAT", Side::Front, "POPESCU ANA MARIA"),
                                        printConfirmation("CERTIFICAT", Side::Back, "POPESCU ANA MARIA")}));
        // After a front the code is the class's.
        EXPECT_EQ(cod_document, "pl");

        // Missing data: asked first; No shows nothing.
        s.asked.clear();
        // One field is on both sides and the other on the front only, so the two questions below
        // must differ: the registration number is not asked for by the back.
        f.setRow(f.d.t_form, {{"nr inreg", ""}, {"sesiune examen", ""}});
        s.answers = {false};
        previewFront(registry, c);
        s.answers = {false};
        previewBack(registry, c);
        // Still the two previews from before: answering No stops the command before anything is
        // shown.
        EXPECT_EQ(s.previews, 2);
        EXPECT_EQ(s.asked, QStringList({missingFieldsQuestion("SESIUNE EXAMEN\nNUMAR INREGISTRARE\n"),
                                        missingFieldsQuestion("SESIUNE EXAMEN\n")}));
    }
}

// The factors divide 270 and 190 by these two settings, so a zero would give infinite positions.
// Both fills throw a ReportError instead, for either dimension by itself.
TEST(SplPrints, ACalibrationWithoutSizeIsRefused)
{
    for (const char* field : {"Width", "Height"}) {
        SCOPED_TRACE(field);
        SplPrint f;
        f.set({{field, 0}});
        EXPECT_THROW(f.front(), ReportError);
        EXPECT_THROW(f.back(), ReportError);
    }
}

}  // namespace vel::test
