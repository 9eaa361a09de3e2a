// The baccalaureate attestations on plain paper: attestation 1 (results) and
// the attestation of completed studies — what each box, line and paragraph
// says, and where the texts stand on the page.

#include <QCheckBox>
#include <QPushButton>

#include "documents/baccalaureate/R_adev3.h"
#include "documents/baccalaureate/R_adevbac.h"
#include "documents/baccalaureate/R_adevbac2.h"
#include "documents/entry_fixture.h"
#include "documents/highschool/F_lic.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/prepare.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"

namespace vel::test {

// Fixture with one student, our own school in the settings and a neighbouring school in the
// schools table. Attestation 2 is filled through fill(); the tests of attestations 1 and 3 call
// rows() and then their own fill function.
class BacAttestations : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // The neighbouring school gets no fiscal code here; the test about the code boxes stores
        // one for each of its cases.
        other = addRow(d->diverse, "scoli",
                       {{"nume scoala", "LICEUL VECIN"}, {"loc scoala", "TURDA"}, {"jud scoala", "CLUJ"},
                        {"sirues", "1234"}, {"director", "POP A"}, {"secretar", "RUS B"}});
        addClass("XII A", "Sort4", "l", {"ALBU ANA"});
        // Settings are edited, not appended, because the prints read a single "Diverse" row. The
        // SIRUES code has nine digits and the fiscal code eight, so a printed code shows which of
        // the two was taken.
        data::Table s("s", &d->diverse);
        s.setTableName("Diverse");
        s.open();
        s.edit();
        for (const auto& [k, v] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"minister", "MINISTERUL EDUCAŢIEI"}, {"sirues", "123456789"}, {"director", "IONESCU I"},
                 {"secretar", "POPESCU P"}, {"cif", "12345678"}, {"loc scoala", "CLUJ-NAPOCA"}, {"jud scoala", "CLUJ"}})
            s.fieldByName(k).setValue(v);
        s.post();
    }

    // The student's rows as the attestations read them, then the fill.
    printing::FillResult fill(const QVariantMap& bac, const QVariantMap& settings = {}, const QVariantMap& student = {})
    {
        // The rows have to be posted and the module's tables reopened before the fill, which reads
        // them through *d.
        rows(bac, settings, student);
        return documents::baccalaureate::CreareAdevBac2(*d, "LICEUL NOSTRU");
    }
    // Stores the values and reopens the tables. Fields that aren't named keep their earlier
    // values, so calls within a test build on each other; the competences are pairs of table name
    // and values.
    void rows(const QVariantMap& bac, const QVariantMap& settings = {}, const QVariantMap& student = {},
              const QList<std::pair<QString, QVariantMap>>& competences = {})
    {
        data::Table e("e", &d->datele2000);
        e.setTableName("elevi");
        e.open();
        e.first();
        e.edit();
        // Sex and CNP go back to these defaults on each call, before the case's own values are
        // applied. A "M" from one case therefore doesn't carry over to the next, unlike the other
        // fields.
        e.fieldByName("sex").setAsString("F");
        e.fieldByName("cnp").setAsString("2050101123456");
        for (auto it = student.begin(); it != student.end(); ++it) e.fieldByName(it.key()).setValue(it.value());
        e.post();
        // The student's code is read from the posted row; the "bac" row and the competence rows
        // below are tied to it.
        const qint64 id = e.fieldByName("cod").asInteger();
        data::Table b("b", &d->datele2000);
        b.setTableName("bac");
        b.open();
        // Editing the row if it is there keeps one "bac" row per student over repeated calls.
        if (!b.locate("cod elev", id)) {
            b.append();
            b.fieldByName("cod elev").setAsInteger(id);
        } else b.edit();
        for (auto it = bac.begin(); it != bac.end(); ++it) b.fieldByName(it.key()).setValue(it.value());
        b.post();
        data::Table s("s", &d->diverse);
        s.setTableName("Diverse");
        s.open();
        s.edit();
        for (auto it = settings.begin(); it != settings.end(); ++it) s.fieldByName(it.key()).setValue(it.value());
        s.post();
        for (const auto& [table, values] : competences) {
            data::Table c("c", &d->datele2000);
            c.setTableName(table);
            c.open();
            // Competence rows are appended on each call and not looked up first, so passing the
            // same table twice would give the student two rows. Later calls leave the list empty
            // and reuse the stored row.
            c.append();
            c.fieldByName("cod elev").setAsInteger(id);
            for (auto it = values.begin(); it != values.end(); ++it) c.fieldByName(it.key()).setValue(it.value());
            c.post();
        }
        // The writes above went through separate table objects, so the module's own tables are
        // reopened to let the fill see them, the four competence tables included.
        for (data::Table* t : {&d->t_clase, &d->t_elevi, &d->t_bac, &d->t_scoli, &d->t_diverse, &d->t_ccl1, &d->t_ccl2,
                               &d->t_ccl3, &d->t_ccd}) {
            if (t->active()) t->close();
            t->open();
        }
    }
    static QString t(const printing::FillResult& r, const QString& item) { return r.layout->item(item)->text; }
    static bool on(const printing::FillResult& r, const QString& item) { return r.layout->item(item)->enabled; }
    qint64 other = 0;
};

