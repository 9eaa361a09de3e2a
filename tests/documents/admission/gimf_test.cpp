// The front of the lower-secondary certificate: every item where the blank
// has it in the PDF, under two calibrations and stub offsets; the font sizes
// and the bold flag; the holder's words; the graduated and issuing schools;
// the fiscal-code and CNP boxes; the issue date; the missing-fields list; and
// the front through the print commands.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "datamodel/dm_fixture.h"
#include "documents/admission/R_gimf.h"
#include "documents/admission/register_prints.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::admission;

namespace {

// The calibration, the print offsets and the stub offset setting of a run.
struct Geometry {
    const char* name;
    // The measured size and place of the blank. A width of 272 gives a scale of 270 / 272, about
    // 0.993, and a height of 188 gives 190 / 188, about 1.011.
    double width, height, left, top;
    double offLeft, offTop, stubSetting;

    double sx() const { return 270 / width; }
    double sy() const { return 190 / height; }
    // With kOff this is 19 - 8.5 + 1.5 = 12 mm, and the top margin below is 20 - 11 - 1 = 8 mm.
    double marginLeft() const { return 19 - left + offLeft; }
    double marginTop() const { return 20 - top + offTop; }
    double stubOffset() const { return stubSetting + 1; }  // the front adds 1 mm to its setting
    // Where a point of the blank's table lands on the paper.
    QPointF onPaper(double x, double y, bool stub) const
    {
        // The offset is taken away, so a positive one raises the stub. With kOff the point (35.5,
        // 67.5) of the stub lands at 12 + 35.24 = 47.24 and 8 + 68.22 - 3 = 73.22 mm; a body point
        // skips the 3.
        return {marginLeft() + sx() * x, marginTop() + sy() * y - (stub ? stubOffset() : 0)};
    }
};

// Away from the reference, so that a formula that leaves one out shows; and
// the reference itself with a stub setting that cancels the fill's own 1 mm.
const Geometry kOff{"off the reference", 272, 188, 8.5, 11, 1.5, -1, 2};
// Both scales are 270 / 270 and 190 / 190, both margins 0 and the stub offset -1 + 1 = 0, so each
// item must print exactly at the blank's own coordinates.
const Geometry kReference{"the reference", 270, 190, 19, 20, 0, 0, -1};

// Our school has no row in the list of schools, so its place, signatories and fiscal code can come
// only from the settings. The other school has a row with different values, which shows which
// source a fill used.
const QString kOurs = QStringLiteral("SCOALA GIMNAZIALA MIHAI EMINESCU");
const QString kOther = QStringLiteral("SCOALA GIMNAZIALA NR 5");

// A boy of 8A who graduated another school; ours issues the certificate.
struct GimFront : DmRulesFixture {
    qint64 cls = 0, student = 0;
    ui::MsgBoxScript boxes;

    // CreareGimf() is called without arguments, so the data module and our school's name have to
    // be set globally first. The tables are opened once the rows are in, and the geometry is
    // written into the settings last.
    explicit GimFront(const Geometry& g = kOff)
    {
        model::dm = &d;
        scoala_noastra = kOurs;
        cls = addRow("clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"sort", 8}});
        student = addRow("elevi", {{"nume elev", "POPESCU ION"}, {"cod clasa", cls}, {"cnp", "5080315123456"},
                                   {"sex", "M"}, {"cnpdanu", "DA"}});
        addRow("gim", {{"cod elev", student}, {"an_abs", "2024"}, {"sc abs", kOther}, {"sc_elib", kOurs},
                       {"nr inreg", "1234"}, {"an elib", "2024"}, {"luna elib", "IUNIE"}, {"zi elib", "28"},
                       {"data", true}});
        // This school stands in the list ahead of the graduated one. A fill that took the first
        // row instead of searching by name would print CARACAL where BALS is expected. It has no
        // kinds and no signatories, which the issuing-school cases use.
        addRow("scoli", {{"nume scoala", "SCOALA A"}, {"loc scoala", "CARACAL"}, {"jud scoala", "OLT"}}, &d.diverse);
        addRow("scoli", {{"nume scoala", kOther}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                         {"tip_localitate", "ORAŞUL"}, {"tip_judet", "JUDEŢUL"}, {"director", "DIRALT"},
                         {"secretar", "SECRALT"}, {"secretar_sef", "SEFALT"}, {"secr", true}, {"cif", "12345678"}},
               &d.diverse);
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_gim})
            if (!t->active()) t->open();
        set({{"Width", g.width}, {"Height", g.height}, {"Left", g.left}, {"Top", g.top}, {"bis:gim f left", g.offLeft},
             {"bis:gim f top", g.offTop}, {"bis:gim f cotor", g.stubSetting}, {"bis:boldf gim", false},
             {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"director", "DIRECTORUL"}, {"secretar", "SECRETARA"},
             {"secr", false}, {"cif", "4417214"}, {"ro", false}, {"bis:secretar_sef", "SEFA"},
             {"bis:tip_localitate", "MUNICIPIUL"}, {"bis:tip_judet", "JUDEŢUL"}, {"bis:loca", false},
             {"bis:virgula_loca", false}, {"bis:jud", false}, {"bis:virgula_jud", false}});
    }
    // The global pointer refers to this fixture's data, so it is cleared before that data goes
    // away.
    ~GimFront() { model::dm = nullptr; }


