// The module that prints (libvelmora_printer.so): everything of the program
// that needs the toolkit's print support library, opened at the first print.

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/prepare.h"
#include "platform/report/print_module.h"
#include "platform/report/render.h"

namespace {

using vel::report::PreparedReport;
using vel::report::PrintHost;
using vel::report::PrintOutcome;

PrintOutcome print(const PrintHost& host, const PreparedReport& report, QPrinter& printer, QString& name)
{
    // An empty report counts as printed without starting a job, and name keeps what the caller had
    // in it.
    if (report.empty()) return PrintOutcome::Printed;
    name = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
    // Puts the painter's origin at the paper's corner rather than at the printable area's, since
    // the page items are measured from the paper.
    printer.setFullPage(true);
    // The page layout has to be set before the painter begins, or the first sheet would start with
    // the printer's own settings.
    host.applyPage(printer, report.pages.front());
    QPainter painter;
    if (!painter.begin(&printer)) return PrintOutcome::Refused;
    const vel::report::RenderOptions opts{vel::report::Target::Print, {}};
    for (size_t i = 0; i < report.pages.size(); ++i) {
        // begin() has already opened the first sheet, so three pages need two calls of newPage().
        // The layout is applied before each call because it takes effect on the sheet that call
        // starts.
        if (i > 0) {
            host.applyPage(printer, report.pages[i]);
            if (!printer.newPage()) {
                painter.end();
                return PrintOutcome::Refused;
            }
        }
        host.renderPage(painter, report.pages[i], opts);
    }
    // Some failures show only when the job is closed, so both the result of end() and the
    // printer's state are checked.
    if (!painter.end() || printer.printerState() == QPrinter::Error) return PrintOutcome::Refused;
    return PrintOutcome::Printed;
}

PrintOutcome printOn(const PrintHost& host, const PreparedReport& report, const QString& printerName,
                     const QString& jobName, QString& name)
{
    const QPrinterInfo info =
        printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    // Reached when no default printer is set or the given name is unknown to the system.
    if (info.isNull()) return PrintOutcome::NoPrinter;
    QPrinter printer(info, QPrinter::HighResolution);
    if (!jobName.isEmpty()) printer.setDocName(jobName);
    return print(host, report, printer, name);
}

QStringList printerNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString def = QPrinterInfo::defaultPrinterName();
    // Moves the default printer to the front. removeAll() returns how many it removed, so a
    // default missing from the list is not added.
    if (!def.isEmpty() && names.removeAll(def)) names.prepend(def);
    return names;
}

PrintOutcome printWithDialog(const PrintHost& host, const PreparedReport& report, const QString& jobName,
                             QWidget* parent, const std::function<bool(QPrinter&)>& ask, QString& name)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!jobName.isEmpty()) printer.setDocName(jobName);
    bool confirmed = false;
    // A given callback replaces the dialog: it can set up the printer, and its result decides
    // whether to print.
    if (ask) {
        confirmed = ask(printer);
    } else {
        QPrintDialog dlg(&printer, parent);
        dlg.setWindowTitle(QStringLiteral("Imprimare"));
        confirmed = dlg.exec() == QDialog::Accepted;
    }
    if (!confirmed) return PrintOutcome::Cancelled;
    return print(host, report, printer, name);
}

// Entries are matched by position, so their order must follow that of PrintModule.
const vel::report::PrintModule functions{print, printOn, printerNames, printWithDialog};

}  // namespace

// C linkage keeps the symbol's name unmangled, so it can be looked up by name in the opened
// library. The returned table lives in the module and is valid only while that stays loaded.
extern "C" __attribute__((visibility("default"))) const vel::report::PrintModule* velmora_print_module()
{
    return &functions;
}
