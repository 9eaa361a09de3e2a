/*
 * Checks the cursor layer of vel::data from the outside: master and detail links, edit states,
 * events, filters, bookmarks, field conversion, listing, queries and packing. Each test builds its
 * own SchoolFixture from the engine parameter, fills it, opens cursors and compares what they
 * show. Where a detail list is wanted, the students are linked to the classes first, then the
 * master is opened, then the detail, whose range follows the master's row. Second cursors on the
 * same table tell stored rows from what the first cursor holds. Several tests run tables of cases
 * on shared cursors, so reordering the cases changes the expected values.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "fixture.h"
#include "platform/data/errors.h"

namespace vel::test {

class CursorOn : public EngineTest {};
class QueryOn : public EngineTest {};
// Googletest ties TEST_P cases to their suite class, so a new suite class needs an instantiation
// of its own.
VEL_ON_BOTH_ENGINES(CursorOn);
VEL_ON_BOTH_ENGINES(QueryOn);

using namespace vel::data;

TEST_P(CursorOn, DetailFollowsMasterAndFiresAfterScroll)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.linkStudentsToClasses();
    QStringList scrolls;
    // Records the name the detail stands on when the event fires, so both the number of scrolls
    // and the landing row are checked.
    f.elevi.afterScroll = [&](DataSet& ds) { scrolls << ds.fieldByName("nume elev").asString(); };
    f.clase.open();
    f.elevi.open();
    EXPECT_EQ(scrolls, QStringList{"ANDREI ANA"});  // on open

    // The steps run on the same cursors, each starting where the one before left the master. After
    // the third step the master stays on the second class, which is why enabling the source again
    // gives ZAHARIA DAN and not the students of the first class.
    struct Step {
        std::function<void()> move;
        QStringList detail;
        QStringList scrolled;
    } steps[] = {
        {[&] { f.clase.next(); }, {"ZAHARIA DAN"}, {"ZAHARIA DAN"}},
        {[&] { f.clase.first(); }, {"ANDREI ANA", "POPESCU ION"}, {"ANDREI ANA"}},
        {[&] { f.clase.next(); f.clase.next(); }, {"ZAHARIA DAN"}, {"ZAHARIA DAN"}},  // the second Next is at the end
        {[&] { f.dsClase->setEnabled(false); }, {"ANDREI ANA", "POPESCU ION", "ZAHARIA DAN"}, {"ANDREI ANA"}},
        {[&] { f.dsClase->setEnabled(true); }, {"ZAHARIA DAN"}, {"ZAHARIA DAN"}},
        {[&] { f.elevi.setMasterSource(nullptr); }, {"ANDREI ANA", "POPESCU ION", "ZAHARIA DAN"}, {"ANDREI ANA"}},
        {[&] { f.elevi.setMasterSource(f.dsClase.get()); }, {"ZAHARIA DAN"}, {"ZAHARIA DAN"}},
        {[&] { f.clase.close(); }, {"ANDREI ANA", "POPESCU ION", "ZAHARIA DAN"}, {"ANDREI ANA"}},
    };
    for (Step& s : steps) {
        // Cleared before the move and compared before names() reads the detail, so only this move
        // counts: the double next must give one entry, not two.
        scrolls.clear();
        s.move();
        EXPECT_EQ(scrolls, s.scrolled) << &s - steps;
        EXPECT_EQ(names(f.elevi, "nume elev"), s.detail);
    }
}

// An open master without a row gives an empty detail, while a closed or disabled one, as in the
// test above, gives the whole table.
TEST_P(CursorOn, EmptyMasterGivesEmptyDetailAndEditAppendsLinkedRow)
{
    SchoolFixture f(GetParam());
    f.addClass("9A", 9);
    f.linkStudentsToClasses();
    f.clase.open();
    f.elevi.open();
    EXPECT_TRUE(f.elevi.isEmpty());
    f.elevi.edit();  // on an empty detail: a new row of this class
    EXPECT_EQ(f.elevi.state(), State::Insert);
    // The link fills this in: the class added above has cod 1, so the new row carries 1 without
    // anyone setting it.
    EXPECT_EQ(f.elevi.fieldByName("cod clasa").asInteger(), 1);
    EXPECT_EQ(f.elevi.fieldByName("sort1").asString(), "-");
    f.elevi.fieldByName("nume elev").setAsString("NOU");
    f.elevi.post();
    EXPECT_EQ(f.elevi.recordCount(), 1);

    Table other("t", &f.db);
    other.setTableName("clase");
    other.open();
    other.edit();
    other.fieldByName("clasa").setAsString("X");
    other.cancel();
    other.deleteRecord();  // no class left
    // The class was deleted through another cursor, so clase is refreshed to see it. The test
    // deletes no student, yet the detail must turn empty along with its master.
    f.clase.refresh();
    EXPECT_TRUE(f.clase.isEmpty());
    EXPECT_TRUE(f.elevi.isEmpty());
}

// Leaving a row depends on whether a field was set: a changed row is posted, an untouched one is
// dropped without afterPost.
TEST_P(CursorOn, MovingOffPostsModifiedRowAndDropsUntypedInsert)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    int posts = 0;
    f.elevi.afterPost = [&](DataSet&) { ++posts; };

    // The cases share one table, so the row count builds up: 3 until BOB makes it 4 and CIP makes
    // it 5. The post count is reset and belongs to one case alone.
    struct Case {
        const char* what;
        std::function<void()> start, leave;
        int rows, posts;
    } cases[] = {
        {"edit then next", [&] { f.elevi.first(); f.elevi.edit(); f.elevi.fieldByName("media").setAsFloat(10); },
         [&] { f.elevi.next(); }, 3, 1},
        {"untyped insert then first", [&] { f.elevi.append(); }, [&] { f.elevi.first(); }, 3, 0},
        {"untouched edit then last", [&] { f.elevi.edit(); }, [&] { f.elevi.last(); }, 3, 0},
        {"typed insert then refresh", [&] { f.elevi.insert(); f.elevi.fieldByName("nume elev").setAsString("BOB"); },
         [&] { f.elevi.refresh(); }, 4, 1},
        {"typed insert then close", [&] { f.elevi.append(); f.elevi.fieldByName("nume elev").setAsString("CIP"); },
         [&] { f.elevi.close(); f.elevi.open(); }, 5, 1},
    };
    for (Case& c : cases) {
        posts = 0;
        c.start();
        c.leave();
        EXPECT_EQ(f.elevi.state(), State::Browse) << c.what;
        EXPECT_EQ(f.elevi.recordCount(), c.rows) << c.what;
        EXPECT_EQ(posts, c.posts) << c.what;
    }
    // Lower-case text finds the stored ANDREI ANA. That is the row the first case edited, being
    // first in i_nume, and the 10 shows that moving off really wrote it.
    EXPECT_TRUE(f.elevi.locate("nume elev", "andrei ana"));
    EXPECT_EQ(f.elevi.fieldByName("media").asFloat(), 10.0);
}

TEST_P(CursorOn, PostedRowStaysCurrentWhenItsKeyMovesAndDeleteStandsOnNext)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "ANDREI ANA");
    f.elevi.edit();
    // The new name moves the row from first to last in i_nume. The cursor follows the row, so
    // recNo becomes 3; keeping position 1 would show POPESCU ION instead.
    f.elevi.fieldByName("nume elev").setAsString("ZZ ULTIMUL");
    f.elevi.post();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "ZZ ULTIMUL");
    EXPECT_EQ(f.elevi.recNo(), 3);
    // First is now POPESCU ION, and deleting it leaves the cursor on the row that followed,
    // ZAHARIA DAN.
    f.elevi.first();
    f.elevi.deleteRecord();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "ZAHARIA DAN");
    f.elevi.last();
    f.elevi.deleteRecord();  // the last one: the cursor stands on the new last
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "ZAHARIA DAN");
    EXPECT_EQ(f.elevi.recordCount(), 1);
}

TEST_P(CursorOn, EventsRunInOrderAndBeforeHandlersAbortSilently)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.open();
    QStringList log;
    // n is copied into the inner lambda because it is a parameter of rec, gone by the time an
    // event fires; log is held by reference and outlives the calls.
    auto rec = [&](const char* n) { return [&log, n](DataSet&) { log << n; }; };
    f.elevi.beforeInsert = rec("BeforeInsert");
    f.elevi.afterInsert = rec("AfterInsert");
    f.elevi.beforeEdit = rec("BeforeEdit");
    f.elevi.afterPost = rec("AfterPost");
    f.elevi.afterCancel = rec("AfterCancel");
    f.elevi.beforeDelete = rec("BeforeDelete");
    f.elevi.afterDelete = rec("AfterDelete");
    f.elevi.afterScroll = rec("AfterScroll");
    // The rule writes into the row being posted and refuses a nameless one.
    f.elevi.beforePost = [&](DataSet& ds) {
        log << "BeforePost";
        // abortSilently leaves by throwing Abort, so sort1 below is set only for a row with a
        // name, and the exception reaches the caller of post.
        if (ds.fieldByName("nume elev").isNull()) abortSilently();
        ds.fieldByName("sort1").setAsString("b");
    };

    f.elevi.append();
    f.elevi.fieldByName("media").setAsFloat(5);
    EXPECT_THROW(f.elevi.post(), Abort);
    EXPECT_EQ(f.elevi.state(), State::Insert);  // still editable
    f.elevi.fieldByName("nume elev").setAsString("NOU");
    f.elevi.post();
    EXPECT_EQ(f.elevi.fieldByName("sort1").asString(), "b");
    // BeforePost stands twice, for the refused and the accepted post, and AfterPost once. A
    // refused post runs no further event, and the successful one adds no AfterScroll.
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "AfterInsert", "AfterScroll", "BeforePost", "BeforePost", "AfterPost"}));

    log.clear();
    f.elevi.beforeDelete = [&](DataSet&) { log << "BeforeDelete"; abortSilently(); };
    EXPECT_THROW(f.elevi.deleteRecord(), Abort);
    // Three seeded rows and NOU make 4, so the refused delete took nothing.
    EXPECT_EQ(f.elevi.recordCount(), 4);
    f.elevi.beforeDelete = rec("BeforeDelete");
    f.elevi.deleteRecord();
    // The first BeforeDelete belongs to the refused attempt, which goes no further; the other
    // three entries are the delete that went through.
    EXPECT_EQ(log, (QStringList{"BeforeDelete", "BeforeDelete", "AfterDelete", "AfterScroll"}));

    // A handler may post another cursor and reopen its own.
    Table clase("t", &f.db);
    clase.setTableName("clase");
    clase.open();
    // The handler closes and reopens the very cursor whose post is still running, so post must
    // cope with that and end in Browse. The sort1 set here is in clase, not the elevi field that
    // beforePost fills.
    f.elevi.afterPost = [&](DataSet& ds) {
        clase.edit();
        clase.fieldByName("sort1").setAsString("b");
        clase.post();
        ds.close();
        ds.open();
    };
    f.elevi.first();
    f.elevi.edit();
    f.elevi.fieldByName("media").setAsFloat(6);
    f.elevi.post();
    EXPECT_EQ(f.elevi.state(), State::Browse);
    clase.refresh();
    EXPECT_EQ(clase.fieldByName("sort1").asString(), "b");
}

TEST_P(CursorOn, FilterCombinesWithRangeAndBindsItsLiterals)
{
    SchoolFixture f(GetParam());
    f.seed();
    // The apostrophe exercises quoting, as it has to be doubled inside a filter literal. Media 6
    // in class 1 puts the row within the range, outside media > 8 and inside media < 7.
    f.addStudent("O'BRIEN ANA", 1, 6);
    f.linkStudentsToClasses();
    f.clase.open();
    f.elevi.open();
    // The filter must be joined to the class range as one whole. In the case with "or", a missing
    // grouping could let the second half bring in students of other classes.
    struct Case {
        const char* filter;
        QStringList shown;  // in class 9A only
    } cases[] = {
        {"media > 8", {"ANDREI ANA", "POPESCU ION"}},
        {"Media>=8.25 and MEDIA <= 9", {"ANDREI ANA"}},
        {"[nume elev] = 'popescu ion' or media < 7", {"O'BRIEN ANA", "POPESCU ION"}},
        {"\"nume elev\" = 'O''BRIEN ANA'", {"O'BRIEN ANA"}},
        {"not (media > 8)", {"O'BRIEN ANA"}},
        {"sort1 = '-' and media <> 6", {"ANDREI ANA", "POPESCU ION"}},
    };
    // Switched on before the filters are set, so each setFilter acts at once on the open cursor,
    // without reopening it.
    f.elevi.setFiltered(true);
    for (const Case& c : cases) {
        f.elevi.setFilter(c.filter);
        EXPECT_EQ(names(f.elevi, "nume elev"), c.shown) << c.filter;
    }
    f.elevi.setFilter("media > 8");
    EXPECT_EQ(f.elevi.recordCount(), 2);
    f.clase.next();  // the range moves, the filter stays
    EXPECT_EQ(f.elevi.recordCount(), 0);
    f.elevi.setFiltered(false);
    // The second class has one student, whom media > 8 hid: 0 with the filter, 1 without it.
    EXPECT_EQ(f.elevi.recordCount(), 1);

    // A filter that cannot be parsed is an error naming it; the cursor stays usable.
    f.elevi.setFiltered(true);
    // The texts fail for different reasons: a comparison without its right side, an unknown field,
    // a name with a space but no brackets or quotes, text compared with a number, and text that is
    // no expression at all.
    for (const char* bad : {"media >", "necunoscut = 1", "nume elev = 'x'", "media = 'abc'", "x'; DROP TABLE elevi; --"}) {
        try {
            f.elevi.setFilter(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(bad))) << e.what();
        }
    }
    // Unfiltered, this class has one row, so 0 shows that a rejected filter does not open the list
    // to everything.
    EXPECT_EQ(f.elevi.recordCount(), 0);
    EXPECT_TRUE(f.db.tableExists("elevi"));
}

TEST_P(CursorOn, BookmarksSurviveCloseFilterAndMasterMoves)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.linkStudentsToClasses();
    f.clase.open();
    f.elevi.open();
    f.elevi.last();
    const Bookmark b = f.elevi.bookmark();
    f.elevi.close();
    f.elevi.open();
    f.elevi.gotoBookmark(b);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "POPESCU ION");

    // This hides POPESCU ION, the bookmarked row. bookmarkValid then answers false without
    // throwing, and the same bookmark works again once the filter is off.
    f.elevi.setFilter("media < 9");
    f.elevi.setFiltered(true);
    EXPECT_FALSE(f.elevi.bookmarkValid(b));
    f.elevi.setFiltered(false);
    // Moves off the row first, so that gotoBookmark has to bring the cursor back.
    f.elevi.first();
    f.elevi.gotoBookmark(b);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "POPESCU ION");

    f.clase.next();
    // The class shown now does not hold the row, so the jump throws. The bookmark itself is not
    // spoilt: it works again after prior.
    EXPECT_THROW(f.elevi.gotoBookmark(b), DataError);
    f.clase.prior();
    f.elevi.gotoBookmark(b);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "POPESCU ION");
}

TEST_P(CursorOn, FieldsConvertTruncateAndMatchWithoutCase)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.open();
    f.elevi.edit();
    Field& name = f.elevi.fieldByName("NUME ELEV");
    // Comparing addresses shows that both spellings give the same Field object, not two copies
    // that could drift apart.
    EXPECT_EQ(&name, &f.elevi.fieldByName("nume elev"));
    name.setAsString("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(name.asString(), "ABCDEFGHIJKLMNOPQRST");  // cut to 20
    // Empty text makes the field null, and a null reads back as empty text.
    name.setAsString("");
    EXPECT_TRUE(name.isNull());
    EXPECT_EQ(name.asString(), "");

    Field& media = f.elevi.fieldByName("media");
    // Comma and point both work as the decimal mark, and outer spaces are dropped, so " 7.25 "
    // reads back as "7,25". asString keeps the digits needed while displayText pads to two
    // decimals: 10 gives "10" and "10,00". Empty input gives empty text in both.
    struct Num {
        const char* typed;
        QString asString, display;
    } nums[] = {{"9,5", "9,5", "9,50"}, {"10", "10", "10,00"}, {" 7.25 ", "7,25", "7,25"}, {"", "", ""}};
    for (const Num& n : nums) {
        media.setAsString(n.typed);
        EXPECT_EQ(media.asString(), n.asString) << n.typed;
        EXPECT_EQ(media.displayText(), n.display) << n.typed;
    }
    EXPECT_THROW(media.setAsString("nouă"), DataError);

    Field& data = f.elevi.fieldByName("datan");
    data.setAsString("05.06.2007");
    // The day comes first: 05.06.2007 is 5 June, not 6 May.
    EXPECT_EQ(data.asDateTime().date(), QDate(2007, 6, 5));
    EXPECT_EQ(data.asString(), "05.06.2007");
    f.elevi.fieldByName("cas").setAsBoolean(true);
    EXPECT_EQ(f.elevi.fieldByName("cas").asString(), "True");

    TempDir dir;
    QFile pic(dir.file("poza.jpg"));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    // The literal has 9 characters: four escapes, a space and four letters. Length 10 takes in its
    // closing zero as well, so the size check below also shows that a zero byte is kept.
    pic.write(QByteArray("\xFF\xD8\xFF\xE0 jpeg", 10));
    // Closing flushes the bytes to disk; the field loads the file by name and could otherwise find
    // it short.
    pic.close();
    f.elevi.fieldByName("poza").loadFromFile(pic.fileName());
    f.elevi.post();
    f.elevi.refresh();
    EXPECT_EQ(f.elevi.fieldByName("poza").asBytes().size(), 10);
    EXPECT_TRUE(f.elevi.fieldByName("cas").asBoolean());
    f.elevi.edit();
    f.elevi.fieldByName("poza").clear();
    f.elevi.post();
    EXPECT_TRUE(f.elevi.fieldByName("poza").isNull());

    EXPECT_THROW(f.elevi.fieldByName("nu exista"), DataError);
    // The post above ended the edit, and a field can be written only while its row is being edited
    // or inserted.
    EXPECT_THROW(f.elevi.fieldByName("media").setAsFloat(1), DataError);  // not in edit
}

// Opening with listed values gives what listedValues gives once the cursor
// is open (its range, filter and order, bookmarks that find the rows); a
// field the table lacks gives nothing and the cursor opens all the same; a
// write made by a handler of the opening is in them.
TEST_P(CursorOn, OpenedWithListedValuesGivesWhatTheOpenCursorLists)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.addStudent("BALAN RADU", 1, 6);
    f.linkStudentsToClasses();
    f.clase.open();
    ASSERT_TRUE(f.clase.locate("clasa", "9A"));
    // Turns each row into its rowid, name and media, so that whole lists compare at once,
    // bookmarks included. It reads values[0] and values[1], so it needs lists of at least two
    // fields.
    const auto text = [](const std::vector<Table::ListedRow>& rows) {
        QStringList out;
        for (const Table::ListedRow& r : rows)
            out << QStringLiteral("%1 %2 %3").arg(r.mark.rowid).arg(r.values[0].toString()).arg(r.values[1].toDouble());
        return out;
    };
    // given is what openListed returns, false when a field is unknown, wherever it stands in the
    // list. count is the cursor's own row count: 3 in class 9A, and 2 when media > 7 leaves out
    // BALAN RADU with 6.
    struct Case {
        QString filter;
        bool openBefore;
        QStringList fields;
        bool given;
        int count;
    } cases[] = {
        {{}, false, {"nume elev", "MEDIA"}, true, 3},
        {"media > 7", false, {"nume elev", "media"}, true, 2},
        {{}, true, {"nume elev", "media"}, true, 3},
        {{}, false, {"nume elev", "nu exista"}, false, 3},
        {{}, true, {"nu exista", "media"}, false, 3},
    };
    for (const Case& c : cases) {
        const QString label = c.filter + QLatin1Char('/') + c.fields.join(QLatin1Char(','));
        // Each case starts closed, so openListed meets an open cursor only where openBefore asks
        // for it.
        f.elevi.close();
        f.elevi.setFilter(c.filter);
        f.elevi.setFiltered(!c.filter.isEmpty());
        if (c.openBefore) f.elevi.open();
        std::vector<Table::ListedRow> rows;
        EXPECT_EQ(f.elevi.openListed(c.fields, rows), c.given) << qPrintable(label);
        ASSERT_TRUE(f.elevi.active()) << qPrintable(label);
        EXPECT_EQ(f.elevi.recordCount(), c.count) << qPrintable(label);
        if (!c.given) {
            EXPECT_TRUE(rows.empty()) << qPrintable(label);
            continue;
        }
        EXPECT_EQ(int(rows.size()), c.count) << qPrintable(label);
        EXPECT_EQ(text(rows), text(f.elevi.listedValues(c.fields))) << qPrintable(label);
        for (const Table::ListedRow& r : rows) {
            f.elevi.gotoBookmark(r.mark);
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), r.values[0].toString()) << qPrintable(label);
        }
    }
    f.elevi.close();
    f.elevi.setFiltered(false);
    // The handler changes the first row while the cursor is opening. The list therefore has to be
    // read after afterOpen has run, or its front row would still hold the old media instead of 10.
    f.elevi.afterOpen = [](DataSet& ds) {
        ds.edit();
        ds.fieldByName("media").setAsFloat(10);
        ds.post();
    };
    std::vector<Table::ListedRow> rows;
    ASSERT_TRUE(f.elevi.openListed({"nume elev", "media"}, rows));
    ASSERT_EQ(rows.size(), size_t(3));
    EXPECT_DOUBLE_EQ(rows.front().values[1].toDouble(), 10);
    EXPECT_EQ(text(rows), text(f.elevi.listedValues({"nume elev", "media"})));
}

// An insert writes what the row was given (typed, a default, emptied) and
// leaves the rest to the table; one cursor inserting rows set in different
// fields writes each as it was set.
TEST_P(CursorOn, InsertedRowsHoldWhatWasSetAndTheDefaultsOfTheRest)
{
    SchoolFixture f(GetParam());
    f.db.createTable(TableBuilder("note").autoInc("cod").str("disc", 20).flt("nota", "0.00"));
    // Neighbouring rows set different fields and the last sets the same as the first, so an insert
    // that carried over the fields of the row before would show.
    struct Row {
        const char* name;   // nullptr: not set
        QVariant media;     // invalid: not set
        bool clearSort1;    // the default emptied
        QString sort1;      // what the row holds then
    } rows[] = {
        {"POPESCU ION", QVariant(), false, "-"},
        {nullptr, 9.5, false, "-"},
        {"ANDREI ANA", 8.25, true, ""},
        {nullptr, QVariant(), false, "-"},  // nothing set at all
        {"ZAHARIA DAN", QVariant(), false, "-"},
    };
    // Without an index the rows come in stored order, so fresh can be walked in step with the
    // array, and cod, counting from 1 in a table not seeded, equals recNo.
    f.elevi.setIndexName({});
    f.elevi.open();
    for (const Row& r : rows) {
        f.elevi.append();
        if (r.name) f.elevi.fieldByName("nume elev").setAsString(r.name);
        if (r.media.isValid()) f.elevi.fieldByName("media").setAsFloat(r.media.toDouble());
        if (r.clearSort1) f.elevi.fieldByName("sort1").clear();
        // What the form shows before the post: the default where it was left.
        EXPECT_EQ(f.elevi.fieldByName("sort1").asString(), r.sort1);
        EXPECT_EQ(f.elevi.fieldByName("media").isNull(), !r.media.isValid());
        f.elevi.post();
        EXPECT_EQ(f.elevi.fieldByName("sort1").asString(), r.sort1);
    }
    // A separate cursor, so the checks read what was stored and not what f.elevi still holds.
    Table fresh("fresh", &f.db);
    fresh.setTableName("elevi");
    fresh.open();
    ASSERT_EQ(fresh.recordCount(), int(std::size(rows)));
    fresh.first();
    for (const Row& r : rows) {
        const QString label = r.name ? QString::fromLatin1(r.name) : QStringLiteral("row %1").arg(fresh.recNo());
        EXPECT_EQ(fresh.fieldByName("nume elev").asString(), r.name ? QString::fromLatin1(r.name) : QString()) << qPrintable(label);
        EXPECT_EQ(fresh.fieldByName("media").isNull(), !r.media.isValid()) << qPrintable(label);
        if (r.media.isValid()) {
            EXPECT_DOUBLE_EQ(fresh.fieldByName("media").asFloat(), r.media.toDouble());
        }
        EXPECT_EQ(fresh.fieldByName("sort1").asString(), r.sort1) << qPrintable(label);
        // asString gives empty text for a null too, so isNull is what shows that clearing stored a
        // null and did not bring the default back.
        EXPECT_EQ(fresh.fieldByName("sort1").isNull(), r.clearSort1) << qPrintable(label);
        EXPECT_EQ(fresh.fieldByName("cod").asInteger(), fresh.recNo()) << qPrintable(label);
        fresh.next();
    }
    // A table without a default: a row given nothing still gets its counter.
    Table note("note", &f.db);
    note.setTableName("note");
    note.open();
    // A field emptied on purpose and one never touched both end as null. The second row gives the
    // insert no value at all, yet its counter must go from 1 to 2.
    for (const bool emptied : {true, false}) {
        note.append();
        if (emptied) note.fieldByName("nota").clear();
        note.post();
        EXPECT_EQ(note.fieldByName("cod").asInteger(), note.recordCount()) << emptied;
        EXPECT_TRUE(note.fieldByName("nota").isNull()) << emptied;
    }
}

// The fields of a whole list read at once: its rows in its order, within its
// range and filter, each with a bookmark that finds it; the cursor stays.
TEST_P(CursorOn, ListedValuesAreTheListsRowsInItsOrder)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.addStudent("BALAN RADU", 1, 6);
    f.linkStudentsToClasses();
    f.clase.open();
    ASSERT_TRUE(f.clase.locate("clasa", "9A"));
    f.elevi.open();
    struct Case {
        QString filter;
        QStringList names;
    } cases[] = {{{}, {"ANDREI ANA", "BALAN RADU", "POPESCU ION"}}, {"media > 7", {"ANDREI ANA", "POPESCU ION"}}};
    for (const Case& c : cases) {
        f.elevi.setFilter(c.filter);
        f.elevi.setFiltered(!c.filter.isEmpty());
        ASSERT_TRUE(f.elevi.locate("nume elev", "POPESCU ION"));
        // The number depends on the filter: POPESCU ION is record 3 of the class but 2 under media
        // > 7. It has to be compared before the loop below moves the cursor with gotoBookmark.
        const int at = f.elevi.recNo();
        const std::vector<Table::ListedRow> rows = f.elevi.listedValues({"nume elev", "MEDIA"});
        QStringList seen;
        for (const Table::ListedRow& r : rows) seen << r.values[0].toString();
        EXPECT_EQ(seen, c.names) << qPrintable(c.filter);
        EXPECT_EQ(f.elevi.recNo(), at);
        for (const Table::ListedRow& r : rows) {
            f.elevi.gotoBookmark(r.mark);
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), r.values[0].toString());
            EXPECT_DOUBLE_EQ(f.elevi.fieldByName("media").asFloat(), r.values[1].toDouble());
        }
    }
}

TEST_P(CursorOn, SeveralCursorsOnOneTableSeeEachOtherAfterRefresh)
{
    SchoolFixture f(GetParam());
    f.seed();
    Table a("a", &f.db), b("b", &f.db);
    for (Table* t : {&a, &b}) {
        t->setTableName("elevi");
        t->setIndexName("i_nume");
        t->open();
    }
    // b stands on ZAHARIA DAN, record 3. BARBU sorts in ahead of it, so a refresh that kept only
    // the record number would land on POPESCU ION.
    b.last();
    a.append();
    a.fieldByName("nume elev").setAsString("BARBU");
    a.post();
    // Until it is refreshed, b goes on counting the rows it already had.
    EXPECT_EQ(b.recordCount(), 3);
    b.refresh();
    EXPECT_EQ(b.recordCount(), 4);
    EXPECT_EQ(b.fieldByName("nume elev").asString(), "ZAHARIA DAN");  // b kept its row
}

TEST_P(QueryOn, ReadsWithBoundParametersAndRefusesChanges)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.addStudent("Ştefan Ion", 1, 5);
    f.addStudent("Ștefan Ana", 2, 5);
    Query q("q", &f.db);
    q.setSql("SELECT c.clasa, e.\"nume elev\", e.media FROM elevi e JOIN clase c ON c.cod = e.\"cod clasa\" "
             "WHERE e.media >= :m ORDER BY e.\"nume elev\"");
    q.setParam("m", 5);
    q.open();
    EXPECT_EQ(q.recordCount(), 5);
    // The two spellings of the first letter sort as one, so Ana comes before Ion, and both stand
    // between P and Z. Plain code order would put both after ZAHARIA DAN.
    EXPECT_EQ(names(q, "nume elev"),
              (QStringList{"ANDREI ANA", "POPESCU ION", "Ștefan Ana", "Ştefan Ion", "ZAHARIA DAN"}));
    q.first();
    EXPECT_EQ(q.fieldByName("MEDIA").displayText(), "8,25");  // the table's display format
    EXPECT_THROW(q.edit(), DataError);
    // A filter works on a query as well, here on a column from the joined table: ZAHARIA DAN and
    // Ștefan Ana are in 10B.
    q.setFilter("clasa = '10B'");
    q.setFiltered(true);
    EXPECT_EQ(q.recordCount(), 2);
    q.close();

    Query same("q2", &f.db);
    // count(*) gives one row even when nothing matches, so the field can be read in both runs.
    same.setSql("SELECT count(*) AS n FROM elevi WHERE \"nume elev\" = :n");
    same.setParam("n", "ŞTEFAN ION");  // ş and ș, upper and lower: one name
    same.open();
    EXPECT_EQ(same.fieldByName("n").asInteger(), 1);
    same.close();
    // The parameter is changed between close and open, with the SQL left alone. The text is bound
    // as a value, so it is compared as a name, matches no student and leaves the table standing.
    same.setParam("n", "'; DROP TABLE elevi; --");
    same.open();
    EXPECT_EQ(same.fieldByName("n").asInteger(), 0);
    EXPECT_TRUE(f.db.tableExists("elevi"));
}

}  // namespace vel::test

namespace vel::test {

TEST_P(CursorOn, UniqueIndexRefusesDuplicateAndKeepsTheRowEditable)
{
    SchoolFixture f(GetParam());
    f.db.createTable(TableBuilder("User").str("nume", 20).str("pwd", 128).unique("i_nume", {"nume"}));
    Table users("t_user", &f.db);
    // The table was created as "User" and is opened as "user": table names match without case.
    users.setTableName("user");
    users.open();
    users.append();
    users.fieldByName("nume").setAsString("Ana");
    users.post();
    users.append();
    users.fieldByName("nume").setAsString("ANA");  // case-insensitive index: the same name
    try {
        users.post();
        ADD_FAILURE() << "duplicate accepted";
    } catch (const DataError& e) {
        EXPECT_TRUE(e.message().startsWith("Valoare duplicat")) << e.what();
    }
    // A failed post keeps the new row and what was typed in it, so changing the name and posting
    // again is enough.
    EXPECT_EQ(users.state(), State::Insert);
    users.fieldByName("nume").setAsString("Bogdan");
    users.post();
    EXPECT_EQ(users.recordCount(), 2);
}

TEST_P(CursorOn, DataSourceReportsStateAndRecordChanges)
{
    SchoolFixture f(GetParam());
    f.seed();
    DataSource ds(&f.elevi);
    int states = 0, records = 0;
    ds.onStateChange = [&](DataSource&) { ++states; };
    QObject::connect(&ds, &DataSource::recordChanged, [&] { ++records; });
    f.elevi.open();
    f.elevi.next();
    f.elevi.edit();
    f.elevi.cancel();
    EXPECT_EQ(states, 3);   // opened, editing, browsing
    // Opening and cancelling count in both; next adds only a record change and edit only a state
    // change, which makes 3 of each.
    EXPECT_EQ(records, 3);  // opened, moved, cancelled
    ds.setEnabled(false);
    f.elevi.next();
    EXPECT_EQ(records, 4);  // the switch itself is one change; nothing while off
    f.elevi.disableControls();
    ds.setEnabled(true);
    // Reset after the source is switched back on, so that whatever the switch counted is left out
    // and only the walk is measured.
    records = 0;
    f.elevi.first();
    f.elevi.next();
    EXPECT_EQ(records, 0);
    f.elevi.enableControls();
    EXPECT_EQ(records, 1);  // one catch-up for the whole walk
}

TEST_P(CursorOn, CompactKeepsRowsOrderAndBookmarks)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.db.copyTable("elevi", "elevi2");
    Table t("t", &f.db);
    t.setTableName("elevi2");
    t.open();
    t.first();
    t.deleteRecord();
    t.last();
    // Taken after the first row is gone, so there is a gap ahead of this one. If compact
    // renumbered rows, the bookmark would no longer find ZAHARIA DAN.
    const Bookmark b = t.bookmark();
    t.close();
    f.db.compact();
    t.open();
    EXPECT_EQ(names(t, "nume elev"), (QStringList{"ANDREI ANA", "ZAHARIA DAN"}));  // physical order
    t.gotoBookmark(b);
    EXPECT_EQ(t.fieldByName("nume elev").asString(), "ZAHARIA DAN");
}

}  // namespace vel::test

namespace vel::test {

TEST_P(CursorOn, ControlsWriteWhatTheyHoldBeforeARowIsPostedOrLeft)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    DataSource ds(&f.elevi);
    QString typed;  // what an edit box shows but has not written yet
    // Plays the edit box: the source asks for pending text through updateRecord. No field has been
    // set when next is called, so the request must come before the cursor decides whether the row
    // changed, or the edit would be dropped as untouched.
    QObject::connect(&ds, &DataSource::updateRecord, [&] {
        if (!typed.isEmpty()) f.elevi.fieldByName("nume elev").setAsString(typed);
        // Emptied once written, so a later request has nothing to write; setting a field outside
        // an edit throws.
        typed.clear();
    });
    EXPECT_TRUE(f.elevi.canModify());
    f.elevi.edit();
    typed = "AAA";
    f.elevi.next();  // leaving the row posts the typing
    // AAA sorts ahead of the other names in i_nume, so first returns to the edited row.
    f.elevi.first();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "AAA");
    f.elevi.setReadOnly(true);
    EXPECT_FALSE(f.elevi.canModify());
}

}  // namespace vel::test

namespace vel::test {

using namespace vel::data;

// "Rearanjează elevii": the students table packed while the program's own
// cursor on it stays open; refused inside a transaction, where it could
// not run whole.
TEST_P(CursorOn, PackRebuildsOneTableUnderItsOpenCursor)
{
    SchoolFixture f(GetParam());
    f.seed();
    Table t("t", &f.db);
    t.setTableName("elevi");
    t.open();
    const QStringList before = names(t, "nume elev");
    t.first();
    t.deleteRecord();
    t.last();
    const Bookmark b = t.bookmark();
    f.db.packTable("ELEVI");
    t.refresh();
    // mid(1) leaves out the first name, that of the deleted row; the rest must come back in the
    // same order.
    EXPECT_EQ(names(t, "nume elev"), before.mid(1));
    t.gotoBookmark(b);
    EXPECT_EQ(t.fieldByName("nume elev").asString(), before.last());
    f.db.begin();
    EXPECT_THROW(f.db.packTable("elevi"), DataError);
    f.db.rollback();
    // Tried after the rollback, so the open transaction cannot be what makes it throw.
    EXPECT_THROW(f.db.packTable("nu_exista"), DataError);
}

}  // namespace vel::test
