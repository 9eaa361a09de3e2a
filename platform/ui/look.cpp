#include "look.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <QScreen>
#include <QWheelEvent>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <fontconfig/fontconfig.h>

#include "application.h"
#include "icons.h"

namespace vel::ui::look {

namespace {

// The colours of the bars and buttons around the work windows.
const QColor kBar(0xd3, 0xdb, 0xe6);
const QColor kBarDisabled(0xdd, 0xe2, 0xe9);
const QColor kBarLine(0xa9, 0xb4, 0xc2);
const QColor kSelected(0x2f, 0x5f, 0x96);
const QColor kHover(0xee, 0xf3, 0xfa);
const QColor kPressed(0xc3, 0xd3, 0xe8);
const QColor kPanelShade(0x7d, 0x8a, 0x9b);
const QColor kPanelFace(0xe4, 0xe9, 0xf0);

// The panel of a status bar: a flat face with a one-pixel sunken edge.
bool isStatusPanel(const QWidget* w) { return w && qobject_cast<const QLabel*>(w) && w->property("panel").toBool(); }

// A bar's face with its bottom rule.
void drawBar(QPainter* p, const QRect& r, const QColor& face)
{
    p->fillRect(r, face);
    p->setPen(kBarLine);
    p->drawLine(r.bottomLeft(), r.bottomRight());
}

// A combo box or a spin box without the focus lets the wheel scroll the
// page it is on, as on a desktop, instead of changing its value under a
// user who only scrolls; with the focus it takes the wheel itself.
class WheelGuard : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w->hasFocus()) return false;
        // To the page that scrolls around it: a wheel event sent on does not
        // travel up the parents by itself.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
                QWidget* viewport = area->viewport();
                const auto* we = static_cast<QWheelEvent*>(e);
                QWheelEvent toPage(viewport->mapFromGlobal(we->globalPosition()), we->globalPosition(),
                                   we->pixelDelta(), we->angleDelta(), we->buttons(), we->modifiers(), we->phase(),
                                   we->inverted(), we->source());
                QCoreApplication::sendEvent(viewport, &toPage);
                break;
            }
        return true;
    }
};

WheelGuard* wheelGuard()
{
    static WheelGuard* guard = new WheelGuard;
    return guard;
}

// The list a combo box opens shows its items whole: at least as wide as its
// longest item (within the screen), not cut to the box's own width, and
// moved in from the screen's right edge when that makes it stand past it.
class PopupWidener : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (auto* box = qobject_cast<QComboBox*>(watched)) {
            if (opensPopup(box, e)) widen(box);
        } else if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* list = static_cast<QWidget*>(watched);
            if (const QScreen* screen = list->screen()) {
                const QRect room = screen->availableGeometry();
                if (list->geometry().right() > room.right())
                    list->move(qMax(room.left(), room.right() - list->width() + 1), list->y());
            }
        }
        return false;
    }

private:
    static bool opensPopup(const QComboBox* box, const QEvent* e)
    {
        if (e->type() == QEvent::MouseButtonPress)
            return static_cast<const QMouseEvent*>(e)->button() == Qt::LeftButton;
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool alt = k->modifiers() & Qt::AltModifier;
        return k->key() == Qt::Key_F4 || (alt && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) ||
               (k->key() == Qt::Key_Space && !box->isEditable());
    }

    void widen(QComboBox* box)
    {
        QAbstractItemView* list = box->view();
        int need = list->sizeHintForColumn(box->modelColumn()) + 2 * list->frameWidth() + 8;
        if (box->count() > box->maxVisibleItems()) need += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
        if (const QScreen* screen = box->screen()) need = qMin(need, screen->availableGeometry().width());
        // On the popup that holds the list: the box sizes the popup to its
        // own width before the popup's layout would ask for more.
        QWidget* popup = list->window();
        if (popup == box->window()) return;
        popup->setMinimumWidth(need > box->width() ? need : 0);
        popup->installEventFilter(this);
    }
};

PopupWidener* popupWidener()
{
    static PopupWidener* widener = new PopupWidener;
    return widener;
}

bool takesWheelOnlyWithFocus(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// An edit that takes no typing: drawn on the window's face, not on the white
// of an edit a user may type into.
bool isReadOnlyEdit(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (qobject_cast<const QComboBox*>(e->parentWidget()) || qobject_cast<const QAbstractSpinBox*>(e->parentWidget()))
            return false;  // its box draws the frame
        return e->isReadOnly();
    }
    return false;
}