TEST_F(BacAttestations, AttestationOneStatesTheResults)
{
    // Some fields are left unset on purpose: the missing "niv2", mother-tongue mark and
    // attestation date must come out as lines to fill in by hand.
    rows({{"sesiune examen", "IUNIE"}, {"an examen", "2026"}, {"materna", false}, {"nume proba4", "ISTORIE"},
          {"scrisd", true}, {"nota rom scris", 10.0}, {"nota proba4", 9.5}, {"nota proba5", 7.25}, {"media bac", 8.92},
          {"nr adev1", "7"}},
         {{"cif_da_nu", true}}, {{"med12", "9,45"}, {"tata", "ION"}, {"mama", "MARIA"}},
         {{"Ccl1", {{"nivel1", "AVANSAT"}}},
          {"Ccl3", {{"moderna", "ENGLEZĂ"}, {"niv1", "B2"}}},
          {"Ccd", {{"nivel4", "MEDIU"}, {"puncte", "85"}}}});
    // The last argument is the purpose box, left unticked here, so "optional" must be disabled
    // further down.
    const printing::FillResult r = documents::baccalaureate::CreareAdevBac1(*d, "LICEUL NOSTRU", false);
    // The Romanian mark is worded in capitals, "10 (ZECE)", the others in small letters, as in
    // "9,50 (nouă 50%)" with a no-break space. With "cif_da_nu" on, QRDBText3 shows the fiscal
    // code 12345678 and not the SIRUES code. "scrisd" is what adds "SCRIS" after ISTORIE.
    const std::pair<const char*, const char*> expected[] = {
        {"QRLabel1", "MINISTERUL EDUCAŢIEI"}, {"scoala", "LICEUL NOSTRU"}, {"loc", "CLUJ-NAPOCA, CLUJ"},
        {"QRLabel13", "CIF:  "}, {"QRDBText3", "12345678"}, {"med12", "9,45"}, {"med13", ""}, {"QRLabel14", ""},
        {"text2", "Eleva ALBU ANA a participat la examenul de Bacalaureat în sesiunea IUNIE 2026, obţinând "
                  "următoarele rezultate:"},
        {"n1", "UTILIZATOR AVANSAT"}, {"niv1", "B2"}, {"niv2", "____________"}, {"n3", ""},
        {"n4", "UTILIZATOR DE NIVEL MEDIU"}, {"p4", "85 PUNCTE"},
        {"l3", "NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ÎNTR-O LIMBĂ DE CIRCULAŢIE INTERNAŢIONALĂ (ENGLEZĂ)"},
        {"l7", "ISTORIE - SCRIS"}, {"l8", ""}, {"n5", "10 (ZECE)"}, {"n7", "9,50 (nouă\u00a050%)"},
        {"n8", "7,25 (şapte\u00a025%)"}, {"n6", "______________"}, {"n2", "___________________________"},
        {"l2", "NIVEL COMPETENŢĂ LINGVISTICĂ DE COMUNICARE ORALĂ ÎN LIMBA MATERNĂ"},
        {"QRLabel21", "Nr. 7 din ____________"},
    };
    for (const auto& [item, text] : expected)
        EXPECT_EQ(t(r, item), QString(text)) << item;
    // The comparison of texts would not notice an item that has moved, so the left edge of the
    // code is checked on its own.
    EXPECT_DOUBLE_EQ(r.layout->item("QRDBText3")->left, 11);
    EXPECT_TRUE(t(r, "text1").startsWith("Prin prezenta, se adevereşte că eleva ALBU ANA, având C.N.P. 2050101123456, "
                                         "născută la data de"));
    EXPECT_TRUE(t(r, "text1").contains("fiica lui ION şi a MARIA, a absolvit liceul în anul"));
    EXPECT_FALSE(on(r, "optional"));
    EXPECT_EQ(report::prepare(*r.layout, r.bindings).pageCount(), 1);  // the signatures stay on the page

    // A recognised language exam blanks the skills; the purpose prints when the box is ticked.
    rows({{"examen_limba", "CAMBRIDGE"}, {"servi1", "DOSAR"}}, {}, {}, {});
    const printing::FillResult e = documents::baccalaureate::CreareAdevBac1(*d, "LICEUL NOSTRU", true);
    EXPECT_EQ(t(e, "n3"), "Examen: CAMBRIDGE");
    // The stored level is still B2 from the first call, since no new competence row was passed.
    // The blank line therefore comes from the exam and not from missing data.
    EXPECT_EQ(t(e, "niv1"), "____________");
    EXPECT_TRUE(on(e, "optional"));
    EXPECT_EQ(t(e, "optional"), "DOSAR");

    // No points: the line stays empty rather than saying " PUNCTE".
    data::Table ccd("ccd", &d->datele2000);
    ccd.setTableName("Ccd");
    ccd.open();
    // The stored row is edited directly, because rows() would append a second one beside it. Only
    // the points are cleared and the level stays.
    ccd.first();
    ccd.edit();
    ccd.fieldByName("puncte").setAsString("");
    ccd.post();
    // Called with nothing to store, just to reopen the module's tables so that the fill sees the
    // cleared points.
    rows({});
    EXPECT_EQ(t(documents::baccalaureate::CreareAdevBac1(*d, "LICEUL NOSTRU", false), "p4"), "");
}

