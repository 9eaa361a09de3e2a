// The texts the printed portfolio composes: the letter-spaced codes, the
// birth text and the portfolio's number and date.

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/data/errors.h"
#include "portfolio/pagini_text.h"
#include "testutil.h"

namespace vel::test {

// An empty value gives two blanks whatever the number of positions, so it isn't padded like a
// short one. The other rows take a blank, the character and a blank per position, then two closing
// blanks.
TEST(PortfolioPageTexts, ACodeIsSpacedOutOverItsPositions)
{
    const struct {
        const char* value;
        int positions;
        const char* text;
    } cases[] = {
        {"", 9, "  "},
        {"", 13, "  "},
        {"123456789", 9, " 1  2  3  4  5  6  7  8  9   "},
        {"1850230123456", 13, " 1  8  5  0  2  3  0  1  2  3  4  5  6   "},
        // Two missing positions add two blanks each.
        {"18502301234", 13, " 1  8  5  0  2  3  0  1  2  3  4       "},
        // A value longer than its positions keeps only those.
        {"12345678901", 10, " 1  2  3  4  5  6  7  8  9  0   "},
    };
    for (const auto& c : cases) EXPECT_EQ(port::spacedOutCode(c.value, c.positions), c.text) << c.value;
    // The lengths follow from the pattern: 9 × 3 + 2 = 29, 13 × 3 + 2 = 41, and for 11 characters
    // in 13 positions 11 × 3 + 2 × 2 + 2 = 39.
    EXPECT_EQ(port::spacedOutCode("123456789", 9).size(), 29);
    EXPECT_EQ(port::spacedOutCode("1850230123456", 13).size(), 41);
    EXPECT_EQ(port::spacedOutCode("18502301234", 13).size(), 39);
}

TEST(PortfolioPageTexts, TheBirthTextNamesTheMonthAndDropsTheDaysLeadingZero)
{
    // A month that has no name stays as its digits, so 15.13.2005 is printed and not refused.
    const struct {
        const char* date;
        const char* text;
    } cases[] = {
        {"07.03.2005", "7 MARTIE 2005,    Arad,  Arad"},
        {"10.03.2005", "10 MARTIE 2005,    Arad,  Arad"},
        {"15.13.2005", "15 13 2005,    Arad,  Arad"},
        {"01.01.2006", "1 IANUARIE 2006,    Arad,  Arad"},
        {"31.12.2004", "31 DECEMBRIE 2004,    Arad,  Arad"},
        {"09.08.2004", "9 AUGUST 2004,    Arad,  Arad"},
    };
    for (const auto& c : cases) EXPECT_EQ(port::birthSentence(c.date, "Arad", "Arad", "ALBU ANA"), c.text) << c.date;
    EXPECT_EQ(port::birthSentence("07.03.2005", "", "", "ALBU ANA"), "7 MARTIE 2005,    ,  ");
}

TEST(PortfolioPageTexts, ABirthDateWithoutADayStopsTheFillNamingTheStudent)
{
    // The day must be two digits at the start: "7.03.2005" fails like the empty text, since its
    // first two characters are "7.".
    for (const char* date : {"", "x7.03.2005", "7.03.2005", "..2005"}) {
        try {
            port::birthSentence(date, "Arad", "Arad", "ALBU ANA");
            // Reached only when no exception came, which is the failure here.
            ADD_FAILURE() << date;
        } catch (const data::DataError& e) {
            EXPECT_TRUE(e.message().contains("ALBU ANA")) << e.message().toStdString();
        }
    }
}

TEST(PortfolioPageTexts, ThePortfolioNumberAndItsDateWhateverTheLocale)
{
    // The process-wide default is kept and put back at the end, or later tests would run under the
    // US locale set here to show that the date keeps its dd.MM.yyyy form.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(port::portfolioNumber("123", QDate(2024, 3, 7)), "Nr. 123 din 07.03.2024");
    EXPECT_EQ(port::portfolioNumber("", QDate(2024, 3, 7)), "Nr. _______ din 07.03.2024");
    EXPECT_EQ(port::portfolioNumber("123", QDate()), "Nr. 123 din ");
    EXPECT_EQ(port::portfolioNumber("", QDate()), "Nr. _______ din ");
    QLocale::setDefault(before);
}

}  // namespace vel::test
