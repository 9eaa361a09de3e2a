// The template prints of the baccalaureate diploma: the front and the back
// filled memo by memo from the rows, both sides alternating student by
// student, the French bilingual family on its own front, the CNP kept off
// both rows of boxes, the delivery list of one session for each family, a run
// that fails told with its student; every text inside its memo in the PDF.

#include <gtest/gtest.h>

#include "hard_values.h"

#include <QFile>
#include <functional>
#include <map>

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/F_bac.h"
#include "documents/baccalaureate/bac_template.h"
#include "documents/memo_pdf_check.h"
#include "documents/template_fixture.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "printing/blanks.h"

namespace vel::test {
namespace {

using documents::baccalaureate::BacSides;
using documents::baccalaureate::BacTemplateOptions;
using documents::baccalaureate::DeliveryListOptions;
using report::Layout;
using report::PreparedReport;

// The genitive differs from the plain name by its first word, so a memo filled with the wrong form
// fails its comparison. The session is both the default of a Student and the one the delivery
// lists ask for.
const QString kOurs = "LICEUL TEORETIC MIHAI EMINESCU";
const QString kOursGen = "LICEULUI TEORETIC MIHAI EMINESCU";
const QString kSession = "IUNIE-IULIE";

// An aggregate that addClass fills by position, so the order of the fields matters: a new bool put
// among the others would shift the values after it without a compile error. Add new fields at the
// end, with a default.
struct Student {
    QString name, sex;
    bool married = false;
    QString cnp;
    bool ourSchool = true;  // graduated at our school, or at the other one
    bool cnpShown = true;
    bool issueDate = true;
    bool appeal = false;
    bool french = false;
    QString series, number;
    // A cancelled diploma goes last on the delivery list, whatever its number.
    bool cancelled = false;
    // The averages of one class must differ, since the back of a diploma carries no student name
    // and pageOf recognises it by this value.
    double average = 0;
    QString motherTongue;  // Ccl2 "materna"
    // A "-" here is printed as it stands and also brings out the strike-through lines
    // "linia_niv3_s" and "linia_niv3_d" on the back.
    QString skill3;        // Ccl3 "niv3"
    QString session = kSession;
};

// A plain struct rather than a gtest fixture, so that tests can build one inside a loop and give
// each case its own rows and message boxes. The ids it keeps come from the constructor and are
// written by add() into the rows of each student, so the schools, the commission and the class
// must exist first.
struct BacTemplates : DmRulesFixture {
    ui::MsgBoxScript boxes;
    qint64 cls = 0, graduated = 0, noGenitive = 0, exam = 0, commission = 0;

