/*
 * Turns one student's grade matrix into averages, working on a copy and touching no table.
 * computeAverages first normalises the grade texts and sums them per school year; the yearly,
 * conduct, cycle and admission averages are then derived from those sums, so the order of the
 * steps matters. Fraction carries exact values between steps, while twoDecimalsText and nr turn
 * them into register text and back into hundredths. A cell that fails the grade check ends the run
 * with `eroare` set, so the caller must test that before using the other results.
 */
#include "medii.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "note.h"

namespace vel::reg {

const QString kMediaGenerala = QStringLiteral("MEDIA GENERALĂ ANUALĂ");

// The 13 characters compared stop just before the Ă, so the row is found however that letter was
// typed.
bool isAverageRow(const QString& disc) { return disc.left(13) == QLatin1String("MEDIA GENERAL"); }

namespace {

constexpr qint64 kCodMedia = 1000000001;  // the general-average row's code on a new sheet

// The class names the averages know, in order; "med00" … "med13" by index.
const std::array<QString, 14>& classNames()
{
    static const std::array<QString, 14> names = {
        QStringLiteral("CP"),   QStringLiteral("I"),   QStringLiteral("II"),  QStringLiteral("III"),
        QStringLiteral("IV"),   QStringLiteral("V"),   QStringLiteral("VI"),  QStringLiteral("VII"),
        QStringLiteral("VIII"), QStringLiteral("IX"),  QStringLiteral("X"),   QStringLiteral("XI"),
        QStringLiteral("XII"),  QStringLiteral("XIII")};
    return names;
}
int classIndex(const QString& cls)
{
    const auto& names = classNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == cls) return int(i);
    return -1;
}
// Indexes 0 to 4 are CP to IV, and V to XIII start at 5. An unknown class has index -1 and falls
// into neither group.
bool primar(int index) { return index >= 0 && index <= 4; }
bool lowerSecondaryOrHighSchool(int index) { return index >= 5; }

// An exact non-negative fraction.
struct Fraction {
    qint64 num = 0, den = 1;

    // Takes 128-bit terms so that the products formed by the callers do not overflow, then divides
    // both by their greatest common divisor (Euclid) before going back to 64 bits.
    static Fraction din(__int128 n, __int128 d)
    {
        if (n == 0) return {0, 1};
        __int128 a = n, b = d;
        while (b != 0) {
            const __int128 t = a % b;
            a = b;
            b = t;
        }
        return {qint64(n / a), qint64(d / a)};
    }
    static Fraction inHundredths(qint64 h) { return din(h, 100); }
    // sum / count, 0 when nothing was counted.
    static Fraction medie(qint64 sum, qint64 count, qint64 unit)
    {
        // `unit` says how many parts of `sum` make 1: 1855 hundredths over 2 grades is 1855/200,
        // reduced to 371/40, that is 9,275, written as "9,27".
        return count == 0 ? Fraction{} : din(sum, __int128(count) * unit);
    }
    Fraction plus(const Fraction& o) const { return din(__int128(num) * o.den + __int128(o.num) * den, __int128(den) * o.den); }
    Fraction jumatate() const { return din(num, __int128(den) * 2); }
    Fraction dividedValue(qint64 n) const { return n == 0 ? Fraction{} : din(num, __int128(den) * n); }
    bool zero() const { return num == 0; }
    QString text() const { return twoDecimalsText(Valoare::fractionOf(num, den)); }
};

// The hundredths of a two-decimal text ("10" is 1000).
qint64 hundredthsText(const QString& text) { return nr(text).valoare.milionimi / 10000; }

QString yearName(const AverageInput& in, int k)
{
    // A year without a class name is called by its position, as in "de studiu 3". value() gives an
    // empty string past the end of a list, so short lists are harmless here.
    const QString cls = in.clase.value(k - 1);
    QString out = cls.isEmpty() ? QStringLiteral("de studiu %1").arg(k) : cls;
    const QString year = in.aniScolari.value(k - 1);
    if (!year.isEmpty()) out += QStringLiteral(" (") + year + QLatin1Char(')');
    return out;
}

QString stopMessage(const AverageInput& in, const QString& disc, int k, const GradeCheck& v)
{
    const QString where = QStringLiteral("Mediile nu s-au calculat: la disciplina „%1”, anul %2, ").arg(disc, yearName(in, k));
    const QString what = v.fel == GradeCheck::Fel::PesteZece
                             ? QStringLiteral("nota „%1” este mai mare decât 10.").arg(v.text)
                             : QStringLiteral("„%1” nu este o notă (o notă se scrie cu cifre şi cel mult o virgulă, "
                                              "de exemplu 9,50).").arg(v.text);
    return where + what + QStringLiteral("\nCorectaţi nota şi calculaţi din nou. Nu s-a modificat nimic.");
}

bool optional(const QString& opt) { return opt == QLatin1String("x") || opt == QLatin1String("X"); }

}  // namespace

qint64 exactHundredths(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The negated comparison also holds for NaN. Infinity has to be turned away too before
    // llround, whose result would not fit an integer.
    if (!ok || !(d > 0) || !std::isfinite(d)) return 0;
    // Millionths first: the binary value of a two-decimal number lies within
    // far less than a millionth of it.
    const qint64 micro = qint64(std::llround(d * 1000000.0));
    return micro / 10000;
}

