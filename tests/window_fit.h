#pragma once
// What a user sees of a window laid out at its size: every control shown
// whole, at least its own minimum size and inside what holds it. Only the
// content of a scroll area may be larger than the area (it is reached by
// scrolling); a tab page that scrolls is one.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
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

// The lists of a few columns (classes, students) that do not show what they
// hold whole: a list of three columns or fewer is read without scrolling
// sideways, and each title and each text of the rows in view fits its own
// column, measured as the list draws it (its font, the style's margins, the
// grid line). A column wide enough in sum with the others may still cut the
// last digit of a CNP. `mostColumns`: the lists of more columns whose cells
// are looked at too (a wide list scrolls sideways, but still shows each of
// its values whole).
inline QStringList cutLists(QWidget* window, int mostColumns = 3)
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
        if (shown == 0 || shown > mostColumns) continue;
        if (shown <= 3 && width > t->viewport()->width() + 2)
            out << QStringLiteral("%1: columns %2 wide in a list %3 wide").arg(t->objectName()).arg(width).arg(t->viewport()->width());
        const QAbstractItemModel* m = t->model();
        const int first = t->rowAt(0);
        int last = t->rowAt(t->viewport()->height() - 1);
        if (last < 0) last = m->rowCount() - 1;
        const int line = t->showGrid() ? 1 : 0;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const int room = h->sectionSize(c);
            const QString title = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (h->isVisibleTo(window) && h->sectionSizeHint(c) > room)
                out << QStringLiteral("%1: the title \"%2\" needs %3 in its column %4 wide")
                           .arg(t->objectName(), title)
                           .arg(h->sectionSizeHint(c))
                           .arg(room);
            for (int r = first; r >= 0 && r <= last; ++r) {
                if (t->isRowHidden(r) || t->columnSpan(r, c) > 1) continue;
                const QModelIndex at = m->index(r, c);
                const QString text = at.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                const int need = t->sizeHintForIndex(at).width() + line;
                if (need > room)
                    out << QStringLiteral("%1: \"%2\" needs %3 in the column \"%4\" %5 wide")
                               .arg(t->objectName(), text)
                               .arg(need)
                               .arg(title)
                               .arg(room);
            }
        }
    }
    return out;
}

// The captions and button texts of `window` shown clipped: a label's line,
// a button's or a check box's text wider than the room the control has in
// its font (a fixed or maximum size can hold a control below what its text
// needs, where the minimum-size check does not look).
inline QStringList clippedTexts(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || partOfACompound(w, window) || w->isWindow()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
                continue;
            const QFontMetrics fm(l->font());
            int need = 0;
            for (const QString& line : l->text().split(QLatin1Char('\n')))
                need = qMax(need, fm.horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
            const int room = l->contentsRect().width() - 2 * l->margin() - (l->indent() > 0 ? l->indent() : 0);
            if (need > room + 1)
                out << QStringLiteral("text cut (%1 of %2): ").arg(room).arg(need) + describe(l);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            // A push button's own least width (80 in some styles) is no
            // room its text needs: its text, its icon and a frame are.
            const QString text = QString(b->text()).remove(QLatin1Char('&'));
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            const int need = qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)
                                 ? b->fontMetrics().horizontalAdvance(text) + icon + 4
                                 : b->sizeHint().width();
            if (need > b->width() + 2)
                out << QStringLiteral("text cut (%1 of %2): ").arg(b->width()).arg(need) + describe(b);
        }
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

// The controls of `window` that lie over one another: two shown children of
// one parent whose places meet (three groups put on one spot and all shown).
// Only the parts of a compound control and the windows of a work area may.
inline QStringList overlappingControls(QWidget* window)
{
    QStringList out;
    const int slack = 2;
    QList<QWidget*> parents{window};
    parents += window->findChildren<QWidget*>();
    for (QWidget* parent : parents) {
        if (parent != window && (!parent->isVisibleTo(window) || parent->isWindow() || partOfACompound(parent, window)))
            continue;
        if (qobject_cast<QAbstractScrollArea*>(parent) || qobject_cast<QAbstractItemView*>(parent) ||
            qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QTabBar*>(parent) ||
            qobject_cast<QStackedWidget*>(parent))
            continue;
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow() && k->isVisibleTo(window)) kids << k;
        for (int i = 0; i < kids.size(); ++i)
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect a = kids[i]->geometry().adjusted(slack, slack, -slack, -slack);
                const QRect b = kids[j]->geometry().adjusted(slack, slack, -slack, -slack);
                if (a.isValid() && b.isValid() && a.intersects(b))
                    out << QStringLiteral("over one another: ") + describe(kids[i]) + QStringLiteral(" and ") + describe(kids[j]);
            }
    }
    return out;
}

// The boxes of `window` that show their text cut: an edit's text (a date
// "17.12.2026", a spin box's number) or a list box's current item wider than
// the room the box draws it in.
inline QStringList cutBoxTexts(QWidget* window)
{
    QStringList out;
    for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(window) || e->isWindow() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) continue;
        // An edit of a spin box or of a typed list is the box's own text.
        const QWidget* p = e->parentWidget();
        const bool own = p && (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p));
        if (own ? partOfACompound(p, window) : partOfACompound(e, window)) continue;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->rect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        const int room = r.width() - 2 * 2;  // the edit's own margin on each side
        const int need = e->fontMetrics().horizontalAdvance(e->text());
        if (need > room + 1)
            out << QStringLiteral("text \"%1\" cut (%2 of %3): ").arg(e->text()).arg(room).arg(need) +
                       describe(own ? p : static_cast<const QWidget*>(e));
    }
    for (QComboBox* c : window->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(window) || c->isEditable() || c->currentText().isEmpty() || partOfACompound(c, window)) continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.subControls = QStyle::SC_All;
        opt.currentText = c->currentText();
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const int room = r.width() - 2;
        const int need = c->fontMetrics().horizontalAdvance(c->currentText());
        if (need > room + 1)
            out << QStringLiteral("text \"%1\" cut (%2 of %3): ").arg(c->currentText()).arg(room).arg(need) + describe(c);
    }
    return out;
}

// Every fault of `window` above, with every tab of every page control in
// front in turn, and the sub-tabs of a tab within it: a control cut on a
// tab the window does not open on is cut all the same. `settle` lets the
// layouts follow each change of tab.
inline QStringList faultsOnEveryTab(QWidget* window, const QStringList& tallPages, const std::function<void()>& settle)
{
    auto all = [&] {
        return scrollingAreas(window, tallPages) + cutControls(window) + cutLists(window) + overlappingControls(window) +
               cutBoxTexts(window);
    };
    QStringList faults = all();
    std::function<void(QTabWidget*)> visit = [&](QTabWidget* t) {
        const int was = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            t->setCurrentIndex(i);
            settle();
            for (const QString& fault : all())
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
