#pragma once
// The printer's test page (Tprinterr): a frame of 270 x 190 mm drawn from the
// 10 mm margins of an A4 landscape sheet, with the four distances the user
// measures on the paper and types into the calibration dialog. Nothing on it
// is filled, scaled or shifted: it shows what the printer does to a page.

#include <functional>

#include "platform/report/layout.h"
#include "platform/report/prepare.h"

namespace vel::printing {

report::Layout printerTestLayout();

// Prepares the test page and hands it to the printer at once.
void printPrinterTest(const std::function<void(const report::PreparedReport&)>& print);

}  // namespace vel::printing
