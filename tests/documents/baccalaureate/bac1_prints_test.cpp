// The three prints of the German-language special baccalaureate on plain
// paper: the diploma supplement, the attestation's supplement and the pass
// attestation — what each item says for the cases that change it, and where
// the texts stand on the page (read back from the PDF), with the two orders
// of the profile's disciplines.

#include <QFile>

#include "documents/baccalaureate/R_adev_bac1.h"
#include "documents/baccalaureate/R_adev_goethe.h"
#include "documents/baccalaureate/R_supliment_bac.h"
#include "documents/entry_fixture.h"
#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"

namespace vel::test {

namespace bac = documents::baccalaureate;

// Fixture with one class, XII G, and its one student ALBU ANA. SetUp stores a full set of rows,
// and a test then changes just the fields its case is about through rows(), fills a print from *d
// and looks at the layout's items or at the exported PDF.
class Bac1Prints : public EntryForms {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already write through d. The class
        // must in turn exist before rows() is called, since rows() edits the first student and the
        // first class it finds.
        EntryForms::SetUp();
        other = addRow(d->diverse, "scoli",
                       {{"nume scoala", "LICEUL VECIN"}, {"nume scoala art", "LICEULUI VECIN"},
                        {"loc scoala", "SIBIU"}, {"jud scoala", "SIBIU"}});
        cls = addClass("XII G", "Sort5", "s", {"ALBU ANA"}, "bac");
        commission = addRow(d->datele2000, "comisii", {{"presedinte", "PREŞEDINTE P"}, {"secretar", "SECRETAR S"}});
        rows({}, {{"minister", "MINISTERUL EDUCAŢIEI"}, {"sirues", "123456789"}, {"director", "IONESCU I"},
                  {"secretar", "POPESCU P"}, {"cif", "4417214"}, {"loc scoala", "CLUJ-NAPOCA"}, {"jud scoala", "CLUJ"},
                  {"adr scoala", "STR. MARE 1"}, {"inspectorat", "INSPECTORATUL ŞCOLAR JUDEŢEAN CLUJ"},
                  {"tel", "0264123456"}, {"secr", true}},
             {{"sex", "F"}, {"cnp", "2050101123456"}, {"data nastere", "01.01.2005"}, {"loc nastere", "DEJ"},
              {"jud nastere", "CLUJ"}, {"nationalitate", "ROMÂNĂ"}, {"domiciliu1", "DEJ, STR. MICĂ 2"}});
    }

    // The student's rows as the prints read them (each call adds to the last).
    void rows(const QVariantMap& bacRow, const QVariantMap& settings = {}, const QVariantMap& student = {},
              const QVariantMap& klass = {})
    {
        // Writes one row and returns its "cod". Without a key the table's first row is edited, so
        // the table must already have one; with a key the matching row is edited or, failing that,
        // appended.
        auto write = [&](data::Database& db, const char* table, const QVariantMap& values, const char* key = nullptr,
                         const QVariant& id = {}) {
            data::Table t("t", &db);
            t.setTableName(table);
            t.open();
            if (key) {
                // Looking for the row before appending keeps a single "bac" row per student,
                // however many times a test calls rows(). A second row would leave it open which
                // of the two the print reads.
                if (!t.locate(key, id)) {
                    t.append();
                    // A fresh row gets its key here because the values passed in don't carry it;
                    // without it the "bac" row would belong to no student.
                    t.fieldByName(key).setValue(id);
                } else t.edit();
            } else {
                t.first();
                t.edit();
            }
            // Just the named fields are written, so the rest keep what an earlier call stored. A
            // case that needs a blank has to say so, as with {"serie diploma", ""}.
            for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
            t.post();
            // findField is used because the result may be null: a table without a "cod" column
            // gives an invalid QVariant here instead of ending the test.
            const data::Field* cod = t.findField("cod");
            return cod ? cod->value() : QVariant();
        };
        // The student goes first, since the "cod" returned here is the key by which the "bac" row
        // is found or created on the next line.
        const QVariant id = write(d->datele2000, "elevi", student);
        write(d->datele2000, "bac", bacRow, "cod elev", id);
        write(d->diverse, "Diverse", settings);
        write(d->datele2000, "clase", klass);
        // The rows were posted through separate table objects. Closing and reopening the module's
        // own tables makes the next fill read the new values and not those loaded for an earlier
        // case.
        for (data::Table* t : {&d->t_clase, &d->t_elevi, &d->t_bac, &d->t_scoli, &d->t_diverse, &d->t_comisii}) {
            if (t->active()) t->close();
            t->open();
        }
    }
    // Texts and the enabled state are read from the filled layout, before any page is prepared, so
    // the item-by-item tests need no PDF.
    static QString t(const printing::FillResult& r, const QString& item) { return r.layout->item(item)->text; }
    static bool on(const printing::FillResult& r, const QString& item) { return r.layout->item(item)->enabled; }

