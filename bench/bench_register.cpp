// One student's register sheet opened (probe, create or repair, renumbering,
// "fm") in a register of 20,000 students, beside bare SQLite doing the same
// reads and writes on the same file with statements prepared once. Layer and
// floor runs alternate, each on a student of its own, and the medians are
// compared.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "register/registru.h"
#include "register/stocare.h"
#include "bench_median.h"

using namespace vel;
using namespace vel::data;

namespace {

constexpr int kStudents = 20000;
// A run uses two students, one for the layer and one for the floor, so a figure takes 42 and the
// three figures 126.
constexpr int kRuns = 21;

// Index i stands for the same student throughout: cnpOf(42) is 2850200000042, and the student's
// "cod" is keys[42].
QString cnpOf(int i) { return QStringLiteral("28502%1").arg(i, 8, 10, QLatin1Char('0')); }

// Owns one connection. Errors are printed and the run goes on, so a failing statement shows on
// stderr and not in the exit code.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The layer keeps its own connection to the same file; a lock it holds is waited for up to
        // five seconds instead of failing at once.
        sqlite3_busy_timeout(db, 5000);
        registerRoCollation(db);
        exec("PRAGMA synchronous=NORMAL");  // as the program's own connections
    }
    ~Bare() { sqlite3_close_v2(db); }
    void exec(const char* sql)
    {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) std::fprintf(stderr, "floor: %s\n", err);
        // err stays null when the call succeeds, and sqlite3_free accepts that.
        sqlite3_free(err);
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        return s;
    }
};

