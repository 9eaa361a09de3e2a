// Folder entries picked by a name pattern without a regular expression, as a
// folder listing's name filter picks them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/os/paths.h"

namespace vel::test {

// Each row is checked twice, against matchesWildcard and against Qt's own translation of the
// pattern, so the table cannot drift from what Qt does.
TEST(Wildcard, MatchesAsAListingsNameFilterDoes)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star may stand for nothing, but the literal characters must all be there: "..promovare"
    // fits ".*.promovare" with an empty star, while ".promovare" has one dot too few. In "*a*b"
    // the last b must end the name, so "aaab" fits and "aaaba" does not.
    const Case cases[] = {
        {".restaurare-ab12", ".restaurare-*", true},
        {".RESTAURARE-x", ".restaurare-*", true},
        {"restaurare-x", ".restaurare-*", false},
        {".restaurare-", ".restaurare-*", true},
        {"copie.zip.Ab12Cd", "*.zip.*", true},
        {"copie.zip", "*.zip.*", false},
        {"a.zip.b.zip.c", "*.zip.*", true},
        {".2025-26.promovare", ".*.promovare", true},
        {".promovare", ".*.promovare", false},
        {"..promovare", ".*.promovare", true},
        {"2025-26", "*", true},
        {"", "*", true},
        {"", "", true},
        {"a", "", false},
        {"diploma.fr3", "*.fr3", true},
        {"diploma.FR3", "*.fr3", true},
        {"diploma.fr3.bak", "*.fr3", false},
        {"aaab", "*a*b", true},
        {"aaaba", "*a*b", false},
        {"abc", "a**c", true},
        {"ŞCOALA", "şcoala*", true},
    };
    for (const Case& c : cases) {
        // Decoding from UTF-8 turns Ş and ş into single characters, which the last row needs to
        // compare letters beyond ASCII without regard to case.
        const QString name = QString::fromUtf8(c.name);
        const QString pattern = QString::fromUtf8(c.pattern);
        SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
        EXPECT_EQ(os::matchesWildcard(name, pattern), c.matches);
        // The listing's own filter agrees.
        const QRegularExpression filter(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
        // hasMatch is enough because wildcardToRegularExpression anchors the expression at both
        // ends by default; unanchored, "diploma.fr3.bak" would match "*.fr3".
        EXPECT_EQ(filter.match(name).hasMatch(), c.matches);
    }
}

TEST(Wildcard, EntriesMatchingKeepTheListingsFiltersAndOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    // The folders are made out of order, one without the leading dot and one with a capital, to
    // test sorting, the pattern and case at once.
    for (const char* d : {".arhivare-2", ".arhivare-1", "arhivare-3", ".Arhivare-4"}) ASSERT_TRUE(root.mkdir(d));
    QFile file(root.filePath(".arhivare-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Hidden is needed because names with a leading dot are hidden on Unix and would otherwise be
    // left out.
    const QDir::Filters dirs = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;
    const QStringList expected = root.entryList({QStringLiteral(".arhivare-*")}, dirs, QDir::Name);
    EXPECT_EQ(os::entriesMatching(dir.path(), u".arhivare-*", dirs), expected);
    // The literal list guards the comparison above, which two empty listings would also pass. The
    // capital A sorts before the small a, so .Arhivare-4 comes first.
    EXPECT_EQ(expected, (QStringList{".Arhivare-4", ".arhivare-1", ".arhivare-2"}));
    EXPECT_EQ(os::entriesMatching(dir.path(), u".arhivare-*", QDir::Files | QDir::Hidden),
              QStringList{".arhivare-file"});
    EXPECT_TRUE(os::entriesMatching(dir.path() + "/missing", u"*", dirs).isEmpty());
}

}  // namespace vel::test
