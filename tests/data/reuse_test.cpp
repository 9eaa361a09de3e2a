// Statements lent again, read transactions held across walks, and counts by
// the engine: faster, and nothing a cursor shows may differ for it.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "fixture.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"

namespace vel::test {

using namespace vel::data;

class ReuseOn : public EngineTest {};

// One field of every row of a table, in physical order.
QStringList column(Database& db, const QString& table, const QString& field)
{
    QStringList out;
    for (const QVariantMap& row : tableRows(db, table)) out << row.value(field).toString();
    return out;
}
VEL_ON_BOTH_ENGINES(ReuseOn);

// A walk holds one read transaction; a second connection to the same file
// that writes meanwhile is seen by the very next read, and a row posted in the
// middle of the walk is on disk before the walk ends.
TEST_P(ReuseOn, AWalkSeesWritesOfOtherConnectionsAndItsOwnPostsAreCommitted)
{
    SchoolFixture f(GetParam());
    f.seed();
    Database other("altul");
    f.store.bind(other);
    other.open();

    f.clase.open();
    f.clase.first();
    if (GetParam() == Engine::Sqlite) {
        EXPECT_TRUE(f.db.holdingRead());
    }
    // Another connection of the program adds a class while the walk stands
    // on its first row: a count, a refresh and a new cursor see it.
    appendRow(other, "clase", {{"clasa", "11C"}, {"sort", 11}});
    EXPECT_FALSE(f.db.holdingRead());
    Table count("n", &f.db);
    count.setTableName("clase");
    EXPECT_EQ(count.countRows(), 3);
    f.clase.refresh();
    EXPECT_EQ(f.clase.recordCount(), 3);

    // A post in the middle of a walk ends the read transaction first, so the
    // row is committed at once: the other connection reads it.
    f.clase.first();
    f.clase.next();
    f.clase.edit();
    f.clase.fieldByName("clasa").setAsString("10Z");
    f.clase.post();
    EXPECT_FALSE(f.db.holdingRead());
    EXPECT_EQ(column(other, "clase", "clasa"), (QStringList{"9A", "10Z", "11C"}));
    for (; !f.clase.eof(); f.clase.next()) {
    }
    EXPECT_FALSE(f.db.holdingRead());  // the end of the walk ends it

    // A walk left half way is ended by the event loop at the latest, and a
    // transaction never nests inside it.
    f.clase.first();
    f.db.transaction([&] { appendRow(f.db, "clase", {{"clasa", "12D"}, {"sort", 12}}); });
    EXPECT_EQ(column(other, "clase", "clasa").size(), 4);
    f.clase.first();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.db.holdingRead());
}

// The same statement asked for again while one user still steps it: the
// second user gets a statement of its own and neither loses its place.
TEST_P(ReuseOn, AStatementInUseIsNotLentTwice)
{
    SchoolFixture f(GetParam());
    f.seed();
    const QString sql = QStringLiteral("SELECT \"clasa\" FROM \"clase\" ORDER BY \"sort\"");
    QStringList outer, inner;
    {
        StmtLease a = f.db.statement(sql);
        while (a->step()) {
            outer << a->value(0).toString();
            StmtLease b = f.db.statement(sql);
            while (b->step()) inner << b->value(0).toString();
        }
    }
    EXPECT_EQ(outer, (QStringList{"9A", "10B"}));
    EXPECT_EQ(inner, (QStringList{"9A", "10B", "9A", "10B"}));
    // Lent again after the lease ended: from its start, with no value bound.
    StmtLease again = f.db.statement(sql);
    ASSERT_TRUE(again->step());
    EXPECT_EQ(again->value(0).toString(), "9A");
}

// A table changed under prepared statements: dropped and made again with
// other fields, restructured, rolled back. What the cursors read is the new
// table every time.
TEST_P(ReuseOn, StatementsFollowTablesThatChange)
{
    SchoolFixture f(GetParam());
    f.seed();
    EXPECT_EQ(column(f.db, "clase", "clasa"), (QStringList{"9A", "10B"}));
    f.db.dropTable("clase");
    f.db.createTable(TableBuilder("clase").autoInc("cod").str("nume", 10).str("clasa", 5));
    appendRow(f.db, "clase", {{"nume", "nou"}, {"clasa", "5E"}});
    EXPECT_EQ(column(f.db, "clase", "clasa"), QStringList{"5E"});
    EXPECT_EQ(column(f.db, "clase", "nume"), QStringList{"nou"});

    f.db.restructure("clase", TableBuilder("clase").autoInc("cod").str("clasa", 5).integer("sort"));
    appendRow(f.db, "clase", {{"clasa", "6F"}, {"sort", 6}});
    EXPECT_EQ(column(f.db, "clase", "clasa"), (QStringList{"5E", "6F"}));

    EXPECT_THROW(f.db.transaction([&] {
        f.db.dropTable("clase");
        f.db.createTable(TableBuilder("clase").autoInc("cod").memo("alt"));
        appendRow(f.db, "clase", {{"alt", "x"}});
        throw DataError("stop");
    }),
                 DataError);
    appendRow(f.db, "clase", {{"clasa", "7G"}, {"sort", 7}});
    EXPECT_EQ(column(f.db, "clase", "clasa"), (QStringList{"5E", "6F", "7G"}));
}

// A count by the engine is what the cursor would hold: plain, filtered, a
// detail's range, a per-student table.
TEST_P(ReuseOn, CountsAreTheRowsTheCursorWouldHold)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.linkStudentsToClasses();
    f.clase.open();

    struct Case {
        const char* what;
        std::function<void(Table&)> setUp;
    } cases[] = {
        {"all", [](Table&) {}},
        {"filtered", [](Table& t) {
             t.setFilter("media >= 8");
             t.setFiltered(true);
         }},
        {"filter not applied", [](Table& t) { t.setFilter("media >= 8"); }},
        {"detail of the first class", [&](Table& t) {
             t.setIndexName("i_codclasa_nume");
             t.setMasterSource(f.dsClase.get());
             t.setMasterFields("cod");
         }},
    };
    for (Case& c : cases) {
        Table closed("c", &f.db), open("o", &f.db);
        for (Table* t : {&closed, &open}) {
            t->setTableName("elevi");
            c.setUp(*t);
        }
        open.open();
        EXPECT_EQ(closed.countRows(), open.recordCount()) << c.what;
        EXPECT_EQ(open.countRows(), open.recordCount()) << c.what;
        EXPECT_FALSE(closed.active()) << c.what;
    }
    f.clase.next();
    Table detail("d", &f.db);
    detail.setTableName("elevi");
    detail.setIndexName("i_codclasa_nume");
    detail.setMasterSource(f.dsClase.get());
    detail.setMasterFields("cod");
    EXPECT_EQ(detail.countRows(), 1);

    // Per-student tables count their own rows only.
    f.db.defineKind("note", "\\d{13}", TableBuilder("note").autoInc("cod").str("Disc", 20));
    for (const char* cnp : {"1850230123456", "2850230123456"}) f.db.createTable(TableBuilder("note").autoInc("cod").str("Disc", 20), cnp);
    appendRow(f.db, "1850230123456", {{"Disc", "Romana"}});
    appendRow(f.db, "1850230123456", {{"Disc", "Istorie"}});
    appendRow(f.db, "2850230123456", {{"Disc", "Romana"}});
    Table a("a", &f.db);
    a.setTableName("1850230123456");
    EXPECT_EQ(a.countRows(), 2);

    Table missing("m", &f.db);
    missing.setTableName("nu_exista");
    EXPECT_THROW(missing.countRows(), DataError);
}

}  // namespace vel::test
