#pragma once
// The program's pictograms, drawn at run time so that no image file has to
// ship with it.

#include <QIcon>
#include <functional>

namespace vel::ui {

enum class Icon {
    Classes,   // a class: a blackboard
    Students,  // one person
    Staff,     // two persons
    Archive,   // a box with an arrow into it
    Restore,   // a box with an arrow out of it
    Preview,   // a page under a magnifier
    Print,     // a printer
    First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh,
    Up, Down,
    Program,   // the window icon
};

QIcon icon(Icon which);

// Draws the icon ahead, on any thread (as images): its first use then only
// takes them, or waits while they are being drawn. The window icon is drawn so
// beside the program's start.
void drawAhead(Icon which);

// An icon made the first time it is drawn or measured, not when it is set on
// a button: the main window's bars are built before the login but painted
// after it. Until then it counts as not null.
QIcon deferredIcon(std::function<QIcon()> make);

}  // namespace vel::ui
