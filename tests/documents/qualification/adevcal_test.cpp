/*
 * Fills the two attestations of levels 3 and 4 from seeded rows and checks their texts, the data
 * reported missing and the places on the exported PDF. A test first changes rows or settings on a
 * fixture, then asks it for the first or second paper. The filled layout is compared item by item,
 * or is exported and read back as words with their places; the expected places come from the
 * unfilled design, moved by the page margins. Each fixture also sets global state, the data module
 * pointer and our school's name, so whatever overrides it must come after the fixture is built.
 */
#include <gtest/gtest.h>

#include "hard_values.h"

#include "page_check.h"

#include "datamodel/dm_fixture.h"
#include "documents/qualification3/R_adevcal3.h"
#include "documents/qualification4/R_adevcal4.h"
#include "formbase/entry_form.h"
#include "printing/fill.h"
#include "platform/ui/msgbox.h"
#include "pdf_probe.h"
#include "documents/placement_probe.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::qualification;

namespace {

// A blank that does not break, between a mark's words and its percentage on level 3: a text
// compared with an ordinary blank there would fail.
const QString nbsp = QString(QChar(0x00A0));

// A student with a level-3 and a level-4 row, of a class with a route: she
// completed another school, took the exam at a third; ours issues.
struct Attestations : DmRulesFixture {
    // Keys of the seeded rows. The student's rows do not refer to graduated: their "cod scoala
    // absolvita" is 0, which prints our own school, until a test puts this key there.
    qint64 cls = 0, student = 0, graduated = 0, exam = 0, trade = 0;

    Attestations()
    {
        // The global pointer goes to the fixture built last, and the destructor empties it; with
        // two alive, the older must not be used after the newer is built.
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        trade = addRow("meserii", {{"nume meserie", "MECANIC AUTO"}, {"nume meserie cotor", "MEC. AUTO"}}, &d.diverse);
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 1200}, {"filiera", "TEHNOLOGICA"},
                               {"profil", "TEHNIC"}, {"tip_cal4", "tehno"}});
        // The birth date exists in no calendar and still has to print as it is, so the fill must
        // pass it through as text. The year 2023 here and 2022 in the level rows tell the two
        // sources apart: the first attestation prints 2022, the second's paragraph 2023.
        student = addRow("elevi", {{"nume elev", "POPESCU ANA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2023"}, {"data nastere", "30.02.1985"},
                                   {"loc nastere", "BALS"}, {"jud nastere", "OLT"}, {"cod meserie", trade},
                                   {"unic", "U7"}});
        graduated = addRow("scoli", {{"nume scoala", "SCOALA"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                                     {"cif", "12345678"}, {"sirues", "123456"}, {"director", "DIR ALT"},
                                     {"secretar", "SECR ALT"}},
                           &d.diverse);
        exam = addRow("scoli", {{"nume scoala", "CENTRUL"}, {"loc scoala", "SLATINA"}, {"jud scoala", "ARGES"}},
                      &d.diverse);
        // One row serves both levels. Code 0 means our own school, the exam is held at another,
        // the third test has no name, and numbers 25 and 26 show which attestation took which.
        const QVariantMap row = {{"cod elev", student}, {"cod scoala absolvita", 0}, {"cod scoala examen", exam},
                                 {"sesiune examen", "IUNIE"}, {"an examen", "2024"}, {"invatamant", "PROFESIONAL"},
                                 {"an abs", "2022"}, {"data abs", "30.06.2022"}, {"examen", "CERTIFICARE"},
                                 {"cererea", "TITULARULUI"}, {"servi1", "ANGAJARE"}, {"servi2", "INSCRIERE"},
                                 {"nr adev1", "25"}, {"data adev1", "12.07.2023"}, {"nr adev2", "26"},
                                 {"data adev2", "13.07.2023"}, {"nume proba1", "PRACTICA"}, {"nume proba2", "PROIECT"},
                                 {"nume proba3", ""}, {"nota proba1", 10}, {"nota proba2", 8.5}, {"media", 9.25},
                                 {"cal1", "EXCELENT"}, {"cal2", "FOARTE BINE"}, {"puncte1", "95"},
                                 {"media cal", "ADMIS"}};
        addRow("Cal3", row);
        addRow("cal4", row);
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_meserii2, &d.t_clase,
                               &d.t_elevi, &d.t_cal3, &d.t_cal4})
            if (!t->active()) t->open();
        set({{"minister", "MINISTERUL EDUCATIEI"}, {"adr scoala", "STR. MARE 1"}, {"sirues", "987654321"},
             {"cif", "4417214"}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"director", "DIRECTORUL"},
             {"secretar", "SECRETARA"}, {"secr", false}});
    }
    ~Attestations() { model::dm = nullptr; }

    // Any level but 3 is taken as 4, here and in the two fills below.
    data::Table& row(int level) { return level == 3 ? d.t_cal3 : d.t_cal4; }
    FillResult first(int level)
    {
        return level == 3 ? CreareAdevCal3_1(d, scoala_noastra) : CreareAdevCal4_1(d, scoala_noastra);
    }
    FillResult second(int level)
    {
        return level == 3 ? CreareAdevCal3_2(d, scoala_noastra) : CreareAdevCal4_2(d, scoala_noastra);
    }
};

