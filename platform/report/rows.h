#pragma once
// The rows of a list that a detail band prints, one per row of its cursor:
// a text may show the row's number in the walk as [Line#] (from 1, across
// pages; empty in any other band), a cell may be bound when the layout is
// filled to a field of a cursor the preparation is given, and the row may be
// made taller or lower in design pixels (96 per inch), as report designers
// gave it.

#include <QString>

#include "layout.h"

namespace vel::report {

inline const QString kLineNumber = QStringLiteral("[Line#]");

constexpr double designPixels(int pixels) { return pixels * mmPerDesignPixel; }

// The band and every item in it take that height.
void setRowHeightPixels(Band& band, int pixels);

// The text item of that name shows the field of the current row of the
// cursor given to the preparation under dataSetName. An absent name, or an
// item that holds no text, is an error naming it.
void bindField(Layout& layout, const QString& item, const QString& dataSetName, const QString& field);

}  // namespace vel::report
