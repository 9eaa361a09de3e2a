#pragma once
// The teachers' certificates in the print and preview commands: the
// psycho-pedagogical training certificate's front and back, the tenure
// certificate's front.

#include "printing/dispatch.h"

namespace vel::documents::teachers {

void registerTeacherPrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::teachers
