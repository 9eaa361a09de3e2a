// The main window driven headless: its home state, the mode each document
// family puts it in, the return home when the entry form closes, the data
// screens, the refusals with their exact texts, the commands still to come,
// and the activation (session start once, scaling once, settings each time).

#include <gtest/gtest.h>

#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcutEvent>
#include <QToolButton>

#include "datamodel/families.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_main.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using shell::Tmain;
using ui::MsgBoxScript;

namespace {

// The work window a family's form or a data screen stands for here, where
// no part is installed: its "Ieşire" closes it and gives the main window
// back its menus, as the real windows do.
class StandIn : public ui::Form {
public:
    // The caption must not be empty, as the family test checks that for forms the window does not
    // name itself. The button's object name is what closeChild looks it up by.
    explicit StandIn(std::function<void()> onClose) : onClose_(std::move(onClose))
    {
        setCaption(QStringLiteral("Fereastră de lucru"));
        auto* exit = new QPushButton(QStringLiteral("Ieşire"), this);
        exit->setObjectName(QStringLiteral("Iesire"));
        connect(exit, &QPushButton::clicked, this, [this] { close(); });
    }

protected:
    // Runs while the form is closing. Free has the form deleted after the close, so that no child
    // is left once events are settled; the callback then gives the main window its menus back. An
    // empty callback is allowed.
    void formClose(ui::CloseAction& action) override
    {
        action = ui::CloseAction::Free;
        if (onClose_) onClose_();
    }

private:
    // Holds a reference to the main window in its captures, so the window must outlive the form.
    std::function<void()> onClose_;
};

// Every family's form and the three data screens as stand-ins.
void installStandIns(Tmain& m)
{
    for (const model::DocumentFamily& f : model::documentFamilies())
        if (!f.form.isEmpty())
            m.setFormFactory(f.form, [&m] { return new StandIn([&m] { m.InitialMenu(); }); });
    // The flag travels with the screen into DataScreenReturn, so that the return undoes what that
    // screen opened. It is true for "Televi" alone, the screen that swaps the status bars and
    // opens "Diverse elevi".
    for (const auto& [screen, students] : {std::pair{"Tclase", false}, {"Televi", true}, {"Tpers", false}})
        m.setFormFactory(QString::fromLatin1(screen),
                         [&m, students] { return new StandIn([&m, students] { m.DataScreenReturn(students); }); });
}

// What the menus, toolbars and status bars of the window show.
struct WindowState {
    // The first toolbar is tracked by being enabled, since it stays visible in the states checked
    // here; the other toolbars and the status bars are tracked by being visible. The menus and
    // items below are tracked by being enabled. The order of the fields matters, because states
    // are filled in by position.
    bool toolBar1Enabled, toolBar2, toolBar3, toolBar5, statusBar1, statusBar2;
    bool dateGenerale, acteStudii, utilitare, vizualizare, imprimare, diverse, help;
    bool import, exportExcel, printer, utilizatori, arhivare, dezarhivare, verificare, rearanjeaza, reface, client;
    QString front, back;  // captions of the first two items of Vizualizare (and Imprimare); empty: any
    bool attestations;    // any of the four attestation items enabled