    // No admission form is open in these tests: the row gives the context.
    FillResult fill() { return CreareGimf(); }
};

// ---------------------------------------------------------------- reading the PDF back

// The printed words, split at every blank, each keeping its word's box.
QList<PdfWord> tokensOf(const PdfText& pdf)
{
    // A PDF word can hold a no-break space and so several printed words. Each part keeps the box
    // of the whole, which leaves the count of words right.
    static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}]+"));
    QList<PdfWord> out;
    for (const PdfWord& w : pdf.words)
        for (const QString& part : w.text.split(blank, Qt::SkipEmptyParts)) out << PdfWord{w.page, part, w.mm};
    return out;
}

// Splits by the same rule as tokensOf, so expected and printed words can be compared one by one
// and counted against each other.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}]+"));
    return text.split(blank, Qt::SkipEmptyParts);
}

// One printed item: where its box stands on the paper and how its text sits in it.
struct Expected {
    // The item's name is used only to label a failure; the search goes by text and place.
    QString item, text;
    QPointF at;  // top-left of the item on the paper
    double width = 0;
    HAlign align = HAlign::Left;
};

// The distance of the nearest printing of the text from where the design
// puts its line: its left edge, middle or right edge, and its top.
double distance(const QList<PdfWord>& tokens, const Expected& e)
{
    const QStringList words = wordsOf(e.text);
    // This value is returned when the text is printed nowhere, so a missing item fails the same
    // distance check as a misplaced one.
    double best = 1e9;
    // Tries every run of consecutive tokens as long as the text. The name stands on both stub and
    // body, and single digits repeat in many boxes, so the first match is not enough and the
    // nearest one counts.
    for (int i = 0; i + words.size() <= tokens.size(); ++i) {
        bool same = true;
        QRectF line;
        for (int k = 0; k < words.size() && same; ++k) {
            same = tokens[i + k].text == words[k];
            // The boxes of the matched words grow into one line, so a text of several words is
            // measured as a whole.
            line = line.isNull() ? tokens[i + k].mm : line.united(tokens[i + k].mm);
        }
        if (!same) continue;
        QPointF p = line.topLeft(), want = e.at;
        // The printed width depends on the font, so a centred or right-aligned text is compared at
        // the point its alignment fixes. For a centred item starting at 10 and 100 wide, the
        // middle of the text is expected at 60.
        if (e.align == HAlign::Center) {
            p = {line.center().x(), line.top()};
            want += QPointF(e.width / 2, 0);
        } else if (e.align == HAlign::Right) {
            p = line.topRight();
            want += QPointF(e.width, 0);
        }
        // Sideways and vertical shifts count together: 0.3 mm across and 0.4 mm down make 0.5 mm,
        // which expectPage no longer accepts.
        best = std::min(best, QLineF(p, want).length());
    }
    return best;
}

// Every item of the front with the fixture's data, under a geometry.
QList<Expected> expectedItems(const Geometry& g)
{
    // The design supplies only kind, alignment and width. The coordinates are written out below in
    // the blank's own millimetres, so a place changed in the design is caught instead of being
    // followed.
    Layout design = Tgimf();
    struct Row {
        const char* item;
        // Place on the blank before scaling, margins and stub offset; onPaper adds those three.
        double x, y;
        bool stub;
        QString text;
    } rows[] = {
        {"dl_s", 15.5, 67.5, true, "omnului"},     {"dl_d", 118, 66, false, "omnului"},
        {"an_s", 74, 76, true, "2024"},            {"an_d", 207, 73, false, "2024"},
        {"nume_s", 35.5, 67.5, true, "POPESCU ION"}, {"nume_d", 139, 65.5, false, "POPESCU ION"},
        {"sc_abs_s", 10, 80, true, kOther},        {"sc_abs_d", 109, 79, false, kOther},
        // Split near three tenths of the text: at the blank after "SCOALA".
        {"sc_elib_s1", 33, 117.5, true, "SCOALA"}, {"sc_elib_s2", 8, 123, true, "GIMNAZIALA MIHAI EMINESCU"},
        {"sc_elib_d", 109, 110.5, false, kOurs},
        {"loc1_s", 29, 96.5, true, "BALS"},        {"loc1_d", 139, 92.5, false, "BALS"},
        {"jud1_s", 17, 101.5, true, "OLT"},        {"jud1_d", 209.5, 92.5, false, "OLT"},
        {"dir_s", 18, 151, true, "DIRECTORUL"},    {"dir_d", 129, 148, false, "DIRECTORUL"},
        {"secr_s", 42, 158, true, "SECRETARA"},    {"secr_d", 145, 155, false, "SECRETARA"},
        {"nr_s", 14, 158, true, "1234"},           {"nr_d", 112, 158, false, "1234"},
        {"an2_s", 42, 163, true, "24"},            {"an2_d", 144, 163.5, false, "24"},
        {"luna_s", 53.5, 164, true, "IUNIE"},      {"luna_d", 157, 163.5, false, "IUNIE"},
        {"zi_s", 73, 163, true, "28"},             {"zi_d", 187, 163.5, false, "28"},
    };
    QList<Expected> out;
    for (const Row& r : rows) {
        // Only a memo is measured by its alignment; other items are measured from their left edge.
        const Item& it = *design.item(r.item);
        const HAlign align = it.kind == ItemKind::Memo ? it.align : HAlign::Left;
        out << Expected{r.item, r.text, g.onPaper(r.x, r.y, r.stub), it.width, align};
    }
    // Box rows: the first box's place scaled, the pitch added unscaled.
    struct Boxes {
        // The box number replaces %1, counted from 1, so box 7 of the stub's CNP is c7s.
        const char* pattern;
        double x1, y, pitch;
        bool stub;
        QString text;  // '.' for a box left empty
    } rowsOfBoxes[] = {
        {"c%1s", 22, 110, 4.68, true, "5080315123456"},
        {"c%1d", 123, 102, 5.02, false, "5080315123456"},
        {"s%1s", 19, 90, 6.5, true, "..12345678"},
        {"s%1d", 122, 86, 7.0, false, "..12345678"},
    };
    // In "..12345678" the first digit is character 3, so it stands (3 - 1) * 6.5 = 13 mm after the
    // first box of the stub.
    for (const Boxes& b : rowsOfBoxes)
        for (int k = 1; k <= b.text.size(); ++k) {
            // An empty box prints no word, so it must not be counted in expectPage's total either.
            if (b.text[k - 1] == '.') continue;
            out << Expected{QString::fromLatin1(b.pattern).arg(k), QString(b.text[k - 1]),
                            g.onPaper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0)};
        }
    return out;
}

