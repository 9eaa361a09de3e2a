#pragma once
// The student attestation window (Tadev): the purposes an attestation may be
// issued for, the school's attestation settings ("Date generale"), the
// current student's number and dates ("Date specifice elevului"), and the
// preview and print of the attestation for the student selected in the
// students form. Neither modal nor an MDI child; "Iesire" closes it.

#include <QString>
#include <functional>

#include "platform/report/prepare.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;

namespace vel::model {
class Tdm;
}
namespace vel::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
}  // namespace vel::ui

namespace vel::students {

class Tadev : public ui::Form {
    Q_OBJECT
public:
    explicit Tadev(model::Tdm& dm, QWidget* parent = nullptr);
    ~Tadev() override;

    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void Button1Click();  // "Vizualizare adeverinta"
    void Button2Click();  // "Imprimare adeverinta"
    void Button3Click();  // "Iesire"
    void DBNavigator2BeforeAction(ui::NavButton b);  // "Date generale"
    void DBNavigator3BeforeAction(ui::NavButton b);  // "Date specifice elevului"
    void Button19Click();  // "Azi" of "Data eliberarii"
    void Button6Click();   // "Azi" of "Data absolvirii"

    // Where the pages go: by default the preview window and the default
    // printer; tests put their own in their place.
    std::function<void(const report::PreparedReport&)> previewer, printer;

    ui::DBGrid* DBGrid1;
    ui::DBMemo* DBMemo1;
    ui::DBNavigator *DBNavigator1, *DBNavigator2, *DBNavigator3;
    QGroupBox *GroupBox1, *GroupBox2;
    ui::DBComboBox *inscris, *anul, *calificare;
    ui::DBCheckBox *sectia, *trece;
    ui::DBEdit *nr_adev, *data_elib_adev, *data_absolvire_adev;
    QPushButton *Button19, *Button6, *Button1, *Button2, *Button3;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    report::PreparedReport pages();
    model::Tdm& dm_;
};

// The window while it is open.
inline ui::FormRef<Tadev> adev;

}  // namespace vel::students
