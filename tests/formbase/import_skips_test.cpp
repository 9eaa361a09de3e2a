// The skipped rows of an import as its summary tells them, in the two
// wordings the imports use.

#include <gtest/gtest.h>

#include "formbase/import_skips.h"

namespace vel::test {

using forms::ImportSkip;
using forms::SkipsWording;

// Builds lists of skipped rows, has skippedRowsText turn each into a summary in one of the two
// wordings, and compares the heading, the first row, the last line and the number of lines. An
// empty list must give an empty text in both wordings, without even a heading.
TEST(ImportSkips, EachWordingNamesTheRowsAsItsImportsSummaryDoes)
{
    const QString reason = QString::fromUtf8("clasa \"a XII-a Ş\" de nivel \"LIC\" nu există în anul şcolar curent");
    QList<ImportSkip> many;
    // Rows 2 to 33 make 32 rows, two more than the thirty the brief wording writes out.
    for (int row = 2; row <= 33; ++row) many << ImportSkip{row, QStringLiteral("2850101123456"), reason};
    struct Case {
        const char* what;
        QList<ImportSkip> rows;
        SkipsWording wording;
        QString head, firstLine, tail;
        // Includes the heading: 1 + 32 rows = 33 with the CNP, 1 + 30 rows + the closing line = 32
        // in brief.
        int lines;
    } cases[] = {
        {"none, by CNP", {}, SkipsWording::WithCnp, {}, {}, {}, 0},
        {"none, brief", {}, SkipsWording::Brief, {}, {}, {}, 0},
        {"every row with its CNP", many, SkipsWording::WithCnp, QString::fromUtf8("Rânduri sărite (32):"),
         QString::fromUtf8("rândul 2: 2850101123456 - ") + reason, QString::fromUtf8("rândul 33: 2850101123456 - ") + reason,
         33},
        {"the first 30, then how many more", many, SkipsWording::Brief, QString::fromUtf8("Rânduri sărite:"),
         QString::fromUtf8("  rândul 2: ") + reason, QString::fromUtf8("  ... şi încă 2"), 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = forms::skippedRowsText(c.rows, c.wording);
        if (c.lines == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), c.lines) << text.toStdString();
        EXPECT_EQ(lines.first(), c.head);
        EXPECT_EQ(lines[1], c.firstLine);
        EXPECT_EQ(lines.last(), c.tail);
    }
}

}  // namespace vel::test
