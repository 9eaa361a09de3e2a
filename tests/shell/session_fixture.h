#pragma once
// A fresh installation root as the program folder, a data module, and a main
// window whose session start is the program's own; the modal windows of the
// session are driven by scripted steps, the message boxes by a script.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/msgbox.h"
#include "shell/F_init.h"
#include "shell/F_main.h"
#include "shell/F_parola.h"
#include "shell/parole.h"
#include "shell/sesiune.h"
#include "shell/wiring.h"
#include "testutil.h"
#include "ui/ui_fixture.h"

namespace vel::test {

// Each modal window of the program takes the next step; a window left without
// a step is cancelled (the run is headless). The names of the windows shown
// are kept in order.
class Dialogue {
public:
    Dialogue()
    {
        ui::Form::modalHook = [this](ui::Form& f) {
            shown << f.objectName();
            if (!steps_.isEmpty()) steps_.takeFirst()(f);
        };
    }
    ~Dialogue() { ui::Form::modalHook = nullptr; }

    template <class T>
    Dialogue& then(std::function<void(T&)> step)
    {
        steps_ << [step](ui::Form& f) {
            auto* t = qobject_cast<T*>(&f);
            ASSERT_NE(t, nullptr) << "unexpected window " << f.objectName().toStdString();
            step(*t);
        };
        return *this;
    }
    int pending() const { return int(steps_.size()); }

    QStringList shown;

private:
    QList<std::function<void(ui::Form&)>> steps_;
};

class SessionTest : public ::testing::Test {
public:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    Dialogue dialogue;
    std::unique_ptr<model::Tdm> tdm;
    std::unique_ptr<shell::Tmain> w;

    void SetUp() override
    {
        resetMainUnitState();
        shell::resetSessionSeams();
        shell::setAdministratorLoggedIn(false);
        // Hashing at the lowest work factors: the stored form is the same kind.
        shell::setPasswordCost({1, 8192});
        makeInstallation(dir.path());
        QDir::setCurrent(dir.path());
        tdm = std::make_unique<model::Tdm>();
        model::dm = tdm.get();
    }

    void TearDown() override
    {
        w.reset();
        settle();
        model::setDmHost(nullptr);
        tdm.reset();
        ui::Application::instance()->setWheelToKeys(false);
        QDir::setCurrent(startFolder);
        resetMainUnitState();
        shell::resetSessionSeams();
        shell::setAdministratorLoggedIn(false);
        shell::setPasswordCost(shell::defaultPasswordCost());
    }

    // The main window of a run with the program's session start, shown and
    // activated once.
    shell::Tmain& start()
    {
        w = std::make_unique<shell::Tmain>();
        shell::installDataModule(*w);
        shell::installSession(*w);
        w->show();
        settle();
        return *w;
    }

    // The program with every part installed, started on the fresh
    // installation as a secretary goes through its first run: the first
    // school year offered, confirmed, then the administrator's login with the
    // empty password of a new installation. False when the run ended.
    bool startWholeProgram()
    {
        boxes.answers({ui::Answer::Yes});
        dialogue
            .then<shell::Tinit>([](shell::Tinit& f) {
                f.ComboBox1->setCurrentIndex(0);
                f.OKBtn->click();
            })
            .then<shell::Tparola>([](shell::Tparola& p) {
                p.user->setText("admin");
                p.pwd->setText("");
                p.OKBtn->click();
            });
        w = std::make_unique<shell::Tmain>();
        shell::installAll(*w);
        if (!w->showAfterSession()) return false;
        settle();
        return !w->runEnded();
    }

    // Ends the run in progress and sets up a new data module, as a later
    // start of the program on the same installation finds things.
    void resetForRun()
    {
        w.reset();
        settle();
        model::setDmHost(nullptr);
        tdm = std::make_unique<model::Tdm>();
        model::dm = tdm.get();
        resetMainUnitState();
        shell::setAdministratorLoggedIn(false);
        QDir::setCurrent(dir.path());
    }
    // A later run of the program on the same installation.
    shell::Tmain& restart()
    {
        resetForRun();
        return start();
    }

    QString path(const QString& relative) const { return os::resolveCaseInsensitive(dir.path(), relative); }
    bool folderExists(const QString& relative) const { return os::folderExistsCi(dir.path(), relative); }

    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(dir.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray readFile(const QString& name)
    {
        QFile f(dir.file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // --- The reference database, read and written without the program -----

    template <class Fn>
    void withReference(Fn fn)
    {
        data::Database db(QStringLiteral("direct"));
        db.setFolder(path(QStringLiteral("Data/diverse")));
        db.open();
        fn(db);
        db.close();
    }

    void setSettings(const QVariantMap& fields)
    {
        withReference([&](data::Database& db) {
            data::Table t(QStringLiteral("s"), &db);
            t.setTableName(QStringLiteral("Diverse"));
            t.open();
            t.edit();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                t.fieldByName(it.key()).setAsString(it.value().toString());
            t.post();
        });
    }
    QString setting(const QString& field)
    {
        QString v;
        withReference([&](data::Database& db) {
            data::Table t(QStringLiteral("s"), &db);
            t.setTableName(QStringLiteral("Diverse"));
            t.open();
            v = t.fieldByName(field).asString();
        });
        return v;
    }

    void addUser(const QString& name, const QString& storedPwd, const QString& readonly)
    {
        withReference([&](data::Database& db) {
            data::Table t(QStringLiteral("u"), &db);
            t.setTableName(QStringLiteral("User"));
            t.open();
            t.append();
            t.fieldByName(QStringLiteral("user")).setAsString(name);
            t.fieldByName(QStringLiteral("pwd")).setAsString(storedPwd);
            t.fieldByName(QStringLiteral("readonly")).setAsString(readonly);
            t.post();
        });
    }
    QString userPwd(const QString& name)
    {
        QString v;
        withReference([&](data::Database& db) {
            data::Table t(QStringLiteral("u"), &db);
            t.setTableName(QStringLiteral("User"));
            t.open();
            for (t.first(); !t.eof(); t.next())
                if (t.fieldByName(QStringLiteral("user")).asString() == name)
                    v = t.fieldByName(QStringLiteral("pwd")).asString();
        });
        return v;
    }

    // An installation past its first run: the year chosen and its folder in place.
    void chooseYear(const QString& an)
    {
        setSettings({{QStringLiteral("sesiune"), an}});
        ASSERT_TRUE(QDir().rename(path(QStringLiteral("Data/2000")), path(QStringLiteral("Data")) + QLatin1Char('/') + an));
    }
};

}  // namespace vel::test
