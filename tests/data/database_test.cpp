#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "fixture.h"
#include "platform/data/errors.h"
#include "platform/data/open_ahead.h"

namespace vel::test {

class DatabaseOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(DatabaseOn);

using namespace vel::data;

namespace {
TableDef gradesDef()
{
    return TableBuilder("0")
        .integer("cod")
        .str("Disc", 30)
        .str("An1", 10)
        .index("i_cod", {"cod"})
        .seed({{"cod", 10000}, {"Disc", "Limba română"}})
        .seed({{"cod", 20000}, {"Disc", "Matematică"}});
}

int rows(Database& db, const QString& table)
{
    Table t("w", &db);
    t.setTableName(table);
    t.open();
    return t.recordCount();
}
}  // namespace

TEST_P(DatabaseOn, OpenCreatesOnlyWhenAsked)
{
    Store store(GetParam());
    Database db("diverse");
    store.bind(db, "diverse");
    EXPECT_FALSE(db.existsOnDisk());
    EXPECT_THROW(db.open(), DataError);
    db.open(true);
    EXPECT_TRUE(db.isOpen());
    EXPECT_THROW(db.setFolder(store.dir.path()), DataError);  // not while open
    db.close();
    store.bind(db, "diverse");
    EXPECT_TRUE(db.existsOnDisk());
    db.open();
    EXPECT_TRUE(db.isOpen());
    db.close();
    db.setFolder(store.dir.file("altul"));  // a folder again, whatever it was bound to before
    EXPECT_FALSE(db.onServer());
    EXPECT_FALSE(db.existsOnDisk());
}

TEST_P(DatabaseOn, TableMaintenanceByNameWithoutRegardToCase)
{
    SchoolFixture f(GetParam());
    f.seed();
    Database& db = f.db;
    EXPECT_TRUE(db.tableExists("ELEVI"));
    EXPECT_EQ(db.tableDef("Elevi").field("NUME ELEV")->size, 20);

    db.copyTable("elevi", "elevi_copie");
    EXPECT_EQ(rows(db, "Elevi_Copie"), 3);
    db.renameTable("elevi_copie", "elevibuni");
    EXPECT_FALSE(db.tableExists("elevi_copie"));
    EXPECT_EQ(rows(db, "elevibuni"), 3);
    db.emptyTable("ELEVIBUNI");
    EXPECT_EQ(rows(db, "elevibuni"), 0);
    db.dropTable("elevibuni");
    EXPECT_FALSE(db.tableExists("elevibuni"));

    EXPECT_THROW(db.createTable(classesDef()), DataError);           // already there
    EXPECT_THROW(db.createTable(classesDef(), "x\"; DROP"), DataError);  // not a table name
    EXPECT_THROW(db.renameTable("nimic", "ceva"), DataError);
    EXPECT_EQ(db.tableNames(), (QStringList{"clase", "elevi"}));
}

TEST_P(DatabaseOn, ReadOnlyRefusesEveryChange)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.db.close();
    f.db.setReadOnly(true);
    f.db.open();
    Table t("t_elevi", &f.db);
    t.setTableName("elevi");
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_THROW(t.edit(), DataError);
    EXPECT_THROW(t.append(), DataError);
    EXPECT_THROW(t.deleteRecord(), DataError);
    EXPECT_THROW(f.db.createTable(gradesDef()), DataError);
    EXPECT_THROW(f.db.dropTable("elevi"), DataError);
    Query q("q", &f.db);
    q.setSql("DELETE FROM elevi");
    EXPECT_THROW(q.execSql(), DataError);
    EXPECT_EQ(t.state(), State::Browse);
}

TEST_P(DatabaseOn, AutoIncNeverReused)
{
    SchoolFixture f(GetParam());
    f.seed();
    Table t("t", &f.db);
    t.setTableName("elevi");
    t.open();
    t.last();
    const qint64 top = t.fieldByName("cod").asInteger();
    t.deleteRecord();
    f.db.restructure("elevi", TableBuilder(studentsDef()).str("extra", 5).def());
    f.addStudent("NOU", 1, 5);
    t.refresh();
    t.setIndexFieldNames("cod");
    t.last();
    EXPECT_GT(t.fieldByName("cod").asInteger(), top);
}

