/*
 * Prints the front of the ccl3 certificate, which carries five skill levels and an overall one, so
 * the fill does its steps itself instead of calling finishSingleLevel. It reads the five levels,
 * derives the overall caption from them, places the table, treats the dashes skill by skill and
 * then finishes. That order matters: the caption has to exist before placing, and the final check
 * reads the text that placing has put on the layout. The fill without arguments opens the context
 * and calls the other.
 */
#include "R_ccl3f.h"

#include "competence_front.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "printing/blanks.h"

#include <array>

namespace vel::competences {

using namespace printing;
using namespace keys;

namespace {

// Positions in millimetres on the blank: the stub (left) and the body.
const Placement labels[] = {
    {"dl_s", 11.5, 42.5, "dl_d", 118, 59.5, composed(kHonorific)},
    {"an_s", 31, 55, "an_d", 119, 73, fieldOf(kStudentRow, "An abs")},
    {"nume_s", 30, 42.5, "nume_d", 138, 60, fieldOf(kStudentRow, "Nume elev"), inBis("ccl3_nume_s"),
     inDiverse("ccl3_nume")},
    {"durata_s", 10, 55, "durata_d", 232, 67, fieldOf(kDocumentRow, "durata")},
    {"sc_elib_s", 22, 95, "sc_elib_d", 128, 107.5, composed(kIssuing), inBis("ccl3_sc_elib_s"),
     inBis("ccl3_sc_elib_d")},
    // Whole on the stub, over two lines of one size on the body.
    {"sc_org_s", 23, 106, "sc_org_d", 131, 126.5, composed(kOrganising), inBis("ccl3_sc_org_s"),
     inBis("ccl3_sc_org_d"), true, 0, composed(kOrganising1)},
    {nullptr, 0, 0, "sc_org_d1", 107.5, 133, composed(kOrganising2), designSize, inBis("ccl3_sc_org_d")},
    {"sc_abs_s", 7, 59, "sc_abs_d", 138, 72.5, composed(kGraduated), inDiverse("ccl3 sc abs s"),
     inDiverse("ccl3 sc abs d")},
    {"loc1_s", 23, 71.5, "loc1_d", 108, 86.5, composed(kLocality), designSize, inDiverse("ccl3 loc d")},
    {"jud1_s", 17, 75.5, "jud1_d", 187, 86.5, composed(kCounty), inDiverse("ccl3f jud s")},
    {"niv1_s", 58, 122.5, "niv1_d", 235, 126.5, fieldOf(kDocumentRow, "niv1"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"niv2_s", 58, 126.5, "niv2_d", 235, 132.5, fieldOf(kDocumentRow, "niv2"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"niv3_s", 58, 131, "niv3_d", 235, 138.3, fieldOf(kDocumentRow, "niv3"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"niv4_s", 58, 135, "niv4_d", 235, 143.8, fieldOf(kDocumentRow, "niv4"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"niv5_s", 58, 139, "niv5_d", 235, 149.5, fieldOf(kDocumentRow, "niv5"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"moderna_s", 30, 102, "moderna_d", 117, 120, fieldOf(kDocumentRow, "moderna"), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"nivel3_s", 28, 110.5, "nivel3_d", 140, 139, composed(kLevel), inDiverse("ccl3 niv s"),
     inDiverse("ccl3 niv d")},
    {"dir_s", 20, 154, "dir_d", 121, 158.5, composed(kPresident), inBis("ccl3 pres s"), inBis("ccl3 pres d")},
    {"nr_s", 8, 158, "nr_d", 106.5, 160.5, fieldOf(kDocumentRow, "nr inreg")},
    {"an2_s", 35.5, 162, "an2_d", 141, 165, composed(kIssueYear)},
    {"luna_s", 46.5, 162, "luna_d", 154, 165, fieldOf(kDocumentRow, "luna elib")},
    {"zi_s", 68.5, 162, "zi_d", 182, 165, fieldOf(kDocumentRow, "zi elib")},
};

// The personal code takes thirteen boxes on each side, the same step of 5 serving stub and body.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 13.5, 81, 5, true}, {QStringLiteral("c%1d"), 13, 119.5, 94, 5, false},
     fieldOf(kStudentRow, "Cnp")},
};

// The bars at their own places.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 14, 65.5, 6.4, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 11.5,
      66.5, 0.12},
     {{QStringLiteral("s%1d"), 10, 119.5, 80, 7.55, false}, QStringLiteral("rod"), QStringLiteral("linia"), 117.5, 82,
      0.12},
     composed(kFiscalCode)},
};

const SideTable table{labels, boxes, fiscal, {}};

// The setting names are those of ccl3 alone; the fill hands them to the front together with the
// layout.
const SideSettings side{"ccl3 f cotor", 1, "ccl3 f left", "ccl3 f top", "boldf ccl3", 23, 24.5};

// One dash per skill on each side, where the skill's level stands.
constexpr double kStubDashLeft = 63.6, kBodyDashLeft = 241.4;
// Element k belongs to skill k + 1 and follows the top of its level label: 121.5 for niv1_s at
// 122.5, 138 for niv5_s at 139. When a label moves in the table above, its dash must move too.
constexpr double kStubDashTops[5] = {121.5, 125, 129.5, 133.8, 138};
// The body's rows have a different spacing, so they need tops of their own; each lies within half
// a millimetre of its niv label on the body.
constexpr double kBodyDashTops[5] = {126, 132, 138, 144, 149};
constexpr double kStubDashFrame = 4.8, kBodyDashFrame = 5.3;

}  // namespace

report::Layout Tccl3f() { return documentLayout(QStringLiteral("competences"), QStringLiteral("Tccl3f")); }
const SideTable& ccl3FrontTable() { return table; }
const SideSettings& ccl3FrontSettings() { return side; }

FillResult CreareCcl3f()
{
    // Opens the context on the ccl3 table before the global data module is used; both arguments
    // must mean the same certificate.
    const FrontContext ctx = openFrontContext(QStringLiteral("ccl3"), &model::Tdm::t_ccl3);
    return CreareCcl3f(*model::dm, scoala_noastra, ctx);
}

FillResult CreareCcl3f(model::Tdm& dm, const QString& ourSchool, const FrontContext& context)
{
    CompetenceFront front(dm, dm.t_ccl3, ourSchool, context, Tccl3f(), side);
    std::array<QString, 5> skills;
    // The array counts from 0 and the fields from 1, so skills[0] holds niv1. The levels are kept
    // because both the overall level and the dashes need them.
    for (int k = 0; k < 5; ++k) skills[k] = front.rowText(QStringLiteral("niv%1").arg(k + 1).toLatin1().constData());
    // Must come before place: the nivel3 labels take their text from kLevel. The row's own "nivel"
    // goes in beside the five skills, and overallLevel decides the wording.
    front.captions().text(kLevel, overallLevel(skills, front.rowText("nivel")));
    front.place(table);

    for (int k = 0; k < 5; ++k) {
        const QByteArray n = QByteArray::number(k + 1);
        // The names are kept in variables because Dash receives bare pointers into them;
        // temporaries would be gone before front.dashes runs.
        const QByteArray stub = "linie" + n + "_s", body = "linie" + n + "_d";
        // For k = 2 this gives linie3_s at top 129.5 and linie3_d at top 138.
        const Dash dashes[] = {{stub.constData(), kStubDashLeft, kStubDashTops[k], kStubDashFrame},
                               {body.constData(), kBodyDashLeft, kBodyDashTops[k], kBodyDashFrame}};
        const QByteArray levelStub = "niv" + n + "_s", levelBody = "niv" + n + "_d";
        // The call is made for each skill, whether struck out or not, and names the two level
        // labels that the dashes stand for. Only an exact "-" counts; an empty level does not.
        front.dashes(dashes, skills[k] == QLatin1String("-"), {levelStub.constData(), levelBody.constData()});
    }
    // The stub label stands for both sides, since nivel3_s and nivel3_d print the same caption. An
    // empty overall level is reported under this name; the five skill levels are not checked here.
    return front.finish(table, front.layout().at(QStringLiteral("nivel3_s")).text.isEmpty(), "CCL3 : NIVEL");
}

}  // namespace vel::competences
