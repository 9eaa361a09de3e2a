// The network engine: a schema of a PostgreSQL database on the school's
// server, one schema per database ("diverse", "matricol", "datele2023-24" …).
// Text compares with an ICU collation named "ro" in every schema, so that the
// "COLLATE RO" of the layer's SQL means on the server what it means in a file.

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <libpq-fe.h>
#include <vector>

#include "engine.h"
#include "engine_fault.h"
#include "unavailable.h"
#include "lazy_library.h"
#include "stmt.h"
#include "traffic.h"

namespace vel::data {

namespace {

// The client library is opened at the first connection: a school that
// keeps its data in files never loads it (see lazy_library.h).
#define VEL_PQ(f) VEL_LAZY_FUNCTION("libpq.so.5", "PostgreSQL", f)
struct LibPq {
    VEL_PQ(PQclear)
    VEL_PQ(PQcmdStatus)
    VEL_PQ(PQcmdTuples)
    VEL_PQ(PQconnectdbParams)
    VEL_PQ(PQconnectionNeedsPassword)
    VEL_PQ(PQconnectionUsedPassword)
    VEL_PQ(PQconsumeInput)
    VEL_PQ(PQenterPipelineMode)
    VEL_PQ(PQerrorMessage)
    VEL_PQ(PQescapeLiteral)
    VEL_PQ(PQexec)
    VEL_PQ(PQexitPipelineMode)
    VEL_PQ(PQfinish)
    VEL_PQ(PQfname)
    VEL_PQ(PQfreemem)
    VEL_PQ(PQftable)
    VEL_PQ(PQftablecol)
    VEL_PQ(PQftype)
    VEL_PQ(PQgetResult)
    VEL_PQ(PQgetisnull)
    VEL_PQ(PQgetlength)
    VEL_PQ(PQgetvalue)
    VEL_PQ(PQmakeEmptyPGresult)
    VEL_PQ(PQnfields)
    VEL_PQ(PQnotifies)
    VEL_PQ(PQntuples)
    VEL_PQ(PQpipelineSync)
    VEL_PQ(PQresultErrorField)
    VEL_PQ(PQresultErrorMessage)
    VEL_PQ(PQresultStatus)
    VEL_PQ(PQsendDescribePrepared)
    VEL_PQ(PQsendPrepare)
    VEL_PQ(PQsendQueryParams)
    VEL_PQ(PQsendQueryPrepared)
    VEL_PQ(PQsetNoticeProcessor)
    VEL_PQ(PQstatus)
    VEL_PQ(PQtransactionStatus)
    VEL_PQ(PQunescapeBytea)
};
#undef VEL_PQ

const LibPq& pq() { return lazyTable<LibPq>(); }

std::atomic<qint64> roundTrips{0}, connectionsOpened{0};

// Every call that sends to the server and waits for its answer goes through
// these two, so that the count of round trips is the engine's own.
PGresult* execWaiting(PGconn* c, const char* sql)
{
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return pq().PQexec(c, sql);
}
int syncWaiting(PGconn* c)
{
    roundTrips.fetch_add(1, std::memory_order_relaxed);
    return pq().PQpipelineSync(c);
}

constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

struct ResultDeleter {
    void operator()(PGresult* r) const { pq().PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString firstWord(const QString& sql)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)"));
    return re.match(sql).captured(1).toUpper();
}

bool isTransactionControl(const QString& word)
{
    static const QStringList words{QStringLiteral("BEGIN"),    QStringLiteral("COMMIT"),  QStringLiteral("END"),
                                   QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
                                   QStringLiteral("VACUUM"),   QStringLiteral("START"),   QStringLiteral("ABORT")};
    return words.contains(word);
}

// "?" and ":name" become "$n"; quoted texts, quoted names and comments are
// left alone. A name used twice is one parameter.
QByteArray numberParams(const QString& sql, int* count, QHash<QString, int>* named)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const int len = int(sql.size());
    for (int i = 0; i < len; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int start = i;
            for (++i; i < len; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < len && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            out += sql.mid(start, i - start + 1);
        } else if (c == QLatin1Char('-') && i + 1 < len && sql[i + 1] == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? len : end;
            out += sql.mid(i, stop - i);
            i = stop - 1;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
        } else if (c == QLatin1Char(':') && i + 1 < len && sql[i + 1] == QLatin1Char(':')) {
            out += QLatin1String("::");
            ++i;
        } else if (c == QLatin1Char(':') && i + 1 < len && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < len && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            const QString name = sql.mid(i, j - i);
            int idx = named->value(name, 0);
            if (idx == 0) named->insert(name, idx = ++n);
            out += QLatin1Char('$') + QString::number(idx);
            i = j - 1;
        } else {
            out += c;
        }
    }
    *count = n;
    return out.toUtf8();
}

QString sqlState(const PGresult* r)
{
    const char* s = r ? pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

class PgConnection;

const QString kRowBusy = QStringLiteral(
    "Înregistrarea este modificată acum de pe altă staţie. Încercaţi din nou după ce acolo se salvează sau se "
    "renunţă la modificare.");

const QString kRowLockKey = QStringLiteral("hashtext(?), CAST(CAST(? AS BIGINT) % 2147483647 AS INTEGER)");

class PgStatement final : public Statement {
public:
    PgStatement(PgConnection* c, const QString& sql);

    void bind(int index, const QVariant& v) override
    {
        if (index < 1 || index > nParams_)
            throw DataError(QStringLiteral("Parametrul %1 nu există în interogare.").arg(index));
        const size_t i = size_t(index - 1);
        formats_[i] = 0;
        if (!v.isValid() || v.isNull()) {
            values_[i].clear();
            nulls_[i] = true;
            types_[i] = 0;
            return;
        }
        nulls_[i] = false;
        switch (v.typeId()) {
        // Whole numbers go as text of no stated type: the server reads them
        // as whatever the place wants (a bigint column, a function's integer,
        // a float); a fraction could not be read as an integer, so a double
        // says what it is.
        case QMetaType::Bool:
            values_[i] = v.toBool() ? "1" : "0";
            types_[i] = 0;
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            values_[i] = QByteArray::number(v.toLongLong());
            types_[i] = 0;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            values_[i] = QByteArray::number(v.toDouble(), 'g', 17);
            types_[i] = kFloat8;
            break;
        case QMetaType::QByteArray:
            values_[i] = v.toByteArray();
            types_[i] = kBytea;
            formats_[i] = 1;
            break;
        default:
            values_[i] = v.toString().toUtf8();
            types_[i] = 0;  // the server takes the type the SQL gives the place
        }
    }

    int paramIndex(const QString& name) const override { return named_.value(name, 0); }

    bool step() override;
    void reset() override
    {
        res_.reset();
        row_ = -1;
        for (int i = 0; i < nParams_; ++i) {
            nulls_[size_t(i)] = true;
            types_[size_t(i)] = 0;
            formats_[size_t(i)] = 0;
            values_[size_t(i)].clear();
        }
    }

    int columnCount() override { return pq().PQnfields(meta()); }
    QString columnName(int i) override { return QString::fromUtf8(pq().PQfname(meta(), i)); }
    bool isNull(int i) const override { return !res_ || row_ < 0 || pq().PQgetisnull(res_.get(), row_, i); }
    QVariant value(int i) const override;
    ColumnOrigin origin(int i) override;
    FieldType expressionType(int i) override
    {
        switch (pq().PQftype(meta(), i)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid: return FieldType::Integer;
        case kFloat4:
        case kFloat8:
        case kNumeric: return FieldType::Float;
        default: return FieldType::Memo;
        }
    }
    bool readOnly() const override { return readOnly_; }

    // Its text, values and word for a round trip shared with others, and its
    // answer from there.
    void sendWith(std::vector<QByteArray>& sql, std::vector<std::vector<const char*>>& values,
                  std::vector<std::vector<int>>& lengths, std::vector<const Oid*>& types,
                  std::vector<const int*>& formats, std::vector<int>& counts) const
    {
        std::vector<const char*> vals;
        std::vector<int> lens;
        boundValues(vals, lens);
        sql.push_back(sql_);
        values.push_back(std::move(vals));
        lengths.push_back(std::move(lens));
        types.push_back(types_.data());
        formats.push_back(formats_.data());
        counts.push_back(nParams_);
    }
    void answered(Result r)
    {
        res_ = std::move(r);
        row_ = -1;
    }
    bool answeredAlready() const { return res_ != nullptr; }

private:
    const PGresult* meta();
    // The bound values as libpq takes them (a null is no pointer).
    void boundValues(std::vector<const char*>& vals, std::vector<int>& lens) const
    {
        vals.assign(size_t(nParams_), nullptr);
        lens.assign(size_t(nParams_), 0);
        for (size_t i = 0; i < size_t(nParams_); ++i) {
            if (!nulls_[i]) vals[i] = values_[i].constData();
            lens[i] = int(values_[i].size());
        }
    }

    PgConnection* c_;
    QByteArray sql_;
    QString word_;
    int nParams_ = 0;
    QHash<QString, int> named_;
    std::vector<QByteArray> values_;
    std::vector<bool> nulls_;
    std::vector<Oid> types_;
    std::vector<int> formats_;
    Result res_;
    Result desc_;
    int row_ = -1;
    bool readOnly_ = false;
};

class PgConnection final : public Connection {
public:
    PgConnection(PGconn* conn, QString label) : conn_(conn), label_(std::move(label)) {}
    ~PgConnection() override
    {
        forgetConnection(this);
        pq().PQfinish(conn_);
    }

    Engine engine() const override { return Engine::Postgres; }
    std::unique_ptr<Statement> prepare(const QString& sql) override
    {
        checkAlive();
        return std::make_unique<PgStatement>(this, sql);
    }
    qint64 changes() const override { return changes_; }
    QString returningClause(const QString& rowIdColumn) const override
    {
        return QStringLiteral(" RETURNING ") + quoteIdent(rowIdColumn);
    }
    bool shared() const override { return true; }
    // The lock's key is the row's table, named with its schema, and its row
    // number (a row number past the range of the key's second half shares
    // the key with another row: that one waits for nothing worse).
    void lockRow(const QString& physical, qint64 rowid, bool forTransaction) override
    {
        const QString sql = forTransaction ? QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kRowLockKey)
                                           : QStringLiteral("SELECT pg_advisory_lock(%1)").arg(kRowLockKey);
        try {
            Stmt s(this, sql);
            s.bindAll({label_ + QLatin1Char('.') + physical, rowid});
            s.exec();
        } catch (const DatabaseUnavailable&) {
            if (lastState_ != QLatin1String("55P03") && lastState_ != QLatin1String("40P01")) throw;
            throw DatabaseUnavailable(kRowBusy);
        }
    }
    bool lockRowWithNext(const QString& physical, qint64 rowid, bool forTransaction) override
    {
        checkAlive();
        const QByteArray name = literal(label_ + QLatin1Char('.') + physical);
        const QByteArray key = "hashtext(" + name + "), CAST(CAST(" + QByteArray::number(rowid) +
                               " AS BIGINT) % 2147483647 AS INTEGER)";
        queued_.push_back({(forTransaction ? "SELECT pg_advisory_xact_lock(" : "SELECT pg_advisory_lock(") + key + ")",
                           true});
        return true;
    }
    void lockRowsForTransaction(const QString& physical, const QList<qint64>& rowids) override
    {
        if (rowids.isEmpty()) return;
        QStringList list;
        list.reserve(rowids.size());
        for (qint64 r : rowids) list << QString::number(r);
        try {
            Stmt s(this, QStringLiteral("SELECT count(pg_advisory_xact_lock(hashtext(?), CAST(r % 2147483647 AS "
                                        "INTEGER))) FROM unnest(CAST(? AS BIGINT[])) AS t(r)"));
            s.bindAll({label_ + QLatin1Char('.') + physical, QLatin1Char('{') + list.join(QLatin1Char(',')) + QLatin1Char('}')});
            s.exec();
        } catch (const DatabaseUnavailable&) {
            if (lastState_ != QLatin1String("55P03") && lastState_ != QLatin1String("40P01")) throw;
            throw DatabaseUnavailable(kRowBusy);
        }
    }
    void unlockRow(const QString& physical, qint64 rowid) override
    {
        Stmt s(this, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(kRowLockKey));
        s.bindAll({label_ + QLatin1Char('.') + physical, rowid});
        s.exec();
    }
    void setBusyTimeout(int ms) override
    {
        if (conn_ && !lost_) simple(QStringLiteral("SET lock_timeout = %1").arg(qMax(0, ms)));
    }

    QString columnType(const FieldDef& f, bool keyedStorage) const override
    {
        return columnTypeOf(f, keyedStorage, {QStringLiteral("BIGINT"), QStringLiteral("DOUBLE PRECISION"), QStringLiteral("BYTEA"), rowIdDecl()});
    }
    QString rowIdDecl() const override { return QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"); }
    QString binaryCollation() const override { return QStringLiteral("\"C\""); }
    QString castInteger(const QString& expr, const FieldDef& from) const override
    {
        if (from.isText() || from.type == FieldType::DateTime)
            return QStringLiteral("CASE WHEN btrim(%1) COLLATE \"C\" ~ '^[-+]?[0-9]{1,18}$' THEN CAST(btrim(%1) AS "
                                  "BIGINT) END")
                .arg(expr);
        if (from.type == FieldType::Float || from.type == FieldType::Currency)
            return QStringLiteral("CAST(trunc(%1) AS BIGINT)").arg(expr);
        return QStringLiteral("CAST(%1 AS BIGINT)").arg(expr);
    }
    QString castReal(const QString& expr, const FieldDef& from) const override
    {
        if (from.isText() || from.type == FieldType::DateTime)
            // The server refuses replace() under the Romanian collation of a
            // text column: the text is read byte-wise first.
            return QStringLiteral("CASE WHEN replace(btrim(%1) COLLATE \"C\",',','.') ~ '^[-+]?[0-9]+([.][0-9]+)?$' "
                                  "THEN CAST(replace(btrim(%1) COLLATE \"C\",',','.') AS DOUBLE PRECISION) END")
                .arg(expr);
        return QStringLiteral("CAST(%1 AS DOUBLE PRECISION)").arg(expr);
    }
    QString beginSql(bool) const override { return QStringLiteral("BEGIN"); }
    QString indexName(const QString& physical, const QString& index) const override
    {
        // Names on the server are cut at 63 bytes; a long one keeps a hash of
        // the whole so that two indexes never meet.
        const QString full = physical + QStringLiteral("__") + index;
        if (full.toUtf8().size() <= 63) return full;
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha1).toHex().left(10));
        QString head = full;
        while (head.toUtf8().size() > 52) head.chop(1);
        return head + QLatin1Char('_') + hash;
    }

