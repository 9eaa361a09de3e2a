#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include "datamodel/dm_fixture.h"
#include "documents/highschool/R_licf.h"
#include "documents/highschool/register_prints.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::highschool;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 272, kHeight = 188, kLeft = 8.5, kTop = 11;
constexpr double kOffLeft = 1.5, kOffTop = -1, kStubSetting = 2;
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
constexpr double marginLeft = 19 - kLeft + kOffLeft, marginTop = 22 - kTop + kOffTop;
constexpr double stubOffset = kStubSetting + 1;  // the diploma front adds 1 mm

// A boy of 12A whose diploma names another school as graduated and ours as issuing.
struct LicFront : DmRulesFixture {
    qint64 cls = 0, student = 0, lic = 0;

    LicFront()
    {
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"filiera", "TEORETICA"},
                               {"profil", "REAL"}, {"specializare", "MATEMATICA"}});
        student = addRow("elevi", {{"nume elev", "POPESCU"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"an abs", "2021"}, {"cnpdanu", "DA"}});
        lic = addRow("lic", {{"cod elev", student}, {"sc abs", "LICEUL ALT"}, {"nr inreg", "1234"},
                             {"an elib", "2022"}, {"luna elib", "IULIE"}, {"zi elib", "15"},
                             {"sc_elib", "LICEUL NOSTRU"}, {"data", true}});
        addRow("scoli", {{"nume scoala", "LICEUL ALT"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                         {"director", "DIRALT"}, {"secretar", "SECRALT"}, {"secr", false}, {"cif", "12345678"}},
               &d.diverse);
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_lic})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"Lic f left", kOffLeft},
             {"Lic f top", kOffTop}, {"Lf cotor", kStubSetting}, {"boldf lic", false}, {"loc scoala", "CRAIOVA"},
             {"jud scoala", "DOLJ"}, {"director", "DIRECTORUL"}, {"secretar", "SECRETARA"}, {"secr", false},
             {"cif", "4417214"}, {"ro", false}, {"bis:secretar_sef", "SEFA"}, {"bis:loca", false},
             {"bis:jud", false}});
    }
    ~LicFront()
    {
        printing::setFrontContextProvider("lic", {});
        model::dm = nullptr;
    }


    FillResult fill() { return CreareLicf(); }
};

// Where a text of the blank's table lands on the paper: the blank's position,
// scaled, moved by the page margins, a stub label lifted by the stub offset.
QPointF onPaper(double x, double y, bool stub)
{
    return {marginLeft + sx * x, marginTop + sy * y - (stub ? stubOffset : 0)};
}

struct Expected {
    QString text;
    QPointF at;       // top-left of its text (a box: of its character)
    QString item;
};

// Every item of the front with the fixture's data: the label pairs and every box.
QList<Expected> expectedItems()
{
    struct Row {
        const char* stub;
        double xs, ys;
        const char* body;
        double xd, yd;
        const char* text;
    } rows[] = {
        {"dl_s", 16, 63.5, "dl_d", 118.5, 66, "omnului"},
        {"an_s", 73.5, 72, "an_d", 200.5, 72.5, "2021"},
        {"nume_s", 34, 63, "nume_d", 140, 65, "POPESCU"},
        {"sc_abs_s", 12, 75.5, "sc_abs_d", 111, 79, "LICEUL"},  // "LICEUL ALT": its first word
        {"sc_abs_s1", 38, 122, "sc_abs_d1", 110, 122, "LICEUL"},  // "LICEUL NOSTRU"
        {"loc1_s", 27, 92, "loc1_d", 140, 93, "BALS"},
        {"jud1_s", 20, 96, "jud1_d", 210, 93, "OLT"},
        {"filiera_s", 57, 96, "filiera_d", 124, 100, "TEORETICA"},
        {"profil_s", 18, 100, "profil_d", 193, 100, "REAL"},
        {"spec_s", 20, 108, "spec_d", 158, 107, "MATEMATICA"},
        {"dir_s", 18, 150.5, "dir_d", 129.5, 150.5, "DIRECTORUL"},
        {"secr_s", 31, 156, "secr_d", 179, 157.5, "SECRETARA"},
        {"nr_s", 11, 157, "nr_d", 112.5, 157.5, "1234"},
        {"an2_s", 41, 162.5, "an2_d", 141, 163, "22"},
        {"luna_s", 53.5, 163.5, "luna_d", 157, 163, "IULIE"},
        {"zi_s", 74, 162.5, "zi_d", 188, 163, "15"},
    };
    QList<Expected> out;
    for (const Row& r : rows) {
        out << Expected{r.text, onPaper(r.xs, r.ys, true), r.stub};
        out << Expected{r.text, onPaper(r.xd, r.yd, false), r.body};
    }
    struct Boxes {
        const char* pattern;
        int count;
        double x1, y, pitch;
        bool stub;
        QString text;  // right-aligned in the row
    } boxes[] = {
        {"c%1s", 13, 21, 115.5, 4.75, true, "1850230123456"},
        {"c%1d", 13, 123, 114.5, 5, false, "1850230123456"},
        {"s%1s", 10, 19.5, 86.5, 6.3, true, "..12345678"},
        {"s%1d", 10, 122, 86, 7.6, false, "..12345678"},
    };
    for (const Boxes& b : boxes)
        for (int k = 1; k <= b.count; ++k) {
            if (b.text[k - 1] == '.') continue;
            const QString name = QString::fromLatin1(b.pattern).arg(k);
            QPointF corner = onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0);
            out << Expected{QString(b.text[k - 1]), corner, name};
        }
    return out;
}

