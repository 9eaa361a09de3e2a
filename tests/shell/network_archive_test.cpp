// Archive and restore on a network: the archive holds the server's databases
// in the layout of a single station's, and a restore puts an archive's
// databases on the server in place of the live ones, which stay beside them.

#include <QListWidget>
#include <QTemporaryDir>

#include "network_fixture.h"
#include "platform/os/zip_archive.h"
#include "shell/F_arh.h"
#include "shell/F_dezarhivare.h"

namespace vel::test {

using ui::Answer;

class NetworkArchive : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        if (IsSkipped()) return;
        chooseYear("2021-22");
        dialogue.then<shell::Tparola>(admin());
        ASSERT_FALSE(run().runEnded());
        addClass("09A");
        boxes.clear();
    }

    void addClass(const QString& name)
    {
        data::Table& t = tdm->t_clase;
        if (!t.active()) t.open();
        t.append();
        t.fieldByName("clasa").setAsString(name);
        t.fieldByName("nivel").setAsString("LIC");
        t.post();
    }

    QString archiveNow()
    {
        boxes.answer(Answer::Ok);  // the clients are closed
        dialogue.then<ui::Form>([](ui::Form& f) { f.findChild<QPushButton*>("Button1")->click(); });
        shell::ArhivareClick(*tdm, w.get());
        const QStringList made = QDir(dir.file("Arhive")).entryList({"*.zip"}, QDir::Files);
        return made.size() == 1 ? dir.file("Arhive/" + made.first()) : QString();
    }

    void restore(const QString& zip)
    {
        boxes.answers({Answer::Ok, Answer::Yes});
        dialogue.then<ui::Form>([zip](ui::Form& f) {
            auto* list = f.findChild<QListWidget*>("ListBox1");
            list->setCurrentItem(list->findItems(QFileInfo(zip).fileName(), Qt::MatchExactly).value(0));
            f.findChild<QPushButton*>("Button1")->click();
            f.close();
        });
        shell::DezarhivareClick(*tdm, w.get());
    }
};

TEST_F(NetworkArchive, TheArchiveHoldsTheServersDatabasesAsAFolderOfData)
{
    const QString zip = archiveNow();
    ASSERT_FALSE(zip.isEmpty());
    QTemporaryDir out;
    os::ArchiveOptions o;
    o.masks = {data::Database::fileName()};
    EXPECT_EQ(os::extractArchive(zip, out.path(), o).files, 4);
    for (const char* folder : {"diverse", "Matricol", "Portofoliu", "2021-22"})
        EXPECT_TRUE(QFileInfo::exists(QString(out.path()) + "/" + folder + "/velmora.db")) << folder;
    EXPECT_EQ(localColumn(out.path() + "/2021-22", "clase", "clasa"), QStringList{"09A"});
    // The local copy of the data folder was not what went into it.
    EXPECT_EQ(localColumn(path("Data/2021-22"), "clase", "clasa"), QStringList{});
    EXPECT_TRUE(tdm->datele2000.isOpen());
}

TEST_F(NetworkArchive, ARestorePutsTheArchiveOnTheServerAndKeepsWhatItReplaced)
{
    const QString zip = archiveNow();
    ASSERT_FALSE(zip.isEmpty());
    addClass("10B");
    boxes.clear();

    restore(zip);
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Pentru realizarea corectă a acestei operaţii, închideţi aplicaţia client de pe toate staţiile "
                           "de lucru.\n\nContinuaţi?",
                           "Această operaţie este ireversibilă.\nDatele curente din baza de date vor fi înlocuite cu cele "
                           "din arhivă.\n\nContinuaţi?",
                           "Baza de date a fost restaurată."}));
    EXPECT_EQ(serverColumn("datele2021-22", "clase", "clasa"), QStringList{"09A"});
    EXPECT_EQ(serverColumn("datele2021-22__vechi", "clase", "clasa"), (QStringList{"09A", "10B"}));
    EXPECT_EQ(aliases(), (QStringList{"datele2021-22", "datele2021-22__vechi", "diverse", "diverse__vechi", "matricol",
                                      "matricol__vechi", "portofoliu", "portofoliu__vechi"}));
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    EXPECT_TRUE(tdm->datele2000.isOpen());

    // A second restore: the databases it replaces take the place of the first ones set aside.
    boxes.clear();
    restore(zip);
    EXPECT_EQ(serverColumn("datele2021-22__vechi", "clase", "clasa"), QStringList{"09A"});
    EXPECT_EQ(aliases().size(), 8);
}

}  // namespace vel::test
