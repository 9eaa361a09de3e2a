// The transcript's front page: the helpers' rules, and the fill of both
// shipped templates read back from the prepared pages and from the PDF.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "datamodel/templates.h"
#include "editor_fixture.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "printing/blanks.h"
#include "register/F_matricol_tiparire.h"
#include "register/fata_foaie.h"
#include "register/tiparire_foaie.h"

namespace vel::test {

using ui::Answer;

// The stored date reads day.month.year. The day loses its leading zero, the month becomes its
// Romanian name in capitals and the year stays as it is. A month beyond 12 is not refused:
// "01.13.2007" keeps its number and gives "1 13 2007".
TEST(TranscriptFront, TheBirthDateInWords)
{
    struct Case {
        const char* stored;
        const char* words;
    };
    for (const Case& c : {Case{"05.03.2007", "5 MARTIE 2007"}, Case{"10.12.2006", "10 DECEMBRIE 2006"},
                          Case{"31.01.2008", "31 IANUARIE 2008"}, Case{"01.13.2007", "1 13 2007"}}) {
        EXPECT_EQ(reg::dateInWords(c.stored), QString::fromUtf8(c.words)) << c.stored;
    }
    // Without a number for the day the helper throws instead of returning a partial text; the
    // front page's warning for a missing birth date rests on this.
    for (const char* bad : {"", "xx.03.2007", "  "}) EXPECT_THROW(reg::dateInWords(bad), data::DataError) << bad;
}

TEST(TranscriptFront, TheInspectorateTheCodeBoxesAndTheNumberLine)
{
    // The town must match whole and in capitals, with the Ş written either with a cedilla or with
    // a comma below. "Bucureşti" and "BUCUREŞTI S3" both fall through to the county named in the
    // second argument.
    EXPECT_EQ(reg::inspectorat("BUCUREŞTI", "ILFOV"), "INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI");
    EXPECT_EQ(reg::inspectorat("BUCUREȘTI", "ILFOV"), "INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI");
    EXPECT_EQ(reg::inspectorat("Bucureşti", "ILFOV"), "INSPECTORATUL ŞCOLAR JUDEŢEAN ILFOV");
    EXPECT_EQ(reg::inspectorat("BUCUREŞTI S3", "X"), "INSPECTORATUL ŞCOLAR JUDEŢEAN X");
    // Right boxes align the digits to the right: six digits in ten boxes leave four dashes in
    // front. A text that is too long loses its first characters, so twelve digits keep the last
    // ten.
    EXPECT_EQ(reg::rightBoxes("123456", 10), QStringList({"-", "-", "-", "-", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(reg::rightBoxes("", 3), QStringList({"-", "-", "-"}));
    EXPECT_EQ(reg::rightBoxes("123456789012", 10).join(""), "3456789012");
    // Left boxes fill from the left and pad with empty strings, not dashes: seven digits in nine
    // boxes leave the last two empty.
    EXPECT_EQ(reg::leftBoxes("1234567", 9), QStringList({"1", "2", "3", "4", "5", "6", "7", "", ""}));
    // An empty number and an invalid date leave blanks to be filled in by hand.
    EXPECT_EQ(reg::numberedRow("", QDate()), "Nr. ______ din _______________");
    EXPECT_EQ(reg::numberedRow("12", QDate(2026, 3, 5)), "Nr. 12 din 05.03.2026");
    EXPECT_EQ(reg::profileHeading("pentru clasele V-VIII"), "Observaţii");
    EXPECT_EQ(reg::profileHeading("pentru clasele IX-XII (XIII)"), "Filieră/Profil/Specializare/Calificare profesională");
    // The type is compared with its case, so a lower-case "v-viii" matches no heading and gives an
    // empty text.
    EXPECT_EQ(reg::profileHeading("pentru clasele v-viii"), "");
}

namespace {

// A student in classes IX to XI with the settings the front page reads. Reports are caught through
// the global preview hook, which the constructor replaces and the destructor puts back. The hook
// holds a pointer to this object, so the fixture must stay where it was built.
struct Front : EditorFixture {
    std::vector<report::PreparedReport> previews;
    std::function<void(const report::PreparedReport&)> before;
    Front() : EditorFixture({"IX", "X", "XI"})
    {
        before = std::exchange(report::previewHook, [this](const report::PreparedReport& r) { previews.push_back(r); });
        // The shipped templates go into the installation root at their first use.
        QDir().mkpath(printing::templatesFolder(model::defaultInstallationRoot()));
        d.t_diverse.open();
        d.t_diversebis.open();
        set({{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "SUCEAVA"}, {"jud scoala", "SUCEAVA"},
             {"jud", true}, {"cif_da_nu", true}, {"cif", "432876"}, {"anexa fm", true},
             {"tip fm", "pentru clasele IX-XII (XIII)"}, {"an01_b", true}, {"an02_b", true}, {"an03_b", false},
             {"bis:it_da_nu", true}});
        // Values the tests read back: sort1 "b" picks the baccalaureate annex line, and data_fm
        // gives the date of the number line.
        setRow(d.t_elevi, {{"nume", "POP"}, {"it", "I."}, {"pren", "ANA"}, {"data nastere", "05.03.2007"},
                           {"loc nastere", "RĂDĂUŢI"}, {"jud nastere", "SUCEAVA"}, {"dom1", true}, {"loc1", "SUCEAVA"},
                           {"jud1", "SUCEAVA"}, {"str1", "MĂRĂŞEŞTI"}, {"nr1", "5"}, {"sort1", "b"},
                           {"data_fm", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}});
    }
    // Without this, a later test's preview would call into a destroyed fixture.
    ~Front() { report::previewHook = before; }
    // Needs open() first, because it uses the form straight away. Rows and settings of a test are
    // changed before that.
    void print(const QString& format)
    {
        set({{"format fm", format}});
        // Queued before the click, since the run asks whether to recalculate the average.
        boxes.answer(Answer::No);
        f->PageControl1->setCurrentWidget(f->TabSheet3);
        f->Button38Click();
    }
};

}  // namespace

TEST(TranscriptFront, BothModelsPrintEveryObjectInsideItsRectangle)
{
    for (const char* format : {"A4v1", "A3v1"}) {
        SCOPED_TRACE(format);
        // A new fixture for each model, so that exactly one preview is expected.
        Front t;
        t.open();
        t.print(format);
        ASSERT_EQ(t.previews.size(), 1u) << t.boxes.texts().join('|').toStdString();
        const report::PreparedReport& r = t.previews[0];
        const report::PreparedPage& p = r.pages[0];
        struct Want {
            const char* item;
            const char* text;
        };
        // The tax code 432876 has six digits in ten boxes: ci1 holds a dash and ci5 the first
        // digit, 4. No number is set but a date is, so the number line mixes a blank with
        // 05.03.2026. The whole address fits the first line, which leaves domiciliu2 empty.
        const Want wants[] = {
            {"minister", "MINISTERUL EDUCAŢIEI"},
            {"inspectorat", "INSPECTORATUL ŞCOLAR JUDEŢEAN SUCEAVA"},
            {"scoala1", "LICEUL TEORETIC NR. 1"},
            {"localitatea1", "SUCEAVA"},
            {"nume1", "POP I. ANA"},
            {"domiciliu1", "SUCEAVA, JUD. SUCEAVA, STR. MĂRĂŞEŞTI, NR. 5,"},
            {"domiciliu2", ""},
            {"data_locul", "5 MARTIE 2007    RĂDĂUŢI,  SUCEAVA"},
            {"nr", "Nr. ______ din 05.03.2026"},
            {"anexa_la", "Anexă la Diploma de Bacalaureat, Seria  ____  Nr.  ____________"},
            {"pentru", "pentru clasele IX-XII (XIII)"},
            {"profilul", "Filieră/Profil/Specializare/Calificare profesională"},
            {"ci5", "4"},
            {"ci1", "-"},
            {"c1", "1"},
            {"c13", "6"},
        };
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath("fm.pdf");
        report::exportPdf(r, pdf);
        const PdfText words = pdfText(pdf);
        ASSERT_TRUE(words.error.isEmpty()) << words.error.toStdString();
        for (const Want& w : wants) {
            SCOPED_TRACE(w.item);
            const report::PageItem* it = p.find(w.item);
            ASSERT_NE(it, nullptr);
            EXPECT_EQ(it->text, QString::fromUtf8(w.text));
            // Every line shown (a long heading breaks where it may), and
            // each word of it inside the rectangle.
            EXPECT_EQ(it->lines.join("").remove(' '), it->text.simplified().remove(' '));
            // An empty text has no words, so domiciliu2 passes here without a search.
            for (const QString& word : it->lines.join(' ').split(' ', Qt::SkipEmptyParts)) {
                bool inside = false;
                // A word such as SUCEAVA stands in several places on the page, so one occurrence
                // inside this rectangle is enough, with half a millimetre of tolerance on every
                // side.
                for (const PdfWord& pw : words.find(word))
                    if (pw.page == 0 && it->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pw.mm)) inside = true;
                EXPECT_TRUE(inside) << word.toStdString();
            }
        }
        EXPECT_EQ(p.find("s1"), nullptr);  // the SIRUES boxes hidden
        // The printed years in their rows.
        QStringList years;
        // The third year is unticked by an03_b, so two of the three school years remain.
        for (const report::PageItem* i : p.findAll("an")) years << i->text;
        EXPECT_EQ(years, QStringList({"2020-2021", "2021-2022"}));
    }
}

// The empty date makes dateInWords throw. The run reports it in a box and still delivers its one
// preview.
TEST(TranscriptFront, ABirthDateWithoutADayStopsThePageWithTheWarning)
{
    Front t;
    t.setRow(t.d.t_elevi, {{"data nastere", ""}});
    t.open();
    t.print("A4v1");
    bool warned = false;
    // Searched by caption, so other boxes shown during the run do not matter.
    for (const ui::MsgRecord& m : t.boxes.shown())
        if (m.caption == reg::kEsecPagina1) warned = true;
    EXPECT_TRUE(warned);
    EXPECT_EQ(t.previews.size(), 1u);
}

// Both membership fields are tried, alone and together: with sort1 "b" and sort2 "sp" the
// vocational school line replaces the baccalaureate one. A null line means that no annex is
// expected.
TEST(TranscriptFront, TheAnnexLineFollowsTheStudentsMembership)
{
    struct Case {
        bool annex;
        const char *sort1, *sort2, *line;
    };
    const char* kTail = "Seria  ____  Nr.  ____________";
    const Case cases[] = {
        {true, "c", "", "Anexă la Diploma de absolvire a învăţământului gimnazial, "},
        {true, "b", "", "Anexă la Diploma de Bacalaureat, "},
        {true, "", "c5", "Anexă la Certificatul de calificare nivel 5, "},
        {true, "", "pl", "Anexă la Certificatul de calificare nivel 5, "},
        {true, "", "sm", "Anexă la Certificatul de calificare nivel 5, "},
        {true, "", "sp", "Anexă la Certificatul de absolvire a Şcolii profesionale, "},
        {true, "", "su", "Anexă la Certificatul de absolvire a Şcolii de ucenici, "},
        // A later rule wins.
        {true, "b", "sp", "Anexă la Certificatul de absolvire a Şcolii profesionale, "},
        // Exact values only; none, or the box off, prints no annex.
        {true, "B", "SP", nullptr},
        {true, "", "", nullptr},
        {false, "b", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.annex << c.sort1 << "/" << c.sort2);
        Front t;
        t.set({{"anexa fm", c.annex}});
        // Both fields are written for every case, because the fixture starts with sort1 "b".
        t.setRow(t.d.t_elevi, {{"sort1", c.sort1}, {"sort2", c.sort2}});
        t.open();
        t.print("A4v1");
        ASSERT_EQ(t.previews.size(), 1u);
        const report::PageItem* it = t.previews[0].pages[0].find("anexa_la");
        ASSERT_NE(it, nullptr);
        // Without an annex the object is still on the page, with an empty text; a null QString
        // compares equal to it.
        EXPECT_EQ(it->text, c.line ? QString::fromUtf8(c.line) + QString::fromUtf8(kTail) : QString());
    }
}

}  // namespace vel::test
