#pragma once
// A data module on a fresh installation, with a main window and windows that
// record what the rules show and call.

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "data/fixture.h"
#include "testutil.h"

namespace vel::test {

class FakeHost : public model::DmHost {
public:
    QHash<QString, QString> status;
    QStringList shown;       // every question and message, in order
    QList<bool> answers;     // scripted answers to the questions, first to last
    QList<int> toolBars;
    int menus = 0;
    bool closed = false;
    int lossNoticed = 0;
    QString edit;  // what editUnderWay answers

    void setStatusText(int bar, int panel, const QString& text) override { status[key(bar, panel)] = text; }
    QString statusText(int bar, int panel) const override { return status.value(key(bar, panel)); }
    void enableToolBar(int n) override { toolBars << n; }
    void enableMenus() override { ++menus; }
    void connectionLostNoticed() override { ++lossNoticed; }
    QString editUnderWay() const override { return edit; }
    void endForLostConnection(const QString& text) override
    {
        shown << "end " + text;
        closed = true;
    }
    bool ask(const QString& text, model::AskKind kind) override
    {
        shown << (kind == model::AskKind::Warning ? "?! " : "? ") + text;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    void inform(const QString& text) override { shown << "i " + text; }
    void warn(const QString& text) override { shown << "! " + text; }
    static QString key(int bar, int panel) { return QString("%1.%2").arg(bar).arg(panel); }
};

class FakeWindow : public model::DmWindow {
public:
    QStringList calls;
    QHash<QString, QString> texts;
    QHash<QString, bool> checked, enabled, visible, tabs;
    bool bulk = false;
    void call(const QString& m) override { calls << m; }
    void setTabEnabled(const QString& c, bool e) override { tabs[c] = e; }
    void setControlEnabled(const QString& c, bool e) override { enabled[c] = e; }
    void setControlVisible(const QString& c, bool v) override { visible[c] = v; }
    QString controlText(const QString& c) const override { return texts.value(c); }
    void setControlText(const QString& c, const QString& t) override { texts[c] = t; }
    bool controlChecked(const QString& c) const override { return checked.value(c); }
    bool flag(const QString&) const override { return bulk; }
};

// Network mode for a test: the databases of a data module bound to an
// installation move onto the test server, each into a schema of its own.
inline void moveToServer(model::Tdm& d, Store& store, QList<data::Database*> which = {})
{
    if (which.isEmpty()) which = {&d.datele2000, &d.diverse, &d.foimatricole, &d.portofoliu};
    for (data::Database* db : which) {
        data::Database local("local");
        local.setFolder(db->folder());
        local.open();
        db->close();
        store.bind(*db, db->name());
        db->open(true);
        db->copyFrom(local);
    }
}

struct DmRulesFixture {
    TempDir dir;
    Store store;
    model::Tdm d;
    FakeHost host;

    explicit DmRulesFixture(data::Engine e = data::Engine::Sqlite) : store(e)
    {
        resetGlobals();
        makeInstallation(dir.path());
        d.bindToInstallation(dir.path(), "2000");
        if (e == data::Engine::Postgres) moveToServer(d, store);
        for (auto* db : {&d.datele2000, &d.diverse, &d.foimatricole, &d.portofoliu}) db->open();
        model::setDmHost(&host);
    }
    ~DmRulesFixture()
    {
        model::setDmHost(nullptr);
        d.closeAll();
        resetGlobals();
    }

    // Rows written straight through work cursors, without any rule.
    qint64 addRow(const QString& table, const QVariantMap& values, data::Database* db = nullptr)
    {
        return appendRow(db ? *db : d.datele2000, table, values);
    }
    int rows(const QString& table, data::Database* db = nullptr)
    {
        data::Table t("w", db ? db : &d.datele2000);
        t.setTableName(table);
        t.open();
        return t.recordCount();
    }

    // Settings written through the open settings records: of "Diverse", or,
    // named with a "bis:" prefix, of "diversebis".
    void set(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        set(std::vector<std::pair<const char*, QVariant>>(values));
    }
    void set(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        for (const auto& [name, v] : values) {
            QString n = QString::fromLatin1(name);
            data::Table& t = n.startsWith("bis:") ? d.t_diversebis : d.t_diverse;
            if (n.startsWith("bis:")) n = n.mid(4);
            t.edit();
            t.fieldByName(n).setValue(v);
            t.post();
        }
    }
    // Fields of an open cursor's current row, posted.
    void setRow(data::Table& t, std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        t.edit();
        for (const auto& [name, v] : values) t.fieldByName(QString::fromUtf8(name)).setValue(v);
        t.post();
    }
};

}  // namespace vel::test