TEST_P(DatabaseOn, RestructureCarriesFieldsOverByName)
{
    SchoolFixture f(GetParam());
    f.seed();
    // Narrower name, a field dropped, a new one with a default, a type change.
    TableDef target = TableBuilder("elevi")
                          .autoInc("cod")
                          .integer("cod clasa")
                          .str("NUME ELEV", 7)
                          .str("media", 10)
                          .str("sort2", 3).withDefault("-")
                          .index("i_nume", {"nume elev"});
    QList<int> progress;
    f.db.restructure("elevi", target, [&](int done, int total) { progress << done * 100 + total; });
    EXPECT_EQ(progress, (QList<int>{105, 205, 305, 405, 505}));

    Table t("t", &f.db);
    t.setTableName("elevi");
    t.setIndexName("i_nume");
    t.open();
    EXPECT_EQ(names(t, "nume elev"), (QStringList{"ANDREI ", "POPESCU", "ZAHARIA"}));
    t.first();
    EXPECT_EQ(t.fieldByName("cod").asInteger(), 2);
    EXPECT_EQ(t.fieldByName("media").asString(), "8.25");
    EXPECT_EQ(t.fieldByName("sort2").asString(), "-");
    EXPECT_EQ(t.findField("cas"), nullptr);
    EXPECT_EQ(f.db.tableDef("elevi").fields.size(), 5);
}

// A field whose type changes keeps what its new type can hold: text and
// numbers go into one another; a date and a picture become nothing else, and the field is left empty rather than holding a
// number made of a date or a text made of an image's bytes.
TEST_P(DatabaseOn, RestructureConvertsOnlyWhatTheNewTypeCanHold)
{
    SchoolFixture f(GetParam());
    const QDateTime day(QDate(2021, 9, 13), QTime(0, 0));
    f.db.createTable(TableBuilder("t")
                         .autoInc("cod")
                         .str("nota", 10)
                         .flt("media")
                         .dateTime("data")
                         .graphic("poza")
                         .def());
    Table t("t", &f.db);
    t.setTableName("t");
    t.open();
    t.append();
    t.fieldByName("nota").setAsString("9.5");
    t.fieldByName("media").setAsFloat(8.25);
    t.fieldByName("data").setAsDateTime(day);
    t.fieldByName("poza").setAsBytes(QByteArray("\x89PNG\r\n", 6));
    t.post();
    t.close();
    f.db.restructure("t", TableBuilder("t")
                              .autoInc("cod")
                              .flt("nota")
                              .str("media", 10)
                              .integer("data")
                              .str("poza", 20)
                              .def());
    t.open();
    EXPECT_DOUBLE_EQ(t.fieldByName("nota").asFloat(), 9.5);
    EXPECT_EQ(t.fieldByName("media").asString(), "8.25");
    EXPECT_TRUE(t.fieldByName("data").isNull());
    EXPECT_TRUE(t.fieldByName("poza").isNull());
}

TEST_P(DatabaseOn, FailedTransactionChangesNothing)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.clase.open();
    f.elevi.open();
    EXPECT_THROW(f.db.transaction([&] {
        f.elevi.first();
        f.elevi.deleteRecord();
        f.db.dropTable("clase");
        f.db.createTable(gradesDef(), "note");
        f.db.transaction([&] {  // a nested step fails
            f.elevi.edit();
            f.elevi.fieldByName("nume elev").setAsString("X");
            f.elevi.post();
            throw DataError("eşec");
        });
    }),
                 DataError);
    EXPECT_TRUE(f.db.tableExists("clase"));
    EXPECT_FALSE(f.db.tableExists("note"));
    EXPECT_EQ(rows(f.db, "elevi"), 3);
    EXPECT_EQ(f.elevi.recordCount(), 3);  // the open cursor sees the rollback
    EXPECT_EQ(names(f.elevi, "nume elev"), (QStringList{"ANDREI ANA", "POPESCU ION", "ZAHARIA DAN"}));
}

