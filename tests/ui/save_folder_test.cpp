// Where a file the user saves by choice is proposed: the user's documents
// folder, made when missing, the home folder when there is none; never the
// installation root. The program's save and open dialogs, the preview's
// PDF dialog and the printer dialog's output file all start there unless
// told otherwise.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/os/paths.h"
#include "platform/report/preview.h"
#include "platform/report/print_dialog.h"
#include "platform/report/xmltemplate.h"
#include "platform/ui/dialogs.h"

namespace vel::test {
namespace {

// HOME and the desktop's list of user folders pointed at a folder of the
// test's own, as they were again at the end.
class UserFolders {
public:
    explicit UserFolders(const QString& home) : home_(qgetenv("HOME")), config_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
        QDir(home).mkpath(".config");
    }
    ~UserFolders()
    {
        qputenv("HOME", home_);
        qputenv("XDG_CONFIG_HOME", config_);
    }

private:
    QByteArray home_, config_;
};

TEST(SaveFolder, TheDocumentsFolderOrTheHomeFolder)
{
    struct Case {
        const char* name;
        const char* userDirs;   // the desktop's line for the documents folder; null: no list
        const char* inTheWay;   // a file where the folder would be made
        const char* expected;   // below the home folder; "" is the home folder
    };
    const Case cases[] = {
        {"the desktop's own name, made", "XDG_DOCUMENTS_DIR=\"$HOME/Documente\"", nullptr, "Documente"},
        {"no list: the toolkit's name, made", nullptr, nullptr, "Documents"},
        {"a list naming the home folder", "XDG_DOCUMENTS_DIR=\"$HOME/\"", nullptr, ""},
        {"a file in the way", nullptr, "Documents", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const UserFolders folders(home.path());
        if (c.userDirs) {
            QFile list(home.filePath(".config/user-dirs.dirs"));
            ASSERT_TRUE(list.open(QIODevice::WriteOnly));
            list.write(QByteArray(c.userDirs) + "\n");
        }
        if (c.inTheWay) {
            QFile file(home.filePath(c.inTheWay));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QString expected = QDir::cleanPath(home.filePath(c.expected));
        EXPECT_EQ(QDir::cleanPath(os::documentsFolder()), expected);
        EXPECT_TRUE(QFileInfo(expected).isDir());
    }
}

TEST(SaveFolder, TheProgramsDialogsStartInTheDocumentsFolderUnlessGivenOne)
{
    const QString documents = os::documentsFolder();
    ui::DialogScript script;
    ui::FileDialog save;
    save.fileName = QStringLiteral("chitante.xlsx");
    save.save(nullptr);
    ui::FileDialog open;
    open.open(nullptr);
    ui::FileDialog given;
    given.folder = QDir::tempPath();
    given.open(nullptr);
    ui::chooseFolder(nullptr, QStringLiteral("Folder"));
    ui::chooseFolder(nullptr, QStringLiteral("Folder"), QDir::tempPath());
    ASSERT_EQ(script.shown().size(), 5);
    EXPECT_EQ(script.shown()[0].start, QDir(documents).filePath("chitante.xlsx"));
    EXPECT_EQ(script.shown()[1].start, documents);
    EXPECT_EQ(script.shown()[2].start, QDir::tempPath());
    EXPECT_EQ(script.shown()[3].start, documents);
    EXPECT_EQ(script.shown()[4].start, QDir::tempPath());
    EXPECT_NE(documents, QDir::currentPath());
}

// The folder and the file the preview's save dialog proposes, the dialog
// closed unanswered.
std::pair<QString, QString> proposedBy(report::PreviewPane& pane)
{
    QString folder, name;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dlg->directory().absolutePath();
            name = QFileInfo(dlg->selectedFiles().value(0)).fileName();
            watch.stop();
            dlg->reject();
        }
    });
    watch.start(10);
    pane.saveAsPdf();
    return {folder, name};
}

TEST(SaveFolder, ThePreviewProposesItsPdfInTheDocumentsFolder)
{
    report::PreviewPane pane;
    pane.setDefaultFileName(QStringLiteral("borderou.pdf"));
    const auto [folder, name] = proposedBy(pane);
    EXPECT_EQ(folder, os::documentsFolder());
    EXPECT_EQ(name, "borderou.pdf");
}

