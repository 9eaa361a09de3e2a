// A cursor reads a row's values only when one is asked for, and a detail that
// reads its rows ahead for a walk over its master shows, at every master row,
// the list a freshly opened cursor shows: whatever this cursor, another
// cursor or a rollback wrote on the way.

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/data/errors.h"

namespace vel::test {

class ReadAheadOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(ReadAheadOn);

using namespace vel::data;

namespace {

// The names of a class's students, as a cursor opened now shows them.
QStringList freshClass(SchoolFixture& f, qint64 cls)
{
    Table t("fresh", &f.db);
    t.setTableName("elevi");
    t.setIndexName("i_codclasa_nume");
    t.setFilter(QStringLiteral("[cod clasa] = %1").arg(cls));
    t.setFiltered(true);
    t.open();
    return names(t, "nume elev");
}

struct School {
    explicit School(Engine e) : f(e)
    {
        for (const char* c : {"9A", "9B", "9C", "9D"}) f.addClass(c, 9);
        const char* names[] = {"POP ANA", "ENE DAN", "RUS IOAN", "MAN EVA", "DINU AL", "BOB IRA", "CARP ION"};
        for (int i = 0; i < 7; ++i) f.addStudent(names[i], i % 3 + 1, 8);  // class 4 has nobody
        f.clase.open();
        f.linkStudentsToClasses();
        f.elevi.open();
    }
    SchoolFixture f;
};

}  // namespace

// What happens on the way, at the second class of the walk; after it every
// class shows what a fresh cursor shows.
TEST_P(ReadAheadOn, EveryMasterRowShowsItsRowsWhateverWasWrittenOnTheWay)
{
    struct Case {
        const char* what;
        std::function<void(SchoolFixture&)> act;
    } cases[] = {
        {"nothing", [](SchoolFixture&) {}},
        {"an edit that keeps the order",
         [](SchoolFixture& f) {
             f.elevi.edit();
             f.elevi.fieldByName("media").setAsFloat(10);
             f.elevi.post();
         }},
        {"an edit that moves the row within its class",
         [](SchoolFixture& f) {
             f.elevi.edit();
             f.elevi.fieldByName("nume elev").setAsString("ZETA ZOE");
             f.elevi.post();
         }},
        {"an edit that moves the row to a later class",
         [](SchoolFixture& f) {
             f.elevi.edit();
             f.elevi.fieldByName("cod clasa").setAsInteger(3);
             f.elevi.post();
         }},
        {"a row added to this class",
         [](SchoolFixture& f) {
             f.elevi.append();
             f.elevi.fieldByName("nume elev").setAsString("ALBU ION");
             f.elevi.post();
         }},
        {"a row added to a later class through this cursor",
         [](SchoolFixture& f) {
             f.elevi.append();
             f.elevi.fieldByName("nume elev").setAsString("ALBU ION");
             f.elevi.fieldByName("cod clasa").setAsInteger(4);
             f.elevi.post();
         }},
        {"a row deleted",
         [](SchoolFixture& f) { f.elevi.deleteRecord(); }},
        {"another cursor adds a row to a later class",
         [](SchoolFixture& f) { f.addStudent("NOU NICU", 3, 5); }},
        {"a rollback of rows added on the way",
         [](SchoolFixture& f) {
             try {
                 f.db.transaction([&] {
                     f.elevi.append();
                     f.elevi.fieldByName("nume elev").setAsString("ALBU ION");
                     f.elevi.post();
                     throw DataError("oprit");
                 });
             } catch (const DataError&) {
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        School s(GetParam());
        SchoolFixture& f = s.f;
        f.elevi.readAheadRanges(true);
        std::vector<QStringList> seen, fresh;
        for (f.clase.first(); !f.clase.eof(); f.clase.next()) {
            const qint64 cls = f.clase.fieldByName("cod").asInteger();
            if (cls == 2) c.act(f);
            seen.push_back(names(f.elevi, "nume elev"));
            fresh.push_back(freshClass(f, cls));
        }
        f.elevi.readAheadRanges(false);
        EXPECT_EQ(seen, fresh);
        // And on the way back, with nothing read ahead.
        f.clase.first();
        EXPECT_EQ(names(f.elevi, "nume elev"), freshClass(f, 1));
    }
}

// A move reads nothing until a value is asked for: what is asked for then is
// what is stored then. A plain table's counter is its row id; a per-student
// table's rows copied with their counters keep them, and those are read.
TEST_P(ReadAheadOn, ValuesAreThoseStoredWhenAskedFor)
{
    School s(GetParam());
    SchoolFixture& f = s.f;
    Table other("b", &f.db);
    other.setTableName("elevi");
    other.setIndexName("i_nume");
    other.open();
    f.elevi.first();
    ASSERT_TRUE(other.locate(QStringLiteral("nume elev"), f.elevi.fieldByName("nume elev").value()));
    f.elevi.next();
    f.elevi.prior();  // moved, nothing read yet
    other.edit();
    other.fieldByName("media").setAsFloat(9.75);
    other.post();
    EXPECT_DOUBLE_EQ(f.elevi.fieldByName("media").asFloat(), 9.75);
    EXPECT_EQ(f.elevi.fieldByName("cod").asInteger(), other.fieldByName("cod").asInteger());

    f.db.defineKind("note", "\\d{13}", TableBuilder("note").autoInc("cod").str("Disc", 20));
    const auto notes = TableBuilder("note").autoInc("cod").str("Disc", 20);
    f.db.createTable(notes, "1850230123456");
    f.db.createTable(notes, "2850230123456");
    for (const auto& [cnp, disc] : {std::pair{"2850230123456", "Fizica"}, {"1850230123456", "Romana"},
                                    {"1850230123456", "Istorie"}}) {
        Table t("w", &f.db);
        t.setTableName(cnp);
        t.open();
        t.append();
        t.fieldByName("Disc").setAsString(disc);
        t.post();
    }
    f.db.copyTable("1850230123456", "5850230123456");
    Table copy("c", &f.db);
    copy.setTableName("5850230123456");
    copy.open();
    QList<qint64> counters;
    for (copy.first(); !copy.eof(); copy.next()) counters << copy.fieldByName("cod").asInteger();
    EXPECT_EQ(counters, (QList<qint64>{2, 3}));  // their row ids are 4 and 5
}

}  // namespace vel::test
