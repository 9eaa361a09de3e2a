#pragma once
// The register editor (Tmatricol): the modal window in which one student's
// register sheet is kept. The frame holds the six tabs in their order, the
// register-sheet numbers and date below them and the exit button; each tab's
// content is a page class of its own (pagina_matricol.h).

#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "pagina_matricol.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;
class QLabel;

namespace vel::model {
class Tdm;
}
namespace vel::ui {
class DBEdit;
class PageControl;
}  // namespace vel::ui
namespace vel::report {
struct PageItem;
}

namespace vel::reg {

class Tmatricol : public ui::Form {
    Q_OBJECT
public:
    // Creates the editor on the student the register cursors were prepared
    // for (its creation handler runs).
    explicit Tmatricol(model::Tdm& dm, QWidget* parent = nullptr);
    ~Tmatricol() override;

    model::Tdm& dm() const { return dm_; }

    void FormCreate();
    void FormActivate();
    void FormClose(ui::CloseAction& action);

    // Below the tabs.
    void Button26Click();  // "Nr. unic" of the register sheet
    void Button27Click();  // "Nr. unic" of the certificate of studies
    void Button19Click();  // "Azi"
    void Button2Click();   // "Ieşire"
    // The joint edit of the print settings enables the three buttons.
    void setSharedEditing(bool on);
    // Run by the numbers' navigator before it acts; the print settings set it.
    std::function<void(ui::NavButton)> DBNavigator3BeforeAction;

    // "Calculează mediile acestui elev": the student's averages computed and
    // stored (the grades rows in one transaction of the register, the
    // student's records in one of the school year). False when nothing was
    // written: a user who may only view, or a cell that stops it.
    bool mg1();

    // The equivalences tab set up for the student the register cursors point
    // at (the prints run it for each student): the study-year labels, the
    // lines shown, the school-years cursor on the row of the equivalences.
    void act_echiv();

    // The print settings' tabs set up for the student the register cursors
    // point at: the year boxes of both tabs, the certificate's manual sizes,
    // and all of the tabs again after a class print.
    void act_ani();
    void casute_rand_coloane();
    void TabSheet3Show_varianta();
    // The transcript's print selection (one student; inside the class run).
    void filtrare();
    void filtrare_clasa();
    // "Vizualizare/Imprimare ELEV" and "Vizualizare/Imprimare CLASĂ".
    void Button38Click();
    void Button39Click();
    // The certificate of studies: its print selection (the transcript's) and
    // its run for the current student, bound to both buttons of its tab.
    void filtrare_adev();
    void Button14Click();
    // A click on an item of the preview's page; true when the page changed.
    bool frxReport1ClickObject(report::PageItem& item);
    // The workbook exports of the transcript tab: "Exportă  CLASA  în Excel"
    // (the export the class's settings choose, one of the six below),
    // "Exportă ELEVUL în Excel" and "Exportă  CLASA  în Excel doar ultimul
    // an (XII sau XIII)".
    void Button10Click();
    void Button8Click();
    void Button20Click();
    void covid_bac();
    void covid_gim();
    void covid_spl();
    void covid_toate();
    void covid_toate_gim();
    void covid_toate_lic();

    // The class record in edit, as the editor keeps it (again after a dialog
    // that moved the classes).
    void classBeingEdited();

    // The user may only view: nothing is written, the write commands are off.
    bool isViewOnly() const;
    // Under view-only: the refusal shown, true.
    bool viewRefusal();

    // Widths kept per class in the class record: the stored ones, a width
    // below 22 counting as unset (the design width then).
    QList<int> classWidths(const QStringList& fields, const QList<int>& design) const;
    // Stores widths into the class record (not for a user who may only view).
    void keepWidths(const QStringList& fields, const QList<int>& widths);

    // The page of that name ("TabSheet2") and its class.
    QWidget* pageWidget(const QString& name) const;
    RegisterPage* pagina(const QString& name) const;
    template <class T>
    T* pagina() const
    {
        for (const auto& p : pagini_)
            if (T* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }

    bool tablesOpen() const { return tabeleDeschise_; }
    int scaleCount() const { return scalari_; }

    ui::PageControl* PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *TabSheet5 = nullptr, *TabSheet6 = nullptr;
    ui::DBEdit *DBEdit10 = nullptr, *DBEdit21 = nullptr, *DBEdit12 = nullptr;
    QPushButton *Button26 = nullptr, *Button27 = nullptr, *Button19 = nullptr, *Button2 = nullptr;
    ui::DBNavigator* DBNavigator10 = nullptr;
    QPlainTextEdit* Memo2 = nullptr;

    // "05.03.2026": today's date as the register sheet writes it.
    static QString dateAsText(const QDate& d);

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    void buildBottom(QWidget* host);
    void uniqueNumber(const char* field);

    model::Tdm& dm_;
    std::vector<std::unique_ptr<RegisterPage>> pagini_;
    QHash<QString, RegisterPage*> dupaNume_;
    QHash<QString, QWidget*> widgets_;
    bool tabeleDeschise_ = false;
    bool activat_ = false;
    int scalari_ = 0;
};

// The open editor, empty when none.
inline ui::FormRef<Tmatricol> matricol;

}  // namespace vel::reg
