#pragma once
// The entry form of the professional-competence attestation, in its two
// families: "at" (the attestation, rows of "form") and "a1" (the second
// attestation, rows of "form1"). One form serves both: for "a1" it points the
// document cursor and its import twin at "form1", and back at "form" when it
// closes (also when its opening failed). The student's schools, commission,
// session, the two tests with their marks and the average, the blank's data,
// the lines struck after "DOBANDIND", the twenty competences; the print
// settings of the front and back; the delivery-list data; the exam results
// imported from a workbook and the grid export.

#include "documents/attestations/attestation_form.h"
#include "formbase/entry_form.h"

namespace vel::attestations {

// The form's declaration for its family code ("at" or "a1").
forms::EntryFormSpec form1Spec(const QString& code);

class Tform1 : public forms::EntryForm {
    Q_OBJECT
public:
    Tform1(model::Tdm& dm, const QString& code, Host host, QWidget* parent = nullptr);
    ~Tform1() override;

    // Published to the data module.
    void ComboScoliForm1();  // the three school lists on the row's codes
    void ActForm1();         // the secretary shown with a commission, the issue date following "data"
    void Form1Comp();        // the print-settings panels of this family

    // The average of the current row from its two marks (the row is edited).
    void MediaForm1();
    void Button67Click();  // "Recalculează mediile pentru clasa curentă"
    void Button5Click();   // "Import Excel"

    // What the back reads of the form: the second and third test boxes.
    bool secondTest() const;
    bool thirdTest() const;

protected:
    void formClose(ui::CloseAction& action) override;

private:
    void pointDocumentTables(const QString& table);
};

// The open form, or nullptr.
Tform1* openForm1();

}  // namespace vel::attestations
