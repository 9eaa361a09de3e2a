#include "documents/attestations/R_alspv.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/attestations/R_formapf.h"
#include "documents/attestations/R_formapv.h"
#include "printing/blanks.h"

namespace vel::documents::attestations {

using namespace printing;
using namespace backText;

namespace {

constexpr const char* kPractical = "nota proba practica";
constexpr const char* kWritten = "nota proba scrisa";
constexpr const char* kAverage = "media";

// On this side the stub is the right-hand frame: its labels end in "_d" and
// take the stub offset; the attestation's end in "_s". The tests' names and
// the other rows of marks stay empty: the blank prints the tests itself.
const Placement labels[] = {
    {"sesiune_d", 205, 26.5, "sesiune_s", 60, 24.5, composed(kSession)},
    {"scoala_d", 194, 33.5, "scoala_s", 16, 32, composed(kSchool)},
    {"loc_d", 200, 48.5, "loc_s", 19, 47, composed(kLocality)},
    {"jud_d", 201, 56, "jud_s", 19, 54.5, composed(kCounty)},
    {"disc1_d", 199, 88, "disc1_s", 19, 89, alwaysEmpty, inBis("alsp probe d"), inBis("alsp probe s")},
    {"disc2_d", 199, 111.5, "disc2_s", 19, 110.5, alwaysEmpty, inBis("alsp probe d"), inBis("alsp probe s")},
    {"disc3_d", 199, 117, "disc3_s", 21, 117, alwaysEmpty, inBis("alsp probe d"), inBis("alsp probe s")},
    {"nota0_d", 243, 81.5, "nota0_s", 131, 82.5, composed(kPractical)},
    {"nota1_d", 245, 97.5, "nota1_s", 134, 95.5, alwaysEmpty},
    {"nota2_d", 245, 113, "nota2_s", 134, 110.5, alwaysEmpty},
    {"nota3_d", 243, 97.5, "nota3_s", 131, 97.5, composed(kWritten)},
    {"media_d", 243, 113, "media_s", 131, 112.5, composed(kAverage)},
    {"pres_d", 197, 135, "pres_s", 29, 135, composed(kPresident)},
    {"secr_d", 160, 142, "secr_s", 43, 140, composed(kSecretary)},
};

const BackMark marks[] = {{kPractical, "Nota proba0"}, {kWritten, "Nota proba3"}, {kAverage, "Media"}};

// Lines of the design, placed but never printed.
const BackLine lines[] = {{"l1", 23, 117.2},  {"l2", 136.5, 117.2}, {"l3", 200, 117}, {"l4", 252, 117},
                          {"l5", 23, 101.2},  {"l6", 136.5, 101.2}, {"l7", 200, 101}, {"l8", 252, 101}};

const MissingCheck missing[] = {
    {"loc_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
};

const SideTable table{labels, {}, {}, missing};

const SideSettings side{"alsp v cotor", 0, "alsp v left", "alsp v top", "boldv alsp", 28, 31};

}  // namespace

report::Layout Talspv() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Talspv")); }

const SideTable& alspvTable() { return table; }
const SideSettings& alspvSettings() { return side; }

FillResult CreareAlspv()
{
    model::Tdm& dm = attestationData();
    return CreareAlspv(dm, {scoala_noastra});
}

FillResult CreareAlspv(model::Tdm& dm, const AlspvContext& context)
{
    // The session is missing without its year too.
    return fillAttestationBack(dm, {"Talspv", table, side, &model::Tdm::t_alsp, marks, {}, lines, true},
                               context.ourSchool);
}

}  // namespace vel::documents::attestations
