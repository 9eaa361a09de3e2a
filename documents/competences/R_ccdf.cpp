/*
 * Prints the student's, the school's and the document's data on the stub and the body of the
 * digital certificate's front. Constant tables say where each text stands and which field or
 * composed caption it comes from, and the accessors hand out the same tables that the fill uses.
 * The fill without arguments opens a context and passes it on; the other one builds the front over
 * a new layout and leaves the rest to finishSingleLevel.
 */
#include "R_ccdf.h"

#include "competence_front.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "printing/blanks.h"

namespace vel::competences {

using namespace printing;
using namespace keys;

namespace {

// Each entry gives the stub label with its left and top, the body label with its own, the source
// of the text, and optionally the size settings of stub and body. A lone setting is the stub's, as
// for jud1; loc1 has designSize first so that its setting reaches the body.
const Placement labels[] = {
    {"dl_s", 14, 48.5, "dl_d", 121.5, 70, composed(kHonorific)},
    {"an_s", 34, 60.5, "an_d", 121, 82, fieldOf(kStudentRow, "An abs")},
    {"nume_s", 32, 47.5, "nume_d", 144, 68, fieldOf(kStudentRow, "Nume elev"), inBis("ccd_nume_s"),
     inDiverse("ccd_nume")},
    {"durata_s", 14, 60.5, "durata_d", 234.5, 76, fieldOf(kDocumentRow, "durata")},
    {"sc_elib_s", 20, 113, "sc_elib_d", 131, 121.5, composed(kIssuing), inBis("ccd_sc_elib_s"),
     inBis("ccd_sc_elib_d")},
    {"sc_org_s", 24, 124, "sc_org_d", 128, 133.5, composed(kOrganising), inBis("ccd_sc_org_s"),
     inBis("ccd_sc_org_d")},
    {"sc_abs_s", 7, 64.5, "sc_abs_d", 141, 82.5, composed(kGraduated), inDiverse("ccd sc abs s"),
     inDiverse("ccd sc abs d")},
    {"loc1_s", 25, 76, "loc1_d", 112, 96, composed(kLocality), designSize, inDiverse("ccd loc d")},
    {"jud1_s", 17, 80, "jud1_d", 182, 95.5, composed(kCounty), inDiverse("ccdf jud s")},
    {"nivel_s", 55, 130, "nivel_d", 165, 140.5, composed(kLevel), inDiverse("ccd niv s"), inDiverse("ccd niv d")},
    {"puncte_s", 23, 130, "puncte_d", 132, 140.5, fieldOf(kDocumentRow, "puncte"), inDiverse("ccd niv s"),
     inDiverse("ccd niv d")},
    {"dir_s", 27, 150, "dir_d", 125, 160, composed(kPresident), inBis("ccd pres s"), inBis("ccd pres d")},
    {"nr_s", 13, 160, "nr_d", 105, 164, fieldOf(kDocumentRow, "nr inreg")},
    {"an2_s", 39, 164, "an2_d", 144, 168, composed(kIssueYear)},
    {"luna_s", 51, 164.5, "luna_d", 157, 168, fieldOf(kDocumentRow, "luna elib")},
    {"zi_s", 73, 164, "zi_d", 185, 168, fieldOf(kDocumentRow, "zi elib")},
};

// The personal code goes one character to a box, thirteen on each side; %1 in the names stands for
// the box number.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 17.5, 86, 4.9, true}, {QStringLiteral("c%1d"), 13, 123, 105, 4.97, false},
     fieldOf(kStudentRow, "Cnp")},
};

// The bars cover whole boxes.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 16.5, 70, 6.35, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 15, 71,
      0},
     {{QStringLiteral("s%1d"), 10, 123, 90.5, 7.4, false}, QStringLiteral("rod"), QStringLiteral("linia"), 120, 92.5,
      0},
     composed(kFiscalCode)},
};

const SideTable table{labels, boxes, fiscal, {}};

// These are the setting names of this certificate, apart from those of the other fronts, so
// adjusting one blank leaves the others alone.
const SideSettings side{"ccd f cotor", 1, "ccd f left", "ccd f top", "boldf ccd4", 21, 23};

// The first dash belongs to the stub and the second to the body, each near its level label: linie1
// at left 64.5 against nivel_s at 55.
const Dash dashes[] = {{"linie1", 64.5, 127, 6.6}, {"linie2", 205, 139, 6.6}};

// This blank's stub labels stand half a millimetre left of their scaled
// place; its boxes do not.
constexpr double kStubLabelShift = -0.5;

}  // namespace

report::Layout Tccdf() { return documentLayout(QStringLiteral("competences"), QStringLiteral("Tccdf")); }
const SideTable& ccdFrontTable() { return table; }
const SideSettings& ccdFrontSettings() { return side; }

FillResult CreareCcdf()
{
    // The code string and the table member must name the same certificate; the compiler does not
    // tie them together. The global data module is dereferenced next, so it must exist by now.
    const FrontContext ctx = openFrontContext(QStringLiteral("ccd"), &model::Tdm::t_ccd);
    return CreareCcdf(*model::dm, scoala_noastra, ctx);
}

FillResult CreareCcdf(model::Tdm& dm, const QString& ourSchool, const FrontContext& context)
{
    // The table passed here must be the ccd one, since the kDocumentRow entries above name its
    // fields.
    CompetenceFront front(dm, dm.t_ccd, ourSchool, context, Tccdf(), side);
    // The printed text is never empty ("UTILIZATOR " alone), so the stored
    // level is what is asked for: a blank must not go out without a level.
    return finishSingleLevel(front, table, {"nivel4", digitalLevelText, "CCD : NIVEL"}, dashes, kStubLabelShift);
}

}  // namespace vel::competences
