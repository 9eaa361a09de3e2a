#pragma once
// The level-4 certificate's sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::qualification {

// The front and back of "c4".
void registerQualification4Prints(printing::PrintRegistry& registry);

}  // namespace vel::qualification
