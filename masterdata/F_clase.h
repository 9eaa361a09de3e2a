#pragma once
// The classes editor (Tclase): the classes of the current school year, their
// level, form of education, name and the attributes the documents print. A
// class is created through the creation panel only, never by the navigator;
// the data module's rules read the panel's level, form and name when the
// class is posted and call ActClase after every move, post and cancel.

#include <functional>
#include <memory>

#include "formbase/form_helpers.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

namespace vel::model {
class Tdm;
class WindowRegistration;
}  // namespace vel::model

namespace vel::ui {
class DBGrid;
class DBNavigator;
class DBMemo;
class DBEdit;
class DBComboBox;
class DBLookupComboBox;
class DBCheckBox;
class DBRadioGroup;
}  // namespace vel::ui

namespace vel::masterdata {

class Tclase : public ui::Form, public NamedControls {
    Q_OBJECT
public:
    // onClosed gives the main window back its data toolbar and menus.
    Tclase(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent = nullptr);
    ~Tclase() override;

    // Published to the data module: adapts the attributes group to the level
    // of the current class.
    void ActClase();

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void Button1Click();  // "Creează clasa"
    void Button3Click();  // "Anulează"
    void Button2Click();  // "Ieşire"
    void ComboBox3Change();
    void Edit1Change();
    void DBNavigator1BeforeAction(ui::NavButton b);
    void cal2MouseUp();

    // model::DmWindow
    void call(const QString& method) override;
    QString controlText(const QString& control) const override;

    // Creation panel "Nivelul Clasei/Grupei".
    QGroupBox* GroupBox1;
    QComboBox* ComboBox1;  // level, pick only
    QComboBox* ComboBox2;  // form of education, accepts typing
    QComboBox* ComboBox3;  // class number, pick only
    QLineEdit* Edit1;      // suffix
    QLineEdit* Edit2;      // composed name, read-only
    QPushButton* Button1;
    QPushButton* Button3;

    // Attributes "Atribute clasă".
    QGroupBox* GroupBox2;
    QLabel *fillab, *proflab, *speclab, *sectialab, *spec1lab, *domeniulab, *formalab, *formaversolab;
    ui::DBComboBox *fil, *prof, *spec, *domeniu, *forma, *formaverso;
    ui::DBEdit* DBEdit1;  // "sectia"
    ui::DBLookupComboBox *spec1, *spec2;
    ui::DBCheckBox* cal2;
    ui::DBRadioGroup* atp;
    QPlainTextEdit* Memo1;

    // Browsing.
    ui::DBGrid* DBGrid1;
    ui::DBNavigator* DBNavigator1;
    ui::DBEdit* DBEdit2;  // "dir"
    ui::DBMemo* DBMemo1;  // "diverse"
    QPushButton* Button2;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    void leaveCreationPanel(bool withStatusAndAttributes);
    void showInList(QComboBox* list, int index);
    void browseLook();

    model::Tdm& dm_;
    std::function<void()> onClosed_;
    std::unique_ptr<model::WindowRegistration> registration_;
    bool loading_ = false;  // the panel's controls are being set, not typed
    QString keptLevel_;     // the edited class's level when the list has no such entry
    bool scaled_ = false;
};

// The classes editor while it is open.
inline ui::FormRef<Tclase> clase;

}  // namespace vel::masterdata