    // Equality is looser than field by field: an empty front caption on either side matches
    // whatever the other side has. So home equals a window at home that still carries "Certificat
    // faţă" from its last document, while two states that both name captions must agree on front
    // and back.
    bool operator==(const WindowState& o) const
    {
        // A field added to the struct must be added here as well, or a difference in it goes
        // unnoticed. The captions are left out because they follow the looser rule below.
        auto key = [](const WindowState& c) {
            return std::make_tuple(c.toolBar1Enabled, c.toolBar2, c.toolBar3, c.toolBar5, c.statusBar1, c.statusBar2,
                                   c.dateGenerale, c.acteStudii, c.utilitare, c.vizualizare, c.imprimare, c.diverse,
                                   c.help, c.import, c.exportExcel, c.printer, c.utilizatori, c.arhivare,
                                   c.dezarhivare, c.verificare, c.rearanjeaza, c.reface, c.client, c.attestations);
        };
        // Only the front captions are tested for being empty, so a state that gives a back caption
        // must give a front one too, or its back is not compared.
        const bool captions = front.isEmpty() || o.front.isEmpty() || (front == o.front && back == o.back);
        return key(*this) == key(o) && captions;
    }
};

// Google Test uses this to print both states when a comparison fails; without it the message would
// show raw bytes. Flags come out as 1 or 0 under short labels, in the order of the struct.
std::ostream& operator<<(std::ostream& os, const WindowState& s)
{
    return os << "tb1=" << s.toolBar1Enabled << " tb2=" << s.toolBar2 << " tb3=" << s.toolBar3 << " tb5=" << s.toolBar5
              << " sb1=" << s.statusBar1 << " sb2=" << s.statusBar2 << " | DG=" << s.dateGenerale
              << " AS=" << s.acteStudii << " UT=" << s.utilitare << " VZ=" << s.vizualizare << " IM=" << s.imprimare
              << " DE=" << s.diverse << " H=" << s.help << " | imp=" << s.import << " exp=" << s.exportExcel
              << " prn=" << s.printer << " usr=" << s.utilizatori << " arh=" << s.arhivare << " dez=" << s.dezarhivare
              << " ver=" << s.verificare << " rea=" << s.rearanjeaza << " ref=" << s.reface << " cli=" << s.client
              << " | " << s.front.toStdString() << " / " << s.back.toStdString() << " adev=" << s.attestations;
}

// Reads the live window into a WindowState and checks two rules on the way that hold in each state
// read here: the preview and print items carry the same captions, and the first toolbar is
// visible. This is why the struct stores only the preview captions and no visibility for that
// toolbar.
WindowState stateOf(const Tmain& w)
{
    const bool printCaptionsAgree = w.CertificatfataPreview->text() == w.CertificatfataPrint->text() &&
                                    w.CertificatversoPreview->text() == w.CertificatversoPrint->text();
    EXPECT_TRUE(printCaptionsAgree);
    EXPECT_TRUE(w.ToolBar1->isVisibleTo(&w));
    // Filled by position: the order must follow the struct's fields exactly. Nearly all are bool,
    // so two swapped lines would still compile and compare the wrong things.
    return {w.ToolBar1->isEnabled(),
            w.ToolBar2->isVisibleTo(&w),
            w.ToolBar3->isVisibleTo(&w),
            w.ToolBar5->isVisibleTo(&w),
            w.StatusBar1->isVisibleTo(&w),
            w.StatusBar2->isVisibleTo(&w),
            ui::isMenuEnabled(w.Dategenerale1),
            ui::isMenuEnabled(w.Actestudii1),
            ui::isMenuEnabled(w.Utilitare1),
            ui::isMenuEnabled(w.Vizualizare1),
            ui::isMenuEnabled(w.Imprimare1),
            ui::isMenuEnabled(w.Diverseelevi1),
            ui::isMenuEnabled(w.Help1),
            w.Import->isEnabled(),
            w.Export->isEnabled(),
            w.Printer->isEnabled(),
            ui::isMenuEnabled(w.Parola),
            w.Arhivare->isEnabled(),
            w.Dezarhivare->isEnabled(),
            w.Verificare1->isEnabled(),
            w.Rearanjeazaelevii1->isEnabled(),
            w.Refaceac1->isEnabled(),
            w.Creeazfoldercompletpentruclient1->isEnabled(),
            w.CertificatfataPreview->text(),
            w.CertificatversoPreview->text(),
            w.AdeverintafataPreview->isEnabled() || w.AdeverintaversoPreview->isEnabled() ||
                w.AdeverintafataPrint->isEnabled() || w.AdeverintaversoPrint->isEnabled()};
}

// The home state: only the data toolbar and the data status bar; the
// document menus closed.
// The captions of the print items are those of the last mode; at home they
// are out of reach.
const WindowState home{true,  false, false, false, true,  false, true, true, true, false, false, false, true,
                       false, false, true,  true,  true,  true,  false, true, true, true, {},    {},    false};

// Against home, "Utilitare" stays open but its items change over: import, export and "Verificare1"
// open, while the printer, the users, both archive items and the two student repairs close. The
// client folder stays enabled in both.
WindowState certificateMode()
{
    return {false, false, true,  false, false, true,  false, false, true,
            true,  true,  false, true,  true,  true,  false, false, false,
            false, true,  false, false, true,  "Certificat faţă", "Certificat verso", false};
}

WindowState diplomaMode()
{
    // Certificates and diplomas differ only in the print toolbar, 3 against 2, and in the
    // captions; the rest is shared, so a change to the certificate mode carries over here.
    WindowState s = certificateMode();
    s.toolBar2 = true;
    s.toolBar3 = false;
    s.front = "Diplomă faţă";
    s.back = "Diplomă verso";
    return s;
}

// Built from home and not from the certificate mode: "Utilitare" is closed as a whole here, so its
// items are not switched. It shares toolbar 3 with the certificates, but its captions are those of
// a diploma, written without diacritics.
WindowState admissionMode()
{
    WindowState s = home;  // the items of "Utilitare" keep their home state
    s.toolBar1Enabled = false;
    s.toolBar3 = true;
    s.statusBar1 = false;
    s.statusBar2 = true;
    s.dateGenerale = s.acteStudii = s.utilitare = false;
    s.vizualizare = s.imprimare = true;
    s.front = "Diploma fata";
    s.back = "Diploma verso";
    return s;
}

void shortcut(QAction* a)
{
    // The event goes straight to the action, so no key press, focus or active window is needed,
    // which a headless run could not be sure of. Whether the item may run is still decided by the
    // item itself.
    QShortcutEvent e(a->shortcut(), 0);
    QCoreApplication::sendEvent(a, &e);
}

}  // namespace

class MainWindow : public ::testing::Test {
protected:
    TempDir dir;
    // Read when the fixture is constructed, before a window opens, because the first activation
    // makes the program folder the current one.
    QString startFolder = QDir::currentPath();
    MsgBoxScript boxes;
    std::unique_ptr<Tmain> w;

    void SetUp() override
    {
        // The unit's state is shared by the whole process, so it is reset before the test sets its
        // own program folder, and not after, which could undo the setting.
        shell::resetMainUnitState();
        shell::folder_program = dir.path();
    }

    void TearDown() override
    {
        // The window goes first, while the state it works with is still in place, and settling
        // lets pending deletions run. The current folder is put back while the test's own folder
        // still exists, as the process would otherwise stay in it.
        w.reset();
        settle();
        // The first activation turns the wheel rule on for the whole program.
        ui::Application::instance()->setWheelToKeys(false);
        QDir::setCurrent(startFolder);
        shell::resetMainUnitState();
        Tmain::resetSystemReads();
    }

