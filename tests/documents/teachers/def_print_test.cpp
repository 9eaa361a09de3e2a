// The tenure certificate's front on its blank: every label and CNP box where
// the blank has it, read back from the PDF, scaled by the printer
// calibration, the stub lifted by its offset and the page moved by the
// print offset; the birth date composed from the CNP, the honorific, the
// discipline one printed line per typed line with the rules that bar the
// unused lines at their own places, the issue date as the row says, the CNP
// boxes left out when asked, the sizes and the bold flag, and the
// missing-fields list.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/placement_probe.h"
#include "documents/teachers/R_deff.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::teachers;

namespace {

// Calibration away from the design's 270 by 190 mm, so that a label placed without scaling misses
// its mark. The factors come to 270/272, about 0.9926, across and 190/188, about 1.0106, down.
constexpr double kWidth = 272, kHeight = 188, kLeft = 1.5, kTop = 2;
constexpr double kOffsetLeft = 1, kOffsetTop = -0.5, kStub = 2;
// The margins take the calibration's left and top off the base values and add the print offset:
// 16.5 - 1.5 + 1 = 16 mm and 12.5 - 2 - 0.5 = 10 mm. Item positions in the layout are relative to
// these, which is why the tests add them back to get a place on the paper.
constexpr double kMl = 16.5 - kLeft + kOffsetLeft, kMt = 12.5 - kTop + kOffsetTop;
constexpr double kSx = 270 / kWidth, kSy = 190 / kHeight;

// The first digit gives the sex and the century, the next six the birth date as year, month and
// day: 2 850312 is a woman born on 12 March 1985, which the fill has to print as "12 MARTIE 1985".
const char* const kCnp = "2850312123456";

// A married woman whose body discipline is one line and whose stub's is
// two.
struct DefPrint : DmRulesFixture {
    // Key of the teacher's row in elevi; the def row points to it through "cod elev", as the
    // teacher points to the class through "cod clasa".
    qint64 teacher = 0;
    ui::MsgBoxScript boxes;

    DefPrint()
    {
        // Global state the tests share: the data module pointer, the document code and our
        // school's name. The pointer refers to this fixture's own d, so it must not outlive the
        // fixture; the destructor clears it.
        model::dm = &d;
        cod_document = "def";
        scoala_noastra = "ISJ DOLJ";
        const qint64 cls = addRow("clase", {{"clasa", "DEF1"}, {"nivel", "DEF"}, {"Sort16", "df"}});
        // Sex F together with "cas" set makes the honorific "oamnei"; the tests that need another
        // one overwrite these two fields.
        teacher = addRow("elevi", {{"nume elev", "POPESCU MARIA"}, {"cod clasa", cls}, {"sex", "F"}, {"cas", true},
                                   {"cnp", kCnp}, {"loc nastere", "CRAIOVA"}, {"jud nastere", "DOLJ"},
                                   {"Sort16", "df"}});
        // The two disciplines differ on purpose, so that a stub filled from the body's field, or
        // the reverse, shows. "data_start" is the date printed in data_s and data_d, while "data"
        // goes to the registration date, which stays off the paper.
        addRow("def", {{"cod elev", teacher},
                       {"functia", "PROF"},
                       {"spec", "ISTORIE"},
                       {"data_start", "01.09.2026"},
                       {"ordin", "3120/2026"},
                       {"sesiune", "IULIE 2026"},
                       {"nota", "7 (şapte)"},
                       {"disciplina", "ISTORIE"},
                       {"disciplina_cotor", "ISTORIA\nROMANILOR"},
                       {"nr inreg", "321"},
                       {"data", "20.07.2026"},
                       {"data_elib", true},
                       {"zi elib", "15"},
                       {"luna elib", "IULIE"},
                       {"an elib", "2026"}});
        // Opened after the rows are added, and only where a table is not open yet, before set()
        // writes the settings.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_def})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"Director", "IONESCU ION"},
             {"Secretar", "VASILE ANA"}, {"bis:def f left", kOffsetLeft}, {"bis:def f top", kOffsetTop},
             {"bis:def f cotor", kStub}, {"bis:boldf def", false}});
    }
    // With two fixtures alive in one test, the later one has taken the global pointer over and its
    // end leaves it null. The tests therefore finish with the first fixture before they create the
    // second.
    ~DefPrint() { model::dm = nullptr; }

    // Fills the certificate anew from the present rows and settings, so a test may change a value
    // and call it again on the same fixture.
    FillResult front() { return CreareDeff(d, {scoala_noastra}); }
};

