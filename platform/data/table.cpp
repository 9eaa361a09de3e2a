#include "dataset.h"

#include <algorithm>
#include <chrono>

#include "dataset_internal.h"
#include "datasource.h"
#include "filter.h"
#include "sql_writes.h"
#include "stmt.h"
#include "storage.h"

namespace vel::data {

static QString rowsFrom(const TableRef& ref, bool withRowid);

namespace {
// What the rows a cursor read on the server stand for: the table's count of
// writes and the statements of SQL text run since, either of which may have
// changed them.
quint64 blockStamp(quint64 tableWrites) { return tableWrites + sqlWritesSeen(); }

qint64 monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Table::Table(QString name, Database* db) : DataSet(std::move(name)) { setDatabase(db); }

Table::~Table()
{
    try {
        close();
    } catch (...) {
        forceClose();
    }
    if (master_) master_->removeDetail(this);
    if (db_) db_->detach(this);
}

void Table::setDatabase(Database* db)
{
    if (db == db_) return;
    if (active()) throw DataError(QStringLiteral("%1 este deschisă: nu i se poate schimba baza de date.").arg(name_));
    if (db_) db_->detach(this);
    db_ = db;
    if (db_) db_->attach(this);
}

void Table::setTableName(const QString& t)
{
    if (t == tableName_) return;
    if (active()) throw DataError(QStringLiteral("%1 este deschisă: nu i se poate schimba tabela.").arg(name_));
    tableName_ = t;
}

void Table::setIndexName(const QString& ix)
{
    if (active()) checkBrowseMode();
    indexName_ = ix;
    indexFields_.clear();
    orderCached_ = false;
    if (active()) {
        orderFields();  // throws for an unknown index
        refresh();
    }
}

void Table::setIndexFieldNames(const QString& fields)
{
    if (active()) checkBrowseMode();
    indexFields_ = fields;
    indexName_.clear();
    orderCached_ = false;
    if (active()) refresh();
}

QStringList Table::orderFields() const
{
    // Asked for at every move of a walk: kept while the order and the table stay.
    if (orderCached_) return orderCache_;
    QStringList out;
    if (!indexName_.isEmpty()) {
        if (!active() && ref_.def.fields.isEmpty()) return {};
        const IndexDef* ix = ref_.def.index(indexName_);
        if (!ix) throw DataError(QStringLiteral("Indexul „%1” nu există în tabela „%2”.").arg(indexName_, tableName_));
        out = ix->fields;
    } else {
        for (const QString& f : indexFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) out << f.trimmed();
    }
    if (active()) {
        orderCache_ = out;
        orderIndex_.clear();
        for (const QString& f : out) {
            const auto it = fieldIndex_.constFind(foldName(f));
            orderIndex_.push_back(it == fieldIndex_.cend() ? -1 : *it);
        }
        orderCached_ = true;
    }
    return out;
}

const std::vector<int>& Table::orderIndex() const
{
    if (!orderCached_) {
        orderFields();
        if (!orderCached_) {  // closed: found each time
            orderIndex_.clear();
            for (const QString& f : orderFields()) {
                const auto it = fieldIndex_.constFind(foldName(f));
                orderIndex_.push_back(it == fieldIndex_.cend() ? -1 : *it);
            }
        }
    }
    return orderIndex_;
}

void Table::setMasterSource(DataSource* ds)
{
    if (ds == master_) return;
    if (master_) master_->removeDetail(this);
    master_ = ds;
    if (master_) master_->addDetail(this);
    masterChanged(true);
}

void Table::setMasterFields(const QString& fields)
{
    masterFields_.clear();
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) masterFields_ << f.trimmed();
    masterFieldsOf_ = nullptr;
    rangeApplied_ = false;
    keyCheckedFor_ = nullptr;
    if (active()) masterChanged();
}

bool Table::rangeActive() const
{
    return master_ && !masterFields_.isEmpty() && master_->enabled() && master_->dataSet() &&
           master_->dataSet()->active();
}

void Table::knowMaster(const DataSet* m) const
{
    if (m == masterFieldsOf_ && m->fieldsVersion() == masterFieldsVersion_ &&
        masterFieldAt_.size() == size_t(masterFields_.size()))
        return;
    masterFieldAt_.clear();
    for (const QString& f : masterFields_) {
        const Field* p = const_cast<DataSet*>(m)->findField(f);
        masterFieldAt_.push_back(p ? p->index() : -1);
    }
    masterTable_ = dynamic_cast<const Table*>(m);
    masterFieldsOf_ = m;
    masterFieldsVersion_ = m->fieldsVersion();
}

int Table::masterPos() const
{
    return master_ && masterTable_ && master_->dataSet() == masterFieldsOf_ ? masterTable_->pos_ : -1;
}

Field& Table::masterField(DataSet* m, int i)
{
    knowMaster(m);
    const int at = masterFieldAt_[size_t(i)];
    return at >= 0 ? m->field(at) : m->fieldByName(masterFields_[i]);
}

void Table::masterChanged(bool force)
{
    if (!active()) return;
    const bool ranged = rangeActive();
    if (ranged) {
        DataSet* m = master_->dataSet();
        masterSeen_.resize(masterFields_.size());
        for (int i = 0; i < masterFields_.size(); ++i) masterSeen_[i] = masterField(m, i).value();
    }
    if (!force && rangeApplied_ == ranged && (!ranged || masterSeen_ == rangeValues_)) return;
    checkBrowseMode();
    ReadBurst burst(db_, this);
    rowsStale_ = false;
    reloadRows();
    positionAt(0);
    bof_ = true;
    eof_ = rowCount() == 0;
    afterMove(true);
}

bool Table::exists() const { return db_ && db_->isOpen() && db_->tableExists(tableName_); }

void Table::doOpen()
{
    if (!db_) throw DataError(QStringLiteral("%1 nu are o bază de date.").arg(name_));
    if (tableName_.isEmpty()) throw DataError(QStringLiteral("%1 nu are o tabelă.").arg(name_));
    ref_ = db_->resolve(tableName_);
    writeCount_ = &db_->writeCount(ref_.physical);
    orderCached_ = false;
    const QStringList order = orderFields();
    for (const QString& f : order)
        if (!ref_.def.field(f))
            throw DataError(QStringLiteral("Câmpul de ordonare „%1” nu există în tabela „%2”.").arg(f, tableName_));
    if (!masterFields_.isEmpty() && master_ && order.size() < masterFields_.size())
        throw DataError(QStringLiteral("Tabela „%1” nu are un index potrivit pentru legătura cu tabela principală.")
                            .arg(tableName_));
    setFieldsFromDefs(ref_.def.fields, ref_.names.get());
    // A plain table's counter is its row id; a keyed table's may differ from it.
    rowIdField_ = -1;
    if (const int counter = ref_.def.autoIncIndex(); !ref_.keyed() && counter >= 0 && ref_.def.fields[counter].name == ref_.rid)
        rowIdField_ = counter;
    fetchStmt_.release();
    fetchSql_.clear();  // made at the first read of a whole row
    // The statement of the list stays for the same table opened again (a
    // cursor pointed at one student's table after another's of its kind).
    if (const RowsSql& q = rowsSql_; q.valid && !(q.physical == ref_.physical && q.rid == ref_.rid &&
                                                  q.keyed == ref_.keyed() && q.db == db_ &&
                                                  q.fields.constData() == ref_.def.fields.constData() &&
                                                  q.indexes.constData() == ref_.def.indexes.constData()))
        rowsSql_ = {};
    insertSql_.clear();
    insertMask_.clear();
    insertCols_.clear();
    keyedCounterSql_.clear();
    partStmt_.release();
    partFields_.clear();
    updateMask_.clear();
    updateSql_.clear();
    orderCached_ = false;
    keyCheckedFor_ = nullptr;
    usesRowids_ = true;
}

void Table::doClose()
{
    // Rows held back are stored as the cursor closes, unless a failure is
    // on its way (its rollback undoes them).
    if (!deferredRows_.empty()) {
        if (std::uncaught_exceptions() > 0) dropDeferredInserts();
        else sendDeferredInserts();
    }
    ahead_ = {};
    block_ = {};
    writeCount_ = nullptr;
    rowIdField_ = -1;
    fetchPending_ = false;
    fetchStmt_.release();
    fetchSql_.clear();
    partStmt_.release();
    partFields_.clear();
    orderCached_ = false;
    rangeApplied_ = false;
    rangeValues_.clear();
}

Table::Where Table::whereClause(bool withRange) const
{
    Where w;
    QStringList conds;
    if (ref_.keyed()) {
        conds << QStringLiteral("\"__key\"=?");
        w.args << ref_.key;
    }
    if (withRange && rangeActive()) {
        const QStringList order = orderFields();
        for (int i = 0; i < masterFields_.size(); ++i) {
            conds << quoteIdent(ref_.def.field(order[i])->name) + QStringLiteral("=?");
            w.args << rangeValues_.value(i);
        }
    }
    if (filtered_ && !isBlank(filter_)) {
        const Filter f = Filter::parse(filter_, [this](const QString& n) { return ref_.def.field(n); });
        conds << f.toSql(w.args);
    }
    w.sql = conds.isEmpty() ? QStringLiteral("1=1") : conds.join(QStringLiteral(" AND "));
    return w;
}

QString Table::orderClause() const
{
    QStringList parts;
    const IndexDef* ix = indexName_.isEmpty() ? nullptr : ref_.def.index(indexName_);
    const bool ci = ix ? ix->caseInsensitive : true;
    for (const QString& name : orderFields()) {
        const FieldDef* f = ref_.def.field(name);
        QString p = quoteIdent(f->name);
        if (f->isText()) p += ci ? QStringLiteral(" COLLATE RO") : QStringLiteral(" COLLATE ") + db_->handle()->binaryCollation();
        parts << p;
    }
    parts << quoteIdent(ref_.rid);
    return parts.join(QLatin1Char(','));
}

void Table::takeRange()
{
    if (rangeActive()) {
        DataSet* m = master_->dataSet();
        rangeValues_.resize(masterFields_.size());
        const std::vector<int>& at = orderIndex();
        for (int i = 0; i < masterFields_.size(); ++i) {
            QVariant mv = masterField(m, i).value();
            const FieldDef* df =
                at[size_t(i)] >= 0 ? &fields_[size_t(at[size_t(i)])].def() : ref_.def.field(orderFields()[i]);
            // A whole number for a whole-number field is stored as it is.
            const bool whole = df->type == FieldType::Integer || df->type == FieldType::Smallint ||
                               df->type == FieldType::Word || df->type == FieldType::AutoInc;
            if (!(whole && mv.typeId() == QMetaType::LongLong && !mv.isNull())) {
                try {
                    mv = toStored(*df, mv);
                } catch (const DataError&) {
                }
            }
            rangeValues_[i] = std::move(mv);
        }
        rangeApplied_ = true;
    } else {
        rangeApplied_ = false;
        rangeValues_.clear();
    }
}

void Table::loadRows()
{
    block_.valid = false;  // a list loaded anew is read anew
    takeRange();
    if (rowsReadAhead()) return;
    const RowsSql& q = rowsSql();
    // The master's key, the range and the filter, in the order rowsSql placed them.
    const auto bindRows = [&](auto& s) {
        int n = 1;
        if (ref_.keyed()) s.bind(n++, ref_.key);
        if (q.ranged)
            for (const QVariant& v : std::as_const(rangeValues_)) s.bind(n++, v);
        for (const QVariant& v : q.filterArgs) s.bind(n++, v);
    };
    if (listing_) {
        // The list and the fields openListed asks for, in one statement.
        const QStringList* fields = std::exchange(listing_, nullptr);
        QString cols = quoteIdent(ref_.rid);
        for (const QString& f : *fields) {
            const Field* field = findField(f);
            if (!field) {
                cols.clear();
                break;
            }
            cols += QLatin1Char(',') + quoteIdent(field->name());
        }
        if (!cols.isEmpty()) {
            StmtLease s = db_->statement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                             .arg(cols, quoteIdent(ref_.physical), q.where, q.order));
            bindRows(*s);
            rowids_.clear();
            listed_->clear();
            const int count = int(fields->size());
            while (s->step()) {
                const qint64 id = s->int64(0);
                QVariantList v;
                v.reserve(count);
                for (int k = 0; k < count; ++k) v << s->value(k + 1);
                rowids_.push_back(id);
                listed_->push_back({Bookmark{id, -1}, std::move(v)});
            }
            writesSeen_ = listedWrites_ = tableWrites();
            listedRead_ = true;
            return;
        }
    }
    StmtLease s = db_->statement(q.sql);
    bindRows(*s);
    // On the server the first rows' fields, which the opening reads next,
    // come in the round trip of the list.
    StmtLease first;
    if (db_->engine() == Engine::Postgres && usesRowids_) {
        if (q.firstRowsSql.isEmpty())
            q.firstRowsSql = rowsFrom(ref_, true) + QStringLiteral(" WHERE %1 ORDER BY %2 LIMIT %3").arg(q.where, q.order).arg(kFirstRows);
        first = db_->statement(q.firstRowsSql);
        bindRows(*first);
        db_->handle()->runTogether({&s->statement(), &first->statement()});
    }
    rowids_.clear();
    while (s->step()) rowids_.push_back(s->int64(0));
    writesSeen_ = tableWrites();
    if (first) fillBlock(*first, 0, std::min(kFirstRows, rowCount()), kFirstRows);
}

