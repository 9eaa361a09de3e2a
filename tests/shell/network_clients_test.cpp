// Two client computers on one server: each keeps its own settings in its own
// program folder, and what one posts the other sees after a refresh.

#include "network_fixture.h"

namespace vel::test {

TEST(NetworkClients, TwoClientsKeepTheirOwnSettingsAndSeeEachOthersRows)
{
    VEL_REQUIRE_TEST_SERVER();
    resetGlobals();
    ui::MsgBoxScript boxes;
    TempSchema schema;
    const QString prefix = schema.name() + "_";
    // Dropped on every way out, after the clients below have closed.
    struct Drop {
        QString prefix;
        ~Drop() { dropSchemas(prefix); }
    } drop{schema.name()};

    // The server's data, as the server computer publishes it.
    TempDir serverFolder;
    makeInstallation(serverFolder.path());
    ASSERT_TRUE(QDir().rename(serverFolder.file("Data/2000"), serverFolder.file("Data/2021-22")));
    scrieServerIni(serverFolder.path(), prefix);
    const shell::NetworkServer server = shell::readServerSettings(serverFolder.path(), numeServerTest());
    shell::publishLocalData(server, serverFolder.path());

    TempDir folderA, folderB;
    auto a = std::make_unique<model::Tdm>();
    auto b = std::make_unique<model::Tdm>();
    for (auto [folder, d] : {std::pair{&folderA, a.get()}, std::pair{&folderB, b.get()}}) {
        makeInstallation(folder->path());
        ASSERT_TRUE(QDir(folder->file("Data")).removeRecursively());
        scrieServerIni(folder->path(), prefix);
        ASSERT_TRUE(shell::connectClient(*d, folder->path(), numeServerTest()));
        shell::linkNetworkYear(*d, server, "2021-22");
        d->datele2000.open();
        for (data::Table* t : {&d->t_diverse, &d->t_clase, &d->t_scoli}) t->open();
    }
    EXPECT_EQ(boxes.texts(), QStringList{});

    // Each machine its own settings record.
    for (auto [d, name] : {std::pair{a.get(), "A"}, std::pair{b.get(), "B"}}) {
        d->t_diverse.edit();
        d->t_diverse.fieldByName("nume scoala").setAsString(QString("LICEUL ") + name);
        d->t_diverse.post();
    }
    a->t_diverse.refresh();
    b->t_diverse.refresh();
    EXPECT_EQ(a->t_diverse.fieldByName("nume scoala").asString(), "LICEUL A");
    EXPECT_EQ(b->t_diverse.fieldByName("nume scoala").asString(), "LICEUL B");

    // A class of the school year and a school of the reference lists, posted
    // by one client, reach the other at its next refresh.
    a->t_clase.append();
    a->t_clase.fieldByName("clasa").setAsString("09A");
    a->t_clase.fieldByName("nivel").setAsString("LIC");
    a->t_clase.post();
    b->t_scoli.append();
    b->t_scoli.fieldByName("nume scoala").setAsString("LICEUL VECIN");
    b->t_scoli.post();
    EXPECT_EQ(b->t_clase.recordCount(), 0);
    b->t_clase.refresh();
    a->t_scoli.refresh();
    ASSERT_EQ(b->t_clase.recordCount(), 1);
    EXPECT_EQ(b->t_clase.fieldByName("clasa").asString(), "09A");
    EXPECT_TRUE(a->t_scoli.locate("nume scoala", "LICEUL VECIN"));

    a.reset();
    b.reset();
    resetGlobals();
}

}  // namespace vel::test
