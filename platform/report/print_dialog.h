#pragma once
// Printing prepared pages after the printer dialog, without a preview: the
// user picks the printer and its settings, and the pages print only when he
// confirms. Tests answer the dialog themselves through the seam.

#include <QString>
#include <functional>

#include "prepare.h"

class QPrinter;
class QWidget;

namespace vel::report {

// When set, asked in place of the dialog with the printer it would set up:
// true confirms. A test that confirms can point the printer at a PDF file
// (QPrinter::PdfFormat) and read back what was printed.
inline std::function<bool(QPrinter& printer)> printDialogHook;

// Opens the printer dialog ("Imprimare") over parent and, when it is
// confirmed, prints every page on the printer chosen under the job's name.
// Returns whether anything was printed: an empty report or a cancelled
// dialog print nothing. Throws ReportError when the printer refuses.
bool printWithDialog(const PreparedReport& report, const QString& jobName, QWidget* parent = nullptr);

}  // namespace vel::report
