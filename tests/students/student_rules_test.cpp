// What the students form decides without a window: the student's and the
// parents' CNP checks, the birth date as a date, the one-line address and
// its split back into the detailed fields.

#include <gtest/gtest.h>

#include "datamodel/cnp.h"
#include "students/student_rules.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::students;
using model::birthDateField;
using model::VerificareCNPParinte;
using model::VerificareCNP;
using model::StudentCnpOutcome;

namespace {
// Each message ends with its own newline, so a result with several faults is the plain
// concatenation of its lines, as in kFirst + kDay below.
const QString kDay = "Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.\n(Trebuie să fie între 01 şi 31.)\n";
const QString kFirst =
    "Primul caracter din CNP trebuie să fie între '1' şi '8'.\n(2, 4, 6 reprezinta sexul F; 1, 3, 5 reprezinta sexul B.)\n";
}  // namespace

// Each case checks every output of one call. In 5080231123452 the day 31 lies between 01 and 31,
// but February has no such day: the day message appears and the birth text is written empty, while
// the sex still comes from the first digit.
TEST(StudentCnp, ADayTheMonthDoesNotHaveIsAWrongDayWithoutABirthDate)
{
    struct Case {
        const char* cnp;
        QString message;
        const char* sex;    // "" when not derived
        const char* birth;  // nullptr when not written
        bool title;
    } cases[] = {
        {"5080512123455", "", "M", "12.05.2008", true},
        {"5000229400123", "", "M", "29.02.2000", true},  // a real 29 February
        {"5080231123452", kDay, "M", "", true},          // 31 February
        {"9080231123451", kFirst + kDay, "", "", true},  // the day line keeps its place after the first digit's
        {"50802311234X2", "CNP trebuie să conţină doar cifre.\n", "M", "", false},  // written before the letter stays
        {"508051212345", "Lungimea CNP trebuie să fie de 13 caractere.\n", "", nullptr, true},
    };
    for (const Case& c : cases) {
        // A wrong length stops everything else: the twelve-digit code gets only the length line,
        // with no sex and no birth text. A letter in thirteen characters also gives a single line,
        // so the impossible 31 February in that case is not reported.
        const StudentCnpOutcome o = VerificareCNP(c.cnp);
        EXPECT_TRUE(o.check) << c.cnp;
        EXPECT_EQ(o.message, c.message) << c.cnp;
        // An absent sex and an empty one both count as "" here; the table does not tell them
        // apart.
        EXPECT_EQ(o.sex.value_or(""), c.sex) << c.cnp;
        // The birth text has three states: absent (nullptr in the table), present but empty for an
        // impossible date, and present with a date. This line separates the first from the other
        // two.
        EXPECT_EQ(o.birthText.has_value(), c.birth != nullptr) << c.cnp;
        if (c.birth && o.birthText) {
            EXPECT_EQ(*o.birthText, c.birth) << c.cnp;
        }
        EXPECT_EQ(o.titleVisibility, c.title) << c.cnp;
    }
    // An empty code is the one input here for which check is false; even the malformed codes above
    // return true.
    EXPECT_FALSE(VerificareCNP("").check);
}

// The outer optional says whether the field is to be written at all, the inner date what goes in:
// a valid date sets it, an invalid one empties it, and no value leaves it as it was.
TEST(StudentCnp, BirthDateFieldSetsEmptiesOrLeaves)
{
    EXPECT_EQ(birthDateField("12.05.2008"), std::optional<QDate>(QDate(2008, 5, 12)));
    const std::optional<QDate> feb31 = birthDateField("31.02.2008");
    // This must be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(feb31.has_value());  // emptied, never an error
    EXPECT_FALSE(feb31->isValid());
    for (const char* text : {"", "12.5.2008", "32.05.2008", "12.13.2008", "12.05.1900", "ab.05.2008"})
        EXPECT_FALSE(birthDateField(text).has_value()) << text;
}

TEST(ParentCnp, ReducedCheckWithItsOwnTexts)
{
    const QString first = "Primul caracter din CNP trebuie sa fie intre '1' si '8'.\n";
    const QString month = "Luna nasterii (caracterele 4-5 din CNP) nu este corecta.\n";
    const QString day = "Ziua nasterii (caracterele 6-7 din CNP) nu este corecta.\n";
    struct Case {
        const char* cnp;
        QString message;
    } cases[] = {
        {"", ""},
        {"1750512123456", ""},  // year, county, place and control digit are not checked
        {"3750512123456", first},
        {"4750512123456", first},
        {"9751332123456", first + month + day},
        {"175051212345", "Lungimea CNP trebuie sa fie de 13 caractere.\n"},
        {"17505X2123456", "CNP trebuie sa contina doar cifre.\n"},
        {"3750A12123456", "CNP trebuie sa contina doar cifre.\n"},  // only that line, not the first digit's
    };
    // The comparison is exact, so it also fixes the order of the lines: 9751332123456 has first
    // digit 9, month 13 and day 32, and must give those three messages in that order.
    for (const Case& c : cases) EXPECT_EQ(VerificareCNPParinte(c.cnp), c.message) << c.cnp;
}

