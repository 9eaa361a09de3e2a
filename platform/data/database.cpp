/*
 * Keeps tables and their definitions in one SQLite file or one PostgreSQL schema, and creates,
 * copies, renames, restructures, locks and drops them. A table name goes through resolve(), which
 * asks the catalogue by lookup() and gives a TableRef: the physical table, the row-number column
 * and, for a table stored together with others of its kind, the key that marks its rows. Structure
 * changes run inside transaction(), with a CatalogueChange around them that empties the kept
 * lookups. The place is set before open(); close() ends cursors, transactions and statements while
 * the connection still lives.
 */
#include "database.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <optional>
#include <QThread>
#include <atomic>
#include <mutex>
#include <utility>
#include <QFile>
#include <QFileInfo>

#include "dataset.h"
#include "sql_writes.h"
#include "errors.h"
#include "engine_fault.h"
#include "open_ahead.h"
#include "sqlite_library.h"
#include "stmt.h"
#include "storage.h"

namespace vel::data {

namespace {
// The catalogue: this one holds a row for each plain table with its definition as JSON, __kinds
// holds each kind's name pattern and shared structure, and __keyed tells which table names live
// inside a kind's shared table. The leading underscores cannot clash with a user's table, since
// isValidTableName() refuses names that begin so.
const QString kTablesMeta = QStringLiteral("__tables");
const QString kKindsMeta = QStringLiteral("__kinds");
const QString kKeyedMeta = QStringLiteral("__keyed");
const QString kRid = QStringLiteral("__rid");
// In a kind's shared table this column holds the folded name of the table a row belongs to. Two
// tables A1 and A2 of kind K both live in __kind_K, told apart by this value alone, so a statement
// on one of them must filter on it.
const QString kKey = QStringLiteral("__key");

QString q(const QString& ident) { return quoteIdent(ident); }

// The row-number column of a table: a kind's shared table and a table
// without a counter field have their own; otherwise the counter is it.
QString rowIdColumnOf(const TableDef& def, bool keyedStorage)
{
    // In keyed storage a counter field is an ordinary column, because the rows of many tables
    // share one numbering; -1 then leads to __rid. In a plain table the counter field is itself
    // the row number and no __rid column exists.
    const int autoIdx = keyedStorage ? -1 : def.autoIncIndex();
    return autoIdx >= 0 ? def.fields[autoIdx].name : kRid;
}

// The JSON text is kept beside the parsed form so that resolve() can tell by comparing texts
// whether the parsed form still holds. The name index sits behind a shared pointer, so each
// TableRef made from it shares one index.
ParsedDef parseDef(const QString& json)
{
    ParsedDef d{json, TableDef::fromJson(json), {}};
    d.names = std::make_shared<const FieldNameIndex>(FieldNameIndex::of(d.def.fields));
    return d;
}

// A table's definition read ahead, by its folded name.
struct AheadDef {
    QString fold;
    ParsedDef parsed;
};

// The connection opened ahead, the file it is of and the definitions read.
struct Ahead {
    // Guards the other three members, which one thread may fill in openAhead() while another takes
    // them in takeAhead().
    std::mutex m;
    QString path;
    std::unique_ptr<Connection> conn;
    QList<AheadDef> defs;
};

// Never destroyed: a connection no database took is left to the end of the
// program (it wrote nothing), not closed after the engine's own statics.
Ahead& ahead()
{
    static Ahead* a = new Ahead;
    return *a;
}

// Both sides of the hand-over compare paths cleaned in this way, so that "data/./x" and "data/x"
// count as the same folder.
QString cleanPath(const QString& folder) { return QDir::cleanPath(QDir(folder).filePath(Database::fileName())); }

// Hands the prepared connection over at most once: after the move conn is null, and a second
// caller gets nullptr and opens its own. A connection prepared for another path stays where it is,
// for the database that does want it.
std::unique_ptr<Connection> takeAhead(const QString& path, QList<AheadDef>& defs)
{
    Ahead& a = ahead();
    std::lock_guard lock(a.m);
    if (!a.conn || a.path != QDir::cleanPath(path)) return nullptr;
    a.path.clear();
    defs = std::exchange(a.defs, {});
    return std::move(a.conn);
}

}  // namespace

// Loads the SQLite library before the first open needs it. A failure is swallowed here, because
// the same call in a real open meets it again, where it can be reported.
void loadEngineAhead()
{
    try {
        static_cast<void>(sqlite());
    } catch (const DataError&) {
        // The first open says what is missing.
    }
}

// Opens the folder's file and reads the definitions of the given tables before a Database asks for
// them. The slow work runs without the lock, which is taken only for the hand-over at the end. A
// file that does not exist is left alone, since creating one is for open() to decide.
void openAhead(const QString& folder, const QStringList& tables)
{
    const QString path = cleanPath(folder);
    if (!QFileInfo::exists(path)) return;
    std::unique_ptr<Connection> c;
    QList<AheadDef> defs;
    try {
        // Opened for writing and with a busy timeout of 0, so a locked file makes this fail
        // instead of waiting. open() sets the real timeout when it takes the connection over, and
        // does not take it for a read-only database.
        c = openSqlite(path, false, 0);
        if (!tables.isEmpty() && c->physicalTableExists(kTablesMeta)) {
            Stmt s(c.get(), QStringLiteral("SELECT def FROM %1 WHERE fold=?").arg(q(kTablesMeta)));
            for (const QString& t : tables) {
                s.reset();
                s.bind(1, foldName(t));
                // A name without a row of its own in __tables, such as a keyed table, is passed
                // over; resolve() looks it up in the usual way later.
                if (!s.step()) continue;
                defs << AheadDef{foldName(t), parseDef(s.value(0).toString())};
            }
        }
    } catch (...) {
        if (!c) return;
        defs.clear();  // the connection serves; what was not read is read as always
    }
    Ahead& a = ahead();
    std::lock_guard lock(a.m);
    a.path = path;
    a.conn = std::move(c);
    a.defs = std::move(defs);
}

bool openedAhead(const QString& folder)
{
    Ahead& a = ahead();
    std::lock_guard lock(a.m);
    return a.conn && a.path == cleanPath(folder);
}

Database::Database(QString name) : name_(std::move(name)) {}

Database::~Database()
{
    close();
    *alive_ = false;
}

QString Database::fileName() { return QStringLiteral("velmora.db"); }

// A Database has one place at a time: setting a folder clears the server settings, and setServer()
// clears the folder. Neither may change while open, because conn_ would go on pointing at the old
// place.
void Database::setFolder(const QString& folder)
{
    if (isOpen())
        throw DataError(QStringLiteral("Baza de date %1 este deschisă: nu i se poate schimba folderul.").arg(name_));
    folder_ = QDir::fromNativeSeparators(folder);
    server_ = {};
    schema_.clear();
}

QString Database::filePath() const { return onServer() ? QString() : QDir(folder_).filePath(fileName()); }

void Database::setServer(const ServerSettings& server, const QString& schema)
{
    if (isOpen())
        throw DataError(QStringLiteral("Baza de date %1 este deschisă: nu i se poate schimba serverul.").arg(name_));
    server_ = server;
    schema_ = schema;
    folder_.clear();
}

bool Database::existsOnDisk() const
{
    if (onServer()) return postgresSchemaExists(server_, schema_);
    return QFileInfo::exists(filePath());
}

// Deletes the data for good, the whole schema on a server or the file on disk, so it refuses while
// this object has them open.
void Database::destroy()
{
    if (isOpen()) throw DataError(QStringLiteral("Baza de date %1 este deschisă: închideţi-o întâi.").arg(name_));
    if (onServer()) {
        postgresDropSchema(server_, schema_);
        return;
    }
    // SQLite may keep a write-ahead log and its shared-memory index beside the file, under these
    // suffixes. They go with it, so that a new database of the same name does not find the old
    // one's log. Removing a file that is not there does nothing.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(filePath() + suffix);
}

// The default is part of the column's declaration because rebuildPhysical() leaves new fields out
// of its INSERT and relies on the engine to fill them. A counter field gets none, as its values
// come from the numbering.
QString Database::columnDecl(const FieldDef& f, bool keyedStorage) const
{
    QString decl = conn_->columnType(f, keyedStorage);
    if (f.defaultValue.isValid() && !f.defaultValue.isNull() && f.type != FieldType::AutoInc)
        decl += QStringLiteral(" DEFAULT ") + sqlLiteral(toStored(f, f.defaultValue));
    return decl;
}

// Gives the SQL expression by which rebuildPhysical() copies an old column into a field of another
// definition. col must already be quoted. Types that do not carry over give NULL, so the row
// survives without that value.
QString Database::convertExpr(const FieldDef& from, const FieldDef& to, const QString& col) const
{
    if (!typeCarriesOver(from.type, to.type)) return QStringLiteral("NULL");
    switch (to.type) {
    case FieldType::String:
        // Text that surely fits is copied as it is. Otherwise it is cast, cut and an empty result
        // turned into NULL: going from a String of 30 to one of 10 gives NULLIF(substr(CAST("c" AS
        // TEXT),1,10),''), which keeps the first ten characters.
        if (from.type == FieldType::String && from.size <= to.size) return col;
        return QStringLiteral("NULLIF(substr(CAST(%1 AS TEXT),1,%2),'')").arg(col).arg(to.size);
    case FieldType::Memo:
        return from.isText() ? col : QStringLiteral("CAST(%1 AS TEXT)").arg(col);
    case FieldType::AutoInc:
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean: return conn_->castInteger(col, from);
    case FieldType::Float:
    case FieldType::Currency: return conn_->castReal(col, from);
    case FieldType::DateTime:
    case FieldType::Graphic: return col;
    }
    return col;
}

QString Database::description() const
{
    return description_.isEmpty() ? QStringLiteral("bazei de date „%1”").arg(name_) : description_;
}

void Database::setReadOnly(bool ro)
{
    if (isOpen() && ro != readOnly_)
        throw DataError(QStringLiteral("Baza de date %1 este deschisă: închideţi-o întâi.").arg(name_));
    readOnly_ = ro;
}

// The value is remembered as well as applied, so it may be set before open() and holds for later
// opens too.
void Database::setBusyTimeout(int ms)
{
    busyTimeout_ = ms;
    if (conn_) conn_->setBusyTimeout(ms);
}

// Connects, makes sure the catalogue exists, then reads the kinds. Opening an open database does
// nothing. When anything fails after connecting, the connection is dropped again, so isOpen() does
// not report a half-opened database.
void Database::open(bool create)
{
    if (isOpen()) return;
    // What the engine refuses while this opens is told naming these data.
    const DescribedOpen naming(description());
    if (onServer()) {
        conn_ = openPostgres(server_, schema_, readOnly_, create, busyTimeout_);
    } else {
        if (folder_.isEmpty())
            throw DataError(QStringLiteral("Baza de date %1 nu are un folder.").arg(name_));
        if (!existsOnDisk()) {
            // A missing database is made only when the caller asked for it, and never in read-only
            // mode, which must leave the disk as it found it.
            if (!create || readOnly_)
                throw DataError(QStringLiteral("Baza de date %1 nu există în folderul %2.").arg(name_, folder_));
            if (!QDir().mkpath(folder_))
                throw DataError(QStringLiteral("Nu pot crea folderul %1.").arg(folder_));
        }
        try {
            QList<AheadDef> defs;
            // The connection opened ahead is writable, so a read-only database does not take it
            // and opens its own.
            if (!readOnly_) conn_ = takeAhead(filePath(), defs);
            if (conn_) {
                conn_->setBusyTimeout(busyTimeout_);
                // resolve() takes them while the catalogue still holds the same text.
                for (AheadDef& d : defs)
                    defs_.insert(d.fold, std::move(d.parsed));
            } else {
                conn_ = openSqlite(filePath(), readOnly_, busyTimeout_);
            }
        } catch (const DatabaseDamaged&) {
            throw;  // it names these data and says what to do
        } catch (const DataError& e) {
            throw DataError(QStringLiteral("Nu pot deschide baza de date %1 (%2): %3").arg(name_, folder_, e.message()));
        }
    }
    describeConnection(conn_.get(), description());
    try {
        // On the server the catalogue found whole is not made again: a
        // question instead of three statements.
        const bool there = !readOnly_ && conn_->shared() &&
                           conn_->physicalTablesExist({kTablesMeta, kKindsMeta, kKeyedMeta});
        // For a connection that is not shared the check above is skipped, and IF NOT EXISTS makes
        // the three statements harmless on a file that has the tables. A file made before one of
        // them was introduced gains it here.
        if (!readOnly_ && !there) {
            execSql(c(), QStringLiteral("CREATE TABLE IF NOT EXISTS %1(fold TEXT PRIMARY KEY, name TEXT NOT NULL, "
                                        "def TEXT NOT NULL)").arg(q(kTablesMeta)));
            execSql(c(), QStringLiteral("CREATE TABLE IF NOT EXISTS %1(kind TEXT PRIMARY KEY, pattern TEXT NOT NULL, "
                                        "def TEXT NOT NULL)").arg(q(kKindsMeta)));
            execSql(c(), QStringLiteral("CREATE TABLE IF NOT EXISTS %1(fold TEXT PRIMARY KEY, name TEXT NOT NULL, "
                                        "kind TEXT NOT NULL)").arg(q(kKeyedMeta)));
        }
        // After a writable open the kinds table is known to be there; a read-only open could not
        // create it, so loadMeta() has to look first.
        loadMeta(!readOnly_);
    } catch (...) {
        conn_.reset();
        throw;
    }
}

// The order matters: cursors may still write, so they close first; then the read hold and open
// transactions end; kept statements go before the connection they were prepared on. The cursor
// list is walked as a copy, since closing a cursor may change it.
void Database::close()
{
    if (!conn_) return;
    // Closing a cursor may post its row; do it while the file is still open.
    const QList<DataSet*> open = cursors_;
    for (DataSet* ds : open) {
        try {
            ds->close();
        } catch (...) {
            ds->forceClose();
        }
    }
    releaseRead();
    // One rollback() undoes one level, so a transaction with two savepoints inside takes three
    // turns. When the engine refuses, the depth is set to 0 by hand, or the loop would have no
    // certain end.
    while (txDepth_ > 0) {
        try {
            rollback();
        } catch (...) {
            txDepth_ = 0;
            ++locksEpoch_;
        }
    }
    forgetStatements();
    forgetLookups();
    defs_.clear();
    conn_.reset();
    kinds_.clear();
}

Connection* Database::handle() const
{
    checkOpen();
    return conn_.get();
}

// Gives a prepared statement for the text, reusing one kept from earlier. The SQL text is the key,
// so values should be bound and not written into it, or each value would make an entry of its own.
StmtLease Database::statement(const QString& sql) const
{
    checkOpen();
    auto it = stmts_.find(sql);
    if (it != stmts_.end()) {
        // In use by an outer caller (a handler running the same statement
        // while a loop steps it): a statement of its own.
        if (it.value().use_count() > 1) return StmtLease(std::make_shared<Stmt>(c(), sql));
        return StmtLease(it.value());
    }
    auto s = std::make_shared<Stmt>(c(), sql);
    // At 300 entries the whole store is emptied instead of picking single ones to drop. Statements
    // still leased live on through their shared pointer, and the new one is already held by s.
    if (stmts_.size() >= 300) forgetStatements();
    stmts_.insert(sql, s);
    return StmtLease(s);
}

void Database::forgetStatements() const { stmts_.clear(); }

// Starts a stretch in which reads see one state of the data. It does nothing inside a transaction
// or when a hold already runs, so the first owner stays the owner. Lookups made before the hold
// are dropped first, as they may be older than the state now held.
void Database::holdRead(const void* owner)
{
    if (!conn_ || txDepth_ > 0 || conn_->holdingRead()) return;
    forgetHeldLookups();
    conn_->holdRead(true);
    if (!conn_->holdingRead()) return;
    holdOwner_ = owner;
    // One queued release is enough: if a hold ends and another begins before the event loop runs,
    // the release already posted ends the later one as well.
    if (releasePosted_) return;
    // Never across a return to the event loop: what the user sees next is
    // read afresh.
    QCoreApplication* app = QCoreApplication::instance();
    // The release is posted only from the application's own thread. A hold begun on another
    // thread, or without an application object, lasts until releaseRead(), begin() or close() ends
    // it.
    if (!app || QThread::currentThread() != app->thread()) return;
    releasePosted_ = true;
    // The call may run after this object is gone. The weak pointer tells that without touching the
    // object, so it must be checked before any member is used.
    std::weak_ptr<bool> alive = alive_;
    QMetaObject::invokeMethod(
        app,
        [this, alive] {
            if (alive.expired()) return;
            releasePosted_ = false;
            try {
                releaseRead();
            } catch (...) {
            }
        },
        Qt::QueuedConnection);
}

void Database::releaseRead(const void* owner)
{
    if (!conn_ || !conn_->holdingRead()) return;
    // A caller that names itself ends only the hold it began, so an inner reader cannot cut short
    // an outer one's. Without an owner the hold ends whoever began it.
    if (owner && owner != holdOwner_) return;
    holdOwner_ = nullptr;
    conn_->holdRead(false);
    forgetHeldLookups();
}

bool Database::holdingRead() const { return conn_ && conn_->holdingRead(); }

void Database::checkOpen() const
{
    if (!conn_) throw DataError(QStringLiteral("Baza de date %1 nu este deschisă.").arg(name_));
}

void Database::checkWritable() const
{
    checkOpen();
    if (readOnly_)
        throw DataError(QStringLiteral("Baza de date %1 este deschisă doar pentru citire: modificarea nu este permisă.")
                            .arg(name_));
}

// Rebuilds kinds_ from the catalogue. Every Kind pointer or reference taken before is invalid
// afterwards, so callers must not use one across this call.
void Database::loadMeta(bool kindsThere)
{
    forgetLookups();
    kinds_.clear();
    if (!kindsThere && !conn_->physicalTableExists(kKindsMeta)) return;  // a read-only file written before any kind existed
    Stmt s(c(), QStringLiteral("SELECT kind, pattern, def FROM %1").arg(q(kKindsMeta)));
    while (s.step()) {
        Kind k;
        k.name = s.value(0).toString();
        k.patternText = s.value(1).toString();
        // Anchored, so a pattern has to match the whole name: "L[0-9]+" takes "l12" but not "L12
        // old".
        k.pattern = QRegularExpression(QRegularExpression::anchoredPattern(s.value(1).toString()),
                                       QRegularExpression::CaseInsensitiveOption);
        k.def = TableDef::fromJson(s.value(2).toString());
        kinds_.append(k);
    }
}

// A plain table's name becomes the physical table's name, hence the limits: 1 to 100 letters,
// digits, underscores, spaces, dots or hyphens, no outer spaces, and no leading "__", which is
// kept for the catalogue and the internal tables. "Stoc 2" passes; "__tables" and " Stoc" do not.
bool Database::isValidTableName(const QString& name)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[\\p{L}\\p{N}_ .\\-]{1,100}")));
    return re.match(name).hasMatch() && !name.startsWith(QStringLiteral("__")) && name.trimmed() == name;
}