void bindText(sqlite3_stmt* s, int i, const QString& t)
{
    const QByteArray u = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is gone when the
    // function returns, before the statement is stepped.
    sqlite3_bind_text(s, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// The floor's statements, prepared once for every run.
struct Floor {
    // Two connections because the sheets and the students lie in different files; a transaction on
    // one does not cover the other.
    Bare reg, year;
    sqlite3_stmt *probeKeyed, *probePlain, *addName, *addSubject, *readSubjects, *setCode, *readYears, *setFm, *readFm;

    Floor(const QString& regFile, const QString& yearFile) : reg(regFile), year(yearFile)
    {
        probeKeyed = reg.prepare("SELECT 1 FROM \"__keyed\" WHERE fold=?");
        probePlain = reg.prepare("SELECT 1 FROM \"__tables\" WHERE fold=?");
        addName = reg.prepare("INSERT INTO \"__keyed\"(fold, name, kind) VALUES(?,?,?)");
        addSubject = reg.prepare("INSERT INTO \"__kind_note\"(\"__key\", \"cod\", \"Disc\", \"AC\") VALUES(?,?,?,?)");
        // The order by code decides which new code a row gets in open; the row number settles
        // equal codes.
        readSubjects = reg.prepare("SELECT \"__rid\", \"cod\", \"Disc\", \"AC\" FROM \"__kind_note\" WHERE \"__key\"=? "
                                   "ORDER BY \"cod\", \"__rid\"");
        setCode = reg.prepare("UPDATE \"__kind_note\" SET \"cod\"=? WHERE \"__rid\"=?");
        readYears = reg.prepare("SELECT * FROM \"__kind_ani\" WHERE \"__key\"=? ORDER BY \"__rid\"");
        readFm = year.prepare("SELECT \"fm\" FROM \"elevi\" WHERE \"cod\"=?");
        setFm = year.prepare("UPDATE \"elevi\" SET \"fm\"=1 WHERE \"cod\"=?");
    }
    ~Floor()
    {
        // Runs before the members reg and year are destroyed, so the statements are finalized
        // while their connections are still open.
        for (sqlite3_stmt* s : {probeKeyed, probePlain, addName, addSubject, readSubjects, setCode, readYears, setFm, readFm})
            sqlite3_finalize(s);
    }
    bool probe(sqlite3_stmt* s, const QString& name)
    {
        bindText(s, 1, name);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        // Ends the read at the first row and readies the statement for the next name; the answer
        // is taken first, as the row is gone after the reset.
        sqlite3_reset(s);
        return found;
    }
    // The same work as both routines: probes, the tables made when missing,
    // the rows read in code order and renumbered where they differ, the
    // school years read, "fm" set.
    long open(const QString& cnp, qint64 cod)
    {
        long writes = 0;
        // Takes the write lock at the start, so nobody can add the sheet between the probe and the
        // insert. A tidy sheet pays for this as well, though it writes nothing.
        reg.exec("BEGIN IMMEDIATE");
        const bool grades = probe(probeKeyed, cnp);
        // The answer is not used; the probe is made for its cost, as part of the work being
        // compared.
        probe(probePlain, QString::number(cod));
        if (!grades) {
            bindText(addName, 1, cnp);
            bindText(addName, 2, cnp);
            bindText(addName, 3, QStringLiteral("note"));
            sqlite3_step(addName);
            sqlite3_reset(addName);
            // Inside this struct reg is also a member, but a name before :: is looked up among
            // namespaces and types, so this still reaches the namespace.
            for (const reg::DefaultSubject& s : reg::defaultSubjects()) {
                bindText(addSubject, 1, cnp);
                sqlite3_bind_int64(addSubject, 2, s.cod);
                sqlite3_bind_text(addSubject, 3, s.disc, -1, SQLITE_STATIC);
                sqlite3_bind_text(addSubject, 4, s.ac, -1, SQLITE_STATIC);
                sqlite3_step(addSubject);
                sqlite3_reset(addSubject);
                // Counts subject rows; the entry in "__keyed" and the "fm" update are left out of
                // the figure.
                ++writes;
            }
        }
        // The rows are gathered before any is changed: the new codes depend on how many there are,
        // and updating "cod" during a read ordered by it could disturb that read.
        std::vector<std::pair<qint64, qint64>> rows;  // rid, cod
        bindText(readSubjects, 1, cnp);
        while (sqlite3_step(readSubjects) == SQLITE_ROW) {
            rows.emplace_back(sqlite3_column_int64(readSubjects, 0), sqlite3_column_int64(readSubjects, 1));
            (void)sqlite3_column_text(readSubjects, 2);
            (void)sqlite3_column_text(readSubjects, 3);
        }
        sqlite3_reset(readSubjects);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The last row gets 1000000001 and each one before it 10000 less: three rows become
            // 999980001, 999990001 and 1000000001.
            const qint64 c = 1000000001 - qint64(rows.size() - 1 - i) * 10000;
            // Rows that already hold their code are passed over, so a tidy sheet causes no update
            // here.
            if (rows[i].second == c) continue;
            sqlite3_bind_int64(setCode, 1, c);
            sqlite3_bind_int64(setCode, 2, rows[i].first);
            sqlite3_step(setCode);
            sqlite3_reset(setCode);
            ++writes;
        }
        const QString years = cnp + QLatin1Char('a');
        // Unlike for the grades, the plain name is probed just when the keyed one is missing. Only
        // the name is registered then; the new list of years has no rows.
        if (!probe(probeKeyed, years)) {
            probe(probePlain, QString::number(cod) + QLatin1Char('a'));
            bindText(addName, 1, years);
            bindText(addName, 2, years);
            bindText(addName, 3, QStringLiteral("ani"));
            sqlite3_step(addName);
            sqlite3_reset(addName);
        }
        // Committed before the last reads, so the register's write lock is not held while the
        // year's file is worked on.
        reg.exec("COMMIT");
        bindText(readYears, 1, years);
        while (sqlite3_step(readYears) == SQLITE_ROW) (void)sqlite3_column_text(readYears, 2);
        sqlite3_reset(readYears);
        // For a student without "fm" the first pass reads and sets it, and the second reads 1 and
        // moves on: two reads and one write.
        for (int k = 0; k < 2; ++k) {  // once for each routine
            sqlite3_bind_int64(readFm, 1, cod);
            const bool fm = sqlite3_step(readFm) == SQLITE_ROW && sqlite3_column_int(readFm, 0);
            sqlite3_reset(readFm);
            if (fm) continue;
            sqlite3_bind_int64(setFm, 1, cod);
            sqlite3_step(setFm);
            sqlite3_reset(setFm);
        }
        return writes;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath("root");
    model::ensureInstallationRoot(root);
    ui::MsgBoxScript boxes;  // nothing is expected to be shown

    model::Tdm dm;
    dm.bindToInstallation(root, "2000");
    const QString regFile = root + "/Data/Matricol/" + Database::fileName();
    const QString yearFile = root + "/Data/2000/" + Database::fileName();

    // Students: those the runs open, in one class; the register's other
    // students exist only as their sheets.
    std::vector<qint64> keys;
    {
        dm.datele2000.open();
        const qint64 cls = [&] {
            Table c("c", &dm.datele2000);
            c.setTableName("clase");
            c.open();
            c.append();
            c.fieldByName("clasa").setAsString("9A");
            c.post();
            return c.fieldByName("cod").asInteger();
        }();
        Table e("e", &dm.datele2000);
        e.setTableName("elevi");
        e.open();
        dm.datele2000.transaction([&] {
            // Three groups of 42: 0 to 41 for missing sheets, 42 to 83 for sheets to renumber, 84
            // to 125 for tidy ones.
            for (int i = 0; i < 6 * kRuns; ++i) {
                e.append();
                e.fieldByName("cod clasa").setAsInteger(cls);
                e.fieldByName("nume elev").setAsString(QStringLiteral("ELEV %1").arg(i, 3, 10, QLatin1Char('0')));
                e.fieldByName("cnp").setAsString(cnpOf(i));
                e.post();
                keys.push_back(e.fieldByName("cod").asInteger());
            }
        });
        dm.datele2000.close();
    }
    // The register: every student's sheet as the program makes it, one made
    // through the layer and copied by plain SQL for the others. Students
    // kRuns*2 .. kRuns*4 have sheets of an older program (codes 10000, 20000
    // …, not renumbered); kRuns*4 .. have tidy sheets; the first kRuns*2 none.
    {
        QElapsedTimer t;
        t.start();
        dm.foimatricole.open();
        dm.datele2000.open();
        dm.t_clase.open();
        dm.t_elevi.open();
        // Both routines work on the current row of t_elevi, so it is placed first on student 84,
        // whose sheet is the model for the copies.
        dm.t_elevi.locate("cod", keys[size_t(4 * kRuns)]);
        reg::matricol1(dm);
        reg::matricola(dm);
        // The layer lets go of the file before the plain connection below writes to it in one long
        // transaction.
        dm.closeAll();
        Bare b(regFile);
        b.exec("BEGIN");
        sqlite3_stmt* name = b.prepare("INSERT INTO \"__keyed\"(fold, name, kind) VALUES(?1, ?1, ?2)");
        // ?3 is taken off every code, so the copy keeps the model's order and spacing. Ordering by
        // "__rid" gives the new rows numbers in the same sequence.
        sqlite3_stmt* rows = b.prepare("INSERT INTO \"__kind_note\"(\"__key\", \"cod\", \"Disc\", \"AC\") "
                                       "SELECT ?1, \"cod\" - ?3, \"Disc\", \"AC\" FROM \"__kind_note\" WHERE \"__key\"=?2 ORDER BY \"__rid\"");
        const QByteArray model = cnpOf(4 * kRuns).toUtf8();
        // Runs from 42 to 20,041, which is 20,000 sheets with the model's own counted in.
        for (int i = 2 * kRuns; i < kStudents + 2 * kRuns; ++i) {
            // The model already has its sheet; copying it onto itself would double its subjects.
            if (i == 4 * kRuns) continue;
            const QByteArray g = cnpOf(i).toUtf8(), a = (cnpOf(i) + "a").toUtf8();
            // Each student gets two names, the grades and the years, but rows are copied for the
            // grades alone.
            for (const auto& [n, kind] : {std::pair{g, "note"}, std::pair{a, "ani"}}) {
                sqlite3_bind_text(name, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(name, 2, kind, -1, SQLITE_STATIC);
                sqlite3_step(name);
                sqlite3_reset(name);
            }
            sqlite3_bind_text(rows, 1, g.constData(), int(g.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(rows, 2, model.constData(), int(model.size()), SQLITE_TRANSIENT);
            // The shift turns the last code, 1000000001, into 290000. As no shifted code equals
            // its target, opening such a sheet has to update all its rows.
            sqlite3_bind_int64(rows, 3, i < 4 * kRuns ? 999710001 : 0);  // older sheets start at 10000
            sqlite3_step(rows);
            sqlite3_reset(rows);
        }
        sqlite3_finalize(name);
        sqlite3_finalize(rows);
        b.exec("COMMIT");
        std::printf("set-up: a register of %d students (%d subjects each) in %.1f s\n", kStudents,
                    int(reg::defaultSubjects().size()), double(t.nsecsElapsed()) / 1e9);
    }

    dm.foimatricole.open();
    dm.datele2000.open();
    dm.t_clase.open();
    dm.t_elevi.open();
    reg::installInto();
    // Made here, outside the clock, so preparing the nine statements is not part of any run.
    Floor floor(regFile, yearFile);

    struct Figure {
        const char* what;
        int first;  // students first .. first + 2 * kRuns: layer and floor alternate
    } figures[] = {
        {"open a sheet that is missing (made, renumbered, fm)", 0},
        {"open an older sheet (renumbered, fm)", 2 * kRuns},
        {"open a tidy sheet again (probe and read only)", 4 * kRuns},
    };
    for (const Figure& f : figures) {
        std::vector<double> layer, bare;
        long nl = 0, nb = 0;
        for (int r = 0; r < kRuns; ++r) {
            // For the second figure, run 0 takes students 42 and 43 and run 20 takes 82 and 83. As
            // neither side touches the other's student, both meet a sheet in the same state.
            const int mine = f.first + 2 * r, theirs = mine + 1;
            if (f.first == 4 * kRuns) {
                // The tidy sheets: opened once before, so the run finds nothing to do.
                dm.t_elevi.locate("cod", keys[size_t(mine)]);
                reg::matricol1(dm);
                reg::matricola(dm);
                floor.open(cnpOf(theirs), keys[size_t(theirs)]);
            }
            // Finding the student comes before the clock starts, since the floor is handed its CNP
            // and code directly.
            dm.t_elevi.locate("cod", keys[size_t(mine)]);
            QElapsedTimer t;
            t.start();
            const reg::SheetOpening a = reg::matricol1(dm);
            reg::matricola(dm);
            layer.push_back(double(t.nsecsElapsed()) / 1e6);
            // Put together to match the floor's count: codes changed, plus the default subjects if
            // the sheet was made. Both counts are those of the last run, not sums.
            nl = long(a.renumerotate + (a.creata ? reg::defaultSubjects().size() : 0));
            t.restart();
            nb = floor.open(cnpOf(theirs), keys[size_t(theirs)]);
            bare.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        const double ml = median(layer), mb = median(bare);
        std::printf("%-56s %8.3f ms  floor %8.3f ms  ratio %5.2fx  (%ld/%ld rows written)\n", f.what, ml, mb,
                    mb > 0 ? ml / mb : 0.0, nl, nb);
        // Shows a figure as soon as it is ready, even when the output goes to a pipe or file.
        std::fflush(stdout);
    }
    // Message boxes are reported but do not change the exit code.
    if (boxes.count()) std::printf("unexpected messages: %s\n", qPrintable(boxes.texts().join(" | ")));
    dm.closeAll();
    return 0;
}
