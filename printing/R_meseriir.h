#pragma once
// The trade sheet (Tmeseriir): one landscape page with the current trade's
// name over its competences in the full wording (left) and the short wording
// (right). Texts longer than their boxes are cut at the box; the sheet never
// runs onto a second page.

#include <functional>

#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
}

namespace vel::printing {

// The layout, its texts bound to the cursor given as "meserii".
report::Layout tradeSheetLayout();
// The layout over the current row of the trades cursor; nothing is missing.
FillResult tradeSheet(data::DataSet& meserii);
// The front Preview and Print of the section code "mes", once the trades
// editor has its cursor.
void registerTradeSheet(PrintRegistry& registry, std::function<data::DataSet*()> meserii);

}  // namespace vel::printing
