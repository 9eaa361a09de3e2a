#pragma once
// The auxiliary lists (Tauxiliar): subjects, our school's identity, the other
// schools, exam commissions, professional tests, the staffing statement's
// lists (levels, headers, bonuses, functions), exam sessions and curricular
// areas, one page each. Showing a page makes its list the current section;
// leaving a page stores what is being edited on it.

#include <QList>
#include <functional>

#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QGroupBox;

namespace vel::model {
class Tdm;
}

namespace vel::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class PageControl;
class Panel;
class UpDown;
}  // namespace vel::ui

namespace vel::forms {
class ExitHooks;
}

namespace vel::masterdata {

using forms::ExitHooks;

class Tauxiliar : public ui::Form {
    Q_OBJECT
public:
    Tauxiliar(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent = nullptr);

    // Selects a page (and an inner page of "Stat de funcţii") as the menu
    // entries do; the page's show handler runs.
    void openPage(const QString& page, const QString& inner = {});

    void FormCreate();
    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void Button1Click();  // "Ieşire"
    void TabSheet0Show();
    void TabSheet1Show();
    void TabSheet2Show();
    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();
    void TabSheet6Show();
    void TabSheet11Show();
    void TabSheet0Hide();
    void TabSheet1Hide();
    void TabSheet2Hide();
    void TabSheet3Hide();
    void TabSheet4Hide();
    void TabSheet5Hide();
    void TabSheet6Hide();
    void TabSheet7Hide();
    void TabSheet8Hide();
    void TabSheet9Hide();
    void TabSheet10Hide();
    void TabSheet11Hide();
    void DBNavigator1BeforeAction(ui::NavButton b);
    void DBNavigator3BeforeAction(ui::NavButton b);
    void DBNavigator2Click(ui::NavButton b);
    void DBNavigator4Click(ui::NavButton b);
    void DBNavigator6Click(ui::NavButton b);
    void DBNavigator8Click(ui::NavButton b);
    void DBNavigator12Click(ui::NavButton b);
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit3Exit();
    void DBEdit16Exit();
    void PercentExit(ui::DBEdit* edit);  // DBEdit18Exit … DBEdit25Exit
    void UpDown1Click();

    ui::PageControl* PageControl1;
    ui::PageControl* PageControl2;  // inner pages of "Stat de funcţii"
    QPushButton* Button1;

    // "Materii"
    ui::DBGrid* DBGrid2;
    ui::DBNavigator* DBNavigator2;
    // "Şcoala noastră"
    ui::DBNavigator* DBNavigator3;
    ui::DBEdit* zoom;
    ui::UpDown* UpDown1;
    QLabel* inspectoratLabel;
    ui::DBEdit* inspectoratEdit;
    ui::DBRadioGroup* secrNoastra;
    // "Alte şcoli"
    ui::DBGrid* DBGrid4;
    ui::DBNavigator* DBNavigator1;
    ui::DBNavigator* DBNavigator6;
    ui::DBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit16;
    // "Comisii"
    ui::DBGrid* DBGrid1;
    ui::DBNavigator* DBNavigator4;
    // "Probe spec."
    ui::DBGrid* DBGrid3;
    ui::DBNavigator* DBNavigator5;
    // "Stat de funcţii"
    ui::DBGrid* DBGrid8;
    ui::DBNavigator* DBNavigator9;
    ui::DBGrid* DBGrid5;
    ui::DBMemo* DBMemo1;
    ui::DBNavigator* DBNavigator7;
    ui::Panel* Panel1;
    ui::DBGrid *DBGrid6, *DBGrid7;
    QList<ui::DBEdit*> percentEdits;  // DBEdit18 … DBEdit25
    ui::DBNavigator* DBNavigator8;
    ui::DBGrid* DBGrid10;
    ui::DBNavigator* DBNavigator11;
    // "Sesiuni"
    ui::DBGrid* DBGrid9;
    ui::DBNavigator* DBNavigator10;
    // "Arii curriculare"
    ui::DBGrid* DBGrid11;
    ui::DBNavigator* DBNavigator12;

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    QWidget* subjectsPage();
    QWidget* ourSchoolPage();
    QWidget* otherSchoolsPage();
    QWidget* commissionsPage();
    QWidget* testsPage();
    QWidget* staffingPage();
    QWidget* sessionsPage();
    QWidget* areasPage();
    void pageShown(int index);
    void pageHidden(int index);
    void innerHidden(int index);
    bool inspectorate();
    // Stores the settings records when they are being edited (or drops an
    // edit that changed nothing) and gives the rest of the program the
    // school's name, genitive and locality.
    void settleSchoolRecords();
    void schoolText(const char* field);

    struct Wording {
        QLabel* label;
        QString school, inspectorate;
    };

    model::Tdm& dm_;
    std::function<void()> onClosed_;
    ExitHooks* exits_;
    QList<Wording> wordings_;
    int page_ = -1, inner_ = -1;
    bool scaled_ = false;
};

inline ui::FormRef<Tauxiliar> auxiliar;

}  // namespace vel::masterdata
