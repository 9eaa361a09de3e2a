#pragma once
// "Import suplimente": the supplement texts of a student of any school year
// on record copied into the supplement row of the student current in the
// entry form of levels 3, 4 and 5. The chosen year is read through the data
// module's second connection, read-only, so the current year's tables stay
// open and positioned; the dialog lists the classes and students of that
// year that belong to the family.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/ui/form.h"
#include "students/student_search.h"

class QListWidget;
class QPushButton;

namespace vel::data {
class Table;
}
namespace vel::model {
class Tdm;
}
namespace vel::ui {
class DBGrid;
}

namespace vel::qualification {

// The 21 texts copied, in order; the series, the number, the font sizes and
// the chapter flags stay the student's own.
const QStringList& supplementTexts();

// The supplement cursors of a document code ("c3", "c4", "c5"): the source
// on the second connection and the target of the current year; both null
// for any other code.
struct SupplementTables {
    data::Table* source = nullptr;
    data::Table* target = nullptr;
};
SupplementTables supplementTables(model::Tdm& dm, const QString& code);

// The school years the dialog lists: every year on record, once, in order.
QStringList supplementYears(const students::YearAccess& years);

// The second connection pointed at a year, read-only, with the classes, the
// students and the code's source supplements of that year open.
void openSupplementYear(model::Tdm& dm, const students::YearAccess& years, const QString& year, const QString& code);

// OK: the texts of the student chosen on the second connection into the
// current student's supplement row (made when he has none). Refused, and
// told, without a chosen student or when that student has no supplement
// row; texts that are not empty are overwritten only when the user agrees.
// True when copied.
bool copySupplementTexts(model::Tdm& dm, const QString& code, QWidget* parent = nullptr);

class Timportsuplimente : public ui::Form {
    Q_OBJECT
public:
    Timportsuplimente(model::Tdm& dm, students::YearAccess years, QWidget* parent = nullptr);

    void FormActivate();
    void ListBox1Click();
    void OKBtnClick();
    void CancelBtnClick() { close(); }

    QListWidget* ListBox1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;

private:
    bool openYear(const QString& year);

    model::Tdm& dm_;
    students::YearAccess years_;
    bool activated_ = false;
    QVariant class_, student_;  // the form's class and student at activation
};

// How the dialog reaches the school years; the shell sets it.
std::function<students::YearAccess()>& supplementYearAccess();

// "Importă Europass" of the level-3 and level-4 forms: a view-only user is
// refused; otherwise the dialog, modally.
void showSupplementCopy(model::Tdm& dm, QWidget* parent);

}  // namespace vel::qualification
