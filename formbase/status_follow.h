#pragma once
// A panel of the main window's status bars that follows the data set it
// counts.

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vel::data {
class DataSource;
}

namespace vel::forms {

// For as long as `owner` lives, the panel's text is composed again each time
// the data set comes back to browsing (a row posted or given up, the set
// opened), each time it holds another number of rows (a row deleted) and
// each time its rows are read again after its table was written (an import,
// even one that brought no row into those listed), so no count stays as it
// was before.
// `text` gives nothing when the panel is not its own at that moment (another
// window's document is current).
void followStatus(QObject* owner, data::DataSource& source, int bar, int panel,
                  std::function<std::optional<QString>()> text);

}  // namespace vel::forms
