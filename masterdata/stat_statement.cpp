/*
 * Computes a month's staffing statement into the report tables "stat" and "statsum", and keeps a
 * level row's totals current while it is edited. computeStatement drives the run: it locks and
 * empties the tables, ActStatSF joins persons, staff and level rows into "stat", and ActStatSum
 * then reads "stat" back to fill "statsum", so the two can't be swapped. The arithmetic on
 * statement rows is left to helpers such as computeStatementRow and finishStatement.
 * CalculOreTotal and CalculPosturi work apart from this, on the row being edited.
 */
#include "stat_statement.h"

#include <QRegularExpression>

#include "platform/data/errors.h"

namespace vel::masterdata {

using data::Database;
using data::DataSet;
using data::Query;
using data::Table;

namespace {

// Null fields are left out of the map, so a missing key and a null look the same to a reader:
// value() gives an invalid QVariant for both.
QVariantMap currentRow(DataSet& ds)
{
    QVariantMap m;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const QVariant v = ds.field(i).value();
        if (!v.isNull()) m.insert(ds.field(i).name(), v);
    }
    return m;
}

QList<QVariantMap> allRows(DataSet& ds)
{
    QList<QVariantMap> rows;
    for (ds.first(); !ds.eof(); ds.next()) rows << currentRow(ds);
    return rows;
}

// Keys the table doesn't know are dropped, so a computed row may carry more than "stat" stores.
// The counter column is skipped and gets its number from the table, which makes append order the
// order of "cod".
void appendRow(Table& t, const QVariantMap& row)
{
    t.append();
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        data::Field* f = t.findField(it.key());
        if (f && f->type() != data::FieldType::AutoInc) f->setValue(it.value());
    }
    t.post();
}

// Doubling inner quotes keeps any name a single SQL identifier: a"b becomes "a""b".
QString quoted(const QString& ident) { return QLatin1Char('"') + QString(ident).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// "cod" of "stat" is the printed "Nr.": 1, 2, … in the order of the report
// cursor (category, then as appended), whatever counter the table has reached.
void renumberStat(Database& reference)
{
    // Hand-written SQL needs the physical table name, which resolve gives for the logical one.
    const QString stat = quoted(reference.resolve(QStringLiteral("stat")).physical);
    QList<qint64> codes;
    {
        Query q(QStringLiteral("q_stat_cod"), &reference);
        q.setSql(QStringLiteral("SELECT \"cod\" FROM %1 ORDER BY \"cod statut\", \"cod\"").arg(stat));
        q.open();
        for (q.first(); !q.eof(); q.next()) codes << q.fieldByName(QStringLiteral("cod")).asInteger();
        q.close();
    }
    // Out of the way first, so that no new number meets an old one.
    reference.exec(QStringLiteral("UPDATE %1 SET \"cod\" = -\"cod\"").arg(stat));
    // Codes 7, 9, 12 are by now -7, -9, -12 and become 1, 2, 3. Without the sign change, codes
    // read in the order 2, 1 would collide on the first update.
    for (int i = 0; i < codes.size(); ++i)
        reference.exec(QStringLiteral("UPDATE %1 SET \"cod\" = ? WHERE \"cod\" = ?").arg(stat),
                       {qint64(i + 1), -codes[i]});
}

void resync(std::initializer_list<DataSet*> cursors)
{
    for (DataSet* c : cursors) c->resyncAfterExternalChange();
}

}  // namespace

// The pattern is anchored at both ends, so "1", "13" and "012" are all refused.
bool isStatementMonth(const QString& luna)
{
    static const QRegularExpression month(QRegularExpression::anchoredPattern(QStringLiteral("(0[0-9]|1[0-2])")));
    return month.match(luna).hasMatch();
}

// The check comes before the name is built, so no other text can end up in the table name.
QString staffTableName(const QString& luna)
{
    if (!isStatementMonth(luna)) throw data::DataError(QStringLiteral("Luna „%1” nu este o lună a statului de funcţii.").arg(luna));
    return QStringLiteral("stat1_") + luna;
}

QString levelTableName(const QString& luna)
{
    if (!isStatementMonth(luna)) throw data::DataError(QStringLiteral("Luna „%1” nu este o lună a statului de funcţii.").arg(luna));
    return QStringLiteral("stat2_") + luna;
}

