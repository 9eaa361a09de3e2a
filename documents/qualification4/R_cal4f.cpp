/*
 * Writes the front of the certificate from fixed tables: a placement pairs a stub label with a
 * body label, gives their millimetres and says which row field or composed text fills them.
 * CreareCal4f reads the current student, class and cal4 rows, finds the schools, trade and
 * commission, and hands the texts to one CaptionSource. Composed texts meet their labels through
 * the key constants, so a key used in a table needs its text in the source. Labels are placed
 * first, then the domain bars; the shared finishing step and a shift of the background image
 * follow.
 */
#include "R_cal4f.h"

#include "cal4_print.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/text_helpers.h"
#include "printing/text_rules.h"

namespace vel::qualification {

using namespace printing;
using printing::fields::flag;
using printing::fields::text;
using namespace frontKeys;

namespace {

// Composed captions, by key.
constexpr const char* kQualification1 = "calificare rand 1";
constexpr const char* kQualification2 = "calificare rand 2";
// The declared qualification has a key for each part, since the trade's stub wording and its name
// can differ; one placement row carries both.
constexpr const char* kDeclaredStub = "calificare declarata cotor";
constexpr const char* kDeclared = "calificare declarata";

// Each of these sizes serves at least two placement rows, so a text and its continuation read the
// same setting. They stand before the table because objects in one file are initialised in order
// of definition.
const SizeSetting nameS = inBis("cal4 nume s");
const SizeSetting graduatedS = inBis("cal4 sc abs s");
const SizeSetting localityD = inBis("cal4 f loc d");
const SizeSetting examD = inBis("cal4 sc ex d");
const SizeSetting tradeS = inBis("cal4 mes s"), tradeD = inBis("cal4 mes d");
const SizeSetting declaredD = inBis("cal4f_declarat_d");
const SizeSetting domainS = inBis("cal4 dom s"), domainD = inBis("cal4 dom d");

// Positions in millimetres on the blank, the stub's (left) and the body's.
// A datum the blank has twice on one part takes a row with the other part
// left out; a label the blank keeps empty is written empty.
const Placement labels[] = {
    {"dl_s", 11.5, 47, "dl_d", 117, 59, composed(kHonorific)},
    // The name over two stub lines, whole on the body.
    {"nume1_s", 31, 47.5, "nume_d", 137, 58.5, composed(kNameLine1), nameS, inBis("cal4 nume d"), true, 0,
     fieldOf("elevi", "Nume elev")},
    {"nume2_s", 5, 51, nullptr, 0, 0, composed(kNameLine2), nameS},
    {"absolvit_s", 5, 55, "absolvit_d", 140, 64, fieldOf("elevi", "absolvit lic"), inBis("cal4 ciclul s"),
     inBis("cal4 ciclul d")},
    {"an2_s", 68, 56, "an2_d", 242, 64, fieldOf("elevi", "An abs"), inBis("cal4f_an_s")},
    {"sc_abs1_s", 13, 59.5, "sc_abs_d", 116, 69.5, composed(kGraduated), graduatedS, inBis("cal4 sc abs d")},
    {"sc_abs2_s", 9, 60.5, nullptr, 0, 0, alwaysEmpty, graduatedS},
    {"loc_s", 29, 72.5, "loca2_d", 110, 82, composed(kLocality), inBis("cal4 f loc s"), localityD},
    {nullptr, 0, 0, "loca1_d", 213, 77, alwaysEmpty, designSize, localityD},
    {"jud_s", 18, 76.5, "jud_d", 196, 82, composed(kCounty), inBis("cal4 f jud s"), inBis("cal4 f jud d")},
    {"filiera_s", 15, 80.5, "filiera_d", 121, 88, fieldOf("clase", "filiera"), inBis("cal4f_filiera_s"),
     inBis("cal4 filf")},
    {"profil_s", 19, 84.5, "profil_d", 183, 88, fieldOf("clase", "profil"), inBis("cal4 f profil s"),
     inBis("cal4 f profil d")},
    {"spec1_s", 20, 89, "spec_d", 124, 93, fieldOf("clase", "domeniu"), domainS, domainD},
    // The qualification's first mention over two lines on both parts.
    {"niv_cal1_s", 64, 93, "niv_cal_d_0", 237, 94, composed(kQualification1), tradeS, tradeD},
    {"niv_cal2_s", 3, 97.5, "niv_cal_d", 105, 102.5, composed(kQualification2), tradeS, tradeD},
    {"sc_abs_s1", 23, 117.5, "sc_abs_d1", 127, 116, composed(kIssuing), inBis("cal4_sc_elib_s"),
     inBis("cal4_sc_elib_d")},
    {"sesiune_s", 7, 129.5, "sesiune_d", 130, 126, fieldOf("cal4", "Sesiune examen"), inBis("cal4 f ses s"),
     inBis("cal4 f ses d")},
    {"an_s", 45, 129.5, "an_d", 184, 126, composed(kExamYear)},
    {"sc_ex_s", 7, 134, "sc_ex2_d", 105, 131, composed(kExamSchool), inBis("cal4 sc ex s"), examD},
    {nullptr, 0, 0, "sc_ex1_d", 204, 108.5, alwaysEmpty, designSize, examD},
    {"loc1_s", 28, 138, "loc1_d", 131, 137, composed(kExamLocality), inBis("cal4 f loc1 s"), inBis("cal4 f loc1 d")},
    {"jud1_s", 22, 141.5, "jud1_d", 210, 137, composed(kExamCounty), inBis("cal4 f jud1 s"), inBis("cal4 f jud1 d")},
    // The declared qualification: the stub's wording of the trade, the body's.
    {"niv_cal_s", 10, 146, "niv_cal1_d", 138, 142, composed(kDeclaredStub), inBis("cal4f_declarat_s"), declaredD,
     true, 0, composed(kDeclared)},
    {nullptr, 0, 0, "niv_cal2_d", 136.5, 152, alwaysEmpty, designSize, declaredD},
    {"spec_s", 31, 150.5, "spec1_d", 137, 146, alwaysEmpty, domainS, domainD},
    {nullptr, 0, 0, "spec2_d", 120.5, 150.5, alwaysEmpty, designSize, domainD},
    {"pres_s", 48, 162.5, "pres_d", 205, 160, composed(kPresident), inBis("cal4 f pres s"), inBis("cal4_f_pres_d")},
    {"nr_s", 12, 163, "nr_d", 110, 160, fieldOf("cal4", "nr inreg")},
    {"an1_s", 33, 167, "an1_d", 143, 165.5, composed(kIssueYear)},
    {"luna_s", 42, 167, "luna_d", 157, 165.5, fieldOf("cal4", "Luna elib")},
    {"zi_s", 68, 167, "zi_d", 186, 165.5, fieldOf("cal4", "Zi elib")},
};

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 18, 103.5, 4.62, true},
     {QStringLiteral("c%1d"), 13, 169.5, 102, 4.9, false},
     fieldOf("elevi", "Cnp")},
};

