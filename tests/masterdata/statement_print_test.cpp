// The printed staff-positions statement: what each variant puts on its
// pages, its two formats, the refusal of a read-only user, and the PDF.

#include <gtest/gtest.h>

#include <QDir>

#include "datamodel/globals.h"
#include "masterdata/R_statr.h"
#include "masterdata/stat_months.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "staffing_fixture.h"

namespace vel::test {

// Checks the report that ActStat builds from the stored employees, variant by variant, by reading
// the texts and rectangles of the prepared pages. The fixture stores the employees and the
// school's settings, run() calls ActStat with message and output hooks, and the hooks collect what
// would have been previewed, printed or told to the user. A test changes settings or globals after
// the fixture is built and before run(), since that is when they are read. textsOf() gathers an
// item over all pages, while lineCells() picks out the sums of one printed line.
class StatementPrintOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(StatementPrintOn);

using namespace vel::masterdata;

namespace {

struct PrintedStatement : StaffingFixture {
    QList<report::PreparedReport> previews, prints;
    QStringList told;

    explicit PrintedStatement(data::Engine e = data::Engine::Sqlite) : StaffingFixture(e)
    {
        resetGlobals();
        // ActStat gets no month as an argument, so the global is set here, after the reset.
        luna_stat = "01";
        chooseStatementMonth(d, "01", {});
        // ANA teaches on two levels; CRISTI is non-didactic; DAN auxiliary.
        const qint64 ana = person("A", "ANA", "D");
        const qint64 s = staffRow("01", ana, {{"salar inc", 1501}, {"norma", 18}, {"cod vechmunca", 1},
                                              {"functia", "PROFESOR"}, {"studii", "S"}, {"grad", "I"},
                                              {"cod vechinv", 3}});
        levelRow("01", s, "GIMNAZIAL", {{"post baza", 1.11}, {"post total", 1.11}});
        // ANA's two levels add up to 1.61 positions, and 1501 * 1.61 = 2416.61 is printed as 2417.
        // The variants over all levels must show her once, the one for a single level only with
        // that level's share.
        levelRow("01", s, "LICEAL", {{"post baza", 0.5}, {"post total", 0.5}});
        levelRow("01", staffRow("01", person("C", "CRISTI", "D"), {{"salar inc", 2000}, {"cod vechmunca", 1}}),
                 "LICEAL", {{"post baza", 1}, {"post total", 1}});
        levelRow("01", staffRow("01", person("B", "DAN", "D"), {{"salar inc", 1000}}), "GIMNAZIAL",
                 {{"post baza", 1}, {"post total", 1}});
        setPersonCnp("ANA", "2850101123456");

        // settings() edits this table without opening it, so it has to be open first and stay so
        // until the test has made its changes.
        d.t_diverse.open();
        settings({{"minister", "MINISTERUL EDUCAŢIEI"}, {"inspectorat", "INSPECTORATUL ŞCOLAR JUDEŢEAN CLUJ"},
                  {"nume scoala", "LICEUL TEORETIC „AVRAM IANCU”"}, {"loc scoala", "Cluj-Napoca"},
                  {"adr scoala", "Str. Republicii nr. 3"}, {"data sf", "01.09.2021"}});
        insertRow(d.diverse, "antet", {{"nume", "aprobat"}, {"antet", "APROBAT,\nINSPECTOR ŞCOLAR GENERAL"}});
    }
    // Tables are closed before the base fixture is destroyed, and the globals go back so that a
    // read-only flag or month set here does not reach the next test.
    ~PrintedStatement()
    {
        d.closeAll();
        resetGlobals();
    }

    void setPersonCnp(const QString& name, const QString& cnp)
    {
        // A cursor of its own, so the data module's tables are not moved by the change.
        data::Table t("w", &d.datele2000);
        t.setTableName("pers");
        t.open();
        // A failed ASSERT leaves only this function: the constructor that called it goes on, and
        // the test is marked as failed.
        ASSERT_TRUE(t.locate("name", name));
        t.edit();
        t.fieldByName("cnp").setAsString(cnp);
        t.post();
    }

    void settings(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        // Only the named fields change; whatever the constructor or an earlier call set in the row
        // remains, so a test states just its differences.
        d.t_diverse.edit();
        for (const auto& [name, v] : values) d.t_diverse.fieldByName(QString::fromLatin1(name)).setValue(v);
        d.t_diverse.post();
    }