bool Table::openListed(const QStringList& fields, std::vector<ListedRow>& out)
{
    out.clear();
    const auto lacksOne = [&] {
        return std::any_of(fields.begin(), fields.end(), [&](const QString& f) { return !findField(f); });
    };
    if (active()) {
        if (lacksOne()) return false;
        out = listedValues(fields);
        return true;
    }
    listing_ = &fields;
    listed_ = &out;
    listedRead_ = false;
    try {
        open();
    } catch (...) {
        listing_ = nullptr;
        listed_ = nullptr;
        out.clear();
        throw;
    }
    listing_ = nullptr;
    listed_ = nullptr;
    // Read again when they were not read with the list (a missing field, a
    // list read ahead) or a handler of the opening wrote to the table since.
    if (!std::exchange(listedRead_, false) || tableWrites() != listedWrites_ || rowsStale_) {
        out.clear();
        if (lacksOne()) return false;
        out = listedValues(fields);
    }
    return true;
}

std::vector<Table::ListedRow> Table::listedValues(const QStringList& fields)
{
    checkActive();
    ensureRows();
    QString cols = quoteIdent(ref_.rid);
    for (const QString& f : fields) cols += QLatin1Char(',') + quoteIdent(fieldByName(f).name());
    const RowsSql& q = rowsSql();
    // A list in the order of its row numbers is read in that order, which its
    // index of keys gives for nothing; any other order is the list's own.
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols, quoteIdent(ref_.physical), q.where);
    if (q.order == quoteIdent(ref_.rid)) sql += QStringLiteral(" ORDER BY ") + q.order;
    StmtLease s = db_->statement(sql);
    int n = 1;
    if (ref_.keyed()) s->bind(n++, ref_.key);
    if (q.ranged)
        for (const QVariant& v : std::as_const(rangeValues_)) s->bind(n++, v);
    for (const QVariant& v : q.filterArgs) s->bind(n++, v);
    std::vector<ListedRow> read;
    read.reserve(rowids_.size());
    bool inOrder = true;
    while (s->step()) {
        QVariantList v;
        v.reserve(fields.size());
        for (int k = 0; k < int(fields.size()); ++k) v << s->value(k + 1);
        const qint64 id = s->int64(0);
        inOrder = inOrder && read.size() < rowids_.size() && rowids_[read.size()] == id;
        read.push_back({Bookmark{id, -1}, std::move(v)});
    }
    s->reset();
    if (inOrder && read.size() == rowids_.size()) return read;
    // In the list's own order, which the cursor shows.
    QHash<qint64, qsizetype> byRow;
    byRow.reserve(qsizetype(read.size()));
    for (size_t i = 0; i < read.size(); ++i) byRow.insert(read[i].mark.rowid, qsizetype(i));
    std::vector<ListedRow> out;
    out.reserve(rowids_.size());
    for (const qint64 id : rowids_)
        if (const auto it = byRow.constFind(id); it != byRow.cend()) out.push_back(std::move(read[size_t(*it)]));
    return out;
}

