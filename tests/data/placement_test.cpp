// A posted row keeps the cursor's list or is put where the order puts it: the
// list after every change is the one a freshly opened cursor shows, and the
// cursor stands on the row it posted.

#include <gtest/gtest.h>

#include "fixture.h"
#include "platform/data/errors.h"

namespace vel::test {

class PlacementOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(PlacementOn);

using namespace vel::data;

namespace {

// The names a cursor on the same table, order and filter shows when opened now.
QStringList freshNames(SchoolFixture& f, const QString& index, const QString& filter = {})
{
    Table t("fresh", &f.db);
    t.setTableName("elevi");
    t.setIndexName(index);
    if (!filter.isEmpty()) {
        t.setFilter(filter);
        t.setFiltered(true);
    }
    t.open();
    return names(t, "nume elev");
}

// The students by name, with only those the filter lets through.
void openFilteredByName(SchoolFixture& f, const QString& filter)
{
    f.elevi.setIndexName("i_nume");
    f.elevi.setFilter(filter);
    f.elevi.setFiltered(true);
    f.elevi.open();
}

void rename(Table& t, const QString& name)
{
    t.edit();
    if (name.isNull()) t.fieldByName("nume elev").clear();
    else t.fieldByName("nume elev").setAsString(name);
    t.post();
}

}  // namespace

TEST_P(PlacementOn, AWalkThatEditsOtherFieldsVisitsEveryRowOnceInOrder)
{
    SchoolFixture f(GetParam());
    f.seed();
    for (const char* n : {"BALAN RADU", "COSTEA IOANA", "DINU MIHAI", "ENE ELENA"}) f.addStudent(n, 1, 6);
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    const QStringList order = freshNames(f, "i_nume");
    QStringList seen;
    for (f.elevi.first(); !f.elevi.eof(); f.elevi.next()) {
        seen << f.elevi.fieldByName("nume elev").asString();
        f.elevi.edit();
        f.elevi.fieldByName("media").setAsFloat(10);
        f.elevi.post();
    }
    EXPECT_EQ(seen, order);
    f.elevi.setFilter("media = 10");
    f.elevi.setFiltered(true);
    EXPECT_EQ(f.elevi.recordCount(), order.size());
}

TEST_P(PlacementOn, AnEditOfTheOrderFieldMovesThatRowWhereTheOrderPutsIt)
{
    SchoolFixture f(GetParam());
    f.seed();
    for (const char* n : {"BALAN RADU", "COSTEA IOANA", "DINU MIHAI"}) f.addStudent(n, 1, 6);
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    struct Case {
        const char* from;
        QString to;
    } cases[] = {
        {"ANDREI ANA", "ZORILA ANA"},      // to the end
        {"ZORILA ANA", "AANEI ANA"},       // to the start
        {"COSTEA IOANA", "DUMA IOANA"},    // one place on
        {"DUMA IOANA", "dinu mihai"},      // the same name in other case: the row id decides
        {"POPESCU ION", "Şerban Ion"},     // a letter with a diacritic
        {"BALAN RADU", QString()},         // empty: where the engine puts empty values
        {"AANEI ANA", "AANEI ANA"},        // no change at all
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.elevi.locate("nume elev", QString::fromUtf8(c.from))) << c.from;
        rename(f.elevi, c.to);
        const QStringList want = freshNames(f, "i_nume");
        EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), c.to.isNull() ? QString() : c.to) << c.from;
        EXPECT_EQ(f.elevi.recNo(), want.indexOf(c.to.isNull() ? QString() : c.to) + 1) << c.from;
        // The walk goes on from the row's new place.
        const int at = f.elevi.recNo();
        f.elevi.next();
        if (at < want.size()) EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), want[at]) << c.from;
        else EXPECT_TRUE(f.elevi.eof()) << c.from;
        EXPECT_EQ(names(f.elevi, "nume elev"), want) << c.from;
    }
}

