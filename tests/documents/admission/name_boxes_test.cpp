// The boxes of the admission papers: the first name by words over two rows of
// 13 boxes, marks in four boxes, the father's initials, the letter-spaced
// ministry and the registration date, whatever the machine's locale.

#include <gtest/gtest.h>

#include <QLocale>

#include "documents/admission/name_boxes.h"
#include "platform/report/layout.h"

namespace vel::test {

using namespace vel::admission;

namespace {

// 26 boxes as one text, row 1 then row 2, a box that prints nothing (empty
// or a blank) as "_".
std::string shown(const QStringList& boxes)
{
    QString s;
    for (const QString& b : boxes) s += b.trimmed().isEmpty() ? QStringLiteral("_") : b;
    return s.toStdString();
}

std::string rows(const QString& row1, const QString& row2)
{
    auto pad = [](QString r) {
        r.replace(QLatin1Char(' '), QLatin1Char('_'));
        return r.leftJustified(kNameRowBoxes, QLatin1Char('_'));
    };
    return (pad(row1) + pad(row2)).toStdString();
}

// As typed: one character per box, blanks and hyphens in their own box.
std::string asTyped(const QString& name) { return rows(name.left(13), name.mid(13, 13)); }

}  // namespace

TEST(AdmissionNameBoxes, TheFirstNameByWordsOverTwoRows)
{
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"", rows("", "")},
        // One word: as typed, running on from the first row into the second.
        {"ALEXANDRA", rows("ALEXANDRA", "")},
        {"MARIAGABRIELAIOANA", rows("MARIAGABRIELA", "IOANA")},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", rows("ABCDEFGHIJKLM", "NOPQRSTUVWXYZ")},
        {" ANA", rows("_ANA", "")},
        // Two words always on two rows; a hyphen or a doubled blank is one cut.
        {"ANA MARIA", rows("ANA", "MARIA")},
        {"ANA-MARIA", rows("ANA", "MARIA")},
        {"  ANA  MARIA ", rows("ANA", "MARIA")},
        {"ANA - MARIA", rows("ANA", "MARIA")},
        // A word of 14 letters: as typed.
        {"ANA MAXIMILIANUSXY", asTyped("ANA MAXIMILIANUSXY")},
        // Three words.
        {"CONSTANTINA ELENA MARIA", rows("CONSTANTINA", "ELENA MARIA")},
        {"ANA MARIA ELENA", rows("ANA MARIA", "ELENA")},
        {"MAXIMILIANUSXY ANA EVA", asTyped("MAXIMILIANUSXY ANA EVA")},
        // Four words: two and two, three and one, one and three.
        {"IO ANA DANA ALIN", rows("IO ANA", "DANA ALIN")},
        {"ANA EVA IO MAXIMILIANUS", rows("ANA EVA IO", "MAXIMILIANUS")},
        {"ABCDEFGHIJKLM ANA EVA ION", rows("ABCDEFGHIJKLM", "ANA EVA ION")},
        // Three words filling row 2 whole: by words, not as typed (which
        // would push the last letter out of the boxes).
        {"ABCDEFGHIJKLM ANA EVA MARIN", rows("ABCDEFGHIJKLM", "ANA EVA MARIN")},
        // Five words.
        {"GABRIELA ANA EVA IO IA", rows("GABRIELA ANA", "EVA IO IA")},
        {"IO IA EVA ANA MARIA", rows("IO IA EVA", "ANA MARIA")},
        {"IO IA EVA ANA MAXIMILIANUS", rows("IO IA EVA ANA", "MAXIMILIANUS")},
        {"MAXIMILIANUSX IO IA EV AN", rows("MAXIMILIANUSX", "IO IA EV AN")},
        // Six words and more: as typed, every letter that fits.
        {"IO IA EVA ANA DAN ION", asTyped("IO IA EVA ANA DAN ION")},
        // No words at all: as typed.
        {" - ", rows("_-_", "")},
        // Letters with diacritics take one box each; the case is kept.
        {"ştefania ţuţu", rows("ştefania", "ţuţu")},
        {"S\u0326TEFAN", rows("ȘTEFAN", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(nameBoxes(QString::fromUtf8(c.name))), c.expected);
    }
    EXPECT_EQ(shown(nameByCharacters("ANA MARIA")), asTyped("ANA MARIA"));
    EXPECT_EQ(nameWords("-ANA--MARIA ELENA-"), (QStringList{"ANA", "MARIA", "ELENA"}));
}

