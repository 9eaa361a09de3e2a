#pragma once
// The program's pictograms, drawn at run time so that no image file has to
// ship with it.

#include <QIcon>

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

}  // namespace vel::ui
