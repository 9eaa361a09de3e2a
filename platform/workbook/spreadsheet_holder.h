#pragma once
// The spreadsheet holder of the workbook imports: one workbook loaded from the
// user's file, whose active sheet the import reads cell by cell. It has no
// window; the import frame around it (instructions, file dialog, the
// confirmation, the closing steps) belongs to the form that imports.

#include <QString>

#include "workbook.h"

namespace vel::workbook {

class SpreadsheetHolder {
public:
    // Before anything is loaded the book has one empty sheet of this name.
    explicit SpreadsheetHolder(const QString& firstSheetCaption = QStringLiteral("Foaie1"));

    // Loads a workbook, .xls or .xlsx told by its content; its sheets replace
    // the book's and the first becomes the active one. On WorkbookError the
    // book stays as it was.
    void loadFromFile(const QString& path);
    bool isLoaded() const { return !fileName_.isEmpty(); }
    const QString& fileName() const { return fileName_; }

    const Workbook& book() const { return book_; }
    int activeSheetIndex() const { return active_; }
    void setActiveSheet(int index);  // WorkbookError for an index out of range
    const Sheet& activeSheet() const { return book_.sheet(active_); }

    // The text of a cell of the active sheet, rows and columns from 0;
    // an empty or missing cell reads as the empty text.
    QString text(int row, int column) const { return activeSheet().text(row, column); }
    // One past the last used row of the active sheet: where a search down
    // the sheet must stop.
    int rowCount() const { return activeSheet().rowCount(); }

    // The file dialog's filter for workbooks.
    static QString openDialogFilter();
    // The question asked after loading and before anything is written.
    static QString confirmationText(const QString& fullPath);

private:
    Workbook book_;
    int active_ = 0;
    QString fileName_;
};

}  // namespace vel::workbook
