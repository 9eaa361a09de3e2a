#pragma once
// Change of school year (Date generale > "Schimbare an şcolar (Promovare în
// anul următor)"): the next year's database is made as a copy of the current
// one in which every class moves up a grade, and it becomes the current year.
//
// The copy is made and promoted beside the data under a temporary name and
// takes the year's name only when complete, marked, so that the settings
// field "Sesiune" written straight after it is written at the next start if
// the program stops in between. Any failure removes what was made and leaves
// the program in the year it was in.

#include <QString>
#include <functional>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace vel::data {
class Database;
}
namespace vel::model {
class Tdm;
}
namespace vel::ui {
class ProgressBar;
}

namespace vel::shell {

// Called for every class before it is promoted: its name, how many classes
// have been reached (from 1) and how many there are.
using ProgresPromovare = std::function<void(const QString& clasa, int facute, int total)>;

// Promotes every class of a school-year database, in stored order, in one
// transaction: "09B" becomes "10B" and its sort key grows by one; the
// membership columns "Sort1" … "Sort18" of the class and of its students
// become "-", and the document rows that went with the students' cleared
// memberships are deleted, so that a student registered again next year gets
// a new row. Classes named "XX…" keep everything. A class whose name does not
// begin with two digits or "XX" stops the promotion with nothing changed.
void promoteClasses(data::Database& an, const ProgresPromovare& progres = {});

enum class SchimbareAn { Comutat, Creat };

// Makes `nou` the current school year. When its folder exists the program
// only switches to it; otherwise the folder is made from the current year
// ("Sesiune") and promoted. Throws data::DataError with everything left as it
// was, and to a view-only user before anything is copied. Shows "Anul …
// exista deja." for an existing year.
SchimbareAn changeSchoolYear(model::Tdm& dm, const QString& nou, const ProgresPromovare& progres = {});

// The window "Schimbare an scolar".
class Tschimban : public ui::Form {
    Q_OBJECT
public:
    explicit Tschimban(model::Tdm& dm, QWidget* parent = nullptr);

    void FormActivate();
    void Edit1Exit();
    void OKBtnClick();
    void CancelBtnClick();

    // A new school year was made and promoted.
    bool yearCreated() const { return creat_; }

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* clasa = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    model::Tdm& dm_;
    bool creat_ = false;
};

// Tmain::Schimbareanscolar1Click: the refusals, the question, the window and
// the final message.
void Schimbareanscolar1Click(model::Tdm& dm, QWidget* parent);

}  // namespace vel::shell