    bool physicalTableExists(const QString& physical) override
    {
        return scalarInt(this, QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                                              "tablename = ?"),
                         {physical}) > 0;
    }
    bool physicalTablesExist(const QStringList& physicals) override
    {
        QStringList quoted;
        for (const QString& p : physicals) quoted << quoteIdent(p);
        return scalarInt(this,
                         QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                                        "tablename = ANY(CAST(? AS TEXT[]))"),
                         {QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}')}) == physicals.size();
    }
    qint64 counterValue(const QString& physical, const QString& rowIdColumn) override
    {
        return scalarInt(this,
                         QStringLiteral("SELECT coalesce(pg_sequence_last_value(CAST(pg_get_serial_sequence(?, ?) AS "
                                        "regclass)), 0)"),
                         {quoteIdent(physical), rowIdColumn});
    }
    QList<qint64> reserveRowIds(const QString& physical, const QString& rowIdColumn, int n) override
    {
        QList<qint64> ids;
        Stmt s(this, QStringLiteral("SELECT nextval(CAST(pg_get_serial_sequence(?, ?) AS regclass)) FROM "
                                    "generate_series(1, CAST(? AS INTEGER)) ORDER BY 1"));
        s.bindAll({quoteIdent(physical), rowIdColumn, n});
        while (s.step()) ids << s.int64(0);
        return ids;
    }
    void raiseCounter(const QString& physical, const QString& rowIdColumn, qint64 atLeast) override
    {
        qint64 v = qMax(atLeast, counterValue(physical, rowIdColumn));
        v = qMax(v, scalarInt(this, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2")
                                        .arg(quoteIdent(rowIdColumn), quoteIdent(physical))));
        if (v < 1) return;
        scalarInt(this, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?)"),
                  {quoteIdent(physical), rowIdColumn, v});
    }
    void compact() override
    {
        QStringList tables;
        {
            Stmt s(this, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"));
            while (s.step()) tables << s.value(0).toString();
        }
        for (const QString& t : tables) simple(QStringLiteral("VACUUM %1").arg(quoteIdent(t)));
    }
    void packTable(const QString& physical) override { simple(QStringLiteral("VACUUM ANALYZE %1").arg(quoteIdent(physical))); }
    void reclaimSpace() override {}  // the server's own vacuum gives deleted rows' space back

    // Runs a statement of the extended protocol. Inside a transaction a
    // failing statement is undone alone and the transaction goes on, as on
    // the file engine.
    Result run(const QByteArray& sql, const QString& word, int n, const Oid* types, const char* const* values,
               const int* lengths, const int* formats)
    {
        // A statement the program runs again and again (a row fetched by
        // its number, a row appended) is prepared on the server once, for
        // the types its values come with; its plan then serves every run.
        const bool reusable = word == QLatin1String("SELECT") || word == QLatin1String("INSERT") ||
                              word == QLatin1String("UPDATE") || word == QLatin1String("DELETE");
        if (!reusable) return plain(sql, word, n, types, values, lengths, formats);
        QByteArray key = sql;
        key.append('\0').append(reinterpret_cast<const char*>(types), qsizetype(sizeof(Oid)) * n);
        auto found = prepared_.find(key);
        if (found == prepared_.end()) {
            if (++seen_[key] < 2) {
                if (seen_.size() > 4096) seen_.clear();
                return plain(sql, word, n, types, values, lengths, formats);
            }
            seen_.remove(key);
            if (prepared_.size() >= 200) forgetOldestPrepared();
            const QByteArray name = "vel" + QByteArray::number(++preparedCounter_);
            try {
                Result r = exchange(word, [&] {
                    if (pq().PQsendPrepare(conn_, name.constData(), sql.constData(), n, types) != 1) return 0;
                    return pq().PQsendQueryPrepared(conn_, name.constData(), n, values, lengths, formats, 0) == 1 ? 2 : 0;
                });
                prepared_.insert(key, name);
                preparedOrder_.append(key);
                return r;
            } catch (const ConnectionLost&) {
                throw;
            } catch (const DataError&) {
                // Refused: a duplicate, a lock… The name stays known when the
                // server kept the statement, so that it is not prepared twice.
                if (scalarInt(this, QStringLiteral("SELECT count(*) FROM pg_prepared_statements WHERE name = ?"),
                              {QString::fromLatin1(name)}) > 0) {
                    prepared_.insert(key, name);
                    preparedOrder_.append(key);
                }
                throw;
            }
        }
        const QByteArray name = *found;
        try {
            return exchange(word, [&] {
                return pq().PQsendQueryPrepared(conn_, name.constData(), n, values, lengths, formats, 0) == 1 ? 1 : 0;
            });
        } catch (const ConnectionLost&) {
            throw;
        } catch (const DataError&) {
            // A table restructured under a prepared "SELECT *" changes its
            // result: the statement is prepared anew when next needed.
            if (lastState_ != QLatin1String("0A000")) throw;
            pq().PQclear(execWaiting(conn_, ("DEALLOCATE " + name).constData()));
            prepared_.remove(key);
            preparedOrder_.removeAll(key);
            return plain(sql, word, n, types, values, lengths, formats);
        }
    }
    Result plain(const QByteArray& sql, const QString& word, int n, const Oid* types, const char* const* values,
                 const int* lengths, const int* formats)
    {
        if (n == 0)
            if (Result r = queueControl(sql, word)) return r;
        return exchange(word, [&] {
            return pq().PQsendQueryParams(conn_, sql.constData(), n, types, values, lengths, formats, 0) == 1 ? 1 : 0;
        });
    }
    void forgetOldestPrepared()
    {
        const QByteArray key = preparedOrder_.takeFirst();
        const QByteArray name = prepared_.take(key);
        if (!name.isEmpty() && pq().PQstatus(conn_) == CONNECTION_OK && pq().PQtransactionStatus(conn_) != PQTRANS_INERROR)
            pq().PQclear(execWaiting(conn_, ("DEALLOCATE " + name).constData()));
    }
    Result describe(const QByteArray& sql, const QString& word, int n)
    {
        return exchange(word, [&] {
            if (pq().PQsendPrepare(conn_, "", sql.constData(), n, nullptr) != 1) return 0;
            return pq().PQsendDescribePrepared(conn_, "") == 1 ? 2 : 0;
        });
    }

    void simple(const QString& sql)
    {
        checkAlive();
        sendDeferredWrites();
        sendQueued();
        Result r(execWaiting(conn_, sql.toUtf8().constData()));
        if (!r || (pq().PQresultStatus(r.get()) != PGRES_COMMAND_OK && pq().PQresultStatus(r.get()) != PGRES_TUPLES_OK))
            fail(r.get());
    }

    QString tableOf(Oid oid)
    {
        if (auto it = tableNames_.find(oid); it != tableNames_.end()) return *it;
        Stmt s(this, QStringLiteral("SELECT relname FROM pg_class WHERE oid = ?"));
        s.bind(1, qint64(oid));
        const QString name = s.step() ? s.value(0).toString() : QString();
        tableNames_.insert(oid, name);
        return name;
    }
    QString columnOf(Oid oid, int attnum)
    {
        const quint64 key = (quint64(oid) << 16) ^ quint64(attnum);
        if (auto it = columnNames_.find(key); it != columnNames_.end()) return *it;
        Stmt s(this, QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = ? AND attnum = ?"));
        s.bind(1, qint64(oid));
        s.bind(2, qint64(attnum));
        const QString name = s.step() ? s.value(0).toString() : QString();
        columnNames_.insert(key, name);
        return name;
    }

    void setChanges(qint64 n) { changes_ = n; }

    void runTogether(const std::vector<Statement*>& statements) override;

    // Other stations' changes to the catalogue of this schema reach every
    // connection to it as a notice: told of them, a station may keep what it
    // learnt of its tables for as long as no notice came.
    bool toldOfCatalogueChanges() const override { return true; }
    bool catalogueChanged() override
    {
        if (lost_ || pq().PQstatus(conn_) != CONNECTION_OK || pq().PQconsumeInput(conn_) != 1) return true;
        bool any = false;
        while (PGnotify* n = pq().PQnotifies(conn_)) {
            any = true;
            pq().PQfreemem(n);
        }
        return any;
    }
    void announceCatalogueChange() override
    {
        // Inside a transaction the notice leaves at its commit: it goes with
        // the next statement; outside, now.
        const QString notify = QStringLiteral("NOTIFY %1").arg(catalogueChannel(label_));
        if (pq().PQtransactionStatus(conn_) == PQTRANS_INTRANS || queuedBegin()) queued_.push_back({notify.toUtf8()});
        else simple(notify);
    }
    static QString catalogueChannel(const QString& schema) { return quoteIdent(QStringLiteral("vc.") + schema); }
    // A connection of the layer's own, opened again where it is found gone:
    // its loss is no loss of the session's databases to report.
    void setQuietLoss() { quietLoss_ = true; }

private:
    // The start of a transaction and its savepoints need no answer of their
    // own: they wait for the next statement and travel with it, in its round
    // trip. A transaction that sent nothing ends without a word to the server,
    // and so does a savepoint released with nothing done inside it.
    Result queueControl(const QByteArray& sql, const QString& word)
    {
        const bool begin = sql == "BEGIN", savepoint = word == QLatin1String("SAVEPOINT"),
                   release = word == QLatin1String("RELEASE");
        const bool ends = sql == "COMMIT" || sql == "END" || sql == "ROLLBACK";
        if (ends) {
            const auto unsent = std::find(queued_.begin(), queued_.end(), QByteArray("BEGIN"));
            if (unsent == queued_.end()) {
                // A rollback undoes every savepoint and lock of the
                // transaction: those not sent yet need not go.
                if (sql == "ROLLBACK") queued_.clear();
                return {};
            }
            // What waited before the transaction began still goes.
            queued_.erase(unsent, queued_.end());
            checkAlive();
            return Result(pq().PQmakeEmptyPGresult(conn_, PGRES_COMMAND_OK));
        }
        if (!begin && !savepoint && !release) return {};
        checkAlive();
        if (release && !queued_.empty() && queued_.back() == "SAVEPOINT" + sql.mid(sql.indexOf(' '))) {
            queued_.pop_back();
        } else {
            queued_.push_back({sql});
        }
        return Result(pq().PQmakeEmptyPGresult(conn_, PGRES_COMMAND_OK));
    }
    bool queuedBegin() const { return std::find(queued_.begin(), queued_.end(), QByteArray("BEGIN")) != queued_.end(); }
    // What waits for the next statement, sent now on its own.
    void sendQueued()
    {
        if (queued_.empty()) return;
        exchange(QStringLiteral("SELECT"), [&] {
            return pq().PQsendQueryParams(conn_, "SELECT 1", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1 ? 1 : 0;
        });
    }

    // Sends one statement (the commands `send` queues, returning how many)
    // and waits for its answer in one round trip. Inside a transaction a
    // failing statement is undone alone, as on the file engine: it goes
    // between a savepoint and its release, queued with it.
    template <class Send>
    Result exchange(const QString& word, Send&& send)
    {
        std::vector<Result> answers = exchangeAll(word, send, 1);
        return std::move(answers.front());
    }
    // The same for `answers` statements sent by `send`, one command each
    // (the answers of the last of its commands when one).
    template <class Send>
    std::vector<Result> exchangeAll(const QString& word, Send&& send, int answers)
    {
        checkAlive();
        sendDeferredWrites();
        const bool inTransaction = pq().PQtransactionStatus(conn_) == PQTRANS_INTRANS || queuedBegin();
        const bool wrap = inTransaction && !isTransactionControl(word);
        if (pq().PQenterPipelineMode(conn_) != 1) fail(nullptr);
        // From here a commit, or a change that commits itself, may reach the
        // server while its answer does not reach us.
        unanswered_ = word == QLatin1String("COMMIT") || word == QLatin1String("END") ||
                      (!inTransaction && pq().PQtransactionStatus(conn_) == PQTRANS_IDLE &&
                       (word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") ||
                        word == QLatin1String("DELETE")));
        auto sendPlain = [this](const char* sql) {
            return pq().PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
        };
        const std::vector<Queued> queued = std::exchange(queued_, {});
        bool sent = true, tx = pq().PQtransactionStatus(conn_) == PQTRANS_INTRANS;
        int queuedCommands = 0;
        // The commands of the queued locks, and whether each is undone alone.
        struct LockSent {
            int command;
            bool guarded;
        };
        std::vector<LockSent> locks;
        for (const Queued& q : queued) {
            if (q.sql == "BEGIN") tx = true;
            const bool guarded = q.lock && tx;
            if (guarded) sent = sent && sendPlain("SAVEPOINT __vlock"), ++queuedCommands;
            if (q.lock) locks.push_back({queuedCommands, guarded});
            sent = sent && sendPlain(q.sql.constData()), ++queuedCommands;
            if (guarded) sent = sent && sendPlain("RELEASE SAVEPOINT __vlock"), ++queuedCommands;
        }
        sent = sent && (!wrap || sendPlain("SAVEPOINT __vstmt"));
        int commands = 0;
        if (sent) sent = (commands = send()) > 0;
        if (sent && wrap) sent = sendPlain("RELEASE SAVEPOINT __vstmt");
        if (sent) sent = syncWaiting(conn_) == 1;
        std::vector<Result> answer(static_cast<size_t>(answers));
        Result error;
        int errorCommand = -1;
        if (sent) {
            // the command whose answer is the statement's
            const int ours = queuedCommands + (wrap ? 1 : 0) + commands - answers;
            int command = 0;
            for (;;) {
                PGresult* r = pq().PQgetResult(conn_);
                if (!r) {
                    if (pq().PQstatus(conn_) == CONNECTION_BAD) break;
                    ++command;
                    continue;
                }
                const ExecStatusType st = pq().PQresultStatus(r);
                if (st == PGRES_PIPELINE_SYNC) {
                    pq().PQclear(r);
                    break;
                }
                if (st == PGRES_FATAL_ERROR && !error) {
                    error.reset(r);
                    errorCommand = command;
                } else if (command >= ours && command < ours + answers && !answer[size_t(command - ours)]) {
                    answer[size_t(command - ours)].reset(r);
                }
                else pq().PQclear(r);
            }
        }
        while (pq().PQexitPipelineMode(conn_) != 1 && pq().PQstatus(conn_) == CONNECTION_OK) {
            PGresult* r = pq().PQgetResult(conn_);
            if (!r) break;
            pq().PQclear(r);
        }
        for (const LockSent& l : locks) {
            if (!error || l.command != errorCommand) continue;
            // Refused: nothing after it ran, the statement it came with neither.
            if (l.guarded && pq().PQstatus(conn_) == CONNECTION_OK)
                pq().PQclear(execWaiting(conn_, "ROLLBACK TO SAVEPOINT __vlock; RELEASE SAVEPOINT __vlock"));
            refuseLock(error.get());
        }
        if (!sent || error || std::any_of(answer.begin(), answer.end(), [](const Result& a) { return !a; })) {
            if (wrap && pq().PQstatus(conn_) == CONNECTION_OK)
                pq().PQclear(execWaiting(conn_, "ROLLBACK TO SAVEPOINT __vstmt; RELEASE SAVEPOINT __vstmt"));
            fail(error.get());
        }
        unanswered_ = false;
        if (word == QLatin1String("COMMIT") || word == QLatin1String("END")) {
            // A transaction the server had to abandon answers COMMIT with
            // ROLLBACK: that is a failure, not a success.
            if (qstrcmp(pq().PQcmdStatus(answer.front().get()), "ROLLBACK") == 0)
                throw DataError(QStringLiteral("Serverul a anulat tranzacţia: nimic nu a fost salvat."));
        }
        return answer;
    }

    [[noreturn]] void refuseLock(const PGresult* r)
    {
        const QString state = sqlState(r);
        if (pq().PQstatus(conn_) == CONNECTION_OK &&
            (state == QLatin1String("55P03") || state == QLatin1String("40P01"))) {
            lastState_ = state;
            throw DatabaseUnavailable(kRowBusy);
        }
        fail(r);
    }
    QByteArray literal(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        char* quoted = pq().PQescapeLiteral(conn_, utf8.constData(), size_t(utf8.size()));
        if (!quoted) fail(nullptr);
        const QByteArray out(quoted);
        pq().PQfreemem(quoted);
        return out;
    }

    void checkAlive()
    {
        if (lost_ || pq().PQstatus(conn_) == CONNECTION_BAD) loseConnection();
    }

    [[noreturn]] void loseConnection()
    {
        if (!lost_.exchange(true) && !quietLoss_) reportConnectionLost(label_, unanswered_);
        throw ConnectionLost(QStringLiteral("Conexiunea cu serverul s-a întrerupt."));
    }

    [[noreturn]] void fail(const PGresult* r)
    {
        const QString state = sqlState(r);
        lastState_ = state;
        if (pq().PQstatus(conn_) == CONNECTION_BAD || state.startsWith(QLatin1String("08")) ||
            state.startsWith(QLatin1String("57P")))
            loseConnection();
        QString text, table, column, detail;
        if (r) {
            const char* primary = pq().PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY);
            text = QString::fromUtf8(primary ? primary : pq().PQresultErrorMessage(r)).trimmed();
            auto field = [r](int code) {
                const char* f = pq().PQresultErrorField(r, code);
                return f ? QString::fromUtf8(f) : QString();
            };
            table = field(PG_DIAG_TABLE_NAME);
            column = field(PG_DIAG_COLUMN_NAME);
            detail = field(PG_DIAG_MESSAGE_DETAIL);
        }
        if (text.isEmpty()) text = QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed();
        // A prepared statement whose table changed under it is prepared
        // anew by the caller: nothing for the user or the log.
        if (state == QLatin1String("0A000"))
            throw DataError(engineFaultMessage({}, Engine::Postgres, connectionDescription(this), text));
        throwEngineFault(postgresRefusal(state, text, table, column, detail), Engine::Postgres,
                         connectionDescription(this), text, QStringLiteral("schema %1").arg(label_));
    }

    PGconn* conn_;
    QString label_;
    // What waits for the next statement: transaction control, and locks (a
    // lock refused inside a transaction is undone alone, between savepoints
    // of its own).
    struct Queued {
        QByteArray sql;
        bool lock = false;
        bool operator==(const QByteArray& s) const { return !lock && sql == s; }
    };
    std::vector<Queued> queued_;
    std::atomic<bool> lost_{false};
    bool quietLoss_ = false;
    bool unanswered_ = false;  // a commit's answer is awaited
    qint64 changes_ = 0;
    QHash<QByteArray, QByteArray> prepared_;  // statement and its value types -> name on the server
    QList<QByteArray> preparedOrder_;
    QHash<QByteArray, int> seen_;
    int preparedCounter_ = 0;
    QString lastState_;
    QHash<Oid, QString> tableNames_;
    QHash<quint64, QString> columnNames_;
};

PgStatement::PgStatement(PgConnection* c, const QString& sql) : c_(c)
{
    sql_ = numberParams(sql, &nParams_, &named_);
    word_ = firstWord(sql);
    readOnly_ = word_ == QLatin1String("SELECT") || word_ == QLatin1String("VALUES") || word_ == QLatin1String("SHOW");
    values_.resize(size_t(nParams_));
    nulls_.assign(size_t(nParams_), true);
    types_.assign(size_t(nParams_), 0);
    formats_.assign(size_t(nParams_), 0);
}

void PgConnection::runTogether(const std::vector<Statement*>& statements)
{
    std::vector<PgStatement*> all;
    for (Statement* s : statements)
        if (auto* p = dynamic_cast<PgStatement*>(s); p && !p->answeredAlready()) all.push_back(p);
    if (all.size() < 2) return;
    std::vector<QByteArray> sql;
    std::vector<std::vector<const char*>> values;
    std::vector<std::vector<int>> lengths;
    std::vector<const Oid*> types;
    std::vector<const int*> formats;
    std::vector<int> counts;
    for (const PgStatement* s : all) s->sendWith(sql, values, lengths, types, formats, counts);
    std::vector<Result> answers = exchangeAll(QStringLiteral("SELECT"), [&] {
        for (size_t i = 0; i < all.size(); ++i)
            if (pq().PQsendQueryParams(conn_, sql[i].constData(), counts[i], types[i], values[i].data(), lengths[i].data(),
                                       formats[i], 0) != 1)
                return 0;
        return int(all.size());
    }, int(all.size()));
    for (size_t i = 0; i < all.size(); ++i) all[i]->answered(std::move(answers[i]));
}

bool PgStatement::step()
{
    if (!res_) {
        std::vector<const char*> vals;
        std::vector<int> lens;
        boundValues(vals, lens);
        res_ = c_->run(sql_, word_, nParams_, types_.data(), vals.data(), lens.data(), formats_.data());
        const char* tuples = pq().PQcmdTuples(res_.get());
        c_->setChanges(tuples && *tuples ? std::atoll(tuples) : 0);
        row_ = -1;
    }
    if (pq().PQresultStatus(res_.get()) != PGRES_TUPLES_OK) return false;
    ++row_;
    return row_ < pq().PQntuples(res_.get());
}

const PGresult* PgStatement::meta()
{
    if (res_) return res_.get();
    if (!desc_) desc_ = c_->describe(sql_, word_, nParams_);
    return desc_.get();
}

QVariant PgStatement::value(int i) const
{
    if (isNull(i)) return QVariant();
    const char* v = pq().PQgetvalue(res_.get(), row_, i);
    const int len = pq().PQgetlength(res_.get(), row_, i);
    switch (pq().PQftype(res_.get(), i)) {
    case kBool: return QVariant(qint64(v[0] == 't' ? 1 : 0));
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return QVariant(QByteArray(v, len).toLongLong());
    case kFloat4:
    case kFloat8: return QVariant(QByteArray(v, len).toDouble());
    case kNumeric: {
        const QByteArray b(v, len);
        if (!b.contains('.')) {
            bool ok = false;
            const qint64 n = b.toLongLong(&ok);
            if (ok) return QVariant(n);
        }
        return QVariant(b.toDouble());
    }
    case kBytea: {
        size_t n = 0;
        unsigned char* raw = pq().PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &n);
        QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
        pq().PQfreemem(raw);
        return QVariant(out);
    }
    default: return QVariant(QString::fromUtf8(v, len));
    }
}