    // Where the words stand, in mm from the paper's corner: each word of the
    // table with its left edge at x, or (with a width) inside the box from x
    // over that width, and its top from the box's top down to 3 mm below it.
    struct At {
        const char* word;
        double x, top;
        // The width form is for texts that don't begin at their box's left edge, such as centred
        // ones, where the start depends on the length of the word.
        double width = 0;
    };
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves just this function
    // and the calling test goes on, so callers should not rely on the PDF afterwards.
    void expectAt(const printing::FillResult& r, const QList<At>& at, const char* name)
    {
        const report::PreparedReport pages = report::prepare(*r.layout, r.bindings);
        ASSERT_EQ(pages.pageCount(), 1) << name;
        const QString pdf = dir.file(QString::fromLatin1(name) + ".pdf");
        report::exportPdf(pages, pdf);
        const PdfText text = pdfText(pdf);
        ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
        for (const At& a : at) {
            bool found = false;
            QString seen;
            // A word may stand in several places on the page, and one occurrence in the right spot
            // is enough. The positions of all of them are gathered in "seen", so a failure shows
            // where the word went.
            for (const PdfWord& w : text.find(QString::fromUtf8(a.word))) {
                seen += QString(" (%1-%2, %3)").arg(w.mm.left()).arg(w.mm.right()).arg(w.mm.top());
                // For "CNP" in the diploma supplement x is 10 + 69.1 = 79.1 and the width 8.7, so
                // the word must lie between 78.6 and 88.3 mm. Without a width, x = 10 accepts a
                // left edge between 8.5 and 11.5 mm.
                const bool across = a.width > 0 ? w.mm.left() >= a.x - 0.5 && w.mm.right() <= a.x + a.width + 0.5
                                                : std::abs(w.mm.left() - a.x) < 1.5;
                // The top may be 0.3 mm above the box and less than 3 mm below its top. With top =
                // 116.3 that is from 116.0 up to, but not including, 119.3 mm.
                found |= across && w.mm.top() >= a.top - 0.3 && w.mm.top() < a.top + 3;
            }
            EXPECT_TRUE(found) << name << ": " << a.word << " expected at " << a.x << ", " << a.top << "; found at"
                               << seen.toStdString();
        }
    }
    // Row ids filled in by SetUp. Cases store them in "Cod scoala absolvita" and "cod comisie"; a
    // 0 there stands for our own school, or for no commission, which leaves the president's name
    // empty.
    qint64 other = 0, cls = 0, commission = 0;
};

