#pragma once
// Cursors over tables and queries, with the behaviour the program's rules rely
// on: a modified row is posted when the cursor moves off it, refreshes or
// closes, and an inserted row with nothing typed is dropped; Edit on an empty
// detail appends a row linked to its master; a posted row stays current even
// when its order key changed; after Delete the cursor stands on the next row;
// AfterScroll fires on open, on every move, and on a detail when its master
// moves. Events are synchronous; a Before handler cancels with abortSilently().

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "database.h"
#include "errors.h"
#include "tabledef.h"

namespace vel::data {

class DataSet;
class DataSource;

enum class State { Inactive, Browse, Edit, Insert };

class Field {
public:
    Field(DataSet* ds, int index, FieldDef def) : ds_(ds), index_(index), def_(std::move(def)) {}

    const QString& name() const { return def_.name; }
    FieldType type() const { return def_.type; }
    int size() const { return def_.size; }
    const QString& displayFormat() const { return def_.displayFormat; }
    const FieldDef& def() const { return def_; }
    int index() const { return index_; }
    DataSet* dataSet() const { return ds_; }

    QVariant value() const;  // stored form; null when empty
    void setValue(const QVariant& v);
    bool isNull() const;
    void clear();

    QString asString() const;  // "" when empty; numbers with a decimal comma
    // What asString and asInteger give for a value of this field as stored
    // (one that Table::listedValues read, say), without a row of the cursor.
    QString textOf(const QVariant& stored) const;
    qint64 integerOf(const QVariant& stored) const;
    void setAsString(const QString& s);
    qint64 asInteger() const;
    void setAsInteger(qint64 v);
    double asFloat() const;
    void setAsFloat(double v);
    bool asBoolean() const;
    void setAsBoolean(bool v);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& v);
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray& b);
    // Money in ten-thousandths, exact.
    qint64 asCurrencyUnits() const;
    QString displayText() const;  // through the display format
    void loadFromFile(const QString& path);  // pictures

private:
    DataSet* ds_;
    int index_;
    FieldDef def_;
};

struct Bookmark {
    qint64 rowid = 0;
    int position = -1;  // queries have no row ids
    bool valid() const { return position >= 0 || rowid > 0; }
};

struct LocateOptions {
    bool caseInsensitive = true;
    bool partialKey = false;
};

class DataSet {
public:
    using Handler = std::function<void(DataSet&)>;

    explicit DataSet(QString name = {});
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QString& name() const { return name_; }

    // Events.
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, onNewRecord, afterInsert;
    Handler beforeEdit, afterEdit;
    Handler beforePost, afterPost;
    Handler beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete;
    Handler beforeScroll, afterScroll;

    void open();
    void close();
    void setActive(bool a) { a ? open() : close(); }
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
    bool modified() const { return modified_; }

    void first();
    void last();
    void next();
    void prior();
    void moveBy(int n);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recordCount();
    bool isEmpty();
    int recNo();  // 1-based, 0 when empty

    virtual void edit();
    virtual void insert();
    virtual void append();
    virtual void post();
    virtual void cancel();
    virtual void deleteRecord();
    void refresh();
    // Posts a modified row, cancels an unmodified one.
    void checkBrowseMode();

    int fieldCount() const { return int(fields_.size()); }
    Field& field(int i) { return fields_[size_t(i)]; }
    Field* findField(const QString& name);
    Field& fieldByName(const QString& name);
    // Changes whenever the fields are defined anew (a number no other
    // definition of any cursor had): who keeps a field's position checks it.
    quint64 fieldsVersion() const { return fieldsVersion_; }
    QStringList fieldNames() const;
    // Copies the fields of another cursor's current row that have the same names.
    void copyFieldsFrom(DataSet& other);

    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions opt = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions opt = {})
    { return locate(QStringList{field}, QVariantList{value}, opt); }
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& b);
    bool bookmarkValid(const Bookmark& b);

    // Filter text: comparisons of fields with quoted literals or numbers,
    // combined with and, or, not and parentheses.
    void setFilter(const QString& text);
    const QString& filter() const { return filter_; }
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // Whether edit, insert and delete are allowed (active, not read-only, and
    // the database not opened read-only).
    bool canModify() const;

    void setReadOnly(bool ro) { readOnly_ = ro; }
    bool readOnly() const { return readOnly_; }

    // While controls are disabled no data source is told about moves and no
    // detail follows; enabling them again brings everything up to date.
    void disableControls() { ++controlsDisabled_; }
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }
    // While held, leaving an edit and entering it again is not told to the
    // data sources, nor the row a post stored (moves still are); releasing
    // tells the row and the state the cursor is in then.
    void holdStateNotices() { ++stateHeld_; }
    void releaseStateNotices();
    // While held, a new row posted goes to the end of the list without a
    // look-up of its place in the cursor's order (moves and look-ups by key
    // find it there), and a row edited after it stays where it stands;
    // releasing reads the list once, in its order and conditions, at the
    // next move. For a command that appends many rows.
    void holdAppendPlacement() { ++appendsHeld_; }
    void releaseAppendPlacement();

    // Called by the database after a rollback or a change made under the cursor.
    void resyncAfterExternalChange();
    void forceClose();  // closes without posting

    // Data sources linked to this data set.
    const QList<DataSource*>& dataSources() const { return sources_; }