// Returns void because the fatal gtest assertions need that. They also guard the access to the
// first page when the PDF is unreadable or empty.
void expectPage(const QString& pdfPath, const QList<Expected>& expected)
{
    const PdfText pdf = pdfText(pdfPath);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    // The sheet is A4 in landscape, 297 by 210 mm.
    EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
    const QList<PdfWord> tokens = tokensOf(pdf);
    // Counts the expected words, for the closing comparison with everything printed. The distance
    // check alone would let an extra text pass.
    int words = 0;
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item.toStdString());
        words += int(wordsOf(e.text).size());
        // Under kOff a forgotten horizontal scale moves an item at 207 by about 1.5 mm, three
        // times the limit, but one at 10 by only 0.07 mm. The items on the right therefore carry
        // the check of the width.
        EXPECT_LT(distance(tokens, e), 0.5) << e.text.toStdString() << " expected at " << e.at.x() << ", " << e.at.y();
    }
    // Nothing else prints: no marks, no averages, no empty prefix.
    EXPECT_EQ(tokens.size(), words);
}

// The caller owns the directory, because the file must still exist when it is read after this
// returns.
QString pdfOf(const FillResult& r, const TempDir& dir)
{
    const QString path = dir.file("gimf.pdf");
    exportPdf(prepare(*r.layout, r.bindings), path);
    return path;
}

}  // namespace

// The fill's numbers are checked first and the printed page afterwards, so a failure tells whether
// the layout or its printing is wrong.
TEST(GimFrontFill, EveryItemWhereTheBlankHasItInThePdfUnderTwoCalibrations)
{
    for (const Geometry& g : {kOff, kReference}) {
        SCOPED_TRACE(g.name);
        GimFront f(g);
        const FillResult r = f.fill();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        // The fill leaves the stub offset it used in this global: 2 + 1 = 3 for kOff, -1 + 1 = 0
        // for the reference.
        EXPECT_DOUBLE_EQ(decalaj_cotor, g.stubOffset());
        EXPECT_NEAR(r.layout->page().setup.marginLeft, g.marginLeft(), 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, g.marginTop(), 1e-9);
        // The scanned blank stays on the paper's corner and does not print.
        EXPECT_NEAR(r.layout->at("QRImage1").left, -g.marginLeft(), 1e-9);
        // Items are placed from the margins, so minus the margin is the paper's corner: under kOff
        // 8 + (-8) = 0.
        EXPECT_NEAR(r.layout->at("QRImage1").top, -g.marginTop(), 1e-9);
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);
        TempDir dir;
        expectPage(pdfOf(r, dir), expectedItems(g));
    }
    // The reference: scales of exactly one, margins of zero.
    GimFront f(kReference);
    // With these scales and margins no rounding is left, so the values can be compared exactly.
    const FillResult r = f.fill();
    EXPECT_EQ(r.layout->at("nume_d").left, 139);
    EXPECT_EQ(r.layout->page().setup.marginLeft, 0);
    EXPECT_EQ(r.layout->page().setup.marginTop, 0);
}

