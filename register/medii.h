#pragma once
// The averages of one student's register sheet, computed from the register
// matrix without touching any table: every grade cell brought to its stored
// form, the general annual average of each school year, the cycle averages,
// the conduct averages and the admission averages into grades IX and XI.
// Every value is an exact decimal; a text is the two-decimal text of the
// register ("10", or the value rounded to four decimals and cut to two).
// Tmatricol::mg1 (F_matricol) reads the inputs and writes the results.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "registru.h"

namespace vel::reg {

struct AverageInput {
    GradeMatrix matrice;     // the grades rows in code order
    QStringList clase;       // "Clasa" of each school year, in table order
    QStringList aniScolari;  // "An scolar" of the same rows, to name a year in a message
    QVariant med8;           // the student's national-evaluation average (null: none)
    QString acs;             // the specialty area of the student's class
};

struct AveragesResult {
    // Set when a cell stops the computation (a text taken for a number that
    // is none, or a grade above 10): nothing is to be written.
    std::optional<QString> eroare;

    // The matrix with every grade cell in its stored form and the yearly
    // averages in the general-average row (found by its name; appended, with
    // a code above every other, when the sheet has none).
    GradeMatrix matrice;
    int randMedia = -1;
    bool mediaAdaugata = false;

    // "med00" … "med13" as they are to be written, once each (a class that
    // occurs twice leaves the later year's text).
    std::vector<std::pair<QString, QString>> medAni;
    // Hundredths: "m5" … "m8", "med58", "med913", "purtare58", "purtare913".
    qint64 m5_8[4] = {0, 0, 0, 0};
    qint64 med58 = 0, med913 = 0, purtare58 = 0, purtare913 = 0;

    // The admission into grade XI (last school year X), else all empty.
    QString medie_specialitate, medie_clase_ix_x, medie_admitere;
    // What "Media admitere" shows (last school year VIII or X), and whether it shows.
    QString textAdmitere;
    bool arataAdmitere = false;
};

AveragesResult computeAverages(const AverageInput& in);

// The subject of the general-average row, and the first letters that mark it.
extern const QString kMediaGenerala;
bool isAverageRow(const QString& disc);

// The hundredths of a stored decimal value, cut (not rounded) after the
// second decimal and free of its binary representation: 9.45 stored as
// 9.4499999… gives 945, 9.456 gives 945. Null or negative gives 0.
qint64 exactHundredths(const QVariant& v);

}  // namespace vel::reg
