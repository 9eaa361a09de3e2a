// A process killed (SIGKILL) at the named points of a restore, of the
// student and class deletes and of the change of school year; the next
// start's recovery then finds the data entirely as they were before or
// entirely as they are after, with nothing staged left behind.
//
// The test executable is run again as the child, with a filter naming the
// child's test and the point to die at in the environment.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/crash_point.h"
#include "platform/ui/msgbox.h"
#include "register/F_matricol.h"
#include "register/registru.h"
#include "register/stocare.h"
#include "shell/F_arh.h"
#include "shell/F_dezarhivare.h"
#include "shell/F_schimban.h"
#include "shell/recuperare.h"
#include "shell/maintenance_fixture.h"
#include "export_place.h"

namespace vel::test {

namespace {

const QString kCnp1 = "1850230123456";
const QString kCnp2 = "2860415123457";
const QString kCnpNou = "1850230123463";

// A student's tables, by the code they follow.
QList<model::Tdm::StudentTableMove> movesOf(model::Tdm& d, const QString& from, const QString& to)
{
    return {{&d.foimatricole, from, to},
            {&d.foimatricole, from + "a", to + "a"},
            {&d.portofoliu, from + "cap2", to + "cap2"},
            {&d.portofoliu, from + "cap4", to + "cap4"}};
}

// The operation the child runs, named in the environment.
void runOperation(model::Tdm& d, FakeHost& host, const QString& op, const QString& root)
{
    if (op == "restore") {
        d.closeAll();
        shell::restoreArchive(root + "/Arhive/copie.zip", [](const os::ArchiveProgress& p) {
            if (p.filesDone > 0 && p.filesDone < p.fileCount) os::crashPoint("restaurare.in-extragere");
        });
    } else if (op == "student") {
        cod_document = "elv";
        d.t_clase.open();
        ASSERT_TRUE(d.t_clase.locate("clasa", "12A"));  // the students follow their class
        d.t_elevi.open();
        ASSERT_TRUE(d.t_elevi.locate("cnp", kCnp1));
        host.answers = {true, true};
        d.t_elevi.deleteRecord();
    } else if (op == "class") {
        cod_document = "cls";
        d.t_clase.open();
        d.t_elevi.open();
        ASSERT_TRUE(d.t_clase.locate("clasa", "12A"));
        host.answers = {true};
        d.t_clase.deleteRecord();
    } else if (op == "cnp") {
        // As the students form posts a changed code: the student and the
        // renames of his tables in one transaction of the school year.
        d.t_clase.open();
        ASSERT_TRUE(d.t_clase.locate("clasa", "12A"));
        d.t_elevi.open();
        ASSERT_TRUE(d.t_elevi.locate("cnp", kCnp1));
        d.datele2000.transaction([&] {
            d.t_elevi.edit();
            d.t_elevi.fieldByName("cnp").setAsString(kCnpNou);
            d.t_elevi.post();
            d.renameStudentTables(movesOf(d, kCnp1, kCnpNou));
        });
    } else if (op == "averages") {
        // "Calculează mediile acestui elev" on the first student's sheet.
        ui::MsgBoxScript boxes;
        reg::installInto();
        reg::registru() = {};
        d.t_clase.open();
        ASSERT_TRUE(d.t_clase.locate("clasa", "12A"));
        d.t_elevi.open();
        ASSERT_TRUE(d.t_elevi.locate("cnp", kCnp1));
        reg::matricol1(d);
        reg::matricola(d);
        cod_document = "matr";
        auto* sheet = new reg::Tmatricol(d);
        EXPECT_TRUE(sheet->mg1());
        sheet->close();
        reg::registru() = {};
    } else if (op == "year") {
        shell::changeSchoolYear(d, "2022-23");
    } else if (op == "archive") {
        d.closeAll();
        shell::archiveData(root + "/Arhive/nou.zip", [](const os::ArchiveProgress& p) {
            if (p.done > 0 && p.done < p.total) os::crashPoint("arhivare.in-curs");
        });
    }
}

}  // namespace

// The child: skipped unless started by the tests below.
TEST(CrashChild, Run)
{
    const QString root = qEnvironmentVariable("VELMORA_TEST_CRASH_ROOT");
    if (root.isEmpty()) GTEST_SKIP() << "run only as the child of the crash tests";
    resetGlobals();
    folder_program = root;
    calculator_server = true;
    model::Tdm d;
    model::dm = &d;
    FakeHost host;
    model::setDmHost(&host);
    shell::connectData(d, "2021-22");
    runOperation(d, host, qEnvironmentVariable("VELMORA_TEST_CRASH_OP"), root);
    d.closeAll();
    model::setDmHost(nullptr);
    model::dm = nullptr;
}

class Crash : public Maintenance {
protected:
    void SetUp() override
    {
        Maintenance::SetUp();
        // A class of two students, each with a register and portfolio chapters.
        const qint64 cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"sort4", "l"}});
        addRow("clase", {{"clasa", "09B"}, {"nivel", "LIC"}, {"sort", 209}});
        for (const QString& cnp : {kCnp1, kCnp2}) {
            const qint64 s = addRow("elevi", {{"nume elev", "ELEV " + cnp}, {"cod clasa", cls}, {"cnp", cnp}, {"sort4", "l"}});
            addRow("lic", {{"cod elev", s}});
        }
        data::Database note("note"), cap("cap");
        note.setFolder(dir.file("rezerva/matricol"));
        cap.setFolder(dir.file("rezerva/portofoliu"));
        note.open();
        cap.open();
        for (const QString& cnp : {kCnp1, kCnp2}) {
            d->foimatricole.createTableFrom(note, "0", cnp);
            d->foimatricole.createTableFrom(note, "0a", cnp + "a");
            d->portofoliu.createTableFrom(cap, "0cap2", cnp + "cap2");
            d->portofoliu.createTableFrom(cap, "0cap4", cnp + "cap4");
        }
    }

    // Runs the operation in a child that dies at `point`; true when it did.
    bool killedAt(const QString& op, const QString& point)
    {
        d->closeAll();
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_TEST_CRASH_ROOT", dir.path());
        env.insert("VELMORA_TEST_CRASH_OP", op);
        env.insert("VELMORA_OPRIRE_LA", point);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CrashChild.Run"});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the child did not end in time";
            return false;
        }
        const bool killed = p.exitStatus() == QProcess::CrashExit && p.exitCode() == SIGKILL;
        if (!killed) ADD_FAILURE() << "not killed at " << point.toStdString() << ":\n" << p.readAll().toStdString();
        return killed;
    }

    // The next start: its recovery, then the program in the current year.
    void restart()
    {
        shell::recoveryAtStart(dir.path());
        data::Database diverse("diverse");
        diverse.setFolder(data("diverse"));
        diverse.open();
        data::Table t("s", &diverse);
        t.setTableName("diverse");
        t.open();
        const QString year = t.fieldByName("sesiune").asString();
        t.close();
        diverse.close();
        shell::connectData(*d, year);
    }

    // What a stop may leave: staging folders, partial archives, marks.
    QStringList staged()
    {
        static const QRegularExpression staging(R"(^\.restaurare-|^\.arhivare-|\.promovare$|\.zip\.[A-Za-z0-9]{6}$)");
        QStringList out;
        for (const QString& folder : {dir.path(), data(), dir.file("Arhive")})
            for (const QString& e : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (staging.match(e).hasMatch()) out << folder + "/" + e;
        QDirIterator it(data(), {shell::kMarcajRestaurare, shell::kMarcajSchimbareAn, ".stergeri-in-curs"},
                        QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }
    // The data folder as it is now, put back before each run; an earlier
    // start has looked through its school years, so the next one opens only
    // those a delete marked.
    void keep()
    {
        d->closeAll();
        QFile verified(data() + "/" + shell::kStergeriVerificate);
        ASSERT_TRUE(verified.open(QIODevice::WriteOnly));
        verified.close();
        shell::closeLogs(data());
        QDir(saved.path()).removeRecursively();
        ASSERT_TRUE(os::copyFolder(data(), saved.path()));
        shell::connectData(*d, "2021-22");
    }
    void putBack()
    {
        d->closeAll();
        for (const QString& e : QDir(dir.path()).entryList({"dataold*", ".restaurare-*"}, QDir::Dirs | QDir::Hidden))
            QDir(dir.file(e)).removeRecursively();
        QDir(data()).removeRecursively();
        ASSERT_TRUE(os::copyFolder(saved.path(), data()));
    }
    TempDir saved;

    int pendingDeletes()
    {
        if (!d->datele2000.handle()->physicalTableExists("__stergeri_in_curs")) return 0;
        data::Stmt s(d->datele2000.handle(), "SELECT count(*) FROM \"__stergeri_in_curs\"");
        s.step();
        return int(s.int64(0));
    }
    bool studentThere(const QString& cnp) { return column("elevi", {"cnp"}).contains(cnp); }
    bool registerThere(const QString& cnp) { return d->foimatricole.tableExists(cnp) || d->foimatricole.tableExists(cnp + "a"); }
    bool portfolioThere(const QString& cnp)
    {
        return d->portofoliu.tableExists(cnp + "cap2") || d->portofoliu.tableExists(cnp + "cap4");
    }
};

TEST_F(Crash, ARestoreKilledAnywhereLeavesTheOldDataOrTheNewInPlace)
{
    // The archive holds the data as they are now; then the live data change.
    d->closeAll();
    shell::archiveData(dir.file("Arhive/copie.zip"));
    shell::connectData(*d, "2021-22");
    const QStringList archived = snapshot(data());
    addRow("clase", {{"clasa", "10C"}, {"nivel", "LIC"}});
    keep();
    const QStringList live = snapshot(data());
    ASSERT_NE(live, archived);

    struct Case {
        const char* point;
        bool after;  // the archive's data are in place, the replaced ones in "dataold"
    } cases[] = {
        {"restaurare.in-extragere", false},
        {"restaurare.inainte-de-schimb", false},
        {"restaurare.dupa-schimb", true},
        {"restaurare.inainte-de-curatare", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        putBack();
        ASSERT_TRUE(killedAt("restore", c.point));
        restart();
        EXPECT_EQ(staged(), QStringList());
        EXPECT_EQ(snapshot(data()), c.after ? archived : live);
        EXPECT_EQ(QFileInfo::exists(dir.file("dataold")), c.after);
        if (c.after) {
            EXPECT_EQ(snapshot(dir.file("dataold")), live);
        }
        EXPECT_FALSE(QFileInfo::exists(dir.file("dataold_2")));
    }
}

// What a save stopped before its rename left in the documents folder, where
// the exports and the preview's files go, is taken away by the next start;
// a file of the user's that only looks like one stays.
TEST_F(Crash, TheStartRemovesWhatAStoppedSaveLeftAndNothingOfTheUsers)
{
    TempDir documents;
    ExportFolder place(documents.path());
    const QStringList stopped = {".velmora-a1B2c3.part", ".velmora-Zx9Qw8.xlsx"};
    const QStringList users = {"Borderou LIC.pdf", "excel.xlsx.part", ".velmora-note.part", "velmora-a1B2c3.part",
                               ".velmora-a1B2c3.pdf"};
    for (const QString& name : stopped + users) {
        QFile f(documents.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    d->closeAll();
    shell::prepareInstallation(dir.path(), false);
    restart();
    for (const QString& name : stopped) EXPECT_FALSE(QFileInfo::exists(documents.file(name))) << name.toStdString();
    for (const QString& name : users) EXPECT_TRUE(QFileInfo::exists(documents.file(name))) << name.toStdString();
}

// Without an exchange of the two folders (a file system that cannot), the
// data folder is renamed away first: a stop then leaves no data folder, and
// the start puts the checked data in its place instead of a new installation.
TEST_F(Crash, ARestoreStoppedBetweenTwoRenamesIsFinishedAtStart)
{
    d->closeAll();
    shell::closeLogs(data());
    const QString stage = dir.file(".restaurare-abc123");
    ASSERT_TRUE(os::copyFolder(data(), stage + "/Data"));
    const QStringList archived = snapshot(stage + "/Data");
    addRow("clase", {{"clasa", "10C"}, {"nivel", "LIC"}});
    const QStringList live = snapshot(data());
    d->closeAll();
    {
        QFile mark(stage + "/Data/" + shell::kMarcajRestaurare);
        ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().rename(data(), dir.file("dataold")));
    // The program's start: no new, empty installation in place of the data.
    shell::prepareInstallation(dir.path(), false);
    restart();
    EXPECT_EQ(staged(), QStringList());
    EXPECT_EQ(snapshot(data()), archived);
    EXPECT_EQ(snapshot(dir.file("dataold")), live);
}

TEST_F(Crash, AStudentOrClassDeleteKilledAnywhereIsWholeAfterTheStart)
{
    keep();
    struct Case {
        const char* op;
        const char* point;
        bool after;
    } cases[] = {
        {"student", "stergere.inainte-de-confirmare", false},
        {"student", "stergere.dupa-anul-scolar", true},
        {"student", "stergere.intre-matricol-si-portofoliu", true},
        {"student", "stergere.inainte-de-incheiere", true},
        {"class", "stergere.inainte-de-confirmare", false},
        {"class", "stergere.dupa-anul-scolar", true},
        {"class", "stergere.intre-matricol-si-portofoliu", true},
        {"class", "stergere.inainte-de-incheiere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.point);
        putBack();
        ASSERT_TRUE(killedAt(c.op, c.point));
        restart();
        const bool cls = QString(c.op) == "class";
        EXPECT_EQ(studentThere(kCnp1), !c.after);
        EXPECT_EQ(registerThere(kCnp1), !c.after);
        EXPECT_EQ(portfolioThere(kCnp1), !c.after);
        // A class takes both its students; a student delete only the one.
        EXPECT_EQ(studentThere(kCnp2), !(cls && c.after));
        EXPECT_EQ(registerThere(kCnp2), !(cls && c.after));
        EXPECT_EQ(portfolioThere(kCnp2), !(cls && c.after));
        EXPECT_EQ(column("clase", {"clasa"}).contains("12A"), !(cls && c.after));
        EXPECT_EQ(pendingDeletes(), 0);
        EXPECT_EQ(staged(), QStringList());
    }
}

TEST_F(Crash, ACnpChangeKilledAnywhereLeavesTheStudentWholeUnderOneCode)
{
    keep();
    struct Case {
        const char* point;
        bool after;  // the new code is the student's
    } cases[] = {
        {"redenumire.inainte-de-confirmare", false},
        {"redenumire.dupa-anul-scolar", true},
        {"redenumire.intre-matricol-si-portofoliu", true},
        {"redenumire.inainte-de-incheiere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        putBack();
        ASSERT_TRUE(killedAt("cnp", c.point));
        restart();
        const QString now = c.after ? kCnpNou : kCnp1, gone = c.after ? kCnp1 : kCnpNou;
        EXPECT_TRUE(studentThere(now));
        EXPECT_FALSE(studentThere(gone));
        for (const auto& m : movesOf(*d, gone, now)) {
            EXPECT_TRUE(m.db->tableExists(m.to)) << m.to.toStdString();
            EXPECT_FALSE(m.db->tableExists(m.from)) << m.from.toStdString();
        }
        EXPECT_TRUE(studentThere(kCnp2));
        EXPECT_TRUE(registerThere(kCnp2));
        EXPECT_EQ(staged(), QStringList());  // the record is done with, its marker gone
    }
    // Run to its end, the change leaves nothing for a start to do.
    putBack();
    restart();
    runOperation(*d, host, "cnp", dir.path());
    EXPECT_TRUE(d->foimatricole.tableExists(kCnpNou));
    EXPECT_TRUE(d->portofoliu.tableExists(kCnpNou + "cap4"));
    EXPECT_EQ(staged(), QStringList());
}

// The averages go to the student's record in the school year and to his
// register sheet: after a stop he has both or neither.
TEST_F(Crash, AveragesKilledBetweenTheTwoDatabasesAreWholeAfterTheStart)
{
    for (const auto& [clasa, an] : {std::pair{"IX", "2020-2021"}, std::pair{"X", "2021-2022"}})
        addRow(kCnp1 + "a", {{"Clasa", clasa}, {"An scolar", an}}, &d->foimatricole);
    addRow(kCnp1, {{"cod", 10000}, {"Disc", "MATEMATICĂ"}, {"AC", "I"}, {"An1", "9.45"}, {"An2", "10"}}, &d->foimatricole);
    addRow(kCnp1, {{"cod", 20000}, {"Disc", "PURTARE"}, {"AC", "X"}, {"An1", "10"}, {"An2", "10"}}, &d->foimatricole);
    keep();
    auto sheet = [&] { return column(kCnp1, {"Disc", "An1", "An2"}, &d->foimatricole); };
    auto averages = [&] { return column("elevi", {"cnp", "med09", "med10"}).filter(kCnp1); };
    const QStringList sheetBefore{"MATEMATICĂ|9.45|10", "PURTARE|10|10"};
    const QStringList sheetAfter{"MATEMATICĂ|9,45|10", "PURTARE|10|10", "MEDIA GENERALĂ ANUALĂ|9,72|10"};
    struct Case {
        const char* point;
        bool after;  // the averages are the student's and his sheet's
    } cases[] = {
        {"medii.inainte-de-confirmare", false},
        {"medii.dupa-anul-scolar", true},  // the register's commit lost: the start writes it
        {"medii.inainte-de-incheiere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        putBack();
        ASSERT_TRUE(killedAt("averages", c.point));
        restart();
        EXPECT_EQ(sheet(), c.after ? sheetAfter : sheetBefore);
        EXPECT_EQ(averages(), QStringList{kCnp1 + (c.after ? "|9,72|10" : "||")});
        EXPECT_FALSE(model::areGradesUnderWay(d->datele2000));
        EXPECT_EQ(staged(), QStringList());
    }
    // Run to its end, the computation leaves nothing for a start to do.
    putBack();
    restart();
    runOperation(*d, host, "averages", dir.path());
    d->closeAll();
    shell::connectData(*d, "2021-22");
    EXPECT_EQ(sheet(), sheetAfter);
    EXPECT_EQ(averages(), QStringList{kCnp1 + "|9,72|10"});
    EXPECT_EQ(staged(), QStringList());
}

// A delete while the register or the portfolio is closed opens it and takes
// the students' tables with them; one that cannot be opened refuses the
// delete before anything goes.
TEST_F(Crash, ADeleteWithTheRegisterOrPortfolioClosedLeavesNothingBehind)
{
    keep();
    struct Case {
        const char* op;
        bool closeRegister, closePortfolio;
        bool damagedRegister;  // the closed register's file is no database
    } cases[] = {
        {"student", true, false, false},
        {"student", false, true, false},
        {"class", true, true, false},
        {"student", true, false, true},
        {"class", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + (c.closeRegister ? " register" : "") + (c.closePortfolio ? " portfolio" : "") +
                     (c.damagedRegister ? " damaged" : ""));
        putBack();
        shell::connectData(*d, "2021-22");
        if (c.closeRegister) d->foimatricole.close();
        if (c.closePortfolio) d->portofoliu.close();
        if (c.damagedRegister) {
            QFile f(data("Matricol/velmora.db"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        }
        host.shown.clear();
        bool refused = false;
        try {
            runOperation(*d, host, c.op, dir.path());
        } catch (const data::Abort&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.damagedRegister);
        if (c.damagedRegister) {
            // Refused with a warning, before its questions: everything is there.
            ASSERT_EQ(host.shown.size(), 1);
            // What to do, in Romanian; the engine's words only for the log.
            EXPECT_EQ(host.shown.first(), "! Elevul nu poate fi şters: fişierul registrului matricol este deteriorat; "
                                          "restauraţi o arhivă. Nu s-a şters nimic.");
            EXPECT_TRUE(studentThere(kCnp1));
            EXPECT_TRUE(studentThere(kCnp2));
            if (!d->portofoliu.isOpen()) d->portofoliu.open();
            EXPECT_TRUE(portfolioThere(kCnp1));
            EXPECT_TRUE(column("clase", {"clasa"}).contains("12A"));
            EXPECT_EQ(pendingDeletes(), 0);
            continue;
        }
        for (data::Database* db : {&d->foimatricole, &d->portofoliu})
            if (!db->isOpen()) db->open();
        const bool cls = QString(c.op) == "class";
        EXPECT_FALSE(studentThere(kCnp1));
        EXPECT_FALSE(registerThere(kCnp1));
        EXPECT_FALSE(portfolioThere(kCnp1));
        EXPECT_EQ(registerThere(kCnp2), !cls);
        EXPECT_EQ(portfolioThere(kCnp2), !cls);
        EXPECT_EQ(pendingDeletes(), 0);
        EXPECT_EQ(staged(), QStringList());  // nothing left for the next start
    }
}

// Deletes left under way by data that no start of this version has looked
// through (an older installation, or data brought back from an archive,
// which holds the databases alone) have no marker: the first start looks into
// every school year, and only the later ones go by the markers.
TEST_F(Crash, DeletesUnderWayWithoutAMarkerAreFinishedByTheFirstStartThatLooksThroughAll)
{
    keep();
    putBack();
    ASSERT_TRUE(killedAt("student", "stergere.dupa-anul-scolar"));
    const QString marker = model::deletionMarkerInProgress(data("2021-22"));
    ASSERT_TRUE(QFileInfo::exists(marker));  // written before the school year's commit
    QFile::remove(marker);
    QFile::remove(data() + "/" + shell::kStergeriVerificate);

    restart();
    EXPECT_FALSE(registerThere(kCnp1));
    EXPECT_FALSE(portfolioThere(kCnp1));
    EXPECT_EQ(pendingDeletes(), 0);
    EXPECT_TRUE(QFileInfo::exists(data() + "/" + shell::kStergeriVerificate));

    // A delete that ends as it should takes its marker away with its record.
    cod_document = "elv";
    if (!d->t_clase.active()) d->t_clase.open();
    ASSERT_TRUE(d->t_clase.locate("clasa", "12A"));
    if (!d->t_elevi.active()) d->t_elevi.open();
    ASSERT_TRUE(d->t_elevi.locate("cnp", kCnp2));
    host.answers = {true, true};
    d->t_elevi.deleteRecord();
    EXPECT_FALSE(studentThere(kCnp2));
    EXPECT_FALSE(registerThere(kCnp2));
    EXPECT_EQ(pendingDeletes(), 0);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// A record of work under way that is not one the program wrote (brought by
// an older installation or edited by hand) is not carried out: the start
// sets it aside into a file beside the year's database, tells it, and the
// program starts with every student's tables where they were.
TEST_F(Crash, ARecordTheStartCannotCarryOutIsSetAsideToldAndChangesNothing)
{
    for (const auto& [clasa, an] : {std::pair{"IX", "2020-2021"}, std::pair{"X", "2021-2022"}})
        addRow(kCnp1 + "a", {{"Clasa", clasa}, {"An scolar", an}}, &d->foimatricole);
    addRow(kCnp1, {{"cod", 10000}, {"Disc", "LIMBA ŞI LITERATURA ROMÂNĂ"}, {"AC", "I"}, {"An1", "9,45"}}, &d->foimatricole);
    keep();
    // Ten thousand rows for a sheet of one.
    QString many = "[";
    for (int i = 0; i < 10000; ++i) many += QString(i ? "," : "") + "[[\"Disc\",\"X\"]]";
    many += "]";
    struct Case {
        const char* what;
        QStringList sql;
        const char* record;
        const char* reason;
    } cases[] = {
        {"deletes of other columns", {"CREATE TABLE \"__stergeri_in_curs\"(tabela TEXT)", "INSERT INTO \"__stergeri_in_curs\" VALUES('x')"},
         "__stergeri_in_curs", "coloanele ei (tabela) nu sunt cele pe care le scrie programul (cnp)"},
        {"deletes of a student still in the year",
         {"CREATE TABLE \"__stergeri_in_curs\"(cnp TEXT NOT NULL)", "INSERT INTO \"__stergeri_in_curs\" VALUES('" + kCnp2 + "')"},
         "__stergeri_in_curs", "elevul cu CNP-ul 2860415123457 este încă în anul şcolar"},
        {"deletes of what is no CNP",
         {"CREATE TABLE \"__stergeri_in_curs\"(cnp TEXT NOT NULL)", "INSERT INTO \"__stergeri_in_curs\" VALUES('../../Matricol')"},
         "__stergeri_in_curs", "„../../Matricol” nu este un CNP"},
        {"renames to a code nobody has",
         {"CREATE TABLE \"__redenumiri_in_curs\"(baza TEXT NOT NULL, vechi TEXT NOT NULL, nou TEXT NOT NULL)",
          "INSERT INTO \"__redenumiri_in_curs\" VALUES('matricol', '" + kCnp1 + "', '" + kCnpNou + "')"},
         "__redenumiri_in_curs", "niciun elev al anului nu are CNP-ul 1850230123463"},
        {"renames of one table into another kind",
         {"CREATE TABLE \"__redenumiri_in_curs\"(baza TEXT NOT NULL, vechi TEXT NOT NULL, nou TEXT NOT NULL)",
          "INSERT INTO \"__redenumiri_in_curs\" VALUES('portofoliu', '" + kCnp1 + "cap2', '" + kCnp2 + "cap4')"},
         "__redenumiri_in_curs", "nu este o tabelă a unui elev care urmează CNP-ul lui"},
        {"grades of other columns", {"CREATE TABLE \"__medii_in_curs\"(x TEXT, y TEXT)", "INSERT INTO \"__medii_in_curs\" VALUES('a', 'b')"},
         "__medii_in_curs", "coloanele ei (x, y) nu sunt cele pe care le scrie programul (tabela, randuri)"},
        {"ten thousand grades rows for a sheet of one",
         {"CREATE TABLE \"__medii_in_curs\"(tabela TEXT NOT NULL, randuri TEXT NOT NULL)",
          "INSERT INTO \"__medii_in_curs\" VALUES('" + kCnp1 + "', '" + many + "')"},
         "__medii_in_curs", "are 10000 rânduri de note pentru elevul cu CNP-ul 1850230123456, a cărui foaie matricolă are 1"},
        {"grades that are no rows of grades",
         {"CREATE TABLE \"__medii_in_curs\"(tabela TEXT NOT NULL, randuri TEXT NOT NULL)",
          "INSERT INTO \"__medii_in_curs\" VALUES('" + kCnp1 + "', '{\"Disc\":1}')"},
         "__medii_in_curs", "notele elevului cu CNP-ul 1850230123456 nu pot fi citite"},
        {"grades of a student not in the year",
         {"CREATE TABLE \"__medii_in_curs\"(tabela TEXT NOT NULL, randuri TEXT NOT NULL)",
          "INSERT INTO \"__medii_in_curs\" VALUES('" + kCnpNou + "', '[]')"},
         "__medii_in_curs", "niciun elev al anului nu are CNP-ul 1850230123463"},
    };
    auto sheet = [&] { return column(kCnp1, {"Disc", "An1"}, &d->foimatricole); };
    const QStringList sheetBefore = {"LIMBA ŞI LITERATURA ROMÂNĂ|9,45"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putBack();
        {
            data::Database year("an");
            year.setFolder(data("2021-22"));
            year.open();
            for (const QString& q : c.sql) year.exec(q);
            year.close();
        }
        QFile marker(model::deletionMarkerInProgress(data("2021-22")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();

        const shell::Recovery r = shell::recoveryAtStart(dir.path());
        ASSERT_EQ(r.avertismente.size(), 1) << r.pasi.join('\n').toStdString();
        const QString told = r.avertismente.first();
        // Agreed with the operation: "Calculul … reluat: … lui", "Ştergerea … reluată: … ei".
        const bool averages = QString(c.record) == "__medii_in_curs";
        EXPECT_TRUE(told.contains(averages ? "din anul şcolar 2021-22 nu a fost reluat: înregistrarea lui nu"
                                           : "din anul şcolar 2021-22 nu a fost reluată: înregistrarea ei nu"))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromUtf8(c.reason))) << told.toStdString();
        // Kept beside the data for the maker, owner-only, and named in the box.
        const QStringList kept = QDir(data("2021-22")).entryList({QString(c.record).mid(2) + "-pus-deoparte-*.json"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(data("2021-22/" + kept.first())))) << told.toStdString();
        EXPECT_EQ(QFileInfo(data("2021-22/" + kept.first())).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        QFile json(data("2021-22/" + kept.first()));
        ASSERT_TRUE(json.open(QIODevice::ReadOnly));
        const QJsonObject o = QJsonDocument::fromJson(json.readAll()).object();
        EXPECT_EQ(o.value("tabela").toString(), c.record);
        EXPECT_EQ(o.value("randuri").toArray().size(), 1);

        // Nothing of it done; the program opens its year and the record is gone.
        shell::connectData(*d, "2021-22");
        EXPECT_FALSE(d->datele2000.handle()->physicalTableExists(c.record));
        EXPECT_TRUE(studentThere(kCnp1) && studentThere(kCnp2));
        for (const QString& cnp : {kCnp1, kCnp2, kCnpNou}) {
            EXPECT_EQ(registerThere(cnp), cnp != kCnpNou) << cnp.toStdString();
            EXPECT_EQ(portfolioThere(cnp), cnp != kCnpNou) << cnp.toStdString();
        }
        EXPECT_EQ(sheet(), sheetBefore);
        EXPECT_EQ(staged(), QStringList());  // the marker went with the record
        // The next start has nothing to tell.
        d->closeAll();
        EXPECT_EQ(shell::recoveryAtStart(dir.path()).avertismente, QStringList());
    }
}

TEST_F(Crash, AChangeOfYearKilledAnywhereLeavesOneCurrentYearThatIsWhole)
{
    keep();
    struct Case {
        const char* point;
        bool after;  // 2022-23 exists, promoted, and is the current year
    } cases[] = {
        {"schimbare-an.dupa-promovare", false},
        {"schimbare-an.dupa-redenumire", true},
        {"schimbare-an.dupa-sesiune", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        putBack();
        ASSERT_TRUE(killedAt("year", c.point));
        restart();
        EXPECT_EQ(shell::readSession(*d), c.after ? "2022-23" : "2021-22");
        EXPECT_EQ(shell::linkedSchoolYear(*d), c.after ? "2022-23" : "2021-22");
        EXPECT_EQ(QFileInfo::exists(data("2022-23")), c.after);
        EXPECT_EQ(column("clase", {"clasa"}), c.after ? (QStringList{"13A", "10B"}) : (QStringList{"12A", "09B"}));
        EXPECT_EQ(staged(), QStringList());
    }
}

TEST_F(Crash, AnArchiveKilledWhileWrittenIsNeitherListedNorKept)
{
    ASSERT_TRUE(killedAt("archive", "arhivare.in-curs"));
    const QStringList partial = QDir(dir.file("Arhive")).entryList({"nou.zip.*"}, QDir::Files);
    ASSERT_EQ(partial.size(), 1);  // what the stop left
    EXPECT_FALSE(QFileInfo::exists(dir.file("Arhive/nou.zip")));
    EXPECT_EQ(shell::archiveList(), QStringList());
    restart();
    EXPECT_EQ(staged(), QStringList());
    EXPECT_EQ(QDir(dir.file("Arhive")).entryList(QDir::Files), QStringList());
}

}  // namespace vel::test
