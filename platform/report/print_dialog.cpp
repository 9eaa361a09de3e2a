#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "render.h"

namespace vel::report {

bool printWithDialog(const PreparedReport& report, const QString& jobName, QWidget* parent)
{
    if (report.empty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    if (!jobName.isEmpty()) printer.setDocName(jobName);
    bool confirmed = false;
    if (printDialogHook) {
        confirmed = printDialogHook(printer);
    } else {
        QPrintDialog dlg(&printer, parent);
        dlg.setWindowTitle(QStringLiteral("Imprimare"));
        confirmed = dlg.exec() == QDialog::Accepted;
    }
    if (!confirmed) return false;
    printReport(report, printer);
    return true;
}

}  // namespace vel::report
