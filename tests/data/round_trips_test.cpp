// On a school network every statement waits a round trip: a walk over a
// list and a copy of many rows cost a fixed number of statements on the
// server, not one per row, and show and write on both engines exactly what a
// row-by-row read and write would.

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/data/traffic.h"

namespace vel::test {

class RoundTripsOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(RoundTripsOn);

using namespace vel::data;

namespace {

constexpr int kWalkStudents = 2000;

// A name with diacritics as long as the field takes, unique by its number.
QString studentName(int i) { return QStringLiteral("ŢĂRANU-ÎNGERAŞ Ş%1").arg(i, 4, 10, QLatin1Char('0')); }

// 2,000 students in classes of 30, written in one transaction.
void fillSchool(SchoolFixture& f)
{
    for (int c = 0; c < kWalkStudents / 30 + 1; ++c) f.addClass(QStringLiteral("C%1").arg(c), 9 + c % 4);
    f.db.transaction([&] {
        Table t("w", &f.db);
        t.setTableName("elevi");
        t.open();
        const AppendPlacementHold held(t);
        for (int i = 0; i < kWalkStudents; ++i) {
            t.append();
            t.fieldByName("nume elev").setAsString(studentName(i));
            t.fieldByName("cod clasa").setAsInteger(1 + i / 30);
            t.fieldByName("media").setAsFloat(5 + (i % 500) / 100.0);
            t.post();
        }
    });
}

qint64 tripsOf(const std::function<void()>& work)
{
    const qint64 before = postgresTraffic().roundTrips;
    work();
    return postgresTraffic().roundTrips - before;
}

}  // namespace

// Forwards, backwards, from the end, and a walk reading a few fields then
// the whole row: every row shows its stored values, and on the server the
// walk costs a handful of statements whatever the school's size.
TEST_P(RoundTripsOn, AWalkShowsEveryRowAsStoredInAFewStatements)
{
    SchoolFixture f(GetParam());
    fillSchool(f);
    Table& t = f.elevi;
    t.setIndexName("i_nume");
    t.open();
    ASSERT_EQ(t.recordCount(), kWalkStudents);
    struct Case {
        const char* what;
        std::function<void(const std::function<void(int)>&)> walk;
    } cases[] = {
        {"forwards",
         [&](const std::function<void(int)>& row) {
             int i = 0;
             for (t.first(); !t.eof(); t.next()) row(i++);
         }},
        {"backwards from the end",
         [&](const std::function<void(int)>& row) {
             int i = kWalkStudents - 1;
             for (t.last(); !t.bof(); t.prior()) row(i--);
         }},
    };
    for (const Case& c : cases) {
        for (const bool whole : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (whole ? ", whole rows" : ", two fields"));
            int seen = 0;
            const qint64 trips = tripsOf([&] {
                c.walk([&](int i) {
                    ASSERT_EQ(t.fieldByName("nume elev").asString(), studentName(i));
                    EXPECT_EQ(t.fieldByName("cod clasa").asInteger(), 1 + i / 30);
                    if (whole) {
                        EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5 + (i % 500) / 100.0);
                    }
                    ++seen;
                });
            });
            EXPECT_EQ(seen, kWalkStudents);
            // A handful (more where a slow machine outlives the rows read),
            // never one a row.
            if (GetParam() == Engine::Postgres) {
                EXPECT_LE(trips, 50);
            }
        }
    }
}

// Rows read with others stay only as long as they are what is stored: what
// this cursor or another one wrote, and a rollback, show at once.
TEST_P(RoundTripsOn, ARowReadWithOthersShowsWhatWasWrittenSince)
{
    SchoolFixture f(GetParam());
    fillSchool(f);
    Table& t = f.elevi;
    t.setIndexName("i_nume");
    t.open();
    t.first();
    ASSERT_EQ(t.fieldByName("nume elev").asString(), studentName(0));
    // This cursor's own edit of the first row, the second row then edited by
    // another cursor: each shows as written, and the rows after them as stored.
    t.edit();
    t.fieldByName("media").setAsFloat(9.75);
    t.post();
    {
        Table other("other", &f.db);
        other.setTableName("elevi");
        other.setIndexName("i_nume");
        other.open();
        other.next();
        other.edit();
        other.fieldByName("media").setAsFloat(4.5);
        other.post();
    }
    t.first();
    EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 9.75);
    t.next();
    EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 4.5);
    t.next();
    EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5.02);
    // A change rolled back shows the stored value again.
    try {
        f.db.transaction([&] {
            t.edit();
            t.fieldByName("media").setAsFloat(1);
            t.post();
            t.next();
            EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5.03);
            throw DataError(QStringLiteral("anulat"));
        });
    } catch (const DataError&) {
    }
    t.first();
    t.moveBy(2);
    EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5.02);
    // A row deleted by another cursor reads as empty, as a row read alone did.
    f.db.exec(QStringLiteral("DELETE FROM \"elevi\" WHERE \"nume elev\" = ?"), {studentName(3)});
    t.first();
    t.moveBy(3);
    EXPECT_NE(t.fieldByName("nume elev").asString(), studentName(3));
}

