#pragma once
// The end of every export of the program: the workbook is written into the
// documents folder under a name no file there has (workbook::saveExport),
// then opened with the desktop's program for it; when none opens it, a box
// says where the file was written.

#include <QString>

class QWidget;

namespace vel::workbook {
class WorkbookWriter;
}

namespace vel::ui {

// The box's text for a written file the desktop did not open.
QString exportNotOpenedText(const QString& path);

// Opens the written export; tells where it is when nothing opened it.
// Returns whether it was opened.
bool openExport(const QString& path, QWidget* parent = nullptr);

// workbook::saveExport, then openExport. Returns the path written; a
// failing write throws (data::DataError) before anything is opened.
QString saveAndOpenExport(const workbook::WorkbookWriter& book, const QString& fileName, QWidget* parent = nullptr);

}  // namespace vel::ui
