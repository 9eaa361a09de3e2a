// The papers of the admission file on plain A4: the national-evaluation
// attestation (both models) and the personal record, for a boy and for a
// girl with full admission data. Every item is read back from the PDF at its
// place and with its text; the results table cell by cell; the marks in
// words as a table of values; Romanian numbers whatever the machine's locale;
// and the tables the papers read are left as they were.

#include <gtest/gtest.h>

#include <QLocale>

#include "datamodel/dm_fixture.h"
#include "documents/admission/R_adevtu.h"
#include "documents/admission/R_adevtu_vr.h"
#include "documents/admission/R_fisa_vr.h"
#include "documents/admission/paper_fields.h"
#include "pdf_probe.h"
#include "platform/report/grid.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::admission;

namespace {

// The papers put this no-break space between the number word and the cents, so a line cannot break
// there. A plain space in an expected text would make the exact comparisons fail.
const QChar nbsp(0x00A0);
// Builds the expected text of a mark: words("9,45", "nouă", "45") gives "9,45 (nouă 45%)", with
// the no-break space before the cents. The cents are passed as text so that "05" keeps its zero. A
// mark of ten has no cents part and is written out by hand in the tests.
QString words(const char* figure, const char* word, const char* cents)
{
    return QString::fromUtf8(figure) + " (" + QString::fromUtf8(word) + nbsp + cents + "%)";
}

// A student of grade VIII with every datum the papers print.
struct Student {
    // The whole name as the attestations print it; the personal record prints the surname and the
    // first name from their own fields instead.
    const char* name;
    // Only an exact "M" gives the masculine wording.
    const char* sex;
    const char* surname;
    const char* first;
};
const Student kBoy{"POPESCU V. ION", "M", "POPESCU", "ION"};
// The hyphenated first name must come through as one piece, both in the item and as a single word
// in the PDF.
const Student kGirl{"IONESCU M. ANA-MARIA", "F", "IONESCU", "ANA-MARIA"};

// An ordinary object rather than a TEST_F fixture, so one test can build it several times, each
// time with another student or without the graduation row. The two ids tie the rows together: the
// student points to the class, and the gim row to the student.
struct Papers : DmRulesFixture {
    qint64 cls = 0, student = 0;
    // Whatever the machine's locale, the papers write Romanian numbers.
    QLocale before = QLocale();

