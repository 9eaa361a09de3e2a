// The front of the lower-cycle certificate on its blank: every item where the
// blank has it (read back from the PDF), the name over two stub lines, the
// locality over two places of the body, the fiscal-code boxes and bars, the
// font sizes and the bold flag, and the missing-fields list.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/highschool/R_l10f.h"
#include "documents/highschool/register_prints.h"
#include "pdf_probe.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::highschool;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 268, kHeight = 191, kLeft = 7.5, kTop = 9;
// Offsets of the kind the form stores: left and top move the whole front, and kStub lifts the
// stub's items alone.
constexpr double kOffLeft = -1.5, kOffTop = 2, kStub = 2;
// Scale factors from the reference size of 270 by 190 to the calibrated one, 268 by 191: x grows a
// little and y shrinks a little, so a mix-up of the two shows.
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
// With the values above: 17.5 - 7.5 - 1.5 = 8.5 mm from the left and 17.5 - 9 + 2 = 10.5 mm from
// the top.
constexpr double marginLeft = 17.5 - kLeft + kOffLeft, marginTop = 17.5 - kTop + kOffTop;

// A boy whose certificate names another school as graduated and ours as issuing.
struct L10Front : DmRulesFixture {
    qint64 cls = 0, student = 0;

    L10Front()
    {
        // The fill takes its tables from this global, so it has to point at the fixture before
        // CreareL10f runs.
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        // Rows go in from the top down: the student needs the id of the class, and the certificate
        // needs the id of the student.
        cls = addRow("clase", {{"clasa", "10A"}, {"nivel", "LIC"}, {"sort", 510}, {"filiera", "TEORETICA"},
                               {"profil", "REAL"}, {"specializare", "MATEMATICA"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ANDREI-MIHAI"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"an abs", "2021"}, {"cnpdanu", "DA"}});
        addRow("l10", {{"cod elev", student}, {"sc abs", "LICEUL ALT"}, {"nr inreg", "1234"}, {"an elib", "2022"},
                       {"luna elib", "IULIE"}, {"zi elib", "15"}, {"sc_elib", "LICEUL NOSTRU"}, {"data", true}});
        // The schools list lives in the other database, hence the last argument. Its people and
        // place all differ from ours, so a value taken from the wrong school is noticed.
        addRow("scoli", {{"nume scoala", "LICEUL ALT"}, {"loc scoala", "RAMNICU VALCEA"}, {"jud scoala", "VALCEA"},
                         {"director", "DIRALT"}, {"secretar", "SECRALT"}, {"secr", false}, {"cif", "12345678"}},
               &d.diverse);
        // Opened only after the rows exist, so each table finds its row there.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_l10})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"l10 f left", kOffLeft},
             {"l10 f top", kOffTop}, {"l10 f cotor", kStub}, {"boldf l10", false}, {"loc scoala", "CRAIOVA"},
             {"jud scoala", "DOLJ"}, {"director", "DIRECTORUL"}, {"secretar", "SECRETARA"}, {"secr", false},
             {"cif", "4417214"}, {"ro", false}, {"bis:secretar_sef", "SEFA"}, {"bis:loca", false},
             {"bis:jud", false}});
    }
    ~L10Front()
    {
        // Both are globals that outlive the fixture. A provider left behind would override the
        // issuing school and the date box in later tests. As dm goes back to null, two fixtures
        // must not be alive together.
        printing::setFrontContextProvider("l10", {});
        model::dm = nullptr;
    }

    void setSchool(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        // The fixture adds one school, LICEUL ALT, so the first row is the one to change.
        d.t_scoli.first();
        setRow(d.t_scoli, values);
    }

    // No arguments: the fill works from the current records and the globals, so set them up before
    // calling it.
    FillResult fill() { return CreareL10f(); }
};

QPointF onPaper(double x, double y, bool stub)
{
    // Scales a place on the blank, adds the margin and lifts the stub by its 2 mm. For "nume1_s"
    // at 35, 65.5: x is 8.5 + 35.26 = 43.76 and y is 10.5 + 65.16 - 2 = 73.66.
    return {marginLeft + sx * x, marginTop + sy * y - (stub ? kStub : 0)};
}

struct Expected {
    QString text;
    QPointF at;  // top-left of its first word (a box: of its character)
    // Used only to name the item in a failure.
    QString item;
};

// Every item of the front with the fixture's data.
QList<Expected> expectedItems()
{
    // Places are in the blank's own millimetres, before scaling. The texts follow the fixture:
    // "omnului" goes with sex M, and "22" is the end of the year 2022.
    struct Label {
        const char* item;
        double x, y;
        bool stub;
        const char* text;  // the label's first word
    } labels[] = {
        {"dl_s", 17.5, 66.5, true, "omnului"},        {"dl_d", 122, 64.5, false, "omnului"},
        {"nume1_s", 35, 65.5, true, "POPESCU"},       {"nume2_s", 8, 70, true, "ANDREI-MIHAI"},
        {"nume_d", 143.8, 62.5, false, "POPESCU"},      {"an1_s", 71, 74.5, true, "2021"},
        {"an1_d", 198, 70.5, false, "2021"},          {"sc_abs_s", 14.5, 79, true, "LICEUL"},
        {"sc_abs_d", 110, 77, false, "LICEUL"},       {"sc_abs_s1", 31, 124, true, "LICEUL"},
        {"sc_abs_d1", 113, 126, false, "LICEUL"},     {"loc1_s", 29, 95, true, "RAMNICU"},
        {"loc1_d", 224, 83.5, false, "RAMNICU"},      {"loc2_d", 112, 90.5, false, "VALCEA"},
        {"jud1_s", 33, 99, true, "VALCEA"},           {"jud1_d", 186, 90.5, false, "VALCEA"},
        {"filiera_s", 34, 103.5, true, "TEORETICA"},  {"filiera_d", 120, 97, false, "TEORETICA"},
        {"profil_s", 21, 107.5, true, "REAL"},        {"profil_d", 130, 104, false, "REAL"},
        {"spec_s", 62, 110, true, "MATEMATICA"},      {"spec_d", 188, 110.5, false, "MATEMATICA"},
        {"dir_s", 22, 151, true, "DIRECTORUL"},       {"dir_d", 129, 156.5, false, "DIRECTORUL"},
        {"secr_s", 17, 161, true, "SECRETARA"},       {"secr_d", 138, 162, false, "SECRETARA"},
        {"nr_s", 15, 163.5, true, "1234"},            {"nr_d", 115, 161.5, false, "1234"},
        {"an2_s", 40, 169, true, "22"},               {"an2_d", 149.5, 167.5, false, "22"},
        {"luna_s", 52, 169.5, true, "IULIE"},         {"luna_d", 164, 167.5, false, "IULIE"},
        {"zi_s", 73, 169, true, "15"},                {"zi_d", 191, 167.5, false, "15"},
    };
    QList<Expected> out;
    for (const Label& l : labels) out << Expected{l.text, onPaper(l.x, l.y, l.stub), l.item};
    // Rows of one-character boxes: the personal code in 13 and the fiscal code in 10, on the stub
    // and on the body. An 8-digit fiscal code is set to the right, so its first two boxes stay
    // empty.
    struct Boxes {
        const char* pattern;
        int count;
        double x1, y, pitch;
        bool stub;
        QString text;  // a dot: an empty box
        // Numbers, counted from 1, of the boxes that stand half a millimetre further right than
        // the pitch gives.
        QList<int> nudged;
    } rows[] = {
        {"c%1s", 13, 23, 118, 4.63, true, "1850230123456", {10, 12}},
        {"c%1d", 13, 126.5, 118.5, 4.93, false, "1850230123456", {}},
        {"s%1s", 10, 21.5, 89, 6.2, true, "..12345678", {}},
        {"s%1d", 10, 126, 84.5, 7.55, false, "..12345678", {}},
    };
    for (const Boxes& b : rows)
        for (int k = 1; k <= b.count; ++k) {
            // An empty box leaves no word in the PDF, so there is nothing to look for.
            if (b.text[k - 1] == '.') continue;
            const QString name = QString::fromLatin1(b.pattern).arg(k);
            // Only the first box's corner is scaled; the pitch is added as it is. Box 10 of the
            // personal code on the stub stands 9 × 4.63 + 0.5 = 42.17 mm to the right of the
            // first.
            const QPointF corner =
                onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch + (b.nudged.contains(k) ? 0.5 : 0), 0);
            out << Expected{QString(b.text[k - 1]), corner, name};
        }
    return out;
}

