#include "documents/attestations/R_aclv.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/attestations/R_aclf.h"
#include "documents/attestations/R_formapv.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"

namespace vel::documents::attestations {

using namespace printing;
using namespace backText;

namespace {

constexpr const char* kMark = "nota";

// On this side the stub is the right-hand frame: its labels end in "_d" and
// take the stub offset; the attestation's end in "_s". The test names and
// single marks of the layout stay empty: the blank prints the test itself.
const Placement labels[] = {
    {"sesiune_d", 205, 30.5, "sesiune_s", 60, 30, composed(kSession)},
    {"scoala_d", 194, 38, "scoala_s", 16, 37.5, composed(kSchool)},
    {"loc_d", 205, 53, "loc_s", 19, 52, composed(kLocality)},
    {"jud_d", 201, 60.5, "jud_s", 19, 59.5, composed(kCounty)},
    {"media_d", 245, 81, "media_s", 127, 83, composed(kMark)},
    {"pres_d", 205, 103, "pres_s", 30, 103, composed(kPresident), inBis("acl_pres_d"),
     inBis("acl_pres_s")},
    // The stub's secretary 6 mm left of the blank's 250: a name of twenty
    // letters from there ran past the sheet's right edge.
    {"secr_d", 244, 110, "secr_s", 150, 110, composed(kSecretary)},
};

// Emptied where the layout has them, bold with the rest.
constexpr const char* kEmptied[] = {"disc1_s", "disc1_d", "disc2_s", "disc2_d", "disc3_s", "disc3_d",
                                    "nota1_s", "nota1_d", "nota2_s", "nota2_d", "nota3_s", "nota3_d"};

const MissingCheck missing[] = {
    {"loc_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
};

const SideTable table{labels, {}, {}, missing};

const SideSettings side{"acl v cotor", 0, "acl v left", "acl v top", "boldv acl", 20, 20};

}  // namespace

report::Layout Taclv() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Taclv")); }

const SideTable& aclvTable() { return table; }
const SideSettings& aclvSettings() { return side; }

FillResult CreareAclv()
{
    model::Tdm& dm = attestationData();
    return CreareAclv(dm, {scoala_noastra});
}

FillResult CreareAclv(model::Tdm& dm, const AclvContext& context)
{
    const BackMark marks[] = {{kMark, "nota proba1"}};
    return fillAttestationBack(dm, {"Taclv", table, side, &model::Tdm::t_acl, marks, kEmptied, {}, false},
                               context.ourSchool);
}

}  // namespace vel::documents::attestations
