#pragma once

#include "formbase/result_import.h"

namespace vel::qualification {

// The exam-result import of "Import Excel": the three tests' names and
// points, the final result and points, into the "Cal3" row of every student
// of the year who has one; an empty cell empties its field.
forms::ResultImport cal3Import();

}  // namespace vel::qualification
