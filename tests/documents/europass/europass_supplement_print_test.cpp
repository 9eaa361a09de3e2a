// The certificate supplement of the level-3, level-4 and level-5
// certificates printed through "r_europass_FR.fr3" for one student and for
// a whole class: each memo's text inside its rectangle in the PDF, the
// pages in the students' order, a student's page break for him only, the
// page footer hidden in the class print, a text longer than a page going
// on over the next one.

#include <QFile>

#include "datamodel/dm_fixture.h"
#include "documents/europass/europass_fill.h"
#include "documents/memo_pdf_check.h"
#include "documents/spl_supplement_rows.h"
#include "page_check.h"
#include "platform/ui/progress.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"

namespace vel::test {

namespace {

// A family's tables: its certificate rows and its supplement rows.
struct Family {
    const char *code, *document, *supplement;
    const qualification::SupplementRows& (*rows)();
};
const Family kFamilies[] = {{"c3", "Cal3", "cal3_supliment", &qualification::cal3Supplement},
                            {"c4", "cal4", "cal4_supliment", &qualification::cal4Supplement},
                            {"c5", "form", "cal5_supliment", &qualification::cal5Supplement}};

// A class of the family on the data module alone: students with their
// certificate rows, a commission, and supplement rows where asked.
struct SupplementPrint : DmRulesFixture {
    qint64 cls = 0, commission = 0;
    QList<qint64> students;
    const Family& family;

    explicit SupplementPrint(const Family& f) : family(f)
    {
        model::dm = &d;
        cls = addRow("clase", {{"clasa", "PL1"}, {"nivel", "SPL"}, {"sort", 100}, {"Sort2", "pl"}});
        commission = addRow("comisii", {{"Presedinte", "PROF. IONESCU"}, {"Secretar", "PROF. VASILE"}});
    }
    ~SupplementPrint() { model::dm = nullptr; }

    // Student k of the class, his certificate row and (when asked) his supplement.
    qint64 addStudent(int k, bool withSupplement, const QVariantMap& changes = {})
    {
        const qint64 id = addRow("elevi", {{"nume elev", QString("ELEV %1").arg(k, 2, 10, QChar('0'))},
                                           {"cod clasa", cls},
                                           {"Sort2", "pl"}});
        addRow(family.document, {{"cod elev", id}, {"cod comisie", commission}, {"an elib", "2024"}, {"luna elib", "IULIE"},
                        {"zi elib", "15"}, {"serie diploma", "C5"}, {"nr diploma", QString::number(500 + k)}});
        if (withSupplement) {
            QVariantMap row = supplementOf(id, k);
            for (auto it = changes.begin(); it != changes.end(); ++it) row[it.key()] = it.value();
            addRow(family.supplement, row);
        }
        students << id;
        return id;
    }
    void openAll()
    {
        const qualification::SupplementRows& rows = family.rows();
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &(d.*rows.document),
                               &(d.*rows.supplement), &d.t_comisii})
            if (!t->active()) t->open();
        d.t_clase.first();
        d.t_elevi.first();
    }
    report::PreparedReport pages(bool whole, QStringList* failures = nullptr, QStringList* withoutRow = nullptr)
    {
        return qualification::supplementPages(d, family.rows(), whole, failures, dir.path(), withoutRow);
    }
};

// The page on which an item prints, -1 when on none.
int pageOf(const report::PreparedReport& r, const QString& name, int from = 0)
{
    for (int i = from; i < r.pageCount(); ++i)
        if (r.pages[size_t(i)].find(name)) return i;
    return -1;
}

// Whether a heading opens its page (its band is the page's first).
bool headingAtTop(const report::PreparedReport& r, int page, const char* heading)
{
    if (page < 0) return false;
    const report::PageItem* it = r.pages[size_t(page)].find(heading);
    return it && it->rect.top() < 12 + 3;
}

