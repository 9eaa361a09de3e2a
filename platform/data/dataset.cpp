#include "dataset.h"

#include <algorithm>
#include <atomic>

#include "collation.h"
#include "dataset_internal.h"
#include "datasource.h"
#include "storage.h"

namespace vel::data {

namespace {
quint64 newFieldsVersion()
{
    static std::atomic<quint64> next{1};
    return next++;
}
}  // namespace

DataSet::DataSet(QString name) : name_(std::move(name)), fieldsVersion_(newFieldsVersion()) {}

DataSet::~DataSet()
{
    for (DataSource* s : QList<DataSource*>(sources_)) s->dataSetGone();
}

QString DataSet::readOnlyText() const
{
    return QStringLiteral("%1 este deschisă doar pentru citire: modificarea nu este permisă.")
        .arg(name_.isEmpty() ? QStringLiteral("Tabela") : name_);
}

void DataSet::checkActive() const
{
    if (!active()) throw DataError(QStringLiteral("%1 nu este deschisă.").arg(name_.isEmpty() ? QStringLiteral("Tabela") : name_));
}

bool DataSet::canModify() const
{
    return active() && !readOnly_ && !(db() && db()->readOnly());
}

void DataSet::checkCanModify() const
{
    checkActive();
    if (readOnly_ || (db() && db()->readOnly())) throw DataError(readOnlyText());
}

void DataSet::setFieldsFromDefs(const QList<FieldDef>& defs, const FieldNameIndex* names)
{
    bool same = int(fields_.size()) == defs.size();
    for (int i = 0; same && i < defs.size(); ++i) same = fields_[size_t(i)].def() == defs[i];
    if (!same) {
        fieldsVersion_ = newFieldsVersion();
        fields_.clear();
        fields_.reserve(size_t(defs.size()));
        for (int i = 0; i < defs.size(); ++i) fields_.emplace_back(this, i, defs[i]);
        FieldNameIndex built;
        if (!names) {
            built = FieldNameIndex::of(defs);
            names = &built;
        }
        fieldIndex_ = names->folded;
        fieldExact_ = names->exact;
    }
    buffer_.assign(fields_.size(), QVariant());
    bufferClear_ = true;
    changed_.assign(fields_.size(), false);
    partial_ = rowUnread_ = false;
    loaded_.assign(fields_.size(), 1);
    touched_.assign(fields_.size(), 0);
    touchedBefore_.assign(fields_.size(), 0);
}

Field* DataSet::findField(const QString& name)
{
    // Names are mostly asked for as the table spells them: no folding then.
    if (const auto exact = fieldExact_.constFind(name); exact != fieldExact_.cend()) return &fields_[size_t(*exact)];
    const auto it = fieldIndex_.constFind(foldName(name));
    return it == fieldIndex_.cend() ? nullptr : &fields_[size_t(*it)];
}

Field& DataSet::fieldByName(const QString& name)
{
    if (Field* f = findField(name)) return *f;
    throw DataError(QStringLiteral("Câmpul „%1” nu există în %2.").arg(name, name_.isEmpty() ? QStringLiteral("tabelă") : name_));
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const Field& f : fields_) out << f.name();
    return out;
}

void DataSet::copyFieldsFrom(DataSet& other)
{
    for (Field& f : fields_) {
        if (f.type() == FieldType::AutoInc) continue;
        if (Field* o = other.findField(f.name())) f.setValue(o->value());
    }
}

void DataSet::clearBuffer()
{
    fetchPending_ = false;
    partial_ = rowUnread_ = false;
    // A walk over students without rows clears the same wide buffer again
    // and again: a buffer already clear is left, otherwise only what holds a
    // value is cleared.
    if (buffer_.size() != fields_.size()) {
        buffer_.assign(fields_.size(), QVariant());
        bufferClear_ = true;
        return;
    }
    if (bufferClear_) return;
    for (QVariant& v : buffer_)
        if (v.isValid()) v = QVariant();
    bufferClear_ = true;
}

