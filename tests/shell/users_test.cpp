// The two password commands of "Utilitare" > "Utilizatori", reached by the
// administrator after the login: the users editor with its checks in order,
// and the administrator's password change.

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/dbgrid.h"
#include "session_fixture.h"
#include "shell/F_parola.h"
#include "shell/F_schimbparola.h"
#include "shell/F_users.h"

namespace vel::test {

using shell::Tparola;
using shell::Tschimbparola;
using shell::Tusers;
using ui::Answer;

class UsersTest : public SessionTest {
public:
    // A session of the administrator, whose password is `admin`.
    shell::Tmain& adminSession(const QString& admin = {})
    {
        // A null admin leaves the password setting alone and logs in with an empty one, while any
        // other value is stored first, in its stored form. The login dialogue opens inside
        // start(), so its answer has to be queued before that call. Boxes and dialogues from the
        // login are forgotten at the end, so that the tests count only their own.
        chooseYear("2021-22");
        if (!admin.isNull()) setSettings({{"pwd", shell::storedForm(admin)}});
        dialogue.then<Tparola>([admin](Tparola& p) {
            p.pwd->setText(admin);
            p.OKBtn->click();
        });
        shell::Tmain& m = start();
        EXPECT_TRUE(shell::administratorLoggedIn());
        boxes.clear();
        dialogue.shown.clear();
        return m;
    }
};

TEST_F(UsersTest, EditorChecksInOrderThenAppendsTheUserWithTheStoredPassword)
{
    addUser("Ana", shell::storedForm("a"), "DA");
    shell::Tmain& m = adminSession();
    struct Case {
        const char* user;
        const char* pwd;
        const char* confirm;
        const char* text;  // nullptr: accepted
        bool focusUser;    // else the password
    };
    // Each refused row also breaks a later rule or stops at the last one, which fixes the order.
    // "Ana" with an empty password reports only the name, and "ion" with an empty password and
    // confirmation "x" reports only the password. "a" against "A" shows that the confirmation
    // respects case, and "ana" is accepted beside "Ana" because names do too.
    const Case cases[] = {
        {"", "p", "p", "Nu ati introdus nici un utilizator", true},
        // The name is checked before the password, exactly as typed.
        {"Ana", "", "", "Utilizatorul Ana exista deja. Introduceti un alt nume", true},
        {"ion", "", "x", "Parola trebuie sa contina cel putin un caracter", false},
        {"ion", "a", "A", "Parola nu este confirmata corect", false},
        {"ana", "p1", "p1", nullptr, false},
    };
    // This body is only queued here. It runs while the modal editor is open, when the menu action
    // is triggered below, so the captured references are still good. An ASSERT that fails inside
    // it leaves the body, not the whole test.
    dialogue.then<Tusers>([&](Tusers& u) {
        EXPECT_FALSE(u.GroupBox1->isEnabled());
        EXPECT_TRUE(u.DBNavigator1->isEnabled());
        EXPECT_EQ(u.DBNavigator1->visibleButtons(), (QList<ui::NavButton>{ui::NavButton::Insert, ui::NavButton::Delete}));
        settle();
        ASSERT_EQ(u.DBGrid1->dataModel()->rowCount(), 1);
        u.DBNavigator1->click(ui::NavButton::Insert);
        // The group and the navigator are never enabled together; no empty
        // row is started.
        EXPECT_TRUE(u.GroupBox1->isEnabled());
        EXPECT_FALSE(u.DBNavigator1->isEnabled());
        EXPECT_EQ(u.focusWidget(), u.Edit1);
        EXPECT_FALSE(tdm->t_user.editing());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.user) + "/" + c.pwd + "/" + c.confirm);
            boxes.clear();
            u.Edit1->setText(QString::fromUtf8(c.user));
            u.Edit2->setText(QString::fromUtf8(c.pwd));
            u.Edit3->setText(QString::fromUtf8(c.confirm));
            // Unchecked in every round because each press of Button1, refused or accepted, checks
            // it again, as the end of the loop verifies. Unchecked is what stores "NU".
            u.CheckBox1->setChecked(false);
            u.Button1->click();
            if (c.text) {
                EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.text)});
                EXPECT_EQ(u.Edit1->text(), QString::fromUtf8(c.user));
                EXPECT_TRUE(u.GroupBox1->isEnabled());
                EXPECT_FALSE(u.DBNavigator1->isEnabled());
                EXPECT_EQ(u.focusWidget(), c.focusUser ? u.Edit1 : u.Edit2);
            } else {
                EXPECT_TRUE(boxes.texts().isEmpty());
                EXPECT_EQ(u.Edit1->text(), "");
                EXPECT_FALSE(u.GroupBox1->isEnabled());
                EXPECT_TRUE(u.DBNavigator1->isEnabled());
            }
            // The passwords are emptied after either outcome. The name stays after a refusal, so
            // that it can be corrected, and is emptied only once the user is stored.
            EXPECT_EQ(u.Edit2->text(), "");
            EXPECT_EQ(u.Edit3->text(), "");
            EXPECT_TRUE(u.CheckBox1->isChecked());
        }
        settle();
        // "ana" beside "Ana", view only: "NU" in the column "Mod.".
        ASSERT_EQ(u.DBGrid1->dataModel()->rowCount(), 2);
        EXPECT_EQ(u.DBGrid1->cellText(1, 0), "ana");
        EXPECT_EQ(u.DBGrid1->cellText(1, 1), "NU");
        EXPECT_EQ(u.DBGrid1->dataModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Mod.");

        // Delete asks through the data module; No keeps the row.
        u.DBGrid1->clickRow(1);
        // The answers are used up in order: the first deletion gets No and the count stays 2, the
        // second gets Yes and the count drops to 1.
        boxes.answers({Answer::No, Answer::Yes});
        u.DBNavigator1->click(ui::NavButton::Delete);
        EXPECT_EQ(tdm->t_user.recordCount(), 2);
        u.DBNavigator1->click(ui::NavButton::Delete);
        EXPECT_EQ(tdm->t_user.recordCount(), 1);
        EXPECT_EQ(boxes.texts(), (QStringList{"Doriti sa stergeti utilizatorul ana ?",
                                              "Doriti sa stergeti utilizatorul ana ?"}));
        // Add her again, then leave.
        u.DBNavigator1->click(ui::NavButton::Insert);
        u.Edit1->setText("ana");
        u.Edit2->setText("p1");
        u.Edit3->setText("p1");
        u.CheckBox1->setChecked(false);
        u.Button1->click();
        u.Button3->click();
    });
    // The trigger returns only after Button3 has closed the editor, so everything queued above has
    // already run.
    m.action("Parolaclienti1")->trigger();
    EXPECT_EQ(dialogue.shown, QStringList{"users"});
    EXPECT_FALSE(tdm->t_user.active());  // closed with the window

    // The record holds a derived form, not the typed text, so the password is verified with
    // checkPassword and not by comparing strings.
    const QString stored = userPwd("ana");
    EXPECT_TRUE(shell::isStoredForm(stored));
    EXPECT_TRUE(shell::checkPassword("p1", stored));

    // The new view-only user logs in on the next start.
    boxes.clear();
    dialogue.then<Tparola>([](Tparola& p) {
        p.user->setText("ana");
        p.pwd->setText("p1");
        p.OKBtn->click();
    });
    restart();
    EXPECT_TRUE(parola_ok);
    // The "NU" stored by the unchecked box comes back at login as read-only work.
    EXPECT_TRUE(doar_citire);
}

