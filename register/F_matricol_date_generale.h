#pragma once
// "Date generale", the first tab of the register editor: the student's
// school years, one row per study year in the order they were stored, with
// the school, the class, the school year and the register references.

#include <QStringList>
#include <functional>

#include "pagina_matricol.h"
#include "platform/ui/dbnavigator.h"

class QPushButton;

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}
namespace vel::ui {
class DBGrid;
}

namespace vel::reg {

class GeneralDataPage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;

    // The class-record fields that keep the grid's nine widths, and the
    // design widths.
    static const QStringList kCampuriLatimi;
    static const QList<int> kLatimiProiect;

    void buildControls(QWidget* page) override;
    void onCreate(bool tablesOpen) override;
    void onShown() override { TabSheet1Show(); }
    void onHidden() override { TabSheet1Hide(); }
    void viewMode() override;
    void onExit() override;

    void TabSheet1Show();
    // Checks the class names (unless the transcript's filters run it) and
    // stores the widths.
    void TabSheet1Hide();
    // The grades grid laid out over the school years the class print kept.
    void TabSheet1Hide_clasa();
    void DBNavigator1BeforeAction(ui::NavButton b);
    void Button7Click();   // "Copiază datele generale de la elevul ..."
    void Button34Click();  // "Preia numele şcolii din baza de date"
    void Button21Click();  // "Preia nr. matricol din baza de date"
    void keepTheWidths();

    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBNavigator* DBNavigator1 = nullptr;
    QPushButton *Button7 = nullptr, *Button34 = nullptr, *Button21 = nullptr;

private:
    bool vizualizare_ = false;
};

// The warning shown when a class is not written the way the averages find it.
extern const QString kAniNerecunoscuti;

// Whether every school year's "Clasa" is one the averages recognise; walks the
// cursor and comes back to its row.
bool knownClasses(data::Table& ani);

// Writes into every school year, first to last, in one transaction: a row
// refused by the year-of-study warning leaves every row as it was (false).
bool inEveryYear(model::Tdm& dm, const std::function<void(data::Table& ani)>& change);

// Deletes the current school year with its grades: in one transaction the
// row goes, the later years' grades move one column to the left and the last
// year's column is cleared, so that every year keeps its own grades.
void deleteSchoolYear(model::Tdm& dm);

}  // namespace vel::reg
