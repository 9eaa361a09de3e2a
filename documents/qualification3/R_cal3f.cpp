/*
 * Fills the front of the certificate from tables that say where each item stands, which caption it
 * takes and which empty items are reported. CreareCal3f() collects the data of the current rows,
 * registers them in a CaptionSource under the names the tables use, and lets place() write the
 * stub and the body together. The steps that follow work on the placed layout: the empty field
 * line, the finishing of the side and the shift of the scanned blank. The layout is reached
 * through the SideFill, whose finish() gives the result and so comes last.
 */
#include "R_cal3f.h"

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
constexpr const char* kTrade = "meserie";
// The stub has its own wording of the trade, used whole in one place and over two lines in
// another; the body prints kTrade.
constexpr const char* kTradeStub = "meserie cotor";
constexpr const char* kTradeLine1 = "meserie cotor rand 1";
constexpr const char* kTradeLine2 = "meserie cotor rand 2";

// Sizes used by more than one label, S for the stub and D for the body. They have to be defined
// above the labels array, since objects in one source file are initialised from top to bottom and
// the array takes their values.
const SizeSetting nameS = inDiverse("cla3 nume s"), nameD = inDiverse("cla3 nume d");
const SizeSetting graduatedS = inDiverse("cal3 sc abs s"), graduatedD = inDiverse("cal3 sc abs d");
const SizeSetting localityD = inBis("cal3 f loc d");
const SizeSetting examS = inDiverse("cal3 sc ex s"), examD = inDiverse("cal3 sc ex d");
const SizeSetting tradeS = inDiverse("cal3 mes s"), tradeD = inDiverse("cal3 mes d");
const SizeSetting domainS = inDiverse("cal3 dom s"), domainD = inDiverse("cal3 dom d");

// Positions in millimetres on the blank, the stub's (left) and the body's.
// A datum the blank has twice on one part takes a row with the other part
// left out; a label the blank keeps empty is written empty.
const Placement labels[] = {
    {"dl_s", 13.5, 50, "dl_d", 119.5, 61.5, composed(kHonorific)},
    // The name over two stub lines, whole on the body.
    {"nume1_s", 30, 50, "nume_d", 133, 61, composed(kNameLine1), nameS, nameD, true, 0, fieldOf("elevi", "Nume elev")},
    {"nume2_s", 0, 54.5, nullptr, 0, 0, composed(kNameLine2), nameS},
    {"absolvit_s", 7, 59, "absolvit_d", 140, 66, fieldOf("elevi", "absolvit lic"), inDiverse("cal3 ciclul s"),
     inDiverse("cal3 ciclul d")},
    {"an2_s", 67, 58.5, "an2_d", 246, 66, fieldOf("elevi", "An abs")},
    {"sc_abs_s1", 25.5, 113.5, "sc_abs_d1", 128.6, 115, composed(kIssuing), inBis("cal3_sc_elib_s"),
     inBis("cal3_sc_elib_d")},
    {"sc_abs1_s", 15, 62.5, "sc_abs_d", 117.5, 71.5, composed(kGraduated), graduatedS, graduatedD},
    {"sc_abs2_s", 9, 59, nullptr, 0, 0, alwaysEmpty, graduatedS},
    {"loc_s", 32, 75, "loca2_d", 113, 85, composed(kLocality), inBis("cal3 f loc s"), localityD},
    {nullptr, 0, 0, "loca1_d", 216, 80, alwaysEmpty, designSize, localityD},
    {"jud_s", 21, 79, "jud_d", 230, 85, composed(kCounty), inBis("cal3 f jud s"), inBis("cal3 f jud d")},
    {"sesiune_s", 24, 125.5, "sesiune_d", 160, 126, fieldOf("cal3", "Sesiune examen"), inBis("cal3 f ses s"),
     inBis("cal3 f ses d")},
    {"an_s", 44.5, 125.5, "an_d", 188, 126, composed(kExamYear)},
    {"sc_ex_s", 13, 130, "sc_ex2_d", 114, 132, composed(kExamSchool), examS, examD},
    {nullptr, 0, 0, "sc_ex1_d", 226, 125.5, alwaysEmpty, designSize, examD},
    {"loc1_s", 32, 134, "loc1_d", 136, 137.5, composed(kExamLocality), inBis("cal3 f loc1 s"), inBis("cal3 f loc1 d")},
    {"jud1_s", 22, 138, "jud1_d", 211.5, 137, composed(kExamCounty), inBis("cal3 f jud1 s"), inBis("cal3 f jud1 d")},
    // The qualification: the stub's own wording over two lines, then whole.
    {"niv_cal1_s", 51, 87.5, "niv_cal_d", 155, 96, composed(kTradeLine1), tradeS, tradeD, true, 0, composed(kTrade)},
    {"niv_cal2_s", 7, 91.5, nullptr, 0, 0, composed(kTradeLine2), tradeS},
    {"niv_cal_s", 12, 142.5, "niv_cal1_d", 132, 143, composed(kTradeStub), tradeS, tradeD, true, 0, composed(kTrade)},
    {nullptr, 0, 0, "niv_cal2_d", 134, 148.5, alwaysEmpty, designSize, tradeD},
    {"spec1_s", 24.5, 83.5, "spec_d", 127, 90, fieldOf("clase", "domeniu"), domainS, domainD},
    {"spec_s", 29, 150.5, "spec1_d", 130, 149, fieldOf("clase", "domeniu"), domainS, domainD},
    {nullptr, 0, 0, "spec2_d", 113.5, 153.5, alwaysEmpty, designSize, domainD},
    {"pres_s", 51, 159, "pres_d", 205, 162, composed(kPresident), inBis("cal3 pres s"), inBis("cal3 pres d")},
    {"nr_s", 13.5, 162.5, "nr_d", 115, 162.5, fieldOf("cal3", "nr inreg")},
    {"an1_s", 35, 166.5, "an1_d", 145.5, 168.5, composed(kIssueYear)},
    {"luna_s", 45, 166.5, "luna_d", 160, 168.5, fieldOf("cal3", "Luna elib")},
    {"zi_s", 71, 166.5, "zi_d", 189.5, 168.5, fieldOf("cal3", "Zi elib")},
};

