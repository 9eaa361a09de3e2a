/*
 * Widgets that add to Qt's own: a button that wraps its caption, a page control with tabs in
 * several rows, an up-down pair, a captioned panel, a progress bar that steps and a status bar of
 * panels. The tab bar keeps no geometry: size, painting and mouse presses all work from places(),
 * which lays the tabs out afresh from the holder's width and the current tab. PageControl finds
 * its pages by caption and runs their show and hide hooks as the front page changes. Hooks and
 * click handlers run through guarded(), so what they throw ends in the exception box.
 */
#include "controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "application.h"
#include "icons.h"

namespace vel::ui {

WrappingButton::WrappingButton(const QString& caption, int width, QWidget* parent)
    : QPushButton(caption, parent), width_(width)
{
}

void WrappingButton::setWrapWidth(int width)
{
    width_ = width;
    // The size hint depends on the wrap width, so the layout has to ask for it again.
    updateGeometry();
}

// The caption's lines within `width`, less the button's frame.
QRect WrappingButton::textRect(int width) const
{
    QStyleOptionButton o;
    initStyleOption(&o);
    // The style's margin counts on both sides, with 4 pixels more: a margin of 6 makes 16, so a
    // width of 100 leaves 84 for the text. The floor of 10 below keeps the wrapping width positive
    // on a very narrow button, and the 10000 leaves the height free.
    const int frame = style()->pixelMetric(QStyle::PM_ButtonMargin, &o, this) * 2 + 4;
    return fontMetrics().boundingRect(QRect(0, 0, qMax(width - frame, 10), 10000),
                                      Qt::AlignCenter | Qt::TextWordWrap, text());
}

QSize WrappingButton::sizeHint() const
{
    const QSize one = QPushButton::sizeHint();
    // A caption that fits on one line keeps the ordinary button size; only a longer one is
    // measured in lines. The wrapped size is never lower than a one-line button.
    if (one.width() <= width_) return one;
    QStyleOptionButton o;
    initStyleOption(&o);
    const QRect r = textRect(width_);
    return style()->sizeFromContents(QStyle::CT_PushButton, &o, r.size(), this).expandedTo(QSize(0, one.height()));
}

// The minimum equals the hint, so a layout does not squeeze the button below the room its lines
// were measured for.
QSize WrappingButton::minimumSizeHint() const { return sizeHint(); }

void WrappingButton::paintEvent(QPaintEvent* e)
{
    // The test uses the real width, not the wrap width: a button the layout has made wide enough
    // is painted as an ordinary one-line button.
    if (QPushButton::sizeHint().width() <= width()) {
        QPushButton::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // With the text cleared the style draws only the button itself; otherwise the one-line caption
    // would show beneath the wrapped one.
    o.text.clear();
    p.drawControl(QStyle::CE_PushButton, o);
    // The caption moves with the button while it is pressed, by the distance the style gives.
    const int shift = isDown() ? style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &o, this) : 0;
    p.drawItemText(rect().adjusted(4, shift, -4, shift), Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                   text(), QPalette::ButtonText);
}

namespace {
// Drops the mnemonic marks, so that "&Date" and "Date" count as the same caption.
QString plainCaption(QString c) { return c.remove(QLatin1Char('&')); }
}  // namespace

// --- WrappingTabBar ---------------------------------------------------------

WrappingTabBar::WrappingTabBar(QWidget* parent) : QTabBar(parent)
{
    // Rows take the place of scrolling and shortening, and tabs that do not expand keep the hinted
    // widths that places() reckons with.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
}

int WrappingTabBar::width_() const
{
    // The page control's width decides the rows: the bar is given the size
    // it asks for, so its own width follows the rows, not the other way.
    const QWidget* holder = parentWidget();
    return holder ? holder->width() : width();
}

QList<QRect> WrappingTabBar::places(int width) const
{
    // Rows filled in order; the row of the current tab goes next to the
    // page, as on a multi-line page control, so that no row stands between
    // the current tab and its page.
    QList<QList<int>> rows;
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = tabSizeHint(i).width();
        // With a width of 300 and tabs of 120, two tabs reach 240 and the third would reach 360,
        // so it opens a new row. A tab wider than the whole width is still placed, and runs past
        // the edge.
        if (rows.isEmpty() || (x > 0 && x + w > width)) {
            rows.append(QList<int>());
            x = 0;
        }
        rows.last() << i;
        x += w;
    }
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].contains(currentIndex())) {
            // Rows 0-1, 2-3 and 4 with tab 0 current become 2-3, 4, 0-1 from top to bottom. The
            // loop must stop here, since the list has just been reordered; with no current tab the
            // order stays as filled.
            rows.append(rows.takeAt(r));
            break;
        }
    QList<QRect> out(count());
    int y = 0;
    for (const QList<int>& row : rows) {
        int left = 0, height = 0;
        for (int i : row) {
            const QSize s = tabSizeHint(i);
            // The result is indexed by tab number, not by place on screen, so callers can use it
            // with tabText() and the like whatever the order of the rows.
            out[i] = QRect(QPoint(left, y), s);
            left += s.width();
            height = qMax(height, s.height());
        }
        y += height;
    }
    return out;
}

