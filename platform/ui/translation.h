#pragma once
// The toolkit's own texts in Romanian: the file, print, print-preview and
// page-setup dialogs, the standard buttons of message boxes and dialogs, the
// context menus of edits and spin boxes, the scroll bars' and the MDI
// windows' menus and the file list's column names. The program carries its
// own catalogue of them (toolkit_ro.ts), compiled into it at build time: the
// distribution ships none for Romanian.

namespace vel::ui {

// Installs the catalogue into the application; from then on every window the
// toolkit builds speaks Romanian. Called once, before the first window. The
// toolkit's own file dialog is used rather than the desktop's, which would
// speak the desktop's language. False when the catalogue could not be read.
bool installToolkitTranslation();

}  // namespace vel::ui
