#pragma once
// The portfolio window (Tportofoliu): the modal editor of one student's
// portfolio. Four tabs hold the chapters II to V in editable grids, a fifth
// the print settings, the student's portfolio number and date and the
// section buttons; below them the progress bar, the all-chapters buttons and
// "Ieşire". The activation (chapters IV and V at their template's layout,
// the tables opened, the up-downs set, empty chapters given their blank
// rows) runs when the window opens and each time a dialog closes over it.

#include <QList>
#include <functional>

#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QPushButton;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;

namespace vel::model {
class Tdm;
}
namespace vel::report {
struct PreparedReport;
}
namespace vel::data {
class Field;
}
namespace vel::ui {
class DBCheckBox;
class DBEdit;
class DBGrid;
class PageControl;
class ProgressBar;
class UpDown;
}  // namespace vel::ui

namespace vel::port {

// One print setting: its field, the edit that shows it and the up-down beside it.
struct PortfolioSetting {
    const char* field;
    const char* edit;
    const char* upDown;
    int min, max, implicit;
    bool bis;  // of the document settings record "diversebis"
};
const QList<PortfolioSetting>& portfolioSettings();

class Tportofoliu : public ui::Form {
    Q_OBJECT
public:
    explicit Tportofoliu(model::Tdm& dm, QWidget* parent = nullptr);
    ~Tportofoliu() override;

    model::Tdm& dm() const { return dm_; }

    // The activation's steps; run at the opening and after each dialog.
    void FormActivate();
    void FormClose(ui::CloseAction& action);
    // Leaving the tab of chapter n (2 … 5).
    void TabSheetHide(int n);

    void Button7Click();   // "Copiaza cap. II de la elevul ..."
    void Button6Click();   // "Copiaza cap. III de la elevul ..."
    void Button9Click();   // "Copiaza cap. IV de la elevul ..."
    void Button10Click();  // "Copiaza cap. V de la elevul ..."
    void Button11Click();  // "Copiaza toate capitolele de la elevul ..."
    void Button12Click();  // "Preia Cap. II din baza de date"
    void Button13Click();  // "Preia Cap. III din baza de date"
    void Button14Click();  // "Preia Cap. IV din baza de date"
    void Button16Click();  // "Preia toate capitolele din baza de date"
    void Button21Click();  // section 1 "Vizualizare"
    void Button22Click();  // section 1 "Tiparire"
    void Button23Click();  // section 2 "Vizualizare"
    void Button24Click();  // section 2 "Tiparire"
    void Button25Click();  // section 3 "Vizualizare"
    void Button26Click();  // section 3 "Tiparire"
    void Button3Click();   // "Azi"
    void Button17Click();  // "Valori initiale fonturi si coloane"
    void Button15Click();  // "Ieşire"
    void DBNavigator5BeforeAction(ui::NavButton b);
    void DBNavigator7BeforeAction(ui::NavButton b);
    // An up-down was clicked: its position into its setting.
    void upDownClick(int index);

    // Nothing may be written: every write control is off.
    bool isViewOnly() const;
    // The activation's runs, counted (the window opening is the first).
    int activationTally() const { return activari_; }
    bool tablesOpen() const { return tabeleDeschise_; }

    // When set, a section's print goes here instead of to the default printer
    // (tests): its pages and the job's name.
    std::function<void(const report::PreparedReport&, const QString&)> printHook;

    ui::UpDown* upDown(const QString& name) const;
    ui::DBEdit* settingEdit(const QString& name) const;

    ui::PageControl* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr;
    QList<ui::DBGrid*> grile;                // chapters II … V
    QList<ui::DBNavigator*> navigatoare;     // chapters II … V
    QPushButton *Button7 = nullptr, *Button6 = nullptr, *Button9 = nullptr, *Button10 = nullptr,
                *Button11 = nullptr;
    QPushButton *Button12 = nullptr, *Button13 = nullptr, *Button14 = nullptr, *Button16 = nullptr;
    QPushButton *Button21 = nullptr, *Button22 = nullptr, *Button23 = nullptr, *Button24 = nullptr,
                *Button25 = nullptr, *Button26 = nullptr;
    QPushButton *Button3 = nullptr, *Button17 = nullptr, *Button15 = nullptr;
    ui::DBNavigator *DBNavigator5 = nullptr, *DBNavigator6 = nullptr, *DBNavigator7 = nullptr;
    ui::DBCheckBox *DBCheckBox1 = nullptr, *DBCheckBox2 = nullptr, *DBCheckBox3 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;  // "Nr. unic", "Data"
    QGroupBox* GroupBoxElev = nullptr;                   // "Nr. unic", "Data", "Azi"
    QList<QGroupBox*> grupeSetari;  // enabled while the settings are edited
    ui::ProgressBar* ProgressBar1 = nullptr;

protected:
    void formShow() override;
    void formActivate() override;
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    QWidget* buildChapter(int n);
    QWidget* buildPrint();
    void enableSettings(bool on);
    void openTables();
    void setUpDowns();
    // Shows a copy dialog of these chapters; the activation runs after it.
    void copyChapters(const QList<int>& chapters);
    // The chapters taken from the school years, after a confirmation.
    void takeOver(const QList<int>& chapters);
    // Section n (1 … 3) filled and previewed modally, or printed on the
    // default printer without a dialog; a fill that stops is told and
    // nothing is shown or printed.
    void sectiune(int n, bool tiparire);
    data::Field* settingField(const PortfolioSetting& s) const;

    model::Tdm& dm_;
    QList<ui::UpDown*> upDowns_;
    QList<ui::DBEdit*> settingEdits_;
    int activari_ = 0;
    bool shown_ = false;
    bool tabeleDeschise_ = false;
    bool meseriiDeschise_ = false;  // opened here, closed here
};

}  // namespace vel::port