// The name the preview proposes is the document's and its student's or
// class's, made a file name a folder and a stick take: no separator, no
// control, no sign a stick refuses, not hidden, not longer than a name may be.
TEST(SaveFolder, AProposedNameIsMadeSafeForAFileName)
{
    // A real student's name at its longest, with diacritics.
    const QString longName = QString::fromUtf8("CONSTANTINESCU-ŞTEFĂNESCU M. ALEXANDRA-ŢICĂ MĂDĂLINA-ÎNGERAŞ ");
    struct Case {
        const char* what;
        QString given, expected;
    };
    const Case cases[] = {
        {"a student's front", QString::fromUtf8("LIC faţă - POPESCU ION"), QString::fromUtf8("LIC faţă - POPESCU ION")},
        {"diacritics in both spellings", QString::fromUtf8("BAC verso - ŞERBAN ȘTEFAN ŢUŢU ȚINCA"),
         QString::fromUtf8("BAC verso - ŞERBAN ȘTEFAN ŢUŢU ȚINCA")},
        {"a slash in a class name", QString::fromUtf8("Borderou LIC 12A/B"), QString::fromUtf8("Borderou LIC 12A-B")},
        {"a backslash", QString::fromUtf8("Foaie 9\\B"), QString::fromUtf8("Foaie 9-B")},
        {"a way out of the folder", QString::fromUtf8("../../.config/autostart/x"), QString::fromUtf8("config-autostart-x")},
        {"a hidden file", QString::fromUtf8(".bashrc"), QString::fromUtf8("bashrc")},
        {"signs a stick refuses", QString::fromUtf8("ATESTAT: \"IONESCU\" <A>|B?*"), QString::fromUtf8("ATESTAT- -IONESCU- -A--B--")},
        {"tabs, line breaks and controls", QString::fromUtf8("LIC faţă -\tPOPESCU\nION\r\x01\x7f"),
         QString::fromUtf8("LIC faţă - POPESCU ION")},
        {"a direction mark that hides the extension", QString::fromUtf8("ADEVERINTA \u202Efdp.exe"),
         QString::fromUtf8("ADEVERINTA fdp.exe")},
        {"blanks around and between", QString::fromUtf8("   LIC   faţă  -  POPESCU  ION   "),
         QString::fromUtf8("LIC faţă - POPESCU ION")},
        {"a trailing dot", QString::fromUtf8("Borderou LIC 12A."), QString::fromUtf8("Borderou LIC 12A")},
        {"nothing", QString(), QString::fromUtf8("raport")},
        {"only separators", QString::fromUtf8("/// .. \t"), QString::fromUtf8("raport")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(os::safeFileName(c.given), c.expected);
    }
    // A name longer than a file name may be is cut at a whole character,
    // leaving room for any extension.
    const QString cut = os::safeFileName(QString::fromUtf8("LIC faţă - ") + longName.repeated(6));
    EXPECT_LE(cut.toUtf8().size(), 200);
    EXPECT_GE(cut.toUtf8().size(), 190);
    EXPECT_TRUE(cut.startsWith(QString::fromUtf8("LIC faţă - CONSTANTINESCU-ŞTEFĂNESCU")));
    EXPECT_FALSE(cut.endsWith(QLatin1Char(' ')));
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);  // no half of a character
    EXPECT_FALSE(cut.contains(QChar::ReplacementCharacter));
    // Each of them, as the preview proposes it, is a file in the folder given.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = QDir(dir.path()).filePath(os::safeFileName(c.given) + QStringLiteral(".pdf"));
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath()) << c.what;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << c.what;
    }
    QFile f(QDir(dir.path()).filePath(cut + QStringLiteral(".xlsx")));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
}

// Pages that carry their name are proposed under it, made safe, in the
// documents folder; a name set by the window afterwards takes its place.
TEST(SaveFolder, ThePreviewProposesThePagesOwnName)
{
    struct Case {
        const char* what;
        QString pagesName, setName, expected;
    };
    const Case cases[] = {
        {"a student's front", QString::fromUtf8("LIC faţă - POPESCU ION"), {}, QString::fromUtf8("LIC faţă - POPESCU ION.pdf")},
        {"a slash in a class", QString::fromUtf8("Borderou LIC 12A/B"), {}, QString::fromUtf8("Borderou LIC 12A-B.pdf")},
        {"no name", {}, {}, QString::fromUtf8("raport.pdf")},
        {"the window's own", QString::fromUtf8("LIC faţă - POPESCU ION"), QString::fromUtf8("foaie_matricola.pdf"),
         QString::fromUtf8("foaie_matricola.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::PreparedReport pages = report::prepare(report::readLayoutXml(
            R"(<layout name="t" version="1"><page name="p"><label name="a" left="20" top="20">UNU</label></page></layout>)"));
        pages.name = c.pagesName;
        report::PreviewPane pane(pages, {});
        if (!c.setName.isEmpty()) pane.setDefaultFileName(c.setName);
        const auto [folder, name] = proposedBy(pane);
        EXPECT_EQ(folder, os::documentsFolder());
        EXPECT_EQ(name, c.expected);
    }
}

TEST(SaveFolder, ThePrinterDialogProposesItsOutputFileInTheDocumentsFolder)
{
    // The dialog proposes a folder below the home folder only.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const UserFolders folders(home.path());
    const QString started = QDir::currentPath();
    ASSERT_NE(started, os::documentsFolder());
    const report::PreparedReport page = report::prepare(report::readLayoutXml(
        R"(<layout name="t" version="1"><page name="p"><label name="a" left="20" top="20">UNU</label></page></layout>)"));
    QString proposed;
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            if (auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename"))) proposed = file->text();
            seen = true;
            watch.stop();
            dlg->reject();
        }
    });
    watch.start(10);
    EXPECT_FALSE(report::printWithDialog(page, QStringLiteral("Diploma")));
    ASSERT_TRUE(seen);
    EXPECT_TRUE(proposed.startsWith(os::documentsFolder() + QLatin1Char('/'))) << proposed.toStdString();
    // The program's own current folder is as it was.
    EXPECT_EQ(QDir::currentPath(), started);
}

}  // namespace
}  // namespace vel::test