TEST_F(UsersTest, CancelInTheEditorDropsWhatWasTyped)
{
    shell::Tmain& m = adminSession();
    // All fields are filled with values that Button1 would accept, so the empty table at the end
    // is due to Button2 alone. Cancelling also brings back the starting state, with the navigator
    // enabled and the group not.
    dialogue.then<Tusers>([&](Tusers& u) {
        u.DBNavigator1->click(ui::NavButton::Insert);
        u.Edit1->setText("ion");
        u.Edit2->setText("x");
        u.Edit3->setText("x");
        u.CheckBox1->setChecked(false);
        u.Button2->click();
        EXPECT_EQ(u.Edit1->text(), "");
        EXPECT_TRUE(u.CheckBox1->isChecked());
        EXPECT_FALSE(u.GroupBox1->isEnabled());
        EXPECT_TRUE(u.DBNavigator1->isEnabled());
        EXPECT_EQ(tdm->t_user.recordCount(), 0);
        u.Button3->click();
    });
    m.action("Parolaclienti1")->trigger();
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(UsersTest, AdministratorPasswordChangeChecksTheOldOneFirst)
{
    shell::Tmain& m = adminSession("vechi");
    struct Step {
        const char* edit2;
        const char* edit3;
        const char* text;  // nullptr: stored and closed
        bool edit2Cleared;
    };
    // The accepted row has to be last because it closes the form. Both refusals empty the two
    // new-password fields and return the focus to the first of them.
    const Step steps[] = {
        {"", "x", "Parola noua trebuie sa cuprinda cel putin un caracter.", true},
        {"nou1", "nou2", "Parola nu este confirmata corect.", true},
        {"nou", "nou", nullptr, false},
    };
    dialogue.then<Tschimbparola>([&](Tschimbparola& f) {
        EXPECT_FALSE(f.OKBtn->isEnabled());
        EXPECT_FALSE(f.CancelBtn->isEnabled());
        EXPECT_EQ(f.focusWidget(), f.Edit1);

        // Differs from the stored password only in its capital letter, so the comparison must
        // respect case. Edit1Exit is called directly in place of moving the focus, which makes the
        // check run at a known moment.
        f.Edit1->setText("Vechi");
        f.Edit1Exit();
        EXPECT_EQ(boxes.texts(), QStringList{"Nu ati introdus parola corecta."});
        EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Information);
        EXPECT_EQ(f.Edit1->text(), "");
        EXPECT_EQ(f.focusWidget(), f.Edit1);
        EXPECT_FALSE(f.OKBtn->isEnabled());  // only the title bar closes it now

        f.Edit1->setText("vechi");
        f.Edit1Exit();
        // Only a correct old password moves the focus on and enables OK and Cancel, which start
        // out disabled.
        EXPECT_EQ(f.focusWidget(), f.Edit2);
        EXPECT_TRUE(f.OKBtn->isEnabled());
        EXPECT_TRUE(f.CancelBtn->isEnabled());

        for (const Step& s : steps) {
            SCOPED_TRACE(s.edit2);
            boxes.clear();
            f.Edit2->setText(QString::fromUtf8(s.edit2));
            f.Edit3->setText(QString::fromUtf8(s.edit3));
            f.OKBtn->click();
            if (!s.text) {
                EXPECT_TRUE(boxes.texts().isEmpty());
                EXPECT_FALSE(f.isVisible());
                break;
            }
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(s.text)});
            EXPECT_EQ(f.Edit2->text(), s.edit2Cleared ? "" : QString::fromUtf8(s.edit2));
            EXPECT_EQ(f.Edit3->text(), "");
            EXPECT_EQ(f.focusWidget(), f.Edit2);
            EXPECT_TRUE(f.isVisible());
        }
    });
    m.action("Parolaadministrator1")->trigger();
    EXPECT_EQ(dialogue.shown, QStringList{"schimbparola"});
    const QString pwd = setting("pwd");
    EXPECT_TRUE(shell::isStoredForm(pwd));
    EXPECT_TRUE(shell::checkPassword("nou", pwd));
    // The old password must stop working, which a change that only added the new one would not
    // achieve.
    EXPECT_FALSE(shell::checkPassword("vechi", pwd));
}

