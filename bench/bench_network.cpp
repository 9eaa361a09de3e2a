// Figures of the network mode at a school network's pace: each operation of
// a school year of 500 and 2,000 students in classes of 30 run on a school
// year file (the single station) and on schemas of a PostgreSQL server (the
// one VELMORA_TEST_PG names), with the round trips the server engine sent for
// it (counted by the engine: each statement, pipeline or command it waited
// for) and the connections it opened. Beside the single station's time, the
// time on the private server of this machine and that time with each round
// trip projected at 0.5 ms (a wired school network) and 3 ms (Wi-Fi, another
// building); a connection is reckoned at 4 round trips (its TCP, TLS and
// login exchanges). Without a server only the single station is measured.

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <algorithm>
#include <optional>
#include <vector>

#include "bench/bench_cnp.h"
#include "bench/bench_school.h"
#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "datamodel/rules.h"
#include "datamodel/templates.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/averages.h"
#include "documents/admission/tu_rules.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/data/traffic.h"
#include "platform/ui/dbgrid.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "datamodel/cnp.h"
#include "students/imports.h"
#include "students/membership.h"
#include "register/F_matricol.h"
#include "register/deschidere.h"
#include "register/registru.h"
#include "documents/highschool/lic_template.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "students/F_elevi.h"

using namespace vel;

