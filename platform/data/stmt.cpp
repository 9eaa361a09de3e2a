/*
 * Holds the parts of the statement layer that do not depend on the database engine, working
 * through Connection and Stmt. InsertBatch gathers rows and sends them in multi-row INSERTs: add()
 * sends whenever a statement is full, and flush() must follow the last add() to send the
 * remainder. The rest maps field types to column types, reads server settings and passes a lost
 * connection on to one handler shared by the program.
 */
#include "stmt.h"

#include <algorithm>

#include <mutex>

namespace vel::data {

void appendQuotedIdent(QString& out, const QString& name)
{
    out += QLatin1Char('"');
    if (name.contains(QLatin1Char('"'))) {
        for (QChar c : name) {
            // An inner quote is written twice, here and on the next line.
            if (c == QLatin1Char('"')) out += c;
            out += c;
        }
    } else {
        out += name;
    }
    out += QLatin1Char('"');
}

QString quoteIdent(const QString& name)
{
    QString q;
    q.reserve(name.size() + 2);
    appendQuotedIdent(q, name);
    return q;
}

void Stmt::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

void Stmt::bindNamed(const QString& name, const QVariant& v)
{
    const QString n = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    const int i = s_->paramIndex(n);
    if (i == 0) throw DataError(QStringLiteral("Parametrul %1 nu există în interogare.").arg(name));
    bind(i, v);
}

// Table and column names go into the text as given, so the caller quotes them. On Postgres, 10
// columns allow 30000/10 = 3000 rows, cut to 500; 100 columns allow 300; beyond 30000 columns the
// clamp still gives 1. Other engines send row by row.
InsertBatch::InsertBatch(Connection* c, const QString& table, const QStringList& columns)
    : c_(c), width_(std::max(1, int(columns.size())))
{
    head_ = QStringLiteral("INSERT INTO %1(%2) VALUES").arg(table, columns.join(QLatin1Char(',')));
    QStringList marks;
    for (int i = 0; i < width_; ++i) marks << QStringLiteral("?");
    oneRow_ = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    // The server takes at most 65,535 values a statement; a few hundred rows
    // are enough to make the round trips a small part of the time.
    rowsPerStatement_ = c->engine() == Engine::Postgres ? std::clamp(30000 / width_, 1, 500) : 1;
    pending_.reserve(size_t(rowsPerStatement_ * width_));
}

void InsertBatch::add(const QVariantList& row)
{
    // A short row is filled up with nulls and surplus values are dropped, so pending_ always grows
    // by whole rows.
    for (int i = 0; i < width_; ++i) pending_.push_back(i < row.size() ? row[i] : QVariant());
    if (pending() >= rowsPerStatement_) send(rowsPerStatement_, rowsPerStatement_ == 1 ? single_ : full_);
}

void InsertBatch::flush()
{
    const int rows = pending();
    if (rows == 0) return;
    if (rows == rowsPerStatement_) {
        send(rows, rows == 1 ? single_ : full_);
    } else {
        // A remainder of several rows needs a text of its own length, prepared for this one use. A
        // single row goes through single_, which is kept.
        std::unique_ptr<Stmt> rest;
        send(rows, rows == 1 ? single_ : rest);
    }
}

// The text is built only when stmt is empty, so a kept statement must always be passed the same
// row count: 1 for single_, rowsPerStatement_ for full_.
void InsertBatch::send(int rows, std::unique_ptr<Stmt>& stmt)
{
    if (!stmt) {
        QString sql = head_;
        sql.reserve(head_.size() + rows * (oneRow_.size() + 1));
        for (int r = 0; r < rows; ++r) {
            if (r) sql += QLatin1Char(',');
            sql += oneRow_;
        }
        stmt = std::make_unique<Stmt>(c_, sql);
    }
    // Values lie row after row: with 2 columns, the first value of the second row is pending_[2]
    // and meets parameter 3.
    for (int i = 0; i < rows * width_; ++i) stmt->bind(i + 1, pending_[size_t(i)]);
    // Emptied before exec(), so rows of a statement that fails there are not sent again by a later
    // flush().
    pending_.clear();
    stmt->exec();
    stmt->reset();
}

qint64 execSql(Connection* c, const QString& sql, const QVariantList& values)
{
    Stmt s(c, sql);
    s.bindAll(values);
    s.exec();
    return c->changes();
}

qint64 scalarInt(Connection* c, const QString& sql, const QVariantList& values)
{
    Stmt s(c, sql);
    s.bindAll(values);
    return s.step() ? s.int64(0) : 0;
}

QString columnTypeOf(const FieldDef& f, bool keyedStorage, const ColumnTypes& types)
{
    switch (f.type) {
    // With keyed storage the number is an ordinary integer column; otherwise it takes the engine's
    // row id type.
    case FieldType::AutoInc: return keyedStorage ? types.integer : types.rowId;
    case FieldType::String:
    // The same collation that filters name in their text comparisons.
    case FieldType::Memo: return QStringLiteral("TEXT COLLATE RO");
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean: return types.integer;
    case FieldType::Float:
    case FieldType::Currency: return types.real;
    case FieldType::DateTime: return QStringLiteral("TEXT");
    case FieldType::Graphic: return types.blob;
    }
    return QStringLiteral("TEXT");
}

// Reads pairs such as "host=db port=5432". Parts are split at spaces, so a value cannot contain
// one, and quotes are not interpreted. Unknown keys are skipped, a repeated key keeps its last
// value, and a port that is not a number becomes 0.
ServerSettings parseServerSettings(const QString& keyValues)
{
    ServerSettings s;
    for (const QString& part : keyValues.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", so a value may contain more of them.
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host")) s.host = value;
        else if (key == QLatin1String("port")) s.port = value.toInt();
        else if (key == QLatin1String("dbname")) s.database = value;
        else if (key == QLatin1String("user")) s.user = value;
        else if (key == QLatin1String("passfile")) s.passFile = value;
        else if (key == QLatin1String("sslmode")) s.sslMode = value;
        else if (key == QLatin1String("sslrootcert")) s.rootCert = value;
    }
    return s;
}

namespace {
std::mutex lostMutex;
// Created on first use. Callers must hold lostMutex while they touch the returned reference.
std::function<void(const QString&, bool)>& lostHandler()
{
    static std::function<void(const QString&, bool)> h;
    return h;
}
}  // namespace

void setConnectionLostHandler(std::function<void(const QString& database, bool commitUnanswered)> handler)
{
    std::lock_guard<std::mutex> lock(lostMutex);
    lostHandler() = std::move(handler);
}

void reportConnectionLost(const QString& database, bool commitUnanswered)
{
    std::function<void(const QString&, bool)> h;
    {
        std::lock_guard<std::mutex> lock(lostMutex);
        // Copied under the lock and called after it is released, so a handler may itself call
        // setConnectionLostHandler without deadlock. It runs on the reporting thread, and a
        // handler just replaced may still be called once more.
        h = lostHandler();
    }
    if (h) h(database, commitUnanswered);
}

}  // namespace vel::data
