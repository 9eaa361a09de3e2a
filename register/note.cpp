/*
 * Decides whether a grade cell is a number, and reads and writes such numbers as exact decimals.
 * checkNumber scans and cleans the text, nr parses the cleaned text into millionths, and
 * twoDecimalsText writes a value back; normalizedGrade, gradeValue and checkGrade chain these in
 * that order. Acceptance by checkNumber is weaker than being a number, so the chain must also test
 * the `numar` flag that nr returns. numar is the variant that passes its findings on through
 * shared globals.
 */
#include "note.h"

#include "datamodel/globals.h"

namespace vel::reg {

const QStringList& qualifierWords()
{
    // Matching is exact, so spelling variants, and even a double blank, need their own entries.
    // The lone dash is listed so that it is not scanned as a number.
    static const QStringList words = {
        QStringLiteral("NESATISFACATOR"), QStringLiteral("NESATISFĂCATOR"), QStringLiteral("NESATISFACĂTOR"),
        QStringLiteral("NESATISFĂCĂTOR"), QStringLiteral("SATISFACATOR"),   QStringLiteral("SATISFĂCATOR"),
        QStringLiteral("SATISFACĂTOR"),   QStringLiteral("SATISFĂCĂTOR"),   QStringLiteral("BINE"),
        QStringLiteral("FOARTE BINE"),    QStringLiteral("FOARTE  BINE"),   QStringLiteral("EXCELENT"),
        QStringLiteral("B."),             QStringLiteral("F.B."),           QStringLiteral("F. B."),
        QStringLiteral("B"),              QStringLiteral("FB"),             QStringLiteral("N"),
        QStringLiteral("N."),             QStringLiteral("S"),              QStringLiteral("S."),
        QStringLiteral("SCUTIT"),         QStringLiteral("SCUTITA"),        QStringLiteral("SCUTITĂ"),
        QStringLiteral("-"),
    };
    return words;
}

NumberParse checkNumber(const QString& value)
{
    NumberParse r;
    r.valoare = value;
    // Leaves `rezultat` at 0 and `zecimal` and `text` unset, which is how numar can tell this case
    // from a scanned text.
    if (value.isEmpty() || qualifierWords().contains(value)) return r;

    r.rezultat = 1;
    int dashes = 0, commas = 0, points = 0;
    QString clean;
    clean.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char(' ')) {
            // A blank is reported but does not refuse the text: "9, 50" is accepted as "9,50".
            // Blanks alone are accepted with an empty `valoare`, which nr then rejects.
            ++r.spatii;
            r.mesaje += QStringLiteral("Caracterul <spaţiu> nu este permis.\n");
            continue;
        }
        if (c == QLatin1Char('-')) ++dashes;
        else if (c == QLatin1Char(',')) ++commas;
        else if (c == QLatin1Char('.')) ++points;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            // One message per character, a letter outside ASCII included (both
            // halves of one that takes two UTF-16 units).
            QString shown(c);
            if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) shown += value.at(++i);
            r.mesaje += QStringLiteral("Caracterul '") + shown + QStringLiteral("' nu este permis.\n");
            // The scan goes on after a refusal so that the messages cover the whole text, and the
            // character is kept in the cleaned text.
            r.rezultat = 0;
            clean += shown;
            continue;
        }
        clean += c;
    }

    // With all three signs present, one message replaces the separate counts. Two different signs
    // may pass: "8-9" is accepted here and turned down later by nr.
    if (commas > 0 && points > 0 && dashes > 0) {
        r.mesaje += QStringLiteral("Nu aveţi voie simultan virgulă, punct şi liniuţă.");
        r.rezultat = 0;
    } else {
        if (points > 1) {
            r.mesaje += QStringLiteral("Punctul trebuie să apară o singură dată.");
            r.rezultat = 0;
        }
        if (commas > 1) {
            r.mesaje += QStringLiteral("Virgula trebuie să apară o singură dată.");
            r.rezultat = 0;
        }
        if (dashes > 1) {
            r.mesaje += QStringLiteral("Liniuta trebuie să apară o singură dată.");
            r.rezultat = 0;
        }
    }
    // A point next to a dash is left alone. "1,2.3" becomes "1,2,3", which nr rejects for its
    // second comma.
    if (points == 1 && dashes == 0) {
        clean.replace(QLatin1Char('.'), QLatin1Char(','));
        r.zecimal = 1;
    } else {
        r.zecimal = 0;
    }
    r.valoare = clean;
    if (r.rezultat == 1) r.text = clean.left(7);
    return r;
}

int numar(QString& value)
{
    const NumberParse r = checkNumber(value);
    numar_mesaje = r.mesaje;
    numar_spatii = r.spatii;
    // For an empty text or a qualifier both globals keep the values of an earlier call; numar_text
    // also keeps its value when the text is refused. Callers should look at the return value
    // first.
    if (r.zecimal) numar_zecimal = *r.zecimal;
    if (r.text) numar_text = *r.text;
    value = r.valoare;
    return r.rezultat;
}

