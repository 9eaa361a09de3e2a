#pragma once
// A grid over the rows of a data source. The current row of the grid is the
// current row of the data set: choosing a row moves the cursor, and moving the
// cursor elsewhere moves the grid. Read-only grids select whole rows; editable
// grids write a cell into the current row (auto edit as the other controls).

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "fieldlink.h"

namespace vel::ui {

struct GridColumn {
    QString field;
    QString title;  // the field's name when empty
    int width = -1;
    bool readOnly = false;
    // Choices the cell's editor offers; the user may still type another text.
    QStringList pickList = {};
    Qt::Alignment alignment = {};       // of the cells (left when none)
    Qt::Alignment titleAlignment = {};  // of the title (left when none)
    QColor titleColor = {};             // the palette's when invalid
    // A text the column always shows whole, the widest its content comes
    // (a CNP's thirteen digits): the grid makes the column at least as wide
    // as this text and the title need in the grid's font, whatever width
    // was asked for.
    QString sample = {};
    bool operator==(const GridColumn&) const = default;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);

    void setDataSource(data::DataSource* ds);
    data::DataSource* dataSource() const { return source_; }
    data::DataSet* dataSet() const { return source_ ? source_->dataSet() : nullptr; }
    void setColumns(const QList<GridColumn>& cols);
    const QList<GridColumn>& columns() const { return columns_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    // What a column keeps without the rows being read again: its width as
    // the user left it, its pick list.
    void keepWidth(int column, int width);
    void setPickList(int column, const QStringList& items);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Row of the data set's current record, -1 when none.
    int currentRow() const { return current_; }
    // Reads every row again now.
    void reload();
    // Moves the data set to row r of the grid.
    bool moveTo(int row);
    // Rows are being added, removed or read again: the view moves its
    // current row by itself then, which is not the user choosing a row.
    bool restructuring() const { return restructuring_ > 0; }

signals:
    void currentRowChanged(int row);

private:
    const QStringList& fieldNames() const;
    QStringList currentValues() const;
    void scheduleReload();
    void sourceStateChanged();
    void sourceRecordChanged();
    void sourceFieldChanged(int field);
    void syncCurrent();

    QPointer<data::DataSource> source_;
    QList<GridColumn> columns_;
    QStringList columnFields_;  // the columns' fields
    mutable QStringList setFields_;  // without columns: the data set's fields
    mutable const data::DataSet* setFieldsOf_ = nullptr;
    mutable quint64 setFieldsVersion_ = 0;
    bool readOnly_ = true;
    QList<QStringList> rows_;
    QList<data::Bookmark> marks_;
    int current_ = -1;
    bool virtualRow_ = false;  // the row being inserted, not stored yet
    data::State lastState_ = data::State::Inactive;
    bool reloadPending_ = false;
    bool busySkipped_ = false;
    bool reading_ = false;
    int restructuring_ = 0;
};

// Rows shown in groups: the data set comes ordered by the grouping column,
// and a row naming the group stands before each run of equal values, with a
// row of the group's sums after it when the grid is given sums. The grid's
// own rows (DataSetModel) stay one per record; the view shows them through
// GroupedRowsModel.
struct GridGroups {
    int column = -1;  // the grouping column (it may be hidden); -1: no groups
    // The texts of a group's sums row, one per column (an empty text under a
    // column without a sum); no function, no sums rows.
    std::function<QStringList(const QString& group)> sums;
    // The first shown column of a sums row that carries no sum says this, a
    // blank and the group's text ("Total GIMNAZIAL").
    QString sumsCaption = QStringLiteral("Total");
};

enum class GridRowKind { Data, GroupHeader, GroupSums };

class GroupedRowsModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit GroupedRowsModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void setGroups(GridGroups groups);
    const GridGroups& groups() const { return groups_; }
    // Which column a group's name (and a sums row's caption) stands in: the
    // first one the view shows.
    std::function<bool(int column)> columnHidden;

    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QModelIndex mapFromSource(const QModelIndex& source) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    GridRowKind kind(int row) const;
    QString groupOf(int row) const;
    // The view rows of the group headers, in order.
    QList<int> headerRows() const;
    // Reads the groups and their sums again from the source rows.
    void rebuild();

private:
    struct Line {
        GridRowKind kind = GridRowKind::Data;
        int source = -1;  // the source row of a data line
        int group = 0;    // index into groupNames_
    };
    int labelColumn() const;

