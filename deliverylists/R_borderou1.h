#pragma once
// The delivery list whose director and secretary sign every page, in its
// footer above the page number.

#include "platform/report/layout.h"

namespace vel::deliverylists {

report::Layout Tborderou1();

}  // namespace vel::deliverylists
