// The register's all-subject export of a class of 40 students (30 subjects
// over 8 school years each, every year ticked) from the editor, per student,
// beside two floors: bare SQLite reading the same register rows with
// statements prepared once, and bare libxlsxwriter writing the same cells
// with the same formats. Layer and floor runs alternate; medians compared.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>
#include <xlsxwriter.h>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/collation.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/grid_export.h"
#include "register/F_matricol.h"
#include "register/registru.h"
#include "bench_median.h"

using namespace vel;
using namespace vel::data;

namespace {

constexpr int kStudents = 40;
constexpr int kSubjects = 30;
constexpr int kYears = 8;
// Each run makes one export, one pass of bare reads and one bare workbook, so slow drift of the
// machine touches all three alike.
constexpr int kRuns = 9;

QString cnpOf(int i) { return QStringLiteral("28502%1").arg(i, 8, 10, QLatin1Char('0')); }
QString nameOf(int i) { return QStringLiteral("ELEV %1").arg(i, 3, 10, QLatin1Char('0')); }
const QStringList kClasses = {"V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
// The last of the 30 subjects is the yearly average, so 29 are ordinary ones, numbered from 1.
QString subjectOf(int s) { return s == kSubjects - 1 ? QStringLiteral("MEDIA GENERALĂ ANUALĂ") : QStringLiteral("DISCIPLINA %1").arg(s + 1); }
// Computes the grade from its position, so the register and the bare workbook hold the same text
// without sharing data. Student 1, subject 2, year 1 gives 5 + 4 % 6 = 9 and 14 % 100 = 14, hence
// "9,14". The spread of values matters because libxlsxwriter stores equal strings once.
QString gradeOf(int i, int s, int k) { return QStringLiteral("%1,%2").arg(5 + (i + s + k) % 6).arg((i * 7 + s * 3 + k) % 100, 2, 10, QLatin1Char('0')); }

// Returns a copy, so a caller can add seed rows without touching the shared template. An unknown
// name gives an empty definition.
TableDef templateOf(const char* name)
{
    for (const TableDef& d : model::registerTables())
        if (d.name == QLatin1String(name)) return d;
    return {};
}

// The floor of the reads: both tables of every student, every column.
double bareReads(sqlite3_stmt* grades, sqlite3_stmt* years, int& rows)
{
    QElapsedTimer t;
    t.start();
    // Set back on every call, so the caller sees the rows of one run and not a running total.
    rows = 0;
    for (int i = 0; i < kStudents; ++i) {
        const QByteArray g = cnpOf(i).toUtf8(), a = (cnpOf(i) + "a").toUtf8();
        // Each student costs two queries, years first and then grades, on the same two prepared
        // statements.
        for (auto [s, key] : {std::pair{years, a}, std::pair{grades, g}}) {
            sqlite3_bind_text(s, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c) (void)sqlite3_column_text(s, c);
                ++rows;
            }
            // Without the reset the next student's key could not be bound.
            sqlite3_reset(s);
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// The floor of the writing: the same blocks of cells, looks and widths.
double bareWrite(const QString& path, int& cells)
{
    QElapsedTimer t;
    t.start();
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Clasa");
    // Formats belong to the workbook and are freed with it. The four below are made once and
    // shared by all cells that look alike.
    auto format = [&](double size, bool bold, uint8_t align, bool border) {
        lxw_format* f = workbook_add_format(wb);
        format_set_font_name(f, "Times New Roman");
        format_set_font_size(f, size);
        if (bold) format_set_bold(f);
        format_set_align(f, align);
        // libxlsxwriter keeps horizontal and vertical alignment apart, so this second call adds to
        // the first and does not replace it.
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(f);
        if (border) format_set_border(f, LXW_BORDER_THIN);
        return f;
    };
    lxw_format* name = format(14, true, LXW_ALIGN_LEFT, false);
    lxw_format* heading = format(12, true, LXW_ALIGN_CENTER, true);
    lxw_format* subject = format(10, false, LXW_ALIGN_LEFT, true);
    lxw_format* grade = format(10, false, LXW_ALIGN_CENTER, true);
    worksheet_set_column_pixels(ws, 0, 0, 500, nullptr);
    // Widths are set up to column 14, although the blocks below fill only columns 0 to 10.
    for (int c = 1; c <= 14; ++c) worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), 80, nullptr);
    cells = 0;
    int r = 0;
    // Every cell goes through here, so the count printed at the end matches what was written.
    auto put = [&](int row, int col, const QString& text, lxw_format* f) {
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), f);
        ++cells;
    };
    for (int i = 0; i < kStudents; ++i) {
        put(r, 0, nameOf(i), name);
        put(r + 1, 0, "CNP: " + cnpOf(i), name);
        // The first block has the name in row 0, the CNP in row 1, an empty row 2 and the headings
        // in row 3. Its subjects fill rows 4 to 33, and the next block starts at 35. That is 2 +
        // 11 + 30 * 11 = 343 cells per student.
        int row = r + 3, c = 0;
        put(row, c++, "Disciplina", heading);
        put(row, c++, "AC", heading);
        for (const QString& k : kClasses) put(row, c++, k, heading);
        put(row, c, "Med", heading);
        for (int s = 0; s < kSubjects; ++s) {
            ++row;
            c = 0;
            put(row, c++, subjectOf(s), subject);
            put(row, c++, "II", grade);
            for (int k = 0; k < kYears; ++k) put(row, c++, gradeOf(i, s, k), grade);
            // A fixed text takes the place of the average, so the floor spends no time on
            // arithmetic.
            put(row, c, "7,50", grade);
        }
        r = row + 2;
    }
    // The file is assembled and written here and the workbook's memory is freed, so the clock may
    // be read only afterwards.
    workbook_close(wb);
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath("root"), out = dir.filePath("out");
    model::ensureInstallationRoot(root);
    QDir().mkpath(out);
    // The loop below looks for the exported workbook in this directory, which must exist before it
    // can become the current one.
    QDir::setCurrent(out);
    // Reports success without opening anything, so no spreadsheet program starts during the runs.
    workbook::setDesktopOpener([](const QUrl&) { return true; });
    ui::MsgBoxScript boxes;  // nothing is expected to be shown

