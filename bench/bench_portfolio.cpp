// The portfolio's chapters II to IV taken from 10 school years of 2,000
// students each for one student (found by CNP in every year, with a row in
// every document table the chapters read, beside 2,000 rows of other
// students), beside bare SQLite reading the same rows by CNP from the same
// files and writing the same rows into the student's chapters in one
// transaction. Runs alternate; medians are compared.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "portfolio/capitole.h"
#include "portfolio/preluare.h"
#include "bench_median.h"
#include "bench/bench_school.h"

using namespace vel;

namespace {

// The value starts with 1 and the numbers fill makes for the others start with 5, so a search by
// CNP finds one student in a year.
const QString kCnp = QStringLiteral("1850230123456");
// fill writes one row per student to these 18 tables and bare reads one back from each. A table
// added here needs the columns "cod elev", "serie diploma" and "nr diploma"; "durata" may be
// missing.
const char* const kTables[] = {"sam", "cal1", "Anc", "Cal2", "Cal3", "cal4", "l10",  "lic",  "Ccl1",
                               "Ccl2", "Ccl3", "Ccd", "bac",  "gim",  "acl",  "alsp", "form", "form1"};

// One year: 80 classes of 25 students, every student with a row in every
// document table; the portfolio's student the 1,234th.
void fill(data::Database& db, qint64 trade)
{
    // All 38,080 rows (80 classes, 2,000 students, 18 documents for each student) go in under one
    // transaction, so SQLite has no commit to make per row.
    db.transaction([&] {
        data::Table c("b_clase", &db), e("b_elevi", &db);
        c.setTableName(QStringLiteral("clase"));
        e.setTableName(QStringLiteral("elevi"));
        c.open();
        e.open();
        // The document tables are opened once and stay open through both loops, so a student costs
        // 18 appends and no opening.
        std::vector<std::unique_ptr<data::Table>> docs;
        for (const char* t : kTables) {
            docs.push_back(std::make_unique<data::Table>(QStringLiteral("b_doc"), &db));
            docs.back()->setTableName(QString::fromLatin1(t));
            docs.back()->open();
        }
        // Counts students across the classes and is not set back for a new class, so the CNP and
        // diploma numbers made from it don't repeat. The value 1234 comes up at k = 49, i = 9,
        // since 49 * 25 + 9 = 1234.
        int n = 0;
        for (int k = 0; k < 80; ++k) {
            c.append();
            c.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("12%1").arg(k));
            c.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("SPL"));
            c.fieldByName(QStringLiteral("tipap")).setAsString(QStringLiteral("CU"));
            c.fieldByName(QStringLiteral("cod meserie")).setAsInteger(trade);
            c.post();
            // "cod" is not set here, so it is read back once the row is posted; the students of
            // the class are tied to it through "cod clasa".
            const qint64 cls = c.fieldByName(QStringLiteral("cod")).asInteger();
            for (int i = 0; i < 25; ++i, ++n) {
                e.append();
                e.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1 %2").arg(k).arg(i));
                // The number is padded to eight digits so that these values have 13 characters
                // like kCnp: n = 7 gives 5050100000007.
                e.fieldByName(QStringLiteral("cnp"))
                    .setAsString(n == 1234 ? kCnp : QStringLiteral("50501%1").arg(n, 8, 10, QLatin1Char('0')));
                e.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
                e.fieldByName(QStringLiteral("sort2")).setAsString(QStringLiteral("at"));
                e.fieldByName(QStringLiteral("sort3")).setAsString(QStringLiteral("a1"));
                e.fieldByName(QStringLiteral("sort17")).setAsString(QStringLiteral("alsp"));
                e.fieldByName(QStringLiteral("cod meserie")).setAsInteger(trade);
                e.post();
                const qint64 cod = e.fieldByName(QStringLiteral("cod")).asInteger();
                for (auto& d : docs) {
                    d->append();
                    d->fieldByName(QStringLiteral("cod elev")).setAsInteger(cod);
                    // Series and number must both be filled: the floor's query skips a document
                    // where either is NULL, and the row would drop out of its count.
                    d->fieldByName(QStringLiteral("serie diploma")).setAsString(QStringLiteral("A"));
                    d->fieldByName(QStringLiteral("nr diploma")).setAsString(QString::number(n));
                    // findField is used in place of fieldByName because its null result lets a
                    // table without this column pass.
                    if (data::Field* f = d->findField(QStringLiteral("durata"))) f->setAsString(QStringLiteral("3"));
                    d->post();
                }
            }
        }
    });
}

