#pragma once
// A data source links a data set to data-aware controls and to detail tables.

#include <QList>
#include <QObject>
#include <functional>

namespace vel::data {

class DataSet;
class Table;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(DataSet* ds = nullptr, QObject* parent = nullptr);
    ~DataSource() override;

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return ds_; }
    // A disabled source tells nobody: its details show every row.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    // Controls may put the data set into edit mode on their own.
    void setAutoEdit(bool on) { autoEdit_ = on; }
    bool autoEdit() const { return autoEdit_; }

    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&)> onDataChange;

    // Used by detail tables.
    void addDetail(Table* t);
    void removeDetail(Table* t);
    const QList<Table*>& details() const { return details_; }

    // Called by the data set.
    void stateChangedFromDataSet();
    void recordChangedFromDataSet();
    void fieldChangedFromDataSet(int field);
    void dataSetGone();
    void updateRecordFromDataSet();

signals:
    void stateChanged();
    void recordChanged();  // the current row is another one, or was reloaded
    void fieldChanged(int field);
    // The row is about to be posted (or left): controls write what they still hold.
    void updateRecord();

private:
    DataSet* ds_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
    QList<Table*> details_;
};

}  // namespace vel::data