    // Sets up what the prints read besides the students: settings, schools, commission and class.
    // Several settings are left empty on purpose of the expected texts, such as "tel" and
    // "bacdata", which the delivery list prints as underscores. "boldf bac" is on and "bold bac"
    // off, so the front must come out bold and the back not.
    explicit BacTemplates(data::Engine engine = data::Engine::Sqlite) : DmRulesFixture(engine)
    {
        scoala_noastra = kOurs;
        scoala_noastra_genitiv = kOursGen;
        set({{"loc scoala", "SUCEAVA"}, {"jud scoala", "SUCEAVA"}, {"cif", "4328761"}, {"ro", true},
             {"boldf bac", true}, {"bold bac", false}, {"director", "POPA ION"}, {"secretar", "RUSU ANA"},
             {"minister", "MINISTERUL EDUCAŢIEI"}, {"adr scoala", "STR. UNIRII 1"}, {"tel", ""}, {"bacnr", "17"},
             {"bacdata", ""}, {"bis:nume_borderou", true}, {"bis:judet_bac", "SUCEAVA"},
             {"bis:nr_anulate_bac", 3}, {"bis:responsabil_bac", "MUNTEANU ELENA"}});
        // The length of the fiscal code matters to the tests: these 8 characters leave two of the
        // ten boxes empty, the 7 of our own code leave three, and the 10 of the next school leave
        // none.
        graduated = addRow("scoli", {{"nume scoala", "LICEUL TEORETIC NR 1"}, {"nume scoala art", "LICEULUI TEORETIC NR 1"},
                                     {"loc scoala", "BALS"}, {"jud scoala", "OLT"}, {"cif", "12345678"}},
                           &d.diverse);
        // This school has no "nume scoala art", the genitive form, which is what makes the front
        // show its message and leave the school name empty.
        noGenitive = addRow("scoli", {{"nume scoala", "SEMINARUL"}, {"loc scoala", "IAŞI"}, {"jud scoala", "IAŞI"},
                                      {"cif", "1234567890"}},
                            &d.diverse);
        exam = addRow("scoli", {{"nume scoala", "CENTRUL DE EXAMEN SLATINA"}, {"loc scoala", "SLATINA"},
                                {"jud scoala", "OLT"}},
                      &d.diverse);
        commission = addRow("comisii", {{"presedinte", "IONESCU VASILE"}, {"secretar", "GHEORGHE MIHAI"}});
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"filiera", "TEORETICĂ"}, {"profil", "REAL"},
                               {"specializare", "MATEMATICĂ-INFORMATICĂ"}, {"sort1", "b"}, {"sort5", "s"},
                               {"sort13", "f"}});
    }

    // Writes each value through a table of its own. A name with the prefix "bis:" goes to
    // "diversebis" without the prefix, so "bis:bacdata" would be field "bacdata" there, and the
    // rest go to "Diverse". Each value is posted separately, so a later pair already finds the
    // earlier ones stored.
    void set(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        for (const auto& [name, v] : values) {
            QString n = QString::fromLatin1(name);
            const bool bis = n.startsWith("bis:");
            data::Table t("w", &d.diverse);
            t.setTableName(bis ? "diversebis" : "Diverse");
            t.open();
            t.edit();
            t.fieldByName(bis ? n.mid(4) : n).setValue(v);
            t.post();
        }
        // The cursors the prints read may already be open when a test changes a setting.
        // Refreshing them makes the new value visible; closed ones are skipped, as they read it
        // when opened.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis})
            if (t->active()) t->refresh();
    }

    // Spreads one Student over the tables the prints read, tied together by the "cod elev" that
    // the first insert returns. A school of 0 stands for our own, otherwise the other school's id
    // is stored. The registration number is "10" followed by the id, so id 2 gives "102", which
    // keeps it different from student to student. Does not refresh open cursors, so add students
    // before openCursors.
    qint64 add(const Student& s)
    {
        // The class has "f" in "sort13", and the student gets "f" or "-" there. The bilingual runs
        // list the students with "f" and leave out the one with "-".
        const qint64 cod = addRow("elevi", {{"nume elev", s.name}, {"cod clasa", cls}, {"sex", s.sex},
                                            {"cas", s.married}, {"cnp", s.cnp}, {"cnpdanu", s.cnpShown ? "DA" : "NU"},
                                            {"an abs", "2022"}, {"sort1", "b"}, {"sort5", "s"},
                                            {"sort13", s.french ? "f" : "-"},
                                            {"contestatie_BAC", s.appeal}});
        addRow("bac", {{"cod elev", cod}, {"cod scoala absolvita", s.ourSchool ? 0 : graduated},
                       {"cod scoala examen", exam}, {"cod scoala elib", 0}, {"cod comisie", commission},
                       {"sesiune examen", s.session}, {"an examen", "2022"}, {"nr inreg", QString("10%1").arg(cod)},
                       {"an elib", "2022"}, {"luna elib", "IULIE"}, {"zi elib", "15"}, {"data", s.issueDate},
                       {"serie diploma", s.series}, {"nr diploma", s.number}, {"anulata", s.cancelled},
                       {"nume proba4", "MATEMATICĂ"}, {"scrisd", true}, {"nume proba5", "FIZICĂ"},
                       {"nota rom scris", 9.5}, {"nota materna scris", 0}, {"nota proba4", 10}, {"nota proba5", 7.8},
                       {"media bac", s.average}, {"examen_limba", ""}, {"examen_digitale", "ECDL"}});
        addRow("Ccl1", {{"cod elev", cod}, {"nivel1", "avansat"}, {"recunoscut", ""}});
        // Without a mother tongue the level is left empty too, so the back has nothing to print
        // for either and strikes both.
        addRow("Ccl2", {{"cod elev", cod}, {"materna", s.motherTongue}, {"nivel2", s.motherTongue.isEmpty() ? "" : "MEDIU"}});
        addRow("Ccl3", {{"cod elev", cod}, {"moderna", "ENGLEZĂ"}, {"nivel3", "B2"}, {"recunoscut", "CAMBRIDGE FCE"},
                        {"niv1", "B2"}, {"niv2", "B1"}, {"niv3", s.skill3}, {"niv4", "C1"}, {"niv5", "B2"}});
        addRow("Ccd", {{"cod elev", cod}, {"nivel4", "mediu"}, {"recunoscut", ""}, {"puncte", "85"}});
        return cod;
    }

    // The three students of 12A, in the list's order; the first and the last
    // also take the French bilingual baccalaureate.
    void addClass()
    {
        // Married, from the other school, with CNP and issue date shown: this student covers the
        // texts taken from the "scoli" row and the form of address of a married woman.
        add({"ANDREI ANA", "F", true, "2850230123456", false, true, true, false, true, "A", "0000012", false, 9.25,
             "MAGHIARĂ", "A2"});
        // The opposite case: our school, unmarried, CNP hidden, no issue date, an appeal, no
        // mother tongue and a "-" skill. The very long name also tests the memos' width, and being
        // outside the bilingual family makes that list shorter.
        add({"BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA", "F", false, "2860230123457", true, false, false, true,
             false, "A", "0000011", false, 8.5, "", "-"});
        // The lowest number, 0000010, belongs to the cancelled diploma. Sorted by number alone it
        // would open the delivery list, so its place at the end shows that cancelled rows are put
        // last.
        add({"CRISTEA DAN", "M", false, "1870230123458", true, true, true, false, true, "A", "0000010", true, 7.1,
             "GERMANĂ", "B1"});
    }

    // The cursors the form keeps open, the list as the form shows a family.
    void openCursors(const QString& code)
    {
        // Tables already active are left as they are. The filter is set after the opening and then
        // the cursor goes to the first student it lets through, so positions in the tests count
        // within the family, not within the class.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_elevi,
                               &d.t_bac, &d.t_ccl1, &d.t_ccl2, &d.t_ccl3, &d.t_ccd})
            if (!t->active()) t->open();
        d.t_elevi.setFilter(baccalaureate::bacStudentFilter(code, 0));
        d.t_elevi.setFiltered(true);
        d.t_clase.first();
        d.t_elevi.first();
    }

    // Fills the options as for a print from the form. "1" prints the current student, "2" the
    // whole filtered list. The context is taken at the moment of the call, so open the cursors and
    // move to the wanted student before calling this.
    BacTemplateOptions options(const QString& code, const QString& cine = "1")
    {
        BacTemplateOptions o;
        o.code = code;
        o.cine = cine;
        o.ourSchool = kOurs;
        o.ourGenitive = kOursGen;
        o.installationRoot = dir.path();
        o.context = documents::baccalaureate::bacPrintContextOfRow(d);
        return o;
    }

    // Loads the front that belongs to the family code and fills it from the current rows. The
    // layout comes back before report::prepare, so a test can still look at memos that are hidden
    // and would be missing from a prepared page.
    Layout front(const BacTemplateOptions& o)
    {
        Layout tpl = printing::loadInstalledTemplate(dir.path(), documents::baccalaureate::bacFrontTemplate(o.code));
        documents::baccalaureate::bac_fata_FR(tpl, d, o);
        return tpl;
    }
    // Unlike the front, the back is one template for all family codes, so the code does not enter
    // into its choice.
    Layout back(const BacTemplateOptions& o)
    {
        Layout tpl = printing::loadInstalledTemplate(dir.path(), documents::baccalaureate::kBacBackTemplate);
        documents::baccalaureate::bac_verso_FR(tpl, d, o);
        return tpl;
    }

    // Puts a template into the root that the options name as the installation, where it is used in
    // place of the shipped one. The ASSERT leaves just this helper on failure, so the calling test
    // would go on with the shipped template.
    void writeRootFile(const QString& name, const QByteArray& content)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

