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

#include "documents/common/entry_form.h"
#include "documents/common/row_controls.h"

namespace vel::qualification {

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
forms::TabSpec positionTab(const QString& prefix, forms::SourceRef source);

// The three school-code lists, with what each says when no school has its code.
const QList<forms::SchoolCodeList>& schoolLists();

// The tabs "Generale", "Examen" (the lists common to both levels: the tests,
// the qualifiers, the results, the levels, the completion forms, the trade,
// the domain) and "Diplomă". The ">" of the test names recomputes each
// student's average with `average`.
forms::TabSpec generalTab();
forms::TabSpec examTab(const std::function<void(forms::EntryForm&)>& average);
forms::TabSpec diplomaTab(const QString& prefix);

// The frame: tables, edit and post orders, buttons, the tabs after the data
// tabs ("Competenţe", "Adev. 1", "Adev. 2", "Supliment", "Borderou",
// "Listare"). `dataTabs` come first, in order.
forms::EntryFormSpec frameSpec(const QualificationLevel& level, QList<forms::TabSpec> dataTabs);

// The grid export of the level's students that have a row of its table,
// every column named by an alias, by series and number.
QString exportSql(const QString& documentTable, const QString& membershipCode);
QList<workbook::ExportColumn> exportColumns();

// The form's own behaviour at opening, after the base's: the test names
// from "probe" after the two fixed ones and the session months from "ses"
// into their lists, read once; the trades list unlinked from the student
// (the list behind the trade lookup), and linked again when the form goes;
// the hidden competences tab off the tab row; the points edits recompute
// the average when left (an empty first mark set to 0 first).
void openForm(forms::EntryForm& f, const QualificationLevel& level, const std::function<void()>& average);
// At the close, after the base's: the trades list linked to the student
// again, the supplement lists' filters cleared.
void closeForm(forms::EntryForm& f);

// The row-dependent controls: the secretary with its commission, the issue
// date lists following the row's "data".
void showRow(forms::EntryForm& f);

// The lists' items as the opening fills them.
QStringList testNames(const QStringList& fromTable);

}  // namespace vel::qualification
