/*
 * Checks thirteen-digit codes and reads a sex and birth date from them. checkCnp does the full
 * check: it returns early on an empty or wrong-length text, then reads fixed positions through
 * number, which throws on a non-digit, and turns the flags it gathered into message lines in a
 * fixed order. VerificareCNP reworks that result for the students' rule and depends on the order.
 * The import functions test only shape, while VerificareCNPParinte and DataNastereDinCnp read the
 * text on their own, without the control digit. Nothing here keeps state between calls.
 */
#include "datamodel/cnp.h"

namespace vel::model {

namespace {

// Thrown by number and caught in checkCnp, so one bad character at any position ends the whole
// check.
struct NotADigit {};

// The digits build up from the left, so "09" gives 0 * 10 + 9 = 9. The text must reach position
// to; checkCnp tests the length before its first call.
int number(const QString& s, int from, int to)  // positions from 1, inclusive
{
    int n = 0;
    for (int i = from; i <= to; ++i) {
        const QChar c = s.at(i - 1);
        // Compared with 0-9 directly because QChar::isDigit also accepts digits of other scripts,
        // for which the subtraction below would give a wrong value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw NotADigit{};
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

bool allDigits(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// This line and its hint repeat checkCnp's wording for a wrong day, so both rules show the same
// warning; change them together.
const QString kDayLine = QStringLiteral("Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.");
const QString kDayHint = QStringLiteral("(Trebuie să fie între 01 şi 31.)");

constexpr int kWeights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};

int century(int first, int yy, Century rule)
{
    if (rule == Century::FromFirstDigit) {
        if (first == 1 || first == 2) return 1900;
        if (first == 3 || first == 4) return 1800;
        if (first == 5 || first == 6) return 2000;
    }
    // Under the first-digit rule only 0, 7, 8 and 9 get here. A year of 51 gives 1900 and one of
    // 50 gives 2000.
    return yy > 50 ? 1900 : 2000;
}

}  // namespace

bool isCnpShape(const QString& text) { return text.size() == kCnpLength && allDigits(text); }

QString importCnpFault(const QString& cell)
{
    const QString t = cell.trimmed();
    if (isCnpShape(t)) return {};
    if (t.isEmpty()) return QStringLiteral("lipseşte CNP-ul");
    // The first character that is no digit decides the message. Positions count from 1 in the
    // trimmed text, so blanks before the code do not shift them.
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (c.isLetter()) return QStringLiteral("CNP-ul \"%1\" are o literă pe poziţia %2").arg(t).arg(i + 1);
        if (c.isSpace()) return QStringLiteral("CNP-ul \"%1\" are un spaţiu pe poziţia %2").arg(t).arg(i + 1);
        return QStringLiteral("CNP-ul \"%1\" are semnul „%2” pe poziţia %3").arg(t, QString(c)).arg(i + 1);
    }
    // Only digits are left at this point and isCnpShape has refused them, so the count alone is
    // wrong.
    return QStringLiteral("CNP-ul \"%1\" are %2 cifre, nu 13").arg(t).arg(t.size());
}

QString importCnp(const QString& cell) { return importCnpFault(cell).isEmpty() ? cell.trimmed() : QString(); }

QString CnpCheck::message() const
{
    if (nonDigit) return QStringLiteral("CNP trebuie să conţină doar cifre.\n");
    QString m;
    for (const QString& line : faults) m += line + QLatin1Char('\n');
    return m;
}

CnpCheck checkCnp(const QString& t, Century rule)
{
    CnpCheck r;
    if (t.isEmpty()) {
        r.empty = true;
        return r;
    }
    if (t.size() != kCnpLength) {
        r.faults << QStringLiteral("Lungimea CNP trebuie să fie de 13 caractere.");
        return r;
    }
    // Faults are noted as flags and worded after the try block, so a non-digit found late leaves
    // no half-built list.
    bool firstBad = false, monthBad = false, dayBad = false, countyBad = false, placeBad = false, controlBad = false;
    try {
        const int first = number(t, 1, 1);
        if (first >= 1 && first <= 8) r.sex = (first % 2) ? QStringLiteral("M") : QStringLiteral("F");
        else firstBad = true;

        const int month = number(t, 4, 5);
        const int day = number(t, 6, 7);
        monthBad = month == 0 || month > 12;
        dayBad = day == 0 || day > 31;
        if (monthBad || dayBad) {
            // An empty string, not an unset optional: the date was read and is wrong, which
            // callers tell apart from a date never read.
            r.birthText = QString();
        } else {
            const int yy = number(t, 2, 3);
            const int year = century(first, yy, rule) + yy;
            r.realDate = QDate(year, month, day).isValid();
            // Under FromYear a missing day is not marked here: 310296 read as day, month and year
            // still yields "31.02.1996" with realDate false, and VerificareCNP handles it.
            if (rule == Century::FromFirstDigit && !r.realDate) {
                dayBad = true;  // 31 February: no such day
                r.birthText = QString();
            } else {
                // mid counts from 0, so mid(5, 2) is positions 6-7. For 1996, year / 100 gives 19
                // and the code's own "96" completes it.
                r.birthText = t.mid(5, 2) + QLatin1Char('.') + t.mid(3, 2) + QLatin1Char('.') +
                              QString::number(year / 100) + t.mid(1, 2);
            }
        }
        const int county = number(t, 8, 9);
        countyBad = !((county >= 1 && county <= 47) || county == 51 || county == 52);
        const int place = number(t, 10, 12);
        placeBad = place < 1;
        int sum = 0;
        for (int i = 0; i < 12; ++i) sum += number(t, i + 1, i + 1) * kWeights[i];
        // The control digit is the weighted sum modulo 11, with 10 written as 1: a sum of 183
        // gives 7, while 120 leaves 10 and gives 1.
        r.expectedControl = sum % 11 == 10 ? 1 : sum % 11;
        controlBad = number(t, 13, 13) != r.expectedControl;
    } catch (const NotADigit&) {
        // Sex and birth date read before the bad character stay set; a letter at position 9 leaves
        // both filled in.
        r.nonDigit = true;
        return r;
    }
    if (firstBad)
        r.faults << QStringLiteral("Primul caracter din CNP trebuie să fie între '1' şi '8'.")
                 << QStringLiteral("(2, 4, 6 reprezinta sexul F; 1, 3, 5 reprezinta sexul B.)");
    if (monthBad)
        r.faults << QStringLiteral("Luna naşterii (caracterele 4-5 din CNP) nu este corectă.")
                 << QStringLiteral("(Trebuie să fie între 01 şi 12.)");
    if (dayBad)
        r.faults << QStringLiteral("Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.")
                 << QStringLiteral("(Trebuie să fie între 01 şi 31.)");
    if (countyBad)
        r.faults << QStringLiteral("Judeţul naşterii (caracterele 8-9 din CNP) nu este corect.")
                 << QStringLiteral("(Trebuie să fie 01-47 sau 51-52.)");
    if (placeBad)
        r.faults << QStringLiteral("Locul şi momentul naşterii (caracterele 10-12 din CNP) nu sunt corecte.")
                 << QStringLiteral("(Trebuie să fie 001-999.)");
    if (controlBad)
        r.faults << QStringLiteral("Cifra de control (caracterul 13 din CNP) nu este corectă.")
                 << QStringLiteral("(Pentru cifrele introduse de dvs. pe poziţiile 1-12, cifra de control trebuie să fie ") +
                        QString::number(r.expectedControl) + QStringLiteral(".)");
    return r;
}

StudentCnpOutcome VerificareCNP(const QString& cnp)
{
    StudentCnpOutcome out;
    if (cnp.isEmpty()) return out;
    out.check = true;
    const CnpCheck c = checkCnp(cnp, Century::FromYear);
    out.sex = c.sex;
    out.birthText = c.birthText;
    // A day and month in range that name no day (31 February) are a wrong
    // day: no birth date is derived from them.
    const bool noSuchDay = c.birthText && !c.birthText->isEmpty() && !c.realDate;
    if (noSuchDay) out.birthText = QString();
    if (c.nonDigit) {
        out.message = c.message();
        return out;
    }
    QStringList faults = c.faults;
    if (noSuchDay) {
        int at = 0;
        // checkCnp puts the first-digit fault at the head as two lines, so the day lines go in at
        // index 2, or at 0 without it. The month is right in this case, so the day keeps its usual
        // place before the county.
        if (!faults.isEmpty() && faults.first().startsWith(QStringLiteral("Primul caracter"))) at = 2;
        // The hint goes in first, then the line at the same index pushes it down to second place.
        faults.insert(at, kDayHint);
        faults.insert(at, kDayLine);
    }
    for (const QString& line : faults) out.message += line + QLatin1Char('\n');
    out.titleVisibility = true;
    return out;
}

std::optional<QDate> birthDateField(const QString& text)
{
    auto part = [&](int from, int len) {
        const QString p = text.mid(from, len);
        // A part that is cut short or holds another character becomes 0, which the range test
        // below refuses. The separators are not looked at.
        return p.size() == len && allDigits(p) ? p.toInt() : 0;
    };
    const int day = part(0, 2), month = part(3, 2), year = part(6, 4);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1900) return std::nullopt;
    return QDate(year, month, day);  // invalid for a day the month does not have: the field is emptied
}

QString VerificareCNPParinte(const QString& cnp)
{
    if (cnp.isEmpty()) return {};
    if (cnp.size() != kCnpLength) return QStringLiteral("Lungimea CNP trebuie sa fie de 13 caractere.\n");
    const QString digitsOnly = QStringLiteral("CNP trebuie sa contina doar cifre.\n");
    const QString month = cnp.mid(3, 2), day = cnp.mid(5, 2);
    // Only the month and day must be digits here; past this point toInt cannot fail on them.
    if (!allDigits(month) || !allDigits(day)) return digitsOnly;
    QString m;
    if (!QStringLiteral("125678").contains(cnp.at(0)))
        m += QStringLiteral("Primul caracter din CNP trebuie sa fie intre '1' si '8'.\n");
    if (month.toInt() == 0 || month.toInt() > 12)
        m += QStringLiteral("Luna nasterii (caracterele 4-5 din CNP) nu este corecta.\n");
    if (day.toInt() == 0 || day.toInt() > 31)
        m += QStringLiteral("Ziua nasterii (caracterele 6-7 din CNP) nu este corecta.\n");
    return m;
}

CnpBirth DataNastereDinCnp(const QString& cnp)
{
    CnpBirth out;
    if (!cnp.isEmpty()) {
        const QChar c = cnp.at(0);
        if (QStringLiteral("1357").contains(c)) out.sex = QStringLiteral("M");
        else if (QStringLiteral("2468").contains(c)) out.sex = QStringLiteral("F");
    }
    if (cnp.size() < 7) return out;
    // Indexes 1 to 6 are positions 2-7, all the date needs; a sex found above is returned even
    // when these fail.
    for (int i = 1; i <= 6; ++i)
        if (cnp.at(i) < QLatin1Char('0') || cnp.at(i) > QLatin1Char('9')) return out;
    const QString yy = cnp.mid(1, 2), mm = cnp.mid(3, 2), dd = cnp.mid(5, 2);
    const int year = yy.toInt(), month = mm.toInt(), day = dd.toInt();
    if (month == 0 || month > 12 || day == 0 || day > 31) return out;
    out.birthText = dd + QLatin1Char('.') + mm + (year > 50 ? QStringLiteral(".19") : QStringLiteral(".20")) + yy;
    return out;
}

QDate birthDateFromText(const QString& text) { return birthDateField(text).value_or(QDate()); }

}  // namespace vel::model
