/*
 * These are table-driven tests of the path from a typed grade to its stored text and back to a
 * value. checkNumber cleans and judges a text and returns its findings, while numar cleans its
 * argument in place and leaves the same findings in the numar_ globals. nr reads a comma text into
 * an exact value, kept as millionths plus a flag for anything smaller, and twoDecimalsText writes
 * such a value out. normalizedGrade gives the text to store, and gradeValue reads a text back. The
 * globals outlive a call, so the test that uses them resets them before and after.
 */
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "register/note.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::reg;

namespace {
// One copy is expected for each blank removed, so " 10 " gives two. The line break at the end
// separates joined messages; the messages about repeated marks have none and run together, as in
// "..--".
const QString kBlank = "Caracterul <spaţiu> nu este permis.\n";
QString refused(const QString& c) { return "Caracterul '" + c + "' nu este permis.\n"; }
}  // namespace

TEST(GradeText, NumarFindsWhatEachTextIs)
{
    // In these rows zecimal is 1 where a point became a comma and 0 where the text was examined
    // without that. Points and commas are counted apart: "9.5.0" has two points and is refused,
    // but "9,5.1" has one of each and passes as "9,5,1". The kept text is cut at seven characters,
    // so "12345678,5" leaves "1234567" while value holds it whole.
    struct Case {
        QString typed;
        int result;
        QString value;               // the text after the check
        std::optional<int> zecimal;  // nullopt: left as it was
        int spaces;
        QString messages;
        std::optional<QString> text;  // numar_text
    } cases[] = {
        {"", 0, "", std::nullopt, 0, "", std::nullopt},
        {"FOARTE  BINE", 0, "FOARTE  BINE", std::nullopt, 0, "", std::nullopt},
        {"SCUTITĂ", 0, "SCUTITĂ", std::nullopt, 0, "", std::nullopt},
        {"-", 0, "-", std::nullopt, 0, "", std::nullopt},
        {"bine", 0, "bine", 0, 0, refused("b") + refused("i") + refused("n") + refused("e"), std::nullopt},
        {" 10 ", 1, "10", 0, 2, kBlank + kBlank, "10"},
        {"9.50", 1, "9,50", 1, 0, "", "9,50"},
        {"9.5.0", 0, "9.5.0", 0, 0, "Punctul trebuie să apară o singură dată.", std::nullopt},
        {"9,,5", 0, "9,,5", 0, 0, "Virgula trebuie să apară o singură dată.", std::nullopt},
        {"1,2.3-4", 0, "1,2.3-4", 0, 0, "Nu aveţi voie simultan virgulă, punct şi liniuţă.", std::nullopt},
        {"--", 0, "--", 0, 0, "Liniuta trebuie să apară o singură dată.", std::nullopt},
        {"..--", 0, "..--", 0, 0, "Punctul trebuie să apară o singură dată.Liniuta trebuie să apară o singură dată.",
         std::nullopt},
        {"12345678,5", 1, "12345678,5", 0, 0, "", "1234567"},
        {"9,5.1", 1, "9,5,1", 1, 0, "", "9,5,1"},
        {"8-9", 1, "8-9", 0, 0, "", "8-9"},
        {"8.-9", 1, "8.-9", 0, 0, "", "8.-9"},
        // Every character outside ASCII is refused once, by name.
        {"9ă", 0, "9ă", 0, 0, refused("ă"), std::nullopt},
        {"9\U0001F600", 0, "9\U0001F600", 0, 0, refused("\U0001F600"), std::nullopt},
        // A point is converted whatever the result.
        {"b.5", 0, "b,5", 1, 0, refused("b"), std::nullopt},
        {"9\t5", 0, "9\t5", 0, 0, refused("\t"), std::nullopt},
    };
    for (const Case& c : cases) {
        const NumberParse r = checkNumber(c.typed);
        EXPECT_EQ(r.rezultat, c.result) << qPrintable(c.typed);
        EXPECT_EQ(r.valoare, c.value) << qPrintable(c.typed);
        EXPECT_EQ(r.zecimal, c.zecimal) << qPrintable(c.typed);
        EXPECT_EQ(r.spatii, c.spaces) << qPrintable(c.typed);
        EXPECT_EQ(r.mesaje, c.messages) << qPrintable(c.typed);
        EXPECT_EQ(r.text, c.text) << qPrintable(c.typed);
    }
}