namespace {

constexpr int kClassSize = 30;
constexpr double kTripsPerConnection = 4;

int classesFor(int students) { return (students + kClassSize - 1) / kClassSize; }
QString className(int c) { return QStringLiteral("%1%2").arg(9 + c % 4, 2, 10, QLatin1Char('0')).arg(QChar('A' + c / 4)); }

QString cnp(int i) { return bench::studentCnp(i, 8, 33); }

// A report 401 of the school's students: long names with diacritics, a
// town's full name, the high-school level.
QString writeReport(const QString& path, int students)
{
    workbook::WorkbookWriter w;
    workbook::SheetWriter& s = w.addSheet(QStringLiteral("Raport"));
    s.setText(0, 0, QStringLiteral("***Export complet elevi"));
    s.setText(2, 0, QStringLiteral("Nr. crt."));
    s.setText(2, 12, QStringLiteral("CNP"));
    s.setText(2, 54, QStringLiteral("Nivel învăţământ"));
    s.setText(2, 57, QStringLiteral("Nume clasă"));
    for (int i = 0; i < students; ++i) {
        const int r = 3 + i;
        s.setText(r, 0, QString::number(i + 1));
        s.setText(r, 12, cnp(i));
        s.setText(r, 13, QStringLiteral("CONSTANTINESCU-ŢÂRĂNUŞ%1").arg(i));
        s.setText(r, 14, QStringLiteral("Ş.Ă."));
        s.setText(r, 15, QStringLiteral("ŞTEFĂNIŢĂ-ALEXANDRU-ÎNGERAŞ"));
        s.setText(r, 21, QStringLiteral("Câmpulung Moldovenesc"));
        s.setText(r, 32, QString::number(i));
        s.setText(r, 54, QStringLiteral("LIC"));
        s.setText(r, 57, className(i / kClassSize));
    }
    w.save(path);
    return path;
}

// What one operation cost on one engine.
struct Cost {
    double ms = 0;
    qint64 trips = 0, connections = 0;
    qint64 logged = -1;  // statements the server logged, where it logs them
};

// The server's own count of the statements it ran, where it keeps one
// (pg_stat_statements): less the savepoints the engine wraps each statement
// of a transaction in, which travel with it, it tells the same as the
// engine's count of round trips.
struct ServerLog {
    std::unique_ptr<data::Connection> c;
    data::ServerSettings server;
    const QString schema = QStringLiteral("benchnet_%1_log").arg(QCoreApplication::applicationPid());
    explicit ServerLog(const std::optional<data::ServerSettings>& s)
    {
        if (!s) return;
        server = *s;
        try {
            c = data::openPostgres(*s, schema, false, true, 5000);
            if (data::scalarInt(c.get(), QStringLiteral("SELECT count(*) FROM pg_extension WHERE extname = "
                                                        "'pg_stat_statements'")) == 0)
                c.reset();
        } catch (const data::DataError&) {
            c.reset();
        }
    }
    ~ServerLog()
    {
        if (server.valid()) try {
                c.reset();
                data::postgresDropSchema(server, schema);
            } catch (...) {
            }
    }
    qint64 statements() const
    {
        if (!c) return -1;
        return data::scalarInt(c.get(), QStringLiteral("SELECT coalesce(sum(calls), 0) FROM public.pg_stat_statements WHERE "
                                                       "query NOT LIKE 'SAVEPOINT __vstmt%' AND query NOT LIKE "
                                                       "'RELEASE SAVEPOINT __vstmt%' AND query NOT LIKE "
                                                       "'%pg_stat_statements%'"));
    }
};
const ServerLog* serverLog = nullptr;

Cost measure(const std::function<void()>& work)
{
    const qint64 logged = serverLog ? serverLog->statements() : -1;
    const data::ServerTraffic before = data::postgresTraffic();
    QElapsedTimer t;
    t.start();
    work();
    const double ms = t.nsecsElapsed() / 1e6;
    const data::ServerTraffic after = data::postgresTraffic();
    Cost c{ms, after.roundTrips - before.roundTrips, after.connections - before.connections};
    if (logged >= 0) c.logged = serverLog->statements() - logged;
    return c;
}

// A school year of classes of 30 (no students yet), its databases on files
// or, once published, on schemas of the server.
struct School {
    QTemporaryDir dir;
    bool rooted = (model::ensureInstallationRoot(dir.path()), folder_program = dir.path(), true);
    model::Tdm dm;
    std::optional<data::ServerSettings> server;
    QStringList schemas;
    explicit School(int students)
    {
        model::dm = &dm;
        dm.bindToInstallation(dir.path(), QStringLiteral("2000"));
        for (data::Database* db : {&dm.datele2000, &dm.diverse}) db->open();
        dm.datele2000.transaction([&] {
            data::Table clase(QStringLiteral("b_clase"), &dm.datele2000);
            clase.setTableName(QStringLiteral("clase"));
            clase.open();
            for (int c = 0; c < classesFor(students); ++c) {
                clase.append();
                clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("LIC"));
                clase.fieldByName(QStringLiteral("clasa")).setAsString(className(c));
                clase.post();
            }
        });
    }
    ~School()
    {
        dm.closeAll();
        for (const QString& s : std::as_const(schemas)) try {
                data::postgresDropSchema(*server, s);
            } catch (...) {
            }
        model::dm = nullptr;
    }
    // Copies a database onto a new schema of the server (what the first
    // network start does with every database of the school).
    QString publish(const data::ServerSettings& s, data::Database& from, const QString& name)
    {
        server = s;
        const QString schema = QStringLiteral("benchnet_%1_%2").arg(QCoreApplication::applicationPid()).arg(schemas.size()) +
                               QLatin1Char('_') + name;
        schemas << schema;
        data::Database to(QStringLiteral("publicare"));
        to.setServer(s, schema);
        to.open(true);
        to.copyFrom(from);
        to.close();
        return schema;
    }
    void moveToServer(const data::ServerSettings& s)
    {
        const QString year = publish(s, dm.datele2000, QStringLiteral("an"));
        const QString diverse = publish(s, dm.diverse, QStringLiteral("diverse"));
        for (data::Database* db : {&dm.foimatricole, &dm.portofoliu}) db->open();
        const QString registru = publish(s, dm.foimatricole, QStringLiteral("matricol"));
        const QString portofoliu = publish(s, dm.portofoliu, QStringLiteral("portofoliu"));
        dm.closeAll();
        dm.datele2000.setServer(s, year);
        dm.diverse.setServer(s, diverse);
        dm.foimatricole.setServer(s, registru);
        dm.portofoliu.setServer(s, portofoliu);
    }
    // The databases a session opens before its first window.
    void open()
    {
        for (data::Database* db : {&dm.diverse, &dm.datele2000, &dm.foimatricole, &dm.portofoliu}) db->open();
    }
};

