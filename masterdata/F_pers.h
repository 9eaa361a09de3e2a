#pragma once
// The staff editor (Tpers): the people the school employs in the current
// school year, by staff category, with their identity, parents, birth data,
// contact data, notes and photo.

#include <functional>

#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QPushButton;

namespace vel::model {
class Tdm;
}

namespace vel::ui {
class DBEdit;
class DBGrid;
class DBImage;
class DBMemo;
class DBRadioGroup;
class PageControl;
}  // namespace vel::ui

namespace vel::forms {
class ExitHooks;
}

namespace vel::masterdata {

using forms::ExitHooks;

class Tpers : public ui::Form {
    Q_OBJECT
public:
    Tpers(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent = nullptr);

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void DBNavigator1BeforeAction(ui::NavButton b);
    void DBNavigator2BeforeAction(ui::NavButton b);
    void DBEdit1Exit();   // surname
    void DBEdit10Exit();  // father's initial
    void DBEdit11Exit();  // first names
    void DBEdit2Exit();   // CNP
    void Button3Click();  // "+": photo from a file
    void Button1Click();  // "-": no photo
    void Button2Click();  // "Iesire"

    ui::DBGrid* DBGrid2;  // categories
    ui::DBGrid* DBGrid1;  // staff of the category
    ui::DBNavigator* DBNavigator1;
    ui::DBNavigator* DBNavigator2;
    ui::DBEdit *DBEdit1, *DBEdit10, *DBEdit11;
    ui::PageControl* PageControl1;
    ui::DBEdit* DBEdit2;  // CNP
    ui::DBRadioGroup* DBRadioGroup2;
    ui::DBEdit *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    ui::DBEdit *DBEdit25, *DBEdit12, *DBEdit8, *DBEdit9, *DBEdit13, *DBEdit14;
    ui::DBMemo* DBMemo1;
    ui::DBImage* DBImage1;
    QPushButton *Button3, *Button1, *Button2;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    void nameExit(const char* field);
    void browseLook();
    void editLook();
    void showTotal();
    bool newRowUntouched();

    model::Tdm& dm_;
    std::function<void()> onClosed_;
    ExitHooks* exits_;
    QVariantList newRow_;
};

inline ui::FormRef<Tpers> pers;

}  // namespace vel::masterdata
