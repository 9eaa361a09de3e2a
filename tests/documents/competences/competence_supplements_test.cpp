// The descriptive supplements of the four competence certificates on plain
// paper: what each front composes from the records (the issue sentence and
// its lines to write on, the issuer's wording, the student's school with its
// seat and code, the CNP boxes, the level wordings, the signatures), where
// every item stands and prints in the PDF, and the fixed backs with their
// descriptor grids.

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/competences/R_ccdf_supliment.h"
#include "documents/competences/R_ccdv_supliment.h"
#include "documents/competences/R_ccl1f_supliment.h"
#include "documents/competences/R_ccl1v_supliment.h"
#include "documents/competences/R_ccl2f_supliment.h"
#include "documents/competences/R_ccl2v_supliment.h"
#include "documents/competences/R_ccl3f_supliment.h"
#include "documents/competences/R_ccl3v_supliment.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/grid.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "printing/fill.h"

namespace vel::test {

using namespace vel::competences;
using printing::FillResult;
using report::Item;
using report::Layout;

namespace {

// The school the program runs for. The fixture passes it in every context, and a certificate or
// student row that carries this same name is worded from the settings, not from the schools table.
const QString kOurs = QStringLiteral("LICEUL NOSTRU");

// Ties a certificate to its front, its back and its table. A front needs the records and the
// context, while a back takes no argument because its text is fixed. row is a pointer to member,
// so the table can be picked from whichever model a test has built.
struct Family {
    Member member;
    const char* code;
    FillResult (*front)(model::Tdm&, const SupplementContext&);
    FillResult (*back)();
    data::Table model::Tdm::*row;
};

// The rows must stand in the order of Member's values, because family() uses the value as the
// index.
const Family kFamilies[] = {
    {Member::Ccl1, "ccl1", CreareSuplimentCcl1F, CreareSuplimentCcl1V, &model::Tdm::t_ccl1},
    {Member::Ccl2, "ccl2", CreareSuplimentCcl2F, CreareSuplimentCcl2V, &model::Tdm::t_ccl2},
    {Member::Ccl3, "ccl3", CreareSuplimentCcl3F, CreareSuplimentCcl3V, &model::Tdm::t_ccl3},
    {Member::Ccd, "ccd", CreareSuplimentCcdF, CreareSuplimentCcdV, &model::Tdm::t_ccd},
};
// m must be one of the four members in the table; its value is used as the index as it stands.
const Family& family(Member m) { return kFamilies[int(m)]; }

// A girl of another school with every datum, her certificates issued by
// ours; the commissions table stands on another commission than her rows'.
// The schools table ends on a school nobody names, so that a name not found
// cannot borrow its data.
struct Supplements : DmRulesFixture {
    // The key of the student's row; each certificate row points to it through "cod elev".
    qint64 student = 0;

    // The records are built first, then the tables are opened and the settings given. Each
    // certificate row holds the keys of the student and of the second commission. A test changes
    // single fields afterwards and then asks for a front, which reads the changed records.
    Supplements()
    {
        const qint64 cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}});
        student = addRow("elevi", {{"nume elev", "POPESCU ANDREEA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"data nastere", "12.03.2008"}, {"loc nastere", "BALS"}, {"jud nastere", "OLT"},
                                   {"domiciliu1", "BALS, STR. FLORILOR 3, JUD. OLT"}, {"nationalitate", "ROMÂNĂ"}});
        addRow("comisii", {{"presedinte", "ALTUL"}, {"secretar", "ALTA"}});
        const qint64 commission = addRow("comisii", {{"presedinte", "IONESCU ION"}, {"secretar", "VASILE VERA"}});
        // The fields that all four certificate rows share. "sc abs" names the student's own
        // school, which differs from the issuer, and "data" set to true asks for the issue date to
        // be printed.
        const QVariantMap common{{"cod elev", student},     {"sc abs", "LICEUL ALT"}, {"cod comisie", commission},
                                 {"serie diploma", "A"},    {"nr diploma", "0012345"}, {"data", true},
                                 {"an elib", "2026"},       {"luna elib", "IULIE"},  {"zi elib", "15"},
                                 {"nr inreg", "1234"}};
        // m is taken by value, so common stays unchanged from one row to the next. A key present
        // in both maps takes its value from more.
        auto with = [&](QVariantMap m, const QVariantMap& more) {
            for (auto it = more.begin(); it != more.end(); ++it) m.insert(it.key(), it.value());
            return m;
        };
        // niv1 is filled here although the front of Ccl1 must leave its niv1 item empty, so a
        // value that slipped through would show.
        addRow("Ccl1", with(common, {{"nivel1", "AVANSAT"}, {"niv1", "MEDIU"}}));
        addRow("Ccl2", with(common, {{"nivel2", "MEDIU"}, {"materna", "MAGHIARĂ"}, {"niv1", "MEDIU"}}));
        // niv2 and niv3 hold the same level in different case, and niv5 holds "-", so one row
        // covers three ways of wording a level.
        addRow("Ccl3", with(common, {{"moderna", "ENGLEZĂ"}, {"niv1", "B1"}, {"niv2", "MEDIU"}, {"niv3", "mediu"},
                                     {"niv4", "A2"}, {"niv5", "-"}}));
        addRow("Ccd", with(common, {{"nivel4", "MEDIU"}, {"puncte", "60"}}));
        // This school has type words of its own, ORAŞUL and JUDEŢUL, which the issuer's wording
        // must use in place of those in the settings when this school issues.
        addRow("scoli", {{"nume scoala", "LICEUL ALT"}, {"adr scoala", "STR. MARE 2"}, {"loc scoala", "BALS"},
                         {"jud scoala", "OLT"}, {"tip_localitate", "ORAŞUL"}, {"tip_judet", "JUDEŢUL"},
                         {"cif", "12345678"}, {"sirues", "987654321"}},
               &d.diverse);
        addRow("scoli", {{"nume scoala", "LICEUL ULTIM"}, {"adr scoala", "STR. ULTIMA"}, {"loc scoala", "ZAU"},
                         {"jud scoala", "MURES"}, {"cif", "999"}, {"sirues", "111"}},
               &d.diverse);
        // Tables that are open already are left alone, so the loop does not depend on what the
        // base fixture has opened.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_clase, &d.t_elevi, &d.t_ccl1, &d.t_ccl2,
                               &d.t_ccl3, &d.t_ccd})
            if (!t->active()) t->open();
        set({{"minister", "MINISTERUL EDUCAŢIEI"}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"},
             {"adr scoala", "STR. UNIRII 1"}, {"cif", "4417214"}, {"sirues", "161234567"}, {"cif_da_nu", false},
             {"secr", false}, {"bis:loca", true}, {"bis:virgula_loca", false}, {"bis:jud", true},
             {"bis:virgula_jud", true}, {"bis:tip_localitate", "MUNICIPIUL"}, {"bis:tip_judet", "JUDEŢUL"}});
        d.t_comisii.open();
        // The cursor now stands on ALTUL and ALTA, while the certificates name the second
        // commission. A front that took the current row instead of looking up "cod comisie" would
        // print the wrong signatures.
        d.t_comisii.first();
    }

    // The member access binds tighter than .*, so family(m).row is read first and then applied to
    // d. The reference is valid as long as the fixture lives.
    data::Table& row(Member m) { return d.*family(m).row; }
    // The first name in the context is our school, the second the issuing one. They are the same
    // unless a test names another issuer.
    FillResult front(Member m, const QString& issuing = kOurs) { return family(m).front(d, {kOurs, issuing}); }
    QString at(const FillResult& r, const QString& item) { return r.layout->at(item).text; }
};

