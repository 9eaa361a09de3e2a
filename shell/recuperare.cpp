#include "recuperare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "maintenance_common.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"

namespace vel::shell {

bool schimbaIntreEle(const QString& a, const QString& b)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
}

QString numeDateVechi(const QString& root)
{
    auto taken = [&root](const QString& name) { return QFileInfo::exists(os::resolveCaseInsensitive(root, name)); };
    QString name = QStringLiteral("dataold");
    for (int n = 2; taken(name); ++n) name = QStringLiteral("dataold_%1").arg(n);
    return name;
}

void scrieSesiuneIn(const QString& folderDiverse, const QString& an)
{
    if (!EsteFolderAnScolar(an)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an));
    data::Database db(QStringLiteral("diverse"));
    db.setFolder(folderDiverse);
    db.open();
    data::Table t(QStringLiteral("sesiune"), &db);
    t.setTableName(QStringLiteral("diverse"));
    t.open();
    t.first();
    if (t.isEmpty()) t.append();
    else t.edit();
    t.fieldByName(QStringLiteral("sesiune")).setAsString(an);
    t.post();
    t.close();
    db.close();
}

bool esteArhivaPartiala(const QString& fileName)
{
    static const QRegularExpression partial(
        QRegularExpression::anchoredPattern(QStringLiteral(".+\\.zip\\.[A-Za-z0-9]{6}")),
        QRegularExpression::CaseInsensitiveOption);
    return partial.match(fileName).hasMatch();
}

namespace {

QStringList entries(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    return os::entriesMatching(folder, pattern, filters | QDir::Hidden | QDir::NoDotAndDotDot);
}

void remove(const QString& path)
{
    const QFileInfo fi(path);
    const bool gone = fi.isDir() && !fi.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!gone && QFileInfo::exists(path))
        throw data::DataError(QStringLiteral("Nu pot şterge %1, rămas de la o operaţie întreruptă.").arg(path));
}

void rename(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw data::DataError(QStringLiteral("Nu pot redenumi %1 în %2.").arg(from, to));
}

// A restore that stopped: its staged folder is either not yet in place
// (removed), the new data in place of a missing data folder (finished), or,
// after the exchange, the data it replaced (kept as "dataold").
void restaurari(const QString& root, Recuperare& r)
{
    const QString data = os::resolveCaseInsensitive(root, QStringLiteral("Data"));
    for (const QString& name : entries(root, QStringLiteral(".restaurare-*"), QDir::Dirs)) {
        const QString stage = root + QLatin1Char('/') + name;
        const QString staged = stage + QStringLiteral("/Data");
        const bool complete = QFileInfo::exists(staged + QLatin1Char('/') + kMarcajRestaurare);
        if (QFileInfo::exists(staged)) {
            if (!QFileInfo::exists(data) && complete) {
                rename(staged, data);
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost încheiată: datele din arhivă sunt în %1.").arg(data);
            } else if (!complete && QFileInfo::exists(data + QLatin1Char('/') + kMarcajRestaurare)) {
                const QString old = root + QLatin1Char('/') + numeDateVechi(root);
                rename(staged, old);
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost încheiată: datele înlocuite sunt în %1.").arg(old);
            } else {
                r.pasi << QStringLiteral("Restaurarea întreruptă a fost anulată: datele au rămas cele dinainte.");
            }
        }
        remove(stage);
    }
    if (QFileInfo::exists(data + QLatin1Char('/') + kMarcajRestaurare)) remove(data + QLatin1Char('/') + kMarcajRestaurare);
}

