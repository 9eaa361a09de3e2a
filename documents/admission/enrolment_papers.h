#pragma once
// The commands of the admission form's enrolment papers: the annex to the
// enrolment form ("Anexă fişă liceu" tab) and the enrolment-and-options form
// ("Fişa profesională" tab), each previewed in the form or printed at once on
// the default printer, for the form's current student.

#include <QString>
#include <functional>

namespace vel::report {
struct PreparedReport;
}

namespace vel::admission {

// "CreareAnexaFisa", "TiparireAnexaFisa".
void previewAnexaFisa();
void printAnexaFisa();
// "CreareFisaInscriere", "TiparireFisaInscriere".
void previewFisaInscriere();
void printFisaInscriere();

// When set, the prints hand their pages here instead of the printer (tests).
inline std::function<void(const report::PreparedReport&, const QString& jobName)> paperPrintHook;

}  // namespace vel::admission