// An order of two fields: a row is placed by the first, then the second,
// then its id, and an empty value in either still finds its place.
TEST_P(PlacementOn, AnOrderOfTwoFieldsPlacesARowByBothThenByItsId)
{
    SchoolFixture f(GetParam());
    f.seed();
    for (const char* n : {"BALAN RADU", "COSTEA IOANA", "DINU MIHAI"}) f.addStudent(n, 2, 6);
    f.elevi.setIndexName("i_codclasa_nume");
    f.elevi.open();
    struct Case {
        const char* name;
        QVariant cls;
        QString to;
    } cases[] = {
        {"ZAHARIA DAN", 1, "ZAHARIA DAN"},   // the class alone changes
        {"ANDREI ANA", 2, "ANDREI ANA"},     // to the front of the other class
        {"BALAN RADU", 2, "andrei ana"},     // the same name in other case: the row id decides
        {"COSTEA IOANA", QVariant(), "COSTEA IOANA"},  // no class: where empty values go
        {"DINU MIHAI", 1, QString()},        // no name
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(f.elevi.locate("nume elev", QString::fromUtf8(c.name))) << c.name;
        f.elevi.edit();
        f.elevi.fieldByName("cod clasa").setValue(c.cls);
        f.elevi.fieldByName("nume elev").setValue(c.to.isNull() ? QVariant() : QVariant(c.to));
        f.elevi.post();
        const QStringList want = freshNames(f, "i_codclasa_nume");
        EXPECT_EQ(names(f.elevi, "nume elev"), want) << c.name;
    }
    // Appended rows, one after another, each in its place.
    for (const auto& [n, cls] : {std::pair{"AA", 2}, std::pair{"ZZ", 1}, std::pair{"MM", 2}}) {
        f.elevi.append();
        f.elevi.fieldByName("nume elev").setAsString(n);
        f.elevi.fieldByName("cod clasa").setAsInteger(cls);
        f.elevi.post();
        EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), n);
        EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_codclasa_nume")) << n;
    }
}

TEST_P(PlacementOn, ARowThatLeavesTheFilterOrRangeLeavesTheListAndTheCursorStandsOnTheNext)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.addStudent("BALAN RADU", 1, 9);
    f.addStudent("COSTEA IOANA", 1, 9.75);
    f.elevi.setIndexName("i_nume");
    f.elevi.setFilter("media > 8");
    f.elevi.setFiltered(true);
    f.elevi.open();
    ASSERT_EQ(names(f.elevi, "nume elev"), QStringList({"ANDREI ANA", "BALAN RADU", "COSTEA IOANA", "POPESCU ION"}));
    ASSERT_TRUE(f.elevi.locate("nume elev", "BALAN RADU"));
    f.elevi.edit();
    f.elevi.fieldByName("media").setAsFloat(5);
    f.elevi.post();
    // Shown until the cursor moves, then the row that followed it.
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "BALAN RADU");
    EXPECT_EQ(f.elevi.recordCount(), 3);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "COSTEA IOANA");
    EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_nume", "media > 8"));

    // An edit of a field the filter reads that keeps the row in: it stays.
    ASSERT_TRUE(f.elevi.locate("nume elev", "COSTEA IOANA"));
    f.elevi.edit();
    f.elevi.fieldByName("media").setAsFloat(8.5);
    f.elevi.post();
    EXPECT_EQ(f.elevi.recNo(), 2);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "COSTEA IOANA");

    // A detail's row moved to another master leaves the detail.
    f.elevi.setFiltered(false);
    f.elevi.close();
    f.elevi.setIndexName("i_codclasa_nume");
    f.linkStudentsToClasses();
    f.clase.open();
    f.elevi.open();
    const int before = f.elevi.recordCount();
    ASSERT_TRUE(f.elevi.locate("nume elev", "ANDREI ANA"));
    f.elevi.edit();
    f.elevi.fieldByName("cod clasa").setAsInteger(2);
    f.elevi.post();
    EXPECT_EQ(f.elevi.recordCount(), before - 1);
    EXPECT_FALSE(f.elevi.locate("nume elev", "ANDREI ANA"));
    f.clase.next();
    EXPECT_EQ(names(f.elevi, "nume elev"), QStringList({"ANDREI ANA", "ZAHARIA DAN"}));
}

