/*
 * Concatenates the partial table lists into whole-database lists, in a fixed order, and presets
 * membership columns on a definition passed by reference.
 */
#include "catalog.h"

namespace vel::model {

QList<TableDef> schoolYearTables()
{
    QList<TableDef> all = yearMasterTables();
    all += documentTables();
    all += qualificationTables();
    return all;
}

QList<TableDef> referenceTables()
{
    QList<TableDef> all = referenceListTables();
    all << settingsTable() << documentSettingsTable();
    return all;
}

void setMembershipDefaults(TableDef& def)
{
    for (int n = 1; n <= 18; ++n) {
        const int i = def.fieldIndex(QStringLiteral("sort%1").arg(n));
        // A negative index skips a column this table lacks, so definitions with fewer than 18 are
        // accepted.
        if (i >= 0) def.fields[i].defaultValue = QStringLiteral("-");
    }
}

}  // namespace vel::model
