/*
 * Gathers the texts of a certificate front, puts them on the layout and reports the missing
 * fields. The constructor resolves schools, commission and student into captions; place then sets
 * the items, dashes strikes out levels, and finish runs the checks and returns the result.
 * finishSingleLevel performs these steps in that order for fronts with one level. The free
 * functions supply wording and school texts.
 */
#include "competence_front.h"

#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/text_helpers.h"

namespace vel::competences {

using namespace printing;

namespace {

// Reported in this order, ahead of the level; kAfterLevel follows it.
const MissingCheck kBeforeLevel[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"an_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
};
const MissingCheck kAfterLevel[] = {
    {"dir_s", "Comisii : PRESEDINTE COMISIE"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

}  // namespace

std::span<const MissingCheck> missingBeforeLevel() { return kBeforeLevel; }
std::span<const MissingCheck> missingAfterLevel() { return kAfterLevel; }

// A break position at or past the end keeps everything on the first line. With a break at 5,
// "ABCDE FGH" gives "ABCDE" and "FGH".
TwoLines splitOrganisingSchool(const QString& text)
{
    const int r = TmainTextSplit::Pozitia1(text, 15, 4);
    if (r >= text.size()) return {text, {}};
    // The break itself belongs to neither line.
    return {text.left(r), text.mid(r + 1)};
}

// "mediu" becomes "UTILIZATOR MEDIU"; other text, such as "B1", is returned untouched, in its own
// case.
QString userLevelText(const QString& level)
{
    const QString upper = upperRo(level);
    for (const char* word : {"MEDIU", "AVANSAT", "EXPERIMENTAT"})
        if (upper == QLatin1String(word)) return QStringLiteral("UTILIZATOR ") + upper;
    return level;
}

// Only MEDIU takes "DE NIVEL": "avansat" gives "UTILIZATOR AVANSAT".
QString digitalLevelText(const QString& level)
{
    const QString upper = upperRo(level);
    if (upper == QLatin1String("MEDIU")) return QStringLiteral("UTILIZATOR DE NIVEL ") + upper;
    if (upper == QStringLiteral("FĂRĂ NIVEL")) return level;
    return QStringLiteral("UTILIZATOR ") + upper;
}

// Five skills at B1 give B1 even if A2 is stored; a single different one gives the stored level.
QString overallLevel(std::span<const QString, 5> skills, const QString& stored)
{
    for (const QString& s : skills)
        if (s != skills[0]) return stored;
    return skills[0];
}

QString certificateSchoolText(const QString& name, const QString& ourSchool, const Settings& settings,
                              data::DataSet* schools, const SchoolTextRules& rules)
{
    const School school = findSchool(name, ourSchool, settings, schools);
    // A school not found prints under the name as entered.
    return school.found ? composeSchoolText(school, settings, rules) : name;
}

// Tables opened here stay open afterwards.
FrontContext openFrontContext(const QString& code, data::Table model::Tdm::*documentRow)
{
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // The settings, the schools and the commissions are read whether or not a
    // window has them open.
    for (data::Table* t : {&model::dm->t_diverse, &model::dm->t_diversebis, &model::dm->t_scoli, &model::dm->t_comisii})
        if (!t->active()) t->open();
    return frontContext(code, model::dm->*documentRow);
}

CompetenceFront::CompetenceFront(model::Tdm& dm, data::DataSet& documentRow, const QString& ourSchool,
                                 const FrontContext& context, report::Layout design, const SideSettings& side)
    : dm_(dm),
      row_(documentRow),
      side_(side),
      settings_(&dm.t_diverse, &dm.t_diversebis),
      context_(context),
      front_(dm.t_diverse, std::move(design), side, settings_)
{
    using namespace keys;
    data::DataSet& student = dm.t_elevi;
    const School graduated = findSchool(rowText("sc abs"), ourSchool, settings_, &dm.t_scoli);
    const QString organising = certificateSchoolText(rowText("sc org"), ourSchool, settings_, &dm.t_scoli,
                                                     kOrganisingSchoolRules);
    const TwoLines organisingLines = splitOrganisingSchool(organising);
    // The organising school is offered whole and as two lines, so each front's table can pick the
    // form it needs.
    captions_.row(QString::fromLatin1(kStudentRow), &student)
        .row(QString::fromLatin1(kDocumentRow), &documentRow)
        .text(kHonorific, honorific(fields::text(student, "Sex"), fields::flag(student, "cas")))
        .text(kGraduated, graduated.name)
        .text(kLocality, graduated.locality)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kIssuing, certificateSchoolText(context.issuingSchool, ourSchool, settings_, &dm.t_scoli, {}))
        .text(kOrganising, organising)
        .text(kOrganising1, organisingLines.first)
        .text(kOrganising2, organisingLines.second)
        .text(kPresident, commissionOf(documentRow, dm.t_comisii).president)
        .text(kIssueYear, twoDigitYear(rowText("an elib")));
}

QString CompetenceFront::rowText(const char* field) const { return fields::text(row_, field); }

void CompetenceFront::place(const SideTable& table, double stubShift)
{
    fill().place(table, captions_, settings_);
    // Moves only items that have a stub counterpart; the body stays in place.
    if (stubShift == 0) return;
    for (const Placement& p : table.labels)
        if (p.stub) layout().at(QString::fromUtf8(p.stub)).left += stubShift;
}

// Lines are moved even when switched off. The replaced items are only ever disabled here, never
// enabled again.
void CompetenceFront::dashes(std::span<const Dash> lines, bool on, std::initializer_list<const char*> replaced)
{
    for (const Dash& d : lines) {
        report::Item& line = layout().at(QString::fromUtf8(d.name));
        // Centres the line in its frame: top 100 and height 20 give 110.
        line.moveTo(d.left, d.top + d.frameHeight / 2);
        line.enabled = on;
    }
    if (on)
        for (const char* name : replaced) fill().setEnabled(QString::fromUtf8(name), false);
}

FillResult CompetenceFront::finish(const SideTable& table, bool levelMissing, const char* levelLine)
{
    // The lines are the fixed order's, not the table's: the level's stands
    // between the school's county and the president.
    const SideTable withoutChecks{table.labels, table.boxes, table.fiscal, {}};
    BlankFill& f = fill();
    f.finishFront(withoutChecks, side_, settings_, fields::text(dm_.t_elevi, "cnpdanu"), context_.printIssueDate);
    // Drops anything recorded earlier, so the list holds only the fixed order.
    f.missing().clear();
    f.missing().requireAll(layout(), kBeforeLevel);
    // A null levelLine means the level is not reported.
    if (levelLine && levelMissing) f.missing().add(QString::fromUtf8(levelLine));
    f.missing().requireAll(layout(), kAfterLevel);
    return front_.finish();
}

FillResult finishSingleLevel(CompetenceFront& front, const SideTable& table, const SingleLevel& level,
                             std::span<const Dash, 2> dashes, double stubShift)
{
    const QString stored = front.rowText(level.field);
    front.captions().text(keys::kLevel, level.wording(stored));
    front.place(table, stubShift);
    // Tests the stored value, not the wording, which may have added a prefix to the dash. A dash
    // strikes the level out; only an empty value counts as missing.
    front.dashes(dashes, stored == QLatin1String("-"), {"nivel_s", "nivel_d"});
    return front.finish(table, stored.isEmpty(), level.missingLine);
}

}  // namespace vel::competences
