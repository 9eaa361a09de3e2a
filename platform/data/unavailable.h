#pragma once
// The database cannot serve a request now: busy or locked by another user
// past the waiting time, a failing disk or server. The data asked for is not
// at fault, and trying again later may succeed. Both engines throw it; a lost
// server connection is ConnectionLost (engine.h), which callers that tell the
// two apart treat the same way.

#include "errors.h"

namespace vel::data {

class DatabaseUnavailable : public DataError {
public:
    using DataError::DataError;
};

}  // namespace vel::data
