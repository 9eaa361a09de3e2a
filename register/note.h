#pragma once
// Grade texts of the register: a grade cell is free text, a number ("9,50",
// "10") or a qualifier word ("FOARTE BINE", "SCUTIT"). numar decides whether
// a text is a number and cleans it; nr reads a cleaned number text; the
// two-decimal text writes a value the way every grade and average is shown.
// Values are exact decimals: a grade is never carried in binary floating
// point, so "9,99995" is 10,00 and not 9,99.

#include <QString>
#include <QStringList>
#include <optional>

namespace vel::reg {

// The words that are grades but not numbers, compared exactly (case included).
const QStringList& qualifierWords();

// What numar finds in a text.
struct NumberParse {
    int rezultat = 0;             // 1: the text is accepted as a number
    QString valoare;              // the text after the scan: blanks removed, a lone point turned into a comma
    std::optional<int> zecimal;   // numar_zecimal; empty when the text was empty or a qualifier (left as it was)
    int spatii = 0;               // blanks removed
    QString mesaje;               // every finding, one after the other
    std::optional<QString> text;  // numar_text (its first 7 characters) when accepted
    bool acceptat() const { return rezultat == 1; }
};

// The check without side effects.
NumberParse checkNumber(const QString& value);

// The check as the register's callers use it: the text is cleaned in place and
// numar_text, numar_zecimal, numar_spatii and numar_mesaje (datamodel/globals.h)
// receive the findings. Returns 1 when the text is a number.
int numar(QString& value);

// An exact non-negative value: micro-units (millionths) plus whether anything
// non-zero follows the sixth decimal. That is all the two-decimal text needs
// (it rounds at the fourth decimal, half up) and it tells exactly 10 apart.
struct Valoare {
    qint64 milionimi = 0;
    bool rest = false;

    static Valoare intreg(qint64 n) { return {n * 1000000, false}; }
    // num / den, den > 0, num >= 0.
    static Valoare fractionOf(qint64 num, qint64 den);
    bool equalValues(qint64 n) const { return !rest && milionimi == n * 1000000; }
    bool zero() const { return equalValues(0); }
    bool operator==(const Valoare& o) const = default;
};

// What nr reads of a cleaned number text: digits, at most one comma, digits.
struct NumberResult {
    bool numar = false;       // false: a dash, a second comma, any other character, or too many digits
    qint64 intreg = 0;        // the digits before the comma
    qint64 fractionOf = 0;       // the digits after it (the first 18)
    int zecimale = 0;         // how many digits follow the comma
    Valoare valoare;          // the exact value, when numar
};

// '9,50' gives 9, 50 and 9,5; '10' gives 10; ',5' gives 0,5; '9,' gives 9.
// A text that is no number ('8-9', '9,5,1', '-5', '') says so instead of a
// value made of character codes. More than 12 digits before the comma is
// beyond any grade and is no number either.
NumberResult nr(const QString& text);

// The two-decimal text of a value: "10" for exactly 10, otherwise the value
// rounded to four decimals (half up), written with a decimal comma, its last
// two digits dropped: 9,456 gives 9,45, 9,99996 gives 10,00, 7 gives 7,00.
QString twoDecimalsText(const Valoare& v);

// The text a typed grade cell is stored as: "0" for 0, otherwise the
// two-decimal text. nullopt when the text stays as typed: empty, a qualifier,
// a refused text, or an accepted text that is no number ('8-9'). Blanks
// removed and a point turned into a comma are part of the stored text.
std::optional<QString> normalizedGrade(const QString& typed);

// The value of a grade cell for every reader (averages, exports, checks):
// nullopt for anything that is not a number, whatever numar accepted.
std::optional<Valoare> gradeValue(const QString& cell);

// What the check of a typed grade finds.
struct GradeCheck {
    enum class Fel {
        Neatinsa,    // not a number for numar (empty, a qualifier, a refused text): left as typed
        Normalizata, // a grade from 0 to 10: stored as `text`
        NuENumar,    // accepted by numar but no number ('8-9'): `text` (cleaned) and a message
        PesteZece,   // a number above 10: `text` (cleaned) and a message
    };
    Fel fel = Fel::Neatinsa;
    QString text;
    QString mesaj;
};
GradeCheck checkGrade(const QString& typed);

}  // namespace vel::reg
