#pragma once
// A small school of our own: classes and their students, enough to show how
// cursors follow, filter, post and refuse.

#include <memory>

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "testutil.h"

namespace vel::test {

inline data::TableDef classesDef()
{
    return data::TableBuilder("clase")
        .autoInc("cod")
        .str("clasa", 5)
        .smallint("sort")
        .str("sort1", 3).withDefault("-")
        .index("i_sort_clasa", {"sort", "clasa"})
        .unique("cod", {"cod"});
}

inline data::TableDef studentsDef()
{
    return data::TableBuilder("elevi")
        .autoInc("cod")
        .str("nume elev", 20)
        .integer("cod clasa")
        .flt("media", "0.00")
        .boolean("cas")
        .dateTime("datan")
        .str("sort1", 3).withDefault("-")
        .graphic("poza")
        .index("i_codclasa_nume", {"cod clasa", "nume elev"})
        .index("i_nume", {"nume elev"});
}

struct SchoolFixture {
    TempDir dir;
    data::Database db{"datele"};
    data::Table clase{"t_clase"};
    data::Table elevi{"t_elevi"};
    std::unique_ptr<data::DataSource> dsClase;

    SchoolFixture()
    {
        db.setFolder(dir.path());
        db.open(true);
        db.createTable(classesDef());
        db.createTable(studentsDef());
        clase.setDatabase(&db);
        clase.setTableName("clase");
        clase.setIndexName("i_sort_clasa");
        elevi.setDatabase(&db);
        elevi.setTableName("elevi");
        elevi.setIndexName("i_codclasa_nume");
        dsClase = std::make_unique<data::DataSource>(&clase);
    }

    // Classes 9A (sort 9), 10B (sort 10); students by class.
    void seed()
    {
        addClass("9A", 9);
        addClass("10B", 10);
        addStudent("POPESCU ION", 1, 9.5);
        addStudent("ANDREI ANA", 1, 8.25);
        addStudent("ZAHARIA DAN", 2, 7);
    }
    void addClass(const QString& name, int sort)
    {
        data::Table t("w", &db);
        t.setTableName("clase");
        t.open();
        t.append();
        t.fieldByName("clasa").setAsString(name);
        t.fieldByName("sort").setAsInteger(sort);
        t.post();
    }
    void addStudent(const QString& name, int cls, double media)
    {
        data::Table t("w", &db);
        t.setTableName("elevi");
        t.open();
        t.append();
        t.fieldByName("nume elev").setAsString(name);
        t.fieldByName("cod clasa").setAsInteger(cls);
        t.fieldByName("media").setAsFloat(media);
        t.post();
    }
    void linkStudentsToClasses()
    {
        elevi.setMasterSource(dsClase.get());
        elevi.setMasterFields("cod");
    }
};

// Names of the rows a cursor shows, in its order.
inline QStringList names(data::DataSet& ds, const QString& field)
{
    QStringList out;
    const data::Bookmark keep = ds.bookmark();
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) out << ds.fieldByName(field).asString();
    ds.enableControls();
    if (keep.valid() && ds.bookmarkValid(keep)) ds.gotoBookmark(keep);
    return out;
}

}  // namespace vel::test
