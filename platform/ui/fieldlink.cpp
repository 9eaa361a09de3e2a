/*
 * Ties a control to one field of a data source and settles when what was typed reaches that field.
 * Writing goes through write(), which puts the data set into edit mode first; news from the source
 * comes back through the callbacks, and writing_ keeps a control from being reloaded by its own
 * change. Exit rules are kept per control in one shared object and run when the focus leaves,
 * after the pending value is committed. The remaining functions describe unsaved edits and walk a
 * data set without its controls or scroll handlers noticing.
 */
#include "fieldlink.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QSet>
#include <QWidget>

#include "application.h"
#include "form.h"

namespace vel::ui {

using data::DataSet;
using data::Field;

// A query is refused whatever its own read-only flag says, and a table also needs a database that
// is open to writing. Other kinds of set pass on the first test alone.
bool canModify(DataSet* ds)
{
    if (!ds || !ds->active() || ds->readOnly()) return false;
    if (dynamic_cast<data::Query*>(ds)) return false;
    if (auto* t = dynamic_cast<data::Table*>(ds)) return t->database() && !t->database()->readOnly();
    return true;
}

namespace {
const char* linkProperty = "vel_fieldlink";
}

QString editUnderWayText()
{
    QList<Form*> forms;
    // Visible windows go to the front and hidden ones to the back, so a window the user can see is
    // named first when several have edits.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* f = qobject_cast<Form*>(w)) (f->isVisible() ? forms.prepend(f) : forms.append(f));
    for (Form* form : std::as_const(forms)) {
        DataSet* edited = nullptr;
        QStringList row;
        for (FieldLink* link : form->findChildren<FieldLink*>()) {
            DataSet* ds = link->dataSet();
            // The first edited set found in a window is the one reported; links to other sets are
            // passed over, so the row's text does not mix two records.
            if (!ds || !ds->editing() || (edited && ds != edited)) continue;
            edited = ds;
            // A value not read yet cannot be read now: it is left out.
            try {
                if (const Field* f = link->field(); f && f->def().isText() && row.size() < 3) {
                    const QString v = f->asString().simplified();
                    if (!v.isEmpty()) row << v;
                }
            } catch (...) {
            }
        }
        if (!edited) continue;
        // The row is named as its list orders it (a class by its name, a
        // student by his), else by what the window's controls show of it.
        if (auto* t = dynamic_cast<data::Table*>(edited)) {
            QStringList byOrder;
            for (const QString& name : t->orderFields()) {
                try {
                    const Field& f = t->fieldByName(name);
                    if (!f.def().isText()) continue;
                    if (const QString v = f.asString().simplified(); !v.isEmpty()) byOrder << v;
                } catch (...) {
                }
            }
            // If none of the order fields gave a text, the values gathered from the controls,
            // three at most, stay in use.
            if (!byOrder.isEmpty()) row = byOrder;
        }
        const QString window = form->caption().trimmed();
        if (row.isEmpty())
            return QStringLiteral("Modificările din fereastra „%1” nu au fost salvate.").arg(window);
        return QStringLiteral("Modificările din fereastra „%1”, la înregistrarea „%2”, nu au fost salvate.")
            .arg(window, row.join(QLatin1Char(' ')));
    }
    return {};
}

FieldLink::FieldLink(QWidget* control) : QObject(control), control_(control)
{
    // Stored as a plain QObject pointer, the type of() reads back before casting it to a
    // FieldLink.
    control->setProperty(linkProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

// Climbs from the widget to the nearest one with a link, so an inner editor finds the link of the
// control around it. The window is still looked at, but nothing beyond it; a null widget gives
// null.
FieldLink* FieldLink::of(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property(linkProperty);
        if (v.isValid()) return qobject_cast<FieldLink*>(v.value<QObject*>());
        if (w->isWindow()) break;
    }
    return nullptr;
}

void FieldLink::commitFocused()
{
    if (FieldLink* l = of(QApplication::focusWidget())) l->commit();
}

void FieldLink::setDataSource(data::DataSource* ds)
{
    if (ds == source_) return;
    // Without this the link would go on hearing the old source's signals beside those of the new
    // one.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = ds;
    if (source_) {
        connect(source_, &data::DataSource::recordChanged, this, &FieldLink::recordChanged);
        connect(source_, &data::DataSource::fieldChanged, this, &FieldLink::fieldChanged);
        connect(source_, &data::DataSource::stateChanged, this, &FieldLink::stateChanged);
    }
    stateChanged();
}

void FieldLink::setFieldName(const QString& name)
{
    fieldName_ = name;
    stateChanged();
}

DataSet* FieldLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

Field* FieldLink::field() const
{
    DataSet* ds = dataSet();
    if (!ds || !ds->active() || fieldName_.isEmpty()) return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::active() const
{
    DataSet* ds = dataSet();
    return ds && ds->active() && source_->enabled();
}

bool FieldLink::editing() const
{
    DataSet* ds = dataSet();
    return ds && ds->editing();
}

bool FieldLink::canModify() const
{
    Field* f = field();
    return f && f->type() != data::FieldType::AutoInc && ui::canModify(dataSet());
}

// canModify() has already found a field, which needs a source, so source_ is not null here.
bool FieldLink::canEditNow() const { return canModify() && (editing() || source_->autoEdit()); }

bool FieldLink::edit()
{
    if (editing()) return true;
    if (!canEditNow()) return false;
    // The control keeps what the user typed while the set enters edit mode.
    const bool wasWriting = writing_;
    writing_ = true;
    bool ok = true;
    try {
        dataSet()->edit();
    } catch (...) {
        ok = false;
        Application::showException(std::current_exception());
    }
    writing_ = wasWriting;
    // The set may decline without an error, so its real state is asked as well.
    return ok && editing();
}

// The flag is up while the field changes, so the signals that follow do not reload the control.
// Afterwards the control is reloaded if the write failed, to show the field's real value again, or
// if the change came as a command. Errors are shown here and the caller gets only false.
bool FieldLink::write(const std::function<void(Field&)>& w, From from)
{
    bool ok = false;
    writing_ = true;
    try {
        if (edit()) {
            if (Field* f = field()) {
                w(*f);
                ok = true;
            }
        }
    } catch (...) {
        Application::showException(std::current_exception());
    }
    writing_ = false;
    if ((!ok || from == From::Command) && onDataChanged) onDataChanged();
    return ok;
}

void FieldLink::commit()
{
    if (onCommit) guarded(onCommit);
}

void FieldLink::valueChanged()
{
    if (onValueChanged) onValueChanged();
}

void FieldLink::recordChanged()
{
    if (!writing_) {
        if (onStateChanged) onStateChanged();
        if (onDataChanged) onDataChanged();
    }
    valueChanged();
}

void FieldLink::fieldChanged(int index)
{
    Field* f = field();
    // The source reports a change in any of its fields by index; those of other fields are
    // dropped.
    if (!f || f->index() != index) return;
    if (!writing_ && onDataChanged) onDataChanged();
    valueChanged();
}

void FieldLink::stateChanged()
{
    // Runs even during a write, unlike in recordChanged, because the write itself may be what put
    // the set into edit mode.
    if (onStateChanged) onStateChanged();
    if (!writing_ && onDataChanged) onDataChanged();
    valueChanged();
}

// --- exit rules -------------------------------------------------------------

namespace {

class ExitRules : public QObject {
public:
    static ExitRules& instance()
    {
        // Made at the first use and owned by the application object, which must therefore exist by
        // then.
        static ExitRules* rules = new ExitRules(qApp);
        return *rules;
    }

    void add(QWidget* control, std::function<void()> rule)
    {
        if (!rules_.contains(control)) {
            control->installEventFilter(this);
            connect(control, &QObject::destroyed, this, [this, control] { rules_.remove(control); });
            // Compared again when the focus leaves, so add rules only once the control is fully
            // constructed; earlier, a base class would be recorded here.
            rules_[control].type = control->metaObject();
        }
        rules_[control].rules.append(std::move(rule));
    }
    bool has(QObject* control) const { return rules_.contains(control); }

    void run(QWidget* control)
    {
        // What is still pending in the control belongs to the field first.
        if (FieldLink* link = FieldLink::of(control)) link->commit();
        // A rule that leaves the control itself (a box it shows) is not run
        // again from inside.
        if (running_.contains(control)) return;
        running_.insert(control);
        // Clears the mark on every way out, including a rule that throws; otherwise the control's
        // rules would not run again.
        struct Done {
            QSet<QObject*>& set;
            QObject* c;
            ~Done() { set.remove(c); }
        } done{running_, control};
        // A copy, so a rule may add rules or destroy the control without disturbing the loop.
        const QList<std::function<void()>> rules = rules_.value(control).rules;
        for (const std::function<void()>& rule : rules) rule();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut || !rules_.contains(o)) return false;
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // A menu or another window takes the focus for a while: the user has
        // not left the control.
        if (why == Qt::PopupFocusReason || why == Qt::ActiveWindowFocusReason) return false;
        // A control being destroyed gives up its focus from the base class's
        // destructor: neither it nor the window its rules serve is whole then.
        if (o->metaObject() != rules_.value(o).type) return false;
        guarded([&] { run(static_cast<QWidget*>(o)); });
        return false;
    }

private:
    using QObject::QObject;
    struct Rules {
        const QMetaObject* type = nullptr;  // the control's class when its rules were added
        QList<std::function<void()>> rules;
    };
    QHash<QObject*, Rules> rules_;
    QSet<QObject*> running_;
};

}  // namespace

void addExitRule(QWidget* control, std::function<void()> rule)
{
    if (control && rule) ExitRules::instance().add(control, std::move(rule));
}

void runExit(QWidget* control)
{
    if (control) ExitRules::instance().run(control);
}

// For actions that do not move the focus themselves. The nearest control with rules, from the
// focused one up to its window, has them run once; with none, only the pending value is committed.
// Errors from the rules reach the caller here, while on a focus change they are guarded.
void leaveFocused()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    ExitRules& rules = ExitRules::instance();
    for (QWidget* w = focused; w; w = w->parentWidget()) {
        if (rules.has(w)) {
            rules.run(w);
            return;
        }
        if (w->isWindow()) break;
    }
    if (FieldLink* l = FieldLink::of(focused)) l->commit();
}

// Refuses, with false and no row visited, a set that is closed, being edited or already has its
// controls disabled. The scroll handlers are taken off for the walk, and an error from a row is
// passed on after everything is put back.
bool forEachRowQuietly(DataSet& ds, const std::function<void()>& row)
{
    if (!ds.active() || ds.editing() || ds.controlsDisabled()) return false;
    const data::Bookmark mark = ds.bookmark();
    const bool wasBof = ds.bof(), wasEof = ds.eof();
    DataSet::Handler before = std::exchange(ds.beforeScroll, {});
    DataSet::Handler after = std::exchange(ds.afterScroll, {});
    ds.disableControls();
    auto restore = [&] {
        try {
            if (wasBof && wasEof) {
                // an empty set: nothing to go back to
            } else if (wasBof) {
                // Uses first() instead of the bookmark so that bof() is true again as before.
                ds.first();
            } else if (mark.valid() && ds.bookmarkValid(mark)) {
                ds.gotoBookmark(mark);
            }
            // A cursor that stood past the last row is brought to its bookmark and then moved one
            // step on, so eof() holds again.
            if (wasEof && !ds.eof()) ds.next();
        } catch (...) {
        }
        // Put back only after the cursor has returned, so the return itself calls neither handler.
        // An error on the way back is swallowed above, so this part is still reached.
        ds.beforeScroll = std::move(before);
        ds.afterScroll = std::move(after);
        ds.enableControls();
    };
    try {
        for (ds.first(); !ds.eof(); ds.next()) row();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return true;
}

}  // namespace vel::ui
