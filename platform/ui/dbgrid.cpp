/*
 * Shows the rows of a data set in a Qt table view and lets the user move and edit there.
 * DataSetModel holds a text copy of the rows with one bookmark per row; the data set's cursor
 * decides the current row, and syncCurrent() reports it through currentRowChanged. Once groups are
 * set, GroupedRowsModel stands between that model and the view, so view rows and data rows no
 * longer have the same numbers. DBGrid turns a newly chosen cell into a cursor move and follows
 * the cursor back, with syncing_ and the model's restructuring count keeping each direction from
 * answering the other. CheckedGrid puts a check of the typed text before the commit of a line
 * editor.
 */
#include "dbgrid.h"
#include "checked_grid.h"

#include <QBrush>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QTimer>

#include "application.h"
#include "platform/data/errors.h"

namespace vel::ui {

using data::DataSet;
using data::Field;
using data::State;

// --- DataSetModel -----------------------------------------------------------

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataSetModel::setDataSource(data::DataSource* ds)
{
    // Drops the old source's signals to this model; otherwise it would go on triggering reads here
    // after being replaced.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = ds;
    if (source_) {
        connect(source_, &data::DataSource::stateChanged, this, &DataSetModel::sourceStateChanged);
        connect(source_, &data::DataSource::recordChanged, this, &DataSetModel::sourceRecordChanged);
        connect(source_, &data::DataSource::fieldChanged, this, &DataSetModel::sourceFieldChanged);
    }
    // Runs for a null source too, so the rows of the former source do not stay on show.
    guarded([this] { reload(); });
}

void DataSetModel::setColumns(const QList<GridColumn>& cols)
{
    // The columns it has already (set again for every student of a class
    // print, whose years have the same classes): the grid keeps its columns
    // and their widths, and reads its rows again.
    if (cols == columns_ && !cols.isEmpty()) {
        guarded([this] { reload(); });
        return;
    }
    // Counted up around the reset so that the grid does not take the view's lost current cell for
    // a move by the user. The same bracket stands around each row insert and remove below.
    ++restructuring_;
    beginResetModel();
    columns_ = cols;
    // Kept in step with columns_, so that column i of the grid is field i of this list.
    columnFields_.clear();
    for (const GridColumn& c : columns_) columnFields_ << c.field;
    endResetModel();
    --restructuring_;
    // The rows still hold their texts in the order of the former columns, so they must be read
    // again under the new ones.
    guarded([this] { reload(); });
}

// Stores the width without telling the view; applyWidths() uses it at the next reset. A column
// outside the list, as in a grid that shows the set's own fields, is ignored.
void DataSetModel::keepWidth(int column, int width)
{
    if (column >= 0 && column < columns_.size()) columns_[column].width = width;
}

void DataSetModel::setPickList(int column, const QStringList& items)
{
    // No signal is needed: the delegate asks for the list each time it opens an editor. An editor
    // already open keeps the items it has.
    if (column >= 0 && column < columns_.size()) columns_[column].pickList = items;
}

// Gives a reference to a cached list, which a later call may refill. setData() therefore takes a
// copy before it moves or edits the set.
const QStringList& DataSetModel::fieldNames() const
{
    // Asked for at every cell and every move: the list is made once for the
    // columns, or for the data set's fields as they stand.
    if (!columns_.isEmpty()) return columnFields_;
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) {
        setFields_.clear();
        // Forgetting the owner makes the next active set fill the cache again, even if it is the
        // same set with the same version.
        setFieldsOf_ = nullptr;
        return setFields_;
    }
    // Both are compared, because two different sets may well carry the same version number.
    if (setFieldsOf_ != ds || setFieldsVersion_ != ds->fieldsVersion()) {
        setFields_ = ds->fieldNames();
        setFieldsOf_ = ds;
        setFieldsVersion_ = ds->fieldsVersion();
    }
    return setFields_;
}

// Reads the record under the set's cursor. A name without a field gives an empty text, not a gap,
// so that the list keeps one entry per column.
QStringList DataSetModel::currentValues() const
{
    QStringList out;
    DataSet* ds = dataSet();
    for (const QString& name : fieldNames()) {
        Field* f = ds ? ds->findField(name) : nullptr;
        out << (f ? f->displayText() : QString());
    }
    return out;
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fieldNames().size());
}