TEST_F(Bac1Prints, MarksAreWrittenAsEachDocumentWritesThem)
{
    // The two documents differ on halves and on zero: 9.5 is "9,5" in the supplement but "9,50" in
    // the attestation, and 0 is "0" against "0,00". The other whole marks of the table have no
    // decimals in either.
    const std::tuple<double, const char*, const char*> cases[] = {
        {9.5, "9,5", "9,50"}, {10, "10", "10"}, {9, "9", "9"}, {7.25, "7,25", "7,25"},
        {7.45, "7,45", "7,45"}, {0, "0", "0,00"}, {1, "1", "1"}};
    for (const auto& [v, supplement, attestation] : cases) {
        EXPECT_EQ(bac::supplementMark(v), QString(supplement)) << v;
        EXPECT_EQ(bac::goetheMark(v), QString(attestation)) << v;
    }
}

TEST_F(Bac1Prints, TheDiplomaSupplementItemByItem)
{
    struct Case {
        const char* name;
        QVariantMap bac, settings, student;
        // Pairs of layout item and exact text. Items not listed are not checked, so a case names
        // just those its input is meant to change.
        std::vector<std::pair<const char*, QString>> expected;
    };
    // The mark in words joins its two parts with a no-break space, U+00A0. An ordinary space looks
    // the same in a failure message but would not compare equal.
    const QString nb(QChar(0xA0));
    // The second case runs on the rows of the first and therefore blanks fields explicitly. With
    // "data" false the year stays a blank line although "an elib" is 2024. The CNP 205010112345
    // has 12 digits, so c12 is "5" and c13 empty. A choice that isn't matched, such as the
    // lower-case "biologie", prints a default: "Istorie" for alegere1, "Limba franceză" for the
    // other three.
    const Case cases[] = {
        {"dated, with series and number",
         {{"serie diploma", "A"}, {"nr diploma", "0123456"}, {"data", true}, {"an elib", "2024"},
          {"luna elib", "IULIE"}, {"zi elib", "15"}, {"nr inreg", "123"}, {"cod comisie", commission},
          {"alegere1", "CHIMIE"}, {"alegere2", "FIZICĂ"}, {"alegere3", "GEOGRAFIE"}, {"alegere4", "ŞTIINŢE SOCIALE"},
          {"nota rom oral nr", 10.0}, {"nota rom scris", 9.5}, {"nota materna oral nr", 7.25}, {"n8", 8.0},
          {"p1", "95"}, {"p8", "80"}, {"media bac", 9.5}, {"media puncte", "850"}},
         {{"ccl1 sc sus", 13}, {"ccl1 sc jos", 9}},
         {},
         {{"seria", "Seria A, numărul 0123456, eliberat de LICEUL NOSTRU,"},
          {"anul", "în anul 2024, luna IULIE, ziua 15, cu numărul 123."},
          {"minister", "MINISTERUL EDUCAŢIEI"}, {"scoala", "LICEUL NOSTRU"},
          {"sediu", "Sediul: STR. MARE 1, CLUJ-NAPOCA, CLUJ."}, {"sirues", "CIF: 4 4 1 7 2 1 4 "},
          {"nume", "ALBU ANA"}, {"c1", "2"}, {"c13", "6"}, {"locul", "01.01.2005, DEJ, CLUJ"},
          {"domiciliu", "DEJ, STR. MICĂ 2"}, {"nationalitate", "ROMÂNĂ"}, {"pres", "PREŞEDINTE P"},
          {"secr", "POPESCU P"}, {"alegere1", "Chimie"}, {"alegere2", "Fizică"}, {"alegere3", "Geografie"},
          {"alegere4", "Ştiinţe sociale"}, {"n1", "10"}, {"n2", "9,5"}, {"n3", "7,25"}, {"n4", "0"}, {"n8", "8"},
          {"p1", "95"}, {"p8", "80"}, {"puncte", "850"}, {"media", "9,50 (nouă" + nb + "50%)"}}},
        {"undated, no series, lists not matched, a short CNP",
         {{"serie diploma", ""}, {"nr diploma", "0123456"}, {"data", false}, {"an elib", "2024"}, {"nr inreg", ""},
          {"alegere1", ""}, {"alegere2", "GEOGRAFIE"}, {"alegere3", "biologie"}, {"alegere4", ""},
          {"media bac", 10.0}, {"cod comisie", 0}},
         {{"cif", ""}},
         {{"cnp", "205010112345"}, {"loc nastere", ""}},
         {{"seria", "Seria ____, numărul 0123456, eliberat de LICEUL NOSTRU,"},
          {"anul", "în anul ________, luna ____, ziua ____, cu numărul ____."}, {"sirues", "CIF: "},
          {"c12", "5"}, {"c13", ""}, {"locul", "01.01.2005, ____________________, CLUJ"}, {"pres", ""},
          {"alegere1", "Istorie"}, {"alegere2", "Limba franceză"}, {"alegere3", "Limba franceză"},
          {"alegere4", "Limba franceză"}, {"media", "10 (zece)"}}},
    };
    for (const Case& c : cases) {
        // Names the case in each failure inside this round; the item name alone would not tell
        // which case it came from.
        SCOPED_TRACE(c.name);
        rows(c.bac, c.settings, c.student);
        const printing::FillResult r = bac::CreareSuplimentBac(*d, "LICEUL NOSTRU");
        for (const auto& [item, text] : c.expected) EXPECT_EQ(t(r, item), text) << item;
    }
    // Two different sizes are used so that a mix-up shows: "ccl1 sc sus" must reach the line with
    // the series and "ccl1 sc jos" the school's name.
    rows({}, {{"ccl1 sc sus", 13}, {"ccl1 sc jos", 9}});
    const printing::FillResult r = bac::CreareSuplimentBac(*d, "LICEUL NOSTRU");
    EXPECT_EQ(r.layout->item("seria")->font.size, 13);
    EXPECT_EQ(r.layout->item("scoala")->font.size, 9);
    EXPECT_FALSE(on(r, "QRLabel19"));  // below the band, never on the sheet
}