TEST_P(DatabaseOn, PerStudentTablesAreKeyedRowsPresentedByName)
{
    Store store(GetParam());
    Database tmpl("rezerva");
    store.bind(tmpl, "rezerva");
    tmpl.open(true);
    tmpl.createTable(gradesDef());

    Database reg("matricol");
    store.bind(reg, "Matricol");
    reg.open(true);
    reg.defineKind("note", "[0-9]{13}(_defect)?", gradesDef());
    EXPECT_EQ(reg.kindOf("1850230123456"), "note");
    EXPECT_EQ(reg.kindOf("1850230123456a"), "");

    reg.createTableFrom(tmpl, "0", "1850230123456");
    reg.createTableFrom(tmpl, "0", "2850230123457");
    EXPECT_TRUE(reg.tableExists("1850230123456"));
    EXPECT_FALSE(reg.tableExists("1111111111111"));

    Table t("t_matricol", &reg);
    t.setTableName("1850230123456");
    t.setIndexName("i_cod");
    t.open();
    EXPECT_EQ(names(t, "Disc"), (QStringList{"Limba română", "Matematică"}));
    t.first();
    t.edit();
    t.fieldByName("an1").setAsString("9,50");
    t.append();  // posts the edit
    t.fieldByName("cod").setAsInteger(30000);
    t.fieldByName("disc").setAsString("Fizică");
    t.post();
    EXPECT_EQ(t.recordCount(), 3);
    t.close();

    // The other student's table is untouched.
    EXPECT_EQ(rows(reg, "2850230123457"), 2);

    reg.renameTable("1850230123456", "1850230123456_defect");
    EXPECT_FALSE(reg.tableExists("1850230123456"));
    t.setTableName("1850230123456_defect");
    t.open();
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_TRUE(t.locate("cod", 10000));
    EXPECT_EQ(t.fieldByName("An1").asString(), "9,50");
    t.close();

    // Restructuring one restructures its kind, keeping every student's rows.
    reg.restructure("2850230123457", TableBuilder(gradesDef()).str("An2", 10).def());
    EXPECT_EQ(reg.tableDef("1850230123456_defect").fields.size(), 4);
    EXPECT_EQ(rows(reg, "1850230123456_defect"), 3);

    reg.dropTable("1850230123456_defect");
    EXPECT_FALSE(reg.tableExists("1850230123456_defect"));
    EXPECT_EQ(rows(reg, "2850230123457"), 2);
    EXPECT_EQ(reg.tableNames(), QStringList{"2850230123457"});

    // Names that are neither tables nor of the kind are refused.
    EXPECT_THROW(reg.createTable(gradesDef(), "185'; DROP TABLE x;--"), DataError);
    t.setTableName("185");
    EXPECT_THROW(t.open(), DataError);

    // The kinds survive closing the file.
    reg.close();
    reg.open();
    EXPECT_EQ(reg.kinds(), QStringList{"note"});
    EXPECT_EQ(rows(reg, "2850230123457"), 2);
}

// Table names looked up while held are answered again without the
// catalogue, but never past a change of it: a table made, renamed or
// dropped in the held transaction is seen at once; outside a transaction
// or a read hold nothing is kept, and what another connection made is seen.
TEST_P(DatabaseOn, LookupsHeldFollowEveryChangeOfTheCatalogue)
{
    Store store(GetParam());
    Database reg("matricol");
    store.bind(reg, "Matricol");
    reg.open(true);
    reg.defineKind("note", "[0-9]{13}", gradesDef());
    {
        const LookupHold held(reg);
        reg.transaction([&] {
            EXPECT_FALSE(reg.tableExists("1850230123456"));
            EXPECT_FALSE(reg.tableExists("1850230123456"));
            reg.createTable(gradesDef(), "1850230123456");
            EXPECT_TRUE(reg.tableExists("1850230123456"));
            EXPECT_EQ(rows(reg, "1850230123456"), 2);
            reg.createTable(gradesDef(), "plain");
            EXPECT_EQ(reg.tableDef("plain").fields.size(), 3);
            reg.restructure("plain", TableBuilder(gradesDef()).str("An2", 10).def());
            EXPECT_EQ(reg.tableDef("plain").fields.size(), 4);
            reg.renameTable("1850230123456", "2850230123457");
            EXPECT_FALSE(reg.tableExists("1850230123456"));
            EXPECT_TRUE(reg.tableExists("2850230123457"));
            reg.dropTable("2850230123457");
            EXPECT_FALSE(reg.tableExists("2850230123457"));
        });
        // A rolled back table is gone again.
        EXPECT_THROW(reg.transaction([&] {
            EXPECT_FALSE(reg.tableExists("3850230123458"));
            reg.createTable(gradesDef(), "3850230123458");
            EXPECT_TRUE(reg.tableExists("3850230123458"));
            throw DataError(QStringLiteral("abandon"));
        }), DataError);
        EXPECT_FALSE(reg.tableExists("3850230123458"));

        Database other("matricol");
        store.bind(other, "Matricol");
        other.open();
        for (const bool readHold : {false, true}) {
            const QString name = readHold ? QStringLiteral("4850230123459") : QStringLiteral("5850230123450");
            if (readHold) reg.holdRead();
            EXPECT_FALSE(reg.tableExists(name)) << readHold;
            other.createTable(gradesDef(), name);  // ends this connection's read hold
            EXPECT_TRUE(reg.tableExists(name)) << readHold;
            reg.releaseRead();
        }
    }
    EXPECT_TRUE(reg.tableExists("plain"));
}

}  // namespace vel::test

