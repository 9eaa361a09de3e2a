#pragma once
// What the teachers' certificate forms share beyond the entry-form base:
// the "Borderou" tab of a family that counts no cancelled blanks.

#include "documents/common/form_builders.h"

namespace vel::teachers {

// The base's delivery-list tab without its counter of cancelled blanks,
// which these families' settings do not keep.
forms::TabSpec deliveryTabWithoutCancelled(const forms::DeliveryListFields& fields, forms::SourceRef numberSource,
                                           forms::SourceRef settings);

}  // namespace vel::teachers
