// The national-evaluation and admission averages, exact in hundredths and
// thousandths with truncation, from the cases a secretary meets; and the
// checks of the mark import's rows and of the law-text addresses.

#include <gtest/gtest.h>

#include "documents/admission/averages.h"
#include "documents/admission/tu_rules.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using admission::AverageInputs;
using admission::Averages;

// The averages are checked as integers, so a cut shows as an exact value. Marks become hundredths,
// the admission average is held in thousandths as 8 x med8 + 2 x med58, and dropping its last
// digit gives the hundredths.
TEST(TuAverages, TableOfCases)
{
    // med8, admission and final are in hundredths, thousandths is ten times finer. final stays 0
    // both when no aptitude mark counts and when no formula is chosen, so hasFinal is what tells
    // the two apart.
    struct Case {
        const char* what;
        AverageInputs in;
        qint64 med8, admission, thousandths;
        bool hasFinal;
        qint64 final;
    };
    // Worked through: (829 + 753) / 2 = 791, then 8 x 791 + 2 x 947 = 6328 + 1894 = 8222
    // thousandths, cut to 822. The initialiser is positional, so reordering the fields of
    // AverageInputs would change what each case tests.
    const AverageInputs base{8.29, 7.53, 0, false, 9.47, false, 0, {}};
    // Takes the inputs by value, so each case changes its own copy and base stays the same for the
    // next one.
    auto with = [](AverageInputs in, auto change) {
        change(in);
        return in;
    };
    // An emptied mark still counts in the divisor: 829 / 2 = 414,5 is cut to 414, and 3312 + 1894
    // = 5206 gives 520. Formula 2 is the plain mean, (900 + 822) / 2 = 861.
    const Case cases[] = {
        {"two marks", base, 791, 822, 8222, false, 0},
        {"mother tongue: 25,27 / 3 cut", with(base, [](auto& i) { i.rom28 = 8.43; i.mat28 = 8.36; i.m28 = 8.48; i.motherTongue = true; }),
         842, 863, 8630, false, 0},
        {"med58 8,29 gives B = 1658", with(base, [](auto& i) { i.med58 = 8.29; }), 791, 798, 6328 + 1658, false, 0},
        {"formula 1: (3 x 900 + 822) / 4 = 880,5 cut", with(base, [](auto& i) { i.aptitude = true; i.apt28 = 9; i.formula = "1"; }),
         791, 822, 8222, true, 880},
        {"formula 2", with(base, [](auto& i) { i.aptitude = true; i.apt28 = 9; i.formula = "2"; }), 791, 822, 8222, true, 861},
        {"formula 3 from the untruncated average", with(base, [](auto& i) { i.aptitude = true; i.apt28 = 9; i.formula = "3"; }),
         791, 822, 8222, true, 884},
        {"no formula chosen", with(base, [](auto& i) { i.aptitude = true; i.apt28 = 9; }), 791, 822, 8222, true, 0},
        {"all tens, formula 1", AverageInputs{10, 10, 10, true, 10, true, 10, "1"}, 1000, 1000, 10000, true, 1000},
        {"all tens, formula 2", AverageInputs{10, 10, 10, true, 10, true, 10, "2"}, 1000, 1000, 10000, true, 1000},
        {"all tens, formula 3", AverageInputs{10, 10, 10, true, 10, true, 10, "3"}, 1000, 1000, 10000, true, 1000},
        {"empty marks count as 0", AverageInputs{}, 0, 0, 0, false, 0},
        {"an emptied mark drops the average", with(base, [](auto& i) { i.mat28 = 0; }), 414, 520, 3312 + 1894, false, 0},
        {"the mother tongue mark is ignored when unticked", with(base, [](auto& i) { i.m28 = 10; }), 791, 822, 8222, false, 0},
        // 9,95 + 9,94 = 19,89 / 2 = 9,945: cut to 9,94, never rounded.
        {"cut, not rounded", with(base, [](auto& i) { i.rom28 = 9.95; i.mat28 = 9.94; }), 994, 984, 7952 + 1894, false, 0},
        // 9,95 exactly: the float value 9.949999… must not become 9,94.
        {"an exact 9,95 stays 9,95", with(base, [](auto& i) { i.rom28 = 9.95; i.mat28 = 9.95; i.med58 = 9.95; }), 995, 995,
         7960 + 1990, false, 0},
        // An average of four yearly averages has four decimals: 9,4725 x 200 = 1894,5.
        {"med58 with four decimals", with(base, [](auto& i) { i.med58 = 9.4725; }), 791, 822, 6328 + 1894, false, 0},
    };
    for (const Case& c : cases) {
        const Averages r = admission::computeEnAverage(c.in);
        EXPECT_EQ(r.med8, c.med8) << c.what;
        EXPECT_EQ(r.admission, c.admission) << c.what;
        EXPECT_EQ(r.admissionThousandths, c.thousandths) << c.what;
        EXPECT_EQ(r.hasFinal, c.hasFinal) << c.what;
        EXPECT_EQ(r.final, c.final) << c.what;
    }
}

TEST(TuAverages, AnnexMarksKeepTheirDecimalsWithoutNoise)
{
    // The third decimal must survive, so normalising may not round to hundredths; only a
    // difference as small as 1e-9 is dropped.
    EXPECT_DOUBLE_EQ(admission::normaliseMark(9.555), 9.555);
    EXPECT_DOUBLE_EQ(admission::normaliseMark(9.5 + 1e-9), 9.5);
    EXPECT_DOUBLE_EQ(admission::normaliseMark(0), 0);
}

