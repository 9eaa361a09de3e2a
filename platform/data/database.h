#pragma once
// A database: one SQLite file in a folder, or one schema of the school's
// database server in network mode. It holds plain tables, each with its
// definition, and "kinds" of per-student tables: many small logical tables
// ("1850230123456", "1850230123456a") kept as keyed rows of one shared table
// per kind, presented by name like any other table.

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

#include "engine.h"
#include "stmt.h"
#include "tabledef.h"

namespace vel::data {

class DataSet;

// How a logical table name maps onto storage.
struct TableRef {
    QString name;      // logical name as stored
    QString physical;  // the table of the engine
    QString rid;       // its row-number column
    QString key;       // logical key inside a kind's shared table, empty for a plain table
    TableDef def;
    // The names of def's fields, when the database keeps them with the
    // definition; null otherwise.
    std::shared_ptr<const FieldNameIndex> names;
    bool keyed() const { return !key.isNull(); }
};

using Progress = std::function<void(int done, int total)>;

// A table's definition as the catalogue holds it: the text, the definition
// parsed from it and its field names.
struct ParsedDef {
    QString json;
    TableDef def;
    std::shared_ptr<const FieldNameIndex> names;
};

class Database {
public:
    explicit Database(QString name = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static QString fileName();  // the database file inside its folder

    const QString& name() const { return name_; }
    // What the database is, in the words a message to the user names it by,
    // as a genitive ("registrului matricol"): "Fişierul registrului matricol
    // este deteriorat". By default "bazei de date „<name>”".
    void setDescription(const QString& genitive) { description_ = genitive; }
    QString description() const;
    // Binds the database to a folder; only while it is closed.
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }
    QString filePath() const;  // empty on a server
    // Binds the database to a schema of a server instead; only while closed.
    void setServer(const ServerSettings& server, const QString& schema);
    bool onServer() const { return !schema_.isEmpty(); }
    const QString& schema() const { return schema_; }
    const ServerSettings& server() const { return server_; }
    Engine engine() const { return onServer() ? Engine::Postgres : Engine::Sqlite; }
    // Whether the database is there: its file, or its schema on the server.
    bool existsOnDisk() const;
    // Removes the whole database (its file, or its schema); only while closed.
    void destroy();
    // Copies every table and every per-student table of another database
    // into this open one, which must not hold any of them yet.
    void copyFrom(const Database& source, const Progress& progress = {});

    void setReadOnly(bool ro);
    bool readOnly() const { return readOnly_; }
    void setBusyTimeout(int ms);
    int busyTimeout() const { return busyTimeout_; }

    // Opens the file; with create, a missing folder and file are made.
    void open(bool create = false);
    void close();  // closes every cursor on it first
    bool isOpen() const { return conn_ != nullptr; }

    // Tables by logical name, matched without regard to case.
    bool tableExists(const QString& name) const;
    QStringList tableNames() const;  // plain tables and every keyed table
    TableDef tableDef(const QString& name) const;
    TableRef resolve(const QString& name) const;  // throws when missing

    void createTable(const TableDef& def, const QString& asName = {});
    // Structure and rows of a table of another (template) database.
    void createTableFrom(const Database& source, const QString& sourceTable, const QString& newName);
    void copyTable(const QString& from, const QString& to);
    void renameTable(const QString& from, const QString& to);
    void dropTable(const QString& name);
    void emptyTable(const QString& name);
    // Brings a table to a definition, carrying fields over by name. For a keyed
    // table the whole kind is restructured.
    void restructure(const QString& name, const TableDef& target, const Progress& progress = {});
    void compact();
    // Packs one table (a keyed table: its kind's shared table): its rows
    // and indexes rebuilt, its free space given back. Outside a transaction.
    void packTable(const QString& name);

    // A kind of per-student tables: every logical name that fully matches the
    // pattern belongs to it and has its definition.
    void defineKind(const QString& kind, const QString& pattern, const TableDef& def);
    QStringList kinds() const;
    QString kindOf(const QString& tableName) const;  // empty when none

    // Operations that change several tables run in one transaction; nested
    // calls become savepoints. A throw rolls everything back.
    void transaction(const std::function<void()>& work);
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }
    // Changes whenever the row locks a transaction took may have ended: a
    // new transaction, its commit, any rollback, the database closed.
    quint64 transactionLocksEpoch() const { return locksEpoch_; }
    // Work to run when the outermost transaction commits or rolls back, so that
    // a change in another database follows this one (run at once when no
    // transaction is open: as a commit).
    void onCommit(std::function<void()> fn);
    void onRollback(std::function<void()> fn);
    // Gives the space of deleted rows back to the file system; outside a
    // transaction only, else it waits for the next call.
    void reclaimSpace();

    // A row an edit keeps from other stations (Connection::lockRow): true
    // when the lock is the caller's to release, false when there is none to
    // release (a file, a read-only database) or when the transaction open
    // now keeps it until it ends. A lock released inside a transaction is
    // released at its end, so that no other station edits the row before
    // what was written to it is committed.
    // Given `queued`, the lock may go with the next statement (the caller's
    // read of the row, at once): *queued then tells that it did.
    bool lockRow(const QString& physical, qint64 rowid, bool* queued = nullptr);
    void unlockRow(const QString& physical, qint64 rowid);
    // A write to a row of a table (logical name) outside a cursor's edit
    // waits as an edit would for another station's edit of it, and is
    // refused the same way; inside a transaction the row stays locked until
    // the transaction ends.
    void lockForWrite(const QString& table, qint64 rowid);
    void lockForWrite(const QString& table, const QList<qint64>& rowids);

