#pragma once
// Scaling of a window by the user-interface scale.

class QWidget;

namespace vel::ui {

// a * b / c rounded to the nearest whole number, halves away from zero.
int mulDiv(int a, int b, int c);

struct WindowBox {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowBox&) const = default;
};

// The box of a window designed at designWidth x designHeight once it is scaled
// to percent: the ratio is (percent * designWidth / 100) : designWidth, and the
// window moves left and up by half of what it gained over the design size
// (halves truncated toward zero), so that it keeps its centre.
WindowBox scaledKeepingCentre(const WindowBox& old, int percent, int designWidth, int designHeight);

// Scales a window and what it holds by m / d: its size, every font set on it
// or on a child, and the size of children that have a fixed size.
void scaleWidget(QWidget* w, int m, int d);

}  // namespace vel::ui
