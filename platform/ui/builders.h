#pragma once
// Small makers shared by the windows that build their controls in code, and
// the finishing of a row being edited when a window closes or reopens its
// tables.

#include <QString>

class QPushButton;
class QWidget;

namespace vel::data {
class DataSet;
class DataSource;
}  // namespace vel::data

namespace vel::ui {

class DBEdit;

// A push button with its object name and, when given, its hint.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});

// An edit bound to a field of a data source.
DBEdit* dbEdit(QWidget* parent, const char* name, data::DataSource* ds, const char* field);

// Posts a row being edited and drops a new one nothing was typed into; a row
// that a rule refuses is told and dropped.
void finishEdit(data::DataSet& t);

}  // namespace vel::ui
