/*
 * Front of the digital supplement: design and fill both come from the shared supplement code,
 * selected by Member::Ccd.
 */
#include "R_ccdf_supliment.h"

namespace vel::competences {

report::Layout Tccdf_supliment() { return supplementDesign(Member::Ccd, printing::Side::Front); }

printing::FillResult CreareSuplimentCcdF(model::Tdm& dm, const SupplementContext& context)
{
    return fillSupplementFront(dm, Member::Ccd, context);
}

}  // namespace vel::competences