// Each expected text at its place on the A4 portrait page.
QString boxTexts(const Layout& l, const char* prefix, int count)
{
    // Reads the numbered boxes back as one text, a dot for each empty one: a seven-digit code in
    // ten boxes gives "4417214...", which also shows that it starts at the left.
    QString s;
    for (int k = 1; k <= count; ++k) {
        // item() gives null for a name the design lacks, so count must not exceed the boxes of the
        // level.
        const QString t = l.item(QString::fromLatin1(prefix) + QString::number(k))->text;
        s += t.isEmpty() ? QStringLiteral(".") : t;
    }
    return s;
}

}  // namespace

TEST(QualificationAttestations, TheFirstOnItsPlacesInThePdfForBothLevels)
{
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        Attestations f;
        const FillResult r = f.first(level);
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        const Layout design = level == 3 ? Tadevcal3_1() : Tadevcal4_1();
        // "nascut" holds just the feminine ending, "loc_n" joins town and county, and "an_abs" is
        // the year of the level's row, not the student's 2023.
        const struct {
            const char* item;
            const char* text;
        } rows[] = {
            {"minister", "MINISTERUL EDUCATIEI"}, {"scoala", "LICEUL NOSTRU CRAIOVA"},
            {"QRLabel21", "Nr. 25 / 12.07.2023"},  {"nume", "POPESCU ANA"},
            {"nascut", "ă"},                        {"loc_n", "BALS, OLT"},
            {"data_n", "30.02.1985"},               {"liceal", "PROFESIONAL"},
            {"spec", "MECANIC AUTO"},               {"scoala1", "LICEUL NOSTRU"},
            {"loc", "CRAIOVA"},                     {"jud", "DOLJ"},
            {"an_abs", "2022"},                     {"examen", "CERTIFICARE"},
            {"absolvire", "30.06.2022"},            {"cererea", "TITULARULUI"},
            {"pentru", "ANGAJARE"},                 {"secr", "SECRETAR,"},
            {"director", "DIRECTORUL"},             {"secretar", "SECRETARA"},
        };
        QList<Expected> expected;
        for (const auto& row : rows) {
            const Item& it = *design.item(row.item);
            EXPECT_EQ(r.layout->at(row.item).text, QString::fromUtf8(row.text)) << row.item;
            // Item places are relative to the margins, 15 mm at the left and 10 mm at the top,
            // which have to be added to get the place on the paper.
            expected << expectation(design, row.item, QString::fromUtf8(row.text), QPointF(15 + it.left, 10 + it.top));
        }
        // The code of the issuing school (ours) from the first box; the CNP.
        const QString code = level == 3 ? "987654321" : "4417214";
        // Level 3 prints the nine-digit SIRUES in nine boxes, level 4 the seven-digit CIF in ten,
        // leaving three empty.
        const int boxes = level == 3 ? 9 : 10;
        EXPECT_EQ(boxTexts(*r.layout, "s", boxes), level == 3 ? "987654321" : "4417214...");
        EXPECT_EQ(boxTexts(*r.layout, "c", 13), "2850230123456");
        // Empty boxes print nothing that could be looked for on the page, so the loop stops at the
        // code's length. Each digit is centred in its box, so the middle is compared; one that
        // occurs more than once, as 4 in 4417214, is measured from its nearest printing.
        for (int k = 1; k <= int(code.size()); ++k) {
            const QString box = QStringLiteral("s%1").arg(k);
            const Item& it = *design.item(box);
            expected << Expected{box, QString(code[k - 1]), QPointF(15 + it.left, 10 + it.top), it.width, true};
        }
        EXPECT_EQ(design.item("QRLabel13")->text, level == 3 ? "Cod SIRUES:" : "CIF:");
        EXPECT_EQ(design.item(QStringLiteral("s%1").arg(boxes + 1)), nullptr);
        TempDir dir;
        expectOnPortrait(pdfOf(r, dir, "adev1.pdf"), expected);
    }
}