// Every expected text found on the page where it should be, and nothing else.
void expectPage(const PdfText& pdf, const QList<Expected>& expected, double tolerance)
{
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        double best = 1e9;
        for (const PdfWord& w : pdf.find(e.text)) {
            const QPointF p = w.mm.topLeft();
            best = std::min(best, QLineF(p, e.at).length());
        }
        EXPECT_LT(best, tolerance) << e.text.toStdString() << " expected at " << e.at.x() << ", " << e.at.y();
    }
    // The two schools' second words, and nothing more.
    EXPECT_EQ(pdf.words.size(), expected.size() + 4);
}

// A landscape page that a print system put onto upright paper, turned a
// quarter either way: its words as they sit on the landscape page, the turn
// being the one under which the expected items are found.
PdfText landscapeOf(const PdfText& pdf, const QList<Expected>& expected)
{
    if (pdf.pages.size() != 1 || pdf.pages[0].width() > pdf.pages[0].height()) return pdf;
    const double w = pdf.pages[0].width(), h = pdf.pages[0].height();
    auto turned = [&](bool counterClockwise) {
        PdfText out = pdf;
        out.pages[0] = QSizeF(h, w);
        for (PdfWord& word : out.words) {
            auto map = [&](QPointF p) {
                return counterClockwise ? QPointF(h - p.y(), p.x()) : QPointF(p.y(), w - p.x());
            };
            word.mm = QRectF(map(word.mm.topLeft()), map(word.mm.bottomRight())).normalized();
        }
        return out;
    };
    auto found = [&](const PdfText& t) {
        int n = 0;
        for (const Expected& e : expected)
            for (const PdfWord& word : t.find(e.text))
                if (QLineF(word.mm.topLeft(), e.at).length() < 2) {
                    ++n;
                    break;
                }
        return n;
    };
    const PdfText a = turned(true), b = turned(false);
    return found(a) >= found(b) ? a : b;
}

QString pdfOf(const FillResult& r, const TempDir& dir)
{
    const QString path = dir.file("licf.pdf");
    exportPdf(prepare(*r.layout, r.bindings), path);
    return path;
}

}  // namespace

TEST(LicFrontFill, EveryItemWhereTheBlankHasItInThePdf)
{
    LicFront f;
    const FillResult r = f.fill();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    EXPECT_DOUBLE_EQ(decalaj_cotor, stubOffset);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, marginTop, 1e-9);
    // The scanned blank stays on the paper's corner and does not print.
    EXPECT_NEAR(r.layout->at("QRImage1").left, -marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -marginTop, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);

    TempDir dir;
    expectPage(pdfText(pdfOf(r, dir)), expectedItems(), 0.4);
}

