#pragma once
// The session start, run once when the main window first becomes active:
// the role of this computer, the connection, the binding of every database to
// its folder, the first-run choice of the school year and the database
// version check, the settings records, the login, and the current school year
// in the status bars.

#include <QString>
#include <functional>

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::shell {

class Tmain;

// What the network mode and the database update bring to the session start.
// Until they are filled the network roles say that the server mode is not
// available (and the run ends), and the update only records the version.
struct SessionSeams {
    // Connects the data module on the server computer, or on a network
    // client (its settings kept in the program folder); each step that fails
    // shows its message, and false ends the run.
    std::function<bool(model::Tdm&)> conectareServer;
    std::function<bool(model::Tdm&)> conectareClient;
    // Network mode: points the school-year, register and portfolio databases
    // at the server's aliases for the year. Throws when it cannot.
    std::function<void(model::Tdm&, const QString& an)> legareAnRetea;
    // The database update window, shown modally with every database closed.
    // True when the update itself decides the version (it records it only
    // after a complete run); false leaves the recording to the version check.
    std::function<bool()> actualizareBaza;
};
SessionSeams& sessionSeams();
void resetSessionSeams();

// The message of a network role while the program cannot connect to a server.
QString networkUnavailableText();

// "An şcolar curent (2021-2022)" for the year "2021-22".
QString currentSchoolYearText(const QString& an);

// Whether a stored "Sesiune" is a school year the session can bind: the
// text as it stands names a school-year folder ("2021-22", or the template
// year "2000"). The restore refuses an archive whose "Sesiune" fails it.
bool validSchoolYear(const QString& an);

// Runs fn on the settings record that holds the administrator's password,
// open: this computer's, but on a network client the server computer's (the
// server's "diverse"), so that one administrator password holds for the
// whole network and no client admits the administrator on a record of its
// own that nobody set.
void withAdministratorSettings(model::Tdm& d, const std::function<void(data::Table&)>& fn);

// Whether the administrator (and not a user) logged in this run.
bool administratorLoggedIn();
void setAdministratorLoggedIn(bool on);

// The session start proper (the title is already set): false when it ended
// the run.
bool startTheSession(Tmain& m);

// The program's exit status when the session start ended the run: 0 after a
// window the user cancelled, 1 when the program could not start (a
// connection step or the session start failed), so that a script or a
// service that starts it sees the failure.
int sessionExitCode();

// The first-run choice of the school year and the database version check;
// false when the run ended (the choice was cancelled). A version change
// leaves the update to the step after the login, below.
bool verifica_versiune_baza();

// After the login: the database update a version change calls for, then the
// version recorded. A view-only user is refused it with the message below,
// and the run ends (false): the data wait for a user who may change them.
bool updateAfterLogin();
QString updateRefusedText();

// For a view-only user: the school-year, reference, register and portfolio
// databases refuse every change for the rest of the run. The settings records are
// opened again, to be read.
void readOnlyMode(model::Tdm& d);

}  // namespace vel::shell
