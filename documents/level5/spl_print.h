#pragma once
// What the two sides of the level-5 certificate (the front of Tsplf, the
// back of Tsplv) read alike: their designs and the ticks of the open form.

#include <QString>

#include "platform/report/layout.h"

namespace vel::data {
class DataSet;
}

namespace vel::level5 {

// The design of a side, from the program's resources.
report::Layout splLayout(const QString& name);

// Whether the issue date prints and whether the row has a second and a
// third test: the open level-5 form's boxes, or, with the form closed, the
// document row's "data", "proba2" and "proba3" they are bound to.
struct SplTicks {
    bool issueDate = false, secondTest = false, thirdTest = false;
};
SplTicks splTicks(data::DataSet& documentRow);

}  // namespace vel::level5
