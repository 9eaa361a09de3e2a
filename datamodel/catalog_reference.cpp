#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
QList<TableDef> referenceListTables() { return {}; }
}  // namespace vel::model
