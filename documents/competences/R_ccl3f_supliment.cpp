/*
 * Binds the shared supplement design and front fill to the ccl3 member, with no logic of its own.
 */
#include "R_ccl3f_supliment.h"

namespace vel::competences {

report::Layout Tccl3f_supliment() { return supplementDesign(Member::Ccl3, printing::Side::Front); }

printing::FillResult CreareSuplimentCcl3F(model::Tdm& dm, const SupplementContext& context)
{
    return fillSupplementFront(dm, Member::Ccl3, context);
}

}  // namespace vel::competences
