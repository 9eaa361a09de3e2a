#include "R_gimf.h"

#include "F_tu.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"
#include "printing/fill.h"
#include "printing/missing_data.h"

namespace vel::admission {

using namespace printing;

namespace {

// Composed captions, by key.
constexpr const char* kHonorific = "onorific";
constexpr const char* kEnding = "terminatie absolvent";
constexpr const char* kSchoolGraduated = "scoala absolvita";
constexpr const char* kLocality = "localitate scoala absolvita";
constexpr const char* kCounty = "judet scoala absolvita";
constexpr const char* kFiscalCode = "cif scoala absolvita";
constexpr const char* kIssuing = "scoala emitenta";
constexpr const char* kIssuing1 = "scoala emitenta rand 1";
constexpr const char* kIssuing2 = "scoala emitenta rand 2";
constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";
constexpr const char* kIssueYear = "an eliberare";

// Positions in millimetres on the blank, measured on its stub (left) and body.
const Placement labels[] = {
    {"dl_s", 15.5, 67.5, "dl_d", 118, 66, composed(kHonorific)},
    {"abs_s", 23, 76.5, "abs_d", 129, 73.5, composed(kEnding)},
    {"an_s", 74, 76, "an_d", 207, 73, fieldOf("gim", "An_abs")},
    {"nume_s", 35.5, 67.5, "nume_d", 139, 65.5, fieldOf("elevi", "Nume elev"), inBis("gim nume s"),
     inBis("gim nume d")},
    {"sc_abs_s", 10, 80, "sc_abs_d", 109, 79, composed(kSchoolGraduated), inBis("gim sc abs s"),
     inBis("gim sc abs d")},
    // The issuing school: over two lines on the stub (one size for both), whole on the body.
    {"sc_elib_s1", 33, 117.5, "sc_elib_d", 109, 110.5, composed(kIssuing1), inBis("gim_sc_elib_s"),
     inBis("gim_sc_elib_d"), true, 0, composed(kIssuing)},
    {"sc_elib_s2", 8, 123, nullptr, 0, 0, composed(kIssuing2), inBis("gim_sc_elib_s")},
    {"loc1_s", 29, 96.5, "loc1_d", 139, 92.5, composed(kLocality), inBis("gim loc s"), inBis("gim loc d")},
    {"jud1_s", 17, 101.5, "jud1_d", 209.5, 92.5, composed(kCounty), inBis("gim jud s"), inBis("gim jud d")},
    {"dir_s", 18, 151, "dir_d", 129, 148, composed(kDirector), inBis("gim_dir_s"), inBis("gim_dir_d")},
    {"secr_s", 42, 158, "secr_d", 145, 155, composed(kSecretary), inBis("gim_secr_s"), inBis("gim_secr_d")},
    {"nr_s", 14, 158, "nr_d", 112, 158, fieldOf("gim", "nr inreg")},
    {"an2_s", 42, 163, "an2_d", 144, 163.5, composed(kIssueYear)},
    {"luna_s", 53.5, 164, "luna_d", 157, 163.5, fieldOf("gim", "Luna elib")},
    {"zi_s", 73, 163, "zi_d", 187, 163.5, fieldOf("gim", "Zi elib")},
};

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 22, 110, 4.68, true},
     {QStringLiteral("c%1d"), 13, 123, 102, 5.02, false},
     fieldOf("elevi", "Cnp")},
};

// The bars end exactly at the last empty box.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 19, 90, 6.5, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 17, 92, 0},
     {{QStringLiteral("s%1d"), 10, 122, 86, 7.0, false}, QStringLiteral("rod"), QStringLiteral("linia"), 119, 88, 0},
     composed(kFiscalCode)},
};

// The director's and secretary's lines follow the issuing school
// (withIssuer): ours as they stand, another's from the schools list, none
// named as the issuing school missing.
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"an_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"dir_s", "Scoala noastra : DIRECTOR"},
    {"secr_s", "Scoala noastra : SECRETAR"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};

// The stub sits 1 mm higher than its setting says.
const SideSettings side{"gim f cotor", 1, "gim f left", "gim f top", "boldf gim", 19, 20};

using printing::fields::text;
using printing::fields::flag;

// The settings records stay open for the whole run; a fill does not open them.
void requireOpen(data::DataSet& ds, const char* name)
{
    if (!ds.active() || ds.isEmpty())
        throw report::ReportError(
            QStringLiteral("Tabela „%1” nu este deschisă: certificatul nu poate fi completat.").arg(QLatin1String(name)));
}

}  // namespace

report::Layout Tgimf() { return documentLayout(QStringLiteral("admission"), QStringLiteral("Tgimf")); }

const SideTable& gimFrontTable() { return table; }
const SideSettings& gimFrontSettings() { return side; }

FillResult CreareGimf()
{
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    return CreareGimf(*model::dm, scoala_noastra, frontContext(QStringLiteral("tu"), model::dm->t_gim));
}

FillResult CreareGimf(model::Tdm& dm, const QString& ourSchool, const GimFrontContext& context)
{
    requireOpen(dm.t_diverse, "diverse");
    requireOpen(dm.t_diversebis, "diversebis");
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tgimf(), side, settings);
    BlankFill& fill = front.fill();

    data::DataSet& student = dm.t_elevi;
    const QString sex = text(student, "Sex");
    // An empty graduated school has no data at all, not even a fiscal code.
    const QString graduatedName = text(dm.t_gim, "sc abs");
    const School graduated =
        graduatedName.isEmpty() ? School{} : findSchool(graduatedName, ourSchool, settings, &dm.t_scoli);
    const School issuing = findSchool(context.issuingSchool, ourSchool, settings, &dm.t_scoli);
    const QString issuingText =
        schoolTextOwnKinds(issuing.found ? issuing : School{.name = context.issuingSchool}, settings);

    // The stub's two lines split the text near three tenths of it.
    QString line1, line2;
    if (!text(dm.t_gim, "sc_elib").isEmpty()) {
        const int p = TmainTextSplit::Pozitia1(issuingText, 25, 3);
        line1 = issuingText.left(p);
        if (p < issuingText.size()) line2 = issuingText.mid(p + 1);  // the blank at the split belongs to neither
    } else {
        ui::MsgBox::message(kNoIssuingSchool);
    }

    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("gim"), &dm.t_gim)
        .text(kHonorific, honorific(sex, flag(student, "cas")))
        .text(kEnding, graduateEnding(sex))
        // Our school prints under the name the settings give it; another
        // under its row's; an unknown one not at all.
        .text(kSchoolGraduated, graduated.ours ? ourSchool : graduated.name)
        .text(kLocality, graduated.locality)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kIssuing, issuingText)
        .text(kIssuing1, line1)
        .text(kIssuing2, line2)
        .text(kDirector, issuing.director)
        .text(kSecretary, issuing.secretary)
        .text(kIssueYear, twoDigitYear(text(dm.t_gim, "An elib")));
    fill.place(table, captions, settings);

    const std::vector<MissingCheck> checks = withIssuer(table.missing, context.issuingSchool, issuing);
    SideTable named = table;
    named.missing = checks;
    return front.finishFront(named, side, settings, text(student, "cnpdanu"), context.printIssueDate);
}

}  // namespace vel::admission
