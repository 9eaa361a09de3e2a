#pragma once
// What a window shows its user as text, and the English captions the
// toolkit's windows and the program's own dialogs showed before they spoke
// Romanian: the toolkit's dialogs and the program's windows are walked for them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

namespace vel::test {

// Everything a window shows as text: captions, labels, buttons, group and
// tab titles, menu entries, combo entries and the column names of its lists.
inline QStringList shownTexts(QWidget& w)
{
    QStringList out{w.windowTitle()};
    for (auto* l : w.findChildren<QLabel*>()) out << l->text();
    for (auto* b : w.findChildren<QAbstractButton*>()) out << b->text() << b->toolTip();
    for (auto* g : w.findChildren<QGroupBox*>()) out << g->title();
    for (auto* t : w.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    for (auto* a : w.findChildren<QAction*>()) out << a->text();
    for (auto* c : w.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    for (auto* v : w.findChildren<QAbstractItemView*>())
        if (v->model())
            for (int c = 0; c < v->model()->columnCount(); ++c) out << v->model()->headerData(c, Qt::Horizontal).toString();
    out.removeAll(QString());
    return out;
}

// The English captions a user met in these windows before they spoke Romanian.
inline const QStringList kEnglish = {
    "Look in:", "File &name:", "Files of type:", "&Save", "&Open", "&Choose", "Cancel", "Save", "Open",
    "Back", "Forward", "Parent Directory", "Create New Folder", "List View", "Detail View", "&Rename", "&Delete",
    "Show &hidden files", "&New Folder", "Name", "Size", "Type", "Date Modified", "Print", "&Print", "Printer",
    "&Name:", "P&roperties", "Location:", "Type:", "Output &file:", "Print range", "Print all", "Pages from",
    "Copies", "Copies:", "Collate", "Reverse", "Options", "&Options >>", "&Options <<", "Color Mode", "Grayscale",
    "Double Sided Printing", "Print to File (PDF)", "All Pages", "Odd Pages", "Even Pages", "Paper", "Page size:",
    "Width:", "Height:", "Orientation", "Portrait", "Landscape", "Margins", "Page Layout", "Pages per sheet:",
    "Page order:", "Millimeters (mm)", "Next page", "Previous page", "Zoom in", "Zoom out", "Print Preview",
    "Page setup", "Page Setup", "Yes", "&Yes", "No", "&No", "Close", "Apply", "Help", "Reset", "Discard", "Abort",
    "Retry", "Ignore", "Save All", "Restore Defaults", "Enter a value:", "Yes to &All", "N&o to All", "Show Details..."};

// The English texts among them.
inline QStringList englishTexts(QWidget& w)
{
    QStringList out;
    for (const QString& text : shownTexts(w))
        if (kEnglish.contains(text) || kEnglish.contains(QString(text).remove(QLatin1Char('&')))) out << text;
    out.removeDuplicates();
    return out;
}

}  // namespace vel::test
