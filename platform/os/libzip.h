#pragma once
// libzip's functions as the program calls them: the library (and the crypto
// library it brings) is opened at the first archive or .xlsx workbook, not at
// every start (see platform/data/lazy_library.h).

#include <zip.h>

#include "platform/data/lazy_library.h"

namespace vel::os {

#define VEL_ZIP(f) VEL_LAZY_FUNCTION("libzip.so.4", "libzip", f)
struct LibZip {
    VEL_ZIP(zip_close)
    VEL_ZIP(zip_compression_method_supported)
    VEL_ZIP(zip_discard)
    VEL_ZIP(zip_error_code_zip)
    VEL_ZIP(zip_error_fini)
    VEL_ZIP(zip_error_init)
    VEL_ZIP(zip_fclose)
    VEL_ZIP(zip_file_add)
    VEL_ZIP(zip_file_get_error)
    VEL_ZIP(zip_file_get_external_attributes)
    VEL_ZIP(zip_fopen_index)
    VEL_ZIP(zip_fread)
    VEL_ZIP(zip_get_error)
    VEL_ZIP(zip_get_num_entries)
    VEL_ZIP(zip_name_locate)
    VEL_ZIP(zip_open)
    VEL_ZIP(zip_open_from_source)
    VEL_ZIP(zip_register_progress_callback_with_state)
    VEL_ZIP(zip_source_buffer_create)
    VEL_ZIP(zip_source_file)
    VEL_ZIP(zip_source_free)
    VEL_ZIP(zip_stat_index)
};
#undef VEL_ZIP

// Opened once; throws data::DataError when the library is missing.
const LibZip& libzip();

}  // namespace vel::os
