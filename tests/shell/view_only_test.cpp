// A view-only user below the menus: every database of the data module refuses
// every write, the portfolio included, and the restore, the database update
// and the change of school year refuse in their own code before they copy,
// extract or promote anything. Also: the names that become paths or table
// names are checked on the whole text, a line end included.

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "shell/F_act.h"
#include "shell/F_arh.h"
#include "shell/F_dezarhivare.h"
#include "shell/F_schimban.h"
#include "shell/actualizare.h"
#include "shell/maintenance_fixture.h"
#include "shell/sesiune.h"

namespace vel::test {

namespace {
const QString kCnp = "1850230123456";
}

class ViewOnly : public Maintenance {
protected:
    void SetUp() override
    {
        Maintenance::SetUp();
        const qint64 cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}});
        addRow("elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"cnp", kCnp}});
        data::Database note("note"), cap("cap");
        note.setFolder(dir.file("rezerva/matricol"));
        cap.setFolder(dir.file("rezerva/portofoliu"));
        note.open();
        cap.open();
        d->foimatricole.createTableFrom(note, "0", kCnp);
        d->portofoliu.createTableFrom(cap, "0cap2", kCnp + "cap2");
        d->closeAll();
        shell::archiveData(dir.file("Arhive/copie.zip"));
        shell::connectData(*d, "2021-22");
        doar_citire = true;
        shell::readOnlyMode(*d);
        shell::connectData(*d, "2021-22");
    }
};

TEST_F(ViewOnly, EveryDatabaseRefusesEveryWriteThePortfolioIncluded)
{
    const QStringList before = snapshot(data());
    for (data::Database* db : {&d->datele2000, &d->diverse, &d->foimatricole, &d->portofoliu}) {
        SCOPED_TRACE(db->name().toStdString());
        ASSERT_TRUE(db->isOpen());
        EXPECT_TRUE(db->readOnly());
        const QString some = db->tableNames().value(0);
        ASSERT_FALSE(some.isEmpty());
        EXPECT_THROW(db->exec(QStringLiteral("DELETE FROM \"%1\"").arg(db->resolve(some).physical)), data::DataError);
        EXPECT_THROW(db->dropTable(some), data::DataError);
        EXPECT_THROW(db->renameTable(some, "altul"), data::DataError);
        EXPECT_THROW(db->emptyTable(some), data::DataError);
        EXPECT_THROW(db->createTable(db->tableDef(some), "nou"), data::DataError);
        data::Table t("t", db);
        t.setTableName(some);
        t.open();
        EXPECT_THROW(t.append(), data::DataError);
        if (!t.isEmpty()) {
            EXPECT_THROW(t.edit(), data::DataError);
            EXPECT_THROW(t.deleteRecord(), data::DataError);
        }
    }
    // A portfolio chapter and a register through the data module's own cursors.
    EXPECT_THROW(d->portofoliu.dropTable(kCnp + "cap2"), data::DataError);
    d->t_cap2.open();
    EXPECT_THROW(d->t_cap2.append(), data::DataError);
    // The student's delete, cascade and all.
    cod_document = "elv";
    host.answers = {true, true};
    d->t_clase.open();
    d->t_elevi.open();
    ASSERT_TRUE(d->t_elevi.locate("cnp", kCnp));
    EXPECT_THROW(d->t_elevi.deleteRecord(), data::DataError);
    EXPECT_EQ(snapshot(data()), before);
}

// The averages a viewer cannot store leave no marker of work under way
// behind: the refusal comes before anything is written, the marker included.
TEST_F(ViewOnly, WritingAStudentsGradesIsRefusedBeforeTheMarkerOfWorkUnderWay)
{
    const QStringList before = snapshot(data());
    model::GradesRow row;
    row.push_back({"Disc", QStringLiteral("LIMBA ŞI LITERATURA ROMÂNĂ")});
    row.push_back({"An1", "9,45"});
    EXPECT_THROW(d->datele2000.transaction([&] { d->writeGradesWithSchoolYear(kCnp, {row}); }), data::DataError);
    EXPECT_FALSE(QFileInfo::exists(model::deletionMarkerInProgress(data("2021-22"))));
    EXPECT_EQ(snapshot(data()), before);
}

TEST_F(ViewOnly, RestoreUpdateAndChangeOfYearRefuseInTheirOwnCode)
{
    const QStringList before = snapshot(dir.path());
    const QString refusal = shell::refuzDrepturi;
    auto refused = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const data::DataError& e) {
            return e.message() == refusal;
        }
        return false;
    };
    EXPECT_TRUE(refused([&] {
        d->closeAll();
        shell::restoreArchive(dir.file("Arhive/copie.zip"));
    }));
    shell::connectData(*d, "2021-22");
    EXPECT_TRUE(refused([&] { shell::changeSchoolYear(*d, "2022-23"); }));
    EXPECT_TRUE(refused([&] {
        d->closeAll();
        shell::updateDatabases({});
    }));
    shell::connectData(*d, "2021-22");
    boxes.clear();
    EXPECT_FALSE(shell::runDatabaseUpdate(nullptr));
    EXPECT_EQ(boxes.texts(), QStringList{refusal});
    EXPECT_EQ(snapshot(dir.path()), before);
    EXPECT_TRUE(d->datele2000.isOpen());
}

TEST(AnchoredNames, ALineEndAfterANameIsNoPartOfIt)
{
    struct Case {
        const char* what;
        std::function<bool(const QString&)> check;
        QString good;
    } cases[] = {
        {"a CNP naming tables", model::isCnpShape, "1850230123456"},
        {"a school-year folder", shell::EsteFolderAnScolar, "2021-22"},
        {"a school year of the settings", shell::validSchoolYear, "2021-22"},
        {"an update kit", shell::isKitName, "act_6_12.exe"},
        {"a table made at run time", data::Database::isValidTableName, "elevi 2021"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.check(c.good));
        EXPECT_FALSE(c.check(c.good + "\n"));
        EXPECT_FALSE(c.check(c.good + "\r\n"));
        EXPECT_FALSE(c.check("\n" + c.good));
    }
}

}  // namespace vel::test
