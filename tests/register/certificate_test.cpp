// The certificate of studies ("Adeverinţa studii") of the register's
// current student: its run from the tab's buttons, the front page and the
// grades pages of the shipped template, read back from the prepared pages
// and from the PDF.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "datamodel/templates.h"
#include "editor_fixture.h"
#include "grade_rows.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/inputbox.h"
#include "printing/blanks.h"
#include "register/F_matricol_tiparire.h"
#include "register/adeverinta_studii.h"
#include "register/registru.h"
#include "register/tiparire_foaie.h"

namespace vel::test {

using ui::Answer;

namespace {

// The classes in order: the class of year k is kClase[k - 1], which the column tests rely on.
const QStringList kClase = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};
// The grades band of the template: A4 upright, margins of 10 mm.
constexpr double kW = 190, kLeft = 10;

QString slot(const char* prefix, int k) { return QString::fromLatin1(prefix) + QString::number(k); }

// The editor on a student with a full set of front-page data, its previews caught by a hook. A
// test changes what it needs, calls print() and reads the result through last() or previews. The
// constructor replaces the global hook and the destructor puts the earlier one back, so two of
// these may live at once only if they end in reverse order.
struct Certificate : EditorFixture {
    std::vector<report::PreparedReport> previews;
    std::function<void(const report::PreparedReport&)> before;

    explicit Certificate(const QStringList& classes = {"IX", "X", "XI"}) : EditorFixture(classes)
    {
        // The lambda holds this, so the hook must not outlive the object. It copies each report,
        // which lets a test compare two printings later.
        before = std::exchange(report::previewHook, [this](const report::PreparedReport& r) { previews.push_back(r); });
        QDir().mkpath(printing::templatesFolder(model::defaultInstallationRoot()));
        d.t_diverse.open();
        d.t_diversebis.open();
        set({{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "SUCEAVA"}, {"jud scoala", "SUCEAVA"},
             {"sirues", "123456789"}, {"cif", "4328761"}, {"director", "IONESCU DAN"}, {"secretar", "POPA MARIA"},
             {"bis:secretar_sef", "VASILE ELENA"}, {"format fm", "A4v1"}});
        // With dom1 on, the front builds the address from town, county, street and number; with it
        // off, it prints domiciliu1 as it stands. Both are filled, so a test switches between them
        // with dom1 alone.
        setRow(d.t_elevi, {{"nume", "POP"}, {"it", "I."}, {"pren", "ANA"}, {"sex", "F"}, {"data nastere", "05.03.2007"},
                           {"loc nastere", "RĂDĂUŢI"}, {"jud nastere", "SUCEAVA"}, {"tara", "ROMÂNIA"},
                           {"tata", "ION"}, {"mama", "MARIA"}, {"dom1", true}, {"loc1", "SUCEAVA"}, {"jud1", "SUCEAVA"},
                           {"str1", "MĂRĂŞEŞTI"}, {"nr1", "5"}, {"domiciliu1", "SUCEAVA, STR. MĂRĂŞEŞTI 5"},
                           {"data_fm", QDateTime(QDate(2026, 3, 5), QTime(14, 30))}});
        threeGradedSubjects();
    }
    ~Certificate()
    {
        // The hook, the fill and the view-only flag are globals that outlive the test; what is
        // left changed here would reach the next one.
        report::previewHook = before;
        reg::sheetFill() = reg::defaultFill();
        doar_citire = false;
    }

