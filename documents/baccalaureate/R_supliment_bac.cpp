/*
 * Fills the supplement to the baccalaureate diploma: school, diploma and student data, the chosen
 * subjects, marks and points. CreareSuplimentBac loads the layout, opens the datasets and writes
 * each text straight into the layout item of that name, then leaves the results to
 * fillSupplementResults. No missing-data list is built here; an absent diploma number, issue date
 * or birthplace prints as underscores instead.
 */
#include "R_supliment_bac.h"

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_print.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::baccalaureate {

namespace {

using detail::flag;
using detail::text;

// A closed or empty dataset and a null field all give 0, so an unset mark prints as "0" and an
// unset font size counts as none.
double floatOf(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return 0;
    data::Field& f = ds.fieldByName(QString::fromUtf8(field));
    return f.isNull() ? 0 : f.asFloat();
}

// The printed names of the chosen disciplines: each label compares its field
// (exactly) with its own list, in order.
struct Choice {
    const char* value;
    const char* name;
};
// The values must match the data letter for letter: "ŞTIINŢE SOCIALE" is spelled with the cedilla
// letters, and the comma-below ones would not compare equal.
const Choice kEnglish{"ENGLEZĂ", "Limba engleză"}, kFrench{"FRANCEZĂ", "Limba franceză"},
    kChemistry{"CHIMIE", "Chimie"}, kPhysics{"FIZICĂ", "Fizică"}, kBiology{"BIOLOGIE", "Biologie"},
    kGeography{"GEOGRAFIE", "Geografie"}, kComputing{"INFORMATICĂ", "Informatică"},
    kSocial{"ŞTIINŢE SOCIALE", "Ştiinţe sociale"};
// Entry k serves the label alegere(k+1). The order within a list does not change the result, as
// its values are all different.
const std::vector<Choice> kChoices[4] = {
    {kEnglish, kFrench, kChemistry, kPhysics, kBiology},
    {kEnglish, kFrench, kPhysics, kChemistry, kBiology},
    {kEnglish, kFrench, kGeography, kChemistry, kPhysics, kBiology},
    {kEnglish, kComputing, kSocial, kFrench, kChemistry, kPhysics, kBiology},
};

}  // namespace

report::Layout Tsupliment_bac()
{
    return printing::documentLayout(QStringLiteral("baccalaureate"), QStringLiteral("Tsupliment_bac"));
}

// Gives up to 15 significant digits, without trailing zeros and with a decimal comma: 9.5 becomes
// "9,5", 10 becomes "10", and 8.33 becomes "8,33" without binary rounding digits.
QString supplementMark(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

void fillSupplementResults(report::Layout& l, data::DataSet& bac)
{
    auto set = [&](const QString& name, const QString& t) { l.at(name).text = t; };
    for (int k = 0; k < 4; ++k) {
        const QString label = QStringLiteral("alegere%1").arg(k + 1);
        // The label's name is also the field's name. A value not on the label's own list, such as
        // "GEOGRAFIE" for alegere1, leaves the text of the layout's design.
        const QString v = text(bac, label.toLatin1().constData());
        for (const Choice& c : kChoices[k])
            if (v == QString::fromUtf8(c.value)) {
                set(label, QString::fromUtf8(c.name));
                break;
            }
    }
    // Position decides the label: the first field goes to n1, the last to n8.
    const char* marks[] = {"nota rom oral nr", "nota rom scris", "nota materna oral nr", "nota materna scris",
                           "n5", "n6", "n7", "n8"};
    for (int k = 0; k < 8; ++k) {
        set(QStringLiteral("n%1").arg(k + 1), supplementMark(floatOf(bac, marks[k])));
        const QByteArray points = QByteArray("p") + QByteArray::number(k + 1);
        set(QStringLiteral("p%1").arg(k + 1), text(bac, points.constData()));
    }
    set(QStringLiteral("puncte"), text(bac, "media puncte"));
    set(QStringLiteral("media"), printing::NotaInLitere(detail::mark(bac, "media bac")));
}

printing::FillResult CreareSuplimentBac(model::Tdm& dm, const QString& ourSchool)
{
    printing::FillResult r;
    r.layout = std::make_unique<report::Layout>(Tsupliment_bac());
    report::Layout& l = *r.layout;
    auto set = [&](const char* name, const QString& t) { l.at(QString::fromLatin1(name)).text = t; };
    data::DataSet &settings = dm.t_diverse, &s = dm.t_elevi, &bac = dm.t_bac;
    // Has to come before the first read, since floatOf gives 0 on a closed dataset.
    detail::openForFill(dm);

    set("minister", text(settings, "minister"));
    // Series and number are tested apart, so one can print while the other gets its underscores.
    const QString series = text(bac, "serie diploma"), number = text(bac, "nr diploma");
    set("seria", (series.isEmpty() ? QStringLiteral("Seria ____") : QStringLiteral("Seria ") + series) +
                     (number.isEmpty() ? QStringLiteral(", numărul ________") : QStringLiteral(", numărul ") + number) +
                     QStringLiteral(", eliberat de ") + ourSchool + QLatin1Char(','));
    // The two sizes of the settings, whole points; none set keeps the design's.
    auto size = [&](const char* item, const char* field) {
        // The conversion truncates: 9.8 gives 9, and 0.5 gives 0, which keeps the design's size.
        const int pt = int(floatOf(settings, field));
        if (pt > 0) l.at(QString::fromLatin1(item)).font.size = pt;
    };
    size("seria", "ccl1 sc sus");
    size("scoala", "ccl1 sc jos");

    // The registration number has its own gap, whereas year, month and day print or stay blank
    // together, by the flag "data".
    const QString reg = text(bac, "nr inreg");
    set("anul", (flag(bac, "data") ? QStringLiteral("în anul ") + text(bac, "an elib") + QStringLiteral(", luna ") +
                                         text(bac, "luna elib") + QStringLiteral(", ziua ") + text(bac, "zi elib")
                                   : QStringLiteral("în anul ________, luna ____, ziua ____")) +
                    QStringLiteral(", cu numărul ") + (reg.isEmpty() ? QStringLiteral("____") : reg) +
                    QLatin1Char('.'));
    set("scoala", ourSchool);
    set("sediu", QStringLiteral("Sediul: ") + text(settings, "adr scoala") + QStringLiteral(", ") +
                     text(settings, "loc scoala") + QStringLiteral(", ") + text(settings, "jud scoala") +
                     QLatin1Char('.'));
    QString cif = QStringLiteral("CIF: ");
    // Spaces the code out: "123" gives "CIF: 1 2 3 ".
    for (const QChar c : text(settings, "cif")) cif += c + QStringLiteral(" ");
    set("sirues", cif);
    set("nume", text(s, "nume elev"));
    const QString cnp = text(s, "cnp");
    // One character for each box, c1 to c13. A shorter code empties the remaining boxes, and
    // characters past the thirteenth are not printed.
    for (int k = 1; k <= 13; ++k) l.at(QStringLiteral("c%1").arg(k)).text = k <= cnp.size() ? QString(cnp[k - 1]) : QString();
    const QString blank20(20, QLatin1Char('_'));
    const QString place = text(s, "loc nastere"), county = text(s, "jud nastere");
    set("locul", text(s, "data nastere") + QStringLiteral(", ") + (place.isEmpty() ? blank20 : place) +
                     QStringLiteral(", ") + (county.isEmpty() ? blank20 : county));
    set("domiciliu", text(s, "domiciliu1"));
    set("nationalitate", text(s, "nationalitate"));
    // The president of the student's own commission, whatever row the
    // commissions stand on.
    set("pres", detail::commissionOf(dm).president);
    set("secr", text(settings, "secretar"));
    fillSupplementResults(l, bac);
    return r;
}

}  // namespace vel::documents::baccalaureate
