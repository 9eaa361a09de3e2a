// Figures of the register import: a report 401 of 5,000 students in 100
// classes read from its file and imported into an empty school year (every
// student added), then read and imported again (every student found and left
// unchanged); once from .xlsx, once from .xls. Beside each its floor: the
// bare read of the same file (bench_bare_workbook.h) and bare SQLite doing
// the same writes (the new students' rows with the fields the import sets,
// and their companion rows) or, the second time, the same reads of the
// students and their companions, each in one transaction on a copy of the
// same year. Five runs, each on a year of its own, program and floor
// alternating; medians.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "bench/bench_bare_workbook.h"
#include "bench/bench_cnp.h"
#include "bench/bench_median.h"
#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "students/F_excel.h"
#include "datamodel/cnp.h"
#include "students/imports.h"
#include "students/student_rules.h"
#include "tests/workbook/biff_builder.h"

using namespace vel;

namespace {

// Students are dealt out by i % kClasses, so each class gets 50. Every step of a run must also
// count exactly kStudents for the bench to succeed.
constexpr int kClasses = 100, kStudents = 5000;

// The grade cycles through 05 to 08 while the letter moves on every fourth class: 0 is "05A", 5 is
// "06B" and 99 is "08Y". Names stay distinct, and their letters within A to Z, up to 104 classes.
// The year and the report both use it, since a student's class is found by level and name.
QString className(int c) { return QStringLiteral("%1%2").arg(5 + c % 4, 2, 10, QLatin1Char('0')).arg(QChar('A' + c / 4)); }

QString cnp(int i) { return bench::studentCnp(i); }

// The report's cells, the same in both formats.
template <class Put>
void writeReport(const Put& put)
{
    put(0, 0, QStringLiteral("***Export complet elevi"));
    // bareImport finds the heading row by this cell, whose first two letters in upper case are
    // "NR". Row 1 stays empty and the data starts in row 3.
    put(2, 0, QStringLiteral("Nr. crt."));
    put(2, 12, QStringLiteral("CNP"));
    put(2, 54, QStringLiteral("Nivel învăţământ"));
    put(2, 57, QStringLiteral("Nume clasă"));
    for (int i = 0; i < kStudents; ++i) {
        const int r = 3 + i;
        // Also marks the row as data: bareImport stops at the first row whose column 0 is empty.
        put(r, 0, QString::number(i + 1));
        put(r, 12, cnp(i));
        put(r, 13, QStringLiteral("NUME%1").arg(i));
        put(r, 14, QStringLiteral("I."));
        put(r, 15, QStringLiteral("PRENUME"));
        put(r, 21, QStringLiteral("Bucureşti"));
        put(r, 32, QString::number(i));
        put(r, 54, QStringLiteral("GIM"));
        // Student 123 goes to class 23, which is "08F".
        put(r, 57, className(i % kClasses));
    }
}

// The report's rows as a program keeps them after a bare read: a row of
// texts for each sheet row.
using BareRows = std::vector<std::vector<QString>>;

// Builds the rows from cells handed over one by one, without relying on their order. Rows may end
// up with different lengths, so they are read through cell().
BareRows bareRead(const QString& path, bool xlsx)
{
    BareRows rows;
    const auto put = [&](bench::BareCell&& c) {
        // A negative index would become a huge size_t in the resizing below.
        if (c.row < 0 || c.column < 0) return;
        // The row reference is taken only after this resize, which may move all the rows.
        if (size_t(c.row) >= rows.size()) rows.resize(size_t(c.row) + 1);
        std::vector<QString>& r = rows[size_t(c.row)];
        if (size_t(c.column) >= r.size()) r.resize(size_t(c.column) + 1);
        // A null text means a number cell. Fifteen significant digits keep a 13-digit CNP whole,
        // where fewer than 13 would turn it into exponent form.
        r[size_t(c.column)] = c.text.isNull() ? QString::number(c.number, 'g', 15) : std::move(c.text).trimmed();
    };
    if (xlsx) bench::xlsxCells(path, put);
    else bench::freexlCells(path, put);
    return rows;
}

// A place outside the rows reads as an empty text, which lets the loops of bareImport test for the
// end without checking lengths.
QString cell(const BareRows& rows, size_t r, size_t c) { return r < rows.size() && c < rows[r].size() ? rows[r][c] : QString(); }

// What one step of the import did: its milliseconds and the students it added
// or found unchanged.
struct Step {
    double ms = 0;
    int students = 0;
};

// The import's writes or reads done bare on the year's file, after a bare read.
Step bareImport(const QString& report, bool xlsx, const QString& year, bool again)
{
    // Opened before the clock starts, as the program's databases are already open when its import
    // is timed.
    sqlite3* db = bench::openBare(year);
    QElapsedTimer t;
    t.start();
    const BareRows rows = bareRead(report, xlsx);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        // A failed statement is printed and returned as null. Stepping it yields no row, so the
        // student counts fall short and the bench exits with 1.
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::printf("%s: %s\n", sql, sqlite3_errmsg(db));
        return s;
    };
    // A NULL column becomes a null QString, which equals an empty one, so an unset field and an
    // empty cell count as the same.
    const auto text = [](sqlite3_stmt* s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    // Keyed by level and name together, the two things the report says about a class.
    QHash<QPair<QString, QString>, qint64> classes;
    sqlite3_stmt* c = prepare("SELECT cod, nivel, clasa FROM clase");
    while (sqlite3_step(c) == SQLITE_ROW) classes.insert({text(c, 1), text(c, 2)}, sqlite3_column_int64(c, 0));
    sqlite3_finalize(c);
    // The students as they are, by CNP: the fields the import compares.
    struct Now {
        qint64 cod, cls;
        // Nine values in the order of the SELECT below from its third column on, the same order as
        // the values array built for each report row. They are compared by index, so a change in
        // one place must be made in the others.
        QString values[9];
    };
    QHash<QString, Now> students;
    sqlite3_stmt* e = prepare("SELECT cod, \"cod clasa\", cnp, sex, \"data nastere\", nume, it, pren, \"nume elev\", "
                              "\"loc nastere\", \"nr matricol\" FROM elevi");
    while (sqlite3_step(e) == SQLITE_ROW) {
        Now n{sqlite3_column_int64(e, 0), sqlite3_column_int64(e, 1), {}};
        for (int i = 0; i < 9; ++i) n.values[i] = text(e, 2 + i);
        students.insert(n.values[0], std::move(n));
    }
    sqlite3_finalize(e);
    // From the student's number to the class number in his companion row.
    QHash<qint64, qint64> companions;
    sqlite3_stmt* k = prepare("SELECT cod, cod_elev, cod_clasa FROM elevi1");
    while (sqlite3_step(k) == SQLITE_ROW) companions.insert(sqlite3_column_int64(k, 1), sqlite3_column_int64(k, 2));
    sqlite3_finalize(k);

    sqlite3_stmt* add = prepare("INSERT INTO elevi(cnp, sex, \"data nastere\", \"cod clasa\", nume, it, pren, "
                                "\"nume elev\", \"loc nastere\", \"nr matricol\") VALUES(?,?,?,?,?,?,?,?,?,?)");
    sqlite3_stmt* companion = prepare("INSERT INTO elevi1(cod_elev, cod_clasa) VALUES(?,?)");
    // Owns the UTF-8 bytes of the bound texts. SQLITE_STATIC tells SQLite to make no copy, so they
    // must live until the statement has been stepped.
    std::vector<QByteArray> held(10);
    Step step;
    // Stops at row 2 for this report. With no heading found it equals the row count, and the loop
    // below does not run.
    size_t header = 0;
    while (header < rows.size() && !cell(rows, header, 0).left(2).toUpper().startsWith(QLatin1String("NR"))) ++header;
    for (size_t r = header + 1; r < rows.size() && !cell(rows, r, 0).isEmpty(); ++r) {
        const QString cnp = cell(rows, r, 12);
        // Rows with a malformed or failing CNP, or with a class the year lacks, are passed over
        // uncounted.
        if (!model::isCnpShape(cnp) || !model::VerificareCNP(cnp).message.isEmpty()) continue;
        const auto cls = classes.constFind({cell(rows, r, 54), cell(rows, r, 57)});
        if (cls == classes.cend()) continue;
        // The report written here has no columns for sex or birth date; both are derived from the
        // CNP.
        const model::CnpBirth birth = model::DataNastereDinCnp(cnp);
        const QString name = cell(rows, r, 13) + QLatin1Char(' ') + cell(rows, r, 14) + QLatin1Char(' ') + cell(rows, r, 15);
        const QString values[9] = {cnp, birth.sex.value_or(QString()), birth.birthText, cell(rows, r, 13), cell(rows, r, 14),
                                   cell(rows, r, 15), name, cell(rows, r, 21), cell(rows, r, 32)};
        // A known student is only compared, never written. He counts on the second pass if his
        // class, his companion's class and all nine values agree; -1 stands for a missing
        // companion. Students inserted below are not put into the map, so the report must name
        // each CNP once.
        if (const auto now = students.constFind(cnp); now != students.cend()) {
            bool same = now->cls == *cls && companions.value(now->cod, -1) == *cls;
            for (int i = 0; same && i < 9; ++i) same = now->values[i] == values[i];
            step.students += again && same;
            continue;
        }
        int p = 1;
        for (int i = 0; i < 9; ++i) {
            // The class is the fourth column of the INSERT but is not among the nine values. At i
            // = 3 it takes parameter 4, and the surname moves to 5.
            if (i == 3) sqlite3_bind_int64(add, p++, *cls);
            held[size_t(i)] = values[i].toUtf8();
            sqlite3_bind_text(add, p++, held[size_t(i)].constData(), int(held[size_t(i)].size()), SQLITE_STATIC);
        }
        sqlite3_step(add);
        sqlite3_reset(add);
        // Must be read before the companion is inserted, as that insert changes the last row id.
        sqlite3_bind_int64(companion, 1, sqlite3_last_insert_rowid(db));
        sqlite3_bind_int64(companion, 2, *cls);
        sqlite3_step(companion);
        sqlite3_reset(companion);
        step.students += !again;
    }
    sqlite3_finalize(add);
    sqlite3_finalize(companion);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    // The commit is inside the measured time, closing the file is not.
    step.ms = t.nsecsElapsed() / 1e6;
    sqlite3_close_v2(db);
    return step;
}

// A fresh school year of 100 classes.
struct Year {
    // Declared before the data module, so the folder is removed after the module is destroyed.
    QTemporaryDir dir;
    model::Tdm d;
    Year()
    {
        model::ensureInstallationRoot(dir.path());
        d.bindToInstallation(dir.path(), QStringLiteral("2000"));
        for (auto* db : {&d.datele2000, &d.diverse}) db->open();
        d.datele2000.transaction([&] {
            data::Table clase(QStringLiteral("b_clase"), &d.datele2000);
            clase.setTableName(QStringLiteral("clase"));
            clase.open();
            for (int c = 0; c < kClasses; ++c) {
                clase.append();
                clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("GIM"));
                clase.fieldByName(QStringLiteral("clasa")).setAsString(className(c));
                clase.post();
            }
        });
        // Opened once the classes are committed and left open through both imports, outside the
        // measured time.
        d.t_i1_elevi.open();
        d.t_i_clase.open();
    }
    ~Year()
    {
        // The tables are closed before their databases, and all of it before the folder goes.
        d.t_i1_elevi.close();
        d.t_i_clase.close();
        d.closeAll();
    }
};

