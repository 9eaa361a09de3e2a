// The single-station engine: one SQLite file per database folder.

#include <QFileInfo>
#include <QMultiHash>
#include <atomic>
#include <mutex>

#include "collation.h"
#include "sqlite_library.h"
#include "engine.h"
#include "engine_fault.h"
#include "unavailable.h"
#include "stmt.h"
#include "storage.h"

namespace vel::data {

// Runs SQL on an SQLite file through a function table, behind the Statement and Connection
// interfaces. openSqlite opens the handle, wraps it in a SqliteConnection that closes it, and sets
// the file up; prepare then gives statements to bind, step and read by column. A connection can
// hold one read transaction across several reads. Connections are listed by file in ReadHolds, so
// that the first step of a write, and a finished COMMIT, can end the holds of other connections on
// that file.
const LibSqlite& sqlite() { return lazyTable<LibSqlite>(); }

namespace {

// The engine's refusal as the user is told it (engine_fault.h); where the
// file is, for the log.
[[noreturn]] void throwSqlite(sqlite3* db, const QString& described)
{
    const int code = sqlite().sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite().sqlite3_errmsg(db));
    const char* file = db ? sqlite().sqlite3_db_filename(db, "main") : nullptr;
    throwEngineFault(sqliteRefusal(code, text), Engine::Sqlite, described, text,
                     file ? QString::fromUtf8(file) : QString());
}

class SqliteConnection;

// The read transactions held by the connections of this program, by file:
// a write through one connection ends the others' on the same file, so that
// none of them keeps reading an older state of it.
struct ReadHolds {
    std::mutex mutex;
    // Lists each open connection from its constructor to its destructor, holding or not; who holds
    // is asked through holdingRead() during the walk.
    QMultiHash<QString, SqliteConnection*> byFile;
    static ReadHolds& instance()
    {
        static ReadHolds r;
        return r;
    }
};

void releaseHold(SqliteConnection* c);
std::atomic<int> heldReads{0};  // read transactions held in the program now
void releaseOtherHolds(SqliteConnection* c);

class SqliteStatement final : public Statement {
public:
    SqliteStatement(SqliteConnection* owner, sqlite3* db, const QString& sql) : owner_(owner), db_(db)
    {
        const QByteArray u = sql.toUtf8();
        // When this fails SQLite leaves stmt_ null, so throwing from the constructor, which skips
        // the destructor, leaks no statement.
        if (sqlite().sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt_, nullptr) != SQLITE_OK) fail();
        // Text with no statement in it prepares to null without an error, hence the test. BEGIN
        // IMMEDIATE counts as a write here, so it ends the connection's own hold first; SQLite
        // refuses a BEGIN inside an open transaction.
        writes_ = stmt_ && !sqlite().sqlite3_stmt_readonly(stmt_);
        // SQLite reports COMMIT as read-only, so writes_ misses it and it is recognised by its
        // text, which must begin with the keyword.
        commits_ = sql.startsWith(QLatin1String("COMMIT"), Qt::CaseInsensitive) ||
                   sql.startsWith(QLatin1String("END"), Qt::CaseInsensitive);
    }
    ~SqliteStatement() override { sqlite().sqlite3_finalize(stmt_); }