// Where a label lands on the paper: the margins, the calibration, and the
// stub offset for a stub label.
QPointF stubAt(double x, double y) { return {kMl + kSx * x, kMt + kSy * y - kStub}; }
// A body label is scaled and moved by the margins but never lifted. For scoala_d at 147, 35 this
// gives 16 + 145.92 = 161.92 mm across and 10 + 35.37 = 45.37 mm down; a stub label in the same
// place would sit 2 mm higher.
QPointF bodyAt(double x, double y) { return {kMl + kSx * x, kMt + kSy * y}; }

}  // namespace

// Two checks on the same places: first the filled layout, item by item, then the PDF made from it.
// The first tells which label is wrong, the second that the right layout also reaches the paper.
TEST(DefFrontFill, EveryLabelAndBoxWhereTheBlankHasItInThePdf)
{
    DefPrint f;
    const FillResult r = f.front();
    // The lines below go through the layout pointer, so a fill without a layout has to end the
    // test here.
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    EXPECT_TRUE(f.boxes.texts().isEmpty());
    // The fill leaves the stub offset in this global, so it can be checked only after front() has
    // run.
    EXPECT_DOUBLE_EQ(decalaj_cotor, kStub);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, kMl, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, kMt, 1e-9);
    // The blank's picture is set back by both margins, to -16 and -10 mm, which puts it at the
    // paper's corner whatever the offsets are. It is disabled, so that the blank is not printed
    // over itself.
    EXPECT_NEAR(r.layout->at("QRImage1").left, -kMl, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -kMt, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);
    // Each row gives the stub's label and the body's with their places in the design's
    // millimetres, before scaling, and the one text both must show. The honorific comes without
    // its first letter, and the issue year 2026 as its last two digits.
    const Row rows[] = {
        {"dl_s", 22, 82, "dl_d", 131.5, 74, "oamnei"},
        {"scoala_s", 25, 21.5, "scoala_d", 147, 35, "ISJ DOLJ"},
        {"nume_s", 35, 81.5, "nume_d", 147, 73.5, "POPESCU MARIA"},
        {"nascut_s", 41, 86.5, "nascut_d", 153, 80, "12 MARTIE 1985"},
        {"loc_s", 15, 90, "loc_d", 213, 80, "CRAIOVA"},
        {"jud_s", 56.5, 90, "jud_d", 132, 87, "DOLJ"},
        {"functia_s", 33, 101, "functia_d", 166, 93, "PROF"},
        {"spec_s", 68.5, 101, "spec_d", 120, 98.5, "ISTORIE"},
        {"data_s", 26, 110, "data_d", 182, 103.5, "01.09.2026"},
        {"ordin_s", 55, 114.5, "ordin_d", 125, 109, "3120/2026"},
        {"sesiune_s", 34, 123.5, "sesiune_d", 131, 114.5, "IULIE 2026"},
        {"nota_s", 77, 123.5, "nota_d", 234, 114.5, "7 (şapte)"},
        {"insp_s", 15, 169, "insp_d", 121.5, 167.5, "IONESCU ION"},
        {"insp1_s", 17, 176, "insp1_d", 205, 168.5, "VASILE ANA"},
        {"nr_s", 25, 176.5, "nr_d", 120, 174, "321"},
        {"an_s", 44, 180.5, "an_d", 146.5, 178.5, "26"},
        {"luna_s", 59, 180.5, "luna_d", 162.5, 178.5, "IULIE"},
        {"zi_s", 79, 180.5, "zi_d", 190, 178.5, "15"},
    };
    // The discipline differs between the two parts.
    struct One {
        const char* item;
        double x, y;
        bool stub;
        const char* text;
    } ones[] = {
        {"disciplina_s", 34, 128, true, "ISTORIA"},
        {"disciplina1_s", 15.5, 132, true, "ROMANILOR"},
        {"disciplina_d", 144, 120, false, "ISTORIE"},
    };
    // A fresh, unfilled design: the expectations are built from it and not from the filled layout,
    // so an item the fill has spoilt is not measured against itself.
    const Layout design = Tdeff();
    QList<Expected> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stub);
        const QString text = QString::fromUtf8(row.text);
        // One pass for the stub and one for the body, the same checks for both; only the helper
        // that computed the place differs, by the stub's lift.
        for (const auto& [name, at] : {std::pair{row.stub, stubAt(row.xs, row.ys)}, std::pair{row.body, bodyAt(row.xd, row.yd)}}) {
            const Item& it = r.layout->at(name);
            EXPECT_EQ(it.text, text) << name;
            // The layout holds places relative to the margins while the helpers give them on the
            // paper, hence the margin added to the item's side.
            EXPECT_NEAR(kMl + it.left, at.x(), 1e-9) << name;
            EXPECT_NEAR(kMt + it.top, at.y(), 1e-9) << name;
            EXPECT_EQ(it.font.family, "Arial Narrow") << name;
            expected << expectation(design, name, text, at);
        }
    }
    for (const One& o : ones) {
        const QPointF at = o.stub ? stubAt(o.x, o.y) : bodyAt(o.x, o.y);
        EXPECT_EQ(r.layout->at(o.item).text, QString::fromUtf8(o.text)) << o.item;
        expected << expectation(design, o.item, QString::fromUtf8(o.text), at);
    }
    // The body's discipline has a single line, so the label for the further lines is empty and
    // gets no expectation for the PDF.
    EXPECT_EQ(r.layout->at("disciplina1_d").text, "");
    // The registration date is filled but never printed.
    EXPECT_EQ(r.layout->at("data1_d").text, "20.07.2026");
    EXPECT_FALSE(r.layout->at("data1_s").enabled);
    // The CNP a character a box, the pitch not scaled.
    for (int k = 1; k <= 13; ++k) {
        // The boxes are named from 1 and the characters counted from 0: c1s and c1d hold the
        // leading 2, c13s and c13d the closing 6.
        const QString ch(QChar::fromLatin1(kCnp[k - 1]));
        // Only the first box's place goes through the calibration; the pitch is added afterwards
        // as it is. The thirteenth box is 12 * 3.5 = 42 mm from the first on the stub and 12 *
        // 4.57 = 54.84 mm on the body. Scaling the pitch too would shift the stub's last box by
        // about 0.3 mm.
        const QPointF s = stubAt(24, 96.5) + QPointF((k - 1) * 3.5, 0), b = bodyAt(210, 87.5) + QPointF((k - 1) * 4.57, 0);
        for (const auto& [name, at] : {std::pair{QStringLiteral("c%1s").arg(k), s}, std::pair{QStringLiteral("c%1d").arg(k), b}}) {
            EXPECT_EQ(r.layout->at(name).text, ch) << name.toStdString();
            EXPECT_NEAR(kMl + r.layout->at(name).left, at.x(), 1e-9) << name.toStdString();
            EXPECT_NEAR(kMt + r.layout->at(name).top, at.y(), 1e-9) << name.toStdString();
        }
    }
    TempDir dir;
    const QString pdf = pdfOf(r, dir, "deff.pdf");
    // The boxes' characters are single words of their own on the page.
    QList<Expected> boxes = expected;
    for (int k = 1; k <= 13; ++k) {
        const QString ch(QChar::fromLatin1(kCnp[k - 1]));
        boxes << expectation(design, QStringLiteral("c%1s").arg(k), ch, stubAt(24, 96.5) + QPointF((k - 1) * 3.5, 0));
        boxes << expectation(design, QStringLiteral("c%1d").arg(k), ch, bodyAt(210, 87.5) + QPointF((k - 1) * 4.57, 0));
    }
    // The list has 65 entries: 18 rows for both parts, 3 discipline lines and 26 boxes. A label
    // added to the blank needs its entry here as well as in the layout checks.
    expectPage(pdf, boxes, true);
}

