// The aptitude record of the admission form: the birth date in words, every
// memo of the template with its text and inside its box in the PDF, the
// three steps of the preview each told under its own caption while the
// others still run, and the form's button through the program's command.

#include <gtest/gtest.h>

#include "hard_values.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

#include "datamodel/dm_fixture.h"
#include "datamodel/templates.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/fisa_apt.h"
#include "documents/entry_fixture.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "platform/report/xmltemplate.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"

namespace vel::test {

using namespace vel::admission;
using report::Layout;
using report::PreparedReport;

namespace {

const QString kOurs = QStringLiteral("LICEUL PEDAGOGIC");
const QString kNbsp = QString(QChar(0x00A0));

// A girl of 8A with her admission row and commission.
struct AptFixture : DmRulesFixture {
    ui::MsgBoxScript boxes;
    qint64 student = 0, admission = 0;

    AptFixture()
    {
        model::dm = &d;
        const qint64 cls = addRow("clase", {{"clasa", "8A"}, {"nivel", "GIM"}});
        student = addRow("elevi", {{"nume elev", "IONESCU M. MARIA"}, {"cod clasa", cls}, {"cnp", "6080305123456"},
                                   {"data nastere", "05.03.2008"}, {"sex", "F"}});
        const qint64 commission = addRow("comisii", {{"presedinte", "POPA DAN"}, {"secretar", "STAN ANA"}});
        admission = addRow("elevi1", {{"cod_elev", student}, {"rezultat_admitere3", true}, {"romana58", 9.45},
                                      {"materna58", QVariant()}, {"muzicala58", 10}, {"vizuala58", 8.5},
                                      {"fizica58", 6.07}, {"purtare58", 10}, {"cod_comisie", commission}});
        for (data::Table* t : {&d.t_clase, &d.t_elevi, &d.t_elevi1, &d.t_comisii})
            if (!t->active()) t->open();
    }
    ~AptFixture() { model::dm = nullptr; }

    Layout shipped() { return printing::loadInstalledTemplate(dir.path(), kFisaAptTemplate); }
    // The preview on this installation root, its pages kept.
    std::vector<PreparedReport> previews;
    AptitudeRecord record;
    void preview(const AptitudeContext& c = {"POPA DAN", "STAN ANA"})
    {
        record.preview(d, kOurs, c, nullptr, [this](const PreparedReport& p) { previews.push_back(p); }, dir.path());
    }
    void writeRootFile(const QString& name, const QByteArray& content)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

// The texts of the thirteen memos for the fixture's girl.
std::map<QString, QString> expectedTexts()
{
    return {
        {"calificativ", "ADMIS"},
        {"CNP", "6080305123456"},
        {"data_n", "5 MARTIE 2008"},
        {"numele", "IONESCU M. MARIA"},
        {"scoala_prov", kOurs},
        {"romana58", "9,45 (nouă" + kNbsp + "45%)"},
        {"materna58", "0,00 (zero" + kNbsp + "00%)"},
        {"muzicala58", "10 (zece)"},
        {"vizuala58", "8,50 (opt" + kNbsp + "50%)"},
        {"fizica58", "6,07 (şase" + kNbsp + "07%)"},
        {"purtare58", "10 (zece)"},
        {"pres", "POPA DAN"},
        {"secr", "STAN ANA"},
    };
}

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression blank(QStringLiteral("[\\s\\x{00A0}]+"));
    return text.split(blank, Qt::SkipEmptyParts);
}

}  // namespace

TEST(AptitudeRecord, BirthDateInWords)
{
    struct Case {
        const char* date;
        const char* words;
    } cases[] = {
        {"05.03.2008", "5 MARTIE 2008"},     {"15.13.2008", "15 13 2008"},      {"12.10.2007", "12 OCTOMBRIE 2007"},
        {"01.01.2009", "1 IANUARIE 2009"},   {"31.12.2008", "31 DECEMBRIE 2008"}, {"10.00.2008", "10 00 2008"},
        {"09.08.2008", "9 AUGUST 2008"},
    };
    for (const Case& c : cases) EXPECT_EQ(birthDateInWords(c.date), QString::fromUtf8(c.words)) << c.date;
    for (const char* bad : {"ab.03.2008", "", "5.3.2008", "..2008"})
        EXPECT_THROW(birthDateInWords(bad), report::ReportError) << bad;
}

TEST(AptitudeRecord, EveryMemoGetsItsTextAndPrintsInsideItsBox)
{
    AptFixture f;
    Layout tpl = f.shipped();
    Layout design = tpl;
    // The decimal comma whatever the machine's locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ActFisaApt_FR(tpl, f.d, kOurs, {"POPA DAN", "STAN ANA"});
    QLocale::setDefault(before);
    const auto texts = expectedTexts();
    for (const auto& [name, text] : texts) EXPECT_EQ(tpl.at(name).text, text) << name.toStdString();
    // The rest of the design stays as it was.
    EXPECT_EQ(tpl.at("Memo5").text, "FIŞĂ DE APTITUDINI");
    EXPECT_EQ(tpl.at("scoala_prov1").text, "");
    EXPECT_EQ(f.d.t_elevi1.fieldByName("romana58").asFloat(), 9.45);  // nothing written back

    TempDir out;
    const QString pdfPath = out.file("fisa.pdf");
    report::exportPdf(report::prepare(tpl), pdfPath);
    const PdfText pdf = pdfText(pdfPath);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    ASSERT_EQ(pdf.pages.size(), 1);
    {
        // Whole with a long school and long-named signatories: no text over
        // another or past its memo, all 4 mm inside the plain sheet.
        Layout longNames = f.shipped();
        ActFisaApt_FR(longNames, f.d, hard::kSchool, {hard::kSignatory, hard::kSignatory});
        const QStringList whole = reportFaults(report::prepare(longNames), Paper::Plain);
        EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
    }
    EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
    const double left = tpl.page().setup.marginLeft, top = tpl.page().setup.marginTop;
    EXPECT_EQ(left, 20);
    EXPECT_EQ(top, 10);
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name.toStdString());
        const report::Item& it = design.at(name);
        const QRectF box(left + it.left - 0.3, top + it.top - 0.3, it.width + 0.6, it.height + 0.6);
        // Every word of the text printed inside the memo's box, in order.
        const QStringList words = wordsOf(text);
        int found = 0;
        for (const PdfWord& w : pdf.words)
            if (found < words.size() && box.contains(w.mm) && wordsOf(w.text).contains(words[found])) ++found;
        EXPECT_EQ(found, words.size()) << text.toStdString();
    }
}

