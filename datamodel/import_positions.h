#pragma once
// The class and the student that were current when a dialog opened in which
// the user picks another student to copy from (the register's subject and
// school-year copies, the portfolio's chapter copies). Every such dialog uses
// the one pair of positions below, and only one of these modal dialogs is open
// at a time, so closing any of them puts back the editor's class and student.
//
// A dialog calls beginStudentPick when it is activated and endStudentPick when
// it closes (OK, Cancel or its close box):
//
//   model::beginStudentPick(dm->t_clase, dm->t_elevi, "FM=true");
//   ...
//   model::endStudentPick(model::PickFilter::KeepText);
//
// The lower-level save/restore of ImportPositions serve a dialog that handles
// the students' filter itself.

#include <QString>

#include "platform/data/dataset.h"

namespace vel::model {

class ImportPositions {
public:
    // Saves the current rows of the classes and the students cursors. While
    // positions are held a second call keeps the first ones: a dialog that is
    // activated again (after one of its own boxes closed) must still return to
    // the row that was current before it opened.
    void save(data::DataSet& classes, data::DataSet& students);

    // Moves the classes back first (the students follow the current class),
    // then the students, and releases both positions. A row that is no longer
    // listed is left; nothing here throws, so it can run on every way out of a
    // dialog.
    void restore() noexcept;

    // Forgets the positions without moving.
    void release() noexcept;

    bool held() const { return classes_ != nullptr || students_ != nullptr; }
    const data::Bookmark& classMark() const { return classMark_; }
    const data::Bookmark& studentMark() const { return studentMark_; }

private:
    data::DataSet* classes_ = nullptr;
    data::DataSet* students_ = nullptr;
    data::Bookmark classMark_;  // semn_clase_import
    data::Bookmark studentMark_;  // semn_elevi_import
};

// The one pair of positions shared by every copy dialog.
ImportPositions& importPositions();

// What closing a pick dialog does with the students' filter text: the filter
// is always switched off; some dialogs also empty its text.
enum class PickFilter { KeepText, ClearText };

// On activation: saves the positions (see ImportPositions::save) and lists
// only the students that pass `filter` (for example "FM=true": those with a
// register sheet), switching the filter on.
void beginStudentPick(data::DataSet& classes, data::DataSet& students, const QString& filter);

// On closing: switches the students' filter off (emptying its text when
// asked), then returns to the saved class and student and releases them. The
// filter goes first, so that a student it hid can be current again. Never
// throws; without a pick begun it does nothing.
void endStudentPick(PickFilter text) noexcept;

}  // namespace vel::model