QString pdfOf(const FillResult& r, const TempDir& dir)
{
    // The file lies in the caller's folder, which has to stay until the PDF has been read.
    const QString path = dir.file("l10f.pdf");
    exportPdf(prepare(*r.layout, r.bindings), path);
    return path;
}

}  // namespace

TEST(L10FrontFill, EveryItemWhereTheBlankHasItInThePdf)
{
    L10Front f;
    const FillResult r = f.fill();
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    // The fill hands the stub offset on in this global as well.
    EXPECT_DOUBLE_EQ(decalaj_cotor, kStub);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, marginTop, 1e-9);
    // Items are placed from the margins, so minus the margin (-8.5 and -10.5) puts the image at
    // the corner of the paper.
    EXPECT_NEAR(r.layout->at("QRImage1").left, -marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -marginTop, 1e-9);
    // The image of the blank must not print, as the paper already carries it.
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);

    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(r, dir));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    // A4 on its side, 297 by 210 mm.
    EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
    const QList<Expected> expected = expectedItems();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        double best = 1e9;
        // One word can stand in several places, like "LICEUL" or a single digit, so the occurrence
        // nearest to the expected place is the one measured. A word that is missing leaves 1e9 and
        // fails.
        for (const PdfWord& w : pdf.find(e.text)) best = std::min(best, QLineF(w.mm.topLeft(), e.at).length());
        EXPECT_LT(best, 0.4) << e.text.toStdString() << " expected at " << e.at.x() << ", " << e.at.y();
    }
    // Beyond the first words: the name's second word on the body, both
    // schools' second words on both sides, the stub locality's second word.
    EXPECT_EQ(pdf.words.size(), expected.size() + 6);
}

