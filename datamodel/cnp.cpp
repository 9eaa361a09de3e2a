#include "datamodel/cnp.h"

namespace vel::model {

namespace {

struct NotADigit {};

int number(const QString& s, int from, int to)  // positions from 1, inclusive
{
    int n = 0;
    for (int i = from; i <= to; ++i) {
        const QChar c = s.at(i - 1);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw NotADigit{};
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

constexpr int kWeights[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};

int century(int first, int yy, Century rule)
{
    if (rule == Century::FromFirstDigit) {
        if (first == 1 || first == 2) return 1900;
        if (first == 3 || first == 4) return 1800;
        if (first == 5 || first == 6) return 2000;
    }
    return yy > 50 ? 1900 : 2000;
}

}  // namespace

bool isCnpShape(const QString& text)
{
    if (text.size() != kCnpLength) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString importCnpFault(const QString& cell)
{
    const QString t = cell.trimmed();
    if (isCnpShape(t)) return {};
    if (t.isEmpty()) return QStringLiteral("lipseşte CNP-ul");
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
        if (c.isLetter()) return QStringLiteral("CNP-ul \"%1\" are o literă pe poziţia %2").arg(t).arg(i + 1);
        if (c.isSpace()) return QStringLiteral("CNP-ul \"%1\" are un spaţiu pe poziţia %2").arg(t).arg(i + 1);
        return QStringLiteral("CNP-ul \"%1\" are semnul „%2” pe poziţia %3").arg(t, QString(c)).arg(i + 1);
    }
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
            r.birthText = QString();
        } else {
            const int yy = number(t, 2, 3);
            const int year = century(first, yy, rule) + yy;
            r.realDate = QDate(year, month, day).isValid();
            if (rule == Century::FromFirstDigit && !r.realDate) {
                dayBad = true;  // 31 February: no such day
                r.birthText = QString();
            } else {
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
        r.expectedControl = sum % 11 == 10 ? 1 : sum % 11;
        controlBad = number(t, 13, 13) != r.expectedControl;
    } catch (const NotADigit&) {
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

QDate birthDateFromText(const QString& text)
{
    auto digits = [&](int from, int len) {
        const QString part = text.mid(from, len);
        if (part.size() != len) return 0;
        for (QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
        return part.toInt();
    };
    const int day = digits(0, 2), month = digits(3, 2), year = digits(6, 4);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year <= 1900) return {};
    return QDate(year, month, day);  // invalid for a day the month does not have
}

}  // namespace vel::model