// The first kind whose pattern matches wins, so patterns of different kinds should not overlap.
// The pointer goes into kinds_ and lasts until the list is loaded again.
const Database::Kind* Database::matchKind(const QString& logical) const
{
    for (const Kind& k : kinds_)
        if (k.pattern.match(logical).hasMatch()) return &k;
    return nullptr;
}

QString Database::kindTable(const QString& kind) const { return QStringLiteral("__kind_") + kind; }

// A name looked up in the catalogue: a plain table's name and definition
// text, or a keyed table's name and kind. A plain table comes first; with
// kinds both are asked in one statement.
Database::CatalogueChange::CatalogueChange(const Database& d) : db(d)
{
    // A count and not a flag, because changes nest: createTable() may call restructure(), and both
    // reach methods that open a CatalogueChange too. While it is above zero lookup() keeps
    // nothing, so a step sees what the step before it wrote.
    ++const_cast<Database&>(db).catalogueChanging_;
    db.forgetLookups();
}

Database::CatalogueChange::~CatalogueChange()
{
    --const_cast<Database&>(db).catalogueChanging_;
    db.forgetLookups();
    // Only the outermost change announces itself to the other stations. The methods that change
    // structure declare it before they call transaction(), so this runs after that call has ended.
    // A destructor must not throw, hence the catch.
    if (db.catalogueChanging_ == 0 && db.conn_) try {
            db.conn_->announceCatalogueChange();
        } catch (const DataError&) {
            // The change failed or the connection is gone: the failure is
            // the caller's to report, the other stations lose nothing.
        }
}

