#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
QList<TableDef> qualificationTables() { return {}; }
}  // namespace vel::model