    // Creates the window, lets the test fill its seams, shows it and runs
    // the first activation.
    Tmain& open(const std::function<void(Tmain&)>& seams = {})
    {
        // Replaces the window of an earlier call, so a reference returned by that call is dead
        // from here on.
        w = std::make_unique<Tmain>();
        installStandIns(*w);
        if (seams) seams(*w);
        w->show();
        settle();
        return *w;
    }

    // Null when no work window is open.
    ui::Form* child() const { return w->activeMdiChild(); }

    void closeChild()
    {
        ui::Form* f = child();
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // with its next line.
        ASSERT_NE(f, nullptr);
        // The stand-in closes through its own button, as a user would.
        auto* exit = f->findChild<QPushButton*>(QStringLiteral("Iesire"));
        ASSERT_NE(exit, nullptr);
        exit->click();
        // Settling lets the form be deleted and the main window be activated again; the checks
        // after a close count on both.
        settle();
    }
};

TEST_F(MainWindow, StartsInTheHomeStateWithTheSessionTitle)
{
    Tmain& m = open();
    EXPECT_EQ(m.windowTitle(), "Velmora 2022 (20.06m)");
    EXPECT_EQ(stateOf(m), home);
    // One show must count as one activation, since the later tests measure by differences in this
    // counter.
    EXPECT_EQ(m.activationCount(), 1);
    EXPECT_EQ(m.StatusBar1->panelCount(), 2);
    EXPECT_EQ(m.StatusBar1->panelWidth(0), 550);
    EXPECT_EQ(m.StatusBar2->panelCount(), 3);
    EXPECT_EQ(m.StatusBar2->panelWidth(1), 300);
    EXPECT_EQ(shell::main.data(), &m);
    // The start creates the archive folder inside the program folder, and the check below shows
    // that it also moves the current folder there.
    EXPECT_TRUE(QDir(dir.path()).exists(QStringLiteral("Arhive")));
    EXPECT_TRUE(ui::Application::instance()->wheelToKeys());  // from the first activation on
    EXPECT_EQ(QDir::current().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Each row is a full round trip in one and the same window: open by the control, check code,
// level, mode, box and caption, close, check home. As the window is shared, a row also shows that
// nothing of the previous row's mode stays behind.
TEST_F(MainWindow, EachDocumentFamilySetsCodeLevelAndModeAndReturnsHomeWhenClosed)
{
    struct Case {
        const char* control;  // toolbar button, or menu item of "Acte studii"
        const char* code;
        const char* level;
        WindowState mode;
        const char* caption;  // the caption the window gives the entry form; nullptr: the form's own
        const char* notice;   // the box shown before the form opens
    };
    // Several controls may lead to one family: "b_cal5", "Acte_c5_spl" and "Acte_c5_sm" all give
    // code "c5". The code need not follow the control's name either: "b_ap1" gives "at". Rows with
    // a null notice demand that no box appears.
    const Case cases[] = {
        {"b_gim", "tu", "GIM", admissionMode(), nullptr, nullptr},
        {"b_l10", "l10", "LIC", certificateMode(), nullptr, nullptr},
        {"b_lic", "lic", "LIC", certificateMode(), nullptr, nullptr},
        {"Acte_lic", "lic", "LIC", certificateMode(), nullptr, nullptr},
        {"b_bac", "bac", "LIC", diplomaMode(), nullptr, nullptr},
        {"b_bac1", "bac1", "LIC", diplomaMode(), nullptr, "Acest modul este numai pentru clasele speciale de limba germana."},
        {"b_bac2", "bac2", "LIC", diplomaMode(), nullptr,
         "Acest modul este numai pentru clasele speciale BILINGVE de limba franceză."},
        {"b_ccl1", "ccl1", "LIC", certificateMode(), nullptr, nullptr},
        {"Acte_ccl2", "ccl2", "LIC", certificateMode(), nullptr, nullptr},
        {"b_ccl3", "ccl3", "LIC", certificateMode(), nullptr, nullptr},
        {"b_ccd", "ccd", "LIC", certificateMode(), nullptr, nullptr},
        {"b_ap1", "at", "LIC", diplomaMode(), "Competente profesionale liceu", nullptr},
        {"Acte_a1", "a1", "LIC", diplomaMode(), "Competente profesionale liceu", nullptr},
        {"b_acl", "acl", "LIC", diplomaMode(), "Atestat de competente lingvistice", nullptr},
        {"b_alsp", "alsp", "LIC", diplomaMode(), "Atestat de predare a unei limbi straine la invatamantul primar", nullptr},
        {"Acte_alsp", "alsp", "LIC", diplomaMode(), "Atestat de predare a unei limbi straine la invatamantul primar", nullptr},
        {"b_cal3", "c3", "SP", certificateMode(), nullptr, nullptr},
        {"Acte_c3", "c3", "SP", certificateMode(), nullptr, nullptr},
        {"b_cal4", "c4", "LIC", certificateMode(), "Certificat de calificare profesionala nivel 4", nullptr},
        {"b_cal5", "c5", "CAL5", certificateMode(), nullptr, nullptr},
        {"Acte_c5_spl", "c5", "CAL5", certificateMode(), nullptr, nullptr},
        {"Acte_c5_sm", "c5", "CAL5", certificateMode(), nullptr, nullptr},
        {"b_ccp", "ccp", "CCD", certificateMode(), nullptr, nullptr},
        {"b_afc", "afc", "CCD", diplomaMode(), nullptr, nullptr},
        {"b_def", "def", "DEF", certificateMode(), nullptr, nullptr},
        {"b_CPPP", "cppp", "CPPP", certificateMode(), "Certificat de pregătire psihopedagogică", nullptr},
    };
    Tmain& m = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        boxes.clear();
        // Taken afresh for each row, since the count keeps growing; one round trip must add
        // exactly one.
        const int activations = m.activationCount();
        const QString name = QString::fromLatin1(c.control);
        // The prefix tells the two kinds of control apart: "b_" names are looked up as buttons on
        // the first toolbar, the others as items of the window.
        if (name.startsWith("b_")) {
            QToolButton* b = m.ToolBar1->buttonWidget(name);
            ASSERT_NE(b, nullptr);
            b->click();
        } else {
            QAction* item = m.action(name);
            ASSERT_NE(item, nullptr);
            // Triggering from code does not prove that a user could get to the item, so this is
            // asked separately. The cast needs the window's items to be ui::MenuItem objects.
            ASSERT_TRUE(static_cast<ui::MenuItem*>(item)->reachable());
            item->trigger();
        }
        EXPECT_EQ(shell::cod_document, c.code);
        EXPECT_EQ(shell::nivel_document, c.level);
        EXPECT_EQ(stateOf(m), c.mode);
        // Compares the whole list of boxes, so an extra box fails as well as a missing one.
        EXPECT_EQ(boxes.texts(), c.notice ? QStringList{QString::fromUtf8(c.notice)} : QStringList{});
        ASSERT_NE(child(), nullptr);
        EXPECT_TRUE(child()->mdiWindow()->isMaximized());
        if (c.caption) EXPECT_EQ(child()->caption(), QString::fromUtf8(c.caption));
        else EXPECT_FALSE(child()->caption().isEmpty());

        // Needed before the next row: the first toolbar is disabled while a form is open, and a
        // click on a disabled button does nothing.
        closeChild();
        EXPECT_EQ(child(), nullptr);
        EXPECT_EQ(stateOf(m), home);
        EXPECT_EQ(m.activationCount(), activations + 1);  // the focus came back to the main window
        // The code and level stay those of the last family opened.
        EXPECT_EQ(shell::cod_document, c.code);
        EXPECT_EQ(shell::nivel_document, c.level);
    }
}

TEST_F(MainWindow, OneWorkWindowAtATime)
{
    Tmain& m = open();
    m.openDocument(QStringLiteral("lic"));
    ui::Form* first = child();
    ASSERT_NE(first, nullptr);
    // The data toolbar and the first menus are closed: neither a button nor
    // the F2 and F3 shortcuts open a second window.
    m.ToolBar1->buttonWidget(QStringLiteral("b_bac"))->click();
    shortcut(m.action(QStringLiteral("Clase1")));
    shortcut(m.action(QStringLiteral("Elevi1")));
    EXPECT_EQ(m.mdiChildren().size(), 1);
    EXPECT_EQ(shell::cod_document, "lic");
    // "Export Excel" and the client folder stay reachable.
    EXPECT_TRUE(static_cast<ui::MenuItem*>(m.Export)->reachable());
    EXPECT_TRUE(m.Creeazfoldercompletpentruclient1->reachable());
    EXPECT_FALSE(m.AdeverintafataPrint->reachable());
}

// The order is chosen by what changes: "bac" to "c3" swaps toolbar 2 for 3, "c3" to "tu" keeps the
// toolbar but changes the captions, and "tu" to "afc" swaps both back. Going home leaves the
// captions as they were, so each opening has to set its own.
TEST_F(MainWindow, SwitchingFamiliesSwapsThePrintToolbarsAndCaptions)
{
    Tmain& m = open();
    m.openDocument(QStringLiteral("bac"));
    EXPECT_EQ(stateOf(m), diplomaMode());
    closeChild();
    m.openDocument(QStringLiteral("c3"));
    EXPECT_EQ(stateOf(m), certificateMode());
    closeChild();
    m.openDocument(QStringLiteral("tu"));
    EXPECT_EQ(stateOf(m), admissionMode());
    closeChild();
    m.openDocument(QStringLiteral("afc"));
    EXPECT_EQ(stateOf(m), diplomaMode());
    closeChild();
    EXPECT_EQ(stateOf(m), home);
}

TEST_F(MainWindow, RevaluationCertificateDoesNothing)
{
    Tmain& m = open();
    // Leaves "lic" as the current code, so that a change made by either of the two controls would
    // be seen.
    m.openDocument(QStringLiteral("lic"));
    closeChild();
    m.ToolBar1->buttonWidget(QStringLiteral("b_crev"))->click();
    m.action(QStringLiteral("Acte_crev"))->trigger();
    EXPECT_EQ(shell::cod_document, "lic");
    EXPECT_EQ(stateOf(m), home);
    EXPECT_EQ(child(), nullptr);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainWindow, AnEntryFormOfALaterVersionIsCreatedForItsCodes)
{
    QStringList codesSeen;
    Tmain& m = open([&](Tmain& t) {
        t.setFormFactory(QStringLiteral("Tbac"), [&] {
            codesSeen << shell::cod_document;  // the form reads the code while it is created
            auto* f = new ui::Form;
            f->setCaption(QStringLiteral("Bacalaureat"));
            f->setCloseAction(ui::CloseAction::Free);
            return f;
        });
    });
    m.openDocument(QStringLiteral("bac"));
    EXPECT_EQ(child()->caption(), "Bacalaureat");
    child()->close();
    settle();
    // This form has no closing callback, so the test gives the menus back itself; otherwise the
    // window would still be in the diploma mode at the next opening.
    m.InitialMenu();
    m.openDocument(QStringLiteral("bac2"));
    EXPECT_EQ(codesSeen, (QStringList{"bac", "bac2"}));
}

TEST_F(MainWindow, AFailingEntryFormLeavesTheWindowAtHome)
{
    Tmain& m = open([](Tmain& t) {
        // The exception leaves the factory before a form exists. The window has to catch it, show
        // its text unchanged, and undo whatever it had already switched for the mode.
        t.setFormFactory(QStringLiteral("Tlic"), []() -> ui::Form* {
            throw data::DataError(QStringLiteral("Nu pot deschide tabela \"lic\"."));
        });
    });
    m.action(QStringLiteral("b_lic"))->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Nu pot deschide tabela \"lic\"."});
    EXPECT_EQ(stateOf(m), home);
    EXPECT_EQ(child(), nullptr);
}

