#pragma once
// What the system tells about itself: environment strings written the way
// the program's texts write them ("%TEMP%"), and the system's name.

#include <QString>
#include <functional>
#include <optional>

namespace vel::os {

// The value of an environment variable, or nothing when it is not defined.
using EnvironmentLookup = std::function<std::optional<QString>(const QString& name)>;

// Replaces every "%NAME%" whose variable is defined by its value; a variable
// that is not defined stays as written, "%NAME%" included, and so does a "%"
// without a partner.
QString expandEnvironmentStrings(const QString& text, const EnvironmentLookup& lookup);

// The process environment, where the four variables a Windows system always
// defines take their Linux counterparts when they are not set themselves:
// OS the system's name ("Linux"), HOMEPATH the home folder ($HOME), TEMP and
// TMP the temporary folder ($TMPDIR). Every other name is the variable itself.
std::optional<QString> systemEnvironment(const QString& name);

// The kernel's name as uname reports it ("Linux"); nothing when uname fails.
std::optional<QString> systemName();

}  // namespace vel::os
