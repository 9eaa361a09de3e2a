#include "look.h"

#include <QApplication>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

#include "application.h"
#include "icons.h"

namespace vel::ui::look {

namespace {

// Fusion with the hint timing of the application object. Its tool-bar
// extension icons are read from its image files the first time they are
// drawn: the menu bar and every tool bar ask for them when they are made,
// before the login, though the button shows only when a bar is too narrow,
// and reading those files there loads the image format plug-ins too.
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

const char* styleSheet = R"(
QMenuBar { background: #d3dbe6; border-bottom: 1px solid #a9b4c2; }
QMenuBar::item { padding: 3px 9px; background: transparent; }
QMenuBar::item:selected { background: #2f5f96; color: white; }
QMenuBar::item:disabled { color: #8a939e; }
QToolBar { background: #d3dbe6; border: none; border-bottom: 1px solid #a9b4c2; spacing: 1px; padding: 1px; }
QToolBar:disabled { background: #dde2e9; }
QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 0px; }
QToolButton:hover { border-color: #2f5f96; background: #eef3fa; }
QToolButton:pressed { background: #c3d3e8; }
QToolButton:disabled { color: #8a939e; }
QMdiArea { background: #7d8a9b; }
QLabel[panel="true"] { border: 1px solid #a9b4c2; border-top-color: #7d8a9b; border-left-color: #7d8a9b; padding: 1px 4px; background: #e4e9f0; }
)";

}  // namespace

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
    app.setStyleSheet(QString::fromLatin1(styleSheet));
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
