#include "database.h"

#include <QDir>
#include <utility>
#include <QFileInfo>
#include <sqlite3.h>

#include "collation.h"
#include "dataset.h"
#include "errors.h"
#include "sqlite_stmt.h"
#include "storage.h"

namespace vel::data {

namespace {
const QString kTablesMeta = QStringLiteral("__tables");
const QString kKindsMeta = QStringLiteral("__kinds");
const QString kKeyedMeta = QStringLiteral("__keyed");
const QString kRid = QStringLiteral("__rid");
const QString kKey = QStringLiteral("__key");

QString q(const QString& ident) { return quoteIdent(ident); }

QString indexPhysicalName(const QString& physical, const QString& index)
{
    return physical + QStringLiteral("__") + index;
}

QString convertExpr(const FieldDef& from, const FieldDef& to, const QString& col)
{
    switch (to.type) {
    case FieldType::String:
        if (from.type == FieldType::String && from.size <= to.size) return col;
        return QStringLiteral("NULLIF(substr(CAST(%1 AS TEXT),1,%2),'')").arg(col).arg(to.size);
    case FieldType::Memo:
        return from.isText() ? col : QStringLiteral("CAST(%1 AS TEXT)").arg(col);
    case FieldType::AutoInc:
    case FieldType::Smallint:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::Boolean:
        if (from.type == FieldType::Graphic) return QStringLiteral("NULL");
        return QStringLiteral("CAST(%1 AS INTEGER)").arg(col);
    case FieldType::Float:
    case FieldType::Currency:
        if (from.type == FieldType::Graphic) return QStringLiteral("NULL");
        return QStringLiteral("CAST(%1 AS REAL)").arg(col);
    case FieldType::DateTime: return from.type == FieldType::DateTime || from.isText() ? col : QStringLiteral("NULL");
    case FieldType::Graphic: return from.type == FieldType::Graphic ? col : QStringLiteral("NULL");
    }
    return col;
}
}  // namespace

Database::Database(QString name) : name_(std::move(name)) {}

Database::~Database() { close(); }

QString Database::fileName() { return QStringLiteral("velmora.db"); }

void Database::setFolder(const QString& folder)
{
    if (isOpen())
        throw DataError(QStringLiteral("Baza de date %1 este deschisă: nu i se poate schimba folderul.").arg(name_));
    folder_ = QDir::fromNativeSeparators(folder);
}

QString Database::filePath() const { return QDir(folder_).filePath(fileName()); }

bool Database::existsOnDisk() const { return QFileInfo::exists(filePath()); }

void Database::setReadOnly(bool ro)
{
    if (isOpen() && ro != readOnly_)
        throw DataError(QStringLiteral("Baza de date %1 este deschisă: închideţi-o întâi.").arg(name_));
    readOnly_ = ro;
}

void Database::setBusyTimeout(int ms)
{
    busyTimeout_ = ms;
    if (db_) sqlite3_busy_timeout(db_, ms);
}

void Database::open(bool create)
{
    if (isOpen()) return;
    if (folder_.isEmpty())
        throw DataError(QStringLiteral("Baza de date %1 nu are un folder.").arg(name_));
    if (!existsOnDisk()) {
        if (!create || readOnly_)
            throw DataError(QStringLiteral("Baza de date %1 nu există în folderul %2.").arg(name_, folder_));
        if (!QDir().mkpath(folder_))
            throw DataError(QStringLiteral("Nu pot crea folderul %1.").arg(folder_));
    }
    const int flags = readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const QByteArray path = filePath().toUtf8();
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(path.constData(), &h, flags, nullptr) != SQLITE_OK) {
        const QString err = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        throw DataError(QStringLiteral("Nu pot deschide baza de date %1 (%2): %3").arg(name_, folder_, err));
    }
    db_ = h;
    sqlite3_busy_timeout(db_, busyTimeout_);
    registerRoCollation(db_);
    try {
        if (!readOnly_) {
            if (scalarInt(db_, QStringLiteral("SELECT count(*) FROM sqlite_master")) == 0)
                execSql(db_, QStringLiteral("PRAGMA auto_vacuum=INCREMENTAL"));
            execSql(db_, QStringLiteral("PRAGMA journal_mode=WAL"));
            execSql(db_, QStringLiteral("PRAGMA synchronous=NORMAL"));
            execSql(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(fold TEXT PRIMARY KEY, name TEXT NOT NULL, "
                                        "def TEXT NOT NULL)").arg(q(kTablesMeta)));
            execSql(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(kind TEXT PRIMARY KEY, pattern TEXT NOT NULL, "
                                        "def TEXT NOT NULL)").arg(q(kKindsMeta)));
            execSql(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS %1(fold TEXT PRIMARY KEY, name TEXT NOT NULL, "
                                        "kind TEXT NOT NULL)").arg(q(kKeyedMeta)));
        }
        loadMeta();
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

void Database::close()
{
    if (!db_) return;
    // Closing a cursor may post its row; do it while the file is still open.
    const QList<DataSet*> open = cursors_;
    for (DataSet* ds : open) {
        try {
            ds->close();
        } catch (...) {
            ds->forceClose();
        }
    }
    while (txDepth_ > 0) {
        try {
            rollback();
        } catch (...) {
            txDepth_ = 0;
        }
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    kinds_.clear();
}

sqlite3* Database::handle() const
{
    checkOpen();
    return db_;
}

void Database::checkOpen() const
{
    if (!db_) throw DataError(QStringLiteral("Baza de date %1 nu este deschisă.").arg(name_));
}

void Database::checkWritable() const
{
    checkOpen();
    if (readOnly_)
        throw DataError(QStringLiteral("Baza de date %1 este deschisă doar pentru citire: modificarea nu este permisă.")
                            .arg(name_));
}

void Database::loadMeta()
{
    kinds_.clear();
    if (scalarInt(db_, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name=?"), {kKindsMeta}) == 0)
        return;  // a read-only file written before any kind existed
    Stmt s(db_, QStringLiteral("SELECT kind, pattern, def FROM %1").arg(q(kKindsMeta)));
    while (s.step()) {
        Kind k;
        k.name = s.value(0).toString();
        k.pattern = QRegularExpression(QRegularExpression::anchoredPattern(s.value(1).toString()),
                                       QRegularExpression::CaseInsensitiveOption);
        k.def = TableDef::fromJson(s.value(2).toString());
        kinds_.append(k);
    }
}

bool Database::isValidTableName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[\\p{L}\\p{N}_ .\\-]{1,100}$"));
    return re.match(name).hasMatch() && !name.startsWith(QStringLiteral("__")) && name.trimmed() == name;
}

const Database::Kind* Database::matchKind(const QString& logical) const
{
    for (const Kind& k : kinds_)
        if (k.pattern.match(logical).hasMatch()) return &k;
    return nullptr;
}

QString Database::kindTable(const QString& kind) const { return QStringLiteral("__kind_") + kind; }

TableRef Database::resolve(const QString& name) const
{
    checkOpen();
    const QString fold = foldName(name);
    {
        Stmt s(db_, QStringLiteral("SELECT name, def FROM %1 WHERE fold=?").arg(q(kTablesMeta)));
        s.bind(1, fold);
        if (s.step()) {
            TableRef r;
            r.name = s.value(0).toString();
            r.physical = r.name;
            r.def = TableDef::fromJson(s.value(1).toString());
            r.def.name = r.name;
            return r;
        }
    }
    if (!kinds_.isEmpty()) {
        Stmt s(db_, QStringLiteral("SELECT name, kind FROM %1 WHERE fold=?").arg(q(kKeyedMeta)));
        s.bind(1, fold);
        if (s.step()) {
            TableRef r;
            r.name = s.value(0).toString();
            const QString kind = s.value(1).toString();
            r.physical = kindTable(kind);
            r.key = fold;
            for (const Kind& k : kinds_)
                if (k.name == kind) r.def = k.def;
            r.def.name = r.name;
            return r;
        }
    }
    throw DataError(QStringLiteral("Tabela „%1” nu există în baza de date %2.").arg(name, name_));
}

bool Database::tableExists(const QString& name) const
{
    checkOpen();
    const QString fold = foldName(name);
    if (scalarInt(db_, QStringLiteral("SELECT count(*) FROM %1 WHERE fold=?").arg(q(kTablesMeta)), {fold}))
        return true;
    return !kinds_.isEmpty() &&
           scalarInt(db_, QStringLiteral("SELECT count(*) FROM %1 WHERE fold=?").arg(q(kKeyedMeta)), {fold}) > 0;
}

QStringList Database::tableNames() const
{
    checkOpen();
    QStringList out;
    Stmt s(db_, QStringLiteral("SELECT name FROM %1 ORDER BY fold").arg(q(kTablesMeta)));
    while (s.step()) out << s.value(0).toString();
    if (!kinds_.isEmpty()) {
        Stmt k(db_, QStringLiteral("SELECT name FROM %1 ORDER BY fold").arg(q(kKeyedMeta)));
        while (k.step()) out << k.value(0).toString();
    }
    return out;
}

TableDef Database::tableDef(const QString& name) const { return resolve(name).def; }

void Database::storeDef(const QString& name, const TableDef& def)
{
    TableDef d = def;
    d.name = name;
    d.seedRows.clear();
    execSql(db_, QStringLiteral("INSERT OR REPLACE INTO %1(fold, name, def) VALUES(?,?,?)").arg(q(kTablesMeta)),
            {foldName(name), name, d.toJson()});
}

void Database::createPhysical(const QString& physical, const TableDef& def, bool keyedStorage)
{
    QStringList cols;
    const bool hasAuto = def.autoIncIndex() >= 0;
    if (keyedStorage) {
        cols << q(kRid) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT") << q(kKey) + QStringLiteral(" TEXT NOT NULL");
    } else if (!hasAuto) {
        // A stable row number keeps physical order and bookmarks across a compact.
        cols << q(kRid) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    for (const FieldDef& f : def.fields) cols << q(f.name) + QLatin1Char(' ') + columnDecl(f, keyedStorage);
    execSql(db_, QStringLiteral("CREATE TABLE %1(%2)").arg(q(physical), cols.join(QStringLiteral(", "))));
}

void Database::createIndexes(const QString& physical, const TableDef& def, bool keyedStorage)
{
    if (keyedStorage)
        execSql(db_, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3, %4)")
                         .arg(q(physical + QStringLiteral("__bykey")), q(physical), q(kKey), q(kRid)));
    for (const IndexDef& ix : def.indexes) {
        QStringList cols;
        if (keyedStorage) cols << q(kKey);
        for (const QString& fname : ix.fields) {
            const FieldDef* f = def.field(fname);
            if (!f)
                throw DataError(QStringLiteral("Indexul „%1” al tabelei „%2” foloseşte câmpul inexistent „%3”.")
                                    .arg(ix.name, def.name, fname));
            QString c = q(f->name);
            if (f->isText()) c += ix.caseInsensitive ? QStringLiteral(" COLLATE RO") : QStringLiteral(" COLLATE BINARY");
            cols << c;
        }
        execSql(db_, QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3(%4)")
                         .arg(ix.unique ? QStringLiteral("UNIQUE ") : QString(),
                              q(indexPhysicalName(physical, ix.name)), q(physical), cols.join(QStringLiteral(", "))));
    }
}

void Database::insertRows(const TableRef& target, const QList<QVariantMap>& rows)
{
    if (rows.isEmpty()) return;
    const TableDef& def = target.def;
    QStringList cols, marks;
    if (target.keyed()) cols << q(kKey), marks << QStringLiteral("?");
    for (const FieldDef& f : def.fields) cols << q(f.name), marks << QStringLiteral("?");
    Stmt ins(db_, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                      .arg(q(target.physical), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    const int autoIdx = def.autoIncIndex();
    for (const QVariantMap& row : rows) {
        QHash<QString, QVariant> byName;
        for (auto it = row.begin(); it != row.end(); ++it) byName.insert(foldName(it.key()), it.value());
        int n = 1;
        if (target.keyed()) ins.bind(n++, target.key);
        for (const FieldDef& f : def.fields) {
            const auto it = byName.find(foldName(f.name));
            QVariant v = it != byName.end() ? toStored(f, it.value()) : toStored(f, f.defaultValue);
            ins.bind(n++, v);
        }
        ins.exec();
        ins.reset();
        if (target.keyed() && autoIdx >= 0 && !byName.contains(foldName(def.fields[autoIdx].name)))
            execSql(db_, QStringLiteral("UPDATE %1 SET %2=%3 WHERE %3=?")
                             .arg(q(target.physical), q(def.fields[autoIdx].name), q(kRid)),
                    {qint64(sqlite3_last_insert_rowid(db_))});
    }
}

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
    sql += QStringLiteral(" ORDER BY rowid");
    Stmt s(db_, sql);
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

void Database::createTable(const TableDef& defIn, const QString& asName)
{
    checkWritable();
    const QString name = asName.isEmpty() ? defIn.name : asName;
    if (tableExists(name)) throw DataError(QStringLiteral("Tabela „%1” există deja în baza de date %2.").arg(name, name_));
    TableDef def = defIn;
    def.name = name;
    transaction([&] {
        TableRef ref;
        ref.name = name;
        ref.def = def;
        if (const Kind* k = matchKind(name)) {
            if (!k->def.sameStructure(def)) restructure(name, def);  // the template is the current structure
            execSql(db_, QStringLiteral("INSERT INTO %1(fold, name, kind) VALUES(?,?,?)").arg(q(kKeyedMeta)),
                    {foldName(name), name, k->name});
            ref.physical = kindTable(k->name);
            ref.key = foldName(name);
        } else {
            if (!isValidTableName(name))
                throw DataError(QStringLiteral("Numele de tabelă „%1” nu este permis.").arg(name));
            createPhysical(name, def, false);
            createIndexes(name, def, false);
            storeDef(name, def);
            ref.physical = name;
        }
        insertRows(ref, def.seedRows);
    });
}

void Database::createTableFrom(const Database& source, const QString& sourceTable, const QString& newName)
{
    const TableRef src = source.resolve(sourceTable);
    TableDef def = src.def;
    def.seedRows = source.readRows(src);
    createTable(def, newName);
}

void Database::copyTable(const QString& from, const QString& to) { createTableFrom(*this, from, to); }

void Database::renameTable(const QString& from, const QString& to)
{
    checkWritable();
    const TableRef src = resolve(from);
    if (sameName(from, to) && from == to) return;
    if (!sameName(from, to) && tableExists(to))
        throw DataError(QStringLiteral("Tabela „%1” există deja în baza de date %2.").arg(to, name_));
    const Kind* target = matchKind(to);
    transaction([&] {
        if (src.keyed() && target && kindTable(target->name) == src.physical) {
            execSql(db_, QStringLiteral("UPDATE %1 SET %2=? WHERE %2=?").arg(q(src.physical), q(kKey)),
                    {foldName(to), src.key});
            execSql(db_, QStringLiteral("UPDATE %1 SET fold=?, name=? WHERE fold=?").arg(q(kKeyedMeta)),
                    {foldName(to), to, src.key});
        } else if (!src.keyed() && !target) {
            if (!isValidTableName(to)) throw DataError(QStringLiteral("Numele de tabelă „%1” nu este permis.").arg(to));
            for (const IndexDef& ix : src.def.indexes)
                execSql(db_, QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(indexPhysicalName(src.physical, ix.name))));
            const QString tmp = QStringLiteral("__renaming");
            execSql(db_, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(src.physical), q(tmp)));
            execSql(db_, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(to)));
            execSql(db_, QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kTablesMeta)), {foldName(from)});
            storeDef(to, src.def);
            createIndexes(to, src.def, false);
        } else {
            copyTable(from, to);
            dropTable(from);
        }
    });
}

void Database::dropTable(const QString& name)
{
    checkWritable();
    const TableRef ref = resolve(name);
    transaction([&] {
        if (ref.keyed()) {
            execSql(db_, QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(q(ref.physical), q(kKey)), {ref.key});
            execSql(db_, QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kKeyedMeta)), {ref.key});
        } else {
            execSql(db_, QStringLiteral("DROP TABLE %1").arg(q(ref.physical)));
            execSql(db_, QStringLiteral("DELETE FROM %1 WHERE fold=?").arg(q(kTablesMeta)), {foldName(name)});
        }
    });
}