// Follows from the fixture's settings: the locality's comma is off, so MUNICIPIUL CRAIOVA follows
// the name after a blank, and the county's comma is on, which gives ", JUDEŢUL DOLJ".
const QString kIssuer = QStringLiteral("LICEUL NOSTRU MUNICIPIUL CRAIOVA, JUDEŢUL DOLJ");
// Built from kIssuer, which must stay above it: constants of one source file are initialised in
// the order they are written.
const QString kSeries = QStringLiteral("Seria A, numărul 0012345, eliberat de ") + kIssuer +
                        QStringLiteral(", în anul 2026, luna IULIE, ziua 15, cu numărul 1234.");
// The two blanks after CAPITOLUL and after the colon are part of the expected text, which is
// compared character by character.
const QString kChapter = QStringLiteral("CAPITOLUL  II:  Nivelul de competenţă obţinut: ");

using Texts = std::vector<std::pair<QString, QString>>;

// What every front composes alike (the seat's final "." aside).
Texts commonTexts(bool seatEndsInStop)
{
    // "seria" names the issuer while "scoala", "sediu" and "sirues" describe the student's school,
    // so a front that mixed up the two schools would fail on these lines. The signatures are those
    // of the second commission.
    Texts t = {
        {"minister", "MINISTERUL EDUCAŢIEI"},
        {"seria", kSeries},
        {"scoala", "LICEUL ALT"},
        {"sediu", QStringLiteral("Sediul: STR. MARE 2, BALS, OLT") + (seatEndsInStop ? "." : "")},
        {"sirues", "Cod SIRUES: 9 8 7 6 5 4 3 2 1"},
        {"nume", "POPESCU ANDREEA"},
        {"locul", "12.03.2008, BALS, OLT"},
        {"domiciliu", "BALS, STR. FLORILOR 3, JUD. OLT"},
        {"nationalitate", "ROMÂNĂ"},
        {"pres", "IONESCU ION"},
        {"secr", "VASILE VERA"},
        {"VRLabel9", "SECRETAR,"},
        {"romania", "ROMÂNIA"},
        {"supliment", "SUPLIMENT DESCRIPTIV"},
        {"nrpag", "1"},
    };
    const QString cnp = QStringLiteral("2850230123456");
    // Boxes are numbered from 1 and characters from 0: c1 holds "2", the character at 0, and c13
    // holds "6", the character at 12.
    for (int i = 0; i < 13; ++i) t.push_back({QStringLiteral("c%1").arg(i + 1), cnp.mid(i, 1)});
    return t;
}

