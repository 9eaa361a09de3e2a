#pragma once
// The entry form of the psycho-pedagogical training certificate ("cppp",
// rows of "cppp"): the trainees of the family by group or by name, the four
// exam tests with their marks and the average, the training period, the
// blank's series, number and registration number, the issue date, the print
// settings of both sides and the delivery-list data in the document settings
// record, and the marks imported from a workbook by CNP.

#include "formbase/document_import.h"
#include "formbase/entry_form.h"

namespace vel::teachers {

forms::EntryFormSpec cpppSpec();

// The import of the four marks, columns B to E by the CNP in A, each row's
// average computed again from its new marks.
forms::DocumentImport cpppImport();
QString cpppImportInstructions();

class Tcppp : public forms::EntryForm {
    Q_OBJECT
public:
    Tcppp(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tcppp() override;

    // The average of the row being edited, from its four marks.
    void MediaCppp();
    // Leaving "Perioada": an empty fourth mark becomes 0, then the average.
    void DBEdit17Exit();
    void Button5Click();  // "Import Excel"
};

// The open form, or nullptr.
Tcppp* openCppp();

}  // namespace vel::teachers
