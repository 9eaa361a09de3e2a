// The program as a secretary meets it: every part installed into the main
// window, a fresh installation, the first run, the login, then the windows.

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "masterdata/F_clase.h"
#include "printing/dispatch.h"
#include "session_fixture.h"
#include "without_fill.h"
#include "platform/ui/controls.h"

namespace vel::test {

TEST_F(SessionTest, EveryPartInstalledFromFirstRunToTheClassesEditor)
{
    ASSERT_TRUE(startWholeProgram());
    EXPECT_TRUE(w->isVisible());
    const QString year = an_scolar;
    ASSERT_TRUE(folderExists("Data/" + year)) << year.toStdString();
    EXPECT_TRUE(model::dm->datele2000.isOpen());
    EXPECT_EQ(w->StatusBar2->panelText(2), shell::currentSchoolYearText(year));
    EXPECT_TRUE(setting("pwd").startsWith("$argon2id$"));

    // The classes editor opens as the work window and gives the menus back on close.
    w->b_claseClick();
    settle();
    auto* editor = qobject_cast<masterdata::Tclase*>(w->activeMdiChild());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(cod_document, "cls");
    editor->Button2Click();
    settle();
    EXPECT_EQ(w->activeMdiChild(), nullptr);

    // A family whose print routine were missing fails the command in the
    // exception box instead of doing nothing.
    boxes.clear();
    const WithoutFrontFill missing(QStringLiteral("c5"));
    w->openDocument(QStringLiteral("c5"));
    settle();
    QAction* preview = w->action("CertificatfataPreview");
    ASSERT_NE(preview, nullptr);
    preview->trigger();
    settle();
    EXPECT_EQ(boxes.lastText(), "Macheta documentului nu a putut fi creată.");
}

}  // namespace vel::test