TEST(LicFrontFill, FontSizesFromTheirSettingsRecordsAndBoldByTheFlag)
{
    LicFront f;
    struct Case {
        const char* setting;  // "bis:" for the document settings record
        int size;
        const char* item;
    } cases[] = {
        {"l nume s", 11, "nume_s"},        {"lic_nume_d", 15, "nume_d"},       {"L sc abs s", 8, "sc_abs_s"},
        {"L sc abs d", 13, "sc_abs_d"},    {"bis:Lic_sc_elib_s", 7, "sc_abs_s1"}, {"bis:Lic_sc_elib_d", 16, "sc_abs_d1"},
        {"bis:lic loc s", 9, "loc1_s"},    {"lic loc d", 14, "loc1_d"},        {"Lic jud s", 6, "jud1_s"},
        {"bis:Lic jud d", 17, "jud1_d"},   {"L fil s", 5, "filiera_s"},        {"L fil d", 18, "filiera_d"},
        {"L pr s", 4, "profil_s"},         {"L pr d", 19, "profil_d"},         {"L sp s", 3, "spec_s"},
        {"L sp d", 20, "spec_d"},          {"bis:lic_dir_s", 21, "dir_s"},     {"bis:lic_dir_d", 22, "dir_d"},
    };
    // The same name in the other record must not be the one read.
    f.set({{"bis:lic loc d", 30}});
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    f.set({{"boldf lic", true}});
    const FillResult r = f.fill();
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(r.layout->at(c.item).font.size, c.size) << c.item;
    // Items without a pair keep the design's size.
    EXPECT_DOUBLE_EQ(r.layout->at("secr_s").font.size, Tlicf().at("secr_s").font.size);
    EXPECT_DOUBLE_EQ(r.layout->at("c1d").font.size, Tlicf().at("c1d").font.size);
    for (const char* bold : {"nume_s", "secr_d", "c5s", "s10d", "ros", "rod", "al_s"})
        EXPECT_TRUE(r.layout->at(bold).font.bold) << bold;

    f.set({{"boldf lic", false}});
    EXPECT_FALSE(f.fill().layout->at("nume_d").font.bold);
}

TEST(LicFrontFill, TheHolderOnTheBlank)
{
    struct Case {
        const char* sex;
        bool married;
        const char* honorific;
        const char* ending;
    } cases[] = {{"M", false, "omnului", ""}, {"F", false, "omnişoarei", "ă"}, {"F", true, "oamnei", "ă"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.honorific);
        LicFront f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        const FillResult r = f.fill();
        for (const char* side : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("dl") + side).text, QString::fromUtf8(c.honorific));
            EXPECT_EQ(r.layout->at(QString("abs") + side).text, QString::fromUtf8(c.ending));
            EXPECT_EQ(r.layout->at(QString("al") + side).text, "");
        }
    }
}

