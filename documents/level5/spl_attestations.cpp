// The two attestations of the level-5 form: their tabs stay empty until
// their prints are built.
#include "documents/level5/spl_parts.h"

namespace vel::level5 {

void declareAttestation1(forms::TabSpec&, forms::EntryFormSpec&) {}

void declareAttestation2(forms::TabSpec&, forms::EntryFormSpec&) {}

}  // namespace vel::level5
