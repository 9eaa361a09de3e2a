/*
 * Reads one field of a cursor's current row as text, yes/no or number; sheetField does the lookup
 * and the three readers turn its null into their own blank value.
 */
#include "campuri_foaie.h"

#include "platform/data/dataset.h"

namespace vel::reg {

namespace {

data::Field* sheetField(data::DataSet& ds, const char* field)
{
    // The cursor's state is checked first, so a closed or empty one never reaches the field
    // lookup.
    if (!ds.active() || ds.isEmpty()) return nullptr;
    return ds.findField(QString::fromUtf8(field));
}

}  // namespace

QString textField(data::DataSet& ds, const char* field)
{
    data::Field* f = sheetField(ds, field);
    return f ? f->asString() : QString();
}

bool boolField(data::DataSet& ds, const char* field)
{
    data::Field* f = sheetField(ds, field);
    return f && f->asBoolean();
}

double numericField(data::DataSet& ds, const char* field)
{
    data::Field* f = sheetField(ds, field);
    return f ? f->asFloat() : 0;
}

}  // namespace vel::reg
