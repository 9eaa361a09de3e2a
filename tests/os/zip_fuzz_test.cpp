// Damaged copies of a valid archive extracted, again and again: each either
// extracts into its target or is refused with an ArchiveError, and nothing is
// ever written beside the target.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "fuzz_mutator.h"
#include "platform/os/zip_archive.h"
#include "testutil.h"

namespace vel::test {

// Builds one archive from four small files, keeps its bytes in memory, and hands 1500 mutated
// copies of them to os::extractArchive. Each round rewrites the same x.zip and aims at the same
// Data folder, which is removed at the end of the round. That removal matters: a refused archive
// must leave no target, and a folder left from an earlier round would fail that check.
TEST(ZipFuzz, ExtractionSurvivesDamagedArchives)
{
    TempDir src, work;
    for (const char* name : {"2021-2022/velmora.db", "diverse/velmora.db", "Matricol/a/velmora.db", "citeşte.txt"}) {
        QDir().mkpath(QFileInfo(src.file(name)).absolutePath());
        QFile f(src.file(name));
        f.open(QIODevice::WriteOnly);
        // Since 31 and 97 share no factor, the numbers run through 0 to 96 before repeating; 200
        // writes make two full cycles and six more.
        for (int i = 0; i < 200; ++i) f.write(QByteArray(name) + QByteArray::number(i * 31 % 97));
    }
    os::createArchive(work.file("seed.zip"), src.path());
    QFile f(work.file("seed.zip"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray seed = f.readAll();
    f.close();
    // The listing below accepts x.zip and Data alone, so the seed must be gone before the first
    // round.
    QFile::remove(work.file("seed.zip"));

    Mutator m(20100101);
    int extracted = 0, refused = 0;
    const QString zip = work.file("x.zip");
    const QString target = work.file("Data");
    for (int i = 0; i < 1500; ++i) {
        QFile out(zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(m.mutate(seed));
        out.close();
        try {
            os::extractArchive(zip, target);
            ++extracted;
        } catch (const os::ArchiveError& e) {
            ASSERT_FALSE(e.message().isEmpty());
            ASSERT_FALSE(QFileInfo::exists(target)) << "refused, yet the target was made: " << i;
            ++refused;
        }
        const QStringList beside = QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QString& e : beside) ASSERT_TRUE(e == "x.zip" || e == "Data") << "left beside the target: " << e.toStdString();
        // After a refusal there is no target, and the iterator yields nothing.
        QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) ASSERT_FALSE(it.nextFileInfo().isSymLink());
        QDir(target).removeRecursively();
    }
    EXPECT_GT(refused, 0);
    EXPECT_GT(extracted + refused, 0);
}

}  // namespace vel::test
