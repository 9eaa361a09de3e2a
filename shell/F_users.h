#pragma once
// The users editor (Tusers, "Utilizatori, parole"): the administrator adds
// users of the table "User" with a password and the right to modify data or
// only to view it, and deletes them.

#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vel::ui {
class DBGrid;
}

namespace vel::shell {

class Tusers : public ui::Form {
    Q_OBJECT
public:
    explicit Tusers(QWidget* parent = nullptr);

    void FormActivate();
    void DBNavigator1BeforeAction(ui::NavButton b);
    void Button1Click();  // OK
    void Button2Click();  // Cancel
    void Button3Click();  // Iesire

    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // user
    QLineEdit* Edit2 = nullptr;  // password
    QLineEdit* Edit3 = nullptr;  // confirmation
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    void refuz(const QString& text, QLineEdit* focus);
    void closeEntry();
    bool userExists(const QString& nume);
};

}  // namespace vel::shell