// Each part has ten numbered boxes and two further items with their own places. The code printed
// is that of the school the student graduated from, not of the issuing school.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 16.5, 66, 6.3, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"),
      14, 68, 0},
     {{QStringLiteral("s%1d"), 10, 120.5, 76, 7.55, false}, QStringLiteral("rod"), QStringLiteral("linia"), 118, 78, 0},
     composed(kFiscalCode)},
};

// The checks name stub labels only: the body's partner is filled from the same source record, so
// one line for each datum is enough. A label renamed in the placements must be renamed here too.
const MissingCheck missing[] = {
    {"nume1_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"loc_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud1_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an_s", "AN EXAMEN"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};
// The stub prints half a millimetre lower than its offset says.
const SideSettings side{"cal4 f cotor", -0.5, "cal4 f left", "cal4 f top", "boldf cal4", 22, 20};

const char* const issueDateLabels[] = {"an1_s", "an1_d", "luna_s", "luna_d", "zi_s", "zi_d"};

// The bars over the domain line of a class without a domain, at their own
// millimetres; the second pair never prints.
struct DomainBar {
    const char* name;
    double left, top;
    bool prints;
    bool stub;  // the stub's bars go up with the stub
};
// linia1 lies 1 mm below the top of spec1_s (89 mm) and linia3 2 mm below that of spec_d (93 mm),
// so a domain label that is moved must take its bar along.
const DomainBar domainBars[] = {{"linia1", 22.5, 90, true, true},
                                {"linia3", 129, 95, true, false},
                                {"linia2", 33, 152.5, false, true},
                                {"linia4", 139, 148, false, false}};

}  // namespace

report::Layout Tcal4f() { return cal4Layout(QStringLiteral("Tcal4f")); }
const SideTable& cal4FrontTable() { return table; }
const SideSettings& cal4FrontSettings() { return side; }

// The four texts start from the trade, and a special case replaces all of them at once. Both
// special cases leave the first line empty and put the whole name on the second.
Cal4Qualification cal4Qualification(const QString& profile, const QString& specialisation, const Trade& trade,
                                    const QString& ourLocality)
{
    // A theological profile prints the class's specialisation as the qualification and falls back
    // to the trade's name when there is none. The declared texts still come from the trade.
    const QString first = sameRo(profile, QStringLiteral("TEOLOGIC")) && !specialisation.isEmpty()
                              ? specialisation
                              : trade.name;
    // The break must be computed from the very text that is split; a position taken from the
    // trade's name would cut a specialisation in the wrong place.
    const TwoLines lines = twoLines(first, TmainTextSplit::Pozitia1_liniuta(first, 6, 3), true);
    Cal4Qualification q{lines.first, lines.second, trade.stubName, trade.name};
    // Two qualifications the blank words its own way, the later one winning.
    const QString teacher = QStringLiteral("ÎNVĂŢĂTOR-EDUCATOARE");
    // The second line keeps the spelling of the trade's row while the declared texts take the
    // literal, so the two may differ in how ş and ţ are written.
    if (sameRo(trade.name, teacher)) q = {QString(), trade.name, teacher, teacher};
    const QString orthodox = QStringLiteral("TEOLOGIE ORTODOXĂ");
    // The locality and the specialisation decide this case, whatever the profile or the trade. The
    // trade then disappears from the front, and both parts declare ADMIS.
    if (sameRo(ourLocality, QStringLiteral("BUZĂU")) && sameRo(specialisation, orthodox))
        q = {QString(), orthodox, QStringLiteral("ADMIS"), QStringLiteral("ADMIS")};
    return q;
}

FillResult CreareCal4f() { return onDataModule(&CreareCal4f); }

FillResult CreareCal4f(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tcal4f(), side, settings);
    BlankFill& fill = front.fill();
    report::Layout& layout = front.layout();

    data::DataSet& student = dm.t_elevi;
    data::DataSet& cls = dm.t_clase;
    data::DataSet& row = dm.t_cal4;
    // These names bind by position. Three of them are schools used in the same way, so a change in
    // the order of the returned members could print one school in another's place without any
    // error.
    const auto [issuing, graduated, exam, trade, commission] = frontPartiesOf(dm, row, ourSchool);

    const QString name = text(student, "Nume elev");
    const TwoLines names = twoLines(name, TmainTextSplit::Pozitia1_liniuta(name, 22, 7), true);
    // The locality rule concerns our own school, so it reads the setting and not the locality of
    // the graduated or the exam school.
    const Cal4Qualification q = cal4Qualification(text(cls, "profil"), text(cls, "specializare"), trade,
                                                  settings.text(QStringLiteral("loc scoala")));

    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &cls)
        .row(QStringLiteral("cal4"), &row)
        .text(kHonorific, honorific(text(student, "Sex"), flag(student, "cas")))
        .text(kNameLine1, names.first)
        .text(kNameLine2, names.second)
        // A school no row has prints nothing, not its separators.
        .text(kIssuing, issuing.found ? composeSchoolText(issuing, settings, cal3IssuingSchoolRules()) : QString())
        .text(kGraduated, graduated.name)
        .text(kLocality, graduated.locality)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kExamYear, twoDigitYear(text(row, "An examen")))
        .text(kExamSchool, exam.name)
        .text(kExamLocality, exam.locality)
        .text(kExamCounty, exam.county)
        .text(kQualification1, q.line1)
        .text(kQualification2, q.line2)
        .text(kDeclaredStub, q.declaredStub)
        .text(kDeclared, q.declared)
        .text(kPresident, commission.president)
        .text(kIssueYear, twoDigitYear(text(row, "An elib")));
    fill.place(table, captions, settings);

    // This is the same field that fills spec1_s and spec_d, which keeps the bars and the printed
    // domain from appearing together.
    const bool noDomain = text(cls, "domeniu").isEmpty();
    for (const DomainBar& b : domainBars) {
        fill.placeBar(QString::fromUtf8(b.name), b.left, b.top, b.stub);
        // Each bar is switched explicitly either way. With a domain all four are off; without one
        // linia1 and linia3 are on, while linia2 and linia4 stay off through their own flag.
        fill.setEnabled(QString::fromUtf8(b.name), b.prints && noDomain);
    }

    // The labels must hold their captions by now, because the table goes along with its
    // missing-data checks. The date labels are passed as a group with the row's "data" flag.
    fill.finishFront(table, side, settings, text(student, "cnpdanu"), flag(row, "data"), issueDateLabels);
    // This blank's scan lies 2 mm left of and 3 mm above the paper's corner.
    report::Item& blank = layout.at(QStringLiteral("QRImage1"));
    // The shift is relative to where the image stands, so it may run only once for each fill: a
    // second run would put it 4 mm left and 6 mm up.
    blank.moveTo(blank.left - 2, blank.top - 3);
    return front.finish();
}

}  // namespace vel::qualification