void DataSet::readValues(int wanted)
{
    const size_t n = fields_.size();
    const bool pending = fetchPending_;
    const bool firstRead = pending || rowUnread_;
    const bool written = !pending && rowUnread_;  // fields written before anything was read
    fetchPending_ = false;
    rowUnread_ = false;
    if (pending) partial_ = false;  // what the buffer held was read for another row
    if (firstRead && usesRowids_ && touched_.size() == n && touchedBefore_.size() == n) {
        // The fields read from the rows before, less those written already.
        size_t hot = 0;
        std::vector<int> fields;
        for (size_t i = 0; i < n; ++i) {
            if (!touched_[i] && !touchedBefore_[i] && int(i) != wanted) continue;
            ++hot;
            if (!written || !loaded_[i]) fields.push_back(int(i));
        }
        touchedBefore_.swap(touched_);
        std::fill(touched_.begin(), touched_.end(), char(0));
        // Only a few of a row's fields are worth a statement of their own.
        if (wanted >= 0 && hot * 2 <= n) {
            if (!written) {
                loaded_.assign(n, 0);
                partial_ = true;
            }
            if (fetchFields(fields)) return;
            if (!written) partial_ = false;
        }
    }
    // A row of which few fields are read (a table opened for one or two of
    // its settings) is read field by field; otherwise the rest of it at
    // once. While partial_, the fields already there are kept.
    if (!firstRead && partial_ && wanted >= 0) {
        const size_t have = size_t(std::count(loaded_.begin(), loaded_.end(), char(1)));
        if ((have + 1) * 4 <= n && fetchFields({wanted})) return;
    }
    fetchCurrent();
    partial_ = false;
}

void DataSet::fieldWrite(int index, const QVariant& stored)
{
    if (!editing())
        throw DataError(QStringLiteral("%1 nu este în modul de modificare sau adăugare.")
                            .arg(name_.isEmpty() ? QStringLiteral("Tabela") : name_));
    if (readOnly_) throw DataError(readOnlyText());
    const size_t i = size_t(index);
    if (fetchPending_) {
        // Written before anything was read: the other values are read when
        // first asked for, and a walk that only writes reads none.
        fetchPending_ = false;
        partial_ = rowUnread_ = true;
        loaded_.assign(fields_.size(), 0);
    }
    if (state_ == State::Edit && !changed_[i]) {
        saved_[i] = buffer_[i];
        savedLoaded_[i] = !partial_ || loaded_[i];
    }
    buffer_[i] = stored;
    bufferClear_ = false;
    if (partial_) loaded_[i] = 1;
    changed_[i] = true;
    modified_ = true;
    notifyFieldChange(index);
}

void DataSet::notifyStateChange()
{
    if (controlsDisabled()) {
        pendingNotify_ = true;
        return;
    }
    if (stateHeld_ > 0) return;
    for (DataSource* s : QList<DataSource*>(sources_)) s->stateChangedFromDataSet();
}

void DataSet::releaseStateNotices()
{
    if (stateHeld_ == 0 || --stateHeld_ > 0) return;
    if (std::exchange(recordHeld_, false)) notifyRecordChange();
    notifyStateChange();
}

void DataSet::notifyRecordChange()
{
    if (controlsDisabled()) {
        pendingNotify_ = true;
        return;
    }
    // The sources now show the row as it is: a post held before this needs
    // no notice of its own when the hold ends.
    recordHeld_ = false;
    for (DataSource* s : QList<DataSource*>(sources_)) s->recordChangedFromDataSet();
}

void DataSet::notifyFieldChange(int index)
{
    if (controlsDisabled()) return;
    for (DataSource* s : QList<DataSource*>(sources_)) s->fieldChangedFromDataSet(index);
}

void DataSet::notifyUpdateRecord()
{
    for (DataSource* s : QList<DataSource*>(sources_)) s->updateRecordFromDataSet();
}

void DataSet::enableControls()
{
    if (controlsDisabled_ > 0) --controlsDisabled_;
    if (controlsDisabled_ == 0 && pendingNotify_) {
        pendingNotify_ = false;
        notifyStateChange();
        notifyRecordChange();
    }
}

void DataSet::afterMove(bool scrolled)
{
    notifyRecordChange();
    if (scrolled) fire(afterScroll);
}

