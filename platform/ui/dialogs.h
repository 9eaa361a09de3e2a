#pragma once
// The standard dialogs: open a file, save a file, choose a folder. Filters are
// written as the forms give them, "Description (*.ext)|*.ext|…". Tests script
// the chosen paths, as they script message boxes.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace vel::ui {

// "Fisiere Excel (*.xls)|*.xls|Toate fisierele (*.*)|*.*" as Qt writes it:
// "Fisiere Excel (*.xls);;Toate fisierele (*.*)".
QString qtFilter(const QString& filter);
// The masks of each pair of a filter: {"*.xls"}, {"*.*"}.
QList<QStringList> filterMasks(const QString& filter);

struct FileDialog {
    QString title;
    QString filter;
    int filterIndex = 0;  // 0-based
    QString folder;       // where the dialog opens; empty: the user's documents folder
    QString fileName;     // proposed name
    QString defaultExt;   // added to a typed name without extension ("xls")

    // The chosen path, or empty when the user cancelled.
    QString open(QWidget* parent) const;
    QString save(QWidget* parent) const;
};

// The chosen folder, or empty when the user cancelled; without a start the
// dialog opens in the user's documents folder.
QString chooseFolder(QWidget* parent, const QString& title, const QString& start = {});

// A save path gets the default extension, or the first extension of the
// chosen filter, when it has none.
QString withDefaultExtension(const QString& path, const QString& defaultExt, const QStringList& masks);

enum class DialogKind { Open, Save, Folder };

struct DialogRecord {
    DialogKind kind;
    QString title;
    QString filter;
    QString start;  // the folder, or the proposed file's path, it opened on
};

// While a script is alive no dialog is shown: each one takes the next scripted
// path (an empty one is a cancel) and is recorded. Without a scripted path the
// dialog is cancelled.
class DialogScript {
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& choose(const QString& path);
    const QList<DialogRecord>& shown() const { return shown_; }

private:
    friend struct FileDialog;
    friend QString chooseFolder(QWidget*, const QString&, const QString&);
    QString take(DialogKind kind, const QString& title, const QString& filter, const QString& start);

    QStringList paths_;
    QList<DialogRecord> shown_;
    DialogScript* outer_ = nullptr;
};

}  // namespace vel::ui