TEST(L10FrontFill, TheNameOverTwoStubLinesAndTheLocalityOverTwoPlaces)
{
    // Used for both lists below: first and second are the two stub lines for a name, but the two
    // places on the body for a locality.
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case names[] = {
        {"POPESCU ANDREI", "POPESCU ANDREI", ""},             // 14 characters: whole
        {"POPESCU ANDREIA", "POPESCU", "ANDREIA"},            // 15: split at the blank
        {"POPESCU ANDREI-MIHAI", "POPESCU", "ANDREI-MIHAI"},  // the blank near the middle
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ", ""},       // no blank: whole
    };
    for (const Case& c : names) {
        SCOPED_TRACE(c.text);
        // A fixture of its own for each case, gone before the next one sets the shared globals
        // again.
        L10Front f;
        f.setRow(f.d.t_elevi, {{"nume elev", c.text}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("nume1_s").text, c.first);
        EXPECT_EQ(r.layout->at("nume2_s").text, c.second);
        // Only the stub breaks the name; the body has it whole at any of these lengths.
        EXPECT_EQ(r.layout->at("nume_d").text, c.text);
    }
    const Case places[] = {
        {"BALS", "BALS", ""},
        {"CRAIOVA BB", "CRAIOVA", "BB"},  // 10 characters: split
        {"RAMNICU VALCEA", "RAMNICU", "VALCEA"},
        {"TÂRGU MUREŞ", "", "TÂRGU MUREŞ"},  // whole in the second place
        {"TÂRGU MUREȘ", "", "TÂRGU MUREȘ"},  // in either spelling
        {"TÂRGU JIU", "TÂRGU JIU", ""},
    };
    for (const Case& c : places) {
        SCOPED_TRACE(c.text);
        L10Front f;
        // The literals hold letters outside ASCII and have to be decoded as UTF-8, or the
        // comparison of the place name would fail.
        f.setSchool({{"loc scoala", QString::fromUtf8(c.text)}});
        const FillResult r = f.fill();
        // The other way round from the name: here the stub keeps the text whole and the body
        // splits it. TÂRGU JIU, with 9 characters, still fits the first place.
        EXPECT_EQ(r.layout->at("loc1_s").text, QString::fromUtf8(c.text));
        EXPECT_EQ(r.layout->at("loc1_d").text, QString::fromUtf8(c.first));
        EXPECT_EQ(r.layout->at("loc2_d").text, QString::fromUtf8(c.second));
    }
}

TEST(L10FrontFill, FiscalCodeBoxesAndBars)
{
    // A bar strikes out the empty boxes: on the body its width is the number of empty boxes less
    // 0.1, times the pitch, and on the stub less 0.12. With 8 digits two boxes are empty, so 1.9 ×
    // 7.55 = 14.345 and 1.88 × 6.2 = 11.656. With no empty box the width is 0.
    struct Case {
        const char* code;
        bool ro;
        const char* boxes;  // the ten boxes, a dot for an empty one
        double body, stub;  // the bars' widths
    } cases[] = {
        {"12345678", false, "..12345678", 1.9 * 7.55, 1.88 * 6.2},
        {"", false, "..........", 9.9 * 7.55, 9.88 * 6.2},
        {"1234567890", true, "1234567890", 0, 0},
        // A full code leaves no box to strike: no bar, with or without the prefix.
        {"1234567890", false, "1234567890", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.ro ? " RO" : ""));
        L10Front f;
        f.setSchool({{"cif", c.code}});
        f.set({{"ro", c.ro}});
        const FillResult r = f.fill();
        for (int k = 1; k <= 10; ++k) {
            // A dot stands for an empty text; in Qt a null string compares equal to an empty one.
            const QString want = c.boxes[k - 1] == '.' ? QString() : QString(QChar(c.boxes[k - 1]));
            EXPECT_EQ(r.layout->at(QString("s%1s").arg(k)).text, want) << k;
            EXPECT_EQ(r.layout->at(QString("s%1d").arg(k)).text, want) << k;
        }
        EXPECT_EQ(r.layout->at("ros").text, c.ro ? "RO" : "");
        EXPECT_EQ(r.layout->at("rod").text, c.ro ? "RO" : "");
        report::Layout& l = *r.layout;
        EXPECT_NEAR(l.at("linia").width, c.body, 1e-9);
        // A bar of no width must be switched off too, not just left at zero.
        EXPECT_EQ(l.at("linia").printed(), c.body > 0);
        EXPECT_NEAR(l.at("linia_cotor").width, c.stub, 1e-9);
        EXPECT_EQ(l.at("linia_cotor").printed(), c.stub > 0);
        // The bars and the prefixes at their own places; the stub's lifted.
        EXPECT_NEAR(r.layout->at("linia").left, 123.5, 1e-9);
        // The body's bar keeps its place whatever the code, and neither the scale nor the stub
        // offset moves it.
        EXPECT_NEAR(r.layout->at("linia").top, 87, 1e-9);
        EXPECT_NEAR(r.layout->at("linia_cotor").left, 19.5, 1e-9);
        // 91 less the stub's 2 mm gives 89, again without scaling.
        EXPECT_NEAR(r.layout->at("linia_cotor").top, 91 - kStub, 1e-9);
        // The prefix does follow the scale: it stands two boxes to the left of the first code box,
        // less 1 mm, here 126.94 - 15.1 + 1 = 112.84.
        EXPECT_NEAR(r.layout->at("rod").left, sx * 126 - 2 * 7.55 + 1, 1e-9);
        EXPECT_NEAR(r.layout->at("ros").top, sy * 89 - kStub, 1e-9);
        // Only an empty code is asked for; a short one is accepted and its empty boxes are struck.
        EXPECT_EQ(r.missing.contains("Scoli : CIF"), QString(c.code).isEmpty());
    }
}