void Database::emptyTable(const QString& name)
{
    checkWritable();
    const TableRef ref = resolve(name);
    if (ref.keyed())
        execSql(db_, QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(q(ref.physical), q(kKey)), {ref.key});
    else
        execSql(db_, QStringLiteral("DELETE FROM %1").arg(q(ref.physical)));
    resyncCursors();
}

void Database::rebuildPhysical(const QString& physical, const TableDef& from, const TableDef& to, bool keyedStorage,
                               const Progress& progress)
{
    const QString tmp = physical + QStringLiteral("__new");
    execSql(db_, QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(tmp)));
    createPhysical(tmp, to, keyedStorage);
    const int toAuto = keyedStorage ? -1 : to.autoIncIndex();
    const QString rowAlias = toAuto >= 0 ? q(to.fields[toAuto].name) : q(kRid);
    if (keyedStorage)
        execSql(db_, QStringLiteral("INSERT INTO %1(%2,%3) SELECT rowid,%3 FROM %4 ORDER BY rowid")
                         .arg(q(tmp), rowAlias, q(kKey), q(physical)));
    else
        execSql(db_, QStringLiteral("INSERT INTO %1(%2) SELECT rowid FROM %3 ORDER BY rowid")
                         .arg(q(tmp), rowAlias, q(physical)));
    const int total = to.fields.size();
    for (int i = 0; i < total; ++i) {
        const FieldDef& f = to.fields[i];
        if (i != toAuto) {
            if (const FieldDef* old = from.field(f.name)) {
                execSql(db_, QStringLiteral("UPDATE %1 SET %2=%3 FROM %4 AS o WHERE o.rowid=%1.rowid")
                                 .arg(q(tmp), q(f.name), convertExpr(*old, f, QStringLiteral("o.") + q(old->name)),
                                      q(physical)));
            } else if (f.defaultValue.isValid() && !f.defaultValue.isNull()) {
                execSql(db_, QStringLiteral("UPDATE %1 SET %2=?").arg(q(tmp), q(f.name)), {toStored(f, f.defaultValue)});
            }
        }
        if (progress) progress(i + 1, total);
    }
    const qint64 seq =
        scalarInt(db_, QStringLiteral("SELECT coalesce(max(seq),0) FROM sqlite_sequence WHERE name=?"), {physical});
    for (const IndexDef& ix : from.indexes)
        execSql(db_, QStringLiteral("DROP INDEX IF EXISTS %1").arg(q(indexPhysicalName(physical, ix.name))));
    execSql(db_, QStringLiteral("DROP TABLE %1").arg(q(physical)));
    execSql(db_, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(tmp), q(physical)));
    // Counters are never reused, whatever the copy did to the sequence.
    execSql(db_, QStringLiteral("UPDATE sqlite_sequence SET seq=max(seq,?) WHERE name=?"), {seq, physical});
    createIndexes(physical, to, keyedStorage);
}

