#pragma once
// The student attestation (Tadevr): a plain A4 page carrying two identical
// copies, one in each half, stating that the current student is enrolled
// in, or has finished, a class (year, group) of our school, with the purpose
// it is issued for. No blank, no calibration, no print offset.
//
// The composition is a free function over the data it reads, so that every
// wording can be checked without a window.

#include <QString>

#include "platform/report/layout.h"

namespace vel::model {
class Tdm;
}

namespace vel::students {

struct AttestationData {
    // Settings.
    QString minister, school, locScoala, sesiune, adrScoala, tel, director, secretar;
    QString inscris;     // "este înscris în" or "a finalizat"
    QString anul;        // "clasa", "anul", "grupa"
    QString calificare;  // "filiera/profil/specializare" or "calificare/domeniu"
    bool sectia = false, trece = false;
    // The student.
    QString numeElev, cnp, sex, dataNastere, locNastere, judNastere, tata, mama;
    QString nrAdev, dataElib, dataAbsolvire;
    QString meserieElev;  // the student's own trade
    // The student's class.
    QString clasa, formaInv, sectiaClasa, filiera, profil, specializare, nivel, domeniu;
    QString meserieClasa;  // the class's trade
    // The current purpose.
    QString scop;
};

// What the current records hold: the students table's current student, its
// own class (by "cod clasa"), the settings records, the current purpose.
// `dataAbsolvire` is what the window's box shows.
AttestationData readAttestationData(model::Tdm& dm);

// The class number after the unit word: "pregătitoare ", "I", "a II-a"
// (or "II" after "anul"), nothing for 15 and beyond, and nothing for a
// class whose name does not begin with two digits (a reserve class "XX").
QString classNumberText(const QString& clasa, const QString& unit);
QString attestationNumberLine(const AttestationData& d);
QString attestationBody(const AttestationData& d);

// Tadevr filled for the data: both copies.
report::Layout attestationLayout(const AttestationData& d);
// CreareAdeverinta: the layout for the current records.
report::Layout CreareAdeverinta(model::Tdm& dm);

}  // namespace vel::students