void DataSet::positionAt(int pos)
{
    const int n = rowCount();
    pos_ = n == 0 ? -1 : std::clamp(pos, 0, n - 1);
    currentRowid_ = (usesRowids_ && pos_ >= 0) ? rowids_[size_t(pos_)] : 0;
    if (pos_ < 0) clearBuffer();
    else fetchPending_ = true;
}

void DataSet::reloadRows()
{
    forgetRowPositions();
    leftList_ = false;
    loadRows();
    forgetRowPositions();
}

int DataSet::indexOfRow(qint64 rowid)
{
    if (!usesRowids_) return -1;
    if (!rowPosValid_) {
        // A list that changes at every post (rows placed one after another
        // in its order, each shifting the rows after it) is looked up once
        // between changes: a scan of the ids answers that at a fraction of
        // building the index, or of keeping every shifted row's place in it.
        // Lookups that come without changes build it.
        if (scansSinceChange_ < kScansBeforeIndex) {
            ++scansSinceChange_;
            const auto it = std::find(rowids_.begin(), rowids_.end(), rowid);
            return it == rowids_.end() ? -1 : int(it - rowids_.begin());
        }
        rowPos_.clear();
        rowPos_.reserve(qsizetype(rowids_.size()));
        for (size_t p = 0; p < rowids_.size(); ++p) rowPos_.insert(rowids_[p], int(p));
        rowPosValid_ = true;
    }
    return rowPos_.value(rowid, -1);
}

void DataSet::moveRowInList(qint64 rowid, int from, int to)
{
    if (from < 0 && to < 0) return;
    if (from >= 0) rowids_.erase(rowids_.begin() + from);
    if (to >= 0) rowids_.insert(rowids_.begin() + to, rowid);
    if (!rowPosValid_) {
        forgetRowPositions();
        return;
    }
    int lo = 0, hi = int(rowids_.size()) - 1;
    if (to < 0) {
        lo = from;
    } else if (from < 0) {
        lo = to;
    } else {
        lo = std::min(from, to);
        hi = std::max(from, to);
    }
    // Many rows shifted: the index is given up until lookups ask for it.
    if (hi - lo >= kShiftKeptInIndex) {
        forgetRowPositions();
        return;
    }
    if (to < 0) rowPos_.remove(rowid);
    for (int p = lo; p <= hi; ++p) rowPos_[rowids_[size_t(p)]] = p;
}

void DataSet::releaseAppendPlacement()
{
    if (appendsHeld_ > 0) --appendsHeld_;
    if (appendsHeld_ == 0 && appendedUnplaced_) {
        appendedUnplaced_ = false;
        rowsStale_ = true;
    }
}

void DataSet::placePosted(bool inserted)
{
    const qint64 id = currentRowid_;
    if (appendsHeld_ > 0 && (inserted || appendedUnplaced_)) {
        // A list already out of order keeps an edited row where it stands.
        if (!inserted) return;
        if (usesRowids_ && !rowsStale_ && !leftList_) {
            moveRowInList(id, -1, rowCount());
            pos_ = rowCount() - 1;
            appendedUnplaced_ = true;
            forgetReadAhead();  // its lists hold no row out of order
        } else {
            rowsStale_ = true;
        }
        return;
    }
    int listedAt = -1;
    if (!inserted && usesRowids_)
        listedAt = pos_ >= 0 && pos_ < rowCount() && rowids_[size_t(pos_)] == id ? pos_ : indexOfRow(id);
    const int at = placeRow(id, listedAt);
    if (at == -2) {
        rowsStale_ = true;
        return;
    }
    if (at >= 0) pos_ = at;
    else leftList_ = true;  // it stays on show until the cursor moves
}

bool DataSet::postMayMove(bool, const std::vector<bool>&) const { return true; }

void DataSet::ensureRows()
{
    if (!active()) return;
    if (leftList_ && !rowsStale_) {
        // The row posted last left the list: the cursor stands where it was,
        // on the row that followed it.
        leftList_ = false;
        positionAt(pos_);
        if (rowCount() == 0) bof_ = eof_ = true;
        return;
    }
    if (!rowsStale_) return;
    rowsStale_ = false;
    const qint64 keep = currentRowid_;
    const int oldPos = pos_;
    reloadRows();
    if (usesRowids_ && keep) {
        if (const int at = indexOfRow(keep); at >= 0) {
            pos_ = at;
            return;  // the buffer already holds this row
        }
    }
    positionAt(oldPos);
    if (rowCount() == 0) bof_ = eof_ = true;
}

