/*
 * Builds installation roots in temporary folders and checks the databases found there: tables,
 * field counts and indexes against the expected catalogue, sampled field types and defaults, the
 * folder tree, and the tables copied for one student. ensureInstallationRoot must run before a
 * Database is opened, since it puts the files in place. Templates lie under "rezerva" and working
 * data under "Data", and the tests treat the two differently: a second run has to bring back a
 * template table that is gone, while an edited working record has to stay as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "catalog_expect.h"
#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::data;
using model::DbKind;

namespace {

// The tables one kind of database must hold. The set is taken as exact, so an extra table fails
// the test just as a missing one does.
struct DbExpect {
    DbKind kind;
    QList<TableExpect> tables;
};

// studentTablesExpect() is cut by position: its first two entries belong to the register, the rest
// to the portfolio. An entry inserted before index 2 would push a register table into the
// portfolio's list.
QList<DbExpect> expectedDatabases()
{
    return {
        {DbKind::SchoolYear, yearMasterExpect() + documentExpect() + qualificationExpect()},
        {DbKind::Reference, referenceListExpect() + settingsExpect()},
        {DbKind::Register, studentTablesExpect().mid(0, 2)},
        {DbKind::Portfolio, studentTablesExpect().mid(2)},
    };
}

}  // namespace

TEST(Templates, GeneratedDatabasesReadBackAsTheCatalogueDescribes)
{
    TempDir dir;
    model::ensureInstallationRoot(dir.path());
    for (const DbExpect& e : expectedDatabases()) {
        Database db;
        db.setFolder(os::resolveCaseInsensitive(dir.path(), model::templateFolder(e.kind)));
        // Read-only, because the loop just inspects definitions and has no reason to write to a
        // template.
        db.setReadOnly(true);
        db.open();
        QStringList expectedNames;
        for (const TableExpect& t : e.tables) {
            expectedNames << foldName(t.table);
            // An ASSERT, since the definition read next needs the table; one missing table
            // therefore ends the test for the remaining kinds too.
            ASSERT_TRUE(db.tableExists(t.table)) << t.table.toStdString();
            const TableDef def = db.tableDef(t.table);
            EXPECT_EQ(def.fields.size(), t.fields) << t.table.toStdString();
            EXPECT_EQ(indexSignature(def), t.indexes) << t.table.toStdString();
        }
        QStringList actual;
        for (const QString& n : db.tableNames()) actual << foldName(n);
        // The order in which tableNames() lists the tables is not part of the check, so both sides
        // are sorted. This comparison is what catches a surplus table, which the loop over the
        // expected ones cannot see.
        expectedNames.sort();
        actual.sort();
        EXPECT_EQ(actual, expectedNames);
    }
}

TEST(Templates, SpotChecksOfTypesWidthsAndDefaultsSurviveStorage)
{
    TempDir dir;
    model::ensureInstallationRoot(dir.path());
    // size is the width of a String field; the Integer, Float and AutoInc rows expect 0.
    struct Spot {
        DbKind db;
        const char* table;
        const char* field;
        FieldType type;
        int size;
    } spots[] = {
        {DbKind::SchoolYear, "elevi", "nume elev", FieldType::String, 110},
        {DbKind::SchoolYear, "elevi", "et1", FieldType::String, 2},
        {DbKind::SchoolYear, "elevi", "Sort17", FieldType::String, 4},
        {DbKind::SchoolYear, "elevi", "cod clasa", FieldType::Integer, 0},
        {DbKind::SchoolYear, "clase", "cod", FieldType::AutoInc, 0},
        {DbKind::SchoolYear, "lic", "cod elev", FieldType::Integer, 0},
        {DbKind::Reference, "Diverse", "width", FieldType::Float, 0},
        {DbKind::Register, "0", "Disc", FieldType::String, 150},
        {DbKind::Portfolio, "0cap5", "pers", FieldType::String, 250},
    };
    for (const Spot& s : spots) {
        Database db;
        db.setFolder(os::resolveCaseInsensitive(dir.path(), model::dataFolder(s.db)));
        db.open();
        const FieldDef* f = db.tableDef(s.table).field(s.field);
        ASSERT_NE(f, nullptr) << s.table << "." << s.field;
        EXPECT_EQ(f->type, s.type) << s.table << "." << s.field;
        EXPECT_EQ(f->size, s.size) << s.table << "." << s.field;
    }

    // A new student row starts outside every document family.
    Database year;
    year.setFolder(os::resolveCaseInsensitive(dir.path(), model::dataFolder(DbKind::SchoolYear)));
    year.open();
    Table elevi("t_elevi", &year);
    elevi.setTableName("elevi");
    elevi.open();
    elevi.append();
    // The default is read from the appended row before it is posted. The name is asked for as
    // "sort17" here and as "Sort17" in the table above, so the field lookup has to ignore letter
    // case.
    for (int n = 1; n <= 18; ++n) EXPECT_EQ(elevi.fieldByName(QString("sort%1").arg(n)).asString(), "-") << n;
    elevi.cancel();

    // The settings record is one row, read and written by field name.
    Database ref;
    ref.setFolder(os::resolveCaseInsensitive(dir.path(), model::dataFolder(DbKind::Reference)));
    ref.open();
    Table diverse("t_diverse", &ref);
    diverse.setTableName("Diverse");
    diverse.open();
    EXPECT_EQ(diverse.recordCount(), 1);
    EXPECT_EQ(diverse.fieldByName("Width").asInteger(), 270);
    EXPECT_EQ(diverse.fieldByName("Height").asInteger(), 190);
    diverse.edit();
    diverse.fieldByName("Top").setAsFloat(2.5);
    diverse.post();
    // Closing and opening again makes the next check read the stored row and not what the edit
    // left in memory.
    diverse.close();
    diverse.open();
    // 2.5 was set as a number; as text it must come back with a decimal comma.
    EXPECT_EQ(diverse.fieldByName("top").asString(), "2,5");
}

TEST(Templates, NewInstallationRootFromNothingOpensEveryTable)
{
    TempDir dir;
    // A path inside the temporary folder that has not been created yet, so the root itself must be
    // made too.
    const QString root = dir.file("Velmora");
    model::ensureInstallationRoot(root);
    for (const char* folder : {"Data", "rezerva", "Arhive", "Data/2000", "Data/diverse", "Data/Matricol",
                               "Data/Portofoliu", "rezerva/2000", "rezerva/diverse", "rezerva/matricol",
                               "rezerva/portofoliu"})
        EXPECT_TRUE(QDir(root + "/" + folder).exists()) << folder;
    EXPECT_TRUE(os::folderExistsCi(root, "data"));  // the server test of session start
    for (DbKind k : {DbKind::SchoolYear, DbKind::Reference, DbKind::Register, DbKind::Portfolio}) {
        Database db;
        db.setFolder(root + "/" + model::dataFolder(k));
        db.open();
        for (const QString& name : db.tableNames()) {
            Table t("t", &db);
            t.setTableName(name);
            EXPECT_NO_THROW(t.open()) << name.toStdString();
        }
    }
    // The staffing template pair is in every school year.
    Database year;
    year.setFolder(root + "/Data/2000");
    year.open();
    EXPECT_TRUE(year.tableExists("stat1_00"));
    EXPECT_TRUE(year.tableExists("STAT2_00"));
}

TEST(Templates, StartAgainKeepsDataAndRegeneratesChangedTemplates)
{
    // The inner blocks below end their Database and Table objects before the second
    // ensureInstallationRoot, which thus meets files that the test no longer holds open.
    TempDir dir;
    model::ensureInstallationRoot(dir.path());
    {
        Database ref;
        ref.setFolder(dir.path() + "/Data/diverse");
        ref.open();
        Table d("d", &ref);
        d.setTableName("Diverse");
        d.open();
        d.edit();
        d.fieldByName("Width").setAsFloat(268);
        d.post();
    }
    // A template changed by hand (as an older program version would have left it).
    {
        Database t;
        t.setFolder(dir.path() + "/rezerva/2000");
        t.open();
        t.dropTable("miscare");
    }
    // Overwriting .catalog makes its content differ from what the first run left; after that the
    // second run is expected to restore "miscare".
    QFile sig(dir.path() + "/rezerva/.catalog");
    ASSERT_TRUE(sig.open(QIODevice::WriteOnly));
    sig.write("old");
    sig.close();

    model::ensureInstallationRoot(dir.path());
    Database t;
    t.setFolder(dir.path() + "/rezerva/2000");
    t.open();
    EXPECT_TRUE(t.tableExists("miscare"));
    Database ref;
    ref.setFolder(dir.path() + "/Data/diverse");
    ref.open();
    Table d("d", &ref);
    d.setTableName("Diverse");
    d.open();
    // 268 is the edited value; 270 would mean that the working record had been replaced by a new
    // one.
    EXPECT_EQ(d.fieldByName("Width").asInteger(), 268);
}

TEST(Templates, StudentTablesAreMadeFromTheRegisterTemplateByCnp)
{
    TempDir dir;
    model::ensureInstallationRoot(dir.path());
    Database tmpl, reg;
    tmpl.setFolder(dir.path() + "/rezerva/matricol");
    tmpl.open();
    reg.setFolder(dir.path() + "/Data/Matricol");
    reg.open();
    const QString cnp = "1850230123456";
    reg.createTableFrom(tmpl, "0", model::gradesTableName(cnp));
    reg.createTableFrom(tmpl, "0a", model::schoolYearsTableName(cnp));
    // The kind is told from the name alone: the bare number is "note", the number with "a" is
    // "ani". The definition is then fetched with a capital "A", so table names too are matched
    // without regard to case.
    EXPECT_EQ(reg.kindOf(cnp), "note");
    EXPECT_EQ(reg.kindOf(cnp + "a"), "ani");
    EXPECT_EQ(reg.tableDef(cnp + "A").fields.size(), 23);
    // The result becomes a table name, so these must throw: three digits, fourteen digits,
    // thirteen characters with an apostrophe among them, and a path.
    for (const char* bad : {"185", "18502301234567", "1850230'23456", "../../etc"})
        EXPECT_THROW(model::gradesTableName(bad), DataError) << bad;
    EXPECT_EQ(model::chapterTableName(cnp, 3), cnp + "cap3");
}

}  // namespace vel::test
