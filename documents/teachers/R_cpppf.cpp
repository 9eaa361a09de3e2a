/*
 * Fills the front of the certificate by joining fixed tables of label positions with captions read
 * from the data module. The pairing goes by key: a label names either a table's field or a
 * composed text, and the fill supplies both kinds before placing them. Positions, margins and
 * required captions stay in constant tables that the small accessors hand out, while everything
 * that depends on the pupil is worked out in the fill. The data access and the choice of secretary
 * are shared with other documents.
 */
#include "documents/teachers/R_cpppf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"
#include "printing/missing_data.h"
#include "printing/text_helpers.h"

namespace vel::documents::teachers {

using namespace printing;

namespace {

// These strings are keys, never printed. A label carries one through composed() and the fill gives
// its text under the same constant, so both ends have to change together.
constexpr const char* kSchool = "scoala";
constexpr const char* kHonorific = "onorific";
constexpr const char* kBirthYear = "an nastere";
constexpr const char* kBirthMonth = "luna nastere";
constexpr const char* kBirthDay = "zi nastere";
constexpr const char* kAverage = "media";
constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";
constexpr const char* kIssueYear = "an elib";
constexpr const char* kIssueMonth = "luna elib";
constexpr const char* kIssueDay = "zi elib";

// Positions in millimetres on the blank: stub (left), then the certificate.
const Placement labels[] = {
    {"sc_abs_s", 23.28, 26.40, "sc_abs_d", 152.40, 38.89, composed(kSchool), inBis("cppp_sc_abs_s"),
     inBis("cppp_sc_abs_d")},
    {"dl_s", 26.99, 95.51, "dl_d", 129.12, 87.31, composed(kHonorific)},
    {"nume_s", 40.22, 95.25, "nume_d", 147.90, 86.52, fieldOf("elevi", "Nume elev"), inBis("cppp_nume_s"),
     inBis("cppp_nume_d")},
    {"anul_s", 37.84, 106.30, "anul_d", 148.17, 93.60, composed(kBirthYear)},
    {"lunita_s", 56.89, 106.30, "lunita_d", 179.92, 93.60, composed(kBirthMonth)},
    {"ziua_s", 83.50, 106.30, "ziua_d", 239.18, 93.60, composed(kBirthDay)},
    {"loc1_s", 36.78, 111.39, "loc1_d", 141.29, 100.54, fieldOf("elevi", "loc nastere"), inBis("cppp_loc_s"),
     inBis("cppp_loc_d")},
    {"jud1_s", 27.78, 116.60, "jud1_d", 210.34, 100.50, fieldOf("elevi", "jud nastere"), inBis("cppp_jud_s"),
     inBis("cppp_jud_d")},
    {"media_s", 80.96, 116.68, "media_d", 150.28, 106.63, composed(kAverage), inBis("cppp_med_s"),
     inBis("cppp_med_d")},
    {"perioada_s", 34.92, 122.00, "perioada_d", 201.88, 106.50, fieldOf("cppp", "perioada"), inBis("cppp_per_s"),
     inBis("cppp_per_d")},
    {"pres_s", 28.00, 158.75, "pres_d", 137.58, 156.63, composed(kDirector), inBis("cppp_dir_s"),
     inBis("cppp_dir_d")},
    {"secr_s", 62.44, 162.98, "secr_d", 215.90, 162.98, composed(kSecretary), inBis("cppp_secr_s"),
     inBis("cppp_secr_d")},
    {"nr_s", 26.19, 169.50, "nr_d", 127.00, 174.00, fieldOf("cppp", "nr inreg")},
    {"an_s", 50.27, 174.00, "an_d", 151.61, 178.06, composed(kIssueYear)},
    {"luna_s", 63.50, 174.00, "luna_d", 164.57, 178.00, composed(kIssueMonth)},
    {"zi_s", 83.34, 174.00, "zi_d", 190.50, 178.00, composed(kIssueDay)},
};

// Only stub labels are named: a stub label and its certificate twin take the same caption, so
// checking one covers both.
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},  {"loc1_s", "LOCALITATE NAŞTERE"}, {"jud1_s", "JUDEŢ NAŞTERE"},
    {"pres_s", "DIRECTOR"},      {"secr_s", "SECRETAR"},           {"nr_s", "NUMĂR ÎNREGISTRARE"},
};

