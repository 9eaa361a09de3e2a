#include "R_cal3v.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/template_memos.h"

namespace vel::qualification {

using namespace printing;
using printing::fields::text;

namespace {

// Composed captions, by key.
constexpr const char* kSchool = "scoala examen";
constexpr const char* kLocality = "localitate scoala examen";
constexpr const char* kCounty = "judet scoala examen";
constexpr const char* kYear = "an examen";
constexpr const char* kResult[] = {"rezultat proba1", "rezultat proba2", "rezultat proba3"};
constexpr const char* kFinal = "rezultat final";
constexpr const char* kPresident = "presedinte";
constexpr const char* kSecretary = "secretar";

const SizeSetting testS = inDiverse("cal3 probe s"), testD = inDiverse("cal3 probe d");
const SizeSetting resultS = inBis("cal3 v note s"), resultD = inBis("cal3 v note d");

// The stub of the back is its right part: each row names the _d label
// first, so that the stub offset lifts it.
const Placement labels[] = {
    {"sc_ex_d", 214, 30.5, "sc_ex_s", 37, 29.5, composed(kSchool), inDiverse("cal3 sc ex d v"),
     inDiverse("cal3 sc ex s v")},
    {"loc_d", 213, 33, "loc_s", 40, 33.5, composed(kLocality), inBis("cal3 v loc d"), inBis("cal3 v loc s")},
    {"jud_d", 197, 36.5, "jud_s", 108, 33.5, composed(kCounty), inBis("cal3 v jud d"), inBis("cal3 v jud s")},
    {"sesiune_d", 226.5, 36.5, "sesiune_s", 31, 37.5, fieldOf("cal3", "Sesiune examen"), inBis("cal3 v ses d"),
     inBis("cal3 v ses s")},
    {"an_d", 257.5, 37, "an_s", 74, 37.5, composed(kYear)},  // 7 and 11 points, as designed
    {"pres_d", 205, 122, "pres_s", 26, 124, composed(kPresident), inBis("cal3v pres d"), inBis("cal3v pres s")},
    {"secr_d", 233, 128, "secr_s", 74, 129, composed(kSecretary), inBis("cal3v secr d"), inBis("cal3v secr s")},
    {"nota1_d", 241, 55.5, "nota1_s", 131.5, 56, composed(kResult[0]), resultD, resultS},
    {"nota2_d", 241, 60.5, "nota2_s", 132, 61, composed(kResult[1]), resultD, resultS},
    {"nota3_d", 241, 65.5, "nota3_s", 132, 66, composed(kResult[2]), resultD, resultS},
    {"media_d", 241, 71, "media_s", 131, 70.5, composed(kFinal), resultD, resultS},
    {"disc1_d", 198, 55.5, "disc1_s", 17, 55.5, fieldOf("cal3", "Nume proba1"), testD, testS},
    {"disc2_d", 198, 60.5, "disc2_s", 17, 60.5, fieldOf("cal3", "Nume proba2"), testD, testS},
    {"disc3_d", 198, 65.5, "disc3_s", 17, 65.5, fieldOf("cal3", "Nume proba3"), testD, testS},
};

const MissingCheck missing[] = {{"pres_s", "PRESEDINTE COMISIE"}};

const SideTable table{labels, {}, {}, missing};
const SideSettings side{"cal3 v cotor", 0, "cal3 v left", "cal3 v top", "bold cal3", 22, 31.5};

// Which empty cell a strike line goes through.
enum class Empty { Name2, Points2, Name3, Points3 };

// At their millimetres on the sheet, not scaled; the stub's (the _d lines)
// go up with the stub offset like the labels they strike. Test one has none.
struct StrikeLine {
    const char* name;
    double left, top;
    Empty when;
};
const StrikeLine strikeLines[] = {
    {"linia3_s", 20, 63, Empty::Name2},    {"linia4_s", 135, 63, Empty::Points2},
    {"linia1_s", 20, 68, Empty::Name3},    {"linia2_s", 135, 68, Empty::Points3},
    {"linia3_d", 196, 62.5, Empty::Name2}, {"linia4_d", 243, 62.5, Empty::Points2},
    {"linia1_d", 196, 67.5, Empty::Name3}, {"linia2_d", 243, 67.5, Empty::Points3},
};

}  // namespace

report::Layout Tcal3v() { return cal3Layout(QStringLiteral("Tcal3v")); }
const SideTable& cal3BackTable() { return table; }
const SideSettings& cal3BackSettings() { return side; }

QString cal3Result(const QString& qualifier, const QString& points)
{
    return points.isEmpty() ? qualifier : qualifier + QStringLiteral(" / ") + points + QStringLiteral(" puncte");
}

FillResult CreareCal3v() { return onDataModule(&CreareCal3v); }

FillResult CreareCal3v(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tcal3v(), side, settings);
    BlankFill& fill = back.fill();
    report::Layout& layout = back.layout();

    data::DataSet& row = dm.t_cal3;
    const School exam = schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    const Commission commission = commissionOf(row, dm.t_comisii);

    CaptionSource captions;
    captions.row(QStringLiteral("cal3"), &row)
        .text(kSchool, exam.name)
        .text(kLocality, exam.locality)
        .text(kCounty, exam.county)
        .text(kYear, twoDigitYear(text(row, "An examen")))
        .text(kFinal, cal3Result(text(row, "Media cal"), text(row, "puncte_media")))
        .text(kPresident, commission.president)
        .text(kSecretary, commission.secretary);
    for (int k = 0; k < 3; ++k) {
        const QByteArray n = QByteArray::number(k + 1);
        captions.text(kResult[k], cal3Result(text(row, ("cal" + n).constData()), text(row, ("puncte" + n).constData())));
    }
    fill.place(table, captions, settings);
    // A qualifier with its points ("FOARTE BINE / 85 puncte") and a national
    // college's name on the stub are longer than their cells at the set
    // sizes: they take the size at which they print whole, rather than lose
    // their points or run over the locality under them.
    printing::TemplateMemos memos(layout);
    for (const char* name : {"sc_ex_d", "nota1_s", "nota1_d", "nota2_s", "nota2_d", "nota3_s", "nota3_d", "media_s",
                             "media_d"})
        memos.fit(QString::fromLatin1(name), 6);

    const bool empty[] = {text(row, "Nume proba2").isEmpty(), text(row, "puncte2").isEmpty(),
                          text(row, "Nume proba3").isEmpty(), text(row, "puncte3").isEmpty()};
    for (const StrikeLine& l : strikeLines) {
        fill.placeBar(QString::fromUtf8(l.name), l.left, l.top, QByteArray(l.name).endsWith("_d"));
        fill.setEnabled(QString::fromUtf8(l.name), empty[int(l.when)]);
    }

    fill.pageOffset(side, settings);
    fill.missing().requireAll(layout, table.missing);
    return back.finish();
}

}  // namespace vel::qualification
