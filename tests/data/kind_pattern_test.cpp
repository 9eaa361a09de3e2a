// A kind's name pattern widened in the program reaches a database made with
// the narrower one, its tables and rows untouched; the kind's own errors
// name a busy database apart from the others.

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/data/errors.h"
#include "platform/data/unavailable.h"

namespace vel::test {

using namespace vel::data;

class KindPatternOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(KindPatternOn);

TEST_P(KindPatternOn, AWidenedPatternReachesADatabaseMadeBeforeIt)
{
    Store store(GetParam());
    const TableDef def = TableBuilder("0").integer("cod").str("Disc", 30);
    {
        Database reg("matricol");
        store.bind(reg, "Matricol");
        reg.open(true);
        reg.defineKind("note", "[0-9]{13}(_defect)?", def);
        reg.createTable(def, "1850230123456");
        EXPECT_EQ(reg.kindOf("1850230123456_defect2"), "");
    }
    Database reg("matricol");
    store.bind(reg, "Matricol");
    reg.open();
    reg.defineKind("note", "[0-9]{13}(_defect[0-9]*)?", def);
    EXPECT_EQ(reg.kindOf("1850230123456_defect2"), "note");
    EXPECT_EQ(reg.kindOf("1850230123456a"), "");
    EXPECT_TRUE(reg.tableExists("1850230123456"));
    reg.renameTable("1850230123456", "1850230123456_defect2");
    EXPECT_TRUE(reg.tableExists("1850230123456_defect2"));

    // Opened again, the wider pattern is the one stored.
    reg.close();
    reg.open();
    EXPECT_EQ(reg.kindOf("1850230123456_defect3"), "note");
}

TEST(DatabaseUnavailable, ABusyFileIsToldApartFromOtherErrors)
{
    TempDir dir;
    Database a("a"), b("b");
    a.setFolder(dir.path());
    a.open(true);
    a.exec("CREATE TABLE \"t\"(x)");
    b.setFolder(dir.path());
    b.open();
    b.setBusyTimeout(20);
    a.begin();
    a.exec("INSERT INTO \"t\" VALUES(1)");
    EXPECT_THROW(b.exec("INSERT INTO \"t\" VALUES(2)"), DatabaseUnavailable);
    a.rollback();
    try {
        b.exec("INSERT INTO \"nu_exista\" VALUES(2)");
        FAIL();
    } catch (const DatabaseUnavailable&) {
        FAIL() << "a missing table is no busy database";
    } catch (const DataError&) {
    }
}

}  // namespace vel::test
