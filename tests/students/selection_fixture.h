#pragma once
// The lic family's form on a fresh installation with two classes (12A of the
// family, 12B with three students of none), the students' windows
// installed, and what the tests of the selection, the moves and the search
// read back.

#include <QDir>
#include <QPushButton>

#include "datamodel/families.h"
#include "documents/entry_fixture.h"
#include "documents/highschool/F_lic.h"
#include "students/F_import.h"
#include "students/membership.h"
#include "students/student_search.h"

namespace vel::test {

class Selection : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        shell::installStudents(*w);
        a = addClass("12A", "Sort4", "l", {"ALBU ANA"});
        b = addClass("12B", "Sort4", "-", {"BALAN ION", "CRISAN DAN", "DOBRE EMA"}, QString());
    }
    qint64 id(const QString& name) { return valueOf("elevi", name, "cod").toLongLong(); }
    QString classMark(qint64 cls, const char* col)
    {
        data::Table t("c", &d->datele2000);
        t.setTableName("clase");
        t.open();
        t.locate("cod", cls);
        return t.fieldByName(col).asString();
    }
    // Runs the selection window with the lic form open; `press` drives it.
    void select(const std::function<void(students::Timport&)>& press)
    {
        ui::Form::modalHook = [&](ui::Form& f) {
            if (auto* s = qobject_cast<students::Timport*>(&f)) press(*s);
            f.close();
        };
        w->ImportClick();
        ui::Form::modalHook = nullptr;
        settle();
    }
    qint64 a = 0, b = 0;
};

}  // namespace vel::test