TEST_F(Bac1Prints, TheDiplomaSupplementsTextsStandAtTheirPlaces)
{
    // The marks and points are picked to be told apart on the page: 77, 6,5 and 850. The
    // commission is linked because the president's name, one of the words looked up, comes from
    // its row.
    rows({{"serie diploma", "A"}, {"nr diploma", "0123456"}, {"p5", "77"}, {"n5", 6.5}, {"media puncte", "850"},
          {"cod comisie", commission}, {"alegere2", "CHIMIE"}});
    const printing::FillResult r = bac::CreareSuplimentBac(*d, "LICEUL NOSTRU");
    // The band's corner is 10 mm from the left and 15 mm from the top.
    const double x = 10, y = 15;
    // "ROMÂNIA" is given from the paper's corner, while the other places add the band's corner.
    // The "2" and "6" are the first and last CNP digits: their boxes start 82.5 mm apart, which is
    // 12 steps of about 6.9 mm, the width of one box. Other 2s in the number fall outside the
    // first box and don't count.
    expectAt(r,
             {{"ROMÂNIA", 14.8, 14.8, 180.2},
              {"MINISTERUL", x + 5.3, y + 7.1, 169.6},
              {"DESCRIPTIV", x + 0, y + 25.4, 180.2},
              {"Seria", x + 0, y + 62.7},
              {"CAPITOLUL", x + 0, y + 80.4},
              {"ALBU", x + 68.8, y + 87.8, 109.3},
              {"CNP", x + 69.1, y + 101.3, 8.7},
              {"2", x + 84.7, y + 98.4, 6.9},
              {"6", x + 167.2, y + 98.4, 6.9},
              {"Sediul:", x + 2.1, y + 105.8},
              {"ROMÂNĂ", x + 148.2, y + 109.0, 31.2},
              {"(Domiciliul)", x + 68.8, y + 123.3},
              {"Disciplinele", x + 21.7, y + 163.2},
              {"Chimie", x + 119.6, y + 169.6, 21.4},
              {"77", x + 96.3, y + 189.7, 21.4},
              {"6,5", x + 96.0, y + 197.6, 21.4},
              {"850", x + 57.9, y + 204.3, 36.5},
              {"PREŞEDINTE", x + 6.3, y + 228.9},
              {"POPESCU", x + 110.3, y + 228.9},
              {"L.S.", x + 21.2, y + 243.4, 10.8},
              {"NOTĂ:", x + 0.5, y + 259.6}},
             "supliment_bac");
}

