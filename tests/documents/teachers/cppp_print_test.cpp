// The psycho-pedagogical training certificate on its blank, front and back:
// every label where the blank has it, read back from the PDF, with only the
// calibration's corner and each side's print offset moving the page (the
// calibration's width and height and the stub offsets take no part); the
// birth date cut from its text, the honorific, the issue date as the row
// says, the marks in words with the two heights of a pair, bold by the
// side's flag, and the missing-fields lists.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/placement_probe.h"
#include "documents/teachers/R_cpppf.h"
#include "documents/teachers/R_cpppv.h"
#include "pdf_probe.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::teachers;

namespace {

// A calibration whose factors would show if they were applied, and stub
// offsets that would show if they moved anything.
constexpr double kWidth = 268, kHeight = 193, kLeft = 3, kTop = 9;
constexpr double kFrontLeft = 2.5, kFrontTop = 2, kBackLeft = -1, kBackTop = 1.5;
constexpr double frontMl = 10 - kLeft + kFrontLeft, frontMt = 10 - kTop + kFrontTop;
constexpr double backMl = 10 - kLeft + kBackLeft, backMt = 10 - kTop + kBackTop;

// A married woman trained at our school, her four marks and their average.
struct CpppPrint : DmRulesFixture {
    qint64 student = 0;

    CpppPrint()
    {
        model::dm = &d;
        cod_document = "cppp";
        scoala_noastra = "LICEUL UNU";
        const qint64 cls = addRow("clase", {{"clasa", "G1"}, {"nivel", "CPPP"}, {"Sort18", "cppp"}});
        student = addRow("elevi", {{"nume elev", "POPESCU MARIA"}, {"cod clasa", cls}, {"sex", "F"}, {"cas", true},
                                   {"data nastere", "05.03.1987"}, {"loc nastere", "BALS"}, {"jud nastere", "OLT"},
                                   {"Sort18", "cppp"}});
        addRow("cppp", {{"cod elev", student}, {"nota proba1", 9.5}, {"nota proba2", 10}, {"nota proba3", 7.77},
                        {"nota proba4", 0}, {"media", 6.81}, {"perioada", "2024-2026"}, {"nr inreg", "321"},
                        {"data", true}, {"zi elib", "15"}, {"luna elib", "IULIE"}, {"an elib", "2026"}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_cppp})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"loc scoala", "CRAIOVA"},
             {"director", "IONESCU ION"}, {"secretar", "VASILE ANA"}, {"secr", false}, {"bis:secretar_sef", "SEF"},
             {"bis:cppp f left", kFrontLeft}, {"bis:cppp f top", kFrontTop}, {"bis:cppp f cotor", 2.5},
             {"bis:cppp v left", kBackLeft}, {"bis:cppp v top", kBackTop}, {"bis:cppp v cotor", -3},
             {"bis:boldf cppp", false}, {"bis:boldv cppp", false}});
    }
    ~CpppPrint() { model::dm = nullptr; }

    FillResult front() { return CreareCpppf(d, {scoala_noastra}); }
    FillResult back() { return CreareCpppv(d); }
};

// Each label at its table position moved by the margins only.
QList<Expected> placed(const Layout& design, std::span<const Row> rows, double ml, double mt)
{
    QList<Expected> out;
    for (const Row& r : rows) {
        const QString text = QString::fromUtf8(r.text);
        out << expectation(design, r.stub, text, QPointF(ml + r.xs, mt + r.ys));
        out << expectation(design, r.body, text, QPointF(ml + r.xd, mt + r.yd));
    }
    return out;
}

// Both labels of each row with its text, at the table's millimetres
// (neither scaled nor lifted), in the blank's Times New Roman.
void expectLabels(const Layout& filled, std::span<const Row> rows)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stub);
        for (const auto& [name, x, y] : {std::tuple{row.stub, row.xs, row.ys}, std::tuple{row.body, row.xd, row.yd}}) {
            const Item& it = *filled.item(name);
            EXPECT_EQ(it.text, QString::fromUtf8(row.text));
            EXPECT_NEAR(it.left, x, 1e-9);
            EXPECT_NEAR(it.top, y, 1e-9);
            EXPECT_EQ(it.font.family, "Times New Roman");
        }
    }
}

