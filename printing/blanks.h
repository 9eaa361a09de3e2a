#pragma once
// Where the printing finds its files in the installation root: the report
// templates (XML files under the names the documents open them by, such as
// "r_lic_FR.fr3") and the scanned pictures of the blanks, which the preview
// draws under the data. None of the pictures ships; a school may put its own
// scans there, named as each layout names its blank.

#include <QString>
#include <QStringList>

#include "platform/report/layout.h"

namespace vel::printing {

// "Formulare", under the installation root.
QString blankPicturesFolderName();
QString blankPicturesFolder();
QString blankPicturesFolder(const QString& installationRoot);

// The report templates the program carries: "*.fr3" resources under
// ":/templates" and under ":/documents/<family>/layouts", by resource path.
QStringList shippedTemplates();

// The folder of the installed templates: the installation root itself, where
// the client-folder builder and the users have always found them.
QString templatesFolder(const QString& installationRoot);

// Writes every shipped template that the installation root lacks or holds in
// an older version (report::installTemplate); the names written. Run at start.
QStringList installTemplates(const QString& installationRoot);

// Whether a template's content is one the program has shipped, in this or an
// earlier version: only such a file is replaced without a copy.
bool isShippedTemplate(const QByteArray& content);

struct TemplatesInstalled {
    QStringList written;  // file names
    QStringList kept;     // "r_lic_FR.fr3.vechi": the school's own files kept aside
    // The one message that names the kept files; empty when none was kept.
    QString message() const;
};
// installTemplates, telling which files of the school were kept aside.
TemplatesInstalled installTemplatesKeeping(const QString& installationRoot);

// A template of the installation root, by file name (without regard to case),
// read by its absolute path, never from the current folder. A shipped
// template missing there (or older) is installed first. Throws
// report::ReportError naming the file, and for a mistake in it the line.
report::Layout loadInstalledTemplate(const QString& fileName);
// A print layout's design that the program carries, by its family folder and
// layout name (":/documents/<family>/layouts/<name>.xml"). Throws
// report::ReportError naming the layout when the program lacks it.
report::Layout documentLayout(const QString& family, const QString& name);
report::Layout loadInstalledTemplate(const QString& installationRoot, const QString& fileName);

}  // namespace vel::printing
