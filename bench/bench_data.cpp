// Figures of the data-set layer, each beside its floor: the same work done by
// bare SQLite calls on the same file, in the same run. Layer and floor runs
// alternate and the medians are compared. On the server (VELMORA_TEST_PG) the
// layer's figures are printed alone.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/stmt.h"
#include "bench_median.h"

using namespace vel::data;

namespace {

// The highest resident memory of the process so far, in kilobytes as Linux counts it. It never
// goes down, so a figure printed later includes the peak of those before it.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Stands in brackets before each printed figure. main changes it before the second measure, so
// that file and server lines can be told apart.
const char* engineLabel = "file";
QStringList only;  // figures named on the command line; none: every one
// The keys measure asks for are append, walk, register and scroll. The comparison is exact, so a
// misspelt or capitalised name selects no figure, though the common set-up still runs.
bool wanted(const char* key) { return only.isEmpty() || only.contains(QLatin1String(key)); }

// For work that has no floor beside it: the server's figures and the register's set-up. The time
// comes in nanoseconds and is printed in milliseconds.
void reportAlone(const char* what, qint64 ns, long count)
{
    std::printf("[%s] %-58s %10.2f ms  (%ld rows, peak memory %ld MB)\n", engineLabel, what, double(ns) / 1e6, count,
                peakKb() / 1024);
}

// Runs layer and floor `runs` times each, alternating, and prints the medians.
void compare(const char* what, int runs, const std::function<long(int)>& layer, const std::function<long(int)>& floor)
{
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_LAYER_ONLY")) {  // for a profiler
        for (int r = 0; r < runs; ++r) layer(r);
        return;
    }
    // Layer and floor take turns so that a slow spell of the machine touches both alike. Both
    // receive the run number r, which lets a caller give each run a table of its own. The row
    // counts printed are those of the last run; when they differ, the two sides did not do the
    // same work and the ratio says little.
    std::vector<double> a, b;
    long na = 0, nb = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        na = layer(r);
        a.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        nb = floor(r);
        b.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double ma = median(a), mb = median(b);
    std::printf("[%s] %-58s %9.2f ms  floor %9.2f ms  ratio %5.2fx  (%ld/%ld rows, peak %ld MB)\n", engineLabel, what,
                ma, mb, mb > 0 ? ma / mb : 0.0, na, nb, peakKb() / 1024);
    std::fflush(stdout);
}

// ------------------------------------------------------------ bare SQLite

struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path)
    {
        // Opened without the create flag, so a wrong path fails instead of leaving an empty
        // database to be measured.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The layer's own connection may still be open on the same file, so a held lock is waited
        // for, up to five seconds, instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        // The RO collation belongs to the connection, not to the file. Without registering it
        // here, statements that order by COLLATE RO could not be prepared.
        registerRoCollation(db);
    }
    ~Bare() { sqlite3_close_v2(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray u = sql.toUtf8();
        // A statement that cannot be prepared is reported on stderr and comes back null. Look
        // there first when a floor shows too few rows.
        if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        return s;
    }
};

// What a program needs of a row: its values.
void readRow(sqlite3_stmt* s, std::vector<QVariant>& row)
{
    // Each column is turned into a QVariant by the type of the stored value, not by the column's
    // declared type; NULL and blobs become an empty QVariant. The caller's vector is used again
    // from row to row, which spares an allocation for each.
    const int n = sqlite3_column_count(s);
    row.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER: row[size_t(i)] = qint64(sqlite3_column_int64(s, i)); break;
        case SQLITE_FLOAT: row[size_t(i)] = sqlite3_column_double(s, i); break;
        case SQLITE_TEXT:
            row[size_t(i)] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                               sqlite3_column_bytes(s, i));
            break;
        default: row[size_t(i)] = QVariant();
        }
    }
}

// Names every column in definition order, so a column's position in a row filled by readRow equals
// its index in def.fields. The floors rely on this when they pick a value by position.
QString columnList(const TableDef& def)
{
    QStringList cols;
    for (const FieldDef& f : def.fields) cols << quoteIdent(f.name);
    return cols.join(QLatin1Char(','));
}

// ------------------------------------------------------------ the figures