void expectMargins(const FillResult& r, double ml, double mt)
{
    EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").left, -ml, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -mt, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);
}

}  // namespace

TEST(CpppFrontFill, EveryLabelWhereTheBlankHasItInThePdf)
{
    CpppPrint f;
    // The stub's average at its design size, where its words fit the label.
    f.set({{"bis:cppp_med_s", 8}});
    const FillResult r = f.front();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    expectMargins(r, frontMl, frontMt);
    EXPECT_DOUBLE_EQ(decalaj_cotor, 0);
    const Row rows[] = {
        {"sc_abs_s", 23.28, 26.40, "sc_abs_d", 152.40, 38.89, "LICEUL UNU CRAIOVA"},
        {"dl_s", 26.99, 95.51, "dl_d", 129.12, 87.31, "oamnei"},
        {"nume_s", 40.22, 95.25, "nume_d", 147.90, 86.52, "POPESCU MARIA"},
        {"anul_s", 37.84, 106.30, "anul_d", 148.17, 93.60, "1987"},
        {"lunita_s", 56.89, 106.30, "lunita_d", 179.92, 93.60, "03"},
        {"ziua_s", 83.50, 106.30, "ziua_d", 239.18, 93.60, "05"},
        {"loc1_s", 36.78, 111.39, "loc1_d", 141.29, 100.54, "BALS"},
        {"jud1_s", 27.78, 116.60, "jud1_d", 210.34, 100.50, "OLT"},
        {"media_s", 80.96, 116.68, "media_d", 150.28, 106.63, "6,81 (şase\u00a081%)"},
        {"perioada_s", 34.92, 122.00, "perioada_d", 201.88, 106.50, "2024-2026"},
        {"pres_s", 28.00, 158.75, "pres_d", 137.58, 156.63, "IONESCU ION"},
        {"secr_s", 62.44, 162.98, "secr_d", 215.90, 162.98, "VASILE ANA"},
        {"nr_s", 26.19, 169.50, "nr_d", 127.00, 174.00, "321"},
        {"an_s", 50.27, 174.00, "an_d", 151.61, 178.06, "26"},
        {"luna_s", 63.50, 174.00, "luna_d", 164.57, 178.00, "IULIE"},
        {"zi_s", 83.34, 174.00, "zi_d", 190.50, 178.00, "15"},
    };
    const Layout design = Tcpppf();
    expectLabels(*r.layout, rows);
    // The sizes of the document settings; the rest of the design's.
    struct Size {
        const char* item;
        int size;
        bool bold, italic;
    } sizes[] = {{"nume_s", 10, true, true}, {"nume_d", 12, true, true}, {"media_s", 8, false, true},
                 {"media_d", 12, false, true}, {"luna_s", 6, false, false}, {"dl_d", 12, false, true},
                 {"secr_s", 10, false, false}};
    for (const Size& s : sizes) {
        const Item& it = r.layout->at(s.item);
        EXPECT_EQ(it.font.size, s.size) << s.item;
        EXPECT_EQ(it.font.bold, s.bold) << s.item;
        EXPECT_EQ(it.font.italic, s.italic) << s.item;
    }
    TempDir dir;
    expectPage(pdfOf(r, dir, "cpppf.pdf"), placed(design, rows, frontMl, frontMt), true);
}