protected:
    friend class Field;
    friend class DataSource;

    // Storage hooks implemented by tables and queries.
    virtual void doOpen() = 0;  // sets up fields_ and loads rows
    virtual void doClose() = 0;
    virtual void loadRows() = 0;  // fills rowids_ (or rows_) for the current range and filter
    virtual void fetchCurrent() = 0;  // fills buffer_ from the current row
    virtual void writeInsert() { throw DataError(readOnlyText()); }
    virtual void writeUpdate() { throw DataError(readOnlyText()); }
    virtual void writeDelete() { throw DataError(readOnlyText()); }
    virtual void applyNewRecordDefaults() {}
    // The current row is kept from other stations' edits while this one
    // edits it (see Connection::lockRow).
    // How the edit starts from what is stored: the row read again when first
    // asked for, read at once (its lock waits for that read), or as it stands
    // (what this cursor read or wrote of it under its lock is what is stored).
    enum class EditStart { Lazy, ReadNow, AsItStands };
    virtual EditStart lockEditedRow() { return EditStart::Lazy; }
    // The row was read for the edit just begun.
    virtual void editRead() {}
    virtual void unlockEditedRow() {}
    virtual qint64 locateRow(const QStringList& fields, const QVariantList& values, LocateOptions opt);
    virtual Database* db() const { return nullptr; }
    // After a post: whether the written row may stand elsewhere in the list
    // now (or leave it), given the fields that changed; a row that cannot
    // move keeps the list as it is.
    virtual bool postMayMove(bool inserted, const std::vector<bool>& changed) const;
    // Puts the row `rowid` where the cursor's order and conditions put it now
    // (taking it out of the list, if it was listed, first); returns its
    // position, -1 when it no longer belongs to the list, or -2 when only a
    // reload of the whole list can tell.
    virtual int placeRow(qint64 rowid, int listedAt) { (void)rowid, (void)listedAt; return -2; }
    // After this cursor's own post or delete, once its list is settled.
    virtual void ownWriteSettled(bool inserted, bool deleted, const std::vector<bool>& changed)
    {
        (void)inserted, (void)deleted, (void)changed;
    }
    // Rows read ahead are no longer to be trusted (a rollback, a change made
    // under the cursor).
    virtual void forgetReadAhead() {}
    QString readOnlyText() const;

    // The fields of defs, their names indexed (or taken from `names`, built
    // from the same defs, where the caller has them).
    void setFieldsFromDefs(const QList<FieldDef>& defs, const FieldNameIndex* names = nullptr);
    void fieldWrite(int index, const QVariant& stored);
    void checkActive() const;
    void checkCanModify() const;
    void ensureRows();
    void positionAt(int pos);
    void afterMove(bool scrolled);
    void notifyStateChange();
    void notifyRecordChange();
    void notifyFieldChange(int index);
    void notifyUpdateRecord();
    void fire(const Handler& h) { if (h) h(*this); }
    int rowCount() const { return rowids_.empty() ? int(rows_.size()) : int(rowids_.size()); }
    void clearBuffer();
    // The position of a row id in the list, found by key; -1 when not listed.
    int indexOfRow(qint64 rowid);
    // Takes the row out of the list at `from` and puts it in at `to` (a
    // position in the list without it); -1 for either side when it is only
    // one of them. The key index follows.
    void moveRowInList(qint64 rowid, int from, int to);
    // Loads the list again; the key index and a pending placement go with the old one.
    void reloadRows();
    // Reads the current row's values for a read of field `wanted` (-1: all
    // of them): after a move or an edit, the fields the rows before were read
    // for (and `wanted`), when those are few; otherwise, or once those are
    // read, the rest of the row.
    void readValues(int wanted);
    // Reads only the listed fields of the current row into the buffer and
    // marks them loaded; false when the cursor cannot read part of a row.
    virtual bool fetchFields(const std::vector<int>& fields) { (void)fields; return false; }
    void placePosted(bool inserted);

    QString name_;
    State state_ = State::Inactive;
    std::vector<Field> fields_;
    quint64 fieldsVersion_;
    QHash<QString, int> fieldIndex_;  // folded name -> index
    QHash<QString, int> fieldExact_;  // name as defined -> index
    std::vector<qint64> rowids_;               // tables: row ids in order
    std::vector<std::vector<QVariant>> rows_;  // queries: the rows themselves
    bool usesRowids_ = true;
    int pos_ = -1;
    qint64 currentRowid_ = 0;
    bool rowsStale_ = false;
    bool leftList_ = false;  // the row just posted left the list: the next move stands where it was
    // A change that shifts this many rows or more gives up rowPos_; this
    // many lookups after a change scan rowids_ before rowPos_ is built again.
    static constexpr int kShiftKeptInIndex = 64;
    static constexpr int kScansBeforeIndex = 8;
    QHash<qint64, int> rowPos_;     // row id -> position in rowids_, when valid
    bool rowPosValid_ = false;
    int scansSinceChange_ = 0;      // lookups made by a scan since rowPos_ went out of date
    // The list changed: rowPos_ is out of date and lookups scan again first.
    void forgetRowPositions()
    {
        rowPosValid_ = false;
        scansSinceChange_ = 0;
    }
    bool bof_ = true, eof_ = true;
    std::vector<QVariant> buffer_;
    bool bufferClear_ = false;  // every value of buffer_ is empty
    // A move reads the row's values only when one is first asked for: a walk
    // that passes over rows, or follows them to their details, reads none.
    bool fetchPending_ = false;
    // The field whose value is the row id itself (a plain table's counter),
    // answered without reading the row; -1 when there is none.
    int rowIdField_ = -1;
    // A row is read in parts: while partial_, only the fields marked in
    // loaded_ hold the row's values (the others are read when asked for);
    // rowUnread_ marks a row written to before any of it was read. The fields
    // read since the last read of a row (touched_) and those of the one
    // before (touchedBefore_) are the ones read first from the next row: a
    // walk that reads a few fields of a wide row reads only those.
    bool partial_ = false;
    bool rowUnread_ = false;
    std::vector<char> loaded_;
    std::vector<char> touched_, touchedBefore_;
    // The values of the fields an edit wrote, as they were before it, for
    // Cancel (savedLoaded_: whether they had been read).
    std::vector<QVariant> saved_;
    std::vector<char> savedLoaded_;
    std::vector<bool> changed_;
    bool modified_ = false;
    bool inNewRecord_ = false;
    QString filter_;
    bool filtered_ = false;
    bool readOnly_ = false;
    int controlsDisabled_ = 0;
    int stateHeld_ = 0;
    int appendsHeld_ = 0;
    bool appendedUnplaced_ = false;  // rows appended while held stand at the end, out of order
    bool recordHeld_ = false;
    bool pendingNotify_ = false;
    QList<DataSource*> sources_;
};

