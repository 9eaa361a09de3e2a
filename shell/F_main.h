#pragma once
// The main window: the MDI frame of the whole program, with its menus,
// toolbars, document buttons and status bars, its modes (home, certificate,
// diploma, admission) and the dispatch of every command.
//
// What other windows of the program provide reaches the main window through three
// seams: `hooks` (session start, settings read at activation, the current
// student), the form factories (the entry forms, data screens and windows the
// commands open, by class name) and the commands (the routines the other menu
// items run, by handler name). Until a seam is filled, a document or data
// button opens a stand-in work window and a command says that it is not
// available yet.

#include <QHash>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/mdiframe.h"
#include "shell/main_state.h"

class QAction;
class QMenu;

namespace vel::ui {
class MenuItem;
class StatusBar;
class ToolBar;
}  // namespace vel::ui

namespace vel::shell {

// The window title of a session: "Velmora 2022 (20.06m)".
QString sessionTitle();

// The system's text of an error cut to its first line, without trailing
// blanks, control characters and full stops.
QString systemErrorText(const QString& raw);
// Warning box naming a failed system call and the system's text of errno.
void AfisareEroareSistem(const QString& apel);

class Tmain : public ui::MdiFrame {
    Q_OBJECT
public:
    // How much of the window its constructor builds: all of it, or the frame
    // alone, its bars then built once the first window of the session start
    // (the login, or the first run's question) has been drawn, or
    // sooner when the session start reaches them. The program's start takes
    // the second: the login is up sooner, and once it is passed the window is
    // the same.
    enum class Build { Whole, BarsAfterFirstDialog };
    explicit Tmain(QWidget* parent = nullptr, Build build = Build::Whole);
    ~Tmain() override;

    // Builds the menus, toolbars and status bars in their home state when
    // the constructor left them for later; nothing once they are built.
    void buildBars();
    bool barsBuilt() const { return barsBuilt_; }

    // --- Seams ---------------------------------------------------------------
    struct Hooks {
        // The session start once the title is set (connection, first run,
        // login, school year); false when it ended the run.
        std::function<bool(Tmain&)> sessionStart;
        // Settings read at activation: "scara" (UI scale, 100 without it),
        // "sesiune", "verifica_vers".
        std::function<int()> uiScale;
        std::function<QString()> settingsSession;
        std::function<bool()> updateCheckEnabled;
        // The database event log is pointed at this file at every activation.
        std::function<void(const QString& path)> eventLog;
        // On a network client: the local settings database and its cursors.
        std::function<void()> localSettings;
        // The students cursor has rows; the current student's "Nume elev".
        std::function<bool()> studentSelected;
        std::function<QString()> currentStudentName;
        // Starts the installer that the update check downloaded and verified.
        std::function<void(const QString& file)> startInstaller;
    };
    Hooks hooks;

    using FormFactory = std::function<ui::Form*()>;
    // The window of class formClass (an entry form "Tlic", a data screen
    // "Televi", "Tadev" …) that the commands create.
    void setFormFactory(const QString& formClass, FormFactory f);
    // The routine a command runs ("Meserii1Click", "Tprinter" …).
    void setCommand(const QString& name, std::function<void()> f);
    bool hasCommand(const QString& name) const { return commands_.contains(name); }
    // Runs a command. A name nothing installed is a fault of the wiring: it
    // does nothing and is kept in unwiredNames().
    void runCommand(const QString& name, const QString& description);
    QStringList commandNames() const;
    std::function<void()> command(const QString& name) const { return commands_.value(name); }
    // The commands and windows asked for that nothing installed, in order.
    const QStringList& unwiredNames() const { return unwired_; }

    // The four system values read while the window is created; empty when a
    // read fails. Tests replace them before creating the window.
    struct SystemReads {
        std::function<std::optional<QString>()> computerName, userName, systemFolder, windowsFolder;
    };
    static SystemReads& systemReads();
    static void resetSystemReads();

    // --- Life cycle ----------------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void verifica_parola();
    void Iesire1Click();
    // True once the session start ended the run.
    bool runEnded() const { return runEnded_; }
    // The program's start: the session starts (as the first activation
    // starts it) before the window shows, so the login comes up on its own,
    // first; then the window shows. False when the session start ended the
    // run: the window is closed (what it does at its close is done) and
    // stays hidden.
    bool showAfterSession();

