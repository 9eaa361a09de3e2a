#pragma once
// The tab "Supliment" of the entry forms of the qualification certificates
// (levels 3, 4 and 5): nine sub-tabs over the student's supplement row
// ("Date 1-2" … "Date 6.2", "Vizualizare/Listare"), edited, posted and
// cancelled with the form's edit (a student without a row gets one); the
// ">" buttons that copy a field (or a group of them) to every student of
// the list; the series and number taken from each student's certificate;
// the three section font sizes and the three chapter breaks; and the two
// prints, of the current student and of the whole list. One declaration
// serves the three families; each names its controls and buttons.

#include <QHash>
#include <QString>
#include <QStringList>

#include "formbase/entry_form.h"
#include "formbase/form_builders.h"
#include "documents/europass/europass_fill.h"

namespace vel::qualification {

struct SupplementTab {
    const SupplementRows* rows;
    forms::SourceRef source;  // over rows->supplement
    // Captions with the Romanian diacritics; otherwise written without
    // them, but for the controls named in keepDiacritics (by field).
    bool diacritics = true;
    QStringList keepDiacritics;
    // The controls' names, by the field each shows; a field not named here
    // has the control of the template memo it fills ("aptitudini" for
    // "abilitati_cheie", the field's own name for the others).
    QHash<QString, QString> controls;
    // The ">" of each field, by field ("procent1" copies the three
    // percentages, "durata1" the four durations), and of the three sizes and
    // of the three chapter flags.
    QHash<QString, QString> copyButtons;
    QString sizesButton, breaksButton;
    QString copyHint = forms::kWholeClass;
    QString groupCopyHint;  // of the sizes' and the flags' ">"
    QString takeNumbers;     // "Preia seria si nr. de la certificat"
    QStringList upDowns;     // "dim aptitudini", "dim ocupatii", "dim baza"
    QString currentPrint, wholePrint;
    QString printWord;  // "Listare" or "Imprimare", in the prints' captions
};
const SupplementTab& cal3SupplementTab();
const SupplementTab& cal4SupplementTab();

// The tab's controls, groups and buttons declared on `tab` (its caption and
// lock already set).
void declareSupplementTab(forms::TabSpec& tab, const SupplementTab& s);
// Once the form is built: the sub-tabs made of the groups the declaration
// gave the tab, and the whole list's print waiting for Post or Cancel.
void buildSupplementTab(forms::EntryForm& form, const SupplementTab& s);

// The prints: the pages in the preview, from which the user prints or saves
// them. A template that cannot be read is told, naming the file, and
// nothing is shown; the students whose pages failed are named.
void previewSupplement(forms::EntryForm& form, const SupplementRows& rows, bool wholeClass);
// "Preia seria si nr. de la certificat": every listed student's supplement
// gets his own certificate's series and number (a student without a
// supplement row gets one). Refused to a view-only user.
void takeCertificateNumbers(forms::EntryForm& form, const SupplementRows& rows);

// A caption written without the Romanian diacritics: ş, ţ, ă, â, î as s, t,
// a, a, i (either spelling of ş and ţ; capitals likewise).
QString withoutDiacritics(QString text);

}  // namespace vel::qualification
