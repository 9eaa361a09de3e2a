/*
 * Writes a student's diploma data onto the layout of the pre-printed front by working from
 * constant tables rather than item by item. The tables say which caption goes where on stub and
 * body and which setting governs its size. The code composes the captions that are not plain
 * fields of a row, hands them with the tables to the shared filling code, and finishes with the
 * checks for missing data. The entry without arguments gathers the global data module, our school
 * and the fill context, then calls the overload that does the work.
 */
#include "R_licf.h"

#include <QFile>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/report/xmltemplate.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/missing_data.h"

namespace vel::documents::highschool {

using namespace printing;

namespace {

// Composed captions, by key.
constexpr const char* kHonorific = "onorific";
// Made from the sex alone, while the honorific also takes the student's "cas" flag.
constexpr const char* kEnding = "terminatie absolvent";
// This key and the next three are filled from one lookup, that of the school named in "sc abs". A
// key only ties a table entry to the caption given under the same constant in CreareLicf, so the
// two places must change together.
constexpr const char* kSchoolGraduated = "scoala absolvita";
constexpr const char* kLocality = "localitate scoala absolvita";
constexpr const char* kCounty = "judet scoala absolvita";
constexpr const char* kFiscalCode = "cif scoala absolvita";
// This key and the next two depend on the issuing school, which may differ from the school
// graduated.
constexpr const char* kIssuingSchool = "scoala emitenta";
constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";
constexpr const char* kIssueYear = "an eliberare";

// Positions in millimetres on the blank, measured on its stub (left) and body.
const Placement labels[] = {
    {"dl_s", 16, 63.5, "dl_d", 118.5, 66, composed(kHonorific)},
    {"abs_s", 21.5, 72, "abs_d", 130, 73, composed(kEnding)},
    {"al_s", 28.5, 78.5, "al_d", 138, 75, alwaysEmpty},
    {"an_s", 73.5, 72, "an_d", 200.5, 72.5, fieldOf("elevi", "An abs")},
    {"nume_s", 34, 63, "nume_d", 140, 65, fieldOf("elevi", "Nume elev"), inDiverse("l nume s"),
     inDiverse("lic_nume_d")},
    {"sc_abs_s", 12, 75.5, "sc_abs_d", 111, 79, composed(kSchoolGraduated), inDiverse("L sc abs s"),
     inDiverse("L sc abs d")},
    {"sc_abs_s1", 38, 122, "sc_abs_d1", 110, 122, composed(kIssuingSchool), inBis("Lic_sc_elib_s"),
     inBis("Lic_sc_elib_d")},
    {"loc1_s", 27, 92, "loc1_d", 140, 93, composed(kLocality), inBis("lic loc s"), inDiverse("lic loc d")},
    {"jud1_s", 20, 96, "jud1_d", 210, 93, composed(kCounty), inDiverse("Lic jud s"), inBis("Lic jud d")},
    {"filiera_s", 57, 96, "filiera_d", 124, 100, fieldOf("clase", "Filiera"), inDiverse("L fil s"),
     inDiverse("L fil d")},
    {"profil_s", 18, 100, "profil_d", 193, 100, fieldOf("clase", "Profil"), inDiverse("L pr s"),
     inDiverse("L pr d")},
    {"spec_s", 20, 108, "spec_d", 158, 107, fieldOf("clase", "Specializare"), inDiverse("L sp s"),
     inDiverse("L sp d")},
    {"dir_s", 18, 150.5, "dir_d", 129.5, 150.5, composed(kDirector), inBis("lic_dir_s"), inBis("lic_dir_d")},
    {"secr_s", 31, 156, "secr_d", 179, 157.5, composed(kSecretary)},
    {"nr_s", 11, 157, "nr_d", 112.5, 157.5, fieldOf("lic", "nr inreg")},
    {"an2_s", 41, 162.5, "an2_d", 141, 163, composed(kIssueYear)},
    {"luna_s", 53.5, 163.5, "luna_d", 157, 163, fieldOf("lic", "Luna elib")},
    {"zi_s", 74, 162.5, "zi_d", 188, 163, fieldOf("lic", "Zi elib")},
};

// The box number replaces %1, so the CNP's 13 characters go to c1s to c13s on the stub and c1d to
// c13d on the body. The check for a missing CNP asks for c1s by that name.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 21, 115.5, 4.75, true},
     {QStringLiteral("c%1d"), 13, 123, 114.5, 5, false},
     fieldOf("elevi", "Cnp")},
};