void Table::countOwnWrite()
{
    const quint64 before = tableWrites();
    const bool current = writesSeen_ == before;
    if (writeCount_) ++*writeCount_;
    else db_->countWrite(ref_.physical);
    if (current) ++writesSeen_;
    // The rows read ahead follow this write once it is settled
    // (ownWriteSettled); until then they stand for the table with it.
    if (ahead_.valid && ahead_.writes == before) ++ahead_.writes;
    else ahead_.valid = false;
    // The row written (the current one) is read again; the others stand.
    if (block_.valid && block_.writes == blockStamp(before)) {
        ++block_.writes;
        block_.at.remove(currentRowid_);
    } else {
        block_.valid = false;
    }
}

bool Table::readAheadUsable() const
{
    if (!rangeActive() || masterFields_.size() != 1) return false;
    knowMaster(master_->dataSet());
    const Table* m = masterTable_;
    if (!m || m->rowIdField_ < 0 || m->state() == State::Insert) return false;
    if (keyCheckedFor_ != m || keyCheckedRowIdField_ != m->rowIdField_) {
        masterKeyIsRowId_ = foldName(masterFields_[0]) == foldName(m->fields_[size_t(m->rowIdField_)].name());
        keyCheckedFor_ = m;
        keyCheckedRowIdField_ = m->rowIdField_;
    }
    if (!masterKeyIsRowId_) return false;
    const std::vector<int>& at = orderIndex();
    const FieldDef* f = at.empty() || at[0] < 0 ? nullptr : &fields_[size_t(at[0])].def();
    return f && (f->type == FieldType::Integer || f->type == FieldType::Smallint || f->type == FieldType::Word ||
                 f->type == FieldType::AutoInc);
}

void Table::readAheadRanges(bool on)
{
    ahead_ = {};
    ahead_.on = on;
}

void Table::forgetReadAhead()
{
    ahead_.valid = false;
    block_.valid = false;
}

void Table::readAhead()
{
    ahead_.valid = false;
    ahead_.rows.clear();
    ahead_.byKey.clear();
    ahead_.rids.clear();
    const auto* m = static_cast<const Table*>(master_->dataSet());
    const std::vector<qint64>& keys = m->rowids_;
    const RowsSql& q = rowsSql();
    const Where w = whereClause(false);
    const QString col = quoteIdent(ref_.def.field(orderFields().value(0))->name);
    // A few hundred keys to a statement keeps within every engine's limit
    // of parameters.
    constexpr size_t kChunk = 500;
    ahead_.rows.reserve(keys.size());
    ahead_.byKey.reserve(keys.size());
    for (qint64 k : keys) {
        ahead_.byKey.push_back(qsizetype(ahead_.rows.size()));
        ahead_.rows.push_back({k});
    }
    std::sort(ahead_.byKey.begin(), ahead_.byKey.end(),
              [&](qsizetype a, qsizetype b) { return ahead_.rows[size_t(a)].key < ahead_.rows[size_t(b)].key; });
    std::vector<std::pair<qint64, qint64>> read;  // the master's key, the row
    const auto take = [&](Stmt& s) {
        while (s.step()) read.emplace_back(s.int64(0), s.int64(1));
    };
    // A table with not many more rows than the list has keys (a family
    // every student or few students have) is read whole in the order of its
    // index, which costs less than looking each key up.
    bool whole = false;
    {
        StmtLease s = db_->statement(QStringLiteral("SELECT %1,%2 FROM %3 WHERE %4 ORDER BY %5 LIMIT ?")
                                         .arg(col, quoteIdent(ref_.rid), quoteIdent(ref_.physical), w.sql, q.order));
        int b = 1;
        for (const QVariant& v : w.args) s->bind(b++, v);
        s->bind(b, QVariant(qlonglong(2 * keys.size() + 1)));
        take(*s);
        whole = read.size() <= 2 * keys.size();
        if (!whole) read.clear();
    }
    // Otherwise the keys are looked up in their own order, near each other.
    const std::vector<qsizetype>& sorted = ahead_.byKey;
    for (size_t from = 0; !whole && from < sorted.size(); from += kChunk) {
        const size_t n = std::min(kChunk, sorted.size() - from);
        QStringList marks;
        for (size_t i = 0; i < n; ++i) marks << QStringLiteral("?");
        StmtLease s = db_->statement(QStringLiteral("SELECT %1,%2 FROM %3 WHERE (%4) AND %1 IN (%5) ORDER BY %6")
                                         .arg(col, quoteIdent(ref_.rid), quoteIdent(ref_.physical), w.sql,
                                              marks.join(QLatin1Char(',')), q.order));
        int b = 1;
        for (const QVariant& v : w.args) s->bind(b++, v);
        for (size_t i = 0; i < n; ++i) s->bind(b++, QVariant(qlonglong(ahead_.rows[size_t(sorted[from + i])].key)));
        take(*s);
    }
    // Both ways the rows come in the order of the keys, as `byKey` lists
    // the master's rows: one pass over both places every key's run.
    const auto byFirst = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(read.begin(), read.end(), byFirst)) std::stable_sort(read.begin(), read.end(), byFirst);
    ahead_.rids.reserve(read.size());
    size_t p = 0;
    for (size_t i = 0; i < read.size();) {
        size_t j = i;
        while (j < read.size() && read[j].first == read[i].first) ++j;
        while (p < sorted.size() && ahead_.rows[size_t(sorted[p])].key < read[i].first) ++p;
        if (p < sorted.size() && ahead_.rows[size_t(sorted[p])].key == read[i].first) {
            ReadAhead::Entry& e = ahead_.rows[size_t(sorted[p])];
            e.from = qsizetype(ahead_.rids.size());
            e.count = qsizetype(j - i);
            for (size_t k = i; k < j; ++k) ahead_.rids.push_back(read[k].second);
        }
        i = j;
    }
    ahead_.sql = q.sql;
    ahead_.sqlVersion = q.version;
    ahead_.writes = tableWrites();
    ahead_.valid = true;
}