const SideTable table{labels, {}, {}, missing};

// No stub offset and no scale: the corner of the calibration and the
// side's print offset, from 10 mm.
const SideSettings side{nullptr, 0, "cppp f left", "cppp f top", "boldf cppp", 10, 10, false};

}  // namespace

report::Layout Tcpppf() { return documentLayout(QStringLiteral("teachers"), QStringLiteral("Tcpppf")); }

const SideTable& cpppfTable() { return table; }
const SideSettings& cpppfSettings() { return side; }

model::Tdm& cpppData()
{
    // Checked first, because the loop and the return both dereference the pointer.
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // Only the two settings tables are opened here. The pupil and certificate tables are taken as
    // the caller left them, which is why the fill tests its row before reading the average.
    for (data::Table* t : {&model::dm->t_diverse, &model::dm->t_diversebis})
        if (!t->active()) t->open();
    return *model::dm;
}

// With "secr" true the name comes from "secretar_sef" in the second settings table, otherwise from
// "secretar" in the first. Both sides of the certificate call this, so they cannot name different
// secretaries.
QString cpppSecretary(const Settings& settings)
{
    return settings.diverseField(QStringLiteral("secr")).asBoolean()
               ? settings.bisField(QStringLiteral("secretar_sef")).asString()
               : settings.diverseField(QStringLiteral("secretar")).asString();
}

// Takes the open data module and the global school name. cpppData() throws when there is no data
// module, so nothing is filled in that case.
FillResult CreareCpppf() { return CreareCpppf(cpppData(), {scoala_noastra}); }

FillResult CreareCpppf(model::Tdm& dm, const CpppContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tcpppf(), side, settings);
    // A reference obtained from the side fill: all placing goes through it, but the result is
    // taken from front.finish() at the end.
    BlankFill& fill = front.fill();
    data::DataSet& student = dm.t_elevi;
    data::DataSet& row = dm.t_cppp;

    // The birth date cut from its text by place: dd.mm.yyyy.
    const QString born = fields::text(student, "Data nastere");
    // The issue date only when the row says it prints.
    const bool dated = fields::flag(row, "data");
    // The field is read only from an open table that has a row; otherwise 0 stands in, and the
    // requireValue call below deals with the unset average.
    const double average = row.active() && !row.isEmpty() ? row.fieldByName(QStringLiteral("media")).asFloat() : 0;

    // The names given to row() must match the first argument of fieldOf in the label table, and
    // the keys given to text() must match those of composed().
    CaptionSource captions;
    // The birth text "07.03.1985" gives year "1985" from position 6, month "03" from position 3
    // and day "07" from the start. An empty text gives three empty captions. The issue date parts
    // are likewise empty strings, not skipped labels, when the row does not ask for them.
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("cppp"), &row)
        .text(kSchool, context.ourSchool + QLatin1Char(' ') + settings.diverseField(QStringLiteral("Loc scoala")).asString())
        .text(kHonorific, honorific(fields::text(student, "Sex"), fields::flag(student, "cas")))
        .text(kBirthYear, born.mid(6, 4))
        .text(kBirthMonth, born.mid(3, 2))
        .text(kBirthDay, born.left(2))
        .text(kAverage, NotaInLitere(Mark::fromDouble(average)))
        .text(kDirector, settings.diverseField(QStringLiteral("director")).asString())
        .text(kSecretary, cpppSecretary(settings))
        .text(kIssueYear, dated ? twoDigitYear(fields::text(row, "An elib")) : QString())
        .text(kIssueMonth, dated ? fields::text(row, "luna elib") : QString())
        .text(kIssueDay, dated ? fields::text(row, "Zi elib") : QString());
    fill.place(table, captions, settings);
    fill.pageOffset(side, settings);
    // The check is handed the layout rather than the data, so it has to come after the captions
    // are placed.
    fill.missing().requireAll(fill.layout(), table.missing);
    // An average left unset would print "0,00 (zero 00%)".
    requireValue(fill.missing(), row, QStringLiteral("media"), QStringLiteral("MEDIA"));
    return front.finish();
}

}  // namespace vel::documents::teachers
