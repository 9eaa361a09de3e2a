// What the entry-form benchmarks share: the peak memory figure and a school
// whose students are all members of one family, each with a document row.

#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"

namespace vel::bench {

// The sizes named on the command line; none: 500, 2,000 and 8,000 students.
inline std::vector<int> sizesFrom(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty()) sizes = {500, 2000, 8000};
    return sizes;
}

inline long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// A fresh installation in a folder of its own, the data module bound to its
// template year with every database open.
struct Installation {
    QTemporaryDir dir;
    bool rooted = (model::ensureInstallationRoot(dir.path()), true);
    model::Tdm dm;

    Installation()
    {
        model::dm = &dm;
        dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
        for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    }
    ~Installation() { model::dm = nullptr; }
};

struct SchoolShape {
    int classes = 1;           // how many classes the students are spread over
    bool roundRobin = false;   // student i in class i % classes, else in blocks
    std::function<QString(int)> className;
    std::function<QString(int, int)> studentName;   // (student, students)
    // Fields set alike on every class and every student (the level, the
    // family's membership column and code).
    std::vector<std::pair<QString, QString>> classFields, studentFields;
    std::function<void(data::Table& student, int i)> studentRow;  // before its post
    QString documentTable;
    std::function<void(data::Table& doc, int i)> documentRow;
};

inline void fillSchool(model::Tdm& dm, int students, const SchoolShape& s)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase("c", &db), elevi("e", &db), doc("d", &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        doc.setTableName(s.documentTable);
        clase.open();
        elevi.open();
        doc.open();
        std::vector<qint64> classes;
        for (int c = 0; c < s.classes; ++c) {
            clase.append();
            clase.fieldByName(QStringLiteral("clasa")).setAsString(s.className(c));
            for (const auto& [f, v] : s.classFields) clase.fieldByName(f).setAsString(v);
            clase.post();
            classes.push_back(clase.fieldByName(QStringLiteral("cod")).asInteger());
        }
        const int perClass = (students + s.classes - 1) / s.classes;
        for (int i = 0; i < students; ++i) {
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(s.studentName(i, students));
            elevi.fieldByName(QStringLiteral("cod clasa"))
                .setAsInteger(classes[size_t(s.roundRobin ? i % s.classes : i / perClass)]);
            for (const auto& [f, v] : s.studentFields) elevi.fieldByName(f).setAsString(v);
            if (s.studentRow) s.studentRow(elevi, i);
            elevi.post();
            doc.append();
            doc.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
            if (s.documentRow) s.documentRow(doc, i);
            doc.post();
        }
    });
}

// A copy of the database file as it is now, for the floor to write on the
// rows as the button finds them: the first write of a value lengthens every
// row (pages split, more of them written), and a floor run after the button
// on the same file would only write values of the length already there. The
// log of the set-up's writes is moved into the file first, so that neither
// commit carries it.
inline QString copyForFloor(data::Database& db)
{
    const QString path = db.filePath(), copy = path + QStringLiteral(".floor");
    db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    QFile::remove(copy);
    QFile::copy(path, copy);
    return copy;
}

// Bare SQLite on a database file as the program keeps it: the same log
// (WAL, synchronous=NORMAL) and collation, and the schema already read, so
// that a floor's clock holds only the work it stands beside.
inline sqlite3* openBare(const QString& path, bool readOnly = false)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 5000);
    data::registerRoCollation(db);
    if (!readOnly) {
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return db;
}

// Bare SQLite doing a list's updates on the database file in one
// transaction: each row `select` gives is handed to `bind`, which binds the
// parameters of `update` from it; the update then runs once for the row.
// The milliseconds it took; `rows` counts the rows updated.
inline double bareUpdates(const QString& path, const char* select, const char* update,
                          const std::function<void(sqlite3_stmt* row, sqlite3_stmt* write)>& bind, int& rows)
{
    sqlite3* db = openBare(path);
    QElapsedTimer t;
    t.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr, *write = nullptr;
    sqlite3_prepare_v2(db, select, -1, &read, nullptr);
    sqlite3_prepare_v2(db, update, -1, &write, nullptr);
    rows = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        bind(read, write);
        sqlite3_step(write);
        sqlite3_reset(write);
        ++rows;
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return ms;
}

}  // namespace vel::bench
