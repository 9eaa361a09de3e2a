/*
 * Ties a temporary folder, a store for the chosen engine and a data module into one object that
 * tests hold or derive from. Construction has a fixed order: the installation, the binding, the
 * move to the server for Postgres, and opening last. The row writers go through insertRow, whose
 * returned key links a person to a staff row and that row to its level rows. The counting and
 * lookup helpers open table objects of their own instead of moving the module's.
 */
#pragma once
// A fresh installation with its school-year and reference databases open, and
// short ways to put persons, staff rows and level rows into it.

#include <QVariantMap>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "datamodel/dm_fixture.h"
#include "testutil.h"

namespace vel::test {

// The module is declared last so that it is destroyed first, while the folder and the store still
// exist.
struct StaffingFixture {
    TempDir dir;
    Store store;
    model::Tdm d;

    explicit StaffingFixture(data::Engine e = data::Engine::Sqlite) : store(e)
    {
        makeInstallation(dir.path());
        d.bindToInstallation(dir.path(), "2000");
        if (e == data::Engine::Postgres) moveToServer(d, store, {&d.datele2000, &d.diverse});
        d.datele2000.open();
        d.diverse.open();
    }

    static qint64 insertRow(data::Database& db, const QString& table, const QVariantMap& values)
    {
        data::Table t("fixture", &db);
        t.setTableName(table);
        t.open();
        t.append();
        for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
        t.post();
        // The posted row is still the current one, so this is its own key.
        return t.fieldByName("cod").asInteger();
    }

    qint64 person(const QString& statut, const QString& name, const QString& stat1 = "N")
    {
        return insertRow(d.datele2000, "pers",
                         {{"cod statut", statut}, {"name", name}, {"nume", name + " I. ION"}, {"stat1", stat1}});
    }
    qint64 staffRow(const QString& luna, qint64 pers, QVariantMap values = {})
    {
        values.insert("cod pers", pers);
        return insertRow(d.datele2000, "stat1_" + luna, values);
    }
    qint64 levelRow(const QString& luna, qint64 staff, const QString& nivel, QVariantMap values = {})
    {
        values.insert("cod stat1", staff);
        values.insert("nivel", nivel);
        return insertRow(d.datele2000, "stat2_" + luna, values);
    }

    int count(data::Database& db, const QString& table, const QString& filter = {})
    {
        data::Table t("count", &db);
        t.setTableName(table);
        if (!filter.isEmpty()) {
            t.setFilter(filter);
            t.setFiltered(true);
        }
        t.open();
        return t.recordCount();
    }
    int count(const QString& table, const QString& filter = {}) { return count(d.datele2000, table, filter); }

    QString mark(qint64 pers)
    {
        data::Table t("mark", &d.datele2000);
        t.setTableName("pers");
        t.open();
        // The question mark tells a person who is not found from one whose mark is empty.
        return t.locate("cod", pers) ? t.fieldByName("stat1").asString() : QString("?");
    }

    // Every row of a table, in physical order, as maps.
    QList<QVariantMap> rows(data::Database& db, const QString& table)
    {
        return tableRows(db, table);
    }
};

}  // namespace vel::test
