#pragma once
// The front of the language-competence attestation ("acl"): the layout Taclf
// and its fill CreareAclf, which writes the current student's data onto the
// pre-printed blank, the stub on the left and the body on the right, as the
// professional-competence attestation's front does: the honorific, the
// school graduated with its fiscal code, locality and county, the track,
// profile and specialisation, the CNP, the session, the issuing and the exam
// schools, the qualification of the class's second trade, the commission's
// president, the registration number, the issue date, and the lowest line of
// the qualification struck through on each side as the row asks. Every
// setting of this attestation is in the document settings record.

#include <QString>
#include <span>

#include "documents/attestations/R_formapf.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct AclfContext {
    QString ourSchool, ourGenitive;
};

report::Layout Taclf();
const printing::SideTable& aclfTable();
const printing::SideSettings& aclfSettings();
std::span<const StrikeLine> aclfStrikeLines();


printing::FillResult CreareAclf();
printing::FillResult CreareAclf(model::Tdm& dm, const AclfContext& context);

}  // namespace vel::documents::attestations