TEST(L10FrontFill, TheSchoolGraduatedAsStoredAndTheIssuingSchoolsPeople)
{
    // Graduated at our school: our place and fiscal code.
    {
        L10Front f;
        // The school now equals scoala_noastra, so its place and code come from our settings and
        // not from the schools list.
        f.setRow(f.d.t_l10, {{"sc abs", "LICEUL NOSTRU"}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("sc_abs_s").text, "LICEUL NOSTRU");
        EXPECT_EQ(r.layout->at("loc1_d").text, "CRAIOVA");
        EXPECT_EQ(r.layout->at("jud1_d").text, "DOLJ");
        // Our code 4417214 has 7 digits, so it begins in the fourth of the ten boxes and the third
        // stays empty.
        EXPECT_EQ(r.layout->at("s4d").text, "4");
        EXPECT_EQ(r.layout->at("s3d").text, "");
    }
    // A school no table knows: its name prints, its place and code are asked for.
    {
        L10Front f;
        // This name is neither ours nor in the schools list.
        f.setRow(f.d.t_l10, {{"sc abs", "LICEUL DISPARUT"}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("sc_abs_s").text, "LICEUL DISPARUT");
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEUL DISPARUT");
        // A school without a row is no error: the fill goes on and lists what has to be completed.
        EXPECT_EQ(r.missing,
                  "Scoli : CIF\nScoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n");
    }
    // For our school the secr flag chooses between the head secretary, SEFA, and the secretary,
    // SECRETARA. For another school the flag has no say and the names come from the schools list;
    // an unknown school gives none.
    struct Case {
        const char* issuing;
        bool secr;
        const char* director;
        const char* secretary;
    } cases[] = {
        {"LICEUL NOSTRU", true, "DIRECTORUL", "SEFA"},
        {"LICEUL NOSTRU", false, "DIRECTORUL", "SECRETARA"},
        {"LICEUL ALT", true, "DIRALT", "SECRALT"},
        {"LICEUL NECUNOSCUT", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.issuing);
        L10Front f;
        // The bis settings switch on the locality after the issuing school's name, which is why
        // the body's text is expected to go on after a comma.
        f.set({{"secr", c.secr}, {"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:tip_localitate", "MUN."}});
        f.setRow(f.d.t_l10, {{"sc_elib", c.issuing}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.layout->at("dir_s").text, c.director);
        EXPECT_EQ(r.layout->at("dir_d").text, c.director);
        EXPECT_EQ(r.layout->at("secr_s").text, c.secretary);
        EXPECT_TRUE(r.layout->at("sc_abs_d1").text.startsWith(QString(c.issuing) + ", ")) << r.layout->at("sc_abs_d1").text.toStdString();
        // Another school's director and secretary are the schools list's.
        EXPECT_EQ(r.missing.contains("Scoli : DIRECTOR SCOALA EMITENTA"), QString(c.director).isEmpty());
        EXPECT_EQ(r.missing.contains("Scoli : SECRETAR SCOALA EMITENTA"), QString(c.secretary).isEmpty());
        // Whoever issues the certificate, none of these cases may ask for data of our own school,
        // since the fixture has it filled in.
        EXPECT_FALSE(r.missing.contains("Scoala noastra")) << r.missing.toStdString();
    }
}

TEST(L10FrontFill, FontSizesFromTheirRecordsAndBoldOnEveryFilledLabel)
{
    L10Front f;
    // All the sizes differ, from 3 to 24, so an item that takes its size from a neighbour's
    // setting is caught.
    struct Case {
        const char* setting;  // "bis:" for the document settings record
        int size;
        QStringList items;
    } cases[] = {
        {"l10 nume s", 11, {"nume1_s", "nume2_s"}}, {"l10 nume d", 15, {"nume_d"}},
        {"L10 sc abs s", 8, {"sc_abs_s"}},          {"L10 sc abs d", 13, {"sc_abs_d"}},
        {"bis:L10_sc_elib_s", 7, {"sc_abs_s1"}},    {"bis:L10_sc_elib_d", 16, {"sc_abs_d1"}},
        {"bis:l10 loc s", 9, {"loc1_s"}},           {"bis:l10 loc d", 14, {"loc1_d", "loc2_d"}},
        {"L10 jud s", 6, {"jud1_s"}},               {"bis:L10 jud d", 17, {"jud1_d"}},
        {"L10 fil s", 5, {"filiera_s"}},            {"L10 fil d", 18, {"filiera_d"}},
        {"L10 pr s", 4, {"profil_s"}},              {"L10 pr d", 19, {"profil_d"}},
        {"L10 sp s", 3, {"spec_s"}},                {"L10 sp d", 20, {"spec_d"}},
        {"L10 dir s", 21, {"dir_s"}},               {"L10 dir d", 22, {"dir_d"}},
        {"bis:L10 secr s", 23, {"secr_s"}},         {"bis:L10 secr d", 24, {"secr_d"}},
    };
    // All sizes are set first and filled once, so that settings overwriting one another would show
    // as well.
    for (const Case& c : cases) f.set({{c.setting, c.size}});
    f.set({{"boldf l10", true}});
    const FillResult r = f.fill();
    for (const Case& c : cases)
        for (const QString& item : c.items) EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, c.size) << item.toStdString();
    // The registration number has no size setting and must keep the size of the bare form.
    EXPECT_DOUBLE_EQ(r.layout->at("nr_s").font.size, Tl10f().at("nr_s").font.size);
    // Every one of the 82 labels the fill fills, boxes and prefixes included.
    int bold = 0, labels = 0;
    // Goes through the whole layout instead of a list of names, so a label that missed the bold
    // flag is found whatever it is called.
    for (const Band& b : r.layout->page().bands)
        for (const Item& it : b.items)
            if (it.isText()) {
                ++labels;
                bold += it.font.bold;
                EXPECT_TRUE(it.font.bold) << it.name.toStdString();
            }
    // These are 34 text labels, 26 boxes of the personal code, 20 of the fiscal code and the two
    // prefixes. A label added to the layout changes this number.
    EXPECT_EQ(labels, 82);
    EXPECT_EQ(bold, 82);
    f.set({{"boldf l10", false}});
    // A second fill of the same records: the bold of the first one must not carry over.
    EXPECT_FALSE(f.fill().layout->at("nume_d").font.bold);
}

TEST(L10FrontFill, EveryRequiredDatumEmptyListsTwelveLinesInOrder)
{
    L10Front f;
    // "NU" in cnpdanu switches the personal code's boxes off, yet the empty code is still listed.
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"an abs", ""}, {"cnpdanu", "NU"}});
    f.setRow(f.d.t_clase, {{"filiera", ""}, {"profil", ""}, {"specializare", ""}});
    // Without a graduated school its code, place and county are missing. Without an issuing school
    // only the school itself is asked for, not its director and secretary.
    f.setRow(f.d.t_l10, {{"sc abs", ""}, {"nr inreg", ""}, {"sc_elib", ""}});
    const FillResult r = f.fill();
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nScoli : CIF\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
              "Scoli : JUDET SCOALA ABSOLVIRE\nClase : FILIERA\nClase : PROFIL\nClase : SPECIALIZARE\n"
              "SCOALA EMITENTA\nNUMAR INREGISTRARE\n");
    // The same list is left in this global too.
    EXPECT_EQ(text_lucru, r.missing);
    // All 13 boxes on both sides are switched off and not merely empty.
    for (int k = 1; k <= 13; ++k) {
        EXPECT_FALSE(r.layout->at(QString("c%1s").arg(k)).enabled);
        EXPECT_FALSE(r.layout->at(QString("c%1d").arg(k)).enabled);
    }
}