TEST_F(MainWindow, DataScreensCloseTheWorkMenusAndGiveThemBack)
{
    Tmain& m = open();
    WindowState closed = home;
    // The first toolbar and the first three menus close; what is not named here, such as the first
    // status bar, stays as at home.
    closed.toolBar1Enabled = closed.dateGenerale = closed.acteStudii = closed.utilitare = false;

    m.ToolBar1->buttonWidget(QStringLiteral("b_clase"))->click();
    EXPECT_EQ(shell::cod_document, "cls");
    EXPECT_EQ(stateOf(m), closed);
    closeChild();
    EXPECT_EQ(stateOf(m), home);

    shortcut(m.action(QStringLiteral("Elevi1")));  // F3
    EXPECT_EQ(shell::cod_document, "elv");
    // The students' screen adds three changes to the common closed state, and all three must be
    // undone on its return, which the next check for home proves.
    WindowState students = closed;
    students.statusBar1 = false;
    students.statusBar2 = true;
    students.diverse = true;
    EXPECT_EQ(stateOf(m), students);
    closeChild();
    EXPECT_EQ(stateOf(m), home);

    m.b_personalClick();
    // Still "elv" from the screen before, so the staff screen neither sets nor clears the code.
    EXPECT_EQ(shell::cod_document, "elv");  // the staff screen sets no code
    EXPECT_EQ(stateOf(m), closed);
    closeChild();
    EXPECT_EQ(stateOf(m), home);
    // None of the three screens sets a level, so it is still empty from the reset in SetUp.
    EXPECT_TRUE(shell::nivel_document.isEmpty());
}

