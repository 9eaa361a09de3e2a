/*
 * Checks the plain rules that need no database: sort keys, name building, staffing codes, text
 * clean-up, number increments and file copying. Most tests run a table of inputs and expected
 * results, so a new case is one more row. The last one works on real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "datamodel/rules.h"
#include "platform/data/errors.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::model;

// The key is a base for the level plus the class number: "GIM" with "09B" gives 200 + 9 = 209, and
// the letter does not count. "XX" counts as 14, so under "LIC" it ties with "14A" at 514. An
// unknown level has base 0, so "03" gives 3.
TEST(Rules, ClassSortKey)
{
    struct Case {
        const char* nivel;
        const char* clasa;
        int key;
    } cases[] = {
        {"GIM", "09B", 209}, {"LIC", "XX", 514},  {"LIC", "14A", 514}, {"LIC", "15A", 515},
        {"REZERVA", "15", 1415}, {"PRE", "05A", 5}, {"PRI", "00", 100}, {"CPPP", "01", 1301},
        {"SP", "10", 810},   {"SPL", "10", 610},  {"necunoscut", "03", 3},
    };
    for (const Case& c : cases) EXPECT_EQ(classSortKey(c.nivel, c.clasa), c.key) << c.nivel << " " << c.clasa;
    // A class name with neither a leading number nor the special "XX" raises an error instead of
    // getting a key.
    EXPECT_THROW(classSortKey("LIC", "AB"), data::DataError);
    EXPECT_THROW(classSortKey("LIC", ""), data::DataError);
}

TEST(Rules, FullNameAndStaffingCodes)
{
    // The two separating spaces stay even when a part is empty, so a missing initial leaves a
    // double space.
    EXPECT_EQ(fullStudentName("POP", "", "ANA"), "POP  ANA");
    EXPECT_EQ(fullStudentName("", "", ""), "  ");
    EXPECT_EQ(fullStudentName("POPESCU", "I.", "ANA MARIA"), "POPESCU I. ANA MARIA");
    // The parts and separators come to 50 + 1 + 10 + 1 + 50 = 112 characters, but the result is
    // cut to 110, losing the last two letters of the first name.
    const QString longest = fullStudentName(QString(50, 'N'), QString(10, 'I'), QString(50, 'P'));
    EXPECT_EQ(longest.size(), 110);
    EXPECT_TRUE(longest.endsWith("PPPPPPPP"));

    // Matching is exact and case-sensitive: "def" has a degree order while "DEF" has none. A code
    // known to one function gives an empty string in the other.
    struct Code {
        const char* value;
        const char* studii;
        const char* grad;
    } codes[] = {{"S", "A", ""}, {"SSD", "B", ""}, {"M", "C", ""}, {"I", "", "A"}, {"II", "", "B"},
                 {"def", "", "C"}, {"deb", "", "D"}, {"---", "", "E"}, {"DEF", "", ""}, {"", "", ""}, {"s", "", ""}};
    for (const Code& c : codes) {
        EXPECT_EQ(studiesOrder(c.value), c.studii) << c.value;
        EXPECT_EQ(degreeOrder(c.value), c.grad) << c.value;
    }
}

TEST(Rules, EliminareSpatiiAndNrCreste)
{
    // Leading spaces vanish, while each later run shrinks to one space, including a trailing run:
    // "  a   b  c  " becomes "a b c ". Tabs are left as they are.
    struct Blank {
        const char* in;
        const char* out;
    } blanks[] = {{"", ""},         {"    ", ""},        {"Ana Maria Pop", "Ana Maria Pop"}, {"   x", "x"},
                  {"  a   b  c  ", "a b c "}, {"a\t\tb", "a\t\tb"}, {" Şcoala  Gimnazială ", "Şcoala Gimnazială "}};
    for (const Blank& b : blanks) EXPECT_EQ(MainHelpers::EliminareSpatii(b.in), b.out) << "[" << b.in << "]";

    // Only text made wholly of digits is raised by one. Leading zeros keep the width ("0099" gives
    // "0100"), a carry may lengthen it ("999" gives "1000"), and the last row passes the 32-bit
    // limit. A sign, space or letter leaves the text unchanged.
    struct Number {
        const char* in;
        const char* out;
    } numbers[] = {{"0099", "0100"}, {"0000123", "0000124"}, {"999", "1000"}, {"7", "8"}, {"", ""},
                   {"A12", "A12"},   {"0000000", "0000001"}, {"09", "10"},    {"99", "100"}, {"12A", "12A"},
                   {"-5", "-5"},     {" 5", " 5"},           {"2147483647", "2147483648"}};
    for (const Number& n : numbers) {
        // The function changes its argument in place, so each case works on its own copy.
        QString t = n.in;
        MainHelpers::nr_creste(t);
        EXPECT_EQ(t, n.out) << n.in;
    }
}

TEST(Rules, CopyDirAndGolDirTouchOnlyFiles)
{
    TempDir dir;
    QDir d(dir.path());
    d.mkpath("a/sub");
    d.mkpath("b");
    // The lambda returns nothing because a failed ASSERT leaves by a plain return; it ends only
    // the lambda, not the test.
    auto write = [](const QString& path, const QByteArray& data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    // The marker text tells a file that cannot be opened from one that is empty.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    write(dir.file("a/x.db"), "nou");
    write(dir.file("a/sub/y.db"), "sub");
    write(dir.file("b/x.db"), "vechi");
    write(dir.file("b/z.txt"), "rămâne");
    // A file of the same name is overwritten, one found only in the destination stays, and
    // subfolders are not copied.
    MainHelpers::CopyDir(dir.file("a"), dir.file("b"), "*.*");
    EXPECT_EQ(read(dir.file("b/x.db")), "nou");
    EXPECT_EQ(read(dir.file("b/z.txt")), "rămâne");
    EXPECT_FALSE(QFile::exists(dir.file("b/sub")));
    MainHelpers::CopyDir(dir.file("a"), dir.file("lipsa"), "*.*");  // destination must exist
    EXPECT_FALSE(QFile::exists(dir.file("lipsa")));

    // Emptying removes the files directly inside the folder and keeps the subfolder with its
    // contents.
    MainHelpers::GolDir(dir.file("a"));
    EXPECT_FALSE(QFile::exists(dir.file("a/x.db")));
    EXPECT_EQ(read(dir.file("a/sub/y.db")), "sub");
    // A folder that does not exist must be accepted quietly; an exception here would fail the
    // test.
    MainHelpers::GolDir(dir.file("nu-exista"));
}

}  // namespace vel::test