bool Database::lookupsKept() const
{
    // Anything, even "not found", may be kept only while the answer cannot change under the
    // caller: someone has asked for lookups to be held, no change of structure is under way, and a
    // transaction or read hold is running.
    return lookupHolds_ > 0 && catalogueChanging_ == 0 && conn_ && (txDepth_ > 0 || conn_->holdingRead());
}

bool Database::foundTablesKept() const
{
    // Outside such a stretch a found table may still be kept, provided that the connection hears
    // of changes made by other stations.
    return catalogueChanging_ == 0 && conn_ && conn_->toldOfCatalogueChanges();
}

void Database::forgetHeldLookups() const
{
    if (foundTablesKept()) {
        // What was not found may be made by another station any time.
        for (auto it = looked_.begin(); it != looked_.end();) it = it->found ? std::next(it) : looked_.erase(it);
        return;
    }
    forgetLookups();
}

void Database::releaseLookups()
{
    if (lookupHolds_ > 0 && --lookupHolds_ == 0) forgetHeldLookups();
}

// Two degrees of keeping meet here. With kept, any stored answer serves; with keptFound alone,
// only a table that was found does, and a missing one is asked for again each time. News of a
// change elsewhere empties the store before it is read.
Database::Listed Database::lookup(const QString& fold) const
{
    const bool kept = lookupsKept(), keptFound = foundTablesKept();
    if (keptFound && conn_->catalogueChanged()) forgetLookups();
    if (kept || keptFound) {
        const auto it = looked_.constFind(fold);
        if (it != looked_.cend() && (kept || it->found)) return *it;
    }
    if (!kept && !looked_.isEmpty()) forgetHeldLookups();  // the transaction or the hold they were read in is over
    Listed out = lookupInCatalogue(fold);
    if (kept || (keptFound && out.found)) looked_.insert(fold, out);
    return out;
}