// Display texts come from the copy in rows_, so painting does not move the data set's cursor.
QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    if (role == Qt::DisplayRole) {
        const QStringList& r = rows_[index.row()];
        // A row can be shorter than the columns between a change of columns and the reload that
        // follows it.
        return index.column() < r.size() ? r[index.column()] : QString();
    }
    if (role == Qt::EditRole) {
        DataSet* ds = dataSet();
        const QStringList names = fieldNames();
        // Only the current row is under the set's cursor, so only there can the field be asked for
        // its own text. Other rows, and names without a field, fall back to the display text.
        if (ds && index.row() == current_ && index.column() < names.size())
            if (Field* f = ds->findField(names[index.column()])) return f->asString();
        return data(index, Qt::DisplayRole);
    }
    // An alignment of zero means none was set, and the view then uses its default.
    if (role == Qt::TextAlignmentRole && index.column() < columns_.size() && columns_[index.column()].alignment)
        return int(columns_[index.column()].alignment | Qt::AlignVCenter);
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0) return {};
    if (section < columns_.size()) {
        const GridColumn& c = columns_[section];
        if (role == Qt::TextAlignmentRole && c.titleAlignment) return int(c.titleAlignment | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && c.titleColor.isValid()) return QBrush(c.titleColor);
    }
    if (role != Qt::DisplayRole) return {};
    // A column without a title is headed by its field name. Without defined columns, the code
    // below takes the names of the set's fields.
    if (section < columns_.size()) return columns_[section].title.isEmpty() ? columns_[section].field : columns_[section].title;
    const QStringList names = fieldNames();
    return section < names.size() ? names[section] : QString();
}

// A cell is editable when neither grid nor column is read-only, the set can be modified, and it is
// either being edited already or its source starts edits by itself. An AutoInc field stays closed
// in any case.
Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || readOnly_) return f;
    if (index.column() < columns_.size() && columns_[index.column()].readOnly) return f;
    DataSet* ds = dataSet();
    if (!ds || !canModify(ds) || !(ds->editing() || source_->autoEdit())) return f;
    const QStringList names = fieldNames();
    Field* fld = index.column() < names.size() ? ds->findField(names[index.column()]) : nullptr;
    if (fld && fld->type() != data::FieldType::AutoInc) f |= Qt::ItemIsEditable;
    return f;
}

// Writes through the data set, not into rows_: the cursor goes to the row first, then the set
// enters edit state if it is not in it, then the field takes the text. Nothing is posted here, so
// the value stays part of the open edit. A refused move or a missing field returns false.
bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    bool ok = false;
    guarded([&] {
        if (index.row() != current_ && !moveTo(index.row())) return;
        DataSet* ds = dataSet();
        const QStringList names = fieldNames();
        Field* f = ds->findField(names[index.column()]);
        if (!f) return;
        if (!ds->editing()) ds->edit();
        f->setAsString(value.toString());
        ok = true;
    });
    // Brings the row's shown text back in line with the field, whose display text may differ from
    // what was typed.
    syncCurrent();
    return ok;
}

// Moves the set's cursor by the row's bookmark, not by its number, since the set may have changed
// since the rows were read. The row that is current already counts as reached, even if it has no
// valid bookmark.
bool DataSetModel::moveTo(int row)
{
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) return false;
    if (row == current_) return true;
    if (row < 0 || row >= marks_.size() || !marks_[row].valid()) return false;
    bool ok = false;
    guarded([&] {
        if (!ds->bookmarkValid(marks_[row])) {
            // The record is gone, so the copy is out of date. The move is not tried again, because
            // the same number may mean another record after the reload.
            reload();
            return;
        }
        ds->gotoBookmark(marks_[row]);
        ok = true;
    });
    // Reports the row the cursor is really on, whether the move went through or not.
    syncCurrent();
    return ok;
}

// Reads the whole set into local lists and exchanges them for the old rows inside one model reset.
// Until the walk has succeeded the old rows stay untouched, so a set that cannot be walked now
// leaves the grid as it was.
void DataSetModel::reload()
{
    // Also cancels a reload still waiting in scheduleReload(), whose timer looks at this flag
    // before it reads.
    reloadPending_ = false;
    DataSet* ds = dataSet();
    QList<QStringList> rows;
    QList<data::Bookmark> marks;
    if (ds && ds->active()) {
        // Makes the source's signals go unheard during the walk; otherwise each step of the cursor
        // would come back into syncCurrent().
        reading_ = true;
        bool read = false;
        try {
            read = forEachRowQuietly(*ds, [&] {
                rows << currentValues();
                marks << ds->bookmark();
            });
        } catch (...) {
            // Must be lowered on this way out too, or the model would stay deaf to its source.
            reading_ = false;
            throw;
        }
        reading_ = false;
        if (!read) {
            // The set is being edited or walked by someone: read it again
            // at the next change.
            busySkipped_ = true;
            syncCurrent();
            return;
        }
    }
    busySkipped_ = false;
    ++restructuring_;
    beginResetModel();
    rows_ = rows;
    marks_ = marks;
    // The new rows hold no inserted line yet and the old row number means nothing among them;
    // syncCurrent() below works out both afresh.
    virtualRow_ = false;
    current_ = -1;
    endResetModel();
    --restructuring_;
    lastState_ = ds ? ds->state() : State::Inactive;
    syncCurrent();
}

