#pragma once
// The fields of a record as the register's print fills read them: the
// current row's value, or nothing (empty, false, 0) when the cursor is
// closed, has no row or has no such field, so that a fill never stops on a
// record an older installation lacks.

#include <QString>

namespace vel::data {
class DataSet;
}

namespace vel::reg {

QString textField(data::DataSet& ds, const char* field);
bool boolField(data::DataSet& ds, const char* field);
double numericField(data::DataSet& ds, const char* field);

}  // namespace vel::reg