// Every page read back from the PDF: each memo's text inside its rectangle,
// nothing of any text lost, no text over another, all on the printable sheet. A student without a supplement row gets a page
// without any text (the master band prints no row for him): `blank` of them.
void expectMemosInPdf(const report::PreparedReport& r, const TempDir& dir, const QString& name, int blank = 0)
{
    const QString path = dir.file(name);
    report::exportPdf(r, path);
    const PdfText pdf = pdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), r.pageCount());
    int empty = 0;
    for (int i = 0; i < r.pageCount(); ++i) {
        SCOPED_TRACE(i);
        const MemoPdfCheck c = checkMemosInPdf(pdf, i, r.pages[size_t(i)]);
        if (c.memos == 0) ++empty;
        EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join("\n").toStdString();
        EXPECT_TRUE(textsCutShort(r.pages[size_t(i)]).isEmpty())
            << textsCutShort(r.pages[size_t(i)]).join("\n").toStdString();
        // The supplement is plain A4: every page whole, 4 mm inside its edges.
        const QStringList whole = pageFaults(r.pages[size_t(i)], Paper::Plain);
        EXPECT_TRUE(whole.isEmpty()) << whole.join("\n").toStdString();
    }
    EXPECT_EQ(empty, blank);
}

class EuropassPrint : public ::testing::TestWithParam<Family> {};

INSTANTIATE_TEST_SUITE_P(Families, EuropassPrint, ::testing::ValuesIn(kFamilies),
                         [](const auto& i) { return std::string(i.param.code); });