TEST(GimFrontFill, TheStubOffsetMovesTheStubAloneOneMillimetreBeyondItsSetting)
{
    // A negative result lowers the stub: the setting -2.5 gives -1.5, and nume_s moves from 67.5
    // down to 69.
    struct Case {
        double setting, lift;
    } cases[] = {{0, 1}, {2, 3}, {-1, 0}, {-2.5, -1.5}};
    // Scales of one leave the stub offset as the only thing that can move an item, so the tops
    // below are the blank's own numbers minus the lift.
    const Geometry g = kReference;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // A new fixture for each case keeps one case's rows and settings out of the next.
        GimFront f(g);
        f.set({{"bis:gim f cotor", c.setting}});
        const FillResult r = f.fill();
        Layout& l = *r.layout;
        EXPECT_DOUBLE_EQ(decalaj_cotor, c.lift);
        // Labels, boxes, the prefix and the bar of the stub; the body never moves.
        EXPECT_NEAR(l.at("nume_s").top, 67.5 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("sc_elib_s2").top, 123 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("c7s").top, 110 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("s4s").top, 90 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("ros").top, 90 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("linia_cotor").top, 92 - c.lift, 1e-9);
        EXPECT_NEAR(l.at("nume_d").top, 65.5, 1e-9);
        EXPECT_NEAR(l.at("c7d").top, 102, 1e-9);
        EXPECT_NEAR(l.at("linia").top, 88, 1e-9);
        EXPECT_NEAR(l.at("zi_d").top, 163.5, 1e-9);
    }
}

TEST(GimFrontFill, FourteenFontSizesFromTheDocumentSettingsAndBoldByTheFlag)
{
    GimFront f;
    // Nearly every size is different, so two settings swapped in the fill would show. The two
    // lines of the issuing school on the stub share one setting. The keys mix blanks and
    // underscores and must be spelled exactly so.
    struct Case {
        const char* setting;
        int size;
        std::vector<const char*> items;
    } cases[] = {
        {"gim nume s", 9, {"nume_s"}},         {"gim nume d", 15, {"nume_d"}},
        {"gim sc abs s", 8, {"sc_abs_s"}},     {"gim sc abs d", 11, {"sc_abs_d"}},
        {"gim_sc_elib_s", 7, {"sc_elib_s1", "sc_elib_s2"}}, {"gim_sc_elib_d", 13, {"sc_elib_d"}},
        {"gim loc s", 6, {"loc1_s"}},          {"gim loc d", 14, {"loc1_d"}},
        {"gim jud s", 5, {"jud1_s"}},          {"gim jud d", 16, {"jud1_d"}},
        {"gim_dir_s", 4, {"dir_s"}},           {"gim_dir_d", 10, {"dir_d"}},
        {"gim_secr_s", 12, {"secr_s"}},        {"gim_secr_d", 9, {"secr_d"}},
    };
    // The joined key is a temporary that lives until the end of this statement, so its pointer is
    // valid only during the call to set.
    for (const Case& c : cases) f.set({{(std::string("bis:") + c.setting).c_str(), c.size}});
    const FillResult plain = f.fill();
    Layout design = Tgimf();
    for (const Case& c : cases)
        for (const char* item : c.items) EXPECT_DOUBLE_EQ(plain.layout->at(item).font.size, c.size) << item;
    // Items without a setting keep the design's size; without the flag the design's style.
    for (const char* item : {"dl_d", "abs_d", "an_d", "nr_d", "luna_s", "c1d", "s1s", "ros"})
        EXPECT_DOUBLE_EQ(plain.layout->at(item).font.size, design.at(item).font.size) << item;
    // The design has both plain and bold items. With the flag off both keep their style, so the
    // flag must not be written as "not bold" to every item.
    EXPECT_FALSE(plain.layout->at("dl_d").font.bold);
    EXPECT_TRUE(plain.layout->at("nume_d").font.bold);
    EXPECT_TRUE(plain.layout->at("c3s").font.bold);

    // The flag adds bold to every label; italic stays.
    f.set({{"bis:boldf gim", true}});
    // A second fill from the same data with only the flag changed; it returns its own layout.
    const FillResult bold = f.fill();
    // Collects the text items of all bands; the bars and the scanned blank have no text and are
    // left out. The pointers lead into the layout held by bold, which outlives the loop.
    for (const Item* it : [&] {
             std::vector<const Item*> v;
             for (const Band& b : bold.layout->page().bands)
                 for (const Item& i : b.items)
                     if (i.isText()) v.push_back(&i);
             return v;
         }())
        EXPECT_TRUE(it->font.bold) << it->name.toStdString();
    EXPECT_TRUE(bold.layout->at("nume_d").font.italic);
    EXPECT_TRUE(bold.layout->at("sc_abs_d").font.italic);
}

TEST(GimFrontFill, TheHoldersWords)
{
    // Marriage matters only when the sex is not exactly "M". The ending follows the sex alone and
    // is empty for a boy.
    struct Case {
        const char* sex;
        bool married;
        const char* honorific;
        const char* ending;
    } cases[] = {{"M", false, "omnului", ""},
                 {"F", true, "oamnei", "ă"},
                 {"F", false, "omnişoarei", "ă"},
                 {"m", false, "omnişoarei", "ă"}};  // only a capital M is a boy
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + (c.married ? " married" : ""));
        GimFront f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        const FillResult r = f.fill();
        // Stub and body carry the same word under names that differ only in the suffix, so both
        // are checked in one loop.
        for (const char* side : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("dl") + side).text, QString::fromUtf8(c.honorific));
            EXPECT_EQ(r.layout->at(QString("abs") + side).text, QString::fromUtf8(c.ending));
        }
    }
}