    // Runs SQL with bound values (for maintenance and queries of the layer).
    void exec(const QString& sql, const QVariantList& values = {});

    Connection* handle() const;  // throws when closed

    // A statement for SQL the layer builds from table definitions (never text
    // that comes from data): prepared once per connection and lent again for
    // the same text. While one is lent, a second user of the text gets a
    // statement of its own.
    StmtLease statement(const QString& sql) const;

    // A read transaction held across a burst of reads (a walk over a table,
    // a refresh): one snapshot and one lock instead of one per row. Any write
    // releases it first, so does a write through another connection of this
    // program to the same file, and so does the return to the event loop.
    // Only the file engine holds one; outside a transaction only.
    // The owner named when holding is the only one whose release ends it
    // (nullptr: anyone's); a burst inside a burst leaves the outer one's.
    void holdRead(const void* owner = nullptr);
    void releaseRead(const void* owner = nullptr);
    bool holdingRead() const;

    // While held, inside a transaction or a read hold, a table name asked for
    // again (whether it exists, its definition) is answered as the first
    // time, without asking the catalogue again: a routine that asks whether
    // a table is there and then opens it asks once. A change to the
    // catalogue through this database, and the end of the transaction or the
    // hold, forget the answers.
    void holdLookups() { ++lookupHolds_; }
    void releaseLookups();

    // Cursors register themselves, so that closing the database closes them
    // and a rollback resynchronises them.
    void attach(DataSet* ds);
    void detach(DataSet* ds);
    // The rows written through cursors to each stored table, counted: a
    // cursor that finds others wrote to its table since it loaded its list
    // loads it again after its own post, instead of placing one row.
    quint64 writesTo(const QString& physical) const
    {
        const auto it = writes_.find(physical);
        return it == writes_.end() ? 0 : it->second;
    }
    void countWrite(const QString& physical) { ++writes_[physical]; }
    // The count itself, for a cursor that reads it at every row: it stays
    // where it is for the database's life.
    quint64& writeCount(const QString& physical) { return writes_[physical]; }

    // Names of tables created at run time must be plain: letters, digits,
    // blanks and "_-." only.
    static bool isValidTableName(const QString& name);

private:
    struct Kind {
        QString name;
        QString patternText;
        QRegularExpression pattern;
        TableDef def;
    };
    Connection* c() const { return conn_.get(); }
    void checkOpen() const;
    void checkWritable() const;
    // kindsThere: the catalogue of kinds is known to be there (it was just made).
    void loadMeta(bool kindsThere = false);
    struct Listed {
        bool found = false, keyed = false;
        QString name, text;  // text: a plain table's definition, a keyed table's kind
    };
    Listed lookup(const QString& fold) const;
    Listed lookupInCatalogue(const QString& fold) const;
    const Kind* matchKind(const QString& logical) const;
    QString kindTable(const QString& kind) const;
    QString columnDecl(const FieldDef& f, bool keyedStorage) const;
    QString convertExpr(const FieldDef& from, const FieldDef& to, const QString& col) const;
    void createPhysical(const QString& physical, const TableDef& def, bool keyedStorage);
    void createIndexes(const QString& physical, const TableDef& def, bool keyedStorage);
    void insertRows(const TableRef& target, const QList<QVariantMap>& rows);
    QList<QVariantMap> readRows(const TableRef& ref) const;
    void rebuildPhysical(const QString& physical, const TableDef& from, const TableDef& to, bool keyedStorage,
                         const Progress& progress);
    void storeDef(const QString& name, const TableDef& def);
    void resyncCursors();
    void forgetStatements() const;

    QString name_;
    QString description_;
    QString folder_;
    ServerSettings server_;
    QString schema_;
    bool readOnly_ = false;
    int busyTimeout_ = 5000;
    std::unique_ptr<Connection> conn_;
    int txDepth_ = 0;
    quint64 locksEpoch_ = 0;
    QList<Kind> kinds_;
    QList<DataSet*> cursors_;
    std::map<QString, quint64> writes_;
    QList<std::function<void()>> onCommit_, onRollback_;
    mutable QHash<QString, std::shared_ptr<Stmt>> stmts_;
    // Definitions read from the catalogue, by folded name, with the text they
    // were parsed from (the same text is not parsed again).
    mutable QHash<QString, ParsedDef> defs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool releasePosted_ = false;
    const void* holdOwner_ = nullptr;
    // The names looked up while held (holdLookups), by folded name; not kept
    // while the catalogue is being changed.
    int lookupHolds_ = 0;
    int catalogueChanging_ = 0;
    mutable QHash<QString, Listed> looked_;
    bool lookupsKept() const;
    // Where the connection is told of other stations' changes to the
    // catalogue, the tables found are kept past a hold, until told.
    bool foundTablesKept() const;
    void forgetLookups() const { looked_.clear(); }
    // The end of a transaction or a hold: what it alone kept is forgotten.
    void forgetHeldLookups() const;
    // Held over a change of the catalogue: nothing is kept while it runs,
    // and what was kept is forgotten before and after.
    struct CatalogueChange {
        const Database& db;
        explicit CatalogueChange(const Database& d);
        ~CatalogueChange();
        CatalogueChange(const CatalogueChange&) = delete;
        CatalogueChange& operator=(const CatalogueChange&) = delete;
    };
};

// Holds a database's answers to the table names looked up for as long as it lives.
class LookupHold {
public:
    explicit LookupHold(Database& db) : db_(db) { db_.holdLookups(); }
    ~LookupHold() { db_.releaseLookups(); }
    LookupHold(const LookupHold&) = delete;
    LookupHold& operator=(const LookupHold&) = delete;

private:
    Database& db_;
};

}  // namespace vel::data
