#include "sesiune.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "shell/F_display.h"
#include "shell/F_init.h"
#include "shell/F_main.h"
#include "shell/F_parola.h"
#include "shell/config_retea.h"
#include "shell/maintenance_common.h"
#include "shell/retea.h"

namespace vel::shell {

using ui::MsgBox;

namespace {

bool administrator = false;
int codIesire = 0;

void warningNotice(const QString& text) { MsgBox::warning(main.data(), {}, text); }

bool networkUnavailable(model::Tdm&)
{
    warningNotice(networkUnavailableText());
    return false;
}

SessionSeams defaultSeams()
{
    SessionSeams s;
    s.conectareServer = networkUnavailable;
    s.conectareClient = networkUnavailable;
    s.legareAnRetea = [](model::Tdm&, const QString&) {
        throw data::DataError(networkUnavailableText());
    };
    // Without the update window the version check only records the
    // program's version.
    s.actualizareBaza = [] { return false; };
    return s;
}

void deschide(data::Database& db)
{
    if (!db.isOpen()) db.open();
}

// Network mode: the connection settings, asked for when "config.ini" is not
// valid or asks for them; false when the connection window was cancelled.
bool connectionSettings()
{
    const QString config = os::resolveCaseInsensitive(folder_program, QStringLiteral("config.ini"));
    const ConnectionConfig c = readConfig(config);
    // A file that still asks for IPX/SPX: the window opens for TCP/IP.
    const bool ipx = c.valid && c.protocol == QLatin1String("IPX/SPX");
    protocol_retea = ipx ? QStringLiteral("TCP/IP") : c.protocol;
    nume_server = c.server;
    afiseaza_conexiune = c.afiseaza;
    if (ipx) warningNotice(ipxUnavailableText());
    if (c.valid && c.afiseaza == QLatin1String("NU") && !ipx) return true;
    auto* display = new Tdisplay(config);
    return display->showModal() == ui::ModalResult::Ok;
}

QString settingsMessage()
{
    return QStringLiteral("Nu pot deschide fişierul \"diverse\".\nLuaţi legătura cu producătorul.");
}

bool deschideSetariDupaLogin = false;
// The settings record is read once the login window is on the screen (it is
// not needed to show it), or after the login when it was passed before.
bool setariAmanate = false;
// The stored version differs from the program's: the update runs once
// somebody who may change the data has logged in.
bool actualizareInAsteptare = false;

// The school's settings record: the school's name and place, which the
// documents read (the administrator's login reads its password there too).
void openSettingsTables(model::Tdm& d)
{
    try {
        d.openMiscellaneous();
        if (!d.t_diverse.active()) d.t_diverse.open();
        scoala_noastra = d.t_diverse.fieldByName(QStringLiteral("nume scoala")).asString();
        scoala_noastra_genitiv = d.t_diverse.fieldByName(QStringLiteral("nume scoala art")).asString();
        localitate_scoala = d.t_diverse.fieldByName(QStringLiteral("loc scoala")).asString();
        // The document settings record is not needed by the login: it is
        // opened once the login is done (a shorter start).
        deschideSetariDupaLogin = true;
    } catch (const data::DataError&) {
        warningNotice(settingsMessage());
    }
}

// Steps up to the login: the role of this computer and its connection, the
// first run and the version check, the settings records.
bool conectare(Tmain& m, model::Tdm& d)
{
    deschideSetariDupaLogin = false;
    setariAmanate = false;
    // The program folder: the current folder at start.
    folder_program = QDir::currentPath();
    const QString icon = os::resolveCaseInsensitive(folder_program, QStringLiteral("Velmora.ico"));
    if (QFileInfo::exists(icon)) {
        const QIcon ic(icon);
        if (!ic.isNull()) {
            QApplication::setWindowIcon(ic);
            m.setWindowIcon(ic);
        }
    }

    mod_retea = readNetworkMode(folder_program);
    d.closeAll();
    calculator_server = os::folderExistsCi(folder_program, QStringLiteral("data"));

    if (mod_retea) {
        if (!connectionSettings()) return false;
        folder_date = QStringLiteral("//") + nume_server.section(QLatin1Char(':'), 0, 0) + QStringLiteral("/Velmora");
        SessionSeams& s = sessionSeams();
        const auto& conecteaza = calculator_server ? s.conectareServer : s.conectareClient;
        if (!conecteaza || !conecteaza(d)) {
            codIesire = 1;
            return false;
        }
    } else {
        folder_date = folder_program;
        d.diverse.setFolder(os::resolveCaseInsensitive(folder_date, QStringLiteral("data/diverse")));
    }

    if (!verifica_versiune_baza()) return false;
    setariAmanate = true;
    return true;
}

void openDeferredSettings()
{
    if (std::exchange(setariAmanate, false)) openSettingsTables(*model::dm);
}

// The second half of the settings records' opening, after the login; what
// the login already found broken is not reported twice.
void openDocumentSettings(model::Tdm& d)
{
    if (!std::exchange(deschideSetariDupaLogin, false)) return;
    try {
        if (!d.t_diversebis.active()) d.t_diversebis.open();
    } catch (const data::DataError&) {
        warningNotice(settingsMessage());
    }
}

bool login(Tmain& m)
{
    parola_ok = false;
    auto* parola = new Tparola;
    parola->dupaAfisare = openDeferredSettings;
    parola->showModal();
    if (!parola_ok) return false;
    openDeferredSettings();
    // What follows the login works on the main window's bars.
    m.buildBars();
    administrator = parola->administrator();
    for (const char* item : {"Parolaadministrator1", "Parolaclienti1"})
        if (QAction* a = m.action(QString::fromLatin1(item))) a->setEnabled(administrator);
    return true;
}

void schoolYearLink(Tmain& m, model::Tdm& d)
{
    try {
        an_scolar = d.t_diverse.fieldByName(QStringLiteral("Sesiune")).asString();
        // The year names a folder: nothing else may reach the path.
        if (!validSchoolYear(an_scolar)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an_scolar));
        if (mod_retea) {
            sessionSeams().legareAnRetea(d, an_scolar);
        } else {
            for (data::Database* db : {&d.datele2000, &d.foimatricole, &d.portofoliu}) db->close();
            d.datele2000.setFolder(os::resolveCaseInsensitive(folder_date, QStringLiteral("Data/") + an_scolar));
            d.foimatricole.setFolder(os::resolveCaseInsensitive(folder_date, QStringLiteral("Data/Matricol")));
            d.portofoliu.setFolder(os::resolveCaseInsensitive(folder_date, QStringLiteral("Data/Portofoliu")));
        }
    } catch (const data::DataError&) {
        warningNotice(QStringLiteral("Nu se poate seta anul şcolar curent.\nLuaţi legătura cu producătorul."));
    }

