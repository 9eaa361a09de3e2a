// The tuition fees and receipts of the level-5 form: the tab and the grid
// stay empty until the receipts are built.
#include "documents/level5/spl_parts.h"

namespace vel::level5 {

void declareFees(forms::TabSpec&, forms::EntryFormSpec&) {}

void buildReceiptGrid(Tspl&) {}

}  // namespace vel::level5
