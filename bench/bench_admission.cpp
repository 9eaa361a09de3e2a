// Figures of the walks that edit a class, at 500, 2,000 and 8,000 students in
// one class, each beside its floor: bare SQLite on the same file doing the
// same updates, in the same order, in one transaction.
//  - the admission form's class recalculation of the averages ("Recalculare
//    medii admitere pentru clasa curentă"): the same averages computed by the
//    same function from the same marks;
//  - a ">" copy of the high-school diploma form (the current student's series
//    to the whole class);
//  - the numbering of the same form (the current student's number continued
//    for the students after him);
//  - the import of the national-evaluation marks of the class from a sheet.
// Layer and floor runs alternate (fresh values each run); medians. Sizes may
// be named on the command line ("500 2000").

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/averages.h"
#include "documents/admission/tu_rules.h"
#include "documents/highschool/F_lic.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"
#include "bench_median.h"

using namespace vel;

namespace {

long peakMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Layer and floor `runs` times each, alternating; the medians and their
// ratio. `before` sets up each run, untimed: 2r before the layer's run r,
// 2r + 1 before the floor's.
void compare(const QString& what, int students, int runs, const std::function<void(int)>& before,
             const std::function<void(int)>& layer, const std::function<void(int)>& floor)
{
    std::vector<double> a, b;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        before(2 * r);
        t.start();
        layer(r);
        a.push_back(double(t.nsecsElapsed()) / 1e6);
        before(2 * r + 1);
        t.restart();
        floor(r);
        b.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double ma = median(a), mb = median(b);
    std::printf("%-44s %5d  %9.1f ms  floor %9.1f ms  ratio %5.2fx  (peak %ld MB)\n", qPrintable(what), students, ma,
                mb, mb > 0 ? ma / mb : 0.0, peakMb());
    std::fflush(stdout);
}

QString cnp(int i) { return QStringLiteral("50501%1").arg(i, 8, 10, QLatin1Char('0')); }

// One school year of one class of `students`, with the form's tables open.
struct School {
    QTemporaryDir dir;
    model::Tdm dm;
    qint64 cls = 0;
    School()
    {
        model::ensureInstallationRoot(dir.path());
        model::dm = &dm;
        dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
        for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    }
    ~School()
    {
        dm.closeAll();
        model::dm = nullptr;
    }
    // Students "ELEV 00000" …, in a class of `level`; each also gets a row
    // of `documentTable` when one is named.
    void fill(int students, const QString& level, const QString& membership, const QString& documentTable)
    {
        data::Database& db = dm.datele2000;
        db.transaction([&] {
            data::Table clase("c", &db), elevi("e", &db), doc("d", &db);
            clase.setTableName(QStringLiteral("clase"));
            elevi.setTableName(QStringLiteral("elevi"));
            clase.open();
            elevi.open();
            if (!documentTable.isEmpty()) {
                doc.setTableName(documentTable);
                doc.open();
            }
            clase.append();
            clase.fieldByName(QStringLiteral("clasa")).setAsString(QStringLiteral("XA"));
            clase.fieldByName(QStringLiteral("nivel")).setAsString(level);
            if (!membership.isEmpty()) clase.fieldByName(QStringLiteral("Sort4")).setAsString(membership);
            clase.post();
            cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
            for (int i = 0; i < students; ++i) {
                elevi.append();
                elevi.fieldByName(QStringLiteral("nume elev")).setAsString(QStringLiteral("ELEV %1").arg(i, 5, 10, QLatin1Char('0')));
                elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
                elevi.fieldByName(QStringLiteral("cnp")).setAsString(cnp(i));
                elevi.fieldByName(QStringLiteral("rom28")).setAsFloat(5 + (i % 500) / 100.0);
                elevi.fieldByName(QStringLiteral("mat28")).setAsFloat(6 + (i % 400) / 100.0);
                elevi.fieldByName(QStringLiteral("med58")).setAsFloat(8 + (i % 200) / 100.0);
                if (!membership.isEmpty()) elevi.fieldByName(QStringLiteral("Sort4")).setAsString(membership);
                elevi.post();
                if (!documentTable.isEmpty()) {
                    doc.append();
                    doc.fieldByName(QStringLiteral("cod elev")).setAsInteger(elevi.fieldByName(QStringLiteral("cod")).asInteger());
                    doc.post();
                }
            }
        });
    }
};

// Bare SQLite on the school-year file, the connection set up as any program's.
struct Bare {
    sqlite3* db = nullptr;
    explicit Bare(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 5000);
        data::registerRoCollation(db);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
    }
    ~Bare() { sqlite3_close_v2(db); }
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        return s;
    }
    // The class's students in the list's order: their codes.
    std::vector<qint64> students(qint64 cls)
    {
        std::vector<qint64> out;
        sqlite3_stmt* s = prepare("SELECT \"cod\" FROM \"elevi\" WHERE \"cod clasa\"=? ORDER BY \"nume elev\" COLLATE RO,\"cod\"");
        sqlite3_bind_int64(s, 1, cls);
        while (sqlite3_step(s) == SQLITE_ROW) out.push_back(sqlite3_column_int64(s, 0));
        sqlite3_finalize(s);
        return out;
    }
};

