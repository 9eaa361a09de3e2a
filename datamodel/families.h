#pragma once
// The document families: one row per document code with everything the
// program knows of the family — its level and the main window's mode, its
// entry form, button and menu captions, its document table with the cursor
// and data source that follow the current student, where its membership is
// kept, what the document cursor's scroll does to the open entry form, the
// settings suffix of its delivery-list data, the words of its print
// confirmations and the refusal of a back side it does not have. Every other
// place reads this table; none keeps a list of families of its own.

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"

namespace vel::model {

class Tdm;

// The mode a family puts the main window in (toolbars, menu captions).
enum class FamilyMode { Admission, Certificate, Diploma };

// What the selection into a family writes into the student's new document
// row besides "cod elev": the first exam commission and the exam year
// ("cod comisie", "an examen"), also "materna" false, or the two schools of
// the level-3 certificate ("cod scoala absolvita", "cod scoala examen") as 0,
// or the issue date printed ("data" set) where the form has no box for it.
enum class NewRowFields { StudentOnly, Commission, CommissionAndMaterna, Schools, IssueDate };

struct DocumentFamily {
    QString code;   // cod_document: "lic"
    QString level;  // nivel_document: "LIC"
    FamilyMode mode;
    QString form;  // class of the entry form: "Tlic"

    // The main window.
    QString button;          // toolbar button, empty for a family reached from the menu only
    QString buttonText;      // "LIC"
    QString hint;            // of the toolbar button
    QStringList menu;        // captions of its items in "Acte studii"
    QString caption;         // the family's caption (the entry form's until it sets its own)
    QString captionAfterCreate;  // caption the main window gives the entry form, if any
    QString notice;          // told before the form opens

    // The data.
    QString documentTable;  // "lic"
    data::Table Tdm::*cursor = nullptr;         // &Tdm::t_lic
    data::DataSource Tdm::*source = nullptr;    // &Tdm::ds_lic
    QString membershipColumn;  // "Sort4" (students and classes); empty: by the class level
    QString membershipCode;    // "l": what the selection writes
    QStringList verifyCodes;   // the values that keep a student's rows at verification
    QString classFilter;       // the filter of classes and students while the form is open
    // The codes of the column that the form lists, when more than its own:
    // the level-5 form shows the classes and students of "c5", "pl" and "sm".
    QStringList listedCodes;
    NewRowFields newRow = NewRowFields::StudentOnly;  // what the selection writes into a new row

    // What the document cursor's scroll does while the form is open: lock
    // these tabs, enable that print toolbar (2 diplomas, 3 certificates), the
    // menus too, and call these published methods of the form.
    bool documentScroll = false;
    QStringList lockedTabs;
    int toolBar = 0;
    bool scrollMenus = false;
    QStringList scrollCalls;

    // The settings of its delivery list end in this ("nr_acte_lic").
    QString settingsSuffix;

    // Printing: the code whose fills it shares (itself when empty), the word
    // of each side's confirmation, and the refusal of the back side.
    QString printsAs;
    QString frontWord, backWord;
    QString backRefusal;

    QString printCode() const { return printsAs.isEmpty() ? code : printsAs; }
    bool hasMembership() const { return !membershipColumn.isEmpty(); }
    // The students the selection offers: those with no code in the column,
    // so that no student is in two families of one column at once.
    QString candidateFilter() const { return membershipColumn + QStringLiteral("='-'"); }
    // The codes the form's lists hold: `listedCodes`, or the family's own.
    QStringList shownCodes() const { return listedCodes.isEmpty() ? QStringList{membershipCode} : listedCodes; }
};

// Every family, in the order of the main window's document toolbar.
const QList<DocumentFamily>& documentFamilies();
// The family of a document code (exact), or nullptr (a section code, none).
const DocumentFamily* documentFamily(const QString& code);
// The family whose entry form is that class, the first when several share it.
const DocumentFamily* familyOfForm(const QString& formClass);

// The cursor and data source of a family, on that data module.
data::Table& documentCursor(Tdm& dm, const DocumentFamily& f);
data::DataSource& documentSource(Tdm& dm, const DocumentFamily& f);

}  // namespace vel::model
