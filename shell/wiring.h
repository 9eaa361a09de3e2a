#pragma once
// Where the parts of the program meet the main window: each part installs its
// windows and commands into the main window's seams once, at start-up.

namespace vel::shell {

class Tmain;

// The data module and the main window's side of it (status bars, message
// boxes, toolbars); first of all.
void installDataModule(Tmain& m);
// Session start, first run, login and users.
void installSession(Tmain& m);
// Network mode: the connection to the database server.
void installNetwork(Tmain& m);
// The session start's part of it alone.
void installNetworkSeams();
// Classes, trades, staff, the auxiliary lists and the staffing statement.
void installMasterData(Tmain& m);
// The students form.
void installStudents(Tmain& m);
// School years, archive and restore, database update, verify.
void installMaintenance(Tmain& m);
// Update check, client folder, system information, About.
void installUpdate(Tmain& m);
// Printing: calibration, the print and preview commands.
void installPrinting(Tmain& m);

// The register editor.
void installRegister(Tmain& m);
// The student portfolio.
void installPortfolio(Tmain& m);

// The entry forms of the document families.
void installDocuments(Tmain& m);

// Everything above, in order.
void installAll(Tmain& m);

}  // namespace vel::shell
