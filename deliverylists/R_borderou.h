#pragma once
// The delivery list whose director and secretary sign once, after the
// hand-over sentence that follows the last row.

#include "platform/report/layout.h"

namespace vel::deliverylists {

report::Layout Tborderou();

}  // namespace vel::deliverylists