    // The rows are added first, then the tables are opened, and only then are the school's data
    // edited, because set() needs an open table with a current record. Passing false for gimRow
    // leaves the student without a year of graduation.
    explicit Papers(const Student& who = kBoy, bool gimRow = true)
    {
        // The default locale writes a decimal point, so a paper that formatted its marks with it
        // would print 9.45 where the tests expect 9,45. The member "before" is initialised ahead
        // of this body and so still holds the earlier locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        cls = addRow("clase", {{"clasa", "8A"}, {"nivel", "GIM"}});
        // The marks that reach the papers all differ, so an item filled from the wrong one of
        // these fields shows up as a wrong text. The English mark and the VII-VIII average are
        // filled in as well, to prove that the second model does not print them.
        student = addRow("elevi", {{"nume elev", who.name},   {"nume", who.surname},      {"it", "V."},
                                   {"pren", who.first},       {"cod clasa", cls},         {"cnp", "5080228123456"},
                                   {"sex", who.sex},          {"data nastere", "28.02.2008"},
                                   {"loc nastere", "BALS"},   {"jud nastere", "OLT"},     {"tara", "ROMÂNIA"},
                                   {"tata", "VASILE"},        {"mama", "MARIA"},          {"unic", "125"},
                                   {"dataadevtu", "23.06.2022"}, {"data fisa", "24.06.2022"}, {"seria fisa", "2021"},
                                   {"m8check", true},         {"m8nume", "MAGHIARĂ"},     {"m7check", true},
                                   {"rom28", 9.45},           {"m28", 8.5},               {"mat28", 6.05},
                                   {"med8", 8.0},             {"med58", 9.47},            {"medadmlic", 10.0},
                                   {"rom17", 7.25},           {"m17", 7.5},               {"mat17", 5.1},
                                   {"rom27", 8.75},           {"m27", 9.0},               {"mat27", 4.5},
                                   {"med7", 7.01},            {"ignume", "ENGLEZĂ"},      {"ig28", 9.9},
                                   {"med78", 8.5}});
        // The year stored here ends the first paragraph of the attestation, and the school year of
        // the second is derived from it: 2022 gives 2021-2022.
        if (gimRow) addRow("gim", {{"cod elev", student}, {"an_abs", "2022"}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_gim})
            if (!t->active()) t->open();
        set(d.t_diverse, {{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"},
                          {"adr scoala", "STR. UNIRII 1"}, {"sirues", "123456789"}, {"tel", "0251123456"},
                          {"director", "IONESCU DAN"}, {"secretar", "POP ANA"}, {"cif", "4417214"},
                          {"cif_da_nu", false}, {"secr", true}, {"sesiune", "2021-22"}});
        set(d.t_diversebis, {{"secretar_sef", "RADU ELENA"}, {"nume_borderou", true}});
    }
    // The default locale belongs to the whole process, so without this the tests that run later
    // would inherit the English one.
    ~Papers() { QLocale::setDefault(before); }

    // Changes the named fields of the table's current record in a single edit and post, leaving
    // its other fields alone. The table must be open and stand on the record to change. The tests
    // use it to vary one datum between two fills of the same paper.
    static void set(data::Table& t, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        t.edit();
        for (const auto& [name, v] : values) t.fieldByName(QString::fromUtf8(name)).setValue(v);
        t.post();
    }
    // What the attestations receive from the caller: the school's name, the registration number
    // and its date. The registration line follows these values and not the "dataadevtu" stored
    // with the student. The personal record takes no such context; its number and date come from
    // the student's row.
    AdevTuContext ctx(const char* nr = "125", const char* date = "23.06.2022") const
    {
        return {QStringLiteral("ŞCOALA GIMNAZIALĂ NR. 1"), nr, date};
    }
};

// Reads the text from the filled layout, before paging, so it shows what the fill wrote and says
// nothing about where it prints.
QString itemText(const FillResult& r, const QString& name) { return r.layout->at(name).text; }
// A merged cell counts once in this numbering; index 14, for instance, is the admission average at
// the bottom right.
QString cellText(const FillResult& r, int index) { return gridCellAt(*r.layout, "VRGrid1", index).text; }

// Takes the filled layout through paging and export, then reads the words and their positions back
// from the file. A failed reading is reported in the result's error, which callers assert on
// before they look at pages or words.
PdfText pdfOf(const FillResult& r, const TempDir& dir, const char* name)
{
    const QString path = dir.file(name);
    exportPdf(prepare(*r.layout, r.bindings), path);
    return pdfText(path);
}

// A word printed inside a box of the page (mm), and, for a text that starts
// at the box's left (or ends at its right, or is centred on it), at that edge.
enum Edge { L, R, C, Any };
// One expected word and its box, measured in millimetres from the top left of the page.
struct At {
    const char* word;
    double left, top, width, height;
    // Any checks only that the word lies in the box. It suits words in the middle of a line, whose
    // position depends on the text before them.
    Edge edge = L;
    double inset = 0;  // the item's inner margin
};

// Looks up each word on the page and ignores the occurrences outside its box, so a word may appear
// elsewhere too. At least one must be inside, and every one inside must meet the edge rule. A word
// that comes twice in the same box therefore needs Any.
void expectPrinted(const PdfText& pdf, const QList<At>& table)
{
    for (const At& a : table) {
        SCOPED_TRACE(a.word);
        const QRectF box(a.left, a.top, a.width, a.height);
        bool inside = false;
        for (const PdfWord& w : pdf.find(QString::fromUtf8(a.word))) {
            // Texts may reach a little past a short box; their middle may not.
            if (!box.adjusted(-0.3, -0.8, 0.3, 0.8).contains(w.mm.center())) continue;
            inside = true;
            if (a.edge == L) {
                // With the left edge at 19.84 and an inset of 1, the word must start at 20.84,
                // give or take 0.6 mm.
                EXPECT_NEAR(w.mm.left(), a.left + a.inset, 0.6);
            } else if (a.edge == R) {
                // Right-aligned texts are checked by their last word: a box from 163.9 with a
                // width of 32 must have it end near 195.9.
                EXPECT_NEAR(w.mm.right(), a.left + a.width - a.inset, 0.6);
            } else if (a.edge == C) {
                EXPECT_NEAR(w.mm.center().x(), a.left + a.width / 2, 0.6);
            }
        }
        // Without this flag a word missing from the page, or printed in the wrong place, would
        // pass unnoticed, since the loop above merely skips it.
        EXPECT_TRUE(inside) << "not inside " << a.left << "," << a.top << " " << a.width << "x" << a.height;
    }
}

}  // namespace

// Each value goes into two fields and is read back from two papers: "medadmlic" through cell 14 of
// the attestation, "med58" through the average of the personal record. This covers both spellings
// of the mark in one pass.
TEST(AdmissionMarkText, TheMarkInFiguresAndWords)
{
    struct Case {
        QVariant stored;
        // The two differ only for ten, which the attestation's admission average writes in
        // capitals and the personal record in small letters. An empty mark reads as zero.
        QString upper, lower;
    } cases[] = {
        {10.0, "10 (ZECE)", "10 (zece)"},
        {9.45, words("9,45", "nouă", "45"), words("9,45", "nouă", "45")},
        {9.99, words("9,99", "nouă", "99"), words("9,99", "nouă", "99")},
        {5.0, words("5,00", "cinci", "00"), words("5,00", "cinci", "00")},
        {6.05, words("6,05", "şase", "05"), words("6,05", "şase", "05")},
        {9.5, words("9,50", "nouă", "50"), words("9,50", "nouă", "50")},
        {7.0, words("7,00", "şapte", "00"), words("7,00", "şapte", "00")},
        {1.01, words("1,01", "unu", "01"), words("1,01", "unu", "01")},
        // A stored 9.945 (kept as 9.94499…) is the exact 9,95.
        {9.945, words("9,95", "nouă", "95"), words("9,95", "nouă", "95")},
        {QVariant(), words("0,00", "zero", "00"), words("0,00", "zero", "00")},
        {0.0, words("0,00", "zero", "00"), words("0,00", "zero", "00")},
    };
    // One set of papers serves all the cases, because each case overwrites both marks before
    // filling.
    Papers p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        Papers::set(p.d.t_elevi, {{"med58", c.stored}, {"medadmlic", c.stored}});
        EXPECT_EQ(cellText(CreareAdevTuVr(p.d, p.ctx()), 14), c.upper);
        EXPECT_EQ(itemText(CreareFisaPersonala(p.d, "S", "2021-22"), "media"), c.lower);
    }
}

