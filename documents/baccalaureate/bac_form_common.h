#pragma once
// What the two baccalaureate entry forms (the standard and French bilingual
// one, and the German-language special one) do alike beside the base: their
// three school lists and issue-date lists (shown by the row helpers of the
// base), the appeal filter above the lists and the issue-date context the
// diploma fills read while the form is open.

#include <QString>
#include <QStringList>
#include <functional>

#include "formbase/row_controls.h"

class QComboBox;
class QWidget;

namespace vel::forms {
class EntryForm;
struct TabSpec;
}

namespace vel::baccalaureate {

// The three school lists of the baccalaureate forms, "ComboBox1" to
// "ComboBox3", on "cod scoala absolvita", "cod scoala examen" and
// "cod scoala elib", each with what is said when no school has the code.
const QList<forms::SchoolCodeList>& bacSchoolLists();

// The day, month and year lists of the issue date.
inline const QStringList& issueDateLists()
{
    static const QStringList l = {QStringLiteral("ComboBox_zi"), QStringLiteral("ComboBox_luna"),
                                  QStringLiteral("ComboBox_an")};
    return l;
}

// "Afişează" with its items above the lists, as "ComboBox4"; a choice calls
// chosen with its index.
QComboBox* addAppealFilter(forms::EntryForm& f, const QStringList& items, const std::function<void(int)>& chosen);

// "Poziţie text": the front's and back's top, left and stub offsets of the
// diploma in 0.5 mm steps, "UpDown1" to "UpDown6"; the caption of the
// left-margin arrow that moves the text left as the form writes it.
forms::TabSpec positionTab(const QString& towardsLeft = QStringLiteral("TOT textul mai la STÂNGA"));

// While the form lives the diploma fills read the issue date as the
// check box "DBCheckBox2" shows it.
void provideIssueDateContext(forms::EntryForm& f);

}  // namespace vel::baccalaureate
