/*
 * Back of the digital supplement, chosen by member; its fill needs no data module.
 */
#include "R_ccdv_supliment.h"

namespace vel::competences {

report::Layout Tccdv_supliment() { return supplementDesign(Member::Ccd, printing::Side::Back); }

printing::FillResult CreareSuplimentCcdV() { return supplementBack(Member::Ccd); }

}  // namespace vel::competences
