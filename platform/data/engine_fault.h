#pragma once
// What an engine's refusal means for the user. Both engines name their
// failures in English, by codes (SQLite's result codes, the server's
// SQLSTATE) and a text; this is the one place where those become the
// Romanian sentence a box shows: what happened to which data, and what to do.
// The engine's own words go to the program's log (its standard error), and
// only where they are the one clue a maker has (a fault of the program) do
// they follow the Romanian sentence.

#include <QString>

#include "engine.h"

namespace vel::data {

enum class EngineFault {
    MissingTable,    // the statement names a table the data do not hold
    MissingColumn,   // ... a column its table does not have
    MissingSchema,   // the server no longer holds the database's schema
    Busy,            // another connection holds what is needed past the waiting time
    DiskIo,          // the disk under the data failed a read or a write
    DiskFull,        // no room left to write
    ReadOnlyStore,   // the file, its folder or the server lets nothing be written
    NoPermission,    // the login or the user may not use the data
    CannotOpen,      // the file cannot be opened at all
    OutOfMemory,
    TooManyConnections,
    Damaged,         // not a database, or a damaged one
    Duplicate,       // a unique index already holds the value
    NotNull,         // a column that must be filled was left empty
    Constraint,      // another rule of the table refused the row
    RuleSays,        // a rule of the data refused with words of its own (a trigger's RAISE): object
    Cancelled,       // the server stopped the statement (it ran too long)
    Other,           // a refusal the program did not expect: its own fault
};

// A refusal, told apart from the engine's codes and text. object is the
// table, column or schema the engine names (empty where it names none);
// table the table of a refused row.
struct EngineRefusal {
    EngineFault fault = EngineFault::Other;
    QString object;
    QString table;
};

// SQLite: the extended result code and sqlite3_errmsg's text.
EngineRefusal sqliteRefusal(int extendedCode, const QString& text);
// The server: the SQLSTATE, the message's primary text, and where the
// server gives them its fields for the table, the column and the detail.
EngineRefusal postgresRefusal(const QString& sqlState, const QString& text, const QString& table = {},
                              const QString& column = {}, const QString& detail = {});

// The message for the user. described: the data in the genitive
// ("registrului matricol"), empty when not known.
QString engineFaultMessage(const EngineRefusal& r, Engine engine, const QString& described,
                           const QString& engineText);

// Throws the error a refusal is: DatabaseDamaged, DatabaseUnavailable (busy,
// disk, memory: trying again later may succeed) or DataError, with the
// message above; the engine's words and where (the file or the schema) go
// to the log first, except for the refusals that are a plain answer to the
// user (a duplicate, a busy database) and a damaged file (whose error keeps
// them for whoever shows it).
[[noreturn]] void throwEngineFault(const EngineRefusal& r, Engine engine, const QString& described,
                                   const QString& engineText, const QString& where);

// The words by which a connection's data are named in its messages, set by
// the Database that opened it; a connection being opened on this thread is
// named by the one a DescribedOpen gives.
void describeConnection(const Connection* c, const QString& described);
void forgetConnection(const Connection* c);
QString connectionDescription(const Connection* c);

class DescribedOpen {
public:
    explicit DescribedOpen(const QString& described);
    ~DescribedOpen();
    DescribedOpen(const DescribedOpen&) = delete;
    DescribedOpen& operator=(const DescribedOpen&) = delete;

private:
    QString previous_;
};

}  // namespace vel::data
