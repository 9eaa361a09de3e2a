#pragma once
// What a user sees of a window laid out at its size: every control shown
// whole, at least its own minimum size and inside what holds it. Only the
// content of a scroll area may be larger than the area (it is reached by
// scrolling); a tab page that scrolls is one.

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <functional>

#include "platform/ui/controls.h"

namespace vel::test {

// Inside a control that lays out its own parts (a list's cells, a combo
// box's button, a tab bar's tabs): not a control of the window.
inline bool partOfACompound(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p))
            return true;
    return false;
}

inline QString describe(const QWidget* w)
{
    QString name = w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w); l && name.isEmpty()) name = l->text().left(30);
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && name.isEmpty()) name = b->text().left(30);
    const QWidget* p = w->parentWidget();
    return QStringLiteral("%1 (%2) at %3,%4 %5x%6 in %7 %8x%9")
        .arg(name, QString::fromLatin1(w->metaObject()->className()))
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height())
        .arg(p ? p->objectName() : QString())
        .arg(p ? p->width() : 0)
        .arg(p ? p->height() : 0);
}

// The scroll area whose content `w` is, if it is one.
inline const QScrollArea* scrolledBy(const QWidget* w)
{
    const QWidget* viewport = w->parentWidget();
    auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == w ? area : nullptr;
}

// The controls of `window` shown cut: outside their parent, or smaller than
// the least they need (their minimum size, else the toolkit's minimum size
// hint, for a control that does not let itself be squeezed).
inline QStringList cutControls(QWidget* window)
{
    QStringList out;
    const int slack = 2;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || partOfACompound(w, window) || w->isWindow()) continue;
        QWidget* parent = w->parentWidget();
        if (!parent) continue;
        if (scrolledBy(w)) continue;  // scrolls within its area
        if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->count() > 0) {
            // A tab past the bar's end is reached only by its arrows.
            auto* rows = qobject_cast<ui::WrappingTabBar*>(bar);
            for (int i = 0; i < bar->count(); ++i) {
                const QRect r = rows ? rows->shownTabRect(i) : bar->tabRect(i);
                if (!bar->rect().adjusted(-slack, -slack, slack, slack).contains(r))
                    out << QStringLiteral("tab %1 cut in a bar %2x%3: ")
                               .arg(bar->tabText(i))
                               .arg(bar->width())
                               .arg(bar->height()) +
                               describe(bar->parentWidget());
            }
        }
        const QRect inner = parent->rect().adjusted(-slack, -slack, slack, slack);
        if (!inner.contains(w->geometry())) {
            out << QStringLiteral("outside: ") + describe(w);
            continue;
        }
        QSize least = w->minimumSize();
        const QSize hint = w->minimumSizeHint();
        const QSizePolicy sp = w->sizePolicy();
        if (hint.isValid()) {
            if (!(sp.horizontalPolicy() & QSizePolicy::IgnoreFlag) && w->minimumWidth() == 0)
                least.setWidth(qMax(least.width(), hint.width()));
            if (!(sp.verticalPolicy() & QSizePolicy::IgnoreFlag) && w->minimumHeight() == 0)
                least.setHeight(qMax(least.height(), hint.height()));
        }
        least = least.boundedTo(w->maximumSize());  // a maximum is the design's own
        if (w->width() + slack < least.width() || w->height() + slack < least.height())
            out << QStringLiteral("squeezed below %1x%2: ").arg(least.width()).arg(least.height()) + describe(w);
    }
    return out;
}

// The lists of a few columns (classes, students) whose columns do not all
// show across the list's width: a list of three columns or fewer is read
// whole, without scrolling sideways.
inline QStringList cutLists(QWidget* window)
{
    QStringList out;
    for (QTableView* t : window->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(window) || !t->model()) continue;
        QHeaderView* h = t->horizontalHeader();
        int shown = 0, width = 0;
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c)) {
                ++shown;
                width += h->sectionSize(c);
            }
        if (shown == 0 || shown > 3) continue;
        if (width > t->viewport()->width() + 2)
            out << QStringLiteral("%1: columns %2 wide in a list %3 wide").arg(t->objectName()).arg(width).arg(t->viewport()->width());
    }
    return out;
}

// The scroll areas of `window` (the window's own frame included) that show a
// scroll bar, except those `allowed` names (by object name or the caption of
// the tab page they are).
inline QStringList scrollingAreas(QWidget* window, const QStringList& allowed = {})
{
    QStringList out;
    QList<QScrollArea*> areas = window->findChildren<QScrollArea*>();
    for (QWidget* p = window->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p)) areas << a;
    for (QScrollArea* a : areas) {
        if (!a->isVisible() && !a->isVisibleTo(window)) continue;
        const bool h = a->horizontalScrollBar()->isVisibleTo(a);
        const bool v = a->verticalScrollBar()->isVisibleTo(a);
        if (!h && !v) continue;
        QString name = a->objectName();
        if (const auto* tabs = a->parentWidget() ? qobject_cast<const QTabWidget*>(a->parentWidget()->parentWidget())
                                                 : nullptr) {
            const int i = tabs->indexOf(a);
            if (i >= 0) name = tabs->tabText(i).remove(QLatin1Char('&'));
        }
        if (allowed.contains(name) && !h) continue;  // designed taller than its tab: it scrolls down only
        out << QStringLiteral("%1 scrolls%2%3 (%4x%5, content %6x%7)")
                   .arg(name, h ? QStringLiteral(" sideways") : QString(), v ? QStringLiteral(" down") : QString())
                   .arg(a->viewport()->width())
                   .arg(a->viewport()->height())
                   .arg(a->widget() ? a->widget()->width() : 0)
                   .arg(a->widget() ? a->widget()->height() : 0);
    }
    return out;
}

// Every fault of `window` above, with every tab of every page control in
// front in turn, and the sub-tabs of a tab within it: a control cut on a
// tab the window does not open on is cut all the same. `settle` lets the
// layouts follow each change of tab.
inline QStringList faultsOnEveryTab(QWidget* window, const QStringList& tallPages, const std::function<void()>& settle)
{
    QStringList faults = scrollingAreas(window, tallPages) + cutControls(window) + cutLists(window);
    std::function<void(QTabWidget*)> visit = [&](QTabWidget* t) {
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            settle();
            for (const QString& fault : scrollingAreas(window, tallPages) + cutControls(window))
                if (!faults.contains(fault)) faults << t->tabText(i) + QStringLiteral(": ") + fault;
            for (QTabWidget* inner : t->widget(i)->findChildren<QTabWidget*>())
                if (inner->isVisibleTo(window)) visit(inner);
        }
        t->setCurrentIndex(was);
        settle();
    };
    for (QTabWidget* t : window->findChildren<QTabWidget*>()) {
        bool nested = false;
        for (QWidget* p = t->parentWidget(); p && p != window; p = p->parentWidget())
            nested = nested || qobject_cast<QTabWidget*>(p);
        if (!nested && t->isVisibleTo(window)) visit(t);
    }
    return faults;
}

}  // namespace vel::test
