/*
 * Turns one joined source row of a person, staff row and level into the amounts of a statement
 * row, then merges or filters such rows and sums them by category. Each amount computed by
 * computeStatementRow goes through put, which stores it under its column and hands back the stored
 * value, so later steps build on what the table will hold. The steps therefore have a fixed order:
 * funds and level bonuses make the base salary, the base gives seniority and the other bonuses,
 * and these give the totals. finishStatement and categorySums then work on the finished rows
 * alone. No state is kept between calls.
 */
#include "stat_calc.h"

#include <QHash>

namespace vel::masterdata {

namespace {

// The value that switches a bonus on; granted compares with it exactly.
const QString kGranted = QStringLiteral("D");

Exact stored(const QVariantMap& m, const QString& column) { return Exact::fromStored(m.value(column)); }

// Personal percentages are whole numbers; the editor shows them without
// decimals, so a fractional value typed into one counts as the whole number
// the user sees.
Exact percent(const QVariantMap& m, const QString& column) { return Exact(Rotunjire(stored(m, column))); }

// A missing or null switch reads as an empty text and so counts as not granted, like any text
// other than the exact "D".
bool granted(const QVariantMap& m, const char* column) { return m.value(QLatin1String(column)).toString() == kGranted; }

// Writes an amount as the Currency column keeps it and returns the kept value,
// which is what the later steps read.
Exact put(StatRow& row, const char* column, const Exact& v)
{
    row.insert(QLatin1String(column), v.toStored());
    return Exact::fromUnits(v.units());
}

// The single-precision product "salary × percent ÷ 100". The quotient of two
// whole numbers by 100 is rounded once to single precision, as the statement
// holds it.
float singleProduct(const Exact& salar, qint64 pct)
{
    const long double x = salar.toLongDouble() * static_cast<long double>(pct) / 100.0L;
    return static_cast<float>(x);
}

// The pointer returned points into the list passed in, so it must not outlive that list or a
// change to it. When two bands share a code, the first one wins.
const SeniorityBand* findBand(const QList<SeniorityBand>& bands, const QVariant& cod)
{
    // An empty code has to stop here: toLongLong would turn it into 0, which could match a band
    // whose code is 0.
    if (cod.isNull()) return nullptr;
    const qint64 c = cod.toLongLong();
    for (const SeniorityBand& b : bands)
        if (b.cod == c) return &b;
    return nullptr;
}

// Copied as they are from the person, the staff row and the level row.
const char* const kCopied[] = {
    "cod statut", "functia", "nume", "studii ord", "studii", "grad ord", "grad", "cod vechinv", "cod vechmunca",
    "salar inc", "b_cond", "b_gradmerit", "b_salmerit", "b_dirig", "b_fidel", "b_zona", "b_doctorat", "b_noapte",
    "b_fond", "b_invspec", "b_cpv", "b_simult", "b_cgm", "b_cp", "s_cond", "s_cpv", "s_simult", "s_zona", "s_alte",
    "s_noapte", "s_cp", "ore_cgm", "ore_cpv", "ore_noapte", "pensionar", "niv_prima", "alte_drepturi", "cnp", "name",
    "it", "pren", "post total", "post baza", "post cumul", "post po", "post vacante", "nivel",
};

// When level rows are merged these are only added up, without the rounding to whole numbers that
// kMergedMoney gets, so 1,5 and 0,75 positions stay 2,25.
const char* const kPositions[] = {"post total", "post baza", "post cumul", "post po", "post vacante"};

// Summed and rounded when a person's level rows are merged.
const char* const kMergedMoney[] = {
    "fond total", "fond baza", "fond cumul", "fond po", "fond vacante", "cond", "invspec", "gradmerit", "salmerit",
    "dirig", "fidel", "vechime", "zona", "alte", "ts", "cp", "cpv", "cgm", "ps", "noapte", "total1", "fond", "total2",
    "prima", "noul_sal_baza", "total-25", "total+15",
};

// "statsum" column and the "stat" column it sums.
const std::pair<const char*, const char*> kSums[] = {
    {"pt", "post total"},
    {"pb", "post baza"},
    {"pc", "post cumul"},
    {"pp", "post po"},
    {"pv", "post vacante"},
    {"sal", "salar inc"},
    {"ft", "fond total"},
    {"fb", "fond baza"},
    {"fc", "fond cumul"},
    {"fp", "fond po"},
    {"fv", "fond vacante"},
    {"cond", "cond"},
    {"gm", "gradmerit"},
    {"sm", "salmerit"},
    {"dir", "dirig"},
    {"fidel", "fidel"},
    {"fidel1", "fidel1"},
    {"stres", "stres"},
    {"stres1", "stres1"},
    {"invspec", "invspec"},
    {"vech", "vechime"},
    {"zona", "zona"},
    {"alte", "alte"},
    {"tot1", "total1"},
    {"fond", "fond"},
    {"tot2", "total2"},
    {"ts", "ts"},
    {"cpv", "cpv"},
    {"cgm", "cgm"},
    {"ps", "ps"},
    {"prima", "prima"},
    {"noul_sal_baza", "noul_sal_baza"},
    {"noapte", "noapte"},
    {"cp", "cp"},
    {"total-25", "total-25"},
    {"total+15", "total+15"},
};

}  // namespace

// ---------------------------------------------------------------- positions

Exact postsFromHours(const Exact& hours, qint64 divisor)
{
    // The divisor must not be 0. postsFromLevelHours sees to that with effectiveNorm, or passes
    // the constant kCumulNorm.
    const Exact q = hours / Exact(divisor);
    // Digits before the decimal point decide how many decimals three
    // significant digits leave: 2 below 10, 1 below 100, none below 1000 …
    qint64 whole = q.abs().floor();
    // Digits are counted on the quotient before rounding. 200 hours by 18 give 11,111…: two
    // digits, one decimal, 11,1. 6 hours by 18 give 0,333…: the whole part is 0, the loop does not
    // run, and two decimals leave 0,33.
    int digits = 0;
    while (whole > 0) {
        ++digits;
        whole /= 10;
    }
    const int decimals = digits <= 1 ? 2 : 3 - digits;
    return q.roundedTo(decimals);
}

// A negative norm is turned into 1 as well, so the result can always be used as a divisor.
qint64 effectiveNorm(qint64 norma) { return norma <= 0 ? 1 : norma; }

Exact totalPosts(const Exact& baza, const Exact& cumul, const Exact& po, const Exact& vacante)
{
    return baza + cumul + po + vacante;
}

LevelPosts postsFromLevelHours(const LevelHours& h, qint64 norma)
{
    // Corrected once and used for three of the four divisions; the cumulated hours do not depend
    // on it.
    const qint64 n = effectiveNorm(norma);
    LevelPosts p;
    p.baza = postsFromHours(h.baza, n);
    // With a norm of 20, 9 cumulated hours still make 9 ÷ 18 = 0,5 positions, not 0,45.
    p.cumul = postsFromHours(h.cumul, kCumulNorm);
    p.po = postsFromHours(h.po, n);
    p.vacante = postsFromHours(h.vacante, n);
    // The total adds the already rounded positions, so it agrees with the figures printed beside
    // it. With a norm of 18, 200 base hours and 6 "po" hours give 11,1 + 0,33 = 11,43, whereas
    // dividing the 206 hours at once would give 11,4.
    p.total = totalPosts(p.baza, p.cumul, p.po, p.vacante);
    return p;
}

// ---------------------------------------------------------------- statement rows

std::optional<Variant> variantFromText(const QString& text)
{
    // The comparison is exact, letter case included; any other text yields no variant, and the
    // caller must handle that.
    if (text == QLatin1String("nivele")) return Variant::Nivele;
    if (text == QLatin1String("toate")) return Variant::Toate;
    if (text == QLatin1String("centralizator")) return Variant::Centralizator;
    return std::nullopt;
}

QString variantText(Variant v)
{
    switch (v) {
    case Variant::Nivele: return QStringLiteral("nivele");
    case Variant::Toate: return QStringLiteral("toate");
    case Variant::Centralizator: return QStringLiteral("centralizator");
    }
    // Reached only by a value outside the enumeration. Leaving out a default label lets the
    // compiler warn when a new variant is not handled above.
    return {};
}

// Any text other than exactly "Nume" selects the other sort order.
bool sortsByName(const StatementSettings& s) { return s.sortSf == QLatin1String("Nume"); }

bool categoryTaken(const QString& codStatut, Variant v, const StatementSettings& s)
{
    // This variant ignores the three category switches and also takes rows whose category is none
    // of A, B and C; the other two variants refuse such rows.
    if (v == Variant::Centralizator) return true;
    if (codStatut == QLatin1String("A")) return s.did;
    if (codStatut == QLatin1String("B")) return s.aux;
    if (codStatut == QLatin1String("C")) return s.ned;
    return false;
}

StatRow computeStatementRow(const QVariantMap& in, const StatementReferences& refs)
{
    // Starts empty, so a source column that is null or absent stays absent here too. categorySums
    // relies on this to tell "no value" from zero.
    StatRow out;
    for (const char* c : kCopied) {
        const QString col = QLatin1String(c);
        const QVariant v = in.value(col);
        if (!v.isNull() && v.isValid()) out.insert(col, v);
    }
    // The person's code as text is the key by which finishStatement recognises the rows of one
    // person.
    out.insert(QStringLiteral("cod_t"), QString::number(in.value(QStringLiteral("cod pers")).toLongLong()));

    // The salary for one whole position. The funds multiply it by the positions, while the bonuses
    // in steps 3 to 7 take it once.
    const Exact S = stored(in, QStringLiteral("salar inc"));
    const QString L = in.value(QStringLiteral("nivel")).toString();
    // A bonus booked on a level shows only on the row of exactly that level.
    auto atLevel = [&](const char* levelColumn) { return in.value(QLatin1String(levelColumn)).toString() == L; };

    // 1. Funds of the positions.
    const std::pair<const char*, const char*> funds[] = {
        {"fond total", "post total"}, {"fond baza", "post baza"},       {"fond cumul", "post cumul"},
        {"fond po", "post po"},       {"fond vacante", "post vacante"},
    };
    // Each fund is rounded on its own: 0,33 positions at a salary of 1505 make 496,65, stored as
    // 497. The total fund may thus differ slightly from the sum of the other four.
    for (const auto& [fund, post] : funds) put(out, fund, Exact(Rotunjire(stored(in, QLatin1String(post)) * S)));
    const Exact fondBaza = stored(out, QStringLiteral("fond baza"));
    const Exact fondPo = stored(out, QStringLiteral("fond po"));

    // 2. Installation bonus.
    put(out, "prima", atLevel("niv_prima") ? Exact(Rotunjire(stored(in, QStringLiteral("prima")))) : Exact());

    // 3. Leadership.
    const Exact C = granted(in, "b_cond") ? S * percent(in, QStringLiteral("s_cond")) / Exact(100) : Exact();
    // The rounded amount is kept apart from the column: "cond" is 0 on a row of another level, yet
    // steps 6 and 7 need the full amount on every row.
    const qint64 rC = Rotunjire(C);
    const Exact cond = put(out, "cond", atLevel("niv_cond") ? Exact(rC) : Exact());

    // 4. and 5. Special education and merit grade, held in single precision.
    const float I = granted(in, "b_invspec") ? singleProduct(S, refs.sInvspec) : 0.0f;
    // Rounded from the single-precision value; going through the exact product instead could tip a
    // borderline amount the other way.
    const qint64 rI = Rotunjire(Exact::fromFloat(I));
    const Exact invspec = put(out, "invspec", atLevel("niv_spec") ? Exact(rI) : Exact());
    const float G = granted(in, "b_gradmerit") ? singleProduct(S, refs.sGradmerit) : 0.0f;
    const qint64 rG = Rotunjire(Exact::fromFloat(G));
    const Exact gradmerit = put(out, "gradmerit", atLevel("niv_grmerit") ? Exact(rG) : Exact());

    // 6. and 7. Form master and stability, on the salary with the full
    // leadership, special-education and merit amounts, whatever their level.
    const Exact base = S + Exact(rC) + Exact(rI) + Exact(rG);
    // With a salary of 3000, a leadership amount of 750 and no other bonus, the base is 3750 and
    // 10 percent of it is 375, even on a row whose own "cond" is 0.
    const Exact D = granted(in, "b_dirig") ? base * Exact(refs.sDirig) / Exact(100) : Exact();
    const Exact dirig = put(out, "dirig", atLevel("niv_dirig") ? Exact(Rotunjire(D)) : Exact());
    const Exact F = granted(in, "b_fidel") ? base * Exact(refs.sFidel) / Exact(100) : Exact();
    const Exact fidel = put(out, "fidel", atLevel("niv_stab") ? Exact(Rotunjire(F)) : Exact());

    // 8. Base salary of the row.
    const Exact B = put(out, "noul_sal_baza", fondBaza + cond + invspec + gradmerit + dirig + fidel);

    // 9. Work seniority. A code that matches no band earns no bonus.
    const SeniorityBand* work = findBand(refs.vechmunca, in.value(QStringLiteral("cod vechmunca")));
    // The label is written only when there is one; otherwise the column stays absent.
    if (work && !work->transa.isEmpty()) out.insert(QStringLiteral("vechmunca"), work->transa);
    // Kept with its decimals, unlike the bonuses of steps 3 to 7. It must be known before the
    // night bonus, which is counted on the base plus seniority.
    const Exact vechime = put(out, "vechime", work ? B * Exact(work->spor) / Exact(100) : Exact());

    // 10. Zone: a single-precision amount per base position.
    const float Z = granted(in, "b_zona") ? singleProduct(S, Rotunjire(stored(in, QStringLiteral("s_zona")))) : 0.0f;
    // Follows the base positions of this row and is not part of the base salary B, so no seniority
    // or other percentage is counted on it.
    const Exact zona = put(out, "zona", stored(in, QStringLiteral("post baza")) * Exact::fromFloat(Z));

    // 11. Other bonuses on the base, each row its own share.
    const Exact hundred(100);
    const Exact monthHours = Exact::ratio(16933, 100);  // 169,33 working hours a month
    const Exact ts = put(out, "ts", granted(in, "b_doctorat") ? B * Exact(refs.sDoctorat) / hundred : Exact());
    const Exact cp = put(out, "cp", granted(in, "b_cp") ? B * percent(in, QStringLiteral("s_cp")) / hundred : Exact());
    // The base divided by the month's hours is an hourly rate. A base of 1693,30 gives 10 an hour,
    // so 20 hours at 50 percent make 100.
    const Exact cpv = put(out, "cpv",
                          granted(in, "b_cpv") ? B * percent(in, QStringLiteral("s_cpv")) / hundred *
                                                     stored(in, QStringLiteral("ore_cpv")) / monthHours
                                               : Exact());
    const Exact ps =
        put(out, "ps", granted(in, "b_simult") ? B * percent(in, QStringLiteral("s_simult")) / hundred : Exact());
    // Here the percentage comes from "s_alte" and the hours from "ore_cgm"; there is no percentage
    // column named after this bonus.
    const Exact cgm = put(out, "cgm",
                          granted(in, "b_cgm") ? B * percent(in, QStringLiteral("s_alte")) / hundred *
                                                     stored(in, QStringLiteral("ore_cgm")) / monthHours
                                               : Exact());
    // The only bonus of this group counted on base plus seniority instead of the base alone.
    const Exact noapte = put(out, "noapte",
                             granted(in, "b_noapte") ? (B + vechime) * percent(in, QStringLiteral("s_noapte")) /
                                                           hundred * stored(in, QStringLiteral("ore_noapte")) /
                                                           monthHours
                                                     : Exact());
    // Adds the values as stored by put, so the column equals the sum of the six columns beside it.
    const Exact alte = put(out, "alte", ts + cp + cpv + ps + cgm + noapte);

    // 12. Teaching seniority: only its label.
    const SeniorityBand* teaching = findBand(refs.vechinv, in.value(QStringLiteral("cod vechinv")));
    if (teaching && !teaching->transa.isEmpty()) out.insert(QStringLiteral("vechinv"), teaching->transa);

    // 13. to 15. Totals.
    const Exact total1 = put(out, "total1", B + fondPo + vechime + alte + zona);
    // The test runs the other way round from granted: only "N" refuses the fund, and an empty
    // switch grants it.
    const bool fondGranted = in.value(QStringLiteral("b_fond")).toString() != QLatin1String("N");
    // The fund is shown in its own column and enters neither "total1" nor "total2".
    put(out, "fond", fondGranted ? total1 * Exact(refs.sFond) / hundred : Exact());
    // For category C a total of 1000 becomes 750 after the 25 percent cut, then 862,50 after
    // adding 15 percent to that reduced amount, and "total2" takes the 862,50.
    if (in.value(QStringLiteral("cod statut")).toString() == QLatin1String("C")) {
        const Exact minus25 = put(out, "total-25", total1 * Exact::ratio(75, 100));
        const Exact plus15 = put(out, "total+15", minus25 * Exact::ratio(115, 100));
        put(out, "total2", plus15);
    } else {
        // The other categories repeat the plain total in these columns, so that sums over them
        // stay complete.
        put(out, "total-25", total1);
        put(out, "total+15", total1);
        put(out, "total2", total1);
    }
    return out;
}

QList<StatRow> finishStatement(const QList<StatRow>& rows, Variant v, const QString& nivelSf)
{
    QList<StatRow> out;
    // Rows of the chosen level pass through unchanged: nothing is merged, and no amount is rounded
    // again.
    if (v == Variant::Nivele) {
        for (const StatRow& r : rows)
            if (r.value(QStringLiteral("nivel")).toString() == nivelSf) out << r;
    } else {
        // Sums in exact form, kept per person until every row is in.
        struct Merged {
            // A position in the list instead of a pointer, because appending to the list may move
            // its rows.
            int index;
            QHash<QString, Exact> sums;
        };
        QHash<QString, Merged> byPerson;
        for (const StatRow& r : rows) {
            const QString key = r.value(QStringLiteral("cod_t")).toString();
            auto it = byPerson.find(key);
            if (it == byPerson.end()) {
                // The size is read before the row is appended, so it is the index the row is about
                // to get.
                it = byPerson.insert(key, Merged{int(out.size()), {}});
                out << r;
            }
            // The first row of a person is added here as well, since the sums start empty and
            // later overwrite that row's own figures.
            for (const char* c : kPositions) it->sums[QLatin1String(c)] += stored(r, QLatin1String(c));
            for (const char* c : kMergedMoney) it->sums[QLatin1String(c)] += stored(r, QLatin1String(c));
        }
        // Rounding comes after the addition: two rows of 10,40 make 20,80 and then 21, where
        // rounding each first would give 20. The hash has no fixed order, which does no harm
        // because each entry writes only to its own row. Columns outside the two lists keep the
        // values of the person's first row.
        for (const Merged& m : std::as_const(byPerson)) {
            StatRow& r = out[m.index];
            for (const char* c : kPositions) put(r, c, m.sums.value(QLatin1String(c)));
            for (const char* c : kMergedMoney) put(r, c, Exact(Rotunjire(m.sums.value(QLatin1String(c)))));
        }
    }
    // Numbered last, so that the numbers run without gaps after filtering or merging.
    for (int i = 0; i < out.size(); ++i) out[i].insert(QStringLiteral("cod"), qint64(i + 1));
    return out;
}

// ---------------------------------------------------------------- category sums

bool sumsRowWanted(const QString& statut, Variant v, const StatementSettings& s)
{
    // The switches can suppress a category's row only in the "nivele" variant; otherwise even a
    // category without people gets one.
    return v != Variant::Nivele || categoryTaken(statut, v, s);
}

QVariantMap categorySums(const QList<StatRow>& rows, const QString& statut)
{
    QVariantMap sums;
    bool any = false;
    for (const auto& [sumColumn, statColumn] : kSums) {
        Exact total;
        // Tells a column without any value, which is left out of the result, from one whose values
        // add up to 0, which is written.
        bool filled = false;
        for (const StatRow& r : rows) {
            if (r.value(QStringLiteral("cod statut")).toString() != statut) continue;
            // Set before the value is looked at: a row of the category is enough to have its name
            // written, even if all its amounts are empty.
            any = true;
            const QVariant v = r.value(QLatin1String(statColumn));
            if (v.isNull() || !v.isValid()) continue;
            total += Exact::fromStored(v);
            filled = true;
        }
        if (filled) sums.insert(QLatin1String(sumColumn), total.toStored());
    }
    if (any) sums.insert(QStringLiteral("statut"), statut);
    return sums;
}

// ---------------------------------------------------------------- lei

Exact oldLeiToRon(const Exact& salar) { return Exact(Exact(salar / Exact(10000)).ceil()); }

// Does not undo oldLeiToRon once that has rounded up: 15 000 001 becomes 1 501, and this turns it
// into 15 010 000.
Exact ronToOldLei(const Exact& salar) { return salar * Exact(10000); }

}  // namespace vel::masterdata