// A rule is on when its line is not used: the first with fewer than two lines, the second with
// fewer than three, the third with fewer than four. Two lines thus give off, on, on, and four
// lines turn the three rules off.
TEST(DefFrontFill, TheRulesBarTheUnusedDisciplineLinesAtTheirOwnPlaces)
{
    struct Case {
        const char *body, *stub;
        bool bodyRules[3], stubRules[3];
        const char* bodyFurther;
    } cases[] = {
        {"ISTORIE", "ISTORIA\nROMANILOR\nMODERNA", {true, true, true}, {false, false, true}, ""},
        {"A\nB", "A\nB\nC\nD", {false, true, true}, {false, false, false}, "B"},
        // A line break that ends the text is no line of its own; one after
        // the second line counts as a third.
        {"A\n", "A\nB\n", {true, true, true}, {false, false, true}, ""},
        {"A\r\nB\r\nC", "A", {false, false, true}, {true, true, true}, "B\r\nC"},
    };
    // Each case gets a fixture of its own, so no text or setting carries over from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stub);
        DefPrint f;
        f.setRow(f.d.t_def, {{"disciplina", c.body}, {"disciplina_cotor", c.stub}});
        const FillResult r = f.front();
        Layout& l = *r.layout;
        // The further-lines label takes whatever follows the first break, inner breaks included:
        // "A\r\nB\r\nC" leaves "B\r\nC".
        EXPECT_EQ(l.at("disciplina1_d").text, QString::fromUtf8(c.bodyFurther));
        // With a Windows line break the first line has to lose its carriage return too, not just
        // the line feed.
        EXPECT_FALSE(l.at("disciplina_d").text.contains('\r'));
        const struct {
            std::span<const DisciplineRule> rules;
            const bool* on;
            double x;
            double ys[3];
            double lift;
        } sides[] = {{deffBodyRules(), c.bodyRules, 132, {124, 129.5, 135}, 0},
                     {deffStubRules(), c.stubRules, 19.5, {130, 134.5, 139}, kStub}};
        for (const auto& s : sides)
            for (int i = 0; i < 3; ++i) {
                const Item& it = l.at(QString::fromLatin1(s.rules[size_t(i)].name));
                SCOPED_TRACE(s.rules[size_t(i)].name);
                EXPECT_EQ(it.enabled, s.on[i]);
                // In the middle of its 2.6 mm frame, not scaled; the stub's
                // lifted by the stub offset with the lines it strikes.
                EXPECT_NEAR(it.left, s.x, 1e-9);
                // The calibration is still 272 by 188 here, yet the place comes out unscaled: the
                // body's first rule at 124 + 1.3 = 125.3 mm, the stub's first at 130 + 1.3 - 2 =
                // 129.3 mm.
                EXPECT_NEAR(it.top, s.ys[i] + 1.3 - s.lift, 1e-9);
            }
    }
}

