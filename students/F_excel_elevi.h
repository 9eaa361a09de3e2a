#pragma once
// The student list export (Texcel_elevi, "Export Excel ELEVI"): every
// student of the school year with a class, in a grid over the data module's
// scratch query, level by level in the order of the class sort key and by
// name inside a class, written to "excel.xlsx" by "Deschide Excel". The
// footer counts the rows under "Nume".
//
// Before the list is shown the students whose class no longer exists are
// counted (an anti-join, any number of classes) and named in a warning:
// they cannot appear in the list. Nothing is written into the data.

#include <QList>
#include <QString>

#include "platform/ui/excel_export_grid.h"

namespace vel::model {
class Tdm;
}

namespace vel::students {

// The level's name as the export and the statistics show it; any other
// level as stored.
QString levelName(const QString& code);
// The SQL CASE that gives the same inside a query, over the column `column`.
QString levelNameSql(const QString& column);

// The export query: one row per student that has a class, the companion
// row's fields empty when the student has none.
QString studentExportSql();
const QList<workbook::ExportColumn>& studentExportColumns();

// The students allocated to classes that no longer exist: their number and
// the list of those classes for the warning ("| cod 12 | cod 15 |").
struct OrphanCheck {
    int students = 0;
    QString classes;
};
OrphanCheck checkDeletedClasses(model::Tdm& dm);
QString orphanWarning(const OrphanCheck& c);

class Texcel_elevi : public ui::ExcelExportGrid {
    Q_OBJECT
public:
    explicit Texcel_elevi(model::Tdm& dm, QWidget* parent = nullptr);

protected:
    void formActivate() override;

private:
    bool scaled_ = false;
};

// "Export Excel" of the students form and the main window's export while
// the students form is open: the class check, then the list in its window,
// modal. `show` replaces the modal run in tests.
void exportStudents(model::Tdm& dm, QWidget* parent, const std::function<void(Texcel_elevi&)>& show = {});

}  // namespace vel::students
