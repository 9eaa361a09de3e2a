#pragma once
// Expected shape of every catalogued table, as the data model describes it:
// field count and indexes. The catalogue tests check the definitions in the
// code against these, and the template tests check the generated databases.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/data/tabledef.h"

namespace vel::test {

struct TableExpect {
    QString table;
    int fields;
    // Indexes as "name(field1,field2)", a "!" after the parenthesis for a
    // unique one, joined by ";" in the order the table declares them; "" for none.
    QString indexes;
};

inline QString indexSignature(const data::TableDef& def)
{
    QStringList parts;
    for (const auto& ix : def.indexes)
        parts << ix.name + "(" + ix.fields.join(",") + ")" + (ix.unique ? "!" : "");
    return parts.join(";");
}

// One list per catalogue file.
const QList<TableExpect>& yearMasterExpect();
const QList<TableExpect>& documentExpect();
const QList<TableExpect>& qualificationExpect();
const QList<TableExpect>& referenceListExpect();
const QList<TableExpect>& settingsExpect();
const QList<TableExpect>& studentTablesExpect();  // register and portfolio

}  // namespace vel::test