// Rows of every kind of value, more than one statement takes: each stored
// as given, in order, with one statement for hundreds of rows on the server.
TEST_P(RoundTripsOn, ABatchOfInsertsStoresEveryRowAsGiven)
{
    SchoolFixture f(GetParam());
    const int rows = 1234;
    const auto blob = [](int i) { return QByteArray(i % 5, char(i % 256)); };
    const qint64 trips = tripsOf([&] {
        f.db.transaction([&] {
            InsertBatch batch(f.db.handle(), quoteIdent("elevi"),
                              {quoteIdent("nume elev"), quoteIdent("cod clasa"), quoteIdent("media"), quoteIdent("poza")});
            for (int i = 0; i < rows; ++i)
                batch.add({studentName(i), i % 7 ? QVariant(qint64(i)) : QVariant(), 5 + i / 1000.0, blob(i)});
            batch.flush();
        });
    });
    if (GetParam() == Engine::Postgres) {
        EXPECT_LE(trips, 10);
    }
    Table t("t", &f.db);
    t.setTableName("elevi");
    t.open();
    ASSERT_EQ(t.recordCount(), rows);
    int i = 0;
    for (t.first(); !t.eof(); t.next(), ++i) {
        ASSERT_EQ(t.fieldByName("nume elev").asString(), studentName(i));
        EXPECT_EQ(t.fieldByName("cod clasa").isNull(), i % 7 == 0);
        if (i % 7) {
            EXPECT_EQ(t.fieldByName("cod clasa").asInteger(), i);
        }
        EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5 + i / 1000.0);
    }
}

// A copy of a database onto another (the publishing of a school year on the
// server) holds every row and every per-student table's rows, in a number of
// statements that does not grow with the rows.
TEST_P(RoundTripsOn, ACopyHoldsEveryRowInStatementsOfManyRows)
{
    SchoolFixture f(GetParam());
    fillSchool(f);
    const TableDef grades = TableBuilder("9999999999999").autoInc("cod").str("disc", 40).str("nota", 5).index("i_cod", {"cod"});
    f.db.defineKind("note", "^[0-9]{13}$", grades);
    for (int s = 0; s < 20; ++s) {
        const QString cnp = QStringLiteral("50801%1").arg(s, 8, 10, QLatin1Char('0'));
        f.db.createTable(grades, cnp);
        Table g("g", &f.db);
        g.setTableName(cnp);
        g.open();
        for (int k = 0; k < 30; ++k) {
            g.append();
            g.fieldByName("disc").setAsString(QStringLiteral("Limba şi literatura română %1").arg(k));
            g.fieldByName("nota").setAsString(QString::number(k % 10 + 1));
            g.post();
        }
    }
    Database copy("copie");
    f.store.bind(copy, QStringLiteral("copie"));
    copy.open(true);
    const qint64 trips = tripsOf([&] { copy.copyFrom(f.db); });
    if (GetParam() == Engine::Postgres) {
        EXPECT_LE(trips, 400);
    }
    Table e("e", &copy);
    e.setTableName("elevi");
    e.setIndexName("i_nume");
    e.open();
    ASSERT_EQ(e.recordCount(), kWalkStudents);
    int i = 0;
    for (e.first(); !e.eof(); e.next(), ++i) ASSERT_EQ(e.fieldByName("nume elev").asString(), studentName(i));
    const QString last = QStringLiteral("50801%1").arg(19, 8, 10, QLatin1Char('0'));
    Table g("g", &copy);
    g.setTableName(last);
    g.setIndexName("i_cod");
    g.open();
    ASSERT_EQ(g.recordCount(), 30);
    g.last();
    EXPECT_EQ(g.fieldByName("disc").asString(), QStringLiteral("Limba şi literatura română 29"));
    // A new row goes on after the rows copied.
    e.append();
    e.fieldByName("nume elev").setAsString(QStringLiteral("NOU"));
    e.post();
    EXPECT_GT(e.fieldByName("cod").asInteger(), kWalkStudents);
}

}  // namespace vel::test