TEST_P(PlacementOn, InsertedRowsTakeTheirPlaceOrStayOutsideTheFilter)
{
    SchoolFixture f(GetParam());
    f.seed();
    openFilteredByName(f, "media >= 7");
    ASSERT_TRUE(f.elevi.locate("nume elev", "POPESCU ION"));
    struct Case {
        const char* name;
        double media;
        bool shown;
    } cases[] = {{"BALAN RADU", 9, true}, {"AAA", 10, true}, {"ZZZ", 8, true}, {"MARIN", 5, false}};
    for (const Case& c : cases) {
        const QString was = f.elevi.fieldByName("nume elev").asString();
        f.elevi.append();
        f.elevi.fieldByName("nume elev").setAsString(c.name);
        f.elevi.fieldByName("media").setAsFloat(c.media);
        f.elevi.post();
        const QStringList want = freshNames(f, "i_nume", "media >= 7");
        EXPECT_EQ(f.elevi.recordCount(), want.size()) << c.name;
        if (c.shown) {
            EXPECT_EQ(f.elevi.recNo(), want.indexOf(c.name) + 1) << c.name;
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), c.name);
        } else {
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), was) << c.name;
        }
        EXPECT_EQ(names(f.elevi, "nume elev"), want) << c.name;
    }
    // Several rows appended one after another, none moved to: all in order.
    f.elevi.setFiltered(false);
    for (const char* n : {"CC", "BB", "DD"}) {
        f.elevi.append();
        f.elevi.fieldByName("nume elev").setAsString(n);
        f.elevi.post();
    }
    EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_nume"));
}

// Rows appended while their placement is held stand at the end, where a
// look-up by key finds them; once released the list is the cursor's order
// again (rows outside the filter gone) and the cursor stands on the last one.
TEST_P(PlacementOn, RowsAppendedWhileHeldAreOrderedOnceWhenReleased)
{
    SchoolFixture f(GetParam());
    f.seed();
    openFilteredByName(f, "media >= 7");
    const QStringList before = names(f.elevi, "nume elev");
    const QStringList added{"MM", "AA", "LOW", "ZZ", "BB"};
    {
        const AppendPlacementHold held(f.elevi);
        for (const QString& n : added) {
            f.elevi.append();
            f.elevi.fieldByName("nume elev").setAsString(n);
            f.elevi.fieldByName("media").setAsFloat(n == "LOW" ? 5 : 9);
            f.elevi.post();
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), n);
            EXPECT_EQ(f.elevi.recNo(), f.elevi.recordCount()) << qPrintable(n);
        }
        EXPECT_EQ(names(f.elevi, "nume elev"), before + added);
        ASSERT_TRUE(f.elevi.locate("nume elev", "AA"));
        f.elevi.edit();
        f.elevi.fieldByName("media").setAsFloat(10);
        f.elevi.post();
        EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "AA");
        f.elevi.last();
    }
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "BB");
    const QStringList want = freshNames(f, "i_nume", "media >= 7");
    EXPECT_FALSE(want.contains("LOW"));
    EXPECT_EQ(names(f.elevi, "nume elev"), want);
    EXPECT_EQ(f.elevi.recNo(), want.indexOf("BB") + 1);
    // Released, each appended row takes its place at once again.
    f.elevi.append();
    f.elevi.fieldByName("nume elev").setAsString("CC");
    f.elevi.fieldByName("media").setAsFloat(9);
    f.elevi.post();
    EXPECT_EQ(f.elevi.recNo(), freshNames(f, "i_nume", "media >= 7").indexOf("CC") + 1);
}

