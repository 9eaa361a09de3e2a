#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
QList<TableDef> registerTables() { return {}; }
QList<TableDef> portfolioTables() { return {}; }
}  // namespace vel::model
