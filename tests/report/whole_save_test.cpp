// Every file the user saves (each format of the preview, an export's
// workbook) is written whole and private from its first byte: a process
// killed (SIGKILL) just before its rename leaves the older file of the name
// whole and only an owner-only temporary file, which the next save into the
// folder removes; a failed save leaves nothing behind.
//
// The test executable is run again as the child, with a filter naming the
// child's test and the point to die at in the environment.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <sys/stat.h>

#include "platform/data/errors.h"
#include "platform/os/whole_file.h"
#include "platform/report/errors.h"
#include "platform/report/export_formats.h"
#include "platform/report/render.h"
#include "platform/workbook/workbook.h"
#include "platform/workbook/xlsx_writer.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::report;

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A page of a school's list: the longest name and a full college name.
PreparedReport schoolPages()
{
    Layout l("lista");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Portrait), "P1");
    Band& b = p.addBand(BandKind::Title, "t", 250);
    b.items.push_back(Item::label("scoala", 10, 10,
                                  QStringLiteral("COLEGIUL NAŢIONAL „ŞTEFAN CEL MARE ŞI SFÂNT” SUCEAVA, JUDEŢUL SUCEAVA"),
                                  FontSpec{"Arial", 10}));
    b.items.push_back(Item::label("elev", 10, 30,
                                  QStringLiteral("CONSTANTINESCU-DUMITRAŞCU ŞTEFĂNIŢĂ-ALEXANDRA-IOANA"), FontSpec{"Arial", 10}));
    return prepare(l);
}

// What the child writes: a format of the preview, or an export's workbook
// (never over a kept file).
void save(const QString& what, const QString& path)
{
    if (what == "export") {
        workbook::WorkbookWriter book;
        book.addSheet("Foaie1").setText(0, 0, QStringLiteral("CONSTANTINESCU-DUMITRAŞCU ŞTEFĂNIŢĂ"));
        book.saveAsNew(path);
        return;
    }
    saveReport(schoolPages(), path, saveFormatOf(path), QStringLiteral("Lista"));
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList temporaries(const QString& folder)
{
    QStringList out;
    for (const QString& e : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (os::isSaveTemporary(e)) out << e;
    return out;
}

}  // namespace

// The child: skipped unless started by the test below.
TEST(WholeSaveChild, Run)
{
    const QString path = qEnvironmentVariable("VELMORA_TEST_SAVE_PATH");
    if (path.isEmpty()) GTEST_SKIP() << "run only as the child of the save tests";
    ::umask(0);  // the most open mask a desktop may start a program with
    save(qEnvironmentVariable("VELMORA_TEST_SAVE_WHAT"), path);
}

TEST(WholeSave, EachFormatKilledBeforeItsRenameLeavesTheOlderFileWholeAndNoReadableTemporary)
{
    for (const char* name : {"lista.pdf", "lista.txt", "lista.html", "lista.xlsx", "lista.rtf", "lista.svg", "export"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const bool isExport = QString(name) == "export";
        const QString path = dir.file(isExport ? "excel.xlsx" : name);
        const QByteArray older = "the file the user kept";
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(older);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELMORA_TEST_SAVE_PATH", path);
        env.insert("VELMORA_TEST_SAVE_WHAT", isExport ? "export" : "report");
        env.insert("VELMORA_OPRIRE_LA", "salvare.inainte-de-redenumire");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=WholeSaveChild.Run"});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAll().toStdString();
        EXPECT_EQ(p.exitCode(), SIGKILL);

        EXPECT_EQ(bytesOf(path), older);
        const QStringList left = temporaries(dir.path());
        ASSERT_EQ(left.size(), 1) << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
        // Written whole under a umask of 0, and never readable by others.
        EXPECT_GT(QFileInfo(dir.file(left.first())).size(), 0);
        EXPECT_EQ(QFileInfo(dir.file(left.first())).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);

        // The next save into the folder takes the stopped one's file away.
        save(isExport ? "export" : "report", path);
        EXPECT_EQ(temporaries(dir.path()), QStringList());
        const QString written = isExport ? dir.file("excel (2).xlsx") : path;
        EXPECT_NE(bytesOf(written), older);
        EXPECT_EQ(QFileInfo(written).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
        if (isExport) {
            EXPECT_EQ(bytesOf(path), older);  // an export never writes over a kept file
        }
    }
}

TEST(WholeSave, TheTemporaryFileIsOwnerOnlyFromItsCreationAndAFailedSaveLeavesNothing)
{
    TempDir dir;
    const QString path = dir.file("lista.txt");
    const mode_t previous = ::umask(0);
    {
        os::WholeFile f(path);
        EXPECT_EQ(QFileInfo(f.tempPath()).size(), 0);
        EXPECT_EQ(QFileInfo(f.tempPath()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), kOwnerOnly);
        EXPECT_TRUE(os::isSaveTemporary(QFileInfo(f.tempPath()).fileName()));
        f.device().write("jumătate");
        // Not committed: the destructor takes it away.
    }
    ::umask(previous);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(temporaries(dir.path()), QStringList());

    // A writer that fails half-way leaves the older file and no temporary one.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vechi");
    }
    EXPECT_THROW(os::writeWhole(path,
                                [](QIODevice& out) {
                                    out.write("pe jumătate");
                                    throw data::DataError("oprit");
                                }),
                 data::DataError);
    EXPECT_EQ(bytesOf(path), "vechi");
    EXPECT_EQ(temporaries(dir.path()), QStringList());

    // A folder that is not there: a Romanian refusal, nothing written.
    for (const char* name : {"lipsa/lista.pdf", "lipsa/lista.xlsx", "lipsa/lista.txt"}) {
        SCOPED_TRACE(name);
        try {
            saveReport(schoolPages(), dir.file(name), saveFormatOf(name));
            ADD_FAILURE() << "saved";
        } catch (const data::DataError& e) {
            EXPECT_TRUE(e.message().contains("nu poate fi scris")) << e.message().toStdString();
        }
    }
}

TEST(WholeSave, ANewFileTakesTheNextFreeNumberedNameAndASaveUnderWayKeepsItsTemporary)
{
    TempDir dir;
    workbook::WorkbookWriter book;
    book.addSheet("Foaie1").setText(0, 0, "1");
    EXPECT_EQ(book.saveAsNew(dir.file("excel.xlsx")), dir.file("excel.xlsx"));
    EXPECT_EQ(book.saveAsNew(dir.file("excel.xlsx")), dir.file("excel (2).xlsx"));
    EXPECT_EQ(book.saveAsNew(dir.file("excel.xlsx")), dir.file("excel (3).xlsx"));
    EXPECT_EQ(os::freeFileName(dir.path(), "excel.xlsx"), "excel (4).xlsx");
    EXPECT_EQ(os::freeFileName(dir.path(), "medii"), "medii");

    // Another save still writing holds its file: a save beside it leaves it.
    os::WholeFile running(dir.file("alta.pdf"));
    os::removeStaleSaves(dir.path());
    EXPECT_TRUE(QFileInfo::exists(running.tempPath()));
    saveReport(schoolPages(), dir.file("lista.txt"), SaveFormat::Text);
    EXPECT_TRUE(QFileInfo::exists(running.tempPath()));
    running.commit();
    EXPECT_TRUE(QFileInfo::exists(dir.file("alta.pdf")));
    EXPECT_EQ(temporaries(dir.path()), QStringList());
}

}  // namespace vel::test
