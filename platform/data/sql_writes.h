#pragma once
// SQL text run on a database (Database::exec) may write any table behind the
// backs of its cursors, which count only their own writes: every such
// statement moves this number on, and rows a cursor read ahead of its moves
// are read again after it.

#include <QtGlobal>

namespace vel::data {

quint64 sqlWritesSeen();
void countSqlWrite();

}  // namespace vel::data