// Holds a cursor's placement of the rows it appends for as long as it lives.
class AppendPlacementHold {
public:
    explicit AppendPlacementHold(DataSet& ds) : ds_(ds) { ds_.holdAppendPlacement(); }
    ~AppendPlacementHold() { ds_.releaseAppendPlacement(); }
    AppendPlacementHold(const AppendPlacementHold&) = delete;
    AppendPlacementHold& operator=(const AppendPlacementHold&) = delete;

private:
    DataSet& ds_;
};

// A cursor on one table of a database, in the order of an index, optionally a
// detail of a master data source.
class Table : public DataSet {
public:
    explicit Table(QString name = {}, Database* db = nullptr);
    ~Table() override;

    void setDatabase(Database* db);
    Database* database() const { return db_; }
    void setTableName(const QString& t);  // only while closed
    const QString& tableName() const { return tableName_; }
    // Order: an index by name, or index field names "f1;f2"; neither means
    // physical order. Switching while open keeps the current row.
    void setIndexName(const QString& ix);
    void setIndexFieldNames(const QString& fields);
    const QString& indexName() const { return indexName_; }
    QStringList orderFields() const;

    // Master-detail: the leading fields of the order equal the master's fields.
    void setMasterSource(DataSource* ds);
    DataSource* masterSource() const { return master_; }
    void setMasterFields(const QString& fields);  // "f1;f2"
    const QStringList& masterFields() const { return masterFields_; }
    bool rangeActive() const;
    void masterSourceGone() { master_ = nullptr; }  // its source is being destroyed: no events
    void masterChanged(bool force = false);  // called by the master's data source

