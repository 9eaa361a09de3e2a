#pragma once
// Romanian letters typed in two spellings: ş, Ş, ţ and Ţ with a cedilla or
// with a comma below (both occur in stored data). A text brought to the
// cedilla spelling compares, and is searched, as one spelling.

#include <QString>

namespace vel::printing {

// The text with the comma-below ș, Ș, ț and Ț written as ş, Ş, ţ and Ţ;
// nothing else changes (letter case included).
QString cedillaRo(QString text);

}  // namespace vel::printing
