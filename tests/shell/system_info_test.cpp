// The system-information window and the About box: environment strings
// expanded as the program writes them (an undefined variable stays as
// written), the Linux counterparts of the Windows variables, the nine lines
// of the window filled anew at each activation, and the About box's credits,
// edition line and scrolling.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/os/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "shell/F_about.h"
#include "shell/F_sistem.h"
#include "shell/main_state.h"
#include "ui/ui_fixture.h"

namespace vel::test {

namespace {

// The event is delivered synchronously by sendEvent, so the form's activation handling has
// finished when this returns and the event can live on the stack. The widget need not be shown
// first.
void activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

// The lambda captures its own copy of the map, so the lookup may outlive the argument it was built
// from. An absent name gives nullopt, while a name defined as "" gives an empty string; the
// expansion treats the two differently.
os::EnvironmentLookup fixedEnvironment(const QMap<QString, QString>& vars)
{
    return [vars](const QString& name) -> std::optional<QString> {
        const auto it = vars.constFind(name);
        if (it == vars.constEnd()) return std::nullopt;
        return *it;
    };
}

// Sets or clears environment variables for a scope and puts them back.
class EnvironmentScope {
public:
    // A variable that did not exist before the scope was saved as nullopt and is removed again,
    // not set to an empty string.
    ~EnvironmentScope()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it) {
            if (it.value()) qputenv(it.key().constData(), *it.value());
            else qunsetenv(it.key().constData());
        }
    }
    void set(const char* name, const QByteArray& value)
    {
        keep(name);
        qputenv(name, value);
    }
    void unset(const char* name)
    {
        keep(name);
        qunsetenv(name);
    }

private:
    void keep(const char* name)
    {
        // Only the first change of a name saves its value. The test below unsets TMPDIR and later
        // sets it; saving again at the second call would record the test's own state and lose the
        // value to put back.
        if (saved_.contains(name)) return;
        saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
    }
    QMap<QByteArray, std::optional<QByteArray>> saved_;
};

}  // namespace

