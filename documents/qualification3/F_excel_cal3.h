#pragma once
// The level-3 export window ("Export Excel" of the form): the grid export of
// the base over every student of the family that has a "Cal3" row, with the
// certificate's and the exam's data, by series and number; previewed,
// printed, or written to "excel.xlsx" and opened.

#include <QList>
#include <QString>

#include "platform/workbook/grid_export.h"

namespace vel::qualification {

struct Texcel_cal3 {
    // The query: every column named by an alias (the row's "media" as "Media").
    static QString sql();
    // The 36 columns in order, those hidden at the start included.
    static QList<workbook::ExportColumn> columns();
};

}  // namespace vel::qualification
