// Every refusal of an engine reaches the user as a Romanian sentence that
// says what happened to which data and what to do; the engine's English goes
// to the log. Made for real on each engine where the engine can be brought to
// it, and read from the engines' codes and texts for the rest (a failing
// disk, a server out of memory).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <mutex>

#include "fixture.h"
#include "platform/data/engine_fault.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/data/unavailable.h"

namespace vel::test {

using namespace vel::data;

namespace {

// What the program writes to its log while a case runs.
class LogCapture {
public:
    // Lines are cleared before the handler goes in, so text() holds what was logged since this
    // capture began and nothing from the case before. The list is shared by all captures, so two
    // must not overlap: the inner one would wipe the lines of the outer.
    LogCapture()
    {
        std::lock_guard lock(mutex());
        lines().clear();
        previous_ = qInstallMessageHandler(&LogCapture::take);
    }
    // Puts back the handler found at construction. In the engine test the capture is declared last
    // and so destroyed first: what the databases and the store log while closing goes to the
    // earlier handler again.
    ~LogCapture() { qInstallMessageHandler(previous_); }
    QString text() const
    {
        // Qt may call a message handler from any thread, so reading takes the same lock as
        // writing. The mutex is not recursive: nothing that logs may run while it is held.
        std::lock_guard lock(mutex());
        return lines().join('\n');
    }

private:
    // Static because Qt takes a plain function pointer with no user data, which is also why the
    // lines are static. Type and context are dropped, so a test can check what was logged but not
    // how severe it was. Nothing is passed on to the previous handler; a failed check has to print
    // text() itself.
    static void take(QtMsgType, const QMessageLogContext&, const QString& line)
    {
        std::lock_guard lock(mutex());
        lines() << line;
    }
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    // Callers hold mutex() around any use of the list; the function itself does not lock.
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous_ = nullptr;
};

// Which error a refusal is: callers tell a damaged file and a database
// that may serve again later from the rest.
enum class Error { Plain, Unavailable, Damaged };

// What came out of a run, as a value the test can compare. A default one, with an empty message
// and Plain, means that nothing was thrown.
struct Refused {
    QString message;
    Error error = Error::Plain;
};

// Runs the action and turns the exception it throws into a value. Handlers are tried in order, so
// the two particular errors stand before DataError: an error derived from DataError would
// otherwise be caught there and counted as Plain. An exception of another type passes through and
// fails the whole test.
Refused refusal(const std::function<void()>& run)
{
    try {
        run();
    } catch (const DatabaseDamaged& e) {
        return {e.message(), Error::Damaged};
    } catch (const DatabaseUnavailable& e) {
        return {e.message(), Error::Unavailable};
    } catch (const DataError& e) {
        return {e.message(), Error::Plain};
    }
    // Does not stop the test: the caller gets the empty message, its check of the expected
    // sentence fails as well, and the loop goes on to the next case.
    ADD_FAILURE() << "nothing was refused";
    return {};
}

}  // namespace

// Inherits the SetUp that skips the server runs when no test server is configured; the file
// engine's run needs no setup.
class EngineFaultOn : public EngineTest {};
VEL_ON_BOTH_ENGINES(EngineFaultOn);

// One table of cases serves both engines. A case passes when the Romanian sentence is in the
// message, the error is of the expected type, and the engine's own words are absent from the
// message but, where the case asks for it, present in the log.
TEST_P(EngineFaultOn, EachRefusalIsToldInRomanianAndTheEnginesWordsGoToTheLog)
{
    const Engine engine = GetParam();
    const bool server = engine == Engine::Postgres;
    struct Case {
        const char* what;
        // Which engines can be brought to this refusal; the loop passes over a case whose flag for
        // the current engine is false.
        bool onFile, onServer;
        // Run against the open database "registrului matricol"; a second
        // connection to the same data and the store are there for the cases
        // that need them.
        std::function<void(Database& db, Database& other, Store& store)> run;
        Error error;
        // A part of the message, not the whole. A %1 in it becomes " de pe server" on the server
        // and nothing on the file: "registrului matricol%1 pot fi" is looked for as "registrului
        // matricol de pe server pot fi" or "registrului matricol pot fi".
        const char* told;          // in the message
        // An empty text here or in the next field turns off both checks of the engine's words, in
        // the message and in the log.
        const char* engineFile;    // SQLite's words: in the log, never in the message
        const char* engineServer;  // the server's
        // False drops just the check of the log; the engine's words must still stay out of the
        // message. It comes last so that rows can leave it out.
        bool logged = true;
    };
    const std::vector<Case> cases = {
        {"no such table", true, true, [](Database& db, Database&, Store&) { db.exec("SELECT * FROM \"lipsa\""); },
         Error::Plain, "În datele registrului matricol%1 lipseşte tabela „lipsa”: ele sunt incomplete sau de la altă "
                "versiune a programului. Restauraţi o arhivă",
         "no such table", "does not exist"},
        {"no such table, opened as a cursor", true, true,
         [](Database& db, Database&, Store&) {
             Table t("t_lipsa", &db);
             t.setTableName("lipsa");
             t.open();
         },
         Error::Plain, "Tabela „lipsa” nu există în datele registrului matricol.", "no such table", "does not exist", false},
        {"no such column", true, true,
         // Unquoted: SQLite reads a quoted name that is no column as a text.
         [](Database& db, Database&, Store&) { db.exec("SELECT nu_e FROM \"t\""); }, Error::Plain,
         "În datele registrului matricol%1 lipseşte câmpul „nu_e”", "no such column", "does not exist"},
        {"no such column written", true, true,
         [](Database& db, Database&, Store&) { db.exec("INSERT INTO \"t\"(\"x\", \"nu_e\") VALUES(1, 2)"); }, Error::Plain,
         "lipseşte câmpul „nu_e”", "has no column named", "does not exist"},
        {"database is locked", true, true,
         [server](Database& db, Database& other, Store&) {
             // The second connection keeps a transaction open across the insert below. On SQLite
             // an uncommitted insert is enough, as a database has one writer at a time. On
             // PostgreSQL two inserts into one table do not block each other, so the whole table
             // has to be locked.
             other.begin();
             other.exec(server ? "LOCK TABLE \"t\" IN ACCESS EXCLUSIVE MODE"
                                                       : "INSERT INTO \"t\"(\"x\") VALUES(5)");
             // A short wait, so that the refusal comes quickly instead of after the usual timeout.
             db.setBusyTimeout(20);
             try {
                 db.exec("INSERT INTO \"t\"(\"x\") VALUES(6)");
             } catch (...) {
                 // The lock is released before the error goes on, and the bare throw keeps its
                 // type, which refusal() tells errors apart by.
                 other.rollback();
                 throw;
             }
             other.rollback();
         },
         Error::Unavailable, "Datele registrului matricol%1 sunt folosite acum de", "database is locked", "lock timeout", false},
        {"a read-only database", true, true,
         [server](Database& db, Database&, Store&) {
             // Both settings belong to the connection, not to the data, so they end with this
             // case's db.
             db.exec(server ? "SET default_transaction_read_only = on" : "PRAGMA query_only = 1");
             db.exec("INSERT INTO \"t\"(\"x\") VALUES(7)");
         },
         Error::Plain, "Datele registrului matricol%1 pot fi doar citite", "readonly database", "read-only transaction"},
        {"the disk full", true, false,
         [](Database& db, Database&, Store&) {
             // The file's present size in pages becomes its limit, so it cannot grow. The
             // 200000-byte value then finds no room: with pages of 4096 bytes it would need about
             // 49 more. SQLite accepts a blob in an INTEGER column, so the size is what gets
             // refused.
             Stmt pages(db.handle(), "PRAGMA page_count");
             ASSERT_TRUE(pages.step());
             db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toLongLong()));
             db.exec("INSERT INTO \"t\"(\"x\") VALUES(?)", {QByteArray(200000, 'x')});
         },
         Error::Unavailable, "Discul pe care se află datele registrului matricol este plin: modificarea nu a fost salvată. Faceţi loc",
         "database or disk is full", ""},
        {"a file that is not one", true, false,
         [](Database&, Database&, Store& store) {
             QDir().mkpath(store.dir.file("Stricat"));
             // The garbage must lie under the very name a Database looks for in its folder. 8192
             // bytes of 'x' do not begin with SQLite's header, so the engine rejects the file when
             // it reads it.
             QFile f(store.dir.file("Stricat/" + Database::fileName()));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'x'));
             // Closing writes out what QFile has buffered, before the database reads the file.
             f.close();
             Database damaged("foimatricole");
             damaged.setDescription("registrului matricol");
             damaged.setFolder(store.dir.file("Stricat"));
             damaged.open();
         },
         Error::Damaged, "Fişierul registrului matricol este deteriorat; restauraţi o arhivă.", "file is not a database", "",
         false},
        {"a file that cannot be opened", true, false,
         [](Database&, Database&, Store& store) {
             // Something else stands where the file should be.
             QDir().mkpath(store.dir.file("Folder/" + Database::fileName()));
             // A database of its own, since db is already open elsewhere; it needs the description
             // too, because the expected sentence names the data by it.
             Database blocked("foimatricole");
             blocked.setDescription("registrului matricol");
             blocked.setFolder(store.dir.file("Folder"));
             blocked.open();
         },
         Error::Plain, "Fişierul cu datele registrului matricol nu poate fi deschis", "unable to open", ""},
        {"a table the login may not read", false, true,
         [](Database& db, Database&, Store&) {
             // PostgreSQL lets even a table's owner lose the right to read it, but a superuser
             // passes all such checks: this case needs a test login that is an ordinary role.
             db.exec("REVOKE ALL ON \"t\" FROM CURRENT_USER");
             db.exec("SELECT * FROM \"t\"");
         },
         Error::Plain, "Rolul cu care programul se conectează la server nu are drept asupra datelor registrului matricol (tabela „t”)",
         "", "permission denied"},
        {"the schema gone under an open connection", false, true,
         [](Database& db, Database& other, Store& store) {
             // Both connections are bound to the same place, so the store lists one schema and
             // first() is the one db works in. A CREATE TABLE is used because a SELECT would
             // complain of a missing table, not of a missing schema.
             other.exec(QStringLiteral("DROP SCHEMA \"%1\" CASCADE").arg(store.schemas.first()));
             db.exec("CREATE TABLE \"nou\"(\"x\" INTEGER)");
         },
         Error::Plain, "Datele registrului matricol nu mai sunt pe server", "", "no schema"},
        {"a duplicate", true, true,
         [](Database& db, Database&, Store&) {
             db.exec("CREATE UNIQUE INDEX \"u_t\" ON \"t\"(\"x\")");
             db.exec("INSERT INTO \"t\"(\"x\") VALUES(1)");
             db.exec("INSERT INTO \"t\"(\"x\") VALUES(1)");
         },
         Error::Plain, "Valoare duplicat într-un index unic al tabelei „t” (x): modificarea nu a fost salvată.",
         "UNIQUE constraint", "duplicate key", false},
        {"a rule of the data with words of its own", true, true,
         [server](Database& db, Database&, Store&) {
             // SQLite raises the error inside the trigger body, while PostgreSQL needs a function
             // for the trigger to call. Both give the same Romanian words, which the message must
             // repeat after its own opening.
             if (server) {
                 db.exec("CREATE FUNCTION \"inchis\"() RETURNS trigger LANGUAGE plpgsql AS "
                         "$$BEGIN RAISE EXCEPTION 'registrul este închis'; END$$");
                 db.exec("CREATE TRIGGER \"t_inchis\" BEFORE INSERT ON \"t\" FOR EACH ROW EXECUTE FUNCTION \"inchis\"()");
             } else {
                 db.exec("CREATE TRIGGER \"t_inchis\" BEFORE INSERT ON \"t\" BEGIN SELECT RAISE(ABORT, "
                         "'registrul este închis'); END");
             }
             db.exec("INSERT INTO \"t\"(\"x\") VALUES(3)");
         },
         Error::Plain, "Modificarea datelor registrului matricol a fost refuzată: registrul este închis.", "", ""},
        {"an empty value a column needs", true, true,
         [](Database& db, Database&, Store&) { db.exec("INSERT INTO \"t\"(\"x\", \"y\") VALUES(2, NULL)"); }, Error::Plain,
         "Câmpul „y” al tabelei „t” trebuie completat: modificarea nu a fost salvată.", "NOT NULL", "null value"},
        {"a fault of the program", true, true, [](Database& db, Database&, Store&) { db.exec("SELEC 1"); }, Error::Plain,
         "Operaţia cu datele registrului matricol nu a reuşit, dintr-o eroare a programului. Luaţi legătura cu "
         "producătorul",
         "", ""},
    };
    for (const Case& c : cases) {
        if (!(server ? c.onServer : c.onFile)) continue;
        SCOPED_TRACE(c.what);
        // New data for each case, because cases leave triggers, revoked rights or a dropped schema
        // behind. The store is declared before the databases, so they are destroyed before it
        // drops its schemas.
        Store store(engine);
        Database db("foimatricole"), other("foimatricole");
        db.setDescription("registrului matricol");
        store.bind(db, "Matricol");
        store.bind(other, "Matricol");
        db.open(true);
        // The default lets the cases insert x alone; NOT NULL is broken only by the case that
        // writes NULL into y outright.
        db.exec("CREATE TABLE \"t\"(\"x\" INTEGER, \"y\" TEXT NOT NULL DEFAULT '-')");
        other.open();
        // Starts after the setup, so lines logged while opening and creating do not count for the
        // case.
        LogCapture log;
        const Refused r = refusal([&] { c.run(db, other, store); });
        const QString told = QString::fromUtf8(c.told).replace("%1", server ? " de pe server" : "");
        EXPECT_TRUE(r.message.contains(told)) << r.message.toStdString() << "\n  expected: " << told.toStdString();
        EXPECT_EQ(int(r.error), int(c.error)) << r.message.toStdString();
        // The comparison relies on the server sending its messages in English.
        const QString english = QString::fromUtf8(server ? c.engineServer : c.engineFile);
        if (!english.isEmpty()) {
            EXPECT_FALSE(r.message.contains(english, Qt::CaseInsensitive)) << r.message.toStdString();
            if (c.logged) {
                EXPECT_TRUE(log.text().contains(english, Qt::CaseInsensitive)) << log.text().toStdString();
            }
        }
    }
}