TEST(QualificationAttestations, TheFirstForEachStudentSchoolAndSetting)
{
    // Each case varies sex, school, number and date, secretary's title and trade size together. A
    // missing number or date leaves its own blank line, as in "Nr. 7 / ____________"; a school
    // without a row gives " ", the separator between an empty name and an empty town.
    struct Case {
        const char* what;
        const char* sex;
        qint64 code;  // 1: the graduated school; -1: a code no school has
        const char* number;
        const char* date;
        bool chief;
        int tradeSize;  // 0: none stored
        const char* born;
        const char* numberLine;
        const char* school;
        const char* sirues;
        const char* cif;
        const char* secretaryTitle;
    } cases[] = {
        {"a boy, another school", "M", 1, "7", "", false, 12, "", "Nr. 7 / ____________", "SCOALA BALS", "123456...",
         "12345678..", "SECRETAR,"},
        {"a girl, no number", "F", 0, "", "", true, 8, "ă", "Nr. ______ / ____________", "LICEUL NOSTRU CRAIOVA",
         "987654321", "4417214...", "SECRETAR ŞEF,"},
        {"a school no row has", "F", -1, "25", "12.07.2023", false, 0, "ă", "Nr. 25 / 12.07.2023", " ", ".........",
         "..........", "SECRETAR,"},
    };
    for (int level : {3, 4})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(level) + " " + c.what);
            Attestations f;
            // Real keys are known only after seeding, so the case's mark is turned into one here:
            // 1 becomes the other school's key, -1 a key 50 past the last school added, 0 stays
            // our own.
            const qint64 code = c.code == 1 ? f.graduated : c.code == -1 ? f.exam + 50 : 0;
            f.setRow(f.d.t_elevi, {{"sex", c.sex}});
            f.setRow(f.row(level), {{"cod scoala absolvita", code}, {"nr adev1", c.number}, {"data adev1", c.date}});
            const QString sizeField = level == 3 ? "bis:cal3_calif_adev1" : "bis:cal4_calif_adev1";
            // An invalid QVariant stands for a size that is not stored. The setting's name is a
            // pointer into a temporary that lives until the end of this statement, so it cannot be
            // kept for later.
            f.set({{sizeField.toLatin1().constData(), c.tradeSize ? QVariant(c.tradeSize) : QVariant()}, {"secr", c.chief}});
            const FillResult r = f.first(level);
            const Layout& l = *r.layout;
            EXPECT_EQ(l.item("nascut")->text, QString::fromUtf8(c.born));
            EXPECT_EQ(l.item("QRLabel21")->text, c.numberLine);
            EXPECT_EQ(l.item("scoala")->text, c.school);
            EXPECT_EQ(boxTexts(l, "s", level == 3 ? 9 : 10), level == 3 ? c.sirues : c.cif);
            EXPECT_EQ(l.item("secr")->text, QString::fromUtf8(c.secretaryTitle));
            // Our school's people come from the settings, another's from its row; with no row they
            // stay empty rather than falling back to ours.
            const bool ours = c.code == 0;
            EXPECT_EQ(l.item("director")->text, ours ? "DIRECTORUL" : c.code == 1 ? "DIR ALT" : "");
            EXPECT_EQ(l.item("secretar")->text, ours ? "SECRETARA" : c.code == 1 ? "SECR ALT" : "");
            EXPECT_EQ(l.item("scoala1")->text, ours ? "LICEUL NOSTRU" : c.code == 1 ? "SCOALA" : "");
            EXPECT_EQ(l.item("loc")->text, ours ? "CRAIOVA" : c.code == 1 ? "BALS" : "");
            // Only the trade takes its size from the setting.
            EXPECT_DOUBLE_EQ(l.item("spec")->font.size, c.tradeSize ? c.tradeSize : 12);
            EXPECT_DOUBLE_EQ(l.item("nume")->font.size, 12);
        }
}

