#pragma once
// The arithmetic of the tuition receipts, without tables or windows: the sum
// in figures and in Romanian words, the arrears ("rest") of a student from
// his fee terms and his receipts, and the numbers of each series left
// without a receipt. Money is held exactly, in bani (hundredths of a leu).

#include <QList>
#include <QString>
#include <optional>

namespace vel::level5 {

// A stored sum in lei to its bani, to the nearest ban.
qint64 baniFromLei(double lei);

// The sum as the receipt writes it in figures: no thousands separators, the
// decimal comma only when there are decimals ("1350", "1350,5", "1350,05").
QString amountInDigits(qint64 bani);

// The whole lei in capitals, each word followed by one blank: "O MIE TREI
// SUTE CINCIZECI ", "DOUĂZECI ŞI UNA DE MII ", "UN MILION DOUĂ SUTE DE MII ";
// empty for 0. The thousands and millions take their own genders ("O MIE",
// "DOUĂ MII", "UN MILION", "DOUĂ MILIOANE"); "ŞI" only joins a unit to the
// words before it, so the text never begins with it.
QString amountInWords(qint64 lei);

// The fee terms of a student's certificate row.
struct FeeTerms {
    QString deadline1, deadline2;  // "data2", "data3": dd.mm.yyyy; empty: none
    double penalty = 0;            // "penalizare": percent a month
    qint64 fee = 0, discount = 0;  // "taxa", "reducere", in bani
};

struct ReceiptLine {
    QString date;  // dd.mm.yyyy; empty: never late
    qint64 sum = 0;  // bani
    QString name;  // how a message names it: "A 0007"
};

struct Balance {
    // The arrears after the last receipt, in bani; none without receipts
    // (the stored "rest" then stays as it is).
    std::optional<qint64> rest;
    // A date that is not a valid date: the message naming the receipt or the
    // deadline; nothing is to be written then.
    QString error;
};

// The arrears: the fee, less each receipt in its order. The first, paid in
// full (fee less discount, to the ban) by the first deadline, also takes the
// discount; the penalty deadline is the second deadline, else the first.
// A receipt after it adds the balance x the penalty (rounded to a whole
// percent, a half to the even one) x the months of delay (12 x years +
// months, days not counted) / 100, rounded to the ban: after the payment for
// the first receipt, before it for every later one.
Balance computeRest(const FeeTerms& terms, const QList<ReceiptLine>& receipts);

// The months of delay of a receipt dated `receipt` after `deadline`, as the
// balance counts them; both valid dd.mm.yyyy dates.
int monthsOfDelay(const QString& receipt, const QString& deadline);

// A receipt's series and number as stored ("A", "0007").
struct ReceiptNumber {
    QString serie, nr;
    bool operator==(const ReceiptNumber&) const = default;
};
// The numbers missing between consecutive receipts of one series, in the
// order given (series, then number): none before a series' first receipt,
// after its last or between two series; a number that is not a whole number
// is passed over. Each written with four digits.
QList<ReceiptNumber> unassignedNumbers(const QList<ReceiptNumber>& receipts);

}  // namespace vel::level5
