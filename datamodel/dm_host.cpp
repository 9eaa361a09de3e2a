/*
 * Holds the one host pointer and a map from class name to open window, owning none of them.
 */
#include "dm_host.h"

#include <QHash>

namespace vel::model {

namespace {
DmHost* g_host = nullptr;
QHash<QString, DmWindow*>& windows()
{
    static QHash<QString, DmWindow*> w;
    return w;
}
}  // namespace

DmHost* dmHost() { return g_host; }
void setDmHost(DmHost* host) { g_host = host; }

DmWindow* openWindow(const QString& className) { return windows().value(className, nullptr); }

void registerWindow(const QString& className, DmWindow* w) { windows().insert(className, w); }

void unregisterWindow(const QString& className, DmWindow* w)
{
    // A newer window may have taken the name; the older one's late unregistering must not remove
    // it.
    if (windows().value(className) == w) windows().remove(className);
}

}  // namespace vel::model
