#pragma once
// Turning data into the words printed on the documents: a mark in figures and
// words, month names and numbers, the birth year from a CNP, and where a long
// text splits over the two lines a blank has for it. Pure functions: none reads
// a table or keeps anything.

#include <QString>
#include <QStringList>
#include <optional>

namespace vel::printing {

// A mark or an average, exact to the hundredth.
class Mark {
public:
    static Mark fromHundredths(qint64 h) { return Mark(h); }
    // The decimal a stored floating value stands for, to the nearest hundredth
    // (half up): 9.945, kept as 9.94499…, is 9,95.
    static Mark fromDouble(double v);
    // "9,5", "9.50", "10"; nothing for any other text.
    static std::optional<Mark> parse(const QString& text);

    qint64 hundredths() const { return h_; }
    // Two decimals and a decimal comma: "9,50".
    QString text() const;
    bool operator==(const Mark&) const = default;

private:
    explicit Mark(qint64 h) : h_(h) {}
    qint64 h_ = 0;
};

// The Romanian words of the digits 0 to 9: "zero", "unu", … "nouă".
const QStringList& cifre_in_litere();

// How a document writes ten in words.
enum class Ten { Lower, Upper };  // "10 (zece)", "10 (ZECE)"

// Whole marks 1 to 9 as "7 (şapte)" instead of "7,00 (şapte 00%)".
enum class Whole { AsDecimals, AsWord };

// "9,50 (nouă 50%)" with a no-break space after the word; "10 (zece)" for 10
// (or "10 (ZECE)"); whole marks as the document writes them.
QString NotaInLitere(const Mark& mark, Ten ten = Ten::Lower, Whole whole = Whole::AsDecimals);
// The same on two lines: "9,50", CR LF, "(nouă 50%)".
QString NotaInLitere2(const Mark& mark);

// The number and date line of an attestation on plain paper: "Nr. ", the
// number, " / " and the date, each left as a line to write on when empty.
QString attestationNumberLine(const QString& number, const QString& date);

// Upper case, with the comma-below Ș and Ț written as the cedilla Ş and Ţ:
// texts typed with either spelling compare equal ("TÂRGU MUREȘ", "Târgu Mureş").
QString upperRo(const QString& text);

// Month "01" … "12" of the school year (from September); "LUNA" otherwise.
QString LunaAnScolar(const QString& month);
// Calendar month "01" … "12"; "LUNA" otherwise.
QString NumeLuna(const QString& month);
// "IANUARIE" … "DECEMBRIE" to "01" … "12"; "00" for anything else.
QString NumarLuna(const QString& monthName);

// Two-digit year (CNP characters 2-3) and century digit (CNP character 1):
// 1, 2, 7, 8 give 19…, 3, 4 give 18…, 5, 6 give 20…, anything else "ANUL…".
QString AnNastereDinCnp(const QString& year2, const QString& centuryDigit);

// Where a long text splits over two lines: the length of the first line; the
// text's length means no split. These belong to the main window, whose class
// takes them over by deriving from this one (Tmain::Pozitia then names them).
struct TmainTextSplit {
    // Blanks only, searched from the middle outwards.
    static int Pozitia(const QString& text, int limit);
    // Blanks and line feeds, searched from a tenth of the text's length.
    static int Pozitia1(const QString& text, int limit, double tenths);
    // As Pozitia1, with the hyphen as a separator that stays on the first line.
    static int Pozitia1_liniuta(const QString& text, int limit, double tenths);
};

}  // namespace vel::printing
