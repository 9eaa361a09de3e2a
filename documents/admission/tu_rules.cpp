/*
 * Turns a student's evaluation marks into the stored admission averages, for one row being edited
 * or for a whole listing, and brings those marks in from a workbook. Both ways collect the same
 * eight fields and pass them through inputsFrom, so a single row and a bulk recalculation hand the
 * same inputs to the AverageInputs overload of computeEnAverage. An import takes two steps:
 * readMarkSheet checks the sheet without touching a table, then importMarks writes the rows it
 * accepted. The remaining helpers check a host name, build the address of a law text and derive a
 * graduation year.
 */
#include "documents/admission/tu_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "datamodel/cnp.h"
#include "formbase/import_headings.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/data/tabledef.h"
#include "platform/workbook/workbook.h"

namespace vel::admission {

namespace {

// A number as the field gives it: an empty one is 0.
double number(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Null and zero both read as unticked; a non-zero number reads as ticked.
bool ticked(const QVariant& v) { return !v.isNull() && v.toDouble() != 0.0; }

// Rows written by one statement: a class, or a whole level, is one.
constexpr qsizetype kRowsPerStatement = 500;

}  // namespace

// An empty text and a wrong one must stay apart: "" gives 0, while "abc" gives nullopt. "9,45"
// gives 9.45; "9," fails the pattern, and "10,5" passes it but fails the upper limit.
std::optional<double> parseMark(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,2}([.,][0-9]{1,4})?$"));
    if (!re.match(t).hasMatch()) return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || v < 0 || v > 10) return std::nullopt;
    return v;
}

// The position in this list is the contract with inputsFrom, which reads by index: 3 is the mother
// tongue tick, 5 the aptitude tick, 7 the formula. Insert or move a name here and the indexes
// there must follow.
const QStringList& averageInputFields()
{
    static const QStringList f = {QStringLiteral("rom28"),   QStringLiteral("mat28"), QStringLiteral("m28"),
                                  QStringLiteral("m8check"), QStringLiteral("med58"), QStringLiteral("m9check"),
                                  QStringLiteral("apt28"),   QStringLiteral("m9nume")};
    return f;
}

// QVariantList::value gives an invalid variant past the end, so a short list reads as zeros,
// unticked boxes and an empty formula.
AverageInputs inputsFrom(const QVariantList& v)
{
    AverageInputs in;
    in.rom28 = number(v.value(0));
    in.mat28 = number(v.value(1));
    in.m28 = number(v.value(2));
    in.motherTongue = ticked(v.value(3));
    in.med58 = number(v.value(4));
    in.aptitude = ticked(v.value(5));
    in.apt28 = number(v.value(6));
    in.formula = v.value(7).isNull() ? QString() : v.value(7).toString();
    return in;
}

AverageInputs inputsOf(data::DataSet& e)
{
    QVariantList values;
    for (const QString& f : averageInputFields()) values << e.fieldByName(f).value();
    return inputsFrom(values);
}

// Only sets the fields; the caller puts the row in edit mode before and posts it after, as
// importMarks does. Without a final average, "medfinadmlic" keeps what it held.
void computeEnAverage(data::DataSet& e)
{
    const Averages r = computeEnAverage(inputsOf(e));
    e.fieldByName(QStringLiteral("med8")).setAsFloat(Averages::value(r.med8));
    e.fieldByName(QStringLiteral("medadmlic")).setAsFloat(Averages::value(r.admission));
    if (r.hasFinal) e.fieldByName(QStringLiteral("medfinadmlic")).setAsFloat(Averages::value(r.final));
}