TEST(LicFrontFill, IssueYearAndIssueDateFlag)
{
    struct Case {
        const char* year;
        bool printDate;
        const char* printed;  // both year labels
    } cases[] = {{"2022", true, "22"}, {"2009", true, "09"}, {"20", true, ""}, {"", true, ""}, {"2022", false, "22"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + (c.printDate ? " printed" : " not printed"));
        LicFront f;
        f.setRow(f.d.t_lic, {{"an elib", c.year}, {"data", c.printDate}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("an2_s").text, c.printed);
        EXPECT_EQ(r.layout->at("an2_d").text, c.printed);
        EXPECT_EQ(r.missing, "");  // the issue date is never required
        for (const char* item : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"})
            EXPECT_EQ(r.layout->at(item).enabled, c.printDate) << item;
        if (!c.printDate) {
            TempDir dir;
            const PdfText pdf = pdfText(pdfOf(r, dir));
            EXPECT_TRUE(pdf.find("IULIE").isEmpty());
            EXPECT_TRUE(pdf.find("15").isEmpty());
            EXPECT_FALSE(pdf.find("POPESCU").isEmpty());
        }
    }
}

TEST(LicFrontFill, SchoolsGraduatedAndIssuing)
{
    // Another school, unknown to the schools table: nothing of it prints,
    // the bars strike out every fiscal-code box, its place is asked for.
    {
        LicFront f;
        f.setRow(f.d.t_lic, {{"sc abs", "LICEUL NECUNOSCUT"}});
        const FillResult r = f.fill();
        for (const char* item : {"sc_abs_s", "sc_abs_d", "loc1_s", "loc1_d", "jud1_s", "jud1_d"})
            EXPECT_EQ(r.layout->at(item).text, "") << item;
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(r.layout->at(QString("s%1s").arg(k)).text, "");
            EXPECT_EQ(r.layout->at(QString("s%1d").arg(k)).text, "");
        }
        EXPECT_NEAR(r.layout->at("linia").width, 9.9 * 7.6, 1e-9);
        EXPECT_NEAR(r.layout->at("linia_cotor").width, 9.88 * 6.3, 1e-9);
        // The bars at their own, unscaled places; the stub's lifted.
        EXPECT_NEAR(r.layout->at("linia").left, 119.5, 1e-9);
        EXPECT_NEAR(r.layout->at("linia").top, 87.5, 1e-9);
        EXPECT_NEAR(r.layout->at("linia_cotor").left, 17.5, 1e-9);
        EXPECT_NEAR(r.layout->at("linia_cotor").top, 87.5 - stubOffset, 1e-9);
        EXPECT_EQ(r.missing, "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n");
    }
    // Our school graduated: our name, place and fiscal code; "RO" before it.
    {
        LicFront f;
        f.setRow(f.d.t_lic, {{"sc abs", "LICEUL NOSTRU"}});
        f.set({{"ro", true}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loc1_s").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud1_d").text, "DOLJ");
        EXPECT_EQ(r.layout->at("s4d").text, "4");
        EXPECT_EQ(r.layout->at("s3d").text, "");
        EXPECT_EQ(r.layout->at("rod").text, "RO");
        EXPECT_EQ(r.layout->at("ros").text, "RO");
    }
    // The issuing school: ours, whose secretary is the chief secretary when
    // "secr" is set; another, with its own director and secretary and the
    // place as our settings say.
    struct Case {
        const char* issuing;
        bool secr;
        const char* director;
        const char* secretary;
        const char* text;
    } cases[] = {
        {"LICEUL NOSTRU", true, "DIRECTORUL", "SEFA", "LICEUL NOSTRU, CRAIOVA"},
        {"LICEUL NOSTRU", false, "DIRECTORUL", "SECRETARA", "LICEUL NOSTRU, CRAIOVA"},
        {"LICEUL ALT", true, "DIRALT", "SECRALT", "LICEUL ALT, BALS"},
        {"LICEUL NECUNOSCUT", true, "", "", "LICEUL NECUNOSCUT, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LicFront f;
        f.set({{"secr", c.secr}, {"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:tip_localitate", ""}});
        f.setRow(f.d.t_lic, {{"sc_elib", c.issuing}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("dir_s").text, c.director);
        EXPECT_EQ(r.layout->at("secr_d").text, c.secretary);
        // An empty locality type leaves its blank.
        EXPECT_EQ(r.layout->at("sc_abs_d1").text, QString(c.text).replace(", ", ",  "));
        EXPECT_EQ(r.missing.contains("DIRECTOR"), QString(c.director).isEmpty());
    }
}

// The lines that ask for the issuing school's director and secretary name
// that school: ours by the settings, another by the schools list, and none
// given as the missing school itself, never as our director and secretary.
TEST(LicFrontFill, AMissingIssuingSchoolIsNamedAsSuch)
{
    struct Case {
        const char* issuing;
        bool ownDirector;  // our settings hold a director and a secretary
        QStringList lines, absent;
    } cases[] = {
        {"", true, {"SCOALA EMITENTA"}, {"Scoala noastra", "DIRECTOR"}},
        {"   ", false, {"SCOALA EMITENTA"}, {"Scoala noastra", "DIRECTOR"}},
        {"LICEUL NOSTRU", false, {"Scoala noastra : DIRECTOR", "Scoala noastra : SECRETAR"}, {"SCOALA EMITENTA"}},
        {"LICEUL NOSTRU", true, {}, {"DIRECTOR", "SECRETAR", "SCOALA EMITENTA"}},
        {"COLEGIUL NAŢIONAL „MIHAI EMINESCU” BOTOŞANI", true,
         {"Scoli : DIRECTOR SCOALA EMITENTA", "Scoli : SECRETAR SCOALA EMITENTA"}, {"Scoala noastra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issuing);
        LicFront f;
        if (!c.ownDirector) f.set({{"director", ""}, {"secretar", ""}, {"bis:secretar_sef", ""}, {"secr", false}});
        f.setRow(f.d.t_lic, {{"sc_elib", c.issuing}});
        const FillResult r = f.fill();
        for (const QString& line : c.lines)
            EXPECT_TRUE(r.missing.split('\n').contains(line)) << line.toStdString() << "\n" << r.missing.toStdString();
        for (const QString& word : c.absent) EXPECT_FALSE(r.missing.contains(word)) << r.missing.toStdString();
    }
}

TEST(LicFrontFill, EveryLabelEmptyListsElevenLinesInOrder)
{
    LicFront f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"an abs", ""}, {"cnpdanu", "NU"}});
    f.setRow(f.d.t_clase, {{"filiera", ""}, {"profil", ""}, {"specializare", ""}});
    f.setRow(f.d.t_lic, {{"sc abs", ""}, {"nr inreg", ""}, {"sc_elib", ""}});
    const FillResult r = f.fill();
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
              "Scoli : JUDET SCOALA ABSOLVIRE\nClase : FILIERA\nClase : PROFIL\nClase : SPECIALIZARE\n"
              "SCOALA EMITENTA\nNUMAR INREGISTRARE\n");
    EXPECT_EQ(text_lucru, r.missing);
    // "cnpdanu" NU: the CNP boxes do not print.
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.layout->at(QString("c%1d").arg(k)).enabled);
}

