/*
 * Turns an exam average into a certificate's level and, for the digital one, its points. A stored
 * number becomes a Decimal through its shortest text, so that every comparison is made on whole
 * numbers and no binary rounding can move an average across a bound. competenceFromAverage then
 * looks the Decimal up in inclusive bands of hundredths, and an average that fits none leaves the
 * result's fields empty.
 */
#include "documents/competences/competence_level.h"

#include <QLocale>
#include <array>

namespace vel::competences {

namespace {

// The last average (in hundredths) of each points interval, 20 to 100
// points; each interval starts a hundredth after the one before, the first
// at 5,00.
constexpr std::array<short, 81> kPointsUpTo = {
    508, 517, 526, 535, 544, 553, 562, 571, 580, 589, 599, 603, 607, 611, 615, 619, 623,
    627, 631, 635, 639, 643, 647, 650, 654, 658, 662, 666, 670, 674, 678, 682, 686, 690,
    694, 699, 707, 715, 723, 730, 738, 746, 754, 762, 770, 777, 785, 793, 801, 809, 817,
    824, 832, 840, 849, 855, 861, 866, 872, 878, 884, 889, 895, 901, 907, 912, 918, 924,
    930, 936, 941, 947, 953, 959, 964, 970, 976, 982, 987, 993, 1000,
};

struct Band {
    short from, to;  // hundredths, inclusive
    const char* text;
};

// Both ends count. 6,995 is above 699 and below 700, so it lies in neither of two neighbouring
// bands.
bool within(const Decimal& a, qint64 from, qint64 to)
{
    return a.compareHundredths(from) >= 0 && a.compareHundredths(to) <= 0;
}

// The first band that holds the average wins; a gap between bands or an average above 10 gives no
// value.
std::optional<QString> band(const Decimal& a, std::initializer_list<Band> bands)
{
    for (const Band& b : bands)
        if (within(a, b.from, b.to)) return QString::fromUtf8(b.text);
    return std::nullopt;
}

}  // namespace

// The text may come in exponent form, such as 1e-05, which is why parse reads exponents too.
Decimal Decimal::of(double v)
{
    return parse(QString::number(v, 'g', QLocale::FloatingPointShortest));
}

// Each early return gives a fresh zero, dropping the digits read so far. The mantissa stays within
// 12 digits: an integer part that needs more makes the whole text 0.
Decimal Decimal::parse(const QString& text)
{
    Decimal d;
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+'))) t.remove(0, 1);
    int exponent = 0;
    if (const qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive); e >= 0) {
        bool ok = false;
        exponent = t.mid(e + 1).toInt(&ok);
        if (!ok) return {};
        t.truncate(e);
    }
    bool point = false;
    for (const QChar c : t) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (point) return {};
            point = true;
        } else if (c.isDigit()) {
            // Digits past what a mark can need are dropped toward zero; an
            // average never has so many.
            if (d.mantissa > 99'999'999'999LL) {
                if (!point) return {};
                continue;
            }
            d.mantissa = d.mantissa * 10 + c.digitValue();
            if (point) ++d.scale;
        } else return {};
    }
    // A positive exponent first uses up decimals, then adds zeros: 1.5e2 goes from 15 at scale 1
    // to 15 at scale 0, then to 150.
    for (; exponent > 0; --exponent) {
        if (d.scale > 0) --d.scale;
        else if (d.mantissa > 99'999'999'999LL) return {};
        else d.mantissa *= 10;
    }
    // The limit of 12 keeps small exponents from driving the scale up. 1e-20 is thus held as
    // 1e-12, still far below any bound used here.
    for (; exponent < 0 && d.scale < 12; ++exponent) ++d.scale;
    // The sign comes last because the digit limits above test a positive mantissa.
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

int Decimal::compareHundredths(qint64 hundredths) const
{
    // mantissa / 10^scale against hundredths / 100, both sides brought to one
    // scale in 128 bits.
    __int128 left = mantissa, right = hundredths;
    // For 6,995 (6995 at scale 3) the bound 699 becomes 6990, so the average is greater; for 7 at
    // scale 0 the left side becomes 700.
    if (scale >= 2)
        for (int i = 2; i < scale; ++i) right *= 10;
    else
        for (int i = scale; i < 2; ++i) left *= 10;
    return left < right ? -1 : left > right ? 1 : 0;
}

CompetenceResult competenceFromAverage(Member m, const Decimal& a)
{
    CompetenceResult r;
    // There is no gap under 5: 4,995 counts as below, and so does the 0 that an empty text parses
    // to.
    const bool below5 = a.compareHundredths(500) < 0;
    switch (m) {
    case Member::Ccl1:
    case Member::Ccl2:
        if (below5) r.level = QStringLiteral("-");
        else r.level = band(a, {{500, 699, "MEDIU"}, {700, 849, "AVANSAT"}, {850, 1000, "EXPERIMENTAT"}});
        break;
    case Member::Ccl3:
        // Below 5 the international-language levels stay as they are.
        if (!below5) r.level = band(a, {{500, 599, "A1"}, {600, 699, "A2"}, {700, 849, "B1"}, {850, 1000, "B2"}});
        break;
    case Member::Ccd:
        if (below5) {
            r.points = QStringLiteral("-");
            r.level = QStringLiteral("-");
            break;
        }
        // The step must set from before it advances i, as the next interval starts after the end
        // of the current one. For 7,00 the interval ending at 699 is passed, from becomes 700, and
        // index 36 (up to 707) gives 56 points.
        for (size_t i = 0, from = 500; i < kPointsUpTo.size(); from = kPointsUpTo[i] + 1, ++i)
            if (within(a, qint64(from), kPointsUpTo[i])) {
                r.points = QString::number(20 + i);
                break;
            }
        // These bounds meet ends in the points table, so points and level change together: 5,99
        // gives 30 points and ÎNCEPĂTOR, 6,00 gives 31 and MEDIU.
        r.level = band(a, {{500, 599, "ÎNCEPĂTOR"}, {600, 699, "MEDIU"}, {700, 849, "AVANSAT"}, {850, 1000, "EXPERIMENTAT"}});
        break;
    }
    return r;
}

}  // namespace vel::competences
