/*
 * Shows the file and folder dialogs and turns "Description|masks" filters into the form Qt reads.
 * Opening and saving both build their filter through pairs(), and a saved path then passes through
 * withDefaultExtension(). While a DialogScript is alive, currentScript points to it, and the
 * dialogs take their answers from its queue instead of asking the user.
 */
#include "dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/os/paths.h"

namespace vel::ui {

namespace {
// The script in force, not owned; null means real dialogs are shown.
DialogScript* currentScript = nullptr;

struct FilterPair {
    QString description;
    QStringList masks;
};

// The path the dialog opens on: the proposed name in the given folder, or in
// the user's documents folder when none is given.
QString startPath(const FileDialog& d)
{
    const QString folder = d.folder.isEmpty() ? os::documentsFolder() : d.folder;
    // filePath() returns an absolute name unchanged, so such a proposed name overrides the folder.
    return d.fileName.isEmpty() ? folder : QDir(folder).filePath(d.fileName);
}

QList<FilterPair> pairs(const QString& filter)
{
    QList<FilterPair> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Stops before a part that has no partner: "A|*.a|B" gives the one pair A and drops B. An
    // empty filter gives no pairs.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        FilterPair p;
        p.description = parts[i].trimmed();
        for (const QString& m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) p.masks << m.trimmed();
        out << p;
    }
    // A lone description without masks is a mask of its own.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty() && out.isEmpty())
        out << FilterPair{parts.last().trimmed(), {parts.last().trimmed()}};
    return out;
}
}  // namespace

QString qtFilter(const QString& filter)
{
    QStringList out;
    for (const FilterPair& p : pairs(filter)) {
        const QString masks = p.masks.join(QLatin1Char(' '));
        // Qt reads the masks from the parentheses of the description.
        if (p.description.contains(QLatin1Char('(')) && p.description.endsWith(QLatin1Char(')'))) {
            // The last parenthesised text gives way to the real masks, so they don't show twice:
            // "Excel (*.xls)" with "*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)".
            const int open = p.description.lastIndexOf(QLatin1Char('('));
            out << p.description.left(open).trimmed() + QStringLiteral(" (") + masks + QLatin1Char(')');
        } else {
            out << p.description + QStringLiteral(" (") + masks + QLatin1Char(')');
        }
    }
    return out.join(QStringLiteral(";;"));
}

QList<QStringList> filterMasks(const QString& filter)
{
    QList<QStringList> out;
    // One entry per pair, in the order qtFilter() writes them; save() relies on that to find the
    // masks by the filter's index.
    for (const FilterPair& p : pairs(filter)) out << p.masks;
    return out;
}

QString withDefaultExtension(const QString& path, const QString& defaultExt, const QStringList& masks)
{
    // An empty path is a cancelled dialog and must stay empty, not turn into a bare extension.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    QString ext = defaultExt;
    if (ext.isEmpty()) {
        // Takes the first mask with a fixed extension: {"*.*", "*.csv"} gives "csv", as the "*" of
        // the first is a wildcard.
        for (const QString& m : masks) {
            const int dot = m.lastIndexOf(QLatin1Char('.'));
            const QString e = dot < 0 ? QString() : m.mid(dot + 1);
            if (!e.isEmpty() && !e.contains(QLatin1Char('*')) && !e.contains(QLatin1Char('?'))) {
                ext = e;
                break;
            }
        }
    }
    if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
    return ext.isEmpty() ? path : path + QLatin1Char('.') + ext;
}

QString FileDialog::open(QWidget* parent) const
{
    if (currentScript) return currentScript->take(DialogKind::Open, title, filter, startPath(*this));
    const QString qf = qtFilter(filter);
    const QStringList names = qf.split(QStringLiteral(";;"));
    // Preselects the filter; an index out of range leaves it empty and asks for none.
    QString selected = filterIndex >= 0 && filterIndex < names.size() ? names[filterIndex] : QString();
    return QFileDialog::getOpenFileName(parent, title, startPath(*this), qf, &selected);
}

QString FileDialog::save(QWidget* parent) const
{
    const QList<QStringList> masks = filterMasks(filter);
    // A script chooses no filter, so filterIndex stands for the user's choice there.
    int chosen = filterIndex;
    QString path;
    if (currentScript) {
        path = currentScript->take(DialogKind::Save, title, filter, startPath(*this));
    } else {
        const QString qf = qtFilter(filter);
        const QStringList names = qf.split(QStringLiteral(";;"));
        QString selected = filterIndex >= 0 && filterIndex < names.size() ? names[filterIndex] : QString();
        path = QFileDialog::getSaveFileName(parent, title, startPath(*this), qf, &selected);
        // Becomes -1 when the dialog reports a filter not in the list; then no masks are passed
        // and only defaultExt can complete the name.
        chosen = names.indexOf(selected);
    }
    return withDefaultExtension(path, defaultExt, chosen >= 0 && chosen < masks.size() ? masks[chosen] : QStringList());
}

QString chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    const QString folder = start.isEmpty() ? os::documentsFolder() : start;
    if (currentScript) return currentScript->take(DialogKind::Folder, title, {}, folder);
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

// Remembers the script already in force, so that an inner one can take over for its lifetime.
DialogScript::DialogScript() : outer_(currentScript) { currentScript = this; }

DialogScript::~DialogScript()
{
    if (currentScript == this) currentScript = outer_;
}

DialogScript& DialogScript::choose(const QString& path)
{
    paths_ << path;
    return *this;
}

// Records the dialog before answering, so a cancelled one is listed too. After choose("a"), the
// first dialog gets "a" and the second an empty path.
QString DialogScript::take(DialogKind kind, const QString& title, const QString& filter, const QString& start)
{
    shown_.append({kind, title, filter, start});
    return paths_.isEmpty() ? QString() : paths_.takeFirst();
}

}  // namespace vel::ui