TEST(TuAverages, MarksAreReadWithACommaOrAPointFrom0To10)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    // 10 is accepted and 10,01 refused, which pins the upper limit. 1e1 would also be 10 as a
    // number, but exponent notation is not a mark.
    const Case cases[] = {{"9,50", true, 9.5}, {"9.5", true, 9.5}, {"10", true, 10}, {"", true, 0}, {" 7,25 ", true, 7.25},
                          {"10,01", false, 0}, {"-1", false, 0},   {"abc", false, 0}, {"9,5a", false, 0}, {"1e1", false, 0}};
    for (const Case& c : cases) {
        const auto v = admission::parseMark(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.ok) << c.text;
        // The value is read only when one was returned, so a wrongly refused text fails the check
        // above instead of dereferencing an empty optional.
        if (v && c.ok) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
}

TEST(TuAverages, TheMarkSheetIsTrimmedAndCheckedRowByRowBeforeAnythingIsWritten)
{
    workbook::Sheet s;
    // r counts from 0. An empty string leaves the cell unset, while a string of blanks is stored
    // as text, which is what the row that ends the sheet relies on.
    auto row = [&](int r, QStringList cells) {
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty()) s.setCell(r, c, {workbook::CellType::Text, cells[c], 0});
    };
    row(0, {"CNP", "ROM", "MAT", "LB", "NOTA"});
    // An x in the LB column, small or capital, means no mother tongue; any other text there is
    // taken as the name of the language.
    row(1, {"5050101100001", "8,29", "7,53", "x", ""});
    row(2, {"5050101100002", "9.5", "9", "GERMANĂ", "9,50"});
    row(3, {"5050101100003", "9", "9", "X", "7"});
    row(4, {"505010110000", "11", "9", "", "7"});  // short CNP, mark over 10, a mark with no language
    row(5, {" 5050101100004 ", " 9 ", "9", " x", ""});  // blanks around the cells are dropped
    row(6, {"5050101100005", "9", "nouă", "x", ""});
    row(7, {"  "});                                      // a blank CNP cell ends the sheet
    row(8, {"5050101100009", "9", "9", "x", ""});          // after the end: not read
    const admission::MarkSheet m = admission::readMarkSheet(s);
    // Sheet rows 1, 2, 3 and 5 are kept. This must be an ASSERT, since the indexing below would
    // run past the end of a shorter list.
    ASSERT_EQ(m.rows.size(), 4);
    EXPECT_FALSE(m.rows[0].motherTongue);
    EXPECT_TRUE(m.rows[1].motherTongue);
    EXPECT_EQ(m.rows[1].motherName, "GERMANĂ");
    EXPECT_DOUBLE_EQ(m.rows[1].mother, 9.5);
    // The capital X wins over the 7 beside it: the row is accepted, yet no mother tongue is
    // recorded.
    EXPECT_FALSE(m.rows[2].motherTongue);
    EXPECT_EQ(m.rows[3].cnp, "5050101100004");
    // Row numbers are reported counting from 1 with the header included, so index 5 becomes 6.
    EXPECT_EQ(m.rows[3].row, 6);
    EXPECT_DOUBLE_EQ(m.rows[3].rom, 9);
    ASSERT_EQ(m.skipped.size(), 2);
    EXPECT_EQ(m.skipped[0].row, 5);
    // One skipped row carries all its problems in a single reason: the 12-digit CNP, the 11 for
    // Romanian and the mother tongue mark without a language.
    EXPECT_TRUE(m.skipped[0].reason.contains("cifre, nu 13"));
    EXPECT_TRUE(m.skipped[0].reason.contains("limba română"));
    EXPECT_TRUE(m.skipped[0].reason.contains("limba maternă"));
    EXPECT_EQ(m.skipped[1].row, 7);
    EXPECT_TRUE(m.skipped[1].reason.contains("matematică")) << m.skipped[1].reason.toStdString();
}

TEST(TuAverages, LawTextsAreHttpsAddressesOnAValidHostOnly)
{
    struct Case {
        const char* host;
        const char* url;  // empty: refused
    };
    // The host is put in lower case and the blank in the path becomes %20. A scheme, a path, a
    // user part or blanks in the host lead to refusal.
    const Case cases[] = {
        {"www.velmora.ro", "https://www.velmora.ro/Legislatie/02_lic_anexa_3_ordin%205150_2021.pdf"},
        {"Velmora.RO", "https://velmora.ro/Legislatie/02_lic_anexa_3_ordin%205150_2021.pdf"},
        {"http://evil.example", ""},
        {"velmora.ro/x", ""},
        {"velmora.ro; rm -rf", ""},
        {"user@velmora.ro", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QUrl u = admission::lawTextUrl(QString::fromUtf8(c.host), "Legislatie/02_lic_anexa_3_ordin 5150_2021.pdf");
        // FullyEncoded keeps %20 in the text; the default formatting would show it as a blank and
        // the comparison would fail.
        EXPECT_EQ(u.toString(QUrl::FullyEncoded), QString::fromUtf8(c.url)) << c.host;
    }
}

TEST(TuAverages, TheDeliveryListStartsAtThisYearsGraduates)
{
    // The year after the hyphen counts: 22 is completed to 2022, and a year already written with
    // four digits stays as it is.
    EXPECT_EQ(admission::graduationYear("2021-22"), "2022");
    EXPECT_EQ(admission::graduationYear("2025-2026"), "2026");
    EXPECT_EQ(admission::graduationYear(""), "");
}

}  // namespace vel::test
