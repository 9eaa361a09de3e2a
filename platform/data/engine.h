#pragma once
// The two engines under the data-set layer: an SQLite file in a folder (a
// single station) and a schema of a PostgreSQL database on a server (a school
// network). Everything above speaks to a Connection and its Statements; the
// little SQL that differs between the engines is asked of the connection.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "errors.h"
#include "tabledef.h"

namespace vel::data {

enum class Engine { Sqlite, Postgres };

// How to reach the database server. The user and the password are settings
// of the installation: the password is read by the client library from the
// password file, never from the program.
struct ServerSettings {
    QString host;
    int port = 0;           // 0: the server's default
    QString database;       // empty: the client library's default
    QString user;           // empty: the client library's default
    QString passFile;       // empty: the client library's default (~/.pgpass)
    // TLS always, unless the settings name a mode that lets it go.
    QString sslMode = QStringLiteral("require");
    QString rootCert;       // the certificate authority's file; empty: libpq's own (~/.postgresql/root.crt)
    int connectTimeout = 10;  // seconds
    bool valid() const { return !host.trimmed().isEmpty(); }
    bool operator==(const ServerSettings&) const = default;
};

// Settings written as "host=… port=… dbname=… user=… passfile=… sslmode=…
// sslrootcert=…"
// (blank-separated; unknown keys are ignored).
ServerSettings parseServerSettings(const QString& keyValues);

// Why the server could not be reached, as far as the one who set the network
// up can act on it.
enum class ConnectFailure {
    Other,            // the server's own reason, as it gave it
    NoServer,         // nothing answers at the host and port
    Authentication,   // the server refused the role's password
    NoPasswordFile,   // the password file is not there
    PasswordFileOpen, // the password file is readable by others, so not used
    NoPasswordLine,   // the password file holds no line for this server and role
    NoRootCert,       // the certificate authority's file is not there
    CertUntrusted,    // the server's certificate is not signed by that authority
    CertWrongHost,    // the server's certificate does not name the host
};

// A connection the server or the client library refused. message() is the
// whole text; reason() the part in Romanian words that says what to mend;
// detail() the client library's own text (never a password).
class ConnectionRefused : public DataError {
public:
    ConnectionRefused(ConnectFailure kind, const QString& host, const QString& reason, QString detail)
        : DataError(QStringLiteral("Nu mă pot conecta la serverul de baze de date %1: %2").arg(host, reason)),
          kind_(kind), reason_(reason), detail_(std::move(detail))
    {
    }
    ConnectFailure kind() const { return kind_; }
    const QString& reason() const { return reason_; }
    const QString& detail() const { return detail_; }

private:
    ConnectFailure kind_;
    QString reason_;
    QString detail_;
};

// The failure a refused connection's text and the client library's flags
// tell (usedPassword: the server asked for a password; needsPassword: it
// asked and none was there), with the password file looked at where that
// matters.
ConnectFailure classifyConnectFailure(const QString& libraryText, bool usedPassword, bool needsPassword,
                                      const QString& passFile);
// The password file the client library reads for these settings: the one
// named, else $PGPASSFILE, else ~/.pgpass.
QString effectivePassFile(const ServerSettings& s);
// The words of a failure for these settings, in Romanian.
QString connectFailureReason(ConnectFailure kind, const ServerSettings& s, const QString& libraryText);

// The server went away under an open connection. Whoever is told of it ends
// the program: nothing more can be read or written.
class ConnectionLost : public DataError {
public:
    using DataError::DataError;
};

// Called once per lost connection, with the name of its database, before the
// ConnectionLost error is thrown. commitUnanswered: the connection went while
// a commit (or a change outside a transaction, which commits itself) waited
// for its answer, so the server may hold it or not.
void setConnectionLostHandler(std::function<void(const QString& database, bool commitUnanswered)> handler);
void reportConnectionLost(const QString& database, bool commitUnanswered = false);

// Where a result column comes from: a column of a table, or nothing for an
// expression.
struct ColumnOrigin {
    QString table;
    QString column;
};

// The column types an engine names its stored forms with.
struct ColumnTypes {
    QString integer, real, blob, rowId;
};
// The column of a field: text with the Romanian collation, whole numbers and
// booleans as integers, money and floats as reals, dates as ISO text.
QString columnTypeOf(const FieldDef& f, bool keyedStorage, const ColumnTypes& types);

class Statement {
public:
    virtual ~Statement() = default;
    virtual void bind(int index, const QVariant& v) = 0;  // 1-based
    virtual int paramIndex(const QString& name) const = 0;  // ":name"; 0 when absent
    virtual bool step() = 0;  // true while a row is available
    virtual void reset() = 0;  // back before the first row, bindings cleared
    virtual int columnCount() = 0;
    virtual QString columnName(int i) = 0;
    virtual QVariant value(int i) const = 0;
    // A whole number as value(i).toLongLong() gives it; engines read one
    // straight, without a QVariant (row numbers are read at every row).
    virtual qint64 int64(int i) const { return value(i).toLongLong(); }
    virtual bool isNull(int i) const = 0;
    virtual ColumnOrigin origin(int i) = 0;
    // The type of a column that is no table's field: Integer, Float or Memo.
    virtual FieldType expressionType(int i) = 0;
    virtual bool readOnly() const = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual Engine engine() const = 0;
    virtual std::unique_ptr<Statement> prepare(const QString& sql) = 0;
    virtual qint64 changes() const = 0;  // rows changed by the last statement
    // How an INSERT gives back the row number it made: a RETURNING clause for
    // the statement's end (its one value is the number), or nothing when the
    // engine tells it by insertedRowid() after the INSERT ran.
    virtual QString returningClause(const QString& rowIdColumn) const = 0;
    virtual qint64 insertedRowid() const { return 0; }
    virtual void setBusyTimeout(int ms) = 0;
    // A read transaction kept open across many reads, released before this
    // connection writes anything. Engines where it buys nothing ignore it.
    virtual void holdRead(bool on) { Q_UNUSED(on); }
    virtual bool holdingRead() const { return false; }
    // A row one station edits is kept from every other station's edit until
    // it is unlocked, or until the transaction ends when taken inside one
    // (forTransaction); the server drops the lock of a station that ends or
    // dies. Another station's lock is waited for up to the busy timeout,
    // then refused (DatabaseUnavailable). Locks of one connection add up:
    // two cursors of a station may edit the same row. A single station's
    // file needs none.
    virtual void lockRow(const QString& physical, qint64 rowid, bool forTransaction) {}
    // The same lock sent with the next statement of this connection, in its
    // round trip: a refusal is that statement's failure, and the statement is
    // not run. The caller sends one right away (the locked row read). False
    // where the lock was taken now instead.
    virtual bool lockRowWithNext(const QString& physical, qint64 rowid, bool forTransaction)
    {
        lockRow(physical, rowid, forTransaction);
        return false;
    }
    virtual void unlockRow(const QString& physical, qint64 rowid) {}
    // Row numbers of a table's counter given out now for rows the caller
    // inserts with them later, in ascending order; none where the engine
    // gives them only as a row is inserted.
    virtual QList<qint64> reserveRowIds(const QString& physical, const QString& rowIdColumn, int n)
    {
        Q_UNUSED(physical);
        Q_UNUSED(rowIdColumn);
        Q_UNUSED(n);
        return {};
    }
    // Writes held back by their owner (a cursor's new rows) to go many to a
    // statement. The engine sends them before any other statement of the
    // connection, so that every read and the commit find them stored; a
    // rollback drops them.
    void deferWrites(const void* owner, std::function<void()> send, std::function<void()> drop)
    {
        for (const Deferred& d : deferred_)
            if (d.owner == owner) return;
        deferred_.push_back({owner, std::move(send), std::move(drop)});
    }
    void sendDeferredWrites()
    {
        // One owner at a time: those not sent when one fails stay held, for
        // the rollback of that failure to drop.
        while (!deferred_.empty()) {
            const Deferred d = std::move(deferred_.front());
            deferred_.erase(deferred_.begin());
            d.send();
        }
    }
    void dropDeferredWrites()
    {
        const std::vector<Deferred> now = std::exchange(deferred_, {});
        for (const Deferred& d : now) d.drop();
    }
    void forgetDeferredWrites(const void* owner)
    {
        std::erase_if(deferred_, [owner](const Deferred& d) { return d.owner == owner; });
    }
    // Many rows locked until the transaction ends, in the order given, as
    // lockRow does each (in one statement where the engine can).
    virtual void lockRowsForTransaction(const QString& physical, const QList<qint64>& rowids)
    {
        for (qint64 r : rowids) lockRow(physical, r, true);
    }
    // Statements of this connection, bound, run together in one round trip
    // where the engine can: each keeps its answer for its steps. Elsewhere
    // nothing happens here and each runs when first stepped.
    virtual void runTogether(const std::vector<Statement*>& statements) { Q_UNUSED(statements); }
    // Whether other stations write the same data: an update then checks that
    // the values it replaces are still those read.
    virtual bool shared() const { return false; }
    // Whether this connection is told when another changes the catalogue of
    // its data (tables made, changed, dropped): what it learnt of a table may
    // then be kept until it is told. Without, it is asked again.
    virtual bool toldOfCatalogueChanges() const { return false; }
    // Whether the catalogue changed since last asked (what was told is used
    // up); where nothing is told, always.
    virtual bool catalogueChanged() { return true; }
    // Tells the other connections to the same data that this one changed
    // its catalogue: when the transaction it is in commits, or now.
    virtual void announceCatalogueChange() {}