    printing::Messages messages()
    {
        printing::Messages m;
        m.inform = [this](const QString& t) { told << t; };
        // Each question is answered with yes, so a run never waits for a user; only the texts told
        // are kept for checking.
        m.confirm = [](const QString&, const QString&) { return true; };
        return m;
    }
    printing::Output output()
    {
        // The two hooks fill separate lists, which lets a test prove that a preview did not print
        // and the reverse. They hold a pointer to the fixture, so the result must not outlive it.
        printing::Output o;
        o.preview = [this](const report::PreparedReport& r) { previews << r; };
        o.print = [this](const report::PreparedReport& r) { prints << r; };
        return o;
    }
    report::PreparedReport run(const QString& variant, const QString& mode = "preview")
    {
        // The returned report is what the tests read; the lists only tell which way it went out.
        return ActStat(d, variant, mode, messages(), output());
    }
};

// Every text of an item name over all pages, in order.
QStringList textsOf(const report::PreparedReport& r, const QString& name)
{
    QStringList out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PageItem* it : p.findAll(name)) out << it->text;
    return out;
}

// The cells of one printed line, by the band's row of items: the items of
// that name prefix whose top is the same as that of the first cell.
QStringList lineCells(const report::PreparedPage& page, const QString& first, const QString& prefix)
{
    const report::PageItem* head = nullptr;
    // The search does not stop at the first match, so of several items with the same text the last
    // one on the page counts.
    for (const report::PageItem& it : page.items)
        if (it.text == first) head = &it;
    if (!head) return {};
    QStringList out;
    // Columns 7 to 32 give 26 cells when all are there, so index i of the result is column 7 + i:
    // index 0 is column 7, index 22 is column 29 and index 25 is column 32. The total lines of all
    // categories share the item names, and only the equal top tells them apart; 0.01 absorbs
    // rounding.
    for (int c = 7; c <= 32; ++c)
        for (const report::PageItem& it : page.items)
            if (it.name == prefix + QString::number(c) && qAbs(it.rect.top() - head->rect.top()) < 0.01) out << it.text;
    return out;
}

}  // namespace

