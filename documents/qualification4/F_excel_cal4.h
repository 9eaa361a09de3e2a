#pragma once
// The level-4 export window ("Export Excel" of the form): the level-3
// window's grid over every student of the family that has a "cal4" row,
// without the points columns, the certificate's "media" as "Media", by
// series and number.

#include <QList>
#include <QString>

#include "platform/workbook/grid_export.h"

namespace vel::qualification {

struct Texcel_cal4 {
    static QString sql();
    // The 33 columns in order, those hidden at the start included.
    static QList<workbook::ExportColumn> columns();
};

}  // namespace vel::qualification
