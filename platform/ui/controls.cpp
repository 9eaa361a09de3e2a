#include "controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "application.h"
#include "icons.h"

namespace vel::ui {

namespace {
QString plainCaption(QString c) { return c.remove(QLatin1Char('&')); }
}  // namespace

// --- PageControl ------------------------------------------------------------

PageControl::PageControl(QWidget* parent) : QTabWidget(parent)
{
    tabBar()->setUsesScrollButtons(true);
    connect(this, &QTabWidget::currentChanged, this, &PageControl::pageChanged);
}

QWidget* PageControl::pageAt(int i) const
{
    QWidget* w = widget(i);
    auto* scroll = qobject_cast<QScrollArea*>(w);
    return scroll && scroll->property("vel_page_scroll").toBool() ? scroll->widget() : w;
}

void PageControl::setPageHooks(QWidget* page, std::function<void()> onShow, std::function<void()> onHide)
{
    hooks_[page] = {std::move(onShow), std::move(onHide)};
}

void PageControl::pageChanged(int index)
{
    QWidget* next = index >= 0 ? pageAt(index) : nullptr;
    if (next == front_) return;
    QWidget* left = front_;
    front_ = next;
    if (left)
        if (auto it = hooks_.constFind(left); it != hooks_.constEnd() && it->onHide) guarded(it->onHide);
    if (next)
        if (auto it = hooks_.constFind(next); it != hooks_.constEnd() && it->onShow) guarded(it->onShow);
}

void PageControl::showActivePage()
{
    front_ = currentIndex() >= 0 ? pageAt(currentIndex()) : nullptr;
    if (front_)
        if (auto it = hooks_.constFind(front_.data()); it != hooks_.constEnd() && it->onShow) guarded(it->onShow);
}

void PageControl::setTabsAsButtons(bool on)
{
    setDocumentMode(on);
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
    scroll->setProperty("vel_page_scroll", true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return addTab(scroll, caption);
}

int PageControl::pageIndex(const QString& caption) const
{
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
    const int i = pageIndex(caption);
    if (i >= 0) setTabEnabled(i, on);
}

bool PageControl::isPageEnabled(const QString& caption) const
{
    const int i = pageIndex(caption);
    return i >= 0 && isTabEnabled(i);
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
    max_ = std::max(min, max);
    setPosition(position_);
}

void UpDown::setPosition(int pos)
{
    const int p = std::clamp(pos, min_, max_);
    const bool changed = p != position_;
    position_ = p;
    if (edit_) edit_->setText(QString::number(position_));
    if (changed) emit positionChanged(position_);
}

void UpDown::associate(QLineEdit* edit)
{
    edit_ = edit;
    if (edit_) edit_->setText(QString::number(position_));
}

void UpDown::click(Button b)
{
    int p = position_ + (b == Button::Up ? increment_ : -increment_);
    if (wrap_) {
        if (p > max_) p = min_;
        else if (p < min_) p = max_;
    }
    setPosition(p);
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
    caption_->setVisible(!c.isEmpty());
}

QString Panel::caption() const { return caption_->text(); }

// --- ProgressBar ------------------------------------------------------------

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setValue(minimum());
}

void ProgressBar::stepIt()
{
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

int StatusBar::panelWidth(int i) const { return i >= 0 && i < widths_.size() ? widths_[i] : 0; }

QString StatusBar::panelText(int i) const { return i >= 0 && i < panels_.size() ? panels_[i]->text() : QString(); }

void StatusBar::setPanelText(int i, const QString& text)
{
    if (i >= 0 && i < panels_.size()) panels_[i]->setText(text);
}

QLabel* StatusBar::panel(int i) const { return i >= 0 && i < panels_.size() ? panels_[i] : nullptr; }

}  // namespace vel::ui
