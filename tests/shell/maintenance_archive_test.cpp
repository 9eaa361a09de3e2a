// Archive and restore of the whole database: names by date and time that
// never overwrite, a restore that gives back the archived bytes and keeps the
// replaced data, and archives that are refused with the live data untouched.

#include <QPlainTextEdit>
#include <functional>
#include <list>
#include <zip.h>

#include "datamodel/M_dm.h"
#include "shell/F_arh.h"
#include "shell/F_dezarhivare.h"
#include "shell/maintenance_fixture.h"

namespace vel::test {

using ui::Answer;

namespace {

// Compared with the box texts as a whole, so a changed word in the program's question fails the
// success, refusal and "answered No" tests alike.
const QString kAsk = "Această operaţie este ireversibilă.\nDatele curente din baza de date vor fi înlocuite cu cele din "
                     "arhivă.\n\nContinuaţi?";
// Expected as the one box when `mod_retea` is set and the answer is Cancel, for the archive
// command as well as for the restore.
const QString kNetwork = "Pentru realizarea corectă a acestei operaţii, închideţi aplicaţia client de pe toate staţiile "
                         "de lucru.\n\nContinuaţi?";

// `name` is the path inside the zip, with forward slashes. It goes in unchecked, so a case can
// write "../x" or an absolute path.
struct Entry {
    QString name;
    QByteArray data;
};

// A zip of our own making, its entries stored as they are.
void makeZip(const QString& path, const QList<Entry>& entries)
{
    // libzip creates the file but not its folders, and a test may write its zip before the program
    // has made an archive.
    QDir().mkpath(QFileInfo(path).absolutePath());
    int err = 0;
    // ZIP_TRUNCATE drops what an earlier zip of the same name held, so the result has the given
    // entries and nothing else.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // A fatal assertion leaves this function but not the test that called it, and it needs a
    // function that returns void.
    ASSERT_NE(z, nullptr);
    // With a last argument of 0, `zip_source_buffer` neither copies nor frees the bytes, and
    // libzip reads them as late as `zip_close`. The list therefore owns them until then, and a
    // std::list doesn't move its elements when it grows, so the pointers already handed over stay
    // good.
    std::list<QByteArray> keep;
    for (const Entry& e : entries) {
        keep.push_back(e.data);
        zip_source_t* src = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        const zip_int64_t i = zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0) << e.name.toStdString();
        // Uncompressed entries appear byte for byte in the zip. The damage case depends on it: it
        // searches the finished file for a word of the entry's text and changes one letter there.
        zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    // The entries are read and the file is written here, so `keep` must still be alive at this
    // point.
    ASSERT_EQ(zip_close(z), 0);
}

// A file that is missing or can't be opened gives the same empty array as an empty file. A caller
// that must tell them apart has to check for itself.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class Archive : public Maintenance {
protected:
    // Tests also put zips of their own here, and the restore window then offers them by file name.
    QString archives() const { return dir.file("Arhive"); }