// The program's read and import of the report.
Step import(model::Tdm& d, const QString& path, bool again)
{
    QElapsedTimer t;
    t.start();
    const workbook::Sheet sheet = workbook::Workbook::load(path).sheet(0);
    const students::ImportSummary s = students::ImportSIIIRDateGenerale(d, sheet);
    // The second pass reports the unchanged students, so one that added or altered any falls short
    // of kStudents.
    return {t.nsecsElapsed() / 1e6, again ? s.unchanged : s.added};
}

void print(const char* what, const std::vector<double>& program, const std::vector<double>& floor, int students)
{
    const double p = median(program), f = median(floor);
    std::printf("[file] %-52s %9.1f ms  floor %9.1f ms  ratio %5.2fx  (%d students)\n", what, p, f, f > 0 ? p / f : 0.0,
                students);
    std::fflush(stdout);
}

bool run(const QString& path, bool xlsx)
{
    std::vector<double> first, firstFloor, again, againFloor;
    bool ok = true;
    for (int r = 0; r < 5; ++r) {
        Year year;
        // Copied before the program imports anything, so the floor also starts with the classes
        // and no students.
        const QString copy = bench::copyForFloor(year.d.datele2000);
        // The program runs first, then the floor. Both first passes must precede the second ones,
        // which expect to find the students already there.
        const Step added = import(year.d, path, false), floorAdded = bareImport(path, xlsx, copy, false);
        const Step same = import(year.d, path, true), floorSame = bareImport(path, xlsx, copy, true);
        first.push_back(added.ms);
        firstFloor.push_back(floorAdded.ms);
        again.push_back(same.ms);
        againFloor.push_back(floorSame.ms);
        // One wrong count in any run fails the whole result, yet the remaining runs are still
        // measured and printed.
        ok = ok && added.students == kStudents && floorAdded.students == kStudents && same.students == kStudents &&
             floorSame.students == kStudents;
        QFile::remove(copy);
    }
    print(xlsx ? "report 401 (.xlsx) into an empty year" : "report 401 (.xls) into an empty year", first, firstFloor,
          kStudents);
    print(xlsx ? "the same report (.xlsx) again, nothing changed" : "the same report (.xls) again, nothing changed", again,
          againFloor, kStudents);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir files;
    const QString xlsx = files.filePath(QStringLiteral("raport401.xlsx")), xls = files.filePath(QStringLiteral("raport401.xls"));
    {
        workbook::WorkbookWriter w;
        workbook::SheetWriter& s = w.addSheet(QStringLiteral("Raport"));
        // Both formats are filled by the same writeReport through a small adapter, so their cells
        // cannot drift apart.
        writeReport([&](int r, int c, const QString& v) { s.setText(r, c, v); });
        w.save(xlsx);
    }
    {
        test::BiffBuilder b;
        const int s = b.addSheet(QStringLiteral("Raport"));
        writeReport([&](int r, int c, const QString& v) { b.text(s, r, c, v); });
        QFile f(xls);
        // The file object ends with this block, which flushes and closes the file before run reads
        // it.
        if (!f.open(QIODevice::WriteOnly) || f.write(b.build()) < 0) return 1;
    }
    const bool ok = run(xlsx, true);
    // run stands first in the condition, so the .xls figures are printed even when the .xlsx run
    // failed.
    return run(xls, false) && ok ? 0 : 1;
}
