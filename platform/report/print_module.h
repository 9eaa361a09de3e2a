#pragma once
// The printer's side of printing lives in a module of its own,
// libvelmora_printer.so, which the program opens at its first print: the
// toolkit's print support library, which nothing but printing uses, is then
// not loaded and relocated at every start. The module draws each page through
// the program's own renderer, which it is handed with every call; the
// messages the user reads are the program's (render.cpp).
//
// The module and the program are built together from the same headers: the
// table below is their whole contract.

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace vel::report {

struct PreparedPage;
struct PreparedReport;
struct RenderOptions;

// What the module calls back in the program.
struct PrintHost {
    void (*renderPage)(QPainter& painter, const PreparedPage& page, const RenderOptions& options);
    // The page's paper and orientation set on the printer.
    void (*applyPage)(QPagedPaintDevice& device, const PreparedPage& page);
};

enum class PrintOutcome {
    Printed,    // every page went to the printer (or there was none to print)
    Refused,    // the printer did not take the job; `name` says which printer
    NoPrinter,  // the printer asked for (or the default one) is not there
    Cancelled,  // the printer dialog was cancelled
};

struct PrintModule {
    // Every page on the printer as it is set up; `name` gets the printer's
    // name (or the PDF file's).
    PrintOutcome (*print)(const PrintHost& host, const PreparedReport& report, QPrinter& printer, QString& name);
    // On the system printer of that name (the default one when empty), under
    // the job's name.
    PrintOutcome (*printOn)(const PrintHost& host, const PreparedReport& report, const QString& printerName,
                            const QString& jobName, QString& name);
    // The system's printers, the default one first.
    QStringList (*printerNames)();
    // The printer dialog ("Imprimare") over parent, or `ask` in its place when
    // set, then the pages on the printer chosen.
    PrintOutcome (*printWithDialog)(const PrintHost& host, const PreparedReport& report, const QString& jobName,
                                    QWidget* parent, const std::function<bool(QPrinter&)>& ask, QString& name);
};

// The program's side. The module, opened at the first call (ReportError
// naming the file when it cannot be), and what it calls back.
const PrintModule& printModule();
const PrintHost& printHost();
// The module's file as the program finds it: beside the program, in the
// library folder of an installation, or where the build put it; the first of
// those when none is there.
QString printModuleFile();
// The module's file name, which the program looks for beside itself.
QString printModuleName();
// The user's message for what did not print (ReportError); nothing when the
// pages printed or the dialog was cancelled. `printerName` is the printer
// asked for, `name` the one the module reported.
void throwUnlessPrinted(PrintOutcome outcome, const QString& printerName, const QString& name);

}  // namespace vel::report

// The module's one entry point.
extern "C" const vel::report::PrintModule* velmora_print_module();