TEST_F(MainWindow, RefusalsShowTheirExactTexts)
{
    Tmain& m = open();
    struct Case {
        const char* command;
        std::function<void()> run;
        bool readOnly;
        bool student;
        const char* text;
        ui::MsgKind kind;
    };
    // Each row leaves a single reason to refuse: the read-only rows have a student selected, and
    // the rows without a student may write. The texts must match to the letter; some carry
    // diacritics or a full stop and others do not, and the kind of box differs too.
    const Case cases[] = {
        {"Setare imprimantă", [&] { m.PrinterClick(); }, true, true, "Nu aveti dreptul sa utilizati aceasta optiune",
         ui::MsgKind::Message},
        {"Selectare elevi", [&] { m.ImportClick(); }, true, true,
         "Nu aveti dreptul sa utilizati aceasta optiune", ui::MsgKind::Message},
        {"Rearanjează elevii", [&] { m.Button18Click(); }, true, true, "Nu aveţi dreptul să utilizaţi această opţiune!",
         ui::MsgKind::Message},
        {"Reface actualizarea", [&] { m.Button19Click(); }, true, true, "Nu aveţi dreptul să utilizaţi această opţiune!",
         ui::MsgKind::Message},
        {"Adeverinţă, read-only", [&] { m.Adeverinta1Click(); }, true, true,
         "Nu aveti dreptul sa utilizati aceasta optiune", ui::MsgKind::Message},
        {"Adeverinţă, no student", [&] { m.Adeverinta1Click(); }, false, false, "Nu ati selectat nici un elev.",
         ui::MsgKind::Information},
        {"Schimbare clasă, read-only", [&] { m.Schimbareclasa1Click(); }, true, true,
         "Nu aveţi dreptul să utilizaţi această opţiune.", ui::MsgKind::Message},
        {"Schimbare clasă, no student", [&] { m.Schimbareclasa1Click(); }, false, false, "Nu aţi selectat niciun elev.",
         ui::MsgKind::Message},
        {"Scoatere, read-only", [&] { m.Scoateredinevidenta1Click(); }, true, true,
         "Nu aveti dreptul sa utilizati aceasta optiune", ui::MsgKind::Message},
        {"Scoatere, no student", [&] { m.Scoateredinevidenta1Click(); }, false, false, "Nu ati selectat nici un elev",
         ui::MsgKind::Message},
        {"Export, not the server", [&] { m.ExportClick(); }, false, true,
         "Această opţiune este disponibilă numai pe server.", ui::MsgKind::Message},
    };
    // Counts the commands that got through. They are installed on purpose: with none there, a
    // refusal that did not stop the command would go unnoticed.
    int ran = 0;
    for (const char* name : {"Tprinter", "ImportClick", "Button18Click", "Button19Click", "Tschimbclasa",
                             "Tschimbscoala", "Texcel_bac"})
        m.setCommand(QString::fromLatin1(name), [&] { ++ran; });
    bool student = false;
    // Captures the variable by reference, so each row of the table changes the answer without a
    // new hook.
    m.hooks.studentSelected = [&] { return student; };
    // A code that does have an export command, as the next test shows, so the export row is
    // refused for the computer and not for the code.
    shell::cod_document = QStringLiteral("bac");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        boxes.clear();
        shell::doar_citire = c.readOnly;
        student = c.student;
        c.run();
        // Must be an ASSERT: the lines below read the first box, which has to exist.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.shown()[0].kind, c.kind);
    }
    EXPECT_EQ(ran, 0);
}

