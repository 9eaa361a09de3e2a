// The tuition receipts' arithmetic and print: the sum in words across the
// whole range, the sum in figures, the arrears from the fee terms (discount,
// penalty, no deadline, every receipt counted, a bad date changing
// nothing), the numbers left without a receipt, and the two-copy receipt
// read back from the PDF, cancelled or not.

#include <gtest/gtest.h>

#include "page_check.h"

#include "datamodel/dm_fixture.h"
#include "documents/level5/R_chitante.h"
#include "documents/level5/chitante_calc.h"
#include "documents/placement_probe.h"
#include "pdf_probe.h"

namespace vel::test {

using namespace vel::level5;
using namespace vel::report;

// The words end in a blank, which is why the receipt further down shows two blanks between them
// and "RON". Zero has no word at all, only an empty text.
TEST(Receipts, TheSumInWordsCoversTheWholeRange)
{
    // The forms depend on what follows. 12 alone is "DOISPREZECE" but "DOUĂSPREZECE" before "MII";
    // 21 ends in "UNU" alone and before "MILIOANE", but in "UNA" before "DE MII". "DE" goes by the
    // last two digits of the group: 100000 takes it, 105000 does not.
    const struct {
        qint64 lei;
        const char* words;
    } cases[] = {
        {0, ""},
        {1, "UNU "},
        {2, "DOI "},
        {7, "ŞAPTE "},
        {10, "ZECE "},
        {12, "DOISPREZECE "},
        {15, "CINCISPREZECE "},
        {20, "DOUĂZECI "},
        {21, "DOUĂZECI ŞI UNU "},
        {100, "O SUTĂ "},
        {105, "O SUTĂ ŞI CINCI "},
        {115, "O SUTĂ CINCISPREZECE "},
        {1000, "O MIE "},
        {1001, "O MIE ŞI UNU "},
        {1350, "O MIE TREI SUTE CINCIZECI "},
        {2000, "DOUĂ MII "},
        {2015, "DOUĂ MII CINCISPREZECE "},
        {5000, "CINCI MII "},
        {10000, "ZECE MII "},
        {10500, "ZECE MII CINCI SUTE "},
        {12000, "DOUĂSPREZECE MII "},
        {21000, "DOUĂZECI ŞI UNA DE MII "},
        {22000, "DOUĂZECI ŞI DOUĂ DE MII "},
        {40020, "PATRUZECI DE MII DOUĂZECI "},
        {99999, "NOUĂZECI ŞI NOUĂ DE MII NOUĂ SUTE NOUĂZECI ŞI NOUĂ "},
        // Beyond five digits every digit is read.
        {100000, "O SUTĂ DE MII "},
        {123456, "O SUTĂ DOUĂZECI ŞI TREI DE MII PATRU SUTE CINCIZECI ŞI ŞASE "},
        {105000, "O SUTĂ ŞI CINCI MII "},
        {1000000, "UN MILION "},
        {2000000, "DOUĂ MILIOANE "},
        {1250000, "UN MILION DOUĂ SUTE CINCIZECI DE MII "},
        {21000005, "DOUĂZECI ŞI UNU DE MILIOANE ŞI CINCI "},
        {3000000000LL, "TREI MILIARDE "},
    };
    for (const auto& c : cases) {
        const QString words = amountInWords(c.lei);
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.lei;
        // "ŞI" joins a lone unit to something before it, as in "O SUTĂ ŞI CINCI", so it can never
        // open the text. "ŞAPTE" passes this check because its second letter differs.
        EXPECT_FALSE(words.startsWith(QStringLiteral("ŞI"))) << c.lei;
    }
}

TEST(Receipts, TheSumInFiguresShowsItsDecimalsOnlyWhenThereAreAny)
{
    // The sums go in as lei and are turned into whole bani before printing. 1350.5 drops the last
    // zero of its bani, while 1350.05 has to keep the zero before the 5. 19.99 has no exact binary
    // form, so cutting the product by 100 instead of rounding it could lose a ban.
    const struct {
        double lei;
        const char* text;
    } cases[] = {{1350, "1350"}, {1350.5, "1350,5"}, {1350.05, "1350,05"}, {0, "0"}, {0.1, "0,1"},
                 {123456.78, "123456,78"}, {19.99, "19,99"}};
    for (const auto& c : cases) EXPECT_EQ(amountInDigits(baniFromLei(c.lei)), c.text) << c.lei;
}

// A receipt is taken off the rest after the penalty has been added. For "two months late", 150000
// - 100000 leaves 50000, twice 2 percent adds 2000, and the second receipt of 20000 brings 52000
// down to 32000.
TEST(Receipts, TheArrearsFromTheFeeTermsAndEveryReceipt)
{
    struct Case {
        const char* what;
        // The braces hold, in order, the first deadline, the second deadline, the penalty in
        // percent for a month, the full fee and the discount, the last two in bani.
        FeeTerms terms;
        QList<ReceiptLine> receipts;
        // No value and 0 are different answers: 0 says that everything is paid, no value says that
        // there is no new figure to put in place of the stored one.
        std::optional<qint64> rest;  // bani
    } cases[] = {
        {"paid in full by the first deadline: the discount too",
         {"15.10.2023", "", 0, 150000, 15000}, {{"10.10.2023", 135000, "A 0001"}}, 0},
        {"the same receipt of 1000", {"15.10.2023", "", 0, 150000, 15000}, {{"10.10.2023", 100000, "A 0001"}}, 50000},
        {"the full sum a day late: no discount", {"15.10.2023", "", 0, 150000, 15000},
         {{"16.10.2023", 135000, "A 0001"}}, 15000},
        {"a ban short of the full sum: no discount", {"15.10.2023", "", 0, 150000, 15000},
         {{"10.10.2023", 134999, "A 0001"}}, 15001},
        {"an undated first receipt counts as in time", {"15.10.2023", "", 0, 150000, 15000},
         {{"", 135000, "A 0001"}}, 0},
        {"no deadline: no discount, no penalty", {"", "", 2, 150000, 15000},
         {{"10.10.2023", 135000, "A 0001"}, {"20.05.2024", 10000, "A 0002"}}, 5000},
        {"two months late before the second receipt", {"15.10.2023", "15.03.2024", 2, 150000, 0},
         {{"10.10.2023", 100000, "A 0001"}, {"20.05.2024", 20000, "A 0002"}}, 32000},
        {"late, but in the deadline's month: no penalty", {"", "15.03.2024", 2, 150000, 0},
         {{"10.10.2023", 100000, "A 0001"}, {"25.03.2024", 20000, "A 0002"}}, 30000},
        {"across the new year: one month", {"", "15.12.2023", 2, 150000, 0},
         {{"10.10.2023", 100000, "A 0001"}, {"10.01.2024", 20000, "A 0002"}}, 31000},
        {"a late first receipt: the penalty after its payment", {"15.10.2023", "", 2, 150000, 0},
         {{"20.12.2023", 50000, "A 0001"}}, 104000},
        {"the penalty deadline is the first when there is no second", {"15.10.2023", "", 3, 100000, 0},
         {{"01.10.2023", 50000, "A 0001"}, {"01.12.2023", 10000, "A 0002"}}, 43000},
        {"a half percent goes to the even whole one", {"", "15.03.2024", 2.5, 100000, 0},
         {{"10.03.2024", 50000, "A 0001"}, {"20.04.2024", 0, "A 0002"}}, 51000},
        {"a penalty rounds to the ban", {"", "15.03.2024", 3, 100018, 0},
         {{"10.03.2024", 33334, "A 0001"}, {"20.04.2024", 0, "A 0002"}}, 68685},
        {"a fourth and fifth receipt count like the second and third", {"", "", 0, 150000, 0},
         {{"01.10.2023", 30000, "A 0001"},
          {"01.11.2023", 30000, "A 0002"},
          {"01.12.2023", 30000, "A 0003"},
          {"01.01.2024", 30000, "A 0004"},
          {"01.02.2024", 30000, "A 0005"}},
         0},
        {"no receipts: the stored rest stays", {"15.10.2023", "", 2, 150000, 0}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Balance b = computeRest(c.terms, c.receipts);
        // The case without receipts passes here too: having nothing to count is not an error,
        // though it gives no rest either.
        EXPECT_EQ(b.error, "");
        EXPECT_EQ(b.rest, c.rest);
    }
    // The payment date comes first and the deadline second. Calendar months are counted, not days:
    // 15 December to 10 January is 26 days but one month, while 15 to 25 March is none.
    EXPECT_EQ(monthsOfDelay("10.01.2024", "15.12.2023"), 1);
    EXPECT_EQ(monthsOfDelay("25.03.2024", "15.03.2024"), 0);
    EXPECT_EQ(monthsOfDelay("20.05.2024", "15.03.2024"), 2);
}

TEST(Receipts, ADateThatIsNoDateIsNamedAndChangesNothing)
{
    // A receipt is named by its series and number, a deadline by its instalment. The bad dates
    // fail in different ways: 31 November does not exist, 32 is no day, 13 is no month, and one
    // holds letters.
    const struct {
        FeeTerms terms;
        QList<ReceiptLine> receipts;
        const char* named;
    } cases[] = {
        {{"15.10.2023", "", 0, 150000, 0}, {{"10.10.2023", 1000, "A 0001"}, {"31.11.2023", 1000, "A 0002"}}, "A 0002"},
        {{"15.10.2023", "", 0, 150000, 0}, {{"ab.cd.efgh", 1000, "B 0007"}}, "B 0007"},
        {{"32.10.2023", "", 0, 150000, 0}, {{"10.10.2023", 1000, "A 0001"}}, "tranşa 1"},
        {{"", "15.13.2023", 0, 150000, 0}, {{"10.10.2023", 1000, "A 0001"}}, "tranşa 2"},
    };
    for (const auto& c : cases) {
        const Balance b = computeRest(c.terms, c.receipts);
        // The first case has a good receipt before the bad one, and still no partial rest may come
        // out.
        EXPECT_FALSE(b.rest.has_value());
        EXPECT_TRUE(b.error.contains(QString::fromUtf8(c.named))) << b.error.toStdString();
    }
    // The mask's blanks are an empty date.
    EXPECT_EQ(computeRest({"__.__.____", "  .  .    ", 2, 100000, 0}, {{"__/__/____", 1000, "A 0001"}}).rest, 99000);
}

// Gaps are sought between neighbouring receipts of one series. An unreadable number breaks the
// chain: with 0001, 00x3, 0005 and 0008 only 0006 and 0007 are reported, and 0002 to 0004 are not.
// The missing numbers keep their four digits, so 0999 is followed by 1000.
TEST(Receipts, TheUnassignedNumbersLieWithinEachSeries)
{
    using R = ReceiptNumber;
    const struct {
        const char* what;
        QList<R> receipts;
        QList<R> missing;
    } cases[] = {
        {"gaps within two series",
         {{"A", "0001"}, {"A", "0002"}, {"A", "0005"}, {"B", "0001"}, {"B", "0003"}},
         {{"A", "0003"}, {"A", "0004"}, {"B", "0002"}}},
        {"nothing before the first, after the last or between series",
         {{"A", "0004"}, {"A", "0006"}, {"B", "0009"}, {"C", "0002"}}, {{"A", "0005"}}},
        {"one receipt", {{"A", "0003"}}, {}},
        {"none", {}, {}},
        {"a number that is no number is passed over",
         {{"A", "0001"}, {"A", "00x3"}, {"A", "0005"}, {"A", "0008"}}, {{"A", "0006"}, {"A", "0007"}}},
        {"up to four digits and beyond", {{"D", "0998"}, {"D", "1001"}}, {{"D", "0999"}, {"D", "1000"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(unassignedNumbers(c.receipts), c.missing) << c.what;
}

namespace {

// Plain tests build this as a local object, because GoogleTest does not let TEST and TEST_F share
// one suite name, here "Receipts".
struct ReceiptPrint : DmRulesFixture {
    ReceiptPrint()
    {
        // The school's address and telephone reach the receipt from these settings, while its name
        // is handed to BuildReceipt by each test.
        d.t_diverse.open();
        set({{"adr scoala", "STR. MARE 1, CRAIOVA"}, {"tel", "0251123456"}});
    }
};

// These are the items of the upper copy; the lower copy's have the same names with "1" added. The
// order is that of the texts in the next test, which pairs the two lists by index, so a new item
// needs the same place in both and a higher loop count.
const char* const kData[] = {"scoala", "adresa", "telefon", "seria", "nr", "data", "dela",
                             "rc",     "cui",    "adr",     "suma",  "adica", "repr"};

}  // namespace

TEST(Receipts, BothCopiesOnTheirPlacesInThePdf)
{
    ReceiptPrint f;
    ReceiptText r;
    r.serie = "B";
    r.nr = "0042";
    r.data = "12.10.2023";
    r.dela = "POPESCU ANA";
    r.regcom = "J16/123/2001";
    r.cui = "2850230123456";
    r.adresa = "STR. MICA 2";
    r.repr = "TAXA DE SCOLARIZARE TRANSA 1";
    r.suma = baniFromLei(1350.5);
    const printing::FillResult filled = BuildReceipt(f.d, "SCOALA POSTLICEALA", r);
    const Layout& l = *filled.layout;
    // The sum in words covers the whole lei only: 1350.5 prints its 50 bani in the figures and not
    // in the words.
    const QString texts[] = {"SCOALA POSTLICEALA", "STR. MARE 1, CRAIOVA", "Tel./Fax: 0251123456", "Seria B",
                             "Nr. 0042", "Data 12.10.2023", "POPESCU ANA", "J16/123/2001", "2850230123456",
                             "STR. MICA 2", "1350,5 RON", "O MIE TREI SUTE CINCIZECI  RON",
                             "TAXA DE SCOLARIZARE TRANSA 1"};
    // The places come from the untouched design and the texts from the filled layout, so an item
    // moved while filling would be found away from its expected place.
    const Layout design = Tchitante();
    QList<Expected> expected;
    for (int i = 0; i < 13; ++i) {
        const QString upper = kData[i], lower = upper + "1";
        EXPECT_EQ(l.item(upper)->text, texts[i]) << kData[i];
        EXPECT_EQ(l.item(lower)->text, texts[i]) << kData[i];
        for (const QString& n : {upper, lower}) {
            const Item& it = *design.item(n);
            // Item places are measured from inside the page margin, so 10 mm are added on both
            // axes to get the place on the printed page.
            expected << expectation(design, n, texts[i], QPointF(10 + it.left, 10 + it.top));
        }
        // The lower copy stands 143.9 mm (its frame 147 mm) under the upper one.
        EXPECT_NEAR(design.item(lower)->top - design.item(upper)->top, 143.9, 0.1) << kData[i];
    }
    // The two marks carry the cancelled text and must stay hidden on a valid receipt.
    for (const char* mark : {"QRLabel1", "QRLabel2"}) EXPECT_FALSE(l.item(mark)->printed());
    TempDir dir;
    const QString pdf = pdfOf(filled, dir, "chitanta.pdf");
    const PdfText read = pdfText(pdf);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // The page count is asserted, not just expected, because the next check reads the first page.
    ASSERT_EQ(read.pages.size(), 1);
    EXPECT_NEAR(read.pages[0].width(), 210, 0.5);
    const Tokens tokens(read);
    for (const Expected& e : expected)
        EXPECT_LT(distance(tokens, e), 0.5) << e.item.toStdString() << ": " << e.text.toStdString();
}

// Both copies of a receipt written long (a national college, a long name
// and address, a sum of five figures) come out whole on the page.
TEST(Receipts, BothCopiesAreWholeWrittenLong)
{
    ReceiptPrint f;
    // A national college in the town with the longest name, its address and
    // telephone as long as the settings hold them; a payer with a long name
    // and address.
    f.set({{"adr scoala", "CALEA TRANSILVANIEI NR. 112, CÂMPULUNG MOLDOVENESC"}, {"tel", "0230-311234/12"}});
    ReceiptText r;
    r.serie = "B";
    r.nr = "0042";
    r.data = "12.10.2023";
    r.dela = "ŞTEFĂNESCU-ŢĂRAN ANA-IOANA";
    r.regcom = "J07/1234/2001";
    r.cui = "2850230123456";
    r.adresa = "STR. CALEA NAŢIONALĂ NR. 112, BL. A3, SC. B, ET. 4, AP. 14, CÂMPULUNG MOLDOVENESC, JUD. SUCEAVA";
    r.repr = "TAXA DE ŞCOLARIZARE, TRANŞA A DOUA";
    r.suma = baniFromLei(12345.67);
    const printing::FillResult filled =
        BuildReceipt(f.d, "COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC", r);
    // The faults are looked for in the prepared pages, which need the bindings as well as the
    // filled layout.
    const report::PreparedReport pages = report::prepare(*filled.layout, filled.bindings);
    keepPdf(pages, QStringLiteral("receipt"));
    const QStringList faults = reportFaults(pages, Paper::Plain);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST(Receipts, ACancelledReceiptPrintsItsNumberUnderTheMarks)
{
    ReceiptPrint f;
    // A cancelled receipt is made from its series and number alone; the payer, the date and the
    // sum have no source here.
    const printing::FillResult filled = BuildReceipt(f.d, "SCOALA POSTLICEALA", cancelledReceipt("A", "0003"));
    const Layout& l = *filled.layout;
    for (const char* item : {"seria", "seria1"}) EXPECT_EQ(l.item(item)->text, "Seria A");
    for (const char* item : {"nr", "nr1"}) EXPECT_EQ(l.item(item)->text, "Nr. 0003");
    // These items lose their fixed parts too: the date has no "Data " and the sums have no " RON",
    // unlike the blank receipt at the end of this test.
    for (const char* item : {"data", "dela", "rc", "cui", "adr", "suma", "adica", "repr"})
        for (const QString& n : {QString(item), QString(item) + "1"}) EXPECT_EQ(l.item(n)->text, "") << item;
    EXPECT_EQ(l.item("scoala1")->text, "SCOALA POSTLICEALA");
    TempDir dir;
    const PdfText read = pdfText(pdfOf(filled, dir, "anulata.pdf"));
    ASSERT_TRUE(read.error.isEmpty());
    const Layout design = Tchitante();
    const Tokens tokens(read);
    for (const char* mark : {"QRLabel2", "QRLabel1"}) {
        const Item& it = *design.item(mark);
        EXPECT_TRUE(l.item(mark)->printed());
        // The marks are sought in the PDF as well, since a visible item in the layout does not
        // prove that its text was drawn in its place.
        EXPECT_LT(distance(tokens, Expected{mark, "A N U L A T Ă", QPointF(10 + it.left, 10 + it.top)}), 0.5) << mark;
    }

    // No receipt at all: the empty texts, a sum of nothing.
    const printing::FillResult none = BuildReceipt(f.d, "SCOALA POSTLICEALA", ReceiptText{});
    EXPECT_EQ(none.layout->item("seria")->text, "Seria ");
    EXPECT_EQ(none.layout->item("data")->text, "Data ");
    // A receipt without a sum shows only the currency, not the "0" that amountInDigits gives for
    // zero.
    EXPECT_EQ(none.layout->item("suma")->text, " RON");
    EXPECT_EQ(none.layout->item("adica")->text, " RON");
    // An empty receipt is not a cancelled one, so the mark stays hidden.
    EXPECT_FALSE(none.layout->item("QRLabel1")->printed());
}

}  // namespace vel::test