AveragesResult computeAverages(const AverageInput& in)
{
    AveragesResult out;
    out.matrice = in.matrice;
    GradeMatrix& m = out.matrice;
    const int n = m.aniScolari();
    auto clasa = [&](int k) { return in.clase.value(k - 1); };

    // Class positions: a name that occurs twice has the later year.
    QHash<QString, int> pozitie;
    // Unknown class names are left out, so pos() gives 0 for them and for absent classes; real
    // years start at 1.
    for (int k = 1; k <= n; ++k)
        if (classIndex(clasa(k)) >= 0) pozitie.insert(clasa(k), k);
    auto pos = [&](const QString& cls) { return pozitie.value(cls, 0); };

    // The general-average row by its name; appended when missing.
    for (int r = 0; r < m.nr_randuri_matrice(); ++r)
        if (isAverageRow(m.randuri[size_t(r)][1])) out.randMedia = r;
    // The scan keeps going after a match, so with several such rows the last one receives the
    // averages.
    if (out.randMedia < 0) {
        // The new code is one above the highest in use and at least kCodMedia: with a highest code
        // of 1000000001 the row gets 1000000002.
        qint64 top = kCodMedia - 1;
        for (const auto& row : m.randuri) top = std::max(top, row[0].toLongLong());
        GradeMatrix::Rand row;
        row[0] = QString::number(top + 1);
        row[1] = kMediaGenerala;
        row[2] = QStringLiteral("X");
        m.randuri.push_back(row);
        out.randMedia = m.nr_randuri_matrice() - 1;
        out.mediaAdaugata = true;
    }

    // Grades: every cell in its stored form, the sums and counts of each year.
    std::vector<qint64> suma(size_t(n + 1), 0), numar(size_t(n + 1), 0);
    // An empty optional means no numeric conduct grade, which must stay distinct from a grade of
    // 0. Slot 0 is unused because years count from 1.
    std::vector<std::optional<qint64>> purtare(size_t(n + 1));
    for (int k = 1; k <= n; ++k) {
        // Columns 0 to 2 hold the code, the subject and the area, so year 1 is in column 3.
        const int c = k + 2;
        for (auto& row : m.randuri) {
            const QString& disc = row[1];
            if (isAverageRow(disc)) continue;
            QString& cell = row[size_t(c)];
            const NumberParse check = checkNumber(cell);
            if (!check.acceptat()) continue;  // qualifiers, dashes, empty cells, words: as typed
            // These rows leave the loop before checkGrade, so a value above 10 is kept here, and
            // they feed neither the sums nor the conduct grades.
            if (row[2].toUpper() == QLatin1String("D")) {
                cell = check.valoare;  // blanks out, a point made a comma; never counted
                continue;
            }
            const GradeCheck v = checkGrade(cell);
            if (v.fel != GradeCheck::Fel::Normalizata) {
                // Cells before this one are already rewritten in out.matrice, so the returned
                // matrix is only partly processed.
                out.eroare = stopMessage(in, disc, k, v);
                return out;
            }
            cell = v.text;
            const qint64 h = hundredthsText(cell);
            // Optional subjects are normalised but not averaged. A grade of 0 does count, adding
            // nothing to the sum and one to the count.
            if (!optional(row[size_t(m.optionalColumn())])) {
                suma[size_t(k)] += h;
                ++numar[size_t(k)];
            }
            // Reached for optional rows too. If several subjects start with this word, the last
            // one sets the year's conduct grade.
            if (disc.left(7) == QLatin1String("PURTARE")) purtare[size_t(k)] = h;
        }
    }
    auto medieAn = [&](int k) { return k > 0 ? Fraction::medie(suma[size_t(k)], numar[size_t(k)], 100) : Fraction{}; };

    // Yearly averages into the general-average row and the students' "med" fields.
    auto putMed = [&](int index, const QString& text) {
        const QString field = QStringLiteral("med%1").arg(index, 2, 10, QLatin1Char('0'));
        for (auto& [f, t] : out.medAni)
            if (f == field) {
                t = text;
                return;
            }
        out.medAni.emplace_back(field, text);
    };
    // Bound after the possible append above, because adding a row may move the existing ones and
    // invalidate an earlier reference.
    GradeMatrix::Rand& media = m.randuri[size_t(out.randMedia)];
    for (int k = 1; k <= n; ++k) {
        const Fraction a = medieAn(k);
        const int index = classIndex(clasa(k));
        QString& cell = media[size_t(k + 2)];
        // Zero means that nothing was counted or that all counted grades were 0. A primary year
        // then reads "PROM", a later one is emptied, and a year of unknown class keeps its cell.
        if (a.zero()) {
            if (primar(index)) {
                cell = QStringLiteral("PROM");
                putMed(index, cell);
            } else if (lowerSecondaryOrHighSchool(index)) {
                cell.clear();
                putMed(index, QString());
            }
            continue;
        }
        cell = a.text();
        // A primary year with numeric grades gets its average in the row but no "med" entry.
        if (lowerSecondaryOrHighSchool(index)) putMed(index, cell);
    }

    // Conduct averages: the years of the cycle that have a numeric conduct
    // grade; a year not yet graded does not lower the average.
    auto purtareCiclu = [&](std::initializer_list<const char*> classes) {
        Fraction sum;
        int count = 0;
        for (const char* cls : classes) {
            const int k = pos(QString::fromLatin1(cls));
            if (k == 0 || !purtare[size_t(k)]) continue;
            sum = sum.plus(Fraction::inHundredths(*purtare[size_t(k)]));
            ++count;
        }
        // Going through the text applies the register's rounding: conduct grades 10, 9,50 and 9,50
        // average 9,6666…, written "9,66", so the result is 966. With no grades the result is 0.
        return hundredthsText(sum.dividedValue(count).text());
    };
    out.purtare58 = purtareCiclu({"V", "VI", "VII", "VIII"});
    out.purtare913 = purtareCiclu({"IX", "X", "XI", "XII", "XIII"});

    const QString ultima = n > 0 ? clasa(n) : QString();

    // Admission into grade XI.
    if (ultima == QLatin1String("X")) {
        const int pIX = pos(QStringLiteral("IX")), pX = pos(QStringLiteral("X"));
        qint64 sumIX = 0, nIX = 0, sumX = 0, nX = 0;  // millionths
        // When there is no IX, pIX is 0 and the scan starts at year 1; the class test below skips
        // the other years.
        for (int k = std::max(pIX, 1); k <= pX; ++k) {
            const bool ix = clasa(k) == QLatin1String("IX");
            if (!ix && clasa(k) != QLatin1String("X")) continue;
            for (const auto& row : m.randuri) {
                // Selection is by area alone; the optional mark plays no part in the specialty
                // average.
                if (row[2] != in.acs) continue;
                const QString& cell = row[size_t(k + 2)];
                if (!checkNumber(cell).acceptat()) continue;
                const GradeCheck v = checkGrade(cell);
                // Cells normalised in the first pass come through again, but rows of area D were
                // only cleaned there, so this is their first grade check.
                if (v.fel != GradeCheck::Fel::Normalizata) {
                    out.eroare = stopMessage(in, row[1], k, v);
                    return out;
                }
                const qint64 micro = nr(checkNumber(cell).valoare).valoare.milionimi;
                (ix ? sumIX : sumX) += micro;
                ++(ix ? nIX : nX);
            }
        }
        // The halves stay exact and are cut only when written. With specialty averages 9 and 8, A
        // is 8,50; with yearly averages 9,20 and 8,90, B is 9,05; C is then 8,775, shown as
        // "8,77".
        const Fraction A = Fraction::medie(sumIX, nIX, 1000000).plus(Fraction::medie(sumX, nX, 1000000)).jumatate();
        const Fraction B = medieAn(pIX).plus(medieAn(pX)).jumatate();
        const Fraction C = A.plus(B).jumatate();
        out.medie_specialitate = A.text();
        out.medie_clase_ix_x = B.text();
        out.medie_admitere = C.text();
        out.textAdmitere = out.medie_admitere;
    }

    // Cycle averages from the yearly averages as they are written.
    auto medieCiclu = [&](std::initializer_list<const char*> classes) {
        Fraction sum;
        int count = 0;
        for (const char* cls : classes) {
            const int k = pos(QString::fromLatin1(cls));
            if (k == 0 || numar[size_t(k)] == 0) continue;
            // Each yearly average is cut to its written form before being added: 9,259 and 8,269
            // enter as 9,25 and 8,26 and give 8,75, where the exact pair would give 8,76.
            sum = sum.plus(Fraction::inHundredths(hundredthsText(medieAn(k).text())));
            ++count;
        }
        return hundredthsText(sum.dividedValue(count).text());
    };
    out.med913 = medieCiclu({"IX", "X", "XI", "XII", "XIII"});
    const char* gimnaziu[] = {"V", "VI", "VII", "VIII"};
    for (int i = 0; i < 4; ++i) {
        const int k = pos(QString::fromLatin1(gimnaziu[i]));
        out.m5_8[i] = k == 0 || numar[size_t(k)] == 0 ? 0 : hundredthsText(medieAn(k).text());
    }
    out.med58 = medieCiclu({"V", "VI", "VII", "VIII"});

    // Admission into grade IX: a fifth of the cycle average and four fifths
    // of the national evaluation, in whole hundredths, cut.
    if (ultima == QLatin1String("VIII")) {
        // Integer division does the cutting: a cycle average of 927 and an evaluation of 875 give
        // (1854 + 7000) / 10 = 885, shown as "8,85". A null evaluation counts as 0.
        const qint64 adm = (out.med58 * 2 + exactHundredths(in.med8) * 8) / 10;
        out.textAdmitere = adm == 1000 ? QStringLiteral("10") : Fraction::inHundredths(adm).text();
    }
    out.arataAdmitere = ultima == QLatin1String("VIII") || ultima == QLatin1String("X");
    return out;
}

}  // namespace vel::reg