TEST_F(MainWindow, CommandsRunOnceAllowed)
{
    Tmain& m = open();
    QStringList ran;
    for (const char* name : {"Tprinter", "Tschimbclasa", "Tschimbscoala", "Texcel_bac", "Texcel_sf", "Button18Click"})
        m.setCommand(QString::fromLatin1(name), [&ran, name] { ran << QString::fromLatin1(name); });
    m.hooks.studentSelected = [] { return true; };
    m.hooks.currentStudentName = [] { return QStringLiteral("POPESCU I. ION"); };
    // Null until the factory has run, which tells whether the form was created at all, and null
    // again once the form is deleted.
    QPointer<ui::Form> adev;
    m.setFormFactory(QStringLiteral("Tadev"), [&] {
        adev = new ui::Form;
        return adev.data();
    });
    // Lifts the refusal of the export, which the previous test gets without this flag.
    shell::calculator_server = true;
    shell::folder_date = dir.path();

    m.PrinterClick();
    m.Schimbareclasa1Click();
    m.Scoateredinevidenta1Click();
    m.Button18Click();
    m.Adeverinta1Click();
    ASSERT_FALSE(adev.isNull());
    EXPECT_EQ(adev->caption(), "Adeverinta >>> POPESCU I. ION");
    EXPECT_TRUE(adev->isVisible());
    // Deleted by the test itself, as the form is shown on its own and nothing here closes it.
    delete adev.data();

    // Export by code: the two export windows, nothing for the other codes;
    // the data folder is the current folder afterwards in every case.
    for (const char* code : {"bac", "sf", "c4"}) {
        // Moves away from the data folder first; otherwise the check after the export would pass
        // even if the command had not changed the folder.
        QDir::setCurrent(QDir::tempPath());
        shell::cod_document = QString::fromLatin1(code);
        m.ExportClick();
        EXPECT_EQ(QDir::current().absolutePath(), QDir(dir.path()).absolutePath());
    }
    // The order is that of the calls above. Three codes were exported but only two entries follow,
    // since "c4" has no export window and adds nothing.
    EXPECT_EQ(ran, (QStringList{"Tprinter", "Tschimbclasa", "Tschimbscoala", "Button18Click", "Texcel_bac", "Texcel_sf"}));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // A null cursor means that no busy cursor is left on the override stack after the commands.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The statistics start from no document code.
    shell::cod_document = QStringLiteral("lic");
    // The check sits inside the command, so it shows that the code is cleared before the command
    // runs and not merely afterwards.
    m.setCommand(QStringLiteral("Statisticaelevi1Click"), [] { EXPECT_TRUE(shell::cod_document.isEmpty()); });
    m.action(QStringLiteral("Statisticaelevi1"))->trigger();
}

TEST_F(MainWindow, ItemsRunTheCommandsInstalledUnderTheirNames)
{
    Tmain& m = open();
    // Nothing installed: an item shows nothing and names what it asked for.
    struct Case {
        const char *item, *command;
    };
    for (const Case c : {Case{"Anscolar1", "Anscolar1Click"}, Case{"Meserii1", "Meserii1Click"},
                         Case{"Arhivare", "ArhivareClick"}, Case{"About1", "About1Click"}}) {
        SCOPED_TRACE(c.item);
        boxes.clear();
        QAction* a = m.action(QString::fromLatin1(c.item));
        ASSERT_NE(a, nullptr);
        // An item that the current state has disabled would ignore the trigger, so each one is
        // enabled first.
        a->setEnabled(true);
        a->trigger();
        EXPECT_TRUE(boxes.shown().isEmpty());
        // The window records the name of a command it finds no routine for; the last entry is the
        // one just asked for.
        EXPECT_EQ(m.unwiredNames().last(), QString::fromLatin1(c.command));
    }
    // Once the routine is installed, the item runs it.
    int archived = 0;
    m.setCommand(QStringLiteral("ArhivareClick"), [&] { ++archived; });
    boxes.clear();
    m.action(QStringLiteral("Arhivare"))->trigger();
    m.ToolBar1->buttonWidget(QStringLiteral("ToolButton3"))->click();
    // The menu item and the toolbar button lead to the same routine, one run each.
    EXPECT_EQ(archived, 2);
    EXPECT_TRUE(boxes.shown().isEmpty());

    // "Cuprins" has no action of its own.
    m.action(QStringLiteral("Cuprins1"))->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainWindow, TheStaffingToolbarNamesItsVariant)
{
    Tmain& m = open();
    QStringList calls;
    for (const char* v : {"nivele_preview", "nivele_print", "toate_print", "toate_preview", "centralizator_preview",
                          "centralizator_print"})
        m.setCommand(QStringLiteral("ActStat_") + QString::fromLatin1(v),
                     [&calls, v] { calls << shell::varianta_stat + QLatin1Char('/') + QString::fromLatin1(v); });
    // This toolbar is hidden at home, so the test shows it itself.
    m.ToolBar5->show();
    for (const char* b : {"ToolButton11", "ToolButton12", "ToolButton26", "ToolButton25", "ToolButton14", "ToolButton15"})
        m.ToolBar5->buttonWidget(QString::fromLatin1(b))->click();
    EXPECT_EQ(calls, (QStringList{"nivele/nivele_preview", "nivele/nivele_print", "toate/toate_print",
                                  "toate/toate_preview", "centralizator/centralizator_preview",
                                  "centralizator/centralizator_print"}));
}

