#include "campuri_foaie.h"

#include "platform/data/dataset.h"

namespace vel::reg {

namespace {

data::Field* camp(data::DataSet& ds, const char* field)
{
    if (!ds.active() || ds.isEmpty()) return nullptr;
    return ds.findField(QString::fromUtf8(field));
}

}  // namespace

QString campText(data::DataSet& ds, const char* field)
{
    data::Field* f = camp(ds, field);
    return f ? f->asString() : QString();
}

bool campBool(data::DataSet& ds, const char* field)
{
    data::Field* f = camp(ds, field);
    return f && f->asBoolean();
}

double campNumar(data::DataSet& ds, const char* field)
{
    data::Field* f = camp(ds, field);
    return f ? f->asFloat() : 0;
}

}  // namespace vel::reg
