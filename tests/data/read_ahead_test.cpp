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

// Seven students read ahead whole; with `crowded`, more than twice as many
// students as classes, looked up class by class.
struct School {
    explicit School(Engine e, bool crowded = false) : f(e)
    {
        for (const char* c : {"9A", "9B", "9C", "9D"}) f.addClass(c, 9);
        const char* names[] = {"POP ANA", "ENE DAN", "RUS IOAN", "MAN EVA", "DINU AL", "BOB IRA", "CARP ION",
                               "LUP RAUL", "VOD ILIE", "TOMA GIL", "SAVA LIA"};
        for (int i = 0; i < (crowded ? 11 : 7); ++i) f.addStudent(names[i], i % 3 + 1, 8);  // class 4 has nobody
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
        {"a class added to the walked list, before the later ones",
         [](SchoolFixture& f) {
             const Bookmark here = f.clase.bookmark();
             f.clase.append();
             f.clase.fieldByName("clasa").setAsString("9BB");
             f.clase.fieldByName("sort").setAsInteger(9);
             f.clase.post();
             f.clase.gotoBookmark(here);
         }},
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
    for (const bool crowded : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(crowded ? "looked up by class" : "read whole");
        School s(GetParam(), crowded);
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

namespace vel::test {

namespace {

// Every field of the row with the key `cod`, as a cursor opened now reads it.
QVariantList storedRow(SchoolFixture& f, qint64 cod)
{
    Table t("fresh", &f.db);
    t.setTableName("elevi");
    t.open();
    EXPECT_TRUE(t.locate(QStringLiteral("cod"), cod));
    QVariantList out;
    for (int i = 0; i < t.fieldCount(); ++i) out << t.field(i).value();
    return out;
}

}  // namespace

// A walk that reads a few fields of each row reads only those, and a field it
// did not read before is read when asked for: whatever it asks for is what is
// stored, written by another cursor on the way or not.
TEST_P(ReadAheadOn, AWalkReadsWhatItAsksForAsStored)
{
    School s(GetParam());
    SchoolFixture& f = s.f;
    Table other("b", &f.db);
    other.setTableName("elevi");
    other.open();
    const QStringList some{"media"}, more{"media", "nume elev", "cas"};
    int row = 0;
    for (f.elevi.first(); !f.elevi.eof(); f.elevi.next(), ++row) {
        const qint64 cod = f.elevi.fieldByName("cod").asInteger();
        // The same few fields for the first rows, then others, then all.
        const QStringList asked = row < 3 ? some : row < 5 ? more : f.elevi.fieldNames();
        if (row % 2 == 1) {  // another cursor writes the row before it is read
            ASSERT_TRUE(other.locate(QStringLiteral("cod"), cod));
            other.edit();
            other.fieldByName("media").setAsFloat(row + 0.5);
            other.fieldByName("cas").setAsBoolean(true);
            other.post();
        }
        const QVariantList stored = storedRow(f, cod);
        for (const QString& name : asked)
            EXPECT_EQ(f.elevi.fieldByName(name).value(), stored[f.elevi.fieldByName(name).index()])
                << "row " << row << ", field " << qPrintable(name);
        // Then a field not asked for yet.
        EXPECT_EQ(f.elevi.fieldByName("datan").value(), stored[f.elevi.fieldByName("datan").index()]) << "row " << row;
    }
}

// An edit that writes fields it never read stores those and leaves the rest as
// stored; the values read after it, and after a Cancel, are the stored ones.
TEST_P(ReadAheadOn, AnEditWritesWhatItWroteAndKeepsTheRest)
{
    School s(GetParam());
    SchoolFixture& f = s.f;
    std::vector<qint64> cods;
    std::vector<QVariantList> before;
    for (f.elevi.first(); !f.elevi.eof(); f.elevi.next()) {
        cods.push_back(f.elevi.fieldByName("cod").asInteger());
        before.push_back(storedRow(f, cods.back()));
    }
    const int media = f.elevi.fieldByName("media").index(), name = f.elevi.fieldByName("nume elev").index();

    struct Case {
        const char* what;
        bool readFirst;  // a field read before the write
        bool readAfter;  // a field read after the write, before the end
        bool cancel;
    } cases[] = {
        {"written only, posted", false, false, false},
        {"read, written, posted", true, false, false},
        {"written, read, posted", false, true, false},
        {"written only, cancelled", false, false, true},
        {"written, read, cancelled", false, true, true},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double value = 5 + k++;
        size_t i = 0;
        for (f.elevi.first(); !f.elevi.eof(); f.elevi.next(), ++i) {
            f.elevi.edit();
            if (c.readFirst) {
                EXPECT_EQ(f.elevi.field(name).value(), before[i][name]);
            }
            f.elevi.field(media).setAsFloat(value);
            if (c.readAfter) {
                EXPECT_EQ(f.elevi.field(name).value(), before[i][name]);
                EXPECT_DOUBLE_EQ(f.elevi.field(media).asFloat(), value);
            }
            if (c.cancel) f.elevi.cancel();
            else f.elevi.post();
            // What the cursor shows now is what is stored.
            const QVariantList stored = storedRow(f, cods[i]);
            for (int j = 0; j < f.elevi.fieldCount(); ++j)
                EXPECT_EQ(f.elevi.field(j).value(), stored[j]) << "field " << qPrintable(f.elevi.field(j).name());
            QVariantList expected = before[i];
            if (!c.cancel) expected[media] = stored[media];
            EXPECT_EQ(stored, expected);
            if (!c.cancel) {
                EXPECT_DOUBLE_EQ(stored[media].toDouble(), value);
            }
        }
        for (size_t j = 0; j < cods.size(); ++j) before[j] = storedRow(f, cods[j]);
    }
}

}  // namespace vel::test
