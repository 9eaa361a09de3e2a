#pragma once
// The legal texts of the baccalaureate ("Legislaţie" tab of its form) and
// the family's grid export: its query and its columns.

#include <QList>
#include <QString>

#include "platform/workbook/grid_export.h"

namespace vel::documents::baccalaureate {

struct LegalText {
    const char* button;
    const char* description;
    const char* path;  // on the program's web site
};
const QList<LegalText>& bacLegalTexts();

// The results of every student of the family ("bac" or "bac2"), one row
// each, with the competence levels where he has them.
QString bacExportSql(const QString& code);
QList<workbook::ExportColumn> bacExportColumns();

}  // namespace vel::documents::baccalaureate
