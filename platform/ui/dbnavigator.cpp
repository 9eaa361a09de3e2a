/*
 * Builds a row of tool buttons that move through a data set and change its rows, and keeps each
 * one enabled only while its action applies. Signals of the data source and changes to the
 * widget's own enabled state lead to updateButtons(), which works every state out afresh from the
 * data set. A press goes through click(), which has the focused control left first, then runs the
 * hook before, act() and the hook after. The constructor fills buttons_ once, and the other
 * methods index it by the button's enum value.
 */
#include "dbnavigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

#include "application.h"
#include "fieldlink.h"
#include "icons.h"
#include "msgbox.h"
#include "platform/data/dataset.h"

namespace vel::ui {

namespace {
Icon iconOf(NavButton b)
{
    switch (b) {
    case NavButton::First: return Icon::First;
    case NavButton::Prior: return Icon::Prior;
    case NavButton::Next: return Icon::Next;
    case NavButton::Last: return Icon::Last;
    case NavButton::Insert: return Icon::Insert;
    case NavButton::Delete: return Icon::Delete;
    case NavButton::Edit: return Icon::Edit;
    case NavButton::Post: return Icon::Post;
    case NavButton::Cancel: return Icon::Cancel;
    case NavButton::Refresh: return Icon::Refresh;
    }
    // Reached only by a value outside the enum, since each case returns.
    return Icon::Refresh;
}

const char* buttonName(NavButton b)
{
    switch (b) {
    case NavButton::First: return "nbFirst";
    case NavButton::Prior: return "nbPrior";
    case NavButton::Next: return "nbNext";
    case NavButton::Last: return "nbLast";
    case NavButton::Insert: return "nbInsert";
    case NavButton::Delete: return "nbDelete";
    case NavButton::Edit: return "nbEdit";
    case NavButton::Post: return "nbPost";
    case NavButton::Cancel: return "nbCancel";
    case NavButton::Refresh: return "nbRefresh";
    }
    return "";
}
}  // namespace

// The order must stay that of the enum: the constructor appends the buttons in this order and they
// are looked up as buttons_[int(b)]. Post, for one, is 7 in both.
QList<NavButton> DBNavigator::allButtons()
{
    return {NavButton::First, NavButton::Prior, NavButton::Next,   NavButton::Last,   NavButton::Insert,
            NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel, NavButton::Refresh};
}

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    for (NavButton b : allButtons()) {
        auto* t = new QToolButton(this);
        t->setObjectName(QString::fromLatin1(buttonName(b)));
        t->setIcon(icon(iconOf(b)));
        t->setIconSize(QSize(16, 16));
        t->setFixedSize(25, 25);
        // A click must not take the focus, or leaveFocused() in click() would no longer find the
        // control the user was typing in.
        t->setFocusPolicy(Qt::NoFocus);
        t->setAutoRaise(false);
        connect(t, &QToolButton::clicked, this, [this, b] { click(b); });
        h->addWidget(t);
        buttons_ << t;
    }
    // Refresh starts hidden; a form that wants it has to list it.
    setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                       NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    updateButtons();
}