TEST(L10FrontFill, TheIssueDateFollowsTheFormsBoxAndIsNeverRequired)
{
    L10Front f;
    // An unticked box in the certificate's row: the date's items are switched off, but their texts
    // are still set.
    f.setRow(f.d.t_l10, {{"data", false}});
    const FillResult unticked = f.fill();
    for (const char* item : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"})
        EXPECT_FALSE(unticked.layout->at(item).enabled) << item;
    EXPECT_EQ(unticked.layout->at("an2_d").text, "22");  // set all the same
    EXPECT_EQ(unticked.missing, "");
    TempDir dir;
    const PdfText pdf = pdfText(pdfOf(unticked, dir));
    EXPECT_TRUE(pdf.find("IULIE").isEmpty());
    // The registration number is still in the PDF, so the missing month is not due to an empty
    // page.
    EXPECT_FALSE(pdf.find("1234").isEmpty());
    // The open form's box and school come before the row's.
    printing::setFrontContextProvider("l10", [] { return L10FrontContext{"LICEUL ALT", true}; });
    // The row still says LICEUL NOSTRU and no date, the provider says LICEUL ALT and a date. The
    // printed day and DIRALT show that the provider wins.
    const FillResult r = f.fill();
    EXPECT_TRUE(r.layout->at("zi_d").enabled);
    EXPECT_EQ(r.layout->at("dir_d").text, "DIRALT");
}

TEST(L10FrontFill, TheFrontIsRegisteredAndHasNoBack)
{
    // A registry of its own, so the test sees what registerHighSchoolPrints adds and nothing
    // registered elsewhere.
    PrintRegistry registry;
    registerHighSchoolPrints(registry);
    EXPECT_TRUE(registry.fill("l10", Side::Front));
    // A side without a routine gives an empty function, which a caller has to test before calling
    // it.
    EXPECT_FALSE(registry.fill("l10", Side::Back));
    // The fixture has to stand before the routine is called, because the routine reads the records
    // through the global dm.
    L10Front f;
    const FillResult r = registry.fill("l10", Side::Front)();
    EXPECT_EQ(r.layout->at("nume_d").text, "POPESCU ANDREI-MIHAI");
}

}  // namespace vel::test