ColumnOrigin PgStatement::origin(int i)
{
    const PGresult* m = meta();
    const Oid table = pq().PQftable(m, i);
    const int col = pq().PQftablecol(m, i);
    if (table == InvalidOid || col <= 0) return {};
    return {c_->tableOf(table), c_->columnOf(table, col)};
}

struct ConnDeleter {
    void operator()(PGconn* c) const { pq().PQfinish(c); }
};

std::unique_ptr<PGconn, ConnDeleter> connect(const ServerSettings& s)
{
    if (!s.valid()) throw DataError(QStringLiteral("Nu este stabilit serverul de baze de date."));
    QList<QByteArray> keys, vals;
    auto add = [&](const char* k, const QString& v) {
        if (v.isEmpty()) return;
        keys << QByteArray(k);
        vals << v.toUtf8();
    };
    add("host", s.host.trimmed());
    if (s.port > 0) add("port", QString::number(s.port));
    add("dbname", s.database);
    add("user", s.user);
    add("passfile", s.passFile);
    add("sslmode", s.sslMode);
    add("sslrootcert", s.rootCert);
    add("connect_timeout", QString::number(s.connectTimeout > 0 ? s.connectTimeout : 10));
    add("application_name", QStringLiteral("Velmora"));
    add("client_encoding", QStringLiteral("UTF8"));
    std::vector<const char*> k, v;
    for (int i = 0; i < keys.size(); ++i) k.push_back(keys[i].constData()), v.push_back(vals[i].constData());
    k.push_back(nullptr);
    v.push_back(nullptr);
    connectionsOpened.fetch_add(1, std::memory_order_relaxed);
    std::unique_ptr<PGconn, ConnDeleter> c(pq().PQconnectdbParams(k.data(), v.data(), 0));
    if (!c) throw DataError(QStringLiteral("Nu mă pot conecta la serverul %1: memorie insuficientă.").arg(s.host));
    if (pq().PQstatus(c.get()) != CONNECTION_OK) {
        const QString why = QString::fromUtf8(pq().PQerrorMessage(c.get())).trimmed();
        const ConnectFailure kind =
            classifyConnectFailure(why, pq().PQconnectionUsedPassword(c.get()) != 0,
                                   pq().PQconnectionNeedsPassword(c.get()) != 0, effectivePassFile(s));
        throw ConnectionRefused(kind, s.host, connectFailureReason(kind, s, why), why);
    }
    // The server's notices (a cascade, an object already there) are not the
    // user's business.
    pq().PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

bool schemaExists(PgConnection& c, const QString& schema)
{
    return scalarInt(&c, QStringLiteral("SELECT count(*) FROM pg_namespace WHERE nspname = ?"), {schema}) > 0;
}

void checkSchemaName(const QString& schema)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_\\-]{1,60}")));
    if (!re.match(schema).hasMatch())
        throw DataError(QStringLiteral("Numele de bază de date „%1” nu este permis pe server.").arg(schema));
}

}  // namespace

