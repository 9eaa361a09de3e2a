/*
 * Decides whether a session message bus could be found or started from this process's environment
 * and, when it could not, overwrites the bus address with one that cannot connect. The tests stop
 * at the first sign of a bus: a named address, then a socket, then the launcher.
 */
#include "platform/os/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace vel::os {

namespace {

bool isRunnableFile(const std::string& file)
{
    // stat follows links, so a link to a runnable file counts; S_ISREG rules out folders, which
    // carry the execute bit too.
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

bool busLauncherFound(std::string_view path)
{
    if (isRunnableFile("/usr/bin/dbus-launch")) return true;
    // "/a::/b" is tried as /a, then ".", then /b.
    while (true) {
        const size_t end = path.find(':');
        const std::string_view dir = path.substr(0, end);
        // An empty entry is the current folder, as the shell takes it.
        const std::string folder = dir.empty() ? std::string(".") : std::string(dir);
        if (isRunnableFile(folder + "/dbus-launch")) return true;
        if (end == std::string_view::npos) return false;
        path.remove_prefix(end + 1);
    }
}

std::string environmentValue(const char* name, const char* unset = "")
{
    // A variable set to nothing stays empty; `unset` does not replace it.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string(unset);
}

}  // namespace

bool sessionBusUnreachable(const std::string& busAddress, const std::string& runtimeDir, const std::string& path)
{
    if (!busAddress.empty()) return false;
    if (!runtimeDir.empty()) {
        struct stat st {};
        if (::stat((runtimeDir + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return false;
    }
    return !busLauncherFound(path);
}

void markUnreachableSessionBus()
{
    // Without a PATH, exec searches /bin and /usr/bin.
    if (sessionBusUnreachable(environmentValue("DBUS_SESSION_BUS_ADDRESS"), environmentValue("XDG_RUNTIME_DIR"),
                              environmentValue("PATH", "/bin:/usr/bin")))
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

}  // namespace vel::os
