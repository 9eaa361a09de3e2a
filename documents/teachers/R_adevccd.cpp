/*
 * Produces two one-page attestations from the current trainee and the matching document row. Each
 * Creare function first composes its sentence, then passes it with its own layout to the shared
 * fill, which adds the school's heading. The sentences read the trainee and document tables as
 * they stand, while fill opens the two settings tables itself if needed. Both functions read the
 * current records, so the right trainee must be selected beforehand.
 */
#include "documents/teachers/R_adevccd.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::documents::teachers {

using printing::fields::text;

namespace {

// Anything but "M", an empty sex too, is a woman's wording.
bool isMan(model::Tdm& dm) { return text(dm.t_elevi, "sex") == QLatin1String("M"); }

// Takes over the layout and writes five labels into it, wherever they stand in the design. The
// missing-fields text of the result is left as it was constructed.
printing::FillResult fill(model::Tdm& dm, report::Layout layout, const QString& ourSchool, const QString& sentence)
{
    // The heading is read from t_diverse below, so the settings must be open before the first
    // label is written.
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis})
        if (!t->active()) t->open();
    printing::FillResult r;
    // The result owns the layout from here on; l is just a reference into it, so the label texts
    // go straight into what is returned.
    r.layout = std::make_unique<report::Layout>(std::move(layout));
    report::Layout& l = *r.layout;
    data::DataSet& s = dm.t_diverse;
    l.at(QStringLiteral("QRLabel1")).text = text(s, "minister");
    l.at(QStringLiteral("scoala")).text = ourSchool;
    // The comma is written even when the town or the county is empty.
    l.at(QStringLiteral("loc")).text = text(s, "loc scoala") + QStringLiteral(", ") + text(s, "jud scoala");
    l.at(QStringLiteral("tel")).text = text(s, "Tel");
    l.at(QStringLiteral("text1")).text = sentence;
    return r;
}

}  // namespace

// Both designs need the labels that fill looks up: QRLabel1, scoala, loc, tel and text1.
report::Layout TadevCcd() { return printing::documentLayout(QStringLiteral("teachers"), QStringLiteral("TadevCcd")); }
report::Layout TadevAfc() { return printing::documentLayout(QStringLiteral("teachers"), QStringLiteral("TadevAfc")); }

// The sex decides four places that must agree: "M" gives domnul, născut, fiul and al, anything
// else d-na/d-ra, născută, fiica and a. The eight leading spaces are part of the text and indent
// its first line.
QString adevCcdSentence(model::Tdm& dm)
{
    data::DataSet& s = dm.t_elevi;
    data::DataSet& d = dm.t_ccp_ccd;
    const bool man = isMan(dm);
    return QStringLiteral("        Prin prezenta, se adevereşte că ") + (man ? QStringLiteral("domnul ") : QStringLiteral("d-na/d-ra ")) +
           text(s, "nume elev") + QStringLiteral(", având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") +
           (man ? QStringLiteral("născut") : QStringLiteral("născută")) + QStringLiteral(" la data de ") +
           text(s, "data nastere") + QStringLiteral(", în localitatea ") + text(s, "loc nastere") +
           QStringLiteral(", judeţul ") + text(s, "jud nastere") + QStringLiteral(", ") +
           (man ? QStringLiteral("fiul") : QStringLiteral("fiica")) + QStringLiteral(" lui ") + text(s, "tata") +
           QStringLiteral(" şi ") + (man ? QStringLiteral("al ") : QStringLiteral("a ")) + text(s, "mama") +
           QStringLiteral(", a urmat, în perioada/perioadele ") + text(d, "perioada") +
           QStringLiteral(", programul/programele de formare continuă ") + text(d, "program") +
           QStringLiteral(", acreditat(e) de C.N.F.P., obţinând un nr. de ") + text(d, "nr_credite") +
           QStringLiteral(" credite.");
}

// Unlike the certificate's sentence this one leaves out the birthplace and the parents, and takes
// the decision's number, its date and the duration in hours from the t_afc_ccd row.
QString adevAfcSentence(model::Tdm& dm)
{
    data::DataSet& s = dm.t_elevi;
    data::DataSet& d = dm.t_afc_ccd;
    const bool man = isMan(dm);
    return QStringLiteral("        Prin prezenta, se adevereşte că ") + (man ? QStringLiteral("domnul ") : QStringLiteral("d-na/d-ra ")) +
           text(s, "nume elev") + QStringLiteral(", având C.N.P. ") + text(s, "cnp") + QStringLiteral(", ") +
           (man ? QStringLiteral("născut") : QStringLiteral("născută")) + QStringLiteral(" la data de ") +
           text(s, "data nastere") + QStringLiteral(", a urmat, în perioada ") + text(d, "perioada") +
           QStringLiteral(", programul de formare continuă ") + text(d, "program") +
           QStringLiteral(", acreditat prin ordinul nr. ") + text(d, "decizie") + QStringLiteral(", din ") +
           text(d, "data decizie") + QStringLiteral(", cu durata de ") + text(d, "durata") +
           QStringLiteral(" ore, obţinând un nr. de ") + text(d, "nr_credite") + QStringLiteral(" credite.");
}

printing::FillResult CreareAdevCcd(model::Tdm& dm, const QString& ourSchool)
{
    return fill(dm, TadevCcd(), ourSchool, adevCcdSentence(dm));
}

printing::FillResult CreareAdevAfc(model::Tdm& dm, const QString& ourSchool)
{
    return fill(dm, TadevAfc(), ourSchool, adevAfcSentence(dm));
}

}  // namespace vel::documents::teachers