    reg::CertificatePage& adev() { return *f->pagina<reg::CertificatePage>(); }
    // The editor on the certificate's tab, these years ticked, its button
    // pressed: the previews shown so far.
    void print(const QList<int>& years)
    {
        tick(years);
        // An editor already open is kept, so a test can call open() itself, change tables or the
        // template, and then print.
        if (!f) open();
        // The answer is queued before the click, because the question comes up while the click is
        // still running.
        boxes.answer(Answer::No);  // "Doriti recalcularea mediei?"
        f->PageControl1->setCurrentWidget(f->TabSheet5);
        adev().Button14->click();
    }
    const report::PreparedReport& last()
    {
        // With no preview the test is marked as failed, with the boxes shown, and an empty report
        // is returned so that the reference stays valid.
        EXPECT_FALSE(previews.empty()) << boxes.texts().join('|').toStdString();
        static report::PreparedReport none;
        return previews.empty() ? none : previews.back();
    }
    static const report::PreparedPage& grades(const report::PreparedReport& r) { return pageWith(r, "disc"); }
    // The titles of the warnings shown (the question about the averages left
    // out), and their texts.
    QStringList captions() const { return warnings(true); }
    QStringList warnings(bool titles = false) const
    {
        QStringList out;
        for (const ui::MsgRecord& m : boxes.shown())
            if (m.caption.startsWith("Operatie esuata")) out << (titles ? m.caption : m.text);
        return out;
    }
};

// Every word of every named item's lines on the PDF page that holds it,
// inside the item's rectangle; and every line of the text shown.
void expectInsideTheirRectangles(const report::PreparedReport& r, const QStringList& names)
{
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("adev.pdf");
    report::exportPdf(r, pdf);
    const PdfText words = pdfText(pdf);
    ASSERT_TRUE(words.error.isEmpty()) << words.error.toStdString();
    // A no-break space would glue two words into one that the PDF's words may not match, so it is
    // turned into a plain space first.
    auto plain = [](QString s) { return s.replace(QChar(0xA0), QLatin1Char(' ')); };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Looks for the first page that holds the item; items of that name on later pages are not
        // checked.
        int page = 0;
        while (page < r.pageCount() && !r.pages[size_t(page)].find(name)) ++page;
        // Ends this function, not the calling test: the names after this one go unchecked.
        ASSERT_LT(page, r.pageCount()) << "not printed";
        for (const report::PageItem* it : r.pages[size_t(page)].findAll(name)) {
            // Wrapping may move spaces and line breaks but must not lose a letter, so the lines
            // and the whole text are compared without them.
            EXPECT_EQ(plain(it->lines.join("")).remove(' '), plain(it->text).remove('\n').remove(' '));
            for (const QString& word : plain(it->lines.join(' ')).split(' ', Qt::SkipEmptyParts)) {
                // A word can occur several times on a page; one occurrence on the right page,
                // within half a millimetre of the rectangle, is enough.
                bool inside = false;
                for (const PdfWord& pw : words.find(word))
                    if (pw.page == page && it->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pw.mm)) inside = true;
                EXPECT_TRUE(inside) << word.toStdString();
            }
        }
    }
}

}  // namespace

TEST(CertificateFront, TheWordsOfTheSexAndTheBirthPlace)
{
    // A capital "F" gives the feminine words; "f", "M" and an empty sex give the masculine ones.
    EXPECT_EQ(reg::genderWords("F").nascut, "născută în");
    EXPECT_EQ(reg::genderWords("F").fiul, "fiica lui");
    EXPECT_EQ(reg::genderWords("F").si, "şi a");
    for (const char* other : {"M", "f", ""}) {
        EXPECT_EQ(reg::genderWords(other).nascut, "născut în") << other;
        EXPECT_EQ(reg::genderWords(other).fiul, "fiul lui") << other;
        EXPECT_EQ(reg::genderWords(other).si, "şi al") << other;
    }
    EXPECT_EQ(reg::locNastere("RĂDĂUŢI", "SUCEAVA", "ROMÂNIA"), "RĂDĂUŢI, SUCEAVA, ROMÂNIA");
    // An empty county takes its comma with it.
    EXPECT_EQ(reg::locNastere("CHIŞINĂU", "", "MOLDOVA"), "CHIŞINĂU, MOLDOVA");
}