    model::Tdm dm;
    dm.bindToInstallation(root, "2000");
    for (Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole}) db->open();
    const QString regFile = root + "/Data/Matricol/" + Database::fileName();

    // One class of 40 students, each with a register of 30 subjects over 8 years.
    {
        Table c("c", &dm.datele2000);
        c.setTableName("clase");
        c.open();
        c.append();
        c.fieldByName("clasa").setAsString("12A");
        c.post();
        const qint64 cls = c.fieldByName("cod").asInteger();
        Table e("e", &dm.datele2000);
        e.setTableName("elevi");
        e.open();
        dm.datele2000.transaction([&] {
            for (int i = 0; i < kStudents; ++i) {
                e.append();
                e.fieldByName("cod clasa").setAsInteger(cls);
                e.fieldByName("nume elev").setAsString(nameOf(i));
                e.fieldByName("cnp").setAsString(cnpOf(i));
                e.post();
            }
        });
        dm.foimatricole.transaction([&] {
            for (int i = 0; i < kStudents; ++i) {
                // Taken afresh for each student, so the seed rows of one do not carry over into
                // the next.
                TableDef g = templateOf("0"), a = templateOf("0a");
                for (int s = 0; s < kSubjects; ++s) {
                    // cod runs from 10000 to 300000 in subject order, so sorting by cod gives the
                    // subjects back in the order they were made.
                    QVariantMap row{{"cod", 10000 * (s + 1)}, {"Disc", subjectOf(s)}, {"AC", "II"}};
                    for (int k = 0; k < kYears; ++k) row[QStringLiteral("An%1").arg(k + 1)] = gradeOf(i, s, k);
                    g.seedRows << row;
                }
                for (const QString& k : kClasses) a.seedRows << QVariantMap{{"Clasa", k}};
                // Both tables carry the student's cnp as name, the years with "a" added; the bare
                // reads look the rows up under these same names.
                dm.foimatricole.createTable(g, cnpOf(i));
                dm.foimatricole.createTable(a, cnpOf(i) + "a");
            }
        });
        dm.t_diverse.open();
        dm.t_diverse.edit();
        // Ticks the eight years: k is padded to two digits, so the fields are an01_b to an08_b.
        for (int k = 1; k <= kYears; ++k) dm.t_diverse.fieldByName(QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0'))).setAsBoolean(true);
        dm.t_diverse.post();
    }

    reg::installInto();
    dm.t_clase.open();
    dm.t_elevi.open();
    dm.t_elevi.first();
    // Built once, before the loop, so the export figures do not include making the window.
    auto* editor = new reg::Tmatricol(dm);

    sqlite3* db = nullptr;
    sqlite3_open_v2(regFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Must come before the prepares below, since a statement that needs an unregistered collation
    // cannot be prepared on this connection.
    registerRoCollation(db);
    sqlite3_stmt *grades = nullptr, *years = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM \"__kind_note\" WHERE \"__key\"=? ORDER BY \"cod\", \"__rid\"", -1, &grades, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM \"__kind_ani\" WHERE \"__key\"=? ORDER BY \"__rid\"", -1, &years, nullptr);

    std::vector<double> layer, reads, writes;
    int rows = 0, cells = 0;
    QString problem;
    for (int r = 0; r < kRuns; ++r) {
        QElapsedTimer t;
        t.start();
        editor->covid_toate();
        layer.push_back(double(t.nsecsElapsed()) / 1e6);
        reads.push_back(bareReads(grades, years, rows));
        // The floor writes to a file of its own, so it never replaces the export that is checked
        // next.
        writes.push_back(bareWrite(dir.filePath("bare.xlsx"), cells));
        if (!QFile::exists(QDir(out).filePath("excel_COVID_TOATE.xlsx"))) problem = "no workbook was written";
    }
    for (sqlite3_stmt* s : {grades, years}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
    // 40 * (30 + 8) = 1520 rows are expected. rows holds the count of the last run.
    if (rows != kStudents * (kSubjects + kYears)) problem = QStringLiteral("the floor read %1 rows").arg(rows);

    // Each run covers the whole class, so the median is divided by 40: a run of 80 ms reads as 2
    // ms per student.
    const double per = median(layer) / kStudents, readFloor = median(reads) / kStudents,
                 writeFloor = median(writes) / kStudents;
    // An export both reads the register and writes a workbook, so the two floors are added before
    // the ratio is taken.
    std::printf("%-58s %8.3f ms  floor %8.3f ms  ratio %6.1fx\n", "all-subject class export, per student", per,
                readFloor + writeFloor, per / (readFloor + writeFloor));
    std::printf("%-58s %8.3f ms\n", "  floor: bare SQLite reads of the register rows", readFloor);
    std::printf("%-58s %8.3f ms\n", "  floor: bare libxlsxwriter write of the same cells", writeFloor);
    std::printf("(%d students, %d register rows and %d cells per run; whole run %.1f ms)\n", kStudents, rows, cells,
                median(layer));
    if (!problem.isEmpty()) std::printf("problem: %s\n", qPrintable(problem));
    if (boxes.count()) std::printf("unexpected messages: %s\n", qPrintable(boxes.texts().join(" | ")));
    editor->close();
    // Lets the closing editor finish its pending events while the tables are still open.
    QCoreApplication::processEvents();
    dm.closeAll();
    return 0;
}