// Puts the reload off until the event loop runs again, after the present chain of signals.
// Requests made in the meantime fall together: a post that leaves Insert may ask in
// sourceStateChanged() and twice in syncCurrent(), yet the rows are read once.
void DataSetModel::scheduleReload()
{
    if (reloadPending_) return;
    reloadPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (reloadPending_) guarded([this] { reload(); });
    });
}

// Brings the current row's number and texts in line with the set's cursor. In Insert state the new
// record is not among the rows read, so a virtual row stands in for it until the state changes. In
// the other active states the row follows from recNo(), which counts from 1.
void DataSetModel::syncCurrent()
{
    DataSet* ds = dataSet();
    int row = -1;
    if (ds && ds->active()) {
        if (ds->state() == State::Insert) {
            if (!virtualRow_) {
                // With 5 rows, recNo() 3 puts the new row at 2, recNo() 0 puts it at 0, and
                // recNo() 9 at 5, behind the last row.
                const int at = std::clamp(ds->recNo() - 1, 0, int(rows_.size()));
                const QStringList values = currentValues();
                ++restructuring_;
                beginInsertRows({}, at, at);
                rows_.insert(at, values);
                // An empty bookmark keeps marks_ as long as rows_; the two lists are read by the
                // same row number.
                marks_.insert(at, data::Bookmark{});
                endInsertRows();
                --restructuring_;
                virtualRow_ = true;
                current_ = at;
            } else if (current_ >= 0 && current_ < rows_.size()) {
                // The virtual row stands already, so only its texts are refreshed as the fields
                // are filled in.
                rows_[current_] = currentValues();
                emit dataChanged(index(current_, 0), index(current_, columnCount() - 1));
            }
            row = current_;
        } else {
            if (virtualRow_) {
                if (current_ >= 0 && current_ < rows_.size()) {
                    ++restructuring_;
                    beginRemoveRows({}, current_, current_);
                    rows_.removeAt(current_);
                    marks_.removeAt(current_);
                    endRemoveRows();
                    --restructuring_;
                }
                virtualRow_ = false;
                scheduleReload();
            }
            // A differing count means rows came or went unseen. The cursor is still followed in
            // the old rows until the reload comes.
            if (ds->recordCount() != rows_.size()) scheduleReload();
            row = ds->recNo() - 1;
            if (row >= 0 && row < rows_.size()) {
                const QStringList vals = currentValues();
                // Sends dataChanged only for a real difference: with groups set, each such signal
                // makes GroupedRowsModel lay out all its lines again.
                if (vals != rows_[row]) {
                    rows_[row] = vals;
                    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
                }
            } else {
                row = -1;
            }
        }
    }
    // A valid row is reported even when unchanged, so that the view can be brought back to it.
    // Having no row is reported just once.
    if (row != current_ || row >= 0) {
        current_ = row;
        emit currentRowChanged(row);
    }
}

// A set that closes is handled at once, which empties the grid. A return to Browse from another
// state schedules a full read, since a post or cancel may have changed texts, order or count.
void DataSetModel::sourceStateChanged()
{
    if (reading_) return;
    DataSet* ds = dataSet();
    const State st = ds ? ds->state() : State::Inactive;
    if (st == State::Inactive && lastState_ != State::Inactive) {
        lastState_ = st;
        guarded([this] { reload(); });
        return;
    }
    if (st != lastState_ && st == State::Browse) scheduleReload();
    // An earlier read was turned away because the set was busy, so a change of state is a chance
    // to try again.
    if (busySkipped_) scheduleReload();
    lastState_ = st;
    guarded([this] { syncCurrent(); });
}

void DataSetModel::sourceRecordChanged()
{
    if (reading_) return;
    DataSet* ds = dataSet();
    if (!ds || !ds->active()) {
        // Reloads for a closed set only while there is something to clear; further signals from it
        // cause no more resets.
        if (!rows_.isEmpty() || lastState_ != State::Inactive) {
            lastState_ = State::Inactive;
            guarded([this] { reload(); });
        }
        return;
    }
    if (busySkipped_) scheduleReload();
    guarded([this] { syncCurrent(); });
}

// Whichever field changed, syncCurrent() compares the whole row, so other fields that changed with
// it are shown as well.
void DataSetModel::sourceFieldChanged(int)
{
    if (reading_) return;
    guarded([this] { syncCurrent(); });
}

// --- GroupedRowsModel -------------------------------------------------------

GroupedRowsModel::GroupedRowsModel(QObject* parent) : QAbstractProxyModel(parent) {}

