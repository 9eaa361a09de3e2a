// The register editor opened on one student of a register of 20,000
// students (30 subjects, 8 school years each) and a move to the next
// subject on its grades tab. The opening builds a window and is printed as
// a time; the move stands beside bare SQLite reading the same rows with
// statements prepared once. Layer and floor runs alternate, each on a
// student of its own, and the medians are compared.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "platform/data/dataset.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "register/F_matricol.h"
#include "register/F_matricol_situatie.h"
#include "register/deschidere.h"
#include "register/registru.h"
#include "register/stocare.h"
#include "bench_median.h"

using namespace vel;
using namespace vel::data;

namespace {

// The sheet of student 0 is made through the layer and the other 19,999 are copies of it. Only 31
// of these students also get a row in elevi, because the runs open no others.
constexpr int kStudents = 20000;
constexpr int kSubjects = 30;
constexpr int kYears = 8;
constexpr int kRuns = 15;

// Gives a 13-digit text: 7 becomes "2850200000007". It is the key of the student's grade rows, and
// with "a" added the key of the year rows, so both sides of the benchmark must build it here.
QString cnpOf(int i) { return QStringLiteral("28502%1").arg(i, 8, 10, QLatin1Char('0')); }

// Lists the quoted columns of one register template, for use as both target and source of INSERT
// ... SELECT. The key is bound separately, so a copied row can take another student's. An unknown
// table gives an empty list.
QStringList fieldsOf(const char* table)
{
    QStringList out;
    for (const TableDef& d : model::registerTables())
        if (d.name == QLatin1String(table))
            for (const FieldDef& f : d.fields) out << QLatin1Char('"') + f.name + QLatin1Char('"');
    return out;
}

// A SQLite connection of its own to the register file, bypassing the layer. One instance
// bulk-loads the copies and a later one runs the floor's reads. Statements from prepare() belong
// to the caller, who must finalize them.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path)
    {
        // SQLITE_OPEN_CREATE is not given, so the layer must have made the file before a Bare is
        // constructed.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The layer may hold the same file open, so a locked database is retried for up to 5
        // seconds before a statement fails.
        sqlite3_busy_timeout(db, 5000);
        // SQLite keeps collations per connection, so this handle needs its own registration before
        // any statement that relies on the collation is prepared.
        registerRoCollation(db);
    }
    ~Bare() { sqlite3_close_v2(db); }
    void exec(const QString& sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", err);
        // err stays null when the statement succeeds, and sqlite3_free accepts null.
        sqlite3_free(err);
    }
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        return s;
    }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the array may be a temporary. Parameter
// positions count from 1.
void bindText(sqlite3_stmt* s, int i, const QByteArray& t) { sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT); }

