#pragma once
// The staffing statement in the main window: the SF button with its month
// dialog and editor, the staff picker of "Selectare elevi / personal" while
// the statement is open, and the staffing mode of the window's menus,
// toolbars and status bars.

namespace vel::shell {

class Tmain;

void installStaffing(Tmain& m);

// The main window while the statement editor is open, and back.
void enterStaffingMode(Tmain& m);
void leaveStaffingMode(Tmain& m);

}  // namespace vel::shell