// Spells out the expected memos from short names. The diploma has a stub and a body, so {"dl",
// "oamnei"} becomes both "dl_s" and "dl_d". A name that already ends in "_s", "_d" or
// "_continuare", and the pair "ros" and "rod", is kept as it is, for texts expected in one place
// alone.
std::map<QString, QString> pairs(std::initializer_list<std::pair<const char*, QString>> list)
{
    std::map<QString, QString> out;
    for (const auto& [base, text] : list) {
        const QString b = QString::fromUtf8(base);
        if (b == "ros" || b == "rod" || b.endsWith("_continuare") || b.endsWith("_s") || b.endsWith("_d")) out[b] = text;
        else out[b + "_s"] = out[b + "_d"] = text;
    }
    return out;
}

// The code is right-aligned in ten boxes, on the stub and on the body. For "4328761" the position
// is 7 - 10 + k: boxes 1 to 3 give -2 to 0 and stay empty, box 4 gives 1 and holds "4", box 10
// gives 7 and holds "1".
void fiscalBoxes(std::map<QString, QString>& t, const QString& code)
{
    for (int k = 1; k <= 10; ++k) {
        const int pos = int(code.size()) - 10 + k;
        t[QString("s%1s").arg(k)] = t[QString("s%1d").arg(k)] = pos >= 1 ? QString(code[pos - 1]) : QString();
    }
}

// One digit for each of the thirteen boxes, the same on both parts. A CNP of another length fails
// here and returns before any box is added, which avoids reading past its end.
void cnpBoxes(std::map<QString, QString>& t, const QString& cnp)
{
    ASSERT_EQ(cnp.size(), 13);
    for (int k = 1; k <= 13; ++k) t[QString("c%1s").arg(k)] = t[QString("c%1d").arg(k)] = QString(cnp[k - 1]);
}

// ---------------------------------------------------------------- the front

TEST(BacTemplate, TheFrontIsFilledMemoByMemoForEachFamily)
{
    // The student is an index into the list as filtered for the code, not into the class. With
    // "bac2" the second student of the class drops out, so index 1 is the boy, who is third in
    // "bac".
    struct Case {
        const char* name;
        const char* code;
        int student;  // in the list's order
        std::map<QString, QString> texts;
        QString cif;
    };
    const QString issuing = kOurs;
    const Case cases[] = {
        {"a married woman of another school", "bac", 0,
         pairs({{"dl", "oamnei"}, {"abs", "ă"}, {"nume", "ANDREI ANA"}, {"sc_abs", "LICEULUI TEORETIC NR 1"},
                {"sc_abs_s_continuare", "LICEULUI TEORETIC NR 1"}, {"loc1", "BALS"},
                {"loc1_d_continuare", "BALS"}, {"jud1", "OLT"}}),
         "12345678"},
        {"an unmarried woman of ours", "bac", 1,
         pairs({{"dl", "omnişoarei"}, {"abs", "ă"}, {"nume", "BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA"},
                {"sc_abs", kOursGen}, {"loc1", "SUCEAVA"}, {"jud1", "SUCEAVA"}}),
         "4328761"},
        {"the German-language family prints the standard front", "bac1", 0,
         pairs({{"dl", "oamnei"}, {"abs", "ă"}, {"nume", "ANDREI ANA"}, {"sc_abs", "LICEULUI TEORETIC NR 1"},
                {"loc1", "BALS"}, {"jud1", "OLT"}}),
         "12345678"},
        {"a boy on the French bilingual front", "bac2", 1,
         pairs({{"dl", "omnului"}, {"abs", ""}, {"nume", "CRISTEA DAN"}, {"sc_abs", kOursGen}, {"loc1", "SUCEAVA"},
                {"jud1", "SUCEAVA"}}),
         "4328761"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BacTemplates f;
        f.addClass();
        f.openCursors(c.code);
        for (int i = 0; i < c.student; ++i) f.d.t_elevi.next();
        // What the cases share comes first, since all students have the same class, exam centre,
        // commission and year. The year appears whole in "an" and as its last two digits, "22", in
        // "an1" and "an2".
        std::map<QString, QString> want = pairs({{"ros", "RO"}, {"rod", "RO"}, {"filiera", "TEORETICĂ"},
                                                 {"profil", "REAL"}, {"spec", "MATEMATICĂ-INFORMATICĂ"},
                                                 {"an", "2022"}, {"sc_elib", issuing}, {"sesiune", kSession},
                                                 {"an1", "22"}, {"sc_org", "CENTRUL DE EXAMEN SLATINA"},
                                                 {"loc2", "SLATINA"}, {"jud2", "OLT"}, {"dir", "IONESCU VASILE"},
                                                 {"an2", "22"}, {"luna", "IULIE"}, {"zi", "15"}});
        // The texts of the case are laid over the shared ones, so a case may also replace a shared
        // value.
        for (const auto& [k, v] : c.texts) want[k] = v;
        // Read from t_bac after t_elevi was moved, with no search in between: the test counts on
        // the diploma row following the current student, as the fill itself must.
        want["nr_s"] = want["nr_d"] = f.d.t_bac.fieldByName("nr inreg").asString();
        fiscalBoxes(want, c.cif);
        cnpBoxes(want, f.d.t_elevi.fieldByName("cnp").asString());

        const Layout tpl = f.front(f.options(c.code));
        // The ASSERT on the memo's presence guards the line after it, which reads through the
        // pointer. It also catches a template in which a memo was renamed.
        for (const auto& [memo, text] : want) {
            const report::Item* it = tpl.item(memo);
            ASSERT_TRUE(it) << memo.toStdString();
            EXPECT_EQ(it->text, text) << memo.toStdString();
        }
        // The bold flag reaches every box the fill writes and the continuations.
        for (const QString& memo : documents::baccalaureate::bacFrontStyledMemos())
            if (const report::Item* it = tpl.item(memo)) {
                EXPECT_TRUE(it->font.bold) << memo.toStdString();
            }
        for (const char* memo : {"ros", "s1s", "s10d", "c1s", "c13d", "nume_s_continuare", "jud1_d_continuare"})
            EXPECT_TRUE(tpl.item(memo)->font.bold) << memo;
        // The strike-through over the boxes the code leaves empty.
        const int empty = 10 - int(c.cif.size());
        // The line starts at the first box and covers the empty ones: three box widths for a
        // 7-character code, two for one of 8. Its width is a product of doubles, hence the small
        // tolerance, while its left edge is compared directly.
        for (const char* side : {"s", "d"}) {
            const report::Item* line = tpl.item(QString("linia_cif_%1").arg(side));
            const report::Item* box = tpl.item(QString("s1%1").arg(side));
            EXPECT_DOUBLE_EQ(line->left, box->left) << side;
            EXPECT_NEAR(line->width, empty * box->width, 1e-9) << side;
        }
        EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
    }
}

// A size of 11.7 must give 11, so the fraction is dropped, not rounded. A size set for a memo also
// holds for its continuation, otherwise a long name would change size where it goes over to the
// next line.
TEST(BacTemplate, FrontSizesComeFromTheSettingsCutToWholePoints)
{
    BacTemplates f;
    // The sizes come from both settings tables: the first two from "Diverse", the last from
    // "diversebis".
    f.set({{"nume bac f", 11.7}, {"B sc abs d", 9}, {"bis:bac_sc_elib_s", 8}});
    f.addClass();
    f.openCursors("bac");
    const Layout tpl = f.front(f.options("bac"));
    const struct {
        const char* memo;
        double size;
    } sizes[] = {{"nume_d", 11}, {"nume_d_continuare", 11}, {"sc_abs_d", 9}, {"sc_elib_s", 8},
                 {"sc_elib_s_continuare", 8}};
    for (const auto& s : sizes) EXPECT_EQ(tpl.item(s.memo)->font.size, s.size) << s.memo;
}

// Hidden values are kept out by not printing their memos, and the memos stay in the layout. The
// second half changes the graduated school of the same student and fills a fresh front.
TEST(BacTemplate, TheCnpDateAndAMissingGenitiveLeaveTheirMemosOut)
{
    BacTemplates f;
    f.addClass();
    f.openCursors("bac");
    f.d.t_elevi.next();  // "cnpdanu" NU, issue date unticked
    const Layout tpl = f.front(f.options("bac"));
    // Both parts are checked, as a CNP left on the stub alone would still be printed.
    for (int k = 1; k <= 13; ++k)
        for (const QString& n : {QString("c%1s").arg(k), QString("c%1d").arg(k)})
            EXPECT_FALSE(tpl.item(n)->printed()) << n.toStdString();
    for (const char* n : {"an2_s", "an2_d", "luna_s", "luna_d", "zi_s", "zi_d"}) EXPECT_FALSE(tpl.item(n)->printed()) << n;
    // The registration number still prints, which shows that the hiding is limited to the memos
    // concerned.
    EXPECT_TRUE(tpl.item("nr_d")->printed());
    // The prepared report is checked as well, since it is what reaches the preview and the PDF: a
    // memo that is not printed must be absent from the page.
    const PreparedReport r = report::prepare(tpl);
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.pages[0].find(QString("c%1d").arg(k))) << k;

    // A graduated school without its genitive: told, and no school name.
    f.d.t_bac.edit();
    // The edit goes through the same cursor the fill reads, so the next front sees the new school
    // with no refresh.
    f.d.t_bac.fieldByName("cod scoala absolvita").setAsInteger(f.noGenitive);
    f.d.t_bac.post();
    const Layout other = f.front(f.options("bac"));
    // One message for the fill, although the school name has a memo on the stub and another on the
    // body.
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_EQ(f.boxes.lastText(), "Pentru ŞCOALA ABSOLVITĂ nu aţi introdus varianta de GENITIV în secţiunea ALTE ŞCOLI!");
    // The name stays empty rather than falling back to the plain form, while the town of the same
    // school is still filled in.
    EXPECT_EQ(other.item("sc_abs_d")->text, "");
    EXPECT_EQ(other.item("loc1_d")->text, "IAŞI");
    // A ten-character code fills every box: no strike-through.
    EXPECT_EQ(other.item("s1d")->text, "1");
    // The line's width follows from the number of empty boxes, here 10 - 10 = 0, so it has no
    // length.
    EXPECT_EQ(other.item("linia_cif_d")->width, 0);
}

