#pragma once
// Plain controls the forms are made of: page control, up-down, panel, group
// box, progress bar and status bar with panels.

#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class QHBoxLayout;

namespace vel::ui {

// The tabs of a page control in as many rows as its width needs, as the
// original's multi-line page controls had them: no tab hides behind arrows.
class WrappingTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit WrappingTabBar(QWidget* parent = nullptr);
    // Where tab i is drawn (QTabBar::tabRect keeps the one-row places).
    QRect shownTabRect(int i) const;
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void tabLayoutChange() override;

private:
    // The tabs' places in rows for a bar `width` wide.
    QList<QRect> places(int width) const;
    int width_() const;
};

// A push button whose caption, wider than the room it is given, runs on
// as many lines as it needs instead of widening the column it stands in.
// text() stays the whole caption.
class WrappingButton : public QPushButton {
public:
    WrappingButton(const QString& caption, int width, QWidget* parent = nullptr);
    void setWrapWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect textRect(int width) const;
    int width_;
};

// Pages with tabs that can be enabled and disabled one by one, found by their
// caption.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    int addPage(QWidget* page, const QString& caption);
    // A page taller or wider than the room the window leaves it scrolls
    // instead of stretching the window beyond the screen; page() still gives
    // the page itself.
    int addScrollingPage(QWidget* page, const QString& caption);
    // Index of the page with this caption (accelerator marks ignored), -1 when none.
    int pageIndex(const QString& caption) const;
    QWidget* page(const QString& caption) const;
    // A disabled page keeps its tab selectable and shows its controls greyed
    // and read-only; enabling it again gives them back as they were.
    void setPageEnabled(const QString& caption, bool on);
    bool isPageEnabled(const QString& caption) const;
    void setActivePage(const QString& caption);
    QString activePageCaption() const;

    // What a page does when it comes to the front and when it leaves it: on
    // a change of page the page left hides first, then the new one shows.
    void setPageHooks(QWidget* page, std::function<void()> onShow, std::function<void()> onHide);
    // The page in front shows (its show hook runs): the window calls it when
    // it first shows its pages.
    void showActivePage();
    // The page (not its scrolling frame) at index i.
    QWidget* pageAt(int i) const;
    // The tabs drawn as a row of buttons.
    void setTabsAsButtons(bool on);

private:
    struct Hooks {
        std::function<void()> onShow, onHide;
    };
    void pageChanged(int index);
    QHash<QWidget*, Hooks> hooks_;
    QPointer<QWidget> front_;
};

// Two arrow buttons that step a position between a minimum and a maximum;
// with an associated edit the position is written into it.
class UpDown : public QWidget {
    Q_OBJECT
public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    void setRange(int min, int max);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    void setIncrement(int step) { increment_ = step; }
    int increment() const { return increment_; }
    void setPosition(int pos);
    int position() const { return position_; }
    // Position wraps around at the ends instead of stopping.
    void setWrap(bool on) { wrap_ = on; }
    void associate(QLineEdit* edit);

    // As if the user pressed an arrow.
    void click(Button b);

    // Called after each press with the arrow pressed; the position has moved.
    std::function<void(Button)> onClick;

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void clicked(vel::ui::UpDown::Button b);
    void positionChanged(int pos);

private:
    QToolButton* up_;
    QToolButton* down_;
    QLineEdit* edit_ = nullptr;
    int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
    bool wrap_ = false;
};

// A raised panel with an optional caption in its middle.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    void setCaption(const QString& c);
    QString caption() const;

private:
    QLabel* caption_;
};

using GroupBox = QGroupBox;

// A progress bar that also advances by a fixed step.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    void setStep(int s) { step_ = s; }
    int step() const { return step_; }
    void stepIt();

private:
    int step_ = 10;
};

// A status bar of panels of given widths; the last panel takes the rest of
// the width.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    int addPanel(int width);
    int panelCount() const { return int(panels_.size()); }
    int panelWidth(int i) const;
    QString panelText(int i) const;
    void setPanelText(int i, const QString& text);
    QLabel* panel(int i) const;

private:
    QHBoxLayout* layout_;
    QList<QLabel*> panels_;
    QList<int> widths_;
};

}  // namespace vel::ui