// Gives the place where the tab is really drawn, and an empty rectangle for an index out of range.
QRect WrappingTabBar::shownTabRect(int i) const
{
    const QList<QRect> p = places(width_());
    return i >= 0 && i < p.size() ? p[i] : QRect();
}

int WrappingTabBar::rowCount() const
{
    // Tabs of one row share the same top, so the different tops are the rows.
    QList<int> tops;
    for (const QRect& r : places(width_()))
        if (!tops.contains(r.y())) tops << r.y();
    return int(tops.size());
}

QSize WrappingTabBar::sizeHint() const
{
    const QList<QRect> p = places(width_());
    int w = 0, h = 0;
    for (const QRect& r : p) {
        // QRect::right() is the last pixel inside, so a tab at 120 with width 80 gives 199 and
        // needs a width of 200.
        w = qMax(w, r.right() + 1);
        h = qMax(h, r.bottom() + 1);
    }
    return QSize(w, h);
}

QSize WrappingTabBar::minimumSizeHint() const
{
    // The bar may shrink to its widest tab, which lets the page control grow narrower and the tabs
    // wrap into more rows.
    int widest = 0;
    for (int i = 0; i < count(); ++i) widest = qMax(widest, tabSizeHint(i).width());
    return QSize(widest, sizeHint().height());
}

void WrappingTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    const QList<QRect> rects = places(width_());
    // The current tab last, over its neighbours' edges.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < count(); ++i) {
            // The first pass skips the current tab and the second skips all the others.
            if ((i == currentIndex()) != (pass == 1)) continue;
            QStyleOptionTab o;
            initStyleOption(&o, i);
            o.rect = rects[i];
            // Every tab is drawn as a middle one, because the first and last of the bar need not
            // stand at the ends of a row.
            o.position = QStyleOptionTab::Middle;
            // The caption drawn here: the toolkit's label is cut to the
            // tab's one-row place, which may lie past the bar's end.
            o.text.clear();
            p.drawControl(QStyle::CE_TabBarTab, o);
            p.drawItemText(o.rect, Qt::AlignCenter | Qt::TextShowMnemonic, o.palette, isTabEnabled(i), tabText(i),
                           QPalette::WindowText);
        }
}

void WrappingTabBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    // The hit test uses the drawn places, not the toolkit's single row. They are taken before the
    // switch, which may move the rows, and the search ends at the tab found. A press on a disabled
    // tab is taken but changes nothing.
    const QList<QRect> rects = places(width_());
    for (int i = 0; i < rects.size(); ++i)
        if (rects[i].contains(e->position().toPoint()) && isTabEnabled(i)) {
            setCurrentIndex(i);
            break;
        }
    e->accept();
}

// Moves and releases stop here, since the base class would judge them by its one-row places.
void WrappingTabBar::mouseMoveEvent(QMouseEvent* e) { e->accept(); }
void WrappingTabBar::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }
// The wheel does not switch tabs; the ignored event goes on to the parent.
void WrappingTabBar::wheelEvent(QWheelEvent* e) { e->ignore(); }

void WrappingTabBar::tabLayoutChange()
{
    // A changed caption or number of tabs can change the number of rows, so the holder must ask
    // for the size again.
    updateGeometry();
    update();
}

// --- PageControl ------------------------------------------------------------

PageControl::PageControl(QWidget* parent) : QTabWidget(parent)
{
    // The bar has to be in place before the first tab is added. As its parent, this control also
    // gives the width at which the rows wrap.
    setTabBar(new WrappingTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, &PageControl::pageChanged);
}