Database::Listed Database::lookupInCatalogue(const QString& fold) const
{
    Listed out;
    // Without kinds there can be no keyed tables, so the plain catalogue alone is asked.
    if (kinds_.isEmpty()) {
        static const QString sql = QStringLiteral("SELECT name, def FROM %1 WHERE fold=?").arg(q(kTablesMeta));
        StmtLease s = statement(sql);
        s->bind(1, fold);
        if (s->step()) out = {true, false, s->value(0).toString(), s->value(1).toString()};
        return out;
    }
    // The inner SELECT gives exactly one row holding the name, and the LEFT JOINs hang on it what
    // either catalogue knows, so a name in neither still gives a row, of NULLs. The CAST tells the
    // server the type of the parameter.
    static const QString sql =
        QStringLiteral("SELECT t.name, t.def, k.name, k.kind FROM (SELECT CAST(? AS TEXT) AS f) x "
                       "LEFT JOIN %1 t ON t.fold=x.f LEFT JOIN %2 k ON k.fold=x.f")
            .arg(q(kTablesMeta), q(kKeyedMeta));
    StmtLease s = statement(sql);
    s->bind(1, fold);
    if (s->step()) {
        // The name columns are declared NOT NULL, so a NULL here means that the join found no row,
        // not a table without a name. Testing the plain table first gives it precedence over a
        // keyed one.
        if (!s->isNull(0)) out = {true, false, s->value(0).toString(), s->value(1).toString()};
        else if (!s->isNull(2)) out = {true, true, s->value(2).toString(), s->value(3).toString()};
    }
    s->reset();
    return out;
}

// Turns a table name into what statements need, or throws if there is no such table. For a plain
// table the physical name is the stored one; for a keyed one it is the kind's shared table, with
// key set to the folded name.
TableRef Database::resolve(const QString& name) const
{
    checkOpen();
    const QString fold = foldName(name);
    const Listed l = lookup(fold);
    if (l.found && !l.keyed) {
        TableRef r;
        r.name = l.name;
        r.physical = r.name;
        // The definition is parsed again only when its text changed.
        auto cached = defs_.find(fold);
        if (cached == defs_.end() || cached->json != l.text) {
            cached = defs_.insert(fold, parseDef(l.text));
        }
        // The definition is copied so that the name can be set to the catalogue's spelling without
        // touching the cached copy.
        r.def = cached->def;
        r.def.name = r.name;
        r.names = cached->names;
        r.rid = rowIdColumnOf(r.def, false);
        return r;
    }
    if (l.found) {
        TableRef r;
        r.name = l.name;
        const QString& kind = l.text;
        r.physical = kindTable(kind);
        r.key = fold;
        r.rid = kRid;
        for (const Kind& k : kinds_)
            if (k.name == kind) r.def = k.def;
        r.def.name = r.name;
        return r;
    }
    throw DataError(QStringLiteral("Tabela „%1” nu există în datele %2.").arg(name, description()));
}

bool Database::tableExists(const QString& name) const
{
    checkOpen();
    return lookup(foldName(name)).found;
}

QStringList Database::tableNames() const
{
    checkOpen();
    QStringList out;
    Stmt s(c(), QStringLiteral("SELECT name FROM %1 ORDER BY fold").arg(q(kTablesMeta)));
    while (s.step()) out << s.value(0).toString();
    if (!kinds_.isEmpty()) {
        Stmt k(c(), QStringLiteral("SELECT name FROM %1 ORDER BY fold").arg(q(kKeyedMeta)));
        while (k.step()) out << k.value(0).toString();
    }
    return out;
}

TableDef Database::tableDef(const QString& name) const { return resolve(name).def; }

// Writes or replaces a plain table's catalogue row. Seed rows are data for the creation alone and
// are left out of the stored definition.
void Database::storeDef(const QString& name, const TableDef& def)
{
    const CatalogueChange changing(*this);
    TableDef d = def;
    d.name = name;
    d.seedRows.clear();
    execSql(c(), QStringLiteral("INSERT INTO %1(fold, name, def) VALUES(?,?,?) ON CONFLICT(fold) DO UPDATE SET "
                                "name=excluded.name, def=excluded.def").arg(q(kTablesMeta)),
            {foldName(name), name, d.toJson()});
}

// Lays out the columns. Keyed storage gets __rid, __key and the fields; a plain table without a
// counter gets __rid and the fields; a plain table with a counter gets the fields alone, since the
// counter numbers the rows.
void Database::createPhysical(const QString& physical, const TableDef& def, bool keyedStorage)
{
    QStringList cols;
    const bool hasAuto = def.autoIncIndex() >= 0;
    if (keyedStorage) {
        cols << q(kRid) + QLatin1Char(' ') + conn_->rowIdDecl() << q(kKey) + QStringLiteral(" TEXT NOT NULL");
    } else if (!hasAuto) {
        // A stable row number keeps physical order and bookmarks across a compact.
        cols << q(kRid) + QLatin1Char(' ') + conn_->rowIdDecl();
    }
    for (const FieldDef& f : def.fields) cols << q(f.name) + QLatin1Char(' ') + columnDecl(f, keyedStorage);
    execSql(c(), QStringLiteral("CREATE TABLE %1(%2)").arg(q(physical), cols.join(QStringLiteral(", "))));
}

