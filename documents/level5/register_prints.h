#pragma once
// The level-5 certificate's sides in the print and preview commands.

#include "printing/dispatch.h"

namespace vel::level5 {

// The front and back of "c5", which "pl" and "sm" share.
void registerLevel5Prints(printing::PrintRegistry& registry);

}  // namespace vel::level5
