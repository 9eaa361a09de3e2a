// The attestation of the international-language certificate on plain A4:
// the heading, the number and date or their blanks, the statement worded
// for a boy, a married and an unmarried girl with the session of the
// student's own baccalaureate row (or none), the five skill levels, the
// purpose when the row asks, the signatures; and its PDF.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/competences/R_adev2_ccl3.h"
#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"

namespace vel::test {

namespace {

// Built as a local object inside each TEST rather than through TEST_F, so a table-driven test can
// construct one per case and the row edits or the deletion made for one case don't carry into the
// next.
struct LanguageAttestation : DmRulesFixture {
    // Key of the POPESCU ION row, kept so that a test can find the rows that belong to this
    // student in other tables.
    qint64 student = 0;

    LanguageAttestation()
    {
        const qint64 cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}});
        // Another student's baccalaureate row first: the attestation reads its own student's.
        const qint64 other = addRow("elevi", {{"nume elev", "ALTUL"}, {"cod clasa", cls}});
        // If the attestation took the first baccalaureate row, the statement would name AUGUST
        // 2025. This row also stays when a case deletes the student's own, so that case shows that
        // no other student's session is borrowed.
        addRow("bac", {{"cod elev", other}, {"sesiune examen", "AUGUST"}, {"an examen", "2025"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ION"}, {"cod clasa", cls}, {"sex", "M"}, {"cas", false},
                                   {"data nastere", "01.02.2008"}, {"loc nastere", "BALS"}, {"jud nastere", "OLT"},
                                   {"cnp", "5080201123456"}});
        addRow("bac", {{"cod elev", student}, {"sesiune examen", "IUNIE-IULIE"}, {"an examen", "2026"}});
        addRow("Ccl3", {{"cod elev", student}, {"nr adev2", "12"}, {"data adev2", "10.07.2026"}, {"moderna", "ENGLEZA"},
                        {"niv1", "B2"}, {"niv2", "B1"}, {"niv3", "-"}, {"niv4", "A2"}, {"niv5", "B2"},
                        {"servi1", "ÎNSCRIERE LA FACULTATE"}, {"opt adev ccl3", true}});
        // The tables are opened only once the rows above exist; one that is already active is left
        // as it is.
        for (data::Table* t : {&d.t_diverse, &d.t_clase, &d.t_elevi, &d.t_ccl3})
            if (!t->active()) t->open();
        // The fill receives no student key, so the student is chosen by where this table's cursor
        // stands.
        d.t_elevi.locate("cod", student);
        set({{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "CRAIOVA"}, {"adr scoala", "STR. MARE 1"},
             {"sirues", "1234567"}, {"cif", "4417214"}, {"cif_da_nu", false}, {"director", "IONESCU IOANA"},
             {"secretar", "VASILE VERA"}, {"secr", false}});
    }
    // The name passed here is only half of the heading: the "scoala" item is expected as "LICEUL
    // NOSTRU CRAIOVA", joined with the "loc scoala" setting.
    printing::FillResult fill() { return competences::CreareAdevCcl3(d, "LICEUL NOSTRU"); }
    // Reads an item's text from the filled layout, before any rendering, so wording can be checked
    // without making a PDF.
    QString at(const printing::FillResult& r, const char* item) { return r.layout->at(item).text; }
};

// Builds the expected sentence from its three varying parts. `who` brings its own trailing space,
// `born` is an ending glued to "născut" ("ă" gives "născută"), and `session` holds both the
// session and the year.
QString statement(const char* who, const char* born, const char* session)
{
    return QString::fromUtf8("Prin prezenta, se adevereşte că %1POPESCU ION, născut%2 la data de 01.02.2008, în "
                             "localitatea BALS, judeţul OLT, având CNP 5080201123456, a susţinut, în cadrul "
                             "examenului de bacalaureat, sesiunea %3, proba de certificare a competenţelor "
                             "lingvistice într-o limbă de circulaţie internaţională, obţinând următoarele "
                             "rezultate:")
        .arg(QString::fromUtf8(who), QString::fromUtf8(born), QString::fromUtf8(session));
}

}  // namespace

