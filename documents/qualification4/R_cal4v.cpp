/*
 * Writes the back of the certificate, where the class's route decides which results print and
 * which strike lines cross the unused places. CreareCal4v first empties the labels whose content
 * depends on the route or that never print, then places what both routes share, then the results
 * of the one route found. The strike lines are placed and switched from the same route and from
 * the points of the first two tests. Page margins and the missing-data checks come last, when the
 * labels and lines are in place. A class without a route gets the shared data, all strike lines
 * and a line in the missing list.
 */
#include "R_cal4v.h"

#include "cal4_print.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"

namespace vel::qualification {

using namespace printing;
using printing::fields::text;

namespace {

// Composed captions, by key.
constexpr const char* kSchool = "scoala examen";
constexpr const char* kLocality = "localitate scoala examen";
constexpr const char* kCounty = "judet scoala examen";
constexpr const char* kYear = "an examen";
constexpr const char* kPresident = "presedinte";
constexpr const char* kSecretary = "secretar";
constexpr const char* kResult1 = "rezultat proba1";
constexpr const char* kResult2 = "rezultat proba2";
constexpr const char* kResult3 = "rezultat proba3";
// The third test needs three texts: the body prints qualifier and points together in nota3_s,
// while the stub splits them between nota3_d and nota31_d.
constexpr const char* kResult3Qualifier = "calificativ proba3";
constexpr const char* kResult3Points = "puncte proba3";
constexpr const char* kFinal = "rezultat final";

const SizeSetting testS = inBis("cal4 probe s"), testD = inBis("cal4 probe d");
const SizeSetting resultS = inBis("cal4 v note s"), resultD = inBis("cal4 v note d");

// The stub of the back is its right part: each row names the _d label
// first, so that the stub offset lifts it.
const Placement labels[] = {
    {"sc_ex_d", 214, 30, "sc_ex_s", 37, 28.5, composed(kSchool), inBis("cal4 sc ex d v"), inBis("cal4 sc ex s v")},
    {"loc_d", 212, 33, "loc_s", 40, 32.5, composed(kLocality), inBis("cal4 v loc d"), inBis("cal4 v loc s")},
    {"jud_d", 195, 36.5, "jud_s", 108, 32, composed(kCounty), inBis("cal4 v jud d"), inBis("cal4 v jud s")},
    {"sesiune_d", 227, 36.5, "sesiune_s", 32, 36, fieldOf("cal4", "Sesiune examen"), inBis("cal4 v ses d"),
     inBis("cal4 v ses s")},
    {"an_d", 257, 36.5, "an_s", 74, 36, composed(kYear)},  // 8 and 11 points, as designed
    {"pres_d", 205, 118, "pres_s", 26, 123, composed(kPresident), inBis("cal4v pres d"), inBis("cal4v pres s")},
    {"secr_d", 235, 125, "secr_s", 106, 127, composed(kSecretary), inBis("cal4v secr d"), inBis("cal4v secr s")},
    {"disc1_d", 197, 55.5, "disc1_s", 17, 54, fieldOf("cal4", "Nume proba1"), testD, testS},
    {"disc2_d", 197, 59.5, "disc2_s", 17, 59, fieldOf("cal4", "Nume proba2"), testD, testS},
};

// The results of each route; the vocational average sits a little lower
// on the stub when it is ten or absent.
const Placement technological[] = {
    {"nota1_d", 241, 54, "nota1_s", 131, 54, composed(kResult1), resultD, resultS},
    {"nota2_d", 241, 60, "nota2_s", 131, 59, composed(kResult2), resultD, resultS},
    {"nota3_d", 241, 64, "nota3_s", 131, 64.5, composed(kResult3Qualifier), resultD, resultS, true, 0,
     composed(kResult3)},
    {"nota31_d", 241, 66, nullptr, 0, 0, composed(kResult3Points), resultD},
    {"media_d", 241, 69.5, "media_s", 131, 69, composed(kFinal), resultD, resultS},
};
const Placement vocational[] = {
    {"nota1_d", 241, 55.5, "nota1_s", 131, 54, composed(kResult1), resultD, resultS},
    {"nota2_d", 241, 60, "nota2_s", 131, 59, composed(kResult2), resultD, resultS},
};
// Two alternatives for the same pair of labels, of which a fill places one. They are chosen by
// index, so their order matters: 0 is the ordinary average, 1 is ten or none.
const Placement vocationalAverage[] = {
    {"media_d", 241, 69, "media_s", 131, 68.5, composed(kFinal), resultD, resultS},
    {"media_d", 241, 70, "media_s", 131, 68.5, composed(kFinal), resultD, resultS},  // ten or none
};
// What a route does not print: its result labels stay empty.
const char* const resultLabels[] = {"nota1_s", "nota1_d", "nota2_s",  "nota2_d", "nota3_s",
                                    "nota3_d", "nota31_d", "media_s", "media_d"};

// Never printed on this side, whatever the row holds.
const char* const neverPrinted[] = {"disc3_s", "disc3_d", "nota11_d", "nota21_d", "media1_s", "media1_d",
                                   "spec1_s", "spec2_s", "spec1_d",  "spec2_d",  "profil_s", "profil_d",
                                   "nr_s",    "nr_d",    "an1_s",    "an1_d",    "luna_s",   "luna_d",
                                   "zi_s",    "zi_d"};
constexpr int kCompetenceRows = 40;

// Only the president is checked through a label. The route and the vocational marks are checked
// separately at the end of the fill, since they depend on the class.
const MissingCheck missing[] = {{"pres_s", "PRESEDINTE COMISIE"}};

// Holds only what prints on either route; the results have tables of their own and are placed
// later.
const SideTable table{labels, {}, {}, missing};
const SideSettings side{"cal4 v cotor", 0, "cal4 v left", "cal4 v top", "bold cal4", 22, 30};

// The strike lines, at their millimetres on the sheet, not scaled; the
// stub's (the _d lines) go up with the stub offset like the labels they
// strike, and the page margins move them all. Each starts at
// its first place; a route may move it and decide whether it prints.
enum class Strike { Shown, Hidden, WithoutPoints1, WithoutPoints2 };
// left and top serve the vocational route and a class without one; techLeft and techTop serve the
// technological route.
struct StrikeLine {
    const char* name;
    double left, top;
    double techLeft, techTop;
    Strike tech, voca;
};
// On the technological route linia2 moves up from 66 to 61 mm, to the second test, and linia4 from
// 61 to 57 mm, to the first. Each then prints only if its test has no points.
const StrikeLine strikeLines[] = {
    {"linia1_s", 20, 66, 20, 66, Strike::Shown, Strike::Shown},
    {"linia2_s", 135, 66, 135, 61, Strike::WithoutPoints2, Strike::Shown},
    {"linia3_s", 20, 61, 20, 61, Strike::Hidden, Strike::Hidden},
    {"linia4_s", 135, 61, 135, 57, Strike::WithoutPoints1, Strike::Hidden},
    {"linia1_d", 196, 66, 196, 66, Strike::Shown, Strike::Shown},
    {"linia2_d", 243, 66, 243, 61, Strike::WithoutPoints2, Strike::Shown},
    {"linia3_d", 196, 61, 196, 61, Strike::Hidden, Strike::Hidden},
    {"linia4_d", 243, 61, 243, 57, Strike::WithoutPoints1, Strike::Hidden},
};

// Empty points give an empty text and not a lone " PUNCTE"; "45" gives "45 PUNCTE".
QString withPoints(const QString& points)
{
    return points.isEmpty() ? QString() : points + QStringLiteral(" PUNCTE");
}

}  // namespace

report::Layout Tcal4v() { return cal4Layout(QStringLiteral("Tcal4v")); }
const SideTable& cal4BackTable() { return table; }
const SideSettings& cal4BackSettings() { return side; }

QString cal4RouteMissingLine() { return QStringLiteral("Clase : TIP EXAMEN (TEHNOLOGIC / VOCATIONAL)"); }

FillResult CreareCal4v() { return onDataModule(&CreareCal4v); }

FillResult CreareCal4v(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tcal4v(), side, settings);
    BlankFill& fill = back.fill();
    report::Layout& layout = back.layout();