void GroupedRowsModel::setSourceModel(QAbstractItemModel* source)
{
    if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // Any change of the rows may move a group's border or its sums: the
        // lines are laid out again, as the grid reads its rows again.
        connect(source, &QAbstractItemModel::modelReset, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::layoutChanged, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::rowsInserted, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &GroupedRowsModel::rebuild);
        connect(source, &QAbstractItemModel::dataChanged, this, &GroupedRowsModel::rebuild);
        // Passed on as it is, because both models number their columns alike.
        connect(source, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    rebuild();
}

void GroupedRowsModel::setGroups(GridGroups groups)
{
    groups_ = std::move(groups);
    rebuild();
}

// Lays the source rows out as lines, starting a group wherever the text in the group column
// changes. Rows with groups A, A, B and sums give header A, row 0, row 1, sums A, header B, row 2,
// sums B, so lineOfSource_ becomes 1, 2, 5. Groups are runs of neighbouring rows: a name that
// returns further down opens a second group.
void GroupedRowsModel::rebuild()
{
    if (rebuilding_) return;  // the sums walk the data set; what that stirs changes no row
    rebuilding_ = true;
    // Lowers the flag however the function is left, also when the sums callback throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{rebuilding_};
    beginResetModel();
    lines_.clear();
    groupNames_.clear();
    groupSums_.clear();
    QAbstractItemModel* src = sourceModel();
    const int rows = src ? src->rowCount() : 0;
    lineOfSource_ = QList<int>(rows, -1);
    // Without a usable group column each source row becomes one plain line with group -1, and the
    // model passes the rows through unchanged.
    const bool on = src && groups_.column >= 0 && groups_.column < src->columnCount();
    QString current;
    auto close = [&] {
        // Closes the group begun last. Before the first header there is none, and without a sums
        // callback there are no sums lines.
        if (!groupNames_.isEmpty() && groups_.sums) lines_.push_back({GridRowKind::GroupSums, -1, int(groupNames_.size()) - 1});
    };
    for (int r = 0; r < rows; ++r) {
        if (on) {
            const QString g = src->index(r, groups_.column).data(Qt::DisplayRole).toString();
            if (groupNames_.isEmpty() || g != current) {
                close();
                current = g;
                groupNames_ << g;
                lines_.push_back({GridRowKind::GroupHeader, -1, int(groupNames_.size()) - 1});
            }
        }
        lineOfSource_[r] = int(lines_.size());
        lines_.push_back({GridRowKind::Data, r, int(groupNames_.size()) - 1});
    }
    // No later row follows to close the last group.
    if (on) close();
    endResetModel();
    // Read once the lines stand: the sums read the data set, whose moves
    // reach the source model.
    if (on && groups_.sums)
        for (const QString& g : groupNames_) groupSums_ << groups_.sums(g);
    // The view may have drawn the sums lines empty after the reset, so it is told to read them
    // again now.
    if (!groupSums_.isEmpty() && !lines_.isEmpty())
        emit dataChanged(index(0, 0), index(int(lines_.size()) - 1, columnCount() - 1));
}

QModelIndex GroupedRowsModel::mapToSource(const QModelIndex& proxy) const
{
    if (!proxy.isValid() || !sourceModel() || proxy.row() >= lines_.size()) return {};
    const Line& l = lines_[proxy.row()];
    // Headers and sums lines have no source row. rowChosen() relies on the invalid index to leave
    // the cursor alone on them.
    if (l.kind != GridRowKind::Data) return {};
    return sourceModel()->index(l.source, proxy.column());
}

QModelIndex GroupedRowsModel::mapFromSource(const QModelIndex& source) const
{
    if (!source.isValid() || source.row() >= lineOfSource_.size() || lineOfSource_[source.row()] < 0) return {};
    return index(lineOfSource_[source.row()], source.column());
}

QModelIndex GroupedRowsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= lines_.size() || column < 0 || column >= columnCount()) return {};
    return createIndex(row, column);
}

int GroupedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

int GroupedRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount();
}

// The first visible column, or 0 if all are hidden. It must agree with the column where
// refreshGroupRows() starts the span, or the group's name would stand in a covered cell.
int GroupedRowsModel::labelColumn() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!columnHidden || !columnHidden(c)) return c;
    return 0;
}

QVariant GroupedRowsModel::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= lines_.size()) return {};
    const Line& l = lines_[idx.row()];
    if (l.kind == GridRowKind::Data) return sourceModel()->data(mapToSource(idx), role);
    const QString group = groupNames_.value(l.group);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (l.kind == GridRowKind::GroupHeader) return idx.column() == labelColumn() ? group : QString();
        // value() yields an empty text for a sum not read yet and for a column without one.
        const QString sum = groupSums_.value(l.group).value(idx.column());
        if (!sum.isEmpty()) return sum;
        // A sum in the label column takes the place of the caption. Otherwise a caption "Total"
        // and group "A" read "Total A".
        if (idx.column() != labelColumn()) return QString();
        return groups_.sumsCaption.isEmpty() ? group : groups_.sumsCaption + QLatin1Char(' ') + group;
    }
    case Qt::FontRole: {
        QFont f;
        f.setBold(true);
        return f;
    }
    case Qt::BackgroundRole:
        return QPalette().brush(l.kind == GridRowKind::GroupHeader ? QPalette::Midlight : QPalette::AlternateBase);
    case Qt::TextAlignmentRole:
        if (l.kind == GridRowKind::GroupSums && !groupSums_.value(l.group).value(idx.column()).isEmpty())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// The columns are the source's; rows have no titles.
