// The database update after a version change: every table brought to its
// template with the data carried over by name, the data fixes of old
// versions, and the version recorded only after a complete run.

#include <QLabel>

#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "shell/F_act.h"
#include "shell/maintenance_fixture.h"

namespace vel::test {

namespace {

// Every row of every table of a database, as text: what "the data" are.
QStringList dump(const QString& folder)
{
    data::Database db("dump");
    db.setFolder(folder);
    db.open();
    QStringList out;
    for (const QString& name : db.tableNames()) {
        data::Table t("d", &db);
        t.setTableName(name);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (int i = 0; i < t.fieldCount(); ++i) v << t.field(i).name() + "=" + t.field(i).asString();
            out << name + ": " + v.join(';');
        }
    }
    return out;
}

// The definition comes back by value, so it can be compared after the local database object is
// gone.
data::TableDef templateDef(const QString& folder, const QString& table)
{
    data::Database t("t");
    t.setFolder(folder);
    t.open();
    return t.tableDef(table);
}

// Works on its own copy of the definition. The field must also leave the indexes, since an index
// naming a dropped column could not be built; an index left with no fields is removed altogether.
data::TableDef without(data::TableDef def, const QString& field)
{
    def.fields.removeIf([&](const data::FieldDef& f) { return data::sameName(f.name, field); });
    for (data::IndexDef& ix : def.indexes) ix.fields.removeIf([&](const QString& f) { return data::sameName(f, field); });
    def.indexes.removeIf([](const data::IndexDef& ix) { return ix.fields.isEmpty(); });
    return def;
}

// Names the student's own table in the register database, which olderStructures() creates from
// table "0".
const QString kCnp = "1850230123456";

}  // namespace

// The tests work on the database files through their own handles, `year` and `reg`, while the data
// module stays closed.
class Update : public Maintenance {
protected:
    void SetUp() override
    {
        // The base must run first: it creates the folders the handles point to and connects the
        // data module. The module is then closed so that it does not hold tables the tests
        // restructure or drop. The handles get just their folder here; a test opens them when it
        // needs them.
        Maintenance::SetUp();
        d->closeAll();
        year.setFolder(data("2021-22"));
        reg.setFolder(data("Matricol"));
    }
    void TearDown() override
    {
        // Closed before the base tears down the installation, because both handles point into its
        // temporary folder.
        year.close();
        reg.close();
        Maintenance::TearDown();
    }
    data::Database year{"an"}, reg{"matricol"};

    // Reads through a separate handle, so the result is what is stored in the files and not what
    // the program keeps in its globals. The field is taken from the row the cursor stands on after
    // opening.
    QString storedVersion()
    {
        data::Database ref("ref");
        ref.setFolder(data("diverse"));
        ref.open();
        data::Table t("v", &ref);
        t.setTableName("diverse");
        t.open();
        return t.fieldByName("versiune").asString();
    }
    // Edits the existing row instead of appending one, since storedVersion() looks at the row
    // found on opening.
    void setStoredVersion(const QString& v)
    {
        data::Database ref("ref");
        ref.setFolder(data("diverse"));
        ref.open();
        data::Table t("v", &ref);
        t.setTableName("diverse");
        t.open();
        t.edit();
        t.fieldByName("versiune").setAsString(v);
        t.post();
    }

    // Tables as an older version left them: "comisii" without "secretar" and
    // with a field the templates no longer have, "miscare" missing, May's
    // staffing table without "functia", a student's register table without
    // "opt".
    void olderStructures()
    {
        year.open();
        data::TableDef comisii = without(year.tableDef("comisii"), "secretar");
        data::FieldDef vechi;
        vechi.name = "vechi";
        vechi.size = 10;
        comisii.fields << vechi;
        // The restructure has to come before the row, because "vechi" exists only afterwards. The
        // row then carries one value that must survive the update (presedinte) and one that has no
        // place in the template (vechi).
        year.restructure("comisii", comisii);
        addRow("comisii", {{"presedinte", "POP ANA"}, {"vechi", "x"}}, &year);
        year.dropTable("miscare");
        // The month's table is made from "stat1_00", the table whose template it is later compared
        // with.
        year.copyTable("stat1_00", "stat1_05");
        year.restructure("stat1_05", without(year.tableDef("stat1_05"), "functia"));
        addRow("stat1_05", {{"cod pers", 7}}, &year);
        year.close();
        reg.open();
        // The student's table is copied while "0" still has "opt". The row is written with "opt" =
        // "D" and the column dropped after that, so the value is really lost and the update can
        // only bring the column back empty.
        reg.createTableFrom(reg, "0", kCnp);
        addRow(kCnp, {{"Disc", "Matematică"}, {"opt", "D"}}, &reg);
        reg.restructure(kCnp, without(reg.tableDef(kCnp), "opt"));
        reg.restructure("0", without(reg.tableDef("0"), "opt"));
        reg.close();
    }
};

