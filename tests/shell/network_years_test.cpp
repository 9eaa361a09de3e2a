// School years on a network: the list is the server's, switching binds the
// year's schema, deleting drops it (on the server computer only), and the
// change of school year makes the new year as a promoted copy on the server.

#include <QLineEdit>
#include <QListWidget>

#include "network_fixture.h"
#include "platform/ui/controls.h"
#include "shell/F_anscolar.h"
#include "shell/F_schimban.h"
#include "shell/maintenance_common.h"

namespace vel::test {

using ui::Answer;

namespace {

QStringList items(shell::Tanscolar& f)
{
    QStringList out;
    for (int i = 0; i < f.ListBox1->count(); ++i) out << f.ListBox1->item(i)->text();
    return out;
}

void choose(shell::Tanscolar& f, const QString& an)
{
    const auto found = f.ListBox1->findItems(an, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << an.toStdString();
    f.ListBox1->setCurrentItem(found.first());
}

}  // namespace

class NetworkYears : public NetworkTest {
protected:
    // The server computer in 2021-22, with 2020-21 beside it, both published
    // by its first network start.
    void SetUp() override
    {
        NetworkTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(os::copyFolder(path("Data/2000"), dir.file("Data/2020-21")));
        data::Database old("an");
        old.setFolder(dir.file("Data/2020-21"));
        old.open();
        appendRow(old, "clase", {{"clasa", "09A"}, {"nivel", "LIC"}, {"sort", 509}, {"sort4", "l"}});
        old.close();
        chooseYear("2021-22");
        dialogue.then<shell::Tparola>(admin());
        ASSERT_FALSE(run().runEnded());
        boxes.clear();
    }

    // The year list as the window shows it, then what the user does in it.
    QStringList inTheList(const std::function<void(shell::Tanscolar&)>& user)
    {
        QStringList shown;
        dialogue.then<shell::Tanscolar>([&](shell::Tanscolar& f) {
            shown = items(f);
            user(f);
        });
        shell::Anscolar1Click(*tdm, w.get());
        return shown;
    }
};

TEST_F(NetworkYears, TheListIsTheServersAndSwitchingBindsTheYearsSchema)
{
    // A year of another school on the same server is not ours (dropped with
    // the test's own schemas).
    data::Database other("alta");
    other.setServer(server.server, schema->name() + "x_datele2019-20");
    other.open(true);
    other.close();

    EXPECT_EQ(aliases(), (QStringList{"datele2020-21", "datele2021-22", "diverse", "matricol", "portofoliu"}));
    const QStringList listed = inTheList([](shell::Tanscolar& f) {
        choose(f, "2020-21");
        f.OKBtn->click();
    });
    EXPECT_EQ(listed, (QStringList{"2020-21", "2021-22"}));
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2020-21");
    EXPECT_TRUE(tdm->datele2000.isOpen());
    EXPECT_EQ(shell::linkedSchoolYear(*tdm), "2020-21");
    EXPECT_EQ(serverColumn("diverse", "Diverse", "sesiune"), QStringList{"2020-21"});
    EXPECT_EQ(w->StatusBar1->panelText(1), "An şcolar curent: 2020-2021");
    tdm->t_clase.open();
    EXPECT_TRUE(tdm->t_clase.locate("clasa", "09A"));
}

TEST_F(NetworkYears, DeletingAYearDropsItsSchemaButNeverTheCurrentOne)
{
    boxes.answer(Answer::Yes);
    QStringList after;
    inTheList([&](shell::Tanscolar& f) {
        choose(f, "2021-22");
        f.Button1->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Anul scolar curent nu poate fi sters."});
        choose(f, "2020-21");
        f.Button1->click();
        after = items(f);
        f.CancelBtn->click();
    });
    EXPECT_EQ(boxes.texts(), (QStringList{"Anul scolar curent nu poate fi sters.",
                                          "Anul scolar 2020-2021 va fi sters din baza de date.\n\nContinuati?"}));
    EXPECT_EQ(after, QStringList{"2021-22"});
    EXPECT_EQ(aliases(), (QStringList{"datele2021-22", "diverse", "matricol", "portofoliu"}));
    // The server's list decides; the local folder of the year is no database of the network.
    EXPECT_TRUE(QFileInfo::exists(dir.file("Data/2020-21")));
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
}

TEST_F(NetworkYears, TheChangeOfYearMakesAPromotedCopyOnTheServer)
{
    // Back to 2020-21, and 2021-22 gone from the server: the change makes it
    // again from 2020-21, whatever the local folder holds.
    boxes.answer(Answer::Yes);
    inTheList([](shell::Tanscolar& f) {
        choose(f, "2020-21");
        f.OKBtn->click();
    });
    shell::deleteYearOnServer(server, "2021-22");
    boxes.clear();

    boxes.answer(Answer::Yes);
    QString proposed;
    dialogue.then<shell::Tschimban>([&](shell::Tschimban& f) {
        proposed = f.Edit1->text() + " - " + f.Edit2->text();
        f.OKBtn->click();
    });
    shell::Schimbareanscolar1Click(*tdm, w.get());
    EXPECT_EQ(proposed, "2021 - 2022");
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Această operaţie se execută o singură dată\nla începutul fiecărui an şcolar.\n\nContinuaţi?",
                           "S-a schimbat anul şcolar.\nElevii au fost promovaţi în anul şcolar curent.\nDupă ce arhivaţi "
                           "baza de date ÎNCHIDEŢI ŞI REDESCHIDEŢI APLICAŢIA ŞI SERVERUL."}));
    EXPECT_EQ(aliases(), (QStringList{"datele2020-21", "datele2021-22", "diverse", "matricol", "portofoliu"}));
    EXPECT_EQ(serverColumn("datele2021-22", "clase", "clasa"), QStringList{"10A"});
    EXPECT_EQ(serverColumn("datele2021-22", "clase", "sort4"), QStringList{"-"});
    EXPECT_EQ(serverColumn("datele2020-21", "clase", "clasa"), QStringList{"09A"});
    EXPECT_EQ(serverColumn("diverse", "Diverse", "sesiune"), QStringList{"2021-22"});
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2021-22");
    EXPECT_TRUE(tdm->datele2000.isOpen());
    EXPECT_EQ(localColumn(dir.file("Data/2021-22"), "clase", "clasa"), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(dir.file("server.scr")));

    // A year that is there already: only the switch.
    boxes.clear();
    boxes.answer(Answer::Yes);
    dialogue.then<shell::Tschimban>([&](shell::Tschimban& f) {
        f.Edit1->setText("2020");
        f.Edit1Exit();
        f.OKBtn->click();
    });
    shell::Schimbareanscolar1Click(*tdm, w.get());
    EXPECT_EQ(boxes.texts().value(1), "Anul 2020-21 exista deja.");
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2020-21");
    EXPECT_EQ(serverColumn("datele2020-21", "clase", "clasa"), QStringList{"09A"});
}

TEST_F(NetworkYears, AClientListsTheServersYearsButChangesNone)
{
    calculator_server = false;
    EXPECT_EQ(shell::aniScolari(), (QStringList{"2020-21", "2021-22"}));
    EXPECT_FALSE(shell::deleteSchoolYear(*tdm, "2020-21", w.get()));
    shell::Schimbareanscolar1Click(*tdm, w.get());
    EXPECT_EQ(boxes.texts(), (QStringList{shell::refuzDoarServerRetea, shell::refuzDoarServerRetea}));
    EXPECT_EQ(aliases(), (QStringList{"datele2020-21", "datele2021-22", "diverse", "matricol", "portofoliu"}));
}

}  // namespace vel::test
