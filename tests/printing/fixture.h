#pragma once
// The reference database as the program creates it — the two settings
// records with their starting row, the schools and the trades — and the
// students and classes a print command keeps its hands off.

#include "data/fixture.h"
#include "datamodel/catalog.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"

namespace vel::test {

inline data::TableDef referenceTable(const QString& name)
{
    for (const data::TableDef& d : model::referenceListTables())
        if (data::sameName(d.name, name)) return d;
    return {};
}

struct PrintFixture : SchoolFixture {
    TempDir refDir;
    data::Database ref{"diverse"};
    data::Table diverse{"t_diverse"};
    data::Table diversebis{"t_diversebis"};
    data::Table scoli{"t_scoli"};
    data::Table meserii{"t_meserii"};

    PrintFixture()
    {
        ref.setFolder(refDir.path());
        ref.open(true);
        ref.createTable(model::settingsTable());
        ref.createTable(model::documentSettingsTable());
        ref.createTable(referenceTable("scoli"));
        ref.createTable(referenceTable("meserii"));
        for (auto [t, name] : {std::pair{&diverse, "Diverse"}, {&diversebis, "diversebis"}, {&scoli, "scoli"},
                               {&meserii, "meserii"}}) {
            t->setDatabase(&ref);
            t->setTableName(QString::fromLatin1(name));
            t->open();
        }
    }

    // Writes settings of "Diverse" (or, named with a "bis:" prefix, of
    // "diversebis") and posts them.
    void set(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        for (const auto& [name, v] : values) {
            QString n = QString::fromLatin1(name);
            data::Table& t = n.startsWith("bis:") ? diversebis : diverse;
            if (n.startsWith("bis:")) n = n.mid(4);
            t.edit();
            t.fieldByName(n).setValue(v);
            t.post();
        }
    }

    void addSchool(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        scoli.append();
        for (const auto& [name, v] : values) scoli.fieldByName(QString::fromLatin1(name)).setValue(v);
        scoli.post();
    }
};

}  // namespace vel::test
