#pragma once
// The entry form of the baccalaureate diploma, standard ("bac") and French
// bilingual ("bac2"): both keep their rows in "bac". Beside the base's
// mechanics it keeps the three school lists on the row's school codes, the
// controls that follow the row (commission secretary, mother tongue, issue
// date), the exam average, the appeal filter of the list, the French
// bilingual membership derived from the "bac fr" tick, the spreading of the
// general language level, and the import of exam results.

#include "formbase/entry_form.h"

class QComboBox;

namespace vel::baccalaureate {

// The form's declaration for one of its two codes.
forms::EntryFormSpec bacSpec(const QString& code);

// The filter of the students list: 0 every student of the family, 1 those
// who lodged an appeal, 2 those who did not.
QString bacStudentFilter(const QString& code, int appeal);

// The French bilingual list follows the "bac fr" tick of the standard
// list's students, both ways; their classes follow their members. Writes
// only what changes, in one transaction.
void deriveFrenchMembership(model::Tdm& dm);

class Tbac : public forms::EntryForm {
    Q_OBJECT
public:
    Tbac(model::Tdm& dm, const QString& code, Host host, QWidget* parent = nullptr);

    // Published to the data module: called at every move of the list.
    void ComboScoliBac();
    void ActBac();
    // "Media bac" of the row in edit from its written marks; the mother
    // tongue as the check box shows it, or as the row holds it.
    void CalculMedieBac(bool flagFromRow = false);

    void DBCheckBox1MouseUp();   // "Limba maternă"
    void DBCheckBox2MouseUp();   // "Data eliberării"
    void DBCheckBox20MouseUp();  // "Bifaţi dacă doriţi tipărirea nr. sentinţei"
    void ComboBox4Click(int item);  // "Afişează": every student, with or without appeal
    void Button3Click();
    // "Borderou Excel": the endorsement list of the attestations, with the
    // number and date typed beside the button; the workbook then opens.
    void Button37Click();   // "Import Excel"
    void Button47Click();  // the general language level to the five particular ones
    void Button48Click();  // "Recalculare medii clasa curentă"

    int appealChoice() const;
    // The delivery list follows the appeal filter of the list.
    deliverylists::FormContext deliveryListContext() const override;

protected:
    void editStateChanged(ui::NavButton b) override;

private:
    void fillLists();
    QString code_;
    QComboBox* appeal_ = nullptr;
};

}  // namespace vel::baccalaureate
