#include <gtest/gtest.h>

#include "printing/text_helpers.h"
#include "printing/text_rules.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::printing;

namespace {
const QString nbsp = QString(QChar(0x00A0));
}

TEST(TextHelpers, MarksInFiguresAndWords)
{
    struct Case {
        qint64 hundredths;
        QString one, two;
    } cases[] = {
        {1000, "10 (zece)", "10 (zece)"},
        {950, "9,50 (nouă" + nbsp + "50%)", "9,50\r\n(nouă 50%)"},
        {999, "9,99 (nouă" + nbsp + "99%)", "9,99\r\n(nouă 99%)"},
        {700, "7,00 (şapte" + nbsp + "00%)", "7,00\r\n(şapte 00%)"},
        {500, "5,00 (cinci" + nbsp + "00%)", "5,00\r\n(cinci 00%)"},
        {605, "6,05 (şase" + nbsp + "05%)", "6,05\r\n(şase 05%)"},
        {100, "1,00 (unu" + nbsp + "00%)", "1,00\r\n(unu 00%)"},
        {0, "0,00 (zero" + nbsp + "00%)", "0,00\r\n(zero 00%)"},
        // Outside 0 to 10 the words would name a wrong mark: the figures alone.
        {1050, "10,50", "10,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hundredths);
        EXPECT_EQ(NotaInLitere(Mark::fromHundredths(c.hundredths)), c.one);
        EXPECT_EQ(NotaInLitere2(Mark::fromHundredths(c.hundredths)), c.two);
    }
}

TEST(TextHelpers, MarksInWordsOfTheDocumentsThatWriteTenOrWholeMarksTheirOwnWay)
{
    using printing::Ten;
    using printing::Whole;
    struct Case {
        qint64 hundredths;
        Ten ten;
        Whole whole;
        QString text;
    } cases[] = {
        {1000, Ten::Upper, Whole::AsDecimals, "10 (ZECE)"},
        {1000, Ten::Lower, Whole::AsWord, "10 (zece)"},
        {700, Ten::Upper, Whole::AsWord, "7 (şapte)"},
        {100, Ten::Upper, Whole::AsWord, "1 (unu)"},
        {950, Ten::Upper, Whole::AsWord, "9,50 (nouă" + nbsp + "50%)"},
        // Zero is no whole mark of the scale: it keeps its decimals.
        {0, Ten::Upper, Whole::AsWord, "0,00 (zero" + nbsp + "00%)"},
    };
    for (const Case& c : cases) EXPECT_EQ(NotaInLitere(Mark::fromHundredths(c.hundredths), c.ten, c.whole), c.text) << c.hundredths;
}

TEST(TextHelpers, MarksFromStoredValuesAreTheDecimalsMeant)
{
    struct Case {
        double stored;
        qint64 hundredths;
    } cases[] = {
        {9.5, 950}, {9.99, 999}, {10.0, 1000}, {7.0, 700},
        // 9.945 is kept as 9.94499…; single precision printed it as 9,94.
        {9.945, 995}, {8.125, 813}, {0.005, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Mark::fromDouble(c.stored).hundredths(), c.hundredths) << c.stored;

    EXPECT_EQ(Mark::parse("9,5")->hundredths(), 950);
    EXPECT_EQ(Mark::parse(" 10 ")->hundredths(), 1000);
    EXPECT_EQ(Mark::parse("8.07")->hundredths(), 807);
    EXPECT_FALSE(Mark::parse("9,555").has_value());
    EXPECT_FALSE(Mark::parse("zece").has_value());
    EXPECT_FALSE(Mark::parse("").has_value());
}

TEST(TextHelpers, DigitWords)
{
    EXPECT_EQ(cifre_in_litere(), QStringList({"zero", "unu", "doi", "trei", "patru", "cinci", "şase", "şapte",
                                              "opt", "nouă"}));
}

TEST(TextHelpers, MonthsOfTheSchoolYearAndOfTheCalendar)
{
    const QStringList calendar = {"IANUARIE", "FEBRUARIE", "MARTIE",     "APRILIE",   "MAI",       "IUNIE",
                                  "IULIE",    "AUGUST",    "SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE"};
    const QStringList school = {"SEPTEMBRIE", "OCTOMBRIE", "NOIEMBRIE", "DECEMBRIE", "IANUARIE", "FEBRUARIE",
                                "MARTIE",     "APRILIE",   "MAI",       "IUNIE",     "IULIE",    "AUGUST"};
    for (int m = 1; m <= 12; ++m) {
        const QString two = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(NumeLuna(two), calendar[m - 1]);
        EXPECT_EQ(LunaAnScolar(two), school[m - 1]);
        EXPECT_EQ(NumarLuna(calendar[m - 1]), two);
    }
    for (const QString bad : {"13", "1", "00", "", "ab", " 1"}) {
        EXPECT_EQ(NumeLuna(bad), "LUNA") << bad.toStdString();
        EXPECT_EQ(LunaAnScolar(bad), "LUNA") << bad.toStdString();
    }
    for (const QString bad : {"Mai", "mai", "IAN", "", "LUNA"}) EXPECT_EQ(NumarLuna(bad), "00") << bad.toStdString();
}

TEST(TextHelpers, BirthYearFromEveryCenturyDigit)
{
    struct Case {
        const char* cnp;
        const char* year;
    } cases[] = {
        {"1850230123456", "1985"}, {"2990101123456", "1999"}, {"3850230123456", "1885"},
        {"4120515123456", "1812"}, {"5050230123456", "2005"}, {"6101112123456", "2010"},
        {"7850230123456", "1985"}, {"8990230123456", "1999"}, {"9850230123456", "ANUL85"},
        {"0990230123456", "ANUL99"}, {"X850230123456", "ANUL85"},
    };
    for (const Case& c : cases) {
        const QString cnp = QString::fromLatin1(c.cnp);
        EXPECT_EQ(AnNastereDinCnp(cnp.mid(1, 2), cnp.left(1)), c.year) << c.cnp;
    }
}

TEST(TextHelpers, SplitPositions)
{
    struct Case {
        const char* what;
        QString text;
        int limit;
        double tenths;
        int pozitia, pozitia1, liniuta;
    } cases[] = {
        // 11 characters, blank at 4: probes from 6, then 5 and 7, then 4.
        {"two words", "ABC DEFGHIJ", 10, 5, 3, 3, 3},
        {"shorter than the limit", "ABC DEF", 10, 5, 7, 7, 7},
        {"no separator", "ABCDEFGHIJKL", 5, 5, 12, 12, 12},
        // Hyphen at 5, limit 6, tenths 3: s = 3; the left probe reaches 1 and
        // the right one goes on to the hyphen, which stays on the first line.
        {"hyphen", "ABCD-EFGHI", 6, 3, 10, 10, 5},
        // Blanks at 3 and 8 of 10: at equal distance the left one wins.
        {"left wins a tie", "AB DEFG IJ", 6, 5, 2, 2, 2},
        {"line feed splits Pozitia1 only", "ABCD\nFGHIJ", 6, 5, 10, 4, 4},
        // A separator in the last position never splits.
        {"blank at the end", "ABCDEFGHI ", 6, 5, 10, 10, 10},
        // The search starts near a third: the blank at 4 is found before the one at 8.
        {"start at a tenth", "ABC EFG IJKL", 6, 3, 7, 3, 3},
        // From 4: the hyphen at 3 and the blank at 5 are found on one step.
        {"hyphen and blank on one step, left decides", "AB-D EFGHIJ", 6, 4, 4, 4, 3},
        // From 19 of 20 the right probe is at the end at once: the left one
        // goes on alone; a hyphen in the last position does not split.
        {"left probe goes on alone", "ABC DEFGHIJKLMNOPQRS", 6, 9.6, 3, 3, 3},
        {"hyphen at the end", "ABCDEFGHIJKLMNOPQRS-", 6, 9.6, 20, 20, 20},
        // A start before the first character begins at it.
        {"start below one", "ABCDEF GHI", 6, 0.5, 6, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TmainTextSplit::Pozitia(c.text, c.limit), c.pozitia);
        EXPECT_EQ(TmainTextSplit::Pozitia1(c.text, c.limit, c.tenths), c.pozitia1);
        EXPECT_EQ(TmainTextSplit::Pozitia1_liniuta(c.text, c.limit, c.tenths), c.liniuta);
    }
}

TEST(TextRules, MarksInWordsOfTheDocumentsWithTheirOwnWording)
{
    struct Case {
        double value;
        MarkWording wording;
        QString text;
    } cases[] = {
        {10, MarkWording::OrdinaryBlank, "10 (zece)"},
        // Rounded half away from zero first: what formats as ten is ten.
        {9.996, MarkWording::OrdinaryBlank, "10 (zece)"},
        {9.995, MarkWording::OrdinaryBlank, "10 (zece)"},
        {9.994, MarkWording::OrdinaryBlank, "9,99 (nouă 99%)"},
        {9.5, MarkWording::OrdinaryBlank, "9,50 (nouă 50%)"},
        {7.25, MarkWording::OrdinaryBlank, "7,25 (şapte 25%)"},
        {5, MarkWording::OrdinaryBlank, "5,00 (cinci 00%)"},
        {0, MarkWording::OrdinaryBlank, "0,00 (zero 00%)"},
        // Whole marks in figures alone, ten too; the rest with their words.
        {10, MarkWording::WholeInFigures, "10"},
        {9, MarkWording::WholeInFigures, "9"},
        {1, MarkWording::WholeInFigures, "1"},
        // An average just under ten that rounds to 10,00 is ten, not a word for "1".
        {9.996, MarkWording::WholeInFigures, "10"},
        {9.56, MarkWording::WholeInFigures, "9,56 (nouă" + nbsp + "56%)"},
        {7.5, MarkWording::WholeInFigures, "7,50 (şapte" + nbsp + "50%)"},
        {0, MarkWording::WholeInFigures, "0,00 (zero" + nbsp + "00%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotaInLitere(Mark::fromDouble(c.value), c.wording), c.text) << c.value << " " << int(c.wording);
}

TEST(TextRules, NamesComparedWithEitherSpellingOfSAndT)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"ÎNVĂŢĂTOR-EDUCATOARE", "ÎNVĂȚĂTOR-EDUCATOARE", true},  // cedilla / comma below
        {"şcoală", "școală", true},
        {"TEHNICIAN", "TEHNICIAN", true},
        {"TEHNICIAN", "Tehnician", false},  // otherwise exact
        {"TEOLOGIC", "TEOLOGIC ", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameRo(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(TextRules, TwoLinesAtASplitPosition)
{
    struct Case {
        const char* text;
        int p;
        bool hyphenStays;
        const char* first;
        const char* second;
    } cases[] = {
        {"POPESCU ANA", 11, false, "POPESCU ANA", ""},  // no split
        {"POPESCU ANA", 7, false, "POPESCU", "ANA"},
        {"TEHNICIAN\nHOTELIER", 9, false, "TEHNICIAN", "HOTELIER"},
        {"POPESCU-IONESCU ANA", 8, true, "POPESCU-", "IONESCU ANA"},
        // The hyphen stays only where the split routine keeps it.
        {"POPESCU-IONESCU ANA", 8, false, "POPESCU-", "ONESCU ANA"},
        {"POPESCU ANA", 7, true, "POPESCU", "ANA"},
        {"", 0, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TwoLines l = twoLines(QString::fromUtf8(c.text), c.p, c.hyphenStays);
        EXPECT_EQ(l.first, QString::fromUtf8(c.first));
        EXPECT_EQ(l.second, QString::fromUtf8(c.second));
    }
}

}  // namespace vel::test