void Database::createIndexes(const QString& physical, const TableDef& def, bool keyedStorage)
{
    // Serves the commonest read of a keyed table, as in readRows(): the rows of one key in
    // row-number order, found without going through the other tables' rows.
    if (keyedStorage)
        execSql(c(), QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3, %4)")
                         .arg(q(physical + QStringLiteral("__bykey")), q(physical), q(kKey), q(kRid)));
    for (const IndexDef& ix : def.indexes) {
        QStringList cols;
        // With the key in front, an index covers each table of the kind apart, so a UNIQUE one
        // forbids duplicates within a table and not between two tables of the kind.
        if (keyedStorage) cols << q(kKey);
        for (const QString& fname : ix.fields) {
            const FieldDef* f = def.field(fname);
            if (!f)
                throw DataError(QStringLiteral("Indexul „%1” al tabelei „%2” foloseşte câmpul inexistent „%3”.")
                                    .arg(ix.name, def.name, fname));
            QString c = q(f->name);
            // Text columns name their collation outright: the Romanian order for a
            // case-insensitive index, the engine's binary one otherwise. The collation also
            // decides what a UNIQUE index takes for equal.
            if (f->isText())
                c += ix.caseInsensitive ? QStringLiteral(" COLLATE RO") : QStringLiteral(" COLLATE ") + conn_->binaryCollation();
            cols << c;
        }
        execSql(c(), QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3(%4)")
                         .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                              q(conn_->indexName(physical, ix.name)), q(physical), cols.join(QStringLiteral(", "))));
    }
}

// Inserts rows given by field name, in their order. Names are matched folded, a field that a row
// does not mention takes its default, and each value is brought to its stored form. There is no
// transaction here, so a caller that needs all or nothing must open one.
void Database::insertRows(const TableRef& target, const QList<QVariantMap>& rows)
{
    if (rows.isEmpty()) return;
    const TableDef& def = target.def;
    const int autoIdx = def.autoIncIndex();
    const bool keyedCounter = target.keyed() && autoIdx >= 0;
    // A plain table's counter is its row number: a row that brings no value
    // for it leaves it out, and the engine numbers the row.
    auto columnsOf = [&](bool withCounter) {
        QStringList cols;
        if (target.keyed()) cols << q(kKey);
        for (int i = 0; i < def.fields.size(); ++i) {
            if (i == autoIdx && !target.keyed() && !withCounter) continue;
            cols << q(def.fields[i].name);
        }
        return cols;
    };
    // Rows whose new number nothing reads back go in batches, one for each
    // set of columns; a batch is sent before a row of another shape, so that
    // the rows go in in their order.
    std::unique_ptr<InsertBatch> withCounter, withoutCounter;
    const auto flushBatches = [&] {
        if (withCounter) withCounter->flush();
        if (withoutCounter) withoutCounter->flush();
    };
    StmtLease numbered;  // a keyed table's row that takes its counter from its row number
    bool broughtCounters = false;
    QVariantList values;
    for (const QVariantMap& row : rows) {
        QHash<QString, QVariant> byName;
        for (auto it = row.begin(); it != row.end(); ++it) byName.insert(foldName(it.key()), it.value());
        // A counter that is present but null counts as absent, so that such a row is numbered like
        // a new one.
        const bool hasCounter = autoIdx >= 0 && byName.contains(foldName(def.fields[autoIdx].name)) &&
                                !byName.value(foldName(def.fields[autoIdx].name)).isNull();
        const bool omit = autoIdx >= 0 && !target.keyed() && !hasCounter;
        broughtCounters = broughtCounters || (autoIdx >= 0 && !target.keyed() && hasCounter);
        values.clear();
        if (target.keyed()) values << target.key;
        for (int i = 0; i < def.fields.size(); ++i) {
            if (i == autoIdx && omit) continue;
            const FieldDef& f = def.fields[i];
            const auto it = byName.find(foldName(f.name));
            values << (it != byName.end() ? toStored(f, it.value()) : toStored(f, f.defaultValue));
        }
        // A keyed table's counter must equal the row's __rid, which is known only after the
        // insert. The row therefore goes in alone, its number is read back and written into the
        // counter: a row that becomes number 7 gets UPDATE ... SET counter=__rid WHERE __rid=7.
        // Waiting batches are sent first to keep the order.
        if (keyedCounter && !hasCounter) {
            flushBatches();
            if (!numbered) {
                const QStringList cols = columnsOf(true);
                QStringList marks;
                for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
                numbered = statement(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)%4")
                                         .arg(q(target.physical), cols.join(QLatin1Char(',')),
                                              marks.join(QLatin1Char(',')), conn_->returningClause(target.rid)));
            }
            numbered->bindAll(values);
            qint64 rid = 0;
            // Where the engine can return the new number with the insert, it comes as a row;
            // otherwise the connection is asked for the last number given.
            if (numbered->step()) {
                rid = numbered->int64(0);
                numbered->exec();
            } else {
                rid = conn_->insertedRowid();
            }
            numbered->reset();
            StmtLease up = statement(QStringLiteral("UPDATE %1 SET %2=%3 WHERE %3=?")
                                         .arg(q(target.physical), q(def.fields[autoIdx].name), q(kRid)));
            up->bind(1, rid);
            up->exec();
            continue;
        }
        // Example for a plain table: rows 1 and 2 bring a counter value and row 3 does not. The
        // first two wait in withCounter; row 3 flushes them before it enters withoutCounter, so it
        // cannot be numbered ahead of them.
        std::unique_ptr<InsertBatch>& mine = omit ? withoutCounter : withCounter;
        std::unique_ptr<InsertBatch>& other = omit ? withCounter : withoutCounter;
        if (other) other->flush();
        if (!mine) mine = std::make_unique<InsertBatch>(c(), q(target.physical), columnsOf(!omit));
        mine->add(values);
    }
    flushBatches();
    // Rows brought with their own counter values: the next new row goes on
    // after them.
    if (broughtCounters) conn_->raiseCounter(target.physical, target.rid, 0);
}

// Reads a whole table into memory in row-number order, so a copy made from the result keeps the
// order of the original.
QList<QVariantMap> Database::readRows(const TableRef& ref) const
{
    QStringList cols;
    for (const FieldDef& f : ref.def.fields) cols << q(f.name);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), q(ref.physical));
    QVariantList args;
    if (ref.keyed()) {
        sql += QStringLiteral(" WHERE %1=?").arg(q(kKey));
        args << ref.key;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(q(ref.rid));
    Stmt s(c(), sql);
    s.bindAll(args);
    QList<QVariantMap> rows;
    while (s.step()) {
        QVariantMap m;
        for (int i = 0; i < ref.def.fields.size(); ++i)
            if (!s.isNull(i)) m.insert(ref.def.fields[i].name, s.value(i));
        rows.append(m);
    }
    return rows;
}

