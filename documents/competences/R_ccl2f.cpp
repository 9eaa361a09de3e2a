/*
 * Prints the front of the ccl2 certificate on stub and body from constant tables of places and
 * sources, among them the language read from the document row. The fill without arguments opens a
 * context for the ccl2 table and hands it on together with the global data module and school name.
 * The other fill builds the front over a new layout, and finishSingleLevel places the texts and
 * settles the level and its dashes.
 */
#include "R_ccl2f.h"

#include "competence_front.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "printing/blanks.h"

namespace vel::competences {

using namespace printing;
using namespace keys;

namespace {

// The stub prints kOrganising, while the last source of the sc_org_s entry replaces it on the body
// with kOrganising1. The entry with a null stub name adds only a body label, sc_org_d1, for
// kOrganising2. Both body lines name the setting ccl2_sc_org_d, and this must stay so or their
// sizes could differ.
const Placement labels[] = {
    {"dl_s", 13, 48.5, "dl_d", 120, 71.5, composed(kHonorific)},
    {"an_s", 33, 60, "an_d", 115, 84, fieldOf(kStudentRow, "An abs")},
    {"nume_s", 31, 48.5, "nume_d", 140, 71, fieldOf(kStudentRow, "Nume elev"), inBis("ccl2_nume_s"),
     inDiverse("ccl2_nume")},
    {"durata_s", 11.5, 60, "durata_d", 222, 77.5, fieldOf(kDocumentRow, "durata")},
    {"sc_elib_s", 22, 119, "sc_elib_d", 128, 125, composed(kIssuing), inBis("ccl2_sc_elib_s"),
     inBis("ccl2_sc_elib_d")},
    // Whole on the stub, over two lines of one size on the body.
    {"sc_org_s", 21, 133.5, "sc_org_d", 207, 137.5, composed(kOrganising), inBis("ccl2_sc_org_s"),
     inBis("ccl2_sc_org_d"), true, 0, composed(kOrganising1)},
    {nullptr, 0, 0, "sc_org_d1", 108, 143, composed(kOrganising2), designSize, inBis("ccl2_sc_org_d")},
    {"sc_abs_s", 6, 64.5, "sc_abs_d", 141, 84, composed(kGraduated), inDiverse("ccl2 sc abs s"),
     inDiverse("ccl2 sc abs d")},
    {"loc1_s", 25, 76.5, "loc1_d", 108, 97.5, composed(kLocality), designSize, inDiverse("ccl2 loc d")},
    {"jud1_s", 17, 80.5, "jud1_d", 182, 97, composed(kCounty), inDiverse("ccl2f jud s")},
    {"limba_s", 57, 129, "limba_d", 137, 137.5, fieldOf(kDocumentRow, "materna")},
    {"nivel_s", 32, 137.5, "nivel_d", 217, 144, composed(kLevel), inDiverse("ccl2 niv s"),
     inDiverse("ccl2 niv d")},
    {"dir_s", 25, 152, "dir_d", 125, 160, composed(kPresident), inBis("ccl2 pres s"), inBis("ccl2 pres d")},
    {"nr_s", 12, 159.5, "nr_d", 117, 167.5, fieldOf(kDocumentRow, "nr inreg")},
    {"an2_s", 32, 163, "an2_d", 142, 171.5, composed(kIssueYear)},
    {"luna_s", 44, 163, "luna_d", 156, 171.5, fieldOf(kDocumentRow, "luna elib")},
    {"zi_s", 71, 163, "zi_d", 182, 171.5, fieldOf(kDocumentRow, "zi elib")},
};

// Stub and body have steps of their own, 4.72 and 4.9, because the boxes printed on the two parts
// differ in width.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 17.5, 87, 4.72, true}, {QStringLiteral("c%1d"), 13, 122, 106.5, 4.9, false},
     fieldOf(kStudentRow, "Cnp")},
};

// The body's bar reaches 0.11 of a box further than the empty boxes.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 16.5, 71.5, 6.3, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 14.5,
      72.5, 0},
     {{QStringLiteral("s%1d"), 10, 122, 91, 7.4, false}, QStringLiteral("rod"), QStringLiteral("linia"), 118.5, 93,
      -0.11},
     composed(kFiscalCode)},
};

const SideTable table{labels, boxes, fiscal, {}};

// Changing one of these names detaches the front from the value stored under it.
const SideSettings side{"ccl2 f cotor", 1, "ccl2 f left", "ccl2 f top", "boldf ccl2", 21.5, 22};

// The dashes follow the level label, not the language beside it: linie2 at left 219 and top 142
// lies by nivel_d at 217 and 144.
const Dash dashes[] = {{"linie1", 44, 135, 6.6}, {"linie2", 219, 142, 6.6}};

}  // namespace

report::Layout Tccl2f() { return documentLayout(QStringLiteral("competences"), QStringLiteral("Tccl2f")); }
const SideTable& ccl2FrontTable() { return table; }
const SideSettings& ccl2FrontSettings() { return side; }

FillResult CreareCcl2f()
{
    // The string and the member pointer both choose ccl2 and have to be changed together.
    const FrontContext ctx = openFrontContext(QStringLiteral("ccl2"), &model::Tdm::t_ccl2);
    return CreareCcl2f(*model::dm, scoala_noastra, ctx);
}

FillResult CreareCcl2f(model::Tdm& dm, const QString& ourSchool, const FrontContext& context)
{
    // Tccl2f() loads a layout for this call alone, so texts from an earlier fill cannot remain in
    // it.
    CompetenceFront front(dm, dm.t_ccl2, ourSchool, context, Tccl2f(), side);
    // The field name must be the row's own nivel2; the other single-level fronts read nivel1 and
    // nivel4.
    return finishSingleLevel(front, table, {"nivel2", userLevelText, "Clase : NIVEL"}, dashes);
}

}  // namespace vel::competences
