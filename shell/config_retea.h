#pragma once
// The two small files of the program folder that say how this computer
// reaches its data: "retea.ini" (network mode or single station, written by
// whoever installs the program) and "config.ini" (protocol, server name and
// whether to show the connection window at start, written by that window).

#include <QString>

namespace vel::shell {

// "retea.ini" in the folder holds RETEA=DA (network mode) or RETEA=NU, in any
// case; a missing file or anything else is a single station.
bool readNetworkMode(const QString& programFolder);

// The values of "config.ini".
struct ConnectionConfig {
    bool valid = false;
    QString protocol;  // "TCP/IP" or "IPX/SPX"
    QString server;    // the server computer's name
    QString afiseaza;  // "DA": show the connection window at the next start, or "NU"
};

// A word of the file is at most this long. The server's name is the longer
// word: a school network names its server by a host name or an address
// ("192.168.100.10"); a name of up to 63 characters (one label of a host
// name) is read, and the database server's port may follow it (":5433").
constexpr int kLungimeCuvantConfig = 23;
constexpr int kLungimeNumeServer = 63;
constexpr int kLungimePort = 6;  // ":65535"

// A server name is a computer's name: letters, digits, "_", "-" and ".", not
// starting with "-" or "."; it becomes part of the data folder's path, so
// nothing else may reach it. A port may follow it after ":". Empty is a valid
// (if useless) name.
bool validServerName(const QString& nume);
// Whether a server name (a port may follow it) names the computer itself
// whatever computer reads it: "localhost" and its kin, an address of the
// loopback network (127.x.x.x) or no address at all (0.0.0.0).
bool localServerName(const QString& nume);
// The same rule for a name being typed, as a pattern.
QString serverNamePattern();

// Reads three words separated by white space, without regard to case:
// "PROTOCOL=TCP/IP" or "PROTOCOL=IPX/SPX", "SERVERNAME=" followed by the name
// (its case kept), "DISPLAY=DA" or "DISPLAY=NU". The file is valid when it
// exists and all three are recognised; a longer word than allowed, or a name
// that is no computer's name, makes it invalid, so neither a cut name nor a
// path ever reaches a connection.
ConnectionConfig readConfig(const QString& path);
// What the connection window starts with when the file is missing or not valid.
ConnectionConfig defaultConfig();

// The protocol IPX/SPX is still offered by the connection window and read
// from "config.ini", as older installations wrote it, but the server is
// reached over TCP/IP only: this says so.
QString ipxUnavailableText();

// Writes the three lines anew (each ending in CR LF); false when the file
// cannot be written.
bool writeConfig(const QString& path, const QString& protocol, const QString& server, const QString& afiseaza);

}  // namespace vel::shell
