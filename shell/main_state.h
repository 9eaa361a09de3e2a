#pragma once
// The main unit's state is the program's shared state; the shell reads it by
// the same names.

#include "datamodel/globals.h"

namespace vel::shell {
using namespace ::vel;
}  // namespace vel::shell