// Fusion with the hint timing of the application object, and the bars and
// tool buttons drawn flat in the program's colours. These are drawn here
// rather than by a style sheet: an application style sheet is matched
// against every widget of every window when it is polished and painted,
// which made each window slower to open than its controls warrant.
// Its tool-bar extension icons are read from its image files the first time
// they are drawn: the menu bar and every tool bar ask for them when they are
// made, before the login, though the button shows only when a bar is too
// narrow, and reading those files there loads the image format plug-ins too.
class LookStyle : public QProxyStyle {
public:
    LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
            const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
            // The direction of the moment it was asked for: the icon points
            // the same way when it is drawn.
            QPointer<QStyle> self(const_cast<LookStyle*>(this));
            return deferredIcon([self, which, direction] {
                if (!self) return QIcon();
                QStyleOption o;
                o.direction = direction;
                return static_cast<QProxyStyle*>(self.data())->QProxyStyle::standardIcon(which, &o, nullptr);
            });
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (Application* app = Application::instance()) {
            if (hint == SH_ToolTip_WakeUpDelay) return app->hintPause();
            if (hint == SH_ToolTip_FallAsleepDelay) return app->hintHidePause();
        }
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarFrameWidth: return 0;
        case PM_ToolBarItemMargin: return 1;
        case PM_ToolBarItemSpacing: return 1;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        // A menu bar item: its text with 9 pixels each side and 3 above and below.
        if (type == CT_MenuBarItem) return contents + QSize(18, 6);
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* p,
                       const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && isReadOnlyEdit(widget)) {
                QStyleOptionFrame o(*frame);
                o.palette.setColor(QPalette::Base, o.palette.color(QPalette::Window));
                QProxyStyle::drawPrimitive(element, &o, p, widget);
                return;
            }
            break;
        case PE_PanelMenuBar:
            drawBar(p, option->rect, kBar);
            return;
        case PE_PanelToolBar:
            drawBar(p, option->rect, option->state & State_Enabled ? kBar : kBarDisabled);
            return;
        case PE_FrameButtonTool:
            return;  // the panel draws the button's edge
        case PE_PanelButtonTool: {
            // Flat until the pointer is over it; darker while pressed.
            const bool enabled = option->state & State_Enabled;
            const bool pressed = enabled && (option->state & (State_Sunken | State_On));
            const bool hover = enabled && (option->state & State_MouseOver);
            if (!pressed && !hover) return;
            p->save();
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setPen(kSelected);
            p->setBrush(pressed ? kPressed : kHover);
            p->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            p->restore();
            return;
        }
        default: break;
        }
        QProxyStyle::drawPrimitive(element, option, p, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* p,
                     const QWidget* widget) const override
    {
        switch (element) {
        case CE_MenuBarEmptyArea:
            drawBar(p, option->rect, kBar);
            return;
        case CE_MenuBarItem:
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                const bool enabled = item->state & State_Enabled;
                const bool selected = enabled && (item->state & State_Selected);
                drawBar(p, item->rect, kBar);
                if (selected) p->fillRect(item->rect.adjusted(0, 0, 0, -1), kSelected);
                int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
                if (!proxy()->styleHint(SH_UnderlineShortcut, item, widget)) flags |= Qt::TextHideMnemonic;
                proxy()->drawItemText(p, item->rect, flags, item->palette, enabled, item->text,
                                      selected ? QPalette::HighlightedText : QPalette::ButtonText);
                return;
            }
            break;
        case CE_ToolBar:
            drawBar(p, option->rect, option->state & State_Enabled ? kBar : kBarDisabled);
            return;
        case CE_ShapedFrame:
            if (isStatusPanel(widget)) {
                // Dark on the top and left edges, light on the others.
                const QRect r = option->rect;
                p->fillRect(r, kPanelFace);
                p->setPen(kBarLine);
                p->drawLine(r.bottomLeft(), r.bottomRight());
                p->drawLine(r.topRight(), r.bottomRight());
                p->setPen(kPanelShade);
                p->drawLine(r.topLeft(), r.topRight());
                p->drawLine(r.topLeft(), r.bottomLeft());
                return;
            }
            break;
        default: break;
        }
        QProxyStyle::drawControl(element, option, p, widget);
    }

    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (takesWheelOnlyWithFocus(widget)) {
            // A click or Tab gives the focus; the wheel alone does not.
            if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(wheelGuard());
        }
        if (qobject_cast<QComboBox*>(widget)) widget->installEventFilter(popupWidener());
        const bool panel = isStatusPanel(widget);
        // The bars, their buttons and the status panels write in the
        // program's own font, not in the larger one of the main window.
        if ((panel || qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget) ||
             qobject_cast<QToolButton*>(widget)) &&
            !widget->testAttribute(Qt::WA_SetFont))
            widget->setFont(QApplication::font(widget));
        if (panel) {
            // A one-pixel edge and the text 4 pixels in from the sides.
            auto* label = static_cast<QLabel*>(widget);
            label->setFrameStyle(QFrame::Panel | QFrame::Plain);
            label->setLineWidth(1);
            label->setIndent(4);
        }
    }
    using QProxyStyle::polish;
};