// An empty text counts as no lines, so the rules are on as for a single line.
TEST(DefFrontFill, AnEmptyDisciplineIsToldAndItsLinesStayEmpty)
{
    DefPrint f;
    f.setRow(f.d.t_def, {{"disciplina", ""}, {"disciplina_cotor", ""}});
    const FillResult r = f.front();
    // The body is told before the stub, one message for each.
    EXPECT_EQ(f.boxes.texts(),
              QStringList({"Asigurati-va ca ati introdus datele corecte pentru campul DISCIPLINA.",
                           "Asigurati-va ca ati introdus datele corecte pentru campul DISCIPLINA cotor."}));
    for (const char* item : {"disciplina_s", "disciplina1_s", "disciplina_d", "disciplina1_d"})
        EXPECT_EQ(r.layout->at(item).text, "") << item;
    for (const char* rule : {"linia_fata_1", "linia_fata_3", "linia_cotor_1", "linia_cotor_3"})
        EXPECT_TRUE(r.layout->at(rule).enabled) << rule;
    // One entry for two empty disciplines: it stands for the stub's, since an empty body
    // discipline alone adds nothing to the list.
    EXPECT_EQ(r.missing, "DISCIPLINA\n");
}

TEST(DefFrontFill, CalibrationOffsetHonorificBirthDateCnpAndIssueDateFollowTheirData)
{
    {
        // The design's calibration prints at the design's places; a 272 mm
        // width puts a body label of X 147 at 145.9 mm.
        DefPrint f;
        // The design's own size makes both factors 1, and a zero stub offset takes the lift away,
        // so the layout shows the design's numbers.
        f.set({{"Width", 270}, {"Height", 190}, {"bis:def f cotor", 0}});
        const FillResult r = f.front();
        EXPECT_NEAR(r.layout->at("scoala_d").left, 147, 1e-9);
        EXPECT_NEAR(r.layout->at("nume_s").top, 81.5, 1e-9);
        f.set({{"Width", 272}});
        // Only the width changes: 147 * 270 / 272 = 145.92. The height stays at 190, so the
        // vertical places checked next are still the design's.
        EXPECT_NEAR(f.front().layout->at("scoala_d").left, 145.9, 0.05);
        // An empty stub offset is none; an empty size keeps the design's.
        f.set({{"bis:def f cotor", QVariant()}, {"bis:def f nume d", QVariant()}, {"bis:def f isj s", QVariant()}});
        const FillResult e = f.front();
        EXPECT_NEAR(e.layout->at("nume_s").top, 81.5, 1e-9);
        EXPECT_EQ(e.layout->at("nume_d").font.size, 16);
        EXPECT_EQ(e.layout->at("scoala_s").font.size, 10);
    }
    // The sex is compared exactly: a capital M gives "omnului" even when married, while a small m
    // or an empty field falls to the women's forms, where "cas" chooses between "oamnei" and
    // "omnişoarei". A leading 5 in the CNP puts the year in the 2000s, so 93 becomes 2093. A
    // malformed CNP gives no birth date but is not listed as missing; an empty one is.
    struct Case {
        const char *sex;
        bool married;
        const char *cnp, *cnpdanu;
        bool dated;
        const char *honorific, *born, *missing;
        bool boxesPrint;
    } cases[] = {
        {"M", true, "1850312123456", "", true, "omnului", "12 MARTIE 1985", "", true},
        {"F", false, "5930705123456", "NU", false, "omnişoarei", "5 IULIE 2093", "", false},
        {"m", true, "A930705", "", true, "oamnei", "", "", true},
        {"", false, "", "NU", true, "omnişoarei", "", "Elevi : CNP\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.honorific);
        DefPrint f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}, {"cnp", c.cnp}, {"cnpdanu", c.cnpdanu}});
        f.setRow(f.d.t_def, {{"data_elib", c.dated}});
        const FillResult r = f.front();
        Layout& l = *r.layout;
        for (const char* item : {"dl_s", "dl_d"}) EXPECT_EQ(l.at(item).text, QString::fromUtf8(c.honorific)) << item;
        for (const char* item : {"nascut_s", "nascut_d"}) EXPECT_EQ(l.at(item).text, QString::fromUtf8(c.born)) << item;
        // The first stub box and the last body box stand for the row. "NU" in cnpdanu turns them
        // off, but the birth date is still composed from the CNP.
        for (const char* item : {"c1s", "c13d"}) EXPECT_EQ(l.at(item).enabled, c.boxesPrint) << item;
        for (const char* item : {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"}) {
            EXPECT_EQ(l.at(item).enabled, c.dated) << item;
            // The flag decides only whether the issue date prints; its labels are filled either
            // way.
            EXPECT_FALSE(l.at(item).text.isEmpty()) << item;
        }
        EXPECT_EQ(r.missing, QString::fromUtf8(c.missing));
    }
    // A 2 mm stub offset lifts every stub label and box, not the body's.
    DefPrint f;
    f.set({{"Width", 270}, {"Height", 190}});
    const FillResult r = f.front();
    // With both factors at 1 the lift is the whole difference: 96.5 becomes 94.5.
    EXPECT_NEAR(r.layout->at("c1s").top, 96.5 - 2, 1e-9);
    EXPECT_NEAR(r.layout->at("zi_s").top, 180.5 - 2, 1e-9);
    EXPECT_NEAR(r.layout->at("c1d").top, 87.5, 1e-9);
}

