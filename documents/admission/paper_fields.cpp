/*
 * Reads single fields as text, flags or marks, and picks the wording that depends on them. The
 * readers share fieldOf, so an absent value turns into empty text, false or a zero mark.
 */
#include "documents/admission/paper_fields.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"

namespace vel::admission::paper {

namespace {

data::Field* fieldOf(data::DataSet& ds, const char* field)
{
    // A closed or empty data set, an unknown field and a null value all give nullptr, so callers
    // need one test.
    if (!ds.active() || ds.isEmpty()) return nullptr;
    data::Field* f = ds.findField(QString::fromUtf8(field));
    return f && !f->isNull() ? f : nullptr;
}

}  // namespace

QString text(data::DataSet& ds, const char* field)
{
    data::Field* f = fieldOf(ds, field);
    return f ? f->asString() : QString();
}

bool flag(data::DataSet& ds, const char* field)
{
    data::Field* f = fieldOf(ds, field);
    return f && f->asBoolean();
}

printing::Mark mark(data::DataSet& ds, const char* field)
{
    data::Field* f = fieldOf(ds, field);
    return printing::Mark::fromDouble(f ? f->asFloat() : 0.0);
}

QString markText(data::DataSet& ds, const char* field, printing::Ten ten)
{
    return printing::NotaInLitere(mark(ds, field), ten);
}

Gender Gender::of(const QString& sex)
{
    // Only an exact "M" gives the masculine forms; an empty value gets the feminine ones.
    if (sex == QLatin1String("M"))
        return {QStringLiteral("elevul "), QStringLiteral("născut"), QStringLiteral("fiul"), QStringLiteral("al "),
                QStringLiteral("Elevul ")};
    return {QStringLiteral("eleva "), QStringLiteral("născută"), QStringLiteral("fiica"), QStringLiteral("a "),
            QStringLiteral("Eleva ")};
}

Secretary Secretary::of(model::Tdm& dm)
{
    // The flag chooses the title and the table that holds the name, so the two must change
    // together.
    if (flag(dm.t_diverse, "secr")) return {QStringLiteral("SECRETAR-ŞEF,"), text(dm.t_diversebis, "secretar_sef")};
    return {QStringLiteral("SECRETAR,"), text(dm.t_diverse, "secretar")};
}

// Expects the closing year's last two digits at characters 6 and 7: "2014-15" gives "2015".
QString endYear(const QString& schoolYear) { return QStringLiteral("20") + schoolYear.mid(5, 2); }

}  // namespace vel::admission::paper
