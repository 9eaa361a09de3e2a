#pragma once
// The staffing statement editor ("Stat de functii - Luna …"): a maximised
// child of the main window over the month chosen in the month dialog. At the
// top the categories, the persons of the current category who are in the
// month and the current person's level rows; below, four tabs: the staff row
// ("Date generale"), its bonuses ("Sporuri (procente)"), the hours and
// positions of the current level ("Repartizarea orelor") and the print
// settings ("Setari vizualizare / imprimare").
//
// While a tab's record is browsed its controls are disabled; Edit on the
// tab's navigator enables them and locks the lists at the top, Post or
// Cancel (or leaving the tab, which posts) unlocks them.
//
// Numbers are shown and typed as the statement writes them, whatever the
// machine's locale: decimal comma, "." only between thousands.

#include <QLineEdit>
#include <functional>
#include <memory>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "formbase/form_helpers.h"
#include "masterdata/stat_calc.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/form.h"
#include "platform/ui/number_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vel::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class PageControl;
class Panel;
class UpDown;
}  // namespace vel::ui

namespace vel::masterdata {

// An edit of one number field of the statement: its numbers shown and read
// as the statement writes them ("0", "0'%'", "0.00" with a decimal comma;
// "." only between thousands, "1.500" is fifteen hundred).
class StatNumberEdit : public ui::NumberEdit {
    Q_OBJECT
public:
    explicit StatNumberEdit(QWidget* parent = nullptr);
};

class Tstat : public ui::Form, public NamedControls {
    Q_OBJECT
public:
    // The editor of the month `luna` ("01" … "12"); the month dialog has
    // pointed the data module at its tables.
    Tstat(model::Tdm& dm, const QString& luna, QWidget* parent = nullptr);
    ~Tstat() override;

    // The open editor, if any.
    static Tstat* open();

    const QString& luna() const { return luna_; }
    // The print settings as the settings tab holds them now.
    StatementSettings settings();

    // --- What the main window provides ----------------------------------------
    // Insert on the level navigator: the level picker, which adds the level
    // row and leaves it in edit. "EXCEL": the export window. Until provided,
    // Insert adds nothing and "EXCEL" does nothing.
    std::function<void()> onLevelPicker;
    std::function<void()> onExcel;
    // After the editor closed (the main window leaves the staffing mode).
    std::function<void()> onClosed;

    // --- Published methods -----------------------------------------------------
    void FormActivate();
    // The positions boxes greyed while the level row computes them from its hours.
    void ActGroupBox3();
    // The statement rows and the category sums of this month, for the print
    // variant in `varianta_stat`.
    void ActStatSF();
    void ActStatSum();
    // The navigators of "Date generale" and "Repartizarea orelor", enabled
    // only while the current person has a staff row.
    void ActNavigatoare();
    // The level picker added a level row and left it in edit.
    void levelRowAdded();

    // --- DmWindow -------------------------------------------------------------
    void call(const QString& method) override;

    // --- Controls ---------------------------------------------------------------
    ui::DBGrid* GridStatut = nullptr;  // categories
    ui::DBGrid* GridPers = nullptr;    // persons in the month
    ui::DBGrid* GridNivel = nullptr;   // the current person's level rows
    ui::PageControl* PageControl1 = nullptr;
    QPushButton* Iesire = nullptr;
    QPushButton* Excel = nullptr;

    // "Date generale"
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::Panel* PanelGenerale = nullptr;
    ui::DBComboBox* Functia = nullptr;
    ui::DBComboBox* Grad = nullptr;
    ui::DBComboBox* Studii = nullptr;
    ui::DBLookupComboBox* VechimeInv = nullptr;
    ui::DBLookupComboBox* VechimeMunca = nullptr;
    ui::DBComboBox* NivPrima = nullptr;
    ui::DBCheckBox* Pensionar = nullptr;
    QPushButton* LeiVechiRon = nullptr;
    QPushButton* RonLeiVechi = nullptr;

    // "Sporuri (procente)"
    ui::DBNavigator* DBNavigator4 = nullptr;
    ui::Panel* PanelSporuri = nullptr;

    // "Repartizarea orelor"
    ui::DBNavigator* DBNavigator2 = nullptr;  // Insert, Delete, Edit
    ui::DBNavigator* DBNavigator3 = nullptr;  // Post, Cancel
    ui::Panel* PanelOre = nullptr;
    ui::DBEdit* NumeNivel = nullptr;
    ui::DBCheckBox* Calc = nullptr;
    QLineEdit* Cumulat[5] = {};  // baza, cumul, po, vacante, total over all levels

    // "Setari vizualizare / imprimare"
    ui::DBNavigator* DBNavigator5 = nullptr;
    ui::Panel* PanelSetari = nullptr;
    ui::UpDown* UpDownInaltime = nullptr;
    ui::DBEdit* DataSf = nullptr;
    ui::DBRadioGroup* Format = nullptr;
    ui::DBComboBox* NivelSf = nullptr;
    ui::DBRadioGroup* Sortare = nullptr;
    ui::DBCheckBox* Didactic = nullptr;
    ui::DBCheckBox* Auxiliar = nullptr;
    ui::DBCheckBox* Nedidactic = nullptr;
    ui::DBGrid* GridAntet = nullptr;
    ui::DBMemo* Antet = nullptr;

    // The number edit of a field ("norma", "s_cond", "ore baza", "height sf" …).
    StatNumberEdit* numberEdit(const QString& field) const;
    // The check box of a bonus switch ("b_cond" …).
    ui::DBCheckBox* bonusCheck(const QString& field) const;
    // The level list of a bonus ("niv_cond" …).
    ui::DBComboBox* levelList(const QString& field) const;

protected:
    void formActivate() override { FormActivate(); }
    void formCloseQuery(bool& canClose) override;
    void formClose(ui::CloseAction& action) override;

private:
    enum Tab { TabGenerale, TabSporuri, TabOre, TabSetari };

    void buildTop();
    QWidget* buildGeneralTab();
    QWidget* buildBonusesTab();
    QWidget* buildHoursTab();
    QWidget* buildSettingsTab();
    ui::DBNavigator* navigator(data::DataSource* ds, const QList<ui::NavButton>& buttons, const QStringList& hints,
                               Tab tab);
    StatNumberEdit* number(QWidget* parent, data::DataSource* ds, const QString& field, bool staff);
    ui::DBCheckBox* bonus(QWidget* parent, const QString& field, const QString& caption);
    ui::DBComboBox* bonusLevel(QWidget* parent, const QString& field);

    void navigatorBefore(Tab tab, ui::NavButton b);
    void navigatorAfter(Tab tab, ui::NavButton b);
    void leaveFocused();
    // Every box's typed text written; false while one of them is refused.
    bool commitNumbers();
    bool postTab(Tab tab);
    void tabChanged(int index);
    void updateEditingState();
    void ApplyBonuses();
    void fillLevelLists();
    void fillCumulative();
    void syncHeightArrows();
    void heightArrow();
    void convertLei(int direction);
    void updateStatus();
    data::DataSet& dataSetOf(Tab tab);

    model::Tdm& dm_;
    QString luna_;
    std::unique_ptr<model::WindowRegistration> registration_;
    QList<StatNumberEdit*> numbers_;
    QList<ui::DBCheckBox*> bonuses_;
    QList<ui::DBComboBox*> levelLists_;
    QWidget* panels_[4] = {};
    int currentTab_ = 0;
    bool switchingTab_ = false;
};

}  // namespace vel::masterdata