TEST_F(BacAttestations, AttestationThreeWithItsParagraphsAndTheResultsTable)
{
    struct Case {
        const char* name;
        QVariantMap bac, settings, student;
        std::vector<std::pair<const char*, QString>> expected;
    };
    const QString nb = QString(QChar(0xA0));
    // Between the cases "materna" turns from true to false: in the second the mark 9.0 is stored,
    // yet both the mother-tongue mark and its subject must be empty. No language is set in either,
    // which leaves "LIMBA " alone in the first and two spaces before "- TOEFL" in the second.
    const Case cases[] = {
        {"a boy of our school",
         {{"nota rom scris", 10.0}, {"nota materna scris", 10.0}, {"materna", true}, {"limba materna", "MAGHIARĂ"},
          {"nota proba4", 10.0}, {"nota proba5", 7.0}, {"media bac", 9.5}, {"promotia", "2026"}},
         {{"secr", true}},
         {{"sex", "M"}, {"rom real", "REAL"}, {"mat real", "UMAN"}},
         {{"jud", "JUDEŢUL: CLUJ"},
          {"isj", "INSPECTORATUL ŞCOLAR JUDEŢEAN CLUJ"},
          {"nr", "NR. ______ DIN ____________"},
          {"g_rezultat_rom_n", "10 (ZECE)"},
          {"g_rezultat_mat_n", "10 (zece)"},
          {"g_rezultat_prof", "10 (zece)"},
          {"g_rezultat_alg", "7 (şapte)"},
          {"g_rezultat_medie", "9,50 (nouă" + nb + "50%)"},
          {"g_subiect_rom", "LIMBA ROMÂNĂ (REAL)"},
          {"g_subiect_mat", "LIMBA MAGHIARĂ (UMAN)"},
          {"g_subiect_lm", "LIMBA "},
          {"g_rezultat_dig", ""},  // no points: no empty parentheses
          {"VRLabel3", "SECRETAR ŞEF,"}}},
        {"a married woman of a Bucharest school, without the mother tongue",
         {{"Cod scoala absolvita", 0}, {"materna", false}, {"nota materna scris", 9.0}, {"nr adev1", "12"},
          {"examen_limba", "TOEFL"}, {"examen_digitale", "ECDL"}},
         {{"sentinta", true}, {"secr", false}},
         {{"sex", "F"}, {"cas", true}, {"mat real", "REAL"}},
         {{"g_rezultat_mat_n", ""}, {"g_subiect_mat", ""}, {"g_subiect_lm", "LIMBA  - TOEFL"},
          {"g_subiect_dig", "ECDL"}, {"VRLabel3", "SECRETAR,"}, {"nr", "NR. 12 DIN ____________"}}},
    };
    // The third member, the exam school, is left unset, so the paragraph falls back on our own
    // school's name. The last one is the text about the minutes that the sentence variant quotes.
    const documents::baccalaureate::Adev3Context ours{"LICEUL NOSTRU", "LICEULUI NOSTRU", {}, "nr. 12 din 05.07.2026"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows(c.bac, c.settings, c.student);
        const printing::FillResult r = documents::baccalaureate::CreareAdevBac3(*d, ours);
        for (const auto& [item, text] : c.expected) EXPECT_EQ(t(r, item), text) << item;
    }
    // The sentence variant without its minutes set is refused, not printed with a made-up number.
    EXPECT_THROW(documents::baccalaureate::CreareAdevBac3(*d, {"LICEUL NOSTRU", "LICEULUI NOSTRU", {}, {}}),
                 report::ReportError);
    const printing::FillResult r = documents::baccalaureate::CreareAdevBac3(*d, ours);
    EXPECT_TRUE(t(r, "text1").contains("procesului verbal de eliminare nr. 12 din 05.07.2026 şi este"));
    // The loop's last student is a married woman, hence "doamna" and the feminine endings in the
    // following lines.
    EXPECT_TRUE(t(r, "text").contains("doamna ALBU ANA, născută la data de")) << t(r, "text").toStdString();
    EXPECT_TRUE(t(r, "text").contains("absolventă a LICEULUI NOSTRU CLUJ-NAPOCA, promoţia"));
    EXPECT_TRUE(t(r, "text1").contains("de la LICEUL NOSTRU CLUJ-NAPOCA, poziţia nr. "));
    EXPECT_TRUE(t(r, "text1").endsWith("şi este valabilă până la pronunţarea instanţei de fond."));

    // The graduated school from the schools table, in Bucharest.
    data::Table sc("sc", &d->diverse);
    sc.setTableName("scoli");
    sc.open();
    // Moves the neighbouring school itself to Bucharest by editing its row, so its id stays valid
    // for the link made just below.
    sc.locate("cod", other);
    sc.edit();
    sc.fieldByName("loc scoala").setAsString("BUCUREŞTI");
    sc.fieldByName("jud scoala").setAsString("SECTOR 1");
    sc.post();
    rows({{"Cod scoala absolvita", other}});
    const printing::FillResult b = documents::baccalaureate::CreareAdevBac3(*d, ours);
    // For Bucharest the sector stands alone, whereas the first case prints "JUDEŢUL: CLUJ" with
    // the word in front.
    EXPECT_EQ(t(b, "jud"), "SECTOR 1");
    EXPECT_EQ(t(b, "isj"), "INSPECTORATUL ŞCOLAR AL MUNICIPIULUI BUCUREŞTI");
    // One landscape page.
    EXPECT_EQ(report::prepare(*b.layout, b.bindings).pageCount(), 1);
    // The inspectorate's two lines both print inside their band.
    TempDir dir;
    report::exportPdf(report::prepare(*b.layout, b.bindings), dir.file("adev3.pdf"));
    const PdfText pdf = pdfText(dir.file("adev3.pdf"));
    for (const char* word : {"MUNICIPIULUI", "BUCUREŞTI"}) {
        bool inBand = false;
        // The band begins at 21.17 mm and is 8.73 mm high, so with the tolerance a word must end
        // by 30.40 mm. Either word may also occur elsewhere on the page; one occurrence inside the
        // band is enough.
        for (const PdfWord& w : pdf.find(word)) inBand |= w.mm.top() >= 21 && w.mm.bottom() <= 21.17 + 8.73 + 0.5;
        EXPECT_TRUE(inBand) << word;
    }
}