QVariant GroupedRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || !sourceModel()) return {};
    return sourceModel()->headerData(section, o, role);
}

Qt::ItemFlags GroupedRowsModel::flags(const QModelIndex& idx) const
{
    if (!idx.isValid() || idx.row() >= lines_.size()) return Qt::NoItemFlags;
    // Enabled, because the view reports no double click on a disabled cell and a header folds by
    // one; not selectable, because no record stands behind it.
    if (lines_[idx.row()].kind != GridRowKind::Data) return Qt::ItemIsEnabled;
    return sourceModel()->flags(mapToSource(idx));
}

GridRowKind GroupedRowsModel::kind(int row) const
{
    return row >= 0 && row < lines_.size() ? lines_[row].kind : GridRowKind::Data;
}

QString GroupedRowsModel::groupOf(int row) const
{
    return row >= 0 && row < lines_.size() ? groupNames_.value(lines_[row].group) : QString();
}

QList<int> GroupedRowsModel::headerRows() const
{
    QList<int> out;
    for (int r = 0; r < lines_.size(); ++r)
        if (lines_[r].kind == GridRowKind::GroupHeader) out << r;
    return out;
}

// --- DBGrid -----------------------------------------------------------------

namespace {

// The cell editor: a combo box that offers the column's pick list and still
// takes any text, a line edit elsewhere.
class PickListDelegate : public QStyledItemDelegate {
public:
    explicit PickListDelegate(DBGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList items = grid_->pickList(index.column());
        if (items.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Text typed by hand goes into the cell without being added to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(items);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Sets the text and not an item, so a value that is missing from the pick list is
            // shown as well.
            combo->setEditText(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    DBGrid* grid_;
};

}  // namespace

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new DataSetModel(this)), delegate_(new PickListDelegate(this))
{
    // Must come before connectSelection(), since setModel() creates the selection model that is
    // connected there.
    setModel(model_);
    setItemDelegate(delegate_);
    // A width the user drags stays with the column when the rows are read
    // again; the stretched last column's is the view's, not the user's.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int w) {
        if (horizontalHeader()->stretchLastSection() && i == horizontalHeader()->count() - 1) return;
        model_->keepWidth(i, w);
    });
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setReadOnly(true);
    connectSelection();
    connect(model_, &DataSetModel::currentRowChanged, this, &DBGrid::followCursor);
    // The header may lose its section sizes at a reset, so the stored widths are set again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { applyWidths(); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& at) {
        // A double click on a group's header folds or unfolds it and does not reach onDoubleClick.
        if (grouped_ && grouped_->kind(at.row()) == GridRowKind::GroupHeader) {
            const QString g = grouped_->groupOf(at.row());
            setGroupExpanded(g, !isGroupExpanded(g));
            return;
        }
        if (onDoubleClick) guarded(onDoubleClick);
    });
}

// Has to be called again after each setModel(), which brings a new selection model without this
// connection.
void DBGrid::connectSelection()
{
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DBGrid::cellChanged);
}

// Runs in a fixed order: the old column is left, the cursor moves to the new row, then the new
// column is entered, so onColEnter finds the cursor already moved. Going from column 1 to 3 calls
// onColExit(1) and onColEnter(3); a move within one column calls neither. Changes made by
// followCursor() or a reset call no handler.
void DBGrid::cellChanged(const QModelIndex& current, const QModelIndex& previous)
{
    const bool user = !syncing_ && !model_->restructuring();
    // Remembered for keptColumn(), which needs it when a reset has taken the view's current cell
    // away.
    if (user && current.isValid()) column_ = current.column();
    const bool columnLeft = user && previous.isValid() && current.isValid() && previous.column() != current.column();
    const bool columnEntered = user && current.isValid() && (!previous.isValid() || previous.column() != current.column());
    if (columnLeft && onColExit) guarded([&] { onColExit(previous.column()); });
    rowChosen(current);
    if (columnEntered && onColEnter) guarded([&] { onColEnter(current.column()); });
}

QString DBGrid::columnField(int column) const
{
    const QList<GridColumn>& cols = model_->columns();
    return column >= 0 && column < cols.size() ? cols[column].field : QString();
}

QStringList DBGrid::pickList(int column) const
{
    const QList<GridColumn>& cols = model_->columns();
    return column >= 0 && column < cols.size() ? cols[column].pickList : QStringList();
}