TEST(AdmissionAttestation, EveryItemAtItsPlaceForABoyAndAGirl)
{
    struct Case {
        Student who;
        // The four pieces that change with the student's sex, in the order they are used below:
        // noun with name, "born", son or daughter of the parents, and the opening of the second
        // paragraph. The article before the mother's name changes too, "al" for a son and "a" for
        // a daughter.
        QStringList wording;
    } cases[] = {
        {kBoy, {"elevul POPESCU V. ION,", "născut la", "fiul lui VASILE şi al MARIA", "Elevul POPESCU V. ION a susţinut"}},
        {kGirl, {"eleva IONESCU M. ANA-MARIA,", "născută la", "fiica lui VASILE şi a MARIA",
                 "Eleva IONESCU M. ANA-MARIA a susţinut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who.name);
        Papers p(c.who);
        const FillResult r = CreareAdevTuVr(p.d, p.ctx());
        EXPECT_EQ(r.missing, "");
        const QString text1 = itemText(r, "text1"), text2 = itemText(r, "text2");
        EXPECT_EQ(text1, QString("Prin prezenta, se adevereşte că ") + c.wording[0] +
                             " având C.N.P. 5080228123456, " + c.wording[1] +
                             " data de 28.02.2008, în localitatea BALS, judeţul OLT, ROMÂNIA, " + c.wording[2] +
                             ", a absolvit clasa a VIII-a în anul 2022.");
        // The school year is written in full and derived from the graduation year 2022, not copied
        // from the stored session "2021-22".
        EXPECT_EQ(text2, c.wording[3] + " examenul de Evaluare naţională în anul şcolar 2021-2022, obţinând "
                                        "următoarele rezultate:");
        EXPECT_EQ(itemText(r, "QRLabel1"), "MINISTERUL EDUCAŢIEI");
        EXPECT_EQ(itemText(r, "scoala"), "ŞCOALA GIMNAZIALĂ NR. 1");
        EXPECT_EQ(itemText(r, "loc"), "CRAIOVA, DOLJ");
        EXPECT_EQ(itemText(r, "QRDBText1"), "STR. UNIRII 1");
        EXPECT_EQ(itemText(r, "VRLabel2"), "Cod SIRUES: 123456789");
        EXPECT_EQ(itemText(r, "QRDBText2"), "0251123456");
        // This model spreads the registration over "nr" and "data" and leaves this item empty; the
        // second model writes the whole line into it.
        EXPECT_EQ(itemText(r, "QRLabel21"), "");
        EXPECT_EQ(itemText(r, "nr"), "125");
        // The separator belongs to the date's item, so the number stands alone in its own.
        EXPECT_EQ(itemText(r, "data"), " / 23.06.2022");
        EXPECT_EQ(itemText(r, "QRDBText4"), "IONESCU DAN");
        EXPECT_EQ(itemText(r, "VRLabel5"), "SECRETAR-ŞEF,");
        EXPECT_EQ(itemText(r, "QRDBText5"), "RADU ELENA");

        TempDir dir;
        const PdfText pdf = pdfOf(r, dir, "adevtu_vr.pdf");
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pages.size(), 1);
        EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
        EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
        // Positions in the PDF are checked separately from the texts, since a correct text can
        // still print in the wrong place. The first word of an item is checked at its edge, and a
        // later word such as "VIII-a" or "2021-2022," proves that the rest of the paragraph stayed
        // inside the box.
        expectPrinted(pdf, {
                               {"MINISTERUL", 10.05, 10.05, 191.3, 5.03},
                               {"ŞCOALA", 10.05, 14.29, 191.3, 5.03},
                               {"CRAIOVA,", 10.05, 18.52, 191.3, 5.03},
                               {"STR.", 10.05, 22.75, 191.3, 5.03},
                               {"Cod", 10.05, 26.99, 45.25, 5.03},
                               {"123456789", 10.05, 26.99, 45.25, 5.03, Any},
                               {"Tel.:", 10.05, 31.22, 7.94, 5.03},
                               {"0251123456", 18.52, 31.22, 33.34, 5.03},
                               {"Nr.", 10.32, 41.54, 10.85, 5.82, C},
                               {"125", 19.84, 41.54, 7.67, 5.82},
                               {"23.06.2022", 26.99, 41.54, 21.96, 5.82, Any},
                               {"Prin", 19.84, 67.20, 169.6, 20.64, L, 1},
                               {"VIII-a", 19.84, 67.20, 169.6, 20.64, Any},
                               {c.who.sex == QString("M") ? "Elevul" : "Eleva", 19.84, 93.93, 169.6, 16.40,
                                L, 1},
                               {"2021-2022,", 19.84, 93.93, 169.6, 16.40, Any},
                               {"S-a", 19.84, 214.84, 144.2, 8.73},
                               {"liceu.", 19.84, 214.84, 144.2, 8.73, Any},
                               {"DIRECTOR,", 19.84, 233.89, 65.88, 6.35},
                               {"IONESCU", 19.84, 240.51, 93.67, 20.64},
                               {"SECRETAR-ŞEF,", 119.33, 233.89, 53.18, 6.35},
                               {"RADU", 119.33, 240.24, 80.7, 20.64},
                               {"L.S.", 19.84, 263.53, 8.74, 6.35},
                               {"1/1", 191.29, 280.46, 8.74, 6.35, R},
                           });
        // The title's letters, centred on their item.
        const QList<PdfWord> a = pdf.find("A"), last = pdf.find("Ă");
        // The title is set with spaced letters, so each letter is read back as a word of its own.
        // Both lists must hold something before first() and last() are called on them.
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(last.isEmpty());
        // The middle between the left of the first letter and the right of the last must fall on
        // the middle of the item: 77.79 + 28.315 = 106.105 mm.
        EXPECT_NEAR((a.first().mm.left() + last.first().mm.right()) / 2, 77.79 + 56.63 / 2, 0.6);
        EXPECT_NEAR(a.first().mm.center().y(), 54.50 + 5.03 / 2, 0.8);
        // Names at the bottom of their signature boxes.
        const QList<PdfWord> dir1 = pdf.find("DAN");
        ASSERT_EQ(dir1.size(), 1);
        // The box is 20.64 mm high, much more than one line, so the bottom of the name is compared
        // with 261.15 rather than with the top of the box.
        EXPECT_NEAR(dir1[0].mm.bottom(), 240.51 + 20.64, 1.2);
    }
}

TEST(AdmissionAttestation, TheResultsTableCellByCell)
{
    // Columns 19.84 | 71.97 | 151.34 | 190.76; rows from 124.35 by 14.02, 4 x 10, 11.12, 16.36.
    const double x[] = {19.84, 71.97, 151.34, 190.76};
    // The row borders are running sums: 124.35 + 14.02 = 138.37, then four steps of 10 up to
    // 178.37, then 189.49 and 205.85. The last value closes the table and starts no row.
    const double y[] = {124.35, 138.37, 148.37, 158.37, 168.37, 178.37, 189.49, 205.85};
    struct Cell {
        int index;
        // These are indexes into x and y. Cell 2 covers column 0 and rows 1 to 4, so it reaches
        // from 19.84 to 71.97 across and from 138.37 to 178.37 down.
        int c0, c1, r0, r1;  // columns and rows covered, end excluded
        QString text;
        // The word looked up in the PDF. It need not be the cell's first; with Any it can come
        // from the middle or the end of the text.
        const char* firstWord;
        Edge edge;
        double size;
        bool bold;
    } cells[] = {
        {0, 0, 2, 0, 1, "E X A M E N U L / O B I E C T U L", "/", Any, 11, true},
        {1, 2, 3, 0, 1, "N O T A / M E D I A", "/", Any, 11, true},
        {2, 0, 1, 1, 5, "EVALUARE NAŢIONALĂ", "EVALUARE", L, 11, true},
        {3, 1, 2, 1, 2, "LIMBA ŞI LITERATURA ROMÂNĂ", "ROMÂNĂ", Any, 11, false},
        {4, 1, 2, 2, 3, "LIMBA ŞI LITERATURA MATERNĂ (MAGHIARĂ)", "(MAGHIARĂ)", Any, 11, false},
        {5, 1, 2, 3, 4, "MATEMATICĂ", "MATEMATICĂ", L, 11, false},
        {6, 1, 2, 4, 5, "MEDIA EVALUARE NAŢIONALĂ", "MEDIA", L, 11, true},
        {7, 2, 3, 1, 2, words("9,45", "nouă", "45"), "9,45", Any, 11, false},
        {8, 2, 3, 2, 3, words("8,50", "opt", "50"), "8,50", Any, 11, false},
        {9, 2, 3, 3, 4, words("6,05", "şase", "05"), "6,05", Any, 11, false},
        {10, 2, 3, 4, 5, words("8,00", "opt", "00"), "8,00", Any, 11, true},
        {11, 0, 2, 5, 6, "M E D I A    V - VIII", "VIII", Any, 11, true},
        {12, 0, 2, 6, 7, "M E D I A   A D M I T E R E", "T", Any, 14, true},
        {13, 2, 3, 5, 6, words("9,47", "nouă", "47"), "9,47", Any, 11, true},
        {14, 2, 3, 6, 7, "10 (ZECE)", "(ZECE)", R, 14, true},
    };
    Papers p;
    const FillResult r = CreareAdevTuVr(p.d, p.ctx());
    // The paged report gives the exact rectangles and fonts, the PDF what is really printed. It
    // has to outlive the loop, because the item pointers below point into it.
    const PreparedReport pages = prepare(*r.layout, r.bindings);
    TempDir dir;
    const PdfText pdf = pdfOf(r, dir, "grid.pdf");
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    QList<At> printed;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.index);
        // The lookup gives null for a cell that did not reach the page, and the assertion then
        // stops before the pointer is used.
        const PageItem* it = pages.pages[0].find(gridCellName("VRGrid1", c.index));
        ASSERT_TRUE(it);
        EXPECT_EQ(it->text, c.text);
        EXPECT_NEAR(it->rect.left(), x[c.c0], 1e-6);
        EXPECT_NEAR(it->rect.right(), x[c.c1], 1e-6);
        EXPECT_NEAR(it->rect.top(), y[c.r0], 1e-6);
        EXPECT_NEAR(it->rect.bottom(), y[c.r1], 1e-6);
        EXPECT_EQ(it->frameSides, FrameAll);
        EXPECT_DOUBLE_EQ(it->framePen.width, 0.25);
        EXPECT_DOUBLE_EQ(it->font.size, c.size);
        EXPECT_EQ(it->font.bold, c.bold);
        // Cell 2, the merged one at the left, is the only one in the wider face.
        EXPECT_EQ(it->font.family, c.index == 2 ? "Arial" : "Arial Narrow");
        // Every line of the cell within its inner margins.
        EXPECT_LE(it->lines.size() * it->lineHeight, it->rect.height() - 2 + 1e-6);
        // Collected here and compared with the PDF in one go after the loop. The inset of 1 makes
        // a left-aligned word in the first column start at 20.84 and the right-aligned "(ZECE)"
        // end at 189.76.
        printed << At{c.firstWord, x[c.c0], y[c.r0], x[c.c1] - x[c.c0], y[c.r1] - y[c.r0], c.edge, 1};
    }
    expectPrinted(pdf, printed);
}

