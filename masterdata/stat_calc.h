#pragma once
// The arithmetic of the monthly staff-positions statement ("Stat de funcţii"),
// without any database: the positions of a level row, the amounts of one
// statement row, the finishing of the rows by print variant and the sums per
// personnel category. The database side (stat_statement.h) reads the month's
// tables into these functions and writes their results into "stat" and
// "statsum".
//
// Amounts are exact (see exact.h) except where the statement holds them in
// single precision: the special-education and merit-grade bonuses before they
// are rounded, and the zone amount per base position.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "exact.h"

namespace vel::masterdata {

// ---------------------------------------------------------------- positions

// Hours divided into positions, rounded as the statement shows them: to two
// decimals, and to no more than three significant digits (11,1 rather than
// 11,11), halves away from zero.
Exact postsFromHours(const Exact& hours, qint64 divisor);

// Cumulated hours are always counted against 18 hours, whatever the norm.
inline constexpr qint64 kCumulNorm = 18;

struct LevelHours {
    Exact baza, cumul, po, vacante;
};
struct LevelPosts {
    Exact baza, cumul, po, vacante, total;
};

// A norm of 0 (or none) counts as 1: the editor stores 1 for it, and a row
// written by other means must not divide by zero.
qint64 effectiveNorm(qint64 norma);

// The positions computed from the hours ("Calculeaza automat numarul de posturi").
LevelPosts postsFromLevelHours(const LevelHours& hours, qint64 norma);
// The total of the four positions.
Exact totalPosts(const Exact& baza, const Exact& cumul, const Exact& po, const Exact& vacante);

// ---------------------------------------------------------------- statement rows

enum class Variant { Nivele, Toate, Centralizator };
// "nivele", "toate", "centralizator" (the text the main window keeps).
std::optional<Variant> variantFromText(const QString& text);
QString variantText(Variant v);

// The statement's settings as they stand in the editor's settings tab.
struct StatementSettings {
    QString sortSf = QStringLiteral("Nume");  // or "Studii, Grad, Vechime, Nume"
    bool did = true;  // category "A", didactic
    bool aux = true;  // category "B", didactic auxiliary
    bool ned = true;  // category "C", non-didactic
    QString nivelSf;  // the level printed by "nivele"
};

bool sortsByName(const StatementSettings& s);

// A row of "vechmunca" or "vechinv".
struct SeniorityBand {
    qint64 cod = 0;
    QString transa;
    qint64 spor = 0;
};

// The school-wide percentages of "spor" and the two seniority lists.
struct StatementReferences {
    qint64 sGradmerit = 0, sDirig = 0, sFidel = 0, sInvspec = 0, sDoctorat = 0, sFond = 0;
    QList<SeniorityBand> vechmunca, vechinv;
};

// The columns of "stat" by name, in their stored form (money and positions as
// doubles holding four decimals, texts, integers); an absent column is empty.
using StatRow = QVariantMap;

// Whether a row of the category enters the statement of the variant.
bool categoryTaken(const QString& codStatut, Variant v, const StatementSettings& s);

// One statement row from one joined row of "pers", the month's staff row and
// one of its level rows (columns by their own names; the person's "nume",
// "name", "it", "pren", "cnp", "cod statut" beside the staff row's columns and
// the level row's "nivel" and positions).
StatRow computeStatementRow(const QVariantMap& source, const StatementReferences& refs);

// Finishing by variant: "nivele" keeps the rows of the level `nivelSf`;
// "toate" and "centralizator" merge each person's rows into the first one
// (positions summed, amounts summed and rounded). Order is kept; "cod" is
// numbered 1, 2, … in that order.
QList<StatRow> finishStatement(const QList<StatRow>& rows, Variant v, const QString& nivelSf);

// ---------------------------------------------------------------- category sums

// Whether "statsum" gets a row for the category.
bool sumsRowWanted(const QString& statut, Variant v, const StatementSettings& s);

// The "statsum" row of one category over the rows of "stat". A category
// without rows gives a row with every column empty, "statut" included: the
// printed statement then shows its header and footer without a name and
// without totals.
QVariantMap categorySums(const QList<StatRow>& rows, const QString& statut);

// ---------------------------------------------------------------- lei

// Old lei to new lei: divided by 10 000, rounded up when a remainder is left
// (15 000 001 gives 1 501). New lei to old lei: multiplied by 10 000.
Exact oldLeiToRon(const Exact& salar);
Exact ronToOldLei(const Exact& salar);

}  // namespace vel::masterdata