// The rows the command leaves in a chapter of the portfolio, as stored: the
// floor writes the same.
struct ChapterRows {
    // A chapter is a set of rows in a physical table, told apart by the value of "__key"; rid
    // names the column that numbers the rows there.
    QString physical, key, rid, counter;  // counter: the chapter's own number column, if any
    // The order counts: rows[r][i] is the value of fields[i], and bareWrites binds by that
    // position.
    QStringList fields;
    // Values are kept as UTF-8 bytes so that the floor spends no clock time converting them.
    // bareWrites binds them without a copy, so they must stay unchanged while it runs.
    std::vector<std::vector<QByteArray>> rows;
};

// Call it after a take-over has filled the chapter, as it copies what the table holds at that
// moment. An empty chapter gives no rows, and the floor would then just delete.
ChapterRows storedChapter(data::Database& db, int n)
{
    const data::TableRef ref = db.resolve(model::chapterTableName(kCnp, n));
    ChapterRows c{ref.physical, ref.key, ref.rid, {}, port::capitol(n).campuri, {}};
    // A negative index means the chapter has no number column; counter then stays empty and
    // bareWrites leaves out its UPDATE.
    if (const int counter = ref.def.autoIncIndex(); counter >= 0) c.counter = ref.def.fields[counter].name;
    QStringList cols;
    for (const QString& f : c.fields) cols << QLatin1Char('"') + f + QLatin1Char('"');
    data::Query q(QStringLiteral("b_capitol"), &db);
    // Ordering by the row number lets the floor insert the rows in the order in which they were
    // stored.
    q.setSql(QStringLiteral("SELECT %1 FROM \"%2\" WHERE \"__key\" = :k ORDER BY \"%3\"")
                 .arg(cols.join(QLatin1Char(',')), c.physical, c.rid));
    q.setParam(QStringLiteral("k"), c.key);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        std::vector<QByteArray> row;
        for (int i = 0; i < c.fields.size(); ++i) row.push_back(q.field(i).asString().toUtf8());
        c.rows.push_back(std::move(row));
    }
    q.close();
    return c;
}