TEST(AdmissionAttestation, TheRegistrationLineSchoolCodeSecretaryAndMotherTongue)
{
    // The date's item is empty only when number and date are both empty. As soon as one of them is
    // given it prints the separator, so "125" without a date shows " / ".
    struct Line {
        const char *nr, *date, *shown;
    } lines[] = {{"", "", ""}, {"125", "", " / "}, {"125", "23.06.2022", " / 23.06.2022"}, {"", "23.06.2022", " / 23.06.2022"}};
    Papers p;
    for (const Line& l : lines) {
        SCOPED_TRACE(l.shown);
        const FillResult r = CreareAdevTuVr(p.d, p.ctx(l.nr, l.date));
        EXPECT_EQ(itemText(r, "data"), l.shown);
        EXPECT_EQ(itemText(r, "QRLabel21"), "");
    }
    // The flag alone decides which code prints. When it asks for the CIF and that is empty, the
    // bare label stays and the SIRUES code does not take its place.
    struct Code {
        bool cif;
        const char* value;
        const char* shown;
    } codes[] = {{false, "4417214", "Cod SIRUES: 123456789"}, {true, "4417214", "CIF: 4417214"}, {true, "", "CIF: "}};
    for (const Code& c : codes) {
        Papers::set(p.d.t_diverse, {{"cif_da_nu", c.cif}, {"cif", c.value}});
        EXPECT_EQ(itemText(CreareAdevTuVr(p.d, p.ctx()), "VRLabel2"), c.shown);
    }
    // The two flags work independently. "secr" picks the title and with it the field the name
    // comes from; "nume_borderou" decides whether the name prints at all. The director's name is
    // printed in all four combinations.
    struct Sign {
        bool chief, names;
        const char *title, *name;
    } signs[] = {{true, true, "SECRETAR-ŞEF,", "RADU ELENA"},
                 {false, true, "SECRETAR,", "POP ANA"},
                 {true, false, "SECRETAR-ŞEF,", ""},
                 {false, false, "SECRETAR,", ""}};
    for (const Sign& s : signs) {
        SCOPED_TRACE(s.title);
        Papers::set(p.d.t_diverse, {{"secr", s.chief}});
        Papers::set(p.d.t_diversebis, {{"nume_borderou", s.names}});
        const FillResult r = CreareAdevTuVr(p.d, p.ctx());
        EXPECT_EQ(itemText(r, "VRLabel5"), s.title);
        EXPECT_EQ(itemText(r, "QRDBText5"), s.name);
        EXPECT_EQ(itemText(r, "QRDBText4"), "IONESCU DAN");
    }
    // Without the mother-tongue test: the plain label and the hyphens, whatever the mark.
    Papers::set(p.d.t_elevi, {{"m8check", false}});
    const FillResult r = CreareAdevTuVr(p.d, p.ctx());
    EXPECT_EQ(cellText(r, 4), "LIMBA ŞI LITERATURA MATERNĂ");
    // The record still holds 8.5 in "m28", so it is the cleared flag that turns the mark into 24
    // hyphens.
    EXPECT_EQ(cellText(r, 8), QString(24, '-'));
}

