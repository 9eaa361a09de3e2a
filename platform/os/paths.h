#pragma once
// Paths as the program names them: "Data\2000", "rezerva", "data" — with
// backslashes and in whatever case. On disk one spelling exists; these find it.

#include <QDir>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vel::os {

// Turns backslashes into "/" and drops a trailing separator.
QString normalizePath(const QString& path);

// Resolves `relative` under `base` component by component without regard to
// case. Components that do not exist keep the spelling given, so the result is
// also the path to create.
QString resolveCaseInsensitive(const QString& base, const QString& relative);

// True when `relative` names an existing folder under `base`, in any case.
bool folderExistsCi(const QString& base, const QString& relative);

// Whether `name` matches `pattern`, in which "*" stands for any run of
// characters, without regard to case, as a folder listing's name filter
// matches. Compiles no regular expression: the start lists folders beside
// the toolkit's own start, and each compiled expression maps code of its own.
bool matchesWildcard(QStringView name, QStringView pattern);

// The entries of `folder` that `filters` keep and whose names match
// `pattern` (as matchesWildcard), in the order of their names.
QStringList entriesMatching(const QString& folder, QStringView pattern, QDir::Filters filters);

// Copies a folder with everything in it; false on the first failure, with
// nothing left of the partial copy.
bool copyFolder(const QString& from, const QString& to);

// Where a file the user saves by choice (a PDF, a list, a workbook) is
// proposed: the user's documents folder, created when missing, or the home
// folder when there is none or it cannot be made. Never the installation
// root, where the program's own data live.
QString documentsFolder();

// `name` made fit to be the name of a file in any folder, on a stick too: a
// path separator ("/", "\\") or a sign a stick's file system refuses
// (: * ? " < > |) becomes "-", a control or a direction mark becomes a
// blank, runs of blanks are one, leading dots, dashes and blanks go, and it
// is cut (at a whole character) to 200 bytes, which leaves room for any
// extension; `fallback` when nothing is left.
QString safeFileName(const QString& name, const QString& fallback = QStringLiteral("raport"));

}  // namespace vel::os
