#pragma once
// Shared libraries that only some sessions need (the database server's client
// library, the download library), opened at their first use rather than by
// the loader at every start: each of them brings its own tree of libraries
// (Kerberos, LDAP, TLS, HTTP/2 …) whose loading and relocation cost the start
// of the program more than its own work before the login window.
//
// A user keeps a table of the functions it calls, filled once through
// lazySymbol; a missing library or function gives a DataError naming `what`.

namespace vel::data {

// The address of `symbol` in the library `soname` ("libpq.so.5"), opened once
// for the whole program. Throws DataError when either is missing.
void* lazySymbol(const char* soname, const char* symbol, const char* what);

// A table of functions resolved through lazySymbol, for example
//     struct Pq { VEL_LAZY(PQexec) … };
// where each member is a pointer of the declared function's own type.
#define VEL_LAZY_FUNCTION(soname, what, f) \
    decltype(&::f) f = reinterpret_cast<decltype(&::f)>(::vel::data::lazySymbol(soname, #f, what));

// The one table of its type, filled at the first call; a call after a failed
// one tries again.
template <class Table>
const Table& lazyTable()
{
    static const Table functions;
    return functions;
}

}  // namespace vel::data