TEST(AdmissionAttestation, TheWordingFollowsAnExactUpperCaseM)
{
    // A small "m" and an empty value take the feminine forms just as "F" does. The student stays
    // the boy POPESCU, so only the field "sex" can change the wording.
    for (const char* sex : {"m", "F", ""}) {
        SCOPED_TRACE(sex);
        Papers p;
        Papers::set(p.d.t_elevi, {{"sex", sex}});
        const FillResult r = CreareAdevTuVr(p.d, p.ctx());
        for (const char* w : {"eleva ", "născută", "fiica", " a MARIA"})
            EXPECT_TRUE(itemText(r, "text1").contains(QString::fromUtf8(w))) << w;
        EXPECT_TRUE(itemText(r, "text2").startsWith("Eleva "));
        const FillResult second = CreareAdevTu(p.d, p.ctx());
        EXPECT_TRUE(itemText(second, "text1").contains("eleva POPESCU"));
        // The second model indents its paragraphs with four spaces, and they are part of the
        // item's text.
        EXPECT_TRUE(itemText(second, "text2").startsWith("    Eleva "));
    }
}

TEST(AdmissionAttestation, AYearOfGraduationThatIsNotAYearIsToldAndLeavesTheSchoolYearOut)
{
    // The year 2000 must give 1999-2000, which crosses the century. The three bad cases are an
    // empty year, one with a letter in it, and a student without any graduation row.
    struct Case {
        const char* year;
        bool row;
        const char* schoolYear;
        bool told;
    } cases[] = {{"2022", true, "2021-2022", false}, {"2000", true, "1999-2000", false}, {"", true, "", true},
                 {"20a2", true, "", true},            {"", false, "", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Without a row there is no record to edit, so the next line must not run for that case.
        Papers p(kBoy, c.row);
        if (c.row) Papers::set(p.d.t_gim, {{"an_abs", c.year}});
        // Has to exist before the fill, because the message is shown while the paper is being
        // filled.
        ui::MsgBoxScript boxes;
        const FillResult r = CreareAdevTuVr(p.d, p.ctx());
        // When the year is unusable, the text around the school year stays as it is, so the
        // sentence reads "anul şcolar , obţinând".
        EXPECT_EQ(itemText(r, "text2"), QString("Elevul POPESCU V. ION a susţinut examenul de Evaluare naţională în "
                                                "anul şcolar ") +
                                            c.schoolYear + ", obţinând următoarele rezultate:");
        // The first paragraph prints the year exactly as stored, so "20a2" appears there even
        // though it is reported as wrong.
        EXPECT_TRUE(itemText(r, "text1").endsWith(QString("în anul ") + c.year + "."));
        // Exactly one message is expected for a bad year, although both paragraphs depend on it.
        EXPECT_EQ(boxes.texts(), c.told ? QStringList{"Verificati daca ati introdus corect anul absolvirii."}
                                        : QStringList{});
    }
}

TEST(AdmissionAttestation, ThePapersLeaveTheTablesTheyReadAsTheyWere)
{
    Papers p;
    p.d.t_gim.close();
    p.d.t_diversebis.close();
    // Taken before any paper is filled; if it is still valid after each fill, the students' table
    // was not disturbed in between.
    const data::Bookmark at = p.d.t_elevi.bookmark();
    // The three papers run one after another on the same tables, and the checks follow each of
    // them, so the paper that leaves a table open or a record in editing is the one that fails.
    for (const auto& fill : std::initializer_list<std::function<FillResult()>>{
             [&] { return CreareAdevTuVr(p.d, p.ctx()); }, [&] { return CreareAdevTu(p.d, p.ctx()); },
             [&] { return CreareFisaPersonala(p.d, "S", "2021-22"); }}) {
        // Takes in whatever message a fill shows while the graduation table is closed; this test
        // does not check its text.
        ui::MsgBoxScript boxes;
        const FillResult r = fill();
        EXPECT_TRUE(r.layout);
        EXPECT_FALSE(p.d.t_gim.active());
        EXPECT_FALSE(p.d.t_diversebis.active());
        EXPECT_TRUE(p.d.t_diverse.active());
        EXPECT_FALSE(p.d.t_elevi.editing());
        EXPECT_TRUE(p.d.t_elevi.bookmarkValid(at));
    }
    // A closed record reads empty: no secretary's name without "nume_borderou".
    EXPECT_EQ(itemText(CreareAdevTuVr(p.d, p.ctx()), "QRDBText5"), "");
}

TEST(AdmissionAttestationModel2, EveryItemAtItsPlaceWithTheGradeSevenPapers)
{
    for (const Student& who : {kBoy, kGirl}) {
        SCOPED_TRACE(who.name);
        Papers p(who);
        const FillResult r = CreareAdevTu(p.d, p.ctx());
        // Comparing through QString compares the characters; two plain C strings would be compared
        // by address.
        const bool boy = who.sex == QString("M");
        // Unlike the first model, this one leaves the country out after the county, and its second
        // paragraph names no school year.
        EXPECT_EQ(itemText(r, "text1"),
                  QString("    Prin prezenta, se adevereşte că ") + (boy ? "elevul " : "eleva ") + who.name +
                      ", având C.N.P. 5080228123456, " + (boy ? "născut" : "născută") +
                      " la data de 28.02.2008, în localitatea BALS, judeţul OLT, " + (boy ? "fiul" : "fiica") +
                      " lui VASILE şi " + (boy ? "al " : "a ") + "MARIA, a absolvit clasa a VIII-a în anul 2022.");
        EXPECT_EQ(itemText(r, "text2"), QString("    ") + (boy ? "Elevul " : "Eleva ") + who.name +
                                            " a susţinut în clasa a VII-a Tezele cu subiect unic, iar în clasa a "
                                            "VIII-a Evaluarea naţională, obţinând următoarele rezultate:");
        EXPECT_EQ(itemText(r, "QRLabel21"), "Nr. 125 din 23.06.2022");
        // The items go in groups: n1 to n3 are the first set of grade VII papers, n5 to n7 the
        // second, and m5 to m7 the grade VIII evaluation. Within each group the order is Romanian,
        // mother tongue, mathematics.
        struct Value {
            const char* item;
            QString text;
        } values[] = {
            {"l1", "LIMBA ŞI LITERATURA ROMÂNĂ"}, {"l2", "LIMBA ŞI LITERATURA MATERNĂ (MAGHIARĂ)"},
            {"l3", "MATEMATICĂ"},                 {"l5", "LIMBA ŞI LITERATURA ROMÂNĂ"},
            {"l6", "LIMBA ŞI LITERATURA MATERNĂ (MAGHIARĂ)"}, {"l7", "MATEMATICĂ"},
            {"n1", words("7,25", "şapte", "25")}, {"n2", words("7,50", "şapte", "50")},
            {"n3", words("5,10", "cinci", "10")}, {"n5", words("8,75", "opt", "75")},
            {"n6", words("9,00", "nouă", "00")},  {"n7", words("4,50", "patru", "50")},
            {"m5", words("9,45", "nouă", "45")},  {"m6", words("8,50", "opt", "50")},
            {"m7", words("6,05", "şase", "05")},  {"med7", words("7,01", "şapte", "01")},
            {"med8", words("8,00", "opt", "00")}, {"med58", words("9,47", "nouă", "47")},
            {"ma9", "10 (ZECE)"},                 {"QRDBText3", "123456789"},
            {"QRDBText4", "IONESCU DAN"},         {"QRDBText5", "POP ANA"},
        };
        for (const Value& v : values) EXPECT_EQ(itemText(r, v.item), v.text) << v.item;
        // The foreign-language rows and the grades VII-VIII average never print.
        for (const char* off : {"l4", "n4", "n8", "l8", "m8", "med78", "QRLabel4", "QRLabel20"})
            EXPECT_FALSE(r.layout->at(off).printed()) << off;

        TempDir dir;
        const PdfText pdf = pdfOf(r, dir, "adevtu.pdf");
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pages.size(), 1);
        // The marks are right-aligned and the PDF splits them at the no-break space, so the end
        // piece is the one to check: "25%)" must end near 123.7 + 34.4 = 158.1 mm.
        expectPrinted(pdf, {
                               {"MINISTERUL", 20.1, 14.8, 80, 5},
                               {"ŞCOALA", 20.0, 19.2, 80, 5},
                               {"CRAIOVA,", 20.0, 23.5, 80, 5},
                               {"STR.", 20.0, 27.7, 80, 5},
                               {"Cod", 20.0, 31.9, 18, 5},
                               {"123456789", 39.0, 31.9, 30, 5},
                               {"Tel.:", 20.0, 36.2, 8, 5},
                               {"0251123456", 28.5, 36.2, 30, 5},
                               {"Nr.", 20.0, 46.8, 10, 5},
                               {"23.06.2022", 20.0, 46.8, 60, 5, Any},
                               {"Prin", 20.0, 78.5, 180.2, 16, Any},
                               {"TEZE", 20.0, 116.6, 60, 5},
                               {"II", 163.9, 116.6, 32.0, 5, R},
                               {"LIMBA", 20.0, 123.0, 80, 5},
                               {"MATEMATICĂ", 20.0, 135.7, 80, 5},
                               {"25%)", 123.7, 123.0, 34.4, 5, R},
                               {"75%)", 161.8, 123.0, 34.4, 5, R},
                               {"01%)", 143.0, 142.8, 34.9, 5, R},
                               {"EVALUARE", 20.0, 158.9, 80, 5},
                               {"45%)", 142.8, 165.3, 34.4, 5, R},
                               {"05%)", 142.8, 180.1, 34.4, 5, R},
                               {"47%)", 142.8, 203.4, 34.9, 5, R},
                               {"(ZECE)", 142.8, 211.8, 34.9, 5, R},
                               {"ADMITERE", 20.0, 211.8, 50, 5, Any},
                               {"S-a", 20.0, 225.9, 150.5, 13, Any},
                               {"DIRECTOR,", 20.0, 245.7, 30, 5},
                               {"SECRETAR-ŞEF", 128.0, 245.7, 40, 5},
                               {"IONESCU", 20.0, 254.7, 84.9, 5},
                               {"POP", 128.0, 254.7, 72.2, 5},
                           });
        // The student's row does hold this subject, so its absence shows that the hidden rows stay
        // off the page too, not just that their items are marked as not printed.
        EXPECT_TRUE(pdf.find("ENGLEZĂ").isEmpty());
    }
}

