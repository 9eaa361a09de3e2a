#pragma once
#include "platform/data/errors.h"

namespace vel::report {

// An error of the report layer: a template that cannot be read, an object a
// fill names and the layout lacks, a printer that is not there. Like every
// error meant for the user, its text is in Romanian.
class ReportError : public data::DataError {
public:
    using DataError::DataError;
};

}  // namespace vel::report
