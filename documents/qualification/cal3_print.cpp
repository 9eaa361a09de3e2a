/*
 * Prepares what the certificate sides are filled from: the design, the open tables and the parties
 * a front names. onDataModule is the entry for a fill that works on the program's data, opening
 * the tables before it passes control on. frontPartiesOf resolves the three schools one after
 * another through schoolOfRow and adds the trade and the commission.
 */
#include "cal3_print.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"

namespace vel::qualification {

report::Layout cal3Layout(const QString& name)
{
    return printing::documentLayout(QStringLiteral("qualification3"), name);
}

void openForCal3Fill(model::Tdm& dm)
{
    // A table already open is left alone, so a window using it keeps its current row.
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_scoli, &dm.t_comisii, &dm.t_meserii2})
        if (!t->active()) t->open();
}

printing::FillResult onDataModule(printing::FillResult (*fill)(model::Tdm&, const QString&))
{
    // The test has to precede the dereference below; with no data module the caller gets a
    // ReportError.
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    openForCal3Fill(*model::dm);
    return fill(*model::dm, scoala_noastra);
}

namespace {
const printing::SchoolTextRules issuingRules{.localityKind = printing::SchoolTextRules::KindTest::SchoolHasOne,
                                             .countyKind = printing::SchoolTextRules::KindTest::SchoolHasOne,
                                             .blankAlways = true,
                                             .bucharestByOurLocality = false};
}  // namespace

const printing::SchoolTextRules& cal3IssuingSchoolRules() { return issuingRules; }

printing::School schoolOfRow(model::Tdm& dm, data::DataSet& row, const char* codeField, const QString& ourSchool)
{
    const printing::Settings settings(&dm.t_diverse, &dm.t_diversebis);
    // A blank code reads as 0 and so means our school.
    return printing::findSchoolByCode(printing::fields::text(row, codeField).toLongLong(), ourSchool, QString(),
                                      settings, &dm.t_scoli);
}

FrontParties frontPartiesOf(model::Tdm& dm, data::DataSet& row, const QString& ourSchool)
{
    // The schools are held by value, so a later lookup does not disturb an earlier one. The trade
    // is that of the current student, not of the row passed in.
    return {schoolOfRow(dm, row, "cod scoala elib", ourSchool), schoolOfRow(dm, row, "cod scoala absolvita", ourSchool),
            schoolOfRow(dm, row, "cod scoala examen", ourSchool), printing::tradeOf(dm.t_elevi, dm.t_meserii2),
            printing::commissionOf(row, dm.t_comisii)};
}

}  // namespace vel::qualification
