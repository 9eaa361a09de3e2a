/*
 * Finishes an export by handing the written workbook to the desktop; saving comes first, and a
 * file that would not open only leads to a message.
 */
#include "export_file.h"

#include <QDir>
#include <QFileInfo>

#include "msgbox.h"
#include "platform/workbook/grid_export.h"

namespace vel::ui {

QString exportNotOpenedText(const QString& path)
{
    const QFileInfo f(path);
    // Both texts go in with one arg call, so a "%2" within the file's name is not taken for a
    // placeholder.
    return QStringLiteral("Nu am putut deschide fişierul\"%1\", încercaţi să-l deschideţi manual.\n"
                          "Fişierul a fost scris în folderul %2.")
        .arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()));
}

bool openExport(const QString& path, QWidget* parent)
{
    if (workbook::openWithDesktop(path)) return true;
    MsgBox::information(parent, {}, exportNotOpenedText(path));
    return false;
}

QString saveAndOpenExport(const workbook::WorkbookWriter& book, const QString& fileName, QWidget* parent)
{
    const QString path = workbook::saveExport(book, fileName);
    openExport(path, parent);
    return path;
}

}  // namespace vel::ui