    // Pictures and the table's own definition.
    const TableDef& def() const { return ref_.def; }
    bool exists() const;

    // While held, the new rows this cursor posts on a server go there many
    // to a statement, each with a row number reserved up front (`expected`
    // of them at the first row, more in growing blocks as needed): they are
    // sent before any other statement of the connection reaches the server
    // (so every read, this cursor's own included, and the commit find them),
    // when the hold ends and when the cursor closes; a rollback drops them.
    // A failure to store them is the failure of the statement that sent
    // them. For a command that appends many rows in one transaction; on the
    // file engine every row is inserted as it is posted.
    void holdInserts(qsizetype expected = 0);
    void releaseInserts();
    void abandonInserts();  // ends the hold dropping what it holds (on a failure)

protected:
    void doOpen() override;
    void doClose() override;
    void loadRows() override;
    void fetchCurrent() override;
    void writeInsert() override;
    void writeUpdate() override;
    void writeDelete() override;
    void applyNewRecordDefaults() override;
    EditStart lockEditedRow() override;
    void editRead() override;
    void unlockEditedRow() override;
    qint64 locateRow(const QStringList& fields, const QVariantList& values, LocateOptions opt) override;
    Database* db() const override { return db_; }
    bool postMayMove(bool inserted, const std::vector<bool>& changed) const override;
    int placeRow(qint64 rowid, int listedAt) override;

    void ownWriteSettled(bool inserted, bool deleted, const std::vector<bool>& changed) override;
    void forgetReadAhead() override;
    bool fetchFields(const std::vector<int>& fields) override;

public:
    // The rows the cursor would show (its key, its master's range, its
    // filter) counted by the engine, open or not; nothing is loaded.
    qint64 countRows();

    // A few fields of every row of the open cursor's list, in its order, read
    // in one statement, without moving the cursor: each row's bookmark and
    // the fields' values as the database holds them (a row being edited
    // gives its stored values).
    struct ListedRow {
        Bookmark mark;
        QVariantList values;  // in the order of the fields asked for
    };
    std::vector<ListedRow> listedValues(const QStringList& fields);
    // Opens the cursor and gives what listedValues would give then, read in
    // the statement that loads its list: a table opened to be read through
    // once reads it once. A table without one of the fields opens all the
    // same and gives nothing (false).
    bool openListed(const QStringList& fields, std::vector<ListedRow>& out);

    // For a walk over the master's rows: the rows of every row the master
    // lists are read ahead in a few statements, so that following the
    // master reads none. Only a detail that follows its master's row id (a
    // plain table's counter) through one whole-number field is read so; the
    // rows read stay only while no other cursor writes the table and this
    // one's writes keep each row in its range. Off drops them.
    void readAheadRanges(bool on);

private:
    struct Where {
        QString sql;
        QVariantList args;
    };
    Where whereClause(bool withRange = true) const;
    // The fields openListed asks the loading of the list for, and the rows
    // it read; null outside it.
    const QStringList* listing_ = nullptr;
    std::vector<ListedRow>* listed_ = nullptr;
    bool listedRead_ = false;
    quint64 listedWrites_ = 0;  // the table's count of writes when they were read
    QString orderClause() const;
    QString selectList() const;

