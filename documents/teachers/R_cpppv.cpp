/*
 * Fills the back of the certificate in two passes: first the marks, each placed directly because
 * its height depends on its wording, then the director and secretary through the usual table of
 * captions. The missing-data checks follow, and the marks are checked against the row itself. Data
 * access and the secretary's name come from the front's code, so both sides read the same sources.
 */
#include "documents/teachers/R_cpppv.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "printing/blanks.h"
#include "printing/missing_data.h"
#include "printing/text_helpers.h"

namespace vel::documents::teachers {

using namespace printing;

namespace {

constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";

// On this side the stub is the right-hand frame: its labels end in "_d".
// A mark left unset would print "0,00 (zero 00%)": each is named before
// printing, beside the other missing data, by its line of `markLines`.
const CpppMarkRow marks[] = {
    {{"nota1_d", 260.09, 0, "nota1_s", 130.70, 0, {}}, "Nota proba1", 54, 50.5, 49.5, 47.5},
    {{"nota2_d", 260.09, 0, "nota2_s", 130.70, 0, {}}, "Nota proba2", 68, 64.5, 60.5, 58.5},
    {{"nota3_d", 260.09, 0, "nota3_s", 130.70, 0, {}}, "Nota proba3", 82, 79, 72, 69.5},
    {{"nota4_d", 260.09, 0, "nota4_s", 130.70, 0, {}}, "Nota proba4", 96, 93.5, 83, 81},
    {{"media_d", 260.09, 0, "media_s", 130.70, 0, {}}, "media", 110, 107.5, 94, 92.5},
};

// Matched to `marks` by position. The assertion compares only the lengths, so a reordering of one
// list must be repeated in the other by hand.
const char* const markLines[] = {"NOTA PROBA 1", "NOTA PROBA 2", "NOTA PROBA 3", "NOTA PROBA 4", "MEDIA"};
static_assert(std::size(markLines) == std::size(marks));

// The stub still fills the first half of each entry, as on the front, but here it lies to the
// right: 211.67 mm against 59.27 for the director.
const Placement labels[] = {
    {"pres_d", 211.67, 130.44, "pres_s", 59.27, 148.96, composed(kDirector), inBis("cppp_dir_d"),
     inBis("cppp_dir_s")},
    {"secr_d", 240.77, 152.93, "secr_s", 119.33, 161.66, composed(kSecretary)},
};

// The "_s" labels named here belong to the certificate, not the stub; each shares its caption with
// its "_d" twin.
const MissingCheck missing[] = {{"pres_s", "DIRECTOR"}, {"secr_s", "SECRETAR"}};

const SideTable table{labels, {}, {}, missing};

// The offsets and the bold setting have names of their own, apart from the front's.
const SideSettings side{nullptr, 0, "cppp v left", "cppp v top", "boldv cppp", 10, 10, false};

}  // namespace

report::Layout Tcpppv() { return documentLayout(QStringLiteral("teachers"), QStringLiteral("Tcpppv")); }

const SideTable& cpppvTable() { return table; }
const SideSettings& cpppvSettings() { return side; }
std::span<const CpppMarkRow> cpppvMarks() { return marks; }

// No school context is needed, since this side does not print the school.
FillResult CreareCpppv() { return CreareCpppv(cpppData()); }

FillResult CreareCpppv(model::Tdm& dm)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tcpppv(), side, settings);
    BlankFill& fill = back.fill();
    data::DataSet& row = dm.t_cppp;
    // Guards every mark read in the loop: without an open table and a row, the fields are not
    // touched and each mark counts as 0.
    const bool hasRow = row.active() && !row.isEmpty();

    for (const CpppMarkRow& m : marks) {
        const double v = hasRow ? row.fieldByName(QString::fromLatin1(m.field)).asFloat() : 0;
        const QString words = NotaInLitere2(Mark::fromDouble(v));
        // Ten is written on one line: the pair sits lower, in the middle of its box.
        const bool ten = words == QLatin1String("10 (zece)");
        // Worked on as a copy, because the table is constant and its tops are only zeros to be
        // filled in.
        Placement p = m.place;
        // The second half of the placement is the certificate here, so yd takes the body top and
        // ys the stub top. For "nota1" a ten gives 54 and 49.5, any other mark 50.5 and 47.5.
        p.yd = ten ? m.bodyTen : m.bodyOther;
        p.ys = ten ? m.stubTen : m.stubOther;
        fill.place(p, words, settings);
    }
    CaptionSource captions;
    captions.text(kDirector, settings.diverseField(QStringLiteral("director")).asString())
        .text(kSecretary, cpppSecretary(settings));
    fill.place(table, captions, settings);
    fill.pageOffset(side, settings);
    fill.missing().requireAll(fill.layout(), table.missing);
    // Asks the row's field, not the label, since the label carries words even for an unset mark.
    for (std::size_t k = 0; k < std::size(marks); ++k)
        requireValue(fill.missing(), row, QString::fromLatin1(marks[k].field), QString::fromLatin1(markLines[k]));
    return back.finish();
}

}  // namespace vel::documents::teachers
