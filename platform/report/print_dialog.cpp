#include "print_dialog.h"

#include "print_module.h"

namespace vel::report {

bool printWithDialog(const PreparedReport& report, const QString& jobName, QWidget* parent)
{
    if (report.empty()) return false;
    QString name;
    const PrintOutcome outcome =
        printModule().printWithDialog(printHost(), report, jobName, parent, printDialogHook, name);
    throwUnlessPrinted(outcome, QString(), name);
    return outcome == PrintOutcome::Printed;
}

}  // namespace vel::report
