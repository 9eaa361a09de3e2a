/*
 * Adjusts a loaded layout in place before it is prepared: pixel heights become millimetres for a
 * band and its items, and a text item is tied to a cursor's field by name only.
 */
#include "rows.h"

#include "errors.h"

namespace vel::report {

void setRowHeightPixels(Band& band, int pixels)
{
    band.height = designPixels(pixels);
    for (Item& it : band.items) it.height = band.height;
}

void bindField(Layout& layout, const QString& item, const QString& dataSetName, const QString& field)
{
    Item& it = layout.at(item);
    if (!it.isText())
        throw ReportError(QStringLiteral("Obiectul „%1” al machetei „%2” nu are text.").arg(item, layout.name()));
    it.dataSet = dataSetName;
    it.field = field;
}

}  // namespace vel::report