TEST(AdmissionAttestationModel2, TheMissingPapersAndTheDesignNumberLine)
{
    Papers p;
    Papers::set(p.d.t_elevi, {{"m7check", false}, {"m8check", false}});
    const FillResult r = CreareAdevTu(p.d, p.ctx("", ""));
    // The ruled blanks appear when number and date are both empty. With a number alone, as checked
    // at the end, the line is "Nr. 7 din " and has no blank for the date.
    EXPECT_EQ(itemText(r, "QRLabel21"), "Nr.  ______  din  ___________________");
    // This model marks a mother-tongue paper that was not taken with underscores, where the first
    // one uses hyphens.
    for (const char* n : {"n2", "n6", "m6"}) EXPECT_EQ(itemText(r, n), "_____________") << n;
    EXPECT_EQ(itemText(r, "l2"), "LIMBA ŞI LITERATURA MATERNĂ");
    EXPECT_EQ(itemText(CreareAdevTu(p.d, p.ctx("7", "")), "QRLabel21"), "Nr. 7 din ");
}

TEST(AdmissionPersonalRecord, EveryItemAtItsPlaceForABoyAndAGirl)
{
    for (const Student& who : {kBoy, kGirl}) {
        SCOPED_TRACE(who.name);
        Papers p(who);
        const FillResult r = CreareFisaPersonala(p.d, "ŞCOALA GIMNAZIALĂ NR. 1", "2021-22");
        struct Value {
            const char* item;
            QString text;
        } values[] = {
            {"nr", "125 / 24 - 06 - 2022"},
            {"judet", "DOLJ"},
            {"scoala", "ŞCOALA GIMNAZIALĂ NR. 1 CRAIOVA"},
            {"admitere", "Admiterea în clasa a IX-a - învăţământul preuniversitar de stat 2022"},
            {"nume", who.surname},
            {"it", "V."},
            {"prenume", who.first},
            {"media", words("9,47", "nouă", "47")},
            {"seria", "2021"},
            {"director", "IONESCU DAN"},
            {"secretar_text", "SECRETAR-ŞEF,"},
            {"secretar", "RADU ELENA"},
            {"d3", "-"},
            {"d6", "-"},
        };
        for (const Value& v : values) EXPECT_EQ(itemText(r, v.item), v.text) << v.item;
        // The stored date has points and the record prints hyphens, so boxes 3 and 6 hold the
        // separators. Items are numbered from 1 and mid() from 0, hence the k - 1.
        const QString cnp = "5080228123456", born = "28-02-2008";
        // Each digit is preceded by two spaces, which belong to the item's text.
        for (int k = 1; k <= 13; ++k) EXPECT_EQ(itemText(r, QString("c%1").arg(k)), "  " + cnp.mid(k - 1, 1)) << k;
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(itemText(r, QString("d%1").arg(k)), born.mid(k - 1, 1)) << k;

        TempDir dir;
        const PdfText pdf = pdfOf(r, dir, "fisa.pdf");
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pages.size(), 1);
        QList<At> table = {
            {"INSPECTORATUL", 41.28, 16.67, 75.14, 10.85},
            {"DOLJ", 117.48, 16.67, 66.67, 10.85},
            {"Unitatea", 20, 31.49, 30.69, 9},
            {"ŞCOALA", 53.98, 33.60, 149.22, 11.11},
            {"Nr.", 20, 42.07, 30.69, 9},
            {"125", 56.09, 44.19, 44.19, 8.99},
            {"FIŞA", 20.90, 71.70, 167.48, 8.99, Any},
            {"Admiterea", 20.90, 78.85, 167.48, 6.09, Any},
            {"Codul", 20, 103.45, 28.57, 9},
            {"Data", 20, 122.50, 28.57, 9},
            {"Numele:", 20, 154.25, 16.67, 9},
            {who.surname, 47.63, 154.25, 141.55, 9},
            {"Iniţiala", 20.11, 164.84, 27.25, 9},
            {"V.", 47.63, 164.84, 14.55, 9},
            {"Prenumele:", 20.11, 177.54, 20.9, 9},
            {who.first, 47.63, 177.54, 141.55, 9},
            {"Media", 20.11, 194.47, 44.18, 9},
            {"9,47", 66.68, 194.47, 42.06, 9},
            {"Seria:", 20.11, 207.17, 12.43, 9},
            {"*", 27.46, 207.17, 6.08, 5.02, C},
            {"2021", 39.16, 207.17, 10.32, 9},
            {"*)", 20.11, 226.22, 154.25, 9},
            {"DIRECTOR,", 28.58, 253.74, 35.71, 9},
            {"SECRETAR-ŞEF,", 113.24, 253.74, 35.71, 9},
            {"IONESCU", 28.58, 264.32, 80.16, 15.35},
            {"RADU", 113.24, 264.32, 84.4, 15.35},
        };
        // The code and the birth date one character per box, with the fixed letters under the date.
        const char* cnpDigits[] = {"5", "0", "8", "0", "2", "2", "8", "1", "2", "3", "4", "5", "6"};
        // The boxes are 10 mm apart, the first from 52 and the thirteenth from 172 to 182. A digit
        // that occurs several times is found at all its places, but only the one in its own box
        // counts.
        for (int k = 0; k < 13; ++k) table << At{cnpDigits[k], 52.0 + 10 * k, 103.45, 10, 10, Any};
        const char* dateWords[] = {"2", "8", "-", "0", "2", "-", "2", "0", "0", "8"};
        for (int i = 0; i < 10; ++i) table << At{dateWords[i], 52.0 + 10 * i, 122.5, 10, 10, Any};
        // One letter under each digit of day, month and year; the null entries are the two
        // separator boxes, which have nothing beneath them.
        const char* under[] = {"z", "z", nullptr, "l", "l", nullptr, "a", "a", "a", "a"};
        for (int i = 0; i < 10; ++i)
            if (under[i]) table << At{under[i], 52.0 + 10 * i, 135.2, 10, 10, C};
        expectPrinted(pdf, table);
        // The school and the number stand on their underlines, not through
        // them; the two-line caption keeps its second line.
        for (auto [word, underline] : {std::pair{"CRAIOVA", 38.36}, std::pair{"125", 48.95}}) {
            const QList<PdfWord> w = pdf.find(word);
            // Each word must occur exactly once on the page, otherwise w[0] could be a different
            // one from the text on the underline.
            ASSERT_EQ(w.size(), 1) << word;
            // The bottom of the word may reach 0.3 mm below the line and must be less than 3 mm
            // above it: for "CRAIOVA" that is from 35.36 to 38.66.
            EXPECT_LE(w[0].mm.bottom(), underline + 0.3) << word;
            EXPECT_GT(w[0].mm.bottom(), underline - 3) << word;
        }
        EXPECT_EQ(pdf.find("personal:").size(), 1);
    }
}

