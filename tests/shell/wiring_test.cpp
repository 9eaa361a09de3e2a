#include <gtest/gtest.h>

#include <QAction>
#include <QDir>

#include "datamodel/M_dm.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "printing/dispatch.h"
#include "shell/F_main.h"
#include "shell/wiring.h"
#include "testutil.h"
#include "without_fill.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using namespace vel::shell;

// The main window with the data module of a fresh installation behind it.
class Wired : public ::testing::Test {
protected:
    TempDir dir;
    QString startFolder = QDir::currentPath();
    ui::MsgBoxScript boxes;
    std::unique_ptr<Tmain> w;

    void SetUp() override
    {
        resetMainUnitState();
        makeInstallation(dir.path());
        folder_program = dir.path();
        w = std::make_unique<Tmain>();
        installDataModule(*w);
        installPrinting(*w);
        model::dm->bindToInstallation(dir.path(), "2000");
        for (auto* db : {&model::dm->datele2000, &model::dm->diverse}) db->open();
        w->show();
        settle();
    }
    void TearDown() override
    {
        model::dm->closeAll();
        w.reset();
        settle();
        QDir::setCurrent(startFolder);
        resetMainUnitState();
    }
};

TEST_F(Wired, TheDataModuleWritesIntoTheMainWindowsStatusBars)
{
    data::Table add("w", &model::dm->datele2000);
    add.setTableName("clase");
    add.open();
    add.append();
    add.fieldByName("clasa").setAsString("09A");
    add.post();
    cod_document = "lic";
    model::dm->t_clase.open();
    model::dm->t_elevi.open();
    model::dm->t_clase.first();
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa/Grupa  09A: 0 elevi/cursanti");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 0 elevi");
}

// Every document the print commands can be given has a fill for each side
// it offers: its front, and its back unless it refuses the back or prints
// straight onto plain paper.
TEST_F(Wired, EverySideADocumentOffersHasItsFill)
{
    const printing::PrintRegistry& registry = printing::printRegistry();
    int sides = 0;
    for (const printing::DocumentRow& row : printing::PrintRegistry::table())
        for (const QString& code : row.codes) {
            SCOPED_TRACE(code.toStdString());
            EXPECT_TRUE(registry.fill(code, printing::Side::Front)) << "front";
            ++sides;
            if (!row.backRefusal.isEmpty() || registry.isDirect(code)) continue;
            EXPECT_TRUE(registry.fill(code, printing::Side::Back)) << "back";
            ++sides;
        }
    EXPECT_GT(sides, 20);
}

// Were one missing all the same, the command fails in the exception box
// rather than print nothing in silence.
TEST_F(Wired, APrintCommandWithoutItsFillFailsInTheExceptionBox)
{
    const WithoutFrontFill missing(QStringLiteral("c5"));
    w->openDocument(QStringLiteral("c5"));
    settle();
    QAction* preview = w->action("CertificatfataPreview");
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->isEnabled());
    preview->trigger();
    settle();
    EXPECT_EQ(boxes.lastText(), "Macheta documentului nu a putut fi creată.");
}

// A side the document has not is told in an information box with OK.
TEST_F(Wired, TheBackOfADiplomaIsRefusedInAnInformationBox)
{
    w->openDocument(QStringLiteral("lic"));
    settle();
    for (const char* command : {"CertificatversoPreview", "CertificatversoPrint"}) {
        SCOPED_TRACE(command);
        boxes.clear();
        QAction* back = w->action(QString::fromLatin1(command));
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->isEnabled());
        back->trigger();
        settle();
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown().first().kind, ui::MsgKind::Information);
        EXPECT_EQ(boxes.lastText(), "Certificatele de absolvire a liceului nu se imprima pe verso.");
    }
}

}  // namespace vel::test