// The list of the current range from the rows read ahead; false when they
// cannot give it and the engine must be asked.
bool Table::rowsReadAhead()
{
    if (!ahead_.on || !readAheadUsable()) return false;
    const QVariant& v = rangeValues_.value(0);
    if (v.isNull() || v.typeId() != QMetaType::LongLong) return false;
    if (!ahead_.valid || ahead_.writes != tableWrites() || ahead_.sqlVersion != rowsSql().version) {
        // Read once for the walk: rows dropped on the way are not read again.
        if (ahead_.valid || !ahead_.sql.isEmpty()) {
            ahead_.valid = false;
            return false;
        }
        readAhead();
    }
    const ReadAhead::Entry* it = ahead_.find(v.toLongLong(), masterPos());
    if (!it) return false;
    const auto from = ahead_.rids.begin() + it->from;
    rowids_.assign(from, from + it->count);
    writesSeen_ = tableWrites();
    return true;
}

void Table::ownWriteSettled(bool inserted, bool deleted, const std::vector<bool>& changed)
{
    if (!ahead_.valid) return;
    // The list of the range the cursor stands in is the one to keep; a row
    // that went to another range, or a list still to be read again, drops
    // what was read ahead.
    bool keep = ahead_.writes == tableWrites() && !rowsStale_ && !leftList_ && rangeApplied_ &&
                rangeValues_.size() == 1 && rangeValues_[0].typeId() == QMetaType::LongLong;
    if (keep && !deleted) {
        const std::vector<int>& at = orderIndex();
        if (at.empty() || at[0] < 0) keep = false;
        else if (inserted) keep = buffer_[size_t(at[0])] == rangeValues_[0];
        else keep = !changed[size_t(at[0])];
    }
    if (!keep) {
        ahead_.valid = false;
        return;
    }
    // A row written in place leaves its range's list as it was read.
    const qint64 key = rangeValues_[0].toLongLong();
    ReadAhead::Entry* it = ahead_.find(key, masterPos());
    if (!it) it = &ahead_.add(key);
    const auto from = ahead_.rids.begin() + it->from;
    if (it->count == qsizetype(rowids_.size()) && std::equal(rowids_.begin(), rowids_.end(), from)) return;
    // A list that grew goes to the end; the old place is left unused.
    if (qsizetype(rowids_.size()) > it->count) {
        it->from = qsizetype(ahead_.rids.size());
        ahead_.rids.insert(ahead_.rids.end(), rowids_.begin(), rowids_.end());
    } else {
        std::copy(rowids_.begin(), rowids_.end(), from);
    }
    it->count = qsizetype(rowids_.size());
}

Table::ReadAhead::Entry* Table::ReadAhead::find(qint64 key, int at)
{
    if (at >= 0 && size_t(at) < rows.size() && rows[size_t(at)].key == key) return &rows[size_t(at)];
    const auto it = std::lower_bound(byKey.begin(), byKey.end(), key,
                                     [&](qsizetype p, qint64 k) { return rows[size_t(p)].key < k; });
    return it != byKey.end() && rows[size_t(*it)].key == key ? &rows[size_t(*it)] : nullptr;
}

Table::ReadAhead::Entry& Table::ReadAhead::add(qint64 key)
{
    const auto it = std::lower_bound(byKey.begin(), byKey.end(), key,
                                     [&](qsizetype p, qint64 k) { return rows[size_t(p)].key < k; });
    byKey.insert(it, qsizetype(rows.size()));
    rows.push_back({key});
    return rows.back();
}

const Table::RowsSql& Table::rowsSql()
{
    const bool ranged = rangeActive();
    const bool filtered = filtered_ && !isBlank(filter_);
    RowsSql& q = rowsSql_;
    if (q.valid && q.ranged == ranged && q.filtered == filtered && q.indexName == indexName_ &&
        q.indexFields == indexFields_ && (!filtered || q.filter == filter_))
        return q;
    // whereClause() binds the key, then the range, then the filter's values.
    const Where w = whereClause();
    q = {};
    q.sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                .arg(quoteIdent(ref_.rid), quoteIdent(ref_.physical), w.sql, orderClause());
    const int skip = (ref_.keyed() ? 1 : 0) + (ranged ? int(masterFields_.size()) : 0);
    q.filterArgs = w.args.mid(skip);
    q.where = w.sql;
    q.order = orderClause();
    q.ranged = ranged;
    q.filtered = filtered;
    q.indexName = indexName_;
    q.indexFields = indexFields_;
    q.filter = filter_;
    q.version = ++rowsSqlBuilt_;
    q.physical = ref_.physical;
    q.rid = ref_.rid;
    q.keyed = ref_.keyed();
    q.db = db_;
    q.fields = ref_.def.fields;
    q.indexes = ref_.def.indexes;
    q.valid = true;
    return q;
}