    GridGroups groups_;
    QList<Line> lines_;
    QList<int> lineOfSource_;
    QStringList groupNames_;
    QList<QStringList> groupSums_;
    bool rebuilding_ = false;
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(data::DataSource* ds);
    data::DataSource* dataSource() const { return model_->dataSource(); }
    void setColumns(const QList<GridColumn>& cols);
    // Read-only grids select whole rows; editable ones edit cells.
    void setReadOnly(bool on);
    bool isReadOnly() const { return readOnly_; }
    void setTitlesVisible(bool on);

    DataSetModel* dataModel() const { return model_; }
    // As if the user clicked row r (a record's row, whatever the groups).
    void clickRow(int r);
    QString cellText(int row, int column) const;

    // Group rows with their sums (see GridGroups); all groups expanded. A
    // double click on a group's row folds it or opens it again.
    void setGroups(GridGroups groups);
    bool grouped() const { return grouped_ != nullptr; }
    // The rows as the view shows them, group rows included.
    int viewRowCount() const;
    QString viewText(int row, int column) const;
    GridRowKind viewRowKind(int row) const;
    void setGroupExpanded(const QString& group, bool on);
    bool isGroupExpanded(const QString& group) const;
    // After columns were hidden or shown: the group rows span from the first
    // shown column again.
    void refreshGroupRows();

    // Double click on a row.
    std::function<void()> onDoubleClick;

    // Columns.
    int columnCount() const { return int(model_->columns().size()); }
    QString columnField(int column) const;
    QStringList pickList(int column) const;
    void setPickList(int column, const QStringList& items);
    // The widths as shown now, what the user dragged included; kept over a
    // reading of the rows.
    QList<int> columnWidths() const;
    void setColumnWidths(const QList<int>& widths);
    // The last column fills what is left of the width (on unless set).
    void setStretchLastColumn(bool on);
    // The least a column is made: its title and its sample whole.
    int leastColumnWidth(int column) const;
    // The width that shows every column without scrolling sideways: the
    // columns, the frame and a vertical scroll bar.
    int widthForColumns() const;
    // Each column at least as wide as the texts of the rows in view and its
    // title need, up to `most` (a column already wider stays as it is).
    void widenToContent(int most);
    // Never so low that fewer than `rows` rows show under the titles, in
    // whatever font the grid is given.
    void setLeastRows(int rows);
    // The height that shows `rows` rows under the titles.
    int heightForRows(int rows) const;

    // The cell the user is on: its column, -1 when none.
    int currentColumn() const;
    // As if the user moved to that column of the current row (or to that
    // cell): the column hooks run.
    void setCurrentColumn(int column);
    void clickCell(int row, int column);

    // The cursor leaves a column (the column left) and enters one. Leaving
    // runs before the grid moves the data set to another row.
    std::function<void(int column)> onColExit;
    std::function<void(int column)> onColEnter;
    // Before the grid moves the data set off its current row (which posts an
    // edited row): data::abortSilently() keeps the cursor on it.
    std::function<void()> beforeRowExit;

protected:
    void changeEvent(QEvent* e) override;

private:
    // The columns' widths as set, each at least its least width.
    void applyWidths();
    void cellChanged(const QModelIndex& current, const QModelIndex& previous);
    void rowChosen(const QModelIndex& current);
    void followCursor(int row);
    // The current cell's column, or the one the user was last in.
    int keptColumn() const;
    void connectSelection();
    QModelIndex viewIndex(int row, int column) const;

    DataSetModel* model_;
    QStyledItemDelegate* delegate_;
    GroupedRowsModel* grouped_ = nullptr;
    QStringList folded_;  // groups the user folded, kept over a reading of the rows
    bool readOnly_ = true;
    bool syncing_ = false;
    // The column the user is in. Reading the rows again (after a post) drops
    // the view's current cell; the grid comes back to this column, never to
    // the first, where the next keys would go into another field.
    int column_ = -1;
    int leastRows_ = 0;
};

}  // namespace vel::ui