TEST(CertificateFront, ABoyAndAGirlPrintEveryObjectInsideItsRectangle)
{
    // cif picks the fiscal code over the SIRUES code, jud the inspectorate's line, dom the address
    // built from its parts, initial the "it" between the names, and cnp whether the boxes c1 to
    // c13 are filled.
    struct Case {
        const char* name;
        const char* sex;
        bool cif, jud, dom, initial;
        const char *code, *county, *nr, *locScoala;
        bool date, cnp;
        // Wanted texts.
        const char *nume, *nascut, *fiul, *si, *loc, *domiciliu, *line, *inspectorat;
        QStringList boxes;  // "ci1".. or "s1".., in order
    };
    // The two codes fill their boxes from opposite ends. SIRUES has nine, filled from the left:
    // 12345 leaves the last four empty. The fiscal code has ten, filled from the right: 4328761
    // has seven digits, so three dashes come first. A missing number or date leaves a line of
    // underscores in its place.
    const Case cases[] = {
        {"girl, SIRUES short, county, domicile, number and date", "F", false, true, true, true, "12345", "SUCEAVA",
         "217", "SUCEAVA", true, true, "POP I. ANA", "născută în", "fiica lui", "şi a", "RĂDĂUŢI, SUCEAVA, ROMÂNIA",
         "SUCEAVA, JUD. SUCEAVA, STR. MĂRĂŞEŞTI, NR. 5,", "Nr. 217 din 05.03.2026",
         "INSPECTORATUL ŞCOLAR JUDEŢEAN SUCEAVA", {"1", "2", "3", "4", "5", "", "", "", ""}},
        {"boy, SIRUES exact, no county, plain domicile, number only", "M", false, true, false, false, "123456789", "",
         "18", "BUCUREŞTI", false, false, "POP ANA", "născut în", "fiul lui", "şi al", "RĂDĂUŢI, ROMÂNIA",
         "SUCEAVA, STR. MĂRĂŞEŞTI 5", "Nr. 18 din _______________", "INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"girl, fiscal code short, date only", "F", true, true, true, false, "4328761", "SUCEAVA", "", "SUCEAVA", true,
         true, "POP ANA", "născută în", "fiica lui", "şi a", "RĂDĂUŢI, SUCEAVA, ROMÂNIA",
         "SUCEAVA, JUD. SUCEAVA, STR. MĂRĂŞEŞTI, NR. 5,", "Nr. ______ din 05.03.2026",
         "INSPECTORATUL ŞCOLAR JUDEŢEAN SUCEAVA", {"-", "-", "-", "4", "3", "2", "8", "7", "6", "1"}},
        {"boy, fiscal code exact, neither number nor date", "", true, false, false, true, "RO43287610", "", "",
         "SUCEAVA", false, false, "POP I. ANA", "născut în", "fiul lui", "şi al", "RĂDĂUŢI, ROMÂNIA",
         "SUCEAVA, STR. MĂRĂŞEŞTI 5", "Nr. ______ din _______________", "INSPECTORATUL ŞCOLAR JUDEŢEAN SUCEAVA",
         {"R", "O", "4", "3", "2", "8", "7", "6", "1", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Certificate t;
        // The code goes into the field of the kind chosen; the other keeps the fixture's value, so
        // printing the wrong one would show.
        t.set({{"cif_da_nu", c.cif}, {c.cif ? "cif" : "sirues", c.code}, {"jud", c.jud}, {"loc scoala", c.locScoala},
               {"bis:it_da_nu", c.initial}});
        t.setRow(t.d.t_elevi, {{"sex", c.sex}, {"jud nastere", c.county}, {"dom1", c.dom},
                               {"cnpdanu", c.cnp ? "DA" : "NU"},
                               {"data_fm", c.date ? QVariant(QDateTime(QDate(2026, 3, 5), QTime(14, 30))) : QVariant()}});
        t.open();
        // Set between open() and print(), which then goes on with this open editor.
        t.setRow(t.d.t_elevi1, {{"nr_adev", c.nr}});
        t.print({1, 2});
        ASSERT_EQ(t.previews.size(), 1u) << t.boxes.texts().join('|').toStdString();
        EXPECT_TRUE(t.captions().isEmpty()) << t.boxes.texts().join('|').toStdString();
        const report::PreparedReport& r = t.previews[0];
        const report::PreparedPage& p = r.pages[0];
        const std::pair<const char*, QString> wants[] = {
            {"minister", "MINISTERUL EDUCAŢIEI"},
            {"scoala1", "LICEUL TEORETIC NR. 1"},
            {"scoala2", "LICEUL TEORETIC NR. 1"},
            {"localitatea1", QString::fromUtf8(c.locScoala)},
            {"nume1", QString::fromUtf8(c.nume)},
            {"data_nastere", "5 MARTIE 2007"},
            {"nascut", QString::fromUtf8(c.nascut)},
            {"fiul", QString::fromUtf8(c.fiul)},
            {"si", QString::fromUtf8(c.si)},
            {"loc_nastere", QString::fromUtf8(c.loc)},
            {"domiciliu", QString::fromUtf8(c.domiciliu)},
            {"nr", QString::fromUtf8(c.line)},
            {"cif_sirues", c.cif ? "Codul fiscal:" : "Codul SIRUES:"},
            {"tata", "ION"},
            {"mama", "MARIA"},
        };
        // Collects the items that must also sit inside their rectangles in the PDF; those expected
        // to be hidden or empty stay out.
        QStringList names;
        for (const auto& [item, text] : wants) {
            const report::PageItem* it = p.find(item);
            ASSERT_NE(it, nullptr) << item;
            EXPECT_EQ(it->text, text) << item;
            names << item;
        }
        // The inspectorate shows only when asked for.
        const report::PageItem* insp = p.find("inspectorat");
        if (c.jud) {
            ASSERT_NE(insp, nullptr);
            EXPECT_EQ(insp->text, QString::fromUtf8(c.inspectorat));
            names << "inspectorat";
        } else {
            EXPECT_EQ(insp, nullptr);
        }
        // The code's boxes, the other kind hidden.
        const char* shown = c.cif ? "ci" : "s";
        const char* hidden = c.cif ? "s" : "ci";
        for (int k = 1; k <= c.boxes.size(); ++k) {
            const report::PageItem* b = p.find(slot(shown, k));
            ASSERT_NE(b, nullptr) << k;
            EXPECT_EQ(b->text, c.boxes[k - 1]) << k;
            if (!b->text.isEmpty()) names << slot(shown, k);
        }
        for (int k = 1; k <= (c.cif ? 9 : 10); ++k) EXPECT_EQ(p.find(slot(hidden, k)), nullptr) << k;
        // The CNP printed or its boxes left empty.
        for (int k = 1; k <= 13; ++k) {
            const report::PageItem* b = p.find(slot("c", k));
            // Unlike the boxes of the code not chosen, these are on the page in both cases;
            // without the CNP they are just empty.
            ASSERT_NE(b, nullptr) << k;
            EXPECT_EQ(b->text, c.cnp ? kRegCnp.mid(k - 1, 1) : QString()) << k;
            if (c.cnp) names << slot("c", k);
        }
        // The printed years, numbered in their rows.
        QStringList years;
        for (const report::PageItem* i : p.findAll("an")) years << i->text;
        EXPECT_EQ(years, QStringList({"2020-2021", "2021-2022"}));
        expectInsideTheirRectangles(r, names + QStringList{"an", "clasa"});
    }
}

TEST(CertificateFront, TheFontSizesAndTheNumberedYears)
{
    Certificate t;
    // The rows as they stand before printing, their fields joined with "|"; the middle one is
    // compared again at the end.
    const QStringList before = t.rowsOf(kRegCnp + "a", {"Clasa", "an"}, "");
    ASSERT_EQ(before.size(), 3);
    // One setting can reach several items: "dim nr" gives its 6 to pagina, matricol and volum.
    t.set({{"dim scoala", 7}, {"dim nr", 6}, {"dim an", 9}, {"dim forma", 5}, {"dim an scolar", 11}, {"dim spec", 4}});
    t.print({1, 3});
    const report::PreparedPage& p = t.last().pages[0];
    // "2020-2021" at 11 pt is wider than its year's cell: the size asked
    // for, half a point less.
    const std::pair<const char*, double> sizes[] = {{"scoala", 7}, {"pagina", 6}, {"matricol", 6}, {"volum", 6},
                                                    {"clasa", 9},  {"forma", 5},  {"an", 10.5},    {"profilulet", 4}};
    for (const auto& [item, size] : sizes) {
        ASSERT_NE(p.find(item), nullptr) << item;
        EXPECT_EQ(p.find(item)->font.size, size) << item;
    }
    // The printed rows numbered 1, 2; the row left out keeps its number.
    EXPECT_EQ(t.rowsOf(kRegCnp + "a", {"Clasa", "an"}, ""), QStringList({"IX|1", before[1], "XI|2"}));
}

TEST(CertificateFront, ABirthDateWithoutADayStopsThePageWithItsWarningAndStillPreviews)
{
    Certificate t;
    // The fixture's date is "05.03.2007"; without the leading zeros the filling of the front stops
    // at the birth date.
    t.setRow(t.d.t_elevi, {{"data nastere", "5.3.2007"}});
    t.print({1});
    EXPECT_EQ(t.captions(), QStringList{reg::kEsecPagina1});
    ASSERT_EQ(t.previews.size(), 1u);
    const report::PreparedPage& p = t.previews[0].pages[0];
    // The order of filling shows here: the name is set before the birth date, the word for the sex
    // and the number after it. The student is a girl, so "născut în" is not her word.
    EXPECT_EQ(p.find("nume1")->text, "POP ANA");
    EXPECT_EQ(p.find("nascut")->text, "născut în");  // the template's own: the fill stopped before it
    EXPECT_EQ(p.find("nr")->text, "");
}

TEST(CertificateBack, TheYearColumnsFollowTheNumberOfPrintedYears)
{
    struct Case {
        QList<int> years;
        // Width of one year column in eighteenths of the band (190 / 18 = 10,56 mm).
        double factor;
        const char* format = "A4v1";
    };
    // The factor falls as years are added: three years at 2 take 21,11 mm each and leave 126,67 mm
    // to the subjects; ten at 1,2 take 12,67 mm each and leave 63,33 mm. With 2, 4 and 6 ticked
    // the columns between them have to close up.
    const Case cases[] = {{{1}, 3}, {{1, 2}, 3}, {{2, 4, 6}, 2}, {{1, 2, 3, 4, 5}, 1.5}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1.2},
                          {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1},
                          // The transcript's A3 model moves no head of the certificate.
                          {{1, 2, 3}, 2, "A3v1"}};
    for (const Case& c : cases) {
        const int n = int(c.years.size());
        SCOPED_TRACE(n);
        Certificate t(kClase);
        t.set({{"format fm", c.format}});
        // Rows enough to go on over a second page, under the head of the
        // rows that go on.
        t.nationalCollegeSubjects();
        t.print(c.years);
        const report::PreparedReport& r = t.last();
        const report::PreparedPage& p = Certificate::grades(r);
        const report::PreparedPage& continued = pageWith(r, "discipline_header");
        // Stops the test if both items are found on the same page, as the checks of the second
        // head would then prove nothing about a page that goes on.
        ASSERT_NE(&continued, &p);
        const double col = kW * c.factor / 18, disc = kW - n * col;
        EXPECT_NEAR(p.find("disc")->rect.width(), disc, 1e-3);
        EXPECT_NEAR(p.find("DISCIPLINE_TITLE")->rect.width(), disc, 1e-3);
        EXPECT_NEAR(continued.find("discipline_header")->rect.width(), disc, 1e-3);
        for (const auto& [page, head] : {std::pair{&p, "ANI_TITLE"}, {&continued, "ani_header"}}) {
            EXPECT_NEAR(page->find(head)->rect.width(), n * col, 1e-3) << head;
            EXPECT_NEAR(page->find(head)->rect.left(), kLeft + disc, 1e-3) << head;
        }
        // i counts the printed columns, k the years. Items keep the year's number, so with 2, 4
        // and 6 ticked "An4" stands in the second place, i = 1.
        int i = 0;
        for (int k = 1; k <= 13; ++k) {
            SCOPED_TRACE(k);
            const bool printed = c.years.contains(k);
            for (const char* prefix : {"L", "LL", "An"}) {
                // "L" is the class head of the page that goes on; "LL" and "An" are looked for on
                // the first grades page. The second character tells "L" from "LL".
                const report::PageItem* cell = (*prefix == 'L' && prefix[1] == 0 ? continued : p).find(slot(prefix, k));
                if (!printed) {
                    EXPECT_EQ(cell, nullptr) << prefix;  // a column of no width vanishes
                    continue;
                }
                ASSERT_NE(cell, nullptr) << prefix;
                EXPECT_NEAR(cell->rect.width(), col, 1e-3) << prefix;
                EXPECT_NEAR(cell->rect.left(), kLeft + disc + i * col, 1e-3) << prefix;
            }
            if (!printed) continue;
            EXPECT_EQ(continued.find(slot("L", k))->text, kClase[k - 1]);
            EXPECT_EQ(p.find(slot("LL", k))->text, kClase[k - 1]);
            // The grade is worked out from the year, 6,50 for year 1 and 5,50 for year 5, so a
            // column holding its neighbour's grades would be noticed.
            EXPECT_EQ(p.find(slot("An", k))->text, QString("%1,50").arg(k % 5 + 5));
            ++i;
        }
    }
}

TEST(CertificateBack, ManualSizesAndTheTranscriptsA3ModelLeaveTheCertificateAsItIs)
{
    struct Case {
        const char* name;
        const char *colSet, *rowSet;
        double col, row;
        const char* format;
        double wantFactor;  // of a year column, in eighteenths of the band
        double wantRow;     // 0: the rows keep their own height
    };
    // Manual sizes count in tenths of an eighteenth of the band: a width of 10 is 10,56 mm and a
    // height of 7 is 7,39 mm. Three columns of 100 would need thirty eighteenths, so they are held
    // to six each and the subjects get nothing.
    const Case cases[] = {
        {"manual width", "modi", "auto", 10, 0, "A4v1", 1, 0},
        {"manual width of zero is automatic", "modi", "auto", 0, 0, "A4v1", 2, 0},
        {"too wide: the columns share the band", "modi", "auto", 100, 0, "A4v1", 6, 0},
        {"fixed rows", "auto", "modi", 0, 7, "A4v1", 2, 7 * 0.1 * kW / 18},
        {"fixed rows of zero are automatic", "auto", "modi", 0, 0, "A4v1", 2, 0},
        {"only lower-case modi", "Modi", "MODI", 10, 7, "A4v1", 2, 0},
        {"the transcript's A3 model moves no head", "auto", "auto", 0, 0, "A3v1", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Certificate t;
        // The transcript's own sizes do not reach the certificate.
        t.setClassFields({{"col_adev_set", c.colSet}, {"col_adev", c.col}, {"rand_adev_set", c.rowSet},
                          {"rand_adev", c.row}, {"col_fm_set", "modi"}, {"col_fm", 30.0}, {"rand_fm_set", "modi"},
                          {"rand_fm", 30.0}});
        t.set({{"format fm", c.format}});
        t.print({1, 2, 3});
        const report::PreparedPage& p = Certificate::grades(t.last());
        // Three columns of six eighteenths fill the band; max keeps a rounding error from giving a
        // subject width below zero.
        const double col = kW * c.wantFactor / 18, disc = std::max(0.0, kW - 3 * col);
        for (const char* first : {"LL1", "An1"}) {
            EXPECT_NEAR(p.find(first)->rect.width(), col, 1e-3) << first;
            EXPECT_NEAR(p.find(first)->rect.left(), kLeft + disc, 1e-3) << first;
        }
        EXPECT_NEAR(p.find("An3")->rect.left(), kLeft + disc + 2 * col, 1e-3);
        EXPECT_NEAR(p.find("disc")->rect.width(), disc, 1e-3);
        expectGradeRows(p, 3, c.wantRow);
    }
}

TEST(CertificateBack, TheObservationsStartAPageOfTheirOwnWhenTheClassAsks)
{
    // The certificate's setting and the transcript's are opposite in both runs, so reading the
    // wrong one fails.
    for (bool own : {false, true}) {
        SCOPED_TRACE(own);
        Certificate t;
        // The transcript's box does not reach the certificate.
        t.setClassFields({{"obs_c_adev", own}, {"obs_c_fm", !own}});
        t.print({1, 2});
        const report::PreparedReport& r = t.last();
        // -1 stands for not found. grades keeps the first page with subjects, observations the
        // last page with the title.
        int grades = -1, observations = -1;
        for (int i = 0; i < r.pageCount(); ++i) {
            if (r.pages[size_t(i)].find("disc") && grades < 0) grades = i;
            if (r.pages[size_t(i)].find("obs_titlu")) observations = i;
        }
        EXPECT_GT(grades, 0);  // after the front
        // With these few subjects the grades end on the page they begin on, so the title is on
        // that page or on the next.
        EXPECT_EQ(observations - grades, own ? 1 : 0);
    }
}

TEST(CertificateBack, TheSignaturesAndEveryObjectInsideItsRectangle)
{
    struct Case {
        bool dirsec, secr;
        const char *label, *secretary, *director;  // nullptr: not printed
    };
    // dirsec prints the names and secr picks the chief secretary; secr alone changes nothing, as
    // the first case shows: the label stays "SECRETAR,".
    const Case cases[] = {
        {false, true, "SECRETAR,", nullptr, nullptr},
        {true, true, "SECRETAR-ŞEF,", "VASILE ELENA", "IONESCU DAN"},
        {true, false, "SECRETAR,", "POPA MARIA", "IONESCU DAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dirsec << c.secr);
        Certificate t(kClase);
        t.set({{"dirsec fm", c.dirsec}, {"secr", c.secr}, {"dim materii", 8}, {"dim note", 7}});
        t.nationalCollegeSubjects();
        t.print({1, 2, 3, 4, 5, 6, 7, 8});
        const report::PreparedReport& r = t.last();
        // Gathers an item's texts from all pages, so the comparison with a list of one also fails
        // when a signature is printed twice.
        auto texts = [&](const char* name) {
            QStringList out;
            for (const report::PreparedPage& p : r.pages)
                for (const report::PageItem* i : p.findAll(name)) out << i->text;
            return out;
        };
        EXPECT_EQ(texts("secretar_label"), QStringList{QString::fromUtf8(c.label)});
        EXPECT_EQ(texts("secretar"), c.secretary ? QStringList{c.secretary} : QStringList());
        EXPECT_EQ(texts("director"), c.director ? QStringList{c.director} : QStringList());
        const report::PreparedPage& p = Certificate::grades(r);
        EXPECT_EQ(p.find("disc")->font.size, 8);
        EXPECT_EQ(p.find("An1")->font.size, 7);
        EXPECT_EQ(p.find("LL8")->font.size, 7);
        // The labels and the heads of both kinds of page are checked in each case; the names of
        // the signers join them when they are printed.
        QStringList names = {"DISCIPLINE_TITLE", "ANI_TITLE", "discipline_header", "ani_header", "secretar_label",
                             "disc", "An1", "An8"};
        if (c.director) names << "director" << "secretar";
        for (int k = 1; k <= 8; ++k) names << slot("L", k) << slot("LL", k);
        expectInsideTheirRectangles(r, names);
    }
}

TEST(CertificateRun, TheClassButtonCannotBePressed)
{
    Certificate t;
    t.open();
    t.tick({1});
    EXPECT_EQ(t.adev().Button14->text(), "Vizualizare/Imprimare ELEV");
    EXPECT_EQ(t.adev().Button4->text(), "Vizualizare/Imprimare CLASĂ");
    EXPECT_TRUE(t.adev().Button14->isEnabled());
    EXPECT_FALSE(t.adev().Button4->isEnabled());
    t.f->PageControl1->setCurrentWidget(t.f->TabSheet5);
    // Queued although no question is expected: had the click got through, the run could go on to a
    // preview and the check below would see it. Qt ignores click() on a disabled button.
    t.boxes.answer(Answer::No);
    t.adev().Button4->click();
    EXPECT_TRUE(t.previews.empty());
    // Nor does the joint edit of the settings enable it.
    t.adev().DBNavigator6->click(ui::NavButton::Edit);
    EXPECT_FALSE(t.adev().Button4->isEnabled());
    t.adev().DBNavigator6->click(ui::NavButton::Cancel);
}

TEST(CertificateRun, AFailedSelectionLoadOrTableWarnsUnderItsTitleAndLiftsTheFilters)
{
    struct Case {
        const char* name;
        QList<int> years;
        // Runs after the editor is open and before the printing; an empty function, as in the
        // first case, is skipped.
        std::function<void(Certificate&)> spoil;
        QString caption, text;  // of the one warning
        bool previewed;
    };
    const QString folder = printing::templatesFolder(model::defaultInstallationRoot());
    // Overwrites the template in the installation's folder, so it affects whatever loads it until
    // the file is removed. A failed ASSERT leaves just the lambda, not the test.
    auto write = [folder](const QByteArray& content) {
        QFile f(QDir(folder).filePath("r_adeverinta_FR.fr3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    };
    const Case cases[] = {
        {"no year ticked", {}, {}, reg::kEsecFiltrare, "Nu aţi bifat niciun an şcolar pentru tipărire.", false},
        // A template of a newer version does not read: it stays in place.
        {"template that does not load", {1}, [&](Certificate&) { write("<layout name=\"t\" version=\"99\"><nothing/></layout>"); },
         reg::kEsecIncarcare, {}, false},
        {"template without the data band", {1},
         [&](Certificate&) {
             // A readable layout with the front's name but no MasterData1: the front is filled,
             // the grades pages fail with that band named in the warning, and the preview still
             // comes up.
             write(R"(<?xml version="1.0" encoding="UTF-8"?>
<layout name="r_adeverinta_FR" version="2"><page name="Page1" width="210" height="297">
<band name="Fata1" kind="title" height="20"><memo name="nume1" left="0" top="0" width="100" height="6"></memo></band>
</page></layout>)");
         },
         reg::kEsecPagini2, QString::fromUtf8("„MasterData1”"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipped template back for what follows, however the case ends.
        struct Restore {
            QString path;
            ~Restore() { QFile::remove(path); }
        } restore{QDir(folder).filePath("r_adeverinta_FR.fr3")};
        Certificate t;
        t.open();
        if (c.spoil) c.spoil(t);
        t.print(c.years);
        ASSERT_EQ(t.captions(), QStringList{c.caption}) << t.boxes.texts().join('|').toStdString();
        if (!c.text.isEmpty()) {
            EXPECT_TRUE(t.warnings()[0].contains(c.text)) << t.warnings()[0].toStdString();
        }
        EXPECT_EQ(t.previews.size(), c.previewed ? 1u : 0u);
        if (c.previewed) {
            EXPECT_EQ(t.previews[0].pages[0].find("nume1")->text, "POP ANA");
        }
        // A filter left on after an error would hide rows from the editor, so the three years of
        // the fixture must all be back.
        EXPECT_FALSE(t.d.t_matricol_a.filtered());
        EXPECT_FALSE(t.d.t_matricol.filtered());
        EXPECT_EQ(t.d.t_matricol_a.recordCount(), 3);
    }
}

TEST(CertificateRun, AViewOnlyUserPrintsTheSamePagesAndWritesNothing)
{
    Certificate t({"IX", "IX", "X"});
    t.print({2, 3});
    // The editor is closed so that the second print() opens a new one with the view-only flag
    // already set.
    t.close();
    // Read after the first printing, which may write; from here on the rows must stay as they are.
    const QStringList subjects = t.rowsOf(kRegCnp, {"materie"});
    const QStringList years = t.rowsOf(kRegCnp + "a", {"an"}, "");
    // Zeroed after the first run, so a second run that stored this field would be noticed; it is
    // read back to compare the value as the table gives it.
    t.setClassFields({{"unitate", 0}});
    const QVariant widths = t.classField("unitate");
    doar_citire = true;
    t.print({2, 3});
    EXPECT_EQ(t.rowsOf(kRegCnp, {"materie"}), subjects);
    EXPECT_EQ(t.rowsOf(kRegCnp + "a", {"an"}, ""), years);
    EXPECT_EQ(t.classField("unitate"), widths);
    ASSERT_EQ(t.previews.size(), 2u);
    auto texts = [](const report::PreparedReport& r, const char* name) {
        QStringList out;
        for (const report::PreparedPage& p : r.pages)
            for (const report::PageItem* i : p.findAll(name)) out << i->text;
        return out;
    };
    for (const char* item : {"nume1", "an", "disc", "LL2", "LL3"})
        EXPECT_EQ(texts(t.previews[0], item), texts(t.previews[1], item)) << item;
    EXPECT_EQ(texts(t.previews[1], "an"), QStringList({"2021-2022", "2022-2023"}));
    EXPECT_EQ(texts(t.previews[1], "LL3"), QStringList{"X"});
}

TEST(CertificateRun, AClickOnTheNameInThePreviewEditsThatPageOnly)
{
    Certificate t;
    t.print({1});
    // A copy, so the edit leaves the stored preview alone.
    report::PreparedReport r = t.last();
    report::PageItem* name = nullptr;
    for (report::PageItem& i : r.pages[0].items)
        if (i.name == "nume1") name = &i;
    ASSERT_NE(name, nullptr);
    ui::InputBoxScript input;
    // The replies are used in order: nullopt cancels the first box, the second gives the new name.
    input.answer(std::nullopt).answer(QString("POP ANA-MARIA"));
    EXPECT_FALSE(t.f->frxReport1ClickObject(*name));  // cancelled: the text stays
    EXPECT_TRUE(t.f->frxReport1ClickObject(*name));
    EXPECT_EQ(name->text, "POP ANA-MARIA");
    // The change stays on the prepared page: the student's own record keeps the name.
    EXPECT_EQ(t.studentField("nume elev").toString(), "POP ANA");
}

}  // namespace vel::test

namespace vel::test {

// A student of a national college with a long name, every optional part
// switched on, over one year and over eight: every page comes out whole (the
// labels of the template itself included).
TEST(CertificateRun, EveryPageIsWholeForAStudentOfANationalCollege)
{
    // One year, eight and thirteen: a single column, a middle number and the full set of kClase.
    for (const QList<int>& years :
         {QList<int>{1}, QList<int>{1, 2, 3, 4, 5, 6, 7, 8}, QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}}) {
        SCOPED_TRACE(years.size());
        Certificate t(kClase);
        t.nationalCollege();
        t.open();
        t.setRow(t.d.t_elevi1, {{"nr_adev", "1234"}});
        t.print(years);
        keepPdf(t.last(), QStringLiteral("certificate over %1 years").arg(years.size()));
        expectHeadOverRowsThatGoOn(t.last(), "cap_clasa", "clasa");
        expectHeadOverRowsThatGoOn(t.last(), "discipline_header", "disc");
        const QStringList faults = reportFaults(t.last(), Paper::Plain);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

}  // namespace vel::test
