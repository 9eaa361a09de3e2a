/*
 * Back of the ccl2 supplement, chosen by member; its fill takes no row or context.
 */
#include "R_ccl2v_supliment.h"

namespace vel::competences {

report::Layout Tccl2v_supliment() { return supplementDesign(Member::Ccl2, printing::Side::Back); }

printing::FillResult CreareSuplimentCcl2V() { return supplementBack(Member::Ccl2); }

}  // namespace vel::competences