QWidget* PageControl::pageAt(int i) const
{
    QWidget* w = widget(i);
    auto* scroll = qobject_cast<QScrollArea*>(w);
    // Only a scroll area marked by addScrollingPage() is looked through; a page that is itself a
    // scroll area is returned as it is. An index out of range gives null.
    return scroll && scroll->property("vel_page_scroll").toBool() ? scroll->widget() : w;
}

void PageControl::setPageHooks(QWidget* page, std::function<void()> onShow, std::function<void()> onHide)
{
    // Setting hooks again replaces both, and either may be empty. Nothing runs now, even when the
    // page is already in front; showActivePage() does that.
    hooks_[page] = {std::move(onShow), std::move(onHide)};
}

void PageControl::pageChanged(int index)
{
    QWidget* next = index >= 0 ? pageAt(index) : nullptr;
    // Only a change of page counts: the same page under another index runs no hook.
    if (next == front_) return;
    QWidget* left = front_;
    // The front page is recorded before the hooks run, so a hook that switches pages starts from
    // the new one. The page left is told first, and since guarded() catches what it throws, the
    // new page is still told.
    front_ = next;
    if (left)
        if (auto it = hooks_.constFind(left); it != hooks_.constEnd() && it->onHide) guarded(it->onHide);
    if (next)
        if (auto it = hooks_.constFind(next); it != hooks_.constEnd() && it->onShow) guarded(it->onShow);
}

void PageControl::showActivePage()
{
    // Qt makes the first tab current as it is added, often before its hooks are set, so this runs
    // the show hook even when the page has not changed. No hide hook runs.
    front_ = currentIndex() >= 0 ? pageAt(currentIndex()) : nullptr;
    if (front_)
        if (auto it = hooks_.constFind(front_.data()); it != hooks_.constEnd() && it->onShow) guarded(it->onShow);
}

void PageControl::setTabsAsButtons(bool on)
{
    setDocumentMode(on);
    // setDocumentMode() also sets these two properties of the tab bar, so they have to be set
    // after it.
    tabBar()->setExpanding(false);
    tabBar()->setDrawBase(!on);
    setStyleSheet(on ? QStringLiteral("QTabBar::tab { border: 1px solid palette(mid); border-radius: 3px; "
                                      "padding: 3px 10px; margin: 2px; background: palette(button); }"
                                      "QTabBar::tab:selected { background: palette(midlight); "
                                      "border: 1px solid palette(dark); }")
                     : QString());
}

int PageControl::addPage(QWidget* page, const QString& caption) { return addTab(page, caption); }

