#include "import_positions.h"

namespace vel::model {

namespace {

data::Bookmark markOf(data::DataSet& ds)
{
    return ds.active() ? ds.bookmark() : data::Bookmark{};
}

void goBack(data::DataSet* ds, const data::Bookmark& b) noexcept
{
    try {
        if (ds && ds->active() && b.valid() && ds->bookmarkValid(b)) ds->gotoBookmark(b);
    } catch (...) {
        // Returning to the earlier row is a courtesy to the caller: a row
        // that cannot be reached (deleted meanwhile) leaves the cursor where
        // it stands.
    }
}

}  // namespace

void ImportPositions::save(data::DataSet& classes, data::DataSet& students)
{
    if (held()) return;
    classes_ = &classes;
    students_ = &students;
    classMark_ = markOf(classes);
    studentMark_ = markOf(students);
}

void ImportPositions::restore() noexcept
{
    goBack(classes_, classMark_);
    goBack(students_, studentMark_);
    release();
}

void ImportPositions::release() noexcept
{
    classes_ = students_ = nullptr;
    classMark_ = studentMark_ = data::Bookmark{};
}

ImportPositions& importPositions()
{
    static ImportPositions shared;
    return shared;
}

namespace {
data::DataSet* pickStudents = nullptr;
}

void beginStudentPick(data::DataSet& classes, data::DataSet& students, const QString& filter)
{
    importPositions().save(classes, students);
    pickStudents = &students;
    students.setFilter(filter);
    students.setFiltered(true);
}

void endStudentPick(PickFilter text) noexcept
{
    data::DataSet* students = pickStudents;
    pickStudents = nullptr;
    try {
        if (students) {
            students->setFiltered(false);
            if (text == PickFilter::ClearText) students->setFilter(QString());
        }
    } catch (...) {
        // A row left in edit that cannot be posted keeps the filter; the
        // positions are still put back below.
    }
    importPositions().restore();
}

}  // namespace vel::model
