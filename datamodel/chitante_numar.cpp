#include "chitante_numar.h"

#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"

namespace vel::model {

namespace {

using data::quoteIdent;

// The four-digit form of a whole-number expression, in SQL both engines take.
QString fourDigits(const QString& k)
{
    const QString text = QStringLiteral("CAST(%1 AS TEXT)").arg(k);
    return QStringLiteral("(CASE WHEN %1 < 10 THEN '000' || %2 WHEN %1 < 100 THEN '00' || %2 "
                          "WHEN %1 < 1000 THEN '0' || %2 ELSE %2 END)")
        .arg(k, text);
}

}  // namespace

QString DrawnReceiptNumber::nr() const { return QStringLiteral("%1").arg(numar, 4, 10, QLatin1Char('0')); }

DrawnReceiptNumber drawReceiptNumber(data::Database& diverse)
{
    const data::TableRef ref = diverse.resolve(QStringLiteral("Diverse"));
    const data::FieldDef* fSerie = ref.def.field(QStringLiteral("seria_cur"));
    const data::FieldDef* fNr = ref.def.field(QStringLiteral("nr_cur"));
    if (!fSerie || !fNr)
        throw data::DataError(QStringLiteral("Tabela „Diverse” nu are contoarele chitanţelor (seria_cur, nr_cur)."));
    const QString serie = quoteIdent(fSerie->name);
    const QString nr = quoteIdent(fNr->name);
    const QString tabela = quoteIdent(ref.physical);
    const QString rid = quoteIdent(ref.rid);

    // The next number, NULL when it is not set or is no whole number: no
    // receipt is numbered before the counters are set. The branches of a
    // CASE are taken in order on both engines, so no text that is not a
    // number ever reaches the cast.
    const QString n = QStringLiteral("(CASE WHEN trim(coalesce(%1,'')) = '' THEN NULL "
                                     "WHEN trim(%1, '0123456789') <> '' THEN NULL ELSE CAST(trim(%1) AS INTEGER) END)")
                          .arg(nr);
    const QString urmatoarea = QStringLiteral("(CASE upper(trim(coalesce(%1,''))) WHEN 'A' THEN 'B' WHEN 'B' THEN 'C' "
                                              "WHEN 'C' THEN 'D' WHEN 'D' THEN 'E' WHEN 'E' THEN 'F' WHEN 'F' THEN 'G' END)")
                                   .arg(serie);
    // One statement reads and advances the pair: the row is locked from the
    // read to the write, and a second station waits for it and then reads
    // what the first wrote.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = CASE WHEN %4 = 10000 THEN %5 ELSE %2 END, "
                       "%3 = CASE WHEN %4 = 10000 THEN '0002' ELSE %6 END "
                       "WHERE %7 = (SELECT min(%7) FROM %1) AND %4 IS NOT NULL AND (%4 <> 10000 OR %5 IS NOT NULL) "
                       "RETURNING %2, %3")
            .arg(tabela, serie, nr, n, urmatoarea, fourDigits(QStringLiteral("(%1 + 1)").arg(n)), rid);
    {
        data::Stmt s(diverse.handle(), sql);
        if (s.step()) {
            DrawnReceiptNumber out;
            out.serie = s.value(0).toString();
            out.numar = s.value(1).toString().toInt() - 1;
            s.exec();
            return out;
        }
    }

    // Nothing drawn: say why.
    data::Stmt s(diverse.handle(), QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4").arg(serie, nr, tabela, rid));
    if (!s.step())
        throw data::DataError(QStringLiteral("Lipseşte înregistrarea de setări (tabela „Diverse”): chitanţa nu poate fi "
                                             "numerotată."));
    const QString serieCurenta = s.value(0).toString();
    const QString nrCurent = s.value(1).toString().trimmed();
    if (nrCurent.isEmpty())
        throw data::DataError(QStringLiteral("Numărul chitanţei următoare nu este stabilit: completaţi seria şi numărul "
                                             "chitanţei următoare înainte de a introduce o chitanţă."));
    bool intreg = true;
    for (const QChar c : nrCurent) intreg = intreg && c.isDigit() && c.unicode() < 128;
    if (!intreg)
        throw data::DataError(QStringLiteral("Numărul chitanţei următoare („%1”) nu este un număr întreg.").arg(nrCurent));
    throw data::DataError(QStringLiteral("Seriile chitanţelor s-au terminat: după seria %1 nu mai urmează nicio serie.")
                              .arg(serieCurenta));
}

}  // namespace vel::model
