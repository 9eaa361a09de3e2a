/*
 * Passes a data set's events on to detail tables, callbacks and Qt signals. The source keeps
 * itself listed in the sources_ of its current data set, and leaves that list when it changes sets
 * or is destroyed. While disabled it drops what the set reports, except that the set is gone.
 */
#include "datasource.h"

#include "dataset.h"

namespace vel::data {

DataSource::DataSource(DataSet* ds, QObject* parent) : QObject(parent) { setDataSet(ds); }

DataSource::~DataSource()
{
    const QList<Table*> ds = details_;
    for (Table* t : ds) t->masterSourceGone();
    if (ds_) ds_->sources_.removeAll(this);
}

void DataSource::setDataSet(DataSet* ds)
{
    if (ds == ds_) return;
    if (ds_) ds_->sources_.removeAll(this);
    ds_ = ds;
    if (ds_) ds_->sources_.append(this);
    recordChangedFromDataSet();
}

void DataSource::setEnabled(bool on)
{
    if (on == enabled_) return;
    enabled_ = on;
    for (Table* t : QList<Table*>(details_)) t->masterChanged();
    emit recordChanged();
}

void DataSource::addDetail(Table* t)
{
    if (!details_.contains(t)) details_.append(t);
}

void DataSource::removeDetail(Table* t) { details_.removeAll(t); }

void DataSource::stateChangedFromDataSet()
{
    if (!enabled_) return;
    if (onStateChange) onStateChange(*this);
    emit stateChanged();
}

void DataSource::recordChangedFromDataSet()
{
    if (!enabled_) return;
    // Walks a copy, so a detail may call removeDetail meanwhile; details are told before the
    // callback and the signal.
    for (Table* t : QList<Table*>(details_)) t->masterChanged();
    if (onDataChange) onDataChange(*this);
    emit recordChanged();
}

void DataSource::fieldChangedFromDataSet(int field)
{
    if (!enabled_) return;
    if (onDataChange) onDataChange(*this);
    emit fieldChanged(field);
}

void DataSource::updateRecordFromDataSet()
{
    if (enabled_) emit updateRecord();
}

void DataSource::dataSetGone()
{
    // Cleared first, so a detail that asks dataSet() from masterChanged gets null.
    ds_ = nullptr;
    for (Table* t : QList<Table*>(details_)) t->masterChanged();
    emit recordChanged();
}

}  // namespace vel::data