void DBNavigator::setDataSource(data::DataSource* ds)
{
    // Without this the former source would go on triggering updates here.
    if (source_) disconnect(source_, nullptr, this, nullptr);
    source_ = ds;
    if (source_) {
        connect(source_, &data::DataSource::stateChanged, this, &DBNavigator::updateButtons);
        connect(source_, &data::DataSource::recordChanged, this, &DBNavigator::updateButtons);
        // Qt clears a QPointer before it emits destroyed, so source_ is already null in this
        // update and every button goes off.
        connect(source_, &QObject::destroyed, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::setVisibleButtons(const QList<NavButton>& visible)
{
    for (NavButton b : allButtons()) buttons_[int(b)]->setVisible(visible.contains(b));
}

QList<NavButton> DBNavigator::visibleButtons() const
{
    QList<NavButton> out;
    // isHidden() tells whether the button itself was hidden. isVisible() would be false for all of
    // them until the form is on screen.
    for (NavButton b : allButtons())
        if (!buttons_[int(b)]->isHidden()) out << b;
    return out;
}

void DBNavigator::setHints(const QStringList& hints)
{
    const QList<NavButton> visible = visibleButtons();
    // Hints go by position among the visible buttons, so the buttons must be chosen first. With
    // only First and Last shown, the second hint goes to Last. Surplus hints are dropped, and
    // buttons beyond the list keep their tooltip.
    for (int i = 0; i < visible.size() && i < hints.size(); ++i) setHint(visible[i], hints[i]);
}

void DBNavigator::setHint(NavButton b, const QString& hint) { buttons_[int(b)]->setToolTip(hint); }

QString DBNavigator::hint(NavButton b) const { return buttons_[int(b)]->toolTip(); }

bool DBNavigator::isButtonEnabled(NavButton b) const { return isEnabled() && buttons_[int(b)]->isEnabled(); }

bool DBNavigator::isButtonVisible(NavButton b) const { return !buttons_[int(b)]->isHidden(); }

QToolButton* DBNavigator::button(NavButton b) const { return buttons_[int(b)]; }

void DBNavigator::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) updateButtons();
}

void DBNavigator::updateButtons()
{
    data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    // The tests below all start from this one, which also keeps them from touching a null data
    // set.
    const bool active = ds && ds->active() && source_->enabled();
    const bool modifiable = active && canModify(ds);
    const bool editing = active && ds->editing();
    const bool up = active && !ds->bof();
    const bool down = active && !ds->eof();
    // A cursor at both ends at once is taken as a set without rows: Delete goes off, while Insert
    // depends on modifiable alone.
    const bool empty = active && ds->bof() && ds->eof();
    auto set = [&](NavButton b, bool on) { buttons_[int(b)]->setEnabled(on); };
    set(NavButton::First, up);
    set(NavButton::Prior, up);
    set(NavButton::Next, down);
    set(NavButton::Last, down);
    set(NavButton::Insert, modifiable);
    set(NavButton::Delete, modifiable && !empty);
    set(NavButton::Edit, modifiable && !editing);
    set(NavButton::Post, modifiable && editing);
    set(NavButton::Cancel, modifiable && editing);
    set(NavButton::Refresh, active && !editing);
}

void DBNavigator::click(NavButton b)
{
    // Needed for calls from code, which don't pass through the tool button's own check.
    if (!isButtonEnabled(b)) return;
    guarded([&] {
        // The button is pressed from the focused control, which the user
        // leaves by it: what was typed goes to the row and the control's
        // exit rule runs (a refusal there stops the button).
        leaveFocused();
        if (beforeAction) beforeAction(b);
        act(b);
        if (onClick) onClick(b);
    });
    updateButtons();
}

void DBNavigator::act(NavButton b)
{
    // Looked up again here because leaving the control or the hook may have changed the source
    // since the button was pressed.
    data::DataSet* ds = source_ ? source_->dataSet() : nullptr;
    if (!ds) return;
    switch (b) {
    case NavButton::First: ds->first(); break;
    case NavButton::Prior: ds->prior(); break;
    case NavButton::Next: ds->next(); break;
    case NavButton::Last: ds->last(); break;
    case NavButton::Insert: ds->insert(); break;
    case NavButton::Delete:
        if (confirmDelete_ && !MsgBox::okCancel(window(), {}, QStringLiteral("Ştergeţi înregistrarea?"))) return;
        ds->deleteRecord();
        break;
    case NavButton::Edit: ds->edit(); break;
    case NavButton::Post: ds->post(); break;
    case NavButton::Cancel: ds->cancel(); break;
    case NavButton::Refresh: ds->refresh(); break;
    }
}

}  // namespace vel::ui
