/*
 * Works on plain values and carries nothing from one call to the next. For the words, the sum is
 * cut into groups of three digits, spelled from the highest down through the tables below. For the
 * arrears, all dates are parsed first, then one running balance passes through the receipts in
 * list order. The missing numbers come from comparing neighbours, so that list must arrive sorted.
 */
#include "documents/level5/chitante_calc.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace vel::level5 {

namespace {

// Only one and two change with it: the neuter takes UNU with the masculine but DOUĂ with the
// feminine.
enum class Gender { Masculine, Feminine, Neuter };

const char* const kUnits[] = {"", "UNU ", "DOI ", "TREI ", "PATRU ", "CINCI ", "ŞASE ", "ŞAPTE ", "OPT ", "NOUĂ "};
const char* const kTeens[] = {"ZECE ",          "UNSPREZECE ",   "DOISPREZECE ",   "TREISPREZECE ",
                              "PAISPREZECE ",   "CINCISPREZECE ", "ŞAISPREZECE ",  "ŞAPTESPREZECE ",
                              "OPTSPREZECE ",   "NOUĂSPREZECE "};
const char* const kTens[] = {"", "", "DOUĂZECI ", "TREIZECI ", "PATRUZECI ", "CINCIZECI ", "ŞAIZECI ", "ŞAPTEZECI ",
                             "OPTZECI ", "NOUĂZECI "};
const char* const kHundreds[] = {"",          "O SUTĂ ",    "DOUĂ SUTE ",  "TREI SUTE ", "PATRU SUTE ",
                                 "CINCI SUTE ", "ŞASE SUTE ", "ŞAPTE SUTE ", "OPT SUTE ",  "NOUĂ SUTE "};

QString unit(int v, Gender g)
{
    if (v == 1 && g == Gender::Feminine) return QStringLiteral("UNA ");
    if (v == 2 && g != Gender::Masculine) return QStringLiteral("DOUĂ ");
    return QString::fromUtf8(kUnits[v]);
}

// 1 to 999 in words; `joined` when words stand before it (a lone unit then
// follows them with "ŞI").
QString group(int n, Gender g, bool joined)
{
    const int h = n / 100, d = n / 10 % 10, v = n % 10;
    QString s = QString::fromUtf8(kHundreds[h]);
    if (d == 1) {
        s += v == 2 && g != Gender::Masculine ? QStringLiteral("DOUĂSPREZECE ") : QString::fromUtf8(kTeens[v]);
    } else if (d >= 2) {
        s += QString::fromUtf8(kTens[d]);
        if (v) s += QStringLiteral("ŞI ") + unit(v, g);
    } else if (v) {
        // A lone unit takes ŞI after a hundred of its own group or after a higher group: 105 gives
        // O SUTĂ ŞI CINCI, 5 alone gives CINCI.
        s += (joined || h ? QStringLiteral("ŞI ") : QString()) + unit(v, g);
    }
    return s;
}

// A group of thousands, millions or milliards with its noun: "O MIE", "DOUĂ
// MII", "TREI MII", "DOUĂZECI DE MII".
QString scaled(int n, Gender g, const char* one, const char* many)
{
    if (n == 1) return QString::fromUtf8(one);
    // DE depends on the last two digits: 19 and 119 go without it, while 20, 100 and 120 take it.
    const bool de = n % 100 == 0 || n % 100 >= 20;
    return (n == 2 ? QStringLiteral("DOUĂ ") : group(n, g, false)) + (de ? QStringLiteral("DE ") : QString()) +
           QString::fromUtf8(many);
}

// "dd.mm.yyyy" (any one separator the system wrote) to a date; nothing for
// an empty text, an invalid date gives an invalid QDate.
std::optional<QDate> dateOf(const QString& text)
{
    const QString t = text.trimmed();
    // A date mask left with only blanks, underscores and separators counts as empty, not as a bad
    // date.
    static const QRegularExpression blankMask(QStringLiteral("^[\\s_./-]*$"));
    if (blankMask.match(t).hasMatch()) return std::nullopt;
    static const QRegularExpression re(QStringLiteral("^(\\d{2})[./-](\\d{2})[./-](\\d{4})$"));
    const QRegularExpressionMatch m = re.match(t);
    if (!m.hasMatch()) return QDate();
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// 15.01.2024 against 20.11.2023 gives 12 x 1 + (1 - 11) = 2; the result is negative when r falls
// in an earlier month.
int months(const QDate& r, const QDate& d) { return 12 * (r.year() - d.year()) + (r.month() - d.month()); }

// The balance plus its penalty for `m` months, rounded to the ban.
qint64 withPenalty(qint64 balance, int percent, int m)
{
    // The cast comes first, so the product is not formed in integers: 60000 bani at 2 percent for
    // 3 months add 3600.
    const long double add = (long double)balance * percent * m / 100.0L;
    return balance + qint64(std::llround(add));
}

}  // namespace

// Rounding matters because 0.29 x 100 falls just under 29 in binary, and truncation would lose a
// ban.
qint64 baniFromLei(double lei) { return qint64(std::llround(lei * 100.0)); }

QString amountInDigits(qint64 bani)
{
    const bool negative = bani < 0;
    const qint64 a = negative ? -bani : bani;
    QString s = QString::number(a / 100);
    if (const qint64 c = a % 100) {
        s += QLatin1Char(',') + QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        // One zero at most can go, as c is not 0: 50 becomes 5, while 05 stays.
        if (s.endsWith(QLatin1Char('0'))) s.chop(1);
    }
    return negative ? QLatin1Char('-') + s : s;
}

QString amountInWords(qint64 lei)
{
    if (lei <= 0) return {};
    const int units = int(lei % 1000), thousands = int(lei / 1000 % 1000), millions = int(lei / 1000000 % 1000),
              milliards = int(lei / 1000000000 % 1000);
    QString s;
    if (milliards) s += scaled(milliards, Gender::Neuter, "UN MILIARD ", "MILIARDE ");
    if (millions) s += scaled(millions, Gender::Neuter, "UN MILION ", "MILIOANE ");
    if (thousands) s += scaled(thousands, Gender::Feminine, "O MIE ", "MII ");
    if (units) s += group(units, Gender::Masculine, !s.isEmpty());
    return s;
}

int monthsOfDelay(const QString& receipt, const QString& deadline)
{
    const std::optional<QDate> r = dateOf(receipt), d = dateOf(deadline);
    // An empty or invalid date on either side gives 0.
    return r && d && r->isValid() && d->isValid() ? months(*r, *d) : 0;
}

Balance computeRest(const FeeTerms& terms, const QList<ReceiptLine>& receipts)
{
    Balance out;
    // Every date is checked before anything is computed, so that a bad one
    // changes nothing.
    const std::optional<QDate> d1 = dateOf(terms.deadline1), d2 = dateOf(terms.deadline2);
    if (d1 && !d1->isValid())
        return {std::nullopt, QStringLiteral("Data limită pentru tranşa 1 (\"%1\") nu este o dată validă.").arg(terms.deadline1)};
    if (d2 && !d2->isValid())
        return {std::nullopt, QStringLiteral("Data limită pentru tranşa 2 (\"%1\") nu este o dată validă.").arg(terms.deadline2)};
    QList<std::optional<QDate>> dates;
    for (const ReceiptLine& r : receipts) {
        const std::optional<QDate> d = dateOf(r.date);
        if (d && !d->isValid())
            return {std::nullopt,
                    QStringLiteral("Data chitanţei %1 (\"%2\") nu este o dată validă.").arg(r.name, r.date)};
        dates << d;
    }
    // Comes after the deadline checks, so a bad deadline is reported even without receipts.
    if (receipts.isEmpty()) return out;

    const std::optional<QDate> penaltyDeadline = d2 ? d2 : d1;
    const int percent = int(std::nearbyint(terms.penalty));  // a half to the even neighbour
    // A receipt without a date, or dated on the deadline itself, is not late; one later in the
    // same month is late by 0 months and adds nothing.
    auto late = [&](const std::optional<QDate>& r) { return r && penaltyDeadline && *r > *penaltyDeadline; };
    qint64 balance = terms.fee;
    for (int i = 0; i < receipts.size(); ++i) {
        const std::optional<QDate>& r = dates[i];
        const qint64 s = receipts[i].sum;
        if (i == 0) {
            balance -= s;
            // With a fee of 100000 and a discount of 10000, a first receipt of 90000 leaves 10000,
            // which the discount clears. A receipt without a date still qualifies; without a first
            // deadline none does.
            if (d1 && (!r || *r <= *d1) && s == terms.fee - terms.discount) balance -= terms.discount;
            if (late(r)) balance = withPenalty(balance, percent, months(*r, *penaltyDeadline));
        } else {
            // The months run from the penalty deadline for each receipt, and the balance already
            // holds earlier penalties.
            if (late(r)) balance = withPenalty(balance, percent, months(*r, *penaltyDeadline));
            balance -= s;
        }
    }
    out.rest = balance;
    return out;
}

QList<ReceiptNumber> unassignedNumbers(const QList<ReceiptNumber>& receipts)
{
    QList<ReceiptNumber> out;
    for (int i = 1; i < receipts.size(); ++i) {
        const ReceiptNumber &prev = receipts[i - 1], &cur = receipts[i];
        if (cur.serie != prev.serie || prev.nr.trimmed().isEmpty() || cur.nr.trimmed().isEmpty()) continue;
        bool ok1 = false, ok2 = false;
        const int a = prev.nr.trimmed().toInt(&ok1), b = cur.nr.trimmed().toInt(&ok2);
        if (!ok1 || !ok2) continue;
        // After 0007, a next number of 0010 yields 0008 and 0009; an equal or smaller one yields
        // none.
        for (int n = a + 1; n < b; ++n) out.append({cur.serie, QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))});
    }
    return out;
}

}  // namespace vel::level5