TEST(GradeText, NumarLeavesItsFindingsInTheGlobals)
{
    resetGlobals();
    // The globals start with values that the calls below do not produce, so a global left alone
    // can be told from one written with the same value.
    numar_text = "vechi";
    numar_zecimal = 7;
    numar_spatii = 3;
    numar_mesaje = "x";

    // An empty text clears the blank count and the messages but leaves numar_text and
    // numar_zecimal as the previous call set them.
    QString empty;
    EXPECT_EQ(numar(empty), 0);
    EXPECT_EQ(numar_text, "vechi");
    EXPECT_EQ(numar_zecimal, 7);
    EXPECT_EQ(numar_spatii, 0);
    EXPECT_EQ(numar_mesaje, "");

    QString typed = " 9.5";
    EXPECT_EQ(numar(typed), 1);
    EXPECT_EQ(typed, "9,5");  // cleaned in place
    EXPECT_EQ(numar_text, "9,5");
    EXPECT_EQ(numar_zecimal, 1);
    EXPECT_EQ(numar_spatii, 1);
    EXPECT_EQ(numar_mesaje, kBlank);

    // A grade word is not examined as a number, so numar_zecimal is still the 1 left by " 9.5".
    // After a result of 0 the globals may describe an earlier text.
    QString word = "FB";
    EXPECT_EQ(numar(word), 0);
    EXPECT_EQ(numar_text, "9,5");
    EXPECT_EQ(numar_zecimal, 1);
    EXPECT_EQ(numar_spatii, 0);

    // A refused number does write numar_zecimal, unlike a word: it drops from 1 to 0, while the
    // text of the earlier accepted call remains.
    QString refusedText = "9.5.5";
    EXPECT_EQ(numar(refusedText), 0);
    EXPECT_EQ(numar_text, "9,5");  // only an accepted text is kept
    EXPECT_EQ(numar_zecimal, 0);
    resetGlobals();
}

