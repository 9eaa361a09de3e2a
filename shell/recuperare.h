#pragma once
// What a stop in the middle of a multi-step operation leaves on disk, and the
// start-up step that makes the data whole again before anything opens them.
//
// - A restore puts the archive's data, checked, beside the data folder
//   (".restaurare-XXXXXX/Data", marked as complete), then exchanges the two
//   folders in one step. At start a complete staged folder takes the place of
//   a missing data folder; the data replaced by a finished exchange go to
//   "dataold"; anything else staged is removed.
// - A change of school year promotes its copy under ".<year>.promovare" and
//   marks it before giving it the year's name; at start a marked year becomes
//   the current one ("Sesiune") and the staging is removed.
// - A delete of students writes their CNPs into the school year with the
//   delete; at start the register and portfolio tables of those written down
//   are dropped. A changed CNP writes the renames of the student's tables
//   the same way; at start each one not yet done is done.
// - A record of work under way that the start cannot carry out (not the
//   program's columns, rows naming tables or students the data do not have,
//   counts that do not match) is not carried out: it is set aside into a file
//   beside the school year's database and told. A damaged file keeps its
//   work for a later start.
// - Partial archives ("….zip.XXXXXX") and the network export folders
//   (".arhivare-XXXXXX") are removed; so are the temporary files of saves a
//   stop left in the documents folder.

#include <QString>
#include <QStringList>

namespace vel::shell {

// The file inside a staged data folder that says it is checked and complete.
inline const QString kMarcajRestaurare = QStringLiteral(".restaurare-completa");
// The file inside a new school year's folder until "Sesiune" names it.
inline const QString kMarcajSchimbareAn = QStringLiteral(".schimbare-an");
// The file in the data folder that says a start has looked into every school
// year for deletes under way; from then on only the marked ones are opened.
inline const QString kStergeriVerificate = QStringLiteral(".stergeri-verificate");

// Exchanges two folders (or files) of one disk in a single step: at every
// instant each name holds either its old or its new content. False when the
// file system cannot do it (errno tells why).
bool swapThem(const QString& a, const QString& b);

// A name under `root` that no folder has: "dataold", or the first "dataold_N".
QString oldDataName(const QString& root);

// Writes "Sesiune" into the settings database in `folderDiverse`, with no
// data module (the change of year writes it as soon as the year has its name).
void writeSessionTo(const QString& folderDiverse, const QString& an);

// A partial archive left by a stopped archiving: "<name>.zip.XXXXXX".
bool isPartialArchive(const QString& fileName);

struct Recovery {
    QStringList pasi;  // what was found and done, for the log; empty when nothing
    // What the user is told in a box as the program starts: a record of
    // work under way set aside, a damaged file that keeps its work for later.
    QStringList avertismente;
};

// Run at start on the installation root, before any database opens. Throws
// data::DataError when a step cannot be done; what it did stays done.
Recovery recoveryAtStart(const QString& root);

// The program's start on its installation root: the recovery above (when the
// root exists), then the root made whole (folders, templates, and, unless
// this computer is a network client, the data of a new installation). Throws
// data::DataError.
Recovery prepareInstallation(const QString& root, bool client);

}  // namespace vel::shell
