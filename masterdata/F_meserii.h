#pragma once
// The trades editor (Tmeserii): the trades, qualifications and
// specialisations the classes point to, with the wordings the documents
// print and the competences of the trade sheet. The list is shared by every
// school year.

#include <functional>

#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QPushButton;

namespace vel::model {
class Tdm;
}

namespace vel::ui {
class DBGrid;
class DBMemo;
class PageControl;
}  // namespace vel::ui

namespace vel::masterdata {

class Tmeserii : public ui::Form {
    Q_OBJECT
public:
    Tmeserii(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent = nullptr);

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void DBNavigator1BeforeAction(ui::NavButton b);
    void Button1Click();  // "Iesire"

    ui::DBGrid* DBGrid1;
    ui::DBMemo* DBMemo6;  // "nume meserie"
    ui::DBMemo* DBMemo5;  // "nume meserie cotor"
    ui::PageControl* PageControl1;
    ui::DBMemo *DBMemo1, *DBMemo2, *DBMemo3, *DBMemo4;  // comp1, comp2, unitate, credite
    ui::DBNavigator* DBNavigator1;
    QPushButton* Button1;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    model::Tdm& dm_;
    std::function<void()> onClosed_;
};

inline ui::FormRef<Tmeserii> meserii;

}  // namespace vel::masterdata
