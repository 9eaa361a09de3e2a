/*
 * Moves the data module off its databases and back onto them, and keeps the current school year in
 * the settings table. Folder paths are worked out from the program folder at each call. A module
 * linked to a server takes its own branch: its year comes from a schema name instead of a folder
 * name, and reconnecting is handed to the network code. Before database files are copied, their
 * journals are folded in separately, folder by folder.
 */
#include "maintenance_common.h"

#include <QDirIterator>
#include <QFileInfo>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/templates.h"
#include "main_state.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "retea.h"

namespace vel::shell {

QString dataFolderPath() { return os::resolveCaseInsensitive(folder_program, QStringLiteral("Data")); }

QString archivesFolder() { return os::resolveCaseInsensitive(folder_program, QStringLiteral("Arhive")); }

QString schoolYearFolder(const QString& an) { return os::resolveCaseInsensitive(dataFolderPath(), an); }

bool EsteFolderAnScolar(const QString& name)
{
    return name == QLatin1String("2000") || model::isSchoolYearName(name);
}

// For "2019-20": "2019-", then "20", then the "20" at position 5, giving "2019-2020".
QString completeSchoolYear(const QString& an) { return an.left(5) + QStringLiteral("20") + an.mid(5, 2); }

QString linkedSchoolYear(model::Tdm& dm)
{
    if (dm.datele2000.onServer()) {
        const QString& prefix = networkServer().prefix;
        const QString schema = dm.datele2000.schema();
        // The year is what follows the installation's prefix in the schema name; a schema without
        // that prefix gives an empty year.
        return schema.startsWith(prefix) ? yearFromAlias(schema.mid(prefix.size())) : QString();
    }
    return QFileInfo(dm.datele2000.folder()).fileName();
}

namespace {

data::Table& settings(model::Tdm& dm)
{
    // Leaves the table open and on its first record, the one both session functions use.
    if (!dm.t_diverse.active()) dm.t_diverse.open();
    dm.t_diverse.first();
    return dm.t_diverse;
}

}  // namespace

QString readSession(model::Tdm& dm)
{
    data::Table& t = settings(dm);
    return t.isEmpty() ? QString() : t.fieldByName(QStringLiteral("sesiune")).asString();
}

void writeSession(model::Tdm& dm, const QString& an)
{
    data::Table& t = settings(dm);
    // An empty settings table gets its first record here; otherwise the existing one is changed.
    if (t.isEmpty()) t.append();
    else t.edit();
    t.fieldByName(QStringLiteral("sesiune")).setAsString(an);
    t.post();
}

void disconnectData(model::Tdm& dm) { dm.closeAll(); }

void connectData(model::Tdm& dm, const QString& an)
{
    if (linkedToServer(dm)) {
        reconnectNetwork(dm, an);
        return;
    }
    // The year names a folder: nothing else may reach the path.
    if (!EsteFolderAnScolar(an)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an));
    // Reached only with an accepted name, so a refused year leaves the open databases as they
    // were.
    dm.closeAll();
    dm.bindToInstallation(folder_program, an);
    // The settings and the school year first: a damaged register or portfolio
    // must not keep the program out of its year.
    if (dm.diverse.existsOnDisk()) {
        dm.diverse.open();
        dm.t_diverse.open();
        dm.t_diversebis.open();
    }
    dm.datele2000.open();
    // Set after the year's database has opened: if that throws, the global keeps its former value.
    an_scolar = an;
    for (data::Database* db : {&dm.foimatricole, &dm.portofoliu})
        if (db->existsOnDisk()) db->open();
}

void closeLogs(const QString& folder)
{
    const QString journal = data::Database::fileName() + QStringLiteral("-wal");
    QDirIterator it(folder, {journal}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // The folders are collected before any database is opened, because opening and closing them
    // can create or remove the journal files being searched for.
    QStringList folders;
    while (it.hasNext()) folders << QFileInfo(it.next()).absolutePath();
    for (const QString& f : folders) {
        if (!QFileInfo::exists(f + QLatin1Char('/') + data::Database::fileName())) continue;
        {
            data::Database db(QStringLiteral("jurnal"));
            db.setFolder(f);
            db.open();
            // TRUNCATE copies the journal's changes into the database and cuts the journal to zero
            // bytes.
            db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            db.close();
        }
        // A journal that still has content means the checkpoint could not finish, so a copy of the
        // database file alone could miss changes.
        const QFileInfo left(f + QLatin1Char('/') + journal);
        if (left.exists() && left.size() > 0)
            throw data::DataError(QStringLiteral("Baza de date din folderul %1 este folosită de alt program. "
                                                 "Închideţi celelalte programe care o folosesc şi reluaţi operaţia.")
                                      .arg(f));
    }
}

void stateText(int bar, int panel, const QString& text)
{
    // Without a host the text is dropped.
    if (model::DmHost* h = model::dmHost()) h->setStatusText(bar, panel, text);
}

}  // namespace vel::shell