const QList<int>& Table::filterFields() const
{
    if (filterFieldsOf_ != filter_ || filterFields_.isEmpty()) {
        filterFieldsOf_ = filter_;
        filterFields_.clear();
        try {
            Filter::parse(filter_, [this](const QString& n) -> const FieldDef* {
                if (const auto it = fieldIndex_.constFind(foldName(n)); it != fieldIndex_.cend()) filterFields_ << *it;
                return ref_.def.field(n);
            });
        } catch (const DataError&) {
            filterFields_.clear();
        }
        if (filterFields_.isEmpty())  // nothing read from it: any change counts
            for (int i = 0; i < int(fields_.size()); ++i) filterFields_ << i;
    }
    return filterFields_;
}

bool Table::postMayMove(bool inserted, const std::vector<bool>& changed) const
{
    // Rows written by other cursors since the list was loaded: it is loaded
    // again, as it would have been before any row was placed alone.
    if (inserted || writesSeen_ != tableWrites()) return true;
    for (int i : orderIndex())
        if (i < 0 || changed[size_t(i)]) return true;
    if (filtered_ && !isBlank(filter_))
        for (int i : filterFields())
            if (changed[size_t(i)]) return true;
    return false;
}

int Table::placeRow(qint64 rowid, int listedAt)
{
    if (writesSeen_ != tableWrites()) return -2;
    const RowsSql& q = rowsSql();
    QVariantList where;
    if (ref_.keyed()) where << ref_.key;
    if (q.ranged) where << rangeValues_;
    where << q.filterArgs;
    const QString table = quoteIdent(ref_.physical), rid = quoteIdent(ref_.rid);
    // Still one of the list's rows? Only a range or a filter can leave it out.
    if (q.ranged || q.filtered) {
        StmtLease in = db_->statement(QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND %3=?").arg(table, q.where, rid));
        QVariantList args = where;
        args << rowid;
        in->bindAll(args);
        const bool member = in->step();
        in->reset();
        if (!member) {
            moveRowInList(rowid, listedAt, -1);
            return -1;
        }
    }
    // The first listed row after it in the cursor's order: the engine's own
    // comparisons, so that collation and empty values sort as in the list.
    const bool nullsFirst = db_->engine() == Engine::Sqlite;
    const IndexDef* ix = indexName_.isEmpty() ? nullptr : ref_.def.index(indexName_);
    const bool ci = ix ? ix->caseInsensitive : true;
    QStringList terms, equal;
    QVariantList args = where, equalArgs;
    const auto addTerm = [&](const QString& col, const QString& coll, const QVariant& v) {
        QStringList t = equal;
        if (v.isNull()) {
            if (nullsFirst) t << col + QStringLiteral(" IS NOT NULL");
            else t.clear();  // nothing sorts after an empty value
        } else {
            t << (nullsFirst ? QStringLiteral("%1%2>?").arg(col, coll)
                             : QStringLiteral("(%1%2>? OR %1 IS NULL)").arg(col, coll));
        }
        if (!t.isEmpty()) {
            terms << QLatin1Char('(') + t.join(QStringLiteral(" AND ")) + QLatin1Char(')');
            args << equalArgs;
            if (!v.isNull()) args << v;
        }
        if (v.isNull()) equal << col + QStringLiteral(" IS NULL");
        else {
            equal << QStringLiteral("%1%2=?").arg(col, coll);
            equalArgs << v;
        }
    };
    // The row's order values, column by column.
    struct OrderValue {
        QString column, collation;
        QVariant value;
    };
    std::vector<OrderValue> order;
    bool anyNull = false;
    for (const QString& name : orderFields()) {
        const FieldDef* f = ref_.def.field(name);
        const auto fld = fieldIndex_.constFind(foldName(name));
        const QString coll = !f->isText() ? QString()
                             : ci          ? QStringLiteral(" COLLATE RO")
                                           : QStringLiteral(" COLLATE ") + db_->handle()->binaryCollation();
        order.push_back({quoteIdent(f->name), coll, fld != fieldIndex_.cend() ? fields_[size_t(*fld)].value() : QVariant()});
        anyNull = anyNull || order.back().value.isNull();
    }
    // With no empty value among them the file engine compares them and the
    // row id as one row value, which its index of the order seeks; otherwise
    // (and on the server, which sorts empty values last) as the terms above.
    QString after;
    if (nullsFirst && !anyNull) {
        QStringList columns, marks;
        for (const OrderValue& o : order) {
            columns << o.column + o.collation;
            args << o.value;
        }
        columns << rid;
        args << rowid;
        marks.fill(QStringLiteral("?"), columns.size());
        after = QStringLiteral("(%1)>(%2)").arg(columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    } else {
        for (const OrderValue& o : order) addTerm(o.column, o.collation, o.value);
        addTerm(rid, QString(), rowid);
        after = terms.join(QStringLiteral(" OR "));
    }
    StmtLease nb = db_->statement(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND (%4) ORDER BY %5 LIMIT 1")
                                      .arg(rid, table, q.where, after, q.order));
    nb->bindAll(args);
    const bool found = nb->step();
    const qint64 next = found ? nb->int64(0) : 0;
    nb->reset();
    int to = found ? indexOfRow(next) : rowCount();
    if (to < 0) return -2;  // a row the list does not know of: only a reload tells
    if (listedAt >= 0 && to > listedAt) --to;
    moveRowInList(rowid, listedAt, to);
    return to;
}

qint64 Table::countRows()
{
    if (!db_) throw DataError(QStringLiteral("%1 nu are o bază de date.").arg(name_));
    if (!active()) {
        // Only what the count needs: the table's place and its fields.
        ref_ = db_->resolve(tableName_);
        if (rangeActive()) {
            const QStringList order = orderFields();
            bool usable = order.size() >= masterFields_.size();
            for (int i = 0; usable && i < masterFields_.size(); ++i) usable = ref_.def.field(order[i]) != nullptr;
            if (!usable)
                throw DataError(QStringLiteral("Tabela „%1” nu are un index potrivit pentru legătura cu tabela principală.")
                                    .arg(tableName_));
        }
        takeRange();
        rangeApplied_ = false;
    } else {
        ensureRows();
        return rowCount();
    }
    const Where w = whereClause();
    // Without a condition the engine counts from its pages alone.
    const bool all = w.args.isEmpty() && w.sql == QLatin1String("1=1");
    StmtLease s = db_->statement(all ? QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(ref_.physical))
                                     : QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdent(ref_.physical), w.sql));
    for (int i = 0; i < w.args.size(); ++i) s->bind(i + 1, w.args[i]);
    return s->step() ? s->int64(0) : 0;
}

// "SELECT <every field> FROM <table>"; with `withRowid` the row number leads
// the fields.
static QString rowsFrom(const TableRef& ref, bool withRowid)
{
    QString select = QStringLiteral("SELECT ");
    if (withRowid) {
        appendQuotedIdent(select, ref.rid);
        select += QLatin1Char(',');
    }
    bool first = true;
    for (const FieldDef& f : std::as_const(ref.def.fields)) {
        if (!std::exchange(first, false)) select += QLatin1Char(',');
        appendQuotedIdent(select, f.name);
    }
    select += QLatin1String(" FROM ");
    appendQuotedIdent(select, ref.physical);
    return select;
}

