/*
 * Prepares one school month's pair of statement tables and turns the statement's numbers into text
 * and back. chooseStatementMonth looks backwards for the nearest whole pair, copies it when the
 * chosen month lacks one, has markStatementMembers rewrite the persons' marks and then points the
 * data module's shared cursors at the pair. Those cursors are left closed, so the caller opens
 * them afterwards. The number functions at the end touch no database.
 */
#include "stat_months.h"

#include <QRegularExpression>
#include <QSet>

#include "printing/text_helpers.h"
#include "exact.h"
#include "platform/data/errors.h"
#include "stat_statement.h"

namespace vel::masterdata {

using data::Database;
using data::Table;

const QStringList& statementMonthNames()
{
    static const QStringList names = [] {
        QStringList n;
        for (int m = 1; m <= 12; ++m) n << printing::LunaAnScolar(monthText(m));
        return n;
    }();
    return names;
}

QString monthText(int month) { return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')); }

QString statementMonthName(const QString& luna) { return printing::LunaAnScolar(luna); }

QString statementCaption(const QString& luna)
{
    return QStringLiteral("Stat de functii - Luna ") + statementMonthName(luna);
}

void markStatementMembers(model::Tdm& dm, const QString& luna)
{
    Database& year = dm.datele2000;
    QSet<qint64> members;
    {
        Table staff(QStringLiteral("stat1_mark"), &year);
        staff.setTableName(staffTableName(luna));
        staff.open();
        for (staff.first(); !staff.eof(); staff.next())
            if (!staff.fieldByName(QStringLiteral("cod pers")).isNull())
                members.insert(staff.fieldByName(QStringLiteral("cod pers")).asInteger());
    }
    year.transaction([&] {
        Table pers(QStringLiteral("pers_mark"), &year);
        pers.setTableName(QStringLiteral("pers"));
        pers.open();
        for (pers.first(); !pers.eof(); pers.next()) {
            const QString want = members.contains(pers.fieldByName(QStringLiteral("cod")).asInteger())
                                     ? QStringLiteral("D")
                                     : QStringLiteral("N");
            // Rows that already hold the right mark are not written, so a second run for the same
            // month posts nothing.
            if (pers.fieldByName(QStringLiteral("stat1")).asString() == want) continue;
            pers.edit();
            pers.fieldByName(QStringLiteral("stat1")).setAsString(want);
            pers.post();
        }
    });
    // The marks were written through a separate cursor, so the data module's own two person
    // cursors have to be told.
    for (data::DataSet* c : {static_cast<data::DataSet*>(&dm.t_pers), static_cast<data::DataSet*>(&dm.t_pers_i)})
        c->resyncAfterExternalChange();
}

MonthChoice chooseStatementMonth(model::Tdm& dm, const QString& luna, const ShowMessage& show)
{
    // "00" passes isStatementMonth but is the template, which must not become a working month.
    if (!isStatementMonth(luna) || luna == QLatin1String("00"))
        throw data::DataError(QStringLiteral("Luna „%1” nu este o lună a anului şcolar.").arg(luna));
    MonthChoice choice;
    choice.luna = luna;
    Database& year = dm.datele2000;

    // The latest month, this one included, whose pair is whole.
    QString found;
    // Counts down as far as the template: for "05", with stat1_04 alone and a full pair at 02, it
    // tries 05, 04 and 03 and stops at "02".
    for (int k = luna.toInt(); k >= 0 && found.isEmpty(); --k) {
        const QString mm = monthText(k);
        if (year.tableExists(staffTableName(mm)) && year.tableExists(levelTableName(mm))) found = mm;
    }
    if (found.isEmpty()) {
        if (show) show(QStringLiteral("Nu exista unul dintre fisierele stat1_00.ff2 si stat2_00.ff2"));
        return choice;
    }

    // The cursors name their table only while closed.
    dm.t_stat2.close();
    dm.t_stat1.close();
    year.transaction([&] {
        if (found != luna) {
            const std::pair<QString, QString> pairs[] = {{staffTableName(found), staffTableName(luna)},
                                                         {levelTableName(found), levelTableName(luna)}};
            for (const auto& [from, to] : pairs) {
                // Half a pair is dropped and replaced too, since level rows point at staff rows by
                // code and both tables must come from the same month.
                if (year.tableExists(to)) year.dropTable(to);
                year.copyTable(from, to);
            }
        }
        // Needed even when nothing was copied, because "pers" holds one mark per person, which may
        // be left from another month.
        markStatementMembers(dm, luna);
    });
    dm.t_stat1.setTableName(staffTableName(luna));
    dm.t_stat2.setTableName(levelTableName(luna));
    choice.opened = true;
    if (found != luna) choice.copiedFrom = found;
    return choice;
}

// ---------------------------------------------------------------- numbers

QString formatStatNumber(double v, const QString& pattern)
{
    // Split the pattern into the number's part and the literal text around it.
    QString before, after, number;
    bool inQuote = false;
    // With "#,##0  " the two blanks go to `after`; with "0'%'" the quotes vanish and "%" goes
    // there. Once `after` has text, later pattern characters count as text too.
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            continue;
        }
        const bool numeric = !inQuote && (c == QLatin1Char('0') || c == QLatin1Char('#') ||
                                          c == QLatin1Char(',') || c == QLatin1Char('.'));
        if (numeric && after.isEmpty()) number += c;
        else if (number.isEmpty()) before += c;
        else after += c;
    }
    const int dot = number.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(number.size() - dot - 1);
    const bool thousands = number.left(dot < 0 ? number.size() : dot).contains(QLatin1Char(','));

    // Going through whole ten-thousandths first removes binary noise: 1234.565 becomes 12345650
    // units, and two decimals then give 1234.57.
    const Exact value = Exact::fromUnits(std::llround(v * 10000.0)).roundedTo(decimals);
    const Exact a = value.abs();
    const qint64 whole = a.floor();
    QString intPart = QString::number(whole);
    // Inserting from the right keeps the remaining positions valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    if (thousands)
        for (int i = int(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char('.'));
    QString out = intPart;
    if (decimals > 0) {
        const Exact frac = a - Exact(whole);
        qint64 scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        // The padding keeps leading zeros: 12.05 leaves 5 hundredths, printed as "05".
        out += QLatin1Char(',') + QStringLiteral("%1").arg((frac * Exact(scale)).floor(), decimals, 10, QLatin1Char('0'));
    }
    // The sign comes from the rounded value, so -0.004 with two decimals prints "0,00" without a
    // minus.
    if (value.sign() < 0) out.prepend(QLatin1Char('-'));
    return before + out + after;
}

std::optional<double> parseStatNumber(const QString& text)
{
    // A point is accepted only before groups of three digits, so "1.500" is 1500 and "1500.50" is
    // refused. The percent sign is dropped without dividing: "50%" gives 50.
    static const QRegularExpression number(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?\\s*%?$"));
    const auto m = number.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(2).remove(QLatin1Char('.'));
    if (!m.captured(3).isEmpty()) digits += QLatin1Char('.') + m.captured(3);
    bool ok = false;
    double d = digits.toDouble(&ok);
    if (!ok) return std::nullopt;
    return m.captured(1) == QLatin1String("-") ? -d : d;
}

}  // namespace vel::masterdata
