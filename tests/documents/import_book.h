#pragma once
// The workbook of an exam-results import, as a school writes it: a caption
// row ("CNP" in column A), then one row per person; an empty cell stays out.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/workbook/xlsx_writer.h"

namespace vel::test {

inline void writeImportBook(const QString& path, const QList<QStringList>& rows,
                            const QString& sheet = QStringLiteral("Atestat"))
{
    workbook::WorkbookWriter wb;
    workbook::SheetWriter& s = wb.addSheet(sheet);
    s.setText(0, 0, QStringLiteral("CNP"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) s.setText(r + 1, c, rows[r][c]);
    wb.save(path);
}

}  // namespace vel::test