std::unique_ptr<Connection> openPostgres(const ServerSettings& server, const QString& schema, bool readOnly,
                                         bool create, int busyTimeoutMs)
{
    checkSchemaName(schema);
    auto raw = connect(server);
    auto c = std::make_unique<PgConnection>(raw.release(), schema);
    // The schema and its collation asked for at once, the session's settings
    // given at once: a connection costs few round trips of the network.
    bool hasSchema = false, hasCollation = false;
    {
        Stmt s(c.get(), QStringLiteral("SELECT (SELECT count(*) FROM pg_namespace WHERE nspname = :s), (SELECT "
                                       "count(*) FROM pg_collation WHERE collname = 'ro' AND collnamespace = (SELECT "
                                       "oid FROM pg_namespace WHERE nspname = :s))"));
        s.bindNamed(QStringLiteral(":s"), schema);
        if (s.step()) hasSchema = s.int64(0) > 0, hasCollation = s.int64(1) > 0;
    }
    if (!hasSchema) {
        if (!create || readOnly)
            throw DataError(QStringLiteral("Baza de date %1 nu există pe serverul %2.").arg(schema, server.host));
        c->simple(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(quoteIdent(schema)));
    }
    c->simple(QStringLiteral("SET search_path TO %1; LISTEN %2; SET lock_timeout = %3%4")
                  .arg(quoteIdent(schema), PgConnection::catalogueChannel(schema))
                  .arg(qMax(0, busyTimeoutMs))
                  .arg(readOnly ? QStringLiteral("; SET default_transaction_read_only = on") : QString()));
    if (!hasCollation) {
        if (readOnly) throw DataError(QStringLiteral("Baza de date %1 de pe server nu este pregătită.").arg(schema));
        // Romanian order, case ignored, other accents only breaking ties.
        c->simple(QStringLiteral("CREATE COLLATION IF NOT EXISTS %1.ro (provider = icu, locale = 'ro-u-ks-level2', "
                                 "deterministic = false)")
                      .arg(quoteIdent(schema)));
    }
    return c;
}

