#pragma once
// The link of a data-aware control to one field of a data source: it tells the
// control when to show the field again, puts the data set into edit mode when
// the user starts typing (if the source allows it), and writes the control's
// value into the field.

#include <QObject>
#include <QPointer>
#include <functional>

#include "platform/data/dataset.h"
#include "platform/data/datasource.h"

class QWidget;

namespace vel::ui {

// Whether rows of the data set can be changed at all: a table open on a
// writable database and not read-only itself. Queries are read-only.
bool canModify(data::DataSet* ds);

// The edit under way in a window, in words for a user told that it was not
// saved: the window's caption and the row, by the first texts its controls
// show of it. Empty when no window edits a row.
QString editUnderWayText();

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QWidget* control);

    void setDataSource(data::DataSource* ds);
    data::DataSource* dataSource() const { return source_; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return fieldName_; }

    data::DataSet* dataSet() const;
    // The field, or null while there is no source, the set is closed or has
    // no field of that name.
    data::Field* field() const;
    bool active() const;
    bool editing() const;
    // The field can be written: the set is open and modifiable, and the field
    // is not a counter.
    bool canModify() const;
    // The control may take typing now: it can modify, and the set is editing
    // or the source puts it into edit mode by itself.
    bool canEditNow() const;

    // Puts the data set into edit mode when it is not; false when it cannot
    // (no auto edit, read-only, or a Before handler refused). Errors are shown.
    bool edit();
    // Who writes through the link: the control's own input (what the user
    // typed or picked is already on the control), or a command (a button, a
    // copy) whose value the control has not seen yet.
    enum class From { Command, Control };
    // Writes through the control: edit mode first, then the write. Errors are
    // shown and the control shows the field again; false on failure. A
    // command's value is shown in the control at once, not only after Post.
    bool write(const std::function<void(data::Field&)>& w, From from = From::Command);
    // Writes a pending value (a control that writes on leaving).
    void commit();

    // The control shows the field again.
    std::function<void()> onDataChanged;
    // Editing or active state changed: read-only look, enabled buttons.
    std::function<void()> onStateChanged;
    // Writes the control's pending value, if it has one.
    std::function<void()> onCommit;
    // The field's value may be another now: the row moved or was read again,
    // or somebody wrote the field, this control's own input included. A rule
    // that follows the value (what is shown or enabled beside the control)
    // hooks here: onDataChanged leaves out the control's own writes, which
    // the control already shows.
    std::function<void()> onValueChanged;

    QWidget* control() const { return control_; }
    // The link of a data-aware control, if w is one (or is inside one).
    static FieldLink* of(QWidget* w);
    // Writes the pending value of the focused data-aware control; called
    // before a form closes.
    static void commitFocused();

private:
    void valueChanged();
    void recordChanged();
    void fieldChanged(int index);
    void stateChanged();

    QWidget* control_;
    QPointer<data::DataSource> source_;
    QString fieldName_;
    bool writing_ = false;
};

// A control's exit rules: what runs when the user leaves the control, typed
// into or not. They run when the control loses the focus (not to a popup
// or to another window), and when a command acts while the focus is still
// in it, as a navigator does (its buttons take no focus, where the user left
// the control by clicking them). The control's pending value reaches its
// field first; the rules run in the order they were added.
void addExitRule(QWidget* control, std::function<void()> rule);
// The control's exit, as if the user left it: its pending value, then its
// rules. What a rule throws (a refusal) goes to the caller.
void runExit(QWidget* control);
// The exit of the control that has the focus (or of the nearest control
// around it that has rules; a data-aware control's pending value in any
// case); nothing without a focused control.
void leaveFocused();

// Walks every row of a data set without it being noticed: no data source is
// told, no detail follows, no scroll handler runs, and the current row is
// restored afterwards. Returns false (and walks nothing) while the set is
// closed, editing, or has its controls disabled by someone else.
bool forEachRowQuietly(data::DataSet& ds, const std::function<void()>& row);

}  // namespace vel::ui
