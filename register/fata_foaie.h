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
QString dataInLitere(const QString& dataNastere);

// The inspectorate of our school's locality and county: Bucharest's own for
// exactly "BUCUREŞTI" (ş or ș), else the county's.
QString inspectorat(const QString& locScoala, const QString& judScoala);

// The box texts of a code: `boxes` characters, right-aligned with "-" before
// it (the fiscal code), or left-aligned with nothing after it.
QStringList casuteDreapta(const QString& code, int boxes);
QStringList casuteStanga(const QString& code, int boxes);

// "Nr. 12 din 05.03.2026", underscores in place of what is missing.
QString randNumar(const QString& nr, const QDate& data);

// The 13 transcript types, as the type selector offers them.
const QStringList& tipuriFoaie();

// The heading of the profile column for a transcript type; empty for a type
// the list does not hold (the template's own then).
QString antetProfil(const QString& tip);

}  // namespace vel::reg