void schimbariDeAn(const QString& data, Recuperare& r)
{
    static const QRegularExpression staging(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.(.+)\\.promovare")));
    for (const QString& name : entries(data, QStringLiteral(".*.promovare"), QDir::Dirs))
        if (staging.match(name).hasMatch()) {
            remove(data + QLatin1Char('/') + name);
            r.pasi << QStringLiteral("Schimbarea întreruptă a anului şcolar a fost anulată (%1).").arg(name);
        }
    for (const QString& an : entries(data, QStringLiteral("*"), QDir::Dirs)) {
        if (!EsteFolderAnScolar(an)) continue;
        const QString mark = data + QLatin1Char('/') + an + QLatin1Char('/') + kMarcajSchimbareAn;
        if (!QFileInfo::exists(mark)) continue;
        scrieSesiuneIn(os::resolveCaseInsensitive(data, QStringLiteral("diverse")), an);
        remove(mark);
        r.pasi << QStringLiteral("Schimbarea întreruptă a anului şcolar a fost încheiată: anul curent este %1.").arg(an);
    }
}

void stergeri(const QString& data, Recuperare& r)
{
    auto database = [](const QString& name, const QString& folder) {
        auto db = std::make_unique<data::Database>(name);
        db->setFolder(folder);
        return db;
    };
    // A school year is looked into when its marker says a delete may be
    // under way; every one of them once, where no start has yet looked
    // through them all (the data of an older version, or from an archive,
    // which holds the databases alone).
    const QString verificate = data + QLatin1Char('/') + kStergeriVerificate;
    const bool toate = !QFileInfo::exists(verificate);
    std::unique_ptr<data::Database> matricol, portofoliu;
    for (const QString& an : entries(data, QStringLiteral("*"), QDir::Dirs)) {
        if (!EsteFolderAnScolar(an)) continue;
        const QString folder = data + QLatin1Char('/') + an;
        if (!toate && !QFileInfo::exists(model::markerStergeriInCurs(folder))) continue;
        auto year = database(QStringLiteral("datele") + an, folder);
        if (!year->existsOnDisk()) continue;
        year->open();
        if (!year->handle()->physicalTableExists(QStringLiteral("__stergeri_in_curs")) && !model::areRenamesUnderWay(*year) &&
            !model::areGradesUnderWay(*year)) {
            model::stergeMarkerStergeri(*year);
            continue;
        }
        if (!matricol) {
            matricol = database(QStringLiteral("foimatricole"), os::resolveCaseInsensitive(data, QStringLiteral("Matricol")));
            portofoliu = database(QStringLiteral("portofoliu"), os::resolveCaseInsensitive(data, QStringLiteral("Portofoliu")));
            for (data::Database* db : {matricol.get(), portofoliu.get()})
                if (db->existsOnDisk()) db->open();
        }
        const int n = model::completeazaStergeriIntrerupte(*year, *matricol, *portofoliu);
        if (n > 0)
            r.pasi << QStringLiteral("Ştergerea întreruptă a %1 elevi din anul %2 a fost încheiată.").arg(n).arg(an);
        const int m = model::completeazaRedenumiriIntrerupte(*year, *matricol, *portofoliu);
        if (m > 0)
            r.pasi << QStringLiteral("Schimbarea întreruptă a unui CNP din anul %1 a fost încheiată: %2 tabele "
                                     "ale elevului au urmat CNP-ul nou.")
                          .arg(an)
                          .arg(m);
        const int g = model::completeazaMediiIntrerupte(*year, *matricol);
        if (g > 0)
            r.pasi << QStringLiteral("Calculul întrerupt al mediilor din anul %1 a fost încheiat: foaia matricolă a %2 "
                                     "elevi are mediile scrise în anul şcolar.")
                          .arg(an)
                          .arg(g);
    }
    if (toate) {
        QSaveFile f(verificate);
        if (f.open(QIODevice::WriteOnly) && f.write("1\n") >= 0) f.commit();
    }
}

}  // namespace

Recuperare recuperareLaPornire(const QString& root)
{
    Recuperare r;
    restaurari(root, r);
    for (const QString& name : entries(root, QStringLiteral(".arhivare-*"), QDir::Dirs)) remove(root + QLatin1Char('/') + name);
    const QString arhive = os::resolveCaseInsensitive(root, QStringLiteral("Arhive"));
    for (const QString& name : entries(arhive, QStringLiteral("*.zip.*"), QDir::Files))
        if (esteArhivaPartiala(name)) {
            remove(arhive + QLatin1Char('/') + name);
            r.pasi << QStringLiteral("Arhiva neterminată %1 a fost ştearsă.").arg(name);
        }
    const QString data = os::resolveCaseInsensitive(root, QStringLiteral("Data"));
    if (QFileInfo(data).isDir()) {
        schimbariDeAn(data, r);
        stergeri(data, r);
    }
    return r;
}

Recuperare pregatesteInstalarea(const QString& root, bool client)
{
    // Before anything looks at the data: a restore stopped between its
    // renames must not look like a new installation.
    Recuperare r;
    if (QDir(root).exists()) r = recuperareLaPornire(root);
    model::ensureInstallationRoot(root, !client);
    return r;
}

}  // namespace vel::shell
