/*
 * Front of the ccl1 supplement: design and fill both come from the shared supplement code,
 * selected by Member::Ccl1.
 */
#include "R_ccl1f_supliment.h"

namespace vel::competences {

report::Layout Tccl1f_supliment() { return supplementDesign(Member::Ccl1, printing::Side::Front); }

printing::FillResult CreareSuplimentCcl1F(model::Tdm& dm, const SupplementContext& context)
{
    return fillSupplementFront(dm, Member::Ccl1, context);
}

}  // namespace vel::competences