TEST(GradeText, NrReadsNumbersAndSaysWhatIsNone)
{
    // The fraction is held as an integer, so the digit count is needed to place it: "7,05" and
    // "7,5" both have 5 as fraction, but two digits make it 50000 millionths and one makes it
    // 500000. A whole part of twelve digits is read, one of thirteen is no number.
    struct Case {
        QString text;
        bool number;
        qint64 whole, frac;
        int digits;
        qint64 micro;  // the exact value in millionths
    } cases[] = {
        {"9,50", true, 9, 50, 2, 9500000},
        {"10", true, 10, 0, 0, 10000000},
        {",5", true, 0, 5, 1, 500000},
        {"9,", true, 9, 0, 0, 9000000},
        {"7,05", true, 7, 5, 2, 7050000},
        {"0009,5", true, 9, 5, 1, 9500000},
        {"123456789012,5", true, 123456789012, 5, 1, 123456789012500000},
        // No number: no value made of character codes.
        {"8-9", false, 0, 0, 0, 0},
        {"9,5,1", false, 0, 0, 0, 0},
        {"-5", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {",", false, 0, 0, 0, 0},
        {"1234567890123", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const NumberResult r = nr(c.text);
        EXPECT_EQ(r.numar, c.number) << qPrintable(c.text);
        // For a text that is no number just the flag is compared; the zeros in those rows are
        // fillers and promise nothing about the other fields.
        if (!c.number) continue;
        EXPECT_EQ(r.intreg, c.whole) << qPrintable(c.text);
        EXPECT_EQ(r.fractionOf, c.frac) << qPrintable(c.text);
        EXPECT_EQ(r.zecimale, c.digits) << qPrintable(c.text);
        EXPECT_EQ(r.valoare.milionimi, c.micro) << qPrintable(c.text);
        EXPECT_FALSE(r.valoare.rest) << qPrintable(c.text);
    }
    // Digits past the sixth decimal are not lost: 10 and a little is not 10.
    const NumberResult tiny = nr("10,00000001");
    // The 1 stands in the eighth decimal, below a millionth, so it survives only as the rest flag.
    // That flag keeps the value from equalling 10 and makes its text "10,00" instead of the "10"
    // of an exact ten.
    EXPECT_TRUE(tiny.numar);
    EXPECT_TRUE(tiny.valoare.rest);
    EXPECT_FALSE(tiny.valoare.equalValues(10));
    EXPECT_EQ(twoDecimalsText(tiny.valoare), "10,00");
    EXPECT_EQ(nr("9,1234567890123456789").zecimale, 19);
}

TEST(GradeText, TwoDecimalTextRoundsAtTheFourthThenCuts)
{
    // The value is rounded half up to four decimals, then cut to two. So 9,99996 becomes 10,0000
    // and "10,00", while 9,456 stays 9,4560 and is cut to "9,45". 9,999949 with a rest is still
    // below the half and gives "9,99". An exact ten alone loses its decimals.
    struct Case {
        Valoare v;
        QString text;
    } cases[] = {
        {Valoare::fractionOf(28, 3), "9,33"},          // 9,333333…
        {{9145001, false}, "9,14"},                 // slightly above 9,145
        {{9145000, true}, "9,14"},
        {{9999960, false}, "10,00"},                // 9,99996
        {Valoare::intreg(10), "10"},
        {Valoare::intreg(7), "7,00"},
        {Valoare::intreg(0), "0,00"},
        {{9456000, false}, "9,45"},
        {Valoare::fractionOf(23, 3), "7,66"},          // grades 7, 8 and 8
        {Valoare::fractionOf(19, 2), "9,50"},          // grades 9 and 10
        {Valoare::fractionOf(995, 100), "9,95"},       // exact: single precision gives 9,94
        // Exact where single precision gives another hundredth.
        {{9999950, false}, "10,00"},                // 9,99995: single precision 9,99
        {{9009950, false}, "9,01"},                 // 9,00995: single precision 9,00
        {{9999949, true}, "9,99"},
    };
    for (const Case& c : cases) EXPECT_EQ(twoDecimalsText(c.v), c.text) << c.v.milionimi;
}

TEST(GradeText, TypedGradesAreStoredInTheirNormalForm)
{
    // The text is cleaned first and then written with two decimals: "9 5" loses its blank and is
    // stored as "95,00", so values above ten are not stopped here. Zero is stored as "0", although
    // twoDecimalsText writes it "0,00". The seven-character cut does not apply, as "1234567,89"
    // shows.
    struct Case {
        QString typed;
        std::optional<QString> stored;  // nullopt: as typed
    } cases[] = {
        {"9.5", "9,50"},   {"9,5", "9,50"},     {"10", "10"},       {"10,00", "10"},
        {"0", "0"},        {"0,0", "0"},        {"8", "8,00"},      {" 8", "8,00"},
        {"9,999", "9,99"}, {"9,99999", "10,00"}, {"9,456", "9,45"}, {"9 5", "95,00"},
        {"11", "11,00"},   {",5", "0,50"},      {"9,", "9,00"},
        {"9,99995", "10,00"},  // single precision would store 9,99
        {"9,00995", "9,01"},   // single precision would store 9,00
        {"1234567.89", "1234567,89"},
        // Left as typed: not a number, or accepted but no number.
        {"FB", std::nullopt}, {"", std::nullopt}, {"SCUTITĂ", std::nullopt}, {"-", std::nullopt},
        {"bine", std::nullopt}, {"8-9", std::nullopt}, {"-5", std::nullopt},
        // Accepted, no number: the blanks removed and the point converted stay.
        {"8 - 9", "8-9"}, {"9,5.1", "9,5,1"},
    };
    // nullopt also covers an accepted text that cleaning did not alter: "8-9" gives nullopt, but
    // "8 - 9" gives "8-9" because its blanks were removed.
    for (const Case& c : cases) EXPECT_EQ(normalizedGrade(c.typed), c.stored) << qPrintable(c.typed);

    // Readers take none of the texts that are no number for a grade.
    for (const char* none : {"8-9", "9,5,1", "-5", "FB", "-", ""}) EXPECT_FALSE(gradeValue(none)) << none;
    EXPECT_EQ(gradeValue("9,50"), std::optional(Valoare{9500000, false}));
}

}  // namespace vel::test
