/*
 * Hands the form the family's shared export query, made for "Cal3" and "3", and its shared
 * columns.
 */
#include "documents/qualification3/F_excel_cal3.h"

#include "documents/qualification/qualification_form.h"

namespace vel::qualification {

QString Texcel_cal3::sql() { return exportSql(QStringLiteral("Cal3"), QStringLiteral("3")); }

QList<workbook::ExportColumn> Texcel_cal3::columns() { return exportColumns(); }

}  // namespace vel::qualification