// ---------------------------------------------------------------- the back

TEST(BacTemplate, TheBackIsFilledAndStrikesWhatTheStudentHasNot)
{
    // The same settings serve both students, so the differences between the two cases come from
    // their own rows: one has a mother tongue and a third skill, the other neither.
    BacTemplates f;
    f.set({{"delf", true}, {"b sc d", 8}});
    f.addClass();
    f.openCursors("bac");
    struct Case {
        int student;
        std::map<QString, QString> texts;
        // The names of the lines that must print. The check below goes over the line items of the
        // template, so a line not named here has to stay hidden; an empty list means no
        // strike-through at all.
        QStringList linesShown;
    };
    const Case cases[] = {
        {0,
         pairs({{"materna_oral", "MAGHIARĂ"}, {"notamaterna_oral", "UTILIZATOR MEDIU"}, {"niv3", "A2"},
                {"media", "9,25 (nouă\u00A025%)"}}),
         {}},
        {1,
         pairs({{"materna_oral", ""}, {"notamaterna_oral", ""}, {"niv3", "-"}, {"media", "8,50 (opt\u00A050%)"}}),
         {"linia_materna_s", "linia_materna_d", "linia_materna_calif_s", "linia_materna_calif_d", "linia_niv3_s",
          "linia_niv3_d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.student);
        f.d.t_elevi.first();
        for (int i = 0; i < c.student; ++i) f.d.t_elevi.next();
        std::map<QString, QString> want =
            pairs({{"scoala", "CENTRUL DE EXAMEN SLATINA"}, {"loc", "SLATINA"}, {"jud", "OLT"}, {"sesiune", kSession},
                   {"an", "22"}, {"notarom_oral", "UTILIZATOR AVANSAT"}, {"romana", ""}, {"moderna", "ENGLEZĂ"},
                   {"lingv1", "CAMBRIDGE FCE"}, {"nivel", ""}, {"puncte", "85 PUNCTE"}, {"digi1", "ECDL"},
                   {"notarom", "9,50 (nouă\u00A050%)"}, {"notaec", "10 (zece)"}, {"ec", "MATEMATICĂ - scris"},
                   {"ed", "FIZICĂ"}, {"lingv2", "ENGLEZĂ / DIPLOMĂ DELF B2"}, {"digi2", "UTILIZATOR DE NIVEL MEDIU"},
                   {"pres", "IONESCU VASILE"}, {"secr", "GHEORGHE MIHAI"}, {"obs", ""}});
        for (const auto& [k, v] : c.texts) want[k] = v;
        const Layout tpl = f.back(f.options("bac"));
        for (const auto& [memo, text] : want) {
            ASSERT_TRUE(tpl.item(memo)) << memo.toStdString();
            EXPECT_EQ(tpl.item(memo)->text, text) << memo.toStdString();
            EXPECT_FALSE(tpl.item(memo)->font.bold) << memo.toStdString();  // "bold bac" off
        }
        // allItems() is called through a const_cast because the layout is const here; the loop
        // reads the items and changes none.
        for (const report::Item* it : const_cast<Layout&>(tpl).allItems())
            if (it->kind == report::ItemKind::Line) {
                EXPECT_EQ(it->printed(), c.linesShown.contains(it->name)) << it->name.toStdString();
            }
        // The size 8 comes from the setting "b sc d" given at the start, so the back has its own
        // sizes apart from those of the front.
        EXPECT_EQ(tpl.item("scoala_d")->font.size, 8);
    }
}

// ---------------------------------------------------------------- whole runs

struct SideRun {
    const char* code;
    BacSides sides;
    QStringList order;  // "F:<name>" front, "B:<name>" back
};

// Which side of whose diploma a page is: the front names the student, the
// back is told by its average.
QString pageOf(const report::PreparedPage& p, const std::map<QString, QString>& byAverage)
{
    if (const report::PageItem* n = p.find("nume_d")) return "F:" + n->text;
    if (const report::PageItem* m = p.find("media_s")) {
        auto it = byAverage.find(m->text);
        return "B:" + (it == byAverage.end() ? m->text : it->second);
    }
    return "?";
}

TEST(BacTemplate, EachFamilysWholeListGivesItsSidesInOrderWithEveryTextInsideItsMemo)
{
    const QString a = "ANDREI ANA", b = "BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA", c = "CRISTEA DAN";
    // The keys must equal the printed text to the character, with two decimals and the
    // non-breaking space: 7.1 is printed as "7,10 (şapte 10%)".
    const std::map<QString, QString> byAverage = {
        {"9,25 (nouă\u00A025%)", a}, {"8,50 (opt\u00A050%)", b}, {"7,10 (şapte\u00A010%)", c}};
    // Three students give three pages for one side and six for both, front and back of a student
    // next to each other. The bilingual family has two students, so two and four pages.
    const SideRun runs[] = {
        {"bac", BacSides::Front, {"F:" + a, "F:" + b, "F:" + c}},
        {"bac", BacSides::Back, {"B:" + a, "B:" + b, "B:" + c}},
        {"bac", BacSides::Both, {"F:" + a, "B:" + a, "F:" + b, "B:" + b, "F:" + c, "B:" + c}},
        {"bac2", BacSides::Front, {"F:" + a, "F:" + c}},
        {"bac2", BacSides::Back, {"B:" + a, "B:" + c}},
        {"bac2", BacSides::Both, {"F:" + a, "B:" + a, "F:" + c, "B:" + c}},
    };
    for (const SideRun& run : runs) {
        SCOPED_TRACE(QString("%1 %2").arg(run.code).arg(int(run.sides)).toStdString());
        BacTemplates f;
        f.addClass();
        f.openCursors(run.code);
        // The run goes through the list with the same cursor the form shows. Starting from the
        // last student and comparing the name afterwards checks that the user's place is put back.
        f.d.t_elevi.last();
        const QString current = f.d.t_elevi.fieldByName("nume elev").asString();

        PreparedReport shown;
        int previews = 0;
        // The callback receives the finished report. Counting its calls checks that a whole list
        // arrives as one preview and not as one for each student or side.
        documents::baccalaureate::bacTemplatePreview(f.d, f.options(run.code, "2"), run.sides, nullptr,
                                                     [&](const PreparedReport& r) {
                                                         shown = r;
                                                         ++previews;
                                                     });
        EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
        ASSERT_EQ(previews, 1);
        QStringList order;
        for (const report::PreparedPage& p : shown.pages) order << pageOf(p, byAverage);
        EXPECT_EQ(order, run.order);
        EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), current);
        EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());

        // The French bilingual fronts are its own blank's, and filled.
        for (const report::PreparedPage& p : shown.pages)
            if (const report::PageItem* s = p.find("sesiune_s"); s && p.find("nume_d")) {
                // The position tells which front was loaded: the session memo lies at 132 on the
                // bilingual one and at 127 on the standard one. The back has a "sesiune_s" too, so
                // the condition on "nume_d" keeps the check to fronts.
                EXPECT_NEAR(s->rect.top(), QString(run.code) == "bac2" ? 132 : 127, 1e-6);
                EXPECT_EQ(s->text, kSession);
            }

        // The unfilled design is loaded because the hidden CNP boxes are missing from the prepared
        // page, and their rectangles are still needed to look for digits in the PDF.
        const Layout frontDesign = printing::loadInstalledTemplate(
            f.dir.path(), documents::baccalaureate::bacFrontTemplate(run.code));
        TempDir out;
        const QString pdf = out.file("bac.pdf");
        report::exportPdf(shown, pdf, "BAC_");
        // With VEL_KEEP_PDF set, a copy outlives the temporary folder, named by that value, the
        // family code and the number of the side. QFile::copy does not overwrite, so an older copy
        // of the same name stays.
        if (qEnvironmentVariableIsSet("VEL_KEEP_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("VEL_KEEP_PDF") + QString("_%1_%2.pdf").arg(run.code).arg(int(run.sides)));
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        // An ASSERT, because the loop uses one index for the prepared pages and for those of the
        // PDF.
        ASSERT_EQ(text.pages.size(), shown.pageCount());
        for (int i = 0; i < shown.pageCount(); ++i) {
            SCOPED_TRACE(i);
            const report::PreparedPage& p = shown.pages[size_t(i)];
            const MemoPdfCheck check = checkMemosInPdf(text, i, p);
            // Requires a fair number of compared memos, so that an empty page cannot pass for one
            // without faults.
            EXPECT_GT(check.memos, 25);
            EXPECT_TRUE(check.faults.isEmpty()) << check.faults.join('\n').toStdString();
            // A text cut short can still lie inside its memo, so it needs a check of its own
            // beside the one on position.
            const QStringList cut = textsCutShort(p);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
            // The student whose CNP is not printed shows no digit of it, on
            // the stub or on the body.
            if (order[i] == "F:" + b) {
                // This student has the CNP switched off. The prepared page must lack the boxes,
                // and the PDF must have no word whose centre falls in the place of a box, which
                // would also catch a digit printed by some other memo.
                for (int k = 1; k <= 13; ++k)
                    for (const QString& box : {QString("c%1s").arg(k), QString("c%1d").arg(k)}) {
                        EXPECT_FALSE(p.find(box)) << box.toStdString();
                        const report::Item* design = frontDesign.item(box);
                        const QRectF r(design->left, design->top, design->width, design->height);
                        for (const PdfWord& w : text.words)
                            if (w.page == i && r.contains(w.mm.center()))
                                ADD_FAILURE() << box.toStdString() << " holds „" << w.text.toStdString() << "”";
                    }
            }
        }
    }
}

// No class is added, so the filter has nothing to let through. The run must end with the message,
// without calling the preview and without leaving a progress window open.
TEST(BacTemplate, AnEmptyListIsToldAndNothingShown)
{
    BacTemplates f;
    f.openCursors("bac2");
    int previews = 0;
    documents::baccalaureate::bacTemplatePreview(f.d, f.options("bac2", "2"), BacSides::Both, nullptr,
                                                 [&](const PreparedReport&) { ++previews; });
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(f.boxes.lastText(), "Lista nu are niciun elev.");
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
}

// The page count starts at -1 and changes in the callback alone, so -1 afterwards means that no
// preview was made, as opposed to an empty one. An unknown choice, empty or "3", prints nothing
// and shows no message either.
TEST(BacTemplate, TheCurrentStudentAloneAndAnUnknownChoiceNothing)
{
    BacTemplates f;
    f.addClass();
    f.openCursors("bac");
    f.d.t_elevi.next();
    for (const char* cine : {"1", "", "3"}) {
        int pages = -1;
        QStringList order;
        documents::baccalaureate::bacTemplatePreview(f.d, f.options("bac", cine), BacSides::Both, nullptr,
                                                     [&](const PreparedReport& r) {
                                                         pages = r.pageCount();
                                                         for (const auto& p : r.pages)
                                                             order << (p.find("nume_d") ? "F" : "B");
                                                     });
        if (QString(cine) == "1") {
            EXPECT_EQ(pages, 2);
            EXPECT_EQ(order, (QStringList{"F", "B"}));
        } else {
            EXPECT_EQ(pages, -1) << cine;
        }
    }
    EXPECT_EQ(f.boxes.count(), 0);
}

// A run that meets an error stops there: the progress window closed, the
// list back on its student, and the student it stopped at named.
TEST(BacTemplate, ARunThatFailsNamesItsStudentAndPutsTheListBack)
{
    // The shipped back is taken and one memo added to it, so the template still loads and the
    // fault appears when the report is made.
    QFile shipped(":/documents/baccalaureate/layouts/r_bacv_FR.fr3");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray broken = shipped.readAll();
    // A memo that reads a data set the print does not give.
    broken.replace("<memo name=\"obs_d\"", "<memo name=\"nota\" left=\"0\" top=\"0\" width=\"5\" height=\"5\">[q.\"x\"]</memo>\n      <memo name=\"obs_d\"");
    // The fronts alone are left out, since they do not use the broken back. With both sides the
    // first student's front is already made when its back fails, and that page must not be shown
    // either.
    for (BacSides sides : {BacSides::Back, BacSides::Both}) {
        BacTemplates f;
        f.writeRootFile("r_bacv_FR.fr3", broken);
        f.addClass();
        f.openCursors("bac");
        // The list stands on the last student, while the error comes at the first. The message
        // must therefore name the first one and the list must return to the last, which tells the
        // two apart.
        f.d.t_elevi.last();
        int previews = 0;
        documents::baccalaureate::bacTemplatePreview(f.d, f.options("bac", "2"), sides, nullptr,
                                                     [&](const PreparedReport&) { ++previews; });
        EXPECT_EQ(previews, 0);
        // One box for three students shows that the run stops at the first error instead of going
        // on to the next student.
        ASSERT_EQ(f.boxes.count(), 1);
        EXPECT_EQ(f.boxes.shown().first().caption, "Operaţie eşuată: Previzualizare raport.");
        EXPECT_TRUE(f.boxes.lastText().startsWith("Elevul ANDREI ANA: ")) << f.boxes.lastText().toStdString();
        EXPECT_EQ(f.d.t_elevi.fieldByName("nume elev").asString(), "CRISTEA DAN");
        EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
    }
}

// Without a French front of its own the bilingual family prints no front at
// all: never an unfilled one, never the standard one between its backs.
TEST(BacTemplate, TheFrenchFrontWithoutItsTemplateIsRefused)
{
    BacTemplates f;
    // This file takes the place of the bilingual front with a layout of version 99 that has an
    // empty page and none of the memos to fill.
    f.writeRootFile("r_bacfrf_FR.fr3", "<layout name=\"r_bacfrf_FR\" version=\"99\"><pagina/></layout>");
    f.addClass();
    f.openCursors("bac2");
    int previews = 0;
    documents::baccalaureate::bacTemplatePreview(f.d, f.options("bac2", "2"), BacSides::Both, nullptr,
                                                 [&](const PreparedReport&) { ++previews; });
    // Both sides were asked for and the backs could be made, yet nothing is shown: a run that
    // needs the front is refused whole, with one message.
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(f.boxes.count(), 1);
    EXPECT_TRUE(f.boxes.lastText().startsWith("Faţa diplomei de bacalaureat bilingv nu se poate tipări: "))
        << f.boxes.lastText().toStdString();
    // The back alone still prints.
    documents::baccalaureate::bacTemplatePreview(f.d, f.options("bac2", "2"), BacSides::Back, nullptr,
                                                 [&](const PreparedReport&) { ++previews; });
    // The counter goes from 0 to 1, so the missing front does not hold up a run that has no use
    // for it.
    EXPECT_EQ(previews, 1);
}

// ---------------------------------------------------------------- the delivery list

// The rows of the list: each name with the number on its line.
QStringList listed(const report::PreparedReport& r)
{
    QStringList out;
    for (const report::PreparedPage& p : r.pages)
        for (const report::PageItem* name : p.findAll("nume")) {
            QString number;
            for (const report::PageItem* nr : p.findAll("nr"))
                if (qAbs(nr->rect.top() - name->rect.top()) < 0.01) number = nr->text;
            out << name->text + "/" + number;
        }
    return out;
}

// The run of underscores a list prints where a setting is empty, to be filled in by hand. Its
// length depends on the place: 10 for a date, 11 for the telephone, 4 for a count.
QString blanks(int n) { return QString(n, '_'); }

TEST(BacTemplate, TheDeliveryListOfEachFamilyListsItsSessionWithTheHandOver)
{
    // The quotes are part of the session's name. If the text were joined into the query, the
    // condition after OR would hold for rows of other sessions as well; the expected result is the
    // one student who has this session.
    const QString odd = "IUNIE' OR '1'='1";
    struct Case {
        const char* name;
        const char* code;
        QString session;
        // 0 takes all students, 1 those with an appeal, 2 those without.
        int appeal;
        QStringList rows;  // "name/number", in order
        bool handOver;
    };
    // The order is by number with the cancelled ones after the rest: 0000011, 0000012, then the
    // cancelled 0000010. The cases with and without an appeal split this same list in two. The
    // hand-over sentence belongs to "bac" and is empty for "bac2".
    const Case cases[] = {
        {"every student of bac, the cancelled last", "bac", kSession, 0,
         {"BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA/0000011", "ANDREI ANA/0000012", "CRISTEA DAN/0000010"}, true},
        {"with an appeal", "bac", kSession, 1, {"BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA/0000011"}, true},
        {"without an appeal", "bac", kSession, 2, {"ANDREI ANA/0000012", "CRISTEA DAN/0000010"}, true},
        {"a session with quotes is that session only", "bac", odd, 0, {"DOBRE EMA/0000020"}, true},
        {"the French bilingual list is its own family's", "bac2", kSession, 0,
         {"ANDREI ANA/0000012", "CRISTEA DAN/0000010"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BacTemplates f;
        f.addClass();
        // Added in all the cases, so those that ask for the usual session also check that a
        // student of another session stays out. She has no "f" mark and belongs to no bilingual
        // list.
        Student dobre;
        dobre.name = "DOBRE EMA";
        dobre.sex = "F";
        dobre.cnp = "2880230123459";
        dobre.session = odd;
        dobre.series = "B";
        dobre.number = "0000020";
        f.add(dobre);
        f.openCursors(c.code);
        DeliveryListOptions o;
        o.code = c.code;
        o.session = c.session;
        o.appeal = c.appeal;
        o.ourSchool = kOurs;
        o.installationRoot = f.dir.path();
        PreparedReport shown;
        documents::baccalaureate::deliveryListPreview(f.d, o, nullptr, [&](const PreparedReport& r) { shown = r; });
        EXPECT_EQ(f.boxes.count(), 0) << f.boxes.lastText().toStdString();
        // An ASSERT, because the first page is read directly after it.
        ASSERT_EQ(shown.pageCount(), 1);
        EXPECT_EQ(listed(shown), c.rows);
        const report::PreparedPage& p = shown.pages[0];
        // The telephone and the date of the list are empty in the settings, so their labels are
        // followed by underscores, while the number 17 is printed.
        const std::map<QString, QString> header = {{"minister", "MINISTERUL EDUCAŢIEI"},
                                                   {"scoala", kOurs},
                                                   {"adresa", "STR. UNIRII 1"},
                                                   {"telefon", "Tel. " + blanks(11)},
                                                   {"numar", "Nr. 17 din " + blanks(10)},
                                                   {"secretar", "Secretar,"},
                                                   {"nume_director", "POPA ION"},
                                                   {"nume_secretar", "RUSU ANA"},
                                                   {"responsabil_text", "Responsabil IŞJ:"},
                                                   {"responsabil", "MUNTEANU ELENA"}};
        for (const auto& [memo, text] : header) EXPECT_EQ(p.find(memo)->text, text) << memo.toStdString();
        if (c.handOver) {
            EXPECT_EQ(p.find("continut")->text, "Diplome de bacalaureat");
            EXPECT_EQ(p.find("data_timbru")->text, "Data: " + blanks(10));
            // QString::arg replaces each repeat of a marker, so %1 stands for the three empty
            // places of a date or a number and %2 for the three counts. The count of cancelled
            // diplomas is set to 3 in the constructor and therefore printed as a figure.
            EXPECT_EQ(p.find("sum")->text,
                      QString("S-a ridicat de la Inspectoratul Şcolar Judeţean SUCEAVA, cu proces verbal din data de "
                              "%1, un număr de %2 diplome de bacalaureat. Conform borderoului, s-au eliberat %2 "
                              "acte de studii; un număr de %2 acte de studii nefolosite, de la seria şi numărul %1 "
                              "la seria şi numărul %1. Au fost anulate un număr de 3 acte de studii.")
                          .arg(blanks(10), blanks(4)));
        } else {
            // The memo is still on the page with an empty text, so it can be read here without a
            // check for null.
            EXPECT_EQ(p.find("sum")->text, "");
        }

        TempDir out;
        const QString pdf = out.file("borderou.pdf");
        report::exportPdf(shown, pdf, "BORDEROU");
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        const MemoPdfCheck check = checkMemosInPdf(text, 0, p);
        EXPECT_TRUE(check.faults.isEmpty()) << check.faults.join('\n').toStdString();
        const QStringList cut = textsCutShort(p);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

// The same query on the server: the session and the appeal bound, the
// cancelled rows last.
TEST(BacTemplate, TheDeliveryListQueryRunsOnTheServer)
{
    // Stands before the fixture, whose constructor already works with the Postgres engine and adds
    // rows.
    VEL_REQUIRE_TEST_SERVER();
    BacTemplates f(data::Engine::Postgres);
    f.addClass();
    f.openCursors("bac");
    for (const auto& [appeal, rows] : std::vector<std::pair<int, QStringList>>{
             {0, {"BALAN-CONSTANTINESCU MARIA-MAGDALENA ALEXANDRA/0000011", "ANDREI ANA/0000012", "CRISTEA DAN/0000010"}},
             {2, {"ANDREI ANA/0000012", "CRISTEA DAN/0000010"}}}) {
        // The code is left at its default, and the rows expected are those of "bac". The pages are
        // taken directly, without a preview, as the rows and their order are what may differ
        // between the engines.
        DeliveryListOptions o;
        o.session = kSession;
        o.appeal = appeal;
        o.ourSchool = kOurs;
        o.installationRoot = f.dir.path();
        EXPECT_EQ(listed(documents::baccalaureate::deliveryListPages(f.d, o)), rows) << appeal;
    }
}

// No student is added: the sentence is made from the settings alone. The values are set after the
// cursors are open, which relies on set() refreshing them.
TEST(BacTemplate, TheHandOverSentenceFollowsItsCounters)
{
    BacTemplates f;
    f.openCursors("bac");
    // A zero differs from an empty setting. "nr_acte_bac" at 0 is printed as "0", not as
    // underscores, and "nr_anulate_bac" at 0 changes the last sentence to the one saying that
    // nothing was cancelled.
    f.set({{"loc scoala", "BUCUREŞTI"}, {"bis:data_pv_bac", "01.07.2022"}, {"bis:nr_ridicate_bac", 40},
           {"bis:nr_acte_bac", 0}, {"bis:nr_nefolosite_bac", 2}, {"bis:dela_bac", "A 0000001"},
           {"bis:panala_bac", "A 0000040"}, {"bis:nr_anulate_bac", 0}});
    EXPECT_EQ(documents::baccalaureate::deliveryListHandOver(f.d),
              "S-a ridicat de la Inspectoratul Şcolar al Municipiului Bucureşti, cu proces verbal din data de "
              "01.07.2022, un număr de 40 diplome de bacalaureat. Conform borderoului, s-au eliberat 0 acte de "
              "studii; un număr de 2 acte de studii nefolosite, de la seria şi numărul A 0000001 la seria şi "
              "numărul A 0000040. Nu a fost anulat niciun act de studii.");
    // A locality in small letters is not taken for Bucharest.
    f.set({{"loc scoala", "Bucureşti"}});
    // The comparison respects the case of the letters: "BUCUREŞTI" gives the municipal
    // inspectorate, "Bucureşti" the county one.
    EXPECT_TRUE(documents::baccalaureate::deliveryListHandOver(f.d).startsWith(
        "S-a ridicat de la Inspectoratul Şcolar Judeţean SUCEAVA,"));
}

// Both sides of a whole list and the session's delivery list, printed for a
// national college with its town and county, a ten-character fiscal code and
// signatories with long names, come out whole: every text fits its memo, none
// prints over another, all of it on the sheet (4 mm inside on the list, which
// is plain paper).
TEST(BacTemplate, EveryPageIsWholeWithALongSchoolAndLongSignatories)
{
    const QString school = hard::kSchool;
    const QString name = hard::kSignatory;
    for (const char* code : {"bac", "bac2"}) {
        SCOPED_TRACE(code);
        BacTemplates f;
        // These replace the values from the constructor before anything is printed. The
        // ten-character code fills its boxes, and the one long name is used for the director, the
        // secretary and the person responsible.
        f.set({{"nume scoala", school}, {"loc scoala", hard::kTown}, {"jud scoala", hard::kCounty}, {"cif", "4319878100"},
               {"ro", false}, {"director", name}, {"secretar", name}, {"bis:responsabil_bac", name}});
        const qint64 commission = f.addRow("comisii", {{"presedinte", name}, {"secretar", name}});
        f.addClass();
        // A student with long values in the bilingual family too, so that both codes of the loop
        // print her. The number 0000021 is not used by the class.
        Student s;
        s.name = hard::kName;
        s.sex = "F";
        s.cnp = "2850230123459";
        s.french = true;
        s.series = "B";
        s.number = "0000021";
        s.average = 9.81;
        s.motherTongue = "MAGHIARĂ";
        s.skill3 = "C1";
        const qint64 cod = f.add(s);
        // Every student of the list before a long-named president.
        data::Table bac("w", &f.d.datele2000);
        bac.setTableName("bac");
        bac.open();
        for (bac.first(); !bac.eof(); bac.next()) {
            bac.edit();
            bac.fieldByName("cod comisie").setValue(commission);
            bac.post();
        }
        ASSERT_GT(cod, 0);
        f.openCursors(code);
        BacTemplateOptions o = f.options(code, "2");
        // options() fills in the usual school, so both forms of its name are replaced by the long
        // ones.
        o.ourSchool = school;
        o.ourGenitive = hard::kGenitive;
        // bacTemplatePages gives back the report and leaves an error in this structure instead of
        // showing a box, so an empty message is the sign of success.
        documents::baccalaureate::BacTemplateFailure failure;
        const PreparedReport sides = documents::baccalaureate::bacTemplatePages(f.d, o, BacSides::Both, &failure);
        EXPECT_TRUE(failure.message.isEmpty()) << failure.message.toStdString();
        ASSERT_GT(sides.pageCount(), 0);
        // The diploma sides are judged as printed on a blank, the delivery list as plain paper
        // with its margin. The faults go into one list, so a failure reports both documents
        // together.
        QStringList faults = reportFaults(sides, Paper::Blank);
        DeliveryListOptions lo;
        lo.code = code;
        lo.session = kSession;
        lo.ourSchool = school;
        lo.installationRoot = f.dir.path();
        const PreparedReport list = documents::baccalaureate::deliveryListPages(f.d, lo);
        ASSERT_GT(list.pageCount(), 0);
        faults << reportFaults(list, Paper::Plain);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace vel::test
