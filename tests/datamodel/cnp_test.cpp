/*
 * Checks the rules for the CNP, a 13-digit personal code, by running tables of inputs through the
 * check, the date reader and the shape test. checkCnp returns the fault texts along with what it
 * could read on the way, the sex and the birth date as text, and birthDateFromText turns such a
 * text into a real date. The century comes from the two-digit year by default, or from the first
 * digit when Century::FromFirstDigit is passed. The tests share no changing state.
 */
#include <gtest/gtest.h>

#include "datamodel/cnp.h"

namespace vel::test {

using namespace vel::model;

namespace {
const QString kControl = "Cifra de control (caracterul 13 din CNP) nu este corectă.";
// The digit named is the one worked out from the first twelve, not the one typed. For
// 1850200481236 the weighted sum is 238, which leaves 7 on division by 11, so the hint says 7
// although the code ends in 6.
QString controlHint(int d)
{
    return QString("(Pentru cifrele introduse de dvs. pe poziţiile 1-12, cifra de control trebuie să fie %1.)").arg(d);
}
}  // namespace

TEST(Cnp, StudentsRuleFindsEveryFaultInOrder)
{
    // The lists are compared whole, so the order counts: day, county, then control digit for
    // 1850200481236, with any hint right after its fault. A wrong length ends the check at once,
    // so even twelve letters report only the length.
    struct Case {
        const char* cnp;
        QStringList faults;
        const char* sex;    // "" when not derived
        const char* birth;  // nullptr when not read
    } cases[] = {
        {"1850215123451", {}, "M", "15.02.1985"},
        {"2850215123453", {}, "F", "15.02.1985"},
        {"5050614123451", {}, "M", "14.06.2005"},
        {"1501230100011", {}, "M", "30.12.2050"},  // 50 is 20yy whatever the first digit
        {"5050614123450", {kControl, controlHint(1)}, "M", "14.06.2005"},  // remainder 10 expects 1
        {"9501230100016",
         {"Primul caracter din CNP trebuie să fie între '1' şi '8'.", "(2, 4, 6 reprezinta sexul F; 1, 3, 5 reprezinta sexul B.)"},
         "", "30.12.2050"},
        {"1851301123451", {"Luna naşterii (caracterele 4-5 din CNP) nu este corectă.", "(Trebuie să fie între 01 şi 12.)"}, "M", ""},
        {"1850200481236",
         {"Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.", "(Trebuie să fie între 01 şi 31.)",
          "Judeţul naşterii (caracterele 8-9 din CNP) nu este corect.", "(Trebuie să fie 01-47 sau 51-52.)", kControl,
          controlHint(7)},
         "M", ""},
        {"1850215481236", {"Judeţul naşterii (caracterele 8-9 din CNP) nu este corect.", "(Trebuie să fie 01-47 sau 51-52.)"},
         "M", "15.02.1985"},
        {"1850215120001", {"Locul şi momentul naşterii (caracterele 10-12 din CNP) nu sunt corecte.", "(Trebuie să fie 001-999.)"},
         "M", "15.02.1985"},
        {"185021512345", {"Lungimea CNP trebuie să fie de 13 caractere."}, "", nullptr},
        {"18502151234511", {"Lungimea CNP trebuie să fie de 13 caractere."}, "", nullptr},
        {"ABCDEFGHIJKL", {"Lungimea CNP trebuie să fie de 13 caractere."}, "", nullptr},
    };
    for (const Case& c : cases) {
        const CnpCheck r = checkCnp(c.cnp);
        EXPECT_EQ(r.faults, c.faults) << c.cnp;
        EXPECT_EQ(r.sex.value_or(""), c.sex) << c.cnp;
        // Absent and empty differ: absent means that the wrong length stopped the check before the
        // date, empty that the digits were read but the month or day was out of range, as with
        // month 13.
        EXPECT_EQ(r.birthText.has_value(), c.birth != nullptr) << c.cnp;
        if (c.birth) {
            EXPECT_EQ(*r.birthText, c.birth) << c.cnp;
        }
        EXPECT_EQ(r.ok(), c.faults.isEmpty()) << c.cnp;
    }
    // Several faults: one message, each line ending with a line break.
    EXPECT_EQ(checkCnp("1851301123451").message(),
              "Luna naşterii (caracterele 4-5 din CNP) nu este corectă.\n(Trebuie să fie între 01 şi 12.)\n");
}

TEST(Cnp, LettersStopTheCheckKeepingWhatWasRead)
{
    // What is kept depends on where the letter stands: in position 1 nothing, in position 2 the
    // sex, in position 9 or 13 the birth date of positions 2-7 as well.
    struct Case {
        const char* cnp;
        const char* sex;
        bool birthRead;
    } cases[] = {{"A850215123451", "", false}, {"185021512345X", "M", true}, {"18502151X3451", "M", true},
                 {"1A50215123451", "M", false}};
    for (const Case& c : cases) {
        const CnpCheck r = checkCnp(c.cnp);
        EXPECT_TRUE(r.nonDigit) << c.cnp;
        EXPECT_TRUE(r.faults.isEmpty()) << c.cnp;
        EXPECT_EQ(r.message(), "CNP trebuie să conţină doar cifre.\n") << c.cnp;
        EXPECT_EQ(r.sex.value_or(""), c.sex) << c.cnp;
        EXPECT_EQ(r.birthText.has_value(), c.birthRead) << c.cnp;
    }
    EXPECT_TRUE(checkCnp("").empty);
    EXPECT_TRUE(checkCnp("").message().isEmpty());
}

TEST(Cnp, FullRuleTakesTheCenturyFromTheFirstDigitAndWantsARealDay)
{
    EXPECT_EQ(*checkCnp("1501230100011", Century::FromFirstDigit).birthText, "30.12.1950");
    EXPECT_EQ(*checkCnp("5050614123451", Century::FromFirstDigit).birthText, "14.06.2005");
    // The first twelve digits do give control digit 9, so only the day is wrong: 30 lies within
    // 01-31, but February 1985 has no such day.
    const CnpCheck feb30 = checkCnp("1850230123459", Century::FromFirstDigit);
    EXPECT_FALSE(feb30.realDate);
    EXPECT_EQ(*feb30.birthText, "");
    EXPECT_TRUE(feb30.faults.contains("Ziua naşterii (caracterele 6-7 din CNP) nu este corectă."));
    // The students' rule lets the day through; the date itself then does not exist.
    EXPECT_EQ(*checkCnp("1850230123459").birthText, "30.02.1985");
    EXPECT_FALSE(birthDateFromText("30.02.1985").isValid());
}

TEST(Cnp, BirthDateFromText)
{
    // The separators need not be dots, since 15/02/1985 is read too, but day and month need two
    // digits each. 01.01.1900 is already too early, 01.01.1901 is not.
    struct Case {
        const char* text;
        QDate date;
    } cases[] = {{"15.02.1985", QDate(1985, 2, 15)}, {"01.01.1901", QDate(1901, 1, 1)}, {"01.01.1900", QDate()},
                 {"1.2.1985", QDate()}, {"", QDate()}, {"32.01.2000", QDate()}, {"15/02/1985", QDate(1985, 2, 15)},
                 {"aa.02.1985", QDate()}};
    for (const Case& c : cases) EXPECT_EQ(birthDateFromText(c.text), c.date) << c.text;
}

// What names a student's tables and what an import takes: 13 digits 0-9 and
// nothing else, whatever else the text looks like to a person.
TEST(Cnp, TheShapeIsThirteenDigitsZeroToNine)
{
    // Shape is not validity: thirteen zeros pass, and so does 1850230123456, which names 30
    // February. The two foreign sixes are decimal digits in Unicode, so a test with QChar::isDigit
    // would wrongly let them through.
    struct Case {
        QString text;
        bool shape;
    } cases[] = {
        {"1850230123456", true},
        {"0000000000000", true},
        {"185023012345", false},    // 12
        {"18502301234567", false},  // 14
        {" 1850230123456", false},  // a blank before it
        {"1850230123456 ", false},
        {"185023O123456", false},   // the letter O for a zero
        {QString::fromUtf8("185023012345\u0666"), false},  // an Arabic-Indic six
        {QString::fromUtf8("185023012345\uff16"), false},  // a full-width six
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isCnpShape(c.text), c.shape) << c.text.toStdString();
        // An import reads a cell of that shape as it stands, blanks around it dropped.
        EXPECT_EQ(importCnp(c.text).isEmpty(), !isCnpShape(c.text.trimmed())) << c.text.toStdString();
    }
}

}  // namespace vel::test