    data::DataSet& row = dm.t_cal4;
    const School exam = schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    const Commission commission = commissionOf(row, dm.t_comisii);
    // The route is read once, so the results, the strike lines and the missing list cannot
    // disagree about it.
    const Cal4Route route = cal4Route(dm.t_clase);

    for (int k = 1; k <= kCompetenceRows; ++k) fill.write(QStringLiteral("QRLabel%1").arg(k), QString());
    for (const char* name : neverPrinted) fill.write(QString::fromUtf8(name), QString());
    // This must come before a route's placement, which writes back only its own labels. On the
    // vocational route nota3 and nota31 therefore stay empty; emptying them later would wipe the
    // results.
    for (const char* name : resultLabels) fill.write(QString::fromUtf8(name), QString());

    // The source is filled in two steps: the shared texts here, the results in the branch of the
    // route. The shared table uses no result key, so it can be placed before they exist.
    CaptionSource captions;
    captions.row(QStringLiteral("cal4"), &row)
        .text(kSchool, exam.name)
        .text(kLocality, exam.locality)
        .text(kCounty, exam.county)
        .text(kYear, twoDigitYear(text(row, "An examen")))
        .text(kPresident, commission.president)
        .text(kSecretary, commission.secretary);
    fill.place(table, captions, settings);