// Creates a table with its seed rows, under asName when one is given. The name decides the
// storage: one that matches a kind gets no physical table, only a row in __keyed, and its rows go
// into the kind's shared table, which defineKind() has made.
void Database::createTable(const TableDef& defIn, const QString& asName)
{
    checkWritable();
    const CatalogueChange changing(*this);
    const QString name = asName.isEmpty() ? defIn.name : asName;
    if (tableExists(name)) throw DataError(QStringLiteral("Tabela „%1” există deja în datele %2.").arg(name, description()));
    TableDef def = defIn;
    def.name = name;
    transaction([&] {
        TableRef ref;
        ref.name = name;
        ref.def = def;
        if (const Kind* k = matchKind(name)) {
            // The kind has a single structure, so a definition that differs rebuilds the shared
            // table for all the tables in it. This name is not registered yet, so restructure()
            // finds the kind by its pattern.
            if (!k->def.sameStructure(def)) restructure(name, def);  // the template is the current structure
            execSql(c(), QStringLiteral("INSERT INTO %1(fold, name, kind) VALUES(?,?,?)").arg(q(kKeyedMeta)),
                    {foldName(name), name, k->name});
            ref.physical = kindTable(k->name);
            ref.key = foldName(name);
            ref.rid = kRid;
        } else {
            if (!isValidTableName(name))
                throw DataError(QStringLiteral("Numele de tabelă „%1” nu este permis.").arg(name));
            createPhysical(name, def, false);
            createIndexes(name, def, false);
            storeDef(name, def);
            ref.physical = name;
            ref.rid = rowIdColumnOf(def, false);
        }
        insertRows(ref, def.seedRows);
    });
}

// The rows travel through memory as seed rows, so source may be another database on another
// engine. The copy takes the structure as source holds it now.
void Database::createTableFrom(const Database& source, const QString& sourceTable, const QString& newName)
{
    const TableRef src = source.resolve(sourceTable);
    TableDef def = src.def;
    def.seedRows = source.readRows(src);
    createTable(def, newName);
}

void Database::copyTable(const QString& from, const QString& to) { createTableFrom(*this, from, to); }

// Takes one of three ways, by where the old and the new name belong: within one kind only the key
// changes, between plain names the physical table is renamed, and between different storages the
// table is copied and the old one dropped.
void Database::renameTable(const QString& from, const QString& to)
{
    checkWritable();
    const CatalogueChange changing(*this);
    const TableRef src = resolve(from);
    if (sameName(from, to) && from == to) return;
    // A change of letter case alone, such as Stoc to STOC, is the same name to the catalogue, so
    // the check for an existing table is left out: it would find the table itself.
    if (!sameName(from, to) && tableExists(to))
        throw DataError(QStringLiteral("Tabela „%1” există deja în datele %2.").arg(to, description()));
    const Kind* target = matchKind(to);
    forgetStatements();
    transaction([&] {
        if (src.keyed() && target && kindTable(target->name) == src.physical) {
            execSql(c(), QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(q(src.physical), q(kKey)),
                    {foldName(to), src.key});
            execSql(c(), QStringLiteral("UPDATE %1 SET fold=?, name=? WHERE fold=?").arg(q(kKeyedMeta)),
                    {foldName(to), to, src.key});
        } else if (!src.keyed() && !target) {
            if (!isValidTableName(to)) throw DataError(QStringLiteral("Numele de tabelă „%1” nu este permis.").arg(to));
            // Index names are built from the table's name. The old ones are dropped here and made
            // again under the new name below.
            for (const IndexDef& ix : src.def.indexes)
                execSql(c(), QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(conn_->indexName(src.physical, ix.name))));
            // Going through a third name lets a change of letter case alone succeed on an engine
            // that compares table names without regard to case and would find the new name taken.
            const QString tmp = QStringLiteral("__renaming");
            execSql(c(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(src.physical), q(tmp)));
            execSql(c(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(to)));
            // The old row goes before the new one is stored. When only the case changes both have
            // the same fold, and the other order would delete the row just written.
            execSql(c(), QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kTablesMeta)), {foldName(from)});
            storeDef(to, src.def);
            createIndexes(to, src.def, false);
        } else {
            copyTable(from, to);
            dropTable(from);
        }
    });
}

// A keyed table loses its rows and its registration, while the shared table stays for the others
// of its kind. A plain table is dropped whole. The kept statements are let go first, since some
// may refer to the table.
void Database::dropTable(const QString& name)
{
    checkWritable();
    const CatalogueChange changing(*this);
    const TableRef ref = resolve(name);
    forgetStatements();
    transaction([&] {
        if (ref.keyed()) {
            execSql(c(), QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(q(ref.physical), q(kKey)), {ref.key});
            execSql(c(), QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kKeyedMeta)), {ref.key});
        } else {
            execSql(c(), QStringLiteral("DROP TABLE %1").arg(q(ref.physical)));
            execSql(c(), QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kTablesMeta)), {foldName(name)});
        }
    });
}

// The structure stays, so there is no CatalogueChange here; open cursors are told, because their
// rows are gone.
void Database::emptyTable(const QString& name)
{
    checkWritable();
    const TableRef ref = resolve(name);
    if (ref.keyed())
        execSql(c(), QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(q(ref.physical), q(kKey)), {ref.key});
    else
        execSql(c(), QStringLiteral("DELETE FROM %1").arg(q(ref.physical)));
    resyncCursors();
}

// Changes a structure by building a new table beside the old one, copying the rows, dropping the
// old and taking over its name. It must run inside a transaction: a failure between the drop and
// the rename would otherwise lose the table.
void Database::rebuildPhysical(const QString& physical, const TableDef& from, const TableDef& to, bool keyedStorage,
                               const Progress& progress)
{
    forgetStatements();
    const QString tmp = physical + QStringLiteral("__new");
    execSql(c(), QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(tmp)));
    createPhysical(tmp, to, keyedStorage);
    const QString fromRid = rowIdColumnOf(from, keyedStorage);
    const QString toRid = rowIdColumnOf(to, keyedStorage);
    // Every row keeps its row number, so order and bookmarks survive; fields
    // go over by name, converted; new fields take their defaults.
    QStringList targets{q(toRid)}, sources{q(fromRid)};
    if (keyedStorage) targets << q(kKey), sources << q(kKey);
    const int total = to.fields.size();
    for (const FieldDef& f : to.fields) {
        if (sameName(f.name, toRid)) continue;
        if (const FieldDef* old = from.field(f.name)) {
            targets << q(f.name);
            sources << convertExpr(*old, f, q(old->name));
        }
    }
    // Read while the old table still exists. The numbering may stand above the highest row left,
    // for instance at 50 with rows only up to 40, and the new table must go on from there.
    const qint64 seq = conn_->counterValue(physical, fromRid);
    execSql(c(), QStringLiteral("INSERT INTO %1(%2) SELECT %3 FROM %4 ORDER BY %5")
                     .arg(q(tmp), targets.join(QLatin1Char(',')), sources.join(QLatin1Char(',')), q(physical),
                          q(fromRid)));
    for (int i = 0; i < total; ++i)
        if (progress) progress(i + 1, total);
    for (const IndexDef& ix : from.indexes)
        execSql(c(), QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(conn_->indexName(physical, ix.name))));
    execSql(c(), QStringLiteral("DROP TABLE %1").arg(q(physical)));
    execSql(c(), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(physical)));
    // Counters are never reused, whatever the copy did to the sequence.
    conn_->raiseCounter(physical, toRid, seq);
    // Made last, because the index names derive from the physical name, and the table had another
    // one until the rename.
    createIndexes(physical, to, keyedStorage);
}

