#pragma once
// What the two baccalaureate entry forms (the standard and French bilingual
// one, and the German-language special one) do alike beside the base: the
// three school lists put on the row's school codes, the commission's
// secretary shown with its commission, the issue-date lists that follow
// their check box, the appeal filter above the lists and the issue-date
// context the diploma fills read while the form is open.

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace vel::forms {
class EntryForm;
struct TabSpec;
}

namespace vel::baccalaureate {

// A control and the caption of its row shown or hidden together.
void setRowVisible(QWidget* w, bool visible);

// "ComboBox1", "ComboBox2", "ComboBox3" put on "cod scoala absolvita",
// "cod scoala examen" and "cod scoala elib" of the row; a code no school has
// is told (one message per list) and leaves that list as it was; with
// focusMissing the focus goes to that list. The three lists end enabled.
void showRowSchools(forms::EntryForm& f, bool focusMissing);

// The commission's secretary (the control and its caption) is shown exactly
// when the commission list shows a president; the commissions are put on
// the row's commission.
void showCommissionSecretary(forms::EntryForm& f, const QString& list, const QString& secretary);

// The day, month and year lists of the issue date follow the check box, or
// the row's "data" when there is no box.
void issueDateFollows(forms::EntryForm& f, bool on);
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
