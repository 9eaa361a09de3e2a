#pragma once
// The window of the copy dialogs, in the register and in the portfolio: the
// classes on the left, the students of the selected class who pass the
// dialog's filter on the right (those with a register sheet, those with a
// portfolio), "OK" and "Cancel". While it is open the students list shows
// only those; closing it, however it closes, lifts that filter and puts the
// editor's class and student back (the positions shared by every copy
// dialog, datamodel/import_positions.h). "OK" runs the dialog's own copy and
// closes it.

#include <optional>

#include "datamodel/import_positions.h"
#include "platform/ui/form.h"

class QPushButton;

namespace vel::model {
class Tdm;
}
namespace vel::ui {
class DBGrid;
}

namespace vel::forms {

// What sets one copy dialog apart from another.
struct StudentPickerSetup {
    QString objectName;
    QString caption;
    QString filter;  // the students listed, as the students cursor filters them
    model::PickFilter onClose = model::PickFilter::KeepText;  // what closing does with the filter's text
};

class StudentPicker : public ui::Form {
    Q_OBJECT
public:
    StudentPicker(model::Tdm& dm, const StudentPickerSetup& setup, QWidget* parent = nullptr);

    ui::DBGrid* DBGrid1 = nullptr;  // classes
    ui::DBGrid* DBGrid2 = nullptr;  // their students who pass the filter
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void CancelBtnClick();
    virtual void OKBtnClick() = 0;

protected:
    void formActivate() override { FormActivate(); }
    // Shown: the list is filtered at once, before any activation arrives.
    void formShow() override;
    void formClose(ui::CloseAction& action) override { FormClose(action); }

    // The CNP of the student picked in the list; nothing, with the dialog's
    // message shown, when the list is empty.
    std::optional<QString> pickedCnp(const QString& noStudent);

    model::Tdm& dm_;

private:
    void beginPick();
    QString filter_;
    model::PickFilter onClose_;
};

}  // namespace vel::forms
