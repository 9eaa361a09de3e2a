// The report templates the program carries are put into the installation
// root when missing or older, read there by absolute path whatever the
// current folder; a template someone changed is left as it is, or kept
// aside as "<name>.vechi" when the program's newer one takes its place.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/report/errors.h"
#include "platform/report/xmltemplate.h"
#include "printing/blanks.h"
#include "testutil.h"

namespace vel::test {
namespace {

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

TEST(TemplateInstall, TheShippedTemplatesAreThereAndRead)
{
    const QStringList shipped = printing::shippedTemplates();
    EXPECT_TRUE(shipped.contains(":/templates/r_lic_FR.fr3"));
    EXPECT_TRUE(shipped.contains(":/templates/r_unic_gim_FR.fr3"));
    EXPECT_TRUE(shipped.contains(":/templates/r_fisa_apt_FR.fr3"));
    for (const QString& t : shipped) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_NO_THROW(report::readLayoutXml(read(t), t));
        EXPECT_GE(report::templateVersion(read(t)), 1);
    }
}

TEST(TemplateInstall, MissingOrOlderIsWrittenSameOrNewerOrChangedIsKept)
{
    const QByteArray shipped = read(":/templates/r_lic_FR.fr3");
    const int version = report::templateVersion(shipped);
    const QByteArray older = QByteArray(shipped).replace(
        QString("version=\"%1\"").arg(version).toUtf8(), QString("version=\"%1\"").arg(version - 1).toUtf8());
    const QByteArray newer = QByteArray(shipped).replace(
        QString("version=\"%1\"").arg(version).toUtf8(), QString("version=\"%1\"").arg(version + 1).toUtf8());
    const QByteArray damaged = QByteArray(shipped).replace("<memo name=\"nume_d\"", "<memo name=\"nume_d");
    const QByteArray foreign = "<?xml version=\"1.0\"?><TfrxReport Version=\"4.9\"/>";
    const struct {
        const char* name;
        QByteArray before;  // empty: no file
        const char* onDisk;  // spelling of the file already there
        bool written;
        bool keptAside;
    } cases[] = {
        {"missing", {}, "r_lic_FR.fr3", true, false},
        {"older, changed by the school", older, "R_LIC_FR.FR3", true, true},
        {"same version", shipped, "r_lic_FR.fr3", false, false},
        {"newer", newer, "r_lic_FR.fr3", false, false},
        {"damaged by hand, same version", damaged, "r_lic_FR.fr3", false, false},
        {"not one of ours", foreign, "r_lic_FR.fr3", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const QString onDisk = QDir(root.path()).filePath(c.onDisk);
        if (!c.before.isEmpty()) write(onDisk, c.before);
        const QStringList written = printing::installTemplates(root.path());
        EXPECT_EQ(written.contains("r_lic_FR.fr3"), c.written);
        EXPECT_TRUE(written.contains("r_unic_gim_FR.fr3"));
        // One file of that name, in the spelling it had.
        EXPECT_EQ(QDir(root.path()).entryList({"*.fr3"}, QDir::Files, QDir::Name).size(),
                  printing::shippedTemplates().size());
        EXPECT_EQ(read(onDisk), c.written ? shipped : c.before);
        EXPECT_EQ(QFile::exists(onDisk + ".vechi"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(read(onDisk + ".vechi"), c.before);
        }
        // Nothing more to do the second time.
        EXPECT_FALSE(printing::installTemplates(root.path()).contains("r_lic_FR.fr3"));
    }
}

TEST(TemplateInstall, OnlyAVersionTheProgramShippedIsReplacedWithoutACopy)
{
    // Every template the program carries is in its list of shipped versions;
    // a changed one is not.
    for (const QString& t : printing::shippedTemplates())
        EXPECT_TRUE(printing::isShippedTemplate(read(t))) << t.toStdString() << ": add its hash to the list";
    const QByteArray shipped = read(":/templates/r_lic_FR.fr3");
    EXPECT_FALSE(printing::isShippedTemplate(shipped + " "));

    // An earlier shipped version (here: any text the list knows) is replaced
    // silently; a school's own is kept under a free name, once.
    const QByteArray earlier = "<layout name=\"r_lic_FR\" version=\"0\"><page/></layout>";
    const QByteArray edited = "<layout name=\"r_lic_FR\" version=\"0\"><page/><!-- a noastră --></layout>";
    auto knows = [&](const QByteArray& c) { return c == earlier; };
    const struct {
        const char* name;
        QByteArray before;
        QByteArray vechi;  // already there under "<name>.vechi"
        const char* keptAs;
    } cases[] = {
        {"an earlier shipped version", earlier, {}, ""},
        {"the school's own", edited, {}, "r_lic_FR.fr3.vechi"},
        {"the school's own, kept before", edited, edited, "r_lic_FR.fr3.vechi"},
        {"the school's own, another kept before", edited, "alta", "r_lic_FR.fr3.vechi2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const QString onDisk = QDir(root.path()).filePath("r_lic_FR.fr3");
        write(onDisk, c.before);
        if (!c.vechi.isEmpty()) write(onDisk + ".vechi", c.vechi);
        const report::TemplateInstall r = report::installTemplate(":/templates/r_lic_FR.fr3", root.path(), knows);
        EXPECT_TRUE(r.written);
        EXPECT_EQ(r.keptAs, c.keptAs);
        EXPECT_EQ(read(onDisk), shipped);
        if (*c.keptAs) {
            EXPECT_EQ(read(QDir(root.path()).filePath(c.keptAs)), c.before);
        }
        if (!c.vechi.isEmpty()) {
            EXPECT_EQ(read(onDisk + ".vechi"), c.vechi);  // never overwritten
        }
        // The next start finds the program's own: nothing more.
        EXPECT_FALSE(report::installTemplate(":/templates/r_lic_FR.fr3", root.path(), knows).written);
    }

    // At the start the kept files are named in one message.
    TempDir root;
    write(QDir(root.path()).filePath("r_lic_FR.fr3"), edited);
    const printing::TemplatesInstalled first = printing::installTemplatesKeeping(root.path());
    EXPECT_EQ(first.kept, QStringList{"r_lic_FR.fr3.vechi"});
    EXPECT_TRUE(first.message().contains("r_lic_FR.fr3.vechi")) << first.message().toStdString();
    EXPECT_TRUE(printing::installTemplatesKeeping(root.path()).message().isEmpty());
}

TEST(TemplateInstall, LoadedFromTheRootNeverFromTheCurrentFolder)
{
    TempDir root, elsewhere;
    const QString start = QDir::currentPath();
    // A template of the same name in the current folder is not the one read.
    write(QDir(elsewhere.path()).filePath("r_unic_gim_FR.fr3"), "<layout name=\"altul\"><page/></layout>");
    QDir::setCurrent(elsewhere.path());
    const report::Layout l = printing::loadInstalledTemplate(root.path(), "R_UNIC_GIM_FR.fr3");
    QDir::setCurrent(start);
    EXPECT_EQ(l.name(), "r_unic_gim_FR");
    EXPECT_TRUE(QFile::exists(QDir(root.path()).filePath("r_unic_gim_FR.fr3")));
    // A name the program does not carry and the root lacks.
    try {
        printing::loadInstalledTemplate(root.path(), "r_nimic_FR.fr3");
        FAIL() << "no error";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.message(), "Nu se găseşte fişierul de raport „r_nimic_FR.fr3”.");
    }
}

}  // namespace
}  // namespace vel::test
