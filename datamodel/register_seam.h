#pragma once
// What the data module's hooks of the register cursors need of the register:
// the editor's state, kept by the register in one place (never read from its
// widgets), and the few operations that only the register knows (the grade
// text rule, the matrix rebuild, placing an inserted subject). The register
// installs its implementation at start; with none installed the hooks do
// nothing.

#include <QString>
#include <functional>
#include <optional>

namespace vel::data {
class DataSet;
class Table;
}  // namespace vel::data

namespace vel::model {

class Tdm;

// The register editor's state as the hooks read it.
struct RegisterState {
    bool deschis = false;             // the editor is open
    bool inchidere_matricol = false;  // the editor is closing: it posts and closes the tables
    bool copiere = false;             // a class-wide copy of subjects or school years runs
    bool matrice_in_lucru = false;    // the register matrix is being rebuilt
    bool inserare_disciplina = false; // an insertion started on the grades grid is pending
    QString disciplina_curenta;       // its target: "Disc" of the row it was started on
    QString campSelectat;             // the field of the grades grid's selected cell
    int aniScolari = 0;               // rows of the school-years table: the year columns shown
    bool paginaAniInFata = false;     // the school-years tab ("Date generale") is the page in front
    QString nrMaterii;                // the subject count shown beside the grid ("Nr. materii")
    std::function<void()> nrMateriiSchimbat;  // the editor shows the new count
};

class RegisterSeam {
public:
    virtual ~RegisterSeam() = default;
    virtual RegisterState& stare() = 0;
    // The stored form of a typed grade; nullopt leaves the cell as typed.
    virtual std::optional<QString> normalizedGrade(const QString& typed) = 0;
    // Rebuilds the register matrix from the student's tables.
    virtual void matrice(Tdm& dm) = 0;
    // Renumbers the grades rows so that the subject just inserted (the last
    // in code order) stands directly above the pending insertion's target,
    // and puts the cursor on it. Throws data::DataError when the sheet has no
    // room for it; nothing is written then.
    virtual void placeInsertedSubject(Tdm& dm, data::Table& note) = 0;
};

// The installed register, or nullptr.
RegisterSeam* registerSeam();
void setRegisterSeam(RegisterSeam* seam);

// "Clasa" of a school year written as the averages expect it: "CP", "PREG.",
// "PREG" or a capital Roman numeral from I to XIII, exactly.
bool isKnownClass(const QString& clasa);

}  // namespace vel::model
