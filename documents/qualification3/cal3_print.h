#pragma once
// What the two sides of the level-3 certificate (the front of Tcal3f, the
// back of Tcal3v) read alike: their designs and the tables the fills read
// whether or not a window has them open.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// The design of a side, from the program's resources.
report::Layout cal3Layout(const QString& name);
// The settings, schools, commissions and trades, opened when closed.
void openForCal3Fill(model::Tdm& dm);

// A side filled on the program's data module, its tables opened, with our
// school's name; refused when no data are open.
printing::FillResult onDataModule(printing::FillResult (*fill)(model::Tdm&, const QString&));

// The school a document row names by a code field (0 ours), read by key: a
// code no school has gives an empty school.
printing::School schoolOfRow(model::Tdm& dm, data::DataSet& row, const char* codeField, const QString& ourSchool);

}  // namespace vel::qualification