// The same "WHERE <rowid>", a condition on the row number to follow.
static QString rowsSelect(const TableRef& ref, bool withRowid)
{
    QString select = rowsFrom(ref, withRowid) + QLatin1String(" WHERE ");
    appendQuotedIdent(select, ref.rid);
    return select;
}

const QString& Table::wholeRowSql()
{
    if (fetchSql_.isEmpty()) fetchSql_ = rowsSelect(ref_, false) + QLatin1String("=?");
    return fetchSql_;
}

bool Table::fetchFromBlock(const std::vector<int>* fields)
{
    if (db_->engine() != Engine::Postgres || !usesRowids_ || currentRowid_ == 0) return false;
    constexpr qint64 kKeptMs = 2000;
    RowBlock& b = block_;
    const qint64 now = monotonicMs();
    if (!b.valid || b.writes != blockStamp(tableWrites()) || now - b.readAt > kKeptMs || !b.at.contains(currentRowid_)) readBlock();
    const auto it = b.at.constFind(currentRowid_);
    if (it == b.at.cend()) {
        clearBuffer();  // removed under us by another cursor
        return true;
    }
    const QVariant* row = b.values.data() + *it;
    bufferClear_ = false;
    if (fields) {
        for (const int i : *fields) {
            buffer_[size_t(i)] = row[i];
            loaded_[size_t(i)] = 1;
        }
    } else {
        for (int i = 0; i < fieldCount(); ++i)
            if (!partial_ || !loaded_[size_t(i)]) buffer_[size_t(i)] = row[i];
    }
    return true;
}

void Table::readBlock()
{
    constexpr int kMost = 1024;
    RowBlock& b = block_;
    const int n = rowCount();
    const bool listed = pos_ >= 0 && pos_ < n && rowids_[size_t(pos_)] == currentRowid_;
    // A walk goes on where the rows read before end (or, backwards, begin).
    const bool forward = b.from >= 0 && pos_ == b.from + b.count;
    const bool backward = b.from >= 0 && pos_ == b.from - 1;
    const int size = !listed ? 1 : (forward || backward) ? std::min(b.size * 2, kMost) : kFirstRows;
    int from = pos_, to = pos_ + 1;
    if (listed) {
        from = backward ? std::max(0, pos_ - size + 1) : pos_;
        to = std::min(n, from + size);
    }
    QString ids = QStringLiteral("{");
    if (listed) {
        for (int i = from; i < to; ++i) {
            if (i > from) ids += QLatin1Char(',');
            ids += QString::number(rowids_[size_t(i)]);
        }
    } else {
        ids += QString::number(currentRowid_);
    }
    ids += QLatin1Char('}');
    const QString sql = rowsSelect(ref_, true) + QLatin1String(" = ANY(CAST(? AS BIGINT[]))");
    b.valid = false;
    StmtLease s = db_->statement(sql);
    s->bind(1, ids);
    fillBlock(*s, listed ? from : -1, to - from, size);
}

void Table::fillBlock(Stmt& s, int from, int count, int size)
{
    RowBlock& b = block_;
    b.at.clear();
    b.values.clear();
    const int width = fieldCount();
    b.values.reserve(size_t(std::max(count, 0)) * size_t(width));
    while (s.step()) {
        b.at.insert(s.int64(0), qsizetype(b.values.size()));
        for (int i = 0; i < width; ++i) b.values.push_back(s.value(i + 1));
    }
    b.valid = true;
    b.writes = blockStamp(tableWrites());
    b.from = from;
    b.count = count;
    b.size = size;
    b.readAt = monotonicMs();
}

void Table::fetchCurrent()
{
    if (pos_ < 0 || !writeCount_) {  // not open
        clearBuffer();
        return;
    }
    if (fetchFromBlock(nullptr)) return;
    if (!fetchStmt_) fetchStmt_ = db_->statement(wholeRowSql());
    fetchStmt_->bind(1, currentRowid_);
    if (fetchStmt_->step()) {
        bufferClear_ = false;
        for (int i = 0; i < fieldCount(); ++i)
            if (!partial_ || !loaded_[size_t(i)]) buffer_[size_t(i)] = fetchStmt_->value(i);
    } else {
        clearBuffer();  // removed under us by another cursor
    }
    fetchStmt_->reset();
}

bool Table::fetchFields(const std::vector<int>& fields)
{
    if (pos_ < 0 || !writeCount_ || fields.empty()) return false;
    if (fetchFromBlock(&fields)) return true;
    if (!partStmt_ || fields != partFields_) {
        QStringList cols;
        for (int i : fields) cols << quoteIdent(fields_[size_t(i)].name());
        partStmt_ = db_->statement(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                       .arg(cols.join(QLatin1Char(',')), quoteIdent(ref_.physical), quoteIdent(ref_.rid)));
        partFields_ = fields;
    }
    partStmt_->bind(1, currentRowid_);
    if (partStmt_->step()) {
        bufferClear_ = false;
        for (size_t k = 0; k < fields.size(); ++k) {
            buffer_[size_t(fields[k])] = partStmt_->value(int(k));
            loaded_[size_t(fields[k])] = 1;
        }
    } else {
        clearBuffer();  // removed under us by another cursor
    }
    partStmt_->reset();
    return true;
}

void Table::knowNewRow()
{
    if (newRowFor_ == fieldsVersion_) return;
    std::vector<std::pair<int, QVariant>> defaults;
    int counter = -1;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef& f = fields_[size_t(i)].def();
        if (f.type == FieldType::AutoInc) counter = i;
        if (f.defaultValue.isValid() && !f.defaultValue.isNull()) {
            QVariant v = toStored(f, f.defaultValue);  // a default that is no value throws at every new row
            if (!v.isNull()) defaults.emplace_back(i, std::move(v));
        }
    }
    newRowDefaults_ = std::move(defaults);
    counterAt_ = counter;
    newRowFor_ = fieldsVersion_;
}

void Table::applyNewRecordDefaults()
{
    knowNewRow();
    prefilled_.clear();
    for (const auto& [i, v] : newRowDefaults_) buffer_[size_t(i)] = v;
    if (!newRowDefaults_.empty()) bufferClear_ = false;
    if (rangeActive()) {
        const QStringList order = orderFields();
        DataSet* m = master_->dataSet();
        for (int i = 0; i < masterFields_.size(); ++i) {
            Field* df = findField(order[i]);
            if (!df) continue;
            buffer_[size_t(df->index())] = toStored(df->def(), m->fieldByName(masterFields_[i]).value());
            prefilled_.push_back(df->index());
            bufferClear_ = false;
        }
    }
}

