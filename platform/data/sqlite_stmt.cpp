/*
 * Wraps one prepared SQLite statement: the constructor compiles the text, the bind methods fill
 * its parameters, step() moves through the rows and the column readers take values from the
 * current one. To run a statement again, call reset() and bind afresh. SQLite failures leave
 * through throwSqlite as a DataError, with the message read from the connection. The free
 * functions at the end do the whole sequence for a single call.
 */
#include "sqlite_stmt.h"

#include <sqlite3.h>

#include "errors.h"

namespace vel::data {

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b".
QString quoteIdent(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void throwSqlite(sqlite3* db, const QString& context)
{
    // Code and text describe the connection's latest failure, so they are read before any other
    // call on it.
    const int code = sqlite3_extended_errcode(db);
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    QString msg;
    // The low byte of an extended code is its primary code: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT. The duplicate-value test needs the full code; other
    // constraint failures fall through to SQLite's own text.
    switch (code & 0xFF) {
    case SQLITE_READONLY: msg = QStringLiteral("Baza de date este deschisă doar pentru citire."); break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: msg = QStringLiteral("Baza de date este ocupată de alt utilizator (timp de aşteptare depăşit)."); break;
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) {
            msg = QStringLiteral("Valoare duplicat într-un index unic (%1).").arg(text);
            break;
        }
        [[fallthrough]];
    default: msg = text; break;
    }
    if (!context.isEmpty()) msg = context + QStringLiteral(": ") + msg;
    throw DataError(msg);
}

Stmt::Stmt(sqlite3* db, const QString& sql) : db_(db), sql_(sql)
{
    const QByteArray u = sql.toUtf8();
    // If this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so
    // there is nothing to finalize.
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &stmt_, nullptr) != SQLITE_OK)
        throwSqlite(db, QString());
}

Stmt::~Stmt() { sqlite3_finalize(stmt_); }

void Stmt::bind(int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: rc = sqlite3_bind_int64(stmt_, index, v.toLongLong()); break;
        case QMetaType::Double:
        case QMetaType::Float: rc = sqlite3_bind_double(stmt_, index, v.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before
            // the statement runs. The text case below depends on the same.
            rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Any other type is bound as the text of its toString(). An empty string stays empty text
        // and does not become NULL.
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text64(stmt_, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK) throwSqlite(db_, QString());
}

void Stmt::bindAll(const QVariantList& values)
{
    // List positions start at 0 and SQLite parameters at 1.
    for (int i = 0; i < values.size(); ++i) bind(i + 1, values[i]);
}

void Stmt::bindNamed(const QString& name, const QVariant& v)
{
    const QByteArray n = (name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name).toUtf8();
    const int i = sqlite3_bind_parameter_index(stmt_, n.constData());
    // SQLite numbers parameters from 1, so 0 means the name is not in the text.
    if (i == 0) throw DataError(QStringLiteral("Parametrul %1 nu există în interogare.").arg(name));
    bind(i, v);
}

bool Stmt::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Ends the failed run before the exception leaves, since throwSqlite does not return.
    sqlite3_reset(stmt_);
    throwSqlite(db_, QString());
}

void Stmt::reset()
{
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old values. After this they are all NULL, so a parameter not
    // bound again is sent as NULL.
    sqlite3_clear_bindings(stmt_);
}

int Stmt::columnCount() const { return sqlite3_column_count(stmt_); }

QString Stmt::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }

// Needed to tell NULL from zero, because int64() gives 0 for both.
bool Stmt::isNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

qint64 Stmt::int64(int i) const { return sqlite3_column_int64(stmt_, i); }

// Goes by the type of the value in this row, not by the column's declared type, so one column can
// give different types from row to row. Text and bytes are copied, as SQLite's pointers last only
// until the next step. NULL becomes an invalid QVariant.
QVariant Stmt::value(int i) const
{
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i)),
                                          sqlite3_column_bytes(stmt_, i)));
    case SQLITE_BLOB: {
        // The pointer is fetched before the size, the order SQLite asks for. An empty blob gives a
        // null pointer with size 0, which QByteArray accepts.
        const void* p = sqlite3_column_blob(stmt_, i);
        return QVariant(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(stmt_, i)));
    }
    default: return QVariant();
    }
}

void execSql(sqlite3* db, const QString& sql, const QVariantList& values)
{
    Stmt s(db, sql);
    s.bindAll(values);
    s.exec();
}

qint64 scalarInt(sqlite3* db, const QString& sql, const QVariantList& values)
{
    Stmt s(db, sql);
    s.bindAll(values);
    // No row and a NULL both give 0.
    return s.step() ? s.int64(0) : 0;
}

}  // namespace vel::data