TEST(AdmissionNameBoxes, TheOperationsWriteAllTwentySixBoxesOfTheLayout)
{
    report::Layout l;
    report::DesignPage& page = l.addPage(report::PageSetup::a4(report::Orientation::Portrait));
    for (int k = 1; k <= kNameBoxes; ++k)
        page.items.push_back(report::Item::charBox(QStringLiteral("p%1").arg(k), 0, 0, 4.5, 4.5, QStringLiteral("X")));
    AsazaPrenumeInCasute(l, "ANA MARIA");
    EXPECT_EQ(l.at("p1").text, "A");
    EXPECT_EQ(l.at("p4").text, "");  // no sample letter is left
    EXPECT_EQ(l.at("p14").text, "M");
    EXPECT_EQ(l.at("p26").text, "");
    ScriePrenumeInCasute(l, "ANA MARIA");
    EXPECT_EQ(l.at("p4").text, " ");
    EXPECT_EQ(l.at("p14").text, "");
}

TEST(AdmissionNameBoxes, MarksInFourBoxesAroundTheComma)
{
    struct Case {
        const char* shown;
        bool blankZero;
        std::array<QString, 4> boxes;
    } cases[] = {
        {"9,50", true, {"", "9", "5", "0"}},
        {"10,00", true, {"1", "0", "0", "0"}},
        {"5,07", true, {"", "5", "0", "7"}},
        {"0,00", true, {"", "", "", ""}},
        {"0,00", false, {"", "0", "0", "0"}},
        {"", true, {"", "", "", ""}},
        {"", false, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.blankZero ? " blank zero" : ""));
        EXPECT_EQ(markBoxes(c.shown, c.blankZero), c.boxes);
    }
}

TEST(AdmissionNameBoxes, FatherInitialsLetterSpacingAndTheAnnexDate)
{
    struct Initials {
        const char* it;
        std::array<QString, 2> boxes;
    } initials[] = {
        {"V.", {"V", ""}},   {"V.M.", {"V", "M"}}, {"VM", {"V", "M"}}, {"V. M.", {"V", "M"}},
        {"", {"", ""}},      {" . ", {"", ""}},     {"Ş.Ţ.", {"Ş", "Ţ"}}, {"V.M.I.", {"V", "M"}},
    };
    for (const Initials& c : initials) EXPECT_EQ(fatherInitials(QString::fromUtf8(c.it)), c.boxes) << c.it;

    EXPECT_EQ(letterSpaced("MINISTERUL EDUCAŢIEI"), "M I N I S T E R U L   E D U C A Ţ I E I ");
    EXPECT_EQ(letterSpaced(""), "");

    // The date reads the same whatever the machine's locale says.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Date {
        const char* text;
        QDate date;
        std::optional<int> year;
    } dates[] = {
        {"05.03.2015", QDate(2015, 3, 5), 2015},
        {"15.06.2024", QDate(2024, 6, 15), 2024},
        {"5.3.2015", QDate(2015, 3, 5), 2015},  // the year from the date, not from characters 7 to 10
        {" 05.03.2015 ", QDate(2015, 3, 5), 2015},
        {"", QDate(), std::nullopt},
        {"31.02.2015", QDate(), 2015},  // no such day, but the year reads
        {"03/05/2015", QDate(), 2015},  // not a date, but its year stands where it should
        {"ieri", QDate(), std::nullopt},
        {"05.03.15", QDate(), std::nullopt},  // a year of two digits is no school year
    };
    for (const Date& c : dates) {
        SCOPED_TRACE(c.text);
        const std::optional<QDate> d = annexDate(c.text);
        EXPECT_EQ(d.has_value(), c.date.isValid());
        if (d) {
            EXPECT_EQ(*d, c.date);
        }
        EXPECT_EQ(annexYear(c.text), c.year);
    }
    QLocale::setDefault(before);
}

}  // namespace vel::test