double columnNumber(sqlite3_stmt* s, int i) { return sqlite3_column_type(s, i) == SQLITE_NULL ? 0.0 : sqlite3_column_double(s, i); }

// The class's averages, as the form computes them, written in one transaction.
void floorRecalculation(Bare& b, qint64 cls)
{
    b.exec("BEGIN IMMEDIATE");
    sqlite3_stmt* read = b.prepare(
        "SELECT \"cod\",\"rom28\",\"mat28\",\"m28\",\"m8check\",\"med58\",\"m9check\",\"apt28\",\"m9nume\" FROM \"elevi\" "
        "WHERE \"cod clasa\"=? ORDER BY \"nume elev\" COLLATE RO,\"cod\"");
    sqlite3_stmt* write = b.prepare("UPDATE \"elevi\" SET \"med8\"=?,\"medadmlic\"=? WHERE \"cod\"=?");
    sqlite3_stmt* writeFinal = b.prepare("UPDATE \"elevi\" SET \"med8\"=?,\"medadmlic\"=?,\"medfinadmlic\"=? WHERE \"cod\"=?");
    sqlite3_bind_int64(read, 1, cls);
    while (sqlite3_step(read) == SQLITE_ROW) {
        admission::AverageInputs in;
        in.rom28 = columnNumber(read, 1);
        in.mat28 = columnNumber(read, 2);
        in.m28 = columnNumber(read, 3);
        in.motherTongue = sqlite3_column_int(read, 4) != 0;
        in.med58 = columnNumber(read, 5);
        in.aptitude = sqlite3_column_int(read, 6) != 0;
        in.apt28 = columnNumber(read, 7);
        if (const unsigned char* t = sqlite3_column_text(read, 8)) in.formula = QString::fromUtf8(reinterpret_cast<const char*>(t));
        const admission::Averages r = admission::computeEnAverage(in);
        sqlite3_stmt* w = r.hasFinal ? writeFinal : write;
        sqlite3_bind_double(w, 1, admission::Averages::value(r.med8));
        sqlite3_bind_double(w, 2, admission::Averages::value(r.admission));
        if (r.hasFinal) sqlite3_bind_double(w, 3, admission::Averages::value(r.final));
        sqlite3_bind_int64(w, r.hasFinal ? 4 : 3, sqlite3_column_int64(read, 0));
        sqlite3_step(w);
        sqlite3_reset(w);
    }
    for (sqlite3_stmt* s : {read, write, writeFinal}) sqlite3_finalize(s);
    b.exec("COMMIT");
}

