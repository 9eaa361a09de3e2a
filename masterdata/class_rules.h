#pragma once
// The classes editor's rules that need no window: the lists of its creation
// panel, the composed class name and how the attributes group adapts to the
// level of a class.

#include <QString>
#include <QStringList>

namespace vel::masterdata {

// The level list, in the order that also gives the level offsets of the sort key.
const QStringList& classLevels();
// The form-of-education list.
const QStringList& educationForms();
// The class numbers "00" … "15", then "XX".
const QStringList& classNumbers();
// The lists the attributes group offers (each led by an empty entry): the
// pathways, profiles, specialisations and domains.
const QStringList& classPathways();
const QStringList& classProfiles();
const QStringList& classSpecialisations();
const QStringList& classDomains();

// Number followed by the suffix.
QString composeClassName(const QString& number, const QString& suffix);

// The sort value a new class starts with: position of the number plus 100
// times the position of the level (positions from 0). The before-post rule
// replaces it with the real sort key.
int creationSortValue(int levelIndex, int numberIndex);

// The form-of-education entry a stored value came from: stored values are
// cut to the field's width ("FRECVENŢĂ REDUSĂ" is kept as its first 14
// characters), so an entry matches when its cut form equals the value. -1
// when none does.
int educationFormIndex(const QString& stored, int width);

// What the attributes group shows for a class.
struct ClassAttributeLook {
    bool group = true;                  // the whole group "Atribute clasă"
    bool note = false;                  // the red note Memo1
    bool pathway = true;                // pathway, profile, specialisation enabled
    bool examWording = false;           // front and back exam wording
    bool qualification = false;         // the trade picker spec1
    bool secondBox = false;             // the check box cal2
    bool secondQualification = false;   // the second trade picker spec2
    bool domain = false;                // the domain list
    bool documentKind = false;          // the document kind atp
    bool operator==(const ClassAttributeLook&) const = default;
};

// By the class's "nivel" (exact), its "tipap" and its "ap2". For "DEF" only
// `group` is meaningful: the group is hidden and nothing else changes.
ClassAttributeLook classAttributeLook(const QString& nivel, const QString& tipap, bool ap2);

}  // namespace vel::masterdata
