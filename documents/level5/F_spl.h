#pragma once
// The entry form of the level-5 qualification certificates ("c5", and the
// post-secondary "pl" and foremen "sm" it lists with them): the students'
// rows of "form" (which the professional attestation shares) with the
// schools, the commission, the session, the three tests with their marks and
// the average, the certificate's blank and issue date, the print offsets and
// font sizes of both sides, the delivery-list data and the row height of its
// lines; the exam results imported from a workbook by CNP and the two grid
// exports. The attestations, the tuition fees with their receipts and the
// supplement are declared by their own files of this folder (spl_parts.h).

#include <optional>

#include "formbase/entry_form.h"

namespace vel::level5 {

forms::EntryFormSpec splSpec();

// The exam average of the three marks in hundredths: their sum divided by
// three, also when a test has no mark (an empty mark counts 0), cut (not
// rounded) to the hundredth, on the marks' exact hundredths.
qint64 splAverageHundredths(std::optional<double> m1, std::optional<double> m2, std::optional<double> m3);

class Tspl : public forms::EntryForm {
    Q_OBJECT
public:
    Tspl(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tspl() override;

    // Published to the data module, called at every move of the row.
    void ComboScoliForm1();  // the three school lists on the row's codes
    void ActForm1();         // the secretary shown with a commission, the issue date following "data"

    // The current row's "media" from its three marks; the row must be in edit.
    void calcul_media();
    void Button67Click();  // "Recalculează mediile pentru clasa curentă"
    void Button71Click();  // "Import Excel"
    void Button13Click();  // "Export Excel", chosen by the document code
    // The points of test 3 follow the results model "IŞJ GORJ".
    void DBRadioGroup3Change();

    // The row height of the delivery lists' lines ("Rand (mm)"), in mm:
    // what the edit holds, 20 while it holds no number.
    double deliveryRowHeight() const;
    void Edit2Change();  // a text that is no number becomes "20", told
    void Edit2Exit();    // a value outside 10 … 30 becomes "20", told

    // What the prints read of the form: the issue date's box and the
    // second and third tests' boxes.
    bool issueDateTicked() const;
    bool secondTest() const;
    bool thirdTest() const;

    // The receipts refuse a view-only user as the base's commands do.
    using EntryForm::refuseReadOnly;

    // The delivery list reads the row-height box and may set it back.
    deliverylists::FormContext deliveryListContext() const override;

protected:
    void editStateChanged(ui::NavButton b) override;
};

// The open form, or nullptr.
Tspl* openSpl();

}  // namespace vel::level5
