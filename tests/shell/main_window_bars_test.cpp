// The main window as the program starts it: its frame first, the menus,
// toolbars and status bars built once the login is on the screen. Past the
// login the window is the one a whole build gives.

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "platform/ui/controls.h"
#include "session_fixture.h"
#include "shell/F_parola.h"

namespace vel::test {

using shell::Tmain;
using shell::Tparola;

namespace {

// The leading number is 1 when the widget would show if its window did, so the text does not
// depend on the window itself being on the screen. The position is relative to the widget's own
// parent.
QString place(const QWidget* w, const QWidget* window)
{
    const QRect r = w->geometry();
    return QStringLiteral("%1 %2,%3 %4x%5").arg(w->isVisibleTo(window)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the user sees of the bars and can reach through them.
QStringList barsOf(Tmain& m)
{
    // Plain text lines outlive the window they describe, so two runs can be compared and a
    // mismatch names its item. The comparison is by position: both builds must create their
    // actions and toolbars in the same order.
    QStringList out;
    for (const QAction* a : m.findChildren<QAction*>()) {
        if (a->objectName().isEmpty()) continue;
        out << QStringLiteral("action %1 \"%2\" enabled %3 visible %4 checked %5 key %6")
                   .arg(a->objectName(), a->text())
                   .arg(a->isEnabled())
                   .arg(a->isVisible())
                   .arg(a->isChecked())
                   .arg(a->shortcut().toString());
    }
    for (const QAction* a : m.menuBar()->actions()) out << QStringLiteral("menu bar: ") + a->text();
    out << QStringLiteral("menu bar at ") + place(m.menuBar(), &m);
    for (const QToolBar* t : m.findChildren<QToolBar*>())
        out << QStringLiteral("toolbar %1 enabled %2 at %3").arg(t->objectName()).arg(t->isEnabled()).arg(place(t, &m));
    for (const ui::StatusBar* s : {m.StatusBar1, m.StatusBar2}) {
        QStringList panels;
        // Joined with a bar, so a missing panel differs from an empty one: two empty panels give
        // "|", a single one gives nothing.
        for (int i = 0; i < s->panelCount(); ++i) panels << s->panelText(i);
        out << QStringLiteral("status bar %1 at %2: %3").arg(s->objectName(), place(s, &m), panels.join(QLatin1Char('|')));
    }
    return out;
}

class MainWindowBarsTest : public SessionTest {
public:
    void SetUp() override
    {
        SessionTest::SetUp();
        // Chosen before a window exists; the status bar check further down expects this year,
        // written out as "2024-2025".
        chooseYear(QStringLiteral("2024-25"));
    }

    Tmain& startBuilt(Tmain::Build build)
    {
        // The window goes into w before it is shown, because the login scripts run during the show
        // and settle below and reach it through w. The two installs must also come before the
        // show, which sets off the login.
        w = std::make_unique<Tmain>(nullptr, build);
        shell::installDataModule(*w);
        shell::installSession(*w);
        w->show();
        settle();
        return *w;
    }

    // Counts on the login opening with its user already filled in; only the password is emptied
    // before OK.
    static void loginAdmin(Tparola& p)
    {
        p.pwd->clear();
        p.OKBtn->click();
    }
};

TEST_F(MainWindowBarsTest, PastTheLoginTheWindowIsTheOneAWholeBuildGives)
{
    // Queued before the start, since the login comes up inside startBuilt and is answered there.
    dialogue.then<Tparola>(loginAdmin);
    const QStringList whole = barsOf(startBuilt(Tmain::Build::Whole));
    ASSERT_FALSE(whole.isEmpty());

    resetForRun();
    // Starts as true so that a script that never ran fails the check below.
    bool builtBeforeLogin = true;
    dialogue.then<Tparola>([&](Tparola& p) {
        builtBeforeLogin = w->barsBuilt();
        loginAdmin(p);
    });
    Tmain& m = startBuilt(Tmain::Build::BarsAfterFirstDialog);

    // Headless, the login is never drawn: the bars come once it is passed.
    EXPECT_FALSE(builtBeforeLogin);
    EXPECT_TRUE(m.barsBuilt());
    EXPECT_TRUE(sesiune_initializata);
    EXPECT_EQ(barsOf(m), whole);
}

TEST_F(MainWindowBarsTest, TheBarsAreBuiltOnceTheLoginIsDrawnWhileItWaitsForThePassword)
{
    // Both flags start at the wrong value, so each check passes only if the script really ran.
    bool builtAtShow = true;
    bool builtOnceDrawn = false;
    dialogue.then<Tparola>([&](Tparola& p) {
        builtAtShow = w->barsBuilt();
        // Until the build the toolbar pointer is null, so code running that early must ask
        // barsBuilt first.
        EXPECT_EQ(w->ToolBar1, nullptr);
        // Drawing alone need not bring the bars at once: the event loop gets up to 20 waits of 5
        // ms, about 100 ms, and the loop stops as soon as they are there.
        p.repaint();
        for (int i = 0; i < 20 && !w->barsBuilt(); ++i) QTest::qWait(5);
        builtOnceDrawn = w->barsBuilt();
        // The login is still the window in front, untouched.
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.user->text(), "admin");
        loginAdmin(p);
    });
    Tmain& m = startBuilt(Tmain::Build::BarsAfterFirstDialog);
    EXPECT_FALSE(builtAtShow);
    EXPECT_TRUE(builtOnceDrawn);
    EXPECT_FALSE(m.runEnded());
    EXPECT_EQ(m.StatusBar1->panelText(1), "An şcolar curent (2024-2025)");
    EXPECT_TRUE(m.action("Parolaadministrator1")->isEnabled());
}

TEST_F(MainWindowBarsTest, ACancelledLoginEndsTheRunWhetherTheBarsWereBuiltOrNot)
{
    for (const bool drawn : {false, true}) {
        SCOPED_TRACE(drawn);
        resetForRun();
        dialogue.then<Tparola>([&](Tparola& p) {
            if (drawn) {
                p.repaint();
                for (int i = 0; i < 20 && !w->barsBuilt(); ++i) QTest::qWait(5);
            }
            p.CancelBtn->click();
        });
        Tmain& m = startBuilt(Tmain::Build::BarsAfterFirstDialog);
        EXPECT_TRUE(m.runEnded());
        EXPECT_FALSE(m.isVisible());
        EXPECT_FALSE(sesiune_initializata);
        // Cancelling does not itself cause a build: the bars exist only in the pass where the
        // login was drawn.
        EXPECT_EQ(m.barsBuilt(), drawn);
    }
}

}  // namespace
}  // namespace vel::test
