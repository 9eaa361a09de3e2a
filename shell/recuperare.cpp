/*
 * Repairs an installation root at program start from what lies on disk: folder names, marker files
 * and record tables tell how far an interrupted operation got. prepareInstallation calls
 * recoveryAtStart, which settles restores first, then leftover archives, and, if a data folder
 * exists, changes of year and the work recorded in the school-year databases. The steps append
 * their messages to one shared Recovery object. Markers go only after the work they stand for, so
 * a second stop can be repaired the same way. Refused records and damaged databases become
 * messages; other failures leave as exceptions.
 */
#include "recuperare.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "maintenance_common.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/os/whole_file.h"

namespace vel::shell {

// Both names must already exist, since RENAME_EXCHANGE trades two existing entries and creates
// none. AT_FDCWD makes relative paths count from the current directory. The temporary byte arrays
// behind constData() live until the end of the full expression, so the pointers hold during the
// call.
bool swapThem(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

QString oldDataName(const QString& root)
{
    // The lookup goes through the case-insensitive resolver, so a folder that differs from the
    // candidate only in letter case counts as taken too.
    auto taken = [&root](const QString& name) { return QFileInfo::exists(os::resolveCaseInsensitive(root, name)); };
    QString name = QStringLiteral("dataold");
    // Counting starts at 2: with "dataold" and "dataold_2" present the loop stops at "dataold_3".
    // The name is found, not reserved, so the caller should use it at once.
    for (int n = 2; taken(name); ++n) name = QStringLiteral("dataold_%1").arg(n);
    return name;
}

void writeSessionTo(const QString& folderDiverse, const QString& an)
{
    // Checked before the database is opened, so a refused year leaves the settings untouched.
    if (!EsteFolderAnScolar(an)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an));
    data::Database db(QStringLiteral("diverse"));
    db.setFolder(folderDiverse);
    db.open();
    data::Table t(QStringLiteral("sesiune"), &db);
    t.setTableName(QStringLiteral("diverse"));
    t.open();
    t.first();
    // The session lives in the first row: that row is overwritten, and an empty table gets one, so
    // repeated calls do not add rows.
    if (t.isEmpty()) t.append();
    else t.edit();
    t.fieldByName(QStringLiteral("sesiune")).setAsString(an);
    t.post();
    t.close();
    db.close();
}

bool isPartialArchive(const QString& fileName)
{
    // Anchored at both ends, with something before ".zip" and exactly six letters or digits after
    // it: "note.zip.a1B2c3" matches, "note.zip" and ".zip.a1B2c3" do not.
    static const QRegularExpression partial(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")),
        QRegularExpression::CaseInsensitiveOption);
    return partial.match(fileName).hasMatch();
}

namespace {

QStringList entries(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    // Hidden is needed because the staging and export folders begin with a dot, and Qt leaves such
    // names out of a listing on Unix unless asked.
    return os::entriesMatching(folder, pattern, filters | QDir::Hidden | QDir::NoDotAndDotDot);
}

void remove(const QString& path)
{
    const QFileInfo fi(path);
    // A link to a folder is deleted as a link; only a real folder is emptied recursively, so what
    // a link points to is not touched.
    const bool gone = fi.isDir() && !fi.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    // Deleting also reports failure for a path that was not there, so a failure counts only while
    // the path still exists.
    if (!gone && QFileInfo::exists(path))
        throw data::DataError(QStringLiteral("Nu pot şterge %1, rămas de la o operaţie întreruptă.").arg(path));
}

void rename(const QString& from, const QString& to)
{
    // The move is a single step within one file system and is refused when the target is a folder
    // with content, so a failure leaves both names as they were.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw data::DataError(QStringLiteral("Nu pot redenumi %1 în %2.").arg(from, to));
}

// A restore that stopped: its staged folder is either not yet in place
// (removed), the new data in place of a missing data folder (finished), or,
// after the exchange, the data it replaced (kept as "dataold").
void restoreList(const QString& root, Recovery& r)
{
    const QString data = os::resolveCaseInsensitive(root, QStringLiteral("Data"));
    for (const QString& name : entries(root, QStringLiteral(".restaurare-*"), QDir::Dirs)) {
        const QString stage = root + QLatin1Char('/') + name;
        const QString staged = stage + QStringLiteral("/Data");
        // The marker travels with the folder it lies in: before the exchange it is in the staged
        // folder, after it in the live one. The branches below tell the two moments apart by this.
        const bool complete = QFileInfo::exists(staged + QLatin1Char('/') + kMarcajRestaurare);
        if (QFileInfo::exists(staged)) {
            if (!QFileInfo::exists(data) && complete) {
                rename(staged, data);
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost încheiată: datele din arhivă sunt în %1.").arg(data);
            } else if (!complete && QFileInfo::exists(data + QLatin1Char('/') + kMarcajRestaurare)) {
                // The live folder has the marker, so the exchange took place and the staged folder
                // holds the data in use before. It must be moved out before remove(stage) below,
                // which would delete it.
                const QString old = root + QLatin1Char('/') + oldDataName(root);
                rename(staged, old);
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost încheiată: datele înlocuite sunt în %1.").arg(old);
            } else {
                // Reached when a complete copy still waits beside an existing data folder, so the
                // exchange never ran, or when the copy is unfinished. The staged folder then goes
                // with its parent.
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost anulată: datele au rămas cele dinainte.");
            }
        }
        remove(stage);
    }
    // The live marker goes last. If it went before the loop, replaced data still staged would look
    // like an unfinished copy and be deleted.
    if (QFileInfo::exists(data + QLatin1Char('/') + kMarcajRestaurare)) remove(data + QLatin1Char('/') + kMarcajRestaurare);
}

void yearChanges(const QString& data, Recovery& r)
{
    static const QRegularExpression staging(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.(.+)\\.promovare")));
    // The wildcard is only a first filter: it also lets "..promovare" through, which the
    // expression refuses because nothing stands between the dots.
    for (const QString& name : entries(data, QStringLiteral(".*.promovare"), QDir::Dirs))
        if (staging.match(name).hasMatch()) {
            remove(data + QLatin1Char('/') + name);
            r.pasi << QStringLiteral("Schimbarea întreruptă a anului şcolar a fost anulată (%1).").arg(name);
        }
    for (const QString& an : entries(data, QStringLiteral("*"), QDir::Dirs)) {
        if (!EsteFolderAnScolar(an)) continue;
        const QString mark = data + QLatin1Char('/') + an + QLatin1Char('/') + kMarcajSchimbareAn;
        if (!QFileInfo::exists(mark)) continue;
        // The session is written before the marker is removed, so a stop between the two only
        // makes the next start write the same year again.
        writeSessionTo(os::resolveCaseInsensitive(data, QStringLiteral("diverse")), an);
        remove(mark);
        r.pasi << QStringLiteral("Schimbarea întreruptă a anului şcolar a fost încheiată: anul curent este %1.").arg(an);
    }
}

// What a record of work under way was doing, for the messages: "%1 din
// anul şcolar … nu a fost reluat(ă): înregistrarea lui (ei) …", agreed with
// the operation's gender.
QString notResumed(const QString& record, const QString& an, const QString& motiv, const QString& fisier)
{
    // These masculine defaults serve for the averages record, and for any record name other than
    // the two tested below.
    QString operatia = QStringLiteral("Calculul întrerupt al mediilor unui elev");
    bool feminin = false;
    if (record == QLatin1String("__stergeri_in_curs")) {
        operatia = QStringLiteral("Ştergerea întreruptă a unor elevi");
        feminin = true;
    } else if (record == QLatin1String("__redenumiri_in_curs")) {
        operatia = QStringLiteral("Schimbarea întreruptă a unui CNP");
        feminin = true;
    }
    // All six values go in through one arg() call, which fills the places together, so a "%1"
    // inside the reason or the file name stays plain text.
    return QStringLiteral("%1 din anul şcolar %2 nu a fost %3: înregistrarea %4 nu este una pe care programul o poate "
                          "încheia (%5). Nu s-a modificat nimic din date; înregistrarea a fost pusă deoparte în fişierul "
                          "%6. Trimiteţi acest fişier producătorului.")
        .arg(operatia, an, feminin ? QStringLiteral("reluată") : QStringLiteral("reluat"),
             feminin ? QStringLiteral("ei") : QStringLiteral("lui"), motiv, QDir::toNativeSeparators(fisier));
}

// Finishes one record; one the start refuses is set aside and told.
void finishUp(data::Database& year, const QString& an, const QString& record, const std::function<int()>& step,
             const std::function<QString(int)>& done, Recovery& r)
{
    if (!year.handle()->physicalTableExists(record)) return;
    try {
        // A count of 0 means the record led to no change worth telling, so no message is added.
        const int n = step();
        if (n > 0) r.pasi << done(n);
    } catch (const model::RecordRefused& e) {
        // The record is set aside first because the message names the resulting file. Catching the
        // refusal here, for one record, lets the caller go on with the year's other records.
        const QString file = model::setRecordAside(year, record, e.message());
        const QString text = notResumed(record, an, e.message(), file);
        r.pasi << text;
        r.avertismente << text;
    }
}

void stergeri(const QString& data, Recovery& r)
{
    auto database = [](const QString& name, const QString& folder) {
        auto db = std::make_unique<data::Database>(name);
        db->setFolder(folder);
        db->setDescription(model::databaseDescription(name));
        return db;
    };
    // A school year is looked into when its marker says a delete may be
    // under way; every one of them once, where no start has yet looked
    // through them all (the data of an older version, or from an archive,
    // which holds the databases alone).
    const QString verificate = data + QLatin1Char('/') + kStergeriVerificate;
    const bool toate = !QFileInfo::exists(verificate);
    // Shared by all the years and opened at the first one with recorded work, so a start with
    // nothing under way does not open them.
    std::unique_ptr<data::Database> matricol, portofoliu;
    // Keeps the error from that single opening. It is thrown again for each later year with
    // recorded work, which then gets its own message instead of running against databases that
    // failed to open.
    std::optional<data::DatabaseDamaged> followersDamaged;
    for (const QString& an : entries(data, QStringLiteral("*"), QDir::Dirs)) {
        if (!EsteFolderAnScolar(an)) continue;
        const QString folder = data + QLatin1Char('/') + an;
        if (!toate && !QFileInfo::exists(model::deletionMarkerInProgress(folder))) continue;
        // A damaged file keeps its work for a later start (after a restore)
        // and the program starts: it is where the user restores an archive.
        try {
            auto year = database(QStringLiteral("datele") + an, folder);
            if (!year->existsOnDisk()) continue;
            year->open();
            bool under = false;
            for (const QString& record : model::recordsInProgress())
                under = under || year->handle()->physicalTableExists(record);
            if (!under) {
                // The marker outlived its work; without it the next start can pass this year by
                // without opening its database.
                model::removeDeletionMarker(*year);
                continue;
            }
            if (!matricol) {
                matricol = database(QStringLiteral("foimatricole"), os::resolveCaseInsensitive(data, QStringLiteral("Matricol")));
                portofoliu = database(QStringLiteral("portofoliu"), os::resolveCaseInsensitive(data, QStringLiteral("Portofoliu")));
                try {
                    for (data::Database* db : {matricol.get(), portofoliu.get()})
                        if (db->existsOnDisk()) db->open();
                } catch (const data::DatabaseDamaged& e) {
                    followersDamaged = e;
                }
            }
            if (followersDamaged) throw *followersDamaged;
            finishUp(*year, an, QStringLiteral("__stergeri_in_curs"),
                    [&] { return model::completeInterruptedDeletions(*year, *matricol, *portofoliu); },
                    [&](int n) { return QStringLiteral("Ştergerea întreruptă a %1 elevi din anul %2 a fost încheiată.").arg(n).arg(an); },
                    r);
            finishUp(*year, an, QStringLiteral("__redenumiri_in_curs"),
                    [&] { return model::completeInterruptedRenames(*year, *matricol, *portofoliu); },
                    [&](int m) {
                        return QStringLiteral("Schimbarea întreruptă a unui CNP din anul %1 a fost încheiată: %2 tabele "
                                              "ale elevului au urmat CNP-ul nou.")
                            .arg(an)
                            .arg(m);
                    },
                    r);
            finishUp(*year, an, QStringLiteral("__medii_in_curs"),
                    [&] { return model::completeInterruptedAverages(*year, *matricol); },
                    [&](int g) {
                        return QStringLiteral("Calculul întrerupt al mediilor din anul %1 a fost încheiat: foaia matricolă a %2 "
                                              "elevi are mediile scrise în anul şcolar.")
                            .arg(an)
                            .arg(g);
                    },
                    r);
        } catch (const data::DatabaseDamaged& e) {
            qWarning().noquote() << "Velmora:" << e.message() << e.engineText();
            // The first letter of the error is lowered because the text continues a sentence after
            // a colon.
            const QString text = QStringLiteral("Operaţiile întrerupte din anul şcolar %1 nu au putut fi reluate: %2 "
                                                "Ele vor fi reluate la o pornire după restaurare.")
                                     .arg(an, e.message().left(1).toLower() + e.message().mid(1));
            r.pasi << text;
            r.avertismente << text;
        }
    }
    if (toate) {
        // Reached only if no other exception ended the loop. A failed write is not reported: the
        // next start merely looks through every year again. QSaveFile puts the file in place at
        // commit, so a stop leaves no partial one.
        QSaveFile f(verificate);
        if (f.open(QIODevice::WriteOnly) && f.write("1\n") >= 0) f.commit();
    }
}

}  // namespace

Recovery recoveryAtStart(const QString& root)
{
    Recovery r;
    // Has to come first: it may move a staged folder into the place of "Data", and the path of the
    // data folder is resolved only afterwards.
    restoreList(root, r);
    for (const QString& name : entries(root, QStringLiteral(".arhivare-*"), QDir::Dirs)) remove(root + QLatin1Char('/') + name);
    const QString arhive = os::resolveCaseInsensitive(root, QStringLiteral("Arhive"));
    for (const QString& name : entries(arhive, QStringLiteral("*.zip.*"), QDir::Files))
        if (isPartialArchive(name)) {
            remove(arhive + QLatin1Char('/') + name);
            r.pasi << QStringLiteral("Arhiva neterminată %1 a fost ştearsă.").arg(name);
        }
    const QString data = os::resolveCaseInsensitive(root, QStringLiteral("Data"));
    if (QFileInfo(data).isDir()) {
        yearChanges(data, r);
        stergeri(data, r);
    }
    return r;
}

Recovery prepareInstallation(const QString& root, bool client)
{
    // Before anything looks at the data: a restore stopped between its
    // renames must not look like a new installation.
    Recovery r;
    if (QDir(root).exists()) r = recoveryAtStart(root);
    // Comes after the recovery because it may create the data folder. With one already there,
    // restoreList would cancel a complete restore instead of finishing it.
    model::ensureInstallationRoot(root, !client);
    // What a stopped save left where the user's files go.
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()})
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) os::removeStaleSaves(folder);
    return r;
}

}  // namespace vel::shell
