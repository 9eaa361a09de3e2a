// The template print of the high-school diploma front: every memo of the
// template filled from the rows, the rest of a long text in its continuation
// memo, one page per student of the list, each text inside its memo in the
// PDF, and a damaged template told with its line while nothing is shown.

#include <gtest/gtest.h>

#include "hard_values.h"

#include <QFile>
#include <functional>
#include <map>

#include "documents/highschool/lic_template.h"
#include "documents/memo_pdf_check.h"
#include "documents/template_fixture.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"
#include "printing/blanks.h"

namespace vel::test {
namespace {

using highschool::LicTemplateOptions;
using report::Layout;
using report::PreparedReport;

// Three schools with fiscal codes of different length, so the box tests see every alignment: ours
// has seven characters, kRares eight and kNr2 ten. Tests pass the same constant to the student row
// and the expected text, since a school is found by its name.
const QString kOurs = "LICEUL TEORETIC MIHAI EMINESCU";
const QString kRares = "COLEGIUL NATIONAL PETRU RARES";
const QString kNr2 = "LICEUL NR 2";

// Ties the template folder to the fixture's own directory: options() and filled() both use dir, so
// a file a test writes there is the one the preview meets.
struct LicFixture : TemplateFixture {
    LicTemplateOptions options() const
    {
        LicTemplateOptions o;
        o.installationRoot = dir.path();
        return o;
    }
    // Loads the template anew on each call, so nothing of an earlier fill is left in the memos.
    // The result is filled but not yet prepared: texts are whole and no overflow has moved.
    Layout filled(const LicTemplateOptions& o)
    {
        Layout tpl = printing::loadInstalledTemplate(dir.path(), highschool::kLicTemplate);
        highschool::licFrontFR(tpl, d, o);
        return tpl;
    }
};

// Texts of every memo the fill writes, for a male student of our school
// whose diploma our school issues.
std::map<QString, QString> baseTexts(qint64 cod)
{
    // Keys are base names without a side; the loop below gives each its _s and _d memo. The number
    // depends on the row's key: cod 3 gives "103".
    std::map<QString, QString> t = {
        {"dl", "omnului"},  {"abs", ""},          {"al", ""},          {"an", "2022"},
        {"nume", "POPESCU ION"}, {"sc_abs", kOurs}, {"loc1", "SUCEAVA"}, {"jud1", "SUCEAVA"},
        {"sc_elib", kOurs}, {"filiera", "TEORETICĂ"}, {"profil", "REAL"}, {"spec", "MATEMATICĂ-INFORMATICĂ"},
        {"dir", "POPA ION"}, {"secr", "RUSU ANA"}, {"nr", QString("10%1").arg(cod)}, {"an2", "22"},
        {"luna", "IULIE"},  {"zi", "15"},
    };
    std::map<QString, QString> out;
    for (const auto& [base, text] : t) {
        out[base + "_s"] = text;
        out[base + "_d"] = text;
    }
    out["ros"] = out["rod"] = "RO";
    const QString cnp = "1850230123456";
    // Boxes count from 1 and the string from 0, so c1 takes cnp[0], "1", and c13 takes cnp[12],
    // "6".
    for (int k = 1; k <= 13; ++k) out[QString("c%1s").arg(k)] = out[QString("c%1d").arg(k)] = QString(cnp[k - 1]);
    const QString cif = "4328761";  // seven characters: boxes 1 to 3 stay empty
    // The code is right-aligned over ten boxes: with seven characters, box 4 takes cif[0], "4",
    // and box 10 takes cif[6], "1".
    for (int k = 1; k <= 10; ++k)
        out[QString("s%1s").arg(k)] = out[QString("s%1d").arg(k)] = k <= 3 ? QString() : QString(cif[k - 4]);
    return out;
}

// One variation on the base student. An empty setup changes nothing, texts replace base texts of
// the same memo, and a memo absent from printed is expected to print, except ros and rod.
struct Case {
    const char* name;
    std::function<void(LicFixture&, TemplateStudent&, LicTemplateOptions&)> setup;
    std::map<QString, QString> texts;    // beyond the base texts
    std::map<QString, bool> printed;     // memos printed (true) or not
};

// Right-aligns a code of up to ten characters. With "12345678", pos is k - 2: boxes 1 and 2 are
// empty and box 3 takes "1". With an empty code pos never passes 0, so every box is expected
// empty.
void boxes(std::map<QString, QString>& t, const QString& code)
{
    for (int k = 1; k <= 10; ++k) {
        const int pos = int(code.size()) - 10 + k;
        t[QString("s%1s").arg(k)] = t[QString("s%1d").arg(k)] = pos >= 1 ? QString(code[pos - 1]) : QString();
    }
}

// Builds a case's differences from short names. The code has two special values: "-" leaves the
// fiscal boxes at their base texts, while "" expects all ten of them empty.
std::map<QString, QString> with(std::initializer_list<std::pair<const QString, QString>> pairs, const QString& code = "-")
{
    std::map<QString, QString> t;
    for (const auto& [k, v] : pairs) {
        // A name that already tells its side, or a continuation, is taken as it is; "nume" would
        // become nume_s and nume_d. ros and rod carry no underscore and so need naming here.
        if (k.endsWith("_s") || k.endsWith("_d") || k == "ros" || k == "rod" || k.contains("continuare")) t[k] = v;
        else t[k + "_s"] = t[k + "_d"] = v;
    }
    if (code != "-") boxes(t, code);
    return t;
}

TEST(LicTemplate, EveryMemoOfTheFrontIsFilledFromTheRows)
{
    const Case cases[] = {
        {"male of our school", {}, {}, {}},
        {"married woman", [](auto&, auto& s, auto&) { s.sex = "F", s.married = true; }, with({{"dl", "oamnei"}, {"abs", "ă"}}), {}},
        {"unmarried woman", [](auto&, auto& s, auto&) { s.sex = "F"; }, with({{"dl", "omnişoarei"}, {"abs", "ă"}}), {}},
        {"another graduated school, eight-character code",
         [](auto&, auto& s, auto&) { s.scAbs = kRares; },
         with({{"sc_abs", kRares}, {"loc1", "PIATRA NEAMT"}, {"jud1", "NEAMT"}}, "12345678"), {}},
        {"a ten-character code fills every box",
         [](auto&, auto& s, auto&) { s.scAbs = kNr2; },
         with({{"sc_abs", kNr2}, {"loc1", "VATRA DORNEI"}, {"jud1", "SUCEAVA"}}, "8765432101"), {}},
        {"graduated school no longer listed",
         [](auto&, auto& s, auto&) { s.scAbs = "LICEUL DESFIINTAT"; },
         with({{"sc_abs", ""}, {"loc1", ""}, {"jud1", ""}}, ""), {}},
        {"no RO prefix", [](auto& f, auto&, auto&) { f.setSettings({{"ro", false}}, false); },
         with({{"ros", ""}, {"rod", ""}}), {{"ros", false}, {"rod", false}}},
        {"issuing school with locality and county, comma before the locality only",
         [](auto& f, auto& s, auto&) {
             // Only the issuing school changes, so loc1, jud1 and the fiscal boxes must keep the
             // texts of the graduated one. A fill that mixed the two schools up would fail here.
             s.scElib = kRares;
             f.setSettings({{"loca", true}, {"virgula_loca", true}, {"jud", true}, {"virgula_jud", false}}, true);
         },
         with({{"sc_elib", kRares + ", ORAŞUL PIATRA NEAMT JUD. NEAMT"}, {"dir", "LUPU DAN"}, {"secr", "MARIN IOANA"}}), {}},
        {"locality without a type: one separator, and the secretary-in-chief",
         [](auto& f, auto& s, auto&) {
             // The expected text has a single blank before the locality, so a missing type must
             // not leave a second one. This school also shows an empty director beside a secretary
             // who is found.
             s.scElib = kNr2;
             f.setSettings({{"loca", true}}, true);
         },
         with({{"sc_elib", kNr2 + " VATRA DORNEI"}, {"dir", ""}, {"secr", "STAN EMIL"}}), {}},
        {"Bucharest has no county word",
         [](auto& f, auto&, auto&) {
             // Our own place moves here, so loc1 and jud1 change with the issuing line: the
             // student also graduated from our school. The secr flag alone changes the secretary.
             f.setSettings({{"loc scoala", "BUCUREŞTI"}, {"jud scoala", "SECTOR 1"}, {"secr", true}}, false);
             f.setSettings({{"loca", true}, {"jud", true}, {"virgula_jud", true}}, true);
         },
         with({{"sc_elib", kOurs + " MUNICIPIUL BUCUREŞTI, SECTOR 1"}, {"loc1", "BUCUREŞTI"}, {"jud1", "SECTOR 1"},
               {"secr", "ENE MARIA"}}),
         {}},
        {"stored issuing school not in the form's list reads as empty",
         [](auto&, auto& s, auto& o) {
             // The same school prints in an earlier case where options() leaves the list alone;
             // here the list omits it, and its director and secretary must go with its name.
             s.scElib = kRares;
             o.issuingSchools = {kOurs, kNr2};
         },
         with({{"sc_elib", ""}, {"dir", ""}, {"secr", ""}}), {}},
        {"CNP not to be printed", [](auto& f, auto&, auto&) { f.d.t_elevi.edit(), f.d.t_elevi.fieldByName("cnpdanu").setAsString("NU"), f.d.t_elevi.post(); },
         {}, [] {
             // All 26 CNP boxes, built in place. They are expected hidden but not emptied: their
             // texts are still compared with the base ones.
             std::map<QString, bool> p;
             for (int k = 1; k <= 13; ++k) p[QString("c%1s").arg(k)] = p[QString("c%1d").arg(k)] = false;
             return p;
         }()},
        {"issue date unticked: no date, the number still printed",
         [](auto&, auto& s, auto&) { s.issueDate = false; }, {},
         {{"an2_s", false}, {"an2_d", false}, {"luna_s", false}, {"luna_d", false}, {"zi_s", false}, {"zi_d", false},
          {"nr_s", true}, {"nr_d", true}, {"luna_s_continuare", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixture for each case, so settings and rows of one cannot reach the next.
        LicFixture f;
        TemplateStudent s{"POPESCU ION", "M", false, "1850230123456", kOurs, kOurs, true};
        LicTemplateOptions o = f.options();
        // Settings first, then the student (a setup may change its row after).
        if (c.setup && !QString(c.name).startsWith("CNP")) c.setup(f, s, o);
        // The key exists only once the row is added, and baseTexts needs it for the number.
        // Whatever a setup changes in s must therefore be done by now.
        const qint64 cod = f.addStudent(s);
        f.openCursors();
        // This setup edits the current row of t_elevi, so it needs the row added and the cursors
        // open. It is picked by the start of its name: renaming the case would run it too early.
        if (c.setup && QString(c.name).startsWith("CNP")) c.setup(f, s, o);
        std::map<QString, QString> expected = baseTexts(cod);
        for (const auto& [k, v] : c.texts) expected[k] = v;

        const Layout tpl = f.filled(o);
        for (const auto& [memo, text] : expected) {
            // Read from the filled layout and not from a page, so a hidden memo has its text
            // checked too.
            const report::Item* it = tpl.item(memo);
            ASSERT_TRUE(it) << memo.toStdString();
            EXPECT_EQ(it->text, text) << memo.toStdString();
            EXPECT_TRUE(it->font.bold) << memo.toStdString();  // "boldf lic"
            // ros and rod are left out of the default; the case without the prefix states their
            // printing itself.
            if (!c.printed.count(memo) && memo != "ros" && memo != "rod") {
                EXPECT_TRUE(it->printed()) << memo.toStdString();
            }
        }
        for (const auto& [memo, on] : c.printed) EXPECT_EQ(tpl.item(memo)->printed(), on) << memo.toStdString();
        // The fill never writes a continuation memo.
        for (const report::Item* it : const_cast<Layout&>(tpl).allItems())
            if (it->name.endsWith("_continuare")) {
                // Preparing the page moves the overflow here, so text written by the fill would
                // stand beside it or double it.
                EXPECT_TRUE(it->text.isEmpty()) << it->name.toStdString();
            }
    }
}

TEST(LicTemplate, SizesComeFromTheSettingsCutToWholePointsAndBoldFollowsItsFlag)
{
    LicFixture f;
    // 11.7 tells cutting from rounding: the size must be 11, where rounding would give 12.
    f.setSettings({{"l nume s", 11.7}, {"lic_nume_d", 16}, {"L sc abs d", 13}, {"lic loc d", 9}, {"boldf lic", false}},
                  false);
    // The 0 plays the empty setting: loc1_s must stay at 10 and not become a font of size zero.
    f.setSettings({{"lic_dir_d", 13}, {"lic loc s", 0}}, true);
    f.addStudent({"POPESCU ION", "M", false, "1850230123456", kOurs, kOurs, true});
    f.openCursors();
    const Layout tpl = f.filled(f.options());
    const struct {
        const char* memo;
        double size;
    } sizes[] = {{"nume_s", 11}, {"nume_d", 16}, {"sc_abs_d", 13}, {"loc1_d", 9}, {"dir_d", 13},
                 {"loc1_s", 10} /* an empty setting keeps the template's size */, {"an_s", 10}, {"c1d", 12}};
    for (const auto& s : sizes) EXPECT_EQ(tpl.item(s.memo)->font.size, s.size) << s.memo;
    // Without the bold flag the written memos lose bold; italic stays.
    EXPECT_FALSE(tpl.item("nume_d")->font.bold);
    EXPECT_TRUE(tpl.item("nume_d")->font.italic);
    // The flag reaches the continuation as well, though the fill writes no text there; otherwise
    // one name would print in two weights.
    EXPECT_FALSE(tpl.item("nume_s_continuare")->font.bold);
}

// What a memo with a continuation cannot hold goes on in the continuation,
// measured with the font it prints in.
TEST(LicTemplate, ContinuationMemosTakeTheOverflow)
{
    LicFixture f;
    const QString longName = "POPESCU-IONESCU MARIA-MAGDALENA ALEXANDRA";
    f.setSettings({{"loca", true}, {"virgula_loca", true}, {"jud", true}, {"virgula_jud", true}}, true);
    f.addStudent({longName, "F", false, "2850230123456", kOurs, kRares, true});
    f.openCursors();
    // The overflow moves during prepare; filled() alone would leave the whole text in the first
    // memo.
    const PreparedReport r = report::prepare(f.filled(f.options()));
    ASSERT_EQ(r.pageCount(), 1);
    const report::PreparedPage& p = r.pages[0];
    const QString elib = kRares + ", ORAŞUL PIATRA NEAMT, JUD. NEAMT";

    const struct {
        const char* memo;
        const char* continuation;
        QString text;
    } flows[] = {{"nume_s", "nume_s_continuare", longName},
                 {"sc_elib_s", "sc_elib_s_continuare", elib},
                 {"sc_elib_d", "sc_elib_d_continuare", elib}};
    for (const auto& fl : flows) {
        SCOPED_TRACE(fl.memo);
        const report::PageItem* first = p.find(fl.memo);
        const report::PageItem* rest = p.find(fl.continuation);
        ASSERT_TRUE(first && rest);
        // Breaks the whole text at the first memo's own font and width, which gives the reference
        // for where the memo must stop.
        const report::TextBlock all = report::breakText(first->font, fl.text, first->rect.width(), true);
        // Makes sure the text really overflows, or the checks below would prove nothing.
        ASSERT_GT(all.lines.size(), 1);
        // The first memo holds one line, so it must keep exactly the first line of the reference.
        EXPECT_EQ(first->lines, all.lines.mid(0, 1));
        EXPECT_FALSE(rest->lines.isEmpty());
        // Nothing lost, nothing doubled.
        EXPECT_EQ((first->lines + rest->lines).join("").remove(' '), QString(fl.text).remove(' '));
    }
}

TEST(LicTemplate, AWholeClassGivesOnePagePerStudentWithEveryTextInsideItsMemo)
{
    LicFixture f;
    f.setSettings({{"loca", true}, {"jud", true}}, true);
    const QStringList names = {"ANDREI ANA", "BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA", "CRISTEA DAN"};
    f.addStudent({names[0], "F", true, "2850230123456", kOurs, kOurs, true});
    f.addStudent({names[1], "F", false, "2860230123457", kRares, kRares, false});
    f.addStudent({names[2], "M", false, "1870230123458", kNr2, kNr2, true});
    f.openCursors();
    // Away from both ends of the list, so that a cursor left on the first or last student after
    // the run would show.
    f.d.t_elevi.next();  // the user stands on the second student
    const qint64 current = f.d.t_elevi.fieldByName("cod").asInteger();

    LicTemplateOptions o = f.options();
    // "2" prints the whole list and "1" the current student; another value shows nothing.
    o.cine = "2";
    PreparedReport shown;
    int previews = 0;
    highschool::licTemplatePreview(f.d, o, nullptr, [&](const PreparedReport& r) {
        shown = r;
        ++previews;
    });
    EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
    ASSERT_EQ(previews, 1);
    ASSERT_EQ(shown.pageCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown.pages[size_t(i)].find("nume_d")->text, names[i]);
    // Each page is its own student's: an unticked date on the second only.
    EXPECT_FALSE(shown.pages[1].find("zi_d"));
    // The date is back after a page without it, so hiding it for one student must not carry over
    // to the next.
    EXPECT_TRUE(shown.pages[2].find("zi_d"));
    EXPECT_EQ(f.d.t_elevi.fieldByName("cod").asInteger(), current);
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());

    TempDir out;
    const QString pdf = out.file("lic.pdf");
    report::exportPdf(shown, pdf, "LIC_");
    // Keeps the PDF for a look by eye, at the path the variable holds. QFile::copy does not
    // overwrite, so an existing file there stays.
    if (qEnvironmentVariableIsSet("VEL_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("VEL_KEEP_PDF"));
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    ASSERT_EQ(text.pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(text.pages[i].width(), 297, 0.1);
        const MemoPdfCheck c = checkMemosInPdf(text, i, shown.pages[size_t(i)]);
        // Guards against an empty comparison: no faults would mean little if few memos had been
        // compared.
        EXPECT_GT(c.memos, 40);
        EXPECT_TRUE(c.faults.isEmpty()) << c.faults.join('\n').toStdString();
    }
    // Each student's page whole, the 46-character name too.
    const QStringList whole = reportFaults(shown, Paper::Blank);
    EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
}

// The front of a student with a long name, his specialisation in one long
// word, at a national college with long-named signatories and a ten-character
// fiscal code, comes out whole: no text broken inside a word, none over
// another, all on the sheet.
TEST(LicTemplate, AFrontOfLongRealDataIsWhole)
{
    LicFixture f;
    f.setSettings({{"loca", true}, {"jud", true}}, true);
    // Our school takes the long name, and the student gets the same name for both schools, so
    // place, code and signatories all come from these settings.
    f.setSettings({{"director", hard::kSignatory}, {"secretar", hard::kSignatory}, {"cif", "4319878100"}, {"ro", false},
                   {"nume scoala", hard::kSchool}, {"loc scoala", hard::kTown}, {"jud scoala", hard::kCounty}},
                  false);
    f.addStudent({hard::kName, "F", false, "2850230123456", hard::kSchool, hard::kSchool, true});
    f.openCursors();
    LicTemplateOptions o = f.options();
    o.cine = "2";
    PreparedReport shown;
    highschool::licTemplatePreview(f.d, o, nullptr, [&](const PreparedReport& r) { shown = r; });
    ASSERT_EQ(shown.pageCount(), 1);
    const QStringList whole = reportFaults(shown, Paper::Blank);
    EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
}

TEST(LicTemplate, TheCurrentStudentAloneAndNoChoiceNothing)
{
    LicFixture f;
    f.addStudent({"ANDREI ANA", "F", true, "2850230123456", kOurs, kOurs, true});
    f.addStudent({"CRISTEA DAN", "M", false, "1870230123458", kOurs, kOurs, true});
    f.openCursors();
    f.d.t_elevi.last();
    for (const char* cine : {"1", "", "3"}) {
        LicTemplateOptions o = f.options();
        o.cine = cine;
        // Stays at -1 unless the callback runs, which tells "nothing shown" from a report without
        // pages.
        int pages = -1;
        highschool::licTemplatePreview(f.d, o, nullptr, [&](const PreparedReport& r) { pages = r.pageCount(); });
        if (QString(cine) == "1") {
            EXPECT_EQ(pages, 1);
        } else {
            EXPECT_EQ(pages, -1) << cine;
        }
    }
    // An empty or unknown choice is passed over silently, with no message.
    EXPECT_EQ(f.boxes.count(), 0);
}

// A template that does not read is told by its file and line, for one
// student and for the whole list alike, and nothing is shown; the list is
// back on its student and the progress window closed.
TEST(LicTemplate, ADamagedTemplateIsToldWithItsLineAndNothingIsShown)
{
    QFile shipped(":/templates/r_lic_FR.fr3");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = shipped.readAll().split('\n');
    int broken = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains("name=\"nume_d\"")) {
            // Drops only the closing quote, so the line count stays and the error belongs to this
            // line.
            lines[i].replace("name=\"nume_d\"", "name=\"nume_d");
            // The message counts lines from 1, the list from 0.
            broken = i + 1;
        }
    ASSERT_GT(broken, 0);

    for (const char* cine : {"1", "2"}) {
        SCOPED_TRACE(cine);
        LicFixture f;
        // Placed in the installation root, where the preview looks for its template.
        f.writeRootFile("r_lic_FR.fr3", lines.join('\n'));
        f.addStudent({"ANDREI ANA", "F", true, "2850230123456", kOurs, kOurs, true});
        f.addStudent({"CRISTEA DAN", "M", false, "1870230123458", kOurs, kOurs, true});
        f.openCursors();
        f.d.t_elevi.last();
        LicTemplateOptions o = f.options();
        o.cine = cine;
        int previews = 0;
        highschool::licTemplatePreview(f.d, o, nullptr, [&](const PreparedReport&) { ++previews; });
        EXPECT_EQ(previews, 0);
        // One message for the whole list too, not one for each of the two students.
        ASSERT_EQ(f.boxes.count(), 1);
        const ui::MsgRecord& m = f.boxes.shown().first();
        EXPECT_EQ(m.kind, ui::MsgKind::Warning);
        EXPECT_EQ(m.caption, "Operatie esuata: Incarcare raport FR3.");
        // Only the start is fixed, up to the colon; the reader's own wording of the error may
        // follow.
        EXPECT_TRUE(m.text.startsWith(QString("Macheta „r_lic_FR.fr3”, linia %1:").arg(broken))) << m.text.toStdString();
        EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), "CRISTEA DAN");
        EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
        // The damaged file is the user's: it stays as it was.
        QFile kept(QDir(f.dir.path()).filePath("r_lic_FR.fr3"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), lines.join('\n'));
    }
}

}  // namespace
}  // namespace vel::test