TEST(GimFrontFill, FiscalCodeRightAlignedWithBarsOverTheEmptyLeadingBoxes)
{
    struct Case {
        const char* code;
        bool ro;
        const char* boxes;  // '.' for an empty box
        // A bar's width is the number of empty boxes times the pitch, 6.5 mm on the stub and 7 mm
        // on the body. Eight digits leave two boxes, 13 and 14 mm; one digit leaves nine, 58.5 and
        // 63; no code strikes all ten, 65 and 70.
        double stubBar, bodyBar;
        const char* prefix;
    } cases[] = {
        {"12345678", false, "..12345678", 13, 14, ""},
        {"12345678", true, "..12345678", 13, 14, "RO"},
        // A full code leaves no box to strike: no bar, with or without the prefix.
        {"1234567890", false, "1234567890", 0, 0, ""},
        {"1234567890", true, "1234567890", 0, 0, "RO"},
        {"", false, "..........", 65, 70, ""},
        {"", true, "..........", 65, 70, "RO"},
        {"7", false, ".........7", 58.5, 63, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.ro ? " RO" : ""));
        GimFront f;
        // The printed code is that of the graduated school, and two schools are listed, so its row
        // is made current before it is changed.
        ASSERT_TRUE(f.d.t_scoli.locate("nume scoala", kOther));
        f.setRow(f.d.t_scoli, {{"cif", c.code}});
        // The prefix is switched on in our settings even though the code comes from another
        // school's row. It prints with an empty code too.
        f.set({{"ro", c.ro}});
        const FillResult r = f.fill();
        Layout& l = *r.layout;
        for (int k = 1; k <= 10; ++k) {
            const QString want = c.boxes[k - 1] == '.' ? QString() : QString(QChar(c.boxes[k - 1]));
            EXPECT_EQ(l.at(QString("s%1s").arg(k)).text, want) << k;
            EXPECT_EQ(l.at(QString("s%1d").arg(k)).text, want) << k;
        }
        EXPECT_NEAR(l.at("linia_cotor").width, c.stubBar, 1e-9);
        // A bar of zero width must also not count as printed.
        EXPECT_EQ(l.at("linia_cotor").printed(), c.stubBar > 0);
        EXPECT_NEAR(l.at("linia").width, c.bodyBar, 1e-9);
        EXPECT_EQ(l.at("linia").printed(), c.bodyBar > 0);
        EXPECT_EQ(l.at("ros").text, c.prefix);
        EXPECT_EQ(l.at("rod").text, c.prefix);
    }
    // Places: the prefix two pitches before the first box (scaled like it,
    // plus 1 mm); the bars at their own places, unscaled.
    GimFront f;
    const FillResult r = f.fill();
    Layout& l = *r.layout;
    // With kOff this is 18.86 - 13 + 1 = 6.86 mm. Only the first box's place is scaled; the two
    // pitches and the extra millimetre are not.
    EXPECT_NEAR(l.at("ros").left, kOff.sx() * 19 - 13 + 1, 1e-9);
    EXPECT_NEAR(l.at("ros").top, kOff.sy() * 90 - kOff.stubOffset(), 1e-9);
    EXPECT_NEAR(l.at("rod").left, kOff.sx() * 122 - 14 + 1, 1e-9);
    EXPECT_NEAR(l.at("rod").top, kOff.sy() * 86, 1e-9);
    EXPECT_NEAR(l.at("linia_cotor").left, 17, 1e-9);
    EXPECT_NEAR(l.at("linia_cotor").top, 92 - kOff.stubOffset(), 1e-9);
    EXPECT_NEAR(l.at("linia").left, 119, 1e-9);
    EXPECT_NEAR(l.at("linia").top, 88, 1e-9);
    // The tenth box is nine pitches after the first: 121.10 + 63 = 184.10 mm under kOff. Scaling
    // the pitch too would put it about 0.46 mm further left.
    EXPECT_NEAR(l.at("s10d").left, kOff.sx() * 122 + 9 * 7.0, 1e-9);
    EXPECT_NEAR(l.at("s10s").left, kOff.sx() * 19 + 9 * 6.5, 1e-9);
}

TEST(GimFrontFill, CnpBoxesPrintUnlessSuppressedAndAreAskedForByTheirText)
{
    // Printing and asking are separate: cnpdanu decides whether the boxes print, and only an empty
    // code is asked for. Anything but "NU" here prints, the empty value included.
    struct Case {
        const char* cnp;
        const char* cnpdanu;
        bool printed;
        bool asked;
    } cases[] = {
        {"5080315123456", "DA", true, false},
        {"5080315123456", "NU", false, false},  // not printed, yet the boxes hold the digits
        {"", "NU", false, true},                // suppressed and missing: still asked for
        {"50803", "", true, false},             // a short code leaves the rest empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cnp) + " " + c.cnpdanu);
        GimFront f;
        f.setRow(f.d.t_elevi, {{"cnp", c.cnp}, {"cnpdanu", c.cnpdanu}});
        const FillResult r = f.fill();
        const QString cnp = QString::fromLatin1(c.cnp);
        for (int k = 1; k <= 13; ++k) {
            // The length is tested before the character is read. "50803" fills boxes 1 to 5 and
            // leaves 6 to 13 empty, on stub and body alike.
            const QString want = k <= cnp.size() ? QString(cnp[k - 1]) : QString();
            for (const QString& name : {QString("c%1s").arg(k), QString("c%1d").arg(k)}) {
                EXPECT_EQ(r.layout->at(name).text, want) << name.toStdString();
                EXPECT_EQ(r.layout->at(name).enabled, c.printed) << name.toStdString();
            }
        }
        EXPECT_EQ(r.missing, c.asked ? "Elevi : CNP\n" : "");
        EXPECT_NEAR(r.layout->at("c13d").left, kOff.sx() * 123 + 12 * 5.02, 1e-9);
        EXPECT_NEAR(r.layout->at("c13s").left, kOff.sx() * 22 + 12 * 4.68, 1e-9);
        EXPECT_NEAR(r.layout->at("c1s").top, kOff.sy() * 110 - kOff.stubOffset(), 1e-9);
    }
}

