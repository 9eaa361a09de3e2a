/*
 * Looks up the wanted point in the environment once, on the first call, and keeps that pointer for
 * later calls.
 */
#include "crash_point.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vel::os {

void crashPoint(const char* name)
{
    static const char* const wanted = std::getenv("VELMORA_OPRIRE_LA");
    if (!wanted || std::strcmp(wanted, name) != 0) return;
    ::kill(::getpid(), SIGKILL);
    ::_exit(137);  // not reached
}

}  // namespace vel::os
