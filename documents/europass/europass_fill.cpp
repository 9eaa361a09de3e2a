/*
 * Turns one loaded template into the supplement pages of one student or of the whole list.
 * supplementPages loads the template once, opens the supplement and commission tables and, for
 * each student to print, gives a copy of the layout to vizualizare_supliment_FR and appends the
 * prepared result to one report. The fill reads the rows where the cursors stand, so the walk over
 * the list is what selects the student. A SupplementRows value tells both which family's tables to
 * read.
 */
#include "documents/europass/europass_fill.h"

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/ui/progress.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/whole_class.h"

namespace vel::qualification {

using printing::fields::flag;
using printing::fields::text;

namespace {

// The memos the supplement fills, each from its field, in order.
const char* const kMemos[][2] = {
    {"titlu", "titlu"},
    {"titlu_tradus", "titlu_tradus"},
    {"aptitudini", "abilitati_cheie"},
    {"ocupatii", "ocupatii"},
    {"institutia", "institutia"},
    {"nivelul", "nivelul"},
    {"acces", "acces"},
    {"autoritatea", "autoritatea"},
    {"grila", "grila"},
    {"acorduri", "acorduri"},
    {"baza_legala", "baza_legala"},
    {"obtinere", "obtinere"},
    {"procent1", "procent1"},
    {"procent2", "procent2"},
    {"procent3", "procent3"},
    {"durata1", "durata1"},
    {"durata2", "durata2"},
    {"durata3", "durata3"},
    {"durata_totala", "durata_totala"},
    {"conditii_admitere", "conditii_admitere"},
    {"informatii_suplimentare", "informatii_suplimentare"},
};

// The sizes of three sections, each from its field.
const char* const kSizes[][2] = {
    {"aptitudini", "dim aptitudini"}, {"ocupatii", "dim ocupatii"}, {"baza_legala", "dim baza"}};

// A chapter a flag starts on a new page: the flag, the band before the
// chapter (kept with it unless the flag is set) and the chapter's first band.
struct ChapterBreak {
    const char *flag, *before, *chapter;
};
// With "cap4" set, keepChild is cleared on Child8 and Child9 is made to start a new page, which
// separates the two bands.
const ChapterBreak kBreaks[] = {
    {"cap4", "Child8", "Child9"}, {"cap5", "Child13", "Child14"}, {"cap6", "Child23", "Child24"}};

// A closed table, no row and a null all give 0, the value the fill treats as no size set.
double sizeOf(data::DataSet& row, const char* field)
{
    if (!row.active() || row.isEmpty()) return 0;
    const data::Field& f = row.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? 0 : f.asFloat();
}

// Null for a band of another kind as well as for a missing one, so each caller can test the
// pointer and skip what the template does not offer.
report::Band* bandOf(report::Layout& tpl, const char* name, report::BandKind kind)
{
    report::Band* b = tpl.band(QString::fromLatin1(name));
    return b && b->kind == kind ? b : nullptr;
}

QString root(const QString& installationRoot)
{
    return installationRoot.isEmpty() ? model::defaultInstallationRoot() : installationRoot;
}

}  // namespace

// Members are named, not addressed, so one value serves any data module. It is static because the
// supplement tabs keep a pointer to it for their button commands.
const SupplementRows& cal3Supplement()
{
    static const SupplementRows r{&model::Tdm::t_cal3_supliment, &model::Tdm::t_cal3};
    return r;
}

const SupplementRows& cal4Supplement()
{
    static const SupplementRows r{&model::Tdm::t_cal4_supliment, &model::Tdm::t_cal4};
    return r;
}

// Level 5 takes its certificate row from t_form, unlike the other two levels, whose certificate
// tables carry their own names.
const SupplementRows& cal5Supplement()
{
    static const SupplementRows r{&model::Tdm::t_cal5_supliment, &model::Tdm::t_form};
    return r;
}

// Each part falls back on its own: with "2024", no month and "5" the text ends in anul 2024, luna
// ____________________, ziua 5.
QString supplementIssueDate(const QString& year, const QString& month, const QString& day)
{
    return QStringLiteral("Data eliberării: ") + QStringLiteral("anul ") +
           (year.isEmpty() ? QStringLiteral("________") : year) + QStringLiteral(", luna ") +
           (month.isEmpty() ? QStringLiteral("____________________") : month) + QStringLiteral(", ziua ") +
           (day.isEmpty() ? QStringLiteral("____") : day);
}

// Changes the layout it is given and only sets breaks or hides the footer, without undoing them,
// so a layout filled for one student must not be reused for the next.
void vizualizare_supliment_FR(report::Layout& tpl, model::Tdm& dm, const SupplementRows& rows, bool wholeClass)
{
    data::DataSet &supplement = dm.*rows.supplement, &row = dm.*rows.document;
    printing::TemplateMemos m(tpl);

    // Once per supplement row of the student: the memos are the fill's, so
    // the band needs no cursor of its own, and printing never moves (nor
    // stores) the row being edited.
    if (report::Band* master = bandOf(tpl, "MasterData1", report::BandKind::Detail)) {
        master->dataSet.clear();
        master->rows = supplement.active() ? supplement.recordCount() : 0;
    }
    m.text(QStringLiteral("sernr"),
           QStringLiteral("Seria ") + text(supplement, "seria") + QStringLiteral(" nr. ") + text(supplement, "nr"));
    for (const auto& [memo, field] : kMemos) m.text(QString::fromLatin1(memo), text(supplement, field));

    // President, secretary and issue date come from the certificate row, not from the supplement,
    // so both cursors must stand on the same student.
    const printing::Commission commission = printing::commissionOf(row, dm.t_comisii);
    m.text(QStringLiteral("pres"), commission.president);
    m.text(QStringLiteral("secr"), commission.secretary);
    m.text(QStringLiteral("data1"), supplementIssueDate(text(row, "an elib"), text(row, "luna elib"), text(row, "zi elib")));

    // A size never set (0) leaves the template's own.
    for (const auto& [memo, field] : kSizes) m.font_size(QString::fromLatin1(memo), sizeOf(supplement, field));

    for (const ChapterBreak& b : kBreaks) {
        if (!flag(supplement, b.flag)) continue;
        if (report::Band* before = bandOf(tpl, b.before, report::BandKind::Child)) before->keepChild = false;
        if (report::Band* chapter = bandOf(tpl, b.chapter, report::BandKind::Child)) chapter->startNewPage = true;
    }
    if (wholeClass)
        if (report::Band* footer = bandOf(tpl, "PageFooter1", report::BandKind::PageFooter)) footer->visible = false;
}

void vizualizare_cal3_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass)
{
    vizualizare_supliment_FR(tpl, dm, cal3Supplement(), wholeClass);
}

