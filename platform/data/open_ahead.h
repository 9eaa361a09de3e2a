#pragma once
// A database file opened ahead, on another thread, while the program starts.
//
// Opening a file database reads its whole structure, which is the better part
// of the first read from it. The settings database is read before the login
// window can show, so it is opened beside the application object's start:
// the first open() of a writable database of that folder takes the
// connection made here instead of opening the file again. One is kept at a
// time; one that no database takes stays open, unused, to the program's end.

#include <QString>
#include <QStringList>

namespace vel::data {

// Loads the file database engine's library, on the thread that opens ahead,
// before the installation's checks there: the settings database's opening
// then finds it loaded. Nothing when it cannot be loaded: the first open says
// why.
void loadEngineAhead();

// Opens the database file of `folder` (as a writable database opens it),
// reads the definitions of `tables` and keeps both; nothing when there is no
// such file or it cannot be opened: the database's own open() then opens it
// and says what is wrong.
void openAhead(const QString& folder, const QStringList& tables = {});

// Whether a connection made ahead is waiting for a database of `folder`.
bool openedAhead(const QString& folder);

}  // namespace vel::data