TEST_F(Update, EveryTableTakesItsTemplatesStructureAndKeepsItsData)
{
    olderStructures();
    setStoredVersion("20.05");
    shell::UpdateOptions o;
    // The version the data come from is handed over in the options; the one stored in the files is
    // set separately above, and the run must replace it.
    o.versiuneBaza = "20.05";
    QStringList handled;
    int lastDone = 0, lastTotal = 0;
    shell::UpdateProgress p;
    p.tabela = [&](const QString& path) { handled << path; };
    p.tabele = [&](int done, int total) { lastDone = done, lastTotal = total; };
    shell::updateDatabases(o, p);

    year.open();
    const QString rezerva = dir.file("rezerva/2000");
    EXPECT_TRUE(year.tableDef("comisii").sameStructure(templateDef(rezerva, "comisii")));
    // "POP ANA|" is the carried-over "presedinte" followed by the restored, empty "secretar". The
    // "x" in "vechi" goes with its column.
    EXPECT_EQ(column("comisii", {"presedinte", "secretar"}, &year), QStringList{"POP ANA|"});
    EXPECT_TRUE(year.tableExists("miscare"));
    // A month's table has no template under its own name: "stat1_05" is measured against
    // "stat1_00".
    EXPECT_TRUE(year.tableDef("stat1_05").sameStructure(templateDef(rezerva, "stat1_00")));
    EXPECT_EQ(column("stat1_05", {"cod pers", "functia"}, &year), QStringList{"7|"});
    EXPECT_FALSE(year.tableExists("stat1_06"));  // a month not opened is not made
    reg.open();
    EXPECT_TRUE(reg.tableDef("0").sameStructure(templateDef(dir.file("rezerva/matricol"), "0")));
    // Likewise, a table named after a student is measured against the register's template "0".
    EXPECT_TRUE(reg.tableDef(kCnp).sameStructure(templateDef(dir.file("rezerva/matricol"), "0")));
    EXPECT_EQ(column(kCnp, {"Disc", "opt"}, &reg), QStringList{"Matematică|"});

    EXPECT_EQ(storedVersion(), versiune_program);
    EXPECT_EQ(QDir(dir.file("Arhive")).entryList(QDir::Files).size(), 1);  // the archive made first
    EXPECT_TRUE(handled.contains(data("2021-22") + "/stat1_05"));
    EXPECT_TRUE(handled.contains(data("2000") + "/comisii"));
    EXPECT_EQ(lastDone, lastTotal);

    // A second run finds nothing to change.
    year.close();
    // The test's handles are closed before the second run, which works on the same files.
    reg.close();
    QStringList before;
    for (const char* db : {"2000", "2021-22", "diverse", "Matricol", "Portofoliu"}) before << dump(data(db));
    // The same options are used again, so the run still starts from "20.05" although the stored
    // version is already the program's. Any correction that is not repeatable would show up as a
    // difference between the dumps.
    shell::updateDatabases(o);
    QStringList after;
    for (const char* db : {"2000", "2021-22", "diverse", "Matricol", "Portofoliu"}) after << dump(data(db));
    EXPECT_EQ(after, before);
}