struct Substitute {
    const char* original;
    const char* family;
};

// Windows fonts named by the forms and layouts, and what stands in for them.
const Substitute substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Calibri", "Carlito"},
    {"Segoe UI", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

QPalette lookPalette()
{
    QPalette p;
    const QColor face(0xe4, 0xe9, 0xf0);
    const QColor text(0x1b, 0x26, 0x33);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf2, 0xf5, 0xf9));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xdb, 0xe2, 0xeb));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x5f, 0x96));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfb, 0xe0));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xee, 0xf1, 0xf5));
    p.setColor(QPalette::Mid, QColor(0xa9, 0xb4, 0xc2));
    p.setColor(QPalette::Dark, QColor(0x7d, 0x8a, 0x9b));  // the workspace behind the work windows
    p.setColor(QPalette::Shadow, QColor(0x44, 0x4c, 0x57));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x93, 0x9e));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x93, 0x9e));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x93, 0x9e));
    return p;
}


// The system's configuration made fontconfig's current one before the
// toolkit asks for it; where it cannot be loaded our way FcInit loads it its
// own way, its fallback included. Nothing of the program reads fonts before
// the application object exists, and the main thread waits for this in
// applicationReady(), so no configuration made elsewhere is replaced.
void loadFontConfiguration()
{
    if (FcConfig* config = systemFontConfiguration()) {
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
    }
    FcInit();
}

}  // namespace

FcConfig* systemFontConfiguration()
{
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    bool loaded = FcConfigParseAndLoad(config, nullptr, FcTrue);
    if (loaded) {
        // Without a cache folder FcInit names one of its own.
        FcStrList* caches = FcConfigGetCacheDirs(config);
        loaded = caches && FcStrListNext(caches);
        if (caches) FcStrListDone(caches);
    }
    if (loaded && FcConfigBuildFonts(config)) return config;
    FcConfigDestroy(config);
    return nullptr;
}

QString fontFamily(const QString& windowsFont)
{
    for (const Substitute& s : substitutes)
        if (windowsFont.compare(QLatin1String(s.original), Qt::CaseInsensitive) == 0) return QString::fromLatin1(s.family);
    return windowsFont;
}

QFont font(const QString& family, int pixelHeight, bool bold)
{
    QFont f(fontFamily(family));
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

void install(QApplication& app)
{
    for (const Substitute& s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.original), QString::fromLatin1(s.family));
    app.setStyle(new LookStyle);
    app.setPalette(lookPalette());
    app.setFont(font(QStringLiteral("Arial"), 13));
}

FontWarmUp::FontWarmUp()
    : thread_([this] {
          loadFontConfiguration();
          std::unique_lock lock(m_);
          configured_ = true;
          cv_.notify_all();
          cv_.wait(lock, [this] { return ready_ || stop_; });
          if (stop_ && !ready_) return;
          lock.unlock();
          // The font list first: the login window's first text waits for it.
          // The program's icon, which the main window shows once the login
          // is passed, is drawn after it.
          QFontDatabase::families();
          ui::drawAhead(ui::Icon::Program);
      })
{
}

FontWarmUp::~FontWarmUp() { join(); }

void FontWarmUp::applicationReady()
{
    std::unique_lock lock(m_);
    ready_ = true;
    cv_.notify_all();
    cv_.wait(lock, [this] { return configured_; });
}

void FontWarmUp::join()
{
    {
        std::lock_guard lock(m_);
        stop_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void applyToAllWindows()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->update();
}

void redrawMenuBar(QMenuBar* bar)
{
    if (bar) bar->update();
}

}  // namespace vel::ui::look