void addReceipts(model::Tdm& dm, int receipts)
{
    dm.datele2000.transaction([&] {
        data::Table c(QStringLiteral("b_chitante"), &dm.datele2000);
        c.setTableName(QStringLiteral("chitante"));
        c.open();
        for (int i = 0; i < receipts; ++i) {
            c.append();
            c.fieldByName(QStringLiteral("serie")).setAsString(QStringLiteral("PSH"));
            c.fieldByName(QStringLiteral("nr")).setAsString(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
            c.fieldByName(QStringLiteral("suma")).setAsFloat(1250.5);
            c.fieldByName(QStringLiteral("dela")).setAsString(QStringLiteral("CONSTANTINESCU-ŢÂRĂNUŞ ŞTEFĂNIŢĂ-ALEXANDRU"));
            c.fieldByName(QStringLiteral("adresa"))
                .setAsString(QStringLiteral("Str. Mihail Kogălniceanu nr. 27, Câmpulung Moldovenesc, jud. Suceava"));
            c.fieldByName(QStringLiteral("cod_elev")).setAsInteger(1 + i);
            c.post();
        }
    });
}

// The operations, in the order they run on one school; each gives its cost.
struct Operation {
    const char* name;
    std::function<void(School&, const QString& report, int students)> run;
    // What the user did before it (a form opened), not measured; and after.
    std::function<void(School&)> before = {}, after = {};
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The first class's students listed, as the entry forms list them.
void openClassLists(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_clase, &dm.t_elevi, &dm.t_lic})
        if (!t->active()) t->open();
    dm.t_clase.first();
}

// Each student of the first class: his register sheet opened from the
// students form, "Calculează mediile acestui elev", the sheet closed.
void registerAveragesOfTheClass(model::Tdm& dm, bool compute)
{
    ui::Form::modalHook = [compute](ui::Form& f) {
        if (auto* sheet = dynamic_cast<reg::Tmatricol*>(&f); sheet && compute) sheet->mg1();
        f.close();
    };
    dm.t_clase.first();
    for (dm.t_elevi.first(); !dm.t_elevi.eof(); dm.t_elevi.next()) {
        reg::Foaiematricola2Click(dm);
        settle();
    }
    ui::Form::modalHook = nullptr;
}

QList<qint64> firstClass(model::Tdm& dm)
{
    QList<qint64> out;
    data::Table e(QStringLiteral("b_e"), &dm.datele2000);
    e.setTableName(QStringLiteral("elevi"));
    e.setIndexName(QStringLiteral("i_codclasa_nume"));
    std::vector<data::Table::ListedRow> rows;
    e.openListed({QStringLiteral("cod"), QStringLiteral("cod clasa")}, rows);
    const qint64 cls = rows.empty() ? 0 : rows.front().values[1].toLongLong();
    for (const auto& r : rows)
        if (r.values[1].toLongLong() == cls) out << r.values[0].toLongLong();
    return out;
}


// A figure the benchmark could not stand behind (the work found nothing to
// do, or did not write what it should have): named on standard error, and
// the run ends with a failure.
int faults = 0;
void fault(const QString& what)
{
    std::fprintf(stderr, "FAULT: %s\n", qPrintable(what));
    ++faults;
}
const ui::MsgBoxScript* boxes = nullptr;

// The lower-secondary class the admission form lists, as a school has it:
// the class saved with its sort key, its 30 students with their companion
// rows and certificate rows, the national-evaluation marks imported from the
// workbook ("Import Excel EN VIII"), some with a mother tongue, then the
// averages of grades V-VIII and the aptitude tests typed in.
const QString kAdmissionClass = QStringLiteral("08A");
constexpr int kAdmissionStudents = kClassSize;

QString admissionName(int i)
{
    static const char* const given[] = {"ŞTEFĂNIŢĂ-ALEXANDRU-ÎNGERAŞ", "ANCUŢA-MĂRIOARA-ŢICU", "IRINA-ŞTEFANIA-CĂTĂLINA"};
    return QStringLiteral("CONSTANTINESCU-ŢÂRĂNUŞ Ş.Ă. %1 %2").arg(QString::fromUtf8(given[i % 3])).arg(i, 2, 10, QLatin1Char('0'));
}

double admissionMark(int i, int salt) { return 5 + double((i * salt + 7) % 500) / 100.0; }

struct AdmissionState {
    QPointer<admission::Ttu> form;
    // The class's students: their averages before the recalculation.
    struct Row {
        qint64 cod = 0;
        QVariantList averages;
    };
    std::vector<Row> rows;
};
AdmissionState admissionState;