TEST(AdmissionPersonalRecord, HiddenOrShortCodesEmptyDatesAndTheSecretary)
{
    // Only a capital "NU" hides the code, and then the boxes are fully empty. A code that is too
    // short keeps the two leading spaces in the boxes it cannot fill, so the two cases can be told
    // apart.
    struct Code {
        const char* cnp;
        const char* flag;
        QStringList boxes;  // the thirteen boxes
    } codes[] = {
        {"5080228123456", "NU", {"", "", "", "", "", "", "", "", "", "", "", "", ""}},
        {"5080228123456", "nu", {"  5", "  0", "  8", "  0", "  2", "  2", "  8", "  1", "  2", "  3", "  4", "  5", "  6"}},
        {"50802", "", {"  5", "  0", "  8", "  0", "  2", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  "}},
    };
    for (const Code& c : codes) {
        SCOPED_TRACE(c.flag);
        Papers p;
        Papers::set(p.d.t_elevi, {{"cnp", c.cnp}, {"cnpdanu", c.flag}});
        const FillResult r = CreareFisaPersonala(p.d, "S", "2021-22");
        QStringList boxes;
        for (int k = 1; k <= 13; ++k) boxes << itemText(r, QString("c%1").arg(k));
        EXPECT_EQ(boxes, c.boxes);
    }
    Papers p;
    // Two incomplete dates and a round ten in one record. The empty date leaves just its
    // separators after the number, and the birth date without a year leaves the last four boxes
    // empty while the second hyphen still prints.
    Papers::set(p.d.t_elevi, {{"data fisa", ""}, {"data nastere", "28.02"}, {"med58", 10.0}});
    Papers::set(p.d.t_diverse, {{"secr", false}});
    const FillResult r = CreareFisaPersonala(p.d, "S", "2022-23");
    EXPECT_EQ(itemText(r, "nr"), "125 /  -  - ");
    QStringList date;
    for (int k = 1; k <= 10; ++k) date << itemText(r, QString("d%1").arg(k));
    EXPECT_EQ(date, QStringList({"2", "8", "-", "0", "2", "-", "", "", "", ""}));
    EXPECT_EQ(itemText(r, "media"), "10 (zece)");
    EXPECT_EQ(itemText(r, "secretar_text"), "SECRETAR,");
    EXPECT_EQ(itemText(r, "secretar"), "POP ANA");
    // The year comes from the session passed in, "2022-23", and not from the stored session
    // "2021-22" or the graduation year 2022.
    EXPECT_TRUE(itemText(r, "admitere").endsWith("de stat 2023"));
}

}  // namespace vel::test
