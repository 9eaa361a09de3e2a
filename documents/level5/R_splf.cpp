/*
 * Describes and fills the front of the certificate, the stub on the left and the body on the
 * right. The constant tables say where each datum stands, from which field or composed caption it
 * comes and which setting gives its font size; CreareSplf gathers the current rows, composes the
 * captions under the same keys and lets the fill place them. A key or table name in the placements
 * therefore has to match one registered in CreareSplf. The fill also updates the global
 * cod_document from the class's level, and the level's caption is made from it.
 */
#include "documents/level5/R_splf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/level5/spl_print.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/text_helpers.h"
#include "printing/text_rules.h"

namespace vel::level5 {

using namespace printing;
using printing::fields::flag;
using printing::fields::text;
using namespace qualification::frontKeys;

namespace {

// Composed captions, by key, beside those both qualification fronts share.
constexpr const char* kLevel = "nivel";
// The two pieces that splLocalityLines returns, for the body; the stub uses the whole locality
// under the shared key kLocality.
constexpr const char* kLocality1 = "localitate rand 1";
constexpr const char* kLocality2 = "localitate rand 2";
// The whole trade name and its two pieces: the stub prints the pieces in the upper place and the
// whole name in the lower one, while the body prints the whole name in both.
constexpr const char* kQualification = "calificare";
constexpr const char* kQualification1 = "calificare rand 1";
constexpr const char* kQualification2 = "calificare rand 2";

// Sizes used by more than one placement are named once, so that the lines of a split text keep the
// same size. They must stay above the placement table, because constants of one file are
// initialised in the order they are written.
const SizeSetting nameS = inDiverse("spl nume s");
const SizeSetting localityD = inDiverse("spl loc f d");
const SizeSetting examD = inDiverse("spl sc ex d");
const SizeSetting tradeS = inDiverse("spl cal s"), tradeD = inDiverse("spl cal d");
const SizeSetting domainS = inDiverse("spl sp s"), domainD = inDiverse("spl sp d");

// Positions in millimetres on the blank, the stub's (left) and the body's.
// A datum the blank has twice on one part takes a row with the other part
// left out; a label the blank keeps empty is written empty.
const Placement labels[] = {
    {"dl_s", 11.5, 52.5, "dl_d", 117.5, 63, composed(kHonorific)},
    // The name over two stub lines, whole on the body.
    {"nume1_s", 27.5, 52, "nume_d", 132, 62.5, composed(kNameLine1), nameS, inDiverse("spl nume d"), true, 0,
     fieldOf("elevi", "Nume elev")},
    {"nume2_s", 1, 56, nullptr, 0, 0, composed(kNameLine2), nameS},
    {"nivel_s", -5, 60, "nivel_d", 150, 68.5, composed(kLevel)},
    {"durata_s", 24.5, 77.5, "durata_d", 116.5, 77.5, alwaysEmpty},
    {"anabs_s", 68, 60, "anabs_d", 244, 68.5, fieldOf("elevi", "An abs")},
    {"sc_abs_s1", 22.5, 117, "sc_abs_d1", 126.5, 120, composed(kIssuing), inBis("cal5_sc_elib_s"),
     inBis("cal5_sc_elib_d")},
    {"sc_abs_s", 4, 64, "sc_abs_d", 109, 74, composed(kGraduated), inDiverse("spl sc abs s"),
     inDiverse("spl sc abs d")},
    // The locality whole on the stub, over two lines on the body.
    {"loc1_s", 25, 77.5, "loc1_d", 219, 81.5, composed(kLocality), inDiverse("spl loc f s"), localityD, true, 0,
     composed(kLocality1)},
    {nullptr, 0, 0, "loc11_d", 119, 87, composed(kLocality2), designSize, localityD},
    {"jud1_s", 15, 81.5, "jud1_d", 200, 87, composed(kCounty), inDiverse("spl jud f s"), inDiverse("spl jud f d")},
    {"forma1_s", 49, 120.5, "forma_d", 174.5, 122, alwaysEmpty},
    {"forma2_s", 8, 124, nullptr, 0, 0, alwaysEmpty},
    {"sesiune_s", 20.5, 130.5, "sesiune_d", 158, 130.5, fieldOf("form", "Sesiune examen"), inDiverse("spl_ses_s"),
     inDiverse("spl_ses_d")},
    {"an1_s", 48, 130.5, "an1_d", 191, 131, composed(kExamYear)},
    {"sc_ex_s", 6, 134.5, "sc_ex2_d", 109, 136, composed(kExamSchool), inDiverse("spl sc ex s"), examD},
    {nullptr, 0, 0, "sc_ex1_d", 185, 139, alwaysEmpty, designSize, examD},
    {"loc2_s", 27, 138.5, "loc2_d", 133, 142, composed(kExamLocality), inDiverse("spl loc2 f s"),
     inDiverse("spl loc2 f d")},
    {"jud2_s", 17, 142.5, "jud2_d", 208, 142, composed(kExamCounty), inDiverse("spl jud2 f s"),
     inDiverse("spl jud2 f d")},
    {"d_s", 78, 141.5, "d_d", 133.5, 143, alwaysEmpty},
    // The qualification after "calificarea profesională": two stub lines,
    // whole on the body; after "fiind declarat": whole on both.
    {"niv_cal_s_sus_0", 46, 90, "niv_cal_d_sus", 150, 98, composed(kQualification1), tradeS, tradeD, true, 0,
     composed(kQualification)},
    {"niv_cal_s_sus", 4, 94, nullptr, 0, 0, composed(kQualification2), tradeS},
    {"niv_cal_s", 7, 147.5, "niv_cal2_d", 133, 147, composed(kQualification), tradeS, tradeD},
    {nullptr, 0, 0, "niv_cal1_d", 213.5, 158, alwaysEmpty, designSize, tradeD},
    // The field of training after "domeniul" and after "în domeniul".
    {"spec_s_sus", 23, 86, "spec_d_sus", 125, 92.5, fieldOf("clase", "domeniu"), domainS, domainD},
    {"spec_s", 25, 155, "spec_d", 132, 152, fieldOf("clase", "domeniu"), domainS, domainD},
    {"pres_s", 44.5, 164, "pres_d", 202.5, 163, composed(kPresident), inBis("cal5f pres s"), inBis("cal5f pres d")},
    {"nr_s", 11, 166, "nr_d", 118, 165.5, fieldOf("form", "nr inreg")},
    {"an2_s", 29, 170, "an2_d", 143, 170.5, composed(kIssueYear)},
    {"luna_s", 42, 170, "luna_d", 158, 170.5, fieldOf("form", "Luna elib")},
    {"zi_s", 71, 170, "zi_d", 185, 170.5, fieldOf("form", "Zi elib")},
};

// The CNP on both parts, a character to a box. The number replaces %1 in the item names, which
// gives c1s to c13s on the stub and c1d to c13d on the body.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 17, 100, 4.7, true},
     {QStringLiteral("c%1d"), 13, 121, 105.5, 4.8, false},
     fieldOf("elevi", "Cnp")},
};