void Database::restructure(const QString& name, const TableDef& targetIn, const Progress& progress)
{
    checkWritable();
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
    const TableDef current = kind ? kind->def : ref.def;
    if (current.sameStructure(target)) {
        if (progress) progress(target.fields.size(), target.fields.size());
        return;
    }
    transaction([&] {
        if (kind) {
            const QString kindName = kind->name;
            target.name = kindName;
            rebuildPhysical(kindTable(kindName), current, target, true, progress);
            execSql(db_, QStringLiteral("UPDATE %1 SET def=? WHERE kind=?").arg(q(kKindsMeta)),
                    {target.toJson(), kindName});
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
    execSql(db_, QStringLiteral("VACUUM"));
}

void Database::defineKind(const QString& kind, const QString& pattern, const TableDef& defIn)
{
    checkWritable();
    static const QRegularExpression kindName(QStringLiteral("^[A-Za-z0-9_]{1,40}$"));
    if (!kindName.match(kind).hasMatch()) throw DataError(QStringLiteral("Numele de tip „%1” nu este permis.").arg(kind));
    TableDef def = defIn;
    def.name = kind;
    def.seedRows.clear();
    for (Kind& k : kinds_)
        if (k.name == kind) {
            if (!k.def.sameStructure(def))
                transaction([&] {
                    rebuildPhysical(kindTable(kind), k.def, def, true, {});
                    execSql(db_, QStringLiteral("UPDATE %1 SET def=?, pattern=? WHERE kind=?").arg(q(kKindsMeta)),
                            {def.toJson(), pattern, kind});
                });
            loadMeta();
            resyncCursors();
            return;
        }
    transaction([&] {
        createPhysical(kindTable(kind), def, true);
        createIndexes(kindTable(kind), def, true);
        execSql(db_, QStringLiteral("INSERT INTO %1(kind, pattern, def) VALUES(?,?,?)").arg(q(kKindsMeta)),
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

QString Database::kindOf(const QString& tableName) const
{
    const Kind* k = matchKind(tableName);
    return k ? k->name : QString();
}

void Database::begin()
{
    checkOpen();
    if (txDepth_ == 0)
        execSql(db_, readOnly_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    else
        execSql(db_, QStringLiteral("SAVEPOINT sp%1").arg(txDepth_));
    ++txDepth_;
}

void Database::commit()
{
    checkOpen();
    if (txDepth_ == 0) return;
    if (txDepth_ == 1) {
        execSql(db_, QStringLiteral("COMMIT"));  // on failure the transaction stays open for rollback()
        txDepth_ = 0;
        onRollback_.clear();
        const auto work = std::exchange(onCommit_, {});
        for (const auto& fn : work) fn();
        return;
    }
    --txDepth_;
    execSql(db_, QStringLiteral("RELEASE sp%1").arg(txDepth_));
}

void Database::rollback()
{
    checkOpen();
    if (txDepth_ == 0) return;
    --txDepth_;
    if (txDepth_ == 0) {
        execSql(db_, QStringLiteral("ROLLBACK"));
        onCommit_.clear();
        const auto work = std::exchange(onRollback_, {});
        for (const auto& fn : work) fn();
    } else {
        execSql(db_, QStringLiteral("ROLLBACK TO sp%1").arg(txDepth_));
        execSql(db_, QStringLiteral("RELEASE sp%1").arg(txDepth_));
    }
    loadMeta();
    resyncCursors();
}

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

void Database::onCommit(std::function<void()> fn)
{
    if (txDepth_ == 0) fn();
    else onCommit_.append(std::move(fn));
}

void Database::onRollback(std::function<void()> fn)
{
    if (txDepth_ > 0) onRollback_.append(std::move(fn));
}

void Database::reclaimSpace()
{
    checkWritable();
    if (inTransaction()) return;
    if (scalarInt(db_, QStringLiteral("PRAGMA auto_vacuum")) == 2)
        execSql(db_, QStringLiteral("PRAGMA incremental_vacuum"));
    else
        execSql(db_, QStringLiteral("VACUUM"));
}

void Database::exec(const QString& sql, const QVariantList& values)
{
    checkOpen();
    execSql(db_, sql, values);
}

void Database::attach(DataSet* ds)
{
    if (!cursors_.contains(ds)) cursors_.append(ds);
}

void Database::detach(DataSet* ds) { cursors_.removeAll(ds); }

void Database::resyncCursors()
{
    const QList<DataSet*> open = cursors_;
    for (DataSet* ds : open) ds->resyncAfterExternalChange();
}

}  // namespace vel::data
