#pragma once
// The certificate of studies ("Adeverinţa studii") of the register's current
// student, on its template "r_adeverinta_FR.fr3": the front page (the
// school, the student, his birth data, parents and domicile, the number
// line) and the grades pages (the table of the printed study years laid out
// as the transcript's, the signatures, the observations). Every object is
// found by name in the loaded template; one that is absent, or of another
// kind, is skipped.

#include <QString>

#include "platform/report/layout.h"

namespace vel::reg {

class Tmatricol;

// The certificate's template.
extern const QString kSablonAdeverinta;

// "născut în", "fiul lui", "şi al" for a boy, "născută în", "fiica lui",
// "şi a" for a girl ("sex" exactly "F").
struct GenderWords {
    QString nascut, fiul, si;
};
GenderWords genderWords(const QString& sex);

// "RĂDĂUŢI, SUCEAVA, ROMÂNIA": the birth place with its county when one is
// stored, then the country.
QString locNastere(const QString& loc, const QString& jud, const QString& tara);

// The front page of the template loaded for the student the register
// cursors point at (the school years filtered to the printed ones). Throws
// data::DataError when the birth date's day is no number (the later objects
// keep the template's texts then).
void ActAdeverintaFata_FR(report::Layout& tpl, Tmatricol& f);

// The grades pages. Throws data::DataError for a template without the band
// "MasterData1" (nothing of the table changed then).
void ActAdeverintaVerso_FR(report::Layout& tpl, Tmatricol& f);

}  // namespace vel::reg