// The refusals no test can bring an engine to (a failing disk, a server out
// of memory) read from the codes and words each engine gives them.
TEST(EngineFault, TheCodesOfEveryKindAreToldApartAndInRomanian)
{
    struct Case {
        const char* what;
        Engine engine;
        // Used by the SQLite rows; the PostgreSQL rows leave it 0 and give the five-character
        // SQLSTATE in the next field instead.
        int sqliteCode;
        const char* state;
        const char* text;
        EngineFault fault;
        const char* told;
    };
    // SQLite's extended codes keep the primary code in the low byte and the detail above it: 10 |
    // (3 << 8) is 778, and 778 & 255 gives 10 again. The trigger row's text means "disk full" in
    // Romanian, yet RuleSays is expected, so there the code has to decide and not the words.
    const Case cases[] = {
        {"disk I/O error", Engine::Sqlite, 10 | (3 << 8), "", "disk I/O error", EngineFault::DiskIo,
         "Discul pe care se află datele anului şcolar 2021-22 nu a putut fi citit sau scris"},
        {"a server's disk I/O", Engine::Postgres, 0, "58030", "could not write to file \"base/16384/2619\": I/O error",
         EngineFault::DiskIo, "Serverul nu a putut citi sau scrie pe discul lui datele anului şcolar 2021-22"},
        {"a server's disk full", Engine::Postgres, 0, "53100",
         "could not extend file \"base/16384/16385\": No space left on device", EngineFault::DiskFull,
         "Discul serverului este plin: modificarea în datele anului şcolar 2021-22 nu a fost salvată"},
        {"out of memory", Engine::Sqlite, 7, "", "out of memory", EngineFault::OutOfMemory,
         "Calculatorului nu i-a ajuns memoria"},
        {"a server out of memory", Engine::Postgres, 0, "53200", "out of memory", EngineFault::OutOfMemory,
         "Serverului nu i-a ajuns memoria"},
        {"too many connections", Engine::Postgres, 0, "53300", "sorry, too many clients already",
         EngineFault::TooManyConnections, "Serverul nu mai primeşte conexiuni"},
        {"a damaged page on the server", Engine::Postgres, 0, "XX001", "invalid page in block 4 of relation base/1/2",
         EngineFault::Damaged, "Datele anului şcolar 2021-22 de pe server sunt deteriorate"},
        {"no permission on a file", Engine::Sqlite, 3, "", "access permission denied", EngineFault::NoPermission,
         "Utilizatorul acestui calculator nu are drept asupra fişierului cu datele anului şcolar 2021-22"},
        {"the file moved under it", Engine::Sqlite, 8 | (4 << 8), "", "attempt to write a readonly database",
         EngineFault::ReadOnlyStore, "Datele anului şcolar 2021-22 pot fi doar citite"},
        {"a trigger's own words", Engine::Sqlite, 19 | (7 << 8), "", "disc plin", EngineFault::RuleSays,
         "Modificarea datelor anului şcolar 2021-22 a fost refuzată: disc plin."},
        {"a statement that ran too long", Engine::Postgres, 0, "57014", "canceling statement due to statement timeout",
         EngineFault::Cancelled, "Serverul a oprit operaţia cu datele anului şcolar 2021-22"},
        {"a deadlock", Engine::Postgres, 0, "40P01", "deadlock detected", EngineFault::Busy,
         "Datele anului şcolar 2021-22 de pe server sunt folosite acum de altă staţie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = QString::fromUtf8(c.text);
        const EngineRefusal r = c.engine == Engine::Sqlite ? sqliteRefusal(c.sqliteCode, text)
                                                           : postgresRefusal(QString::fromLatin1(c.state), text);
        EXPECT_EQ(int(r.fault), int(c.fault));
        // The description is passed in the genitive, as the sentences place it after "datele" or
        // "datelor". The raw text goes in too, since a rule's message quotes it.
        const QString message = engineFaultMessage(r, c.engine, QString::fromUtf8("anului şcolar 2021-22"), text);
        // Stricter than the engine test: the sentence must open the message, not just occur in it.
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.told))) << message.toStdString();
        // A rule's own words are its reason; the engine's never reach the box.
        if (c.fault != EngineFault::RuleSays) {
            EXPECT_FALSE(message.contains(text)) << message.toStdString();
        }
    }
}

// A server that refuses the connection for a reason of its own says it in
// Romanian too.
TEST(EngineServer, ADatabaseTheServerDoesNotHoldIsNamed)
{
    // Has to come first: the next statement dereferences testServer(), which is empty when no
    // server is configured.
    VEL_REQUIRE_TEST_SERVER();
    // A copy, so the wrong database name below does not reach the settings other tests use. No
    // database of that name may exist on the test server.
    ServerSettings s = *testServer();
    s.database = "nu_exista_velmora";
    try {
        postgresSchemas(s);
        ADD_FAILURE() << "connected";
    } catch (const ConnectionRefused& e) {
        // The refusal is split: reason() gives the Romanian explanation, detail() keeps the
        // server's English, and message() must not let that English through.
        EXPECT_TRUE(e.reason().startsWith(QString::fromUtf8("baza de date „nu_exista_velmora” nu există pe server")))
            << e.reason().toStdString();
        EXPECT_FALSE(e.message().contains("does not exist")) << e.what();
        EXPECT_TRUE(e.detail().contains("does not exist")) << e.detail().toStdString();
    }
}

}  // namespace vel::test
