// A new installation's databases on the server: the system's catalogue on the
// data layer's server engine.

#include <gtest/gtest.h>

#include <QDir>

#include "data/fixture.h"
#include "platform/data/errors.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::data;

// Every database of a new installation, published to a server, reads back
// the same: every table, definition, row and per-student table.
TEST(EngineServer, AnInstallationPublishedToTheServerReadsBackTheSame)
{
    VEL_REQUIRE_TEST_SERVER();
    TempDir dir;
    makeInstallation(dir.path());
    {
        // One student with his register tables, one of them with a row more.
        Database tmpl("rezerva"), reg("matricol");
        // Both databases live only in this block, so they are destroyed before the loop below
        // opens the register folder again through its own object.
        tmpl.setFolder(QDir(dir.path()).filePath("rezerva/matricol"));
        reg.setFolder(QDir(dir.path()).filePath("Data/Matricol"));
        tmpl.open();
        reg.open();
        // The template tables "0" and "0a" are copied under the student's number, the second with
        // the suffix "a". Only the first then gets an extra row, so the comparison meets a
        // per-student table that differs from its template.
        reg.createTableFrom(tmpl, "0", "1850230123456");
        reg.createTableFrom(tmpl, "0a", "1850230123456a");
        appendRow(reg, "1850230123456", {{"Disc", "Fizică"}});
    }
    Store store(Engine::Postgres);
    for (const char* folder : {"Data/diverse", "Data/2000", "Data/Matricol", "rezerva/portofoliu"}) {
        Database local("local");
        local.setFolder(QDir(dir.path()).filePath(QString::fromLatin1(folder)));
        local.open();
        Database remote("server");
        store.bind(remote, QString::fromLatin1(folder));
        remote.open(true);
        remote.copyFrom(local);
        // This one is an assertion because the loop below looks up each local name on the server;
        // with differing lists those lookups would be meaningless. The comparison also covers the
        // order of the names.
        ASSERT_EQ(remote.tableNames(), local.tableNames()) << folder;
        EXPECT_EQ(remote.kinds(), local.kinds()) << folder;
        for (const QString& t : local.tableNames()) {
            // Structure and rows are checked apart, so a failure tells whether the definition or
            // the data changed on the way.
            EXPECT_TRUE(remote.tableDef(t).sameStructure(local.tableDef(t))) << folder << " " << t.toStdString();
            EXPECT_EQ(tableRows(remote, t), tableRows(local, t)) << folder << " " << t.toStdString();
        }
    }
}

// The widest records fit on the server with every field filled.
TEST(EngineServer, TheSettingsRecordsHoldEveryFieldFilled)
{
    VEL_REQUIRE_TEST_SERVER();
    TempDir dir;
    makeInstallation(dir.path());
    Database local("local");
    local.setFolder(QDir(dir.path()).filePath("Data/diverse"));
    local.open();
    Store store(Engine::Postgres);
    Database remote("diverse");
    store.bind(remote);
    remote.open(true);
    remote.copyFrom(local);
    for (const char* table : {"Diverse", "diversebis"}) {
        // The cursor stands on the server copy, so the edit below tests the server's limits and
        // leaves the local files alone.
        Table t("t", &remote);
        t.setTableName(QString::fromLatin1(table));
        t.open();
        t.first();
        t.edit();
        // Each field is filled according to its type. Strings get exactly their declared size, so
        // a field of size 30 receives 30 characters; memos and pictures, which are not filled to a
        // declared size, get 300 characters and 2000 bytes.
        for (int i = 0; i < t.fieldCount(); ++i) {
            Field& fl = t.field(i);
            switch (fl.type()) {
            case FieldType::String: fl.setAsString(QString(fl.size(), QLatin1Char('x'))); break;
            case FieldType::Memo: fl.setAsString(QString(300, QLatin1Char('m'))); break;
            case FieldType::Float:
            case FieldType::Currency: fl.setAsFloat(12.5); break;
            case FieldType::Boolean: fl.setAsBoolean(true); break;
            case FieldType::DateTime: fl.setAsDateTime(QDateTime(QDate(2024, 9, 1), QTime(8, 0))); break;
            case FieldType::Graphic: fl.setAsBytes(QByteArray(2000, 'p')); break;
            // The counter field keeps the number the row already has.
            case FieldType::AutoInc: break;
            default: fl.setAsInteger(7); break;
            }
        }
        // The whole filled row is written at this point. If that fails, reading it back would
        // prove nothing, so the test stops.
        ASSERT_NO_THROW(t.post()) << table;
        // Closing and reopening makes the check read the stored row instead of the values left in
        // the edit buffer.
        t.close();
        t.open();
        for (int i = 0; i < t.fieldCount(); ++i) {
            // Only strings are measured again: a length shorter than the declared size would show
            // that the text was cut. For the other types the test asks only that the post
            // succeeds.
            if (t.field(i).type() != FieldType::String) continue;
            EXPECT_EQ(t.field(i).asString().size(), t.field(i).size()) << table << " " << t.field(i).name().toStdString();
        }
    }
}

}  // namespace vel::test