void DataSet::open()
{
    if (active()) return;
    fire(beforeOpen);
    ReadBurst burst(db(), this);
    doOpen();
    state_ = State::Browse;
    try {
        rowsStale_ = false;
        reloadRows();
    } catch (...) {
        forceClose();
        throw;
    }
    positionAt(0);
    bof_ = true;
    eof_ = rowCount() == 0;
    modified_ = false;
    notifyStateChange();
    notifyRecordChange();
    fire(afterOpen);
    fire(afterScroll);
}

void DataSet::forceClose()
{
    if (state_ == State::Inactive) return;
    try {
        unlockEditedRow();
    } catch (...) {  // closing without a word: the server drops the lock with the connection
    }
    doClose();
    state_ = State::Inactive;
    rowids_.clear();
    rows_.clear();
    rowPos_.clear();
    forgetRowPositions();
    leftList_ = false;
    pos_ = -1;
    currentRowid_ = 0;
    rowsStale_ = false;
    bof_ = eof_ = true;
    modified_ = false;
    clearBuffer();
}

void DataSet::close()
{
    if (!active()) return;
    checkBrowseMode();
    fire(beforeClose);
    forceClose();
    fire(afterClose);
    notifyStateChange();
    notifyRecordChange();
}

void DataSet::checkBrowseMode()
{
    if (!editing()) return;
    notifyUpdateRecord();  // what a control still holds counts as typed
    if (modified_) post();
    else cancel();
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    // A walk usually follows: one read transaction across it, ended when the
    // walk reaches the end, at the first write, or back in the event loop.
    if (Database* d = db(); d && d->isOpen()) d->holdRead(this);
    ensureRows();
    fire(beforeScroll);
    positionAt(0);
    bof_ = true;
    eof_ = rowCount() == 0;
    afterMove(true);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    ReadBurst burst(db(), this);
    ensureRows();
    fire(beforeScroll);
    positionAt(rowCount() - 1);
    eof_ = true;
    bof_ = rowCount() == 0;
    afterMove(true);
}

void DataSet::next()
{
    checkActive();
    checkBrowseMode();
    ensureRows();
    if (pos_ + 1 < rowCount()) {
        fire(beforeScroll);
        positionAt(pos_ + 1);
        bof_ = eof_ = false;
        afterMove(true);
    } else {
        eof_ = true;
        if (Database* d = db(); d && d->isOpen()) d->releaseRead(this);
    }
}

void DataSet::prior()
{
    checkActive();
    checkBrowseMode();
    ReadBurst burst(db(), this);
    ensureRows();
    if (pos_ > 0) {
        fire(beforeScroll);
        positionAt(pos_ - 1);
        bof_ = eof_ = false;
        afterMove(true);
    } else {
        bof_ = true;
    }
}

void DataSet::moveBy(int n)
{
    for (; n > 0 && !eof_; --n) next();
    for (; n < 0 && !bof_; ++n) prior();
}

int DataSet::recordCount()
{
    checkActive();
    ensureRows();
    return rowCount();
}

bool DataSet::isEmpty()
{
    if (!active()) return true;
    return state_ != State::Insert && recordCount() == 0;
}

int DataSet::recNo()
{
    checkActive();
    ensureRows();
    return pos_ + 1;
}

void DataSet::edit()
{
    checkCanModify();
    if (editing()) return;
    ensureRows();
    // Editing an empty detail adds the row that links to its master.
    if (rowCount() == 0) {
        insert();
        return;
    }
    const EditStart start = lockEditedRow();
    try {
        fire(beforeEdit);
        // Edit what is stored now, not what was read earlier: the values are
        // read again when first asked for, or now when the lock goes with
        // the read (a refusal of the lock leaves the row as it was).
        if (start != EditStart::AsItStands) {
            if (usesRowids_) fetchPending_ = true;
            if (!usesRowids_ || start == EditStart::ReadNow) {
                readValues(-1);
                editRead();
            }
        }
    } catch (...) {
        unlockEditedRow();
        throw;
    }
    saved_.resize(fields_.size());
    savedLoaded_.resize(fields_.size());
    changed_.assign(fields_.size(), false);
    modified_ = false;
    state_ = State::Edit;
    notifyStateChange();
    fire(afterEdit);
}