// Gives a table a new structure and keeps its rows. For a keyed table the kind is what changes, so
// every table of that kind changes with it.
void Database::restructure(const QString& name, const TableDef& targetIn, const Progress& progress)
{
    checkWritable();
    const CatalogueChange changing(*this);
    // A name of a kind that has no table yet still names the kind's structure.
    const Kind* kind = nullptr;
    TableRef ref;
    if (tableExists(name)) {
        ref = resolve(name);
        if (ref.keyed())
            for (const Kind& k : kinds_)
                if (kindTable(k.name) == ref.physical) kind = &k;
    } else {
        kind = matchKind(name);
        if (!kind) resolve(name);  // throws the missing-table error
    }
    TableDef target = targetIn;
    target.seedRows.clear();
    // A copy, because the kind's own definition is overwritten further down.
    const TableDef current = kind ? kind->def : ref.def;
    // Equal structures need no rebuild; progress still jumps to its end, so that a caller's
    // display finishes.
    if (current.sameStructure(target)) {
        if (progress) progress(target.fields.size(), target.fields.size());
        return;
    }
    transaction([&] {
        if (kind) {
            const QString kindName = kind->name;
            target.name = kindName;
            rebuildPhysical(kindTable(kindName), current, target, true, progress);
            execSql(c(), QStringLiteral("UPDATE %1 SET def=? WHERE kind=?").arg(q(kKindsMeta)),
                    {target.toJson(), kindName});
            // The list in memory follows at once, so that later steps of the same transaction see
            // the new structure. If the transaction fails, rollback() reads the list again from
            // the catalogue.
            for (Kind& k : kinds_)
                if (k.name == kindName) k.def = target;
        } else {
            rebuildPhysical(ref.physical, current, target, false, progress);
            storeDef(ref.name, target);
        }
    });
    resyncCursors();
}

void Database::compact()
{
    checkWritable();
    if (inTransaction()) throw DataError(QStringLiteral("Compactarea nu se poate face în timpul unei tranzacţii."));
    conn_->compact();
}

void Database::packTable(const QString& name)
{
    checkWritable();
    if (inTransaction()) throw DataError(QStringLiteral("Compactarea nu se poate face în timpul unei tranzacţii."));
    conn_->packTable(resolve(name).physical);
}

// Makes a kind, or brings an existing one to the given pattern and structure, so it can be called
// at each start. With nothing changed it writes nothing.
void Database::defineKind(const QString& kind, const QString& pattern, const TableDef& defIn)
{
    checkWritable();
    const CatalogueChange changing(*this);
    // The name becomes part of the shared table's name, __kind_ followed by it, so it is held to 1
    // to 40 plain letters, digits and underscores.
    static const QRegularExpression kindName(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,40}")));
    if (!kindName.match(kind).hasMatch()) throw DataError(QStringLiteral("Numele de tip „%1” nu este permis.").arg(kind));
    TableDef def = defIn;
    def.name = kind;
    def.seedRows.clear();
    for (Kind& k : kinds_)
        if (k.name == kind) {
            // A widened name pattern reaches a database made before it, as a
            // changed structure does.
            const bool restructure = !k.def.sameStructure(def);
            if (restructure || k.patternText != pattern)
                transaction([&] {
                    if (restructure) rebuildPhysical(kindTable(kind), k.def, def, true, {});
                    // When the pattern alone changed, the stored definition is written back as it
                    // was.
                    execSql(c(), QStringLiteral("UPDATE %1 SET def=?, pattern=? WHERE kind=?").arg(q(kKindsMeta)),
                            {(restructure ? def : k.def).toJson(), pattern, kind});
                });
            // From here k refers to a list that has been replaced, so the loop must be left
            // without touching it again.
            loadMeta();
            resyncCursors();
            return;
        }
    transaction([&] {
        createPhysical(kindTable(kind), def, true);
        createIndexes(kindTable(kind), def, true);
        execSql(c(), QStringLiteral("INSERT INTO %1(kind, pattern, def) VALUES(?,?,?)").arg(q(kKindsMeta)),
                {kind, pattern, def.toJson()});
    });
    loadMeta();
}

QStringList Database::kinds() const
{
    QStringList out;
    for (const Kind& k : kinds_) out << k.name;
    return out;
}

// Goes by the name's form alone, so it answers for a name that has no table yet; an empty string
// means no kind.
QString Database::kindOf(const QString& tableName) const
{
    const Kind* k = matchKind(tableName);
    return k ? k->name : QString();
}

// Opens a transaction, or a savepoint inside one. The depth names the savepoint: the second
// begin() at depth 1 issues SAVEPOINT sp1 and makes the depth 2. A read hold is ended first, so
// that the two do not overlap.
void Database::begin()
{
    checkOpen();
    releaseRead();
    forgetHeldLookups();
    if (txDepth_ == 0) {
        // The number changes at the outermost begin and commit and at every rollback, so a value
        // noted earlier shows whether one of these has happened since.
        ++locksEpoch_;
        statement(conn_->beginSql(!readOnly_))->exec();
    } else {
        statement(QStringLiteral("SAVEPOINT sp%1").arg(txDepth_))->exec();
    }
    ++txDepth_;
}

// Ends the innermost level. From depth 2 it goes to 1 and releases sp1, the savepoint that begin()
// made there; only from depth 1 is the work really committed.
void Database::commit()
{
    checkOpen();
    if (txDepth_ == 0) return;
    if (txDepth_ == 1) {
        forgetHeldLookups();
        static const QString commitSql = QStringLiteral("COMMIT");
        statement(commitSql)->exec();  // on failure the transaction stays open for rollback()
        txDepth_ = 0;
        ++locksEpoch_;
        onRollback_.clear();
        // The list is taken out before it runs, and the depth is already 0. A function that opens
        // a transaction of its own or calls onCommit() therefore does not disturb the list being
        // walked.
        const auto work = std::exchange(onCommit_, {});
        for (const auto& fn : work) fn();
        return;
    }
    --txDepth_;
    statement(QStringLiteral("RELEASE sp%1").arg(txDepth_))->exec();
}

// Undoes the innermost level and brings memory back in line with the data: lookups, kinds and
// cursors are renewed even for a savepoint, since a structure may have changed inside it.
void Database::rollback()
{
    checkOpen();
    if (txDepth_ == 0) return;
    forgetLookups();
    ++locksEpoch_;
    // Rows held back to go many to a statement were written inside what
    // is undone (a savepoint sends those held before it).
    conn_->dropDeferredWrites();
    // Lowered before the engine is asked, so the savepoint's number is the one begin() used: from
    // depth 2 it is sp1. ROLLBACK TO leaves the savepoint standing, so a RELEASE has to follow.
    --txDepth_;
    if (txDepth_ == 0) {
        execSql(c(), QStringLiteral("ROLLBACK"));
        forgetStatements();  // a table made or changed in the transaction may be gone
        defs_.clear();
        onCommit_.clear();
        const auto work = std::exchange(onRollback_, {});
        for (const auto& fn : work) fn();
    } else {
        execSql(c(), QStringLiteral("ROLLBACK TO sp%1").arg(txDepth_));
        execSql(c(), QStringLiteral("RELEASE sp%1").arg(txDepth_));
    }
    loadMeta();
    resyncCursors();
}