void Table::holdInserts(qsizetype expected)
{
    if (insertsHeld_++ == 0) insertsExpected_ = expected;
}

void Table::releaseInserts()
{
    if (insertsHeld_ == 0 || --insertsHeld_ > 0) return;
    reservedIds_.clear();
    nextReserved_ = 0;
    sendDeferredInserts();
}

void Table::abandonInserts()
{
    if (insertsHeld_ == 0 || --insertsHeld_ > 0) return;
    reservedIds_.clear();
    nextReserved_ = 0;
    dropDeferredInserts();
}

namespace {
// The row numbers reserved at a time once the expected rows are used: a
// first block small enough not to waste many when few more come.
constexpr qsizetype kReservedRows = 500, kFirstReserved = 16;
}  // namespace

void Table::deferInsert()
{
    Connection* c = db_->handle();
    if (reservedIds_.isEmpty()) {
        qsizetype n = nextReserved_ > 0 ? nextReserved_ : (insertsExpected_ > 0 ? insertsExpected_ : kFirstReserved);
        n = std::clamp<qsizetype>(n, 1, kReservedRows);
        reservedIds_ = c->reserveRowIds(ref_.physical, ref_.rid, int(n));  // sends the rows held before it
        if (reservedIds_.isEmpty()) throw DataError(QStringLiteral("Serverul nu a dat numere pentru rândurile noi."));
        nextReserved_ = std::min(kReservedRows, 2 * n);
        insertsExpected_ = 0;
    }
    currentRowid_ = reservedIds_.takeFirst();
    DeferredRow row;
    row.id = currentRowid_;
    row.given.assign(size_t(fieldCount()), false);
    row.values.resize(size_t(fieldCount()));
    for (const int i : insertCols_) {
        row.given[size_t(i)] = true;
        row.values[size_t(i)] = buffer_[size_t(i)];
    }
    deferredRows_.push_back(std::move(row));
    // What stays is sent with the connection's next statement (a
    // reservation among them, so a few hundred rows at the most).
    c->deferWrites(this, [this] { sendDeferredInserts(); }, [this] { dropDeferredInserts(); });
}

void Table::sendDeferredInserts()
{
    if (deferredRows_.empty() || sendingDeferred_) return;
    if (!db_ || !db_->isOpen()) {  // closed under it: there is nowhere to send them
        deferredRows_.clear();
        return;
    }
    Connection* c = db_->handle();
    c->forgetDeferredWrites(this);
    const std::vector<DeferredRow> rows = std::exchange(deferredRows_, {});
    // One column list for all: a row that left a field unset gives it the
    // table's default, as its own insert would have.
    std::vector<int> cols;
    for (int i = 0; i < fieldCount(); ++i)
        if (std::any_of(rows.begin(), rows.end(), [i](const DeferredRow& r) { return r.given[size_t(i)]; })) cols.push_back(i);
    QString head = QStringLiteral("INSERT INTO %1(%2").arg(quoteIdent(ref_.physical), quoteIdent(ref_.rid));
    for (const int i : cols) head += QLatin1Char(',') + quoteIdent(fields_[size_t(i)].name());
    head += QStringLiteral(") VALUES");
    // The server takes at most 65,535 values a statement.
    const size_t perStatement = size_t(std::clamp<qsizetype>(30000 / qsizetype(cols.size() + 1), 1, kReservedRows));
    sendingDeferred_ = true;
    try {
        for (size_t from = 0; from < rows.size(); from += perStatement) {
            const size_t to = std::min(rows.size(), from + perStatement);
            QString sql = head;
            for (size_t r = from; r < to; ++r) {
                sql += r == from ? QStringLiteral("(?") : QStringLiteral(",(?");
                for (const int i : cols) sql += rows[r].given[size_t(i)] ? QStringLiteral(",?") : QStringLiteral(",DEFAULT");
                sql += QLatin1Char(')');
            }
            Stmt st(c, sql);
            int n = 1;
            for (size_t r = from; r < to; ++r) {
                st.bind(n++, rows[r].id);
                for (const int i : cols)
                    if (rows[r].given[size_t(i)]) st.bind(n++, rows[r].values[size_t(i)]);
            }
            st.exec();
        }
    } catch (...) {
        sendingDeferred_ = false;
        throw;
    }
    sendingDeferred_ = false;
}

void Table::dropDeferredInserts()
{
    if (db_ && db_->isOpen()) db_->handle()->forgetDeferredWrites(this);
    deferredRows_.clear();
}

