#pragma once
// The students form (Televi): the classes of the school year and their
// students (or every student, alphabetically), the edit cycle of one student
// with its companion row "elevi1", its CNP checks, photo, addresses, register
// data and movement register, and the tools that work on the list shown.
//
// What lives in other windows (search, imports, export, attestation,
// register, portfolio, the unique register's preview) is reached through
// one seam, `Seams::command`, by command name.

#include <QHash>
#include <QVariantList>
#include <functional>
#include <memory>

#include "formbase/form_helpers.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vel::model {
class Tdm;
class WindowRegistration;
}  // namespace vel::model

namespace vel::data {
class Table;
}

namespace vel::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBImage;
class DBMemo;
class DBRadioGroup;
class PageControl;
class ProgressBar;
}  // namespace vel::ui

namespace vel::students {

class Televi : public ui::Form, public forms::NamedControls {
    Q_OBJECT
public:
    struct Seams {
        // Runs a command of the main window by name ("Tcauta",
        // "Adeverinta1Click", "Foaiematricola2Click", "Portofoliu1Click",
        // "RegistruUnicActeStudii", "Texcel_elevi", the imports).
        std::function<void(const QString& name, const QString& description)> command;
        // A student is being added or edited (true) or no longer (false):
        // the main window's menus "Utilitare" and "Diverse elevi/cursanţi".
        std::function<void(bool editing)> editing;
    };

    // Command names of the seam.
    static const QString kSearch, kAttestation, kRegister, kPortfolio, kUniqueRegister, kExport;
    static const QString kImportGeneral, kImportSpecific, kImportWorkbook;

    Televi(model::Tdm& dm, Seams seams, std::function<void()> onClosed, QWidget* parent = nullptr);
    ~Televi() override;

    // --- Handlers -----------------------------------------------------------
    void FormShow();
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    void FormClose(ui::CloseAction& action);
    void Button43Click();  // "!": by class / alphabetic
    void DBNavigator1BeforeAction(ui::NavButton b);
    void DBNavigator1Click(ui::NavButton b);
    void DBNavigator2BeforeAction(ui::NavButton b);
    void DBNavigator3BeforeAction(ui::NavButton b);
    void DBEdit1Exit();   // surname
    void DBEdit12Exit();  // father's initial
    void DBEdit13Exit();  // first names
    void DBEdit2Enter();  // CNP: the code held when the field is entered
    void DBEdit2Exit();   // CNP check
    void DBEdit35Exit();  // father's CNP
    void DBEdit36Exit();  // mother's CNP
    void DBRadioGroup2Click();  // sex
    void Button3Click();  // "+": photo
    void Button1Click();  // "-": no photo
    void Button4Click();  // "Caută elev"
    void Button2Click();  // "Ieşire"
    void Button8Click();  // "Export Excel"
    void Button13Click();  // "Adeverinţă elev"
    void Button6Click();  // "Foaie matricolă / Adev. studii"
    void Button7Click();  // "Portofoliu"
    void Button17Click();  // title copy to the girls of the list
    void Button27Click();  // nationality copy to the list
    void Button30Click();  // "unic" renumbered from the current student on
    void Button31Click();  // "Registru unic acte de studii"
    void Button15Click();  // student's address: one line -> fields
    void Button19Click();  // student's address: fields -> one line
    void Button16Click();  // parents' address: one line -> fields
    void Button21Click();  // parents' address: fields -> one line
    void Button14Click();  // student's address copied to the parents'

    // Posts the student being added or edited with its companion row (and
    // moves its own tables to a changed CNP); false when it was refused.
    bool acceptEdit();
    void cancelEdit();

    // model::DmWindow
    QString controlText(const QString& control) const override;

    // --- Controls -----------------------------------------------------------
    ui::DBGrid* DBGrid1;  // classes
    ui::DBGrid* DBGrid2;  // students
    QLabel *Label_alfabetic, *Label_clasa, *clasa;
    ui::DBNavigator* DBNavigator1;  // students
    ui::DBNavigator* DBNavigator2;  // post, cancel
    ui::DBEdit *DBEdit1, *DBEdit12, *DBEdit13;
    ui::DBImage* DBImage1;
    QPushButton *Button3, *Button1;
    ui::PageControl* PageControl1;
    // "Date generale"
    ui::DBEdit* DBEdit2;
    ui::DBComboBox* cnpdanu;
    ui::DBRadioGroup* DBRadioGroup1;  // title, girls only
    QPushButton* Button17;
    ui::DBRadioGroup* DBRadioGroup2;  // sex
    ui::DBEdit* varsta;
    ui::DBEdit *tata, *DBEdit35, *mama, *DBEdit36;
    ui::DBEdit *data_nastere, *loc_nastere, *jud_nastere, *tara;
    // "Diverse": the two addresses, fields ending in 1 and 2.
    ui::DBMemo *domiciliu1, *domiciliu2;
    ui::DBCheckBox *dom1, *dom2;
    QPushButton *Button15, *Button19, *Button16, *Button21, *Button14;
    // "Registru matricol"
    ui::DBEdit* unic;
    QPushButton *Button30, *Button27;
    ui::DBEdit *reg_matricol, *nr_matricol, *pagina;
    ui::DBComboBox *religie, *nationalitate, *inscris, *mediu;
    // "Foaie matricolă", "Portofoliu"
    ui::DBMemo *diverse_matricola, *diverse, *alte;
    // "Reg. mişcare"
    ui::DBGrid* DBGrid3;
    ui::DBNavigator* DBNavigator3;
    ui::DBEdit* data_eveniment;
    ui::DBMemo *denumire_eveniment, *sursa, *destinatie, *detalii;
    // "Reg. unic"
    QPushButton* Button31;
    // Buttons beside the lists.
    QPushButton *Button43, *Button4, *Button2, *Button8, *Button13, *Button6, *Button7;
    QPushButton *Button9, *Button10, *Button11;  // imports
    ui::ProgressBar* ProgressBar;

    ui::FileDialog OpenDialog1;  // the photo

    // The edit of one detailed address field: "str1", "loc2" …
    ui::DBEdit* addressEdit(const QString& field) const;

protected:
    void formShow() override { FormShow(); }
    void formActivate() override { FormActivate(); }
    void formCloseQuery(bool& canClose) override { FormCloseQuery(canClose); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    bool refuseViewOnly();
    bool refuseAlphabetic();
    void runCommand(const QString& name, const QString& description);
    void editLook();
    void browseLook();
    void leaveEditing();
    void countAll();  // every student of the year into text_total_elevi
    void titleVisibility();
    void nameExit(const char* field);
    bool parentCnpExit(ui::DBEdit* edit, const char* field);
    void splitAddress(int which);
    void composeAddress(int which);
    void deleteStudent();
    bool studentUntouched();
    bool companionUntouched();
    // The students of the list shown, in its order, by "cod".
    QList<qint64> listedStudents();

    model::Tdm& dm_;
    Seams seams_;
    std::function<void()> onClosed_;
    forms::ExitHooks* exits_;
    std::unique_ptr<model::WindowRegistration> registration_;
    bool activated_ = false;
    bool scaled_ = false;
    bool parentRefused_ = false;
    QString dataPage_;   // the data tab last shown outside the register tabs
    QString oldCnp_;     // when the CNP field was last entered
    QString storedCnp_;  // the stored code of the student being edited
    QVariantList newStudent_, newCompanion_;  // a new row as it was started
    QHash<QString, ui::DBEdit*> addressEdits_;
};

// The students form while it is open.
inline ui::FormRef<Televi> elevi;

}  // namespace vel::students