// Runs work as one unit: an exception undoes it and is passed on. Calls may nest, and an inner
// failure undoes only its own savepoint unless the exception travels further out.
void Database::transaction(const std::function<void()>& work)
{
    begin();
    try {
        work();
    } catch (...) {
        rollback();
        throw;
    }
    commit();
}

// Copies all the tables of another open database in one transaction. Plain tables go by way of
// createTableFrom(); each kind's shared table is copied once with the rows of all its tables, and
// then the names registered in it.
void Database::copyFrom(const Database& source, const Progress& progress)
{
    checkWritable();
    const CatalogueChange changing(*this);
    source.checkOpen();
    QStringList plain;
    {
        Stmt s(source.c(), QStringLiteral("SELECT name FROM %1 ORDER BY fold").arg(q(kTablesMeta)));
        while (s.step()) plain << s.value(0).toString();
    }
    const int total = int(plain.size() + source.kinds_.size());
    int done = 0;
    transaction([&] {
        for (const QString& t : plain) {
            createTableFrom(source, t, t);
            if (progress) progress(++done, total);
        }
        for (const Kind& k : source.kinds_) {
            defineKind(k.name, k.patternText, k.def);
            const QString physical = kindTable(k.name);
            // The row number and the key are copied like any other column, so the rows keep their
            // numbers and stay with their tables. The values come from stored columns and need no
            // toStored().
            QStringList cols{q(kRid), q(kKey)};
            for (const FieldDef& f : k.def.fields) cols << q(f.name);
            Stmt read(source.c(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                      .arg(cols.join(QLatin1Char(',')), q(physical), q(kRid)));
            InsertBatch write(c(), q(physical), cols);
            QVariantList row;
            while (read.step()) {
                row.clear();
                for (int i = 0; i < cols.size(); ++i) row << read.value(i);
                write.add(row);
            }
            write.flush();
            // Rows that bring their own numbers need not move the counter, so it is raised to
            // where the source stood, even past rows deleted there.
            conn_->raiseCounter(physical, kRid, source.conn_->counterValue(physical, kRid));
            Stmt names(source.c(), QStringLiteral("SELECT fold, name FROM %1 WHERE kind=?").arg(q(kKeyedMeta)));
            names.bind(1, k.name);
            InsertBatch add(c(), q(kKeyedMeta), {QStringLiteral("fold"), QStringLiteral("name"), QStringLiteral("kind")});
            while (names.step()) add.add({names.value(0), names.value(1), k.name});
            add.flush();
            if (progress) progress(++done, total);
        }
    });
}

// Without a transaction there is nothing to wait for and the function runs now. Inside one it
// waits for the outermost commit, not for the release of a savepoint.
void Database::onCommit(std::function<void()> fn)
{
    if (txDepth_ == 0) fn();
    else onCommit_.append(std::move(fn));
}

// Outside a transaction the function is dropped, as there is nothing that could be undone.
void Database::onRollback(std::function<void()> fn)
{
    if (txDepth_ > 0) onRollback_.append(std::move(fn));
}

// Returns true only when the caller must release the lock itself with unlockRow(). It is false
// when nothing was locked, for a read-only or unshared connection, and also inside a transaction,
// which holds the lock itself. With queued given, the lock may travel with the next statement, and
// queued tells whether it does.
bool Database::lockRow(const QString& physical, qint64 rowid, bool* queued)
{
    checkOpen();
    if (queued) *queued = false;
    if (readOnly_ || !conn_->shared()) return false;
    if (queued) *queued = conn_->lockRowWithNext(physical, rowid, inTransaction());
    else conn_->lockRow(physical, rowid, inTransaction());
    return !inTransaction();
}

void Database::lockForWrite(const QString& table, qint64 rowid)
{
    checkOpen();
    if (readOnly_ || !conn_->shared()) return;
    const QString physical = resolve(table).physical;
    // Outside a transaction the lock is taken and let go at once; inside one lockRow() returns
    // false and the lock stays.
    if (lockRow(physical, rowid)) unlockRow(physical, rowid);
}

void Database::lockForWrite(const QString& table, const QList<qint64>& rowids)
{
    checkOpen();
    if (readOnly_ || !conn_->shared()) return;
    if (!inTransaction()) {
        for (qint64 r : rowids) lockForWrite(table, r);
        return;
    }
    // Inside a transaction the rows are handed over together, instead of one call for each.
    conn_->lockRowsForTransaction(resolve(table).physical, rowids);
}

void Database::unlockRow(const QString& physical, qint64 rowid)
{
    // Captures its values by copy, because it may run long after this call has returned.
    auto release = [this, physical, rowid] {
        if (!conn_) return;  // closed: the server dropped the lock with the connection
        try {
            conn_->unlockRow(physical, rowid);
        } catch (const ConnectionLost&) {  // and so it did with a lost one
        }
    };
    if (!inTransaction()) return release();
    // Put in both lists because either end may come. The outermost commit() clears the rollback
    // list and the outermost rollback() the commit list, so the release runs once.
    onCommit(release);
    onRollback(release);
}

void Database::reclaimSpace()
{
    checkWritable();
    // A quiet return, unlike compact() and packTable(), which throw inside a transaction.
    if (inTransaction()) return;
    conn_->reclaimSpace();
}

namespace {
// One count for the whole process, shared by all databases and threads. Relaxed order is enough
// for a bare number that guards no other data.
std::atomic<quint64> sqlWrites{0};
}

quint64 sqlWritesSeen() { return sqlWrites.load(std::memory_order_relaxed); }
void countSqlWrite() { sqlWrites.fetch_add(1, std::memory_order_relaxed); }

namespace {
// Whether a statement of the caller's may change what the catalogue tells:
// a table made, changed or dropped, or the catalogue's own rows written. A
// write to the rows of a table does not.
bool mayChangeCatalogue(const QString& sql)
{
    // Looks only at the first word, so "  drop table X" counts and "UPDATE Stoc SET ..." does not.
    // The catalogue's names count anywhere in the text, even in a SELECT; a needless yes costs
    // only some lookups made again.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch() || sql.contains(kTablesMeta, Qt::CaseInsensitive) ||
           sql.contains(kKeyedMeta, Qt::CaseInsensitive) || sql.contains(kKindsMeta, Qt::CaseInsensitive);
}
}  // namespace

void Database::exec(const QString& sql, const QVariantList& values)
{
    checkOpen();
    // Optional so that it can be made conditionally and still live to the end of the function,
    // which puts the announcement after the statement has run.
    std::optional<CatalogueChange> changing;
    if (mayChangeCatalogue(sql)) changing.emplace(*this);
    // Counted before the statement runs, so one that fails is counted too.
    countSqlWrite();
    execSql(c(), sql, values);
}

void Database::attach(DataSet* ds)
{
    // A cursor is listed once however often it attaches, so it is not closed or resynchronised
    // twice.
    if (!cursors_.contains(ds)) cursors_.append(ds);
}

void Database::detach(DataSet* ds) { cursors_.removeAll(ds); }

void Database::resyncCursors()
{
    // Walks a copy, since a cursor may attach or detach others while it reads its rows again.
    const QList<DataSet*> open = cursors_;
    for (DataSet* ds : open) ds->resyncAfterExternalChange();
}

}  // namespace vel::data