// Column names are taken from the table definition and quoted, and a missing one throws DataError
// before anything is locked or written. Both the lock and the values come from the rows the cursor
// lists, so its listing decides who is recalculated.
int recalculateListed(data::Table& e)
{
    data::Database& db = *e.database();
    const data::TableDef& def = e.def();
    auto column = [&](const QString& field) {
        const data::FieldDef* f = def.field(field);
        if (!f) throw data::DataError(QStringLiteral("Tabela „%1” nu are câmpul „%2”.").arg(e.tableName(), field));
        return data::quoteIdent(f->name);
    };
    const QString key = column(QStringLiteral("cod")), med8 = column(QStringLiteral("med8")),
                  admission = column(QStringLiteral("medadmlic")), finalAverage = column(QStringLiteral("medfinadmlic")),
                  table = data::quoteIdent(def.name);
    int written = 0;
    auto work = [&] {
        // Where other stations write the same data, the students listed are
        // kept from their edits until the transaction ends, and their marks
        // read once they are.
        const bool shared = db.handle()->shared();
        QSet<qint64> locked;
        if (shared) {
            QList<qint64> ids;
            for (const auto& r : e.listedValues({QStringLiteral("cod")})) ids << r.values.value(0).toLongLong();
            // With nobody listed there is nothing to lock, and the result stays 0.
            if (ids.isEmpty()) return;
            db.lockForWrite(e.tableName(), ids);
            locked = QSet<qint64>(ids.cbegin(), ids.cend());
        }
        struct Row {
            qint64 key;
            Averages averages;
        };
        std::vector<Row> rows;
        // The listing is read a second time after the lock, so marks saved in between are the ones
        // used. A student who entered the listing between the two reads is not locked and is left
        // out. The key comes first, hence mid(1) to line the rest up with averageInputFields.
        for (const auto& r : e.listedValues(QStringList{QStringLiteral("cod")} + averageInputFields())) {
            const qint64 id = r.values.value(0).toLongLong();
            if (!shared || locked.contains(id)) rows.push_back({id, computeEnAverage(inputsFrom(r.values.mid(1)))});
        }
        // 1200 students go in three statements, of 500, 500 and 200 rows.
        for (size_t from = 0; from < rows.size(); from += kRowsPerStatement) {
            const size_t to = std::min(rows.size(), from + size_t(kRowsPerStatement));
            // Each row's averages beside its key, the first row naming their
            // types; the final average only where the aptitude test is
            // taken, the others keep theirs.
            QString list;
            QVariantList values;
            for (size_t i = from; i < to; ++i) {
                const Averages& a = rows[i].averages;
                list += i == from ? QStringLiteral("(CAST(? AS BIGINT),CAST(? AS DOUBLE PRECISION),CAST(? AS DOUBLE "
                                                   "PRECISION),CAST(? AS DOUBLE PRECISION))")
                                  : QStringLiteral(",(?,?,?,?)");
                values << rows[i].key << Averages::value(a.med8) << Averages::value(a.admission)
                       << (a.hasFinal ? QVariant(Averages::value(a.final)) : QVariant());
            }
            // A null in column4 stands for "no final average", and COALESCE then writes the row's
            // own value back.
            db.exec(QStringLiteral("UPDATE %1 SET %2=v.column2,%3=v.column3,%4=COALESCE(v.column4,%1.%4) FROM (VALUES "
                                   "%5) AS v WHERE %1.%6=v.column1")
                        .arg(table, med8, admission, finalAverage, list, key),
                    values);
        }
        written = int(rows.size());
    };
    // A caller's open transaction is joined, so its commit or rollback also decides the fate of
    // these rows.
    if (db.inTransaction()) work();
    else db.transaction(work);
    return written;
}

MarkSheet readMarkSheet(const workbook::Sheet& sheet)
{
    MarkSheet out;
    // A cell is taken without the blanks around it: a CNP typed or pasted
    // with a blank after it is still that student's.
    auto cell = [&](int r, int column) { return sheet.text(r, column).trimmed(); };
    forms::requireHeadings(sheet, forms::examWorkbook(0));
    // Index 0 is the heading row. The first blank in column A ends the reading, so rows below a
    // gap are not seen.
    for (int r = 1; !cell(r, 0).isEmpty(); ++r) {
        const int shown = r + 1;
        QStringList bad;
        MarkRow m;
        m.row = shown;
        m.cnp = cell(r, 0);
        if (const QString fault = model::importCnpFault(m.cnp); !fault.isEmpty()) bad << fault;
        // An empty mark cell is accepted as 0, because parseMark takes it so. A wrong one adds a
        // reason, and the row is checked to its end so that its faults are reported together.
        auto mark = [&](int column, double& into, const char* what) {
            const std::optional<double> v = parseMark(cell(r, column));
            if (v) into = *v;
            else
                bad << QStringLiteral("nota %1 „%2” nu este o notă între 0 şi 10")
                           .arg(QString::fromUtf8(what), cell(r, column));
        };
        mark(1, m.rom, "la limba română");
        mark(2, m.mat, "la matematică");
        const QString d = cell(r, 3);
        const QString e = cell(r, 4);
        // With x in D the mark in E is ignored; with both cells empty the student simply has no
        // mother tongue. A mark in E without a language in D is a fault.
        if (d.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 || (d.isEmpty() && e.isEmpty())) {
            m.motherTongue = false;
        } else if (d.isEmpty()) {
            bad << QStringLiteral("lipseşte limba maternă (coloana D; x dacă elevul nu are limbă maternă)");
        } else {
            m.motherTongue = true;
            m.motherName = d.left(15);
            mark(4, m.mother, "la limba maternă");
        }
        if (!bad.isEmpty()) out.skipped << forms::ImportSkip{shown, cell(r, 0), bad.join(QStringLiteral("; "))};
        else out.rows << m;
    }
    return out;
}