// One text field of the family's rows written for the class's students in
// order (from the first, or from the one after the first), in one transaction.
void floorDocumentWrite(Bare& b, qint64 cls, const char* sql, bool fromNext, const std::function<QByteArray(int)>& value)
{
    b.exec("BEGIN IMMEDIATE");
    const std::vector<qint64> list = b.students(cls);
    sqlite3_stmt* w = b.prepare(sql);
    for (size_t i = fromNext ? 1 : 0; i < list.size(); ++i) {
        const QByteArray v = value(int(i));
        sqlite3_bind_text(w, 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(w, 2, list[i]);
        sqlite3_step(w);
        sqlite3_reset(w);
    }
    sqlite3_finalize(w);
    b.exec("COMMIT");
}

void admissionFigures(int students, int runs)
{
    School s;
    s.fill(students, QStringLiteral("GIM"), {}, {});
    cod_document = QStringLiteral("tu");
    ui::MsgBoxScript boxes;  // the form's notice at opening
    boxes.answers({ui::Answer::Ok});
    auto* form = new admission::Ttu(s.dm, {});
    Bare b(s.dm.datele2000.filePath());
    // Each run starts from other marks, so that every row is written again.
    auto marks = [&](int r) {
        b.exec("BEGIN IMMEDIATE");
        const QByteArray sql = QStringLiteral("UPDATE \"elevi\" SET \"rom28\"=5+((\"cod\"+%1)%%500)/100.0").arg(r).toUtf8();
        b.exec(sql.constData());
        b.exec("COMMIT");
        s.dm.t_elevi.refresh();
    };
    compare(QStringLiteral("class recalculation of the averages"), students, runs, marks,
            [&](int) { form->Button14Click(); }, [&](int) { floorRecalculation(b, s.cls); });

    // The import of the class's marks from a sheet (no floor: a figure alone).
    workbook::Sheet sheet;
    for (int i = 0; i < students; ++i) {
        sheet.setCell(i + 1, 0, {workbook::CellType::Text, cnp(i), 0});
        sheet.setCell(i + 1, 1, {workbook::CellType::Text, QStringLiteral("9,25"), 0});
        sheet.setCell(i + 1, 2, {workbook::CellType::Text, QStringLiteral("8,5"), 0});
        sheet.setCell(i + 1, 3, {workbook::CellType::Text, QStringLiteral("x"), 0});
    }
    QElapsedTimer t;
    t.start();
    const admission::MarkSheet m = admission::readMarkSheet(sheet);
    const admission::ImportSummary sum = admission::importMarks(s.dm.datele2000, m.rows);
    std::printf("%-44s %5d  %9.1f ms  (%d updated, peak %ld MB)\n", "import of the national-evaluation marks", students,
                t.nsecsElapsed() / 1e6, sum.updated, peakMb());
    form->close();
    delete form;
}

void diplomaFigures(int students, int runs)
{
    School s;
    s.fill(students, QStringLiteral("LIC"), QStringLiteral("l"), QStringLiteral("lic"));
    cod_document = QStringLiteral("lic");
    auto* form = new highschool::Tlic(s.dm, {});
    Bare b(s.dm.datele2000.filePath());
    ui::MsgBoxScript boxes;
    // The copy buttons stand on the diploma's tab, which opens with Edit.
    form->editNavigator()->click(ui::NavButton::Edit);
    for (int i = 0; i < 4 * runs; ++i) boxes.answer(ui::Answer::Yes);  // "Continuaţi?" of a copy to the whole list
    // The value the copy starts from, on the current (first) student's row.
    auto start = [&](const char* field, const QString& value) {
        s.dm.t_elevi.first();
        s.dm.t_lic.edit();
        s.dm.t_lic.fieldByName(QString::fromLatin1(field)).setAsString(value);
        s.dm.t_lic.post();
    };
    compare(QStringLiteral("\">\" copy of the series to the class"), students, runs,
            [&](int k) {
                if (k % 2 == 0) start("serie diploma", QStringLiteral("L%1").arg(k));
            },
            [&](int) { form->button(QStringLiteral("Button8"))->click(); },
            [&](int r) {
                const QByteArray v = QStringLiteral("L%1").arg(2 * r + 1).toUtf8();
                floorDocumentWrite(b, s.cls, "UPDATE \"lic\" SET \"serie diploma\"=? WHERE \"cod elev\"=?", false,
                                   [&](int) { return v; });
            });
    compare(QStringLiteral("numbering of the diplomas after the current one"), students, runs,
            [&](int k) {
                if (k % 2 == 0) start("nr diploma", QString::number(100000 * (k + 1)));
            },
            [&](int) { form->button(QStringLiteral("Button52"))->click(); },
            [&](int r) {
                const int first = 100000 * (2 * r + 2);
                floorDocumentWrite(b, s.cls, "UPDATE \"lic\" SET \"nr diploma\"=? WHERE \"cod elev\"=?", true,
                                   [&](int i) { return QByteArray::number(first + i); });
            });
    form->close();
    delete form;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty()) sizes = {500, 2000, 8000};
    std::printf("%-44s %5s\n", "walk over one class", "rows");
    for (int n : sizes) {
        // A walk of a small class takes about a millisecond: more runs keep
        // its median from moving with the machine.
        const int runs = n >= 8000 ? 3 : n >= 2000 ? 5 : 15;
        admissionFigures(n, runs);
        diplomaFigures(n, runs);
    }
    return 0;
}
