#pragma once
// "Selectare elevi/cursanti": the students of a class taken into the
// document family of the open entry form and out of it. Left, every class of
// the school year; in the middle, the class's students in no family of that
// column; right, the family's students as the entry form lists them (the
// class's, or all of them in its alphabetic display). ">" and ">>" select,
// "<" and "<<" deselect after a question; each press is one transaction.
// Shown modally; it frees itself when it closes and gives the classes list
// back its family filter.

#include "platform/ui/form.h"

class QPushButton;

namespace vel::model {
class Tdm;
struct DocumentFamily;
}  // namespace vel::model
namespace vel::ui {
class DBGrid;
}

namespace vel::students {

class Timport : public ui::Form {
    Q_OBJECT
public:
    Timport(model::Tdm& dm, const model::DocumentFamily& family, QWidget* parent = nullptr);
    ~Timport() override;

    ui::DBGrid* DBGrid1 = nullptr;  // classes
    ui::DBGrid* DBGrid2 = nullptr;  // candidates
    ui::DBGrid* DBGrid3 = nullptr;  // selected
    QPushButton* Button1 = nullptr;  // ">"
    QPushButton* Button2 = nullptr;  // ">>"
    QPushButton* Button4 = nullptr;  // "<"
    QPushButton* Button3 = nullptr;  // "<<"
    QPushButton* Button5 = nullptr;  // "Ieşire"

    void FormActivate();
    void ActButoaneImport();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    bool refuseViewOnly();
    void refreshLists();

    model::Tdm& dm_;
    const model::DocumentFamily& family_;
    QString classFilter_;
    bool classFiltered_ = false;
    bool closed_ = false;
};

// "Total: " + the students the entry form's list holds over every class + " elevi".
QString selectionTotalText(model::Tdm& dm);

}  // namespace vel::students