// Ten boxes a side, s1s to s10s and s1d to s10d, share one caption: the fiscal code of the school
// graduated, not of the issuing one.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 19.5, 86.5, 6.3, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 17.5,
      87.5, 0.12},
     {{QStringLiteral("s%1d"), 10, 122, 86, 7.6, false}, QStringLiteral("rod"), QStringLiteral("linia"), 119.5, 87.5,
      0.1},
     composed(kFiscalCode)},
};

// The school names, the fiscal code and the issue date are not required;
// the director's and secretary's lines follow the issuing school (withIssuer).
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"an_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"filiera_s", "Clase : FILIERA"},
    {"profil_s", "Clase : PROFIL"},
    {"spec_s", "Clase : SPECIALIZARE"},
    {"dir_s", "Scoala noastra : DIRECTOR"},
    {"secr_s", "Scoala noastra : SECRETAR"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

// One shared constant, handed out by reference through licFrontTable; the fill changes a copy when
// its checks must follow the issuing school.
const SideTable table{labels, boxes, fiscal, missing};

// The stub sits 1 mm higher than its setting says.
const SideSettings side{"Lf cotor", 1, "Lic f left", "Lic f top", "boldf lic", 19, 22};

using printing::fields::text;
using printing::fields::flag;

}  // namespace

// Returned by value, so each fill writes into a layout of its own.
report::Layout Tlicf()
{
    return documentLayout(QStringLiteral("highschool"), QStringLiteral("Tlicf"));
}

const SideTable& licFrontTable() { return table; }
const SideSettings& licFrontSettings() { return side; }

// Opens just the settings and school tables; the student, class and diploma rows are taken as they
// stand.
FillResult CreareLicf()
{
    // Has to come first, because everything below dereferences model::dm.
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // The settings and the schools are read whether or not a window has them open.
    for (data::Table* t : {&model::dm->t_diverse, &model::dm->t_diversebis, &model::dm->t_scoli})
        if (!t->active()) t->open();
    // The code "lic" selects the context for this document, and the diploma row passed with it
    // stands in when no form provides one.
    const LicFrontContext ctx = frontContext(QStringLiteral("lic"), model::dm->t_lic);
    return CreareLicf(*model::dm, scoala_noastra, ctx);
}

// Works only from its arguments and opens no table itself; the overload above does that before
// calling.
FillResult CreareLicf(model::Tdm& dm, const QString& ourSchool, const LicFrontContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    // fill refers to an object reached through front, so front must stay alive while captions are
    // placed, and the same front is finished at the end.
    SideFill front(dm.t_diverse, Tlicf(), side, settings);
    BlankFill& fill = front.fill();

    data::DataSet& student = dm.t_elevi;
    const QString sex = text(student, "Sex");
    // The school graduated is read from the diploma row, whereas the issuing school comes from the
    // context, which may hold a choice not yet posted.
    const School graduated = findSchool(text(dm.t_lic, "sc abs"), ourSchool, settings, &dm.t_scoli);
    // When this lookup finds nothing, the issuing school's text is still composed, from a School
    // that holds only the chosen name.
    const School issuing = findSchool(context.issuingSchool, ourSchool, settings, &dm.t_scoli);

    CaptionSource captions;
    // The row names "elevi", "clase" and "lic" are the ones fieldOf uses in the tables; renaming
    // one here means renaming it there too.
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &dm.t_clase)
        .row(QStringLiteral("lic"), &dm.t_lic)
        .text(kHonorific, honorific(sex, flag(student, "cas")))
        .text(kEnding, graduateEnding(sex))
        // Our school prints under the name the settings give it; another
        // under its row's; an unknown one not at all.
        .text(kSchoolGraduated, graduated.ours ? ourSchool : graduated.name)
        .text(kLocality, graduated.locality)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kIssuingSchool, schoolText(issuing.found ? issuing : School{.name = context.issuingSchool}, settings))
        .text(kDirector, issuing.director)
        .text(kSecretary, issuing.secretary)
        .text(kIssueYear, twoDigitYear(text(dm.t_lic, "An elib")));
    // Comes before finishFront, whose checks name items that this call fills, such as nume_s and
    // c1s.
    fill.place(table, captions, settings);

    // The checks are worked out for each fill because what is asked about the director and
    // secretary depends on the issuing school and on whether it was found.
    const std::vector<MissingCheck> checks = withIssuer(table.missing, context.issuingSchool, issuing);
    // Only the copy gets the adapted checks, so the next student's fill starts again from the
    // unchanged table.
    SideTable named = table;
    named.missing = checks;
    // The two print choices, "cnpdanu" from the student's row and the issue-date box from the
    // context, are handed over only here, when the CNP and the date have already been placed.
    return front.finishFront(named, side, settings, text(student, "cnpdanu"), context.printIssueDate);
}

}  // namespace vel::documents::highschool