StatementSettings readStatementSettings(DataSet& diverse)
{
    StatementSettings s;
    s.sortSf = diverse.fieldByName(QStringLiteral("sort sf")).asString();
    s.did = diverse.fieldByName(QStringLiteral("did")).asBoolean();
    s.aux = diverse.fieldByName(QStringLiteral("aux")).asBoolean();
    s.ned = diverse.fieldByName(QStringLiteral("ned")).asBoolean();
    s.nivelSf = diverse.fieldByName(QStringLiteral("nivel sf")).asString();
    return s;
}

StatementReferences readStatementReferences(Database& reference)
{
    StatementReferences r;
    {
        Table spor(QStringLiteral("spor_calc"), &reference);
        spor.setTableName(QStringLiteral("spor"));
        spor.open();
        // With no row in "spor" the percentages keep the initial values of StatementReferences.
        if (!spor.isEmpty()) {
            spor.first();
            auto pct = [&](const char* name) { return spor.fieldByName(QLatin1String(name)).asInteger(); };
            r.sGradmerit = pct("s_gradmerit");
            r.sDirig = pct("s_dirig");
            r.sFidel = pct("s_fidel");
            r.sInvspec = pct("s_invspec");
            r.sDoctorat = pct("s_doctorat");
            r.sFond = pct("s_fond");
        }
    }
    // Both seniority tables have the same columns, so one reader serves them; the bands stay in
    // cursor order.
    auto bands = [&](const char* table) {
        QList<SeniorityBand> list;
        Table t(QStringLiteral("bands_calc"), &reference);
        t.setTableName(QLatin1String(table));
        t.open();
        for (t.first(); !t.eof(); t.next())
            list << SeniorityBand{t.fieldByName(QStringLiteral("cod")).asInteger(),
                                  t.fieldByName(QStringLiteral("transa")).asString(),
                                  t.fieldByName(QStringLiteral("spor")).asInteger()};
        return list;
    };
    r.vechmunca = bands("vechmunca");
    r.vechinv = bands("vechinv");
    return r;
}

void ActStatSF(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s)
{
    Database& year = dm.datele2000;
    const QString pers = quoted(year.resolve(QStringLiteral("pers")).physical);
    const QString staff = quoted(year.resolve(staffTableName(luna)).physical);
    const QString levels = quoted(year.resolve(levelTableName(luna)).physical);
    // Read once before the loop, so every row of the statement is computed with the same
    // percentages and bands.
    const StatementReferences refs = readStatementReferences(dm.diverse);

    // One row per person and level; a staff row without level rows gives none.
    const QString order = sortsByName(s)
                              ? QStringLiteral("p.\"cod statut\", p.\"name\"")
                              : QStringLiteral("p.\"cod statut\", s1.\"studii ord\", s1.\"grad ord\", "
                                               "s1.\"cod vechinv\" DESC, p.\"name\"");
    // The person's code and the level's code close the sort, so two persons with the same name
    // keep their own level rows together instead of mixed. Category must stay the first key,
    // because renumberStat numbers by category and then by append order.
    Query q(QStringLiteral("q_statsf"), &year);
    q.setSql(QStringLiteral("SELECT p.\"cod statut\", p.\"nume\", p.\"name\", p.\"it\", p.\"pren\", p.\"cnp\", s1.*, "
                            "s2.\"nivel\", s2.\"post total\", s2.\"post baza\", s2.\"post cumul\", s2.\"post po\", "
                            "s2.\"post vacante\" "
                            "FROM %1 p JOIN %2 s1 ON s1.\"cod pers\" = p.\"cod\" "
                            "JOIN %3 s2 ON s2.\"cod stat1\" = s1.\"cod\" "
                            "ORDER BY %4, p.\"cod\", s2.\"cod\"")
                 .arg(pers, staff, levels, order));
    QList<StatRow> rows;
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QVariantMap source = currentRow(q);
        // Categories that the variant or the settings leave out are dropped here, before any
        // computing.
        if (categoryTaken(source.value(QStringLiteral("cod statut")).toString(), v, s))
            rows << computeStatementRow(source, refs);
    }
    q.close();
    // Finishing takes the whole list, so it can't start until the last row has been read.
    const QList<StatRow> finished = finishStatement(rows, v, s.nivelSf);

    dm.diverse.transaction([&] {
        Table stat(QStringLiteral("stat_calc"), &dm.diverse);
        stat.setTableName(QStringLiteral("stat"));
        stat.open();
        for (const StatRow& r : finished) appendRow(stat, r);
        stat.close();
        // Done in the same transaction as the appends, so the rows are not committed with the
        // table's counter numbers.
        renumberStat(dm.diverse);
    });
    resync({&dm.t_stat, &dm.t_statsum});
}

