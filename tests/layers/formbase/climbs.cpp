// A source the check of the folders' order must refuse: the forms' base
// reaching up into the students' folder. Never compiled.
#include "datamodel/cnp.h"
#include "students/imports.h"
