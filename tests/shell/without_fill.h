#pragma once

#include "printing/dispatch.h"

namespace vel::test {

// Every family has its front now: what the program says for a family
// whose print routine is missing is tried by taking one away for a test.
class WithoutFrontFill {
public:
    explicit WithoutFrontFill(const QString& code)
        : code_(code), saved_(printing::printRegistry().fill(code, printing::Side::Front))
    {
        printing::printRegistry().setFill(code_, printing::Side::Front, {});
    }
    ~WithoutFrontFill() { printing::printRegistry().setFill(code_, printing::Side::Front, saved_); }
    WithoutFrontFill(const WithoutFrontFill&) = delete;
    WithoutFrontFill& operator=(const WithoutFrontFill&) = delete;

private:
    QString code_;
    printing::FillRoutine saved_;
};

}  // namespace vel::test