    const QString activare = QStringLiteral("Nu se poate activa baza de date.\nLuaţi legătura cu producătorul.");
    try {
        deschide(d.datele2000);
        m.StatusBar1->setPanelText(0, QString());
        const QString text = currentSchoolYearText(an_scolar);
        m.StatusBar1->setPanelText(1, text);
        m.StatusBar2->setPanelText(2, text);
    } catch (const data::DataError&) {
        warningNotice(activare);
        return;
    }
    // The register and the portfolio are reached through their databases as
    // soon as a student is chosen.
    try {
        deschide(d.foimatricole);
        deschide(d.portofoliu);
    } catch (const data::DataError&) {
        warningNotice(activare);
    }
}

}  // namespace

SessionSeams& sessionSeams()
{
    static SessionSeams s = defaultSeams();
    return s;
}

void resetSessionSeams()
{
    sessionSeams() = defaultSeams();
    setNetworkServer({});
}

QString networkUnavailableText()
{
    return QStringLiteral("Lucrul în reţea (calculator server sau client) nu este disponibil în această versiune a "
                          "programului: conectarea la server nu se poate face.\nAplicaţia va fi închisă.");
}

QString currentSchoolYearText(const QString& an)
{
    return QStringLiteral("An şcolar curent (") + an.left(5) + QStringLiteral("20") + an.mid(5, 2) + QLatin1Char(')');
}

bool validSchoolYear(const QString& an)
{
    // As stored, never trimmed: the session binds the text itself, so a
    // blank or a line end around it would name no folder.
    return EsteFolderAnScolar(an);
}

int sessionExitCode() { return codIesire; }

