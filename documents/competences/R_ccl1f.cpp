/*
 * Prints the front of the ccl1 certificate, stub and body together, from constant tables of label
 * places and text sources. The fill without arguments opens the context for the ccl1 table and
 * calls the fill with arguments, which builds a CompetenceFront on a new layout. finishSingleLevel
 * then completes it with the table, the level and the dashes. The accessors return references to
 * these same constants, so their callers see the places that are printed.
 */
#include "R_ccl1f.h"

#include "competence_front.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "printing/blanks.h"

namespace vel::competences {

using namespace printing;
using namespace keys;

namespace {

// The stub stands on the left, so each label ending in _s has a smaller left than its _d partner;
// both print the same source. The fields are positional, so loc1 needs designSize to skip the
// stub's size setting, while jud1 stops after the stub's and gives none for the body.
const Placement labels[] = {
    {"dl_s", 10, 50, "dl_d", 116, 64.5, composed(kHonorific)},
    {"an_s", 31, 62, "an_d", 114.5, 78.5, fieldOf(kStudentRow, "An abs")},
    {"nume_s", 28, 49.5, "nume_d", 135, 64.5, fieldOf(kStudentRow, "Nume elev"), inBis("ccl1_nume_s"),
     inDiverse("ccl1_nume")},
    {"durata_s", 8.5, 62, "durata_d", 231, 72, fieldOf(kDocumentRow, "durata")},
    {"sc_abs_s", 7, 66, "sc_abs_d", 135, 78.5, composed(kGraduated), inDiverse("ccl1 sc abs s"),
     inDiverse("ccl1 sc abs d")},
    {"sc_elib_s", 18, 118.5, "sc_elib_d", 126, 119.5, composed(kIssuing), inBis("ccl1_sc_elib_s"),
     inBis("ccl1_sc_elib_d")},
    {"sc_org_s", 19, 133, "sc_org_d", 172, 132.5, composed(kOrganising), inBis("ccl1_sc_org_s"),
     inBis("ccl1 sc org d")},
    {"loc1_s", 22, 78, "loc1_d", 105, 92, composed(kLocality), designSize, inDiverse("ccl1 loc d")},
    {"jud1_s", 14, 82, "jud1_d", 172, 91.5, composed(kCounty), inDiverse("ccl1f jud s")},
    {"nivel_s", 27, 138.5, "nivel_d", 145, 138.5, composed(kLevel), inDiverse("ccl1 niv s"),
     inDiverse("ccl1 niv d")},
    {"dir_s", 25, 153.5, "dir_d", 120.5, 157, composed(kPresident), inBis("ccl1 pres s"), inBis("ccl1 pres d")},
    {"nr_s", 12, 157.5, "nr_d", 105, 160.5, fieldOf(kDocumentRow, "nr inreg")},
    {"an2_s", 35.5, 161, "an2_d", 138, 164, composed(kIssueYear)},
    {"luna_s", 45.5, 161, "luna_d", 150, 164, fieldOf(kDocumentRow, "luna elib")},
    {"zi_s", 69, 161, "zi_d", 181, 164, fieldOf(kDocumentRow, "zi elib")},
};

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 13, 89, 5, true}, {QStringLiteral("c%1d"), 13, 117.4, 99, 5.05, false},
     fieldOf(kStudentRow, "Cnp")},
};

// The last figure of each bar is a share of a box: 0.12 on the stub and 0.1 on the body hold the
// bar short, where 0 would cover whole boxes.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 12.5, 72, 6.4, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 10.5,
      73, 0.12},
     {{QStringLiteral("s%1d"), 10, 117, 85.5, 7.55, false}, QStringLiteral("rod"), QStringLiteral("linia"), 114.5, 87,
      0.1},
     composed(kFiscalCode)},
};

const SideTable table{labels, boxes, fiscal, {}};

const SideSettings side{"ccl1 f cotor", 1, "ccl1 f left", "ccl1 f top", "boldf ccl1", 25.5, 22};

// Both dashes are placed for the one level: linie1 on the stub by nivel_s, linie2 on the body by
// nivel_d.
const Dash dashes[] = {{"linie1", 43, 132, 6.6}, {"linie2", 207, 138, 6.6}};

}  // namespace

report::Layout Tccl1f() { return documentLayout(QStringLiteral("competences"), QStringLiteral("Tccl1f")); }
const SideTable& ccl1FrontTable() { return table; }
const SideSettings& ccl1FrontSettings() { return side; }

FillResult CreareCcl1f()
{
    // The context is opened before the fill, which takes it ready made; a caller of the other
    // overload has to bring its own.
    const FrontContext ctx = openFrontContext(QStringLiteral("ccl1"), &model::Tdm::t_ccl1);
    return CreareCcl1f(*model::dm, scoala_noastra, ctx);
}

FillResult CreareCcl1f(model::Tdm& dm, const QString& ourSchool, const FrontContext& context)
{
    CompetenceFront front(dm, dm.t_ccl1, ourSchool, context, Tccl1f(), side);
    // The level is read from the row's field nivel1, worded by userLevelText and reported under
    // the last name when it is missing. No stub shift is given, so the default of
    // finishSingleLevel applies.
    return finishSingleLevel(front, table, {"nivel1", userLevelText, "Clase : NIVEL"}, dashes);
}

}  // namespace vel::competences
