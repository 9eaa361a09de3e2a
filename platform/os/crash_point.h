#pragma once
// Named points inside multi-step operations (a restore, a cascade over
// several databases, the change of school year) at which the process may be
// stopped on purpose, to prove that the next start finds the data whole.
//
// When the environment variable VELMORA_OPRIRE_LA names a point, the process
// kills itself with SIGKILL on reaching it, exactly as a power cut or a
// "kill -9" would stop it: no destructor, no flush, no handler runs. Without
// the variable a point costs one comparison.

namespace vel::os {

void crashPoint(const char* name);

}  // namespace vel::os
