#pragma once
// What the teachers' certificate forms share beyond the entry-form base:
// the "Poziţie text" tab of a front and the "Borderou" tab of a family that
// counts no cancelled blanks.

#include "formbase/form_builders.h"

namespace vel::teachers {

// The base's delivery-list tab without its counter of cancelled blanks,
// which these families' settings do not keep.
// The front's top and left margins and stub offset, by half millimetres, in
// the group "Diploma fata", worded without diacritics as these forms are;
// the tab explains itself each time it is shown.
forms::TabSpec frontPositionTab(forms::SourceRef source, const char* top, const char* left, const char* stub);

forms::TabSpec deliveryTabWithoutCancelled(const forms::DeliveryListFields& fields, forms::SourceRef numberSource,
                                           forms::SourceRef settings);

}  // namespace vel::teachers
