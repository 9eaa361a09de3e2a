#pragma once
// The level-3 certificate's sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::qualification {

// The front and back of "c3".
void registerQualification3Prints(printing::PrintRegistry& registry);

}  // namespace vel::qualification
