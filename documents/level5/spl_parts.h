#pragma once
// The pieces of the level-5 form that other files of this folder declare,
// one hook each: the two attestations' tabs and the supplement's (with what
// they put beside the lists and the rows they open and edit), the tuition
// fees' tab and the receipt grid beside the lists.

#include "formbase/entry_form.h"

namespace vel::level5 {

class Tspl;

// Each is given its tab, caption and lock already set, and the form's
// declaration, to which it may add buttons, tables and edited rows.
void declareAttestation1(forms::TabSpec& tab, forms::EntryFormSpec& form);  // spl_attestations.cpp
void declareAttestation2(forms::TabSpec& tab, forms::EntryFormSpec& form);  // spl_attestations.cpp
void declareFees(forms::TabSpec& tab, forms::EntryFormSpec& form);          // spl_receipts.cpp
void declareSupplement(forms::TabSpec& tab, forms::EntryFormSpec& form);    // spl_supplement.cpp
// The receipt grid with its navigator and buttons, built once the form is open.
void buildReceiptGrid(Tspl& form);  // spl_receipts.cpp
// The supplement's sub-tabs made of the groups its declaration gave the tab.
void buildSupplementTabs(Tspl& form);  // spl_supplement.cpp

}  // namespace vel::level5