TableDef masterDef(const QString& name = QStringLiteral("clase"))
{
    // The order of the columns matters: cod is 0, clasa 1 and sort 2 in floorWalk's rows, while
    // floorAppend, which leaves out cod, binds clasa as 1 and sort as 2. A column put before these
    // would shift both. The name is a parameter so that the append figure can have several tables
    // of one layout.
    return TableBuilder(name).autoInc("cod").str("clasa", 5).smallint("sort").strs("sort", 1, 18, 3)
        .index("i_sort_clasa", {"sort", "clasa"});
}

// The index starts with the class and goes on with the name, matching the way both walks ask for
// students: those of one class, in name order.
TableDef detailDef()
{
    return TableBuilder("elevi").autoInc("cod").str("nume elev", 110).integer("cod clasa").flt("media", "0.00")
        .strs("sort", 1, 18, 3).index("i_codclasa_nume", {"cod clasa", "nume elev"});
}

// Binds a database to its place on the engine being measured.
struct Place {
    QTemporaryDir dir;
    // Empty means the file engine. Set it before the first bind, since it decides where each
    // database goes.
    std::optional<ServerSettings> server;
    // The process number keeps two benchmarks on the same server out of each other's schemas.
    QString prefix = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    QStringList schemas;
    void bind(Database& db, const QString& name)
    {
        if (!server) {
            db.setFolder(dir.filePath(name));
            return;
        }
        // A schema takes the place of a folder, with slashes turned into underscores: in process
        // 1234 the database Matricol goes to bench_1234_Matricol. Binding the same name again
        // leads to the same schema, which is how layerRegisterRead finds the register that measure
        // filled.
        const QString schema = prefix + QLatin1Char('_') + QString(name).replace(QLatin1Char('/'), QLatin1Char('_'));
        schemas << schema;
        db.setServer(*server, schema);
    }
    ~Place()
    {
        // The schemas outlive the connections, so they are dropped here. Each drop has its own
        // try: a failure must not leave the destructor as an exception, nor keep the remaining
        // schemas from being dropped.
        for (const QString& s : schemas) try {
                postgresDropSchema(*server, s);
            } catch (...) {
            }
    }
};

// Shared by layerAppend and floorAppend so that both write the same number of rows. The figure's
// printed title spells out 10,000 and has to be changed along with it.
constexpr int kAppend = 10000;

// Sets only clasa and sort; floorAppend writes the same two values and binds NULL to the rest. Row
// 250, for example, gets clasa "50" and sort 250.
long layerAppend(Database& db, const QString& table)
{
    Table t("t_append", &db);
    t.setTableName(table);
    t.open();
    db.transaction([&] {
        for (int i = 0; i < kAppend; ++i) {
            t.append();
            t.fieldByName("clasa").setAsString(QString::number(i % 100));
            t.fieldByName("sort").setAsInteger(i);
            t.post();
        }
    });
    return kAppend;
}

