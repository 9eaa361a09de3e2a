#pragma once
// The register's one state: the editor's flags that the data module's hooks
// read (datamodel/register_seam.h), and the register matrix, an in-memory
// copy of the current student's grades table (one row per subject in code
// order: "cod", "disc", "ac", the grades of each school year, "opt", "tip").

#include <QString>
#include <array>
#include <exception>
#include <vector>

#include "datamodel/register_seam.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::reg {

struct GradeMatrix {
    static constexpr int kRanduri = 100;  // subjects
    static constexpr int kAni = 13;       // school years, each a column
    static constexpr int kColoane = kAni + 5;
    using Rand = std::array<QString, kColoane>;

    std::vector<Rand> randuri;   // at most kRanduri
    int nr_coloane_matrice = 5;  // school years (at most 13) + 5

    int nr_randuri_matrice() const { return int(randuri.size()); }
    int aniScolari() const { return nr_coloane_matrice - 5; }
    // Column of "opt" and of "tip".
    int optionalColumn() const { return nr_coloane_matrice - 2; }
    int kindColumn() const { return nr_coloane_matrice - 1; }
};

// The matrix of the student the register cursors point at: t_matricol11 read
// in code order (opened when closed, closed after), the year count from
// t_matricol_a (opened when closed). matrice_in_lucru is set while it reads,
// so that the grades hooks stay out. Only reads; moves neither t_matricol nor
// t_matricol_a. A table of more than 100 subjects gives its first 100, one of
// more than 13 school years its first 13 columns.
GradeMatrix matrice(model::Tdm& dm, model::RegisterState& stare);

struct Registru {
    model::RegisterState stare;
    GradeMatrix matrice_note;  // the last rebuild
    // "viz" while the transcript's year filters store the school-years grid's
    // widths: leaving the school-years tab then checks no class names.
    QString mod_matricol;
    // The admission into grade XI of the last averages run, read by the
    // student's export; empty unless the last school year was X.
    QString medie_specialitate, medie_clase_ix_x, medie_admitere;
    // The subject copy's mode: "doar_adaugare" or "adaugare_cu_stergere".
    QString mod_copiere_materii;
    // "NU" while a class export shows the editor's tabs itself: showing the
    // print settings then asks nothing about the averages.
    QString incarca_tab;
    // The study years of the print being prepared: entry k (1..13) is 1 when
    // the k-th school-years row is printed; entry 0 stays 0.
    std::array<int, 14> ani_tiparire{};
    // The equivalence text of each study year as the equivalences tab shows
    // it for the print being prepared (entry k, 1..13): empty for a year the
    // student has no row for, or one without a text.
    std::array<QString, 14> echivalari{};
    // The grades table as the last back-page fill laid it out, in
    // millimetres: the band's width, one year column, the subject column and
    // a fixed row height; the class of each printed slot (entry k, 1..13).
    float latime_tabel = 0, latime_coloana_an = 0, latime_disciplina = 0, inaltime_rand = 0;
    std::array<QString, 14> clase_ani{};
};

// The program's register state.
Registru& registru();

// Sets a switch for a scope and gives it back the value it had, whatever
// happens.
class Switcher {
public:
    Switcher(bool& s, bool value) : s_(s), was_(s) { s_ = value; }
    ~Switcher() { s_ = was_; }
    Switcher(const Switcher&) = delete;
    Switcher& operator=(const Switcher&) = delete;

private:
    bool& s_;
    bool was_;
};

// Rebuilds registru().matrice_note.
void rebuildMatrix(model::Tdm& dm);

// The two rows every sheet keeps: "PURTARE" and the general average (any
// subject beginning with "MEDIA").
bool isFixedRow(const QString& disc);

// The text of an error for a register message: a data error's own words.
QString errorMessageText(const std::exception& e);

// Installs the register behind the data module's hooks; idempotent.
void installInto();

// The rows of the matrix renumbered for an insertion, as the after-post hook
// writes them back: the last row is the subject just inserted; the others get
// R × 10000, R × 10000 − 10000, … from the second-to-last up, R being the
// row count, and the new row takes the code just below the first subject
// (going up) named `tinta`, so that it sorts directly above it; rows sorted
// by code. Without such a subject the new row keeps its code and stays last.
struct RowRenumbering {
    std::vector<GradeMatrix::Rand> randuri;
    int noua = -1;  // where the new row went
};
RowRenumbering insertRenumbering(std::vector<GradeMatrix::Rand> randuri, const QString& tinta);

}  // namespace vel::reg
