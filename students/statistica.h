#pragma once
// The student statistics ("Statistică elevi"): every student's age in
// completed years is computed from the birth date and stored in the
// companion row ("varsta", 100 when it cannot be computed), then one query
// counts the students of each class by sex, environment and age (4 to 23),
// shown in a grid grouped by level with the sums of every count under each
// level and under the whole school, and exported to "excel.xlsx" as numbers.

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

#include "platform/ui/excel_export_grid.h"

namespace vel::model {
class Tdm;
}

namespace vel::students {

// The age at `today` from a birth date "dd.mm.yyyy" read at its fixed
// places (the day and month compared as "mm.dd" texts, so a birthday today
// counts); -1 when the year is no number.
int ageFromBirthText(const QString& birthText, const QDate& today);

// The warning for a student whose age cannot be computed.
QString ageWarning(const QString& name, const QString& level, const QString& className);

// Stores every age, one transaction; the students of each class in order,
// those of deleted classes left alone. A student without a companion row
// gets one. Returns the warnings, in the order of the walk, for the caller
// to show one by one.
QStringList computeAges(model::Tdm& dm, const QDate& today);

// The statistics query and the grid's columns.
QString statisticsSql();
const QList<workbook::ExportColumn>& statisticsColumns();

class Texcel_statistica : public ui::ExcelExportGrid {
    Q_OBJECT
public:
    explicit Texcel_statistica(model::Tdm& dm, QWidget* parent = nullptr);

protected:
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;

private:
    model::Tdm& dm_;
    bool scaled_ = false;
};

// Tmain::Statisticaelevi1Click: the ages (with the wait window and the
// warnings), the query, the grid window modal. `show` replaces the modal
// run in tests.
void runStatistics(model::Tdm& dm, QWidget* parent, const QDate& today = QDate::currentDate(),
                   const std::function<void(Texcel_statistica&)>& show = {});

}  // namespace vel::students