namespace vel::test {

// Field names are quoted into every statement: names with quote marks in
// them, one or several, are written and read back as named.
TEST_P(DatabaseOn, FieldNamesWithQuoteMarksAreWrittenAndReadBack)
{
    Store store(GetParam());
    Database db("diverse");
    store.bind(db, "diverse");
    db.open(true);
    const QStringList names = {"plain", "nota \"finala\"", "\"", "a\"\"b"};
    TableBuilder b("ghilimele");
    for (const QString& n : names) b.str(n, 20);
    db.createTable(b.def());
    {
        Table t("w", &db);
        t.setTableName("ghilimele");
        t.open();
        t.append();
        for (int i = 0; i < names.size(); ++i) t.fieldByName(names[i]).setAsString(QStringLiteral("v%1").arg(i));
        t.post();
    }
    Table t("r", &db);
    t.setTableName("ghilimele");
    t.open();
    ASSERT_EQ(t.recordCount(), 1);
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(t.fieldByName(names[i]).asString(), QStringLiteral("v%1").arg(i)) << names[i].toStdString();
}

// The settings file opened ahead on another thread, with the definitions of
// the tables named (a missing one is passed over): the first writable
// database of that folder takes the connection and works as if it had opened
// the file itself; a read-only one or one of another folder leaves it
// waiting, and a folder without a file gets none.
TEST(DatabaseOpenedAhead, TheFirstWritableDatabaseOfTheFolderTakesTheConnection)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("diverse");
    auto addRow = [](Database& db, int n) {
        Table t("w", &db);
        t.setTableName("t");
        t.open();
        t.append();
        t.fieldByName("n").setAsInteger(n);
        t.post();
    };
    {
        Database db("diverse");
        db.setFolder(folder);
        db.open(true);
        db.createTable(TableBuilder("t").integer("n"));
        addRow(db, 1);
    }
    openAhead(dir.filePath("nimic"));
    EXPECT_FALSE(openedAhead(dir.filePath("nimic")));
    std::thread([&] { openAhead(folder, {"T", "lipsa"}); }).join();
    EXPECT_TRUE(openedAhead(folder));
    {
        Database ro("diverse");
        ro.setFolder(folder);
        ro.setReadOnly(true);
        ro.open();
        EXPECT_EQ(rows(ro, "t"), 1);
        Database other("altul");
        other.setFolder(dir.filePath("altul"));
        other.open(true);
    }
    EXPECT_TRUE(openedAhead(folder));
    Database db("diverse");
    db.setFolder(folder + "/");
    db.open();
    EXPECT_FALSE(openedAhead(folder));
    EXPECT_EQ(db.tableDef("t").fields.size(), 1);
    addRow(db, 2);
    db.transaction([&] { addRow(db, 3); });
    EXPECT_EQ(rows(db, "t"), 3);
    db.close();
    db.open();  // the file itself, as always
    EXPECT_EQ(rows(db, "t"), 3);
}

}  // namespace vel::test