// Reads every column of every row a statement gives.
int readAll(sqlite3_stmt* s)
{
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        // Stepping alone leaves the values in SQLite's row; asking for each as text makes it
        // decode them and turn numbers into characters.
        for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
        ++rows;
    }
    // Ends the read and makes the statement ready for new bindings and another run.
    sqlite3_reset(s);
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this must come first. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath("root");
    model::ensureInstallationRoot(root);
    ui::MsgBoxScript boxes;  // nothing is expected to be shown

    model::Tdm dm;
    dm.bindToInstallation(root, "2000");
    const QString regFile = root + "/Data/Matricol/" + Database::fileName();

    // The students the runs open, in one class, each with a register sheet.
    std::vector<qint64> keys;
    {
        dm.datele2000.open();
        Table c("c", &dm.datele2000);
        c.setTableName("clase");
        c.open();
        c.append();
        c.fieldByName("clasa").setAsString("9A");
        c.post();
        // The key is read back after post because the students below refer to their class by it.
        const qint64 cls = c.fieldByName("cod").asInteger();
        Table e("e", &dm.datele2000);
        e.setTableName("elevi");
        e.open();
        dm.datele2000.transaction([&] {
            // 2 * 15 + 1 gives 31 students: number 0 is the model for the copies, and each run
            // takes two of the others.
            for (int i = 0; i < 2 * kRuns + 1; ++i) {
                e.append();
                e.fieldByName("cod clasa").setAsInteger(cls);
                e.fieldByName("nume elev").setAsString(QStringLiteral("ELEV %1").arg(i, 3, 10, QLatin1Char('0')));
                e.fieldByName("cnp").setAsString(cnpOf(i));
                e.fieldByName("fm").setAsBoolean(true);
                e.post();
                // keys[i] and cnpOf(i) must name the same student, since the layer is positioned
                // by the first and the floor reads by the second.
                keys.push_back(e.fieldByName("cod").asInteger());
            }
        });
        dm.datele2000.close();
    }
    // The register: one sheet made through the layer (30 subjects with
    // grades, 8 years, as tidy as an opening leaves it), copied by plain SQL
    // to every other student.
    {
        QElapsedTimer t;
        t.start();
        dm.foimatricole.open();
        dm.datele2000.open();
        dm.t_clase.open();
        dm.t_elevi.open();
        // The preparing calls below receive only dm, so the student they work on is chosen by the
        // current row of t_elevi.
        dm.t_elevi.locate("cod", keys[0]);
        reg::matricol1(dm);
        reg::matricola(dm);
        // The layer shows a student's grades as a table named after the cnp, while the file keeps
        // them in __kind_note under that name as __key.
        Table g("g", &dm.foimatricole);
        g.setTableName(cnpOf(0));
        g.open();
        dm.foimatricole.transaction([&] {
            g.append();
            g.fieldByName("cod").setAsInteger(999995001);  // the 30th, before the yearly average
            g.fieldByName("Disc").setAsString("EDUCAŢIE ANTREPRENORIALĂ");
            g.fieldByName("AC").setAsString("III");
            g.post();
            for (g.first(); !g.eof(); g.next()) {
                g.edit();
                for (int k = 1; k <= kYears; ++k) g.fieldByName(QStringLiteral("An%1").arg(k)).setAsString("8,75");
                g.post();
            }
        });
        g.close();
        dm.t_elevi.locate("cod", keys[0]);
        reg::matricol1(dm);  // renumbered once, tidy from now on
        Table& a = dm.t_matricol_a;
        for (int k = 0; k < kYears; ++k) {
            a.append();
            a.fieldByName("Clasa").setAsString(QStringList{"V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"}[k]);
            a.fieldByName("an").setAsInteger(k + 1);
            a.fieldByName("Scoala").setAsString("LICEUL TEORETIC NR. 1");
            a.post();
        }
        // The layer lets go of the file before the bulk load, so the two connections do not
        // compete for its lock.
        dm.closeAll();
        Bare b(regFile);
        // One transaction spans four statements for each of 19,999 students; otherwise every one
        // of them would be a commit of its own.
        b.exec("BEGIN");
        const QString note = fieldsOf("0").join(','), ani = fieldsOf("0a").join(',');
        sqlite3_stmt* name = b.prepare("INSERT INTO \"__keyed\"(fold, name, kind) VALUES(?1, ?1, ?2)");
        // arg() fills both %1 with the column list and leaves ?1, the new key, and ?2, the model's
        // key, to SQLite. Ordering by __rid inserts the copies in the model's row order.
        sqlite3_stmt* rows = b.prepare(QStringLiteral("INSERT INTO \"__kind_note\"(\"__key\", %1) SELECT ?1, %1 FROM "
                                                      "\"__kind_note\" WHERE \"__key\"=?2 ORDER BY \"__rid\"").arg(note));
        sqlite3_stmt* years = b.prepare(QStringLiteral("INSERT INTO \"__kind_ani\"(\"__key\", %1) SELECT ?1, %1 FROM "
                                                       "\"__kind_ani\" WHERE \"__key\"=?2 ORDER BY \"__rid\"").arg(ani));
        const QByteArray model = cnpOf(0).toUtf8(), modelA = (cnpOf(0) + "a").toUtf8();
        // Starts at 1 because student 0 is the source. Each student gets two entries in __keyed,
        // one per kind, besides the copied rows.
        for (int i = 1; i < kStudents; ++i) {
            const QByteArray gName = cnpOf(i).toUtf8(), aName = (cnpOf(i) + "a").toUtf8();
            for (const auto& [n, kind] : {std::pair{gName, "note"}, std::pair{aName, "ani"}}) {
                bindText(name, 1, n);
                sqlite3_bind_text(name, 2, kind, -1, SQLITE_STATIC);
                sqlite3_step(name);
                // A statement that has been stepped must be reset before its parameters can be
                // bound again.
                sqlite3_reset(name);
            }
            bindText(rows, 1, gName);
            bindText(rows, 2, model);
            sqlite3_step(rows);
            sqlite3_reset(rows);
            bindText(years, 1, aName);
            bindText(years, 2, modelA);
            sqlite3_step(years);
            sqlite3_reset(years);
        }
        for (sqlite3_stmt* s : {name, rows, years}) sqlite3_finalize(s);
        b.exec("COMMIT");
        std::printf("set-up: a register of %d students (%d subjects, %d school years each) in %.1f s\n", kStudents,
                    kSubjects, kYears, double(t.nsecsElapsed()) / 1e9);
    }

    dm.foimatricole.open();
    dm.datele2000.open();
    dm.diverse.open();
    dm.t_clase.open();
    dm.t_elevi.open();
    reg::installInto();
    Bare floor(regFile);
    // __rid settles the order of rows that share a cod.
    sqlite3_stmt* readGrades = floor.prepare("SELECT * FROM \"__kind_note\" WHERE \"__key\"=? ORDER BY \"cod\", \"__rid\"");
    sqlite3_stmt* readYears = floor.prepare("SELECT * FROM \"__kind_ani\" WHERE \"__key\"=? ORDER BY \"__rid\"");
    sqlite3_stmt* readOne = floor.prepare("SELECT * FROM \"__kind_note\" WHERE \"__key\"=? AND \"cod\">? ORDER BY \"cod\" LIMIT 1");

    std::vector<double> open, show, move, bareOpen, bareMove;
    long rowsSeen = 0;
    QString problem;
    for (int r = 0; r < kRuns; ++r) {
        // Run 0 uses students 1 and 2, run 14 uses 29 and 30. No student is read twice, so neither
        // side gains from rows the other has just loaded.
        const int mine = 1 + 2 * r, theirs = mine + 1;
        dm.t_elevi.locate("cod", keys[size_t(mine)]);
        QElapsedTimer t;
        t.start();
        // The hook is only stored here; it runs inside Foaiematricola2Click below, once the form
        // is up. The clock started above therefore covers the whole opening, and each restart
        // inside the hook begins a separate figure.
        ui::Form::modalHook = [&](ui::Form& f) {
            open.push_back(double(t.nsecsElapsed()) / 1e6);
            auto* m = qobject_cast<reg::Tmatricol*>(&f);
            t.restart();
            m->PageControl1->setCurrentIndex(1);
            show.push_back(double(t.nsecsElapsed()) / 1e6);
            auto* grades = m->pagina<reg::SchoolRecordPage>();
            // Going to the first subject is kept out of the timing, so the click measured next is
            // exactly the move from record 1 to record 2.
            dm.t_matricol.first();
            t.restart();
            grades->DBNavigator2->click(ui::NavButton::Next);
            move.push_back(double(t.nsecsElapsed()) / 1e6);
            // Guards against timing a click that did nothing: the record must be the second and
            // the grid must have 8 + 4 = 12 columns.
            if (dm.t_matricol.recNo() != 2 || grades->DBGrid2->columnCount() != kYears + 4)
                problem = QStringLiteral("the editor is not where it should be");
            rowsSeen = dm.t_matricol.recordCount() + dm.t_matricol_a.recordCount();
            m->Button2Click();
        };
        reg::Foaiematricola2Click(dm);
        // Handles events left over from the editor now, so that they do not fall into the floor's
        // time.
        QCoreApplication::processEvents();

        const QByteArray g = cnpOf(theirs).toUtf8(), a = (cnpOf(theirs) + "a").toUtf8();
        t.restart();
        bindText(readYears, 1, a);
        int n = readAll(readYears);
        bindText(readGrades, 1, g);
        n += readAll(readGrades);
        bareOpen.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        bindText(readOne, 1, g);
        // The bound value is 999710001, and readOne returns the first row with a greater cod. One
        // row is the floor for a move to one subject.
        sqlite3_bind_int64(readOne, 2, 1000000001 - 29 * 10000);
        readAll(readOne);
        bareMove.push_back(double(t.nsecsElapsed()) / 1e6);
        // 30 grade rows and 8 year rows make 38; another count means the floor did not read what
        // the figures claim.
        if (n != kSubjects + kYears) problem = QStringLiteral("the floor read %1 rows").arg(n);
    }
    // The stored lambda refers to locals of the finished loop, such as its timer, so it must not
    // be called after this point.
    ui::Form::modalHook = {};
    for (sqlite3_stmt* s : {readGrades, readYears, readOne}) sqlite3_finalize(s);

    // A bare time of 0 means there is no floor to compare: the ratio is left out, which also
    // avoids dividing by zero. With 2 ms against 0.5 ms it prints 4.0x.
    auto line = [](const char* what, double layer, double bare) {
        if (bare > 0)
            std::printf("%-58s %8.3f ms  floor %8.3f ms  ratio %6.1fx\n", what, layer, bare, layer / bare);
        else
            std::printf("%-58s %8.3f ms\n", what, layer);
    };
    // Opening builds a window: a time to read as it stands, beside no read.
    line("editor opened on a student (prepared, numbered, shown)", median(open), 0);
    line("grades tab shown (grid laid out, matrix rebuilt)", median(show), 0);
    line("bare read of the student's rows", median(bareOpen), 0);
    line("move to the next subject", median(move), median(bareMove));
    std::printf("(%ld rows in the student's two tables)\n", rowsSeen);
    // Only the last problem noted is kept, and the exit code is 0 either way, so it shows in the
    // output alone.
    if (!problem.isEmpty()) std::printf("problem: %s\n", qPrintable(problem));
    if (boxes.count()) std::printf("unexpected messages: %s\n", qPrintable(boxes.texts().join(" | ")));
    dm.closeAll();
    return 0;
}
