#pragma once
// The month dialog of the staffing statement ("Selectare luna"): the user
// picks one of the twelve months of the school year; OK makes the month's
// pair of tables when it is missing, points the data module at it and marks
// who is in it. The caller then opens the editor when the dialog returns Ok.

#include "datamodel/M_dm.h"
#include "masterdata/stat_months.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vel::masterdata {

class Tlunastat : public ui::Form {
    Q_OBJECT
public:
    explicit Tlunastat(model::Tdm& dm, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Selectati luna"
    QComboBox* ComboBox1 = nullptr;  // the month names, September first
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // A month number as the tables name it: 1 gives "01", 10 gives "10".
    static QString luna(int n) { return monthText(n); }

    void FormActivate();
    // Opens the chosen month; the dialog closes with Ok when the month is
    // ready, with Cancel when there is no pair to start it from (after the
    // message).
    void OKBtnClick();
    void CancelBtnClick();

    // What OK did; opened is false until OK opened a month.
    const MonthChoice& choice() const { return choice_; }

protected:
    void formShow() override { FormActivate(); }
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    model::Tdm& dm_;
    MonthChoice choice_;
};

}  // namespace vel::masterdata