TEST(LanguageCertificateAttestation, TheStatementForEachStudent)
{
    struct Case {
        const char* what;
        const char* sex;
        bool married, withBac;
        // With no sex given, the feminine wording is expected and the marriage flag still picks
        // "doamna". With no baccalaureate row, the session is a single space: the separator
        // between session and year remains while both are empty.
        const char *who, *born, *session;
    } cases[] = {
        {"a boy", "M", false, true, "domnul ", "", "IUNIE-IULIE 2026"},
        {"a married girl", "F", true, true, "doamna ", "ă", "IUNIE-IULIE 2026"},
        {"an unmarried girl", "F", false, true, "domnişoara ", "ă", "IUNIE-IULIE 2026"},
        {"no sex given", "", true, true, "doamna ", "ă", "IUNIE-IULIE 2026"},
        {"no baccalaureate row", "M", false, false, "domnul ", "", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageAttestation f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        if (!c.withBac) {
            // A separate table object on the same database removes the row, so the cursors of the
            // fixture's own tables aren't used for it.
            data::Table bac("b", &f.d.datele2000);
            bac.setTableName("bac");
            bac.open();
            // Must succeed before the delete, which acts on the current record; otherwise another
            // student's row could go and the case would prove nothing.
            ASSERT_TRUE(bac.locate("cod elev", f.student));
            bac.deleteRecord();
        }
        const printing::FillResult r = f.fill();
        EXPECT_EQ(f.at(r, "text"), statement(c.who, c.born, c.session));
        // Holds for the case without a baccalaureate row too: its absence blanks the session but
        // isn't reported as missing.
        EXPECT_TRUE(r.missing.isEmpty());
    }
}

TEST(LanguageCertificateAttestation, HeadingLevelsPurposeAndSignatures)
{
    struct Case {
        const char* what;
        QString number, date;
        // `cif` selects the CIF line over the SIRUES one, `chief` the title "SECRETAR ŞEF," over
        // "SECRETAR,", and `purpose` whether the purpose sentence is printed.
        bool cif, chief, purpose;
        const char *numberLine, *codeLine, *secretaryTitle, *purposeText;
    } cases[] = {
        {"everything", "12", "10.07.2026", false, false, true, "Nr. 12 / 10.07.2026", "COD SIRUES: 1234567",
         "SECRETAR,",
         "Prezenta adeverinţă se eliberează la cererea titularului/titularei pentru a-i servi la ÎNSCRIERE LA "
         "FACULTATE şi este valabilă până la eliberarea certificatului."},
        {"no number, date or purpose", "", "", true, true, false, "Nr. ______ / ____________", "CIF: 4417214",
         "SECRETAR ŞEF,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LanguageAttestation f;
        // "servi1" keeps its text in both cases, so the empty purpose expected in the second one
        // comes from the option alone.
        f.setRow(f.d.t_ccl3, {{"nr adev2", c.number}, {"data adev2", c.date}, {"opt adev ccl3", c.purpose}});
        f.set({{"cif_da_nu", c.cif}, {"secr", c.chief}});
        const printing::FillResult r = f.fill();
        // Pairs of layout item and expected text. Entries taken from `c` change with the case; the
        // literals must hold in both, whatever the switches say.
        const std::pair<const char*, QString> texts[] = {
            {"minister", "MINISTERUL EDUCAŢIEI"},
            {"scoala", "LICEUL NOSTRU CRAIOVA"},
            {"adresa", "STR. MARE 1"},
            {"sirues", QString::fromUtf8(c.codeLine)},
            {"QRLabel21", QString::fromUtf8(c.numberLine)},
            {"QRLabel5", "A D E V E R I N Ţ Ă"},
            {"limba", "  Limba ENGLEZA"},
            {"c1", "înţelegerea textului audiat"},
            {"n1", "B2"},
            {"c2", "înţelegerea textului citit"},
            {"n2", "B1"},
            {"c3", "producerea de mesaje scrise"},
            {"n3", "-"},
            {"c4", "producerea mesajelor orale"},
            {"n4", "A2"},
            {"c5", "interacţiune orală"},
            {"n5", "B2"},
            {"text1", QString::fromUtf8(c.purposeText)},
            {"QRLabel18", "DIRECTOR,"},
            {"secr", QString::fromUtf8(c.secretaryTitle)},
            {"director", "IONESCU IOANA"},
            {"secretar", "VASILE VERA"},
        };
        // The item name is streamed out because all the pairs share this one line, and a failure
        // wouldn't otherwise tell which item differed.
        for (const auto& [item, text] : texts) EXPECT_EQ(f.at(r, item), text) << item;
    }
}

TEST(LanguageCertificateAttestation, PrintsToPdfOnOnePortraitPage)
{
    LanguageAttestation f;
    const printing::FillResult r = f.fill();
    TempDir dir;
    const QString path = dir.file("adev2.pdf");
    report::exportPdf(report::prepare(*r.layout, r.bindings), path);
    const PdfText pdf = pdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // An assertion rather than an expectation, since the page is indexed just below.
    ASSERT_EQ(pdf.pages.size(), 1);
    // Page size in millimetres, A4 upright, with half a millimetre allowed for rounding.
    EXPECT_NEAR(pdf.pages[0].width(), 210, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 297, 0.5);
    // Items at the band's places, inside the margins of 15 and 10 mm.
    struct At {
        const char* word;
        // Expected left and top in millimetres from the page's corner. An x of 0 means the left
        // edge isn't checked, as for ENGLEZA, which follows "Limba" within its item and so doesn't
        // start at the item's edge.
        double x, y;
    } words[] = {{"MINISTERUL", 15, 10}, {"DIRECTOR,", 23.5, 219.6}, {"ENGLEZA", 0, 105.3}, {"VASILE", 123, 228}};
    for (const At& w : words) {
        SCOPED_TRACE(w.word);
        const QList<PdfWord> found = pdf.find(w.word);
        // Stops here when the word is absent, because first() needs a non-empty list.
        ASSERT_FALSE(found.isEmpty());
        // One millimetre of tolerance: "DIRECTOR," may have its top anywhere from 218.6 to 220.6.
        EXPECT_NEAR(found.first().mm.top(), w.y, 1);
        if (w.x > 0) {
            EXPECT_NEAR(found.first().mm.left(), w.x, 1);
        }
    }
    // Presence only, without position: a skill level and the last word of the purpose taken from
    // "servi1" both reach the printed page.
    EXPECT_FALSE(pdf.find("B2").isEmpty());
    EXPECT_FALSE(pdf.find("FACULTATE").isEmpty());
}

}  // namespace vel::test
