#pragma once
// The desktop's message bus where none can be reached.

#include <string>

namespace vel::os {

// True when no session message bus can be found or started: the address is
// not named (`busAddress` empty), there is no socket at `runtimeDir`/bus,
// and dbus-launch, which the D-Bus library would run to start a bus, is not
// in /usr/bin nor in any folder of `path` (a list split by ':').
bool sessionBusUnreachable(const std::string& busAddress, const std::string& runtimeDir, const std::string& path);

// The toolkit asks for the session bus when the first window with text
// appears (its accessibility looks there for a screen reader), and without
// an address the D-Bus library forks the whole program to run dbus-launch.
// Where that can only fail (sessionBusUnreachable on this process's
// environment), the address is set to a transport no D-Bus library knows,
// so every attempt, here and in the programs started from here, fails at
// once and the same way. Called first in main, before any other thread.
void markUnreachableSessionBus();

}  // namespace vel::os
