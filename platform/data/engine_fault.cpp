/*
 * Turns a refusal from SQLite or PostgreSQL into a kind of fault, a Romanian sentence and a C++
 * exception. sqliteRefusal and postgresRefusal sort the engine's code and pick names out of its
 * text into an EngineRefusal; throwEngineFault has engineFaultMessage build the sentence from it,
 * logs where needed and throws. The words naming the data are looked up by connectionDescription,
 * first in a mutex-guarded table keyed by connection address, then in a per-thread text that a
 * DescribedOpen sets. An entry has to be removed when its connection is destroyed, before the
 * address can be used again.
 */
#include "engine_fault.h"

#include <QDebug>
#include <QHash>
#include <QRegularExpression>
#include <mutex>
#include <utility>
#include <sqlite3.h>

#include "unavailable.h"

namespace vel::data {

namespace {

// The name after a phrase of the engine's text ("no such table: main.elevi"
// gives "elevi"), without quotes and the schema or table before a dot.
QString nameAfter(const QString& text, const QString& phrase)
{
    // The first match counts, in any letter case. A phrase that is not there gives an empty name,
    // which callers use to mean that the engine named nothing.
    const qsizetype at = text.indexOf(phrase, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    QString name = text.mid(at + phrase.size()).trimmed();
    // A quoted name is taken whole up to its closing quote, so spaces, commas and dots inside it
    // survive; with no closing quote the rest of the text is the name.
    if (name.startsWith(QLatin1Char('"'))) {
        const qsizetype close = name.indexOf(QLatin1Char('"'), 1);
        return close < 0 ? name.mid(1) : name.mid(1, close - 1);
    }
    // An unquoted name ends at the first space or comma, and only then is cut at its last dot:
    // "e.cnp does not exist" becomes "e.cnp", then "cnp".
    name = name.section(QLatin1Char(' '), 0, 0).section(QLatin1Char(','), 0, 0);
    return name.section(QLatin1Char('.'), -1);
}

// "UNIQUE constraint failed: t.a, t.b": the table and its columns "a, b".
void constraintColumns(const QString& text, EngineRefusal& r)
{
    const qsizetype at = text.indexOf(QLatin1String("failed: "));
    // "FOREIGN KEY constraint failed" has no colon and no list after it, so table and object stay
    // empty.
    if (at < 0) return;
    QStringList columns;
    // The 8 is the length of "failed: ". From "UNIQUE constraint failed: elevi.cnp, elevi.an" the
    // parts are "elevi.cnp" and " elevi.an", giving the table "elevi" and the object "cnp, an".
    for (const QString& part : text.mid(at + 8).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // The table comes from the first part that has a dot. A named CHECK gives just its name,
        // without a dot: the table then stays empty and the name becomes the object.
        if (r.table.isEmpty() && p.contains(QLatin1Char('.'))) r.table = p.section(QLatin1Char('.'), 0, 0);
        columns << p.section(QLatin1Char('.'), -1);
    }
    r.object = columns.join(QStringLiteral(", "));
}

// Connections are known here by address alone and are never dereferenced, so an entry may be
// removed from inside a connection's destructor. Each access to the map must hold the mutex, since
// connections may live on different threads.
struct Described {
    std::mutex mutex;
    QHash<const Connection*, QString> byConnection;
    static Described& instance()
    {
        // Built at the first use, which the language makes safe when several threads arrive
        // together.
        static Described d;
        return d;
    }
};

// One text per thread: two threads opening different databases at the same time do not name each
// other's data.
thread_local QString openingDescription;

// The data named in a sentence: "datele registrului matricol".
QString theData(const QString& described)
{
    // The description must be in the genitive to fit after "datele"; an empty one gives "datele
    // bazei de date".
    return QStringLiteral("datele %1").arg(described.isEmpty() ? QStringLiteral("bazei de date") : described);
}

QString quoted(const QString& name) { return QStringLiteral("„%1”").arg(name); }

}  // namespace

EngineRefusal sqliteRefusal(int extendedCode, const QString& text)
{
    EngineRefusal r;
    // The low byte of an extended code is the primary one: SQLITE_CONSTRAINT_UNIQUE is 2067, and
    // 2067 & 0xFF is 19, SQLITE_CONSTRAINT. All variants of a busy or disk error thus fall into
    // one case, while the constraints are told apart below by the full code.
    switch (extendedCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: r.fault = EngineFault::Busy; break;
    case SQLITE_IOERR: r.fault = EngineFault::DiskIo; break;
    case SQLITE_FULL: r.fault = EngineFault::DiskFull; break;
    case SQLITE_READONLY: r.fault = EngineFault::ReadOnlyStore; break;
    case SQLITE_PERM:
    case SQLITE_AUTH: r.fault = EngineFault::NoPermission; break;
    case SQLITE_CANTOPEN: r.fault = EngineFault::CannotOpen; break;
    case SQLITE_NOMEM: r.fault = EngineFault::OutOfMemory; break;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: r.fault = EngineFault::Damaged; break;
    case SQLITE_CONSTRAINT:
        // A trigger's RAISE supplies the whole text itself, so it is kept as it is and not
        // searched for columns.
        if (extendedCode == SQLITE_CONSTRAINT_TRIGGER) {
            r.fault = EngineFault::RuleSays;
            r.object = text;
            break;
        }
        // These comparisons need the extended code. A bare SQLITE_CONSTRAINT matches none of them
        // and ends as the general Constraint.
        if (extendedCode == SQLITE_CONSTRAINT_UNIQUE || extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY)
            r.fault = EngineFault::Duplicate;
        else if (extendedCode == SQLITE_CONSTRAINT_NOTNULL)
            r.fault = EngineFault::NotNull;
        else
            r.fault = EngineFault::Constraint;
        constraintColumns(text, r);
        break;
    // Codes not listed above come here too; when none of the three phrases is found, the fault
    // keeps its default, Other.
    default:
        // A plain error: the text tells a missing table or column from a
        // fault of the statement.
        if (text.contains(QLatin1String("no such table:"))) {
            r.fault = EngineFault::MissingTable;
            r.object = nameAfter(text, QStringLiteral("no such table:"));
        } else if (text.contains(QLatin1String("no such column:"))) {
            r.fault = EngineFault::MissingColumn;
            r.object = nameAfter(text, QStringLiteral("no such column:"));
        } else if (text.contains(QLatin1String("has no column named"))) {
            // For "table elevi has no column named cnp" the two searches below give the object
            // "cnp" and the table "elevi".
            r.fault = EngineFault::MissingColumn;
            r.object = nameAfter(text, QStringLiteral("has no column named"));
            r.table = nameAfter(text, QStringLiteral("table"));
        }
        break;
    }
    return r;
}

EngineRefusal postgresRefusal(const QString& state, const QString& text, const QString& table, const QString& column,
                              const QString& detail)
{
    // The SQLSTATE alone settles the fault; the text and detail only supply names. A message
    // worded otherwise loses a name from the sentence but does not change the kind of fault.
    EngineRefusal r;
    r.table = table;
    // Tests a whole SQLSTATE class by its first two characters. The exact codes of a class must be
    // tested before its prefix, or the prefix would take them: 53100 is a full disk, while the
    // rest of class 53, apart from 53300, counts as lack of memory.
    auto in = [&](const char* prefix) { return state.startsWith(QLatin1String(prefix)); };
    if (state == QLatin1String("42P01")) {
        r.fault = EngineFault::MissingTable;
        r.object = nameAfter(text, QStringLiteral("relation"));
    } else if (state == QLatin1String("42703")) {
        r.fault = EngineFault::MissingColumn;
        // The server's own column field is preferred. Otherwise the text is read: 'column "cnp" of
        // relation "elevi" does not exist' gives "cnp" here and "elevi" as the table on the next
        // line, unless the server named the table itself.
        r.object = column.isEmpty() ? nameAfter(text, QStringLiteral("column")) : column;
        if (r.table.isEmpty()) r.table = nameAfter(text, QStringLiteral("of relation"));
    } else if (state == QLatin1String("3F000")) {
        r.fault = EngineFault::MissingSchema;
        static const QRegularExpression named(QStringLiteral("schema \"([^\"]+)\""));
        if (const auto m = named.match(text); m.hasMatch()) r.object = m.captured(1);
    } else if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001")) {
        // A lock timeout, a deadlock and a serialization failure all pass when the work is tried
        // again, so they share the fault that throwEngineFault turns into DatabaseUnavailable.
        r.fault = EngineFault::Busy;
    } else if (state == QLatin1String("53100")) {
        r.fault = EngineFault::DiskFull;
    } else if (state == QLatin1String("53300")) {
        r.fault = EngineFault::TooManyConnections;
    } else if (in("53")) {
        r.fault = EngineFault::OutOfMemory;
    } else if (in("58")) {
        r.fault = EngineFault::DiskIo;
    } else if (state == QLatin1String("25006")) {
        r.fault = EngineFault::ReadOnlyStore;
    } else if (state == QLatin1String("42501")) {
        r.fault = EngineFault::NoPermission;
        // "permission denied for table t", "… for schema s".
        static const QRegularExpression on(QStringLiteral("permission denied for (\\w+) \"?([^\"]+)\"?"));
        // A refusal worded differently leaves the object empty, and the message then omits the
        // bracketed name.
        if (const auto m = on.match(text); m.hasMatch()) {
            const QString kind = m.captured(1);
            const QString word = kind == QLatin1String("table") || kind == QLatin1String("relation")
                                     ? QStringLiteral("tabela ")
                                 : kind == QLatin1String("schema") ? QStringLiteral("schema ")
                                                                   : QString();
            // Unlike the other faults, this object is stored already quoted and with its kind,
            // such as "tabela „elevi”"; engineFaultMessage puts it in brackets without quoting it
            // again.
            r.object = word + QStringLiteral("„%1”").arg(m.captured(2).trimmed());
        }
    } else if (state == QLatin1String("XX001") || state == QLatin1String("XX002")) {
        r.fault = EngineFault::Damaged;
    } else if (state == QLatin1String("23505")) {
        r.fault = EngineFault::Duplicate;
        // "Key (cnp, an)=(…) already exists."
        static const QRegularExpression key(QStringLiteral("Key \\(([^)]*)\\)="));
        // The columns are only in the detail, not in the primary text; with no detail the object
        // stays empty and the message does without them.
        if (const auto m = key.match(detail); m.hasMatch()) r.object = m.captured(1);
    } else if (state == QLatin1String("23502")) {
        r.fault = EngineFault::NotNull;
        r.object = column;
    } else if (in("23")) {
        // Reached only by what is left of class 23, such as foreign key and check violations,
        // because 23505 and 23502 were taken above.
        r.fault = EngineFault::Constraint;
    } else if (state == QLatin1String("P0001")) {
        r.fault = EngineFault::RuleSays;
        r.object = text;
    } else if (state == QLatin1String("57014")) {
        // Any state not matched in this chain leaves the fault as Other.
        r.fault = EngineFault::Cancelled;
    }
    return r;
}

QString engineFaultMessage(const EngineRefusal& r, Engine engine, const QString& described, const QString& engineText)
{
    // Chooses between wording for a server, whose administrator must act, and for a file, which
    // the user can often put right. Some faults have one wording because only one engine's
    // function yields them: CannotOpen comes from sqliteRefusal, while MissingSchema,
    // TooManyConnections and Cancelled come from postgresRefusal.
    const bool server = engine == Engine::Postgres;
    const QString data = theData(described);
    const QString onServer = server ? QStringLiteral(" de pe server") : QString();
    const QString restore = QStringLiteral("Restauraţi o arhivă făcută de program sau luaţi legătura cu producătorul.");
    const QString tableNamed = r.table.isEmpty() ? QString() : QStringLiteral(" tabelei %1").arg(quoted(r.table));
    // Each kind returns its own sentence except Other, which leaves the switch for the general one
    // at the end. With no default label, a compiler can warn when a new kind has no case.
    switch (r.fault) {
    case EngineFault::MissingTable:
        // The values go to one arg() call, which fills all places in a single pass, so a "%1"
        // inside a table name is not taken for a place to fill. Chained calls would not give that.
        return QStringLiteral("În %1%2 lipseşte tabela %3: ele sunt incomplete sau de la altă versiune a programului. %4")
            .arg(data, onServer, quoted(r.object), restore);
    case EngineFault::MissingColumn:
        return QStringLiteral("În %1%2 lipseşte câmpul %3%4: tabelele sunt de la altă versiune a programului sau au fost "
                              "schimbate din afara lui. %5")
            .arg(data, onServer, quoted(r.object),
                 r.table.isEmpty() ? QString() : QStringLiteral(" din tabela %1").arg(quoted(r.table)), restore);
    case EngineFault::MissingSchema:
        // The description begins in lower case, so its first letter is raised where it opens the
        // sentence: "datele registrului matricol" becomes "Datele registrului matricol".
        return QStringLiteral("%1 nu mai sunt pe server: schema lor%2 a fost ştearsă. Restauraţi o arhivă sau luaţi "
                              "legătura cu administratorul serverului.")
            .arg(data.left(1).toUpper() + data.mid(1), r.object.isEmpty() ? QString() : QLatin1Char(' ') + quoted(r.object));
    case EngineFault::Busy:
        return QStringLiteral("%1%2 sunt folosite acum de %3 şi nu s-au eliberat în timpul de aşteptare: operaţia nu s-a "
                              "făcut. Încercaţi din nou peste câteva momente.")
            .arg(data.left(1).toUpper() + data.mid(1), onServer,
                 server ? QStringLiteral("altă staţie") : QStringLiteral("alt utilizator sau alt program"));
    case EngineFault::DiskIo:
        if (server)
            return QStringLiteral("Serverul nu a putut citi sau scrie pe discul lui %1 (eroare de intrare/ieşire): "
                                  "operaţia nu s-a făcut. Anunţaţi administratorul serverului.")
                .arg(data);
        return QStringLiteral("Discul pe care se află %1 nu a putut fi citit sau scris (eroare de intrare/ieşire): "
                              "operaţia nu s-a făcut. Verificaţi discul şi încercaţi din nou; dacă eroarea se repetă, "
                              "restauraţi o arhivă pe un disc sănătos.")
            .arg(data);
    case EngineFault::DiskFull:
        if (server)
            return QStringLiteral("Discul serverului este plin: modificarea în %1 nu a fost salvată. Anunţaţi "
                                  "administratorul serverului să facă loc pe disc.")
                .arg(data);
        return QStringLiteral("Discul pe care se află %1 este plin: modificarea nu a fost salvată. Faceţi loc pe disc "
                              "(ştergeţi fişierele de care nu mai aveţi nevoie) şi încercaţi din nou.")
            .arg(data);
    case EngineFault::ReadOnlyStore:
        if (server)
            return QStringLiteral("%1 de pe server pot fi doar citite pe această conexiune: modificarea nu a fost "
                                  "salvată.")
                .arg(data.left(1).toUpper() + data.mid(1));
        return QStringLiteral("%1 pot fi doar citite: fişierul lor sau folderul în care se află nu poate fi scris "
                              "(drepturile lui, un disc protejat la scriere). Modificarea nu a fost salvată; daţi "
                              "utilizatorului dreptul de a scrie în folderul programului şi încercaţi din nou.")
            .arg(data.left(1).toUpper() + data.mid(1));
    case EngineFault::NoPermission:
        if (server)
            return QStringLiteral("Rolul cu care programul se conectează la server nu are drept asupra %1%2. "
                                  "Administratorul serverului trebuie să-i dea drepturile asupra bazei de date.")
                .arg(QStringLiteral("datelor ") + (described.isEmpty() ? QStringLiteral("bazei de date") : described),
                     r.object.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.object));
        return QStringLiteral("Utilizatorul acestui calculator nu are drept asupra fişierului cu %1: daţi-i dreptul de "
                              "a citi şi scrie în folderul programului şi încercaţi din nou.")
            .arg(data);
    case EngineFault::CannotOpen:
        return QStringLiteral("Fişierul cu %1 nu poate fi deschis: folderul lui lipseşte sau nu poate fi citit, ori în "
                              "locul fişierului este altceva. Verificaţi folderul programului sau restauraţi o arhivă.")
            .arg(data);
    case EngineFault::OutOfMemory:
        if (server)
            return QStringLiteral("Serverului nu i-a ajuns memoria pentru lucrul cu %1: operaţia nu s-a făcut. "
                                  "Încercaţi din nou; dacă se repetă, anunţaţi administratorul serverului.")
                .arg(data);
        return QStringLiteral("Calculatorului nu i-a ajuns memoria pentru lucrul cu %1: operaţia nu s-a făcut. "
                              "Închideţi alte programe şi încercaţi din nou.")
            .arg(data);
    case EngineFault::TooManyConnections:
        return QStringLiteral("Serverul nu mai primeşte conexiuni: sunt deschise deja cât permite el. Închideţi programul "
                              "pe staţiile care nu lucrează sau anunţaţi administratorul serverului.");
    case EngineFault::Damaged:
        if (server)
            return QStringLiteral("%1 de pe server sunt deteriorate; administratorul serverului trebuie să le refacă, "
                                  "sau restauraţi o arhivă.")
                .arg(data.left(1).toUpper() + data.mid(1));
        return QStringLiteral("Fişierul %1 este deteriorat; restauraţi o arhivă.")
            .arg(described.isEmpty() ? QStringLiteral("bazei de date") : described);
    case EngineFault::Duplicate:
        return QStringLiteral("Valoare duplicat într-un index unic%1%2: modificarea nu a fost salvată.")
            .arg(r.table.isEmpty() ? QString() : QStringLiteral(" al tabelei %1").arg(quoted(r.table)), r.object.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.object));
    case EngineFault::NotNull:
        return QStringLiteral("Câmpul %1%2 trebuie completat: modificarea nu a fost salvată.")
            .arg(quoted(r.object), r.table.isEmpty() ? QString() : QStringLiteral(" al tabelei %1").arg(quoted(r.table)));
    case EngineFault::Constraint:
        // The sentence already holds the "a" before the place, so the value begins with a space: "
        // tabelei „elevi”", or just " tabelei" when the engine named no table.
        return QStringLiteral("Valoarea nu respectă o regulă a%1: modificarea nu a fost salvată.")
            .arg(r.table.isEmpty() ? QStringLiteral(" tabelei") : tableNamed);
    case EngineFault::RuleSays:
        return QStringLiteral("Modificarea datelor %1 a fost refuzată: %2.")
            .arg(described.isEmpty() ? QStringLiteral("bazei de date") : described, r.object.trimmed());
    case EngineFault::Cancelled:
        return QStringLiteral("Serverul a oprit operaţia cu %1, care a durat prea mult: ea nu s-a făcut. Încercaţi din "
                              "nou.")
            .arg(data);
    // Also the path of a default EngineRefusal, which the PostgreSQL connection passes for state
    // 0A000 to get a message without logging it.
    case EngineFault::Other: break;
    }
    // The program asked what the engine cannot do: the engine's words are
    // what the maker needs to mend it.
    return QStringLiteral("Operaţia cu %1 nu a reuşit, dintr-o eroare a programului. Luaţi legătura cu producătorul "
                          "şi spuneţi-i ce aţi făcut şi acest detaliu tehnic: %2")
        .arg(data, engineText.simplified());
}

