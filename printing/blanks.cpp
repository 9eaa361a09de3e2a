#include "blanks.h"

#include <QCryptographicHash>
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
    const auto add = [&out](const QString& folder) {
        for (const QString& name : os::entriesMatching(folder, u"*.fr3", QDir::Files))
            out << folder + QLatin1Char('/') + name;
    };
    add(QStringLiteral(":/templates"));
    for (const QString& family : QDir(QStringLiteral(":/documents")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        add(QStringLiteral(":/documents/%1/layouts").arg(family));
    return out;
}

QString templatesFolder(const QString& installationRoot) { return QFileInfo(installationRoot).absoluteFilePath(); }

namespace {

// SHA-256 of every version of a template the program has ever shipped. A
// template changed in a release adds its new hash here and keeps the old
// ones, so that an installation holding an earlier one gets the new one
// without a copy of it, and a school's own change is never taken for ours.
const char* const kShippedTemplateHashes[] = {
    "ef709a52103cdf836c11f66ef31dba3887020c2a7cbafa58c738e96b55d0faac",  // r_adeverinta_FR.fr3
    "11d2c30e0442863f1e446dd26f1b8fba646e18dbe254aab6aaa9fb3b0727a9e1",  // r_adeverinta_FR.fr3, its school label whole
    "60401b052a03fc3f8beb8eade678666d4a56061a3d18a9e3dea959a15e0efb46",  // r_adeverinta_FR.fr3, its continued head
    "939f8b67a3f61348f516d2f762657830ce2e2a3803bb204134b9752d4018b163",  // r_bacf_FR.fr3
    "e6cf2e8080bb0594e8294a19b0b7231216b81525c60f87e233ad321ed7e0696d",  // r_bacfrf_FR.fr3
    "5414809cc9672be6d1e3d904d8684fd3362a4ced9428dbe8687b0c14fedbbcdd",  // r_bacv_FR.fr3
    "1e8575776c6978236850900f31475275db21e307c7b54354e08a9e2ead697068",  // r_borderou_FR.fr3
    "2452e0622c249b9598599d7eca9666af06c155cc28a9dfe1bc35364478e2f746",  // r_europass_FR.fr3
    "e612d566443bdbd2c92de6522d3e5743808973621b6477ebbc7ba4cab3a7b5c6",  // r_europass_FR.fr3, version 2
    "394170809af275e49ddf045fb6a58a0ed15a3b9ebb79ec713f49dc07acb5a3c5",  // r_fisa_apt_FR.fr3
    "40d1ee1f697451cd74f3e57841faf2949f659ad3e7592a5464db6474a13eb516",  // r_lic_FR.fr3
    "6b8aeb5db226d413ee57c7b6203cec183d9483c8a96d97ee4ee5c7d68b7b9a75",  // r_lic_FR.fr3, the body name on its one line
    "253d1e215f9d0a24f1dde9212887204f965072e944d71dd8d8dc4ffba0c65aa2",  // r_matricol_A3_FR.fr3
    "2f40da60ff0e93445fd31c4971454492cd1ec68846deeb8c9b1fea1c19bf4cd5",  // r_matricol_A3_FR.fr3, with its grades pages
    "fcd5772f92c4fca64f6670207d5b2e68caf8c3bacdfeff30be208fd0d8c40a49",  // r_matricol_A3_FR.fr3, its school label whole
    "3380a6304daad4168834bb483b4d79b8c364c66b53b0cf5bee1f658c9b50b4da",  // r_matricol_A3_FR.fr3, its continued head
    "eecec5ebc1df28496d097258014a9c6e31a66081283c8b1438d73da1bac02740",  // r_matricol_FR.fr3
    "2e1a1a1f4af2ac092d928b4a08de11cc472643da5983c427bc5b9955f9dc1bb5",  // r_matricol_FR.fr3, with its grades pages
    "ab9e5f7480e4685b6877db4e563dad0defe55805f790309ccdae73d4b153e28d",  // r_matricol_FR.fr3, its school label whole
    "0c9ba58c19e10f5b5088e4bce56aa5224d803d511afd20fa0227590b221a39dd",  // r_matricol_FR.fr3, its continued head
    "bef49206016a9b5be554f09a46e250d1893b78fda0e92e5437ac61459d999716",  // r_unic_gim_FR.fr3
};

}  // namespace

bool isShippedTemplate(const QByteArray& content)
{
    const QByteArray hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    for (const char* h : kShippedTemplateHashes)
        if (hash == h) return true;
    return false;
}

TemplatesInstalled installTemplatesKeeping(const QString& installationRoot)
{
    TemplatesInstalled out;
    const QString folder = templatesFolder(installationRoot);
    for (const QString& t : shippedTemplates()) {
        const report::TemplateInstall r = report::installTemplate(t, folder, isShippedTemplate);
        if (r.written) out.written << QFileInfo(t).fileName();
        if (!r.keptAs.isEmpty()) out.kept << r.keptAs;
    }
    return out;
}

QString TemplatesInstalled::message() const
{
    if (kept.isEmpty()) return {};
    return QStringLiteral("Aceste fişiere de raport, modificate în folderul programului, au fost păstrate cu "
                          "numele de mai jos, iar în locul lor s-a pus versiunea nouă a programului:\n\n") +
           kept.join(QLatin1Char('\n'));
}

QStringList installTemplates(const QString& installationRoot) { return installTemplatesKeeping(installationRoot).written; }

report::Layout loadInstalledTemplate(const QString& fileName)
{
    return loadInstalledTemplate(model::defaultInstallationRoot(), fileName);
}

report::Layout loadInstalledTemplate(const QString& installationRoot, const QString& fileName)
{
    const QString folder = templatesFolder(installationRoot);
    for (const QString& t : shippedTemplates())
        if (QFileInfo(t).fileName().compare(fileName, Qt::CaseInsensitive) == 0)
            report::installTemplate(t, folder, isShippedTemplate);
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
