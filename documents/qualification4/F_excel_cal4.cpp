/*
 * Passes the code "4" and turns the points off in both calls, since query and column list have to
 * match.
 */
#include "documents/qualification4/F_excel_cal4.h"

#include "documents/qualification/qualification_form.h"

namespace vel::qualification {

QString Texcel_cal4::sql() { return exportSql(QStringLiteral("cal4"), QStringLiteral("4"), /*points=*/false); }

QList<workbook::ExportColumn> Texcel_cal4::columns() { return exportColumns(/*points=*/false); }

}  // namespace vel::qualification
