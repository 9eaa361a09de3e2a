/*
 * Back of the ccl1 supplement, chosen by member; its fill takes no row or context.
 */
#include "R_ccl1v_supliment.h"

namespace vel::competences {

report::Layout Tccl1v_supliment() { return supplementDesign(Member::Ccl1, printing::Side::Back); }

printing::FillResult CreareSuplimentCcl1V() { return supplementBack(Member::Ccl1); }

}  // namespace vel::competences