TEST(CpppFrontFill, HonorificBirthDateIssueDateAndSecretaryFollowTheirData)
{
    struct Case {
        const char *sex;
        bool married;
        const char *born, *year, *month, *day;
        bool dated;
        const char* issueYear;
        bool chief;
        const char *chiefName, *honorific, *issue[3], *secretary;
    } cases[] = {
        {"M", true, "05.03.1987", "1987", "03", "05", true, "2021", false, "SEF", "omnului", {"21", "IULIE", "15"},
         "VASILE ANA"},
        {"F", false, "31.12.2001", "2001", "12", "31", false, "2021", true, "SEF", "omnişoarei", {"", "", ""}, "SEF"},
        // Any other "Sex", a lower-case "m" or none, is a woman's.
        {"m", false, "", "", "", "", true, "26", false, "SEF", "omnişoarei", {"", "IULIE", "15"}, "VASILE ANA"},
        {"", true, "1.2.1990", "90", ".1", "1.", true, "2026", true, "", "oamnei", {"26", "IULIE", "15"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.honorific);
        CpppPrint f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}, {"data nastere", c.born}});
        f.setRow(f.d.t_cppp, {{"data", c.dated}, {"an elib", c.issueYear}});
        f.set({{"secr", c.chief}, {"bis:secretar_sef", c.chiefName}});
        const FillResult r = f.front();
        const Layout& l = *r.layout;
        const char* both[][2] = {{"dl_s", "dl_d"}, {"anul_s", "anul_d"}, {"lunita_s", "lunita_d"},
                                 {"ziua_s", "ziua_d"}, {"an_s", "an_d"},     {"luna_s", "luna_d"},
                                 {"zi_s", "zi_d"},     {"secr_s", "secr_d"}};
        const char* want[] = {c.honorific, c.year, c.month, c.day, c.issue[0], c.issue[1], c.issue[2], c.secretary};
        for (size_t i = 0; i < std::size(both); ++i)
            for (const char* item : both[i]) EXPECT_EQ(l.item(item)->text, QString::fromUtf8(want[i])) << item;
        EXPECT_EQ(r.missing, QString(*c.secretary ? "" : "SECRETAR\n"));
    }
}