TEST_F(MainWindow, FirstActivationScalesByTheSettingAndKeepsTheCentre)
{
    int sessionReads = 0;
    Tmain* m = nullptr;
    QPoint before;
    // Set up by hand instead of through open, because the window must be moved after it is created
    // and before it is shown.
    w = std::make_unique<Tmain>();
    m = w.get();
    installStandIns(*m);
    QSize sizeBefore;
    m->hooks.uiScale = [&] {
        // Where the window stands when the scale is read, just before scaling.
        before = m->pos();
        sizeBefore = m->size();
        return 125;
    };
    m->hooks.settingsSession = [&] {
        ++sessionReads;
        return QStringLiteral("2021-22");
    };
    // Away from the screen's edges, where a platform may nudge a window.
    m->move(300, 200);
    m->show();
    settle();
    // Also proves that the hook was called: without it both values would still be those of an
    // unset size and point.
    ASSERT_EQ(sizeBefore, QSize(1024, 728));
    ASSERT_EQ(before, QPoint(300, 200));
    // 125 percent of 1024 by 728 is 1280 by 910. The window grows by 256 and 182, and half of
    // each, 128 and 91, is taken off the position, so 300,200 becomes 172,109 and the centre stays
    // put.
    EXPECT_EQ(m->size(), QSize(1280, 910));
    EXPECT_EQ(m->pos(), before + QPoint(-128, -91));
    EXPECT_EQ(shell::procent_scalare, 125);
    // The design size stays the unscaled one, while the percentage is kept beside it.
    EXPECT_EQ(shell::latime_proiect, 1024);
    EXPECT_EQ(shell::inaltime_proiect, 728);
    EXPECT_EQ(shell::an_scolar_sesiune, "2021-22");

    // A second activation re-reads the year but does not scale again.
    m->openDocument(QStringLiteral("lic"));
    closeChild();
    EXPECT_EQ(m->activationCount(), 2);
    EXPECT_EQ(m->size(), QSize(1280, 910));
    // Two activations, two reads; the size checked above is still 1280 by 910 and not 125 percent
    // of that.
    EXPECT_EQ(sessionReads, 2);
    EXPECT_GE(shell::numar_aleator, 0);
    EXPECT_LT(shell::numar_aleator, 1000);
}

TEST_F(MainWindow, ScaleOfHundredOrNoneLeavesTheWindowAlone)
{
    // A setting of 0 counts as no setting and is stored as 100, so code that works with the
    // percentage does not get a zero.
    for (int scale : {100, 0}) {
        SCOPED_TRACE(scale);
        // Each pass needs a fresh state, or the second window's activation would no longer count
        // as the first.
        shell::resetMainUnitState();
        shell::folder_program = dir.path();
        w = std::make_unique<Tmain>();
        QPoint before;
        w->hooks.uiScale = [&, scale] {
            before = w->pos();
            return scale;
        };
        w->show();
        settle();
        EXPECT_EQ(w->size(), QSize(1024, 728));
        EXPECT_EQ(w->pos(), before);
        // Holds for both passes: 100 stays 100, and 0 becomes 100.
        EXPECT_EQ(shell::procent_scalare, 100);
    }
}

TEST_F(MainWindow, SessionStartRunsOnceAndACancelledOneEndsTheRun)
{
    // Must still be 1 after a document has been opened and closed, which activates the window a
    // second time.
    int starts = 0;
    Tmain& m = open([&](Tmain& t) {
        t.hooks.sessionStart = [&](Tmain& self) {
            ++starts;
            // The title is already set when the session starts, so a login shown from here stands
            // over a named window.
            EXPECT_EQ(self.windowTitle(), "Velmora 2022 (20.06m)");
            shell::sesiune_initializata = true;
            return true;
        };
    });
    m.openDocument(QStringLiteral("lic"));
    closeChild();
    EXPECT_EQ(starts, 1);

    // A cancelled login: the window closes; no scaling, no settings read.
    w.reset();
    shell::resetMainUnitState();
    shell::folder_program = dir.path();
    // Shared by both hooks: a read through either one, after the login was refused, fails the
    // test.
    bool settingsRead = false;
    Tmain& cancelled = open([&](Tmain& t) {
        t.hooks.sessionStart = [](Tmain&) { return false; };
        t.hooks.uiScale = [&] {
            settingsRead = true;
            return 125;
        };
        t.hooks.settingsSession = [&] {
            settingsRead = true;
            return QString();
        };
    });
    EXPECT_TRUE(cancelled.runEnded());
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_FALSE(settingsRead);
    // Even a cancelled start uses up the first activation.
    EXPECT_FALSE(shell::prima_activare);
}