// %1 stands for the box number, so the stub's boxes start at c1s, the name the missing check uses.
// There are 13 of them because a CNP has 13 digits.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 19.5, 97.7, 4.67, true},
     {QStringLiteral("c%1d"), 13, 123.5, 103.5, 4.83, false},
     fieldOf("elevi", "Cnp")},
};

// The fiscal code is that of the school graduated from, not of the issuing or the exam school.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 18, 69, 6.35, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"),
      16.5, 71, 0.12},
     {{QStringLiteral("s%1d"), 10, 122.5, 79.5, 7.55, false}, QStringLiteral("rod"), QStringLiteral("linia"),
      120.5, 81.5, 0.1},
     composed(kFiscalCode)},
};

// Only stub items are named, because the body takes the same data and a second check would report
// each gap twice. The names have to match those in labels and boxes. An empty fiscal code or
// issuing school is not in the list.
const MissingCheck missing[] = {
    {"nume1_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"loc_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud1_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an_s", "AN EXAMEN"},
    {"spec_s", "Clase : CALIFICARE PROFESIONALA"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};
// The front has its own offset keys, with f in their names where the back's have v, so each side
// is calibrated separately.
const SideSettings side{"cal3 f cotor", 0, "cal3 f left", "cal3 f top", "boldf cal3", 20, 23.5};

// The issue date: year, month and day, on both parts.
const char* const issueDateLabels[] = {"an1_s", "an1_d", "luna_s", "luna_d", "zi_s", "zi_d"};

}  // namespace

report::Layout Tcal3f() { return cal3Layout(QStringLiteral("Tcal3f")); }
const SideTable& cal3FrontTable() { return table; }
const SideSettings& cal3FrontSettings() { return side; }

// The name has two overloads; the parameter type of onDataModule() selects the one that takes the
// data module and the school.
FillResult CreareCal3f() { return onDataModule(&CreareCal3f); }

FillResult CreareCal3f(model::Tdm& dm, const QString& ourSchool)
{
    // Both settings records are needed, since the size keys are divided between them: inDiverse
    // keys and inBis keys.
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tcal3f(), side, settings);
    // Both references lead into front, so they must not be used beyond its lifetime.
    BlankFill& fill = front.fill();
    report::Layout& layout = front.layout();

    data::DataSet& student = dm.t_elevi;
    data::DataSet& row = dm.t_cal3;
    // The names are bound by position. The schools come in the order issuing, graduated, exam, and
    // exchanging two of them would still compile but print the wrong school.
    const auto [issuing, graduated, exam, trade, commission] = frontPartiesOf(dm, row, ourSchool);

    const QString name = text(student, "Nume elev");
    // Only the stub uses the two halves; the body takes the whole name straight from the student's
    // row.
    const auto [name1, name2] = twoLines(name, TmainTextSplit::Pozitia(name, 25));
    // The split works on the stub's wording, so these two lines carry the same text that niv_cal_s
    // prints whole.
    const auto [trade1, trade2] = twoLines(trade.stubName, TmainTextSplit::Pozitia1(trade.stubName, 25, 3));

    // The names given to row() answer the fieldOf() entries of the tables and the keys given to
    // text() answer the composed() ones. A new table entry therefore needs its row or text
    // registered here as well.
    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &dm.t_clase)
        .row(QStringLiteral("cal3"), &row)
        .text(kHonorific, honorific(text(student, "Sex"), flag(student, "cas")))
        .text(kNameLine1, name1)
        .text(kNameLine2, name2)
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
        .text(kTrade, trade.name)
        .text(kTradeStub, trade.stubName)
        .text(kTradeLine1, trade1)
        .text(kTradeLine2, trade2)
        .text(kPresident, commission.president)
        .text(kIssueYear, twoDigitYear(text(row, "An elib")));
    // All captions have to be registered by now, because the labels, the boxes and the fiscal code
    // take their text from them in this call.
    fill.place(table, captions, settings);

    // The field line of the blank stays where the design has it, empty.
    fill.write(QStringLiteral("filiera_s"), QString());
    // The body's item still gets its size from "cal3 filf", the setting behind the "Filiera" row
    // of the form's font list; the stub's has no such setting.
    fill.write(QStringLiteral("filiera_d"), QString(), fontSizeOf(settings, inDiverse("cal3 filf")));

    // This comes after the last label is written, because the table it receives also carries the
    // missing checks. The six date labels go in together with the row's "data" flag.
    fill.finishFront(table, side, settings, text(student, "cnpdanu"), flag(row, "data"), issueDateLabels);
    // This blank's scan lies 1.5 mm left of and 1 mm above the paper's corner.
    report::Item& blank = layout.at(QStringLiteral("QRImage1"));
    // The shift is relative to where the image stands, so it must be applied once per fill: from
    // 0, 0 it goes to -1.5, -1, and a second run would take it to -3, -2.
    blank.moveTo(blank.left - 1.5, blank.top - 1);
    return front.finish();
}

}  // namespace vel::qualification
