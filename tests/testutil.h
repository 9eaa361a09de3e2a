#pragma once
#include <QString>
#include <QTemporaryDir>

namespace vel::test {

// A temporary folder that lives for one test.
class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace vel::test

#include <QStringList>
#include <QVariantMap>
#include <ostream>

// Readable strings in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (int i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE

namespace vel::data {
class Database;
}

namespace vel::test {
// Appends one row straight through a work cursor, without any rule of the
// data module; its "cod" when the table has one.
qint64 appendRow(data::Database& db, const QString& table, const QVariantMap& values);
// The same, writing the values the table has fields for and passing over
// the rest (and a value a field refuses, which keeps its default): one
// description of a student serves every family's table.
qint64 appendKnownRow(data::Database& db, const QString& table, const QVariantMap& values);
// Every row of a table in physical order, each as its non-empty fields.
QList<QVariantMap> tableRows(data::Database& db, const QString& table);

// A new installation root at `root`: generated once per test process, then
// copied, since generating every template takes a while.
void makeInstallation(const QString& root);
}  // namespace vel::test

#include <optional>

#include "platform/data/engine.h"

namespace vel::test {
// The test server named by VELMORA_TEST_PG ("host=… port=… dbname=… user=…
// passfile=…"), or nothing when no server is set up for this run.
std::optional<data::ServerSettings> testServer();

// A schema of its own on the test server for one test, dropped at the end;
// its name is unique across the processes that run tests in parallel.
class TempSchema {
public:
    explicit TempSchema(const QString& prefix = QStringLiteral("t"));
    ~TempSchema();
    TempSchema(const TempSchema&) = delete;
    TempSchema& operator=(const TempSchema&) = delete;
    const QString& name() const { return name_; }
    const data::ServerSettings& server() const { return server_; }

private:
    data::ServerSettings server_;
    QString name_;
};

// Skips the current test when no test server was set up; CI always sets one.
#define VEL_REQUIRE_TEST_SERVER()                                                 \
    do {                                                                          \
        if (!::vel::test::testServer()) GTEST_SKIP() << "VELMORA_TEST_PG not set"; \
    } while (0)
}  // namespace vel::test
