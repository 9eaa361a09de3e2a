#pragma once
// Small makers shared by the windows that build their controls in code, and
// the finishing of a row being edited when a window closes or reopens its
// tables.

#include <QString>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vel::data {
class DataSet;
class DataSource;
}  // namespace vel::data

namespace vel::ui {

class DBEdit;
class Form;
class PageControl;

// A push button with its object name and, when given, its hint.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});

// An edit bound to a field of a data source.
DBEdit* dbEdit(QWidget* parent, const char* name, data::DataSource* ds, const char* field);

// The frame of a modal editor that its own exit button closes: freed on
// close, no border icons, a fixed size, and a page control with flat-button
// tabs taking the room above whatever the caller adds to `layout` below it.
PageControl* editorFrame(Form& form, const char* name, int width, int height, QVBoxLayout*& layout);

// Posts a row being edited and drops a new one nothing was typed into; a row
// that a rule refuses is told and dropped.
void finishEdit(data::DataSet& t);

}  // namespace vel::ui
