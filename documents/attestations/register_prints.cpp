/*
 * Ties the codes "at", "acl" and "alsp" to the functions that create the fills of their front and
 * back sides, one entry for each code and side.
 */
#include "documents/attestations/register_prints.h"

#include "documents/attestations/R_aclf.h"
#include "documents/attestations/R_aclv.h"
#include "documents/attestations/R_alspf.h"
#include "documents/attestations/R_alspv.h"
#include "documents/attestations/R_formapf.h"
#include "documents/attestations/R_formapv.h"

namespace vel::documents::attestations {

void registerAttestationPrints(printing::PrintRegistry& registry)
{
    // The lambdas put off creation: registering builds no fill, and the Creare function runs when
    // the registry calls its entry. Front and Back must match the f and v functions.
    registry.setFill(QStringLiteral("at"), printing::Side::Front, [] { return CreareFormapf(); });
    registry.setFill(QStringLiteral("at"), printing::Side::Back, [] { return CreareFormapv(); });
    registry.setFill(QStringLiteral("acl"), printing::Side::Front, [] { return CreareAclf(); });
    registry.setFill(QStringLiteral("acl"), printing::Side::Back, [] { return CreareAclv(); });
    registry.setFill(QStringLiteral("alsp"), printing::Side::Front, [] { return CreareAlspf(); });
    registry.setFill(QStringLiteral("alsp"), printing::Side::Back, [] { return CreareAlspv(); });
}

}  // namespace vel::documents::attestations
