#pragma once
// A thin RAII wrapper over one prepared SQLite statement.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace vel::data {

QString quoteIdent(const QString& name);  // "name" with inner quotes doubled

class Stmt {
public:
    Stmt(sqlite3* db, const QString& sql);
    ~Stmt();
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bind(int index, const QVariant& v);  // 1-based
    void bindAll(const QVariantList& values);
    void bindNamed(const QString& name, const QVariant& v);  // ":name"
    bool step();  // true while a row is available
    void exec() { while (step()) {} }
    void reset();

    int columnCount() const;
    QString columnName(int i) const;
    QVariant value(int i) const;
    qint64 int64(int i) const;
    bool isNull(int i) const;
    sqlite3_stmt* handle() const { return stmt_; }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// Runs one statement with bound values, with no result rows.
void execSql(sqlite3* db, const QString& sql, const QVariantList& values = {});
qint64 scalarInt(sqlite3* db, const QString& sql, const QVariantList& values = {});

[[noreturn]] void throwSqlite(sqlite3* db, const QString& context);

}  // namespace vel::data