TEST_F(UsersTest, AnOldPasswordChangedAfterItWasAcceptedIsCheckedAgainOnOk)
{
    shell::Tmain& m = adminSession("vechi");
    dialogue.then<Tschimbparola>([&](Tschimbparola& f) {
        f.Edit1->setText("vechi");
        f.Edit1Exit();
        // The old password is changed without calling Edit1Exit, so OK is still enabled from the
        // earlier acceptance. The new password is valid and confirmed, which leaves the old one as
        // the only reason to refuse.
        f.Edit1->setText("altceva");
        f.Edit2->setText("nou");
        f.Edit3->setText("nou");
        f.OKBtn->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Nu ati introdus parola corecta."});
        EXPECT_TRUE(f.isVisible());
        f.close();  // the title bar
    });
    m.action("Parolaadministrator1")->trigger();
    // The refused change has stored nothing: the old password still opens the settings record's
    // value.
    EXPECT_TRUE(shell::checkPassword("vechi", setting("pwd")));
}

}  // namespace vel::test

namespace vel::test {

TEST_F(UsersTest, LeavingTheOldPasswordForTheNextFieldChecksIt)
{
    shell::Tmain& m = adminSession("vechi");
    dialogue.then<Tschimbparola>([&](Tschimbparola& f) {
        // Qt gives a widget keyboard focus only in the active window, so without this the focus
        // changes below might not send the events that trigger the check. Here the check runs
        // through real focus changes and not through a direct call of Edit1Exit.
        f.activateWindow();
        f.Edit1->setFocus();
        settle();
        typeText(f.Edit1, "gresit");
        f.Edit2->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(boxes.texts(), QStringList{"Nu ati introdus parola corecta."});
        EXPECT_EQ(f.Edit1->text(), "");
        typeText(f.Edit1, "vechi");
        // The focus goes to Edit3 this time: the check depends on leaving Edit1, not on which
        // field comes next. The count stays at one because the correct password adds no message.
        f.Edit3->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(f.OKBtn->isEnabled());
        f.close();
    });
    m.action("Parolaadministrator1")->trigger();
}

}  // namespace vel::test
