/*
 * Finds a function in a shared library that is opened on first request and stays open, so the
 * addresses handed out remain valid.
 */
#include "lazy_library.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <dlfcn.h>

#include "errors.h"

namespace vel::data {

void* lazySymbol(const char* soname, const char* symbol, const char* what)
{
    static QMutex mutex;
    static QHash<QByteArray, void*> opened;
    QMutexLocker lock(&mutex);
    // A reference into the hash, so dlopen's result is stored in place; a failed open leaves null
    // and the next call tries again. The lock must cover its use, as another insertion could move
    // the entry.
    void*& handle = opened[QByteArray(soname)];
    if (!handle) handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw DataError(QStringLiteral("Biblioteca %1 (%2) lipseşte de pe acest calculator: %3.")
                            .arg(QString::fromUtf8(what), QString::fromUtf8(soname), QString::fromLocal8Bit(dlerror())));
    void* f = dlsym(handle, symbol);
    if (!f)
        throw DataError(QStringLiteral("Biblioteca %1 (%2) nu are funcţia %3: versiunea ei este prea veche.")
                            .arg(QString::fromUtf8(what), QString::fromUtf8(soname), QString::fromLatin1(symbol)));
    return f;
}

}  // namespace vel::data
