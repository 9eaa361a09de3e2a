#pragma once
// Drawing prepared pages with QPainter: on a printer, into a PDF file, or into
// an image for the preview. Only the preview draws the scanned blank, and only
// when a picture of that name is in the folder of blank pictures; a printer or
// a PDF gets the data alone, as they go onto the real pre-printed form.

#include <QImage>
#include <QString>
#include <QStringList>

#include "prepare.h"

class QPainter;
class QPrinter;

namespace vel::report {

enum class Target { Print, Preview };

struct RenderOptions {
    Target target = Target::Print;
    QString blankFolder;  // where the preview looks for blank pictures
};

// Draws one page; the painter's device is the paper, from its top-left corner.
void renderPage(QPainter& painter, const PreparedPage& page, const RenderOptions& options = {});
// One page as an image at the given resolution (dots per inch).
QImage renderPageImage(const PreparedPage& page, double dpi, const RenderOptions& options = {});

// Every page on the printer as it is set up; the paper and orientation of each
// page are set on the printer. Throws ReportError when the printer refuses.
void printReport(const PreparedReport& report, QPrinter& printer);
// On the system's default printer, without a dialog. Throws ReportError when
// there is no printer or it refuses.
void printOnDefaultPrinter(const PreparedReport& report, const QString& jobName = {});
// On the system printer of that name (a print queue), without a dialog; an
// empty name is the default printer. Throws ReportError when the system has no
// such printer or it refuses.
void printOnPrinter(const PreparedReport& report, const QString& printerName, const QString& jobName = {});
// The names of the system's printers, the default one first.
QStringList systemPrinterNames();
// Every page into a PDF file. Throws ReportError when the file cannot be written.
void exportPdf(const PreparedReport& report, const QString& path, const QString& title = {});

// The blank picture's file in the folder (without regard to case), or empty.
QString findBlankPicture(const QString& folder, const QString& fileName);

}  // namespace vel::report
