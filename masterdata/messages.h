#pragma once
// How the staffing operations talk to the user: the windows pass the message
// module's boxes in, tests pass scripted answers. The text is the exact
// Romanian text to show.

#include <QString>
#include <functional>

namespace vel::masterdata {

// An information or error box with an OK button.
using ShowMessage = std::function<void(const QString& text)>;
// A warning with Yes and No; true for Yes.
using AskYesNo = std::function<bool(const QString& text)>;

}  // namespace vel::masterdata
