#pragma once
// How the parts that read every school year reach them: the year folders of
// the data folder, or the server's year schemas on a network.

#include "students/student_search.h"

namespace vel::shell {

students::YearAccess yearAccess();

}  // namespace vel::shell