void DBGrid::setPickList(int column, const QStringList& items) { model_->setPickList(column, items); }

QList<int> DBGrid::columnWidths() const
{
    QList<int> out;
    for (int i = 0; i < columnCount(); ++i) out << columnWidth(i);
    return out;
}

void DBGrid::setColumnWidths(const QList<int>& widths)
{
    for (int i = 0; i < widths.size() && i < columnCount(); ++i) {
        setColumnWidth(i, widths[i]);
        // Stored here as well, because the handler for resized sections passes over a stretched
        // last column.
        model_->keepWidth(i, widths[i]);
    }
}

void DBGrid::setStretchLastColumn(bool on) { horizontalHeader()->setStretchLastSection(on); }

// The larger of what the title and the sample text need. With a title of 60, a sample cell of 72
// and the grid line shown, the result is 73. A column outside the list gives 0, which sets no
// limit.
int DBGrid::leastColumnWidth(int column) const
{
    const QList<GridColumn>& cols = model_->columns();
    if (column < 0 || column >= cols.size()) return 0;
    int least = 0;
    if (!horizontalHeader()->isHidden()) least = horizontalHeader()->sectionSizeHint(column);
    if (!cols[column].sample.isEmpty()) {
        // Measured as a cell draws it: the style's margins round the text,
        // and the grid line beside the cell.
        QStyleOptionViewItem o;
        initViewItemOption(&o);
        o.features |= QStyleOptionViewItem::HasDisplay;
        o.text = cols[column].sample;
        const int cell = style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), this).width();
        least = qMax(least, cell + (showGrid() ? 1 : 0));
    }
    return least;
}

int DBGrid::widthForColumns() const
{
    // The widths asked for, not the stretched last column's present one.
    const QList<GridColumn>& cols = model_->columns();
    // Starts with both frame sides and room for a vertical scroll bar. With a frame of 1, a bar of
    // 16 and columns of 80 and 100, the total is 198.
    int total = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int i = 0; i < cols.size(); ++i)
        if (!isColumnHidden(i))
            total += qMax(cols[i].width > 0 ? cols[i].width : horizontalHeader()->defaultSectionSize(), leastColumnWidth(i));
    return total;
}

// Only widens. With a limit of 300, a column that needs 420 gets 300, while one that is already
// 350 wide keeps its width. The stretched last column is left to the view.
void DBGrid::widenToContent(int most)
{
    for (int i = 0; i < columnCount(); ++i) {
        if (isColumnHidden(i) || (horizontalHeader()->stretchLastSection() && i == columnCount() - 1)) continue;
        // The toolkit measures the rows in view once the grid is shown (at
        // most its precision's worth before): a long list costs no more.
        const int need = qMin(most, qMax(sizeHintForColumn(i), leastColumnWidth(i)));
        if (need > columnWidth(i)) setColumnWidth(i, need);
    }
}

// A width of 0 means none was asked for, and such a column changes only if it is narrower than its
// least width. A width raised here is stored through the resize handler: asked for 40 with a least
// of 55, the column is set to 55 and 55 is kept.
void DBGrid::applyWidths()
{
    const QList<GridColumn>& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        const int least = leastColumnWidth(i);
        if (cols[i].width > 0) setColumnWidth(i, qMax(cols[i].width, least));
        else if (least > columnWidth(i)) setColumnWidth(i, least);
    }
}

void DBGrid::changeEvent(QEvent* e)
{
    QTableView::changeEvent(e);
    // Another font needs other widths for the same titles and samples, and
    // other heights for the same rows.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        applyWidths();
        if (leastRows_ > 0) setMinimumHeight(heightForRows(leastRows_));
    }
}

int DBGrid::heightForRows(int rows) const
{
    const int titles = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->sizeHint().height();
    // With a frame of 1, titles of 24 and rows of 20, five rows need 2 + 24 + 100 = 126.
    return 2 * frameWidth() + titles + rows * verticalHeader()->defaultSectionSize();
}

void DBGrid::setLeastRows(int rows)
{
    // Kept so that changeEvent() can work out the minimum height again.
    leastRows_ = rows;
    setMinimumHeight(heightForRows(rows));
}

int DBGrid::currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

// The view's current column, else the one the user was in last if it still exists, else the first.
// This keeps the user in the same column when rows are read again.
int DBGrid::keptColumn() const
{
    if (currentIndex().isValid()) return currentIndex().column();
    return column_ >= 0 && column_ < model()->columnCount() ? column_ : 0;
}

void DBGrid::setCurrentColumn(int column)
{
    const int row = model_->currentRow();
    if (row < 0 || column < 0 || column >= model()->columnCount()) return;
    setCurrentIndex(viewIndex(row, column));
}

