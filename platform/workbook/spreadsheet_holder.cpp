/*
 * Keeps one workbook and the index of its active sheet for an import to read. Loading replaces the
 * book, the index and the file name together.
 */
#include "spreadsheet_holder.h"

#include <QFileInfo>

namespace vel::workbook {

SpreadsheetHolder::SpreadsheetHolder(const QString& firstSheetCaption)
    : book_(Workbook::Format::Xlsx, {Sheet(firstSheetCaption)})
{
}

void SpreadsheetHolder::loadFromFile(const QString& path)
{
    Workbook loaded = Workbook::load(path);
    // Checked on the local copy, so a throw here or in load leaves the held book untouched.
    if (loaded.sheetCount() == 0)
        throw WorkbookError(QStringLiteral("Registrul de lucru „%1” nu are nicio foaie de calcul.").arg(path));
    book_ = std::move(loaded);
    // The old index might not exist in the new book.
    active_ = 0;
    fileName_ = QFileInfo(path).absoluteFilePath();
}

void SpreadsheetHolder::setActiveSheet(int index)
{
    book_.sheet(index);  // throws when there is no such sheet
    active_ = index;
}

QString SpreadsheetHolder::openDialogFilter()
{
    return QStringLiteral("Fisiere Excel (*.xls *.xlsx)");
}

QString SpreadsheetHolder::confirmationText(const QString& fullPath)
{
    return QStringLiteral("Datele din tabela ") + fullPath +
           QStringLiteral(" vor fi adaugate in baza de date a programului Velmora.\n\nContinuati?");
}

}  // namespace vel::workbook
