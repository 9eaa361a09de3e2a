#pragma once
// The transcript's front page: the school, the student, his addresses, the
// code boxes, the birth date in words, the number line, the annex line and
// the headings, written into the loaded template by the names of its
// objects. An object the template lacks (or holds as another kind) is
// skipped. One fill serves both models.

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/report/layout.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}
namespace vel::printing {
class TemplateMemos;
}

namespace vel::reg {

class Tmatricol;

// The fill of the front page of the template loaded for the student the
// register cursors point at (the school years filtered to the printed
// ones). Throws data::DataError when the birth date's day is no number.
void ActMatricolFata_FR(report::Layout& tpl, Tmatricol& f);
inline void ActMatricolFata_A3_FR(report::Layout& tpl, Tmatricol& f) { ActMatricolFata_FR(tpl, f); }

// "5 MARTIE 2007" from "05.03.2007": the day without its leading zero, the
// month in words (another month text unchanged), the year. Throws
// data::DataError when the day is no whole number.
QString dateInWords(const QString& dataNastere);

// The inspectorate of our school's locality and county: Bucharest's own for
// exactly "BUCUREŞTI" (ş or ș), else the county's.
QString inspectorat(const QString& locScoala, const QString& judScoala);

// The box texts of a code: `boxes` characters, right-aligned with "-" before
// it (the fiscal code), or left-aligned with nothing after it.
QStringList rightBoxes(const QString& code, int boxes);
QStringList leftBoxes(const QString& code, int boxes);

// "Nr. 12 din 05.03.2026", underscores in place of what is missing.
QString numberedRow(const QString& nr, const QDate& data);

// The pieces both fronts (the transcript's and the certificate of studies')
// are made of.

// The printed school years (the rows the school-years cursor holds)
// numbered 1, 2, 3 … in "an", stored unless the user may only view; the
// cursor on its first row.
void numberPrintedYears(Tmatricol& f);
// The font sizes of the school-years rows ("scoala", "pagina", "matricol",
// "volum", "clasa", "forma", "an", "profilulet") from the settings.
void yearSizes(printing::TemplateMemos& m, data::DataSet& diverse);
// The ministry, the inspectorate (shown when "jud" asks for it), our school
// in "scoala1" and its locality in "localitatea1".
void schoolHeading(printing::TemplateMemos& m, data::DataSet& diverse);
// "POP I. ANA": the surname, the father's initial when "it_da_nu" asks for
// it, the first names.
QString numeElev(model::Tdm& dm);
// One of the student's two detailed addresses (1: his own, 2: his parents'),
// with the comma that closes it; empty when its "dom" box is off.
QString domiciliu(data::DataSet& elev, int which);
// The school's code a character a box: the fiscal code in "ci1" … "ci10"
// when "cif_da_nu", else "Codul SIRUES:" and the SIRUES code in "s1" … "s9";
// the other boxes hidden.
void schoolCodeBoxes(printing::TemplateMemos& m, data::DataSet& diverse);
// The student's CNP a digit a box in "c1" … "c13"; empty boxes when
// "cnpdanu" is "NU".
void cnpCellBoxes(printing::TemplateMemos& m, data::DataSet& elev);
// The student's "data_fm" (the date of his sheet and certificate); invalid
// when none is stored.
QDate sheetDate(data::DataSet& elev);

// The 13 transcript types, as the type selector offers them.
const QStringList& sheetKinds();

// The heading of the profile column for a transcript type; empty for a type
// the list does not hold (the template's own then).
QString profileHeading(const QString& tip);

}  // namespace vel::reg