TEST(AptitudeRecord, ResultAndAveragesWithoutData)
{
    struct Case {
        const char* name;
        std::function<void(AptFixture&)> setup;
        const char* result;
        bool zeros;
    } cases[] = {
        {"not admitted", [](AptFixture& f) { f.setRow(f.d.t_elevi1, {{"rezultat_admitere3", false}}); }, "RESPINS", false},
        {"result empty", [](AptFixture& f) { f.setRow(f.d.t_elevi1, {{"rezultat_admitere3", QVariant()}}); }, "RESPINS", false},
        {"no admission row",
         [](AptFixture& f) {
             f.d.t_elevi1.close();
             data::Table t("w", &f.d.datele2000);
             t.setTableName("elevi1");
             t.open();
             t.first();
             t.deleteRecord();
             f.d.t_elevi1.open();
         },
         "RESPINS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AptFixture f;
        c.setup(f);
        Layout tpl = f.shipped();
        ActFisaApt_FR(tpl, f.d, kOurs, {});
        EXPECT_EQ(tpl.at("calificativ").text, c.result);
        if (c.zeros) {
            for (const char* avg : {"romana58", "materna58", "muzicala58", "vizuala58", "fizica58", "purtare58"})
                EXPECT_EQ(tpl.at(avg).text, "0,00 (zero" + kNbsp + "00%)") << avg;
        }
        EXPECT_EQ(tpl.at("pres").text, "");
    }
}

TEST(AptitudeRecord, TheCommissionIsTheStudentsOwn)
{
    AptFixture f;
    const qint64 other = f.addRow("comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
    f.d.t_comisii.refresh();
    AptitudeContext c = aptitudeContext(f.d);
    EXPECT_EQ(c.president, "POPA DAN");
    EXPECT_EQ(c.secretary, "STAN ANA");
    // No commission chosen: neither, whatever commission is current.
    f.setRow(f.d.t_elevi1, {{"cod_comisie", QVariant()}});
    ASSERT_TRUE(f.d.t_comisii.locate("cod", other));
    c = aptitudeContext(f.d);
    EXPECT_EQ(c.president, "");
    EXPECT_EQ(c.secretary, "");
}

TEST(AptitudeRecord, ATemplateLackingMemosIsFilledWhereItCan)
{
    AptFixture f;
    Layout tpl = report::readLayoutXml(R"(<layout name="r_fisa_apt_FR"><page>
        <band name="b" kind="title" height="50">
          <memo name="NUMELE" left="0" top="0" width="80" height="6">x</memo>
          <label name="cnp" left="0" top="10">y</label>
          <rect name="pres" left="0" top="20" width="10" height="5"/>
        </band></page></layout>)");
    ActFisaApt_FR(tpl, f.d, kOurs, {"POPA DAN", "STAN ANA"});
    EXPECT_EQ(tpl.at("NUMELE").text, "IONESCU M. MARIA");
    EXPECT_EQ(tpl.at("cnp").text, "6080305123456");
    EXPECT_EQ(tpl.at("pres").text, "");  // not a text object: skipped
}

TEST(AptitudeRecord, TheThreeStepsEachToldUnderItsCaptionAndTheOthersStillRun)
{
    // All well: no box, one page with the student's data.
    {
        AptFixture f;
        f.preview();
        EXPECT_EQ(f.boxes.count(), 0);
        ASSERT_EQ(f.previews.size(), 1u);
        EXPECT_EQ(f.previews[0].pageCount(), 1);
    }
    // 1. A template that cannot be read: told; the design held is used.
    {
        AptFixture f;
        f.writeRootFile(kFisaAptTemplate, "<layout name=\"r_fisa_apt_FR\" version=\"99\">\n<page>\n<band kind=\"nu\"/>\n</page></layout>");
        f.preview();
        ASSERT_EQ(f.boxes.count(), 1);
        EXPECT_EQ(f.boxes.shown()[0].kind, ui::MsgKind::Warning);
        EXPECT_EQ(f.boxes.shown()[0].caption, "Operatie esuata: Incarcare raport FR3.");
        EXPECT_TRUE(f.boxes.shown()[0].text.contains("r_fisa_apt_FR.fr3")) << f.boxes.lastText().toStdString();
        ASSERT_EQ(f.previews.size(), 1u);
        EXPECT_EQ(f.record.design().item("numele")->text, QString(40, '_'));  // the design itself stays unfilled
    }
    // 2. A birth day that is not a number: told; what came before it is set,
    // the rest keeps the design's text; the preview still runs.
    {
        AptFixture f;
        f.setRow(f.d.t_elevi, {{"data nastere", "ab.03.2008"}});
        f.record.preview(f.d, kOurs, {"POPA DAN", "STAN ANA"}, nullptr, [&](const PreparedReport& p) { f.previews.push_back(p); },
                         f.dir.path());
        ASSERT_EQ(f.boxes.count(), 1);
        EXPECT_EQ(f.boxes.shown()[0].caption, "Operatie esuata: Generare pagina 1.");
        EXPECT_TRUE(f.boxes.shown()[0].text.contains("ab.03.2008"));
        ASSERT_EQ(f.previews.size(), 1u);
        // The page read back: the result and CNP printed, the name not.
        TempDir out;
        report::exportPdf(f.previews[0], out.file("p.pdf"));
        const PdfText pdf = pdfText(out.file("p.pdf"));
        EXPECT_FALSE(pdf.find("ADMIS").isEmpty());
        EXPECT_FALSE(pdf.find("6080305123456").isEmpty());
        EXPECT_TRUE(pdf.find("IONESCU").isEmpty());
        EXPECT_TRUE(pdf.find("POPA").isEmpty());
    }
    // 3. A page that cannot be prepared or shown: told under the third caption.
    {
        AptFixture f;
        f.writeRootFile(kFisaAptTemplate, R"(<layout name="r_fisa_apt_FR" version="99"><page>
            <band name="b" kind="detail" height="6" dataset="nu_exista">
              <memo name="numele" left="0" top="0" width="80" height="6"/>
            </band></page></layout>)");
        f.preview();
        ASSERT_EQ(f.boxes.count(), 1) << f.boxes.texts().join("|").toStdString();
        EXPECT_EQ(f.boxes.shown()[0].caption, "Operatie esuata: Previzualizare raport.");
        EXPECT_TRUE(f.previews.empty());
        // The next preview reads the template anew.
        QFile::remove(QDir(f.dir.path()).filePath(kFisaAptTemplate));
        f.boxes.clear();
        f.preview();
        EXPECT_EQ(f.boxes.count(), 0);
        EXPECT_EQ(f.previews.size(), 1u);
    }
}

// The button "Vizualizare" of the form's tab, through the program's command:
// the president and secretary the form shows.
class AptitudeButton : public EntryForms {};

TEST_F(AptitudeButton, PreviewsTheCurrentStudentWithTheFormsCommission)
{
    scoala_noastra = kOurs;
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"sort", "1"}});
    const qint64 st = addRow(d->datele2000, "elevi", {{"nume elev", "IONESCU M. MARIA"}, {"cod clasa", cls},
                                                     {"cnp", "6080305123456"}, {"data nastere", "12.10.2007"}});
    const qint64 com = addRow(d->datele2000, "comisii", {{"presedinte", "POPA DAN"}, {"secretar", "STAN ANA"}});
    addRow(d->datele2000, "comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
    addRow(d->datele2000, "elevi1", {{"cod_elev", st}, {"rezultat_admitere3", true}, {"cod_comisie", com}});
    // The program's installation root, where the template is read from.
    ASSERT_TRUE(QDir().mkpath(model::defaultInstallationRoot()));
    boxes.answers({ui::Answer::Ok});
    Ttu* f = open<Ttu>("tu");
    ASSERT_TRUE(f);
    std::vector<PreparedReport> shown;
    f->previewHook = [&](const PreparedReport& p, const QString&) { shown.push_back(p); };
    boxes.clear();
    f->button("Button74")->click();
    settle();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
    ASSERT_EQ(shown.size(), 1u);
    TempDir out;
    report::exportPdf(shown[0], out.file("p.pdf"));
    const PdfText pdf = pdfText(out.file("p.pdf"));
    const QStringList all = pdf.texts(0);
    for (const char* word : {"ADMIS", "6080305123456", "OCTOMBRIE", "IONESCU", "PEDAGOGIC", "POPA", "STAN"})
        EXPECT_TRUE(all.contains(word)) << word;
    EXPECT_FALSE(all.contains("ALTUL"));
    // The form's report component keeps the design it loaded.
    EXPECT_TRUE(f->findChild<AptitudeRecord*>("frxReport2"));
}

}  // namespace vel::test
