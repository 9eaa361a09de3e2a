#pragma once
// Network mode: every database is a schema of the school's PostgreSQL server,
// named by its alias ("diverse", "matricol", "portofoliu", "datele" + the
// school year, "datel2000" for the template year). The server computer holds
// the data folder of the installation; what the server does not have yet is
// published from that folder, so that a school that worked on a single
// station moves to the network with its data. A network client keeps its own
// settings records in its program folder and everything else on the server.

#include <QString>
#include <QStringList>
#include <functional>

#include "setari_server.h"

namespace vel::data {
class Database;
}
namespace vel::model {
class Tdm;
}

namespace vel::shell {

inline const QString aliasDiverse = QStringLiteral("diverse");
inline const QString aliasMatricol = QStringLiteral("matricol");
inline const QString aliasPortofoliu = QStringLiteral("portofoliu");

// "datel2000" for the template year, "datele" + the year otherwise.
QString yearAlias(const QString& an);
// The school year an alias names ("2021-22", "2000"), or empty.
QString yearFromAlias(const QString& alias);

// Whether this computer is a network client: network mode without the data
// folder of the server computer.
bool isNetworkClient();

// Whether the data module works on the server (network mode, and the
// connection made): the maintenance commands then work on its schemas.
bool linkedToServer(const model::Tdm& d);

// The server of this run, set by the connection.
const NetworkServer& networkServer();
void setNetworkServer(const NetworkServer& s);

// Server computer: copies onto the server every database of the local data
// folder whose alias the server does not have yet ("Data/diverse",
// "Data/Matricol", "Data/Portofoliu", "Data/<year>"); the reference, register
// and portfolio databases, and a first school year when the server has none,
// come from the templates when the folder lacks them. An existing schema is
// never touched; each copy takes its name only once complete. Returns the
// aliases published; throws data::DataError.
QStringList publishLocalData(const NetworkServer& s, const QString& programFolder);

// The connection steps of the session start, with their messages; false
// ends the run. The settings are read from "server.ini" of the folder and the
// server name.
bool connectServer(model::Tdm& d, const QString& programFolder, const QString& numeServer);
bool connectClient(model::Tdm& d, const QString& programFolder, const QString& numeServer);

// Binds the school-year, register and portfolio databases to the server's
// schemas for the year; every one of them is closed first. Throws
// data::DataError.
void linkNetworkYear(model::Tdm& d, const NetworkServer& s, const QString& an);
void linkNetworkYear(model::Tdm& d, const QString& an);

// After a maintenance command: the settings records open again and the data
// module is bound to the year `an` on the server (the databases that exist).
void reconnectNetwork(model::Tdm& d, const QString& an);

// The school years the server holds (schemas "datele" + YYYY-YY), sorted.
QStringList yearsOnServer(const NetworkServer& s);
bool yearOnServer(const NetworkServer& s, const QString& an);
// Drops the year's schema; the caller has asked and checked.
void deleteYearOnServer(const NetworkServer& s, const QString& an);
// The year `nou` made on the server as a copy of `vechi`, changed by `lucru`
// before it takes its name. Throws data::DataError with nothing left behind.
void createYearOnServer(const NetworkServer& s, const QString& vechi, const QString& nou,
                       const std::function<void(data::Database&)>& lucru);
// Archive and restore on a network: the server's databases of the
// installation written as a data folder ("diverse", "Matricol",
// "Portofoliu", one folder per school year), the layout of a single
// station's archive; and such a folder put on the server in their place, all
// at once. The databases replaced stay on the server under their names
// followed by "__vechi" (those of an earlier restore go). Throw
// data::DataError with the server as it was.
void exportServer(const NetworkServer& s, const QString& dataFolderPath);
void restoreServer(const NetworkServer& s, const QString& dataFolderPath);

// The first run on the server computer: the template year "datel2000" takes
// the name of the chosen year (when that year is not there yet). A failure is
// not reported: there may be nothing to rename.
void renameTemplateYear(const NetworkServer& s, const QString& an);

}  // namespace vel::shell