TEST(GimFrontFill, TheGraduatedSchool)
{
    // A listed school is taken from its row and ours from the settings. A name found in neither
    // place prints nothing, not even the name itself, and its locality and county are reported
    // missing; the empty fiscal code is not.
    struct Case {
        const char* graduated;
        const char* name;  // both sides
        const char* locality;
        const char* county;
        const char* boxes;
        const char* missing;
    } cases[] = {
        {"SCOALA GIMNAZIALA NR 5", "SCOALA GIMNAZIALA NR 5", "BALS", "OLT", "..12345678", ""},
        {"SCOALA GIMNAZIALA MIHAI EMINESCU", "SCOALA GIMNAZIALA MIHAI EMINESCU", "CRAIOVA", "DOLJ", "...4417214", ""},
        {"SCOALA NECUNOSCUTA", "", "", "", "..........",
         "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"},
        {"", "", "", "", "..........", "Scoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graduated);
        GimFront f;
        f.setRow(f.d.t_gim, {{"sc abs", c.graduated}});
        const FillResult r = f.fill();
        for (const char* side : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("sc_abs") + side).text, c.name);
            EXPECT_EQ(r.layout->at(QString("loc1") + side).text, c.locality);
            EXPECT_EQ(r.layout->at(QString("jud1") + side).text, QString::fromUtf8(c.county));
        }
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(r.layout->at(QString("s%1d").arg(k)).text,
                      c.boxes[k - 1] == '.' ? QString() : QString(QChar(c.boxes[k - 1])));
        EXPECT_EQ(r.missing, c.missing);
    }
}