// The fields of Address run street, number, block, staircase, floor, flat, locality, county, but
// the line starts with locality and county. Empty fields leave out their marker and comma too. The
// capital in upper case, in either spelling, takes its sector without "JUD.".
TEST(Address, ComposeTheOneLineText)
{
    struct Case {
        Address a;
        const char* line;
    } cases[] = {
        {{"LĂPUŞNEANU", "5", "", "", "", "2", "IAŞI", "IAŞI"}, "IAŞI, JUD. IAŞI, STR. LĂPUŞNEANU, NR. 5, AP. 2"},
        {{"", "", "", "", "", "", "BUCUREŞTI", "SECTOR 3"}, "BUCUREŞTI, SECTOR 3"},
        {{"", "", "", "", "", "", "BUCUREȘTI", "SECTOR 3"}, "BUCUREȘTI, SECTOR 3"},  // comma-below spelling
        {{"", "", "", "", "", "", "Bucureşti", "SECTOR 3"}, "Bucureşti, JUD. SECTOR 3"},
        {{"MARE", "1", "A2", "B", "4", "12", "CLUJ-NAPOCA", ""}, "CLUJ-NAPOCA, STR. MARE, NR. 1, BL. A2, SC. B, ET. 4, AP. 12"},
        {{"MARE", "1", "", "", "", "", "", ""}, "STR. MARE, NR. 1"},  // no locality: no leading comma
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(composeAddress(c.a), c.line) << c.line;
}

// The first piece is the locality and a later piece without a marker is the street, so "MIHAI
// VITEAZU 3" keeps its 3. "SCOALA VECHE" is not read as a staircase, nor does it replace the
// street already found.
TEST(Address, SplitReadsMarkersAtTheStartOfAPieceOnly)
{
    // Unset means the split leaves that field alone, while v("") means it writes an empty text:
    // "SAT X, NR. 12" empties the street, but "APAHIDA" alone does not touch it.
    const std::optional<QString> unset;
    auto v = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
    struct Case {
        const char* line;
        const char* county;  // the address's county before the split
        AddressSplit out;
    } cases[] = {
        {"IAŞI, STR. LĂPUŞNEANU, NR. 5, AP. 2", "",
         {v("LĂPUŞNEANU"), v("5"), unset, unset, unset, v("2"), v("IAŞI"), v("CLUJ")}},
        {"APAHIDA", "", {unset, unset, unset, unset, unset, unset, v("APAHIDA"), v("CLUJ")}},
        {"SAT X, NR. 12", "", {v(""), v("12"), unset, unset, unset, unset, v("SAT X"), v("CLUJ")}},
        {"ORAŞ Y, MIHAI VITEAZU 3, BL. A2", "", {v("MIHAI VITEAZU 3"), unset, v("A2"), unset, unset, unset, v("ORAŞ Y"), v("CLUJ")}},
        {"Z, STRADA MARE 4, BLOC. C1, ETAJ 4, SC.B", "",
         {v("STRADA MARE 4"), unset, v("C1"), v("B"), v("4"), unset, v("Z"), v("CLUJ")}},
        {"Z, str mică, nr 3, et. 2, ap 7", "", {v("mică"), v("3"), unset, unset, v("2"), v("7"), v("Z"), v("CLUJ")}},
        {"IAŞI, JUD. IAŞI, STR. A", "", {v("A"), unset, unset, unset, unset, unset, v("IAŞI"), v("IAŞI")}},
        {"BUCUREŞTI, SECTOR 3, STR. B", "", {v("B"), unset, unset, unset, unset, unset, v("BUCUREŞTI"), v("SECTOR 3")}},
        {"IAŞI, NR. 5", "VASLUI", {v(""), v("5"), unset, unset, unset, unset, v("IAŞI"), unset}},  // a filled county stays
        {"X, , STR. A, ,SCOALA VECHE", "", {v("A"), unset, unset, unset, unset, unset, v("X"), v("CLUJ")}},
        {" , ,", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The last argument is the county used when the line names none and the address has none
        // yet.
        const AddressSplit r = splitAddress(QString::fromUtf8(c.line), QString::fromUtf8(c.county), "CLUJ");
        EXPECT_EQ(r.str, c.out.str);
        EXPECT_EQ(r.nr, c.out.nr);
        EXPECT_EQ(r.bl, c.out.bl);
        EXPECT_EQ(r.sc, c.out.sc);
        EXPECT_EQ(r.et, c.out.et);
        EXPECT_EQ(r.ap, c.out.ap);
        EXPECT_EQ(r.loc, c.out.loc);
        EXPECT_EQ(r.jud, c.out.jud);
    }
}

// Both lists are compared whole, names and order. A code of the wrong length or with anything but
// digits must give two empty lists, so that no table name is ever built from it.
TEST(StudentTables, NamedOnlyFromAThirteenDigitCode)
{
    const StudentTables t = studentTables("5080512123455");
    EXPECT_EQ(t.registerTables, QStringList({"5080512123455", "5080512123455a"}));
    EXPECT_EQ(t.portfolioTables,
              QStringList({"5080512123455cap2", "5080512123455cap3", "5080512123455cap4", "5080512123455cap5"}));
    for (const char* bad : {"", "508051212345", "50805121234X5", "1' OR '1"}) {
        EXPECT_TRUE(studentTables(bad).registerTables.isEmpty()) << bad;
        EXPECT_TRUE(studentTables(bad).portfolioTables.isEmpty()) << bad;
    }
}

}  // namespace vel::test
