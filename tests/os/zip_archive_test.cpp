/*
 * Exercises creating, listing and extracting zip archives on real files in temporary folders.
 * Ordinary archives go through a full round trip, while hostile, damaged and encrypted ones are
 * built with libzip or by altering bytes and must be refused with an ArchiveError. The refusal
 * tests compare the message and then the folders, often by a snapshot taken before the call, so a
 * refusal that had already written something would show. The messages are matched by fragments of
 * their Romanian text, so rewording them in the archive code breaks these tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <list>
#include <sys/stat.h>
#include <zip.h>

#include "platform/os/zip_archive.h"
#include "testutil.h"

namespace vel::test {

using os::ArchiveError;
using os::ArchiveOptions;
using os::ArchiveProgress;

namespace {

// Creates the parent folders first, so tests can name deep paths directly. An existing file is
// truncated, which the tests use to reset a target.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a check that a file is absent has to use
// QFileInfo::exists instead.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder under a folder, with the files' contents: a picture
// to compare before and after.
// The names in a folder, sorted by code point.
QStringList entries(const QString& dir)
{
    // Hidden and System entries are included so that a leftover temporary folder shows up even if
    // its name begins with a dot.
    QStringList l = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    std::sort(l.begin(), l.end());
    return l;
}

// Each entry is its relative path, and a regular file adds its bytes in hex: a/velmora.db holding
// "nou" gives "a/velmora.db=6e6f75". Folders and links are recorded by name only.
QStringList snapshot(const QString& root)
{
    QStringList out;
    // Links are listed but not entered, as FollowSymlinks is not given; the picture stays within
    // root.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo fi(p);
        out << QDir(root).relativeFilePath(p) + (fi.isFile() && !fi.isSymLink() ? "=" + QString::fromUtf8(readFile(p).toHex()) : QString());
    }
    out.sort();
    return out;
}

// A mode of 0 leaves the attributes libzip gives by default.
struct Entry {
    QString name;
    QByteArray data;
    mode_t mode = 0;  // with S_IFLNK, a link whose target is data
};

// Uses libzip directly, so that names and modes are stored just as a test gives them, including
// ones an extraction must refuse.
QString makeArchive(const TempDir& dir, const QString& name, const QList<Entry>& entries)
{
    const QString path = dir.file(name);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // zip_source_buffer does not copy the data, and libzip reads it only in zip_close, so the
    // buffers must live until then. A list keeps its elements in place as it grows.
    std::list<QByteArray> keep;
    for (const Entry& e : entries) {
        keep.push_back(e.data);
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        const zip_int64_t i = zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(i, 0) << e.name.toStdString();
        // The Unix mode sits in the upper 16 bits of the external attributes: S_IFLNK | 0777 is
        // 0xA1FF and is stored as 0xA1FF0000.
        if (i >= 0 && e.mode) zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.mode) << 16);
    }
    EXPECT_EQ(zip_close(z), 0);
    return path;
}

// Returns the message for the caller to examine. When nothing is thrown it records a failure and
// returns an empty string; an exception of another type is not caught here.
QString expectRefused(const std::function<void()>& work)
{
    try {
        work();
    } catch (const ArchiveError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no ArchiveError";
    return QString();
}

// A data folder as the installation keeps it, with what must stay out of an
// archive of "*.db": other files, journals, and links to outside.
struct DataFolder {
    // dir must be declared before data, whose initializer calls it; members are initialized in the
    // order of declaration.
    TempDir dir;
    QString data = dir.file("Data");
    TempDir outside;
    DataFolder()
    {
        writeFile(data + "/2021-2022/velmora.db", "anul 2021-2022");
        writeFile(data + "/2021-2022/velmora.db-wal", "jurnal");
        writeFile(data + "/2020-2021/VELMORA.DB", "anul 2020-2021, litere mari");
        writeFile(data + "/diverse/velmora.db", "setări");
        writeFile(data + "/Matricol/adânc/a/b/velmora.db", "un nivel adânc");
        writeFile(data + "/citeşte.txt", "nu");
        // The linked file matches "*.db" by name, and so does the one reached through the linked
        // folder. If links were followed, the archive would hold more than the four files
        // expected.
        writeFile(outside.file("secret.db"), "din afară");
        QFile::link(outside.file("secret.db"), data + "/legatura.db");
        QFile::link(outside.path(), data + "/folder-legat");
    }
};

}  // namespace

TEST(ZipArchive, ArchivesMatchingFilesAndRestoresThemWithTheirFolders)
{
    DataFolder f;
    const QString zip = f.dir.file("Arhive/2022_03_05 ora_09_07.zip");
    QDir().mkpath(f.dir.file("Arhive"));
    QList<ArchiveProgress> seen;
    ArchiveOptions o;
    o.masks = {"*.db"};
    o.logPath = f.dir.file("arhivare.txt");
    // The callback writes into seen by reference, and the same options serve the extraction later,
    // so seen is cleared in between.
    o.progress = [&](const ArchiveProgress& p) { seen << p; };
    const os::ArchiveResult made = os::createArchive(zip, f.data, o);

    // The order is by code point, not alphabetical: digits come first, then the capital M, then
    // the small d. VELMORA.DB is among them because the mask ignores case.
    const QStringList stored{"2020-2021/VELMORA.DB", "2021-2022/velmora.db", "Matricol/adânc/a/b/velmora.db", "diverse/velmora.db"};
    EXPECT_EQ(made.files, 4);
    QStringList listed;
    for (const os::ArchiveEntry& e : os::listArchive(zip)) listed << e.name;
    EXPECT_EQ(listed, stored);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().done, seen.last().total);
    EXPECT_EQ(seen.last().total, made.bytes);
    const QString log = QString::fromUtf8(readFile(o.logPath));
    // "anul 2021-2022" is 14 bytes: 4 letters, a space and 9 characters for the years.
    EXPECT_TRUE(log.contains("Adăugat: 2021-2022/velmora.db (14 octeţi)"));
    EXPECT_TRUE(log.contains("Arhivare încheiată: 4 fişiere"));

    // The archive now exists, so the same call must fail until overwrite is set.
    EXPECT_TRUE(expectRefused([&] { os::createArchive(zip, f.data, o); }).contains("există deja"));
    o.overwrite = true;
    EXPECT_EQ(os::createArchive(zip, f.data, o).files, 4);
    // A mask that matches nothing is an error and not an empty archive.
    o.masks = {"*.xls"};
    EXPECT_TRUE(expectRefused([&] { os::createArchive(f.dir.file("gol.zip"), f.data, o); }).contains("niciun fişier"));

    seen.clear();
    o.masks = {"*.db"};
    const QString restored = f.dir.file("restaurat/Data");
    const os::ArchiveResult back = os::extractArchive(zip, restored, o);
    EXPECT_EQ(back.files, 4);
    EXPECT_EQ(readFile(restored + "/2021-2022/velmora.db"), "anul 2021-2022");
    EXPECT_EQ(readFile(restored + "/2020-2021/VELMORA.DB"), "anul 2020-2021, litere mari");
    EXPECT_EQ(readFile(restored + "/Matricol/adânc/a/b/velmora.db"), "un nivel adânc");
    EXPECT_FALSE(QFileInfo::exists(restored + "/2021-2022/velmora.db-wal"));
    EXPECT_FALSE(QFileInfo::exists(restored + "/legatura.db"));
    // Zip's classic time field counts in steps of two seconds, so a restored time may differ from
    // the original by that much.
    const QDateTime original = QFileInfo(f.data + "/diverse/velmora.db").lastModified();
    EXPECT_LE(std::abs(QFileInfo(restored + "/diverse/velmora.db").lastModified().secsTo(original)), 2);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().filesDone, 3);  // counted when a file is done; the last progress is of the fourth
    EXPECT_EQ(seen.last().entryDone, seen.last().entryTotal);
    EXPECT_EQ(seen.last().done, back.bytes);
    // The parent folder holds only the target, so nothing temporary was left beside it.
    EXPECT_EQ(entries(f.dir.file("restaurat")), QStringList{"Data"});
    EXPECT_TRUE(QString::fromUtf8(readFile(o.logPath)).contains("Dezarhivare încheiată: 4 fişiere"));
}

TEST(ZipArchive, ExtractionReplacesFilesOfTheSameNamesAndKeepsTheOthers)
{
    TempDir dir;
    // Three entries against the mask "*.db": the text file is passed over, which gives the count
    // of 2 below.
    const QString zip = makeArchive(dir, "a.zip",
                                    {{"2021-2022/velmora.db", "nou"}, {"diverse/velmora.db", "setări noi"}, {"citeşte.txt", "text"}});
    const QString target = dir.file("Data");
    writeFile(target + "/2021-2022/velmora.db", "vechi");
    writeFile(target + "/2021-2022/alta.db", "rămâne");
    writeFile(target + "/Diverse/velmora.db", "setări vechi");  // another spelling of the folder
    ArchiveOptions o;
    o.masks = {"*.db"};
    EXPECT_EQ(os::extractArchive(zip, target, o).files, 2);
    EXPECT_EQ(readFile(target + "/2021-2022/velmora.db"), "nou");
    EXPECT_EQ(readFile(target + "/2021-2022/alta.db"), "rămâne");
    EXPECT_EQ(readFile(target + "/Diverse/velmora.db"), "setări noi");
    // The entry diverse/velmora.db went into the existing Diverse; a second folder differing only
    // in case must not appear beside it.
    EXPECT_FALSE(QFileInfo::exists(target + "/diverse"));
    EXPECT_FALSE(QFileInfo::exists(target + "/citeşte.txt"));

    // The mask is in capitals, Ş included, so masks must ignore case beyond ASCII as well.
    o.masks = {"CITEŞTE.TXT"};
    EXPECT_EQ(os::extractArchive(zip, target, o).files, 1);
    EXPECT_EQ(readFile(target + "/citeşte.txt"), "text");
}

TEST(ZipArchive, RefusesUnsafeEntriesAndWritesNothing)
{
    struct Case {
        const char* what;
        // Stored after the harmless bun.db. Two of the cases are bad only beside it: BUN.DB is the
        // same name when case is ignored, and bun.db/x.db needs a folder where bun.db is a file.
        Entry hostile;
    } cases[] = {
        {"a parent folder", {"../x.db", "afară"}},
        {"an absolute path", {"/etc/x.db", "afară"}},
        {"a parent folder further in", {"a/../../x.db", "afară"}},
        {"a parent folder after a dot", {"a/./../../x.db", "afară"}},
        {"a Windows parent folder", {"..\\x.db", "afară"}},
        {"a Windows absolute path", {"\\x.db", "afară"}},
        {"a drive letter", {"C:\\x.db", "afară"}},
        {"a drive letter with slashes", {"c:/x.db", "afară"}},
        {"a symbolic link", {"legatura.db", "/etc/passwd", S_IFLNK | 0777}},
        {"a device", {"disc.db", "", S_IFCHR | 0600}},
        {"the same name twice, in other letters", {"BUN.DB", "altul"}},
        {"a file inside a file", {"bun.db/x.db", "x"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString zip = makeArchive(dir, "rau.zip", {{"bun.db", "bun"}, c.hostile});
        // Taken after the archive is made and before the extraction. Equality afterwards means
        // that neither bun.db nor even the folder tinta was created, so the entries must be
        // checked before the first write.
        const QStringList before = snapshot(dir.path());
        const QString msg = expectRefused([&] { os::extractArchive(zip, dir.file("tinta/Data")); });
        EXPECT_TRUE(msg.contains("nepermisă")) << c.what << ": " << msg.toStdString();
        EXPECT_TRUE(msg.contains("Nu a fost extras nimic")) << c.what;
        EXPECT_EQ(snapshot(dir.path()), before) << c.what;
        EXPECT_FALSE(QFileInfo::exists(dir.file("x.db"))) << c.what;
        EXPECT_FALSE(QFileInfo::exists("/etc/x.db")) << c.what;
    }
}

TEST(ZipArchive, RefusesToWriteThroughALinkInTheTarget)
{
    TempDir dir, outside;
    const QString zip = makeArchive(dir, "a.zip", {{"2021-2022/velmora.db", "nou"}});
    const QString target = dir.file("Data");
    QDir().mkpath(target);
    // The folder the entry needs is a link that leads out of the target; following it would put
    // velmora.db into outside.
    QFile::link(outside.path(), target + "/2021-2022");
    const QStringList before = snapshot(outside.path());
    EXPECT_TRUE(expectRefused([&] { os::extractArchive(zip, target); }).contains("nu este un folder"));
    EXPECT_EQ(snapshot(outside.path()), before);
    EXPECT_EQ(entries(dir.path()), (QStringList{"Data", "a.zip"}));
}

TEST(ZipArchive, ADamagedArchiveLeavesTheTargetUntouched)
{
    TempDir dir;
    QByteArray big;
    // The numbers vary (0, 7919, 5831, ...) so that the content does not shrink to almost nothing
    // when compressed. The largest product, 19999 * 7919, still fits an int.
    for (int i = 0; i < 20000; ++i) big += QByteArray::number(i * 7919 % 10007) + ',';
    const QString good = makeArchive(dir, "bun.zip", {{"a/velmora.db", big}, {"b/velmora.db", big}});
    const QByteArray bytes = readFile(good);
    QByteArray flipped = bytes;
    // XOR with a nonzero value is certain to change the byte, whatever it was.
    flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x55);
    QByteArray lying = bytes;  // the central directory's size of the first entry, halved
    // PK 01 02 opens a record of the central directory, and the uncompressed size is a
    // little-endian 32-bit field 24 bytes into it. The data itself stays intact, so only comparing
    // the sizes can reveal this damage.
    const int central = int(bytes.indexOf("PK\x01\x02"));
    qToLittleEndian<uint32_t>(uint32_t(big.size() / 2), reinterpret_cast<uchar*>(lying.data() + central + 24));
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"cut in half", bytes.left(bytes.size() / 2), "este deteriorată"},
        {"a changed byte", flipped, "este deteriorată"},
        {"a size that lies", lying, "este deteriorată"},
        {"a text file", QByteArray("nu sunt o arhivă"), "nu este o arhivă zip"},
        {"an empty file", QByteArray(), "nu este o arhivă zip"},
        {"an archive without entries", QByteArray("PK\x05\x06") + QByteArray(18, '\0'), "este goală"},
    };
    for (const Case& c : cases) {
        const QString target = dir.file("Data");
        // The target holds a file of the same name as an entry, so an extraction that replaced
        // files before finding the damage would change the snapshot.
        writeFile(target + "/a/velmora.db", "datele de acum");
        const QStringList before = snapshot(dir.file("Data"));
        writeFile(dir.file("x.zip"), c.bytes);
        const QString msg = expectRefused([&] { os::extractArchive(dir.file("x.zip"), target); });
        EXPECT_TRUE(msg.contains(QString::fromUtf8(c.expected))) << c.what << ": " << msg.toStdString();
        EXPECT_EQ(snapshot(target), before) << c.what;
        EXPECT_EQ(entries(dir.path()), (QStringList{"Data", "bun.zip", "x.zip"}))
            << c.what << ": no temporary folder is left";
    }
    EXPECT_TRUE(expectRefused([&] { os::listArchive(dir.file("lipsa.zip")); }).contains("nu există"));
}

TEST(ZipArchive, RefusesAnEncryptedArchive)
{
    TempDir dir;
    const QString path = dir.file("parola.zip");
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // The array is static and outlives zip_close, which is when libzip reads it; sizeof counts the
    // terminating zero, so 7 bytes are stored.
    static const char data[] = "secret";
    const zip_int64_t i = zip_file_add(z, "velmora.db", zip_source_buffer(z, data, sizeof data, 0), 0);
    // A libzip built without AES refuses here. zip_discard then drops the archive without writing
    // it, and the test is skipped rather than failed.
    if (zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_AES_256, "parola") != 0) {
        zip_discard(z);
        GTEST_SKIP() << "libzip without encryption";
    }
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_TRUE(expectRefused([&] { os::extractArchive(path, dir.file("Data")); }).contains("protejată cu parolă"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("Data")));
}

TEST(ZipArchive, StoredNamesBecomeSafeRelativePathsOrNothing)
{
    // Backslashes count as separators, and "." and doubled slashes vanish: "./a//b.db" becomes
    // "a/b.db". Only a part that is exactly ".." means the parent folder, so "a/..b/c" is kept as
    // it is.
    const char* cases[][2] = {
        {"a/b.db", "a/b.db"},   {"a\\b.db", "a/b.db"}, {"./a//b.db", "a/b.db"}, {"a/", "a"},
        {"../a", ""},           {"a/../../b", ""},     {"/a", ""},              {"\\a", ""},
        {"C:/a", ""},           {"a/b:c", ""},         {"", ""},                {"./", ""},
        {"a/\x01/b", ""},       {"..", ""},            {"a/..b/c", "a/..b/c"},  {"ăîș/ţ.db", "ăîș/ţ.db"},
    };
    for (const auto& c : cases) EXPECT_EQ(os::safeEntryPath(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

}  // namespace vel::test