TEST_F(Bac1Prints, TheAttestationSupplementItemByItem)
{
    struct Case {
        const char* name;
        QVariantMap bac, student;
        bac::AdevGermContext context;
        std::vector<std::pair<const char*, QString>> expected;
        // The expected opening of the main paragraph, compared with startsWith. The first case
        // spells out the whole text; the others stop once the form of address and the ending of
        // "născută" have been seen.
        const char* title;
        // Which optional items must be enabled: purpose for "optional", texts2014 for both
        // "optional1" and "optional2".
        bool purpose, texts2014;
    };
    // The form of address depends on two fields: "M" gives "domnul", "F" with "cas" set gives
    // "doamna", and an empty sex with "cas" false gives "domnişoara". Missing numbers become
    // underscores in QRLabel21 but leave a bare "NR. /" in QRLabel17. The paragraph is compared
    // character for character, double spaces included.
    const Case cases[] = {
        {"a boy, with the validity paragraph",
         {{"nr adev1", "12"}, {"data adev1", "01.07.2026"}, {"promotia", "2026"}, {"an examen", "2026"},
          {"alegere4", "INFORMATICĂ"}, {"n7", 9.25}},
         {{"sex", "M"}},
         {"LICEUL NOSTRU", "LICEULUI NOSTRU", true, false},
         {{"QRLabel21", "NR. 12 DIN 01.07.2026"}, {"QRLabel17", "LA ADEVERINŢA NR. 12/01.07.2026"},
          {"QRLabel1", "MINISTERUL EDUCAŢIEI"}, {"loc", "CLUJ-NAPOCA, CLUJ"}, {"QRDBText1", "STR. MARE 1"},
          {"QRDBText3", "123456789"}, {"QRDBText2", "0264123456"}, {"pres", "IONESCU I"}, {"secr", "POPESCU P"},
          {"alegere4", "Informatică"}, {"n7", "9,25"}},
         "Prin prezenta, se adevereşte că domnul ALBU ANA, născut la data de 01.01.2005, având C.N.P. "
         "2050101123456, absolvent al LICEULUI NOSTRU CLUJ-NAPOCA, promoţia 2026, filiera TEORETICĂ, profilul REAL, "
         "specializarea MATEMATICĂ, a promovat examenul de bacalaureat, sesiunea SPECIALĂ, în anul 2026, cu "
         "următoarele rezultate conform Ordinului nr. 5262/2009 privind Regulamentul de desfăşurare  a examenului "
         "în vederea obţinerii \"Diplomei  de acces general în învăţământul superior german\" şi a \"Diplomei de "
         "bacalaureat\" de către absolvenţii secţiilor/şcolilor speciale germane din România.",
         true, false},
        {"a married woman, no numbers, the 2014 texts asked for",
         {{"nr adev1", ""}, {"data adev1", ""}},
         {{"sex", "F"}, {"cas", true}},
         {"LICEUL NOSTRU", "LICEULUI NOSTRU", false, true},
         {{"QRLabel21", "NR. ______ DIN ____________"}, {"QRLabel17", "LA ADEVERINŢA NR. /"}},
         "Prin prezenta, se adevereşte că doamna ALBU ANA, născută la data de 01.01.2005",
         false, true},
        {"no sex given, unmarried",
         {},
         {{"sex", ""}, {"cas", false}},
         {"LICEUL NOSTRU", "LICEULUI NOSTRU", false, false},
         {},
         "Prin prezenta, se adevereşte că domnişoara ALBU ANA, născută",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows(c.bac, {}, c.student,
             {{"filiera", "TEORETICĂ"}, {"profil", "REAL"}, {"specializare", "MATEMATICĂ"}});
        const printing::FillResult r = bac::CreareAdevGerm(*d, c.context);
        for (const auto& [item, text] : c.expected) EXPECT_EQ(t(r, item), text) << item;
        EXPECT_TRUE(t(r, "text1").startsWith(QString::fromUtf8(c.title))) << t(r, "text1").toStdString();
        // Any sex other than "M" takes the feminine wording, so the case with an empty sex expects
        // "absolventă a" as well.
        EXPECT_TRUE(t(r, "text1").contains(c.student.value("sex") == "M" ? "absolvent al " : "absolventă a "));
        EXPECT_EQ(on(r, "optional"), c.purpose);
        EXPECT_EQ(on(r, "optional1"), c.texts2014);
        EXPECT_EQ(on(r, "optional2"), c.texts2014);
        // The text is checked in each case, also where the item is disabled: the flag decides
        // whether it prints, not whether it is filled in.
        EXPECT_TRUE(t(r, "optional1").startsWith("Prin excepţie, în anul universitar 2014-2015"));
    }
}

TEST_F(Bac1Prints, TheTwentyFourteenTextsFollowTheirSettingOffByDefault)
{
    const QString ini = dir.file("bacalaureat.ini");
    // Has to run before the loop writes the file, because it checks the answer for a folder
    // without bacalaureat.ini.
    EXPECT_FALSE(bac::texts2014Setting(dir.path()));
    // The second text holds the key with the value "nu", which shows that the key's presence alone
    // does not switch the texts on.
    for (const auto& [text, want] : {std::pair<const char*, bool>{"[adeverinta_germana]\ntexte_2014=true\n", true},
                                     std::pair<const char*, bool>{"[adeverinta_germana]\ntexte_2014=nu\n", false}}) {
        QFile f(ini);
        // Truncate replaces the previous round's content, so the "true" setting can't linger
        // behind the shorter text.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // Closing flushes the buffered bytes; the setting is read back from disk right after, and
        // could otherwise find an empty file.
        f.close();
        EXPECT_EQ(bac::texts2014Setting(dir.path()), want) << text;
    }
}

TEST_F(Bac1Prints, TheAttestationSupplementsTextsStandAtTheirPlaces)
{
    rows({{"nr adev1", "12"}, {"data adev1", "01.07.2026"}, {"media puncte", "850"}});
    // Both flags are on so that the optional paragraphs are enabled and have a place on the page
    // to check, and the sheet must still fit on one page with them.
    const printing::FillResult r = bac::CreareAdevGerm(*d, {"LICEUL NOSTRU", "LICEULUI NOSTRU", true, true});
    const double x = 10, y = 15;
    // "excepţie," is the second word of its paragraph, so it is only held to the paragraph's
    // width, while words that open a line are held to their left edge.
    expectAt(r,
             {{"MINISTERUL", x + 2.1, y + 0},
              {"Cod", x + 2.1, y + 16.9},
              {"123456789", x + 23.3, y + 16.9},
              {"NR.", x + 2.1, y + 29.6},
              {"DESCRIPTIV", x + 2.1, y + 46.6, 180.2},
              {"Prin", x + 2.1, y + 72.0},
              {"Media", x + 1.3, y + 105.3},
              {"Disciplinele", x + 23.8, y + 120.9},
              {"850", x + 60.1, y + 161.9, 36.5},
              {"Prezenta", x + 2.1, y + 181.2},
              {"excepţie,", x + 2.1, y + 196.1, 184.4},
              {"Înmatricularea", x + 2.1, y + 208.8},
              {"DIRECTOR", x + 4.2, y + 228.6},
              {"IONESCU", x + 4.2, y + 237.3},
              {"L.S.", x + 19.1, y + 251.9, 10.8}},
             "adev_bac1");
}

TEST_F(Bac1Prints, ThePassAttestationItemByItemForBothProfiles)
{
    struct Case {
        const char* name;
        QVariantMap bac, settings, student, klass;
        std::vector<std::pair<const char*, QString>> expected;
    };
    // Each mark moves with its discipline. The 10 from "nota materna oral nr" belongs to
    // Matematică and stands in cell5 for REAL but in cell6 for UMAN; the 7,45 from "nota materna
    // scris" goes with Istorie the other way round. In the second case the place is still that of
    // the settings, while the county is the graduated school's. The third case sets nothing but
    // the profile, and "real" gives the UMAN order because letter case counts.
    const Case cases[] = {
        {"profile REAL: mathematics first, our school in Bucharest",
         {{"nota rom oral nr", 9.0}, {"nota rom scris", 9.25}, {"nota materna oral nr", 10.0},
          {"nota materna scris", 7.45}, {"media bac", 9.5}, {"nr adev1", "12"}, {"data adev1", "01.07.2026"},
          {"an examen", "2026"}, {"Cod scoala absolvita", 0}},
         {{"loc scoala", "BUCUREŞTI"}, {"jud scoala", "SECTOR 1"}, {"secr", false}},
         {{"sex", "M"}, {"rom real", "REAL"}},
         {{"profil", "REAL"}},
         {{"cell22", "Matematică"}, {"cell23", "Istorie"}, {"cell5", "10"}, {"cell6", "7,45"}, {"cell1", "9"},
          {"cell3", "9,25"}, {"cell8", "9,50"}, {"cell19", "Limba română (REAL)"}, {"cell20", "Limba germană"},
          {"cell21", ""}, {"cell4", ""}, {"loc", "LOCALITATEA: BUCUREŞTI, SECTOR 1"},
          {"jud", "JUDEŢUL: MUNICIPIUL BUCUREŞTI"}, {"nr", "NR. 12 DIN 01.07.2026"}, {"VRLabel3", "SECRETAR,"},
          {"scoala", "UNITATEA DE ÎNVĂŢĂMÂNT: LICEUL NOSTRU"},
          {"sirues", "COD SIRUES / COD FISCAL: 123456789 / 4417214"}, {"isj", "INSPECTORATUL ŞCOLAR JUDEŢEAN CLUJ"},
          {"obs", "* datele pot fi verificate accesând https://rezultate.example/2026/"}}},
        {"profile UMAN: history first, a graduated school in another county",
         {{"nota materna oral nr", 10.0}, {"nota materna scris", 7.45}, {"media bac", 0.0}, {"nr adev1", ""},
          {"data adev1", ""},
          {"Cod scoala absolvita", other}},
         {{"loc scoala", "CLUJ-NAPOCA"}, {"jud scoala", "CLUJ"}, {"secr", true}},
         {{"sex", "F"}, {"cas", false}, {"rom real", ""}},
         {{"profil", "UMAN"}},
         {{"cell22", "Istorie"}, {"cell23", "Matematică"}, {"cell5", "7,45"}, {"cell6", "10"}, {"cell8", "0,00"},
          {"cell19", ""}, {"loc", "LOCALITATEA: CLUJ-NAPOCA"}, {"jud", "JUDEŢUL: SIBIU"},
          {"nr", "NR. ______ DIN ____________"}, {"VRLabel3", "SECRETAR ŞEF,"}}},
        {"a lower-case profile is not the real one",
         {}, {}, {}, {{"profil", "real"}},
         {{"cell22", "Istorie"}, {"cell23", "Matematică"}}},
    };
    // Grid cells that have to stay blank in both orders. Checking them after each fill catches a
    // mark or a name that lands in a neighbouring cell.
    const QStringList alwaysEmpty = {"cell0", "cell2", "cell7", "cell10", "cell12", "cell14", "cell17", "cell24"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows(c.bac, c.settings, c.student, c.klass);
        // The exam school is left unset here. The last value is the base address of the results:
        // the note appends the exam year and a slash, hence the ending "2026/" in the first case.
        const printing::FillResult r =
            bac::CreareAdevGoethe(*d, {"LICEUL NOSTRU", "LICEULUI NOSTRU", {}, "https://rezultate.example/"});
        for (const auto& [item, text] : c.expected) EXPECT_EQ(t(r, item), text) << item;
        for (const QString& cell : alwaysEmpty) EXPECT_EQ(t(r, cell), "") << cell.toStdString();
    }
    // The graduated school's name and place in the paragraph; the exam school as the form shows it.
    const printing::FillResult r =
        bac::CreareAdevGoethe(*d, {"LICEUL NOSTRU", "LICEULUI NOSTRU", QString("LICEUL DE EXAMEN"), "https://x/"});
    // The rows are those left by the loop: the second case linked the neighbouring school and set
    // "F" with "cas" false, and the third changed neither. That is why "domnişoara" and "LICEULUI
    // VECIN SIBIU" are expected.
    EXPECT_TRUE(t(r, "text").contains("domnişoara ALBU ANA, născută la data de 01.01.2005, având C.N.P. "
                                      "2050101123456, absolventă a LICEULUI VECIN SIBIU, promoţia"))
        << t(r, "text").toStdString();
    // The exam school's name comes from the context given just above, but the place after it is
    // still our own from the settings.
    EXPECT_TRUE(t(r, "text1").contains("Comisiei de examen de la LICEUL DE EXAMEN CLUJ-NAPOCA.\nPrezenta"))
        << t(r, "text1").toStdString();
}

TEST_F(Bac1Prints, ThePassAttestationsGridStandsAtItsPlacesInBothOrders)
{
    for (const char* profile : {"REAL", "UMAN"}) {
        SCOPED_TRACE(profile);
        // Three different marks, so that each number found on the page can belong to one cell
        // only: 10 to Matematică, 7,45 to Istorie and 8,75 to the average.
        rows({{"nota materna oral nr", 10.0}, {"nota materna scris", 7.45}, {"media bac", 8.75}}, {}, {},
             {{"profil", profile}});
        const printing::FillResult r = bac::CreareAdevGoethe(*d, {"LICEUL NOSTRU", "LICEULUI NOSTRU", {}, "https://x/"});
        const bool real = QString(profile) == "REAL";
        // Columns 4 and 5 of the tests: 141.30 to 180.73 and 180.73 to 217.24 mm.
        const double fourth = 141.30, fifth = 180.73;
        const double names = 98.99, results = 130.75;
        // Places are measured from the paper's corner. For REAL, "Matematică" must lie between
        // 140.80 and 181.23 mm across with its top from 106.69 to just under 109.99 mm; for UMAN
        // the same word must lie between 180.23 and 217.74 mm. The profile also names the PDF, so
        // the two rounds write separate files.
        expectAt(r,
                 {{"UNITATEA", 10, 10},
                  {"AVIZAT,", 226.75, 19.58, 49.22},
                  {"ADEVERINŢĂ", 10.05, 37.04, 277.02},
                  {"DISCIPLINELE", 10.05, 70.91, 245.3},
                  {"GENERALĂ", 255.35, 78.35 + 24, 29.9},
                  {"Matematică", real ? fourth : fifth, names + 8, real ? 39.43 : 36.51},
                  {"Istorie", real ? fifth : fourth, names + 8, real ? 36.51 : 39.43},
                  {"10", real ? fourth : fifth, results + 1, real ? 39.43 : 36.51},
                  {"7,45", real ? fifth : fourth, results + 1, real ? 36.51 : 39.43},
                  {"8,75", 255.35, results + 1, 29.9},
                  {"germană", 57.17, names + 8, 46.3},
                  {"DIRECTOR,", 10.58, 168.54},
                  {"L.S.", 10.32, 190.24}},
                 profile);
    }
}

}  // namespace vel::test
