#pragma once
// The commands of the admission form's enrolment papers: the annex to the
// enrolment form ("Anexă fişă liceu" tab) and the enrolment-and-options form
// ("Fişa profesională" tab), each previewed in the form or printed at once on
// the default printer, for the form's current student.

namespace vel::admission {

// "CreareAnexaFisa", "TiparireAnexaFisa".
void previewFormAnnex();
void printFormAnnex();
// "CreareFisaInscriere", "TiparireFisaInscriere".
void previewEnrolmentForm();
void printEnrolmentForm();

}  // namespace vel::admission
