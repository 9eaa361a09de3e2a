#pragma once
// What the attestations' entry forms share: the professional-competence
// attestation's form and the language-competence attestation's form have the
// same window, the same "Generale" tab, the same issue-date, line and blank
// controls on "Diplomă", the same print-settings tabs over other fields, the
// same competences and delivery-list tabs; and at run time the same school
// lists put on the row's codes and the same secretary line.

#include <QList>
#include <array>
#include <functional>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

#include "formbase/entry_form.h"
#include "formbase/form_builders.h"

namespace vel::data {
class DataSet;
class Table;
}  // namespace vel::data

namespace vel::attestations {

// --- At run time ----------------------------------------------------------

// A table's field over all its rows, in table order (a table that cannot be
// read gives none).
QStringList readColumn(data::Table& t, const QString& field);

// The three school lists ("ComboBox1" graduated, "ComboBox2" exam,
// "ComboBox3" issuing) put on the row's codes; a code that names no school
// is told, and that list takes the focus when it can. The lists are enabled.
void showRowSchools(forms::EntryForm& form, data::DataSet& row);

// The commission of the row shown: the commissions' cursor on the row's
// "cod comisie" (the secretary beside the president is that commission's),
// and the "Secretar" line shown only while a president is chosen.
void showSecretary(forms::EntryForm& form, data::DataSet& row);

// The issue-date lists of "Diplomă" follow the row's "data" (also before
// its check box shows it).
void showIssueDate(forms::EntryForm& form, data::DataSet& row);

// The exam average of two marks: their mean cut to hundredths, exact (an
// empty mark counts as 0).
double attestationAverage(double mark1, double mark2);
// The row's "media" from two of its marks, while the row is edited.
void storeAverage(data::DataSet& row, const char* mark1, const char* mark2);
// "Recalculează mediile pentru clasa curentă": `average` run on the row of
// every student of the list, each row stored.
void recomputeAverages(forms::EntryForm& form, data::DataSet& row, const std::function<void()>& average);

// --- The declaration ------------------------------------------------------

// The tables the form opens (the family's document table among them, under
// the name its warning gives) and the rows one Edit takes together.
void setTables(forms::EntryFormSpec& s, forms::TableRef document, const QString& name);

// A mark typed into its edit: 0 to 10, a decimal comma or point; empty is 0;
// anything else is refused.
std::optional<double> markOf(const QString& text);

// A mark's edit, whose change runs `changed` (the average computed again).
forms::FieldSpec markEdit(const char* name, const char* caption, const char* field, const QString& group,
                          std::function<void(forms::EntryForm&)> changed);

// "Generale": the three schools, the commission with its secretary, the
// exam session and year, and the locality/county wording of the issuing
// school.
forms::TabSpec generalTab();

// The texts and settings of "Diplomă" that differ between the attestations.
struct DiplomaTab {
    const char *registration, *blankGroup, *number, *issued;  // "Nr. inregistrare", "Date diploma", …
    forms::SourceRef boldSource;                                // the bold flags' record
    const char *boldFront, *boldBack;                           // their fields
    const char *boldFrontCaption, *boldBackCaption;
    // All seven line boxes shown, or only the lowest line of each side (the
    // ">" copies all seven flags in both cases).
    bool everyLine = true;
    // No line box at all: the attestation strikes no line the user chooses.
    bool lines = true;
    // With only the lowest lines: the stub's second line from the bottom too
    // ("ap l3"), which the primary-teaching attestation strikes.
    bool secondStubLine = false;
};
forms::TabSpec diplomaTab(const DiplomaTab& d);

// "Poziţie text": both sides' margins and stub offsets, by half millimetres,
// on "UpDown60", "UpDown61", "UpDown64" (front) and "UpDown62", "UpDown63",
// "UpDown65" (back). The fields: front top, left, stub, then the back's.
forms::TabSpec positionTab(forms::SourceRef source, const std::array<const char*, 6>& fields);

// One font size of "Fonturi".
struct FontSetting {
    const char* upDown;
    const char* group;  // "Cotor fata", "Diploma fata", "Diploma verso", "Cotor verso"
    const char* item;
    forms::SourceRef source;
    const char* field;
    int max;
    int initial;  // "Valori initiale"
};
// "Fonturi" with its "Valori initiale" ("Button3").
forms::TabSpec fontsTab(std::span<const FontSetting> rows);

// "Competenţe": the twenty competences "c01" … "c20". Changeable in an edit
// (the tab open at any time), or shown only (the tab waits for Edit, the
// boxes are never enabled: the form disables them, see lockCompetences).
forms::TabSpec competencesTab(bool changeable);
void lockCompetences(forms::EntryForm& form);

// "Borderou": the delivery list's number and date in numberSource, the
// counters and the session list "sesiune_borderou" in the document settings.
forms::TabSpec deliveryTab(const forms::DeliveryListFields& fields, forms::SourceRef numberSource,
                           const char* sessionField);

// "Listare": empty, open at any time.
forms::TabSpec printingTab();

// "Ieşire", "Caută elev" and "Import Excel" (which runs `import`).
QList<forms::ButtonSpec> formButtons(const QString& importHint, std::function<void(forms::EntryForm&)> import);

// The form of an attestation that keeps all its settings in the document
// settings record, each named after its code ("<code> f top", "boldf
// <code>", "<code>_nr", "sesiune_<code>" …): the professional attestation's
// tabs with its own exam and font tabs, the competences shown only, the
// exam results imported by "Import Excel".
struct OwnSettingsAttestation {
    const char* code;
    const char* caption;
    forms::TableRef table;
    forms::TabSpec exam, fonts;
    const char *boldFrontCaption, *boldBackCaption;
    bool everyLine = false, lines = true, secondStubLine = false;  // as DiplomaTab's
    std::function<void(forms::EntryForm&)> import;
};
forms::EntryFormSpec ownSettingsAttestationSpec(const OwnSettingsAttestation& a);

}  // namespace vel::attestations
