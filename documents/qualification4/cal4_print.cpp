/*
 * Gives the certificate's pages one reading of the route and of the marks. An unset mark stays
 * distinct from 0 until cal4MarkText words it, so a caller that must not print a zero has to test
 * the mark first or report it through requireCal4Marks.
 */
#include "cal4_print.h"

#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/missing_data.h"
#include "printing/text_rules.h"

namespace vel::qualification {

using printing::Mark;

report::Layout cal4Layout(const QString& name)
{
    return printing::documentLayout(QStringLiteral("qualification4"), name);
}

Cal4Route cal4Route(data::DataSet& classes)
{
    if (!classes.active() || classes.isEmpty()) return Cal4Route::None;
    // A missing column, a null and an unknown word all end as no route.
    const data::Field* type = classes.findField(QStringLiteral("tip_cal4"));
    const QString route = type && !type->isNull() ? type->asString().trimmed() : QString();
    if (route.compare(QLatin1String("tehno"), Qt::CaseInsensitive) == 0) return Cal4Route::Technological;
    if (route.compare(QLatin1String("voca"), Qt::CaseInsensitive) == 0) return Cal4Route::Vocational;
    return Cal4Route::None;
}

std::optional<Mark> cal4Mark(data::DataSet& row, const char* field)
{
    if (!row.active() || row.isEmpty()) return std::nullopt;
    const data::Field& f = row.fieldByName(QString::fromUtf8(field));
    // A null gives no mark, while a stored 0 gives a real mark of 0.
    if (f.isNull()) return std::nullopt;
    return Mark::fromDouble(f.asFloat());
}

QString cal4MarkText(const std::optional<Mark>& mark)
{
    return printing::NotaInLitere(mark.value_or(Mark::fromHundredths(0)), printing::MarkWording::OrdinaryBlank);
}

QString cal4ResultWithAverage(const QString& result, const std::optional<Mark>& average)
{
    // Tested before the wording, which would turn an unset average into zero.
    if (!average) return result;
    const QString words = cal4MarkText(average);
    return result.isEmpty() ? words : result + QStringLiteral(" / ") + words;
}

void requireCal4Marks(printing::MissingFields& list, data::DataSet& row, bool average)
{
    printing::requireValue(list, row, QStringLiteral("Nota proba1"), QStringLiteral("NOTA PROBA 1"));
    printing::requireValue(list, row, QStringLiteral("Nota proba2"), QStringLiteral("NOTA PROBA 2"));
    if (average) printing::requireValue(list, row, QStringLiteral("media"), QStringLiteral("MEDIA"));
}

}  // namespace vel::qualification
