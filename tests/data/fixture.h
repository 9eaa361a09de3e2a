#pragma once
// A small school of our own: classes and their students, enough to show how
// cursors follow, filter, post and refuse.

#include <gtest/gtest.h>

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

// Where a test's databases live: folders of a temporary directory on the file
// engine, schemas of the test server on the server engine.
struct Store {
    explicit Store(data::Engine e = data::Engine::Sqlite) : engine(e) {}
    ~Store()
    {
        for (const QString& s : schemas) try {
                data::postgresDropSchema(schema.server(), s);
            } catch (...) {
            }
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Binds a database to its place: the store's own, or a named one beside it.
    void bind(data::Database& db, const QString& place = {})
    {
        if (engine == data::Engine::Sqlite) {
            db.setFolder(place.isEmpty() ? dir.path() : dir.file(place));
            return;
        }
        QString name = schema.name();
        if (!place.isEmpty()) name += QLatin1Char('_') + QString::number(qHash(place), 16);
        if (!schemas.contains(name)) schemas << name;
        db.setServer(schema.server(), name);
    }

    data::Engine engine;
    TempDir dir;
    TempSchema schema;
    QStringList schemas;
};

// Tests of the data-set layer run on both engines from one source.
class EngineTest : public ::testing::TestWithParam<data::Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == data::Engine::Postgres && !testServer()) GTEST_SKIP() << "VELMORA_TEST_PG not set";
    }
};

inline std::string engineName(const ::testing::TestParamInfo<data::Engine>& info)
{
    return info.param == data::Engine::Sqlite ? "Sqlite" : "Postgres";
}

#define VEL_ON_BOTH_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(data::Engine::Sqlite, data::Engine::Postgres), \
                             engineName)

struct SchoolFixture {
    Store store;
    data::Database db{"datele"};
    data::Table clase{"t_clase"};
    data::Table elevi{"t_elevi"};
    std::unique_ptr<data::DataSource> dsClase;

    explicit SchoolFixture(data::Engine e = data::Engine::Sqlite) : store(e)
    {
        store.bind(db);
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