    Database* db_ = nullptr;
    QString tableName_;
    QString indexName_;
    QString indexFields_;
    DataSource* master_ = nullptr;
    QStringList masterFields_;
    TableRef ref_;
    QVariantList rangeValues_;
    bool rangeApplied_ = false;
    StmtLease fetchStmt_;
    // The text of the statement that loads the rows, built once for the
    // order, range and filter it was built for.
    struct RowsSql {
        bool valid = false, ranged = false, filtered = false;
        QString indexName, indexFields, filter;
        QString sql;
        quint64 version = 0;  // a new number at each building
        QVariantList filterArgs;
        QString where, order;  // its conditions and its order, for placing one row
        mutable QString firstRowsSql;  // the first rows' fields, on the server
        // The table it was built for: its storage and the definition's
        // lists (kept, so that the same lists are the same definition).
        QString physical, rid;
        bool keyed = false;
        const Database* db = nullptr;
        QList<FieldDef> fields;
        QList<IndexDef> indexes;
    };
    const RowsSql& rowsSql();
    void takeRange();  // the master's values the range stands on now
    RowsSql rowsSql_;
    quint64 rowsSqlBuilt_ = 0;
    // The master's fields the range follows, their positions found once for
    // the master's definition of its fields; and the last values seen there.
    mutable const DataSet* masterFieldsOf_ = nullptr;
    mutable quint64 masterFieldsVersion_ = 0;
    mutable std::vector<int> masterFieldAt_;
    mutable const Table* masterTable_ = nullptr;  // the master, when it is a table
    QVariantList masterSeen_;
    void knowMaster(const DataSet* m) const;
    int masterPos() const;  // the master table's position, -1 when not known
    Field& masterField(DataSet* m, int i);
    // The database's count of writes to this table when the list was loaded,
    // kept in step with this cursor's own writes.
    quint64 writesSeen_ = 0;
    // The database's count of writes to this table, found once at opening.
    quint64* writeCount_ = nullptr;
    quint64 tableWrites() const { return writeCount_ ? *writeCount_ : db_->writesTo(ref_.physical); }
    void countOwnWrite();
    // The rows of the master's rows, read ahead (readAheadRanges).
    struct ReadAhead {
        bool on = false, valid = false;
        quint64 writes = 0;  // the database's count of writes to the table they stand for
        QString sql;         // the statement of the list they stand for (its order and filter)
        quint64 sqlVersion = 0;
        // The master's row ids in its order when they were read, each with
        // where its rows stand in `rids`, in order: reading ahead a whole
        // class allocates a few times, not once per student. A walk finds
        // its row at the master's position; `byKey` finds any other.
        struct Entry {
            qint64 key = 0;
            qsizetype from = 0, count = 0;
        };
        std::vector<Entry> rows;
        std::vector<qsizetype> byKey;  // positions in `rows`, in order of their keys
        std::vector<qint64> rids;
        Entry* find(qint64 key, int at = -1);
        Entry& add(qint64 key);
    };
    ReadAhead ahead_;
    // On the server every statement waits a round trip of the network: a row
    // is read there with the rows after it in the list (before it, walking
    // back), a few at first, more while a walk goes on, so that positioning
    // on a row already read sends nothing. They are kept while nothing but
    // this cursor's own writes of other rows touched the table, the list was
    // not loaded again, and for a moment only: a row looked at later is read
    // afresh, with what other stations wrote since.
    struct RowBlock {
        bool valid = false;
        quint64 writes = 0;     // the table's count of writes (and of SQL text run) they stand for
        int from = -1, count = 0;  // the positions in the list they were read for
        int size = 0;           // how many the read took
        QHash<qint64, qsizetype> at;  // row id -> its first value in `values`
        std::vector<QVariant> values;  // fieldCount() values a row
        qint64 readAt = 0;      // when they were read (ms of a monotonic clock)
    };
    RowBlock block_;
    // Fills the current row's fields (all of them, or `fields`) from the rows
    // read on the server, reading them first where needed; false where a row
    // is read on its own (the file engine, a cursor without a list).
    bool fetchFromBlock(const std::vector<int>* fields);
    void readBlock();
    // The rows of a read ahead, from a statement giving the row number and
    // every field, for the list's positions from..from+count (from -1: a
    // row outside the list), size the count asked for.
    static constexpr int kFirstRows = 32;
    void fillBlock(Stmt& s, int from, int count, int size);
    bool readAheadUsable() const;
    void readAhead();
    bool rowsReadAhead();
    // The fields the filter reads, for the filter text they were taken from.
    mutable QString filterFieldsOf_;
    mutable QList<int> filterFields_;
    const QList<int>& filterFields() const;
    QString insertSql_, keyedCounterSql_;
    // The new rows held back while inserts are held (see holdInserts).
    int insertsHeld_ = 0;
    qsizetype insertsExpected_ = 0;
    struct DeferredRow {
        qint64 id = 0;
        std::vector<bool> given;  // by field: set in the row (else the table's default)
        std::vector<QVariant> values;
    };
    std::vector<DeferredRow> deferredRows_;
    QList<qint64> reservedIds_;
    qsizetype nextReserved_ = 0;
    bool sendingDeferred_ = false;
    void deferInsert();
    void sendDeferredInserts();
    void dropDeferredInserts();
    std::vector<bool> insertMask_;  // the columns insertSql_ names
    std::vector<int> insertCols_;   // the same, the fields it binds in their order
    // What a new row is given before anything is set, made once for the
    // fields' definition (fieldsVersion_): the fields with a default, each
    // with its stored value, and the counter's place. A new row of a wide
    // table fills only those, and writes only what is set in it.
    quint64 newRowFor_ = 0;
    std::vector<std::pair<int, QVariant>> newRowDefaults_;
    int counterAt_ = -1;
    void knowNewRow();
    // The fields the master's key gave the current new row.
    std::vector<int> prefilled_;
    // The statement reading a whole row, prepared at the first read: a table
    // opened for a few of its fields never prepares it.
    QString fetchSql_;
    const QString& wholeRowSql();
    // The statement reading the fields a walk reads, for the fields it was built for.
    StmtLease partStmt_;
    std::vector<int> partFields_;
    // The update of the fields last written, for the fields it was built for
    // and those whose replaced values it checks.
    std::vector<bool> updateMask_, checkMask_;
    QString updateSql_;
    // The row this cursor's edit locked until its end (0: none, or one the
    // transaction keeps), and the count of writes to the table then.
    qint64 lockedRow_ = 0;
    quint64 writesAtEdit_ = 0;
    // The row this cursor keeps locked in the open transaction (its epoch,
    // Database::transactionLocksEpoch), and the stamp of the table's writes
    // (blockStamp) when its buffer last showed what is stored: 0 when not.
    struct HeldRow {
        qint64 rowid = 0;
        quint64 epoch = 0, stamp = 0;
    } heldRow_;
    // The order's fields and their positions among the fields (-1 where
    // none), kept while the order and the table stay.
    mutable QStringList orderCache_;
    mutable std::vector<int> orderIndex_;
    mutable bool orderCached_ = false;
    const std::vector<int>& orderIndex() const;
    // Whether the master's field the range follows is its row id, for the
    // master and field it was found for.
    mutable const DataSet* keyCheckedFor_ = nullptr;
    mutable int keyCheckedRowIdField_ = -1;
    mutable bool masterKeyIsRowId_ = false;
};

