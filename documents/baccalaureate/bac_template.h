#pragma once
// The template prints of the baccalaureate form: the diploma's front
// ("r_bacf_FR.fr3"; the French bilingual front on its own blank,
// "r_bacfrf_FR.fr3"), its back ("r_bacv_FR.fr3") and both sides student by
// student, for the current student or for every student of the form's list,
// and the delivery list of one exam session ("r_borderou_FR.fr3"). Each fill
// writes the template's memos by name from the current rows; the positions
// and the look are the template's.
//
// What the prints take from the form (the listing option, the "Data
// eliberării" box, the appeal filter, the session shown) comes in the
// options, so that nothing here reads a widget.

#include <QString>
#include <QStringList>
#include <functional>

#include "documents/baccalaureate/bac_print.h"
#include "platform/report/layout.h"
#include "platform/report/prepare.h"

class QWidget;

namespace vel::model {
class Tdm;
}
namespace vel::forms {
class EntryForm;
}

namespace vel::documents::baccalaureate {

inline const QString kBacFrontTemplate = QStringLiteral("r_bacf_FR.fr3");
inline const QString kBacFrenchFrontTemplate = QStringLiteral("r_bacfrf_FR.fr3");
inline const QString kBacBackTemplate = QStringLiteral("r_bacv_FR.fr3");
inline const QString kBacListTemplate = QStringLiteral("r_borderou_FR.fr3");

// The front's template of a document code: the French bilingual family has
// a blank of its own.
QString bacFrontTemplate(const QString& code);

struct BacTemplateOptions {
    QString code = QStringLiteral("bac");  // "bac", "bac1" (printed as "bac") or "bac2"
    // The radio group "cine": "1" the current student, "2" every student of
    // the list in its order; anything else: nothing is printed.
    QString cine = QStringLiteral("1");
    // The current student's "Data eliberării" as the form shows it. A walk
    // over the list reads each student's own row instead.
    BacPrintContext context;
    QString ourSchool, ourGenitive;
    // Where the templates are; empty: the program's installation root.
    QString installationRoot;
};

// The memos the front styles and clears: every memo its fill writes (the
// "RO", fiscal-code and CNP boxes included) and their continuations.
const QStringList& bacFrontStyledMemos();
// The back's 34 pairs, "<item>_s" then "<item>_d", in their order.
const QStringList& bacBackMemos();

// The fills of one loaded template for the current rows. They load,
// prepare and show nothing. Any code but "bac", "bac1" and "bac2" leaves the
// template as it is (the back: any code but "bac" and "bac2").
void bac_fata_FR(report::Layout& tpl, model::Tdm& dm, const BacTemplateOptions& options);
void bac_verso_FR(report::Layout& tpl, model::Tdm& dm, const BacTemplateOptions& options);

enum class BacSides { Front, Back, Both };

// A run that stopped: the student it stopped at, and why.
struct BacTemplateFailure {
    QString student;
    QString message;
};

// The pages of a print, without showing them: each student's front, back,
// or front then back. A template that cannot be read throws ReportError
// before any page; a student whose page fails stops the run (the progress
// window closed, the list back on its student) and is told in `failure`,
// with nothing returned.
report::PreparedReport bacTemplatePages(model::Tdm& dm, const BacTemplateOptions& options, BacSides sides,
                                        BacTemplateFailure* failure = nullptr);

// The commands "Faţă", "Verso" and "Faţă-Verso": the pages, then the
// preview. What fails is told under "Operaţie eşuată: Previzualizare
// raport."; the French front without a template of its own is refused with
// a message; an empty list is told and nothing is shown. `show` replaces the
// preview window (tests).
void bacTemplatePreview(model::Tdm& dm, const BacTemplateOptions& options, BacSides sides, QWidget* parent = nullptr,
                        const std::function<void(const report::PreparedReport&)>& show = {});

// ---------------------------------------------------------------- delivery list

struct DeliveryListOptions {
    QString code = QStringLiteral("bac");
    QString session;  // the session of the list, as its selector shows it
    int appeal = 0;   // 0 every student, 1 with an appeal, 2 without
    QString ourSchool;
    QString installationRoot;
};

// The hand-over sentence of the list, from the counters of the document
// settings; a value left empty prints as a run of underscores.
QString deliveryListHandOver(model::Tdm& dm);

// Fills the list's header and closing memos and rebuilds q_bord (opened) on
// the family's diplomas of the session: the standard family by "Sort1", the
// French bilingual one by "Sort13"; the cancelled rows last, then by series
// and number. The session and the appeal choice are bound as parameters.
void ActBorderou_FR(report::Layout& tpl, model::Tdm& dm, const DeliveryListOptions& options);

report::PreparedReport deliveryListPages(model::Tdm& dm, const DeliveryListOptions& options);
// The command "Borderou": the pages, then the preview.
void deliveryListPreview(model::Tdm& dm, const DeliveryListOptions& options, QWidget* parent = nullptr,
                         const std::function<void(const report::PreparedReport&)>& show = {});

// ---------------------------------------------------------------- the form's commands

// "Faţă", "Verso", "Faţă-Verso" of the baccalaureate form: the listing option
// of the document settings, the form's "Data eliberării" box, our school.
// A whole-list run waits for the row edit to be saved or cancelled.
void bacTemplateCommand(forms::EntryForm& form, BacSides sides);
// "Borderou": the session as its selector shows it, the appeal choice given.
void bacDeliveryListCommand(forms::EntryForm& form, int appeal);

}  // namespace vel::documents::baccalaureate
