/*
 * Fills the front and back of the baccalaureate diploma from one fixed student and compares the
 * result with where each blank has its items. A test builds a BacPrint, changes settings or rows,
 * then calls front() or back(), which sets the global document code and runs the matching fill.
 * The returned layout is checked directly or rendered to a PDF, where text positions and the
 * darkness of bars are measured. Expected places are computed here from the tables and the page
 * formula, not read back from the filled layout. The fills also read and write globals such as the
 * school name, the data module and the missing-field text, so the fixture sets these before a fill
 * and clears its pointer afterwards.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "datamodel/dm_fixture.h"
#include "documents/baccalaureate/R_bacf.h"
#include "documents/baccalaureate/R_bacfrf.h"
#include "documents/baccalaureate/R_bacv.h"
#include "documents/baccalaureate/register_prints.h"
#include "documents/placement_probe.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::baccalaureate;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 272, kHeight = 188, kLeft = 8.5, kTop = 11;
// Scale factors from table coordinates to paper: 270 / 272 is about 0.9926 and 190 / 188 about
// 1.0106. A calibration of 270 by 190 would make both 1 and hide a missing factor. One is below 1
// and the other above, so exchanged axes show too.
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
// Front and back use different offsets, of mixed signs, so a fill that reads the other side's
// setting or has a sign turned round lands at a wrong place.
constexpr double kFrontLeft = 1.5, kFrontTop = -1, kFrontStub = 2.5;
constexpr double kBackLeft = -0.5, kBackTop = 2, kBackStub = 3;

// A boy of 12A who graduated another school, took the exam at a third and
// gets the diploma from ours; with every competence row of the back.
struct BacPrint : DmRulesFixture {
    // Keys of the rows the constructor adds, kept so that a test can find a school again or point
    // the diploma at another one.
    qint64 cls = 0, student = 0, graduated = 0, exam = 0, commission = 0;

    // Rows go in first, then the tables are opened, then the settings are written. A row added
    // after this point needs a refresh of its open table before it can be located, as the test
    // with a second student does.
    BacPrint()
    {
        // The fills take no arguments and reach the data through this global, so it must point at
        // the fixture's own module before the first fill.
        model::dm = &d;
        cod_document = "bac";
        scoala_noastra = "COLEGIUL";
        scoala_noastra_genitiv = "COLEGIULUI";
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"filiera", "TEORETICA"},
                               {"profil", "REAL"}, {"specializare", "MATEMATICA"}});
        student = addRow("elevi", {{"nume elev", "POPESCU"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"an abs", "2021"}, {"cnpdanu", "DA"}});
        // This school alone carries the words for its kind of locality and county, which the
        // issuing school's text needs when it names a school other than ours.
        graduated = addRow("scoli", {{"nume scoala", "LICEUL"}, {"nume scoala art", "LICEULUI"}, {"loc scoala", "BALS"},
                                     {"jud scoala", "OLT"}, {"cif", "12345678"}, {"tip_localitate", "oraşul"},
                                     {"tip_judet", "judeţul"}},
                           &d.diverse);
        // The fiscal code 999 differs from the graduated school's 12345678, so boxes filled from
        // the wrong school show at once.
        exam = addRow("scoli", {{"nume scoala", "CENTRUL"}, {"nume scoala art", "CENTRULUI"},
                                {"loc scoala", "SLATINA"}, {"jud scoala", "OLT"}, {"cif", "999"}},
                      &d.diverse);
        // The commission comes before the diploma row because that row stores its key.
        commission = addRow("comisii", {{"presedinte", "IONESCU"}, {"secretar", "VASILE"}});
        // A "cod scoala elib" of 0 means that our own school issues the diploma. The marks all
        // differ, so a mark printed in another one's place is noticed; the two "oral nr" marks are
        // there for the German back, which prints them where the other backs print written marks.
        addRow("bac", {{"cod elev", student}, {"cod scoala absolvita", graduated}, {"cod scoala examen", exam},
                       {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                       {"an examen", "2021"}, {"nr inreg", "1234"}, {"an elib", "2022"}, {"luna elib", "IULIE"},
                       {"zi elib", "15"}, {"data", true}, {"materna", true}, {"limba materna", "MAGHIARA"},
                       {"nume proba4", "FIZICA"}, {"scrisd", true}, {"nume proba5", "CHIMIE"}, {"scrise", false},
                       {"nota rom scris", 9.5}, {"nota materna scris", 8.25}, {"nota proba4", 10},
                       {"nota proba5", 7.8}, {"media bac", 8.89}, {"examen_limba", "DELF"},
                       {"examen_digitale", ""}, {"nota rom oral nr", 9.1}, {"nota materna oral nr", 8.5}});
        // The four competence tables hold the oral levels in Romanian and the mother tongue, the
        // five levels of the modern language and the digital exam. The level words come in mixed
        // case on purpose, because the fill brings them to capitals in some lines and keeps them
        // as typed in others.
        addRow("Ccl1", {{"cod elev", student}, {"nivel1", "mediu"}, {"recunoscut", ""}});
        addRow("Ccl2", {{"cod elev", student}, {"nivel2", "AVANSAT"}, {"recunoscut", ""}, {"materna", "MAGHIARA"}});
        addRow("Ccl3", {{"cod elev", student}, {"moderna", "FRANCEZA"}, {"nivel3", "B2"}, {"recunoscut", ""},
                        {"niv1", "B2"}, {"niv2", "B1"}, {"niv3", "A2"}, {"niv4", "C1"}, {"niv5", "B2"}});
        addRow("Ccd", {{"cod elev", student}, {"nivel4", "avansat"}, {"recunoscut", "ECDL"}, {"puncte", "85"}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_elevi,
                               &d.t_bac, &d.t_ccl1, &d.t_ccl2, &d.t_ccl3, &d.t_ccd})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"Bac f left", kFrontLeft},
             {"Bac f top", kFrontTop}, {"Bf cotor", kFrontStub}, {"Bac v left", kBackLeft}, {"Bac v top", kBackTop},
             {"Bv cotor", kBackStub}, {"boldf bac", false}, {"bold bac", false}, {"loc scoala", "CRAIOVA"},
             {"jud scoala", "DOLJ"}, {"cif", "4417214"}, {"ro", false}, {"delf", false}, {"bis:loca", false},
             {"bis:jud", false}, {"bis:loc2", true}, {"bis:tip_localitate", "municipiul"},
             {"bis:tip_judet", "judeţul"}});
    }
    // Runs before the base class destroys d, so the global never points at a dead module. Clearing
    // the provider keeps the form's answer that one test installs from reaching the next one.
    ~BacPrint()
    {
        setBacPrintContextProvider({});
        model::dm = nullptr;
    }

    // Leaves t_scoli on the changed school. A failed ASSERT in here ends only this helper, not the
    // calling test, though the failure is still recorded.
    void setSchool(qint64 cod, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        ASSERT_TRUE(d.t_scoli.locate("cod", cod));
        setRow(d.t_scoli, values);
    }

    // The code must be set before the fill, which learns the document from the global. Only "bac2"
    // goes to the French blank; anything else goes to CreareBacf, so a code such as "lic" tests
    // how that fill turns away a document that is not its own.
    FillResult front(const QString& code)
    {
        cod_document = code;
        return code == "bac2" ? CreareBacfrf() : CreareBacf();
    }
    // One fill serves the backs of "bac", "bac1" and "bac2" and tells them apart by the global
    // code set here.
    FillResult back(const QString& code)
    {
        cod_document = code;
        return CreareBacv();
    }
};


// A front blank: the page constants and its rows with the fixture's data.
struct FrontBlankCase {
    const char* code;
    double leftConstant, topConstant;
    std::vector<Row> rows;
    std::vector<Boxes> boxes;
};

// In a row come the stub item with its x and y, the body item with its x and y, and the text both
// must show. In a box line come the name pattern, the number of boxes, x and y of the first box,
// the pitch and whether it lies on the stub; a dot in the text is an empty box. The two blanks
// share item names but not positions, hence two full tables. The graduation year prints whole,
// while exam and issue years print their last two digits, 2021 as 21.
const FrontBlankCase frontCases[] = {
    {"bac",
     24.5,
     21.5,
     {
         {"dl_s", 12.5, 62.5, "dl_d", 119, 64.5, "omnului"},
         {"nume_s", 31, 62.5, "nume_d", 137, 63, "POPESCU"},
         {"sc_abs_s", 26.5, 70, "sc_abs_d", 141, 70, "LICEULUI"},
         {"sc_abs_s1", 22.6, 124, "sc_abs_d1", 130.6, 121, "COLEGIUL"},
         {"loc1_s", 25, 86.5, "loc1_d", 219, 77, "BALS"},
         {"jud1_s", 18, 90.5, "jud1_d", 183, 83.5, "OLT"},
         {"filiera_s", 5, 94, "filiera_d", 125, 89.5, "TEORETICA"},
         {"profil_s", 45, 93.5, "profil_d", 207.5, 89.5, "REAL"},
         {"spec_s", 26, 98.5, "spec_d", 135, 95.5, "MATEMATICA"},
         {"an_s", 16, 102, "an_d", 244.5, 96, "2021"},
         {"sesiune_s", 6, 134.5, "sesiune_d", 207.5, 128, "IUNIE"},
         {"an1_s", 58, 134.5, "an1_d", 250.5, 128, "21"},
         {"sc_ex_s", 10, 140, "sc_ex_d", 134, 134, "CENTRUL"},
         {"loc2_s", 25, 144.5, "loc2_d", 133, 141, "SLATINA"},
         {"jud2_s", 16, 149.5, "jud2_d", 195, 141, "OLT"},
         {"pres_s", 26, 164, "pres_d", 141, 160, "IONESCU"},
         {"nr_s", 17, 167, "nr_d", 126, 165, "1234"},
         {"an2_s", 32, 172, "an2_d", 143.5, 169, "22"},
         {"luna_s", 43, 171.5, "luna_d", 158, 169, "IULIE"},
         {"zi_s", 73, 171.5, "zi_d", 185.5, 169, "15"},
     },
     {
         {"c%1s", 13, 15.5, 107.5, 4.85, true, "1850230123456"},
         {"c%1d", 13, 121, 104, 4.95, false, "1850230123456"},
         {"s%1s", 10, 15.7, 81.5, 6.35, true, "..12345678"},
         {"s%1d", 10, 120, 77.5, 7.35, false, "..12345678"},
     }},
    {"bac2",
     26,
     19,
     {
         {"dl_s", 10.5, 60.5, "dl_d", 120.5, 64, "omnului"},
         {"nume_s", 29, 60.5, "nume_d", 137.5, 62.5, "POPESCU"},
         {"sc_abs_s", 26, 69, "sc_abs_d", 141, 70, "LICEULUI"},
         {"sc_abs_s1", 20.6, 130, "sc_abs_d1", 129.6, 127.5, "COLEGIUL"},
         {"loc1_s", 22, 86, "loc1_d", 221, 78, "BALS"},
         {"jud1_s", 18, 90, "jud1_d", 183, 84, "OLT"},
         {"filiera_s", 3, 94, "filiera_d", 123, 90, "TEORETICA"},
         {"profil_s", 43, 93.5, "profil_d", 210, 90, "REAL"},
         {"spec_s", 23, 97.5, "spec_d", 135, 96.5, "MATEMATICA"},
         {"an_s", 15.5, 102, "an_d", 247, 97.5, "2021"},
         {"sesiune_s", 5, 139.5, "sesiune_d", 207.5, 133.5, "IUNIE"},
         {"an1_s", 58, 139.5, "an1_d", 253, 134, "21"},
         {"sc_ex_s", 5, 145.5, "sc_ex_d", 132.5, 139.5, "CENTRUL"},
         {"loc2_s", 23, 149.5, "loc2_d", 136, 146.5, "SLATINA"},
         {"jud2_s", 15, 155.5, "jud2_d", 195, 147, "OLT"},
         {"pres_s", 25, 166, "pres_d", 128, 164, "IONESCU"},
         {"nr_s", 9, 171, "nr_d", 114, 169, "1234"},
         {"an2_s", 32, 176.5, "an2_d", 144.5, 174.5, "22"},
         {"luna_s", 41.5, 176.5, "luna_d", 159.5, 174.5, "IULIE"},
         {"zi_s", 71, 176.5, "zi_d", 188.5, 174.5, "15"},
     },
     {
         {"c%1s", 13, 15.5, 108, 4.9, true, "1850230123456"},
         {"c%1d", 13, 122, 105, 5.0, false, "1850230123456"},
         {"s%1s", 10, 15.5, 79, 6.4, true, "..12345678"},
         {"s%1d", 10, 120.8, 77, 7.63, false, "..12345678"},
     }},
};

// Turns a blank's table into the texts and places to look for in the PDF. The design layout is
// passed in unfilled, so nothing the fill changed can slip into the expectation.
QList<Expected> frontExpected(const FrontBlankCase& c, const Layout& design)
{
    // The margin is the blank's constant, less the general offset, plus the side's own offset. For
    // "bac" that gives 24.5 - 8.5 + 1.5 = 17.5 and 21.5 - 11 - 1 = 9.5.
    const double ml = c.leftConstant - kLeft + kFrontLeft, mt = c.topConstant - kTop + kFrontTop;
    // Positions are scaled first and then moved by the margin; the stub offset is taken off the
    // height unscaled. For nume_s on "bac", x is 17.5 + 0.9926 * 31, about 48.27, and y is 9.5 +
    // 1.0106 * 62.5 - 2.5, about 70.17.
    auto onPaper = [&](double x, double y, bool stub) {
        return QPointF(ml + sx * x, mt + sy * y - (stub ? kFrontStub : 0));
    };
    QList<Expected> out;
    for (const Row& r : c.rows) {
        out << expectation(design, r.stub, r.text, onPaper(r.xs, r.ys, true));
        out << expectation(design, r.body, r.text, onPaper(r.xd, r.yd, false));
    }
    for (const Boxes& b : c.boxes)
        for (int k = 1; k <= b.count; ++k) {
            // An empty box puts no text on the page, so there is nothing to look for. That the box
            // is really empty is checked by the fiscal code test, which reads the items
            // themselves.
            if (b.text[k - 1] == '.') continue;
            const QString name = QString::fromLatin1(b.pattern).arg(k);
            // Only the first box is scaled; the others follow at the plain pitch. On the stub of
            // "bac" the thirteenth digit therefore stands 12 * 4.85 = 58.2 to the right of the
            // first, whatever the calibration.
            out << expectation(design, name, QString(QChar(b.text[k - 1])),
                               onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0));
        }
    return out;
}

}  // namespace

TEST(BacFrontFill, EveryItemAndBoxWhereItsBlankHasItInThePdf)
{
    // A fresh fixture for each code keeps the globals and settings of one fill out of the next.
    for (const FrontBlankCase& c : frontCases) {
        // "bac1" prints on the standard blank with the same fill.
        for (const QString& code : c.code == QLatin1String("bac") ? QStringList{"bac", "bac1"} : QStringList{c.code}) {
            SCOPED_TRACE(code.toStdString());
            BacPrint f;
            const FillResult r = f.front(code);
            // Must stop the test here, since the lines below go through the layout pointer.
            ASSERT_TRUE(r.layout);
            EXPECT_EQ(r.missing, "");
            // The fill leaves the stub offset it used in this global, so the front must have put
            // the front's value there and not the back's.
            EXPECT_DOUBLE_EQ(decalaj_cotor, kFrontStub);
            const double ml = c.leftConstant - kLeft + kFrontLeft, mt = c.topConstant - kTop + kFrontTop;
            EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
            EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
            // Set to minus the margins, the background image begins at the corner of the sheet
            // instead of the corner of the margins. It is disabled because it must not print over
            // the real form.
            EXPECT_NEAR(r.layout->at("QRImage1").left, -ml, 1e-9);
            EXPECT_NEAR(r.layout->at("QRImage1").top, -mt, 1e-9);
            EXPECT_FALSE(r.layout->at("QRImage1").enabled);
            TempDir dir;
            // Built anew from the blank's own design, since the French front has a layout of its
            // own.
            const Layout design = code == "bac2" ? Tbacfrf() : Tbacf();
            expectPage(pdfOf(r, dir, "front.pdf"), frontExpected(c, design), true);
        }
    }
}

// Looks at the bars as ink on the rendered page as well as at their widths, so a bar that is
// enabled but drawn elsewhere fails.
TEST(BacFrontFill, FiscalCodeBarsAndTheLocalityBarOnThePage)
{
    // An empty fiscal code: the bars strike out all ten boxes; a one-line
    // locality and "loc2": its second line is struck out.
    struct Case {
        const char* code;
        BarAt stubBar, bodyBar;
        double stubWidth, bodyWidth;
        BarAt localityBar;
        bool scaled;  // the standard front's fiscal bars stand by the calibration
    } cases[] = {
        {"bac", {"linia_cotor", 13.5, 83.5, true}, {"linia", 118, 79, false}, 63.5, 73.5, {"linia_loc_d", 115, 85.5, false}, true},
        {"bac2", {"linia_cotor", 13.5, 81, true}, {"linia", 117.5, 79, false}, 64, 76.3, {"linia_loc_d", 115, 85, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BacPrint f;
        // With no digit to place, all ten boxes are struck out and the bars reach their full
        // length, for example 10 * 6.35 = 63.5 on the stub of "bac".
        f.setSchool(f.graduated, {{"cif", ""}});
        const FillResult r = f.front(c.code);
        const double ml = (c.code == QLatin1String("bac") ? 24.5 : 26) - kLeft + kFrontLeft;
        const double mt = (c.code == QLatin1String("bac") ? 21.5 : 19) - kTop + kFrontTop;
        // On "bac" the fiscal bars are scaled with the page, so the body bar starts at 17.5 +
        // 0.9926 * 118, about 134.63. On "bac2" they stand at plain distances from the margin: 19
        // + 117.5 = 136.5. The locality bar is unscaled on both blanks.
        auto bar = [&](const BarAt& b, bool scaled) {
            const double x = scaled ? sx * b.x : b.x, y = scaled ? sy * b.y : b.y;
            return QPointF(ml + x, mt + y - (b.stub ? kFrontStub : 0));
        };
        EXPECT_NEAR(r.layout->at("linia_cotor").width, c.stubWidth, 1e-9);
        EXPECT_NEAR(r.layout->at("linia").width, c.bodyWidth, 1e-9);
        EXPECT_TRUE(r.layout->at("linia_loc_d").enabled);
        TempDir dir;
        QString error;
        const QImage page = pdfPageImage(pdfOf(r, dir, "front.pdf"), 0, 200, &error);
        // A page that could not be rendered ends the test with the renderer's message, before
        // anything is measured on an empty image.
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // More than nine tenths of the bar's length must be dark. A bar that is too short or
        // shifted along its line leaves part of the stretch light.
        EXPECT_GT(darkShare(page, bar(c.stubBar, c.scaled), c.stubWidth), 0.9);
        EXPECT_GT(darkShare(page, bar(c.bodyBar, c.scaled), c.bodyWidth), 0.9);
        EXPECT_GT(darkShare(page, bar(c.localityBar, false), 39.4), 0.9);
    }
}

// The code is written from the right and the bar covers the boxes left empty, so its width is
// their number times the pitch. On "bac" 12345678 leaves two: 2 * 6.35 = 12.7 on the stub and 2 *
// 7.35 = 14.7 on the body. On "bac2" 1234567 leaves three: 3 * 6.4 = 19.2 and 3 * 7.63 = 22.89.
TEST(BacFrontFill, FiscalCodeRightAlignedWithItsBars)
{
    struct Case {
        const char* code;
        bool ro;
        const char* cif;
        const char* boxes;  // the ten body boxes, '.' empty
        double stubBar, bodyBar;
    } cases[] = {
        {"bac", false, "12345678", "..12345678", 12.7, 14.7},
        {"bac", true, "12345678", "..12345678", 12.7, 14.7},
        // A full code leaves no box to strike: no bar, with or without the prefix.
        {"bac", false, "1234567890", "1234567890", 0, 0},
        {"bac", true, "1234567890", "1234567890", 0, 0},
        {"bac", false, "", "..........", 63.5, 73.5},
        {"bac2", false, "1234567", "...1234567", 19.2, 22.89},
        {"bac2", false, "1234567890", "1234567890", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.cif + (c.ro ? " RO" : ""));
        BacPrint f;
        // The "RO" prefix has items of its own and takes no box, so the same code must fill the
        // same boxes and give the same bar with the setting on or off.
        f.set({{"ro", c.ro}});
        f.setSchool(f.graduated, {{"cif", c.cif}});
        const FillResult r = f.front(c.code);
        for (int k = 1; k <= 10; ++k) {
            // A dot asks for an empty text, so a digit left in an unused box fails too.
            const QString want = c.boxes[k - 1] == '.' ? QString() : QString(QChar(c.boxes[k - 1]));
            EXPECT_EQ(r.layout->at(QString("s%1d").arg(k)).text, want) << k;
            EXPECT_EQ(r.layout->at(QString("s%1s").arg(k)).text, want) << k;
        }
        report::Layout& l = *r.layout;
        EXPECT_NEAR(l.at("linia_cotor").width, c.stubBar, 1e-9);
        // A bar of no width must also count as not printed.
        EXPECT_EQ(l.at("linia_cotor").printed(), c.stubBar > 0);
        EXPECT_NEAR(l.at("linia").width, c.bodyBar, 1e-9);
        EXPECT_EQ(l.at("linia").printed(), c.bodyBar > 0);
        EXPECT_EQ(r.layout->at("ros").text, c.ro ? "RO" : "");
        EXPECT_EQ(r.layout->at("rod").text, c.ro ? "RO" : "");
    }
}

// The stub always shows the whole locality on one line, while the body may split it at a blank.
// The bar appears when "loc2" is on and the second line stays empty. VALEA LUI MIHAI has 15
// characters with blanks after the 5th and the 9th, equally far from the middle, and breaks at the
// left one. TÂRGU MUREŞ is a case of its own: on "bac" it moves whole to the second line, on
// "bac2" it stays on the first.
TEST(BacFrontFill, TheLocalityOverTheBodysTwoLines)
{
    struct Case {
        const char* code;
        const char* locality;
        bool loc2;
        const char* first;
        const char* second;
        bool bar;
    } cases[] = {
        {"bac", "CLUJ-NAPOCA", true, "CLUJ-NAPOCA", "", true},
        {"bac", "CLUJ-NAPOCA", false, "CLUJ-NAPOCA", "", false},
        {"bac", "SFÂNTU GHEORGHE", true, "SFÂNTU", "GHEORGHE", false},
        {"bac", "TÂRGU MUREŞ", true, "", "TÂRGU MUREŞ", false},
        {"bac", "TÂRGU MUREȘ", true, "", "TÂRGU MUREȘ", false},  // the comma-below spelling
        {"bac2", "TÂRGU MUREŞ", true, "TÂRGU MUREŞ", "", true},
        {"bac2", "BAIA DE ARIEŞ", true, "BAIA DE ARIEŞ", "", true},     // 13 characters: one line
        {"bac2", "VALEA LUI MIHAI", true, "VALEA", "LUI MIHAI", false},  // 15: of two blanks as near, the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.locality);
        BacPrint f;
        f.set({{"bis:loc2", c.loc2}});
        // The literals hold Romanian letters in UTF-8, so they are converted by hand; the cedilla
        // and comma-below forms of Ş are different characters and both must be recognised.
        f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.locality)}});
        const FillResult r = f.front(c.code);
        EXPECT_EQ(r.layout->at("loc1_s").text, QString::fromUtf8(c.locality));
        EXPECT_EQ(r.layout->at("loc1_d").text, QString::fromUtf8(c.first));
        EXPECT_EQ(r.layout->at("loc11_d").text, QString::fromUtf8(c.second));
        EXPECT_EQ(r.layout->at("linia_loc_d").enabled, c.bar);
    }
}

// The text is the school's name followed by optional locality and county, each with its own switch
// for the part and for the comma before it. For our school the locality and county words come from
// the settings, for another school from its row. For Bucharest the word before the county is
// dropped, in either spelling of Ş and in capitals or not.
TEST(BacFrontFill, IssuingSchoolText)
{
    struct Case {
        qint64 school;  // 0: ours; 1: the graduated school
        bool loca, commaLoca, jud, commaJud;
        const char* localityOfOther;
        const char* text;
    } cases[] = {
        {0, true, true, true, true, "", "COLEGIUL, municipiul CRAIOVA, judeţul DOLJ"},
        {0, true, false, false, false, "", "COLEGIUL municipiul CRAIOVA"},
        {1, true, true, true, false, "BALS", "LICEUL, oraşul BALS judeţul OLT"},
        {1, false, false, true, true, "BUCUREŞTI", "LICEUL, OLT"},
        {1, false, false, true, true, "Bucureşti", "LICEUL, OLT"},
        {1, false, false, true, true, "BUCUREȘTI", "LICEUL, OLT"},
        {1, true, true, false, false, "BALS", "LICEUL, oraşul BALS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BacPrint f;
        f.set({{"bis:loca", c.loca}, {"bis:virgula_loca", c.commaLoca}, {"bis:jud", c.jud},
               {"bis:virgula_jud", c.commaJud}});
        // Pointing "cod scoala elib" at the graduated school makes that school the issuer. Its
        // plain name is then used, LICEUL, and not the genitive LICEULUI that stands in the
        // graduated school's line.
        if (c.school) {
            f.setSchool(f.graduated, {{"loc scoala", QString::fromUtf8(c.localityOfOther)}});
            f.setRow(f.d.t_bac, {{"cod scoala elib", f.graduated}});
        }
        const FillResult r = f.front("bac");
        EXPECT_EQ(r.layout->at("sc_abs_s1").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("sc_abs_d1").text, QString::fromUtf8(c.text));
    }
    // An empty locality word keeps its blank: two after the comma.
    BacPrint f;
    // The county switch is still off from the fixture, so the text ends with the locality.
    f.set({{"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:tip_localitate", ""}});
    EXPECT_EQ(f.front("bac").layout->at("sc_abs_d1").text, "COLEGIUL,  CRAIOVA");
}

// Only a capital "M" gives omnului and no ending. A small "m" is treated like any other value and
// takes the feminine forms, where the "cas" flag decides between oamnei and omnişoarei.
TEST(BacFrontFill, HolderYearsCnpAndIssueDate)
{
    struct Case {
        const char* sex;
        bool married;
        const char* honorific;
        const char* ending;
    } holders[] = {{"M", false, "omnului", ""}, {"F", true, "oamnei", "ă"}, {"F", false, "omnişoarei", "ă"},
                   {"m", false, "omnişoarei", "ă"}};
    for (const Case& c : holders) {
        BacPrint f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        const FillResult r = f.front("bac");
        EXPECT_EQ(r.layout->at("dl_d").text, QString::fromUtf8(c.honorific)) << c.sex;
        EXPECT_EQ(r.layout->at("abs_s").text, QString::fromUtf8(c.ending)) << c.sex;
    }
    // A graduation year of the last century stands more to the left on both blanks.
    for (const char* code : {"bac", "bac2"}) {
        BacPrint f;
        f.setRow(f.d.t_elevi, {{"an abs", "1998"}});
        const FillResult r = f.front(code);
        // Both blanks use 14.5 and 245.5 for such a year, in place of 16 and 244.5 on "bac" and
        // 15.5 and 247 on "bac2". Only the scale applies here, because an item's left is measured
        // from the margin.
        EXPECT_NEAR(r.layout->at("an_s").left, sx * 14.5, 1e-9) << code;
        EXPECT_NEAR(r.layout->at("an_d").left, sx * 245.5, 1e-9) << code;
    }
    // "cnpdanu" NU: the boxes are filled and do not print; the issue date
    // follows the form's box, the row's without a form.
    BacPrint f;
    // The CNP and the issue date are switched off by separate conditions, and setting both at once
    // lets the later steps show that one does not bring back the other.
    f.setRow(f.d.t_elevi, {{"cnpdanu", "NU"}});
    f.setRow(f.d.t_bac, {{"data", false}, {"an elib", "20"}});
    FillResult r = f.front("bac");
    EXPECT_EQ(r.layout->at("c13d").text, "6");
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.layout->at(QString("c%1s").arg(k)).enabled);
    for (const char* item : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"})
        EXPECT_FALSE(r.layout->at(item).enabled) << item;
    // Of a year only what follows the first two digits is printed, so "20" alone leaves an empty
    // text.
    EXPECT_EQ(r.layout->at("an2_s").text, "");
    EXPECT_EQ(r.missing, "");  // the issue date is never required
    // The form's answer wins over the row, whose "data" is still false here. The provider stays
    // installed until the fixture is destroyed.
    setBacPrintContextProvider([] { return BacPrintContext{true}; });
    r = f.front("bac2");
    EXPECT_TRUE(r.layout->at("zi_d").enabled);
    // The form's box concerns the date alone; the CNP boxes remain off because "cnpdanu" is still
    // NU.
    EXPECT_TRUE(r.layout->at("c1d").enabled == false);
}

// The sizes differ from setting to setting, so an item that reads a neighbour's record is caught.
// One record may serve two items: "bis:bacf_loc0_d" sizes both lines of the body's locality.
TEST(BacFrontFill, FontSizesFromTheirRecordsAndBoldByTheFlag)
{
    BacPrint f;
    struct Case {
        const char* setting;
        int size;
        const char* item;
    } cases[] = {
        {"bac nume s", 11, "nume_s"},         {"nume bac f", 15, "nume_d"},        {"B sc abs s", 8, "sc_abs_s"},
        {"B sc abs d", 13, "sc_abs_d"},       {"bis:bac_sc_elib_s", 7, "sc_abs_s1"}, {"bis:bac_sc_elib_d", 16, "sc_abs_d1"},
        {"bis:bacf_loc0_s", 9, "loc1_s"},     {"bis:bacf_loc0_d", 14, "loc1_d"},   {"bis:bacf_loc0_d", 14, "loc11_d"},
        {"bis:bacf_jud0_s", 6, "jud1_s"},     {"bis:bacf_jud0_d", 17, "jud1_d"},   {"B fil s", 5, "filiera_s"},
        {"B fil d", 18, "filiera_d"},         {"B pr s", 4, "profil_s"},           {"B pr d", 19, "profil_d"},
        {"B sp s", 3, "spec_s"},              {"B sp d", 20, "spec_d"},            {"B ses d", 21, "sesiune_d"},
        {"B sc ex s", 22, "sc_ex_s"},         {"B sc ex d", 23, "sc_ex_d"},        {"bis:bacf_loc_s", 24, "loc2_s"},
        {"bac f loc d", 25, "loc2_d"},        {"bis:bacf_jud_s", 26, "jud2_s"},    {"bis:bacf_jud_d", 27, "jud2_d"},
    };
    // The settings are all written before the one fill, which must give every listed item its own
    // size.
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    f.set({{"boldf bac", true}});
    const FillResult r = f.front("bac");
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(r.layout->at(c.item).font.size, c.size) << c.item;
    // The president's name has no size record in this table and must keep the size of the design.
    EXPECT_DOUBLE_EQ(r.layout->at("pres_s").font.size, Tbacf().at("pres_s").font.size);
    // A sample of ordinary rows, digit boxes, the fiscal prefix and the second locality line,
    // which are filled by different steps and could each miss the flag.
    for (const char* bold : {"dl_s", "pres_d", "c5s", "s10d", "ros", "rod", "loc11_d", "zi_s"})
        EXPECT_TRUE(r.layout->at(bold).font.bold) << bold;
    EXPECT_TRUE(r.layout->at("dl_s").font.italic);  // bold is added, the italic stays

    // The French blank keeps the design sizes of its localities and counties.
    const FillResult fr = f.front("bac2");
    for (const char* item : {"loc1_s", "loc1_d", "jud1_d", "loc2_s", "jud2_d"})
        EXPECT_DOUBLE_EQ(fr.layout->at(item).font.size, Tbacfrf().at(item).font.size) << item;
    EXPECT_DOUBLE_EQ(fr.layout->at("loc2_d").font.size, 25);

    // Each fill starts from a new layout, so the bold of the previous one must not remain once the
    // flag is off.
    f.set({{"boldf bac", false}});
    EXPECT_FALSE(f.front("bac").layout->at("dl_d").font.bold);
}

// Four ways a school can be found or not: complete, without its genitive, ours by default, and a
// key without a row. Only missing localities and counties reach the list; a missing school name
// does not.
TEST(BacFrontFill, SchoolsAndTheirMessages)
{
    // A graduated school without its genitive: told, printed empty, not listed.
    {
        BacPrint f;
        f.setSchool(f.graduated, {{"nume scoala art", ""}});
        // Has to exist before the fill, since it collects the message boxes the fill opens.
        ui::MsgBoxScript script;
        const FillResult r = f.front("bac");
        EXPECT_EQ(script.texts(),
                  QStringList{"Pentru SCOALA ABSOLVITA nu ati introdus varianta de GENITIV in sectiunea ALTE SCOLI!"});
        EXPECT_EQ(r.layout->at("sc_abs_s").text, "");
        EXPECT_EQ(r.layout->at("loc1_s").text, "BALS");
        EXPECT_EQ(r.missing, "");
    }
    // A student without a baccalaureate row: our school throughout.
    {
        BacPrint f;
        const qint64 other = f.addRow("elevi", {{"nume elev", "RUS"}, {"cod clasa", f.cls}, {"cnp", "2"},
                                                {"an abs", "2021"}});
        // The table was opened before this student was added, so it must be read again before the
        // row can be located and become the current student.
        f.d.t_elevi.refresh();
        ASSERT_TRUE(f.d.t_elevi.locate("cod", other));
        const FillResult r = f.front("bac");
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "COLEGIULUI");
        EXPECT_EQ(r.layout->at("sc_ex_d").text, "COLEGIUL");
        EXPECT_EQ(r.layout->at("loc2_s").text, "CRAIOVA");
        // The fiscal code is now ours from the settings, 4417214. Its seven digits are set to the
        // right, which leaves boxes 1 to 3 empty and puts the first 4 in box 4.
        EXPECT_EQ(r.layout->at("s1d").text, "");
        EXPECT_EQ(r.layout->at("s4d").text, "4");
        // Without a diploma row the commission, session, exam year and number have nowhere to come
        // from, so these four are listed, while the student's and the class's data are complete.
        EXPECT_EQ(r.missing, "Comisii : PRESEDINTE COMISIE\nSESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n");
    }
    // A key that names no school: nothing of it prints, and the search ends.
    {
        BacPrint f;
        // Neither 998 nor 999 is a key the fixture handed out as a school. Unlike 0, which stands
        // for our school, such a key must not fall back to ours.
        f.setRow(f.d.t_bac, {{"cod scoala examen", 999}, {"cod scoala absolvita", 998}});
        const FillResult r = f.front("bac");
        EXPECT_EQ(r.layout->at("sc_ex_s").text, "");
        EXPECT_EQ(r.missing, "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : LOCALITATE SCOALA EXAMEN\n"
                             "Scoli : JUDET SCOALA ABSOLVIRE\nScoli : JUDET SCOALA EXAMEN\n");
    }
}

// The list is compared as one string, so the order and the line end after each entry count as
// well. The French front does not ask for the two counties, though it prints them.
TEST(BacFrontFill, MissingFieldsExactlyAndInOrder)
{
    struct Case {
        const char* code;
        const char* all;  // every required datum empty
    } cases[] = {
        {"bac",
         "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
         "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA ABSOLVIRE\nScoli : JUDET SCOALA EXAMEN\n"
         "Clase : FILIERA\nClase : PROFIL\nClase : SPECIALIZARE\nComisii : PRESEDINTE COMISIE\nSESIUNE EXAMEN\n"
         "AN EXAMEN\nNUMAR INREGISTRARE\n"},
        {"bac2",
         "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
         "Scoli : LOCALITATE SCOALA EXAMEN\nClase : FILIERA\nClase : PROFIL\nClase : SPECIALIZARE\n"
         "Comisii : PRESEDINTE COMISIE\nSESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        BacPrint f;
        // The CNP is asked for even when "cnpdanu" says that it is not to be printed.
        f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"an abs", ""}, {"cnpdanu", "NU"}});
        f.setRow(f.d.t_clase, {{"filiera", ""}, {"profil", ""}, {"specializare", ""}});
        // An exam year of "20" has nothing after the first two digits and counts as missing, just
        // like an empty one. Commission 0 names no row, so the president is missing.
        f.setRow(f.d.t_bac, {{"sesiune examen", ""}, {"an examen", "20"}, {"nr inreg", ""}, {"cod comisie", 0}});
        for (qint64 s : {f.graduated, f.exam}) f.setSchool(s, {{"loc scoala", ""}, {"jud scoala", ""}});
        const FillResult r = f.front(c.code);
        EXPECT_EQ(r.missing, c.all);
        // The fill returns the list and also leaves it in this global; the two must not drift
        // apart.
        EXPECT_EQ(text_lucru, r.missing);
    }
    // With the rest present, the name, the CNP and the exam year alone.
    BacPrint f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}});
    f.setRow(f.d.t_bac, {{"an examen", ""}});
    EXPECT_EQ(f.front("bac").missing, "Elevi : NUME\nElevi : CNP\nAN EXAMEN\n");
    // Any other code: no layout, nothing listed.
    const FillResult none = f.front("lic");
    EXPECT_FALSE(none.layout);
    EXPECT_EQ(none.missing, "");
}

// ---------------------------------------------------------------- the backs

namespace {

// One text that appears on both halves of the back. The halves are called left and right here
// because the stub is on the right once the sheet is turned over.
struct BackRow {
    const char* left;
    double xs, ys;
    const char* right;
    double xd, yd;
    const char* text;
    bool rightLifted = true;  // the stub offset moves the right label
};

// A back with its margins, its texts and two lists of bars: those that must be visible with the
// fixture's data and those that must be off but still in place.
struct BackCase {
    const char* code;
    double leftConstant, topConstant;
    std::vector<BackRow> rows;
    std::vector<BarAt> drawn, notDrawn;
};

// The bar lengths of the layout.
double barLength(const Layout& design, const char* name) { return design.item(name)->width; }

// Marks print with a comma, the whole part in words and the decimals as a percentage, 9.5 as 9,50
// (nouă 50%), while a full 10 is just 10 (zece). The space before the percentage does not break.
// The German back prints fixed subject names, and its four marks come from other fields: the
// Romanian oral 9.1, the Romanian written 9.5, the mother tongue oral 8.5 and the mother tongue
// written 8.25. Bar coordinates are plain distances from the margin.
const BackCase backCases[] = {
    {"bac",
     12.5,
     14,
     {
         {"scoala_s", 10.4, 14.5, "scoala_d", 195.5, 15, "CENTRUL"},
         {"loc_s", 43, 22, "loc_d", 219, 22.5, "SLATINA"},
         {"jud_s", 29.6, 27.5, "jud_d", 211, 26.5, "OLT"},
         {"sesiune_s", 91, 27, "sesiune_d", 214, 29.5, "IUNIE"},
         {"an_s", 154.5, 27, "an_d", 258, 29.5, "21"},
         {"materna_oral_s", 37.5, 52, "materna_oral_d", 207.5, 58, "MAGHIARA"},
         {"moderna_s", 81, 57.5, "moderna_d", 209, 65, "FRANCEZA"},
         {"notarom_oral_s", 105, 42, "notarom_oral_d", 238.5, 44.5, "UTILIZATOR MEDIU"},
         {"notamaterna_oral_s", 105, 50, "notamaterna_oral_d", 239, 53, "UTILIZATOR AVANSAT"},
         {"niv1_s", 146.5, 57.3, "niv1_d", 255, 62.5, "B2"},
         {"niv2_s", 146.5, 62.5, "niv2_d", 255, 67.5, "B1"},
         {"niv3_s", 146.5, 67.5, "niv3_d", 255, 72.5, "A2"},
         {"niv4_s", 146.5, 72.5, "niv4_d", 255, 77.5, "C1"},
         {"niv5_s", 146.5, 77.5, "niv5_d", 255, 83.5, "B2"},
         {"lingv1_s", 120, 82, "lingv1_d", 246.5, 88.5, "DELF"},
         {"nivel_s", 119, 87.5, "nivel_d", 247, 91.5, "B2"},
         {"digi1_s", 120, 102, "digi1_d", 245, 103, "ECDL"},
         {"puncte_s", 128, 96, "puncte_d", 245, 98, "85 PUNCTE"},
         {"materna_scris_s", 73, 122.5, "materna_scris_d", 202, 125, "MAGHIARA"},
         {"ec_s", 26, 130.7, "ec_d", 205, 130, "FIZICA - scris"},
         {"ed_s", 26, 138.7, "ed_d", 205, 138, "CHIMIE"},
         {"notarom_s", 127.5, 115, "notarom_d", 241.5, 114, "9,50 (nouă\u00a050%)"},
         {"notamaterna_s", 127.5, 123, "notamaterna_d", 241.5, 122, "8,25 (opt\u00a025%)"},
         {"notaec_s", 127.5, 131, "notaec_d", 241.5, 130, "10 (zece)"},
         {"notaed_s", 127.5, 139, "notaed_d", 241.5, 138, "7,80 (şapte\u00a080%)"},
         {"media_s", 127.5, 147, "media_d", 241.5, 146.5, "8,89 (opt\u00a089%)"},
         {"lingv2_s", 70, 154.5, "lingv2_d", 239.5, 154, "FRANCEZA"},
         {"digi2_s", 55, 159, "digi2_d", 225, 158.5, "UTILIZATOR avansat - ECDL"},
         {"pres_s", 50.5, 178, "pres_d", 212.5, 175, "IONESCU"},
         {"secr_s", 108.5, 183.5, "secr_d", 219.5, 183.5, "VASILE"},
     },
     // With the mother tongue, a DELF diploma with its levels, a recognised
     // digital exam and its points, no bar but the two that are always off.
     {},
     {{"linia1s", 120, 52.5, false}, {"linia6s", 151.2, 59, false}, {"linia11d", 258.4, 85.5, true},
      {"linia11s", 122.8, 85, false}, {"linianivel_d", 246.7, 94.5, true}, {"linia13d", 248.7, 104.5, true},
      {"liniapuncte_s", 117.8, 98.2, false}, {"linia15d", 243.2, 156, true}, {"linia16s", 67.6, 160.5, false},
      {"linia4s", 86.9, 59, false}, {"linia6d", 202.1, 69, true}}},
    {"bac1",
     16.5,
     18.5,
     {
         {"scoala_s", 10.4, 14.7, "scoala_d", 195.5, 15, "CENTRUL"},
         {"loc_s", 43, 22.2, "loc_d", 219, 22.5, "SLATINA"},
         {"jud_s", 29.6, 27.5, "jud_d", 211, 26, "OLT"},
         {"sesiune_s", 94, 27.5, "sesiune_d", 215, 30.5, "IUNIE"},
         {"an_s", 155, 27.5, "an_d", 258.5, 30, "21"},
         {"notarom_oral_s", 108, 41.5, "notarom_oral_d", 239, 44, "UTILIZATOR MEDIU"},
         {"materna_scris_s", 73, 123.5, "materna_scris_d", 202, 125.5, "GERMANĂ"},
         {"ec_s", 26, 131, "ec_d", 205, 130, "MATEMATICĂ - scris"},
         {"ed_s", 26, 138.7, "ed_d", 205, 138, "ISTORIE - scris"},
         {"notarom_s", 127.5, 115, "notarom_d", 239.5, 114, "9,10 (nouă\u00a010%)"},
         {"notamaterna_s", 127.5, 123, "notamaterna_d", 239.5, 122, "9,50 (nouă\u00a050%)"},
         {"notaec_s", 127.5, 131, "notaec_d", 239.5, 130, "8,50 (opt\u00a050%)"},
         {"notaed_s", 127.5, 139, "notaed_d", 239.5, 138, "8,25 (opt\u00a025%)"},
         {"media_s", 127.5, 147, "media_d", 239.5, 146.5, "8,89 (opt\u00a089%)"},
         {"pres_s", 36.5, 174, "pres_d", 211.5, 174, "IONESCU"},
         {"secr_s", 103.5, 183, "secr_d", 218.5, 183.5, "VASILE"},
     },
     {{"linia1s", 120, 52.5, false}, {"linia3s", 38.8, 53.6, false}, {"linia6s", 150, 59, false},
      {"linia12s", 122.8, 104.2, false}, {"linia16s", 67.6, 160.7, false}, {"linia3d", 229.8, 56.5, true},
      {"linia7d", 256, 64, true}, {"linianivel_d", 246.7, 93.5, true}, {"linia16d", 230.6, 160.5, true}},
     {{"liniaromana_s", 120, 42.5, false}, {"liniaromana_d", 244.5, 47, true}, {"linia2s", 120, 125.5, false},
      {"linia2d", 244.5, 124.5, true}}},
};

}  // namespace

TEST(BacBackFill, EveryItemAndBarWhereItsBlankHasItInThePdf)
{
    for (const BackCase& c : backCases) {
        SCOPED_TRACE(c.code);
        BacPrint f;
        const FillResult r = f.back(c.code);
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        EXPECT_DOUBLE_EQ(decalaj_cotor, kBackStub);
        // The same formula as on the front with the back's offsets: for "bac" 12.5 - 8.5 - 0.5 =
        // 3.5 and 14 - 11 + 2 = 5.
        const double ml = c.leftConstant - kLeft + kBackLeft, mt = c.topConstant - kTop + kBackTop;
        EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
        EXPECT_NEAR(r.layout->at("QRImage1").left, -ml, 1e-9);
        const Layout design = Tbacv();
        QList<Expected> expected;
        // On the back the stub offset of 3 lifts the right item; the left one gets only scale and
        // margin.
        for (const BackRow& row : c.rows) {
            expected << expectation(design, row.left, QString::fromUtf8(row.text),
                                    QPointF(ml + sx * row.xs, mt + sy * row.ys));
            expected << expectation(design, row.right, QString::fromUtf8(row.text),
                                    QPointF(ml + sx * row.xd, mt + sy * row.yd - (row.rightLifted ? kBackStub : 0)));
        }
        TempDir dir;
        const QString pdf = pdfOf(r, dir, "back.pdf");
        // The German back adds its note (its first line held to its place),
        // at its place on the sheet, moved by the calibration and offsets only:
        // clear above the president's and the secretary's names.
        if (c.code == QLatin1String("bac1")) {
            const QString note = "Obs.: Media generală";
            // Subtracting the blank's constants leaves only the offsets, -8.5 - 0.5 = -9 and -11 +
            // 2 = -9. The note is therefore expected at 11.1 - 9 = 2.1 and 189.4 - 9 = 180.4,
            // without the scale and without the stub offset.
            const double nx = ml - c.leftConstant, ny = mt - c.topConstant;
            expected << expectation(design, "obs_s", note, QPointF(nx + 11.1, ny + 189.4));
            expected << expectation(design, "obs_d", note, QPointF(nx + 164.3, ny + 194.4));
        }
        expectPage(pdf, expected, false);

        QString error;
        const QImage page = pdfPageImage(pdf, 0, 200, &error);
        ASSERT_FALSE(page.isNull()) << error.toStdString();
        // Bars are not scaled, unlike the texts beside them; only the margin and, on the stub, the
        // offset move them.
        auto at = [&](const BarAt& b) { return QPointF(ml + b.x, mt + b.y - (b.stub ? kBackStub : 0)); };
        // Both the flag and the ink are checked, because an enabled bar could still be covered,
        // too short or off the page.
        for (const BarAt& b : c.drawn) {
            EXPECT_TRUE(r.layout->at(b.name).enabled) << b.name;
            EXPECT_GT(darkShare(page, at(b), barLength(design, b.name)), 0.9) << b.name;
        }
        // A bar that is off leaves no ink to measure, so its place is read from the layout,
        // relative to the margins. It must still be moved correctly, since other data would turn
        // it on at that place.
        for (const BarAt& b : c.notDrawn) {
            EXPECT_FALSE(r.layout->at(b.name).enabled) << b.name;
            EXPECT_NEAR(r.layout->at(b.name).left, b.x, 1e-9) << b.name;
            EXPECT_NEAR(r.layout->at(b.name).top, b.y - (b.stub ? kBackStub : 0), 1e-9) << b.name;
        }
    }
}

// The French diploma has its own front but shares the back, so "bac2" must not take the German
// branch or another set of positions.
TEST(BacBackFill, BacAndBac2GiveTheSameBack)
{
    BacPrint f;
    const FillResult a = f.back("bac"), b = f.back("bac2");
    // Goes through the items of the first layout and looks each one up by name in the second, so
    // no list of names has to be kept here.
    for (Item* it : a.layout->allItems()) {
        const Item& other = b.layout->at(it->name);
        EXPECT_EQ(it->text, other.text) << it->name.toStdString();
        EXPECT_EQ(it->enabled, other.enabled) << it->name.toStdString();
        EXPECT_DOUBLE_EQ(it->left, other.left) << it->name.toStdString();
        EXPECT_DOUBLE_EQ(it->top, other.top) << it->name.toStdString();
    }
    // romana and digitale keep their blank and do not follow the stub offset.
    EXPECT_EQ(a.layout->at("romana_d").text, " ");
    EXPECT_NEAR(a.layout->at("romana_d").top, sy * 50, 1e-9);
    EXPECT_NEAR(a.layout->at("digitale_d").top, sy * 107.3, 1e-9);
    // In contrast, this item does follow the stub offset: 1.0106 * 67.5 - 3 is about 65.22.
    EXPECT_NEAR(a.layout->at("echivalat_d").top, sy * 67.5 - kBackStub, 1e-9);
}

// The exam's name decides whether the levels print. They do for DELF in either case, and with no
// exam at all; CAMBRIDGE prints its name and the general level but leaves the five skills to the
// bars. Without an exam a recognised one takes its line, with a single blank as level, which is
// enough to keep the level bar off. Four blanks are not an empty exam: they print as they are and
// draw none of these bars.
TEST(BacBackFill, LanguageExamsLevelsAndTheirBars)
{
    struct Case {
        const char* exam;  // "examen_limba"
        const char* niv1;
        const char* recognised;  // Ccl3 "recunoscut"
        const char* levels;      // niv1_s as printed
        const char* lingv1;
        const char* nivel;
        bool skillBars, examBar, levelBar;
    } cases[] = {
        {"DELF", "B2", "", "B2", "DELF", "B2", false, false, false},
        {"delf B2", "B2", "", "B2", "delf B2", "B2", false, false, false},
        {"DELF", "", "", "", "DELF", "B2", true, false, false},
        {"DELF", "   ", "", "   ", "DELF", "B2", true, false, false},
        {"CAMBRIDGE", "B2", "", "", "CAMBRIDGE", "B2", true, false, false},
        {"", "mediu", "", "UTILIZATOR MEDIU", "", "", false, true, true},
        {"", "B2", "IELTS", "B2", "IELTS", " ", false, false, false},
        {"    ", "B2", "", "", "    ", "B2", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.exam + "' '" + c.niv1 + "' '" + c.recognised + "'");
        BacPrint f;
        f.setRow(f.d.t_bac, {{"examen_limba", c.exam}});
        // Only the first skill level changes and the other four stay filled, so the rows with an
        // empty "niv1" show that this level alone turns on the skill bars. Three blanks still
        // print but count as empty for the bars.
        f.setRow(f.d.t_ccl3, {{"niv1", c.niv1}, {"recunoscut", c.recognised}});
        const FillResult r = f.back("bac");
        EXPECT_EQ(r.layout->at("niv1_s").text, QString::fromUtf8(c.levels));
        EXPECT_EQ(r.layout->at("niv1_d").text, QString::fromUtf8(c.levels));
        EXPECT_EQ(r.layout->at("lingv1_s").text, c.lingv1);
        EXPECT_EQ(r.layout->at("nivel_d").text, c.nivel);
        for (const char* bar : {"linia6s", "linia10s", "linia7d", "linia11d"})
            EXPECT_EQ(r.layout->at(bar).enabled, c.skillBars) << bar;
        EXPECT_EQ(r.layout->at("linia11s").enabled, c.examBar);
        EXPECT_EQ(r.layout->at("linia12d").enabled, c.examBar);
        EXPECT_EQ(r.layout->at("linianivel_s").enabled, c.levelBar);
    }
}

// In the oral lines the words mediu, avansat and experimentat, in any case, become UTILIZATOR plus
// the word in capitals, while a level such as B2 stands alone. A recognised exam is added after "
// - ", even when there is no level before it.
TEST(BacBackFill, CompetenceWordingAndTheDigitalLine)
{
    struct Level {
        const char* level;
        const char* recognised;
        const char* printed;
    };
    const Level oral[] = {
        {"mediu", "", "UTILIZATOR MEDIU"},
        {"Avansat", "", "UTILIZATOR AVANSAT"},
        {"B2", "", "B2"},
        {"experimentat", "PROBA 2008", "UTILIZATOR EXPERIMENTAT - PROBA 2008"},
        {"", "PROBA 2008", " - PROBA 2008"},
        {"", "", ""},
    };
    for (const Level& l : oral) {
        BacPrint f;
        f.setRow(f.d.t_ccl1, {{"nivel1", l.level}, {"recunoscut", l.recognised}});
        f.setRow(f.d.t_ccl2, {{"nivel2", l.level}, {"recunoscut", l.recognised}});
        const FillResult r = f.back("bac");
        EXPECT_EQ(r.layout->at("notarom_oral_d").text, l.printed) << l.level;
        EXPECT_EQ(r.layout->at("notamaterna_oral_s").text, l.printed) << l.level;
    }
    // The digital line has rules of its own. With a recognised exam the level keeps the case it
    // was typed in, and mediu gets the longer wording DE NIVEL. An unknown level gives way to the
    // recognised exam and prints only when there is none.
    const Level digital[] = {
        {"mediu", "", "UTILIZATOR DE NIVEL MEDIU"},
        {"mediu", "ECDL", "UTILIZATOR DE NIVEL mediu - ECDL"},
        {"începător", "", "UTILIZATOR ÎNCEPĂTOR"},
        {"EXPERIMENTAT", "ECDL", "UTILIZATOR EXPERIMENTAT - ECDL"},
        {"ALT NIVEL", "ECDL", "ECDL"},
        {"ALT NIVEL", "", "ALT NIVEL"},
        {"", "", ""},
    };
    // Called directly, so no fixture or fill is needed for these cases.
    for (const Level& l : digital)
        EXPECT_EQ(digitalCompetenceLine(QString::fromUtf8(l.level), l.recognised), QString::fromUtf8(l.printed))
            << l.level << " " << l.recognised;

    // No digital row and no digital exam: the digital items empty, their bars drawn.
    BacPrint f;
    // The cursor must stand on the row before it is deleted; it is the only digital row the
    // fixture has.
    f.d.t_ccd.first();
    f.d.t_ccd.deleteRecord();
    f.set({{"delf", true}});
    f.setRow(f.d.t_ccl3, {{"moderna", ""}});
    const FillResult r = f.back("bac");
    EXPECT_EQ(r.layout->at("digi2_s").text, "");
    EXPECT_EQ(r.layout->at("puncte_s").text, "");
    EXPECT_EQ(r.layout->at("digi1_d").text, " ");
    // The bars for the line, the points and the exam are drawn on both halves, although digi1_d
    // holds a single blank and is not strictly empty.
    for (const char* bar : {"linia16s", "linia16d", "liniapuncte_s", "liniapuncte_d", "linia12s", "linia13d"})
        EXPECT_TRUE(r.layout->at(bar).enabled) << bar;
    // "delf" with an empty language: the line is the diploma's name alone.
    EXPECT_EQ(r.layout->at("lingv2_d").text, " / DIPLOMĂ DELF B2");
    // The diploma's name fills the line, so its bar stays off even with no language given.
    EXPECT_FALSE(r.layout->at("linia15s").enabled);
}

// A mark left unset would print "0,00 (zero 00%)": each one a back prints is
// named before printing, beside the other missing data; the mother tongue's
// only for a student who has that test.
TEST(BacBackFill, AnUnsetMarkIsNamedBeforePrinting)
{
    // The label follows what the blank prints, not the field's name: on the German back "nota rom
    // scris" is asked for as NOTA LIMBA GERMANA and "nota materna oral nr" as NOTA MATEMATICA.
    struct Case {
        const char* back;
        const char* field;
        bool motherTongue;
        const char* line;  // nullptr: nothing is asked
    } cases[] = {
        {"bac", "nota rom scris", true, "NOTA LIMBA ROMANA SCRIS"},
        {"bac", "nota materna scris", true, "NOTA LIMBA MATERNA SCRIS"},
        {"bac", "nota materna scris", false, nullptr},
        {"bac", "nota proba4", true, "NOTA PROBA 4"},
        {"bac", "nota proba5", true, "NOTA PROBA 5"},
        {"bac", "media bac", true, "MEDIA BAC"},
        {"bac2", "nota proba4", true, "NOTA PROBA 4"},
        {"bac2", "media bac", false, "MEDIA BAC"},
        {"bac1", "nota rom oral nr", true, "NOTA LIMBA ROMANA"},
        {"bac1", "nota rom scris", true, "NOTA LIMBA GERMANA"},
        {"bac1", "nota materna oral nr", true, "NOTA MATEMATICA"},
        {"bac1", "nota materna scris", true, "NOTA ISTORIE"},
        {"bac1", "media bac", true, "MEDIA BAC"},
        {"bac1", "nota proba4", true, nullptr},  // not on the German blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.back) + " " + c.field);
        BacPrint f;
        // The untouched row must list nothing, so that the line found after the change can come
        // only from the mark taken away.
        EXPECT_EQ(f.back(c.back).missing, "");
        // A null value, not 0, is what counts as unset. The mother tongue flag is written in the
        // same step because it decides whether that mark is asked for.
        f.setRow(f.d.t_bac, {{c.field, QVariant()}, {"materna", c.motherTongue}});
        const FillResult r = f.back(c.back);
        EXPECT_EQ(r.missing, c.line ? QString::fromUtf8(c.line) + "\n" : QString());
        EXPECT_EQ(text_lucru, r.missing);
    }
    // A mark of 0 is a mark given, not one left unset.
    BacPrint f;
    f.setRow(f.d.t_bac, {{"nota proba5", 0}});
    EXPECT_EQ(f.back("bac").missing, "");
}

// Each block builds its own fixture, because the changes to schools, settings and the diploma row
// would otherwise add up in the next list.
TEST(BacBackFill, MotherTongueTestsAndMissingFields)
{
    // Without the mother tongue: its mark and oral level do not print, its
    // seven bars do, and its name is not required.
    {
        BacPrint f;
        f.setRow(f.d.t_bac, {{"materna", false}, {"limba materna", ""}});
        const FillResult r = f.back("bac");
        for (const char* item : {"notamaterna_s", "notamaterna_d", "notamaterna_oral_s", "notamaterna_oral_d"})
            EXPECT_FALSE(r.layout->at(item).enabled) << item;
        for (const char* bar : {"linia1s", "linia2s", "linia3s", "linia1d", "linia2d", "linia3d", "linia4d"})
            EXPECT_TRUE(r.layout->at(bar).enabled) << bar;
        // The line for the written mother tongue test stays enabled; what marks it as not taken is
        // the empty name together with the bars.
        EXPECT_TRUE(r.layout->at("materna_scris_s").enabled);
        EXPECT_EQ(r.missing, "");
    }
    // Everything required empty: nine lines in order.
    {
        BacPrint f;
        f.setSchool(f.exam, {{"loc scoala", ""}, {"jud scoala", ""}});
        // The year "21" is listed because only the part after the first two digits prints.
        // "scrisd" has to be false here: with it the fourth test would read " - scris" and no
        // longer count as empty. The mother tongue flag is still true from the fixture, so its
        // name is required.
        f.setRow(f.d.t_bac, {{"cod comisie", 0}, {"sesiune examen", ""}, {"an examen", "21"}, {"limba materna", ""},
                             {"nume proba4", ""}, {"scrisd", false}, {"nume proba5", ""}});
        const FillResult r = f.back("bac2");
        EXPECT_EQ(r.missing, "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n"
                             "Comisii : PRESEDINTE COMISIE\nComisii : SECRETAR COMISIE\nSESIUNE EXAMEN\nAN EXAMEN\n"
                             "NUME LIMBA MATERNA\nNUME PROBA 4\nNUME PROBA 5\n");
        EXPECT_EQ(text_lucru, r.missing);
    }
    // A written test c without a name still reads " - scris" and is not listed.
    {
        BacPrint f;
        f.setRow(f.d.t_bac, {{"nume proba4", ""}, {"scrisd", true}});
        const FillResult r = f.back("bac");
        EXPECT_EQ(r.layout->at("ec_s").text, " - scris");
        EXPECT_EQ(r.missing, "");
    }
    // Our school as exam school with no locality or county in the settings.
    {
        BacPrint f;
        f.set({{"loc scoala", ""}, {"jud scoala", ""}});
        // Exam school 0 is ours, whose locality and county come from the settings emptied just
        // above, while the name comes from the global and is still there.
        f.setRow(f.d.t_bac, {{"cod scoala examen", 0}});
        const FillResult r = f.back("bac1");
        EXPECT_EQ(r.layout->at("scoala_d").text, "COLEGIUL");
        EXPECT_EQ(r.missing, "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n");
    }
    // The German back: six lines.
    {
        BacPrint f;
        f.setSchool(f.exam, {{"loc scoala", ""}, {"jud scoala", ""}});
        // The empty name of the fourth test is not listed here, since the German back prints fixed
        // subject names and does not read it.
        f.setRow(f.d.t_bac, {{"cod comisie", 0}, {"sesiune examen", ""}, {"an examen", ""}, {"nume proba4", ""}});
        EXPECT_EQ(f.back("bac1").missing,
                  "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\nComisii : PRESEDINTE COMISIE\n"
                  "Comisii : SECRETAR COMISIE\nSESIUNE EXAMEN\nAN EXAMEN\n");
    }
}

// Only an empty level draws the two bars for Romanian. The recognised exam is not added to the
// level on this blank, which the value IGNORAT would show.
TEST(BacBackFill, TheGermanBacksCompetenceBoldAndUnusedRows)
{
    struct Case {
        const char* level;
        const char* printed;
        bool bars;
    } cases[] = {
        {"mediu", "UTILIZATOR MEDIU", false},
        {"ECHIVALAT CU PROBA PROMOVATĂ 2008", "ECHIVALAT CU PROBA PROMOVATĂ 2008", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        BacPrint f;
        f.setRow(f.d.t_ccl1, {{"nivel1", QString::fromUtf8(c.level)}, {"recunoscut", "IGNORAT"}});
        f.set({{"bold bac", true}, {"b disc s", 12}, {"b disc d", 8}, {"b sc d", 11}});
        const FillResult r = f.back("bac1");
        EXPECT_EQ(r.layout->at("notarom_oral_s").text, QString::fromUtf8(c.printed));
        EXPECT_EQ(r.layout->at("notarom_oral_d").text, QString::fromUtf8(c.printed));
        EXPECT_EQ(r.layout->at("liniaromana_s").enabled, c.bars);
        EXPECT_EQ(r.layout->at("liniaromana_d").enabled, c.bars);
        for (const char* item : {"scoala_s", "media_d", "ec_d", "secr_s"}) EXPECT_TRUE(r.layout->at(item).font.bold);
        // The note keeps its plain face although the flag makes the rows above it bold.
        EXPECT_FALSE(r.layout->at("obs_s").font.bold);
        EXPECT_TRUE(r.layout->at("obs_d").enabled);
        // The mother tongue's name prints at 8 and 7 here, while the other subjects follow the
        // settings at 12 and 8.
        EXPECT_DOUBLE_EQ(r.layout->at("materna_scris_s").font.size, 8);
        EXPECT_DOUBLE_EQ(r.layout->at("materna_scris_d").font.size, 7);
        EXPECT_DOUBLE_EQ(r.layout->at("ec_s").font.size, 12);
        EXPECT_DOUBLE_EQ(r.layout->at("ed_d").font.size, 8);
        EXPECT_DOUBLE_EQ(r.layout->at("scoala_d").font.size, 11);
        // The German blank has no place for these items, so they must be emptied although the
        // fixture has data for points, skill levels and the modern language. Text left in them
        // would print over the form.
        for (const char* unused : {"puncte_s", "niv3_d", "lingv2_s", "digi2_d", "moderna_s", "romana_d", "nivel_s"})
            EXPECT_EQ(r.layout->at(unused).text, "") << unused;
        EXPECT_EQ(r.layout->at("echivalat_s").text, " ");
    }
}

// The scale divides by the calibration's width and height, so a 0 in either must stop the fill
// before any position is worked out. The two are tried separately, since a check of only one would
// let the other through.
TEST(BacPrintFills, ACalibrationWithoutSizeIsRefused)
{
    for (const char* field : {"Width", "Height"})
        for (const char* code : {"bac", "bac1", "bac2"}) {
            SCOPED_TRACE(std::string(field) + " " + code);
            BacPrint f;
            f.set({{field, 0}});
            EXPECT_THROW(f.front(code), ReportError);
            EXPECT_THROW(f.back(code), ReportError);
        }
}

// Goes through the registered commands, which show how the fills, the questions and the output
// work together, where the tests above call the fills directly.
TEST(BacPrintFills, PreviewAndPrintThroughTheCommands)
{
    BacPrint f;
    PrintRegistry registry;
    registerBaccalaureatePrints(registry);
    CommandSession s;
    // References into the session: setting code or answers here changes what the next command
    // sees, and the counters show what it did.
    QString& code = s.code;
    QStringList& asked = s.asked;
    QList<bool>& answers = s.answers;
    const int& previews = s.previews;
    const int& prints = s.prints;
    const PrintContext c = s.context(&f.d.t_elevi, &f.d.t_clase);

    // Only the front needs the registration number. The six previews must therefore ask about it
    // three times, once for each front, and not for the backs.
    f.setRow(f.d.t_bac, {{"nr inreg", ""}});
    for (const char* each : {"bac", "bac1", "bac2"}) {
        code = each;
        // A yes is laid out anew before each command, so a question asked in one of them cannot
        // use up the answer meant for another.
        answers = {true};
        previewFront(registry, c);
        answers = {true};
        previewBack(registry, c);
    }
    EXPECT_EQ(previews, 6);
    EXPECT_EQ(asked.count(missingFieldsQuestion("NUMAR INREGISTRARE\n")), 3);
    asked.clear();
    code = "bac2";
    answers = {true};
    printBack(registry, c);
    EXPECT_EQ(prints, 1);
    // Exactly one question is expected, the confirmation of the print with the side and the
    // student's name. The missing number is not mentioned, because the back does not print it.
    EXPECT_EQ(asked, QStringList{printConfirmation("DIPLOMA", Side::Back, "POPESCU")});
}

// Builds its own context instead of using a session, because here each question has to be answered
// with No and its text read.
TEST(BacPrintFills, ATextCutShortOnTheBlankIsNamedBeforeABlankIsSpent)
{
    BacPrint f;
    PrintRegistry registry;
    registerBaccalaureatePrints(registry);
    QStringList asked;
    int previews = 0;
    PrintContext c;
    c.documentCode = [] { return QStringLiteral("bac2"); };
    c.students = &f.d.t_elevi;
    c.classes = &f.d.t_clase;
    // Always declines, so any question stops the command; a preview that is counted must have come
    // without one. The lambdas hold references to the locals above, which have to outlive the
    // context's use.
    c.messages.confirm = [&](const QString&, const QString& text) {
        asked << text;
        return false;
    };
    c.output.preview = [&](const PreparedReport&) { ++previews; };

    // A name the body's line cannot hold even at the smallest size a text
    // takes there (a national college's long name is written shrunk to fit).
    scoala_noastra = QStringList(4, "COLEGIUL NAŢIONAL BILINGV „GEORGE COŞBUC” AL MUNICIPIULUI BUCUREŞTI").join(' ');
    previewFront(registry, c);
    // Both cut texts must come in a single question, each with its full wording and its item's
    // name, so the user can tell which field to shorten.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("nu încap")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("(sc_abs_d1)")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("GEORGE COŞBUC")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("(sc_abs_s1)"));  // nor the stub's, which ends at the perforation
    EXPECT_TRUE(asked[0].endsWith("Continuati?"));
    EXPECT_EQ(previews, 0);  // answered No: nothing shown

    // The name that fits asks nothing.
    scoala_noastra = "COLEGIUL";
    // Emptied so that the first preview's question is not taken for a new one.
    asked.clear();
    previewFront(registry, c);
    EXPECT_TRUE(asked.isEmpty()) << asked.join("|").toStdString();
    EXPECT_EQ(previews, 1);

    // Missing fields and cut texts in one question.
    EXPECT_EQ(beforePrintQuestion("NUMAR INREGISTRARE\n", {"„X” (a)"}),
              "Urmatoarele campuri lipsesc:\n\nNUMAR INREGISTRARE\n\nUrmătoarele texte nu încap în locul lor pe formular "
              "şi se vor tipări trunchiate (scurtaţi-le înainte de tipărire):\n\n„X” (a)\n\nContinuati?");
    EXPECT_EQ(beforePrintQuestion("NUMAR INREGISTRARE\n", {}), missingFieldsQuestion("NUMAR INREGISTRARE\n"));
    // With nothing missing and nothing cut the text is empty, which matches the preview above that
    // asked no question.
    EXPECT_TRUE(beforePrintQuestion({}, {}).isEmpty());
}

}  // namespace vel::test