TEST(EnvironmentStrings, DefinedVariablesAreExpandedAndOthersStayAsWritten)
{
    const auto env = fixedEnvironment({{"OS", "Linux"}, {"A", "1"}, {"B", "2"}, {"GOL", ""}});
    struct Case {
        const char* text;
        const char* expanded;
    };
    // An undefined name loses nothing, not even its percent signs. In "%TMP%B%" the text "%TMP" is
    // copied, the second "%" is read again as an opening one, and "%B%" becomes 2. GOL is defined
    // but empty, so "%GOL%x" shrinks to "x". A sign without a partner stays.
    const Case cases[] = {
        {"%OS%", "Linux"},
        {"%TMP%", "%TMP%"},
        {"a%A%b%TMP%c", "a1b%TMP%c"},
        {"%A%%B%", "12"},
        {"%TMP%B%", "%TMP2"},  // the "%" that ended an unknown name opens the next
        {"%GOL%x", "x"},
        {"100%", "100%"},
        {"%%", "%%"},
        {"%A", "%A"},
        {"fără nume", "fără nume"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(os::expandEnvironmentStrings(QString::fromUtf8(c.text), env), QString::fromUtf8(c.expanded)) << c.text;
}

TEST(EnvironmentStrings, TheWindowsVariablesHaveTheirLinuxCounterparts)
{
    EnvironmentScope scope;
    scope.unset("OS");
    scope.unset("HOMEPATH");
    scope.unset("TEMP");
    scope.unset("TMP");
    scope.set("HOME", "/home/secretariat");
    scope.unset("TMPDIR");
    EXPECT_EQ(os::systemEnvironment("OS"), os::systemName());
    EXPECT_EQ(os::systemName(), "Linux");
    EXPECT_EQ(os::systemEnvironment("HOMEPATH"), "/home/secretariat");
    EXPECT_EQ(os::systemEnvironment("TMP"), std::nullopt);
    EXPECT_EQ(os::expandEnvironmentStrings("%TMP%", os::systemEnvironment), "%TMP%");

    // TMPDIR now stands in for both TEMP and TMP, which are still unset. Before this line neither
    // had a counterpart, so the lookup gave nullopt and "%TMP%" stayed as written.
    scope.set("TMPDIR", "/var/tmp");
    EXPECT_EQ(os::systemEnvironment("TEMP"), "/var/tmp");
    EXPECT_EQ(os::systemEnvironment("TMP"), "/var/tmp");
    // A variable that is set is itself, whatever its counterpart.
    scope.set("TMP", "/srv/tmp");
    scope.set("OS", "Windows_NT");
    EXPECT_EQ(os::systemEnvironment("TMP"), "/srv/tmp");
    EXPECT_EQ(os::systemEnvironment("OS"), "Windows_NT");
    EXPECT_EQ(os::systemEnvironment("VELMORA_NIMIC"), std::nullopt);
}

class SystemInfo : public ::testing::Test {
protected:
    ui::MsgBoxScript boxes;

    void SetUp() override
    {
        shell::resetMainUnitState();
        shell::nume_calculator = "SECRETARIAT";
        shell::nume_utilizator = "ana";
        shell::folder_sistem = "/usr/lib";
        shell::folder_windows = "/usr";
        shell::folder_program = "/home/ana/.local/share/Velmora";
    }
    void TearDown() override
    {
        // environment() hands out a reference to a lookup shared by the windows, so a fixed one
        // left in place would reach later tests.
        shell::Tsistem::environment() = os::systemEnvironment;
        settle();
        shell::resetMainUnitState();
    }
};

TEST_F(SystemInfo, NineLinesEachShownOnceWhateverTheActivations)
{
    const QStringList labels = {"Nume calculator:",   "Nume user:", "Folder sistem:", "Folder Windows:",
                                "Sistem de operare:", "HOMEPATH:",  "TEMP:",          "TMP:",
                                "Folder Velmora:"};
    struct Case {
        const char* what;
        QMap<QString, QString> env;
        QStringList envValues;  // the four environment lines shown
    };
    // The last case breaks the pairing of the two lists: a TEMP of 40000 characters adds no value
    // line but keeps its label, so nine labels stand beside 4 + 3 + 1 = 8 values. An undefined TMP
    // does give a line, the unexpanded "%TMP%".
    const Case cases[] = {
        {"all defined",
         {{"OS", "Linux"}, {"HOMEPATH", "/home/ana"}, {"TEMP", "/tmp"}, {"TMP", "/tmp"}},
         {"Linux", "/home/ana", "/tmp", "/tmp"}},
        {"TMP undefined", {{"OS", "Linux"}, {"HOMEPATH", "/home/ana"}, {"TEMP", "/tmp"}},
         {"Linux", "/home/ana", "/tmp", "%TMP%"}},
        // An expansion longer than the system's buffer adds no line.
        {"TEMP too long", {{"OS", "Linux"}, {"HOMEPATH", "/home/ana"}, {"TEMP", QString(40000, 'x')}, {"TMP", "/tmp"}},
         {"Linux", "/home/ana", "/tmp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell::Tsistem::environment() = fixedEnvironment(c.env);
        shell::Tsistem s;
        // The second activation must refill the lists, not append to them; appending would show
        // eighteen labels.
        for (int i = 0; i < 2; ++i) activate(&s);
        EXPECT_EQ(s.caption(), "Informaţii despre sistem");
        EXPECT_EQ(s.Memo1->toPlainText(), "Informaţia");
        EXPECT_EQ(s.Memo2->toPlainText(), "Valoarea");
        EXPECT_EQ(s.etichete(), labels);
        // folder_program is set without a final slash in SetUp, and the window adds one for
        // display. The other two folders are shown as they are.
        EXPECT_EQ(s.valori(), QStringList({"SECRETARIAT", "ana", "/usr/lib", "/usr"}) + c.envValues +
                                  QStringList{"/home/ana/.local/share/Velmora/"});
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SystemInfo, TheCommandOpensAnotherWindowEachTimeAndIeşireClosesIt)
{
    shell::Informaiidespresistem1Click();
    // The raw pointer is kept because the second command makes shell::sistem refer to a new
    // window. The first one goes on existing and is closed by hand at the end, while Button1 of
    // the second also empties shell::sistem.
    shell::Tsistem* first = shell::sistem.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isShowingModal());
    shell::Informaiidespresistem1Click();
    ASSERT_NE(shell::sistem.get(), nullptr);
    EXPECT_NE(shell::sistem.get(), first);
    shell::sistem->Button1->click();
    EXPECT_FALSE(bool(shell::sistem));
    first->close();
}

TEST_F(SystemInfo, TheAboutBoxPicksOneCreditTextAndNamesTheEdition)
{
    for (const QString& t : shell::Tabout::credite()) EXPECT_EQ(t.size(), 79) << t.toStdString();
    struct Case {
        int random;
        bool network;
        int credits;  // index of the text shown
        int randomAfter;
        const char* edition;
    };
    // The rows sit on both sides of the boundary: 0 to 499 picks text 0, 500 to 999 picks text 1.
    // Activation also writes numar_aleator back to the other half, 500 after text 0 and 400 after
    // text 1, so the next box shows the other text.
    const Case cases[] = {
        {0, false, 0, 500, "Versiune monostaţie"},
        {499, true, 0, 500, "Versiune reţea"},
        {500, false, 1, 400, "Versiune monostaţie"},
        {999, true, 1, 400, "Versiune reţea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.random);
        shell::numar_aleator = c.random;
        shell::mod_retea = c.network;
        shell::Tabout a;
        activate(&a);
        EXPECT_EQ(a.Label1->text(), shell::Tabout::credite()[c.credits]);
        EXPECT_EQ(shell::numar_aleator, c.randomAfter);
        EXPECT_EQ(a.Label6->text(), c.edition);
        EXPECT_EQ(a.ProductName->text(), "Velmora 20.06m");
    }
}

TEST_F(SystemInfo, TheCreditsScrollLeftAndComeBackAtTheRight)
{
    shell::Tabout a;
    activate(&a);
    const int start = a.Label1->x();
    int ticks = 0;
    // The timer's handler is called directly, so the count does not depend on real time. The limit
    // of 1000 ends the loop if the label does not move. At one pixel a tick, 324 ticks take the
    // label from 325 to 1, and the following tick puts it at 324 instead of 0.
    while (a.Label1->x() >= 2 && ticks < 1000) {
        a.Timer1Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 324);
    EXPECT_EQ(a.Label1->x(), start - 324);
    a.Timer1Timer();
    EXPECT_EQ(a.Label1->x(), 324);
    EXPECT_EQ(a.Label1->y(), 65);
    // The covers stand above the credits at both ends of the strip.
    EXPECT_EQ(a.Label8->geometry(), QRect(0, 65, 32, 16));
    // This cover spans x from 353 to 386 and so reaches past the right edge of the window, which
    // is 384 wide.
    EXPECT_EQ(a.Label7->geometry(), QRect(353, 65, 33, 16));
}

TEST_F(SystemInfo, AboutIsModalTicksWhileShownAndOkClosesIt)
{
    bool ticking = false;
    QSize size;
    // About1Click returns only after the box has closed, so the checks and the click on OK have to
    // come from inside the hook. What is seen goes into locals, because shell::about is empty by
    // the time the command returns. The hook refers to those locals and is removed right after the
    // call.
    ui::Form::modalHook = [&](ui::Form& f) {
        auto* a = qobject_cast<shell::Tabout*>(&f);
        if (!a) return;
        ticking = a->Timer1->isActive() && a->Timer1->interval() == 20;
        size = a->size();
        a->OKButton->click();
    };
    shell::About1Click();
    ui::Form::modalHook = nullptr;
    EXPECT_TRUE(ticking);
    EXPECT_EQ(size, QSize(384, 305));
    EXPECT_FALSE(bool(shell::about));
}

}  // namespace vel::test
