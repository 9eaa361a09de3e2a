#pragma once
// What the two sides of the level-3 certificate (the front of Tcal3f, the
// back of Tcal3v) read alike: their designs and the tables the fills read
// whether or not a window has them open.

#include <QString>

#include "platform/report/layout.h"

namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// The design of a side, from the program's resources.
report::Layout cal3Layout(const QString& name);
// The settings, schools, commissions and trades, opened when closed.
void openForCal3Fill(model::Tdm& dm);

}  // namespace vel::qualification