Texts expectedFront(Member m)
{
    // The seat line ends without a full stop on the Ccl1 front and with one on the other three.
    Texts t = commonTexts(m != Member::Ccl1);
    // A null QString equals an empty one, so this accepts an item whose text was cleared in either
    // way.
    const QString none;
    switch (m) {
    case Member::Ccl1:
        // The sentence is split over two items: cap21 stops at the comma after the level and cap22
        // goes on with "conform". niv1 must be empty although its field holds MEDIU.
        t.insert(t.end(), {{"la", "La CERTIFICATUL DE COMPETENŢE LINGVISTICE DE COMUNICARE ORALĂ"},
                           {"limba", "ÎN LIMBA ROMÂNĂ"},
                           {"cap21", kChapter + "UTILIZATOR AVANSAT,"},
                           {"cap22", "conform Grilei Descriptorilor Competenţelor de Comunicare Orală în Limba Română "
                                     "(descrierea"},
                           {"niv1", none}});
        break;
    case Member::Ccl2:
        // The split falls later than for Ccl1: cap21 carries on to "Grilei " with its closing
        // blank. The mother tongue from the record appears twice, in the title and in cap22.
        t.insert(t.end(), {{"la", "La CERTIFICATUL DE COMPETENŢE LINGVISTICE DE COMUNICARE ORALĂ"},
                           {"limba", "ÎN LIMBA MATERNĂ - MAGHIARĂ"},
                           {"cap21", kChapter + "UTILIZATOR MEDIU, conform Grilei "},
                           {"cap22", "Descriptorilor de Competenţe de Comunicare Orală în Limba Maternă - MAGHIARĂ "
                                     "(descrierea"},
                           {"niv1", none}});
        break;
    case Member::Ccl3:
        // MEDIU gains the word UTILIZATOR, while B1, A2 and "-" are printed as they are.
        t.insert(t.end(), {{"la", "La CERTIFICATUL DE COMPETENŢE LINGVISTICE ÎN LIMBA ENGLEZĂ"},
                           {"niv1", "B1"},
                           {"niv2", "UTILIZATOR MEDIU"},
                           {"niv3", "UTILIZATOR MEDIU"},  // the level's case does not count
                           {"niv4", "A2"},
                           {"niv5", "-"}});
        break;
    case Member::Ccd:
        // The whole sentence stands in cap21, and the other three items must be empty. In the
        // design cap21 reaches from 144.46 to 171.19 mm and cap24 starts at 163.51 mm, so text
        // left in cap24 would print over the sentence.
        t.insert(t.end(),
                 {{"la", "La CERTIFICATUL DE COMPETENŢE DIGITALE"},
                  {"cap21", kChapter + "UTILIZATOR DE NIVEL MEDIU, respectiv un număr de 60 din 100 puncte posibile, "
                                       "conform \"  Metodologiei de organizare şi desfăşurare a examenului de "
                                       "bacalaureat - 2011\"  Anexa 2 la O.M.E.C.T.S. nr. 4799/31.08.2010 (descrierea "
                                       "competenţelor se găseşte în CAPITOLUL III, pe verso)."},
                  {"cap22", none},
                  {"cap23", none},
                  {"cap24", none}});
        break;
    }
    return t;
}

// Goes through the same two steps as a real print, prepare and then export. The file lies in dir,
// so dir must outlive the reading of the returned path.
QString pdfOf(const FillResult& r, const TempDir& dir, const QString& name)
{
    const QString path = dir.file(name + ".pdf");
    report::exportPdf(report::prepare(*r.layout, r.bindings), path);
    return path;
}

// Whether a word of the text stands inside the item's rectangle on the page.
bool printedIn(const PdfText& pdf, int page, const Item& it)
{
    // Only the first word is looked for, as a long text may be wrapped over several lines. A blank
    // text has no first word, so the caller skips such items.
    const QString first = it.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).value(0);
    // The rectangle grows by 0.6 mm on each side to allow for small differences between the design
    // and the word boxes read from the PDF.
    const QRectF place = QRectF(it.left, it.top, it.width, it.height).adjusted(-0.6, -0.6, 0.6, 0.6);
    // One matching occurrence is enough. The same word may also stand in other items, so those
    // outside this rectangle are passed over.
    for (const PdfWord& w : pdf.find(first))
        if (w.page == page && place.contains(w.mm.center())) return true;
    return false;
}

}  // namespace

TEST(CompetenceSupplements, EachFrontComposesItsTextsFromTheRecords)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.code);
        // A new fixture for each family keeps the records of one front from affecting the next.
        Supplements s;
        const FillResult r = s.front(f.member);
        // Asserted because at() goes through the layout pointer.
        ASSERT_TRUE(r.layout);
        EXPECT_TRUE(r.missing.isEmpty());
        for (const auto& [item, text] : expectedFront(f.member)) EXPECT_EQ(s.at(r, item), text) << item.toStdString();
    }
}

TEST(CompetenceSupplements, TheIssueSentenceLeavesLinesForWhatIsMissing)
{
    // expected holds %1 where the issuer goes. date sets only the field "data"; the year, month
    // and day stay filled in every case, so the first case shows that the flag decides, not the
    // presence of a date.
    struct Case {
        const char* what;
        const char *series, *number, *registration;
        bool date;
        const char* expected;
    } cases[] = {
        {"nothing given, the date not asked although filled", "", "", "", false,
         "Seria ____, numărul ____________, eliberat de %1, în anul ________, luna ____, ziua ____, cu numărul "
         "________."},
        {"only the date asked", "", "", "", true,
         "Seria ____, numărul ____________, eliberat de %1, în anul 2026, luna IULIE, ziua 15, cu numărul ________."},
        {"everything but the date", "B", "77", "9", false,
         "Seria B, numărul 77, eliberat de %1, în anul ________, luna ____, ziua ____, cu numărul 9."},
    };
    for (const Case& c : cases)
        for (const Family& f : kFamilies) {
            // Every case runs on all four fronts, so the label joins both names to tell the twelve
            // runs apart.
            SCOPED_TRACE(std::string(c.what) + " " + f.code);
            Supplements s;
            // Overwrites the fixture's full values; an empty string here stands for a datum not
            // given and must become a line to write on.
            s.setRow(s.row(f.member),
                     {{"serie diploma", c.series}, {"nr diploma", c.number}, {"nr inreg", c.registration}, {"data", c.date}});
            EXPECT_EQ(s.at(s.front(f.member), "seria"), QString::fromUtf8(c.expected).arg(kIssuer));
        }
}

