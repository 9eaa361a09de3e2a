/*
 * Scales window boxes and live widgets by a whole-number ratio m / d. Widths and heights go
 * through mulDiv, so they round alike, while point font sizes keep their fraction.
 * scaledKeepingCentre works on plain numbers; scaleWidget changes a widget and its descendants,
 * fonts first and its own size last.
 */
#include "scaling.h"

#include <QFont>
#include <QToolBar>
#include <QWidget>
#include <cstdlib>

namespace vel::ui {

// Half the divisor is added to absolute values, so 5 * 1 / 2 is (5 + 1) / 2 = 3 and -5 gives -3.
// The product is 64-bit and cannot overflow; a zero divisor yields -1.
int mulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool negative = (p < 0) != (c < 0);
    const long long q = (std::llabs(p) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(negative ? -q : q);
}

WindowBox scaledKeepingCentre(const WindowBox& old, int percent, int designWidth, int designHeight)
{
    // At 125 percent a 400 x 300 design has m = 500: a box of that size becomes 500 x 375 and
    // moves left by 50 and up by 37.
    const int m = percent * designWidth / 100;
    WindowBox out;
    out.width = mulDiv(old.width, m, designWidth);
    out.height = mulDiv(old.height, m, designWidth);
    out.left = old.left - (out.width - designWidth) / 2;
    out.top = old.top - (out.height - designHeight) / 2;
    return out;
}

namespace {
void scaleFont(QWidget* w, int m, int d)
{
    QFont f = w->font();
    // A font sized in points reports a pixel size of -1; Qt refuses a pixel size of 0, hence the
    // floor of 1.
    if (f.pixelSize() > 0) f.setPixelSize(std::max(1, mulDiv(f.pixelSize(), m, d)));
    else if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * m / d);
    w->setFont(f);
}
}  // namespace

void scaleWidget(QWidget* w, int m, int d)
{
    if (!w || d == 0 || m == d) return;
    // The search is recursive, so one loop reaches nested children too.
    const QList<QWidget*> children = w->findChildren<QWidget*>();
    // Fonts: the window's own, and those set explicitly on a child (the others
    // inherit the window's).
    scaleFont(w, m, d);
    for (QWidget* c : children) {
        if (c->testAttribute(Qt::WA_SetFont)) scaleFont(c, m, d);
        const QSize mn = c->minimumSize(), mx = c->maximumSize();
        if (mn == mx && !mn.isEmpty()) c->setFixedSize(mulDiv(mn.width(), m, d), mulDiv(mn.height(), m, d));
        if (auto* tb = qobject_cast<QToolBar*>(c)) {
            const QSize is = tb->iconSize();
            tb->setIconSize(QSize(mulDiv(is.width(), m, d), mulDiv(is.height(), m, d)));
        }
    }
    if (w->isWindow()) w->resize(mulDiv(w->width(), m, d), mulDiv(w->height(), m, d));
    else {
        const QRect g = w->geometry();
        w->setGeometry(mulDiv(g.x(), m, d), mulDiv(g.y(), m, d), mulDiv(g.width(), m, d), mulDiv(g.height(), m, d));
    }
}

}  // namespace vel::ui
