#pragma once
// The texts the printed portfolio composes from the student's and the
// school's data: the letter-spaced codes, the birth text and the portfolio's
// number and date.

#include <QDate>
#include <QString>

namespace vel::port {

// A code of `positions` places (the school code 9, the fiscal code 10, the
// personal numeric code 13) spaced out for its box: one blank, then each
// place's character (nothing past the value's end) followed by two blanks,
// and one more blank; an empty value prints as two blanks.
QString spacedOutCode(const QString& value, int positions);

// "7 MARTIE 2005,    Loc,  Judeţ" from a birth date written day.month.year
// with a two-digit day and month; a month other than 01 … 12 prints as it
// stands. A day that is not a number throws data::DataError naming the
// student.
QString birthSentence(const QString& dataNastere, const QString& loc, const QString& judet, const QString& elev);

// "Nr. 123 din 07.03.2024": "Nr. _______" without a number, nothing after
// " din " without a date; the date always day.month.year.
QString portfolioNumber(const QString& unic, const QDate& data);

}  // namespace vel::port