TEST(QualificationAttestations, TheSecondOfLevel3WithMarksOrQualifiers)
{
    // Level 3 prints either marks or qualifiers. A whole ten prints bare, 8.5 becomes "8,50" with
    // its whole part in words and the decimals as a percentage, and 9.996 rounds to ten at two
    // decimals and so takes the bare form. Without marks, "cal1", "cal2" and "media cal" take
    // their place.
    struct Case {
        const char* what;
        bool marks;
        QVariant average;
        const char* p1;
        QString p2;
        const char* m;
    } cases[] = {
        {"marks", true, 9.25, "PRACTICA  –  10", "PROIECT  –  8,50 (opt" + nbsp + "50%)",
         "Media generală  –  9,25 (nouă\u00a025%)"},
        // An average that rounds to ten is ten, never spelt from its characters.
        {"an average just under ten", true, 9.996, "PRACTICA  –  10", "PROIECT  –  8,50 (opt" + nbsp + "50%)",
         "Media generală  –  10"},
        {"qualifiers", false, 9.25, "PRACTICA  –  EXCELENT", "PROIECT  –  FOARTE BINE",
         "Rezultatul examenului  –  ADMIS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attestations f;
        f.set({{"bis:cal3 nota1", c.marks}});
        f.setRow(f.d.t_cal3, {{"media", c.average}});
        const FillResult r = f.second(3);
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("p1")->text, QString::fromUtf8(c.p1));
        EXPECT_EQ(l.item("p2")->text, c.p2);
        EXPECT_EQ(l.item("p3")->text, "");  // no third test
        EXPECT_EQ(l.item("m")->text, QString::fromUtf8(c.m));
    }
    Attestations f;
    f.set({{"secr", true}});
    const FillResult r = f.second(3);
    const Layout& l = *r.layout;
    // The title and endings follow sex F and "cas" false, the kind of schooling is lowered to
    // "profesional", and the student's year 2023 appears with both schools, where level 4 gives it
    // once.
    EXPECT_EQ(l.item("text")->text,
              "Prin prezenta se adevereşte că domnişoara POPESCU ANA, născută la data de 30.02.1985, în localitatea "
              "BALS, judeţul OLT, având CNP 2850230123456, a absolvit învăţământul profesional la LICEUL NOSTRU "
              "(şcoala absolvită), promoţia 2023, din localitatea CRAIOVA, judeţul DOLJ, a promovat examenul din "
              "sesiunea IUNIE 2024, susţinut la CENTRUL (şcoala de examen), promoţia 2023, din localitatea SLATINA, "
              "judeţul ARGES, cu următoarele rezultate:");
    EXPECT_EQ(l.item("sirues")->text, "COD SIRUES  987654321");
    EXPECT_EQ(l.item("minister")->text, "MINISTERUL EDUCATIEI");
    EXPECT_EQ(l.item("adresa")->text, "STR. MARE 1");
    EXPECT_EQ(l.item("QRLabel21")->text, "Nr. 26 / 13.07.2023");
    EXPECT_EQ(l.item("secr")->text, "SECRETAR ŞEF,");
    EXPECT_EQ(l.item("text1")->text,
              "Prezenta adeverinţă se eliberează la cerere spre a-i servi la INSCRIERE, până la eliberarea "
              "Certificatului de competenţe profesionale, dar nu mai târziu de maximum 12 luni de la data eliberării "
              "adeverinţei.");
}

