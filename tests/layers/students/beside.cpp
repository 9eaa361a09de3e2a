// A source the check of the folders' order must refuse: the students' folder
// reaching into masterdata, which stands beside it. Never compiled.
#include "formbase/import_headings.h"
#include "masterdata/staff_rules.h"
