#pragma once
// "Situaţia şcolară", the register editor's subjects and grades: one grid row
// per subject of the student's grades table, one column per school year
// (titled with its class), then "Opt." and "Tip.". The grid is laid out again
// at every showing; a grade is checked when the cursor leaves its cell and
// before the grid posts its row.

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "note.h"
#include "pagina_matricol.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::reg {

// The grid's columns over the school years of `ani` (its rows in their order,
// at most 13): subject, area, one column per year titled with its class,
// "Opt.", "Tip.". `applyColumnWidths` holds 17 widths (subject, area, years 1..13, opt,
// tip), -1 leaving one to the grid.
QList<ui::GridColumn> gradeColumns(data::Table& ani, const QList<int>& applyColumnWidths);

// Empties the grades table down to "PURTARE" and "MEDIA GENERALĂ ANUALĂ"
// (codes 1000000000 and 1000000001), in one transaction.
void clearSubjects(model::Tdm& dm);

// Every empty grade cell of the years shown gets "-" (cu), or every "-" is
// emptied; "Opt." and "Tip." are left alone. One transaction.
void dashLine(model::Tdm& dm, int ani, bool cu);

class SchoolRecordPage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;

    // The class-record fields of the 17 widths and their design values.
    static const QStringList kCampuriLatimi;
    static const QList<int> kLatimiProiect;

    void buildControls(QWidget* page) override;
    void onCreate(bool tablesOpen) override;
    void onShown() override { TabSheet2Show(); }
    void onHidden() override { TabSheet2Hide(); }
    void viewMode() override;
    void onExit() override;
    void onClosing() override;

    void TabSheet2Show();
    void TabSheet2Hide();
    void DBGrid2ColExit(int column);
    void DBNavigator2BeforeAction(ui::NavButton b);
    void DBNavigator2Click(ui::NavButton b);
    void Button9Click();   // "Calculează mediile acestui elev"
    void Button22Click();  // "Şterge materiile acestui elev"
    void Button24Click();  // "CU"
    void Button25Click();  // "FĂRĂ"
    void Button6Click();   // "Doar adăugare, fără a şterge ceea ce există"
    void Button36Click();  // "Copiere completă DE LA ELEVUL ..."
    void Button32Click();  // "VERIFICĂ NOTELE!"

    // The grid laid out for the class print (the years the filter kept).
    void classPrintColumns();
    void keepTheWidths();
    // The grades of the row being edited: a number above 10 is refused with
    // a message (false), the row stays in edit.
    bool checkRow();
    int shownYears() const { return ani_; }

    ui::DBGrid* DBGrid2 = nullptr;
    ui::DBNavigator* DBNavigator2 = nullptr;
    QPushButton *Button9 = nullptr, *Button22 = nullptr, *Button24 = nullptr, *Button25 = nullptr;
    QPushButton *Button6 = nullptr, *Button36 = nullptr, *Button32 = nullptr;
    QLabel *Label24 = nullptr, *Label13 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    void arrangeControls();
    void subjectList();
    void areaList();
    int columnYear(int column) const;  // 1..13 for a year column, 0 otherwise
    // Refused for a viewer; a row being edited is checked and posted first.
    bool prepareWrite();
    // The subject copy from a student picked in "Selectare materii".
    void subjectCopy(bool completa);
    // The page shows the student's grades table again (after a copy).
    void redisplay();

    bool vizualizare_ = false;
    int ani_ = 0;
};

}  // namespace vel::reg