void DataSet::insert()
{
    checkCanModify();
    checkBrowseMode();
    fire(beforeInsert);
    fire(beforeScroll);
    clearBuffer();
    changed_.assign(fields_.size(), false);
    state_ = State::Insert;
    applyNewRecordDefaults();
    inNewRecord_ = true;
    try {
        fire(onNewRecord);
    } catch (...) {
        inNewRecord_ = false;
        throw;
    }
    inNewRecord_ = false;
    modified_ = false;  // a row with nothing typed by the user is dropped when left
    bof_ = eof_ = false;
    notifyStateChange();
    notifyRecordChange();
    fire(afterInsert);
    fire(afterScroll);
}

void DataSet::append() { insert(); }

void DataSet::post()
{
    checkActive();
    if (!editing()) return;
    notifyUpdateRecord();
    fire(beforePost);
    if (!editing()) return;  // the handler finished the row itself
    const bool inserted = state_ == State::Insert;
    if (inserted) writeInsert();
    else writeUpdate();
    state_ = State::Browse;
    modified_ = false;
    unlockEditedRow();
    // A row whose order and conditions did not change stays where it is:
    // a walk that edits the rows it walks keeps its list.
    if (postMayMove(inserted, changed_)) placePosted(inserted);
    ownWriteSettled(inserted, false, changed_);
    changed_.assign(fields_.size(), false);
    bof_ = eof_ = false;
    notifyStateChange();
    if (stateHeld_ > 0) recordHeld_ = true;
    else notifyRecordChange();
    fire(afterPost);
}

void DataSet::cancel()
{
    checkActive();
    if (!editing()) return;
    fire(beforeCancel);
    const bool wasInsert = state_ == State::Insert;
    state_ = State::Browse;
    modified_ = false;
    unlockEditedRow();
    if (!wasInsert) {
        // The fields the edit wrote get their values back; one that had not
        // been read is read again when asked for.
        for (size_t i = 0; i < changed_.size(); ++i) {
            if (!changed_[i]) continue;
            buffer_[i] = saved_[i];
            bufferClear_ = false;
            if (savedLoaded_[i]) continue;
            if (!partial_) {
                loaded_.assign(fields_.size(), 1);
                partial_ = true;
            }
            loaded_[i] = 0;
        }
    }
    changed_.assign(fields_.size(), false);
    ensureRows();
    if (wasInsert) {
        positionAt(pos_);
        if (rowCount() == 0) bof_ = eof_ = true;
    }
    notifyStateChange();
    notifyRecordChange();
    fire(afterCancel);
    if (wasInsert) fire(afterScroll);
}

void DataSet::deleteRecord()
{
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    checkCanModify();
    ensureRows();
    if (rowCount() == 0)
        throw DataError(QStringLiteral("%1 nu are nicio înregistrare de şters.").arg(name_.isEmpty() ? QStringLiteral("Tabela") : name_));
    if (state_ == State::Edit) {
        state_ = State::Browse;
        modified_ = false;
        unlockEditedRow();
    }
    // The rules' cascades and the row itself go together or not at all.
    auto work = [&] {
        fire(beforeDelete);
        fire(beforeScroll);
        writeDelete();
    };
    if (Database* d = db()) d->transaction(work);
    else work();
    if (usesRowids_) moveRowInList(rowids_[size_t(pos_)], pos_, -1);
    else rows_.erase(rows_.begin() + pos_);
    ownWriteSettled(false, true, changed_);
    positionAt(pos_);  // the next row, or the last when the deleted one was last
    state_ = State::Browse;
    bof_ = pos_ <= 0;
    eof_ = rowCount() == 0;
    notifyStateChange();
    notifyRecordChange();
    fire(afterDelete);
    fire(afterScroll);
}

