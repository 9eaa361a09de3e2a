#pragma once
// The staff picker of the statement ("Selectare personal"): the persons of
// the current category who are not in the month on the left, those who are
// on the right; ">" and ">>" move them in (each gets an empty staff row),
// "<" and "<<" move them out after a confirmation (their staff row and its
// level rows go). Shown modally while the statement editor is open; it frees
// itself when it closes.

#include "datamodel/M_dm.h"
#include "masterdata/stat_picker.h"
#include "platform/ui/form.h"

class QPushButton;

namespace vel::ui {
class DBGrid;
}

namespace vel::masterdata {

class Timportpers : public ui::Form {
    Q_OBJECT
public:
    explicit Timportpers(model::Tdm& dm, QWidget* parent = nullptr);

    ui::DBGrid* GridStatut = nullptr;      // categories
    ui::DBGrid* GridDisponibil = nullptr;  // not in the month
    ui::DBGrid* GridSelectat = nullptr;    // in the month
    QPushButton* Selecteaza = nullptr;        // ">"
    QPushButton* SelecteazaToti = nullptr;    // ">>"
    QPushButton* DeselecteazaToti = nullptr;  // "<<"
    QPushButton* Deselecteaza = nullptr;      // "<"
    QPushButton* Iesire = nullptr;

    void FormActivate();
    // ">" and ">>" while the category has available persons, "<" and "<<"
    // while it has selected ones.
    void actualizare_butoane();
    void selectare_persoana();
    void deselectare_persoana();

protected:
    void formShow() override { FormActivate(); }
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    void move(void (StaffPicker::*step)());

    model::Tdm& dm_;
    StaffPicker picker_;
};

}  // namespace vel::masterdata