QString ImportSummary::text() const
{
    QString t = QStringLiteral("Import terminat.\n\nElevi actualizaţi: %1\nCNP-uri negăsite: %2\nRânduri sărite: %3")
                    .arg(updated)
                    .arg(notFound.size())
                    .arg(skipped.size());
    if (!notFound.isEmpty()) t += QStringLiteral("\n\n") + notFound.join(QLatin1Char('\n'));
    if (!skipped.isEmpty()) t += QStringLiteral("\n\n") + forms::skippedRowsText(skipped, forms::SkipsWording::Brief);
    return t;
}

// A CNP that appears twice in the rows is written twice: the later marks stay and both count in
// `updated`. The `skipped` list of the result is left empty here, as only the reading of the sheet
// knows it.
ImportSummary importMarks(data::Database& db, const QList<MarkRow>& rows)
{
    ImportSummary s;
    // The students of the lower-secondary classes, in the order the form
    // lists them: the first of a CNP is the one written.
    data::Query q(QStringLiteral("q_import_en"), &db);
    q.setSql(QStringLiteral(
        "select elevi.cod as cod, elevi.cnp as cnp from clase, elevi where clase.cod=elevi.\"cod clasa\" "
        "and clase.nivel='GIM' order by clase.sort, clase.clasa, elevi.\"nume elev\", elevi.cod"));
    q.open();
    QHash<QString, qint64> byCnp;
    for (q.first(); !q.eof(); q.next()) {
        const QString cnp = q.fieldByName(QStringLiteral("cnp")).asString();
        // The query's order matters: the first student met for a CNP stays in the map.
        if (!byCnp.contains(cnp)) byCnp.insert(cnp, q.fieldByName(QStringLiteral("cod")).asInteger());
    }
    q.close();

    db.transaction([&] {
        data::Table e(QStringLiteral("t_import_en"), &db);
        e.setTableName(QStringLiteral("elevi"));
        e.open();
        for (const MarkRow& m : rows) {
            const auto it = byCnp.constFind(m.cnp);
            if (it == byCnp.constEnd()) {
                if (!s.notFound.contains(m.cnp)) s.notFound << m.cnp;
                continue;
            }
            if (!e.locate(QStringLiteral("cod"), *it)) continue;
            e.edit();
            e.fieldByName(QStringLiteral("rom28")).setAsFloat(m.rom);
            e.fieldByName(QStringLiteral("mat28")).setAsFloat(m.mat);
            e.fieldByName(QStringLiteral("m8check")).setAsBoolean(m.motherTongue);
            // Without a mother tongue the old name and mark are cleared, so that no earlier mark
            // stays in the row.
            e.fieldByName(QStringLiteral("m8nume")).setAsString(m.motherTongue ? m.motherName : QString());
            e.fieldByName(QStringLiteral("m28")).setAsFloat(m.motherTongue ? m.mother : 0.0);
            // Reads the marks just set in the row, so it comes after them and before the post.
            computeEnAverage(e);
            e.post();
            ++s.updated;
        }
    });
    return s;
}

QString defaultSiteHost() { return QStringLiteral("www.velmora.ro"); }

// Each label has 1 to 63 characters and neither starts nor ends with a hyphen; the whole name has
// at most 253. "Host-1.Lan" comes back as "host-1.lan", "-host.lan" as empty.
QString validatedSiteHost(const QString& host)
{
    // Letters, digits and hyphens in dot-separated labels: no scheme, no
    // port, no path, no user.
    static const QRegularExpression re(
        QStringLiteral("^(?=.{1,253}$)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    const QString h = host.trimmed();
    return re.match(h).hasMatch() ? h.toLower() : QString();
}

QUrl lawTextUrl(const QString& host, const QString& path)
{
    const QString h = validatedSiteHost(host);
    if (h.isEmpty()) return {};
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(h);
    // The path is given without its leading slash and in plain form: in DecodedMode a percent sign
    // is an ordinary character, not the start of an escape.
    u.setPath(QLatin1Char('/') + path, QUrl::DecodedMode);
    return u.isValid() ? u : QUrl();
}

// Adds one to the first year, so "2021-22" and "2021-2022" both give "2022" and "1999-00" gives
// "2000". The second part is checked for its digits only and plays no part in the result.
QString graduationYear(const QString& sesiune)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]{4})\\s*-\\s*([0-9]{2}|[0-9]{4})\\s*$"));
    const auto m = re.match(sesiune);
    if (!m.hasMatch()) return {};
    return QString::number(m.captured(1).toInt() + 1);
}

}  // namespace vel::admission