TEST(GimFrontFill, TheIssuingSchoolItsPlaceAndItsSignatories)
{
    // The kinds and commas are switched in our settings, while the words joined to the name come
    // from whichever school issues the certificate. The chief secretary replaces the secretary
    // when that school's own secr is set: SEFA for ours, SEFALT for the other.
    struct Case {
        const char* name;
        const char* issuing;
        std::vector<std::pair<const char*, QVariant>> settings;
        const char* text;  // sc_elib_d
        // The stub has two lines where the body has one. Among these cases the texts of 20
        // characters stay whole on the first line and the shortest one split has 26, so a short
        // text leaves the second line empty.
        const char* line1;
        const char* line2;
        const char* director;
        const char* secretary;
    } cases[] = {
        {"ours, no place", "SCOALA GIMNAZIALA MIHAI EMINESCU", {}, "SCOALA GIMNAZIALA MIHAI EMINESCU", "SCOALA",
         "GIMNAZIALA MIHAI EMINESCU", "DIRECTORUL", "SECRETARA"},
        {"ours, without a director", "SCOALA GIMNAZIALA MIHAI EMINESCU", {{"director", ""}},
         "SCOALA GIMNAZIALA MIHAI EMINESCU", "SCOALA", "GIMNAZIALA MIHAI EMINESCU", "", "SECRETARA"},
        {"ours, chief secretary, locality with its kind and a comma", "SCOALA GIMNAZIALA MIHAI EMINESCU",
         {{"secr", true}, {"bis:loca", true}, {"bis:virgula_loca", true}},
         "SCOALA GIMNAZIALA MIHAI EMINESCU, MUNICIPIUL CRAIOVA", "SCOALA GIMNAZIALA",
         "MIHAI EMINESCU, MUNICIPIUL CRAIOVA", "DIRECTORUL", "SEFA"},
        {"ours, locality without a kind: one blank", "SCOALA GIMNAZIALA MIHAI EMINESCU",
         {{"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:tip_localitate", ""}},
         "SCOALA GIMNAZIALA MIHAI EMINESCU, CRAIOVA", "SCOALA", "GIMNAZIALA MIHAI EMINESCU, CRAIOVA", "DIRECTORUL",
         "SECRETARA"},
        {"ours, county without a comma", "SCOALA GIMNAZIALA MIHAI EMINESCU", {{"bis:jud", true}},
         "SCOALA GIMNAZIALA MIHAI EMINESCU JUDEŢUL DOLJ", "SCOALA GIMNAZIALA", "MIHAI EMINESCU JUDEŢUL DOLJ",
         "DIRECTORUL", "SECRETARA"},
        {"another: its own kinds, director and chief secretary", "SCOALA GIMNAZIALA NR 5",
         {{"bis:loca", true}, {"bis:jud", true}, {"bis:virgula_jud", true}},
         "SCOALA GIMNAZIALA NR 5 ORAŞUL BALS, JUDEŢUL OLT", "SCOALA GIMNAZIALA", "NR 5 ORAŞUL BALS, JUDEŢUL OLT",
         "DIRALT", "SEFALT"},
        {"another, without kinds", "SCOALA A", {{"bis:loca", true}, {"bis:jud", true}}, "SCOALA A CARACAL OLT",
         "SCOALA A CARACAL OLT", "", "", ""},
        // Our school in Bucharest: no county kind, also for another school.
        {"Bucharest", "SCOALA GIMNAZIALA NR 5", {{"loc scoala", "BUCUREŞTI"}, {"bis:jud", true}},
         "SCOALA GIMNAZIALA NR 5 OLT", "SCOALA", "GIMNAZIALA NR 5 OLT", "DIRALT", "SEFALT"},
        {"unknown: no place, no signatories", "SCOALA NECUNOSCUTA", {{"bis:loca", true}, {"bis:virgula_loca", true}},
         "SCOALA NECUNOSCUTA, ", "SCOALA NECUNOSCUTA, ", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GimFront f;
        // Applied over the values the fixture has already set, so each case names only what
        // differs.
        f.set(c.settings);
        f.setRow(f.d.t_gim, {{"sc_elib", c.issuing}});
        const FillResult r = f.fill();
        Layout& l = *r.layout;
        EXPECT_EQ(l.at("sc_elib_d").text, QString::fromUtf8(c.text));
        EXPECT_EQ(l.at("sc_elib_s1").text, QString::fromUtf8(c.line1));
        EXPECT_EQ(l.at("sc_elib_s2").text, QString::fromUtf8(c.line2));
        for (const char* side : {"_s", "_d"}) {
            EXPECT_EQ(l.at(QString("dir") + side).text, c.director);
            EXPECT_EQ(l.at(QString("secr") + side).text, c.secretary);
        }
        // A director missing is named where the secretary finds it: in our
        // school's settings, or in the issuing school's row of the list.
        const bool ours = QString(c.issuing) == "SCOALA GIMNAZIALA MIHAI EMINESCU";
        // Looks for the director's line alone, since other data may be missing in the same case.
        // The full list and its order are checked by the test with every datum empty.
        EXPECT_EQ(r.missing.contains("Scoala noastra : DIRECTOR"), ours && QString(c.director).isEmpty()) << r.missing.toStdString();
        EXPECT_EQ(r.missing.contains("Scoli : DIRECTOR SCOALA EMITENTA"), !ours && QString(c.director).isEmpty())
            << r.missing.toStdString();
        // A school that is not in the list raises no message; only an empty name does, as the next
        // test shows.
        EXPECT_EQ(f.boxes.count(), 0);
    }
}

TEST(GimFrontFill, NoIssuingSchoolIsToldAndTheFillGoesOn)
{
    GimFront f;
    f.set({{"bis:loca", true}, {"bis:virgula_loca", true}});
    f.setRow(f.d.t_gim, {{"sc_elib", ""}});
    const FillResult r = f.fill();
    // Exactly one box is required before the first one is read.
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.shown()[0].kind, ui::MsgKind::Message);
    EXPECT_EQ(f.boxes.lastText(), "Nu ati introdus scoala care elibereaza diploma.");
    EXPECT_EQ(r.layout->at("sc_elib_s1").text, "");
    EXPECT_EQ(r.layout->at("sc_elib_s2").text, "");
    // The body keeps the composed text, its name part empty.
    EXPECT_EQ(r.layout->at("sc_elib_d").text, ", ");
    // Named as the school missing, not as our school's signatories.
    EXPECT_EQ(r.missing, "SCOALA EMITENTA\n");
    EXPECT_EQ(r.layout->at("nume_d").text, "POPESCU ION");
}

TEST(GimFrontFill, IssueDateAndItsBox)
{
    // Only the last two digits of the year print, with a leading zero kept: 2009 gives 09. An
    // empty year stays empty and is not reported as missing.
    struct Case {
        const char* year;
        bool printDate;
        const char* printed;
    } cases[] = {{"2024", true, "24"}, {"2009", true, "09"}, {"", true, ""}, {"2024", false, "24"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.year) + (c.printDate ? " printed" : " not printed"));
        GimFront f;
        f.setRow(f.d.t_gim, {{"an elib", c.year}, {"data", c.printDate}});
        const FillResult r = f.fill();
        // The text is filled in even when the date is not to be printed; only the enabled flag
        // keeps it off the paper.
        EXPECT_EQ(r.layout->at("an2_s").text, c.printed);
        EXPECT_EQ(r.layout->at("an2_d").text, c.printed);
        EXPECT_EQ(r.layout->at("luna_d").text, "IUNIE");
        EXPECT_EQ(r.missing, "");
        for (const char* item : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"})
            EXPECT_EQ(r.layout->at(item).enabled, c.printDate) << item;
        if (!c.printDate) {
            TempDir dir;
            const PdfText pdf = pdfText(pdfOf(r, dir));
            EXPECT_TRUE(pdf.find("IUNIE").isEmpty());
            EXPECT_TRUE(pdf.find("28").isEmpty());
            EXPECT_FALSE(pdf.find("POPESCU").isEmpty());
        }
    }
    // The form's box, not the row's, when the form gives it.
    GimFront f;
    // The row names the same school and has its date ticked, so only the context passed in can
    // switch the date off.
    const FillResult r = CreareGimf(f.d, kOurs, {kOurs, false});
    EXPECT_FALSE(r.layout->at("zi_s").enabled);
}