    // Read outside the branch because the strike lines below need them as well.
    const QString points1 = text(row, "puncte1"), points2 = text(row, "puncte2");
    if (route == Cal4Route::Technological) {
        // The third test's points print in brackets after its qualifier; a
        // test without points prints no empty brackets.
        const QString p3 = text(row, "puncte3");
        // The leading blank separates the brackets from the qualifier in the joined text:
        // qualifier "BINE" and points "35" give "BINE (35 PUNCTE)".
        const QString points3 = p3.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + p3 + QStringLiteral(" PUNCTE)");
        const QString qualifier3 = text(row, "cal3");
        captions.text(kResult1, withPoints(points1))
            .text(kResult2, withPoints(points2))
            .text(kResult3, qualifier3 + points3)
            .text(kResult3Qualifier, qualifier3)
            .text(kResult3Points, points3)
            .text(kFinal, text(row, "Media cal"));
        // Only placements are passed, so the shared labels and checks are not run a second time.
        fill.place(SideTable{technological, {}, {}, {}}, captions, settings);
    } else if (route == Cal4Route::Vocational) {
        // Kept optional so that an average never entered stays distinct from a stored 0: only the
        // latter prints in words.
        const std::optional<Mark> average = cal4Mark(row, "media");
        // The last text joins the result and the average, as in "ADMIS / 7,25 (şapte 25%)".
        captions.text(kResult1, cal4MarkText(cal4Mark(row, "Nota proba1")))
            .text(kResult2, cal4MarkText(cal4Mark(row, "Nota proba2")))
            .text(kFinal, cal4ResultWithAverage(text(row, "Media cal"), average));
        fill.place(SideTable{vocational, {}, {}, {}}, captions, settings);
        // Compared in whole hundredths: 9,99 is 999 and takes the ordinary place, 10 is 1000 and
        // takes the lower one on the stub.
        const bool ten = average && average->hundredths() >= 1000;
        fill.place(SideTable{std::span(&vocationalAverage[!average || ten ? 1 : 0], 1), {}, {}, {}}, captions,
                   settings);
    }

    for (const StrikeLine& l : strikeLines) {
        const QString name = QString::fromUtf8(l.name);
        const bool tech = route == Cal4Route::Technological;
        // On this side the ending _d marks the stub, the reverse of the front, and tells placeBar
        // to apply the stub offset.
        fill.placeBar(name, tech ? l.techLeft : l.left, tech ? l.techTop : l.top, name.endsWith(QLatin1String("_d")));
        // Without a route every line counts as shown, at its first place.
        const Strike rule = tech ? l.tech : route == Cal4Route::Vocational ? l.voca : Strike::Shown;
        // For a technological class with points for the first test only, linia1 and linia2 print
        // while linia3 and linia4 stay off, on both parts.
        fill.setEnabled(name, rule == Strike::Shown || (rule == Strike::WithoutPoints1 && points1.isEmpty()) ||
                                  (rule == Strike::WithoutPoints2 && points2.isEmpty()));
    }

    // Runs after the last placement, so that the margins reach every label and line.
    fill.pageOffset(side, settings);
    fill.missing().requireAll(layout, table.missing);
    if (route == Cal4Route::None) fill.missing().add(cal4RouteMissingLine());
    // The vocational tests' marks print in figures and words: one left unset
    // would print "0,00 (zero 00%)". An unset average prints no words.
    if (route == Cal4Route::Vocational) requireCal4Marks(fill.missing(), row, false);
    return back.finish();
}

}  // namespace vel::qualification