// Bare SQLite: the chapters' rows of the student replaced by the same rows,
// in one transaction.
void bareWrites(sqlite3* db, const std::vector<ChapterRows>& chapters, long& written)
{
    // Deletes and inserts of all the chapters share one commit, which falls inside the timed span.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const ChapterRows& c : chapters) {
        // Bound with SQLITE_STATIC below, so SQLite reads this buffer directly; it has to outlive
        // both the DELETE and the INSERT.
        const QByteArray key = c.key.toUtf8();
        sqlite3_stmt* del = nullptr;
        // The UTF-8 text is a temporary that lives to the end of this call, which is long enough:
        // SQLite keeps nothing of it once the statement is prepared.
        sqlite3_prepare_v2(db, QStringLiteral("DELETE FROM \"%1\" WHERE \"__key\" = ?").arg(c.physical).toUtf8().constData(),
                           -1, &del, nullptr);
        sqlite3_bind_text(del, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        // Clears what the layer or an earlier run left under the key, so the chapter ends each run
        // with the same number of rows instead of growing.
        sqlite3_step(del);
        sqlite3_finalize(del);
        // Columns and marks grow in step, the key first: two fields a and b give ("__key","a","b")
        // VALUES(?,?,?).
        QStringList cols{QStringLiteral("\"__key\"")}, marks{QStringLiteral("?")};
        for (const QString& f : c.fields) cols << QLatin1Char('"') + f + QLatin1Char('"'), marks << QStringLiteral("?");
        sqlite3_stmt *ins = nullptr, *counter = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("INSERT INTO \"%1\"(%2) VALUES(%3)")
                                   .arg(c.physical, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                   .toUtf8()
                                   .constData(),
                           -1, &ins, nullptr);
        // The chapter's number column gets the row number SQLite assigned, which is known only
        // after the insert, hence a second statement.
        if (!c.counter.isEmpty())
            sqlite3_prepare_v2(db, QStringLiteral("UPDATE \"%1\" SET \"%2\" = \"%3\" WHERE \"%3\" = ?")
                                       .arg(c.physical, c.counter, c.rid)
                                       .toUtf8()
                                       .constData(),
                               -1, &counter, nullptr);
        for (const std::vector<QByteArray>& row : c.rows) {
            sqlite3_bind_text(ins, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            // Parameter 1 is the key and SQLite counts from 1, so field i goes to i + 2: the first
            // field is parameter 2.
            for (size_t i = 0; i < row.size(); ++i) {
                // An empty text is stored as NULL. The call can't be skipped, because
                // sqlite3_reset keeps old bindings and the value of the previous row would be
                // written again.
                if (row[i].isEmpty()) sqlite3_bind_null(ins, int(i) + 2);
                else sqlite3_bind_text(ins, int(i) + 2, row[i].constData(), int(row[i].size()), SQLITE_STATIC);
            }
            sqlite3_step(ins);
            // Without the reset the next row's binds would be refused, as a stepped statement
            // takes no new values.
            sqlite3_reset(ins);
            if (counter) {
                // Must follow the insert directly: the function returns the row number of the
                // connection's latest insert.
                sqlite3_bind_int64(counter, 1, sqlite3_last_insert_rowid(db));
                sqlite3_step(counter);
                sqlite3_reset(counter);
            }
            // Adds up over all the runs, since the caller passes the same variable each time; main
            // divides it by 7.
            ++written;
        }
        sqlite3_finalize(ins);
        // Null when the chapter has no number column, which sqlite3_finalize accepts as a no-op.
        sqlite3_finalize(counter);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Bare SQLite: the same reads by CNP, with the same statements, year by year.
long bare(const QStringList& files, const QString& reference)
{
    long rows = 0;
    // Prepares, binds, steps to the end and finalizes one query, counting its rows. Results leave
    // through the row callback, so when no row matches, the caller's variables keep the values
    // they had.
    auto run = [&](sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& bind,
                   const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
            return;
        }
        bind(s);
        while (sqlite3_step(s) == SQLITE_ROW) {
            row(s);
            ++rows;
        }
        sqlite3_finalize(s);
    };
    // The trades lie in one file common to all the years, so it is opened once, while a year's
    // file is opened and closed in its own turn.
    sqlite3* ref = nullptr;
    sqlite3_open_v2(reference.toUtf8().constData(), &ref, SQLITE_OPEN_READONLY, nullptr);
    // A connection knows only the collations registered on it, and SQLite reports an error for a
    // query that needs one it lacks.
    data::registerRoCollation(ref);
    for (const QString& f : files) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(f.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        data::registerRoCollation(db);
        const QByteArray cnp = kCnp.toUtf8();
        // Codes belong to one year's file, so they start again at 0 for each. They chain the
        // reads: the CNP gives cod and cls, cls gives the trade, and cod finds the documents.
        qint64 cod = 0, cls = 0, trade = 0;
        run(db,
            "SELECT \"cod\", \"cod clasa\", \"cod meserie\", \"sort2\", \"sort3\", \"sort17\" FROM \"elevi\" "
            "WHERE \"cnp\" = ? ORDER BY \"cod\" LIMIT 1",
            [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, cnp.constData(), int(cnp.size()), SQLITE_STATIC); },
            [&](sqlite3_stmt* s) {
                cod = sqlite3_column_int64(s, 0);
                cls = sqlite3_column_int64(s, 1);
            });
        run(db,
            "SELECT \"tipap\", \"nivel\", \"cod meserie\", \"cod meserie1\" FROM \"clase\" WHERE \"cod\" = ? "
            "ORDER BY \"cod\" LIMIT 1",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, cls); },
            [&](sqlite3_stmt* s) { trade = sqlite3_column_int64(s, 2); });
        // With fill's data a year yields 21 rows: the student, the class, 18 documents and the
        // trade, thus 210 for the ten years.
        for (const char* t : kTables) {
            const QByteArray sql = QStringLiteral("SELECT \"serie diploma\", \"nr diploma\" FROM \"%1\" WHERE "
                                                  "\"cod elev\" = ? AND \"serie diploma\" IS NOT NULL AND "
                                                  "\"nr diploma\" IS NOT NULL ORDER BY \"cod\" LIMIT 1")
                                       .arg(QString::fromLatin1(t))
                                       .toUtf8();
            run(db, sql.constData(), [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, cod); }, [](sqlite3_stmt*) {});
        }
        // Looks up the trade taken from the class row; the one read with the student is not kept.
        run(ref, "SELECT \"nume meserie\", \"comp1\" FROM \"meserii\" WHERE \"cod\" = ?",
            [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, trade); }, [](sqlite3_stmt*) {});
        sqlite3_close_v2(db);
    }
    sqlite3_close_v2(ref);
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Declared before the data module, so it is destroyed after it and the folder goes once the
    // databases in it are done with.
    QTemporaryDir tmp;
    model::ensureInstallationRoot(tmp.path());
    folder_program = tmp.path();
    const QString data = QDir(tmp.path()).filePath(QStringLiteral("Data"));
    model::Tdm d;
    // The global points at a local object and is set back to null before main returns.
    model::dm = &d;
    d.bindToInstallation(tmp.path(), QStringLiteral("2000"));
    for (auto* db : {&d.datele2000, &d.diverse, &d.portofoliu}) db->open();
    d.openMiscellaneous();
    d.t_diverse.open();
    // The trade is stored in the miscellaneous database, not in a year, so its one code holds in
    // all ten years and the floor finds it there too.
    const qint64 trade = [&] {
        data::Table m("b_meserii", &d.diverse);
        m.setTableName(QStringLiteral("meserii"));
        m.open();
        m.append();
        m.fieldByName(QStringLiteral("nume meserie")).setAsString(QStringLiteral("Electrician"));
        m.fieldByName(QStringLiteral("comp1")).setAsString(QStringLiteral("Montează\r\nRepară\r\nVerifică\r\n"));
        m.post();
        return m.fieldByName(QStringLiteral("cod")).asInteger();
    }();

    // One year filled, copied to the ten.
    const QString first = QDir(data).filePath(QStringLiteral("2012-13"));
    QDir().mkpath(first);
    // The year starts from the template's database file, which brings the tables that fill opens
    // by name.
    QFile::copy(QDir(tmp.path()).filePath(model::templateFolder(model::DbKind::SchoolYear) + QStringLiteral("/") +
                                           data::Database::fileName()),
                QDir(first).filePath(data::Database::fileName()));
    {
        // The block ends with the database closed, before the file is copied; a copy taken while
        // SQLite has it open could miss pages not yet written back.
        data::Database db(QStringLiteral("an"));
        db.setFolder(first);
        db.open();
        fill(db, trade);
        db.close();
    }
    QStringList years, files;
    for (int y = 2012; y < 2022; ++y) {
        // The second part is padded to two digits: 2012 gives 2012-13, and 2008 would give
        // 2008-09.
        const QString name = QStringLiteral("%1-%2").arg(y).arg((y + 1) % 100, 2, 10, QLatin1Char('0'));
        const QString folder = QDir(data).filePath(name);
        QDir().mkpath(folder);
        if (y != 2012) QFile::copy(QDir(first).filePath(data::Database::fileName()), QDir(folder).filePath(data::Database::fileName()));
        years << name;
        files << QDir(folder).filePath(data::Database::fileName());
    }
    // The three callbacks stand in for the program's own list of years. They capture locals by
    // reference, so access must not outlive years and data. The open year, 2022-23, is not among
    // the ten.
    students::YearAccess access;
    access.years = [&] { return years; };
    access.openYear = [] { return QStringLiteral("2022-23"); };
    access.bind = [&](data::Database& db, const QString& y) { db.setFolder(QDir(data).filePath(y)); };

    port::cnp_port = kCnp;
    // Prepares and opens the cursors of chapters 2 to 5, though the take-over is asked for 2, 3
    // and 4.
    for (int n = 2; n <= 5; ++n) {
        port::prepareChapter(d, kCnp, 0, n);
        data::Table& t = port::chapterCursor(d, n);
        t.setTableName(model::chapterTableName(kCnp, n));
        t.open();
    }

    // The rows the command writes, for its floor to write the same.
    port::takeOverFromSchoolYears(d, access, {2, 3, 4});
    std::vector<ChapterRows> chapters;
    for (int n = 2; n <= 4; ++n) chapters.push_back(storedChapter(d.portofoliu, n));

    std::vector<double> layer, floor;
    int rows = 0;
    long bareRows = 0, bareWritten = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        rows = port::takeOverFromSchoolYears(d, access, {2, 3, 4}).randuri;
        layer.push_back(t.nsecsElapsed() / 1e6);
        // Opened after the layer's time is taken and before the clock restarts, so opening the
        // portfolio file is charged to neither side. The year files are opened inside bare and do
        // count.
        sqlite3* portfolio = bench::openBare(d.portofoliu.filePath());
        t.restart();
        bareRows = bare(files, d.diverse.filePath());
        bareWrites(portfolio, chapters, bareWritten);
        floor.push_back(t.nsecsElapsed() / 1e6);
        sqlite3_close_v2(portfolio);
    }
    const double l = median(layer), f = median(floor);
    std::printf("[file] %-66s %10.3f ms  (%d rows written)\n",
                "portfolio chapters II-IV from 10 school years of 2,000 students", l, rows);
    // bareRows is set anew by each run, while bareWritten is a sum, hence the division by the
    // number of runs; the 7 must change together with the loop's.
    std::printf("[file] %-66s %10.3f ms  (%ld rows read, %ld written)\n",
                "bare SQLite, the same reads by CNP and the same rows written", f, bareRows, bareWritten / 7);
    std::printf("[file] %-66s %10.2f\n", "ratio", l / f);
    for (int n = 2; n <= 5; ++n) port::chapterCursor(d, n).close();
    model::dm = nullptr;
    d.closeAll();
    return 0;
}
