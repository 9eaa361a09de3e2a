#pragma once
// Paths as the program names them: "Data\2000", "rezerva", "data" — with
// backslashes and in whatever case. On disk one spelling exists; these find it.

#include <QString>

namespace vel::os {

// Turns backslashes into "/" and drops a trailing separator.
QString normalizePath(const QString& path);

// Resolves `relative` under `base` component by component without regard to
// case. Components that do not exist keep the spelling given, so the result is
// also the path to create.
QString resolveCaseInsensitive(const QString& base, const QString& relative);

// True when `relative` names an existing folder under `base`, in any case.
bool folderExistsCi(const QString& base, const QString& relative);

// Copies a folder with everything in it; false on the first failure, with
// nothing left of the partial copy.
bool copyFolder(const QString& from, const QString& to);

}  // namespace vel::os
