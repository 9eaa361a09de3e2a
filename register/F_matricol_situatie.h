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
// "Opt.", "Tip.". `latimi` holds 17 widths (subject, area, years 1..13, opt,
// tip), -1 leaving one to the grid.
QList<ui::GridColumn> coloaneNote(data::Table& ani, const QList<int>& latimi);

// Empties the grades table down to "PURTARE" and "MEDIA GENERALĂ ANUALĂ"
// (codes 1000000000 and 1000000001), in one transaction.
void golesteDisciplinele(model::Tdm& dm);

// Every empty grade cell of the years shown gets "-" (cu), or every "-" is
// emptied; "Opt." and "Tip." are left alone. One transaction.
void liniute(model::Tdm& dm, int ani, bool cu);

class PaginaSituatieScolara : public PaginaMatricol {
public:
    using PaginaMatricol::PaginaMatricol;

    // The class-record fields of the 17 widths and their design values.
    static const QStringList kCampuriLatimi;
    static const QList<int> kLatimiProiect;

    void construieste(QWidget* page) override;
    void laCreare(bool tabeleDeschise) override;
    void laAratare() override { TabSheet2Show(); }
    void laAscundere() override { TabSheet2Hide(); }
    void modVizualizare() override;
    void laIesire() override;
    void laInchidere() override;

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
    void coloaneTiparireClasa();
    void pastreazaLatimile();
    // The grades of the row being edited: a number above 10 is refused with
    // a message (false), the row stays in edit.
    bool verificaRandul();
    int aniAfisati() const { return ani_; }

    ui::DBGrid* DBGrid2 = nullptr;
    ui::DBNavigator* DBNavigator2 = nullptr;
    QPushButton *Button9 = nullptr, *Button22 = nullptr, *Button24 = nullptr, *Button25 = nullptr;
    QPushButton *Button6 = nullptr, *Button36 = nullptr, *Button32 = nullptr;
    QLabel *Label24 = nullptr, *Label13 = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

private:
    void aranjeaza();
    void listaMaterii();
    void listaArii();
    int anulColoanei(int column) const;  // 1..13 for a year column, 0 otherwise
    // Refused for a viewer; a row being edited is checked and posted first.
    bool pregatesteScrierea();
    // The subject copy from a student picked in "Selectare materii".
    void copiereMaterii(bool completa);
    // The page shows the student's grades table again (after a copy).
    void reafiseaza();

    bool vizualizare_ = false;
    int ani_ = 0;
};

}  // namespace vel::reg
