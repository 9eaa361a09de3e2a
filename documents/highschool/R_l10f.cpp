#include "R_l10f.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/fill.h"
#include "printing/missing_data.h"

namespace vel::documents::highschool {

using namespace printing;

namespace {

// Composed captions, by key.
constexpr const char* kHonorific = "onorific";
constexpr const char* kName1 = "nume rand 1";
constexpr const char* kName2 = "nume rand 2";
constexpr const char* kLocality = "localitate scoala absolvita";
constexpr const char* kLocality1 = "localitate loc 1";
constexpr const char* kLocality2 = "localitate loc 2";
constexpr const char* kCounty = "judet scoala absolvita";
constexpr const char* kFiscalCode = "cif scoala absolvita";
constexpr const char* kIssuingSchool = "scoala emitenta";
constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";
constexpr const char* kIssueYear = "an eliberare";

// Positions in millimetres on the blank, measured on its stub (left) and body.
const Placement labels[] = {
    {"dl_s", 17.5, 66.5, "dl_d", 122, 64.5, composed(kHonorific)},
    // The name: over two lines on the stub (one size for both), whole on the
    // body, there 4.8 mm right of the blank's 139: "omnişoarei" before it
    // reaches 139 + 3.7 mm at its 12 points.
    {"nume1_s", 35, 65.5, "nume_d", 143.8, 62.5, composed(kName1), inDiverse("l10 nume s"), inDiverse("l10 nume d"),
     true, 0, fieldOf("elevi", "Nume elev")},
    {"nume2_s", 8, 70, nullptr, 0, 0, composed(kName2), inDiverse("l10 nume s")},
    {"an1_s", 71, 74.5, "an1_d", 198, 70.5, fieldOf("elevi", "An abs")},
    // The school graduated as the row stores it, known or not.
    {"sc_abs_s", 14.5, 79, "sc_abs_d", 110, 77, fieldOf("l10", "sc abs"), inDiverse("L10 sc abs s"),
     inDiverse("L10 sc abs d")},
    {"sc_abs_s1", 31, 124, "sc_abs_d1", 113, 126, composed(kIssuingSchool), inBis("L10_sc_elib_s"),
     inBis("L10_sc_elib_d")},
    // The locality: whole on the stub, over two places on the body (one size for both).
    {"loc1_s", 29, 95, "loc1_d", 224, 83.5, composed(kLocality), inBis("l10 loc s"), inBis("l10 loc d"), true, 0,
     composed(kLocality1)},
    {nullptr, 0, 0, "loc2_d", 112, 90.5, composed(kLocality2), designSize, inBis("l10 loc d")},
    {"jud1_s", 33, 99, "jud1_d", 186, 90.5, composed(kCounty), inDiverse("L10 jud s"), inBis("L10 jud d")},
    {"filiera_s", 34, 103.5, "filiera_d", 120, 97, fieldOf("clase", "Filiera"), inDiverse("L10 fil s"),
     inDiverse("L10 fil d")},
    {"profil_s", 21, 107.5, "profil_d", 130, 104, fieldOf("clase", "Profil"), inDiverse("L10 pr s"),
     inDiverse("L10 pr d")},
    {"spec_s", 62, 110, "spec_d", 188, 110.5, fieldOf("clase", "Specializare"), inDiverse("L10 sp s"),
     inDiverse("L10 sp d")},
    {"dir_s", 22, 151, "dir_d", 129, 156.5, composed(kDirector), inDiverse("L10 dir s"), inDiverse("L10 dir d")},
    {"secr_s", 17, 161, "secr_d", 138, 162, composed(kSecretary), inBis("L10 secr s"), inBis("L10 secr d")},
    {"nr_s", 15, 163.5, "nr_d", 115, 161.5, fieldOf("l10", "nr inreg")},
    {"an2_s", 40, 169, "an2_d", 149.5, 167.5, composed(kIssueYear)},
    {"luna_s", 52, 169.5, "luna_d", 164, 167.5, fieldOf("l10", "Luna elib")},
    {"zi_s", 73, 169, "zi_d", 191, 167.5, fieldOf("l10", "Zi elib")},
};

// The blank's CNP row on the stub has wider gaps before boxes 10 and 12.
constexpr unsigned kStubCnpNudged = (1u << 9) | (1u << 11);

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 23, 118, 4.63, true, kStubCnpNudged, 0.5},
     {QStringLiteral("c%1d"), 13, 126.5, 118.5, 4.93, false},
     fieldOf("elevi", "Cnp")},
};