namespace vel::test {

using namespace vel::data;

// New rows held to go many to a statement (an import's, a selection's): each
// has its row number as soon as it is posted, every read in between (this
// cursor's, another's, a count) finds the rows posted before it, a row edited
// or deleted after its post is stored so, a change of the fields set starts
// another batch, and a rollback leaves nothing; on the server hundreds of rows
// go in a few statements.
TEST_P(RoundTripsOn, HeldNewRowsAreStoredAsPostedAndFoundByEveryReadInBetween)
{
    SchoolFixture f(GetParam());
    f.addClass("9A", 9);
    const int rows = 1234;
    QList<qint64> ids;
    const qint64 trips = tripsOf([&] {
        f.db.transaction([&] {
            Table t("t", &f.db);
            t.setTableName("elevi");
            t.open();
            const AppendPlacementHold placed(t);
            const InsertHold held(t, 100);
            for (int i = 0; i < rows; ++i) {
                t.append();
                t.fieldByName("nume elev").setAsString(studentName(i));
                t.fieldByName("cod clasa").setAsInteger(1);
                // Every third row without an average: its insert names other columns.
                if (i % 3) t.fieldByName("media").setAsFloat(5 + i / 1000.0);
                t.post();
                ids << t.fieldByName("cod").asInteger();
                if (i == 700) {
                    EXPECT_EQ(scalarInt(f.db.handle(), QStringLiteral("SELECT count(*) FROM \"elevi\"")), 701);
                    Table other("other", &f.db);
                    other.setTableName("elevi");
                    other.open();
                    ASSERT_TRUE(other.locate("cod", ids.last(), {}));
                    EXPECT_EQ(other.fieldByName("nume elev").asString(), studentName(700));
                }
                if (i == 900) {
                    t.edit();
                    t.fieldByName("media").setAsFloat(9.75);
                    t.post();
                }
                if (i == 901) t.deleteRecord();
            }
        });
    });
    if (GetParam() == Engine::Postgres) {
        EXPECT_LE(trips, 60);
    }
    for (int i = 1; i < ids.size(); ++i) ASSERT_LT(ids[i - 1], ids[i]);
    Table t("t", &f.db);
    t.setTableName("elevi");
    t.setIndexName("i_nume");
    t.open();
    ASSERT_EQ(t.recordCount(), rows - 1);
    int i = 0;
    for (t.first(); !t.eof(); t.next(), ++i) {
        if (i == 901) ++i;
        ASSERT_EQ(t.fieldByName("nume elev").asString(), studentName(i));
        EXPECT_EQ(t.fieldByName("cod").asInteger(), ids[i]);
        if (i == 900) {
            EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 9.75);
        } else if (i % 3) {
            EXPECT_DOUBLE_EQ(t.fieldByName("media").asFloat(), 5 + i / 1000.0);
        } else {
            EXPECT_TRUE(t.fieldByName("media").isNull()) << i;
        }
    }
    t.close();
    // A rollback: none of the held rows stays, and the next row is stored.
    EXPECT_THROW(f.db.transaction([&] {
        Table n("n", &f.db);
        n.setTableName("elevi");
        n.open();
        const InsertHold held(n);
        for (int k = 0; k < 40; ++k) {
            n.append();
            n.fieldByName("nume elev").setAsString(QStringLiteral("ANULAT"));
            n.post();
        }
        throw DataError(QStringLiteral("anulat"));
    }),
                 DataError);
    EXPECT_EQ(scalarInt(f.db.handle(), QStringLiteral("SELECT count(*) FROM \"elevi\"")), rows - 1);
    t.open();
    t.append();
    t.fieldByName("nume elev").setAsString(QStringLiteral("NOU"));
    t.post();
    EXPECT_GT(t.fieldByName("cod").asInteger(), ids.last());
    EXPECT_EQ(scalarInt(f.db.handle(), QStringLiteral("SELECT count(*) FROM \"elevi\"")), rows);
}

}  // namespace vel::test