const QStringList kAdmissionInputs = {QStringLiteral("rom28"),  QStringLiteral("mat28"),  QStringLiteral("m28"),
                                      QStringLiteral("m8check"), QStringLiteral("med58"), QStringLiteral("m9check"),
                                      QStringLiteral("apt28"),  QStringLiteral("m9nume")};
const QStringList kAdmissionAverages = {QStringLiteral("med8"), QStringLiteral("medadmlic"), QStringLiteral("medfinadmlic")};

// The admission class's students in the form's order: their code, inputs
// and averages as stored.
std::vector<data::Table::ListedRow> admissionRows(model::Tdm& dm, qint64 cls)
{
    data::Table e(QStringLiteral("b_adm"), &dm.datele2000);
    e.setTableName(QStringLiteral("elevi"));
    e.setIndexName(QStringLiteral("i_codclasa_nume"));
    e.setFilter(QStringLiteral("\"cod clasa\"=%1").arg(cls));
    e.setFiltered(true);
    std::vector<data::Table::ListedRow> rows;
    e.openListed(QStringList{QStringLiteral("cod")} + kAdmissionInputs + kAdmissionAverages, rows);
    return rows;
}

qint64 enterAdmissionClass(model::Tdm& dm)
{
    data::Database& db = dm.datele2000;
    qint64 cls = 0;
    QList<admission::MarkRow> marks;
    db.transaction([&] {
        data::Table clase(QStringLiteral("b_clase"), &db), elevi(QStringLiteral("b_elevi"), &db),
            elevi1(QStringLiteral("b_elevi1"), &db), gim(QStringLiteral("b_gim"), &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        elevi1.setTableName(QStringLiteral("elevi1"));
        gim.setTableName(QStringLiteral("gim"));
        for (data::Table* t : {&clase, &elevi, &elevi1, &gim}) t->open();
        clase.append();
        clase.fieldByName(QStringLiteral("clasa")).setAsString(kAdmissionClass);
        clase.fieldByName(QStringLiteral("nivel")).setAsString(QStringLiteral("GIM"));
        clase.fieldByName(QStringLiteral("forma inv")).setAsString(QStringLiteral("ZI"));
        clase.fieldByName(QStringLiteral("sort")).setAsInteger(model::classSortKey(QStringLiteral("GIM"), kAdmissionClass));
        clase.post();
        cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        for (int i = 0; i < kAdmissionStudents; ++i) {
            const QString code = bench::studentCnp(900000 + i, 12, 33);
            elevi.append();
            elevi.fieldByName(QStringLiteral("nume elev")).setAsString(admissionName(i));
            elevi.fieldByName(QStringLiteral("cod clasa")).setAsInteger(cls);
            elevi.fieldByName(QStringLiteral("cnp")).setAsString(code);
            elevi.fieldByName(QStringLiteral("unic")).setAsString(QString::number(4700 + i));
            elevi.fieldByName(QStringLiteral("loc nastere")).setAsString(QStringLiteral("Câmpulung Moldovenesc"));
            elevi.fieldByName(QStringLiteral("jud nastere")).setAsString(QStringLiteral("Suceava"));
            elevi.post();
            const qint64 student = elevi.fieldByName(QStringLiteral("cod")).asInteger();
            elevi1.append();
            elevi1.fieldByName(QStringLiteral("cod_elev")).setAsInteger(student);
            elevi1.fieldByName(QStringLiteral("cod_clasa")).setAsInteger(cls);
            elevi1.post();
            gim.append();
            gim.fieldByName(QStringLiteral("cod elev")).setAsInteger(student);
            gim.fieldByName(QStringLiteral("sc abs")).setAsString(scoala_noastra);
            gim.fieldByName(QStringLiteral("an_abs")).setAsString(QStringLiteral("2027"));
            gim.post();
            admission::MarkRow m;
            m.cnp = code;
            m.rom = admissionMark(i, 37);
            m.mat = admissionMark(i, 53);
            m.motherTongue = i % 5 == 0;
            if (m.motherTongue) {
                m.motherName = QStringLiteral("GERMANĂ - MATERNĂ").left(15);
                m.mother = admissionMark(i, 71);
            }
            marks << m;
        }
    });
    const admission::ImportSummary imported = admission::importMarks(db, marks);
    if (imported.updated != kAdmissionStudents) fault(QStringLiteral("admission marks: %1 students updated").arg(imported.updated));
    // The averages of grades V-VIII and the aptitude tests, typed after the
    // import: the admission averages the import wrote are out of date.
    db.transaction([&] {
        data::Table elevi(QStringLiteral("b_elevi"), &db);
        elevi.setTableName(QStringLiteral("elevi"));
        elevi.setIndexName(QStringLiteral("i_codclasa_nume"));
        elevi.setFilter(QStringLiteral("\"cod clasa\"=%1").arg(cls));
        elevi.setFiltered(true);
        elevi.open();
        int i = 0;
        for (elevi.first(); !elevi.eof(); elevi.next(), ++i) {
            elevi.edit();
            elevi.fieldByName(QStringLiteral("med58")).setAsFloat(7 + double((i * 29 + 3) % 300) / 100.0);
            if (i % 6 == 1) {
                elevi.fieldByName(QStringLiteral("m9check")).setAsBoolean(true);
                elevi.fieldByName(QStringLiteral("apt28")).setAsFloat(admissionMark(i, 17));
                elevi.fieldByName(QStringLiteral("m9nume")).setAsString(QString::number(1 + i / 6 % 3));
            }
            elevi.post();
        }
    });
    return cls;
}

// The admission form open on the class, in an edit, as the user has it
// before "Recalculare medii admitere pentru clasa curentă".
void openAdmissionForm(School& s)
{
    const qint64 cls = enterAdmissionClass(s.dm);
    AdmissionState& a = admissionState;
    a.rows.clear();
    for (const auto& r : admissionRows(s.dm, cls))
        a.rows.push_back({r.values[0].toLongLong(), r.values.mid(1 + kAdmissionInputs.size())});
    cod_document = QStringLiteral("tu");
    a.form = new admission::Ttu(s.dm, {});
    data::Table& c = s.dm.t_clase;
    if (!c.active() || !c.locate(QStringLiteral("cod"), cls) || s.dm.t_elevi.recordCount() != kAdmissionStudents)
        fault(QStringLiteral("the admission form does not list class %1 with its %2 students")
                  .arg(kAdmissionClass)
                  .arg(kAdmissionStudents));
    a.form->editNavigator()->click(ui::NavButton::Edit);
}

// The edit posted, the form closed; what the recalculation wrote checked
// against the averages of each student's marks.
void closeAdmissionForm(School& s)
{
    AdmissionState& a = admissionState;
    if (a.form) {
        a.form->editNavigator()->click(ui::NavButton::Post);
        a.form->close();
        delete a.form.data();
    }
    settle();
    cod_document.clear();
    int changed = 0, wrong = 0;
    const qint64 cls = [&] {
        data::Table c(QStringLiteral("b_c"), &s.dm.datele2000);
        c.setTableName(QStringLiteral("clase"));
        c.open();
        return c.locate(QStringLiteral("clasa"), kAdmissionClass) ? c.fieldByName(QStringLiteral("cod")).asInteger() : -1;
    }();
    const auto rows = admissionRows(s.dm, cls);
    if (rows.size() != a.rows.size()) fault(QStringLiteral("admission class: %1 students after, %2 before").arg(rows.size()).arg(a.rows.size()));
    for (size_t i = 0; i < rows.size() && i < a.rows.size(); ++i) {
        const QVariantList& v = rows[i].values;
        admission::AverageInputs in;
        in.rom28 = v[1].toDouble();
        in.mat28 = v[2].toDouble();
        in.m28 = v[3].toDouble();
        in.motherTongue = v[4].toBool();
        in.med58 = v[5].toDouble();
        in.aptitude = v[6].toBool();
        in.apt28 = v[7].toDouble();
        in.formula = v[8].toString();
        const admission::Averages r = admission::computeEnAverage(in);
        const QVariantList after = v.mid(1 + kAdmissionInputs.size());
        const bool right = after[0].toDouble() == admission::Averages::value(r.med8) &&
                           after[1].toDouble() == admission::Averages::value(r.admission) &&
                           (!r.hasFinal || after[2].toDouble() == admission::Averages::value(r.final));
        wrong += !right;
        changed += after != a.rows[i].averages;
    }
    if (changed == 0 || wrong > 0)
        fault(QStringLiteral("admission recalculation of %1: %2 rows changed, %3 not as their marks give")
                  .arg(kAdmissionClass)
                  .arg(changed)
                  .arg(wrong));
}

const std::vector<Operation>& operations()
{
    static const std::vector<Operation> ops = {
        {"report 401 import into the empty year",
         [](School& s, const QString& report, int) {
             s.dm.t_i1_elevi.open();
             s.dm.t_i_clase.open();
             const workbook::Sheet sheet = workbook::Workbook::load(report).sheet(0);
             students::ImportSIIIRDateGenerale(s.dm, sheet);
             s.dm.t_i1_elevi.close();
             s.dm.t_i_clase.close();
         }},
        {"students form's grids: the classes, a class's students",
         [](School& s, const QString&, int) {
             ui::DataSetModel classes, students;
             s.dm.t_clase.open();
             s.dm.t_elevi.open();
             classes.setDataSource(&s.dm.ds_clase);
             classes.setColumns({{QStringLiteral("clasa"), QStringLiteral("Clasa")}});
             students.setDataSource(&s.dm.ds_elevi);
             students.setColumns({{QStringLiteral("nume elev"), QStringLiteral("Nume")},
                                  {QStringLiteral("cnp"), QStringLiteral("CNP")}});
             s.dm.t_clase.next();  // the next class: its students' grid reads again
             s.dm.t_elevi.close();
             s.dm.t_clase.close();
         }},
        {"\">>\" of a class of 30 into lic",
         [](School& s, const QString&, int) {
             students::selectIntoFamily(s.dm, *model::documentFamily(QStringLiteral("lic")), firstClass(s.dm));
         }},
        {"register averages of a class of 30 (sheet opened, averages, closed)",
         [](School& s, const QString&, int) { registerAveragesOfTheClass(s.dm, true); },
         [](School& s) {
             openClassLists(s.dm);
             reg::installInto();
             reg::registru() = {};
             cod_document = QStringLiteral("matr");
             // The sheets made once before, as a class's sheets are.
             registerAveragesOfTheClass(s.dm, false);
         },
         [](School&) { reg::registru() = {}; }},
        {"30 lic diplomas prepared for the printer (the class's fronts)",
         [](School& s, const QString&, int) {
             highschool::LicTemplateOptions o;
             o.installationRoot = folder_program;
             o.cine = QStringLiteral("2");
             const report::PreparedReport pages = highschool::licTemplatePages(s.dm, o);
             if (pages.pageCount() != kClassSize) std::fprintf(stderr, "lic: %d pages\n", pages.pageCount());
         },
         [](School& s) {
             openClassLists(s.dm);
             // Once, so that the template is read and the fonts warm.
             highschool::LicTemplateOptions o;
             o.installationRoot = folder_program;
             highschool::licTemplatePages(s.dm, o);
         }},
        {"level-5 receipt lists (\"CHITANŢE TOATE\"), a receipt a student",
         [](School& s, const QString&, int) {
             // What the window reads: its grid's columns of every receipt,
             // given its columns after its data, and the current receipt's
             // fields beside it.
             data::Table& t = s.dm.t_chitante_toate;
             t.open();
             t.first();
             ui::DataSetModel grid;
             grid.setDataSource(&s.dm.ds_chitante_toate);
             grid.setColumns({{QStringLiteral("serie"), QStringLiteral("Seria")},
                              {QStringLiteral("nr"), QStringLiteral("Nr.")},
                              {QStringLiteral("data"), QStringLiteral("Data")},
                              {QStringLiteral("dela"), QStringLiteral("De la"), 260}});
             for (const char* f : {"serie", "nr", "data", "dela", "regcom", "cui", "suma", "adresa", "repr"})
                 (void)t.fieldByName(QString::fromLatin1(f)).asString();
             t.close();
         }},
        {"start: the session's databases, the main window, the students form",
         [](School& s, const QString&, int) {
             s.open();
             shell::Tmain w;
             shell::installDataModule(w);
             shell::installStudents(w);
             w.show();
             settle();
             w.b_eleviClick();
             settle();
             if (!qobject_cast<students::Televi*>(w.activeMdiChild())) std::fprintf(stderr, "no students form\n");
             w.close();
             settle();
         },
         [](School& s) { s.dm.closeAll(); },
         [](School& s) {
             s.dm.closeAll();
             s.open();
         }},
        {"admission recalculation of a class of 30",
         [](School&, const QString&, int) {
             const int shown = boxes ? boxes->count() : 0;
             if (!admissionState.form) return;
             admissionState.form->button(QStringLiteral("Button14"))->click();
             if (boxes && boxes->count() != shown) fault(QStringLiteral("admission recalculation: ") + boxes->lastText());
         },
         openAdmissionForm, closeAdmissionForm},
    };
    return ops;
}

// The figures of one engine for one size, by operation, in the order they ran.
using Figures = std::vector<std::pair<std::string, Cost>>;

Figures runSchool(int students, const QString& report, const std::optional<data::ServerSettings>& server,
                  std::optional<Cost>* publishing)
{
    Figures out;
    School school(students);
    if (server) {
        school.moveToServer(*server);
        out.emplace_back("opening the databases of a session", measure([&] { school.open(); }));
    } else {
        out.emplace_back("opening the databases of a session", measure([&] {
                             school.dm.closeAll();
                             school.open();
                         }));
    }
    const auto& ops = operations();
    out.emplace_back(ops[0].name, measure([&] { ops[0].run(school, report, students); }));
    addReceipts(school.dm, students);
    for (size_t i = 1; i < ops.size(); ++i) {
        if (ops[i].before) ops[i].before(school);
        out.emplace_back(ops[i].name, measure([&] { ops[i].run(school, report, students); }));
        if (ops[i].after) ops[i].after(school);
    }
    if (publishing && server) {
        // The whole school year, as the single station holds it, onto the server.
        School local(students);
        local.dm.t_i1_elevi.open();
        local.dm.t_i_clase.open();
        students::ImportSIIIRDateGenerale(local.dm, workbook::Workbook::load(report).sheet(0));
        local.dm.t_i1_elevi.close();
        local.dm.t_i_clase.close();
        addReceipts(local.dm, students);
        *publishing = measure([&] { local.publish(*server, local.dm.datele2000, QStringLiteral("publicat")); });
    }
    return out;
}

void printRow(const char* name, int students, const Cost* file, const Cost* srv)
{
    char single[32] = "        —";
    if (file) std::snprintf(single, sizeof single, "%9.1f", file->ms);
    if (!srv) {
        std::printf("%-58s %6d %s ms\n", name, students, single);
        return;
    }
    const double trips = double(srv->trips) + kTripsPerConnection * double(srv->connections);
    char logged[48] = "";
    if (srv->logged >= 0) std::snprintf(logged, sizeof logged, "  (server log: %lld)", static_cast<long long>(srv->logged));
    std::printf("%-58s %6d %s ms %9.1f ms %8lld %5lld %9.1f ms %9.1f ms%s\n", name, students, single, srv->ms,
                static_cast<long long>(srv->trips), static_cast<long long>(srv->connections), srv->ms + trips * 0.5,
                srv->ms + trips * 3.0, logged);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    ui::MsgBoxScript unattended;
    boxes = &unattended;
    ui::Form::setHeadless(true);
    scoala_noastra = QStringLiteral("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC, JUD. SUCEAVA");
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(QByteArray(argv[i]).toInt());
    if (sizes.empty()) sizes = {500, 2000};
    std::optional<data::ServerSettings> server;
    const QString spec = qEnvironmentVariable("VELMORA_TEST_PG");
    if (!spec.trimmed().isEmpty()) server = data::parseServerSettings(spec);
    const ServerLog log(server);
    serverLog = &log;
    QTemporaryDir files;
    std::printf("%-58s %6s %12s %12s %8s %5s %12s %12s\n", "operation", "pupils", "station", "server here", "trips",
                "conns", "at 0.5 ms", "at 3 ms");
    for (const int students : sizes) {
        const QString report = writeReport(files.filePath(QStringLiteral("raport401_%1.xlsx").arg(students)), students);
        const Figures file = runSchool(students, report, std::nullopt, nullptr);
        std::optional<Cost> publishing;
        const Figures srv = server ? runSchool(students, report, server, &publishing) : Figures{};
        for (const auto& [name, cost] : file) {
            const auto it = std::find_if(srv.begin(), srv.end(), [&](const auto& f) { return f.first == name; });
            printRow(name.c_str(), students, &cost, it == srv.end() ? nullptr : &it->second);
        }
        if (publishing) printRow("first network start: the school year published", students, nullptr, &*publishing);
        std::fflush(stdout);
    }
    return faults ? 1 : 0;
}
