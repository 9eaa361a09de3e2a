/*
 * Fills the two level-3 attestations through the fills shared by the family, to which
 * level3Attestations() gives the level's row and layouts. The first is left wholly to the shared
 * fill. The second takes only its frame from there, then writes its paragraph, three test lines
 * and a final line here.
 */
#include "R_adevcal3.h"

#include "datamodel/M_dm.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/fill.h"
#include "printing/text_helpers.h"
#include "printing/text_rules.h"

namespace vel::qualification {

using printing::fields::flag;
using printing::fields::text;

report::Layout Tadevcal3_1() { return cal3Layout(QStringLiteral("Tadevcal3_1")); }
report::Layout Tadevcal3_2() { return cal3Layout(QStringLiteral("Tadevcal3_2")); }

AttestationLevel level3Attestations(model::Tdm& dm)
{
    return {&dm.t_cal3, &Tadevcal3_1, &Tadevcal3_2, false, 9, "cal3_calif_adev1"};
}

QString cal3AttestationMark(data::DataSet& row, const char* field)
{
    // The checks run left to right, so no field is looked up on a closed or empty dataset. A null
    // mark is worded as 0; the second attestation reports such marks through
    // unsetAttestationMarks().
    const bool has = row.active() && !row.isEmpty() && !row.fieldByName(QString::fromUtf8(field)).isNull();
    const double v = has ? row.fieldByName(QString::fromUtf8(field)).asFloat() : 0.0;
    return printing::NotaInLitere(printing::Mark::fromDouble(v), printing::MarkWording::WholeInFigures);
}

printing::FillResult CreareAdevCal3_1(model::Tdm& dm, const QString& ourSchool)
{
    return fillAttestation1(dm, level3Attestations(dm), ourSchool);
}

printing::FillResult CreareAdevCal3_2(model::Tdm& dm, const QString& ourSchool)
{
    const AttestationLevel level = level3Attestations(dm);
    printing::FillResult r = fillAttestation2Frame(dm, level, ourSchool);
    report::Layout& l = *r.layout;
    data::DataSet &student = dm.t_elevi, &row = dm.t_cal3;
    const printing::School g = schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    const printing::School e = schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    const QString year = text(student, "an abs");
    l.at(QStringLiteral("text")).text =
        attestationStudentText(student) + QStringLiteral(", a absolvit învăţământul profesional la ") + g.name +
        QStringLiteral(" (şcoala absolvită), promoţia ") + year + QStringLiteral(", din localitatea ") + g.locality +
        QStringLiteral(", judeţul ") + g.county + QStringLiteral(", a promovat examenul din sesiunea ") +
        text(row, "sesiune examen") + QLatin1Char(' ') + text(row, "an examen") + QStringLiteral(", susţinut la ") +
        e.name + QStringLiteral(" (şcoala de examen), promoţia ") + year + QStringLiteral(", din localitatea ") +
        e.locality + QStringLiteral(", judeţul ") + e.county + QStringLiteral(", cu următoarele rezultate:");

    // This one switch chooses between marks and qualifiers for all three test lines and for the
    // final line.
    const bool marks = flag(dm.t_diversebis, "cal3 nota1");
    const QString dash = QStringLiteral("  –  ");
    // A test without a name leaves its line empty, even if it has a result. For k = 3 the item is
    // "p3" and the result comes from "nota proba3" or from "cal3", which here is the third test's
    // qualifier and not the level.
    for (int k = 1; k <= 3; ++k) {
        const QByteArray n = QByteArray::number(k);
        const QString name = text(row, ("nume proba" + n).constData());
        QString line;
        if (!name.isEmpty())
            line = name + dash +
                   (marks ? cal3AttestationMark(row, ("nota proba" + n).constData()) : text(row, ("cal" + n).constData()));
        l.at(QStringLiteral("p%1").arg(k)).text = line;
    }
    l.at(QStringLiteral("m")).text = marks ? QStringLiteral("Media generală") + dash + cal3AttestationMark(row, "media")
                                           : QStringLiteral("Rezultatul examenului") + dash + text(row, "media cal");
    // With marks printed, this list replaces the one that came with the frame; with qualifiers,
    // the frame's own list stands.
    if (marks) r.missing = unsetAttestationMarks(row, 3);
    return r;
}

}  // namespace vel::qualification