TEST(QualificationAttestations, TheSecondOfLevel4ByTheClasssRoute)
{
    // On the tehno route a test prints its qualifier, its points or both joined by " / ", and the
    // second test stays empty although the row names it. The other routes tried here, the empty
    // one included, print marks: 10 as "10 (zece)" but 9 as "9,00 (nouă 00%)". An unset mark
    // counts as 0 and prints "0,00 (zero 00%)".
    struct Case {
        const char* what;
        const char* route;
        const char* qualifier;
        const char* points;
        const char* finalPoints;
        QVariant mark2;
        const char* p1;
        const char* p2;
        const char* m;
    } cases[] = {
        {"technological", "tehno", "EXCELENT", "95", "", 8.75, "PRACTICA: EXCELENT / 95 PUNCTE", "",
         "Rezultat final: ADMIS "},
        {"technological, points alone", "tehno", "", "95", "90", 8.75, "PRACTICA: 95 PUNCTE", "",
         "Rezultat final: ADMIS 90 PUNCTE"},
        {"technological, qualifier alone", "tehno", "BINE", "", "", 8.75, "PRACTICA: BINE", "",
         "Rezultat final: ADMIS "},
        {"vocational", "voca", "EXCELENT", "95", "", 8.75, "PRACTICA: 10 (zece)", "PROIECT: 8,75 (opt 75%)",
         "Media generală: 9,25 (nouă 25%)"},
        {"vocational, a whole mark", "voca", "", "", "", 9, "PRACTICA: 10 (zece)", "PROIECT: 9,00 (nouă 00%)",
         "Media generală: 9,25 (nouă 25%)"},
        {"no route: vocational", "", "", "", "", QVariant(), "PRACTICA: 10 (zece)", "PROIECT: 0,00 (zero 00%)",
         "Media generală: 9,25 (nouă 25%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Attestations f;
        f.setRow(f.d.t_clase, {{"tip_cal4", c.route}});
        f.setRow(f.d.t_cal4, {{"cal1", c.qualifier}, {"puncte1", c.points}, {"puncte_media", c.finalPoints},
                              {"nota proba2", c.mark2}});
        const FillResult r = f.second(4);
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("p1")->text, QString::fromUtf8(c.p1));
        EXPECT_EQ(l.item("p2")->text, QString::fromUtf8(c.p2));
        EXPECT_EQ(l.item("p3")->text, "");
        EXPECT_EQ(l.item("m")->text, QString::fromUtf8(c.m));
        // A mark left unset prints as 0: it is named before the paper shows.
        EXPECT_EQ(r.missing, QString(c.route) != "tehno" && c.mark2.isNull() ? "NOTA PROBA 2\n" : "");
    }
    // A test without a name still prints its result on the vocational route.
    Attestations f;
    // The route must be set, as the seeded class is on tehno, which would leave "p2" empty;
    // without a name the "PROIECT: " part drops out and the mark remains.
    f.setRow(f.d.t_clase, {{"tip_cal4", "voca"}});
    f.setRow(f.d.t_cal4, {{"nume proba2", ""}});
    EXPECT_EQ(f.second(4).layout->at("p2").text, "8,50 (opt 50%)");

    // The lyceum paragraph: track, profile, the trade as specialisation, the
    // year once; a boy; the school codes by their rows.
    Attestations g;
    // The name stays POPESCU ANA: "domnul" and "născut" come from the sex field alone.
    g.setRow(g.d.t_elevi, {{"sex", "M"}});
    g.setRow(g.d.t_cal4, {{"cod scoala absolvita", g.graduated}});
    const FillResult r = g.second(4);
    const Layout& l = *r.layout;
    EXPECT_EQ(l.item("text")->text,
              "Prin prezenta se adevereşte că domnul POPESCU ANA, născut la data de 30.02.1985, în localitatea BALS, "
              "judeţul OLT, având CNP 2850230123456, a absolvit învăţământul liceal, filiera TEHNOLOGICA, profilul "
              "TEHNIC, specializarea MECANIC AUTO, la SCOALA, promoţia 2023, din localitatea BALS, judeţul OLT şi a "
              "promovat examenul din sesiunea IUNIE 2024, susţinut la CENTRUL, din localitatea SLATINA, judeţul "
              "ARGES, cu următoarele rezultate:");
    EXPECT_EQ(l.item("sirues")->text, "CIF  12345678");
    EXPECT_EQ(l.item("scoala")->text, "SCOALA BALS");
    EXPECT_EQ(l.item("director")->text, "DIR ALT");
    EXPECT_DOUBLE_EQ(l.item("minister")->width, 180.2);
    EXPECT_DOUBLE_EQ(Tadevcal3_2().item("minister")->width, 112.4);
}