TEST_P(StatementPrintOn, ToateShowsHeadingsEmployeesCategoryTotalsAndTheGrandTotal)
{
    PrintedStatement f(GetParam());
    const report::PreparedReport r = f.run("toate");
    ASSERT_EQ(f.previews.size(), 1);
    EXPECT_TRUE(f.prints.isEmpty());
    ASSERT_EQ(r.pageCount(), 1);
    const report::PreparedPage& p = r.pages[0];
    EXPECT_EQ(p.size, QSizeF(297, 210));

    // The page header.
    EXPECT_EQ(p.find("Minister")->text, "MINISTERUL EDUCAŢIEI");
    EXPECT_EQ(p.find("Inspectorat")->text, "INSPECTORATUL ŞCOLAR JUDEŢEAN CLUJ");
    EXPECT_EQ(p.find("Scoala")->text, "LICEUL TEORETIC „AVRAM IANCU”");
    EXPECT_EQ(p.find("Adresa")->text, "Cluj-Napoca, Str. Republicii nr. 3");
    EXPECT_EQ(p.find("Titlu")->text, "STAT  DE  FUNCŢII  VALABIL  LA  01.09.2021");
    EXPECT_EQ(p.find("AntetDreapta")->text, "APROBAT,\nINSPECTOR ŞCOLAR GENERAL");
    EXPECT_EQ(p.find("Varianta")->text, "SITUATIA GLOBALA");
    EXPECT_EQ(p.find("GrupPosturi")->text, "Numar posturi");
    EXPECT_EQ(p.find("GrupFond")->text, "Fond incadrare");
    for (int c = 0; c <= 32; ++c) {
        EXPECT_EQ(p.find(QString("Col%1").arg(c))->text, statementHeadings()[c]) << c;
        EXPECT_EQ(p.find(QString("Nr%1").arg(c))->text, QString::number(c));
    }
    EXPECT_EQ(statementHeadings()[18], "    Spor       invatam.     special");
    EXPECT_EQ(statementHeadings()[32], "  Total           brut");

    // Categories in order, each employee once, numbered.
    EXPECT_EQ(textsOf(r, "Categorie"),
              (QStringList{"PERSONAL   DIDACTIC", "PERSONAL   DIDACTIC  AUXILIAR", "PERSONAL   NEDIDACTIC"}));
    // The numbers run on through the categories instead of starting again at each heading.
    EXPECT_EQ(textsOf(r, "Val0"), (QStringList{"1", "2", "3"}));
    // The second line of the cell is the CNP; the line break stays even for employees without one.
    EXPECT_EQ(textsOf(r, "Val2"), (QStringList{"ANA I. ION\n2850101123456", "DAN I. ION\n", "CRISTI I. ION\n"}));
    EXPECT_EQ(textsOf(r, "Val1")[0], "PROFESOR");
    EXPECT_EQ(textsOf(r, "Val3")[0], "S");
    EXPECT_EQ(textsOf(r, "Val4")[0], "I");
    EXPECT_EQ(textsOf(r, "Val5")[0], "2-4");
    EXPECT_EQ(textsOf(r, "Val6")[0], "0-3");
    EXPECT_EQ(textsOf(r, "Val7")[0], "1,61");     // positions with two decimals
    EXPECT_EQ(textsOf(r, "Val14")[0], "2417");    // money as whole lei
    EXPECT_EQ(textsOf(r, "Val32")[2], "1725");    // non-didactic: total less 25 %, plus 15 %

    EXPECT_EQ(textsOf(r, "TotalCategorie0Text"), QStringList{"TOTAL   DIDACTIC"});
    const QStringList didactic = lineCells(p, "TOTAL   DIDACTIC", "Suma");
    ASSERT_EQ(didactic.size(), 26);
    EXPECT_EQ(didactic[0], "1,61");   // "pt"
    EXPECT_EQ(didactic[5], "1501");   // "sal"
    EXPECT_EQ(didactic[7], "2417");   // "fb"
    EXPECT_EQ(didactic[22], "2417");  // "tot1"
    const QStringList nedidactic = lineCells(p, "TOTAL   NEDIDACTIC", "Suma");
    // CRISTI's 2000 loses 25 % and becomes 1500 at index 23; 15 % of that is 225, which makes the
    // 1725 at index 25.
    EXPECT_EQ(nedidactic[22], "2000");
    EXPECT_EQ(nedidactic[23], "1500");
    EXPECT_EQ(nedidactic[25], "1725");

    // The grand total over every row, money with "." between thousands.
    EXPECT_EQ(textsOf(r, "TotalGeneralText"), QStringList{"TOTAL   SITUATIA GLOBALA"});
    const QStringList grand = lineCells(p, "TOTAL   SITUATIA GLOBALA", "General");
    ASSERT_EQ(grand.size(), 26);
    // 1.61 + 1 + 1 positions.
    EXPECT_EQ(grand[0], "3,61");
    // 1501 + 1000 + 2000: ANA's salary counts once although she has two levels. The two blanks at
    // the end belong to the printed text.
    EXPECT_EQ(grand[5], "4.501  ");
    EXPECT_EQ(grand[22], "5.417  ");
    // 2417 + 1000 + 1725; index 22, before the deductions, has 2417 + 1000 + 2000 = 5417.
    EXPECT_EQ(grand[25], "5.142  ");

    // The page footer.
    EXPECT_EQ(p.find("Raspundem")->text, kResponsibilityText);
    EXPECT_EQ(p.find("Director")->text, "Director,");
    EXPECT_EQ(p.find("Secretar")->text, "Secretar şef / Secretar,");
    EXPECT_EQ(p.find("Contabil")->text, "Contabil şef / Contabil,");

    // The report tables are closed afterwards.
    EXPECT_FALSE(f.d.t_stat.active());
    EXPECT_FALSE(f.d.t_statsum.active());
}

TEST(StatementPrint, CentralizatorPrintsTheCategoryLinesAndTheGrandTotalWithoutEmployees)
{
    PrintedStatement f;
    // Unticked categories do not matter to the totals-only variant.
    f.settings({{"did", false}, {"aux", false}, {"ned", false}});
    const report::PreparedReport r = f.run("centralizator", "print");
    ASSERT_EQ(f.prints.size(), 1);
    EXPECT_TRUE(f.previews.isEmpty());
    // No employee line at all, yet the sums below still include all three employees.
    EXPECT_TRUE(textsOf(r, "Val0").isEmpty());
    EXPECT_EQ(textsOf(r, "Varianta"), QStringList{"CENTRALIZATOR"});
    EXPECT_EQ(textsOf(r, "Categorie").size(), 3);
    EXPECT_EQ(textsOf(r, "TotalCategorie2Text"), QStringList{"TOTAL   NEDIDACTIC"});
    const QStringList grand = lineCells(r.pages[0], "TOTAL   CENTRALIZATOR", "General");
    ASSERT_EQ(grand.size(), 26);
    // The same sum as in the "toate" variant, so leaving out the lines changes no total.
    EXPECT_EQ(grand[22], "5.417  ");
}

