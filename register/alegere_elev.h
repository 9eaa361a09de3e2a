#pragma once
// The window of the register's copy dialogs: the classes on the left, the
// students of the selected class who have a register sheet on the right,
// "OK" and "Cancel". While it is open the students list shows only those with
// a sheet; closing it, however it closes, lifts that filter and puts the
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

namespace vel::reg {

// The register's document code is empty while a copy writes (the data
// module's check of a school year posted then stays out), "matr" after it.
struct CodInCopiere {
    CodInCopiere();
    ~CodInCopiere();
    CodInCopiere(const CodInCopiere&) = delete;
    CodInCopiere& operator=(const CodInCopiere&) = delete;
};

class AlegereElev : public ui::Form {
    Q_OBJECT
public:
    AlegereElev(model::Tdm& dm, const QString& objectName, const QString& caption, model::PickFilter laInchidere,
                QWidget* parent = nullptr);

    ui::DBGrid* DBGrid1 = nullptr;  // classes
    ui::DBGrid* DBGrid2 = nullptr;  // their students with a sheet
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void CancelBtnClick();
    virtual void OKBtnClick() = 0;

protected:
    void formActivate() override { FormActivate(); }
    // Shown: the list is filtered at once, before any activation arrives.
    void formShow() override { incepeAlegerea(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

    // The CNP of the student picked in the list; nothing, with the dialog's
    // message shown, when the list is empty.
    std::optional<QString> cnpAles(const QString& faraElev);

    model::Tdm& dm_;

private:
    void incepeAlegerea();
    model::PickFilter laInchidere_;
};

}  // namespace vel::reg