TEST_F(BacAttestations, CompetenceLevelsAreWordedAsTheAttestationSaysThem)
{
    using documents::baccalaureate::competenceLevel;
    struct Case {
        const char* level;
        // True for the digital skills, where MEDIU is worded with "DE NIVEL"; false for the
        // language ones.
        bool digital;
        const char* text;
    };
    // The flag matters for MEDIU only: AVANSAT with the flag set has no added words. A level that
    // isn't recognised comes back unchanged, be it "B1" or the lower-case "mediu", and an empty
    // one stays empty without a lone "UTILIZATOR".
    const Case cases[] = {{"MEDIU", false, "UTILIZATOR MEDIU"},           {"MEDIU", true, "UTILIZATOR DE NIVEL MEDIU"},
                          {"AVANSAT", true, "UTILIZATOR AVANSAT"},        {"EXPERIMENTAT", false, "UTILIZATOR EXPERIMENTAT"},
                          {"mediu", false, "mediu"},                      {"B1", false, "B1"},
                          {"", true, ""}};
    for (const Case& c : cases) EXPECT_EQ(competenceLevel(c.level, c.digital), QString(c.text)) << c.level;
}

TEST_F(BacAttestations, OurSchoolWithItsSiruesCode)
{
    const printing::FillResult r = fill({{"nr adev2", "15"}, {"data adev2", "01.07.2026"}, {"invatamant", "LICEAL"},
                                         {"servi", "ÎNSCRIERE"}},
                                        {{"secr", true}}, {{"loc nastere", "DEJ"}, {"jud nastere", "CLUJ"}});
    // The SIRUES code 123456789 is spread over s1 to s9, each digit with a space before it, while
    // the CNP digits in c1 and c13 have none. "nascut" holds just the ending that the feminine
    // form adds.
    const std::pair<const char*, const char*> expected[] = {
        {"minister", "MINISTERUL EDUCAŢIEI"}, {"QRLabel21", "Nr. 15 / 01.07.2026"}, {"scoala", "LICEUL NOSTRU"},
        {"director", "IONESCU I"}, {"secretar", "POPESCU P"}, {"QRLabel13", "Codul SIRUES:"}, {"s1", " 1"},
        {"s9", " 9"}, {"c1", "2"}, {"c13", "6"}, {"nume", "ALBU ANA"}, {"nascut", "ă"}, {"loc_n", "DEJ, CLUJ"},
        {"liceal", "LICEAL"}, {"scoala1", "LICEUL NOSTRU"}, {"loc", "CLUJ-NAPOCA"}, {"jud", "CLUJ"},
        {"pentru", "ÎNSCRIERE"}, {"secr", "SECRETAR ŞEF,"},
    };
    for (const auto& [item, text] : expected) EXPECT_EQ(t(r, item), QString(text)) << item;
    // The ten boxes of the fiscal code and their five lines belong to the other variant, so all of
    // them must be off when the SIRUES code is printed.
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(on(r, QString("ci%1").arg(k)));
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(on(r, QString("linia%1").arg(k)));
    EXPECT_FALSE(on(r, "QRLabel19"));  // "L.S." is never printed
}

