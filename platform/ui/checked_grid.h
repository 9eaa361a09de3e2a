#pragma once
// A grid whose typed cells are checked as the key that ends them (Enter,
// Tab, an arrow, a wheel turn) is taken: a refused cell keeps its editor open
// with what was typed selected, so that the next keys correct it, and the
// reason shows beside the cell, where it takes no key (a box would take the
// keys typed after it). A cell left with the mouse goes the way of any other
// move: the row's own checks run as it is left.

#include <QPointer>
#include <functional>

#include "platform/ui/dbgrid.h"

class QLabel;

namespace vel::ui {

class CheckedGrid : public DBGrid {
public:
    explicit CheckedGrid(QWidget* parent = nullptr) : DBGrid(parent) {}

    // The refusal of a cell's typed text, by its column; empty: taken.
    std::function<QString(int column, const QString& typed)> cellCheck;
    // What the grid shows beside a refused cell; empty when nothing.
    QString notice() const;

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    // The refusal of the text of the current cell's open line editor while
    // it has the focus; empty otherwise.
    QString refusalOf(QWidget* editor) const;
    void showNotice(const QString& text);

    QPointer<QWidget> refused_;  // the editor kept open on a refused cell
    QLabel* notice_ = nullptr;
};

}  // namespace vel::ui
