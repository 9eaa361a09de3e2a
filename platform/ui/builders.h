#pragma once
// The one maker of the controls that windows build in code: each control
// with its object name, bound to its field where it shows one, with the
// settings a window gives it as parameters; and the finishing of a row being
// edited when a window closes or reopens its tables.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vel::data {
class DataSet;
class DataSource;
}  // namespace vel::data

namespace vel::ui {

class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBMemo;
class DBNavigator;
class DBRadioGroup;
class Form;
class PageControl;
enum class NavButton;

// A control made elsewhere, given its object name.
template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A caption, in the order of QLabel's own arguments; named when `name` is
// given; `format` Qt::PlainText for a text that is never to be read as markup.
QLabel* label(const QString& text, QWidget* parent, const QString& name = {}, Qt::TextFormat format = Qt::AutoText);

// A group box with its object name and caption.
QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& caption);

// A push button with its object name and, when given, its hint.
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint = {});
// A dialog's "OK" ("OKBtn", the default button) and Cancel ("CancelBtn",
// with the toolkit's caption); Esc presses Cancel when `escapeCancels` (a
// window that gives Esc its own meaning leaves it off).
struct OkCancel {
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel okCancelButtons(QWidget* parent, bool escapeCancels = false);

// An edit bound to a field of a data source; `upperCase`: what is typed is
// turned to capitals.
DBEdit* dbEdit(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field, bool upperCase = false);

// The same edit on a row of a grid, its caption in the column before it, at
// most `maxWidth` wide.
DBEdit* dbEdit(QGridLayout* grid, int row, int col, QWidget* parent, const QString& name, data::DataSource* ds,
               const QString& field, const QString& caption, int maxWidth = QWIDGETSIZE_MAX);

// A memo bound to a field; `wrap` false: long lines scroll across instead of
// wrapping.
DBMemo* dbMemo(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field, bool wrap = true);

// A list bound to a field, offering `items`; `typed`: a value that is not
// among them may be typed, else only one of them is picked.
DBComboBox* dbComboBox(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field,
                       const QStringList& items, bool typed = false);

// A check box bound to a field, with its caption.
DBCheckBox* dbCheckBox(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field,
                       const QString& caption);

// A group of choices bound to a field: `items` shown, `values` stored.
DBRadioGroup* dbRadioGroup(QWidget* parent, const QString& name, const QString& caption, data::DataSource* ds,
                           const QString& field, const QStringList& items, const QStringList& values);

// A navigator of a data source showing `buttons`, their hints in that order.
DBNavigator* dbNavigator(QWidget* parent, const QString& name, data::DataSource* ds, const QList<NavButton>& buttons,
                         const QStringList& hints = {});

// The frame of a modal editor that its own exit button closes: freed on
// close, no border icons, a fixed size, and a page control with flat-button
// tabs taking the room above whatever the caller adds to `layout` below it.
PageControl* editorFrame(Form& form, const char* name, int width, int height, QVBoxLayout*& layout);

// Posts a row being edited and drops a new one nothing was typed into; a row
// that a rule refuses is told and dropped.
void finishEdit(data::DataSet& t);

}  // namespace vel::ui