void withAdministratorSettings(model::Tdm& d, const std::function<void(data::Table&)>& fn)
{
    d.openMiscellaneous();
    if (!isNetworkClient()) {
        if (!d.t_diverse.active()) d.t_diverse.open();
        fn(d.t_diverse);
        return;
    }
    // Read anew each time: the server computer may have changed it since.
    data::Table t(QStringLiteral("t_diverse_server"), &d.diverse);
    t.setTableName(QStringLiteral("Diverse"));
    t.open();
    fn(t);
    if (t.editing()) t.cancel();
    t.close();
}

bool administratorLoggedIn() { return administrator; }
void setAdministratorLoggedIn(bool on) { administrator = on; }

bool verifica_versiune_baza()
{
    model::Tdm& d = *model::dm;
    auto deschideVersiunea = [&d] {
        d.openMiscellaneous();
        if (!d.t_diverse1.active()) d.t_diverse1.open();
    };
    auto scrieVersiunea = [&] {
        deschideVersiunea();
        d.t_diverse1.edit();
        d.t_diverse1.fieldByName(QStringLiteral("Versiune")).setAsString(versiune_program);
        d.t_diverse1.post();
    };

    deschideVersiunea();
    if (d.t_diverse1.fieldByName(QStringLiteral("sesiune")).asString().trimmed().isEmpty()) {
        // First run: the year is chosen, and a new installation counts as up
        // to date.
        auto* init = new Tinit;
        init->showModal();
        if (!parola_ok) {
            d.t_diverse1.close();
            return false;
        }
        scrieVersiunea();
    }

    versiune_baza = d.t_diverse1.fieldByName(QStringLiteral("Versiune")).asString();
    // The update itself waits for the login: whoever starts it must be
    // allowed to change the data.
    actualizareInAsteptare = versiune_baza.compare(versiune_program, Qt::CaseInsensitive) != 0;
    d.t_diverse1.close();
    return true;
}

bool updateAfterLogin()
{
    if (!std::exchange(actualizareInAsteptare, false)) return true;
    if (doar_citire) {
        warningNotice(updateRefusedText());
        return false;
    }
    model::Tdm& d = *model::dm;
    // The update works on the files: every database closed.
    d.closeAll();
    marcaj_actualizare = QStringLiteral("ff2ff2");
    const auto& actualizare = sessionSeams().actualizareBaza;
    if (!(actualizare && actualizare())) {
        d.openMiscellaneous();
        if (!d.t_diverse1.active()) d.t_diverse1.open();
        d.t_diverse1.edit();
        d.t_diverse1.fieldByName(QStringLiteral("Versiune")).setAsString(versiune_program);
        d.t_diverse1.post();
        d.t_diverse1.close();
    }
    // What the login had open is opened again, in the new structure.
    openSettingsTables(d);
    return true;
}

QString updateRefusedText()
{
    return QStringLiteral("Datele au fost scrise de o altă versiune a programului şi trebuie actualizate.\n"
                          "Actualizarea bazei de date o poate porni numai un utilizator care are dreptul să modifice "
                          "datele.\nAplicaţia va fi închisă.");
}

void readOnlyMode(model::Tdm& d)
{
    // A client's own settings records (the school's details, the printer
    // calibration) are his too: read-only as the server's are.
    for (data::Database* db : {&d.datele2000, &d.diverse, &d.foimatricole, &d.portofoliu, &d.diverse_local}) {
        db->close();
        db->setReadOnly(true);
    }
    try {
        d.openMiscellaneous();
        d.t_diverse.open();
        d.t_diversebis.open();
    } catch (const data::DataError&) {
        warningNotice(QStringLiteral("Nu pot deschide fişierul \"diverse\".\nLuaţi legătura cu producătorul."));
    }
}

bool startTheSession(Tmain& m)
{
    model::Tdm* d = model::dm;
    if (!d) return false;
    administrator = false;
    codIesire = 0;
    try {
        if (!conectare(m, *d)) return false;
        if (!login(m)) return false;
        if (!updateAfterLogin()) return false;
        openDocumentSettings(*d);
    } catch (...) {
        // A session that could not reach its login must not leave the main
        // window open without one: the error is shown and the run ends.
        ui::Application::showException(std::current_exception());
        codIesire = 1;
        return false;
    }
    sesiune_initializata = true;
    schoolYearLink(m, *d);
    return true;
}

}  // namespace vel::shell