TEST(QualificationAttestations, TheSecondPrintsToPdfForBothLevels)
{
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        Attestations f;
        // "cas" true turns "domnişoara" into "doamna", the word the paragraph's first line is
        // checked up to.
        f.setRow(f.d.t_elevi, {{"cas", true}});
        f.set({{"bis:cal3 nota1", true}});
        const FillResult r = f.second(level);
        const Layout design = level == 3 ? Tadevcal3_2() : Tadevcal4_2();
        QList<Expected> expected;
        // "p2" and "p3" are left out: both are empty on level 4's tehno route, and a text without
        // words has no place to be found at. "m" ends in a blank there, which the comparison by
        // words ignores.
        for (const char* item : {"minister", "scoala", "adresa", "sirues", "QRLabel21", "p1", "m", "secr", "director",
                                 "secretar"}) {
            const Item& it = *design.item(item);
            expected << expectation(design, item, r.layout->at(item).text, QPointF(15 + it.left, 10 + it.top));
        }
        // The paragraph's first line starts at its place.
        const Item& text = *design.item("text");
        // Six words at the left edge suffice; the rest of the paragraph wraps, and where its lines
        // break is not held here.
        expected << Expected{"text", "Prin prezenta se adevereşte că doamna", QPointF(15 + text.left, 10 + text.top)};
        TempDir dir;
        expectOnPortrait(pdfOf(r, dir, "adev2.pdf"), expected);
    }
}

}  // namespace vel::test

namespace vel::test {

// Both attestations of both levels written long (a national college, a long
// name): every page whole on its plain paper, "(unitatea de învăţământ)"
// whole under the school.
TEST(QualificationAttestations, BothAreWholeWrittenLongForBothLevels)
{
    for (int level : {3, 4}) {
        SCOPED_TRACE(level);
        Attestations f;
        // Has to follow the fixture, whose constructor sets the usual school, and come before the
        // fills, which take the name when called.
        scoala_noastra = hard::kSchool;
        f.setRow(f.d.t_elevi, {{"nume elev", hard::kName}, {"loc nastere", hard::kTown}, {"jud nastere", hard::kCounty}});
        const FillResult one = f.first(level), two = f.second(level);
        const report::PreparedReport first = report::prepare(*one.layout, one.bindings);
        for (const report::PreparedReport& pages : {first, report::prepare(*two.layout, two.bindings)}) {
            const QStringList faults = reportFaults(pages, Paper::Plain);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
        const report::PageItem* label = first.pages[0].find("QRLabel4");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->lines.join(' '), QString::fromUtf8("(unitatea de învăţământ)"));
        EXPECT_EQ(label->lostLines, 0);
    }
}

// A mark the second attestation prints in words and the row leaves unset
// would print "0,00 (zero 00%)": it is named among the missing data and the
// paper asks, as a blank does, before it is shown. Level 3 prints marks only
// where its setting says so, and only for the tests that have a name; level 4
// prints the vocational route's marks and average.
TEST(QualificationAttestations, AnUnsetMarkOfTheSecondIsNamedAndAskedBeforeItIsShown)
{
    // For level 4 the marks flag reaches just a level-3 setting; it is the voca route set below
    // that makes that level print marks.
    struct Case {
        int level;
        bool marks;  // level 3: marks rather than qualifiers
        const char* field;
        const char* line;  // nullptr: nothing is asked
    } cases[] = {
        {3, true, "nota proba1", "NOTA PROBA 1"},  {3, true, "nota proba2", "NOTA PROBA 2"},
        {3, true, "media", "MEDIA"},               {3, true, "nota proba3", nullptr},  // a test without a name
        {3, false, "nota proba1", nullptr},        {4, true, "nota proba1", "NOTA PROBA 1"},
        {4, true, "media", "MEDIA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.field + (c.marks ? "" : " (qualifiers)"));
        Attestations f;
        f.set({{"bis:cal3 nota1", c.marks}});
        f.setRow(f.d.t_clase, {{"tip_cal4", "voca"}});
        // The complete row must report nothing first, so that what is named afterwards comes from
        // the one field emptied next.
        EXPECT_EQ(f.second(c.level).missing, "");
        f.setRow(f.row(c.level), {{c.field, QVariant()}});
        const FillResult r = f.second(c.level);
        EXPECT_EQ(r.missing, c.line ? QString::fromUtf8(c.line) + "\n" : QString());
        ui::MsgBoxScript boxes;
        // No is ready in case the question comes. A paper with nothing missing is accepted without
        // asking, so true with no box and false with one box tell the two apart.
        boxes.answer(ui::Answer::No);
        EXPECT_EQ(forms::EntryForm::missingDataAccepted(nullptr, r), c.line == nullptr);
        if (c.line) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.lastText(), missingFieldsQuestion(r.missing));
        } else {
            EXPECT_EQ(boxes.count(), 0);
        }
    }
}

}  // namespace vel::test
