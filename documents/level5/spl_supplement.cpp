// The certificate supplement of the level-5 form: the tab stays empty until
// the supplement is built.
#include "documents/level5/spl_parts.h"

namespace vel::level5 {

void declareSupplement(forms::TabSpec&, forms::EntryFormSpec&) {}

}  // namespace vel::level5
