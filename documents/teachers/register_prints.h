#pragma once
// The teachers' certificates in the print and preview commands: the
// psycho-pedagogical training certificate's front and back, the fronts of
// the tenure certificate and of the training house's two documents.

#include "printing/dispatch.h"

namespace vel::documents::teachers {

void registerTeacherPrints(printing::PrintRegistry& registry);

}  // namespace vel::documents::teachers