TEST_F(BacAttestations, AnotherSchoolWithItsOwnFiscalCodeInBoxes)
{
    struct Case {
        const char* cif;
        QStringList boxes;  // ci1 … ci10
        int dashes;         // linia1 … lin
    };
    // The code is set against the right end of ten boxes. Eight digits fill ci3 to ci10 and leave
    // two free boxes, each struck by a line. Four digits leave six free, but there are only five
    // lines, so the sixth free box, ci6, gets " -" as text.
    const Case cases[] = {
        {"12345678", {"", "", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8"}, 2},
        {"1234", {"", "", "", "", "", " -", " 1", " 2", " 3", " 4"}, 5},
    };
    for (const Case& c : cases) {
        // The code printed is the named school's own, never ours beside its name.
        data::Table sc("sc", &d->diverse);
        sc.setTableName("scoli");
        sc.open();
        sc.locate("cod", other);
        sc.edit();
        sc.fieldByName("cif").setAsString(c.cif);
        sc.post();
        // The settings carry a different code, 99999999, so if ours were printed beside the other
        // school's name the boxes would show it at once.
        const printing::FillResult r =
            fill({{"cod scoala absolvita", other}}, {{"cif_da_nu", true}, {"cif", "99999999"}, {"secr", false}});
        SCOPED_TRACE(c.cif);
        EXPECT_EQ(t(r, "QRLabel13"), "CIF:");
        EXPECT_EQ(r.layout->item("QRLabel13")->align, report::HAlign::Right);
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(t(r, QString("ci%1").arg(k)), c.boxes[k - 1]) << k;
        // The lines are switched on from the left: with two dashes linia1 and linia2 are on and
        // linia3 to linia5 off.
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(on(r, QString("linia%1").arg(k)), k <= c.dashes) << k;
        // Both sets of boxes serve the same row of the form, so the nine SIRUES boxes must go when
        // the fiscal code shows.
        for (int k = 1; k <= 9; ++k) EXPECT_FALSE(on(r, QString("s%1").arg(k)));
        // The school and its signatories are the other school's too.
        EXPECT_EQ(t(r, "scoala"), "LICEUL VECIN TURDA");
        // The same school is written in two ways: "scoala" has the town after the name, while
        // "scoala1" has the name alone.
        EXPECT_EQ(t(r, "scoala1"), "LICEUL VECIN");
        EXPECT_EQ(t(r, "director"), "POP A");
        EXPECT_EQ(t(r, "secr"), "SECRETAR,");
        EXPECT_EQ(t(r, "QRLabel21"), "Nr. ______ / ____________");
    }
}

TEST_F(BacAttestations, TheTextsStandOverTheirLinesOnThePage)
{
    const printing::FillResult r = fill({{"invatamant", "LICEAL"}}, {}, {{"an abs", "2026"}});
    TempDir dir;
    const QString path = dir.file("adev2.pdf");
    report::exportPdf(report::prepare(*r.layout, r.bindings), path);
    const PdfText pdf = pdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // Page margins 15 mm left, 10 mm top; each text centred on its line.
    struct At {
        const char* word;
        double left, top, width;
    };
    const At at[] = {{"LICEAL", 42.3, 97.4, 80.7}, {"2026", 12.7, 131.2, 27.8}, {"A", 0, 44.5, 180.2}};
    for (const At& a : at) {
        const QList<PdfWord> found = pdf.find(a.word);
        ASSERT_FALSE(found.isEmpty()) << a.word;
        const QRectF& w = found.first().mm;
        // Half the line's width as tolerance only means that the word's centre lies over its line.
        // For LICEAL the middle is 15 + 42.3 + 40.35 = 97.65 mm and anything from 57.3 to 138 mm
        // passes.
        EXPECT_NEAR(w.center().x(), 15 + a.left + a.width / 2, a.width / 2) << a.word;
        EXPECT_NEAR(w.top(), 10 + a.top, 3) << a.word;
    }
    const QList<PdfWord> lab = pdf.find("LICEAL");
    ASSERT_FALSE(lab.isEmpty());
    // The real check of the centring: the same middle, 97.65 mm, but now to within 1 mm.
    EXPECT_NEAR(lab.first().mm.center().x(), 15 + 42.3 + 80.7 / 2, 1.0);
}

TEST_F(BacAttestations, TheDiplomaFormsButtonPrintsIt)
{
    auto* f = open<highschool::Tlic>("lic");
    ASSERT_TRUE(f);
    int pages = 0;
    // The hook receives the prepared pages, so the test can count them. It holds a reference to
    // the local "pages" and must not outlive this test.
    report::previewHook = [&](const report::PreparedReport& r) { pages += int(r.pages.size()); };
    // Drops what opening the form may have recorded, so the count at the end covers the click
    // alone.
    boxes.clear();
    f->button("Button18")->click();
    // The hook is shared by the whole program, so it is cleared straight after the click and
    // before the checks; a later preview would otherwise write to a variable that is gone.
    report::previewHook = {};
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
}

}  // namespace vel::test