TEST(DefFrontFill, SizesAndTheBoldFlag)
{
    DefPrint f;
    // The size names do not follow one pattern, so they have to be copied exactly: some have an
    // "f" and some do not, "def f data" reaches data_s but leaves data_d at 12, and "def f disc d"
    // sets both of the body's discipline labels.
    f.set({{"bis:def f nume s", 11}, {"bis:def f disc d", 9}, {"bis:def nota s", 8}, {"bis:def f data", 6},
           {"bis:boldf def", true}});
    const FillResult r = f.front();
    struct Size {
        const char* item;
        int size;
        bool italic;
    } sizes[] = {{"nume_s", 11, true},        {"disciplina_d", 9, true}, {"disciplina1_d", 9, true},
                 {"nota_s", 8, true},         {"nota_d", 12, true},      {"data_s", 6, true},
                 {"data_d", 12, true},        {"zi_d", 11, false},       {"dl_s", 10, true}};
    for (const Size& s : sizes) {
        const Item& it = r.layout->at(s.item);
        EXPECT_EQ(it.font.size, s.size) << s.item;
        EXPECT_TRUE(it.font.bold) << s.item;
        EXPECT_EQ(it.font.italic, s.italic) << s.item;
    }
    // The fixture starts with the flag off. nume_d is bold all the same, so the flag adds bold to
    // labels such as scoala_d and takes none away from those that have it.
    DefPrint plain;
    EXPECT_FALSE(plain.front().layout->at("scoala_d").font.bold);
    EXPECT_TRUE(plain.front().layout->at("nume_d").font.bold);
}

