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
bool laRandulEchivalarilor(data::Table& ani);

class PaginaContinuare : public PaginaMatricol {
public:
    using PaginaMatricol::PaginaMatricol;
    void construieste(QWidget* page) override;
    // The student's details record open while the editor is (this tab and
    // the equivalences' labels edit it); closed again when it was closed.
    void laCreare(bool tabeleDeschise) override;
    void laInchidere() override;
    void modVizualizare() override;

    ui::DBMemo* continuare = nullptr;
    ui::DBNavigator* DBNavigator9 = nullptr;

private:
    bool deschis_ = false;
};

class PaginaEchivalari : public PaginaMatricol {
public:
    using PaginaMatricol::PaginaMatricol;
    static constexpr int kAni = 13;

    void construieste(QWidget* page) override;
    void laAratare() override { act_echiv(); }
    void modVizualizare() override;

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
