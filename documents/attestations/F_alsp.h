#pragma once
// The entry form of the attestation for teaching a foreign language in
// primary school ("alsp", rows of "alsp"), which pedagogical high schools
// issue: the professional-competence attestation's window with two fixed
// tests, the practical and the written one, whose marks give the average;
// the qualification of the class's second trade; the competences shown but
// never changed here; its own print settings and delivery-list data in the
// document settings record; the exam results imported from a workbook. It
// strikes no line of its own choosing and has no grid export.

#include "formbase/entry_form.h"

namespace vel::attestations {

forms::EntryFormSpec alspSpec();

class Talsp : public forms::EntryForm {
    Q_OBJECT
public:
    Talsp(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Talsp() override;

    // Published to the data module: called at every move to another row.
    void ComboScoliForm1();  // the three school lists on the row's codes
    void ActForm1();         // the row's commission, its secretary line, the issue date

    // The average of the current row from its two marks (the row is edited).
    void MediaForm1();
    void Button67Click();  // "Recalculează mediile pentru clasa curentă"
    void Button5Click();   // "Import Excel"

};

// The open form, or nullptr.
Talsp* openAlsp();

}  // namespace vel::attestations
