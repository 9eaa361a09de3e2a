#pragma once

#include <optional>

#include "formbase/result_import.h"
#include "documents/qualification4/cal4_print.h"

namespace vel::qualification {

// The exam-result import of "Import Excel" in the layout of a class's route
// (nothing for a class without one): into the "cal4" row of every student of
// the year who has one; an empty cell leaves its field as it was.
std::optional<forms::ResultImport> cal4Import(Cal4Route route);

}  // namespace vel::qualification
