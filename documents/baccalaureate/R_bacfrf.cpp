/*
 * Supplies the places, sizes and list of required fields of the French bilingual front and leaves
 * the filling itself to fillFront. The caption keys and item names are those which that fill
 * writes and corrects, so the tables here must keep them. Control runs from the call without
 * arguments, which gathers the program's shared data, through the one with arguments to the common
 * fill. No document code is tested on the way.
 */
#include "R_bacfrf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/report/errors.h"

namespace vel::documents::baccalaureate {

using namespace printing;

namespace {

// The captions are the standard front's, by the same keys.
using namespace detail::front_captions;

// Positions in millimetres on the French bilingual blank; its localities and
// counties keep their design sizes.
const Placement labels[] = {
    {"dl_s", 10.5, 60.5, "dl_d", 120.5, 64, composed(kHonorific)},
    {"abs_s", 19.2, 67.5, "abs_d", 127, 71, composed(kEnding)},
    {"nume_s", 29, 60.5, "nume_d", 137.5, 62.5, fieldOf("elevi", "Nume elev"), inDiverse("bac nume s"),
     inDiverse("nume bac f")},
    {"sc_abs_s", 26, 69, "sc_abs_d", 141, 70, composed(kGraduated), inDiverse("B sc abs s"), inDiverse("B sc abs d")},
    {"sc_abs_s1", 20.6, 130, "sc_abs_d1", 129.6, 127.5, composed(kIssuing), inBis("bac_sc_elib_s"),
     inBis("bac_sc_elib_d")},
    {"loc1_s", 22, 86, "loc1_d", 221, 78, composed(kLocality)},
    {"jud1_s", 18, 90, "jud1_d", 183, 84, composed(kCounty)},
    {"filiera_s", 3, 94, "filiera_d", 123, 90, fieldOf("clase", "Filiera"), inDiverse("B fil s"), inDiverse("B fil d")},
    {"profil_s", 43, 93.5, "profil_d", 210, 90, fieldOf("clase", "Profil"), inDiverse("B pr s"), inDiverse("B pr d")},
    {"spec_s", 23, 97.5, "spec_d", 135, 96.5, fieldOf("clase", "Specializare"), inDiverse("B sp s"),
     inDiverse("B sp d")},
    {"an_s", 15.5, 102, "an_d", 247, 97.5, fieldOf("elevi", "An abs")},
    {"sesiune_s", 5, 139.5, "sesiune_d", 207.5, 133.5, fieldOf("bac", "Sesiune examen"), designSize,
     inDiverse("B ses d")},
    {"an1_s", 58, 139.5, "an1_d", 253, 134, composed(kExamYear)},
    {"sc_ex_s", 5, 145.5, "sc_ex_d", 132.5, 139.5, composed(kExamSchool), inDiverse("B sc ex s"),
     inDiverse("B sc ex d")},
    {"loc2_s", 23, 149.5, "loc2_d", 136, 146.5, composed(kExamLocality), designSize, inDiverse("bac f loc d")},
    {"jud2_s", 15, 155.5, "jud2_d", 195, 147, composed(kExamCounty)},
    {"pres_s", 25, 166, "pres_d", 128, 164, composed(kPresident)},
    {"nr_s", 9, 171, "nr_d", 114, 169, fieldOf("bac", "nr inreg")},
    {"an2_s", 32, 176.5, "an2_d", 144.5, 174.5, composed(kIssueYear)},
    {"luna_s", 41.5, 176.5, "luna_d", 159.5, 174.5, fieldOf("bac", "Luna elib")},
    {"zi_s", 71, 176.5, "zi_d", 188.5, 174.5, fieldOf("bac", "Zi elib")},
};

// The numbered names c1s to c13s and c1d to c13d matter beyond this table: the list of required
// fields below tests c1s for the whole CNP.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 15.5, 108, 4.9, true}, {QStringLiteral("c%1d"), 13, 122, 105, 5.0, false},
     fieldOf("elevi", "Cnp")},
};

// The bars stand at fixed places on this blank, not moved by the calibration.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 15.5, 79, 6.4, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 13.5, 81,
      0},
     {{QStringLiteral("s%1d"), 10, 120.8, 77, 7.63, false}, QStringLiteral("rod"), QStringLiteral("linia"), 117.5, 79,
      0},
     composed(kFiscalCode)},
};

// No county lines on this blank.
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"an_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"loc2_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"filiera_s", "Clase : FILIERA"},
    {"profil_s", "Clase : PROFIL"},
    {"spec_s", "Clase : SPECIALIZARE"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an1_s", "AN EXAMEN"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

// Kept as a constant because the blank below stores its address, as it does for the side settings.
const SideTable table{labels, boxes, fiscal, missing};
// Names the same stored settings as the standard front, so changing one of them for this blank
// changes the other front too; only the last two numbers are this blank's own.
const SideSettings side{"Bf cotor", 0, "Bac f left", "Bac f top", "boldf bac", 26, 19};

// In the order of FrontBlank's members. Against the an_s row, a year beginning with "1" goes from
// 15.5 to 14.5 on the stub and from 247 to 245.5 on the body. The split limit is 15, and with the
// switch off Târgu Mureş is treated like any other locality.
const FrontBlank blank{QStringLiteral("Tbacfrf"), &table, &side, 14.5, 245.5, 113, 84.5, designSize, 15, false,
                       115, 85};

}  // namespace

report::Layout Tbacfrf() { return detail::loadLayout(QStringLiteral("Tbacfrf")); }
// Hands out the constant itself and no copy, so the reference stays good while the program runs.
const FrontBlank& bacFrenchFrontBlank() { return blank; }

FillResult CreareBacfrf()
{
    // Guards the dereferences below; the caller gets an exception and no half-filled result.
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // The datasets are opened before the print context is taken from the module and before the
    // fill reads its rows.
    detail::openForFill(*model::dm);
    return CreareBacfrf(*model::dm, scoala_noastra, scoala_noastra_genitiv, bacPrintContext(*model::dm));
}

// For callers that already have the module open and placed on the student: it opens nothing itself
// and reads no globals for the school names.
FillResult CreareBacfrf(model::Tdm& dm, const QString& ourSchool, const QString& ourGenitive,
                        const BacPrintContext& context)
{
    return fillFront(blank, dm, ourSchool, ourGenitive, context);
}

}  // namespace vel::documents::baccalaureate
