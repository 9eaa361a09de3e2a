#include "blanks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QHash>

#include "datamodel/templates.h"
#include "platform/os/paths.h"
#include "platform/report/errors.h"
#include "platform/report/xmltemplate.h"

namespace vel::printing {

QString blankPicturesFolderName() { return QStringLiteral("Formulare"); }

QString blankPicturesFolder() { return blankPicturesFolder(model::defaultInstallationRoot()); }

QString blankPicturesFolder(const QString& installationRoot)
{
    return os::resolveCaseInsensitive(installationRoot, blankPicturesFolderName());
}

QStringList shippedTemplates()
{
    QStringList out;
    const QStringList filter{QStringLiteral("*.fr3")};
    for (const QFileInfo& f : QDir(QStringLiteral(":/templates")).entryInfoList(filter, QDir::Files, QDir::Name))
        out << f.filePath();
    for (const QString& family : QDir(QStringLiteral(":/documents")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QFileInfo& f : QDir(QStringLiteral(":/documents/%1/layouts").arg(family))
                                      .entryInfoList(filter, QDir::Files, QDir::Name))
            out << f.filePath();
    return out;
}

QString templatesFolder(const QString& installationRoot) { return QFileInfo(installationRoot).absoluteFilePath(); }

QStringList installTemplates(const QString& installationRoot)
{
    QStringList written;
    const QString folder = templatesFolder(installationRoot);
    for (const QString& t : shippedTemplates())
        if (report::installTemplate(t, folder)) written << QFileInfo(t).fileName();
    return written;
}

report::Layout loadInstalledTemplate(const QString& fileName)
{
    return loadInstalledTemplate(model::defaultInstallationRoot(), fileName);
}

report::Layout loadInstalledTemplate(const QString& installationRoot, const QString& fileName)
{
    const QString folder = templatesFolder(installationRoot);
    for (const QString& t : shippedTemplates())
        if (QFileInfo(t).fileName().compare(fileName, Qt::CaseInsensitive) == 0) report::installTemplate(t, folder);
    return report::loadTemplate(folder, fileName);
}

report::Layout documentLayout(const QString& family, const QString& name)
{
    // Read and parsed once: a fill makes a fresh copy of the design at every
    // call (a whole class, one student after another).
    static QHash<QString, report::Layout> designs;
    const QString path = QStringLiteral(":/documents/%1/layouts/%2.xml").arg(family, name);
    auto it = designs.find(path);
    if (it == designs.end()) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw report::ReportError(QStringLiteral("Macheta „%1” lipseşte din program.").arg(name));
        it = designs.insert(path, report::readLayoutXml(f.readAll(), name + QStringLiteral(".xml")));
    }
    return *it;
}

}  // namespace vel::printing