TEST(GimFrontFill, EveryRequiredDatumEmptyListsEightLinesInOrder)
{
    GimFront f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}});
    // The issuing school is unknown but not empty, so its director and secretary are listed. An
    // empty name would give the single line for a missing school instead, as happens further down.
    f.setRow(f.d.t_gim, {{"an_abs", ""}, {"sc abs", ""}, {"nr inreg", ""}, {"sc_elib", "SCOALA NECUNOSCUTA"}});
    const FillResult r = f.fill();
    EXPECT_EQ(r.missing,
              "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
              "Scoli : JUDET SCOALA ABSOLVIRE\nScoli : DIRECTOR SCOALA EMITENTA\nScoli : SECRETAR SCOALA EMITENTA\n"
              "NUMAR INREGISTRARE\n");
    // The fill leaves the same list in this global, so the two must not drift apart.
    EXPECT_EQ(text_lucru, r.missing);

    // A student without a document row: the row's data empty, the date unticked.
    const qint64 other = f.addRow("elevi", {{"nume elev", "RUS ANA"}, {"cod clasa", f.cls}, {"cnp", "6080315123456"},
                                            {"sex", "F"}});
    // The table was already open when the student was added, so it is read again before the new
    // row is searched for.
    f.d.t_elevi.refresh();
    ASSERT_TRUE(f.d.t_elevi.locate("cod", other));
    f.boxes.clear();
    // Name and CNP come from the student's own row and are present, so five lines remain: those
    // that depend on the absent document row.
    const FillResult none = f.fill();
    EXPECT_EQ(none.layout->at("nr_s").text, "");
    EXPECT_FALSE(none.layout->at("zi_d").enabled);
    EXPECT_EQ(f.boxes.lastText(), kNoIssuingSchool);
    EXPECT_EQ(none.missing, "AN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\nScoli : JUDET SCOALA ABSOLVIRE\n"
                            "SCOALA EMITENTA\nNUMAR INREGISTRARE\n");
}

TEST(GimFrontFill, TheFillOpensAndClosesNoTable)
{
    GimFront f;
    // The schools closed: no school is found, and they stay closed.
    f.d.t_scoli.close();
    // A closed list counts as a school not found and not as an error, so the graduated school's
    // place stays empty and the fill runs on.
    const FillResult r = f.fill();
    EXPECT_FALSE(f.d.t_scoli.active());
    EXPECT_EQ(r.layout->at("loc1_s").text, "");
    EXPECT_EQ(r.layout->at("dir_s").text, "DIRECTORUL");  // ours comes from the settings
    EXPECT_TRUE(f.d.t_diverse.active());
    EXPECT_TRUE(f.d.t_gim.active());
    // A settings record closed is told, not opened.
    f.d.t_diversebis.close();
    // Caught by hand because the message has to name the closed table, which a plain check for the
    // exception type would not show.
    try {
        f.fill();
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("diversebis")) << e.message().toStdString();
    }
    // The table must stay closed on the way out through the error too.
    EXPECT_FALSE(f.d.t_diversebis.active());
}

// The front through the print and preview commands of the program's registry.
TEST(GimFrontFill, PreviewAndPrintThroughTheCommands)
{
    GimFront f;
    PrintRegistry registry;
    registerAdmissionPrints(registry);
    int scale = 125, previews = 0, prints = 0;
    QStringList asked;
    // Answers are used up in order. With none left the confirmation returns false, so a question
    // the test did not foresee is refused and not silently accepted.
    QList<bool> answers;
    PrintContext c;
    c.documentCode = [] { return QStringLiteral("tu"); };
    c.students = &f.d.t_elevi;
    c.classes = &f.d.t_clase;
    c.uiScale = &scale;
    c.messages.confirm = [&](const QString&, const QString& text) {
        asked << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    };
    // The prefix tells a plain message from a question in the one list, which keeps both in the
    // order they came up.
    c.messages.inform = [&](const QString& text) { asked << "i " + text; };
    c.output.preview = [&](const PreparedReport&) { ++previews; };
    c.output.print = [&](const PreparedReport& r) {
        ++prints;
        EXPECT_EQ(r.pages.size(), 1u);
    };

    // An empty registration number makes exactly one line missing, which is enough to bring up the
    // question before output.
    f.setRow(f.d.t_gim, {{"nr inreg", ""}});
    answers = {true};
    previewFront(registry, c);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(asked, QStringList{missingFieldsQuestion("NUMAR INREGISTRARE\n")});

    asked.clear();
    // Printing asks twice: first whether to go on with the missing field, then to confirm the page
    // for this student. The preview above asked only the first.
    answers = {true, true};
    printFront(registry, c);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(asked, QStringList({missingFieldsQuestion("NUMAR INREGISTRARE\n"),
                                  printConfirmation("DIPLOMA", Side::Front, "POPESCU ION")}));
    asked.clear();
    // The message is the only entry expected, so no question about missing fields may come up for
    // a side that is not printed.
    previewBack(registry, c);
    EXPECT_EQ(asked, QStringList{"i Certificatele de absolvire a gimnaziului nu se imprima pe verso."});
}

}  // namespace vel::test
