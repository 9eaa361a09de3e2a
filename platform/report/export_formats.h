#pragma once
// The formats the preview saves its prepared pages in, beside PDF: the texts
// of each page read as rows (plain text, an .xlsx workbook, RTF), the pages
// laid out as they print (HTML with every item in its place, SVG drawn in
// millimetres). What a page shows only in the preview, the scanned blank,
// is never saved.
//
// Every file is written whole or not at all, readable by its owner only
// from its first byte (os::WholeFile); a failure is a ReportError with a
// Romanian message and leaves an older file of the name as it was.

#include <QList>
#include <QString>
#include <QStringList>

#include "prepare.h"

namespace vel::report {

enum class SaveFormat { Pdf, Text, Html, Xlsx, Rtf, Svg };

struct SaveFormatInfo {
    SaveFormat format;
    QString filter;     // as the save dialog lists it: "Documente PDF (*.pdf)"
    QString extension;  // "pdf"
};

// In the order the save dialog offers them, PDF first.
const QList<SaveFormatInfo>& saveFormats();
// The format of a file name by its extension; PDF for any other.
SaveFormat saveFormatOf(const QString& path);
// The filters of the save dialog, ";;"-separated.
QString saveFilters();
// The path with the format's extension when it has none of the known ones.
QString withSaveExtension(const QString& path, SaveFormat format);

// The texts of a page as rows: the items whose lines start at about the same
// height, left to right; a text of several lines is one cell.
QList<QStringList> textRows(const PreparedPage& page);

// Writes the pages to the path in the format (PDF through exportPdf).
void saveReport(const PreparedReport& report, const QString& path, SaveFormat format, const QString& title = {});

}  // namespace vel::report