int PageControl::addScrollingPage(QWidget* page, const QString& caption)
{
    auto* scroll = new QScrollArea(this);
    // This mark lets pageAt() return the page itself, so hooks and enabling by caption reach it
    // and not the frame.
    scroll->setProperty("vel_page_scroll", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page fills the frame and scrolls only when its minimum size is larger. The scroll area
    // owns the page from setWidget() on.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return addTab(scroll, caption);
}

int PageControl::pageIndex(const QString& caption) const
{
    // Both captions are compared without their marks; of two equal ones the first tab wins.
    const QString want = plainCaption(caption);
    for (int i = 0; i < count(); ++i)
        if (plainCaption(tabText(i)) == want) return i;
    return -1;
}

QWidget* PageControl::page(const QString& caption) const
{
    const int i = pageIndex(caption);
    return i < 0 ? nullptr : pageAt(i);
}

void PageControl::setPageEnabled(const QString& caption, bool on)
{
    // The tab itself stays selectable: a locked page shows its data greyed,
    // and what a tab holds can be looked at without entering an edit. The
    // scrolling frame stays live, so a tall locked page still scrolls.
    const int i = pageIndex(caption);
    // An unknown caption changes nothing.
    if (i >= 0) pageAt(i)->setEnabled(on);
}

bool PageControl::isPageEnabled(const QString& caption) const
{
    const int i = pageIndex(caption);
    // Asks only up to this control: a page that was not locked still counts as enabled while the
    // whole control is disabled.
    return i >= 0 && pageAt(i)->isEnabledTo(const_cast<PageControl*>(this));
}

void PageControl::setActivePage(const QString& caption)
{
    const int i = pageIndex(caption);
    if (i >= 0) setCurrentIndex(i);
}

QString PageControl::activePageCaption() const
{
    return currentIndex() < 0 ? QString() : plainCaption(tabText(currentIndex()));
}

// --- UpDown -----------------------------------------------------------------

UpDown::UpDown(QWidget* parent) : QWidget(parent)
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setIcon(icon(Icon::Up));
    down_->setIcon(icon(Icon::Down));
    for (QToolButton* b : {up_, down_}) {
        // Holding a button down repeats its click, and without a focus policy the focus stays in
        // the edit beside it.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(17, 11);
        b->setIconSize(QSize(12, 9));
        v->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { click(Button::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { click(Button::Down); });
    setFixedWidth(17);
}

void UpDown::setRange(int min, int max)
{
    min_ = min;
    // A maximum below the minimum is raised to it, so 5 and 2 give the range 5 to 5; std::clamp
    // needs the bounds in order. The position is then fitted to the new range, which may emit
    // positionChanged.
    max_ = std::max(min, max);
    setPosition(position_);
}

void UpDown::setPosition(int pos)
{
    const int p = std::clamp(pos, min_, max_);
    const bool changed = p != position_;
    // The position is stored before the edit and the listeners learn of it, so they read the new
    // value. The edit is rewritten even when nothing changed, which replaces text typed into it.
    position_ = p;
    if (edit_) edit_->setText(QString::number(position_));
    if (changed) emit positionChanged(position_);
}

void UpDown::associate(QLineEdit* edit)
{
    // Null detaches the edit; a new one shows the position at once.
    edit_ = edit;
    if (edit_) edit_->setText(QString::number(position_));
}

void UpDown::click(Button b)
{
    // In a range of 0 to 10 with a step of 3, Up from 9 gives 12: with wrapping it becomes 0, the
    // opposite end and not a remainder, and without it setPosition() holds it at 10.
    int p = position_ + (b == Button::Up ? increment_ : -increment_);
    if (wrap_) {
        if (p > max_) p = min_;
        else if (p < min_) p = max_;
    }
    setPosition(p);
    // The click is reported after the move, also when the position was already at its limit and
    // stayed there.
    emit clicked(b);
    if (onClick) guarded([&] { onClick(b); });
}

// --- Panel ------------------------------------------------------------------

Panel::Panel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    caption_ = new QLabel(this);
    caption_->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(caption_);
    caption_->hide();
}

void Panel::setCaption(const QString& c)
{
    caption_->setText(c);
    // An empty caption hides its label, so it takes no room in the panel's layout.
    caption_->setVisible(!c.isEmpty());
}

QString Panel::caption() const { return caption_->text(); }

// --- ProgressBar ------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    // A new QProgressBar stands at -1, below its minimum; from there a first step of 10 would
    // reach only 9.
    setValue(minimum());
}

void ProgressBar::stepIt()
{
    // With a range of 0 to 100 and a step of 10, 95 becomes 105 and goes on at 5, while 90 becomes
    // 100 and the full bar is shown.
    int v = value() + step_;
    // Past the end the bar starts again, as the system's progress bar does.
    if (v > maximum()) v = minimum() + (v - maximum());
    setValue(v);
}

// --- StatusBar --------------------------------------------------------------

StatusBar::StatusBar(QWidget* parent) : QFrame(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(1, 2, 1, 1);
    layout_->setSpacing(2);
    setFixedHeight(22);
}

int StatusBar::addPanel(int width)
{
    auto* l = new QLabel(this);
    l->setProperty("panel", true);
    l->setTextFormat(Qt::PlainText);
    l->setMinimumWidth(0);
    // Only the last panel stretches: after widths of 100 and 50 the first is fixed at 100 and the
    // second takes the rest, at least 50. This must come before the new panel joins the list,
    // while last() is still the one before it.
    if (!panels_.isEmpty()) {
        // The panel that was last gets its own width back.
        panels_.last()->setFixedWidth(widths_.last());
        layout_->setStretchFactor(panels_.last(), 0);
    }
    l->setMinimumWidth(width);
    layout_->addWidget(l, 1);
    panels_ << l;
    widths_ << width;
    return int(panels_.size()) - 1;
}

// This is the width asked for in addPanel(), not the stretched width of the last panel on screen.
int StatusBar::panelWidth(int i) const { return i >= 0 && i < widths_.size() ? widths_[i] : 0; }

QString StatusBar::panelText(int i) const { return i >= 0 && i < panels_.size() ? panels_[i]->text() : QString(); }

void StatusBar::setPanelText(int i, const QString& text)
{
    // An index out of range is ignored, as the getters answer it with an empty value.
    if (i >= 0 && i < panels_.size()) panels_[i]->setText(text);
}

QLabel* StatusBar::panel(int i) const { return i >= 0 && i < panels_.size() ? panels_[i] : nullptr; }

}  // namespace vel::ui