TEST_F(MainWindow, TheProgramsStartRunsTheSessionBeforeTheWindowShows)
{
    for (const bool loggedIn : {true, false}) {
        SCOPED_TRACE(loggedIn ? "logged in" : "cancelled");
        w.reset();
        shell::resetMainUnitState();
        shell::folder_program = dir.path();
        w = std::make_unique<Tmain>();
        // Starts as true, so a hook that is not called fails the check as well.
        bool shownAtStart = true;
        int closes = 0;
        int starts = 0;
        w->hooks.sessionStart = [&](Tmain& self) {
            ++starts;
            shownAtStart = self.isVisible();
            shell::sesiune_initializata = loggedIn;
            return loggedIn;
        };
        QObject::connect(w.get(), &Tmain::closed, [&] { ++closes; });
        // Returns the outcome of the session: true with the window shown, false with the run ended
        // and the window never shown.
        EXPECT_EQ(w->showAfterSession(), loggedIn);
        settle();
        EXPECT_FALSE(shownAtStart);
        EXPECT_EQ(w->isVisible(), loggedIn);
        EXPECT_EQ(w->runEnded(), !loggedIn);
        // The window's first activation, once it shows, does not start the
        // session again; a cancelled start closes the window, once.
        EXPECT_EQ(starts, 1);
        // The closed signal must come even though a cancelled window was never visible, since
        // whoever waits for the end of the run may listen to it.
        EXPECT_EQ(closes, loggedIn ? 0 : 1);
        EXPECT_EQ(w->activationCount(), loggedIn ? 1 : 0);
    }
}

TEST_F(MainWindow, UpdateCheckOptionIsShownAndRunsAtActivation)
{
    int checks = 0;
    Tmain& m = open([&](Tmain& t) {
        // Read during the start: it sets the mark on the menu item and decides whether the check
        // runs.
        t.hooks.updateCheckEnabled = [] { return true; };
        t.setCommand(QStringLiteral("VerificareActualizari"), [&] { ++checks; });
    });
    EXPECT_TRUE(m.VerificaVersiunea->isChecked());
    EXPECT_EQ(checks, 1);
    // Choosing the item leaves the mark to the option it stores.
    m.VerificaVersiunea->trigger();
    EXPECT_TRUE(m.VerificaVersiunea->isChecked());
}

TEST_F(MainWindow, AFailedSystemReadIsNamedAndTheStartGoesOn)
{
    // Replaced before the window is opened, because the reads happen during the start. They belong
    // to the class and not to a window, so TearDown puts them back for the next test.
    Tmain::systemReads().userName = [] {
        // The reason for a failure is taken from errno, so a replacement read has to set it before
        // returning an empty value.
        errno = ENOENT;
        return std::optional<QString>();
    };
    Tmain::systemReads().computerName = [] { return std::optional<QString>(QStringLiteral("SECRETARIAT")); };
    Tmain& m = open();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Warning);
    // The first line names the call that failed and the system's own text follows, without its
    // closing full stop.
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("GetUserName\n"));
    EXPECT_FALSE(boxes.shown()[0].text.endsWith('.'));
    // One failed read does not stop the other: the computer name arrives while the user name stays
    // empty.
    EXPECT_EQ(shell::nume_calculator, "SECRETARIAT");
    EXPECT_TRUE(shell::nume_utilizator.isEmpty());
    EXPECT_EQ(m.activationCount(), 1);
}

TEST_F(MainWindow, ExitClosesTheWindowAndStartsAnAcceptedInstaller)
{
    for (bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        QStringList started;
        Tmain& m = open([&](Tmain& t) { t.hooks.startInstaller = [&](const QString& f) { started << f; }; });
        // Set once the window is open, since the flag and the file name matter only when it
        // closes.
        shell::instaleaza_la_inchidere = accepted;
        shell::fisier_la_inchidere = QStringLiteral("act_20_07.exe");
        bool ended = false;
        QObject::connect(&m, &Tmain::closed, [&] { ended = true; });
        m.action(QStringLiteral("Iesire1"))->trigger();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(m.isVisible());
        // The file name is set in both passes, so only the flag decides whether the installer is
        // started.
        EXPECT_EQ(started, accepted ? QStringList{"act_20_07.exe"} : QStringList{});
    }
}

TEST(MainUnit, SystemErrorTextIsCutToItsFirstLine)
{
    struct Case {
        const char* raw;
        const char* out;
    };
    // The text ends at the first line break and then loses trailing full stops and spaces, however
    // they are mixed: "not found. . " becomes "not found". A tab inside the line stays, and an
    // empty text stays empty.
    for (const Case c : {Case{"Access is denied.\r\n", "Access is denied"},
                         Case{"No such file or directory", "No such file or directory"},
                         Case{"Path\tnot found. . \n second line", "Path\tnot found"},
                         Case{"", ""}}) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(shell::systemErrorText(QString::fromUtf8(c.raw)), QString::fromUtf8(c.out));
    }
}

TEST(MainUnit, SharedStateStartsWithItsInitialValues)
{
    // Three variables are first moved away from their initial values, so the checks show that the
    // reset restores them and not just that they started right.
    shell::cod_document = QStringLiteral("lic");
    shell::poza_stearsa = QStringLiteral("da");
    shell::afisare_pe_clase = false;
    shell::resetMainUnitState();
    EXPECT_TRUE(shell::cod_document.isEmpty());
    EXPECT_EQ(shell::poza_stearsa, "nu");
    EXPECT_TRUE(shell::afisare_pe_clase);
    EXPECT_FALSE(shell::doar_citire);
    EXPECT_EQ(shell::contor_alias, 0);
    // The number and its suffix are kept apart; joined they give the version shown in the window
    // title.
    EXPECT_EQ(shell::versiune_program + shell::sufix_versiune, "20.06m");
    // The index is the digit itself, so the table counts from zero: entry 6 is "şase".
    EXPECT_EQ(shell::cifre_in_litere[6], "şase");
    EXPECT_EQ(shell::cifre_in_litere[9], "nouă");
}

}  // namespace vel::test
