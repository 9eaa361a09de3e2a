/*
 * Removes a student's rows from the school year's tables, which it finds by looking through the
 * catalogue for a field holding the student's code. The table list is built once and then shared;
 * the deletion walks it against the given database and skips what that year does not have. The
 * document flag set while building the list decides what a documents-only call touches.
 */
#include "student_removal.h"

#include "M_dm.h"
#include "catalog.h"
#include "platform/data/database.h"
#include "platform/data/stmt.h"

namespace vel::model {

const QList<StudentRowTable>& studentRowTables()
{
    static const QList<StudentRowTable> tables = [] {
        QList<StudentRowTable> out;
        auto add = [&out](const QList<TableDef>& defs, bool document) {
            // "cod elev" is tried before "cod_elev", and the break lists a table once even if it
            // has both; a table with neither is left out.
            for (const TableDef& def : defs)
                for (const char* key : {"cod elev", "cod_elev"})
                    if (const data::FieldDef* f = def.field(QString::fromLatin1(key))) {
                        out.push_back({def.name, f->name, document});
                        break;
                    }
        };
        add(documentTables(), true);
        add(qualificationTables(), true);
        for (const TableDef& def : yearMasterTables())
            if (def.name.compare(QLatin1String("elevi1"), Qt::CaseInsensitive) == 0 ||
                def.name.compare(QLatin1String("miscare"), Qt::CaseInsensitive) == 0)
                add({def}, false);
        return out;
    }();
    return tables;
}

void deleteStudentRows(data::Database& year, qint64 student, bool documentsOnly)
{
    year.transaction([&] {
        for (const StudentRowTable& t : studentRowTables()) {
            if (documentsOnly && !t.document) continue;
            if (!year.tableExists(t.table)) continue;  // an older year may lack a newer family
            // The stored spelling of the field, as the update may have left it.
            const data::TableDef def = year.tableDef(t.table);
            const data::FieldDef* f = def.field(t.field);
            if (!f) continue;
            // SQL cannot bind identifiers as parameters, so the names are quoted into the text and
            // only the student's code is bound.
            year.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(data::quoteIdent(def.name), data::quoteIdent(f->name)),
                      {student});
        }
    });
}

}  // namespace vel::model
