#pragma once
// The professional-competence attestation's sides in the print and preview
// commands (the second attestation prints as the first).

#include "printing/dispatch.h"

namespace vel::documents::attestations {

void registerAttestationPrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::attestations