long floorAppend(Bare& bare, const TableDef& def, const QString& table)
{
    QStringList cols, marks;
    // The generated key is left out, so SQLite assigns it, and every other column gets a marker,
    // including those that stay NULL.
    for (const FieldDef& f : def.fields)
        if (f.type != FieldType::AutoInc) cols << quoteIdent(f.name), marks << QStringLiteral("?");
    sqlite3_stmt* s = bare.prepare(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                       .arg(quoteIdent(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    // Takes the write lock at the start, so waiting for another connection happens here and not at
    // the first insert.
    bare.exec("BEGIN IMMEDIATE");
    qint64 last = 0;
    for (int i = 0; i < kAppend; ++i) {
        const QByteArray clasa = QString::number(i % 100).toUtf8();
        // The byte array lives for one pass of the loop only, so SQLite is told to keep its own
        // copy of the text.
        sqlite3_bind_text(s, 1, clasa.constData(), int(clasa.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, i);
        for (int c = 3; c <= int(cols.size()); ++c) sqlite3_bind_null(s, c);
        sqlite3_step(s);
        sqlite3_reset(s);
        last = sqlite3_last_insert_rowid(bare.db);
    }
    bare.exec("COMMIT");
    sqlite3_finalize(s);
    return last ? kAppend : 0;
}

long layerWalk(Database& db)
{
    Table clase("t_clase", &db), elevi("t_elevi", &db);
    // Ties the students to the current class: elevi takes its master through ds and is limited by
    // the class's cod, so each step in clase also moves the student list. This following is part
    // of what is timed.
    DataSource ds(&clase);
    clase.setTableName("clase");
    clase.setIndexName("i_sort_clasa");
    elevi.setTableName("elevi");
    elevi.setIndexName("i_codclasa_nume");
    elevi.setMasterSource(&ds);
    elevi.setMasterFields("cod");
    long scrolls = 0, students = 0;
    // The handler reads a field instead of merely counting, so each scroll costs a field lookup as
    // it would in a program. The sort values run from 0 to 9,999, so the test holds for every
    // class and scrolls counts the events.
    clase.afterScroll = [&](DataSet& d) { scrolls += d.fieldByName("sort").asInteger() >= 0; };
    elevi.afterScroll = [&](DataSet& d) { students += d.isEmpty() ? 0 : 1; };
    clase.open();
    elevi.open();
    for (clase.first(); !clase.eof(); clase.next()) {
    }
    return scrolls;
}

long floorWalk(Bare& bare)
{
    sqlite3_stmt* m = bare.prepare(QStringLiteral("SELECT %1 FROM \"clase\" ORDER BY \"sort\",\"clasa\" COLLATE RO,\"cod\"")
                                       .arg(columnList(masterDef())));
    sqlite3_stmt* d = bare.prepare(QStringLiteral("SELECT %1 FROM \"elevi\" WHERE \"cod clasa\"=? "
                                                  "ORDER BY \"nume elev\" COLLATE RO,\"cod\"")
                                       .arg(columnList(detailDef())));
    // One transaction around the whole walk gives a single view of the file and spares taking and
    // releasing the read lock for each class's query.
    bare.exec("BEGIN");
    std::vector<QVariant> row, child;
    long scrolls = 0, students = 0;
    while (sqlite3_step(m) == SQLITE_ROW) {
        readRow(m, row);
        scrolls += row[2].toLongLong() >= 0;
        sqlite3_bind_int64(d, 1, row[0].toLongLong());
        long n = 0;
        // All students of the class are stepped through, but only the first is turned into values,
        // the one a detail cursor would stand on.
        while (sqlite3_step(d) == SQLITE_ROW)
            if (n++ == 0) readRow(d, child);
        students += n ? 1 : 0;
        // The statement must be reset before the next class's cod can be bound to it.
        sqlite3_reset(d);
    }
    bare.exec("COMMIT");
    sqlite3_finalize(m);
    sqlite3_finalize(d);
    return scrolls;
}

// Opens the register anew on each call, since opening is part of the figure. Returns the grade
// rows that have a subject plus the rows of the second table, whose name is the code followed by
// "a"; floorRegisterRead adds up the same two counts, so the printed numbers can be compared.
long layerRegisterRead(Place& place, const QString& root, const QString& cnp)
{
    Database reg("matricol");
    if (place.server) place.bind(reg, "Matricol");
    else reg.setFolder(root + "/Data/Matricol");
    reg.open();
    Table g("t_matricol", &reg);
    g.setTableName(cnp);
    g.setIndexName("i_cod");
    g.open();
    long n = 0;
    for (g.first(); !g.eof(); g.next()) n += g.fieldByName("Disc").asString().isEmpty() ? 0 : 1;
    Table a("t_matricol_a", &reg);
    a.setTableName(cnp + "a");
    a.open();
    return n + a.recordCount();
}

long floorRegisterRead(const QString& file, const TableRef& grades, const TableRef& years)
{
    // What any program on this file does: opens it with the pragmas of its
    // journal, and finds where each student's rows are kept by their key.
    Bare bare(file);
    // SQLite opens a file lazily; this first query makes it read the schema, so that cost falls
    // inside the timed floor.
    sqlite3_stmt* master = bare.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    sqlite3_step(master);
    sqlite3_finalize(master);
    bare.exec("PRAGMA journal_mode=WAL");
    bare.exec("PRAGMA synchronous=NORMAL");
    sqlite3_stmt* where = bare.prepare(QStringLiteral("SELECT name, kind FROM \"__keyed\" WHERE fold=?"));
    // Both keys are looked up although measure has already resolved them: finding a student's rows
    // is part of the work, and the layer has to do it on each call too. The definitions and
    // physical table names are taken as given.
    for (const TableRef* t : {&grades, &years}) {
        const QByteArray k = t->key.toUtf8();
        sqlite3_bind_text(where, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(where) != SQLITE_ROW) return 0;
        sqlite3_reset(where);
    }
    sqlite3_finalize(where);
    // The physical table is read through its key column, which picks out this student's rows;
    // __rid settles the order of rows with the same cod.
    sqlite3_stmt* g = bare.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"__key\"=? ORDER BY \"cod\",\"__rid\"")
                                       .arg(columnList(grades.def), quoteIdent(grades.physical)));
    sqlite3_stmt* a = bare.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE \"__key\"=? ORDER BY \"__rid\"")
                                       .arg(columnList(years.def), quoteIdent(years.physical)));
    const QByteArray gk = grades.key.toUtf8(), ak = years.key.toUtf8();
    sqlite3_bind_text(g, 1, gk.constData(), int(gk.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(a, 1, ak.constData(), int(ak.size()), SQLITE_TRANSIENT);
    std::vector<QVariant> row;
    long n = 0;
    const int disc = grades.def.fields.indexOf(*grades.def.field("Disc"));
    while (sqlite3_step(g) == SQLITE_ROW) {
        readRow(g, row);
        n += row[size_t(disc)].toString().isEmpty() ? 0 : 1;
    }
    while (sqlite3_step(a) == SQLITE_ROW) {
        readRow(a, row);
        ++n;
    }
    sqlite3_finalize(g);
    sqlite3_finalize(a);
    return n;
}

// The class scroll of the data module: every class in turn, with its
// students following and the status line's counts.
constexpr int kClasses = 200, kPerClass = 100;

// Opens and closes both tables inside the call, so each run starts from closed cursors and
// includes the cost of opening. The count is of classes, not of students.
long layerClassScroll(vel::model::Tdm& dm)
{
    long n = 0;
    dm.t_clase.open();
    dm.t_elevi.open();
    for (dm.t_clase.first(); !dm.t_clase.eof(); dm.t_clase.next()) ++n;
    dm.t_elevi.close();
    dm.t_clase.close();
    return n;
}

long floorClassScroll(Bare& bare, const TableDef& clase, const TableDef& elevi)
{
    sqlite3_stmt* m = bare.prepare(QStringLiteral("SELECT %1 FROM \"clase\" ORDER BY \"sort\",\"clasa\" COLLATE RO,\"cod\"")
                                       .arg(columnList(clase)));
    sqlite3_stmt* d = bare.prepare(QStringLiteral("SELECT %1 FROM \"elevi\" WHERE \"cod clasa\"=? "
                                                  "ORDER BY \"nume elev\" COLLATE RO,\"cod\"")
                                       .arg(columnList(elevi)));
    sqlite3_stmt* perClass = bare.prepare(QStringLiteral("SELECT count(*) FROM \"elevi\" WHERE \"cod clasa\"=?"));
    sqlite3_stmt* all = bare.prepare(QStringLiteral("SELECT count(*) FROM \"elevi\""));
    bare.exec("BEGIN");
    std::vector<QVariant> row, child;
    long n = 0, total = 0;
    // The position of cod is looked up because this table comes from the data module's own
    // definition, whose column order is not fixed in this benchmark.
    const int cod = clase.fields.indexOf(*clase.field("cod"));
    // The school's total does not change while the classes scroll: counted once.
    sqlite3_step(all);
    const qint64 students = sqlite3_column_int64(all, 0);
    sqlite3_reset(all);
    while (sqlite3_step(m) == SQLITE_ROW) {
        readRow(m, row);
        sqlite3_bind_int64(d, 1, row[size_t(cod)].toLongLong());
        // One step is enough here: the first student is read as the current row, and the number of
        // students comes from the count query below.
        if (sqlite3_step(d) == SQLITE_ROW) readRow(d, child);
        sqlite3_reset(d);
        sqlite3_bind_int64(perClass, 1, row[size_t(cod)].toLongLong());
        sqlite3_step(perClass);
        total += sqlite3_column_int64(perClass, 0);
        sqlite3_reset(perClass);
        total += students;
        ++n;
    }
    bare.exec("COMMIT");
    for (sqlite3_stmt* s : {m, d, perClass, all}) sqlite3_finalize(s);
    // The counts are summed and tested so that their results are really used; a walk that counted
    // no students reports 0 rows.
    return total ? n : 0;
}

// Runs the chosen figures on one engine, in a fixed order: append, walk, register, scroll. The
// place decides between file and server and must outlive every database bound to it. The tables of
// the first two figures are created and filled even when only one of them is asked for.
void measure(Place& place, int students)
{
    QTemporaryDir& dir = place.dir;
    const bool bare = !place.server;
    // Without a floor there is nothing to alternate with, so the server gets a single run, and
    // only the tables layer0 and floor0 are made there.
    const int runs = bare ? 5 : 1;
    Database db("bench");
    place.bind(db, "year");
    db.open(true);
    db.createTable(masterDef());
    db.createTable(detailDef());
    // Each append run writes to an empty table of its own. With a shared one, later runs would
    // meet a larger index than earlier ones and the times could not be compared.
    for (int r = 0; r < runs; ++r) {
        db.createTable(masterDef(QStringLiteral("layer%1").arg(r)));
        db.createTable(masterDef(QStringLiteral("floor%1").arg(r)));
    }

    if (!wanted("append")) {
    } else if (bare) {
        Bare b(db.filePath());
        compare("append 10,000 rows in one transaction", runs,
                [&](int r) { return layerAppend(db, QStringLiteral("layer%1").arg(r)); },
                [&](int r) { return floorAppend(b, masterDef(), QStringLiteral("floor%1").arg(r)); });
    } else {
        QElapsedTimer t;
        t.start();
        reportAlone("append 10,000 rows in one transaction", t.nsecsElapsed(), layerAppend(db, "layer0"));
    }
    {
        Table clase("t_clase", &db), elevi("t_elevi", &db);
        clase.setTableName("clase");
        elevi.setTableName("elevi");
        clase.open();
        elevi.open();
        db.transaction([&] {
            for (int i = 0; i < 10000; ++i) {
                clase.append();
                clase.fieldByName("clasa").setAsString(QString::number(i % 100));
                clase.fieldByName("sort").setAsInteger(i);
                clase.post();
            }
            for (int i = 0; i < 20000; ++i) {
                elevi.append();
                elevi.fieldByName("nume elev").setAsString(QStringLiteral("ELEV %1").arg(i));
                // Spreads 20,000 students over class codes 1 to 10,000, two to each: students 0
                // and 10,000 both go to class 1. This counts on the generated codes starting at 1
                // in the newly made table.
                elevi.fieldByName("cod clasa").setAsInteger(1 + i % 10000);
                elevi.post();
            }
        });
    }
    if (!wanted("walk")) {
    } else if (bare) {
        Bare b(db.filePath());
        compare("open and walk 10,000 rows, AfterScroll, detail following", runs, [&](int) { return layerWalk(db); },
                [&](int) { return floorWalk(b); });
    } else {
        QElapsedTimer t;
        t.start();
        const long n = layerWalk(db);
        reportAlone("open and walk 10,000 rows, AfterScroll, detail following", t.nsecsElapsed(), n);
    }
    db.close();
    // The installation and the register are costly to build and serve only the last two figures.
    if (!wanted("register") && !wanted("scroll")) return;

    // The register: many students, two tables each, from the templates.
    const QString root = dir.filePath("root");
    vel::model::ensureInstallationRoot(root);
    // The installation root is made of files, so for the server its register database is first
    // copied into a schema. The template database stays a file on both engines.
    if (place.server) {
        Database local("local"), remote("matricol");
        local.setFolder(root + "/Data/Matricol");
        local.open();
        place.bind(remote, "Matricol");
        remote.open(true);
        remote.copyFrom(local);
    }
    {
        Database tmpl("rezerva"), reg("matricol");
        tmpl.setFolder(root + "/rezerva/matricol");
        tmpl.open();
        if (place.server) place.bind(reg, "Matricol");
        else reg.setFolder(root + "/Data/Matricol");
        reg.open();
        Table grades("g", &tmpl);
        grades.setTableName("0");
        grades.open();
        grades.disableControls();
        // A real grades table holds about twenty subjects.
        tmpl.transaction([&] {
            // The subjects go into the template table "0" before any student table is made from
            // it. Their codes run from 10,000 to 200,000 in steps of 10,000.
            for (int s = 1; s <= 20; ++s) {
                grades.append();
                grades.fieldByName("cod").setAsInteger(s * 10000);
                grades.fieldByName("Disc").setAsString(QStringLiteral("Disciplina %1").arg(s));
                grades.fieldByName("An9").setAsString("9,50");
                grades.post();
            }
        });
        grades.close();
        QElapsedTimer t;
        t.start();
        // When only the class scroll is asked for, a single student's pair of tables is made
        // instead of thousands.
        const int made = wanted("register") ? students : 1;
        reg.transaction([&] {
            for (int i = 0; i < made; ++i) {
                const QString cnp = QStringLiteral("18502%1").arg(i, 8, 10, QLatin1Char('0'));
                reg.createTableFrom(tmpl, "0", cnp);
                reg.createTableFrom(tmpl, "0a", cnp + "a");
            }
        });
        reportAlone(qPrintable(QStringLiteral("create %1 students' register tables (set-up)").arg(made)),
                    t.nsecsElapsed(), 2L * made);
    }
    // Picks a student from the middle of the register. For 20,000 students that is number 10,000,
    // code 1850200010000, built by the same pattern as in the loop above; the two patterns must
    // stay alike or the code would name no table.
    const QString cnp = QStringLiteral("18502%1").arg(students / 2, 8, 10, QLatin1Char('0'));
    const QString what = QStringLiteral("open a register of %1 students, read one student's rows").arg(students);
    if (!wanted("register")) {
    } else if (bare) {
        Database reg("matricol");
        reg.setFolder(root + "/Data/Matricol");
        reg.open();
        // The floor needs to know where the layer keeps these tables, so both are resolved once,
        // outside the timing. The register is then closed, so that layer and floor each open the
        // file for themselves.
        const TableRef g = reg.resolve(cnp), a = reg.resolve(cnp + "a");
        const QString file = reg.filePath();
        reg.close();
        compare(qPrintable(what), 31, [&](int) { return layerRegisterRead(place, root, cnp); },
                [&](int) { return floorRegisterRead(file, g, a); });
    } else {
        QElapsedTimer t;
        t.start();
        const long n = layerRegisterRead(place, root, cnp);
        reportAlone(qPrintable(what), t.nsecsElapsed(), n);
    }

    // The data module's class scroll with the status line's counts.
    if (bare && wanted("scroll")) {
        vel::model::Tdm dm;
        dm.bindToInstallation(root, "2000");
        dm.datele2000.open();
        {
            Table c("c", &dm.datele2000), e("e", &dm.datele2000);
            c.setTableName("clase");
            e.setTableName("elevi");
            c.open();
            e.open();
            dm.datele2000.transaction([&] {
                for (int i = 0; i < kClasses; ++i) {
                    c.append();
                    // Class names repeat after thirteen, from "00" to "12", so the 200 classes
                    // contain many equal names, and their order then falls to cod in the floor's
                    // query.
                    c.fieldByName("clasa").setAsString(QStringLiteral("%1").arg(i % 13, 2, 10, QLatin1Char('0')));
                    c.post();
                    // The generated cod can be read once the class is posted, and the students
                    // need it as their link, so each class is written before its students.
                    const qint64 cod = c.fieldByName("cod").asInteger();
                    for (int k = 0; k < kPerClass; ++k) {
                        e.append();
                        e.fieldByName("nume elev").setAsString(QStringLiteral("ELEV %1 %2").arg(i).arg(k));
                        e.fieldByName("cod clasa").setAsInteger(cod);
                        e.post();
                    }
                }
            });
        }
        // The floor's column lists come from the data module's own definitions, so it reads the
        // same full rows as the layer.
        const TableDef clase = dm.datele2000.tableDef("clase"), elevi = dm.datele2000.tableDef("elevi");
        Bare b(dm.datele2000.filePath());
        compare(qPrintable(QStringLiteral("class scroll over %1 classes of %2 students, with counts")
                               .arg(kClasses)
                               .arg(kClasses * kPerClass)),
                runs, [&](int) { return layerClassScroll(dm); }, [&](int) { return floorClassScroll(b, clase, elevi); });
        // Closes the module's databases while the temporary folder still exists; the folder is
        // removed only later, with the place.
        dm.closeAll();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) only << QString::fromLocal8Bit(argv[i]);
    {
        // The inner block ends the file place, and removes its folder, before the server's measure
        // begins.
        Place file;
        measure(file, 20000);
    }
    const QString spec = qEnvironmentVariable("VELMORA_TEST_PG");
    if (!spec.trimmed().isEmpty()) {
        engineLabel = "server";
        Place server;
        // The settings go in before measure binds its first database; a place without them would
        // be measured as files. The server's register is made with 2,000 students instead of
        // 20,000.
        server.server = parseServerSettings(spec);
        measure(server, 2000);
    }
    std::printf("peak memory %ld MB\n", peakKb() / 1024);
    return 0;
}