ServerTraffic postgresTraffic()
{
    return {roundTrips.load(std::memory_order_relaxed), connectionsOpened.load(std::memory_order_relaxed)};
}

namespace {

// The server's catalogue (which schemas it holds, dropping one) is asked over
// one connection kept for the session, not a connection of its own each
// time: each costs the round trips of its TCP, TLS and login exchanges. One
// found gone (the server restarted, the network came back) is opened again
// once; the work is a read or a drop that may run twice. Kept to the end of
// the program, where the server drops it with the process.
struct Catalogue {
    std::mutex m;
    ServerSettings server;
    PgConnection* c = nullptr;
};

Catalogue& catalogue()
{
    static Catalogue* k = new Catalogue;
    return *k;
}

template <class Work>
auto onCatalogue(const ServerSettings& server, Work&& work)
{
    Catalogue& k = catalogue();
    const std::lock_guard<std::mutex> lock(k.m);
    for (int attempt = 0;; ++attempt) {
        if (k.c && !(k.server == server)) {
            delete std::exchange(k.c, nullptr);
        }
        if (!k.c) {
            auto raw = connect(server);
            k.c = new PgConnection(raw.release(), QString());
            k.c->setQuietLoss();
            k.server = server;
        }
        try {
            return work(*k.c);
        } catch (const ConnectionLost&) {
            delete std::exchange(k.c, nullptr);
            if (attempt > 0) throw;
        }
    }
}

}  // namespace

bool postgresSchemaExists(const ServerSettings& server, const QString& schema)
{
    return onCatalogue(server, [&](PgConnection& c) { return schemaExists(c, schema); });
}

QStringList postgresSchemas(const ServerSettings& server)
{
    return onCatalogue(server, [](PgConnection& c) {
        QStringList out;
        Stmt s(&c, QStringLiteral("SELECT nspname FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' AND nspname <> "
                                  "'information_schema' AND nspname <> 'public' ORDER BY nspname"));
        while (s.step()) out << s.value(0).toString();
        return out;
    });
}

void postgresDropSchema(const ServerSettings& server, const QString& schema)
{
    checkSchemaName(schema);
    onCatalogue(server, [&](PgConnection& c) {
        c.simple(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(quoteIdent(schema)));
    });
}

}  // namespace vel::data
