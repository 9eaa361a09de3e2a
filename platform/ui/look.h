#pragma once
// The one built-in look of the program: style, colours and fonts, the same on
// every window. No command changes it and nothing of it is stored.

#include <QFont>
#include <QString>

class QApplication;
class QMenuBar;

namespace vel::ui::look {

// Installs the look on the application: style, palette, style sheet, the
// default font and the substitutes of the Windows fonts the forms name.
void install(QApplication& app);

// The family that stands in for a Windows font named by a form or a layout:
// Arial and the Windows interface fonts become Liberation Sans, Arial Narrow
// Liberation Sans Narrow, Times New Roman Liberation Serif, Calibri Carlito.
QString fontFamily(const QString& windowsFont);

// A font of the given family (substituted) and height in pixels.
QFont font(const QString& family, int pixelHeight, bool bold = false);

// Restyles every open window; called when a window becomes active.
void applyToAllWindows();

// Repaints the menu bar after its items changed.
void redrawMenuBar(QMenuBar* bar);

}  // namespace vel::ui::look