TEST_P(PlacementOn, BookmarksAndDeletesFindRowsByKeyAfterMoves)
{
    SchoolFixture f(GetParam());
    f.seed();
    for (const char* n : {"BALAN RADU", "COSTEA IOANA", "DINU MIHAI"}) f.addStudent(n, 1, 6);
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    ASSERT_TRUE(f.elevi.locate("nume elev", "COSTEA IOANA"));
    const Bookmark costea = f.elevi.bookmark();
    ASSERT_TRUE(f.elevi.locate("nume elev", "ANDREI ANA"));
    rename(f.elevi, "ZZ ANDREI");  // every row before COSTEA moves up by one
    EXPECT_TRUE(f.elevi.bookmarkValid(costea));
    f.elevi.gotoBookmark(costea);
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "COSTEA IOANA");
    EXPECT_EQ(f.elevi.recNo(), 2);

    ASSERT_TRUE(f.elevi.locate("nume elev", "BALAN RADU"));
    const Bookmark gone = f.elevi.bookmark();
    f.elevi.deleteRecord();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "COSTEA IOANA");
    EXPECT_FALSE(f.elevi.bookmarkValid(gone));
    EXPECT_THROW(f.elevi.gotoBookmark(gone), DataError);
    f.elevi.gotoBookmark(costea);
    EXPECT_EQ(f.elevi.recNo(), 1);
    ASSERT_TRUE(f.elevi.locate("nume elev", "ZZ ANDREI"));
    rename(f.elevi, "CZ ANDREI");  // back between two others
    f.elevi.gotoBookmark(costea);
    EXPECT_EQ(f.elevi.recNo(), 1);
    EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_nume"));
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "COSTEA IOANA");
}

// A long list: rows placed near its top shift every row after them, and the
// list finds its rows by a scan until lookups without changes ask for its
// index again; bookmarks taken before find their rows through both.
TEST_P(PlacementOn, RowsPlacedInALongListKeepEveryBookmarkOnItsRow)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.db.transaction([&] {
        for (int i = 0; i < 150; ++i) f.addStudent(QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')), 1, 6);
    });
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    QList<QPair<QString, Bookmark>> marks;
    for (f.elevi.first(); !f.elevi.eof(); f.elevi.next())
        if (f.elevi.recNo() % 10 == 1) marks.append({f.elevi.fieldByName("nume elev").asString(), f.elevi.bookmark()});
    auto bookmarksHold = [&](const char* when) {
        for (const auto& [name, b] : marks) {
            ASSERT_TRUE(f.elevi.bookmarkValid(b)) << when << ": " << name.toStdString();
            f.elevi.gotoBookmark(b);
            EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), name) << when;
        }
    };
    for (const char* n : {"B1", "A1", "C1", "B2", "A0"}) {  // each shifts the 150 rows
        f.elevi.append();
        f.elevi.fieldByName("nume elev").setAsString(n);
        f.elevi.post();
        const QStringList want = freshNames(f, "i_nume");
        EXPECT_EQ(f.elevi.recNo(), want.indexOf(n) + 1) << n;
    }
    bookmarksHold("after the rows placed at the top");
    ASSERT_TRUE(f.elevi.locate("nume elev", "M100"));
    rename(f.elevi, "M100X");  // moves past no other row
    ASSERT_TRUE(f.elevi.locate("nume elev", "A0"));
    rename(f.elevi, "ZZ");  // from the top to the end: every row moves up
    bookmarksHold("after the moves");
    EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_nume"));
}

TEST_P(PlacementOn, RowsAnotherCursorWroteAreInTheListAfterThisCursorsNextPost)
{
    SchoolFixture f(GetParam());
    f.seed();
    f.elevi.setIndexName("i_nume");
    f.elevi.open();
    f.addStudent("BALAN RADU", 1, 6);  // through a cursor of its own
    ASSERT_TRUE(f.elevi.locate("nume elev", "POPESCU ION"));
    f.elevi.edit();
    f.elevi.fieldByName("media").setAsFloat(10);
    f.elevi.post();
    EXPECT_EQ(f.elevi.fieldByName("nume elev").asString(), "POPESCU ION");
    EXPECT_EQ(names(f.elevi, "nume elev"), freshNames(f, "i_nume"));
}

}  // namespace vel::test
