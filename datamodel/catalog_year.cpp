#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
QList<TableDef> yearMasterTables() { return {}; }
}  // namespace vel::model
