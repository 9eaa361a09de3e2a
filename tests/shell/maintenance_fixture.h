#pragma once
// An installation with the school year 2021-22 in use, the data module bound
// to it, message boxes scripted and modal windows driven by the test.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "datamodel/dm_fixture.h"
#include "platform/os/paths.h"
#include "platform/ui/form.h"
#include "shell/recuperare.h"
#include "platform/ui/msgbox.h"
#include "shell/maintenance_common.h"
#include "ui/ui_fixture.h"

namespace vel::test {

class Maintenance : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    FakeHost host;
    std::unique_ptr<model::Tdm> d;

    void SetUp() override
    {
        resetGlobals();
        makeInstallation(dir.path());
        folder_program = dir.path();
        calculator_server = true;
        ASSERT_TRUE(os::copyFolder(data("2000"), data("2021-22")));
        d = std::make_unique<model::Tdm>();
        model::dm = d.get();
        model::setDmHost(&host);
        shell::connectData(*d, "2021-22");
        shell::writeSession(*d, "2021-22");
    }
    void TearDown() override
    {
        ui::Form::modalHook = nullptr;
        d->closeAll();
        model::setDmHost(nullptr);
        d.reset();
        settle();
        QDir::setCurrent(startFolder);
        resetGlobals();
    }

    QString data(const QString& relative = {}) const
    {
        return relative.isEmpty() ? dir.file("Data") : dir.file("Data/" + relative);
    }

    // Rows written straight through work cursors, without any rule.
    qint64 addRow(const QString& table, const QVariantMap& values, data::Database* db = nullptr)
    {
        return appendRow(db ? *db : d->datele2000, table, values);
    }
    // One column of every row, in stored order; "a|b" for two columns.
    QStringList column(const QString& table, const QStringList& fields, data::Database* db = nullptr)
    {
        data::Table t("r", db ? db : &d->datele2000);
        t.setTableName(table);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            for (const QString& f : fields) v << t.fieldByName(f).asString();
            out << v.join('|');
        }
        return out;
    }

    // Every file under a folder with its bytes, to compare before and after;
    // the data module's files are closed while it is taken. The start's note
    // that it has looked through every school year is left out: it is the
    // start's own, not the data's.
    QStringList snapshot(const QString& root)
    {
        const QString year = shell::linkedSchoolYear(*d);
        d->closeAll();
        QStringList out;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            if (it.fileName() == shell::kStergeriVerificate) continue;
            QFile f(p);
            QString entry = QDir(root).relativeFilePath(p);
            if (it.fileInfo().isFile() && f.open(QIODevice::ReadOnly))
                entry += "=" + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
            out << entry;
        }
        out.sort();
        shell::connectData(*d, year);
        return out;
    }

    // Drives the next modal window: `user` fills it and presses its buttons.
    void onModal(std::function<void(ui::Form&)> user)
    {
        ui::Form::modalHook = [user](ui::Form& f) { user(f); };
    }
    static void click(ui::Form& f, const char* button)
    {
        auto* b = f.findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    static void choose(ui::Form& f, const QString& item)
    {
        auto* l = f.findChild<QListWidget*>("ListBox1");
        ASSERT_NE(l, nullptr);
        const auto found = l->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        l->setCurrentItem(found.first());
    }
    static QStringList items(ui::Form& f)
    {
        QStringList out;
        auto* l = f.findChild<QListWidget*>("ListBox1");
        for (int i = 0; l && i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
};

}  // namespace vel::test