TEST(EuropassIssueDate, TheIssueDateLineWithItsPlaceholders)
{
    const struct {
        const char *year, *month, *day, *line;
    } cases[] = {
        {"2024", "IULIE", "15", "Data eliberării: anul 2024, luna IULIE, ziua 15"},
        {"2024", "IULIE", "", "Data eliberării: anul 2024, luna IULIE, ziua ____"},
        {"", "", "", "Data eliberării: anul ________, luna ____________________, ziua ____"},
        {"", "MAI", "3", "Data eliberării: anul ________, luna MAI, ziua 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qualification::supplementIssueDate(c.year, c.month, c.day), QString::fromUtf8(c.line)) << c.line;
}

TEST_P(EuropassPrint, OneStudentPrintsEveryMemoOfHisRowInsideItsRectangle)
{
    SupplementPrint f(GetParam());
    const qint64 id = f.addStudent(1, true);
    f.openAll();
    QStringList failures;
    const report::PreparedReport r = f.pages(false, &failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    ASSERT_GE(r.pageCount(), 1);
    const QVariantMap row = supplementOf(id, 1);
    const struct {
        const char *memo, *field;
    } memos[] = {{"titlu", "titlu"},
                 {"titlu_tradus", "titlu_tradus"},
                 {"aptitudini", "abilitati_cheie"},
                 {"ocupatii", "ocupatii"},
                 {"institutia", "institutia"},
                 {"nivelul", "nivelul"},
                 {"acces", "acces"},
                 {"autoritatea", "autoritatea"},
                 {"grila", "grila"},
                 {"acorduri", "acorduri"},
                 {"baza_legala", "baza_legala"},
                 {"obtinere", "obtinere"},
                 {"procent1", "procent1"},
                 {"procent2", "procent2"},
                 {"procent3", "procent3"},
                 {"durata1", "durata1"},
                 {"durata2", "durata2"},
                 {"durata3", "durata3"},
                 {"durata_totala", "durata_totala"},
                 {"conditii_admitere", "conditii_admitere"},
                 {"informatii_suplimentare", "informatii_suplimentare"}};
    for (const auto& m : memos) EXPECT_EQ(textsOf(r, m.memo), QStringList{row[m.field].toString()}) << m.memo;
    EXPECT_EQ(textsOf(r, "sernr"), QStringList{"Seria AB nr. 1001"});
    EXPECT_EQ(textsOf(r, "pres"), QStringList{"PROF. IONESCU"});
    EXPECT_EQ(textsOf(r, "secr"), QStringList{"PROF. VASILE"});
    EXPECT_EQ(textsOf(r, "data1"), QStringList{"Data eliberării: anul 2024, luna IULIE, ziua 15"});
    // The three sections in the sizes of the row; the others as designed.
    EXPECT_DOUBLE_EQ(r.pages[0].find("aptitudini")->font.size, 9);
    EXPECT_DOUBLE_EQ(r.pages[size_t(pageOf(r, "ocupatii"))].find("ocupatii")->font.size, 11);
    EXPECT_DOUBLE_EQ(r.pages[size_t(pageOf(r, "baza_legala"))].find("baza_legala")->font.size, 8);
    EXPECT_DOUBLE_EQ(r.pages[0].find("titlu")->font.size, 10);
    // A single student's print keeps the page footer.
    EXPECT_EQ(textsOf(r, "pagina").size(), r.pageCount());
    TempDir out;
    expectMemosInPdf(r, out, "supliment.pdf");
}

TEST_P(EuropassPrint, ASizeOfZeroKeepsTheDesignSizeAndAStudentWithoutARowPrintsNoMasterBand)
{
    SupplementPrint f(GetParam());
    f.addStudent(1, true, {{"dim aptitudini", 0}, {"dim ocupatii", QVariant()}});
    f.addStudent(2, false);
    f.openAll();
    report::PreparedReport r = f.pages(false);
    EXPECT_DOUBLE_EQ(r.pages[0].find("aptitudini")->font.size, 10);
    EXPECT_DOUBLE_EQ(r.pages[size_t(pageOf(r, "ocupatii"))].find("ocupatii")->font.size, 10);

    f.d.t_elevi.next();
    r = f.pages(false);
    ASSERT_EQ(r.pageCount(), 1);
    for (const char* memo : {"sernr", "titlu", "aptitudini", "pres", "data1"})
        EXPECT_EQ(r.pages[0].find(memo), nullptr) << memo;
    EXPECT_EQ(textsOf(r, "pagina"), QStringList{"Pagina 1 din 1"});
}

TEST_P(EuropassPrint, AWholeClassOfThirtyInOrderWithEachBreakForItsOwnStudent)
{
    SupplementPrint f(GetParam());
    // The first student breaks before chapter 4, the tenth before 5 and 6;
    // the fifth has no supplement row.
    for (int k = 1; k <= 30; ++k) {
        QVariantMap changes;
        if (k == 1) changes = {{"cap4", true}};
        if (k == 10) changes = {{"cap5", true}, {"cap6", true}};
        f.addStudent(k, k != 5, changes);
    }
    f.openAll();
    f.d.t_elevi.moveBy(6);  // the list's position, given back at the end
    const qint64 current = f.d.t_elevi.fieldByName("cod").asInteger();
    QStringList failures, withoutRow;
    const report::PreparedReport r = f.pages(true, &failures, &withoutRow);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    // The fifth gets no page of the template's empty texts: he is named.
    EXPECT_EQ(withoutRow, QStringList{"ELEV 05"});
    EXPECT_TRUE(qualification::studentsWithoutSupplementText(withoutRow).endsWith("\n\nELEV 05"));
    EXPECT_EQ(f.d.t_elevi.fieldByName("cod").asInteger(), current);
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());

    // Every student with a row once, in the list's order.
    QStringList expected;
    for (int k = 1; k <= 30; ++k)
        if (k != 5) expected << QString("Seria AB nr. %1").arg(1000 + k);
    EXPECT_EQ(textsOf(r, "sernr"), expected);
    // No page footer anywhere in the class print.
    EXPECT_TRUE(textsOf(r, "pagina").isEmpty());

    // Where each student's pages start, and where a chapter heading stands.
    QList<int> starts;
    for (int i = 0; i < r.pageCount(); ++i)
        if (r.pages[size_t(i)].find("sernr")) starts << i;
    ASSERT_EQ(starts.size(), 29);
    auto atTop = [&](int page, const char* heading) { return headingAtTop(r, page, heading); };
    auto headingPage = [&](int student, const char* heading) { return pageOf(r, heading, starts[student]); };
    for (int s = 0; s < starts.size(); ++s) {
        SCOPED_TRACE(s);
        const int k = s < 4 ? s + 1 : s + 2;  // the student's number
        const int ch4 = headingPage(s, "Memo7"), ch5 = headingPage(s, "Memo9"), ch6 = headingPage(s, "Memo17");
        EXPECT_EQ(atTop(ch4, "Memo7"), k == 1);
        EXPECT_EQ(atTop(ch5, "Memo9"), k == 10);
        EXPECT_EQ(atTop(ch6, "Memo17"), k == 10);
        const int next = s + 1 < starts.size() ? starts[s + 1] : r.pageCount();
        EXPECT_LT(ch6, next);
    }
    TempDir out;
    expectMemosInPdf(r, out, "clasa.pdf", 0);

    // The same first student alone: his break, and his footer.
    f.d.t_elevi.first();
    const report::PreparedReport one = f.pages(false);
    EXPECT_TRUE(headingAtTop(one, pageOf(one, "Memo7"), "Memo7"));
    EXPECT_EQ(textsOf(one, "pagina").size(), one.pageCount());
}

TEST_P(EuropassPrint, ATextLongerThanAPageGoesOnAndAFlagStartsItsChapterWithoutTheBandBefore)
{
    SupplementPrint f(GetParam());
    QStringList paragraphs;
    for (int i = 0; i < 70; ++i)
        paragraphs << QString("%1. Aplică tehnici de lucru specifice calificării, în condiţii de siguranţă.").arg(i + 1);
    const QString skills = paragraphs.join('\n');
    f.addStudent(1, true, {{"abilitati_cheie", skills}, {"cap5", true}, {"dim aptitudini", 12}});
    f.openAll();
    const report::PreparedReport r = f.pages(false);

    // The skills go on over the next page, every line once, in its size.
    QStringList printed;
    QList<int> pages;
    for (int i = 0; i < r.pageCount(); ++i)
        for (const report::PageItem* part : r.pages[size_t(i)].findAll("aptitudini")) {
            printed << part->lines;
            pages << i;
            EXPECT_DOUBLE_EQ(part->font.size, 12);
            EXPECT_LE(part->rect.bottom(), 297 - 10 - 8 + 0.01);
        }
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages.first(), 0);
    EXPECT_EQ(pages.last(), pages.first() + pages.size() - 1);
    auto bare = [](QString t) { return t.remove(' ').remove('\n'); };
    EXPECT_EQ(bare(printed.join("")), bare(skills));

    // Chapter 5 begins its page; the note before it stays behind.
    const int ch5 = pageOf(r, "Memo9");
    EXPECT_TRUE(headingAtTop(r, ch5, "Memo9"));
    EXPECT_EQ(pageOf(r, "Memo8"), ch5 - 1);
    EXPECT_FALSE(headingAtTop(r, pageOf(r, "Memo7"), "Memo7"));
    TempDir out;
    expectMemosInPdf(r, out, "lung.pdf");
}

TEST_P(EuropassPrint, AnEmptyListFillsTheTemplateOnceWithoutAStudent)
{
    SupplementPrint f(GetParam());
    f.openAll();
    QStringList failures;
    const report::PreparedReport r = f.pages(true, &failures);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("\n").toStdString();
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_TRUE(textsOf(r, "sernr").isEmpty());
    EXPECT_TRUE(textsOf(r, "pagina").isEmpty());
}

TEST_P(EuropassPrint, ATemplateThatCannotBeReadMakesNothingAndLeavesTheList)
{
    SupplementPrint f(GetParam());
    f.addStudent(1, true);
    f.addStudent(2, true);
    f.openAll();
    QFile broken(f.dir.file(qualification::kEuropassTemplate));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Newer than the program's, so that it stays in place, and broken.
    broken.write("<layout name=\"r_europass_FR\" version=\"99\"><page><band");
    broken.close();
    f.d.t_elevi.next();
    EXPECT_THROW(f.pages(true), report::ReportError);
    EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), "ELEV 02");
}

}  // namespace
}  // namespace vel::test