const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 21.5, 89, 6.2, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 19.5,
      91, 0.12},
     {{QStringLiteral("s%1d"), 10, 126, 84.5, 7.55, false}, QStringLiteral("rod"), QStringLiteral("linia"), 123.5, 87,
      0.1},
     composed(kFiscalCode)},
};

// The director's and secretary's lines follow the issuing school
// (withIssuer); the fiscal code is asked for by its last box.
const MissingCheck missing[] = {
    {"nume1_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"s10s", "Scoli : CIF"},
    {"an1_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"filiera_s", "Clase : FILIERA"},
    {"profil_s", "Clase : PROFIL"},
    {"spec_s", "Clase : SPECIALIZARE"},
    {"dir_s", "Scoala noastra : DIRECTOR"},
    {"secr_s", "Scoala noastra : SECRETAR"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};

const SideSettings side{"L10 f cotor", 0, "l10 f left", "l10 f top", "boldf l10", 17.5, 17.5};

using printing::fields::text;
using printing::fields::flag;

TwoLines splitAt(const QString& s, int limit)
{
    const int p = TmainTextSplit::Pozitia(s, limit);
    if (p >= s.size()) return {s, {}};
    // The blank at the split belongs to neither line.
    return {s.left(p), s.mid(p + 1)};
}

}  // namespace

report::Layout Tl10f() { return documentLayout(QStringLiteral("highschool"), QStringLiteral("Tl10f")); }

const SideTable& l10FrontTable() { return table; }
const SideSettings& l10FrontSettings() { return side; }

TwoLines stubNameLines(const QString& name) { return splitAt(name, 15); }

TwoLines bodyLocalityPlaces(const QString& locality)
{
    // The blank has room for this one on its second place only; both
    // spellings of Ş occur in the data.
    QString folded = locality;
    folded.replace(QChar(0x0218), QChar(0x015E));
    if (folded == QStringLiteral("TÂRGU MUREŞ")) return {{}, locality};
    return splitAt(locality, 10);
}

FillResult CreareL10f()
{
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // The settings and the schools are read whether or not a window has them open.
    for (data::Table* t : {&model::dm->t_diverse, &model::dm->t_diversebis, &model::dm->t_scoli})
        if (!t->active()) t->open();
    const L10FrontContext ctx = frontContext(QStringLiteral("l10"), model::dm->t_l10);
    return CreareL10f(*model::dm, scoala_noastra, ctx);
}

FillResult CreareL10f(model::Tdm& dm, const QString& ourSchool, const L10FrontContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tl10f(), side, settings);
    BlankFill& fill = front.fill();

    data::DataSet& student = dm.t_elevi;
    const School graduated = findSchool(text(dm.t_l10, "sc abs"), ourSchool, settings, &dm.t_scoli);
    const School issuing = findSchool(context.issuingSchool, ourSchool, settings, &dm.t_scoli);
    const TwoLines name = stubNameLines(text(student, "Nume elev"));
    const TwoLines places = bodyLocalityPlaces(graduated.locality);

    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &dm.t_clase)
        .row(QStringLiteral("l10"), &dm.t_l10)
        .text(kHonorific, honorific(text(student, "Sex"), flag(student, "cas")))
        .text(kName1, name.first)
        .text(kName2, name.second)
        .text(kLocality, graduated.locality)
        .text(kLocality1, places.first)
        .text(kLocality2, places.second)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kIssuingSchool, schoolText(issuing.found ? issuing : School{.name = context.issuingSchool}, settings))
        .text(kDirector, issuing.director)
        .text(kSecretary, issuing.secretary)
        .text(kIssueYear, twoDigitYear(text(dm.t_l10, "An elib")));
    fill.place(table, captions, settings);

    const std::vector<MissingCheck> checks = withIssuer(table.missing, context.issuingSchool, issuing);
    SideTable named = table;
    named.missing = checks;
    return front.finishFront(named, side, settings, text(student, "cnpdanu"), context.printIssueDate);
}

}  // namespace vel::documents::highschool