// Takes a data row, not a view row, and goes the same way as a click: cellChanged() runs the
// column handlers and moves the cursor.
void DBGrid::clickCell(int row, int column)
{
    if (row < 0 || column < 0 || column >= model()->columnCount()) return;
    setCurrentIndex(viewIndex(row, column));
}

// Turns a data row into a cell of the model the view shows. Qt's views and selection models accept
// only indexes of their own model, so cursor moves go through here.
QModelIndex DBGrid::viewIndex(int row, int column) const
{
    const QModelIndex i = model_->index(row, column);
    return grouped_ ? grouped_->mapFromSource(i) : i;
}

// The first call puts GroupedRowsModel between model and view; later calls only exchange the
// groups.
void DBGrid::setGroups(GridGroups groups)
{
    if (!grouped_) {
        grouped_ = new GroupedRowsModel(this);
        grouped_->columnHidden = [this](int c) { return isColumnHidden(c); };
        grouped_->setSourceModel(model_);
        // Fetched before setModel() replaces it, as Qt leaves the deletion of the old selection
        // model to the caller.
        QItemSelectionModel* old = selectionModel();
        setModel(grouped_);
        delete old;
        connectSelection();
        // Connected after setModel(), so the view has dealt with the reset before widths, spans
        // and current cell are restored. It must also stand before the groups are set below, whose
        // rebuild needs it.
        connect(grouped_, &QAbstractItemModel::modelReset, this, [this] {
            applyWidths();
            refreshGroupRows();
            followCursor(model_->currentRow());
        });
    }
    grouped_->setGroups(std::move(groups));
}

// Counts headers, sums and folded lines too. viewText() and viewRowKind() use the same numbering,
// whereas cellText() takes data rows.
int DBGrid::viewRowCount() const { return model()->rowCount(); }

QString DBGrid::viewText(int row, int column) const
{
    return model()->data(model()->index(row, column), Qt::DisplayRole).toString();
}

GridRowKind DBGrid::viewRowKind(int row) const { return grouped_ ? grouped_->kind(row) : GridRowKind::Data; }

// Folding is remembered by name and not by row, so it outlasts a rebuild. Two groups of the same
// name fold together.
void DBGrid::setGroupExpanded(const QString& group, bool on)
{
    if (on) folded_.removeAll(group);
    else if (!folded_.contains(group)) folded_ << group;
    refreshGroupRows();
}

bool DBGrid::isGroupExpanded(const QString& group) const { return !folded_.contains(group); }

void DBGrid::refreshGroupRows()
{
    if (!grouped_) return;
    // Spans belong to row numbers, which mean other lines after a rebuild.
    clearSpans();
    int first = 0;
    while (first < model()->columnCount() && isColumnHidden(first)) ++first;
    const int span = model()->columnCount() - first;
    for (int r = 0; r < grouped_->rowCount(); ++r) {
        const GridRowKind k = grouped_->kind(r);
        // A group's name reads across the row; its sums stand in their columns.
        if (k == GridRowKind::GroupHeader && span > 1) setSpan(r, first, 1, span);
        // Set for each line in both directions, so that unfolded rows come back. The header stays
        // visible, as it is what the user clicks to unfold.
        setRowHidden(r, k != GridRowKind::GroupHeader && folded_.contains(grouped_->groupOf(r)));
    }
}

void DBGrid::setDataSource(data::DataSource* ds) { model_->setDataSource(ds); }

void DBGrid::setColumns(const QList<GridColumn>& cols) { model_->setColumns(cols); }

void DBGrid::setReadOnly(bool on)
{
    readOnly_ = on;
    model_->setReadOnly(on);
    // Whole rows are selected while reading and single cells while editing; followCursor() chooses
    // its selection flags to match.
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
}

void DBGrid::setTitlesVisible(bool on) { horizontalHeader()->setVisible(on); }

void DBGrid::clickRow(int r)
{
    setCurrentIndex(viewIndex(r, keptColumn()));
}

QString DBGrid::cellText(int row, int column) const
{
    return model_->data(model_->index(row, column), Qt::DisplayRole).toString();
}

// Asks beforeRowExit and then moves the cursor to the chosen row. The view has already changed its
// current cell by now, so a refusal has to put it back.
void DBGrid::rowChosen(const QModelIndex& current)
{
    if (syncing_ || model_->restructuring() || !current.isValid()) return;
    int row = current.row();
    if (grouped_) {
        const QModelIndex src = grouped_->mapToSource(current);
        if (!src.isValid()) return;  // a group's row: the cursor stays where it is
        row = src.row();
    }
    if (row == model_->currentRow()) return;
    if (beforeRowExit && model_->currentRow() >= 0) {
        // Starts as true and turns false only when the callback returns normally, so an Abort
        // keeps the user on the row.
        bool stay = true;
        guarded([&] {
            try {
                beforeRowExit();
                stay = false;
            } catch (const data::Abort&) {
            }
        });
        if (stay) {
            followCursor(model_->currentRow());
            return;
        }
    }
    // The move failed, so the view goes back to the row the cursor is on.
    if (!model_->moveTo(row)) followCursor(model_->currentRow());
}