    // --- Modes ---------------------------------------------------------------
    void MeniuCertificat();
    void MeniuDiploma();
    void MeniuADM();
    // The home state, restored by every entry form when it closes.
    void InitialMenu();
    // What a data screen restores when it closes; the students screen also
    // swaps the status bars back and disables "Diverse elevi/cursanţi".
    void DataScreenReturn(bool ecranElevi);
    // An entry form disables its print toolbar and the menus "Utilitare",
    // "Vizualizare" and "Imprimare" while a record is edited; a form whose
    // prints stay usable during an edit (to preview while tuning the
    // offsets) leaves the toolbar as it is.
    void PrintActivation(bool on, bool toolbar = true);

    // --- Document buttons ----------------------------------------------------
    // Every document button and menu item: opens the family of a document
    // code (datamodel/families) in its mode, with its entry form.
    void openDocument(const QString& cod);
    void b_crevClick();

    // --- Data buttons --------------------------------------------------------
    void b_claseClick();
    void b_eleviClick();
    void b_personalClick();

    // --- Commands ------------------------------------------------------------
    void ExportClick();
    void PrinterClick();
    void ImportClick();
    void Button18Click();
    void Button19Click();
    void Adeverinta1Click();
    void Schimbareclasa1Click();
    void Scoateredinevidenta1Click();
    void Statisticaelevi1Click();
    void AdeverintafataPreviewClick() {}
    void AdeverintaversoPreviewClick() {}
    void AdeverintafataPrintClick() {}
    void AdeverintaversoPrintClick() {}

    // --- Components ----------------------------------------------------------
    ui::ToolBar* ToolBar1 = nullptr;  // data toolbar
    ui::ToolBar* ToolBar2 = nullptr;  // diploma print toolbar
    ui::ToolBar* ToolBar3 = nullptr;  // certificate print toolbar
    ui::ToolBar* ToolBar5 = nullptr;  // staffing statement toolbar
    ui::StatusBar* StatusBar1 = nullptr;  // data status bar
    ui::StatusBar* StatusBar2 = nullptr;  // document status bar

    QMenu* Dategenerale1 = nullptr;
    QMenu* Actestudii1 = nullptr;
    QMenu* Utilitare1 = nullptr;
    QMenu* Vizualizare1 = nullptr;
    QMenu* Imprimare1 = nullptr;
    QMenu* Diverseelevi1 = nullptr;
    QMenu* Help1 = nullptr;
    QMenu* Parola = nullptr;  // "Utilizatori"

    ui::MenuItem* Import = nullptr;
    ui::MenuItem* Export = nullptr;
    ui::MenuItem* Printer = nullptr;
    ui::MenuItem* Arhivare = nullptr;
    ui::MenuItem* Dezarhivare = nullptr;
    ui::MenuItem* Verificare1 = nullptr;
    ui::MenuItem* Rearanjeazaelevii1 = nullptr;
    ui::MenuItem* Refaceac1 = nullptr;
    ui::MenuItem* Creeazfoldercompletpentruclient1 = nullptr;
    ui::MenuItem* VerificaVersiunea = nullptr;
    ui::MenuItem* CertificatfataPreview = nullptr;
    ui::MenuItem* CertificatversoPreview = nullptr;
    ui::MenuItem* AdeverintafataPreview = nullptr;
    ui::MenuItem* AdeverintaversoPreview = nullptr;
    ui::MenuItem* BorderouPreview = nullptr;
    ui::MenuItem* CertificatfataPrint = nullptr;
    ui::MenuItem* CertificatversoPrint = nullptr;
    ui::MenuItem* AdeverintafataPrint = nullptr;
    ui::MenuItem* AdeverintaversoPrint = nullptr;
    ui::MenuItem* BorderouPrint = nullptr;

    ui::FileDialog SaveDialog1, OpenDialog1, OpenDialog2;

    // The menu item or toolbar button of that name.
    QAction* action(const QString& name) const;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    // What every activation does first; the first one starts the session.
    void startSession();
    bool readOnlyRefusal(const QString& text);
    bool noStudentRefusal(const QString& text);
    void buildMenus();
    void buildToolBars();
    void buildStatusBars();
    void setHomeState();
    void setUtilitiesForEntryForm();
    void setPrintMenus(const QString& front, const QString& back);
    void disableWorkMenus(bool utilitare);
    void redrawMenu();
    void unwired(const QString& name);
    ui::Form* createForm(const QString& formClass);
    void openDataScreen(const QString& formClass, bool ecranElevi);
    void statusCommand(const QString& variant, const QString& mode, const QString& name);

    QHash<QString, FormFactory> factories_;
    QHash<QString, std::function<void()>> commands_;
    QStringList unwired_;
    bool runEnded_ = false;
    bool barsBuilt_ = false;
    // Builds the bars once the first dialog is drawn.
    QPointer<QObject> firstDialogWatch_;
};

// The main window of the run (one instance; empty before it is created).
inline QPointer<Tmain> main;

}  // namespace vel::shell