// The fiscal code printed here is that of the school finished, as CreareSplf registers it under
// kFiscalCode, not that of the issuing or the exam school.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 16.5, 71, 6.25, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"),
      14, 72, 0},
     {{QStringLiteral("s%1d"), 10, 121, 81.5, 7.45, false}, QStringLiteral("rod"), QStringLiteral("linia"),
      117.5, 83.5, 0},
     composed(kFiscalCode)},
};

// Pairs an item with the words that name its datum to the user. The items are all on the stub,
// where the locality and the lower qualification stand whole. The body's loc1_d would not do for
// the locality, since splLocalityLines can leave that first line empty on purpose. Renaming an
// item in the placements means renaming it here.
const MissingCheck missing[] = {
    {"nume1_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"anabs_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"loc2_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud2_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"spec_s", "Clase : DOMENIU"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"nivel_s", "NIVEL"},
    {"niv_cal_s", "Clase : CALIFICARE PROFESIONALA"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an1_s", "AN EXAMEN"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

// Joins the four tables into the one description that the fill, the closing step and splFrontTable
// share, so that they work from the same items.
const SideTable table{labels, boxes, fiscal, missing};
// The stub prints a millimetre higher than its offset says.
const SideSettings side{"spl f cotor", 1, "spl f left", "spl f top", "boldfata spl", 23.5, 21.5};

}  // namespace

report::Layout Tsplf() { return splLayout(QStringLiteral("Tsplf")); }
const SideTable& splFrontTable() { return table; }
const SideSettings& splFrontSettings() { return side; }

// Only the two post-secondary codes have a wording; for any other code, "c5" included, the level
// is printed empty.
QString splLevelText(const QString& code)
{
    if (code == QLatin1String("pl")) return QStringLiteral("ÎNVĂŢĂMÂNTUL POSTLICEAL");
    if (code == QLatin1String("sm")) return QStringLiteral("ŞCOALA DE MAIŞTRI");
    return {};
}

// A level other than these two leaves the code as it was, so the result depends on what the caller
// passes as current.
QString splCodeForLevel(const QString& level, const QString& current)
{
    if (sameRo(level, QStringLiteral("SPL"))) return QStringLiteral("pl");
    if (sameRo(level, QStringLiteral("SM"))) return QStringLiteral("sm");
    return current;
}

SplLocalityLines splLocalityLines(const QString& locality)
{
    // The one locality the blank wants whole on the second line.
    if (sameRo(locality, QStringLiteral("TÂRGU MUREŞ"))) return {QString(), locality};
    // The position is counted in the locality itself, so the same text has to go to both calls;
    // the two pieces then fill loc1_d and loc11_d.
    const TwoLines l = twoLines(locality, TmainTextSplit::Pozitia1(locality, 10, 2.5));
    return {l.first, l.second};
}

// The form without arguments passes the overload below to onDataModule, which supplies the data
// module and our school.
FillResult CreareSplf() { return qualification::onDataModule(&CreareSplf); }

// Reads the rows the cursors stand on and moves on in a fixed order: values, then the level code,
// then captions, then placing, then the closing step. It changes the global cod_document, and that
// change outlasts the call.
FillResult CreareSplf(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tsplf(), side, settings);
    // A reference into front, not a fill of its own: what is placed through it is what finishFront
    // returns at the end.
    BlankFill& fill = front.fill();

    data::DataSet& student = dm.t_elevi;
    data::DataSet& cls = dm.t_clase;
    data::DataSet& row = dm.t_form;
    using qualification::schoolOfRow;
    // Three separate lookups, each by its own code column of the row, because a student may finish
    // at one school, sit the exam at another and get the certificate from a third.
    const School issuing = schoolOfRow(dm, row, "cod scoala elib", ourSchool);
    const School graduated = schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    const School exam = schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    const Commission commission = commissionOf(row, dm.t_comisii);
    const Trade trade = tradeOf(cls, dm.t_meserii);

    // Must come before the captions, since kLevel is made from the new code. A class of level
    // "SPL" sets "pl", which prints "ÎNVĂŢĂMÂNTUL POSTLICEAL"; a class of another level keeps the
    // code already there.
    cod_document = splCodeForLevel(text(cls, "nivel"), cod_document);

    const QString name = text(student, "Nume elev");
    // Only the stub uses the two pieces; the body takes the whole name straight from the student's
    // row.
    const TwoLines names = twoLines(name, TmainTextSplit::Pozitia(name, 10));
    const SplLocalityLines locality = splLocalityLines(graduated.locality);
    // Split with a different last argument than the locality, so the two calls are not
    // interchangeable.
    const TwoLines tradeLines = twoLines(trade.name, TmainTextSplit::Pozitia1(trade.name, 10, 3.3));
    // A school no row has prints nothing, not its separators or the law.
    QString examText = exam.name;
    if (exam.found && settings.flag(QStringLiteral("conform"))) examText += QStringLiteral(" CONF. LEGII 71/1995");

    // The row names "elevi", "clase" and "form" are those the placements give to fieldOf, and the
    // text keys those they give to composed. The data sets are passed as pointers, so they should
    // stay on their rows until the captions have been placed. Years go in with two digits for the
    // exam and the issue, while the year of graduation comes unshortened from the student's row.
    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &cls)
        .row(QStringLiteral("form"), &row)
        .text(kHonorific, honorific(text(student, "Sex"), flag(student, "cas")))
        .text(kNameLine1, names.first)
        .text(kNameLine2, names.second)
        .text(kLevel, splLevelText(cod_document))
        .text(kIssuing, issuing.found ? composeSchoolText(issuing, settings, qualification::cal3IssuingSchoolRules())
                                      : QString())
        .text(kGraduated, graduated.name)
        .text(kLocality, graduated.locality)
        .text(kLocality1, locality.first)
        .text(kLocality2, locality.second)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kExamYear, twoDigitYear(text(row, "An examen")))
        .text(kExamSchool, examText)
        .text(kExamLocality, exam.locality)
        .text(kExamCounty, exam.county)
        .text(kQualification, trade.name)
        .text(kQualification1, tradeLines.first)
        .text(kQualification2, tradeLines.second)
        .text(kPresident, commission.president)
        .text(kIssueYear, twoDigitYear(text(row, "An elib")));
    // Writes the captions into the items of the table with the font sizes from the settings; it
    // has to precede finishFront, which gives the finished result away.
    fill.place(table, captions, settings);

    // The closing step gets the same table and side settings as the fill, plus two choices: the
    // student's own "cnpdanu" field and the issue-date tick read from the row.
    return front.finishFront(table, side, settings, text(student, "cnpdanu"), splTicks(row).issueDate);
}

}  // namespace vel::level5
