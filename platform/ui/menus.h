#pragma once
// Menus with shortcuts and check items, and toolbars with icon and text
// buttons. Items and buttons carry the names the program refers to them by
// (QObject names), so that a window and its tests can find them.

#include <QAction>
#include <QKeySequence>
#include <QToolBar>
#include <functional>

class QActionGroup;
class QActionEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;

namespace vel::ui {

// A menu item. Its shortcut acts only while the item can also be reached
// with the mouse: the item and every menu above it enabled.
class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(QMenu* menu, const QString& name, const QString& caption);
    bool reachable() const;

protected:
    bool event(QEvent* e) override;

private:
    QMenu* menu_;
};

QMenu* addMenu(QMenuBar* bar, const QString& name, const QString& caption);
QMenu* addSubMenu(QMenu* parent, const QString& name, const QString& caption);
// A menu item with its handler; the handler runs guarded (what it throws is
// shown in the exception box).
MenuItem* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {},
                  std::function<void()> handler = {});
MenuItem* addCheckItem(QMenu* menu, const QString& name, const QString& caption,
                       std::function<void()> handler = {});
void setMenuEnabled(QMenu* menu, bool on);
bool isMenuEnabled(const QMenu* menu);

// A flat toolbar that stays where the window put it. While it is disabled
// its buttons' actions are disabled too, so that neither a shortcut nor code
// triggering an action runs a command the toolbar refuses; enabled again,
// each action is back to what it was set to on its own.
class ToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit ToolBar(const QString& name, QWidget* parent = nullptr);

    // A button showing an icon, its hint as tooltip.
    QAction* addIconButton(const QString& name, const QIcon& icon, const QString& hint,
                           std::function<void()> handler, QSize size = QSize(30, 25));
    // A button showing its caption in the given font.
    QAction* addTextButton(const QString& name, const QString& caption, const QString& hint,
                           std::function<void()> handler, QSize size, const QFont& font);
    QLabel* addStaticText(const QString& text);
    void addDivider();

    QAction* button(const QString& name) const;
    QToolButton* buttonWidget(const QString& name) const;

protected:
    void actionEvent(QActionEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QActionGroup* actions_;
};

}  // namespace vel::ui
