#include "text_helpers.h"

#include "text_rules.h"
#include "ro_spelling.h"

#include "datamodel/globals.h"

#include <cmath>

namespace vel::printing {

Mark Mark::fromDouble(double v)
{
    // First to millionths, which undoes the binary representation of a
    // decimal, then to hundredths, half away from zero.
    const qint64 micro = std::llround(v * 1e6);
    // Integer division truncates towards zero, so half a hundredth is added first and a negative
    // value is rounded on its absolute value: 9.945 gives 9945000, then 9950000 / 10000 = 995;
    // -0.005 gives -1.
    const qint64 h = micro >= 0 ? (micro + 5000) / 10000 : -((-micro + 5000) / 10000);
    return Mark(h);
}

std::optional<Mark> Mark::parse(const QString& text)
{
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // The whole text has to match: no sign, one to six whole digits (which also rules out
    // overflow), and a separator only with a decimal after it, so "9," and ",5" give nothing.
    static const QRegularExpression rx(QRegularExpression::anchoredPattern(QStringLiteral(R"((\d{1,6})(?:\.(\d{1,2}))?)")));
    const auto m = rx.match(s);
    if (!m.hasMatch()) return std::nullopt;
    qint64 h = m.captured(1).toLongLong() * 100;
    const QString dec = m.captured(2);
    // A single decimal counts tenths: "9,5" is 900 + 50, while "9,05" is 900 + 5.
    if (!dec.isEmpty()) h += dec.size() == 1 ? dec.toInt() * 10 : dec.toInt();
    return Mark(h);
}

QString Mark::text() const
{
    // The sign is written apart from the digits, because -50 / 100 is 0 and would lose it: -50
    // prints as "-0,50".
    const qint64 a = h_ < 0 ? -h_ : h_;
    return QStringLiteral("%1%2,%3")
        .arg(h_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

// The table is qualified from the global namespace because the plain name means this function
// here. The list is built on the first call and then shared.
const QStringList& cifre_in_litere()
{
    // The program's one table of digit words.
    static const QStringList words(::vel::cifre_in_litere.begin(), ::vel::cifre_in_litere.end());
    return words;
}

namespace {

const QString zece = QStringLiteral("10 (zece)");

// The figures, and the word of the units digit with the hundredths, for a
// mark from 0 to below 10; nothing for other values, whose words would say
// something the mark does not.
bool markParts(const Mark& mark, QString* figures, QString* word, QString* hundredths)
{
    const qint64 h = mark.hundredths();
    // This bound keeps h / 100 inside the ten digit words and the figures at one digit, a comma
    // and two digits, which mid(2, 2) relies on: 950 is "9,50", word 9, "50". On false the three
    // outputs are left untouched.
    if (h < 0 || h >= 1000) return false;
    *figures = mark.text();
    *word = cifre_in_litere().at(int(h / 100));
    *hundredths = figures->mid(2, 2);
    return true;
}

}  // namespace

QString attestationNumberLine(const QString& number, const QString& date)
{
    const QString numbered =
        number.isEmpty() ? QStringLiteral("Nr. ______ / ") : QStringLiteral("Nr. ") + number + QStringLiteral(" / ");
    return numbered + (date.isEmpty() ? QStringLiteral("____________") : date);
}

QString upperRo(const QString& text)
{
    // Upper case comes first: it turns ș and ț into Ș and Ț, so two replacements cover both cases.
    QString u = text.toUpper();
    u.replace(QChar(0x0218), QChar(0x015E));  // Ș → Ş
    u.replace(QChar(0x021A), QChar(0x0162));  // Ț → Ţ
    return u;
}

QString cedillaRo(QString s)
{
    // The parameter is a copy, so replacing in place leaves the caller's text alone. Case is kept,
    // hence four replacements.
    return s.replace(QChar(0x0219), QChar(0x015F))
        .replace(QChar(0x0218), QChar(0x015E))
        .replace(QChar(0x021B), QChar(0x0163))
        .replace(QChar(0x021A), QChar(0x0162));
}

// Case still counts here, unlike in a comparison of two upperRo() results.
bool sameRo(const QString& a, const QString& b) { return cedillaRo(a) == cedillaRo(b); }

QString NotaInLitere(const Mark& mark, Ten ten, Whole whole)
{
    // Ten has no digit word and markParts() refuses it, so it is settled before anything else.
    if (mark.hundredths() == 1000) return ten == Ten::Upper ? QStringLiteral("10 (ZECE)") : zece;
    const qint64 h = mark.hundredths();
    // Zero stays out of this branch and becomes "0,00 (zero 00%)"; 700 becomes "7 (şapte)".
    if (whole == Whole::AsWord && h >= 100 && h < 1000 && h % 100 == 0)
        return QString::number(h / 100) + QStringLiteral(" (") + cifre_in_litere().at(int(h / 100)) + QLatin1Char(')');
    QString f, w, c;
    if (!markParts(mark, &f, &w, &c)) return mark.text();
    // The no-break space keeps the word and its percentage on the same line when the text wraps.
    return f + QStringLiteral(" (") + w + QChar(0x00A0) + c + QStringLiteral("%)");
}

QString NotaInLitere(const Mark& mark, MarkWording wording)
{
    const qint64 h = mark.hundredths();
    if (wording == MarkWording::WholeInFigures) {
        // 900 gives "9" and 1000 gives "10"; 956 and 0 fail the test and take the default wording.
        if (h >= 100 && h <= 1000 && h % 100 == 0) return QString::number(h / 100);
        return NotaInLitere(mark);
    }
    if (h == 1000) return zece;
    QString f, w, c;
    if (!markParts(mark, &f, &w, &c)) return mark.text();
    return f + QStringLiteral(" (") + w + QLatin1Char(' ') + c + QStringLiteral("%)");
}

MarkInParts MarkInWordsParts(const Mark& mark)
{
    MarkInParts p;
    p.figures = mark.text();
    if (mark.hundredths() == 1000) {
        p.ten = true;
        return p;
    }
    QString f, w, c;
    // The figures are already set, so a mark without a digit word goes back with empty words,
    // which full() takes as the sign to print no parenthesis.
    if (!markParts(mark, &f, &w, &c)) return p;
    // A whole mark has no percentage, and no blank before the parenthesis
    // closes: "(şapte)", never "(şapte )".
    p.words = c == QLatin1String("00") ? QStringLiteral("(") + w + QLatin1Char(')')
                                       : QStringLiteral("(") + w + QLatin1Char(' ') + c + QStringLiteral("%)");
    return p;
}

QString MarkInParts::firstLine() const { return ten ? zece : figures; }

QString MarkInParts::full() const
{
    if (ten) return zece;
    return words.isEmpty() ? figures : figures + QLatin1Char(' ') + words;
}

QString MarkInParts::joined() const { return ten ? zece : figures + words; }

QString NotaInLitere2(const Mark& mark)
{
    // Ten stays on one line, without CR LF. A whole mark keeps its decimals here: 700 gives "7,00"
    // over "(şapte 00%)".
    if (mark.hundredths() == 1000) return zece;
    QString f, w, c;
    if (!markParts(mark, &f, &w, &c)) return mark.text();
    return f + QStringLiteral("\r\n(") + w + QLatin1Char(' ') + c + QStringLiteral("%)");
}

namespace {

const QStringList& calendarMonths()
{
    static const QStringList m = {
        QStringLiteral("IANUARIE"),   QStringLiteral("FEBRUARIE"), QStringLiteral("MARTIE"),
        QStringLiteral("APRILIE"),    QStringLiteral("MAI"),       QStringLiteral("IUNIE"),
        QStringLiteral("IULIE"),      QStringLiteral("AUGUST"),    QStringLiteral("SEPTEMBRIE"),
        QStringLiteral("OCTOMBRIE"),  QStringLiteral("NOIEMBRIE"), QStringLiteral("DECEMBRIE"),
    };
    return m;
}

// "01" … "12" to 0 … 11; -1 for any other text (also "1" or " 01").
int monthIndex(const QString& two)
{
    // The digits are checked one by one because toInt() alone would also accept "+1" or " 1".
    if (two.size() != 2 || !two[0].isDigit() || !two[1].isDigit()) return -1;
    const int n = two.toInt();
    return n >= 1 && n <= 12 ? n - 1 : -1;
}

const QString luna = QStringLiteral("LUNA");

}  // namespace

QString LunaAnScolar(const QString& month)
{
    const int i = monthIndex(month);
    // School month 1 is September, index 8 of the calendar list: "01" gives 0 + 8, SEPTEMBRIE;
    // "05" gives 12 % 12 = 0, IANUARIE.
    return i < 0 ? luna : calendarMonths().at((i + 8) % 12);
}

QString NumeLuna(const QString& month)
{
    const int i = monthIndex(month);
    return i < 0 ? luna : calendarMonths().at(i);
}

QString NumarLuna(const QString& monthName)
{
    // The match is exact, so "martie" in lower case gives "00". MAI is found at 4 and gives "05".
    const int i = calendarMonths().indexOf(monthName);
    return i < 0 ? QStringLiteral("00") : QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

QString AnNastereDinCnp(const QString& year2, const QString& centuryDigit)
{
    bool ok = false;
    const int d = centuryDigit.trimmed().toInt(&ok);
    QString prefix = QStringLiteral("ANUL");
    if (ok) {
        if (d == 1 || d == 2 || d == 7 || d == 8) prefix = QStringLiteral("19");
        else if (d == 3 || d == 4) prefix = QStringLiteral("18");
        else if (d == 5 || d == 6) prefix = QStringLiteral("20");
    }
    // The year is appended unchecked: "85" with "2" gives "1985", with "9" or no digit "ANUL85".
    return prefix + year2;
}

// ---------------------------------------------------------------- splits
// Positions count from 1, as the callers think of them.

namespace {

// A position outside the text gives a null character, which matches no separator.
QChar at(const QString& s, int pos) { return pos >= 1 && pos <= s.size() ? s[pos - 1] : QChar(); }

bool blank(QChar c) { return c == QLatin1Char(' '); }

enum class Seps { BlankLine, BlankLineHyphen };

bool isSep(QChar c, Seps seps)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || (seps == Seps::BlankLineHyphen && c == QLatin1Char('-'));
}

// A hyphen stays on the first line; a blank or line feed does not.
int cut(QChar c, int pos) { return c == QLatin1Char('-') ? pos : pos - 1; }

int splitFrom(const QString& text, int limit, double tenths, Seps seps)
{
    const int L = int(text.size());
    if (L < limit) return L;
    // The start, L x tenths / 10 truncated, computed in exact decimals.
    const qint64 t100 = std::llround(tenths * 100);
    // Scaled by 100 and divided by 1000: 45 characters at 5.4 tenths give 45 * 540 / 1000 = 24.
    int s = int((qint64(L) * t100) / 1000);
    // A text so short that the start falls before it begins at its first character.
    s = std::clamp(s, 1, std::max(1, L));
    // i walks left and j right in equal steps from the start, until one meets a separator or
    // reaches an end of the text.
    int i = s, j = s;
    while (i > 1) {
        if (isSep(at(text, i), seps) || isSep(at(text, j), seps) || j == L) break;
        --i;
        ++j;
    }
    if (i == 1) {
        for (; j < L; ++j)
            if (isSep(at(text, j), seps)) return cut(at(text, j), j);
        return L;
    }
    // The right end came first: only the left side can still give a split, and a separator in the
    // last place is passed over.
    if (j == L) {
        for (; i >= 2; --i)
            if (isSep(at(text, i), seps)) return cut(at(text, i), i);
        return L;
    }
    // With separators at the same distance on both sides the left one wins. In "Cluj-Napoca" a
    // start at 5 meets the hyphen and gives 5; with a blank in its place the result is 4.
    if (isSep(at(text, i), seps)) return cut(at(text, i), i);
    return cut(at(text, j), j);
}

}  // namespace

int TmainTextSplit::Pozitia(const QString& text, int limit)
{
    const int L = int(text.size());
    if (L < limit) return L;
    int i, j;
    // An even length has two middle characters and an odd one has a single middle, where i and j
    // start together: "Cluj Napoca" starts at 6, finds the blank at 5 and gives 4.
    if (L % 2 == 0) {
        i = L / 2;
        j = L / 2 + 1;
    } else {
        i = j = (L + 1) / 2;
    }
    while (i > 1) {
        if (blank(at(text, i))) return i - 1;
        if (blank(at(text, j))) return j - 1;
        --i;
        ++j;
    }
    return L;
}

int TmainTextSplit::Pozitia1(const QString& text, int limit, double tenths)
{
    return splitFrom(text, limit, tenths, Seps::BlankLine);
}

int TmainTextSplit::Pozitia1_liniuta(const QString& text, int limit, double tenths)
{
    return splitFrom(text, limit, tenths, Seps::BlankLineHyphen);
}

TwoLines twoLines(const QString& text, int p, bool hyphenStays)
{
    if (p >= text.size()) return {text, {}};
    if (p < 1) p = 0;
    // p >= 1 is tested before at(p - 1), which may not be asked for an index below 0.
    const bool hyphen = hyphenStays && p >= 1 && text.at(p - 1) == QLatin1Char('-');
    return {text.left(p), text.mid(hyphen ? p : p + 1)};
}

}  // namespace vel::printing