    // The archive window, "Arhivează" pressed `times` times; the result memo.
    QString archiveNow(int times = 1)
    {
        QString memo;
        // The handler is set before the command runs, because it acts on the window that the
        // command opens. It fills `memo` by reference before the command returns. When the command
        // is refused before its window opens, `memo` comes back empty.
        onModal([&](ui::Form& f) {
            // The presses happen in one and the same window, and each makes an archive. `memo` is
            // read after the last press, so it tells of the last archive.
            for (int i = 0; i < times; ++i) click(f, "Button1");
            memo = f.findChild<QPlainTextEdit*>("Memo1")->toPlainText();
        });
        shell::ArhivareClick(*d, nullptr);
        return memo;
    }
    // The restore window with `name` chosen (if any) and OK pressed.
    void restore(const QString& name)
    {
        // An empty `name` leaves the list without a selection and still presses OK, which is how
        // the "nothing selected" refusal is reached.
        onModal([name](ui::Form& f) {
            if (!name.isEmpty()) choose(f, name);
            click(f, "Button1");
        });
        shell::DezarhivareClick(*d, nullptr);
    }
    QStringList rootEntries() const
    {
        // Hidden entries are included so that a leftover working folder whose name begins with a
        // dot is seen too.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
};

TEST(ArchiveNames, DateAndTimeNameTheArchiveAndATakenNameGetsTheSeconds)
{
    // The seconds are left out and single digits are padded: 5 March 2022, 9:07:41 gives
    // "2022_03_05 ora_09_07.zip".
    EXPECT_EQ(shell::archiveName(QDateTime(QDate(2022, 3, 5), QTime(9, 7, 41))), "2022_03_05 ora_09_07.zip");
    EXPECT_EQ(shell::archiveName(QDateTime(QDate(2021, 12, 31), QTime(23, 59))), "2021_12_31 ora_23_59.zip");

    TempDir dir;
    const QDateTime t(QDate(2022, 3, 5), QTime(9, 7, 41));
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        // The time stays the same for the three turns, and what differs is what the folder already
        // holds. Turn one gets "09_07", turn two finds it taken and adds the seconds, "09_07_41",
        // and turn three finds both taken and adds a counter, "09_07_41_2".
        const QString p = shell::newArchivePath(dir.path(), t);
        QFile f(p);
        // The file must really be created, or the next call would find the name free. NewOnly
        // fails on an existing file, so a path that is already taken stops the test here.
        ASSERT_TRUE(f.open(QIODevice::NewOnly));
        made << QFileInfo(p).fileName();
    }
    EXPECT_EQ(made, (QStringList{"2022_03_05 ora_09_07.zip", "2022_03_05 ora_09_07_41.zip", "2022_03_05 ora_09_07_41_2.zip"}));
}

TEST_F(Archive, ARestoreGivesBackTheArchivedDataAndKeepsWhatItReplaced)
{
    addRow("clase", {{"clasa", "09A"}, {"nivel", "LIC"}});
    const QString memo = archiveNow(2);
    // Sorted by name, the first archive made comes first: after the shared "ora_09_07" a dot sorts
    // before the underscore that leads the seconds. `made.first()` and `made.last()` below rely on
    // this order.
    const QStringList made = QDir(archives()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(made.size(), 2);  // twice in one minute: two archives, neither overwritten
    const QString archive = archives() + "/" + made.first();
    // The memo names the second archive alone, so a new press must start the text afresh and not
    // add to that of the first.
    EXPECT_EQ(memo, "Baza de date este în curs de arhivare în fişierul\n" + archives() + "/" + made.last() +
                        "\n...\n\n \nBaza de date a fost arhivată cu succes în fişierul\n" + archives() + "/" +
                        made.last() + ".\n\n \nÎnchideti fereastra.");
    EXPECT_TRUE(readAll(dir.file("arhivare.txt")).contains("Arhivare încheiată"));
    // Archiving must leave the program with its databases and tables open again, ready for work.
    EXPECT_TRUE(d->datele2000.isOpen());
    EXPECT_TRUE(d->t_diverse.active());
    QStringList stored;
    // The whole list is compared, so a journal file packed beside a database would fail the test
    // as surely as a missing database.
    for (const os::ArchiveEntry& e : os::listArchive(archive)) stored << e.name;
    EXPECT_EQ(stored, (QStringList{"2000/velmora.db", "2021-22/velmora.db", "Matricol/velmora.db",
                                   "Portofoliu/velmora.db", "diverse/velmora.db"}));
    QFile::remove(archives() + "/" + made.last());
    // The archive and this snapshot describe the same state, the one with class 09A. It is what
    // both restores below are measured against.
    const QStringList archived = snapshot(data());

    // The data change, and a year is added; the restore puts it all back.
    addRow("clase", {{"clasa", "10B"}, {"nivel", "LIC"}});
    // The folder is copied with the databases closed, so the copy isn't taken from files in use.
    // The program is then connected again to the same year.
    d->closeAll();
    ASSERT_TRUE(os::copyFolder(data("2021-22"), data("2022-23")));
    shell::connectData(*d, "2021-22");
    // This state has class 10B and the folder 2022-23 on top of the archived one. The restore must
    // set it aside whole.
    const QStringList changed = snapshot(data());

    boxes.answer(Answer::Yes);
    restore(made.first());
    EXPECT_EQ(boxes.texts(), (QStringList{kAsk, "Baza de date a fost restaurată."}));
    // Equality also proves that the added folder 2022-23 is gone: the archive replaces the data
    // folder and isn't merged into it.
    EXPECT_EQ(snapshot(data()), archived);
    EXPECT_EQ(snapshot(dir.file("dataold")), changed);
    EXPECT_EQ(column("clase", {"clasa"}), QStringList{"09A"});
    EXPECT_TRUE(d->datele2000.isOpen());

    // A second restore keeps the first one's copy too.
    boxes.clear();
    boxes.answer(Answer::Yes);
    // The data live at this moment are those of the first restore. So "dataold_2" must equal
    // `archived`, while "dataold" still holds the state with class 10B.
    restore(made.first());
    EXPECT_EQ(boxes.lastText(), "Baza de date a fost restaurată.");
    EXPECT_EQ(snapshot(dir.file("dataold")), changed);
    EXPECT_EQ(snapshot(dir.file("dataold_2")), archived);
    EXPECT_EQ(snapshot(data()), archived);
    EXPECT_EQ(rootEntries().filter(".restaurare"), QStringList());
}

// A change another connection made is still in the database's journal while
// that connection is open; the archive must hold it all the same.
TEST_F(Archive, AChangeStillInTheJournalIsInTheArchive)
{
    data::Database other("alt");
    other.setFolder(data("2021-22"));
    other.open();
    addRow("clase", {{"clasa", "11C"}, {"nivel", "LIC"}}, &other);
    // Guards the premise. If the row had already moved from the journal into velmora.db, an
    // archive of that file alone would pass and the test would prove nothing.
    ASSERT_GT(QFileInfo(data("2021-22/velmora.db-wal")).size(), 0);
    archiveNow();
    const QStringList made = QDir(archives()).entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    // The archive is unpacked to a folder of its own and read through a new connection, so the row
    // found there can't come from the live database.
    TempDir out;
    os::extractArchive(archives() + "/" + made.first(), out.path());
    data::Database copy("copie");
    copy.setFolder(out.file("2021-22"));
    copy.open();
    EXPECT_EQ(column("clase", {"clasa"}, &copy), QStringList{"11C"});
}

TEST_F(Archive, AnUnsafeOrDamagedArchiveIsRefusedAndTheLiveDataStay)
{
    // The live installation's databases, as an archive would hold them.
    QList<Entry> whole;
    {
        // `readAll` below takes velmora.db alone, so a change still in a journal beside it would
        // be lost. Hence the databases and their logs are closed first, and the program is
        // connected again afterwards.
        d->closeAll();
        shell::closeLogs(data());
        // The order matters further down: `whole[1]` is the school year, `whole[2]` is Matricol,
        // and `mid(1)` drops "2000". "diverse" comes last, which the half-damaged case uses.
        for (const char* f : {"2000", "2021-22", "Matricol", "Portofoliu", "diverse"})
            whole << Entry{QString::fromLatin1(f) + "/velmora.db", readAll(data(QString::fromLatin1(f) + "/velmora.db"))};
        shell::connectData(*d, "2021-22");
    }
    // Keeps the order and the other entries as they are. A name that isn't in `whole` changes
    // nothing and gives back the sound list, so it must be spelled exactly as above.
    auto replaced = [&](const QString& name, const QByteArray& bytes) {
        QList<Entry> out;
        for (const Entry& e : whole) out << (e.name == name ? Entry{name, bytes} : e);
        return out;
    };
    auto without = [&](const QString& name) {
        QList<Entry> out;
        for (const Entry& e : whole)
            if (e.name != name) out << e;
        return out;
    };
    // A settings database whose current year is the given text.
    auto withSession = [&](const QString& an) {
        TempDir t;
        // The change is made on a copy, so the live settings stay as they are for the other cases.
        QFile::copy(data("diverse/velmora.db"), t.file("velmora.db"));
        {
            data::Database db("d");
            db.setFolder(t.path());
            db.open();
            data::Table s("s", &db);
            s.setTableName("diverse");
            s.open();
            s.first();
            s.edit();
            s.fieldByName("sesiune").setAsString(an);
            s.post();
            s.close();
            // Moves the journal's content into velmora.db and empties the journal. Without it the
            // edit might be missing from the one file read below, and the case would carry a sound
            // database.
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            db.close();
        }
        return replaced("diverse/velmora.db", readAll(t.file("velmora.db")));
    };
    // A database of the installation changed by SQL, as a crafted archive holds it.
    auto edited = [&](const QString& name, const QStringList& sql) {
        TempDir t;
        QFile::copy(data(name), t.file("velmora.db"));
        {
            data::Database db("d");
            db.setFolder(t.path());
            db.open();
            // The statements run in the given order and bypass the program's own table code, so a
            // case can make the catalogue in "__tables" disagree with the tables really stored.
            for (const QString& q : sql) db.exec(q);
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            db.close();
        }
        return replaced(name, readAll(t.file("velmora.db")));
    };
    // A sound SQLite file of another program in the place of one of ours.
    auto foreign = [&](const QString& name, const QStringList& sql) {
        TempDir t;
        {
            data::Database db("d");
            db.setFolder(t.path());
            db.open(true);
            // A database newly created by the program has these three catalogue tables. Dropping
            // them leaves a valid SQLite file without a catalogue, and with an empty `sql` one
            // without any table at all.
            for (const char* meta : {"__tables", "__kinds", "__keyed"}) db.exec(QString("DROP TABLE \"%1\"").arg(meta));
            for (const QString& q : sql) db.exec(q);
            db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            db.close();
        }
        return replaced(name, readAll(t.file("velmora.db")));
    };
    QByteArray damagedPages = whole[1].data;
    // The first 4096 bytes, with the SQLite header, stay whole, so the file still passes for a
    // database at first sight. From offset 4112 up to 12288 every seventh byte is overwritten, or
    // up to the end of a shorter file.
    for (int i = 4096 + 16; i < damagedPages.size() && i < 4096 * 3; i += 7) damagedPages[i] = char(0xA5);

    const QByteArray db = readAll(data("2000/velmora.db"));
    // Takes the place of "diverse", the last of the five entries. The four before it are sound, so
    // the damage is met when part of the archive may already be unpacked.
    QByteArray second = "A DOUA INTRARE, DETERIORATA IN ARHIVA";
    second = second.repeated(200);
    struct Case {
        const char* what;
        QList<Entry> entries;
        // The damage has to be done to the finished zip, since libzip would write a matching
        // checksum for any bytes given to it earlier.
        bool corruptSecond;
        // A part of the error text, not the whole. It names the particular fault, so a refusal for
        // some other cause doesn't count as a pass.
        const char* reason;
    };
    // The entries are built here, once, from the live files, before the loop runs its first
    // restore. The cases based on `whole` change one thing in a sound archive, so the refusal can
    // be traced to that change.
    const Case cases[] = {
        {"a path out of the folder", whole + QList<Entry>{{"../x", "afară"}}, false, "iese din folder"},
        {"an absolute path", whole + QList<Entry>{{"/tmp/velmora-absolut/velmora.db", db}}, false, "iese din folder"},
        {"no database in it", {{"citeste.txt", "nimic"}}, false, "nu conţine nicio bază de date"},
        {"damaged half way", replaced("diverse/velmora.db", second), true, "deteriorată"},
        // Crafted: the right names over what is no installation.
        {"text files named like databases", replaced("2021-22/velmora.db", "nu sunt o bază de date\n"), false,
         "2021-22/velmora.db nu este o bază de date"},
        {"a file of zeros", replaced("2021-22/velmora.db", QByteArray(4 << 20, '\0')), false,
         "2021-22/velmora.db nu este o bază de date"},
        {"a database with damaged pages", replaced("2021-22/velmora.db", damagedPages), false, "2021-22/velmora.db"},
        {"one database in a folder of its own", {{"x/velmora.db", db}}, false, "x/velmora.db nu are locul ei"},
        {"a database deeper down", whole + QList<Entry>{{"2021-22/x/velmora.db", db}}, false, "nu are locul ei"},
        {"no portfolio", without("Portofoliu/velmora.db"), false, "lipseşte portofoliul"},
        {"no school year", without("2021-22/velmora.db").mid(1), false, "lipseşte baza de date a unui an şcolar"},
        {"a school year without its tables", replaced("2021-22/velmora.db", whole[2].data), false, "lipseşte tabela"},
        // The current year becomes a folder: it must be one of the archive's years.
        {"a current year out of the installation", withSession("../../o"), false, "„../../o” nu este un an şcolar"},
        {"a current year the archive has not", withSession("2030-31"), false, "„2030-31” nu este un an şcolar"},
        {"an empty current year", withSession(""), false, "nu are un an şcolar curent"},
        // The session binds the text as stored: what it would refuse is
        // refused here (written by SQL, as a crafted archive holds it).
        {"a current year with a trailing blank",
         edited("diverse/velmora.db", {"UPDATE \"diverse\" SET \"sesiune\"='2021-22 '"}), false,
         "„2021-22 ” nu este un an şcolar"},
        {"a current year with a line end",
         edited("diverse/velmora.db", {"UPDATE \"diverse\" SET \"sesiune\"='2021-22' || char(10)"}), false,
         "„2021-22\n” nu este un an şcolar"},
        {"a current year with a leading blank",
         edited("diverse/velmora.db", {"UPDATE \"diverse\" SET \"sesiune\"=' 2021-22'"}), false,
         "„ 2021-22” nu este un an şcolar"},
        // Sound SQLite files with the wrong content.
        {"students with columns of their own",
         edited("2021-22/velmora.db",
                {"DROP TABLE \"elevi\"", "CREATE TABLE \"elevi\"(\"x\" TEXT, \"y\" TEXT)",
                 "UPDATE \"__tables\" SET def='{\"name\":\"elevi\",\"fields\":[{\"name\":\"x\",\"type\":\"String\",\"size\":5},"
                 "{\"name\":\"y\",\"type\":\"String\",\"size\":5}]}' WHERE fold='elevi'"}),
         false, "tabelei „elevi” îi lipseşte câmpul „cod”"},
        {"a name of the students' table over a number of another sort",
         edited("2021-22/velmora.db", {"UPDATE \"__tables\" SET def=replace(def, '\"name\":\"cnp\",\"size\":13,\"type\":\"String\"', "
                                       "'\"name\":\"cnp\",\"type\":\"Graphic\"') WHERE fold='elevi'"}),
         false, "câmpul „cnp” al tabelei „elevi” nu are tipul lui"},
        {"a table whose stored columns are not those of its definition",
         edited("2021-22/velmora.db", {"ALTER TABLE \"clase\" DROP COLUMN \"nivel\""}), false,
         "tabela „clase” nu are coloana „nivel”"},
        {"a register of another program", foreign("Matricol/velmora.db", {"CREATE TABLE clienti(nume TEXT, suma REAL)"}),
         false, "Matricol/velmora.db tabela „clienti” nu este a programului"},
        {"an empty SQLite file as the portfolio", foreign("Portofoliu/velmora.db", {}), false,
         "Portofoliu/velmora.db lipseşte tabela „0cap2”"},
        {"a catalogue entry that is no definition",
         edited("2021-22/velmora.db", {"UPDATE \"__tables\" SET def='{}' WHERE fold='elevi'"}), false,
         "definiţia tabelei „elevi” nu poate fi citită"},
        {"a catalogue naming a table that is not there",
         edited("2021-22/velmora.db", {"DROP TABLE \"miscare\""}), false, "tabela „miscare” din catalog lipseşte"},
        {"a catalogue table of other columns",
         edited("Matricol/velmora.db", {"DROP TABLE \"__keyed\"", "CREATE TABLE \"__keyed\"(x TEXT)"}), false,
         "catalogul tabelelor elevilor nu are coloana „fold”"},
        {"a student's table of an undeclared kind",
         edited("Matricol/velmora.db", {"INSERT INTO \"__keyed\"(fold, name, kind) VALUES('1850230123456', '1850230123456', 'alta')"}),
         false, "tip nedeclarat („alta”)"},
        // A register whose catalogue of students' tables is empty: its rows
        // would belong to no table.
        {"a student's rows whose table the catalogue does not list",
         edited("Matricol/velmora.db", {"INSERT INTO \"__kind_note\"(\"__key\", \"Disc\") VALUES('1850230123456', 'Matematică')",
                                        "DELETE FROM \"__keyed\""}),
         false, "tabela elevilor „note” are rânduri ale unor tabele pe care catalogul nu le numeşte"},
        // Records of work under way: an archive the program makes has none
        // left, so one that has would have the start carry out what it says.
        {"a record of deletes under way",
         edited("2021-22/velmora.db", {"CREATE TABLE \"__stergeri_in_curs\"(cnp TEXT NOT NULL)",
                                       "INSERT INTO \"__stergeri_in_curs\" VALUES('1850230123456')"}),
         false, "are o operaţie neterminată (înregistrarea „__stergeri_in_curs” nu este goală)"},
        {"a record of renames under way",
         edited("2021-22/velmora.db", {"CREATE TABLE \"__redenumiri_in_curs\"(baza TEXT NOT NULL, vechi TEXT NOT NULL, nou TEXT NOT NULL)",
                                       "INSERT INTO \"__redenumiri_in_curs\" VALUES('matricol', '1850230123456', '1990101123459')"}),
         false, "are o operaţie neterminată (înregistrarea „__redenumiri_in_curs” nu este goală)"},
        {"a record of averages under way",
         edited("2021-22/velmora.db", {"CREATE TABLE \"__medii_in_curs\"(tabela TEXT NOT NULL, randuri TEXT NOT NULL)",
                                       "INSERT INTO \"__medii_in_curs\" VALUES('1850230123456', '[]')"}),
         false, "are o operaţie neterminată (înregistrarea „__medii_in_curs” nu este goală)"},
        {"an empty record of other columns",
         edited("2021-22/velmora.db", {"CREATE TABLE \"__medii_in_curs\"(x TEXT)"}), false,
         "înregistrarea „__medii_in_curs” a unei operaţii în curs nu este a programului"},
    };
    // One snapshot serves all the turns: each refusal must leave the data exactly as they were
    // before the first.
    const QStringList before = snapshot(data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        const QString zip = archives() + "/proba.zip";
        makeZip(zip, c.entries);
        if (c.corruptSecond) {
            QByteArray bytes = readAll(zip);
            const int at = bytes.indexOf("DETERIORATA");
            ASSERT_GT(at, 0);
            // One changed letter keeps the length and the zip's directory intact, so the archive
            // still opens and lists its entries. What no longer fits is the stored CRC-32 of this
            // entry.
            bytes[at] = 'X';
            QFile f(zip);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // The answer is queued beforehand, because the question comes up while `restore` is
        // running.
        boxes.answer(Answer::Yes);
        restore("proba.zip");
        // Two boxes are expected, the question and then the error. With fewer, the last text would
        // be the question itself and the checks below would mislead.
        ASSERT_EQ(boxes.count(), 2);
        EXPECT_EQ(boxes.texts().first(), kAsk);
        EXPECT_TRUE(boxes.lastText().startsWith("Eroare la dezarhivare!\n\n")) << boxes.lastText().toStdString();
        EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf8(c.reason))) << boxes.lastText().toStdString();
        EXPECT_FALSE(inchidere);
        EXPECT_EQ(snapshot(data()), before);
        // No "dataold" means the archive was refused before the live data were moved aside.
        EXPECT_FALSE(QFileInfo::exists(dir.file("dataold")));
        EXPECT_EQ(rootEntries().filter(".restaurare"), QStringList());
        // This and the next check look for the two entries that point out of the folder, "../x"
        // and the absolute path: being refused isn't enough, they must not have been written
        // either.
        EXPECT_FALSE(QFileInfo::exists(dir.file("x")));
        EXPECT_FALSE(QFileInfo::exists("/tmp/velmora-absolut"));
        EXPECT_TRUE(d->datele2000.isOpen());
        EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
        QFile::remove(zip);
    }
}

// Archives that older versions made hold the layouts the database update
// knows: tables without newer fields or with fields since dropped, a field
// kept as another type, a missing table, the data before the fixes of their
// version. Each is restored and brought to this version's structure.
TEST_F(Archive, AnArchiveOfAnOlderLayoutIsRestoredAndBroughtUpToDate)
{
    // Serves both as a student's field in "elevi" and as the name of that student's own table in
    // Matricol.
    const QString cnp = "1850230123456";
    // The definitions under "rezerva" are the measure for the update: a restored table must have
    // the same structure as its template there.
    auto templateDef = [&](const QString& kind, const QString& table) {
        data::Database t("t");
        t.setFolder(dir.file("rezerva/" + kind));
        t.open();
        return t.tableDef(table);
    };
    // A definition without a field (and its indexes), or with a field of another type.
    auto without = [](data::TableDef def, const QString& field) {
        def.fields.removeIf([&](const data::FieldDef& f) { return data::sameName(f.name, field); });
        // The field must leave the indexes too, since an index can't cover a column that is gone.
        // An index left with no fields is then removed altogether.
        for (data::IndexDef& ix : def.indexes) ix.fields.removeIf([&](const QString& f) { return data::sameName(f, field); });
        def.indexes.removeIf([](const data::IndexDef& ix) { return ix.fields.isEmpty(); });
        return def;
    };
    auto asText = [](data::TableDef def, const QString& field) {
        for (data::FieldDef& f : def.fields)
            if (data::sameName(f.name, field)) f.type = data::FieldType::String, f.size = 10;
        return def;
    };
    // Uses a connection of its own, so the cases close the program's databases before they change
    // a layout through it.
    auto onDatabase = [&](const QString& folder, const std::function<void(data::Database&)>& change) {
        data::Database db("vechi");
        db.setFolder(data(folder));
        db.open();
        change(db);
        db.close();
    };
    auto setVersion = [&](const QString& v) {
        onDatabase("diverse", [&](data::Database& db) {
            data::Table t("v", &db);
            t.setTableName("diverse");
            t.open();
            t.edit();
            t.fieldByName("versiune").setAsString(v);
            t.post();
        });
    };
    struct Case {
        const char* version;
        std::function<void()> older;  // the live data made as that version left them
        std::function<void()> check;  // what the restored data hold
    };
    const Case cases[] = {
        {"6.05",
         [&] {
             addRow("clase", {{"clasa", "09A"}, {"nivel", "Liceu"}, {"forma inv", "ZI"}});
             d->closeAll();
             onDatabase("2021-22", [&](data::Database& y) {
                 data::TableDef pers = y.tableDef("pers");
                 // Each turn feeds the reduced definition back in, so after the three turns all
                 // three fields are missing, and the table is restructured once.
                 for (const char* f : {"name", "it", "pren"}) pers = without(pers, f);
                 y.restructure("pers", pers);
                 // The old layout has the full name in one field. The update must split it at the
                 // blanks: "POP ION VASILE" becomes name POP, it ION, pren VASILE. Likewise
                 // "Liceu" and "ZI" of the class above must come back as "LIC" and "DE ZI".
                 addRow("pers", {{"nume", "POP ION VASILE"}}, &y);
                 y.exec("DELETE FROM \"elevi1\"");
             });
         },
         [&] {
             EXPECT_EQ(column("pers", {"name", "it", "pren"}), QStringList{"POP|ION|VASILE"});
             EXPECT_EQ(column("clase", {"clasa", "nivel", "forma inv"}), QStringList{"09A|LIC|DE ZI"});
             EXPECT_TRUE(d->datele2000.tableDef("pers").sameStructure(templateDef("2000", "pers")));
         }},
        {"20.05",
         [&] {
             // The class comes from the case before, whose restored data are still live. The order
             // of the cases therefore matters: run alone, this one would find no class to take the
             // code from.
             const qint64 cls = column("clase", {"cod"}).first().toLongLong();
             addRow("elevi", {{"nume elev", "POP ANA"}, {"cod clasa", cls}, {"cnp", cnp}, {"med8", 9.5}});
             d->closeAll();
             onDatabase("2021-22", [&](data::Database& y) {
                 // The average 9.5 is turned into text here. After the restore the field must be
                 // of its template's type again and still read "9,5".
                 y.restructure("elevi", asText(y.tableDef("elevi"), "med8"));
                 y.restructure("comisii", without(y.tableDef("comisii"), "secretar"));
                 y.dropTable("miscare");
             });
             onDatabase("Matricol", [&](data::Database& r) {
                 // The student's table is made from the template table "0" and filled before both
                 // lose "opt". The update must give the field back to each of them, and the
                 // student's row must survive with it empty: "Matematică|9,50|".
                 r.createTableFrom(r, "0", cnp);
                 addRow(cnp, {{"Disc", "Matematică"}, {"An1", "9,50"}}, &r);
                 r.restructure(cnp, without(r.tableDef(cnp), "opt"));
                 r.restructure("0", without(r.tableDef("0"), "opt"));
             });
         },
         [&] {
             EXPECT_TRUE(d->datele2000.tableDef("elevi").sameStructure(templateDef("2000", "elevi")));
             EXPECT_EQ(column("elevi", {"cnp", "med8"}), QStringList{cnp + "|9,5"});
             EXPECT_TRUE(d->datele2000.tableDef("comisii").sameStructure(templateDef("2000", "comisii")));
             EXPECT_TRUE(d->datele2000.tableExists("miscare"));
             EXPECT_TRUE(d->foimatricole.tableDef("0").sameStructure(templateDef("matricol", "0")));
             EXPECT_TRUE(d->foimatricole.tableDef(cnp).sameStructure(templateDef("matricol", "0")));
             EXPECT_EQ(column(cnp, {"Disc", "An1", "opt"}, &d->foimatricole), QStringList{"Matematică|9,50|"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        c.older();
        // Set after the older layout is made, so that layout and version agree when the data are
        // archived.
        setVersion(c.version);
        d->closeAll();
        const QString name = QString("v%1.zip").arg(c.version);
        // Called directly and not through the window, which allows a file name of the test's
        // choice. The databases are closed for it and connected again, since the restore is to
        // start from a running program.
        shell::archiveData(archives() + "/" + name);
        shell::connectData(*d, "2021-22");
        boxes.clear();
        boxes.answer(Answer::Yes);
        restore(name);
        EXPECT_EQ(boxes.texts(), (QStringList{kAsk, "Baza de date a fost restaurată."}));
        ASSERT_TRUE(d->datele2000.isOpen());
        c.check();
        EXPECT_EQ(shell::readSession(*d), "2021-22");
        data::Table v("v", &d->diverse);
        v.setTableName("diverse");
        v.open();
        // The archive carried the old version number, so finding the program's own here shows that
        // the update ran to its end.
        EXPECT_EQ(v.fieldByName("versiune").asString(), versiune_program);
    }
}

TEST_F(Archive, RefusalsComeBeforeAnyChange)
{
    // Holds a school year alone and needn't be a complete installation: it is there to be
    // selected, and the one case that selects it answers No.
    makeZip(archives() + "/veche.zip", {{"2021-22/velmora.db", readAll(data("2021-22/velmora.db"))}});
    struct Case {
        const char* what;
        std::function<void()> setup;
        // Empty where the box merely informs. A case that asks something needs its answer queued
        // here before the command starts.
        QList<Answer> answers;
        bool archiveCommand;
        QStringList texts;
    };
    const Case cases[] = {
        {"archive, not the server", [] { calculator_server = false; }, {}, true, {"Această opţiune este disponibilă doar pe server."}},
        {"archive, network declined", [] { mod_retea = true; }, {Answer::Cancel}, true, {kNetwork}},
        {"restore, not the server", [] { calculator_server = false; }, {}, false, {"Această opţiune este disponibilă doar pe server."}},
        {"restore, read-only user", [] { doar_citire = true; }, {}, false, {"Nu aveţi dreptul să utilizaţi această opţiune!"}},
        {"restore, network declined", [] { mod_retea = true; }, {Answer::Cancel}, false, {kNetwork}},
        {"restore, nothing selected", [] {}, {}, false, {"Nu aţi selectat nicio arhivă!"}},
        {"restore, answered No", [] {}, {Answer::No}, false, {kAsk}},
    };
    // Covers the whole test folder and not just the data, so a new archive, a log or a folder set
    // aside would show up as well.
    const QStringList before = snapshot(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // These flags are global and outlive a turn. They are reset before `setup`, so that each
        // case departs from the normal state in its own setting alone.
        doar_citire = mod_retea = false;
        calculator_server = true;
        inchidere = false;
        c.setup();
        for (Answer a : c.answers) boxes.answer(a);
        if (c.archiveCommand) {
            archiveNow();
        } else {
            // The case is recognised by its text. If `what` is reworded there and not here,
            // nothing gets selected and the restore ends at the "nothing selected" message instead
            // of the question.
            const bool pick = QString(c.what) == "restore, answered No";
            restore(pick ? "veche.zip" : QString());
        }
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(snapshot(dir.path()), before);
        EXPECT_TRUE(d->datele2000.isOpen());
    }
}

TEST_F(Archive, DeletingAnArchiveAsksFirst)
{
    // The contents are no databases at all, which doesn't matter here: the archives are listed and
    // deleted, not restored.
    makeZip(archives() + "/a.zip", {{"x/velmora.db", "a"}});
    makeZip(archives() + "/b.zip", {{"x/velmora.db", "b"}});
    // No must come before Yes, because the second turn needs a.zip to have survived the first.
    // `left` is expected both in the window's list and on the disk.
    for (const auto& [answer, left] : {std::pair{Answer::No, QStringList{"a.zip", "b.zip"}}, {Answer::Yes, QStringList{"b.zip"}}}) {
        boxes.clear();
        boxes.answer(answer);
        QStringList listed;
        onModal([&](ui::Form& f) {
            choose(f, "a.zip");
            click(f, "Button3");
            // Read while the window is still open, which shows that its list follows the deletion
            // at once.
            listed = items(f);
            click(f, "Button2");
        });
        shell::DezarhivareClick(*d, nullptr);
        // The deletion question is the one box expected. The restore question doesn't appear, so
        // leaving through Button2 starts no restore.
        EXPECT_EQ(boxes.texts(), (QStringList{"Fişierul a.zip va fi şters.\n\nContinuaţi?"}));
        EXPECT_EQ(listed, left);
        EXPECT_EQ(QDir(archives()).entryList(QDir::Files, QDir::Name), left);
        EXPECT_TRUE(d->datele2000.isOpen());
    }
}

}  // namespace vel::test