void Table::writeInsert()
{
    countOwnWrite();
    knowNewRow();
    const int autoIdx = counterAt_;
    // The insert names the columns the new row was set in (emptied too) and
    // those the master's key gave it; the others take the table's own
    // defaults, which are the definition's (every table is made with them),
    // so that a wide table filled in a few of its columns binds only those,
    // and a default left as it was is stored by the table itself.
    std::vector<bool> mask = changed_;
    mask.resize(size_t(fieldCount()));
    for (const int i : prefilled_)
        if (!buffer_[size_t(i)].isNull()) mask[size_t(i)] = true;
    if (autoIdx >= 0 && !ref_.keyed()) mask[size_t(autoIdx)] = false;  // the row id is the counter
    if (insertSql_.isEmpty() || insertMask_ != mask) {
        QStringList cols, marks;
        if (ref_.keyed()) {
            cols << QStringLiteral("\"__key\"");
            marks << QStringLiteral("?");
        }
        insertCols_.clear();
        for (int i = 0; i < fieldCount(); ++i) {
            if (!mask[size_t(i)]) continue;
            cols << quoteIdent(fields_[size_t(i)].name());
            marks << QStringLiteral("?");
            insertCols_.push_back(i);
        }
        const QString table = quoteIdent(ref_.physical), returning = db_->handle()->returningClause(ref_.rid);
        insertSql_ = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES%2").arg(table, returning)
                                    : QStringLiteral("INSERT INTO %1(%2) VALUES(%3)%4")
                                          .arg(table, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')), returning);
        insertMask_ = std::move(mask);
        if (autoIdx >= 0 && ref_.keyed())
            keyedCounterSql_ = QStringLiteral("UPDATE %1 SET %2=%3 WHERE %3=?")
                                   .arg(quoteIdent(ref_.physical), quoteIdent(fields_[size_t(autoIdx)].name()),
                                        quoteIdent(ref_.rid));
    }
    if (insertsHeld_ > 0 && !ref_.keyed() && db_->handle()->shared()) {
        deferInsert();
    } else {
        StmtLease ins = db_->statement(insertSql_);
        int n = 1;
        if (ref_.keyed()) ins->bind(n++, ref_.key);
        for (const int i : insertCols_) ins->bind(n++, buffer_[size_t(i)]);
        // Stepped again only while it gives rows: a finished statement
        // stepped once more runs again.
        if (ins->step()) {
            currentRowid_ = ins->int64(0);
            ins->exec();
        } else {
            currentRowid_ = db_->handle()->insertedRowid();
        }
    }
    if (autoIdx >= 0) {
        if (ref_.keyed()) {
            StmtLease up = db_->statement(keyedCounterSql_);
            up->bind(1, currentRowid_);
            up->exec();
        }
        buffer_[size_t(autoIdx)] = currentRowid_;
        bufferClear_ = false;
    }
}

DataSet::EditStart Table::lockEditedRow()
{
    if (!db_ || currentRowid_ <= 0) return EditStart::Lazy;
    writesAtEdit_ = tableWrites();
    // Edited again in the transaction that locked it, with nothing written
    // to the table since but by this cursor: no other station can have
    // changed it, and this cursor holds what it wrote.
    const bool inTransaction = db_->inTransaction() && db_->handle()->shared() && !db_->readOnly();
    if (inTransaction && heldRow_.rowid == currentRowid_ && heldRow_.epoch == db_->transactionLocksEpoch() &&
        heldRow_.stamp != 0 && heldRow_.stamp == blockStamp(tableWrites()) && !fetchPending_)
        return EditStart::AsItStands;
    bool queued = false;
    if (db_->lockRow(ref_.physical, currentRowid_, &queued)) lockedRow_ = currentRowid_;
    heldRow_ = inTransaction ? HeldRow{currentRowid_, db_->transactionLocksEpoch(), 0} : HeldRow{};
    // The edit starts from what is stored now: the row read ahead with its
    // neighbours may be older than another station's save.
    block_.at.remove(currentRowid_);
    return queued ? EditStart::ReadNow : EditStart::Lazy;
}

void Table::editRead()
{
    if (heldRow_.rowid == currentRowid_) heldRow_.stamp = blockStamp(tableWrites());
}

void Table::unlockEditedRow()
{
    if (!lockedRow_) return;
    db_->unlockRow(ref_.physical, std::exchange(lockedRow_, 0));
}

void Table::writeUpdate()
{
    // A walk writes the same fields of every row: the statement's text is
    // built once for them.
    const auto written = [&](int i) { return changed_[size_t(i)] && fields_[size_t(i)].type() != FieldType::AutoInc; };
    // Where other stations write the same data, a value the edit read is
    // replaced only while the server still holds it: what another station
    // saved since is not written over. A write of this station's own to the
    // table during the edit (a rule's, through another cursor) leaves that
    // to the lock the edit holds.
    std::vector<bool> checked(fields_.size(), false);
    if (db_->handle()->shared() && tableWrites() == writesAtEdit_)
        for (int i = 0; i < fieldCount(); ++i) checked[size_t(i)] = written(i) && savedLoaded_[size_t(i)];
    if (updateMask_ != changed_ || checkMask_ != checked) {
        QStringList sets, unchanged;
        for (int i = 0; i < fieldCount(); ++i) {
            if (!written(i)) continue;
            const Field& f = fields_[size_t(i)];
            sets << quoteIdent(f.name()) + QStringLiteral("=?");
            if (!checked[size_t(i)]) continue;
            // Text byte for byte: a change of case alone is a change.
            unchanged << quoteIdent(f.name()) +
                             (f.def().isText() ? QStringLiteral(" COLLATE ") + db_->handle()->binaryCollation()
                                               : QString()) +
                             QStringLiteral(" IS NOT DISTINCT FROM ?");
        }
        updateSql_ = sets.isEmpty() ? QString()
                                    : QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
                                          .arg(quoteIdent(ref_.physical), sets.join(QLatin1Char(',')),
                                               quoteIdent(ref_.rid));
        if (!sets.isEmpty() && !unchanged.isEmpty())
            updateSql_ += QStringLiteral(" AND ") + unchanged.join(QStringLiteral(" AND "));
        updateMask_ = changed_;
        checkMask_ = checked;
    }
    if (updateSql_.isEmpty()) return;
    countOwnWrite();
    qint64 n = 0;
    {
        StmtLease up = db_->statement(updateSql_);
        int k = 1;
        for (int i = 0; i < fieldCount(); ++i)
            if (written(i)) up->bind(k++, buffer_[size_t(i)]);
        up->bind(k++, QVariant(qlonglong(currentRowid_)));
        for (int i = 0; i < fieldCount(); ++i)
            if (checked[size_t(i)]) up->bind(k++, saved_[size_t(i)]);
        up->exec();
        n = db_->handle()->changes();
    }
    if (n > 0) {
        writesAtEdit_ = tableWrites();
        if (heldRow_.rowid == currentRowid_ && heldRow_.stamp != 0) heldRow_.stamp = blockStamp(writesAtEdit_);
        return;
    }
    if (std::find(checked.begin(), checked.end(), true) != checked.end() &&
        scalarInt(db_->handle(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?").arg(quoteIdent(ref_.physical), quoteIdent(ref_.rid)),
                  {qlonglong(currentRowid_)}) > 0)
        throw DataError(QStringLiteral("Înregistrarea a fost modificată între timp de pe altă staţie (tabela „%1”): "
                                       "modificarea de aici nu a fost salvată, ca să nu o înlocuiască pe aceea. "
                                       "Renunţaţi şi reluaţi modificarea.")
                            .arg(tableName_));
    throw DataError(QStringLiteral("Înregistrarea a fost ştearsă între timp din tabela „%1”.").arg(tableName_));
}

void Table::writeDelete()
{
    countOwnWrite();
    StmtLease del =
        db_->statement(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoteIdent(ref_.physical), quoteIdent(ref_.rid)));
    del->bind(1, currentRowid_);
    del->exec();
}

qint64 Table::locateRow(const QStringList& fields, const QVariantList& values, LocateOptions opt)
{
    Where w = whereClause();
    QStringList conds{w.sql};
    for (int i = 0; i < fields.size(); ++i) {
        const Field& f = fieldByName(fields[i]);
        const QVariant v = toStored(f.def(), values.value(i));
        const QString col = quoteIdent(f.name());
        if (v.isNull()) {
            conds << col + QStringLiteral(" IS NULL");
            continue;
        }
        if (f.def().isText()) {
            const QString coll = opt.caseInsensitive ? QStringLiteral(" COLLATE RO")
                                                     : QStringLiteral(" COLLATE ") + db_->handle()->binaryCollation();
            if (opt.partialKey) {
                conds << QStringLiteral("substr(%1,1,%2)=?%3").arg(col).arg(v.toString().size()).arg(coll);
            } else {
                conds << col + QStringLiteral("=?") + coll;
            }
        } else {
            conds << col + QStringLiteral("=?");
        }
        w.args << v;
    }
    StmtLease s = db_->statement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                     .arg(quoteIdent(ref_.rid), quoteIdent(ref_.physical),
                                          conds.join(QStringLiteral(" AND ")), orderClause()));
    s->bindAll(w.args);
    return s->step() ? s->int64(0) : -1;
}

}  // namespace vel::data
