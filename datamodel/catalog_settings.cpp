#include "catalog.h"

// Placeholder until the tables are transcribed.
namespace vel::model {
TableDef settingsTable() { return {}; }
TableDef documentSettingsTable() { return {}; }
}  // namespace vel::model