TEST(LicFrontFill, TheSettingsAndSchoolsAreReadAlsoWhenNoWindowHasThemOpen)
{
    LicFront f;
    f.setRow(f.d.t_lic, {{"sc_elib", "LICEUL ALT"}});
    for (data::Table* t : {&f.d.t_diverse, &f.d.t_diversebis, &f.d.t_scoli}) t->close();
    const FillResult r = f.fill();
    EXPECT_EQ(r.layout->at("dir_d").text, "DIRALT");
    EXPECT_EQ(r.layout->at("loc1_s").text, "BALS");
    EXPECT_NEAR(r.layout->page().setup.marginLeft, marginLeft, 1e-9);
}

TEST(LicFrontFill, TheOpenFormsValuesComeBeforeTheRowsOwn)
{
    LicFront f;
    f.setRow(f.d.t_lic, {{"data", false}});
    EXPECT_FALSE(f.fill().layout->at("zi_d").enabled);
    // The form shows another school and the box ticked, not yet posted.
    printing::setFrontContextProvider("lic", [] { return LicFrontContext{"LICEUL ALT", true}; });
    const FillResult r = f.fill();
    EXPECT_TRUE(r.layout->at("zi_d").enabled);
    EXPECT_EQ(r.layout->at("dir_d").text, "DIRALT");
    // A student without a document row: the row's data are empty.
    printing::setFrontContextProvider("lic", {});
    const qint64 other = f.addRow("elevi", {{"nume elev", "RUS"}, {"cod clasa", f.cls}});
    f.d.t_elevi.refresh();
    ASSERT_TRUE(f.d.t_elevi.locate("cod", other));
    const FillResult none = f.fill();
    EXPECT_EQ(none.layout->at("nr_s").text, "");
    EXPECT_FALSE(none.layout->at("zi_d").enabled);
    EXPECT_TRUE(none.missing.contains("NUMAR INREGISTRARE"));
}

// The front through the print and preview commands, with the registry the
// program's wiring fills.
struct LicCommands : LicFront {
    PrintRegistry registry;
    int scale = 125;
    QList<bool> answers;
    QStringList asked;
    int previews = 0, prints = 0;
    std::function<void(const PreparedReport&)> printer;

