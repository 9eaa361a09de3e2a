#pragma once
// One prepared statement of either engine, with RAII, and the small helpers
// the layer runs its own SQL with. "?" marks a bound value and ":name" a named
// one on both engines.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

#include "engine.h"

namespace vel::data {

QString quoteIdent(const QString& name);  // "name" with inner quotes doubled
// The same, appended to `out`: a statement naming every field of a table
// (hundreds in a settings table) is built in one string.
void appendQuotedIdent(QString& out, const QString& name);

class Stmt {
public:
    Stmt(Connection* c, const QString& sql) : s_(c->prepare(sql)) {}
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    void bind(int index, const QVariant& v) { s_->bind(index, v); }  // 1-based
    void bindAll(const QVariantList& values);
    void bindNamed(const QString& name, const QVariant& v);  // ":name"
    bool step() { return s_->step(); }
    void exec() { while (step()) {} }
    void reset() { s_->reset(); }

    int columnCount() const { return s_->columnCount(); }
    QString columnName(int i) const { return s_->columnName(i); }
    QVariant value(int i) const { return s_->value(i); }
    qint64 int64(int i) const { return s_->int64(i); }
    bool isNull(int i) const { return s_->isNull(i); }
    Statement& statement() const { return *s_; }

private:
    std::unique_ptr<Statement> s_;
};

// A statement lent out of a connection's cache of prepared statements: it is
// reset (bindings cleared, no lock held) when the lease ends, and the next
// lease of the same text gets it again instead of preparing it anew.
class StmtLease {
public:
    StmtLease() = default;
    explicit StmtLease(std::shared_ptr<Stmt> s) : s_(std::move(s)) {}
    StmtLease(StmtLease&&) noexcept = default;
    StmtLease& operator=(StmtLease&& o) noexcept
    {
        release();
        s_ = std::move(o.s_);
        return *this;
    }
    ~StmtLease() { release(); }
    Stmt& operator*() const { return *s_; }
    Stmt* operator->() const { return s_.get(); }
    explicit operator bool() const { return s_ != nullptr; }
    void release()
    {
        if (!s_) return;
        try {
            s_->reset();
        } catch (...) {
        }
        s_.reset();
    }

private:
    std::shared_ptr<Stmt> s_;
};

// Rows for one INSERT's columns. On the server each statement waits a round
// trip of the network, so the rows go there many to a statement; the file
// engine takes them one at a time, as cheap there as many at once. What is
// gathered is sent by flush(), which the writer calls before it reads what it
// wrote and before its transaction ends; a batch that ends unflushed (a
// failure on the way) drops its rows.
class InsertBatch {
public:
    // `table` and `columns` quoted already.
    InsertBatch(Connection* c, const QString& table, const QStringList& columns);
    InsertBatch(const InsertBatch&) = delete;
    InsertBatch& operator=(const InsertBatch&) = delete;
    void add(const QVariantList& row);  // a value for each column, in their order
    void flush();
    int pending() const { return int(pending_.size()) / width_; }

private:
    void send(int rows, std::unique_ptr<Stmt>& stmt);
    Connection* c_;
    QString head_, oneRow_;
    int width_;
    int rowsPerStatement_;
    std::vector<QVariant> pending_;
    std::unique_ptr<Stmt> single_, full_;
};

// Runs one statement with bound values; returns the rows it changed.
qint64 execSql(Connection* c, const QString& sql, const QVariantList& values = {});
qint64 scalarInt(Connection* c, const QString& sql, const QVariantList& values = {});

}  // namespace vel::data