TEST(DefFrontFill, TheMissingFieldsListNamesExactlyTheEmptyDataInItsOrder)
{
    DefPrint f;
    // Every field is emptied at once so that the order of the entries shows as well. The two dates
    // emptied with them, "data_start" and "data", are left out of the list.
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"loc nastere", ""}, {"jud nastere", ""}});
    f.setRow(f.d.t_def, {{"functia", ""}, {"spec", ""}, {"ordin", ""}, {"sesiune", ""}, {"nota", ""},
                         {"disciplina_cotor", ""}, {"nr inreg", ""}, {"data_start", ""}, {"data", ""}});
    EXPECT_EQ(f.front().missing,
              "Elevi : NUME\nElevi : CNP\nElevi : LOCALITATE NASTERE\nElevi : JUDET NASTERE\nDef : FUNCTIA\n"
              "Def : SPECIALIZARE\nDef : ORDIN\nDef : SESIUNE\nDef : NOTA\nDISCIPLINA\nDef : NUMAR INREGISTRARE\n");
    // The body's discipline alone missing is only told.
    DefPrint g;
    g.setRow(g.d.t_def, {{"disciplina", ""}});
    // The same emptiness that the stub reports in the list is shown for the body only in a message
    // box, so both places have to be looked at.
    EXPECT_EQ(g.front().missing, "");
    EXPECT_EQ(g.boxes.texts(), QStringList{"Asigurati-va ca ati introdus datele corecte pentru campul DISCIPLINA."});
}

}  // namespace vel::test
