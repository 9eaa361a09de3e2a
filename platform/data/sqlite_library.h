#pragma once
// SQLite, opened at its first use rather than by the loader at every start:
// the first use is the settings database opened ahead on a thread of its
// own, so the library's loading and relocation leave the start's main thread
// (see lazy_library.h).

#include <sqlite3.h>

#include "lazy_library.h"

namespace vel::data {

#define VEL_SQLITE(f) VEL_LAZY_FUNCTION("libsqlite3.so.0", "SQLite", f)
struct LibSqlite {
    VEL_SQLITE(sqlite3_bind_blob64)
    VEL_SQLITE(sqlite3_bind_double)
    VEL_SQLITE(sqlite3_bind_int)
    VEL_SQLITE(sqlite3_bind_int64)
    VEL_SQLITE(sqlite3_bind_null)
    VEL_SQLITE(sqlite3_bind_parameter_index)
    VEL_SQLITE(sqlite3_bind_text64)
    VEL_SQLITE(sqlite3_busy_timeout)
    VEL_SQLITE(sqlite3_changes64)
    VEL_SQLITE(sqlite3_clear_bindings)
    VEL_SQLITE(sqlite3_close)
    VEL_SQLITE(sqlite3_close_v2)
    VEL_SQLITE(sqlite3_column_blob)
    VEL_SQLITE(sqlite3_column_bytes)
    VEL_SQLITE(sqlite3_column_count)
    VEL_SQLITE(sqlite3_column_decltype)
    VEL_SQLITE(sqlite3_column_double)
    VEL_SQLITE(sqlite3_column_int64)
    VEL_SQLITE(sqlite3_column_name)
    VEL_SQLITE(sqlite3_column_origin_name)
    VEL_SQLITE(sqlite3_column_table_name)
    VEL_SQLITE(sqlite3_column_text)
    VEL_SQLITE(sqlite3_column_type)
    VEL_SQLITE(sqlite3_create_collation)
    VEL_SQLITE(sqlite3_db_filename)
    VEL_SQLITE(sqlite3_errmsg)
    VEL_SQLITE(sqlite3_exec)
    VEL_SQLITE(sqlite3_extended_errcode)
    VEL_SQLITE(sqlite3_finalize)
    VEL_SQLITE(sqlite3_get_autocommit)
    VEL_SQLITE(sqlite3_last_insert_rowid)
    VEL_SQLITE(sqlite3_open_v2)
    VEL_SQLITE(sqlite3_prepare_v2)
    VEL_SQLITE(sqlite3_reset)
    VEL_SQLITE(sqlite3_step)
    VEL_SQLITE(sqlite3_stmt_readonly)
};
#undef VEL_SQLITE

// The functions, resolved once for the whole program.
const LibSqlite& sqlite();

}  // namespace vel::data
