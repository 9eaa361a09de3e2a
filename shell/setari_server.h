#pragma once
// Where the school's database server is and how this installation logs in to
// it. The server's host (and, after a ":", its port) is the server name of
// "config.ini"; the rest is an installation setting, the text file
// "server.ini" of the program folder:
//
//   BAZA=velmora               the database on the server
//   UTILIZATOR=velmora         the user the program logs in as
//   FISIER_PAROLE=/cale/pgpass the client library's password file
//   SSL=prefer                 disable, allow, prefer, require, verify-ca, verify-full
//   CERTIFICAT_CA=/cale/ca.crt the authority that signed the server's certificate
//   PREFIX=                    a prefix of every schema, when several schools share one database
//
// Relative paths are taken from the installation root; a comment may follow
// a value after a blank ("SSL=require   # TLS"). The password is never here:
// it lives in the password file, read by the client library alone.

#include <QString>

#include "platform/data/engine.h"

namespace vel::shell {

// The server of a network installation, and how its databases (the aliases
// "diverse", "matricol", "portofoliu", "datele" + year) are named there.
struct NetworkServer {
    data::ServerSettings server;
    QString prefix;  // put before every alias to make its schema's name
    QString schema(const QString& alias) const { return prefix + alias; }
    bool operator==(const NetworkServer&) const = default;
};

inline const QString fisierSetariServer = QStringLiteral("server.ini");

// Reads "server.ini" of the folder (a missing file gives every default) and
// takes the host and port from the server name. Throws data::DataError, with
// the reason in Romanian, for a bad port, an unknown key or value, or a
// password written into the file.
NetworkServer readServerSettings(const QString& programFolder, const QString& numeServer);

}  // namespace vel::shell