void throwEngineFault(const EngineRefusal& r, Engine engine, const QString& described, const QString& engineText,
                      const QString& where)
{
    const QString message = engineFaultMessage(r, engine, described, engineText);
    const QString full = where.isEmpty() ? engineText : where + QStringLiteral(": ") + engineText;
    switch (r.fault) {
    // Thrown before the logging below, so the engine's words travel only inside the exception.
    case EngineFault::Damaged: throw DatabaseDamaged(message, full);
    case EngineFault::Duplicate:
    case EngineFault::Busy: break;
    default: qWarning().noquote() << "Velmora:" << message << "—" << full; break;
    }
    // Sorts by what the caller can do: DatabaseUnavailable for states that may pass, DataError for
    // the rest, including Cancelled. The default throws as well, so the function cannot return, as
    // its [[noreturn]] promises.
    switch (r.fault) {
    case EngineFault::Busy:
    case EngineFault::DiskIo:
    case EngineFault::DiskFull:
    case EngineFault::CannotOpen:
    case EngineFault::OutOfMemory:
    case EngineFault::TooManyConnections: throw DatabaseUnavailable(message);
    default: throw DataError(message);
    }
}

void describeConnection(const Connection* c, const QString& described)
{
    Described& d = Described::instance();
    std::lock_guard lock(d.mutex);
    // A second call for the same connection replaces its description.
    d.byConnection.insert(c, described);
}

void forgetConnection(const Connection* c)
{
    Described& d = Described::instance();
    std::lock_guard lock(d.mutex);
    // Without this, a later connection created at the same address would be named by the old one's
    // data. Removing an address that was never described does nothing.
    d.byConnection.remove(c);
}

QString connectionDescription(const Connection* c)
{
    {
        Described& d = Described::instance();
        std::lock_guard lock(d.mutex);
        // The text is copied out while the lock is held, so another thread may change the map
        // straight afterwards.
        if (const auto it = d.byConnection.constFind(c); it != d.byConnection.cend()) return *it;
    }
    // Until describeConnection has run for it, a connection takes the text of the DescribedOpen
    // alive on this thread, or an empty one when there is none.
    return openingDescription;
}

// The earlier text is kept, so these objects can be nested: an inner opening names its own data
// and the outer name comes back afterwards.
DescribedOpen::DescribedOpen(const QString& described) : previous_(std::exchange(openingDescription, described)) {}

// Runs also when the opening throws. It must happen on the thread that built the object, and in
// reverse order of building, since it restores that thread's text.
DescribedOpen::~DescribedOpen() { openingDescription = previous_; }

}  // namespace vel::data