    // Dialect.
    virtual QString columnType(const FieldDef& f, bool keyedStorage) const = 0;
    virtual QString rowIdDecl() const = 0;  // a counter column that is the primary key
    virtual QString binaryCollation() const = 0;
    virtual QString castInteger(const QString& expr, const FieldDef& from) const = 0;
    virtual QString castReal(const QString& expr, const FieldDef& from) const = 0;
    virtual QString beginSql(bool write) const = 0;
    virtual QString indexName(const QString& physical, const QString& index) const = 0;

    // Catalogue and maintenance.
    virtual bool physicalTableExists(const QString& physical) = 0;
    // Whether every one of them is there (in one question where the engine can).
    virtual bool physicalTablesExist(const QStringList& physicals)
    {
        for (const QString& p : physicals)
            if (!physicalTableExists(p)) return false;
        return true;
    }
    // The highest value a table's counter has handed out.
    virtual qint64 counterValue(const QString& physical, const QString& rowIdColumn) = 0;
    // Never hands out a value at or below atLeast, nor one already in the table.
    virtual void raiseCounter(const QString& physical, const QString& rowIdColumn, qint64 atLeast) = 0;
    virtual void compact() = 0;
    // Rebuilds one table's storage and indexes and gives its free space back.
    virtual void packTable(const QString& physical) = 0;
    virtual void reclaimSpace() = 0;

private:
    struct Deferred {
        const void* owner;
        std::function<void()> send, drop;
    };
    std::vector<Deferred> deferred_;
};

// Opens an SQLite file (created when missing and not read-only).
std::unique_ptr<Connection> openSqlite(const QString& path, bool readOnly, int busyTimeoutMs);

// Connects to a schema of the server; with create, a missing schema is made.
// Throws DataError with the server's reason when it cannot be reached, refuses
// the login, or has no such schema.
std::unique_ptr<Connection> openPostgres(const ServerSettings& server, const QString& schema, bool readOnly,
                                         bool create, int busyTimeoutMs);
// Whether the schema exists on the server (connects once).
bool postgresSchemaExists(const ServerSettings& server, const QString& schema);
QStringList postgresSchemas(const ServerSettings& server);
void postgresDropSchema(const ServerSettings& server, const QString& schema);

}  // namespace vel::data
