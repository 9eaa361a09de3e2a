// The student search on a network: every year schema of the server is read
// (never another school's on the same server), and the jump to a student of
// another year binds the program to that year's schema.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "network_fixture.h"
#include "platform/ui/controls.h"
#include "shell/maintenance_common.h"
#include "datamodel/families.h"
#include "students/F_caut_elev.h"
#include "students/membership.h"

namespace vel::test {

class NetworkSearch : public NetworkTest {
protected:
    // The server computer in 2021-22, with 2020-21 beside it, both published
    // by its first network start; a student in each, one in both.
    void SetUp() override
    {
        NetworkTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(os::copyFolder(path("Data/2000"), dir.file("Data/2020-21")));
        chooseYear("2021-22");
        dialogue.then<shell::Tparola>(admin());
        ASSERT_FALSE(run().runEnded());
        shell::installStudents(*w);
        boxes.clear();
        for (const char* an : {"datele2020-21", "datele2021-22"})
            withServer(an, [&](data::Database& db) {
                const qint64 cls = appendRow(db, "clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort4", "l"}});
                appendRow(db, "elevi", {{"nume elev", "ALBU ANA"}, {"cod clasa", cls}, {"cnp", "6050101123456"},
                                        {"sort4", "l"}});
                if (QString::fromLatin1(an).endsWith("2020-21"))
                    appendRow(db, "elevi", {{"nume elev", "O'NEIL ION"}, {"cod clasa", cls}, {"cnp", "5040404123456"}});
                else {
                    cls12A = cls;
                    cls12B = appendRow(db, "clase", {{"clasa", "12B"}, {"nivel", "LIC"}});
                    reserve = appendRow(db, "clase", {{"clasa", "R"}, {"nivel", "REZERVA"}});
                    balan = appendRow(db, "elevi", {{"nume elev", "BALAN ION"}, {"cod clasa", cls12B}});
                }
            });
        // A year of another school on the same server.
        data::Database other("alta");
        other.setServer(server.server, schema->name() + "x_datele2019-20");
        other.open(true);
        other.close();
        cod_document = QStringLiteral("elv");
    }

    qint64 cls12A = 0, cls12B = 0, reserve = 0, balan = 0;

    // A field of a row of the open year's table, read on the server.
    QString onServer(const QString& table, const QString& keyField, qint64 key, const QString& field)
    {
        QString out = "<none>";
        withServer("datele2021-22", [&](data::Database& db) {
            for (const QVariantMap& row : tableRows(db, table))
                if (row.value(keyField).toLongLong() == key) out = row.value(field).toString();
        });
        return out;
    }

    QStringList found(students::Tcaut_elev& s)
    {
        QStringList out;
        for (const students::SearchMatch& m : s.matches()) out << m.year + " " + m.clasa + " " + m.nume;
        return out;
    }
};

TEST_F(NetworkSearch, EveryYearSchemaIsSearchedAndTheJumpBindsTheFoundYear)
{
    dialogue.then<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        s.CheckBox3->click();
        s.Edit3->setText("N");
        s.Button3->click();
        EXPECT_EQ(found(s), (QStringList{"2020-21 12A ALBU ANA", "2020-21 12A O'NEIL ION", "2021-22 12A ALBU ANA",
                                         "2021-22 12B BALAN ION"}));
        // The apostrophe is a letter like any other.
        s.Edit3->setText("O'N");
        s.Button3->click();
        ASSERT_EQ(found(s), QStringList{"2020-21 12A O'NEIL ION"});
        s.nume->setCurrentRow(0);
        s.Button2->click();
    });
    w->runCommand("Tcaut_elev", "Căutare elev");
    settle();
    EXPECT_EQ(dialogue.pending(), 0);
    EXPECT_EQ(boxes.texts(), QStringList{});
    EXPECT_EQ(tdm->datele2000.schema(), prefix + "datele2020-21");
    EXPECT_EQ(shell::linkedSchoolYear(*tdm), "2020-21");
    EXPECT_EQ(w->StatusBar1->panelText(1), "An şcolar curent: 2020-2021");
    EXPECT_EQ(serverColumn("diverse", "Diverse", "sesiune"), QStringList{"2020-21"});
    ASSERT_TRUE(tdm->t_elevi.active());
    EXPECT_EQ(tdm->t_elevi.fieldByName("nume elev").asString(), "O'NEIL ION");
    // The search database let go of the year it read last.
    EXPECT_FALSE(tdm->datele_cauta.isOpen());
}

TEST_F(NetworkSearch, SelectionMovesAndTheReserveClassRunOnTheServer)
{
    const model::DocumentFamily& lic = *model::documentFamily("lic");
    students::selectIntoFamily(*tdm, lic, balan);
    EXPECT_EQ(onServer("elevi", "cod", balan, "sort4"), "l");
    EXPECT_EQ(onServer("clase", "cod", cls12B, "sort4"), "l");
    EXPECT_EQ(onServer("lic", "cod elev", balan, "cod elev"), QString::number(balan));

    students::moveToClass(tdm->datele2000, balan, cls12A);
    EXPECT_EQ(onServer("elevi", "cod", balan, "cod clasa"), QString::number(cls12A));
    EXPECT_EQ(onServer("clase", "cod", cls12B, "sort4"), "-");
    EXPECT_EQ(onServer("clase", "cod", cls12A, "sort4"), "l");

    students::moveToReserve(tdm->datele2000, balan, reserve);
    EXPECT_EQ(onServer("elevi", "cod", balan, "cod clasa"), QString::number(reserve));
    EXPECT_EQ(onServer("elevi", "cod", balan, "sort4"), "-");
    EXPECT_EQ(onServer("lic", "cod elev", balan, "cod elev"), "<none>");
    EXPECT_EQ(onServer("clase", "cod", cls12A, "sort4"), "l");  // ALBU holds it still
}

}  // namespace vel::test