    LicCommands() { registerHighSchoolPrints(registry); }
    PrintContext context()
    {
        PrintContext c;
        c.documentCode = [] { return QStringLiteral("lic"); };
        c.students = &d.t_elevi;
        c.classes = &d.t_clase;
        c.uiScale = &scale;
        c.messages.confirm = [this](const QString&, const QString& text) {
            asked << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        c.messages.inform = [this](const QString& text) { asked << "i " + text; };
        c.output.preview = [this](const PreparedReport&) { ++previews; };
        c.output.print = [this](const PreparedReport& r) {
            ++prints;
            if (printer) printer(r);
        };
        return c;
    }
};

TEST(LicFrontFill, PreviewAndPrintAskAboutMissingDataAndThePrint)
{
    LicCommands s;
    s.setRow(s.d.t_lic, {{"nr inreg", ""}});
    s.answers = {true};
    previewFront(s.registry, s.context());
    EXPECT_EQ(s.previews, 1);
    EXPECT_EQ(s.asked, QStringList{missingFieldsQuestion("NUMAR INREGISTRARE\n")});

    s.asked.clear();
    s.answers = {true, true};
    printFront(s.registry, s.context());
    EXPECT_EQ(s.prints, 1);
    EXPECT_EQ(s.asked, QStringList({missingFieldsQuestion("NUMAR INREGISTRARE\n"),
                                    printConfirmation("DIPLOMA", Side::Front, "POPESCU")}));
    s.asked.clear();
    previewBack(s.registry, s.context());
    EXPECT_EQ(s.asked, QStringList{"i Certificatele de absolvire a liceului nu se imprima pe verso."});
}

TEST(LicFrontFill, AnUnknownPrinterIsAnError)
{
    LicCommands s;
    const FillResult r = s.fill();
    EXPECT_THROW(printOnPrinter(prepare(*r.layout), "velmora_nu_exista_imprimanta"), ReportError);
}

// The front printed on a real print system: a private CUPS scheduler with a
// PDF queue (scripts/cups_server.sh), reached by the queue's name.
TEST(LicFrontFill, PrintReachesTheQueueAndThePageItWroteHasEveryItem)
{
    const QString env = qEnvironmentVariable("VELMORA_TEST_CUPS");
    if (env.isEmpty()) GTEST_SKIP() << "VELMORA_TEST_CUPS not set (scripts/test.sh starts the print system)";
    QHash<QString, QString> cups;
    for (const QString& part : env.split(' ', Qt::SkipEmptyParts)) cups[part.section('=', 0, 0)] = part.section('=', 1);
    // Before the first printer look-up: the print system is the private one.
    qputenv("CUPS_SERVER", cups["server"].toLocal8Bit());

    LicCommands s;
    const QString job = QStringLiteral("licf_%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentMSecsSinceEpoch());
    s.printer = [&](const PreparedReport& r) { printOnPrinter(r, cups["queue"], job); };
    s.answers = {true};
    printFront(s.registry, s.context());
    ASSERT_EQ(s.prints, 1);
    EXPECT_EQ(s.asked, QStringList{printConfirmation("DIPLOMA", Side::Front, "POPESCU")});

    // The queue writes the page under the job's name once the job is done.
    QString written;
    QElapsedTimer clock;
    clock.start();
    while (written.isEmpty() && clock.elapsed() < 60000) {
        for (const QFileInfo& fi : QDir(cups["out"]).entryInfoList({job + "*.pdf"}, QDir::Files))
            if (fi.size() > 0) written = fi.filePath();
        if (written.isEmpty()) QThread::msleep(200);
    }
    ASSERT_FALSE(written.isEmpty()) << "no page from the queue in " << cups["out"].toStdString();
    QThread::msleep(500);  // the backend closes the file after it appears
    // A page that went through PostScript keeps its words where they were
    // but states their boxes from the glyphs: a word's height is that of its
    // letters, not of its line. So the left edge (the centre for a box) is
    // held to its place, and the word to the line of its label.
    const QList<Expected> expected = expectedItems();
    const FillResult filled = s.fill();
    const PdfText page = landscapeOf(pdfText(written), expected);
    ASSERT_EQ(page.pages.size(), 1);
    EXPECT_NEAR(page.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(page.pages[0].height(), 210, 0.5);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        const double line = filled.layout->at(e.item).font.size * 25.4 / 72 * 1.15;
        bool found = false;
        for (const PdfWord& w : page.find(e.text)) {
            const double dx = w.mm.left() - e.at.x();
            const double top = e.at.y();
            found = found || (std::abs(dx) < 0.5 && w.mm.center().y() > top && w.mm.center().y() < top + line);
        }
        EXPECT_TRUE(found) << e.text.toStdString() << " expected at " << e.at.x() << ", " << e.at.y();
    }
    EXPECT_EQ(page.words.size(), expected.size() + 4);
}

}  // namespace vel::test