TEST(CpppFrontFill, TheMissingFieldsListNamesExactlyTheEmptyData)
{
    struct Case {
        std::vector<std::pair<const char*, QVariant>> student, settings;
        const char* list;
    } cases[] = {
        {{}, {}, ""},
        {{{"nume elev", ""}, {"loc nastere", ""}, {"jud nastere", ""}},
         {{"director", ""}, {"secretar", ""}},
         "Elevi : NUME\nLOCALITATE NAŞTERE\nJUDEŢ NAŞTERE\nDIRECTOR\nSECRETAR\n"},
        {{{"jud nastere", ""}}, {{"secr", true}, {"bis:secretar_sef", ""}}, "JUDEŢ NAŞTERE\nSECRETAR\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CpppPrint f;
        for (const auto& [field, v] : c.student) f.setRow(f.d.t_elevi, {{field, v}});
        f.set(c.settings);
        EXPECT_EQ(f.front().missing, c.list);
    }
    // A trainee without his row: no registration number either.
    CpppPrint f;
    f.d.t_cppp.first();
    f.d.t_cppp.deleteRecord();
    const FillResult r = f.front();
    EXPECT_EQ(r.missing, "NUMĂR ÎNREGISTRARE\nMEDIA\n");
    EXPECT_EQ(r.layout->at("media_d").text, "0,00 (zero\u00a000%)");
    EXPECT_EQ(r.layout->at("an_d").text, "");
}

TEST(CpppFills, TheSidesBoldFlagMakesEveryLabelBoldKeepingItsStyle)
{
    CpppPrint f;
    f.set({{"bis:boldf cppp", true}, {"bis:boldv cppp", true}});
    const FillResult front = f.front(), back = f.back();
    for (const char* item : {"sc_abs_s", "dl_d", "anul_s", "luna_s", "zi_d", "pres_s", "secr_d"}) {
        EXPECT_TRUE(front.layout->at(item).font.bold) << item;
        EXPECT_EQ(front.layout->at(item).font.italic, Tcpppf().at(item).font.italic) << item;
    }
    for (const char* item : {"nota1_s", "nota4_d", "media_s", "media_d", "pres_s", "pres_d", "secr_s", "secr_d"})
        EXPECT_TRUE(back.layout->at(item).font.bold) << item;
    // Clear: the design's own style.
    CpppPrint plain;
    EXPECT_FALSE(plain.front().layout->at("sc_abs_d").font.bold);
    EXPECT_TRUE(plain.front().layout->at("nume_d").font.bold);
    EXPECT_FALSE(plain.back().layout->at("nota1_s").font.bold);
}

TEST(CpppBackFill, MarksInWordsAtTheirTwoHeightsInThePdf)
{
    CpppPrint f;
    const FillResult r = f.back();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    expectMargins(r, backMl, backMt);
    // On the back the stub is on the right: its labels end in "_d". Ten on
    // one line sits lower than two lines.
    const Row rows[] = {
        {"nota1_d", 260.09, 47.5, "nota1_s", 130.70, 50.5, "9,50\r\n(nouă 50%)"},
        {"nota2_d", 260.09, 60.5, "nota2_s", 130.70, 68, "10 (zece)"},
        {"nota3_d", 260.09, 69.5, "nota3_s", 130.70, 79, "7,77\r\n(şapte 77%)"},
        {"nota4_d", 260.09, 81, "nota4_s", 130.70, 93.5, "0,00\r\n(zero 00%)"},
        {"media_d", 260.09, 92.5, "media_s", 130.70, 107.5, "6,81\r\n(şase 81%)"},
        {"pres_d", 211.67, 130.44, "pres_s", 59.27, 148.96, "IONESCU ION"},
        {"secr_d", 240.77, 152.93, "secr_s", 119.33, 161.66, "VASILE ANA"},
    };
    expectLabels(*r.layout, rows);
    // The director's sizes are the front's settings, stub and body swapped
    // with the sheet; the marks keep the design's.
    EXPECT_EQ(r.layout->at("pres_s").font.size, 10);
    EXPECT_EQ(r.layout->at("pres_d").font.size, 12);
    EXPECT_EQ(r.layout->at("nota1_s").font.size, 12);
    EXPECT_EQ(r.layout->at("nota1_d").font.size, 8);
    TempDir dir;
    expectPage(pdfOf(r, dir, "cpppv.pdf"), placed(Tcpppv(), rows, backMl, backMt), true);
}

TEST(CpppBackFill, AnAverageOfTenSitsLowerAndTheMissingListNamesTheSignatures)
{
    struct Case {
        double average;
        const char* text;
        double body, stub;
    } cases[] = {{10, "10 (zece)", 110, 94}, {9.99, "9,99\r\n(nouă 99%)", 107.5, 92.5}, {0, "0,00\r\n(zero 00%)", 107.5, 92.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.average);
        CpppPrint f;
        f.setRow(f.d.t_cppp, {{"media", c.average}});
        const FillResult r = f.back();
        EXPECT_EQ(r.layout->at("media_s").text, QString::fromUtf8(c.text));
        EXPECT_NEAR(r.layout->at("media_s").top, c.body, 1e-9);
        EXPECT_NEAR(r.layout->at("media_d").top, c.stub, 1e-9);
    }
    CpppPrint f;
    f.set({{"director", ""}, {"secr", true}, {"bis:secretar_sef", ""}});
    EXPECT_EQ(f.back().missing, "DIRECTOR\nSECRETAR\n");
}

// A mark left unset would print "0,00 (zero 00%)": each mark the back
// prints and the average the front prints are named before printing,
// beside the other missing data. A mark of 0 is a mark given.
TEST(CpppFills, AnUnsetMarkIsNamedBeforePrinting)
{
    struct Case {
        bool front;
        const char* field;
        const char* line;  // nullptr: nothing is asked
    } cases[] = {
        {false, "nota proba1", "NOTA PROBA 1"}, {false, "nota proba2", "NOTA PROBA 2"},
        {false, "nota proba3", "NOTA PROBA 3"}, {false, "nota proba4", "NOTA PROBA 4"},
        {false, "media", "MEDIA"},              {true, "media", "MEDIA"},
        {true, "nota proba1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.front ? "front " : "back ") + c.field);
        CpppPrint f;
        EXPECT_EQ((c.front ? f.front() : f.back()).missing, "");  // the fourth mark is 0, given
        f.setRow(f.d.t_cppp, {{c.field, QVariant()}});
        const FillResult r = c.front ? f.front() : f.back();
        EXPECT_EQ(r.missing, c.line ? QString::fromUtf8(c.line) + "\n" : QString());
        EXPECT_EQ(text_lucru, r.missing);
    }
}

}  // namespace vel::test
