#pragma once
// "Foaia matricolă" and "Adeverinţa studii": the print settings of the
// transcript and of the certificate of studies, the study years ticked for
// printing, and the print buttons. The settings live in five records: the
// settings and document settings (one each, for every class and student),
// the class, the student and the student's details. None of them enters
// edit by itself: the joint edit (any of the three navigators) opens them
// together and posts or cancels them together.

#include <QList>

#include "pagina_matricol.h"
#include "platform/ui/dbnavigator.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vel::data {
class Database;
class Table;
}  // namespace vel::data
namespace vel::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBRadioGroup;
class UpDown;
}  // namespace vel::ui

namespace vel::reg {

// The models of "format fm" the editor offers, and the visibility the
// format rule gives: the mentions box, the annex box, the group of free rows
// per curricular area, and the groups of free rows and row height. A value
// the rule does not know leaves the two boxes as they are (nullopt there)
// and hides the three groups.
struct FormatVisibility {
    int mentiuni = -1, anexa = -1;  // 1 shown, 0 hidden, -1 unchanged
    bool randuriArii = false, randuriInaltime = false;
};
FormatVisibility formatRule(const QString& format);

// The transcript's and the certificate's year boxes: box k stands for the
// k-th school-years row.
constexpr int kAniTiparire = 13;

class RegisterSheetPage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;

    void buildControls(QWidget* page) override;
    void onCreate(bool tablesOpen) override;
    void onShown() override { TabSheet3Show(); }
    void onHidden() override { TabSheet3Hide(); }
    void viewMode() override;
    void onClosing() override;

    void TabSheet3Show();
    void TabSheet3Hide();
    void TabSheet3Show_varianta();
    void DBRadioGroup1Change();  // format rule
    void DBRadioGroup5Change();  // "[mm]" of the manual row height
    void DBRadioGroup6Change();  // "[mm]" of the manual column width
    void DBRadioGroup8Click();   // export rule
    void UpDown30Click();        // row height of the older models
    // The year boxes of both tabs set up for the student the cursors point at.
    void act_ani();
    // Before a navigator of the joint edit acts on the settings record.
    void DBNavigator3BeforeAction(ui::NavButton b);
    // The 15 controls the joint edit enables.
    void editControls(bool on);
    bool sharedEditing() const { return editare_; }

    ui::DBComboBox *DBComboBox1 = nullptr, *DBComboBox2 = nullptr;
    ui::DBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr, *DBCheckBox3 = nullptr, *DBCheckBox4 = nullptr,
                   *DBCheckBox5 = nullptr, *DBCheckBox6 = nullptr, *DBCheckBox11 = nullptr, *DBCheckBox9 = nullptr;
    ui::DBRadioGroup *DBRadioGroup1 = nullptr, *DBRadioGroup5 = nullptr, *DBRadioGroup6 = nullptr,
                     *DBRadioGroup8 = nullptr, *DBRadioGroup9 = nullptr, *DBRadioGroup10 = nullptr,
                     *DBRadioGroup11 = nullptr;
    ui::DBEdit *DBEdit13 = nullptr, *DBEdit22 = nullptr, *DBEdit27 = nullptr, *DBEdit35 = nullptr,
               *DBEdit30 = nullptr, *DBEdit8 = nullptr;
    QList<ui::DBEdit*> dimensiuni;  // the font sizes of both page groups
    QList<ui::DBEdit*> arii;        // DBEdit1 .. DBEdit7
    QList<ui::DBCheckBox*> ani;     // a01 .. a13
    QLabel *Label12 = nullptr, *Label31 = nullptr;
    QGroupBox *GroupBox3 = nullptr, *GroupBox4 = nullptr, *GroupBox7 = nullptr, *GroupBox9 = nullptr,
              *GroupBox10 = nullptr, *GroupBox11 = nullptr, *GroupBox17 = nullptr, *GroupBox18 = nullptr;
    ui::UpDown* UpDown30 = nullptr;
    ui::DBNavigator *DBNavigator3 = nullptr, *DBNavigator8 = nullptr;
    QPushButton *Button38 = nullptr, *Button39 = nullptr;
    QPushButton *Button10 = nullptr, *Button8 = nullptr, *Button20 = nullptr;  // the exports

private:
    bool vizualizare_ = false;
    bool editare_ = false;
};

class CertificatePage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;

    void buildControls(QWidget* page) override;
    // The certificate tab shows as the transcript's does.
    void onShown() override;
    void viewMode() override;

    void DBRadioGroup3Change();
    void DBRadioGroup4Change();
    void DBComboBox4Click() {}

    ui::DBCheckBox *DBCheckBox8 = nullptr, *DBCheckBox10 = nullptr, *DBCheckBox12 = nullptr, *DBCheckBox13 = nullptr,
                   *DBCheckBox7 = nullptr;
    ui::DBComboBox *DBComboBox3 = nullptr, *DBComboBox4 = nullptr;
    ui::DBRadioGroup *DBRadioGroup3 = nullptr, *DBRadioGroup4 = nullptr;
    ui::DBEdit *DBEdit25 = nullptr, *DBEdit26 = nullptr;
    QLabel *LabelRand = nullptr, *LabelCol = nullptr;
    QList<ui::DBCheckBox*> ani;  // a01a .. a13a
    QGroupBox *GroupBox1 = nullptr, *GroupBox5 = nullptr, *GroupBox15 = nullptr, *GroupBox16 = nullptr;
    ui::DBNavigator *DBNavigator6 = nullptr, *DBNavigator7 = nullptr;
    // "Vizualizare/Imprimare ELEV" and "Vizualizare/Imprimare CLASĂ", both
    // bound to the one-student run; the second is never enabled: the
    // certificate has no class run.
    QPushButton *Button14 = nullptr, *Button4 = nullptr;
};

// Posts the records of one database in one transaction. When one is
// refused, the transaction is undone and every one of them is back in edit
// with what it held; the error goes on to the caller.
void postTogether(data::Database& db, const QList<data::Table*>& records);

}  // namespace vel::reg
