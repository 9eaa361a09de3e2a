/*
 * Builds menus, menu items and toolbars whose handlers run through guarded(). Whether a menu is
 * enabled is kept on its menuAction(), which setMenuEnabled() writes and MenuItem::reachable()
 * reads on its way up the enclosing menus. A ToolBar collects its actions in a group as they are
 * added and passes its own enabled state on to that group. Object names tie it together: an action
 * and its button share one, and button() searches by it.
 */
#include "menus.h"

#include <QActionEvent>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "application.h"

namespace vel::ui {

MenuItem::MenuItem(QMenu* menu, const QString& name, const QString& caption) : QAction(caption, menu), menu_(menu)
{
    setObjectName(name);
}

// Climbs from the item's menu through the parent menus: an item in submenu B of menu A needs
// itself, B and A enabled and visible. The cast gives null at the menu bar, which ends the climb.
bool MenuItem::reachable() const
{
    if (!isEnabled() || !isVisible()) return false;
    for (QMenu* m = menu_; m; m = qobject_cast<QMenu*>(m->parentWidget()))
        if (!m->menuAction()->isEnabled() || !m->menuAction()->isVisible()) return false;
    return true;
}

// Returning true marks the shortcut as handled without QAction::event(), which would emit
// triggered().
bool MenuItem::event(QEvent* e)
{
    // A shortcut of an item inside a disabled menu does nothing, as the item
    // cannot be clicked either.
    if (e->type() == QEvent::Shortcut && !reachable()) return true;
    return QAction::event(e);
}

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(name);
    // The action carries the name too, so a search by object name finds the menu as either object.
    m->menuAction()->setObjectName(name);
    return m;
}

QMenu* addSubMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}

MenuItem* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut,
                  std::function<void()> handler)
{
    auto* a = new MenuItem(menu, name, caption);
    a->setShortcut(shortcut);
    a->setShortcutContext(Qt::WindowShortcut);
    // An empty handler is not connected, as calling an empty std::function throws. With the item
    // as the receiver, the connection ends with it.
    if (handler) QObject::connect(a, &QAction::triggered, a, [h = std::move(handler)] { guarded(h); });
    menu->addAction(a);
    return a;
}

// Qt flips the check mark before it emits triggered(), so the handler already sees the new state.
MenuItem* addCheckItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler)
{
    MenuItem* a = addItem(menu, name, caption, {}, std::move(handler));
    a->setCheckable(true);
    return a;
}

// Leaves the enabled flags of the items themselves untouched; reachable() is what makes their
// shortcuts follow the menu.
void setMenuEnabled(QMenu* menu, bool on) { menu->menuAction()->setEnabled(on); }

bool isMenuEnabled(const QMenu* menu) { return menu->menuAction()->isEnabled(); }

// --- ToolBar ----------------------------------------------------------------

ToolBar::ToolBar(const QString& name, QWidget* parent) : QToolBar(parent), actions_(new QActionGroup(this))
{
    // The group only carries the toolbar's enabled state to its actions.
    actions_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    setObjectName(name);
    setWindowTitle(name);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QAction* ToolBar::addIconButton(const QString& name, const QIcon& icon, const QString& hint,
                                std::function<void()> handler, QSize size)
{
    // The hint doubles as the action's text, which the icon-only style does not show.
    auto* a = new QAction(icon, hint, this);
    a->setObjectName(name);
    a->setToolTip(hint);
    if (handler) connect(a, &QAction::triggered, a, [h = std::move(handler)] { guarded(h); });
    addAction(a);
    // The button exists only after addAction(), since QToolBar makes it while handling the
    // ActionAdded event.
    if (QWidget* w = widgetForAction(a)) {
        w->setObjectName(name);
        w->setFixedSize(size);
        // A click then leaves the focus in the control the user was working in.
        w->setFocusPolicy(Qt::NoFocus);
    }
    return a;
}

QAction* ToolBar::addTextButton(const QString& name, const QString& caption, const QString& hint,
                                std::function<void()> handler, QSize size, const QFont& font)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    a->setToolTip(hint);
    a->setFont(font);
    if (handler) connect(a, &QAction::triggered, a, [h = std::move(handler)] { guarded(h); });
    addAction(a);
    if (auto* b = qobject_cast<QToolButton*>(widgetForAction(a))) {
        b->setObjectName(name);
        // Overrides the icon-only style the constructor set for the whole bar.
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A font set on the widget itself also keeps LookStyle::polish() from putting the
        // application's font in its place.
        b->setFont(font);
        b->setFixedSize(size);
        b->setFocusPolicy(Qt::NoFocus);
    }
    return a;
}

QLabel* ToolBar::addStaticText(const QString& text)
{
    auto* l = new QLabel(text, this);
    // Keeps text that looks like markup from being rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    addWidget(l);
    return l;
}

void ToolBar::addDivider() { addSeparator(); }

// Follows additions and removals however they come about, so dividers and the actions made by
// addWidget() join the group as well. On removal only membership in this bar's own group is
// undone.
void ToolBar::actionEvent(QActionEvent* e)
{
    QToolBar::actionEvent(e);
    // An action another group already holds keeps that group.
    if (e->type() == QEvent::ActionAdded && !e->action()->actionGroup()) {
        actions_->addAction(e->action());
    } else if (e->type() == QEvent::ActionRemoved && e->action()->actionGroup() == actions_) {
        actions_->removeAction(e->action());
    }
}

void ToolBar::changeEvent(QEvent* e)
{
    QToolBar::changeEvent(e);
    // isEnabled() is the effective state, so disabling a parent widget counts too. Actions
    // disabled on their own stay so when the group is enabled again.
    if (e->type() == QEvent::EnabledChange) actions_->setEnabled(isEnabled());
}

// The first match in the bar's order wins where a name occurs twice.
QAction* ToolBar::button(const QString& name) const
{
    for (QAction* a : actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

// Null for an unknown name and also for an action shown by something other than a tool button,
// such as a label.
QToolButton* ToolBar::buttonWidget(const QString& name) const
{
    QAction* a = button(name);
    return a ? qobject_cast<QToolButton*>(widgetForAction(a)) : nullptr;
}

}  // namespace vel::ui
