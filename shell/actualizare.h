#pragma once
// The update check: the option in the "Help" menu, the check at each
// activation of the main window while the option is on, the download of a
// newer version's installer and its start when the program closes.
//
// The update server serves at the root of its base address:
//   versiuneNOUA.txt     line 1 the newest version ("20.07"), every further
//                        line one line of the list of changes;
//   versiuneNOUA.sha256  the SHA-256 of each installer it serves, one line
//                        each, as sha256sum writes them
//                        ("<64 hex digits>  act_20_07.exe");
//   act_20_07.exe        the installer of version 20.07.
// An installer is started only when its content matches the checksum
// published for its name, checked after the download and again just before
// it is started.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

#include "platform/os/download.h"

namespace vel::shell {

class Tmain;

// --- The version file ----------------------------------------------------------

// A version the server names: digits, a point, digits, an optional letter.
struct ServerVersion {
    QString text;    // "20.07m"
    QString major;   // "20"
    QString minor;   // "07"
    QString litera;  // "m", or empty
};

// The first line of the version file: its first 9 characters, without
// surrounding blanks, when they have the form of a version.
std::optional<ServerVersion> readVersion(const QString& linie);

// The installer's name, from the version's parts: "act_20_07.exe".
QString kitName(const ServerVersion& v);
// True when name is one that kitName can give (nothing else is downloaded
// or started).
bool isKitName(const QString& name);

// True when the server's version is newer: the program's text is less than
// the server's in a character-by-character comparison.
bool versionNewer(const QString& versiuneProgram, const QString& versiuneServer);

// The checksum published for fileName in a list written as sha256sum writes
// it, in lower case; empty when the list names no such file or the line is
// not a checksum.
QByteArray publishedChecksum(const QByteArray& lista, const QString& fileName);

// --- The setting of the server ----------------------------------------------------

// The base address used when the setting is missing or empty.
QString defaultUpdatesAddress();
// The file, in the installation root, that holds the setting: key "adresa" of
// section [actualizari].
QString updatesSettingFile();
QString updatesAddress(const QString& folder);
void writeUpdatesAddress(const QString& folder, const QString& adresa);

// --- Where the check works -------------------------------------------------------

struct UpdateEnvironment {
    // The folder the files are saved in and the installer is started from:
    // the program folder (the installation root).
    std::function<QString()> folder;
    os::DownloadOptions descarcare;
    // Starts a program without waiting for it; false when it cannot start.
    std::function<bool(const QString& program, const QString& workingFolder)> porneste;
};
UpdateEnvironment& updateEnvironment();
void resetUpdateEnvironment();

// --- The steps -------------------------------------------------------------------

// Downloads the version file as "versiuneSite.txt": 1 done; 2 out of memory;
// 3 the server has no such file, or the address is not https; 0 any other
// failure. Throws std::runtime_error when no download can be attempted.
int descarca_versiune();

// Reads and deletes the downloaded version file: fills versiune_noua and the
// list of changes of the notice. True when no newer version is offered (also
// when there is no file to read). Throws std::runtime_error when the version
// line is not a version.
bool verifica_versiune(const QString& versiuneProgram);

// Downloads an installer into the program folder and checks it against the
// published checksum; a failure is told to the user, and nothing of the file
// is kept. True when the file is there and matches.
bool descarca_fisier(const QString& fisier);

// The checksum of the installer accepted in this run (empty when none).
QByteArray acceptedKitChecksum();

// The check that the main window runs at activation while the option is on.
void checkUpdates(Tmain& m);
// "La pornirea aplicaţiei, verifică dacă există actualizări": switches the option.
void VerificaVersiuneaClick(Tmain& m);
// The close of the main window: starts the accepted installer when it still
// matches its checksum.
void startKit(const QString& fisier);

}  // namespace vel::shell