void DBGrid::followCursor(int row)
{
    if (syncing_ || model_->restructuring()) return;
    // Setting the current index below calls cellChanged(), which must not take this for a move by
    // the user.
    syncing_ = true;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex idx = viewIndex(row, keptColumn());
        if (currentIndex() != idx) {
            selectionModel()->setCurrentIndex(idx, readOnly_ ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                           : QItemSelectionModel::ClearAndSelect);
        }
        // Scrolls even if the cell was current already, as it may have been scrolled out of view.
        scrollTo(idx);
    } else {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
    syncing_ = false;
}

// --- CheckedGrid ------------------------------------------------------------

QString CheckedGrid::refusalOf(QWidget* editor) const
{
    // The check applies to line edits; the combo box of a pick list fails this cast and is not
    // refused.
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A cell left with the mouse: the editor lost the focus first.
    if (!cellCheck || !line || !line->hasFocus()) return {};
    // The column given to the check comes from the current cell, so the editor must be the one
    // open there.
    const QModelIndex at = currentIndex();
    if (!at.isValid() || indexWidget(at) != editor) return {};
    return cellCheck(at.column(), line->text());
}

void CheckedGrid::showNotice(const QString& text)
{
    if (text.isEmpty()) {
        if (notice_) notice_->hide();
        return;
    }
    if (!notice_) {
        notice_ = new QLabel(this);
        notice_->setObjectName(QStringLiteral("refusalNotice"));
        // Without focus and transparent to the mouse, the notice leaves the focus in the editor,
        // which refusalOf() needs in order to check at all.
        notice_->setFocusPolicy(Qt::NoFocus);
        notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice_->setAutoFillBackground(true);
        notice_->setFrameShape(QFrame::Box);
        notice_->setWordWrap(true);
        notice_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; background: #fff4f4; padding: 2px; }"));
    }
    notice_->setText(text);
    // Under the cell, inside the grid: it hides no key and no other window.
    const QRect cell = visualRect(currentIndex()).translated(viewport()->pos());
    // In a grid 400 wide, a cell of 80 gets a notice of 260; in a grid 200 wide the notice shrinks
    // to 196.
    const int width = qMin(qMax(260, cell.width()), this->width() - 4);
    // The width must be fixed first, so that adjustSize() finds the height of the wrapped text.
    notice_->setFixedWidth(width);
    notice_->adjustSize();
    // Keeps the notice inside the grid: with a width of 260 in a grid of 400, a cell starting at
    // 300 gets its notice at 138.
    int x = qBound(2, cell.left(), this->width() - width - 2);
    int y = cell.bottom() + 2;
    // With no room below, the notice goes above the cell, but not past the grid's top edge.
    if (y + notice_->height() > height()) y = qMax(0, cell.top() - notice_->height() - 2);
    notice_->move(x, y);
    notice_->show();
    notice_->raise();
}

// Asks isHidden() and not isVisible(), so the text is also found while the grid itself is not on
// screen.
QString CheckedGrid::notice() const { return notice_ && !notice_->isHidden() ? notice_->text() : QString(); }

// The delegate asks for the commit first and for the close afterwards. A refused text does not
// reach the model, and refused_ tells the closeEditor() that follows to keep this editor open.
void CheckedGrid::commitData(QWidget* editor)
{
    const QString refusal = refusalOf(editor);
    if (!refusal.isEmpty()) {
        refused_ = editor;
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
        showNotice(refusal);
        return;
    }
    refused_ = nullptr;
    showNotice({});
    DBGrid::commitData(editor);
}

void CheckedGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor && editor == refused_) {
        // Enter or Tab on a refused cell: it stays open where it is.
        refused_ = nullptr;
        editor->setFocus();
        return;
    }
    // This hint comes with an edit given up, and the notice about its text goes with it.
    if (hint == QAbstractItemDelegate::RevertModelCache) showNotice({});
    DBGrid::closeEditor(editor, hint);
}

QModelIndex CheckedGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // An arrow (or the wheel's key) in a refused cell moves nowhere.
    if (state() == EditingState) {
        QWidget* editor = indexWidget(currentIndex());
        // Checked before the move, and refused_ is left alone, as no request to close the editor
        // belongs to this path.
        const QString refusal = refusalOf(editor);
        if (!refusal.isEmpty()) {
            if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
            showNotice(refusal);
            // Returning the current cell as the target makes the view stay where it is.
            return currentIndex();
        }
    }
    return DBGrid::moveCursor(action, modifiers);
}

}  // namespace vel::ui
