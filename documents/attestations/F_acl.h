#pragma once
// The entry form of the language-competence attestation ("acl", rows of
// "acl"): the professional-competence attestation's window with one exam
// test, whose mark is the average; the qualification of the class's second
// trade; the competences shown but never changed here; its own print
// settings in the document settings record; its delivery-list data; the
// exam results imported from a workbook. It has no grid export.

#include "formbase/entry_form.h"

namespace vel::attestations {

forms::EntryFormSpec aclSpec();

class Tacl : public forms::EntryForm {
    Q_OBJECT
public:
    Tacl(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tacl() override;

    // Published to the data module: called at every move to another row.
    void ComboScoliForm1();  // the three school lists on the row's codes
    void ActForm1();         // the row's commission and its secretary line

    // The average of the current row: its one mark (the row is edited).
    void MediaForm1();
    void Button5Click();  // "Import Excel"

};

// The open form, or nullptr.
Tacl* openAcl();

}  // namespace vel::attestations
