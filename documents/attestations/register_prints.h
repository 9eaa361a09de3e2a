#pragma once
// The attestations' sides in the print and preview commands: the
// professional-competence attestation's (the second attestation prints as the
// first) and the language-competence attestation's.

#include "printing/dispatch.h"

namespace vel::documents::attestations {

void registerAttestationPrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::attestations