TEST_F(Update, AFailureLeavesTheVersionUnrecordedAndTheDatabaseBeingHandledAsItWas)
{
    olderStructures();
    setStoredVersion("20.05");
    shell::UpdateOptions o;
    o.versiuneBaza = "20.05";
    shell::UpdateProgress p;
    // The error is raised from the progress callback when the first register table is reported.
    // The school years come before "Matricol" in the order of work, so by then they are finished.
    p.tabela = [&](const QString& path) {
        if (path.contains("Matricol")) throw data::DataError("tabela este folosită de alt calculator");
    };
    EXPECT_THROW(shell::updateDatabases(o, p), data::DataError);
    EXPECT_EQ(storedVersion(), "20.05");
    reg.open();
    EXPECT_FALSE(reg.tableDef("0").field("opt"));  // rolled back
    year.open();
    EXPECT_TRUE(year.tableDef("comisii").field("secretar"));  // handled before: stays updated
}

TEST_F(Update, TheWindowReportsTheOutcomeAndLetsTheUserLeave)
{
    struct Case {
        const char* what;
        bool damaged;  // the register's database file is not a database
        bool ok;
        QString label;
    };
    // The damaged case has to be last: it overwrites the register's file and nothing restores it.
    const Case cases[] = {
        {"a complete run", false, true, "S-a realizat actualizarea bazei de date."},
        {"a damaged database", true, false, "Actualizarea bazei de date nu a reuşit:\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Reset for each case, because a complete run records the program's version. Both the
        // stored value and the global are set, so they agree when the window starts.
        setStoredVersion("20.05");
        versiune_baza = "20.05";
        if (c.damaged) {
            QFile f(data("Matricol/velmora.db"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(8192, 'x'));
        } else {
            // The module is connected beforehand just for the complete run; after either outcome
            // it is expected to be open and on 2021-22.
            shell::connectData(*d, "2021-22");
        }
        QString label;
        // The flags start with the opposite of the expected values, so the checks fail if the
        // window never opens.
        bool okEnabledAtEnd = false, startEnabledAtEnd = true;
        onModal([&](ui::Form& f) {
            // Button2 starts the update and the outcome is read as soon as the click returns, so
            // the run takes place within the click. Button1 then closes the window and must be
            // enabled after a failure too.
            click(f, "Button2");
            label = f.findChild<QLabel*>("Label1")->text();
            okEnabledAtEnd = f.findChild<QPushButton*>("Button1")->isEnabled();
            startEnabledAtEnd = f.findChild<QPushButton*>("Button2")->isEnabled();
            click(f, "Button1");
        });
        EXPECT_EQ(shell::runDatabaseUpdate(nullptr), c.ok);
        EXPECT_TRUE(label.startsWith(c.label)) << label.toStdString();
        EXPECT_TRUE(okEnabledAtEnd);
        EXPECT_FALSE(startEnabledAtEnd);
        EXPECT_EQ(storedVersion(), c.ok ? versiune_program : QString("20.05"));
        if (c.ok) EXPECT_EQ(boxes.count(), 0);
        else EXPECT_TRUE(boxes.count() >= 1 && boxes.texts().first().startsWith("Actualizarea bazei de date nu a reuşit.\n\n"));
        EXPECT_TRUE(d->datele2000.isOpen());
        EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
        EXPECT_EQ(cod_document, "act");
        EXPECT_EQ(marcaj_actualizare, "ff2ff2");
        d->closeAll();
    }
}

TEST_F(Update, TheDataFixesOfOlderVersions)
{
    struct Class {
        const char *clasa, *nivel, *forma;
        QString expected;  // nivel|sort|forma inv
    };
    // "sort" is an offset for the level plus the number at the start of the class name: "09A" in
    // LIC gives 500 + 9 = 509, "10C" in SAM 300 + 10 = 310. A name without a number adds nothing,
    // so "ABC" gives 500. Of the forms used here, "ZI" alone is rewritten.
    const Class classes[] = {
        {"09A", "Liceu", "ZI", "LIC|509|DE ZI"},
        {"XXB", "REZERVA", "", "REZERVA|1414|"},
        {"ABC", "LIC", "SERAL", "LIC|500|SERAL"},
        {"10C", "Scoala de arte si me", "ZI", "SAM|310|DE ZI"},
        {"05A", "Scoala generala", "FR", "GIM|205|FR"},
        {"07B", "gim", "", "gim|7|"},  // names compare exactly: an unknown level has no offset
    };
    struct Staff {
        const char* nume;
        QString split;  // name|it|pren
    };
    // The first word goes to "name", the last to "pren" and a middle one to "it". A single word is
    // taken as "pren", and from the third word on everything stays together: "POP I ION MARIA"
    // gives "ION MARIA".
    const Staff staff[] = {
        {"POP I ION", "POP|I|ION"}, {"POP ION", "POP||ION"}, {"ION", "||ION"}, {"POP I ION MARIA", "POP|I|ION MARIA"}};
    for (const char* version : {"6.05", "20.05"}) {
        SCOPED_TRACE(version);
        const bool split = QString(version) == "6.05";
        TempDir t;
        // A fresh copy for each version, so the rows of one round cannot satisfy the checks of the
        // next.
        ASSERT_TRUE(os::copyFolder(data("2000"), t.file("an")));
        data::Database db("an");
        db.setFolder(t.file("an"));
        db.open();
        QStringList classesExpected, staffExpected;
        for (const Class& c : classes) {
            addRow("clase", {{"clasa", c.clasa}, {"nivel", c.nivel}, {"forma inv", c.forma}}, &db);
            classesExpected << c.expected;
        }
        for (const Staff& s : staff) {
            // The three parts are filled beforehand, so parts left alone (X|Y|Z) can be told from
            // parts that were split or blanked.
            addRow("pers", {{"nume", s.nume}, {"name", "X"}, {"it", "Y"}, {"pren", "Z"}}, &db);
            staffExpected << (split ? s.split : QString("X|Y|Z"));
        }
        const qint64 a = addRow("elevi", {{"nume elev", "A"}, {"cod clasa", 4}}, &db);
        const qint64 b = addRow("elevi", {{"nume elev", "B"}, {"cod clasa", 5}}, &db);
        shell::schoolYearCorrections(db, version);
        EXPECT_EQ(column("clase", {"nivel", "sort", "forma inv"}, &db), classesExpected);
        EXPECT_EQ(column("pers", {"name", "it", "pren"}, &db), staffExpected);
        // "elevi1" starts without rows and receives one per student, holding the student's key and
        // class: for student `a`, his key and 4.
        EXPECT_EQ(column("elevi1", {"cod_elev", "cod_clasa"}, &db), (QStringList{QString("%1|4").arg(a), QString("%1|5").arg(b)}));
        // A table of further data that has rows is left as it is.
        addRow("elevi", {{"nume elev", "C"}, {"cod clasa", 6}}, &db);
        shell::schoolYearCorrections(db, version);
        EXPECT_EQ(column("elevi1", {"cod_elev"}, &db).size(), 2);
    }
}

TEST_F(Update, WhichFoldersAreSchoolYearsAndWhichVersionsAreOlder)
{
    // Of these four folders just "2019-20" has the form of a school year. The template year "2000"
    // is listed as well, ahead of the others.
    for (const char* f : {"2019-20", "2019-2020", "20xx-yy", "2019"}) QDir().mkpath(data(f));
    QStringList folders;
    for (const shell::DatabaseToUpdate& b : shell::databasesToUpdate(false)) folders << QDir(data()).relativeFilePath(b.folder);
    EXPECT_EQ(folders, (QStringList{"diverse", "2000", "2019-20", "2021-22", "Matricol", "Portofoliu"}));

    // A network client updates only its own settings tables.
    const QList<shell::DatabaseToUpdate> client = shell::databasesToUpdate(true);
    ASSERT_EQ(client.size(), 1);
    EXPECT_EQ(client.first().folder, dir.path());
    EXPECT_EQ(shell::tableCount(client), 2);

    struct V {
        const char *a, *b;
        bool less;
    };
    // The parts are compared as numbers, the first one deciding: 20.05 is not lower than 6.11,
    // though it would be as text, and 5.90 is. An empty or non-numeric version does not count as
    // older.
    for (const V& v : {V{"6.05", "6.11", true}, V{"6.11", "6.11", false}, V{"20.05", "6.11", false}, V{"5.90", "6.11", true},
                       V{"", "6.11", false}, V{"versiune", "6.11", false}})
        EXPECT_EQ(shell::versionLower(v.a, v.b), v.less) << v.a;
}

}  // namespace vel::test