void ActStatSum(model::Tdm& dm, Variant v, const StatementSettings& s)
{
    dm.diverse.transaction([&] {
        Table stat(QStringLiteral("stat_sum"), &dm.diverse);
        stat.setTableName(QStringLiteral("stat"));
        stat.setIndexName(QStringLiteral("i_codstatut"));
        stat.open();
        // The sums are made from the stored rows, not from the month's tables, so they agree with
        // what ActStatSF wrote.
        const QList<QVariantMap> rows = allRows(stat);
        stat.close();
        Table sums(QStringLiteral("statsum_sum"), &dm.diverse);
        sums.setTableName(QStringLiteral("statsum"));
        sums.open();
        // The fixed order A, B, C is also the order in which rows are appended to "statsum".
        for (const char* statut : {"A", "B", "C"})
            if (sumsRowWanted(QLatin1String(statut), v, s)) appendRow(sums, categorySums(rows, QLatin1String(statut)));
        sums.close();
    });
    resync({&dm.t_stat, &dm.t_statsum});
}

void computeStatement(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s)
{
    dm.diverse.transaction([&] {
        // One station's statement at a time: the report tables are emptied
        // and filled whole, and two computations at once would leave the
        // rows of both (or the other's in place of this one's). No row is
        // numbered 0, so its lock stands for the whole statement; it is kept
        // until the outermost transaction ends.
        dm.diverse.lockForWrite(QStringLiteral("stat"), 0);
        // Emptied under the lock and in the same transaction as the refill, so a failure brings
        // the previous statement back.
        dm.diverse.emptyTable(QStringLiteral("stat"));
        ActStatSF(dm, luna, v, s);
        dm.diverse.emptyTable(QStringLiteral("statsum"));
        ActStatSum(dm, v, s);
    });
}

void CalculPosturi(DataSet& level, DataSet& staff)
{
    if (level.state() != data::State::Edit) return;
    auto get = [&](const char* name) { return Exact::fromStored(level.fieldByName(QLatin1String(name)).value()); };
    auto set = [&](const char* name, const Exact& v) { level.fieldByName(QLatin1String(name)).setValue(v.toStored()); };
    // With "calc" on, the hours overwrite the four positions; with it off, the typed ones stand.
    // The total below reads the fields back, so it covers both cases.
    if (level.fieldByName(QStringLiteral("calc")).asBoolean()) {
        // No staff row means a norm of 0, which is passed on for postsFromLevelHours to deal with.
        const qint64 norma =
            staff.active() && !staff.isEmpty() ? staff.fieldByName(QStringLiteral("norma")).asInteger() : 0;
        const LevelPosts p =
            postsFromLevelHours({get("ore baza"), get("ore cumul"), get("ore po"), get("ore vacante")}, norma);
        set("post baza", p.baza);
        set("post cumul", p.cumul);
        set("post po", p.po);
        set("post vacante", p.vacante);
    }
    set("post total", totalPosts(get("post baza"), get("post cumul"), get("post po"), get("post vacante")));
}

void CalculOreTotal(DataSet& level, DataSet& staff)
{
    if (!level.editing()) return;
    auto get = [&](const char* name) { return Exact::fromStored(level.fieldByName(QLatin1String(name)).value()); };
    // Hours of 10, 4, 2 and 0 give 16. The total is stored even when CalculPosturi then returns
    // early because the row is not in the Edit state.
    const Exact total = get("ore baza") + get("ore cumul") + get("ore po") + get("ore vacante");
    level.fieldByName(QStringLiteral("ore total")).setValue(total.toStored());
    CalculPosturi(level, staff);
}

}  // namespace vel::masterdata