    void bind(int index, const QVariant& v) override
    {
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite().sqlite3_bind_null(stmt_, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite().sqlite3_bind_int(stmt_, index, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::ULongLong: rc = sqlite().sqlite3_bind_int64(stmt_, index, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite().sqlite3_bind_double(stmt_, index, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // The bytes live in a local that dies at the end of the case; SQLITE_TRANSIENT
                // makes SQLite take its own copy.
                rc = sqlite().sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray u = v.toString().toUtf8();
                rc = sqlite().sqlite3_bind_text64(stmt_, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        if (rc != SQLITE_OK) fail();
    }

    int paramIndex(const QString& name) const override
    {
        return sqlite().sqlite3_bind_parameter_index(stmt_, name.toUtf8().constData());
    }

    bool step() override
    {
        if (!started_) {
            started_ = true;
            // A write never lands inside a held read transaction, and the
            // other connections to the file read it afresh.
            if (writes_) {
                releaseHold(owner_);
                releaseOtherHolds(owner_);
            }
        }
        const int rc = sqlite().sqlite3_step(stmt_);
        // A hold taken elsewhere between the write and its commit still shows the state before the
        // commit, so holds are ended once more here.
        if (rc == SQLITE_DONE && commits_) releaseOtherHolds(owner_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // Ends the failed run so that the statement keeps no lock; the connection still has the
        // error for fail() to read.
        sqlite().sqlite3_reset(stmt_);
        fail();
    }

    void reset() override
    {
        sqlite().sqlite3_reset(stmt_);
        // sqlite3_reset keeps the old bindings; clearing them makes a parameter left unbound in
        // the next run NULL rather than the previous value.
        sqlite().sqlite3_clear_bindings(stmt_);
        started_ = false;
    }

    int columnCount() override { return sqlite().sqlite3_column_count(stmt_); }
    QString columnName(int i) override { return QString::fromUtf8(sqlite().sqlite3_column_name(stmt_, i)); }
    bool isNull(int i) const override { return sqlite().sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

    QVariant value(int i) const override
    {
        switch (sqlite().sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: return QVariant(qint64(sqlite().sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT: return QVariant(sqlite().sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite().sqlite3_column_text(stmt_, i)),
                                              sqlite().sqlite3_column_bytes(stmt_, i)));
        case SQLITE_BLOB: {
            const void* p = sqlite().sqlite3_column_blob(stmt_, i);
            return QVariant(QByteArray(static_cast<const char*>(p), sqlite().sqlite3_column_bytes(stmt_, i)));
        }
        default: return QVariant();
        }
    }

    qint64 int64(int i) const override
    {
        const LibSqlite& lib = sqlite();
        if (lib.sqlite3_column_type(stmt_, i) == SQLITE_INTEGER) return lib.sqlite3_column_int64(stmt_, i);
        return value(i).toLongLong();
    }

    ColumnOrigin origin(int i) override
    {
        const char* t = sqlite().sqlite3_column_table_name(stmt_, i);
        const char* c = sqlite().sqlite3_column_origin_name(stmt_, i);
        if (!t || !c) return {};
        return {QString::fromUtf8(t), QString::fromUtf8(c)};
    }

    // SQLite knows a declared type only for a result that is a table column, so count(*) falls to
    // Memo. Otherwise part of the name decides: BIGINT contains INT and gives Integer.
    FieldType expressionType(int i) override
    {
        const char* decl = sqlite().sqlite3_column_decltype(stmt_, i);
        if (!decl) return FieldType::Memo;
        const QString d = QString::fromUtf8(decl).toUpper();
        if (d.contains(QLatin1String("INT"))) return FieldType::Integer;
        if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA"))) return FieldType::Float;
        return FieldType::Memo;
    }

    bool readOnly() const override { return sqlite().sqlite3_stmt_readonly(stmt_) != 0; }

private:
    [[noreturn]] void fail() const;

    SqliteConnection* owner_;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    bool writes_ = false, commits_ = false, started_ = false;
};

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(sqlite3* db, const QString& path) : db_(db)
    {
        // The canonical path is the key, so that two spellings of one file meet under it; it is
        // empty when no such file exists. The key must not change afterwards, as the destructor
        // removes by it.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        file_ = canonical.isEmpty() ? path : canonical;
        ReadHolds& r = ReadHolds::instance();
        std::lock_guard<std::mutex> lock(r.mutex);
        r.byFile.insert(file_, this);
    }
    ~SqliteConnection() override
    {
        forgetConnection(this);
        {
            ReadHolds& r = ReadHolds::instance();
            std::lock_guard<std::mutex> lock(r.mutex);
            r.byFile.remove(file_, this);
        }
        // Finalizing null does nothing, which covers a connection that never held. close_v2 delays
        // the real closing until statements still alive are finalized.
        sqlite().sqlite3_finalize(beginHold_);
        sqlite().sqlite3_finalize(endHold_);
        sqlite().sqlite3_close_v2(db_);
    }

    Engine engine() const override { return Engine::Sqlite; }
    std::unique_ptr<Statement> prepare(const QString& sql) override
    {
        return std::make_unique<SqliteStatement>(this, db_, sql);
    }

    void holdRead(bool on) override
    {
        if (on == held_) return;
        if (on) {
            // held_ stays false here, so a later holdRead(false) returns at once and does not end
            // the caller's transaction.
            if (!sqlite().sqlite3_get_autocommit(db_)) return;  // a transaction is open already
            if (runHoldStatement(beginHold_, "BEGIN")) {
                held_ = true;
                ++heldReads;
            }
            return;
        }
        held_ = false;
        --heldReads;
        // Nothing was written under it: ending it cannot fail for a reason
        // that matters; a rollback is the same as a commit.
        if (!sqlite().sqlite3_get_autocommit(db_) && !runHoldStatement(endHold_, "COMMIT"))
            sqlite().sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    bool holdingRead() const override { return held_; }
    const QString& file() const { return file_; }

private:
    // The start and the end of a read hold, prepared once for the
    // connection: a hold is taken and ended at every burst of reads.
    sqlite3_stmt* beginHold_ = nullptr;
    sqlite3_stmt* endHold_ = nullptr;
    // Prepares into the member passed by reference on first use and keeps it. If preparing fails,
    // the text is run once directly and the next call tries again. The reset makes the statement
    // ready for reuse.
    bool runHoldStatement(sqlite3_stmt*& s, const char* sql)
    {
        const LibSqlite& lib = sqlite();
        if (!s && lib.sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
            lib.sqlite3_finalize(s);
            s = nullptr;
            return lib.sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        }
        const int rc = lib.sqlite3_step(s);
        lib.sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }

public:
    qint64 changes() const override { return sqlite().sqlite3_changes64(db_); }
    // RETURNING makes the engine build a temporary table at every run.
    QString returningClause(const QString&) const override { return QString(); }
    qint64 insertedRowid() const override { return sqlite().sqlite3_last_insert_rowid(db_); }
    void setBusyTimeout(int ms) override { sqlite().sqlite3_busy_timeout(db_, ms); }

    QString columnType(const FieldDef& f, bool keyedStorage) const override
    {
        return columnTypeOf(f, keyedStorage, {QStringLiteral("INTEGER"), QStringLiteral("REAL"), QStringLiteral("BLOB"), rowIdDecl()});
    }
    // AUTOINCREMENT keeps the highest id in sqlite_sequence, so ids of deleted rows are not given
    // out again; counterValue and raiseCounter depend on that table.
    QString rowIdDecl() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString binaryCollation() const override { return QStringLiteral("BINARY"); }
    QString castInteger(const QString& expr, const FieldDef&) const override
    {
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(expr);
    }
    QString castReal(const QString& expr, const FieldDef&) const override
    {
        return QStringLiteral("CAST(%1 AS REAL)").arg(expr);
    }
    // IMMEDIATE takes the write lock at once: a busy file is met at BEGIN, not halfway through
    // when a read transaction tries to become a writing one.
    QString beginSql(bool write) const override { return write ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"); }
    // Index names are shared by the whole database in SQLite, so the table name goes in front:
    // table a, index b gives a__b.
    QString indexName(const QString& physical, const QString& index) const override
    {
        return physical + QStringLiteral("__") + index;
    }

    bool physicalTableExists(const QString& physical) override
    {
        return scalarInt(this, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
                         {physical}) > 0;
    }
    qint64 counterValue(const QString& physical, const QString&) override
    {
        return scalarInt(this, QStringLiteral("SELECT coalesce(max(seq),0) FROM sqlite_sequence WHERE name=?"),
                         {physical});
    }
    // Never lowers the counter: with seq at 40, atLeast 100 gives 100; with seq at 250 it stays
    // 250.
    void raiseCounter(const QString& physical, const QString& rowIdColumn, qint64 atLeast) override
    {
        // AUTOINCREMENT already stays above every row inserted; only a
        // sequence carried over from a table that was replaced needs raising.
        execSql(this, QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {atLeast, physical});
        Q_UNUSED(rowIdColumn);
    }
    // VACUUM rewrites the whole file and fails inside an open transaction, so none may be open on
    // this connection.
    void compact() override { execSql(this, QStringLiteral("VACUUM")); }
    // SQLite gives free pages back only for the whole file: the table's
    // indexes are rebuilt, then the file is vacuumed.
    void packTable(const QString& physical) override
    {
        execSql(this, QStringLiteral("REINDEX %1").arg(quoteIdent(physical)));
        execSql(this, QStringLiteral("VACUUM"));
    }
    void reclaimSpace() override
    {
        // 2 is the incremental mode, which openSqlite asks for on an empty file; free pages can
        // then be released without rewriting the file. Other modes need the full VACUUM.
        if (scalarInt(this, QStringLiteral("PRAGMA auto_vacuum")) == 2)
            execSql(this, QStringLiteral("PRAGMA incremental_vacuum"));
        else
            execSql(this, QStringLiteral("VACUUM"));
    }

private:
    sqlite3* db_;
    QString file_;
    bool held_ = false;
};

void releaseHold(SqliteConnection* c) { c->holdRead(false); }

void SqliteStatement::fail() const { throwSqlite(db_, connectionDescription(owner_)); }

// Example: A and B are open on one file, C on another, and B and C hold. A write through A passes
// the count of 2, finds A and B under the file, skips A and ends B's hold; C keeps its own and the
// count drops to 1.
void releaseOtherHolds(SqliteConnection* c)
{
    if (heldReads.load(std::memory_order_relaxed) == 0) return;
    // Collected under the lock and ended after it, because holdRead runs SQL and other connections
    // would wait for it.
    QList<SqliteConnection*> others;
    {
        ReadHolds& r = ReadHolds::instance();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto it = r.byFile.constFind(c->file()); it != r.byFile.cend() && it.key() == c->file(); ++it)
            if (it.value() != c && it.value()->holdingRead()) others << it.value();
    }
    for (SqliteConnection* o : others) o->holdRead(false);
}

}  // namespace

std::unique_ptr<Connection> openSqlite(const QString& path, bool readOnly, int busyTimeoutMs)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* h = nullptr;
    if (sqlite().sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and it must be closed; null means
        // that memory ran out. Code and text are read before the close frees them.
        const int code = h ? sqlite().sqlite3_extended_errcode(h) : SQLITE_NOMEM;
        const QString text = h ? QString::fromUtf8(sqlite().sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite().sqlite3_close(h);
        throwEngineFault(sqliteRefusal(code, text), Engine::Sqlite, connectionDescription(nullptr), text, path);
    }
    auto c = std::make_unique<SqliteConnection>(h, path);
    c->setBusyTimeout(busyTimeoutMs);
    registerRoCollation(h);
    if (!readOnly) {
        // auto_vacuum can be switched on freely only before the first table exists, so it is set
        // on an empty schema and ahead of the change to WAL, which already writes the file.
        if (scalarInt(c.get(), QStringLiteral("SELECT count(*) FROM sqlite_master")) == 0)
            execSql(c.get(), QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
        execSql(c.get(), QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL mode NORMAL syncs at checkpoints rather than at each commit: a power cut may lose
        // the last commits but does not corrupt the file.
        execSql(c.get(), QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    return c;
}

}  // namespace vel::data