void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    ReadBurst burst(db(), this);
    const qint64 keep = currentRowid_;
    const int oldPos = pos_;
    reloadRows();
    rowsStale_ = false;
    int pos = oldPos;
    if (usesRowids_ && keep)
        if (const int at = indexOfRow(keep); at >= 0) pos = at;
    positionAt(pos);
    if (rowCount() == 0) bof_ = eof_ = true;
    notifyRecordChange();
}

void DataSet::resyncAfterExternalChange()
{
    if (!active()) return;
    rowsStale_ = true;
    forgetReadAhead();
    if (editing()) return;  // the user's typing stays; it is checked when posted
    const qint64 keep = currentRowid_;
    ensureRows();
    if (usesRowids_ && keep == currentRowid_ && pos_ >= 0) fetchPending_ = true;
    notifyRecordChange();
}

qint64 DataSet::locateRow(const QStringList& fields, const QVariantList& values, LocateOptions opt)
{
    // Rows held in memory: compare each.
    QList<int> idx;
    for (const QString& f : fields) idx << fieldByName(f).index();
    for (size_t r = 0; r < rows_.size(); ++r) {
        bool all = true;
        for (int k = 0; all && k < idx.size(); ++k) {
            const Field& f = fields_[size_t(idx[k])];
            const QVariant have = rows_[r][size_t(idx[k])];
            const QVariant want = k < values.size() ? toStored(f.def(), values[k]) : QVariant();
            if (f.def().isText()) {
                QString h = have.toString(), w = want.toString();
                if (opt.partialKey) h.truncate(w.size());
                all = opt.caseInsensitive ? compareRo(h, w) == 0 : h == w;
            } else {
                all = have.isNull() == want.isNull() && (have.isNull() || have.toDouble() == want.toDouble());
            }
        }
        if (all) return qint64(r);
    }
    return -1;
}

bool DataSet::locate(const QStringList& fields, const QVariantList& values, LocateOptions opt)
{
    checkActive();
    checkBrowseMode();
    ReadBurst burst(db(), this);
    ensureRows();
    const qint64 hit = locateRow(fields, values, opt);
    if (hit < 0) return false;
    int pos = int(hit);
    if (usesRowids_) {
        pos = indexOfRow(hit);
        if (pos < 0) return false;
    }
    fire(beforeScroll);
    positionAt(pos);
    bof_ = eof_ = false;
    afterMove(true);
    return true;
}

Bookmark DataSet::bookmark() const
{
    Bookmark b;
    if (pos_ < 0) return b;
    if (usesRowids_) b.rowid = currentRowid_;
    else b.position = pos_;
    return b;
}

bool DataSet::bookmarkValid(const Bookmark& b)
{
    if (!active() || !b.valid()) return false;
    ensureRows();
    if (usesRowids_) return indexOfRow(b.rowid) >= 0;
    return b.position < rowCount();
}

void DataSet::gotoBookmark(const Bookmark& b)
{
    checkActive();
    checkBrowseMode();
    ensureRows();
    int pos = -1;
    if (usesRowids_) {
        pos = indexOfRow(b.rowid);
    } else if (b.position >= 0 && b.position < rowCount()) {
        pos = b.position;
    }
    if (pos < 0) throw DataError(QStringLiteral("Înregistrarea marcată nu mai este disponibilă."));
    fire(beforeScroll);
    positionAt(pos);
    bof_ = eof_ = false;
    afterMove(true);
}

void DataSet::setFilter(const QString& text)
{
    if (text == filter_) return;
    const QString old = filter_;
    filter_ = text;
    if (active() && filtered_) {
        try {
            checkBrowseMode();
            rowsStale_ = false;
            reloadRows();
        } catch (...) {
            filter_ = old;
            reloadRows();
            throw;
        }
        first();
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == filtered_) return;
    if (active()) checkBrowseMode();
    filtered_ = on;
    if (!active()) return;
    try {
        rowsStale_ = false;
        reloadRows();
    } catch (...) {
        filtered_ = !on;
        reloadRows();
        throw;
    }
    first();
}

}  // namespace vel::data
