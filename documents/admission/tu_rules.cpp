#include "documents/admission/tu_rules.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"
#include "students/import_headings.h"

namespace vel::admission {

namespace {

double number(data::DataSet& ds, const char* field)
{
    data::Field& f = ds.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? 0.0 : f.asFloat();
}

}  // namespace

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

AverageInputs inputsOf(data::DataSet& e)
{
    AverageInputs in;
    in.rom28 = number(e, "rom28");
    in.mat28 = number(e, "mat28");
    in.m28 = number(e, "m28");
    in.motherTongue = e.fieldByName(QStringLiteral("m8check")).asBoolean();
    in.med58 = number(e, "med58");
    in.aptitude = e.fieldByName(QStringLiteral("m9check")).asBoolean();
    in.apt28 = number(e, "apt28");
    in.formula = e.fieldByName(QStringLiteral("m9nume")).asString();
    return in;
}

void calculMedieEN(data::DataSet& e)
{
    const Averages r = calculMedieEN(inputsOf(e));
    e.fieldByName(QStringLiteral("med8")).setAsFloat(Averages::value(r.med8));
    e.fieldByName(QStringLiteral("medadmlic")).setAsFloat(Averages::value(r.admission));
    if (r.hasFinal) e.fieldByName(QStringLiteral("medfinadmlic")).setAsFloat(Averages::value(r.final));
}

MarkSheet readMarkSheet(const workbook::Sheet& sheet)
{
    MarkSheet out;
    // A cell is taken without the blanks around it: a CNP typed or pasted
    // with a blank after it is still that student's.
    auto cell = [&](int r, int column) { return sheet.text(r, column).trimmed(); };
    students::requireHeadings(sheet, students::examWorkbook(0));
    for (int r = 1; !cell(r, 0).isEmpty(); ++r) {
        const int shown = r + 1;
        QStringList bad;
        MarkRow m;
        m.row = shown;
        m.cnp = cell(r, 0);
        if (const QString fault = students::importCnpFault(m.cnp); !fault.isEmpty()) bad << fault;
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
        if (d.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0 || (d.isEmpty() && e.isEmpty())) {
            m.motherTongue = false;
        } else if (d.isEmpty()) {
            bad << QStringLiteral("lipseşte limba maternă (coloana D; x dacă elevul nu are limbă maternă)");
        } else {
            m.motherTongue = true;
            m.motherName = d.left(15);
            mark(4, m.mother, "la limba maternă");
        }
        if (!bad.isEmpty()) out.skipped << students::SkippedRow{shown, bad.join(QStringLiteral("; "))};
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
    if (!skipped.isEmpty()) t += QStringLiteral("\n\n") + students::skippedRowsText(skipped);
    return t;
}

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
            e.fieldByName(QStringLiteral("m8nume")).setAsString(m.motherTongue ? m.motherName : QString());
            e.fieldByName(QStringLiteral("m28")).setAsFloat(m.motherTongue ? m.mother : 0.0);
            calculMedieEN(e);
            e.post();
            ++s.updated;
        }
    });
    return s;
}

QString defaultSiteHost() { return QStringLiteral("www.velmora.ro"); }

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
    u.setPath(QLatin1Char('/') + path, QUrl::DecodedMode);
    return u.isValid() ? u : QUrl();
}

QString graduationYear(const QString& sesiune)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([0-9]{4})\\s*-\\s*([0-9]{2}|[0-9]{4})\\s*$"));
    const auto m = re.match(sesiune);
    if (!m.hasMatch()) return {};
    return QString::number(m.captured(1).toInt() + 1);
}

}  // namespace vel::admission
