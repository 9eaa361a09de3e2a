#pragma once
// The entry form of the certificate of completion of the lower cycle of high
// school ("l10"): the certificate row of each student registered in the
// family, the print settings of the certificate front, the family's
// delivery-list data and the data of the attestation model 2, all of them in
// the student's certificate row. The front is printed from the main window;
// its fill reads the issuing school and the issue-date check box of this
// form while it is open. The form's buttons preview the two attestations.

#include "formbase/entry_form.h"

namespace vel::highschool {

// The form's declaration: its tables, tabs, fields, up-downs and buttons.
forms::EntryFormSpec l10Spec();

class Tl10 : public forms::EntryForm {
    Q_OBJECT
public:
    Tl10(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tl10() override;

    // What the front reads of the form.

    void DBCheckBox2MouseUp();  // "Data eliberării": the three date lists follow the box
    void Button5Click();        // "Adeverinţă": the attestation, previewed
    void Button18Click();       // "Adev. 2": the attestation model 2, previewed
};

// The open form, or nullptr.
Tl10* openL10Form();

}  // namespace vel::highschool