void vizualizare_cal4_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass)
{
    vizualizare_supliment_FR(tpl, dm, cal4Supplement(), wholeClass);
}

QString studentsWithoutSupplementText(const QStringList& names)
{
    return QStringLiteral("Elevii următori nu au supliment completat şi nu au fost tipăriţi:\n\n") +
           names.join(QLatin1Char('\n'));
}

report::PreparedReport supplementPages(model::Tdm& dm, const SupplementRows& rows, bool wholeClass,
                                       QStringList* failures, const QString& installationRoot,
                                       QStringList* withoutRow)
{
    // Read once and checked before any page; every student starts from a
    // fresh copy of it, so that one student's page breaks are his alone.
    const report::Layout loaded = printing::loadInstalledTemplate(root(installationRoot), kEuropassTemplate);
    for (data::Table* t : {&dm.t_comisii, &(dm.*rows.supplement)})
        if (!t->active()) t->open();
    report::PreparedReport pages;
    // The fill and the page making share one try, so with a failures list an error in either is
    // charged to the current student by name and the run goes on.
    auto onePage = [&] {
        try {
            report::Layout tpl = loaded;
            vizualizare_supliment_FR(tpl, dm, rows, wholeClass);
            report::prepareAppend(pages, tpl);
        } catch (const std::exception& e) {
            if (!failures) throw;
            // A data error carries its own text for the user; other exceptions offer only what().
            const auto* data = dynamic_cast<const data::DataError*>(&e);
            *failures << text(dm.t_elevi, "nume elev") + QStringLiteral(": ") +
                             (data ? data->message() : QString::fromUtf8(e.what()));
        }
    };
    // A whole-class request on an empty list also takes this path, once, with wholeClass still
    // true, so the fill still hides the footer.
    if (!wholeClass || !dm.t_elevi.active() || dm.t_elevi.isEmpty()) {
        onePage();
        return pages;
    }
    data::DataSet& supplement = dm.*rows.supplement;
    ui::walkWithProgress(dm.t_elevi, printing::wholeClassLabels(), [&] {
        // Tested at each step because the supplement cursor follows the student; the
        // single-student path has no such test and fills the template even without a row.
        if (!supplement.active() || supplement.isEmpty()) {
            if (withoutRow) *withoutRow << text(dm.t_elevi, "nume elev");
            return;
        }
        onePage();
    });
    return pages;
}

}  // namespace vel::qualification
