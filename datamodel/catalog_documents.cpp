#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
QList<TableDef> documentTables() { return {}; }
}  // namespace vel::model
