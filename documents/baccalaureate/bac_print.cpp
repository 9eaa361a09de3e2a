/*
 * Holds the readings that the diploma and attestation fills share. bacPrintContext() tells a fill
 * whether to print the issue date, and the readers in detail supply its values, turning a missing
 * row or a null into a neutral one. They work on the current rows of the data module, so the right
 * student must be selected beforehand.
 */
#include "bac_print.h"

#include <QFile>

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/xmltemplate.h"
#include "printing/blanks.h"

namespace vel::documents::baccalaureate {

namespace {

// One provider for the whole program, created on first use.
std::function<BacPrintContext()>& contextProvider()
{
    static std::function<BacPrintContext()> provider;
    return provider;
}

bool hasRow(data::DataSet& ds) { return ds.active() && !ds.isEmpty(); }

}  // namespace

void setBacPrintContextProvider(std::function<BacPrintContext()> provider)
{
    contextProvider() = std::move(provider);
}

BacPrintContext bacPrintContextOfRow(model::Tdm& dm) { return {detail::flag(dm.t_bac, "data")}; }

BacPrintContext bacPrintContext(model::Tdm& dm)
{
    // An empty std::function tests false, which is how a closed form falls back to the row.
    const auto& provider = contextProvider();
    return provider ? provider() : bacPrintContextOfRow(dm);
}

namespace detail {

SchoolPlace schoolPlace(model::Tdm& dm, qint64 code, const QString& ourSchool, const QString& ourSchoolGenitive)
{
    if (code == 0)
        return {true, ourSchool, ourSchoolGenitive, text(dm.t_diverse, "loc scoala"), text(dm.t_diverse, "jud scoala")};
    SchoolPlace p;
    data::DataSet& s = dm.t_scoli;
    if (!s.active()) s.open();
    // Walking the schools moves the cursor of dm.t_scoli and leaves it on the match, or at the end
    // if there is none.
    for (s.first(); !s.eof(); s.next())
        if (s.fieldByName(QStringLiteral("Cod")).asInteger() == code) {
            p = {true, text(s, "nume scoala"), text(s, "nume scoala art"), text(s, "loc scoala"), text(s, "jud scoala")};
            break;
        }
    return p;
}

// Null and a missing row both give 0, and schoolPlace() takes 0 for our own school.
qint64 number(data::DataSet& ds, const char* field)
{
    if (!hasRow(ds)) return 0;
    data::Field& f = ds.fieldByName(QString::fromUtf8(field));
    return f.isNull() ? 0 : f.asInteger();
}

printing::Mark mark(data::DataSet& ds, const char* field)
{
    if (!hasRow(ds)) return printing::Mark::fromHundredths(0);
    data::Field& f = ds.fieldByName(QString::fromUtf8(field));
    return printing::Mark::fromDouble(f.isNull() ? 0.0 : f.asFloat());
}

report::Layout loadLayout(const QString& name)
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), name);
}

// Tables already open are left alone, so their current rows do not change.
void openForFill(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_comisii})
        if (!t->active()) t->open();
}

Commission commissionOf(model::Tdm& dm) { return printing::commissionOf(dm.t_bac, dm.t_comisii); }

// Number "12" without a date gives "NR. 12 DIN ____________".
QString passAttestationNumber(data::DataSet& bac)
{
    const QString nr = text(bac, "nr adev1"), date = text(bac, "data adev1");
    return (nr.isEmpty() ? QStringLiteral("NR. ______ DIN ") : QStringLiteral("NR. ") + nr + QStringLiteral(" DIN ")) +
           (date.isEmpty() ? QStringLiteral("____________") : date);
}

QString passAttestationOpening(data::DataSet& s, data::DataSet& bac, const SchoolPlace& graduated)
{
    // A "sex" other than "M", an empty one included, gives the feminine wording; "cas" then
    // chooses between "doamna" and "domnişoara".
    const bool male = text(s, "sex") == QLatin1String("M");
    const QString title = male ? QStringLiteral("domnul ")
                               : (flag(s, "cas") ? QStringLiteral("doamna ") : QStringLiteral("domnişoara "));
    return QStringLiteral("Prin prezenta, se adevereşte că ") + title + text(s, "nume elev") + QStringLiteral(", ") +
           (male ? QStringLiteral("născut") : QStringLiteral("născută")) + QStringLiteral(" la data de ") +
           text(s, "data nastere") + QStringLiteral(", având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") +
           (male ? QStringLiteral("absolvent al ") : QStringLiteral("absolventă a ")) + graduated.genitive +
           QLatin1Char(' ') + graduated.locality + QStringLiteral(", promoţia ") + text(bac, "promotia") +
           QStringLiteral(", a promovat examenul naţional de bacalaureat, sesiunea ");
}

// "mediu" gives "UTILIZATOR MEDIU", while "B1" comes back unchanged, in its own case.
QString levelWording(const QString& level)
{
    const QString upper = printing::upperRo(level);
    if (upper == QLatin1String("MEDIU") || upper == QLatin1String("AVANSAT") || upper == QLatin1String("EXPERIMENTAT"))
        return QStringLiteral("UTILIZATOR ") + upper;
    return level;
}

}  // namespace detail

}  // namespace vel::documents::baccalaureate
