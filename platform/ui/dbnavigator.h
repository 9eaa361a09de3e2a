#pragma once
// The navigator: buttons that move through a data source and change its rows.
// A form chooses which buttons show, their hints, and two hooks: one that runs
// before the navigator acts, which can cancel the action (abortSilently()) or
// do something else in its place and then cancel, and one that runs after.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/data/datasource.h"

class QHBoxLayout;
class QToolButton;

namespace vel::ui {

enum class NavButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

class DBNavigator : public QWidget {
    Q_OBJECT
public:
    explicit DBNavigator(QWidget* parent = nullptr);

    void setDataSource(data::DataSource* ds);
    data::DataSource* dataSource() const { return source_; }

    static QList<NavButton> allButtons();
    // The buttons shown, in the navigator's order.
    void setVisibleButtons(const QList<NavButton>& buttons);
    QList<NavButton> visibleButtons() const;
    // Hints of the visible buttons, in their order.
    void setHints(const QStringList& hints);
    void setHint(NavButton b, const QString& hint);
    QString hint(NavButton b) const;
    // Asks before deleting; off unless set (the forms ask themselves).
    void setConfirmDelete(bool on) { confirmDelete_ = on; }

    bool isButtonEnabled(NavButton b) const;
    bool isButtonVisible(NavButton b) const;
    QToolButton* button(NavButton b) const;

    // As if the user pressed the button; nothing when it is disabled.
    void click(NavButton b);

    std::function<void(NavButton)> beforeAction;
    std::function<void(NavButton)> onClick;

protected:
    void changeEvent(QEvent* e) override;

private:
    void updateButtons();
    void act(NavButton b);

    QPointer<data::DataSource> source_;
    QList<QToolButton*> buttons_;
    bool confirmDelete_ = false;
};

}  // namespace vel::ui