TEST(StatementPrint, ALevelNoOneWorksAtPrintsEmptyCategoryLines)
{
    PrintedStatement f;
    // With "ned" unticked two categories remain, and no stored employee has this level.
    f.settings({{"nivel sf", "PREŞCOLAR"}, {"ned", false}});
    const report::PreparedReport r = f.run("nivele");
    EXPECT_EQ(textsOf(r, "Varianta"), QStringList{"PREŞCOLAR"});
    EXPECT_TRUE(textsOf(r, "Val0").isEmpty());
    // The two ticked categories, without a name and without totals.
    EXPECT_EQ(textsOf(r, "Categorie"),
              (QStringList{"PERSONAL   -----------------------", "PERSONAL   -----------------------"}));
    // Both category lines carry this same text, so the cells are those of the lower one.
    const QStringList empty = lineCells(r.pages[0], "TOTAL   -----------------------", "Suma");
    // Without this check an empty list would pass the loop below unnoticed.
    ASSERT_EQ(empty.size(), 26);
    for (const QString& s : empty) EXPECT_TRUE(s.isEmpty());
    // A grand total of nothing.
    EXPECT_EQ(lineCells(r.pages[0], "TOTAL   PREŞCOLAR", "General")[22], "0  ");
}

TEST(StatementPrint, NiveleKeepsTheLevelsEmployeesOfTheTickedCategories)
{
    PrintedStatement f;
    f.settings({{"nivel sf", "GIMNAZIAL"}});
    const report::PreparedReport r = f.run("nivele");
    EXPECT_EQ(textsOf(r, "Varianta"), QStringList{"GIMNAZIAL"});
    EXPECT_EQ(textsOf(r, "Val2"), (QStringList{"ANA I. ION\n2850101123456", "DAN I. ION\n"}));
    // Only the share at this level is shown: ANA has 1,11 here, not the 1,61 of both levels.
    EXPECT_EQ(textsOf(r, "Val7"), (QStringList{"1,11", "1,00"}));
    EXPECT_EQ(textsOf(r, "Categorie").size(), 3);
    // CRISTI works only at LICEAL, so the third category is ticked but has nobody, and its heading
    // gets dashes in place of a name.
    EXPECT_EQ(textsOf(r, "Categorie")[2], "PERSONAL   -----------------------");
}

TEST(StatementPrint, RowHeightAndFormat)
{
    struct Case {
        const char* format;
        int height;
        QSizeF paper;
        double marginLeft;
        double enlarge;
    };
    const Case cases[] = {
        {"A4", 58, {297, 210}, 7, 1.0},
        {"A4", 100, {297, 210}, 7, 1.0},
        {"A3", 58, {420, 297}, 15, 1.41},
        {"A3", 100, {420, 297}, 15, 1.41},
        {"a3", 0, {420, 297}, 15, 1.41},  // never set: the designed height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.format).arg(c.height).toStdString());
        // A new fixture for each case, so no setting or computed row is carried over from the case
        // before.
        PrintedStatement f;
        f.settings({{"format sf", c.format}, {"height sf", c.height}});
        const report::PreparedReport r = f.run("toate");
        const report::PreparedPage& p = r.pages[0];
        EXPECT_EQ(p.size, c.paper);
        // The height is set in pixels of 1/96 inch, and 25.4 turns inches into millimetres: 58
        // gives about 15.35 mm and 100 about 26.46 mm. A height of 0 counts as 58.
        const double rowMm = (c.height ? c.height : 58) * 25.4 / 96;
        // The employee lines are as tall as set, whatever the format.
        const report::PageItem* nr = p.find("Val0");
        ASSERT_NE(nr, nullptr);
        EXPECT_NEAR(nr->rect.height(), rowMm, 1e-6);
        // Everything else is enlarged.
        const report::PageItem* name = p.find("Col2");
        // On A3 the 27 mm column becomes 27 * 1.41 = 38.07 mm; on A4 the factor is 1.
        EXPECT_NEAR(name->rect.width(), 27 * c.enlarge, 1e-6);
        EXPECT_NEAR(name->rect.left() - p.find("Col0")->rect.left(), 20 * c.enlarge, 1e-6);
        EXPECT_NEAR(name->font.size, 5 * c.enlarge, 1e-6);
        EXPECT_NEAR(p.find("Val2")->font.size, 6.5 * c.enlarge, 1e-6);
        EXPECT_NEAR(p.find("Categorie")->rect.height(), 5 * c.enlarge, 1e-6);
        // The table stands in the middle between the side margins.
        const double leftGap = p.find("Col0")->rect.left() - c.marginLeft;
        // The right margin is taken to be as wide as the left one.
        const double rightGap = c.paper.width() - c.marginLeft - p.find("Col32")->rect.right();
        // Equal gaps alone would also fit a table that sticks out on both sides by the same
        // amount.
        EXPECT_GE(leftGap, 0);
        EXPECT_NEAR(leftGap, rightGap, 1e-6);
    }
}