// Holds a cursor's new rows to go many to a statement for as long as it
// lives (Table::holdInserts); ended by a failure on the way, it drops them,
// which the rollback of that failure does anyway.
class InsertHold {
public:
    explicit InsertHold(Table& t, qsizetype expected = 0) : t_(t), unwinding_(std::uncaught_exceptions())
    {
        t_.holdInserts(expected);
    }
    ~InsertHold() noexcept(false)
    {
        if (std::uncaught_exceptions() > unwinding_) t_.abandonInserts();
        else t_.releaseInserts();
    }
    InsertHold(const InsertHold&) = delete;
    InsertHold& operator=(const InsertHold&) = delete;

private:
    Table& t_;
    int unwinding_;
};

// A read-only result of SQL text with bound parameters.
class Query : public DataSet {
public:
    explicit Query(QString name = {}, Database* db = nullptr);
    ~Query() override;

    void setDatabase(Database* db);
    Database* database() const { return db_; }
    void setSql(const QString& sql);  // only while closed
    const QString& sql() const { return sql_; }
    void setParam(const QString& name, const QVariant& value);
    void clearParams() { params_.clear(); }
    // Runs a statement that returns no rows; returns the rows changed.
    int execSql();

protected:
    void doOpen() override;
    void doClose() override;
    void loadRows() override;
    void fetchCurrent() override;
    Database* db() const override { return db_; }

private:
    void bindParams(class Stmt& s) const;
    Database* db_ = nullptr;
    QString sql_;
    QList<QPair<QString, QVariant>> params_;
};

}  // namespace vel::data
