#include "print_dialog.h"

#include <QDir>

#include "platform/os/paths.h"
#include "print_module.h"

namespace vel::report {

namespace {

// The printer dialog proposes its output file in the current folder (the
// home folder when that is outside it), and the program's current folder is
// wherever it was started from. A file printed by choice belongs in the
// user's documents folder, as every other save window proposes; naming the
// file in advance is no way round it, since the printer would then print to
// the file unless the user switched it back.
class InDocumentsFolder {
public:
    InDocumentsFolder() : previous_(QDir::currentPath()) { QDir::setCurrent(os::documentsFolder()); }
    ~InDocumentsFolder() { QDir::setCurrent(previous_); }
    InDocumentsFolder(const InDocumentsFolder&) = delete;
    InDocumentsFolder& operator=(const InDocumentsFolder&) = delete;

private:
    QString previous_;
};

}  // namespace

bool printWithDialog(const PreparedReport& report, const QString& jobName, QWidget* parent)
{
    if (report.empty()) return false;
    QString name;
    PrintOutcome outcome;
    {
        const InDocumentsFolder documents;
        outcome = printModule().printWithDialog(printHost(), report, jobName, parent, printDialogHook, name);
    }
    throwUnlessPrinted(outcome, QString(), name);
    return outcome == PrintOutcome::Printed;
}

}  // namespace vel::report
