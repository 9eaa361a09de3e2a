#include "documents/level5/F_excel_spl.h"

#include "documents/qualification/qualification_form.h"

namespace vel::level5 {

namespace {

// The members are constants of this family, never typed text.
const QString kLevel5 = QStringLiteral("(elevi.Sort2='pl' or elevi.Sort2='sm' or elevi.Sort2='c5')");
const QString kForemen = QStringLiteral("elevi.Sort2='sm'");

}  // namespace

// The qualification certificates' grid, without their points.
QString Texcel_spl::sql() { return qualification::exportSql(QStringLiteral("form"), kLevel5, false, true); }
QList<workbook::ExportColumn> Texcel_spl::columns() { return qualification::exportColumns(false, true); }
QString Texcel_sm::sql() { return qualification::exportSql(QStringLiteral("form"), kForemen, false, false); }
QList<workbook::ExportColumn> Texcel_sm::columns() { return qualification::exportColumns(false, false); }

}  // namespace vel::level5
