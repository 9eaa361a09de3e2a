#pragma once
// A data module on a fresh installation with one class and one student, the
// register installed behind the hooks, and the boxes scripted.

#include <QStringList>

#include "datamodel/catalog.h"
#include "datamodel/dm_fixture.h"
#include "platform/ui/msgbox.h"
#include "register/registru.h"

namespace vel::test {

inline const QString kRegCnp = "1850230123456";

struct RegisterFixture : DmRulesFixture {
    ui::MsgBoxScript boxes;
    qint64 cls = 0, student = 0;

    explicit RegisterFixture(data::Engine e = data::Engine::Sqlite, const QString& cnp = kRegCnp) : DmRulesFixture(e)
    {
        reg::installInto();
        reg::registru() = {};
        cls = addRow("clase", {{"clasa", "9A"}, {"nivel", "LIC"}, {"sort", 509}});
        student = addRow("elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"cnp", cnp}});
        d.t_clase.open();
        d.t_elevi.open();
    }
    ~RegisterFixture() { reg::registru() = {}; }

    static data::TableDef grades()
    {
        for (const data::TableDef& t : model::registerTables())
            if (t.name == "0") return t;
        return {};
    }
    static data::TableDef years()
    {
        for (const data::TableDef& t : model::registerTables())
            if (t.name == "0a") return t;
        return {};
    }

    // A grades table made straight in the register, rows as given.
    void makeGrades(const QString& name, const QList<QVariantMap>& rows)
    {
        data::TableDef def = grades();
        def.seedRows = rows;
        d.foimatricole.createTable(def, name);
    }

    // The rows of a table of the register, their fields joined by "|", in
    // the order of `index` (physical order when empty).
    QStringList rowsOf(const QString& table, const QStringList& fields, const QString& index = "i_cod")
    {
        data::Table t("w", &d.foimatricole);
        t.setTableName(table);
        t.setIndexName(index);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList f;
            for (const QString& n : fields) f << t.fieldByName(n).asString();
            out << f.join('|');
        }
        return out;
    }
    // "cod|Disc|AC" of every row in code order.
    QStringList byCode(const QString& name) { return rowsOf(name, {"cod", "Disc", "AC"}); }

    // A field of the school year's row of `table` whose `keyField` is `key`,
    // as stored; "<none>" when there is no such row.
    QVariant recordField(const QString& table, const QString& keyField, const QVariant& key, const QString& field)
    {
        data::Table t("r", &d.datele2000);
        t.setTableName(table);
        t.open();
        if (!t.locate(keyField, key)) return "<none>";
        return t.fieldByName(field).value();
    }

    bool fm()
    {
        d.t_elevi.refresh();
        return d.t_elevi.fieldByName("fm").asBoolean();
    }
};

}  // namespace vel::test
