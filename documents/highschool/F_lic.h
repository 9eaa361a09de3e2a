#pragma once
// The entry form of the high-school diploma ("lic"): the diploma row of each
// student registered in the family, the print settings of the diploma front,
// the family's delivery-list data and the data of the attestation model 2,
// kept in the student's baccalaureate row. The front itself is printed from
// the main window; its fill reads the two school lists and the issue-date
// check box of this form while it is open.

#include "formbase/entry_form.h"

namespace vel::highschool {

// The form's declaration: its tables, tabs, fields, up-downs and buttons.
forms::EntryFormSpec licSpec();

class Tlic : public forms::EntryForm {
    Q_OBJECT
public:
    Tlic(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tlic() override;

    // What the front reads of the form: the issuing school chosen and whether
    // the issue date is printed.
    QString schoolGraduated() const;

    // "Listare", "OK": the diploma front printed from its template, for the
    // current student or the whole list, as the tab's options say.
    void Button14Click();

    // "Data eliberării": the three date lists follow the check box.
    void DBCheckBox2MouseUp();
};

// The open form, or nullptr.
Tlic* openLicForm();

}  // namespace vel::highschool