TEST(CompetenceSupplements, TheIssuerIsWordedAsTheSettingsAsk)
{
    // settings are applied over the fixture's, so an empty list keeps them. In the first case both
    // type words are empty: the locality's still leaves its blank, giving two blanks before
    // CRAIOVA, while the county's leaves none, giving one before DOLJ. For Bucharest, the word
    // JUDEŢUL drops out before SECTOR 1 with either spelling of the city.
    struct Case {
        const char* what;
        const char* issuing;
        std::vector<std::pair<const char*, QVariant>> settings;
        const char* expected;
    } cases[] = {
        {"ours, no commas and no type words", "LICEUL NOSTRU",
         {{"bis:virgula_jud", false}, {"bis:tip_localitate", ""}, {"bis:tip_judet", ""}},
         "LICEUL NOSTRU  CRAIOVA DOLJ"},
        {"ours in Bucharest (cedilla)", "LICEUL NOSTRU", {{"loc scoala", "BUCUREŞTI"}, {"jud scoala", "SECTOR 1"}},
         "LICEUL NOSTRU MUNICIPIUL BUCUREŞTI, SECTOR 1"},
        {"ours in Bucharest (comma below)", "LICEUL NOSTRU", {{"loc scoala", "BUCUREȘTI"}, {"jud scoala", "SECTOR 1"}},
         "LICEUL NOSTRU MUNICIPIUL BUCUREȘTI, SECTOR 1"},
        {"another school, its own type words", "LICEUL ALT", {}, "LICEUL ALT ORAŞUL BALS, JUDEŢUL OLT"},
        {"neither locality nor county asked", "LICEUL ALT", {{"bis:loca", false}, {"bis:jud", false}}, "LICEUL ALT"},
        // Not the data of the last school of the table.
        {"a school found nowhere", "LICEUL NECUNOSCUT", {}, "LICEUL NECUNOSCUT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supplements s;
        s.set(c.settings);
        // Everything but the issuer is blanked, so the expected sentence changes from case to case
        // only in the issuer's words.
        s.setRow(s.row(Member::Ccl3), {{"serie diploma", ""}, {"nr diploma", ""}, {"nr inreg", ""}, {"data", false}});
        EXPECT_EQ(s.at(s.front(Member::Ccl3, QString::fromUtf8(c.issuing)), "seria"),
                  QStringLiteral("Seria ____, numărul ____________, eliberat de ") + QString::fromUtf8(c.expected) +
                      QStringLiteral(", în anul ________, luna ____, ziua ____, cu numărul ________."));
    }
}

TEST(CompetenceSupplements, TheStudentsSchoolWithItsSeatAndCode)
{
    // fiscal chooses between the two codes. The characters are spread over a fixed number of
    // places, ten for the fiscal code and nine for SIRUES. "4417214" fills seven of ten, so six
    // separators stand between its digits and three more follow the last. A school that is not
    // found keeps its name, and its seat is left with the bare commas and the full stop.
    struct Case {
        const char* what;
        const char* school;
        bool fiscal;
        const char *name, *seat, *code;
    } cases[] = {
        {"another school, SIRUES", "LICEUL ALT", false, "LICEUL ALT", "Sediul: STR. MARE 2, BALS, OLT.",
         "Cod SIRUES: 9 8 7 6 5 4 3 2 1"},
        // Eight characters of ten: the separators still run to the tenth place.
        {"another school, fiscal code", "LICEUL ALT", true, "LICEUL ALT", "Sediul: STR. MARE 2, BALS, OLT.",
         "CIF: 1 2 3 4 5 6 7 8  "},
        {"ours, SIRUES", "LICEUL NOSTRU", false, "LICEUL NOSTRU", "Sediul: STR. UNIRII 1, CRAIOVA, DOLJ.",
         "Cod SIRUES: 1 6 1 2 3 4 5 6 7"},
        {"ours, fiscal code", "LICEUL NOSTRU", true, "LICEUL NOSTRU", "Sediul: STR. UNIRII 1, CRAIOVA, DOLJ.",
         "CIF: 4 4 1 7 2 1 4   "},
        {"a school found nowhere", "LICEUL NECUNOSCUT", false, "LICEUL NECUNOSCUT", "Sediul: , , .",
         "Cod SIRUES:         "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Supplements s;
        s.set({{"cif_da_nu", c.fiscal}});
        // Changes the student's school in the certificate row; the issuer stays ours, so only the
        // three items checked below are of interest.
        s.setRow(s.row(Member::Ccd), {{"sc abs", c.school}});
        const FillResult r = s.front(Member::Ccd);
        EXPECT_EQ(s.at(r, "scoala"), QString::fromUtf8(c.name));
        EXPECT_EQ(s.at(r, "sediu"), QString::fromUtf8(c.seat));
        EXPECT_EQ(s.at(r, "sirues"), QString::fromUtf8(c.code));
    }
}

TEST(CompetenceSupplements, TheCnpOneCharacterPerBoxAndTheSecretarysTitle)
{
    Supplements s;
    // Five characters for thirteen boxes: c5 takes the last one.
    s.setRow(s.d.t_elevi, {{"cnp", "28502"}});
    // The flag changes the title above the secretary's signature from "SECRETAR," to
    // "SECRETAR-ŞEF,".
    s.set({{"secr", true}});
    FillResult r = s.front(Member::Ccl1);
    EXPECT_EQ(s.at(r, "c5"), "2");
    // Boxes past the end of a short number must be empty and must not keep any text from the
    // design.
    for (int i = 6; i <= 13; ++i) EXPECT_EQ(s.at(r, QStringLiteral("c%1").arg(i)), "") << i;
    EXPECT_EQ(s.at(r, "VRLabel9"), "SECRETAR-ŞEF,");
}

TEST(CompetenceSupplements, TheLevelWordings)
{
    // expected is the whole of cap21 for the language certificates and a part of it for Ccd, whose
    // sentence is long. A known level gains UTILIZATOR, and the digital MEDIU also gains DE NIVEL.
    // "-" and an unknown level such as FĂRĂ NIVEL are printed bare, and an empty level leaves
    // nothing between the colon and the comma.
    struct Case {
        Member member;
        const char* field;
        const char *level, *points, *expected;
    } cases[] = {
        {Member::Ccl1, "nivel1", "EXPERIMENTAT", "", "CAPITOLUL  II:  Nivelul de competenţă obţinut: UTILIZATOR "
                                                     "EXPERIMENTAT,"},
        {Member::Ccl1, "nivel1", "-", "", "CAPITOLUL  II:  Nivelul de competenţă obţinut: -,"},
        // The level is read as the front reads it: without regard to case.
        {Member::Ccl1, "nivel1", "avansat", "", "CAPITOLUL  II:  Nivelul de competenţă obţinut: UTILIZATOR AVANSAT,"},
        {Member::Ccd, "nivel4", "Mediu", "50", "UTILIZATOR DE NIVEL MEDIU, respectiv un număr de 50 din"},
        {Member::Ccd, "nivel4", "începător", "30", "UTILIZATOR ÎNCEPĂTOR, respectiv un număr de 30 din"},
        {Member::Ccl2, "nivel2", "", "", "CAPITOLUL  II:  Nivelul de competenţă obţinut: , conform Grilei "},
        {Member::Ccd, "nivel4", "AVANSAT", "80", "UTILIZATOR AVANSAT, respectiv un număr de 80 din"},
        {Member::Ccd, "nivel4", "ÎNCEPĂTOR", "30", "UTILIZATOR ÎNCEPĂTOR, respectiv un număr de 30 din"},
        {Member::Ccd, "nivel4", "EXPERIMENTAT", "100", "UTILIZATOR EXPERIMENTAT, respectiv un număr de 100 din"},
        {Member::Ccd, "nivel4", "FĂRĂ NIVEL", "20", "obţinut: FĂRĂ NIVEL, respectiv un număr de 20 din"},
        {Member::Ccd, "nivel4", "-", "-", "obţinut: -, respectiv un număr de - din"},
        // No points: two blanks between "de" and "din".
        {Member::Ccd, "nivel4", "MEDIU", "", "UTILIZATOR DE NIVEL MEDIU, respectiv un număr de  din 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.level);
        Supplements s;
        s.setRow(s.row(c.member), {{c.field, QString::fromUtf8(c.level)}});
        // Points are written only to the digital row; the language cases leave theirs empty in the
        // table.
        if (c.member == Member::Ccd) s.setRow(s.row(c.member), {{"puncte", c.points}});
        const QString cap = s.at(s.front(c.member), "cap21");
        if (c.member == Member::Ccd) EXPECT_TRUE(cap.contains(QString::fromUtf8(c.expected))) << cap.toStdString();
        else EXPECT_EQ(cap, QString::fromUtf8(c.expected));
    }
}

TEST(CompetenceSupplements, PageSetupsOfBothSides)
{
    // The margins are in millimetres. design returns the layout before any record is filled in, so
    // this test needs no fixture.
    struct Case {
        const char* code;
        Layout (*design)();
        report::Orientation orientation;
        double left, top, right, bottom;
    } cases[] = {
        {"ccl1 front", Tccl1f_supliment, report::Orientation::Portrait, 15, 10, 15, 20},
        {"ccl2 front", Tccl2f_supliment, report::Orientation::Portrait, 15, 10, 15, 20},
        {"ccl3 front", Tccl3f_supliment, report::Orientation::Portrait, 15, 10, 15, 20},
        {"ccd front", Tccdf_supliment, report::Orientation::Portrait, 15, 10, 15, 20},
        {"ccl1 back", Tccl1v_supliment, report::Orientation::Landscape, 20, 20, 20, 10},
        {"ccl2 back", Tccl2v_supliment, report::Orientation::Landscape, 20, 20, 20, 10},
        {"ccl3 back", Tccl3v_supliment, report::Orientation::Landscape, 20, 20, 20, 10},
        {"ccd back", Tccdv_supliment, report::Orientation::Landscape, 10, 10, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Layout l = c.design();
        // The setup is read from the first page; the printing test below checks that each side has
        // exactly one page.
        const report::PageSetup& p = l.pages().front().setup;
        EXPECT_EQ(p.orientation, c.orientation);
        EXPECT_DOUBLE_EQ(p.marginLeft, c.left);
        EXPECT_DOUBLE_EQ(p.marginTop, c.top);
        EXPECT_DOUBLE_EQ(p.marginRight, c.right);
        EXPECT_DOUBLE_EQ(p.marginBottom, c.bottom);
        // Every text in Times New Roman.
        for (const Item* it : l.allItems())
            if (it->isText()) {
                EXPECT_EQ(it->font.family, "Times New Roman") << it->name.toStdString();
            }
    }
}

// Where the designs put their bands and fonts (left, top, width, height in
// mm; the font's size in points from its pixel height at 96 dpi).
TEST(CompetenceSupplements, BandsAndFontsWhereTheDesignsHaveThem)
{
    // A font of 15 pixels gives 15 * 72 / 96 = 11.25 points, one of 13 gives 9.75, and one of 25
    // gives 18.75.
    struct Case {
        Member member;
        const char* item;
        double left, top, width, height, points;
        bool bold;
    } cases[] = {
        {Member::Ccl3, "romania", 15.35, 10.58, 180.18, 8.73, 18.75, true},
        {Member::Ccl3, "minister", 25.66, 17.99, 159.01, 12.97, 15, true},
        {Member::Ccl3, "la", 25.93, 47.63, 159.01, 6.61, 11.25, true},
        {Member::Ccl3, "seria", 15.35, 61.38, 159.01, 17.20, 11.25, true},
        {Member::Ccl3, "scoala", 18.01, 91.56, 64.03, 14.55, 9.75, true},
        {Member::Ccl3, "sediu", 18.01, 113.79, 63.76, 14.29, 9.75, true},
        {Member::Ccl3, "sirues", 18.01, 130.98, 63.76, 6.88, 9.75, true},
        {Member::Ccl3, "c1", 96.32, 104.53, 7.41, 7.41, 9.75, true},
        {Member::Ccl3, "c13", 185.22, 104.53, 7.41, 7.41, 9.75, true},
        {Member::Ccl3, "nume_text", 85.74, 97.91, 106.10, 3.97, 9, false},
        {Member::Ccl3, "niv5", 125.41, 181.50, 70.12, 6.62, 11.25, true},
        {Member::Ccl3, "niv3", 125.41, 194.20, 70.12, 6.62, 11.25, true},
        {Member::Ccl3, "VRLabel9", 125.41, 220.66, 27.00, 4.50, 9.75, true},
        {Member::Ccl3, "pres", 17.46, 229.66, 99.22, 6.61, 11.25, true},
        {Member::Ccl3, "nota", 23.81, 260.61, 15.08, 4.50, 11.25, true},
        {Member::Ccl3, "nrpag", 186.00, 282.05, 8.99, 7.67, 11.25, true},
        {Member::Ccl1, "seria", 15.35, 61.91, 159.01, 17.20, 11.25, true},
        {Member::Ccl1, "sediu", 18.01, 112.20, 63.76, 16.93, 9.75, true},
        {Member::Ccl1, "niv4", 125.41, 200.55, 70.12, 9.00, 11.25, true},
        {Member::Ccl1, "pres", 17.46, 236.01, 99.22, 11.90, 11.25, true},
        {Member::Ccl1, "VRLabel4", 17.46, 218.55, 87.05, 4.50, 9.75, true},
        {Member::Ccl1, "nrpag", 186.80, 285.22, 8.99, 7.67, 11.25, true},
        {Member::Ccl2, "seria", 15.35, 63.50, 159.01, 17.20, 11.25, true},
        {Member::Ccl2, "sirues", 18.01, 129.40, 63.76, 6.88, 9.75, true},
        {Member::Ccl2, "limba", 25.93, 55.03, 159.01, 6.61, 11.25, true},
        {Member::Ccl2, "VRLabel5", 126.28, 175.17, 67.88, 4.50, 11.25, true},
        {Member::Ccl2, "ls", 42.86, 250.83, 8.73, 6.61, 9.75, false},
        {Member::Ccd, "seria", 15.35, 59.27, 159.01, 17.20, 11.25, true},
        {Member::Ccd, "sediu", 18.01, 112.99, 63.76, 15.35, 9.75, true},
        {Member::Ccd, "cap21", 15.35, 144.46, 178.59, 26.73, 11.25, true},
        {Member::Ccd, "cap24", 15.35, 163.51, 178.59, 5.82, 11.25, true},
        {Member::Ccd, "pres", 17.46, 210.61, 82.29, 9.79, 11.25, true},
        {Member::Ccd, "VRLabel10", 125.41, 205.85, 78.58, 4.50, 9, false},
        {Member::Ccd, "nrpag", 186.80, 283.10, 8.99, 7.67, 11.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(family(c.member).code) + " " + c.item);
        // The front as designed, with no records filled in, so the positions do not depend on any
        // text.
        const Layout l = supplementDesign(c.member, printing::Side::Front);
        const Item* it = l.item(QString::fromLatin1(c.item));
        // item() returns a pointer, so a name the design does not have ends the test here, before
        // it is dereferenced.
        ASSERT_TRUE(it);
        // The tolerance covers only floating-point error; a shift of a hundredth of a millimetre
        // already fails.
        EXPECT_NEAR(it->left, c.left, 1e-6);
        EXPECT_NEAR(it->top, c.top, 1e-6);
        EXPECT_NEAR(it->width, c.width, 1e-6);
        EXPECT_NEAR(it->height, c.height, 1e-6);
        // The sizes are multiples of 0.75, which binary holds exactly, so they need no tolerance
        // of their own.
        EXPECT_DOUBLE_EQ(it->font.size, c.points);
        EXPECT_EQ(it->font.bold, c.bold);
    }
}

// Each side prints on its paper, and every text stands inside its band; no
// text needs more lines than its band holds, none prints over another, all
// of it 4 mm inside the plain sheet.
TEST(CompetenceSupplements, EverySidePrintsEachTextInItsBand)
{
    for (const Family& f : kFamilies)
        for (const printing::Side side : {printing::Side::Front, printing::Side::Back}) {
            const bool front = side == printing::Side::Front;
            SCOPED_TRACE(std::string(f.code) + (front ? " front" : " back"));
            Supplements s;
            // The back is built without the fixture's records.
            const FillResult r = front ? s.front(f.member) : f.back();
            // Run on the filled layout, as the length of the texts depends on the records.
            EXPECT_EQ(printing::cutTexts(*r.layout), QStringList());
            const QStringList whole = reportFaults(report::prepare(*r.layout, r.bindings), Paper::Plain);
            EXPECT_TRUE(whole.isEmpty()) << whole.join('\n').toStdString();
            TempDir dir;
            const PdfText pdf = pdfText(pdfOf(r, dir, QString::fromLatin1(f.code)));
            ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            ASSERT_EQ(pdf.pages.size(), 1);
            // A4 upright for the front and lying for the back, so width and height change places.
            EXPECT_NEAR(pdf.pages[0].width(), front ? 210 : 297, 0.5);
            EXPECT_NEAR(pdf.pages[0].height(), front ? 297 : 210, 0.5);
            int texts = 0;
            for (const Item* it : r.layout->allItems()) {
                // Items that are not text, and blank ones such as the emptied cap22 to cap24, have
                // no word to look for in the PDF.
                if (!it->isText() || it->text.trimmed().isEmpty()) continue;
                ++texts;
                EXPECT_TRUE(printedIn(pdf, 0, *it)) << it->name.toStdString() << " \"" << it->text.toStdString() << "\"";
            }
            // Keeps the loop from passing on a layout that has lost most of its items: a front
            // needs at least 41 printed texts, a back at least 16.
            EXPECT_GT(texts, front ? 40 : 15);
        }
}

TEST(CompetenceSupplements, TheBacksCarryTheirDescriptorGrids)
{
    {
        SCOPED_TRACE("ccl3");
        Layout l = Tccl3v_supliment();
        int cells = 0;
        // Five rows by four levels, named like desc1_A1, make the 20 cells counted below.
        for (int row = 1; row <= 5; ++row)
            for (const char* level : {"A1", "A2", "B1", "B2"}) {
                const Item& cell = l.at(QStringLiteral("desc%1_%2").arg(row).arg(QLatin1String(level)));
                EXPECT_TRUE(cell.text.startsWith(QStringLiteral("Absolventul poate să"))) << cell.name.toStdString();
                EXPECT_EQ(cell.frameSides, report::FrameAll);
                ++cells;
            }
        EXPECT_EQ(cells, 20);
        // Each pair is the item's name and its text, which is turned by 90 degrees.
        const char* groups[][2] = {{"grup1", "Înţelegere (receptare)"}, {"grup2", "Vorbire"}, {"grup3", "Scriere"}};
        for (const auto& g : groups) {
            EXPECT_EQ(l.at(g[0]).text, QString::fromUtf8(g[1]));
            EXPECT_EQ(l.at(g[0]).rotation, 90) << g[0];
        }
        // Read back turned: each word of a group cell runs up the page, inside its cell.
        TempDir dir;
        // The printed side comes from CreareSuplimentCcl3V, while the cells are taken from the
        // design above, so the two must agree on where the groups stand.
        const PdfText pdf = pdfText(pdfOf(CreareSuplimentCcl3V(), dir, "ccl3v"));
        for (const auto& [word, cell] : {std::pair{"Înţelegere", "grup1"}, std::pair{"(receptare)", "grup1"},
                                         std::pair{"Vorbire", "grup2"}, std::pair{"Scriere", "grup3"}}) {
            const QList<PdfWord> found = pdf.find(QString::fromUtf8(word));
            // The word must occur exactly once on the page; otherwise found[0] might be another
            // item's word.
            ASSERT_EQ(found.size(), 1) << word;
            // A level word is wider than it is high, so a box more than twice as high as wide
            // shows that the text was really turned in the PDF.
            EXPECT_GT(found[0].mm.height(), 2 * found[0].mm.width()) << word;
            const Item& c = l.at(cell);
            EXPECT_TRUE(QRectF(c.left, c.top, c.width, c.height).contains(found[0].mm.center())) << word;
        }
        // The group cells span their skills' rows.
        EXPECT_NEAR(l.at("grup1").top, l.at("abil1").top, 1e-6);
        // The lower edges agree, so grup1 covers the first two skills together; grup3 covers the
        // fifth alone.
        EXPECT_NEAR(l.at("grup1").top + l.at("grup1").height, l.at("abil2").top + l.at("abil2").height, 1e-6);
        EXPECT_NEAR(l.at("grup3").height, l.at("abil5").height, 1e-6);
    }
    // The two oral backs are checked by the same code and differ here in the last word of their
    // title.
    struct Oral {
        const char* code;
        Layout (*design)();
        const char* tongue;
    };
    for (const auto& [code, design, tongue] :
         {Oral{"ccl1", Tccl1v_supliment, "Română"}, Oral{"ccl2", Tccl2v_supliment, "Maternă"}}) {
        SCOPED_TRACE(code);
        Layout l = design();
        EXPECT_EQ(l.at("cap3").text,
                  QStringLiteral("CAPITOLUL III  Grila Descriptorilor Competenţelor de Comunicare Orală în Limba ") +
                      QString::fromUtf8(tongue));
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 5; ++col) {
                const Item& cell = l.at(QStringLiteral("desc%1_%2").arg(row).arg(col));
                EXPECT_TRUE(cell.text.startsWith(QStringLiteral("- "))) << cell.name.toStdString();
                EXPECT_EQ(cell.valign, report::VAlign::Top);
                // The cell lies under its competence's header, beside its level.
                const Item& head = l.at(QStringLiteral("capt%1").arg(col + 1));
                const Item& level = l.at(QStringLiteral("nivel%1").arg(row));
                EXPECT_NEAR(cell.left, head.left, 1e-6);
                EXPECT_NEAR(cell.top, level.top, 1e-6);
            }
    }
    {
        SCOPED_TRACE("ccd");
        Layout l = Tccdv_supliment();
        EXPECT_TRUE(l.at("cap3").text.contains(QStringLiteral("EXAMENUL NAŢIONAL DE BACALAUREAT - 2022")));
        const char* domains[] = {"Utilizarea computerului şi organizarea fişierelor", "Editoare de texte",
                                 "Informaţie şi comunicare", "Concepte de bază ale Tehnologiei Informaţiei (IT)",
                                 "Editoare de calcul tabelar", "Baze de date", "Prezentări"};
        EXPECT_EQ(report::gridCellAt(l, "VRGrid1", 0).text, "Nr. crt.");
        EXPECT_EQ(report::gridCellAt(l, "VRGrid1", 1).text, "Domenii / Competenţe");
        // Row heights in millimetres: the header first, then one for each of the seven domains.
        const double rows[] = {9.79, 24.08, 24.60, 24.08, 23.02, 24.07, 17.99, 19.58};
        // Top of the header row. Each pass adds its row's height, so the first domain must start
        // at 26.46 + 9.79 = 36.25 mm.
        double top = 26.46;
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            // Cells are counted along the rows, two to a row: row i has its number at 2 * i and
            // its text at 2 * i + 1.
            const Item& number = report::gridCellAt(l, "VRGrid1", 2 * i);
            const Item& body = report::gridCellAt(l, "VRGrid1", 2 * i + 1);
            EXPECT_NEAR(number.left, 19.84, 1e-6);
            EXPECT_NEAR(number.width, 9.53, 1e-6);
            EXPECT_NEAR(body.left, 19.84 + 9.53, 1e-6);
            EXPECT_NEAR(body.width, 246.59, 1e-6);
            EXPECT_NEAR(body.top, top, 1e-6);
            EXPECT_NEAR(body.height, rows[i], 1e-6);
            EXPECT_EQ(body.frameSides, report::FrameAll);
            top += rows[i];
            // Row 0 is the header, whose two texts are checked above and which has no entry in
            // domains.
            if (i == 0) continue;
            EXPECT_EQ(number.text, QStringLiteral("%1.").arg(i));
            // Row 1 is the first domain, hence i - 1. The ": " makes sure the domain's name ends
            // there and is followed by its competences.
            EXPECT_TRUE(body.text.startsWith(QString::fromUtf8(domains[i - 1]) + QStringLiteral(": ")))
                << body.text.toStdString();
            EXPECT_EQ(body.align, report::HAlign::Justify);
            EXPECT_DOUBLE_EQ(body.font.size, 7.5);
        }
        // Eight rows of two cells use the indexes 0 to 15, so 16 is the first one past the grid,
        // where gridCell must return null.
        EXPECT_EQ(report::gridCell(l, "VRGrid1", 16), nullptr);
    }
}

TEST(CompetenceSupplements, EachPressGivesANewLayoutOfTheSamePage)
{
    Supplements s;
    // Both results are kept alive together, so their different addresses prove two separate
    // layouts.
    FillResult a = s.front(Member::Ccl3), b = s.front(Member::Ccl3);
    EXPECT_NE(a.layout.get(), b.layout.get());
    // Changes one layout only. The other must keep the name, and so must a third made afterwards,
    // which shows that the change did not reach a design shared between calls.
    a.layout->at("nume").text = "ALTCEVA";
    EXPECT_EQ(s.at(b, "nume"), "POPESCU ANDREEA");
    EXPECT_EQ(s.at(s.front(Member::Ccl3), "nume"), "POPESCU ANDREEA");
}

}  // namespace vel::test
