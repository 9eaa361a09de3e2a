#pragma once
// The boxes of the admission papers printed on plain paper (the annex to the
// enrolment form and the enrolment-and-options form): identity data written
// one character per printed box, the first name laid out by words over two
// rows of 13 boxes, marks in four boxes around a printed comma, and the
// registration date. Pure functions, and the two operations that write the
// first name into the 26 boxes "p1" … "p26" of a layout.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vel::report {
class Layout;
}

namespace vel::admission {

constexpr int kNameRowBoxes = 13;
constexpr int kNameBoxes = 2 * kNameRowBoxes;

// The first name one character per box, as stored: box k gets character k,
// blanks and hyphens included; characters past the 26th are not printed.
QStringList nameByCharacters(const QString& firstName);
// The words of a first name: cut at blanks and hyphens, runs of them one cut.
QStringList nameWords(const QString& firstName);
// The first name by words: two to five words are split over the two rows,
// whole words on a row joined by one blank, by the first split (in a fixed
// order per number of words) whose rows both fit their 13 boxes. A name of
// one word, of none, of more than five, or one no split fits is written one
// character per box, so that every letter that fits is printed.
QStringList nameBoxes(const QString& firstName);

// The first name into "p1" … "p26" of the layout.
void ScriePrenumeInCasute(report::Layout& layout, const QString& firstName);
void AsazaPrenumeInCasute(report::Layout& layout, const QString& firstName);

// Characters 1 … count of a text, one per box (empty past its end).
QStringList characterBoxes(const QString& text, int count);
// Writes characterBoxes(text, count) into prefix1 … prefix<count>.
void writeBoxes(report::Layout& layout, const QString& prefix, const QString& text, int count, int first = 1);

// A mark in four boxes: tens, units, then tenths and hundredths after the
// printed comma ("9,50": blank, 9, 5, 0; "10,00": 1, 0, 0, 0). shown is the
// mark as the entry form shows it (two decimals, decimal comma), empty for no
// mark; an empty mark, and a zero one when blankZero, give four blank boxes.
std::array<QString, 4> markBoxes(const QString& shown, bool blankZero = true);
// Writes markBoxes into prefix<first> … prefix<first + 3>.
void writeMarkBoxes(report::Layout& layout, const QString& prefix, int first, const QString& shown,
                    bool blankZero = true);

// The father's initials in their two boxes: "V." gives V and blank; "V.M.",
// "VM" and "V. M." give V and M.
std::array<QString, 2> fatherInitials(const QString& it);

// The candidate's identity in its boxes, as both enrolment papers write it:
// the CNP in c1 … c13, the birth date in d1 … d8 (day, month, year: the
// characters 1-2, 4-5 and 7-10 of the stored date), the surname in n1 … n20,
// the father's initials in it1 and it2, the first name in p1 … p26.
struct Identity {
    QString cnp, birthDate, surname, fatherInitials, firstName;
};
void writeIdentity(report::Layout& layout, const Identity& who);

// Every character followed by one blank ("AB C" → "A B   C ").
QString letterSpaced(const QString& text);

// The registration date of a paper ("data_anexa"), typed as day, month and
// year with full stops ("05.03.2015"; one-digit day or month accepted),
// whatever the machine's locale. Nothing for an empty or impossible date.
std::optional<QDate> annexDate(const QString& text);
// The school year the paper is for, from that date: its year when the date
// reads, else the whole number at characters 7 to 10 of the text.
std::optional<int> annexYear(const QString& text);
// The papers' registration line, "Nr. înreg. <unic> / dd - mm - yyyy", from
// the annex date as the "Azi" button writes it. A date that does not read is
// told ("Verificaţi dacă aţi introdus corect data.") and leaves its parts empty.
QString registrationLine(const QString& unic, const QString& dateText);

}  // namespace vel::admission
