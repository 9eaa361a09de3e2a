#pragma once
// "Continuare studii etc." and "Echivalări etc.": the texts the transcript
// prints beside the grades. The continuation text lives in the student's
// details record; each study year's equivalence text lives in a school-years
// row. A student's equivalence texts are those of one row, the same for the
// tab and for the print: the last row that holds any, else the last row.

#include <QList>

#include "pagina_matricol.h"
#include "platform/ui/dbnavigator.h"

class QLabel;
class QPushButton;

namespace vel::data {
class Table;
}
namespace vel::ui {
class DBEdit;
class DBMemo;
}  // namespace vel::ui

namespace vel::reg {

// The row of the school years whose equivalence texts are the student's:
// the last that holds any text, else the last; the cursor is put on it.
// False when the table has no rows.
bool onEquivalencesRow(data::Table& ani);

class ContinuationPage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;
    void buildControls(QWidget* page) override;
    // The student's details record open while the editor is (this tab and
    // the equivalences' labels edit it); closed again when it was closed.
    void onCreate(bool tablesOpen) override;
    void onClosing() override;
    void viewMode() override;

    ui::DBMemo* continuare = nullptr;
    ui::DBNavigator* DBNavigator9 = nullptr;

private:
    bool deschis_ = false;
};

class EquivalencesPage : public RegisterPage {
public:
    using RegisterPage::RegisterPage;
    static constexpr int kAni = 13;

    void buildControls(QWidget* page) override;
    void onShown() override { act_echiv(); }
    void viewMode() override;

    // The study-year labels written into the student's details (not for a
    // user who may only view), the lines of the student's years shown, the
    // school-years cursor on the row of the equivalences.
    void act_echiv();
    void echivalareClick();  // "Preia datele vechi pentru echivalări"

    QList<ui::DBEdit*> anul;   // anul_01 … anul_13
    QList<ui::DBEdit*> echiv;  // echiv_01 … echiv_13
    ui::DBNavigator* DBNavigator5 = nullptr;
    QPushButton* echivalare = nullptr;

private:
    bool vizualizare_ = false;
};

}  // namespace vel::reg
