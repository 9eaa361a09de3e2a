#pragma once
// The level-5 grid exports of "Export Excel": every level-5 student with a
// row of "form" (post-secondary, foremen and undistinguished together), or
// the foremen only, by series and number as texts. Every column is named by
// an alias, so that "Media" is the certificate row's average and never the
// student's own "media".

#include <QList>
#include <QString>

#include "platform/workbook/grid_export.h"

namespace vel::level5 {

struct Texcel_spl {
    static QString sql();
    static QList<workbook::ExportColumn> columns();  // in order, the hidden ones included
};

// The foremen's grid: the same columns without the qualifiers.
struct Texcel_sm {
    static QString sql();
    static QList<workbook::ExportColumn> columns();
};

}  // namespace vel::level5
