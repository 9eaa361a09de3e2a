/*
 * Front of the ccl2 supplement: design and fill both come from the shared supplement code,
 * selected by Member::Ccl2.
 */
#include "R_ccl2f_supliment.h"

namespace vel::competences {

report::Layout Tccl2f_supliment() { return supplementDesign(Member::Ccl2, printing::Side::Front); }

printing::FillResult CreareSuplimentCcl2F(model::Tdm& dm, const SupplementContext& context)
{
    return fillSupplementFront(dm, Member::Ccl2, context);
}

}  // namespace vel::competences