TEST(StatementPrint, AReadOnlyUserIsRefusedAndNothingIsComputed)
{
    PrintedStatement f;
    // Set after the fixture is built, because its constructor resets the globals.
    doar_citire = true;
    EXPECT_TRUE(f.run("toate", "print").empty());
    EXPECT_EQ(f.told, QStringList{"Nu aveti dreptul sa utilizati aceasta optiune"});
    EXPECT_TRUE(f.prints.isEmpty());
    // Both tables still being empty shows that the refusal comes before the computing, not just
    // before the printing.
    EXPECT_EQ(f.count(f.d.diverse, "stat"), 0);
    EXPECT_EQ(f.count(f.d.diverse, "statsum"), 0);
}

TEST(StatementPrint, ALongStatementRunsOverPagesEachWithItsHeaderAndFooter)
{
    PrintedStatement f;
    // The number is padded to two digits, PERS00 to PERS19, so each name is different. With the
    // three employees of the fixture that makes 23 lines, about 353 mm at the designed height, far
    // more than one page of 210 mm can hold.
    for (int i = 0; i < 20; ++i)
        f.levelRow("01", f.staffRow("01", f.person("A", QString("PERS%1").arg(i, 2, 10, QChar('0')), "D"), {{"salar inc", 1000}}),
                   "LICEAL", {{"post baza", 1}, {"post total", 1}});
    const report::PreparedReport r = f.run("toate");
    ASSERT_GE(r.pageCount(), 3);
    for (const report::PreparedPage& p : r.pages) {
        EXPECT_NE(p.find("Col32"), nullptr);
        EXPECT_NE(p.find("Raspundem"), nullptr);
        // No line runs into the footer.
        const double footerTop = p.find("Raspundem")->rect.top() - 1.5;
        for (const report::PageItem& it : p.items)
            if (it.name.startsWith("Val")) {
                EXPECT_LE(it.rect.bottom(), footerTop + 1e-6);
            }
    }
    EXPECT_EQ(textsOf(r, "Val0").size(), 23);
    // Numbering goes on across the page breaks.
    EXPECT_EQ(textsOf(r, "Val0").last(), "23");
    EXPECT_NE(r.pages.back().find("TotalGeneralText"), nullptr);
}

TEST(StatementPrint, ThePdfCarriesTheHeadingsAndTheSums)
{
    PrintedStatement f;
    const report::PreparedReport r = f.run("toate");
    const QString pdf = f.dir.file("stat.pdf");
    report::exportPdf(r, pdf, "Stat de functii");
    // Set the variable to a path to look at the PDF after the run, as the fixture's folder is
    // temporary. QFile::copy does not replace an existing file, so the path has to be a new one.
    if (qEnvironmentVariableIsSet("VELMORA_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("VELMORA_KEEP_PDF"));
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 1);
    // Half a millimetre is allowed for the page size read back from the PDF.
    EXPECT_NEAR(text.pages[0].width(), 297, 0.5);
    EXPECT_NEAR(text.pages[0].height(), 210, 0.5);
    for (const char* w : {"STAT", "FUNCŢII", "01.09.2021", "Numar", "posturi", "Salar", "grila", "stabilitate", "brut",
                          "PERSONAL", "NEDIDACTIC", "ANA", "2850101123456", "GLOBALA", "5.417", "5.142", "1725",
                          "Răspundem", "Contabil"})
        EXPECT_FALSE(text.find(QString::fromUtf8(w)).isEmpty()) << w;
    // The grand total stands under the "Total brut" heading's column, at the right.
    const PdfWord brut = text.find("brut")[0];
    const PdfWord sum = text.find("5.142").last();  // "Total + 15%" reads the same
    // The number may begin up to 8 mm to the left of the heading word, as the two need not start
    // at the same place in the column.
    EXPECT_GT(sum.mm.left(), brut.mm.left() - 8);
    EXPECT_GT(sum.mm.top(), brut.mm.bottom());
}

}  // namespace vel::test
