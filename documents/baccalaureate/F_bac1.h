#pragma once
// The entry form of the German-language special baccalaureate ("bac1"): its
// students' rows of "bac" (schools, commission, session, the marks and points
// of the written and oral tests, the diploma's series, number and issue date,
// the attestation's data), the diploma's print settings, the family's
// delivery-list data, and its prints: the diploma supplement, the
// attestation's supplement, the pass attestation and the attestations'
// delivery list in a workbook.

#include "formbase/entry_form.h"

class QComboBox;

namespace vel::baccalaureate {

// The form's declaration.
forms::EntryFormSpec bac1Spec();

class Tbac1 : public forms::EntryForm {
    Q_OBJECT
public:
    Tbac1(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // Published to the data module: called at every move of the list.
    void ComboScoliBac1();
    void ActBac1();

    void DBCheckBox2MouseUp();      // "Data eliberării"
    void ComboBox4Click(int item);  // "Afişează": every student, with or without appeal
    int appealChoice() const;
    // The delivery list follows the appeal filter of the list.
    deliverylists::FormContext deliveryListContext() const override;

    // The prints, each filled for the current student from the rows and what
    // the form shows.
    printing::FillResult CreareSuplimentBac();
    printing::FillResult CreareAdevGerm();
    printing::FillResult CreareAdevGoethe();
    void Button23Click();  // "Supliment FAŢĂ", "Vizualizare"
    void Button24Click();  // "Supliment FAŢĂ", "Tipărire": at once on the default printer
    void Button7Click();   // "Supliment Adeverinţă"
    void Button5Click();   // "Adeverinţă"
    // "Borderou Adeverinţe": the attestations' delivery list, a workbook
    // opened afterwards. Its path, or empty when it could not be written
    // (which is told).
    QString Button10Click();

protected:
    void editStateChanged(ui::NavButton b) override;

private:
    bool haveStudent();
    QComboBox* appeal_ = nullptr;
};

}  // namespace vel::baccalaureate