Valoare Valoare::fractionOf(qint64 num, qint64 den)
{
    // The product needs 128 bits. The quotient is cut, not rounded, and `rest` records the loss:
    // 1/3 gives 333333 with `rest` true.
    const __int128 scaled = __int128(num) * 1000000;
    return {qint64(scaled / den), scaled % den != 0};
}

NumberResult nr(const QString& text)
{
    NumberResult r;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    const QString whole = comma < 0 ? text : text.left(comma);
    // Everything after the first comma lands here, so a second comma fails the digit test below.
    const QString frac = comma < 0 ? QString() : text.mid(comma + 1);
    auto digitsOnly = [](const QString& s) {
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        return true;
    };
    // Catches the empty text and a lone comma, which would otherwise read as 0.
    if (whole.isEmpty() && frac.isEmpty()) return r;
    if (!digitsOnly(whole) || !digitsOnly(frac)) return r;
    qsizetype lead = 0;
    while (lead < whole.size() && whole.at(lead) == QLatin1Char('0')) ++lead;
    // Leading zeros do not count towards the limit. Twelve digits times a million stays below
    // 10^18, which fits a qint64.
    if (whole.size() - lead > 12) return r;

    for (QChar c : whole) r.intreg = r.intreg * 10 + (c.unicode() - '0');
    qint64 micro = 0;
    bool rest = false;
    for (qsizetype i = 0; i < frac.size(); ++i) {
        const int d = frac.at(i).unicode() - '0';
        if (i < 18) r.fractionOf = r.fractionOf * 10 + d;
        if (i < 6) micro = micro * 10 + d;
        else rest = rest || d != 0;
    }
    // Pads to millionths: for "9,5" micro goes from 5 to 500000, and the value becomes 9500000.
    for (qsizetype i = frac.size(); i < 6; ++i) micro *= 10;
    r.zecimale = int(frac.size());
    r.valoare = {r.intreg * 1000000 + micro, rest};
    r.numar = true;
    return r;
}

QString twoDecimalsText(const Valoare& v)
{
    if (v.equalValues(10)) return QStringLiteral("10");
    // Ten-thousandths, half up: what follows the sixth decimal cannot move a
    // half that the fifth and sixth decimals do not already make.
    const qint64 q = (v.milionimi + 50) / 100;
    return QString::number(q / 10000) + QLatin1Char(',') +
           QStringLiteral("%1").arg(q % 10000 / 100, 2, 10, QLatin1Char('0'));
}

std::optional<QString> normalizedGrade(const QString& typed)
{
    const NumberParse check = checkNumber(typed);
    if (!check.acceptat()) return std::nullopt;
    const QString& clean = check.valoare;
    const NumberResult n = nr(clean);
    // An accepted text that is no number is returned only if cleaning changed it: "8 -9" becomes
    // "8-9", while "8-9" gives nullopt.
    if (!n.numar) return clean != typed ? std::optional<QString>(clean) : std::nullopt;
    if (n.valoare.zero()) return QStringLiteral("0");
    // No upper limit applies here, unlike in checkGrade: "12" becomes "12,00".
    return twoDecimalsText(n.valoare);
}

std::optional<Valoare> gradeValue(const QString& cell)
{
    const NumberParse check = checkNumber(cell);
    if (!check.acceptat()) return std::nullopt;
    const NumberResult n = nr(check.valoare);
    if (!n.numar) return std::nullopt;
    return n.valoare;
}

GradeCheck checkGrade(const QString& typed)
{
    GradeCheck out;
    const NumberParse check = checkNumber(typed);
    // `fel` is still Neatinsa and `text` empty, so the caller has to keep its own text.
    if (!check.acceptat()) return out;
    const QString& clean = check.valoare;
    const NumberResult n = nr(clean);
    out.text = clean;
    if (!n.numar) {
        out.fel = GradeCheck::Fel::NuENumar;
        out.mesaj = QStringLiteral("„%1” nu este o notă: textul rămâne aşa cum a fost scris.\n"
                                   "O notă se scrie cu cifre şi cel mult o virgulă (de exemplu 9,50).")
                        .arg(clean);
        return out;
    }
    // `rest` catches values such as 10,0000001, whose millionths equal exactly 10. The test uses
    // the unrounded value, so 9,99996 passes and is stored as "10,00".
    if (n.valoare.milionimi > 10 * 1000000 || (n.valoare.milionimi == 10 * 1000000 && n.valoare.rest)) {
        out.fel = GradeCheck::Fel::PesteZece;
        out.mesaj = QStringLiteral("Nota „%1” este mai mare decât 10.\nCorectaţi nota: rândul rămâne în modificare.")
                        .arg(clean);
        return out;
    }
    out.fel = GradeCheck::Fel::Normalizata;
    out.text = n.valoare.zero() ? QStringLiteral("0") : twoDecimalsText(n.valoare);
    return out;
}

}  // namespace vel::reg
