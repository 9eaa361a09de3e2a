#pragma once
// A grid over the rows of a data source. The current row of the grid is the
// current row of the data set: choosing a row moves the cursor, and moving the
// cursor elsewhere moves the grid. Read-only grids select whole rows; editable
// grids write a cell into the current row (auto edit as the other controls).

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

#include "fieldlink.h"

namespace vel::ui {

struct GridColumn {
    QString field;
    QString title;  // the field's name when empty
    int width = -1;
    bool readOnly = false;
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
    QStringList fieldNames() const;
    QStringList currentValues() const;
    void scheduleReload();
    void sourceStateChanged();
    void sourceRecordChanged();
    void sourceFieldChanged(int field);
    void syncCurrent();

    QPointer<data::DataSource> source_;
    QList<GridColumn> columns_;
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
    // As if the user clicked row r.
    void clickRow(int r);
    QString cellText(int row, int column) const;

    // Double click on a row.
    std::function<void()> onDoubleClick;

private:
    void rowChosen(const QModelIndex& current);
    void followCursor(int row);

    DataSetModel* model_;
    bool readOnly_ = true;
    bool syncing_ = false;
};

}  // namespace vel::ui
