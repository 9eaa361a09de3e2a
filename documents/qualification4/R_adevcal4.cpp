/*
 * Fills the two level-4 attestations. The first is left entirely to the shared fill; the second
 * takes the shared frame and then gets its own paragraph and result lines here. Both start from
 * level4Attestations, so table, designs and options are given once. The class's route decides
 * which results are printed, and the student, row and class are read from the records current in
 * the data module.
 */
#include "R_adevcal4.h"

#include "cal4_print.h"
#include "datamodel/M_dm.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/fill.h"
#include "printing/missing_data.h"

namespace vel::qualification {

using printing::fields::flag;
using printing::fields::text;

report::Layout Tadevcal4_1() { return cal4Layout(QStringLiteral("Tadevcal4_1")); }
report::Layout Tadevcal4_2() { return cal4Layout(QStringLiteral("Tadevcal4_2")); }

// Holds the address of a table inside dm, so the description must not be kept longer than the data
// module.
AttestationLevel level4Attestations(model::Tdm& dm)
{
    return {&dm.t_cal4, &Tadevcal4_1, &Tadevcal4_2, true, 10, "cal4_calif_adev1"};
}

printing::FillResult CreareAdevCal4_1(model::Tdm& dm, const QString& ourSchool)
{
    return fillAttestation1(dm, level4Attestations(dm), ourSchool);
}

printing::FillResult CreareAdevCal4_2(model::Tdm& dm, const QString& ourSchool)
{
    const AttestationLevel level = level4Attestations(dm);
    printing::FillResult r = fillAttestation2Frame(dm, level, ourSchool);
    // A reference into r, so every text set through it leaves with the returned result.
    report::Layout& l = *r.layout;
    data::DataSet &student = dm.t_elevi, &row = dm.t_cal4, &cls = dm.t_clase;
    const printing::School g = schoolOfRow(dm, row, "cod scoala absolvita", ourSchool);
    const printing::School e = schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    l.at(QStringLiteral("text")).text =
        attestationStudentText(student) + QStringLiteral(", a absolvit învăţământul liceal, filiera ") + text(cls, "filiera") +
        QStringLiteral(", profilul ") + text(cls, "profil") + QStringLiteral(", specializarea ") +
        printing::tradeOf(student, dm.t_meserii2).name + QStringLiteral(", la ") + g.name +
        QStringLiteral(", promoţia ") + text(student, "an abs") + QStringLiteral(", din localitatea ") + g.locality +
        QStringLiteral(", judeţul ") + g.county + QStringLiteral(" şi a promovat examenul din sesiunea ") +
        text(row, "sesiune examen") + QLatin1Char(' ') + text(row, "an examen") + QStringLiteral(", susţinut la ") +
        e.name + QStringLiteral(", din localitatea ") + e.locality + QStringLiteral(", judeţul ") + e.county +
        QStringLiteral(", cu următoarele rezultate:");

    // A test without a name gets no heading, which avoids a line that starts with a lone colon.
    auto start = [&](const char* nameField) {
        const QString name = text(row, nameField);
        return name.isEmpty() ? QString() : name + QStringLiteral(": ");
    };
    QString p1, p2, m;
    // Only the first test is printed for this route. With "BINE" and 80 the line reads "BINE / 80
    // PUNCTE" after the test's name; if one of the two is empty, the other stands alone without
    // the slash.
    if (cal4Route(cls) == Cal4Route::Technological) {
        const QString qualifier = text(row, "cal1"), points = text(row, "puncte1");
        const QString pts = points.isEmpty() ? QString() : points + QStringLiteral(" PUNCTE");
        p1 = start("nume proba1") +
             (qualifier.isEmpty() ? pts : pts.isEmpty() ? qualifier : qualifier + QStringLiteral(" / ") + pts);
        // The final result is joined by a space instead: "Rezultat final: BINE 85 PUNCTE". With
        // both fields empty, just the heading remains.
        const QString result = text(row, "media cal"), finalPoints = text(row, "puncte_media");
        m = QStringLiteral("Rezultat final: ") + (result.isEmpty() ? QString() : result + QLatin1Char(' ')) +
            (finalPoints.isEmpty() ? QString() : finalPoints + QStringLiteral(" PUNCTE"));
    } else {
        // Any class that is not technological prints the vocational results.
        p1 = start("nume proba1") + cal4MarkText(cal4Mark(row, "nota proba1"));
        p2 = start("nume proba2") + cal4MarkText(cal4Mark(row, "nota proba2"));
        m = QStringLiteral("Media generală: ") + cal4MarkText(cal4Mark(row, "media"));
        printing::MissingFields missing;
        requireCal4Marks(missing, row, true);
        r.missing = missing.text();
    }
    // All four lines are assigned on either route, so none keeps the design's own text; p2 is
    // blank for a technological class and p3 for both.
    l.at(QStringLiteral("p1")).text = p1;
    l.at(QStringLiteral("p2")).text = p2;
    l.at(QStringLiteral("p3")).text = QString();
    l.at(QStringLiteral("m")).text = m;
    return r;
}

}  // namespace vel::qualification
