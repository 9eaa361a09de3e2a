#pragma once
// What the entry forms of the qualification certificates (levels 3 and 4)
// share, each form being its level's row of this description: the frame
// (tables, the six records of one edit, the form's buttons, the delivery-list
// tab, the empty "Listare" tab, the attestation and supplement tabs), the
// tabs "Generale" and "Diplomă", the test-name and result lists of "Examen",
// the print-position tab and the font tabs built from a level's table of
// sizes, the lists read once at opening, the trades list unlinked while the
// form is open, and the grid export of the level's students with a row.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "formbase/entry_form.h"
#include "formbase/form_builders.h"
#include "formbase/row_controls.h"

namespace vel::qualification {

struct SupplementTab;

struct QualificationLevel {
    QString code;     // the family: "c3"
    QString prefix;   // of its settings and its supplement table: "cal3"
    QString caption;  // of the form
    forms::TableRef document;
    forms::TableRef supplement;
    forms::SourceRef supplementSource;
    // The delivery list's number and date, and the record that keeps them.
    QString listNumber, listDate;
    forms::SourceRef listSource;
    QString backFontsCaption = QStringLiteral("Font verso");
    QString competencesCaption = QStringLiteral("Competenţe");
    // The form puts the document row into edit before the other five records.
    bool documentEditFirst = false;
    // The trades table is closed again once the form is open (only the
    // lookup's list stays open).
    bool tradesClosedAfterOpening = false;
    // The attestation's size: its up-down.
    QString attestationUpDown = QStringLiteral("UpDown59");
    // The tab "Supliment": its controls, buttons and prints.
    const SupplementTab* supplementTab = nullptr;
    QString secondAttestationHint = QStringLiteral("Adeverinţa de promovare a nivelului 3 avansat");
    // The edits whose exit sets an empty mark to 0 and computes the average
    // again: the edit and the mark field it sets.
    QList<std::pair<QString, QString>> markExits;
    // The names of the delivery list's controls, where the level's other
    // controls take the usual ones.
    QStringList listNames = forms::deliveryListNames();
};

// One font size of a level's front or back: its item, the field and record,
// the group box and its place there, its up-down and range, and the value
// "Valori iniţiale" sets.
struct FontSize {
    const char* field;
    forms::SourceRef source;
    const char* group;
    const char* caption;
    const char* edit;
    const char* upDown;
    int max;
    int initial;
    bool hidden = false;  // loaded and reset, never shown
};

// The front's and the back's font tab ("Font faţă" / the level's back
// caption), each with its "Valori iniţiale" resetting only its own sizes.
forms::TabSpec fontTab(const QString& caption, const QList<FontSize>& sizes, const QString& initialValuesName);

// "Poziţie text": front ("Certificat faţă", UpDown1, UpDown2, UpDown5) and
// back ("Certificat verso", UpDown3, UpDown4, UpDown6) offsets in 0.5 mm
// steps, written at once.
forms::TabSpec positionTab(const QString& prefix);
// The same offsets kept in another record.
forms::TabSpec positionTab(const QString& prefix, forms::SourceRef source,
                           const QString& frontGroup = QStringLiteral("Certificat faţă"));

// The three school-code lists, with what each says when no school has its code.
const QList<forms::SchoolCodeList>& schoolLists();

// The tabs "Generale", "Examen" (the lists common to both levels: the tests,
// the qualifiers, the results, the levels, the completion forms, the trade,
// the domain) and "Diplomă". The ">" of the test names recomputes each
// student's average with `average`.
forms::TabSpec generalTab();
forms::TabSpec examTab(const std::function<void(forms::EntryForm&)>& average);
forms::TabSpec diplomaTab(const QString& prefix);

// The pieces of "Examen" both levels declare: the name of test i (1 to 3)
// with its list, the qualifier of test i, the exam result, and the
// qualification's level, completion form and trade.
forms::FieldSpec testNameField(int i, const QString& group);
forms::FieldSpec qualifierField(int i, const QStringList& items, const QString& group);
forms::FieldSpec resultField();
QList<forms::FieldSpec> qualificationFields();

// The declaration of a control of a tab, to change a level's own caption,
// record or items. Throws when the tab has no such control.
forms::FieldSpec& fieldOf(forms::TabSpec& tab, const QString& name);

// The frame: tables, edit and post orders, buttons, the tabs after the data
// tabs ("Competenţe", "Adev. 1", "Adev. 2", "Supliment", "Borderou",
// "Listare"). `dataTabs` come first, in order.
forms::EntryFormSpec frameSpec(const QualificationLevel& level, QList<forms::TabSpec> dataTabs);

// The grid export of the level's students that have a row of its table,
// every column named by an alias, by series and number.
// Without the points columns when `points` is false.
QString exportSql(const QString& documentTable, const QString& membershipCode, bool points = true);
// The same grid over the students that `members` admits (a condition on
// "elevi" made of the family's constants), with or without the qualifiers.
QString exportSql(const QString& documentTable, const QString& members, bool points, bool qualifiers);
QList<workbook::ExportColumn> exportColumns(bool points = true, bool qualifiers = true);

// The form's own behaviour at opening, after the base's: the test names
// from "probe" after the two fixed ones and the session months from "ses"
// into their lists, read once; the trades list unlinked from the student
// (the list behind the trade lookup), and linked again when the form goes;
// the hidden competences tab off the tab row; the level's markExits
// recompute the average when left (an empty mark set to 0 first); the
// trades table closed again where the level says so.
void openForm(forms::EntryForm& f, const QualificationLevel& level, const std::function<void()>& average);
// At the close, after the base's (every level's form runs it through its
// spec): the trades list linked to the student again, the supplement lists'
// filters cleared.
void closeForm(model::Tdm& dm);

// The row-dependent controls: the secretary with its commission, the issue
// date lists following the row's "data".
void showRow(forms::EntryForm& f);

// The lists' items as the opening fills them.
QStringList testNames(const QStringList& fromTable);

// A control of a level's tab on its record and field, in `group`; with
// `copyName`, its ">" copies the value to the whole class.
forms::FieldSpec fld(forms::FieldKind kind, const char* name, const char* caption, forms::SourceRef source,
                     const char* field, const QString& group = {}, const char* copyName = nullptr, const char* hint = "",
                     forms::CopyFrom from = forms::CopyFrom::Current, QStringList also = {});
// The points edit of test i (1 to 3) of "Examen", named `name`.
forms::FieldSpec pointsField(int i, const QString& name, const QString& group);

// The entry form of a qualification level: what the level-3 and level-4
// forms do alike. The opening runs the level's own (openForm); a level's
// form publishes its row methods and shows its first row.
class QualificationForm : public forms::EntryForm {
public:
    // "Importă Europass": the supplement texts copied from a student of a
    // school year on record.
    void Button62Click();

protected:
    // `average`: the level's average of the current row, run where a mark
    // or a test name changes.
    QualificationForm(model::Tdm& dm, const QualificationLevel& level, forms::EntryFormSpec spec, Host host,
                      QWidget* parent, const std::function<void()>& average);

    // The row's school lists, a school missing from its list focused.
    void showSchools();
    // The document row while it is in edit; null otherwise (an average is
    // written only there).
    data::DataSet* rowInEdit();
};

}  // namespace vel::qualification
