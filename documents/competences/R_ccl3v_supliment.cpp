/*
 * Picks the shared supplement's back for ccl3; the fill takes no data module.
 */
#include "R_ccl3v_supliment.h"

namespace vel::competences {

report::Layout Tccl3v_supliment() { return supplementDesign(Member::Ccl3, printing::Side::Back); }

printing::FillResult CreareSuplimentCcl3V() { return supplementBack(Member::Ccl3); }

}  // namespace vel::competences
