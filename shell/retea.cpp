/*
 * Keeps the program's databases on a PostgreSQL server, one schema for each, and points the data
 * module at them. An alias names a database and links three forms of it: the folder on disk, the
 * schema on the server and, for a school year, the year's name. connectServer publishes local
 * databases the server lacks and then opens the settings there; connectClient only links to the
 * server and keeps its own settings beside the program. Both store the server's settings last, for
 * the later linking of a year. Copies are built under a working name and renamed when whole, which
 * publishing, new years and restores rely on.
 */
#include "retea.h"

#include <QDebug>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/database.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/os/paths.h"
#include "platform/ui/msgbox.h"
#include "shell/F_folder_client.h"
#include "shell/F_main.h"
#include "shell/maintenance_common.h"
#include "platform/ui/wait_cursor.h"

namespace vel::shell {

namespace {

// Filled by connectServer and connectClient once their last step has succeeded; until then it
// holds default values. reconnectNetwork and the shorter linkNetworkYear read it, so they need a
// connection made before.
NetworkServer serverulRularii;

void warningNotice(const QString& text) { ui::MsgBox::warning(main.data(), {}, text); }

QString mesaj(const char* text)
{
    return QString::fromUtf8(text) + QStringLiteral(" Luaţi legătura cu producătorul.");
}

// A step of the connection: its failure shows its message, and below it the
// reason in words whoever set the network up can act on (a refused password,
// a password file that is missing or open to others, no server at the
// address, a certificate not trusted or not naming the host). The client
// library's own text goes to the program's error output beside it; neither
// ever holds a password.
bool stepOf(const char* text, const std::function<void()>& lucru)
{
    // The two handlers differ in the log: a refused connection also writes its detail there, while
    // the user sees only the message. Exceptions that neither handler matches pass through to the
    // caller.
    try {
        lucru();
        return true;
    } catch (const data::ConnectionRefused& e) {
        qWarning().noquote() << mesaj(text) << e.message() << e.detail();
        warningNotice(mesaj(text) + QLatin1Char('\n') + e.message());
        return false;
    } catch (const data::DataError& e) {
        qWarning().noquote() << mesaj(text) << e.message();
        warningNotice(mesaj(text) + QLatin1Char('\n') + e.message());
        return false;
    }
}

// The schema of a school year; the year comes from the settings or from a
// list, and nothing but a year's name may reach a schema's.
QString yearSchema(const NetworkServer& s, const QString& an)
{
    // Throws before a schema name is built, so reading, creating and deleting a year all stop here
    // on a name that is not a year's.
    if (!EsteFolderAnScolar(an)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an));
    return s.schema(yearAlias(an));
}

// The schema a copy is made in before it takes its name: a copy cut short
// never passes for a database.
QString workingSchema(const QString& schema) { return schema + QStringLiteral("__copie"); }

void renameSchema(data::Database& db, const QString& din, const QString& in)
{
    // The names are put into the text because SQL takes no parameters for identifiers. Quoting is
    // required: a year's schema contains a hyphen, which PostgreSQL does not accept in an unquoted
    // name.
    db.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(data::quoteIdent(din), data::quoteIdent(in)));
}

// Makes `schema` on the server from a database `sursa` (open), changed by
// `lucru` before it takes its name.
void copyOnServer(const NetworkServer& s, const data::Database& sursa, const QString& schema,
                     const std::function<void(data::Database&)>& lucru = {})
{
    const QString temp = workingSchema(schema);
    data::postgresDropSchema(s.server, temp);  // what an interrupted copy left
    try {
        data::Database tinta(QStringLiteral("publicare"));
        tinta.setServer(s.server, temp);
        tinta.open(true);
        tinta.copyFrom(sursa);
        // An empty std::function would throw when called, so plain copies, which pass none, skip
        // this. Changes made here are part of the copy before anyone can find it under its final
        // name.
        if (lucru) lucru(tinta);
        // PostgreSQL refuses the rename when the target name exists, so an existing database is
        // not replaced; the copy is then dropped by the handler below.
        renameSchema(tinta, temp, schema);
        tinta.close();
    } catch (...) {
        // A failure of the cleanup is swallowed so that the caller gets the error that stopped the
        // copy. What stays behind is dropped by the next copy to the same schema.
        try {
            data::postgresDropSchema(s.server, temp);
        } catch (const data::DataError&) {
        }
        throw;
    }
}

void publishFromFolder(const NetworkServer& s, const QString& folder, const QString& schema)
{
    data::Database sursa(QStringLiteral("sursa"));
    sursa.setFolder(folder);
    sursa.open();
    copyOnServer(s, sursa, schema);
    sursa.close();
}

bool hasDatabase(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(data::Database::fileName()));
}

QString alias(const NetworkServer& s, const QString& schema)
{
    // Schemas outside the installation's prefix give an empty alias, which no caller takes for a
    // database. With the prefix "ab_", "ab_datele2023-24" gives "datele2023-24".
    return schema.startsWith(s.prefix) ? schema.mid(s.prefix.size()) : QString();
}

// A database of the installation: its alias and its folder in a data folder.
struct InstallationBase {
    QString alias;
    QString folder;
};

// Drops the first part of the path, so "A/B" gives "B": the paths are relative to the program
// folder, while callers here already stand inside a data folder.
QString folderInData(model::DbKind k) { return model::dataFolder(k).section(QLatin1Char('/'), 1); }

// The alias of a folder of a data folder, or empty when it names none.
QString folderAlias(const QString& folder)
{
    const struct {
        model::DbKind kind;
        const QString& alias;
    } fixe[] = {{model::DbKind::Reference, aliasDiverse},
                {model::DbKind::Register, aliasMatricol},
                {model::DbKind::Portfolio, aliasPortofoliu}};
    // The fixed folders are compared without regard to letter case, since folders made on another
    // system may be spelled differently. Anything else must be a school year's name.
    for (const auto& f : fixe)
        if (folder.compare(folderInData(f.kind), Qt::CaseInsensitive) == 0) return f.alias;
    return EsteFolderAnScolar(folder) ? yearAlias(folder) : QString();
}

QList<InstallationBase> databasesOnServer(const NetworkServer& s)
{
    QList<InstallationBase> out;
    // Schemas that match no alias are left out, among them working copies and those set aside by a
    // restore. Export and restore therefore see only the live databases.
    for (const QString& schema : data::postgresSchemas(s.server)) {
        const QString a = alias(s, schema);
        if (a == aliasDiverse) out.append({a, folderInData(model::DbKind::Reference)});
        else if (a == aliasMatricol) out.append({a, folderInData(model::DbKind::Register)});
        else if (a == aliasPortofoliu) out.append({a, folderInData(model::DbKind::Portfolio)});
        else if (const QString an = yearFromAlias(a); !an.isEmpty()) out.append({a, an});
    }
    return out;
}

// Marks a live schema that a restore has put aside. restoreServer adds it when it swaps the data
// and looks for it again at its next run, to drop the older set.
const QString kVechi = QStringLiteral("__vechi");
QString oldSchema(const QString& schema) { return schema + kVechi; }

bool installationAlias(const QString& a)
{
    // Keeps the cleanup in restoreServer to this installation's databases: a schema that merely
    // ends in the suffix is not dropped unless the rest of its name is one of these aliases.
    return a == aliasDiverse || a == aliasMatricol || a == aliasPortofoliu || !yearFromAlias(a).isEmpty();
}

}  // namespace

QString yearAlias(const QString& an)
{
    // "2000" has its own spelling, "datel2000", while "2023-24" gives "datele2023-24".
    // yearFromAlias must stay the exact reverse, or years on the server are no longer recognised.
    return an == QLatin1String("2000") ? QStringLiteral("datel2000") : QStringLiteral("datele") + an;
}

QString yearFromAlias(const QString& alias)
{
    static const QRegularExpression an(QRegularExpression::anchoredPattern(QStringLiteral("datele([0-9]{4}-[0-9]{2})")));
    if (alias == QLatin1String("datel2000")) return QStringLiteral("2000");
    // captured(1) is empty when nothing matched, and callers use that as "not a school year".
    return an.match(alias).captured(1);
}

bool isNetworkClient() { return mod_retea && !calculator_server; }

// Network mode alone is not enough: the settings database must also have been pointed at the
// server, which happens only during the connection.
bool linkedToServer(const model::Tdm& d) { return mod_retea && d.diverse.onServer(); }

const NetworkServer& networkServer() { return serverulRularii; }
void setNetworkServer(const NetworkServer& s) { serverulRularii = s; }

QStringList publishLocalData(const NetworkServer& s, const QString& programFolder)
{
    // The list is taken once, before anything is copied, and decides what is missing. A database
    // already on the server is never overwritten from the local folder, so running this at every
    // connection is harmless to it.
    const QStringList peServer = data::postgresSchemas(s.server);
    auto lipseste = [&](const QString& a) { return !peServer.contains(s.schema(a)); };
    auto sablon = [&](model::DbKind k) { return os::resolveCaseInsensitive(programFolder, model::templateFolder(k)); };
    const QString date = os::resolveCaseInsensitive(programFolder, QStringLiteral("Data"));
    QStringList publicate;

    const struct {
        QString alias;
        model::DbKind kind;
    } fixe[] = {{aliasDiverse, model::DbKind::Reference},
                {aliasMatricol, model::DbKind::Register},
                {aliasPortofoliu, model::DbKind::Portfolio}};
    for (const auto& b : fixe) {
        if (!lipseste(b.alias)) continue;
        QString folder = os::resolveCaseInsensitive(programFolder, model::dataFolder(b.kind));
        // Without local data the database starts from the program's template, so the three fixed
        // databases exist on the server after a successful run.
        if (!hasDatabase(folder)) folder = sablon(b.kind);
        publishFromFolder(s, folder, s.schema(b.alias));
        publicate << b.alias;
    }

    bool vreunAn = false;
    // Any year already on the server counts, the template year "2000" included, and keeps the
    // template from being published below.
    for (const QString& schema : peServer) vreunAn = vreunAn || !yearFromAlias(alias(s, schema)).isEmpty();
    const QStringList ani = QDir(date).entryList({QStringLiteral("20*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& an : ani) {
        const QString folder = QDir(date).filePath(an);
        // The "20*" filter above is loose, so the name is checked again, and folders without a
        // database file are passed over. If the server has 2022-23 and the folder also holds
        // 2023-24, only the latter is copied.
        if (!EsteFolderAnScolar(an) || !hasDatabase(folder) || !lipseste(yearAlias(an))) continue;
        publishFromFolder(s, folder, s.schema(yearAlias(an)));
        publicate << yearAlias(an);
        vreunAn = true;
    }
    // The template year goes up only when neither the server nor the folder offered a year, so
    // that there is one to open.
    if (!vreunAn && lipseste(yearAlias(QStringLiteral("2000")))) {
        publishFromFolder(s, sablon(model::DbKind::SchoolYear), s.schema(yearAlias(QStringLiteral("2000"))));
        publicate << yearAlias(QStringLiteral("2000"));
    }
    return publicate;
}

// The server's settings; a file that cannot be read is told with its reason
// alone: the transport's own message would only blame the maker for a line
// the administrator can mend.
static bool settingsLoaded(const QString& programFolder, const QString& numeServer, NetworkServer& s)
{
    try {
        s = readServerSettings(programFolder, numeServer);
        return true;
    } catch (const data::DataError& e) {
        warningNotice(e.message());
        return false;
    }
}

bool connectServer(model::Tdm& d, const QString& programFolder, const QString& numeServer)
{
    // Everything is closed before the settings are read, and nothing here opens it again on
    // failure: after a false result the caller must not count on open databases.
    if (!stepOf("Nu se poate dezactiva ffClient1.", [&] { d.closeAll(); })) return false;
    NetworkServer s;
    if (!settingsLoaded(programFolder, numeServer, s)) return false;
    // The list itself is not used. The call makes a first contact with the server, so an
    // unreachable one is reported as a connection problem and not as a failed copy.
    if (!stepOf("Nu se poate activa ffClient1.", [&] { data::postgresSchemas(s.server); })) return false;
    try {
        // Lives inside the try block, so it is destroyed before the handler shows its message.
        ui::WaitCursor busy;
        publishLocalData(s, programFolder);
    } catch (const data::DataError& e) {
        warningNotice(QStringLiteral("Datele din folderul programului nu au putut fi copiate pe server:\n") + e.message() +
                   QStringLiteral("\nLuaţi legătura cu producătorul."));
        return false;
    }
    // The settings database is closed, pointed at its schema and opened again in three steps, each
    // with its own message, so the user can tell which one failed.
    if (!stepOf("Nu se poate deconecta diverse.", [&] { d.diverse.close(); })) return false;
    if (!stepOf("Nu se poate seta numele aliasului pentru diverse.",
             [&] { d.diverse.setServer(s.server, s.schema(aliasDiverse)); }))
        return false;
    if (!stepOf("Nu se poate conecta diverse.", [&] { d.diverse.open(); })) return false;
    // Stored only now, so an attempt that failed earlier leaves the previous settings in force.
    setNetworkServer(s);
    return true;
}

bool connectClient(model::Tdm& d, const QString& programFolder, const QString& numeServer)
{
    NetworkServer s;
    if (!settingsLoaded(programFolder, numeServer, s)) return false;
    if (!stepOf("Nu se poate dezactiva ffClient2.", [&] { d.closeAll(); })) return false;
    if (!stepOf("Nu se poate seta numele bazei de date pentru diverse_local.", [&] {
            // This machine's own settings records, beside the program; a
            // client folder made by hand gets them from the template.
            d.diverse_local.setFolder(programFolder);
            if (!d.diverse_local.existsOnDisk())
                createLocalSettings(os::resolveCaseInsensitive(programFolder,
                                                               model::templateFolder(model::DbKind::Reference)),
                                    programFolder);
            // Asked a second time after the template was copied: settings that are still absent
            // become a DataError, which stepOf shows like any other failed step.
            if (!d.diverse_local.existsOnDisk())
                throw data::DataError(QStringLiteral("Setările locale lipsesc."));
        }))
        return false;
    if (!stepOf("Nu se poate seta numele aliasului pentru diverse.", [&] {
            d.diverse.close();
            d.diverse.setServer(s.server, s.schema(aliasDiverse));
        }))
        return false;
    const struct {
        data::Table* t;
        const char* mesaj;
    } setari[] = {{&d.t_diverse, "Nu se poate seta numele sesiunii pentru t_diverse."},
                  {&d.t_diversebis, "Nu se poate seta numele sesiunii pentru diversebis."},
                  {&d.t_diverse1, "Nu se seta numele sesiunii pentru diverse1."}};
    // These three tables stay on this computer: each is closed and then attached to the local
    // settings database, which is opened only after all have been moved. The first failure ends
    // the connection attempt.
    for (const auto& c : setari)
        if (!stepOf(c.mesaj, [&] {
                c.t->close();
                c.t->setDatabase(&d.diverse_local);
            }))
            return false;
    if (!stepOf("Nu se poate activa ffClient2.", [&] { d.diverse_local.open(); })) return false;
    if (!stepOf("Nu se poate activa ffClient1.", [&] { d.diverse.open(); })) return false;
    setNetworkServer(s);
    return true;
}

void linkNetworkYear(model::Tdm& d, const NetworkServer& s, const QString& an)
{
    // All three are closed before they are given new schemas, and they are left closed: opening
    // them is up to the caller, as reconnectNetwork does.
    for (data::Database* db : {&d.datele2000, &d.foimatricole, &d.portofoliu}) db->close();
    d.datele2000.setServer(s.server, yearSchema(s, an));
    d.foimatricole.setServer(s.server, s.schema(aliasMatricol));
    d.portofoliu.setServer(s.server, s.schema(aliasPortofoliu));
}

void linkNetworkYear(model::Tdm& d, const QString& an) { linkNetworkYear(d, networkServer(), an); }

void reconnectNetwork(model::Tdm& d, const QString& an)
{
    const NetworkServer& s = networkServer();
    // Starts from a fully closed data module, then opens the settings before the year. An
    // exception leaves the work done so far in place, so the caller has to handle a partly opened
    // module.
    d.closeAll();
    d.diverse.setServer(s.server, s.schema(aliasDiverse));
    d.openMiscellaneous();
    d.t_diverse.open();
    d.t_diversebis.open();
    linkNetworkYear(d, s, an);
    d.datele2000.open();
    // Set only after the year's database has opened, so a failed opening leaves the global at its
    // earlier value.
    an_scolar = an;
    const QStringList peServer = data::postgresSchemas(s.server);
    // The register and the portfolio are opened only if their schemas exist, so a server without
    // them can still serve the school year.
    for (data::Database* db : {&d.foimatricole, &d.portofoliu})
        if (peServer.contains(db->schema())) db->open();
}

QStringList yearsOnServer(const NetworkServer& s)
{
    QStringList ani;
    for (const QString& schema : data::postgresSchemas(s.server)) {
        const QString an = yearFromAlias(alias(s, schema));
        // Seven characters is the length of a name such as "2023-24". This leaves out the template
        // year "2000" and the empty string given by schemas that are not years.
        if (an.size() == 7) ani << an;
    }
    // Text order is also time order here, because each name begins with its four-digit year.
    ani.sort();
    return ani;
}

bool yearOnServer(const NetworkServer& s, const QString& an)
{
    return data::postgresSchemaExists(s.server, yearSchema(s, an));
}

void deleteYearOnServer(const NetworkServer& s, const QString& an)
{
    data::postgresDropSchema(s.server, yearSchema(s, an));
}

void createYearOnServer(const NetworkServer& s, const QString& vechi, const QString& nou,
                       const std::function<void(data::Database&)>& lucru)
{
    data::Database sursa(QStringLiteral("datele") + vechi);
    sursa.setServer(s.server, yearSchema(s, vechi));
    sursa.open();
    // The old year is only read. The caller's changes are applied to the working copy, so if they
    // fail the new year does not appear and the old one is as before.
    copyOnServer(s, sursa, yearSchema(s, nou), lucru);
    sursa.close();
}

void exportServer(const NetworkServer& s, const QString& dataFolderPath)
{
    // Each schema is copied into a folder with its usual name under the given path, the layout
    // restoreServer reads back through folderAlias. An exception stops the export and leaves the
    // folders already written for the caller to remove.
    for (const InstallationBase& b : databasesOnServer(s)) {
        data::Database sursa(b.alias);
        sursa.setServer(s.server, s.schema(b.alias));
        sursa.open();
        data::Database copie(b.alias);
        copie.setFolder(QDir(dataFolderPath).filePath(b.folder));
        copie.open(true);
        copie.copyFrom(sursa);
        copie.close();
        sursa.close();
    }
}

void restoreServer(const NetworkServer& s, const QString& dataFolderPath)
{
    // Every database of the folder first goes to a schema of its own beside
    // the live ones; nothing live changes until all are there.
    QStringList noi;
    // Drops the working copies made so far. Each failure is ignored on its own, so one schema that
    // cannot be dropped neither keeps the others nor hides the error that led here.
    auto renunta = [&] {
        for (const QString& schema : noi) {
            try {
                data::postgresDropSchema(s.server, workingSchema(schema));
            } catch (const data::DataError&) {
            }
        }
    };
    try {
        const QStringList folders = QDir(dataFolderPath).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& f : folders) {
            const QString a = folderAlias(f);
            // Folders that name no database of the installation, or hold no database file, are
            // skipped without a message.
            if (a.isEmpty() || !hasDatabase(QDir(dataFolderPath).filePath(f))) continue;
            const QString schema = s.schema(a);
            const QString temp = workingSchema(schema);
            data::postgresDropSchema(s.server, temp);
            // Noted before the copy begins, so a schema left half filled by a failure is also
            // dropped by renunta.
            noi << schema;
            data::Database sursa(QStringLiteral("sursa"));
            sursa.setFolder(QDir(dataFolderPath).filePath(f));
            sursa.open();
            data::Database tinta(QStringLiteral("restaurare"));
            tinta.setServer(s.server, temp);
            tinta.open(true);
            tinta.copyFrom(sursa);
            tinta.close();
        }
        // Checked while the live schemas are still untouched, which is what the message promises.
        // It also guarantees that the working schema used for the connection below exists.
        if (!noi.contains(s.schema(aliasDiverse)))
            throw data::DataError(QStringLiteral("Arhiva nu conţine baza de date „diverse”. Datele de pe server au rămas "
                                                 "neschimbate."));
        // Then, in one transaction of the server, the live ones step aside
        // and the new ones take their names.
        QStringList vechi;
        // Holds every live database, also those the archive lacks: a year absent from the archive
        // steps aside with the rest and is no longer listed after the restore.
        for (const InstallationBase& b : databasesOnServer(s)) vechi << s.schema(b.alias);
        data::Database db(QStringLiteral("restaurare"));
        db.setServer(s.server, workingSchema(s.schema(aliasDiverse)));
        db.open();
        db.transaction([&] {
            // The set put aside by an earlier restore goes first, because its names are needed
            // again just below. For "datele2023-24__vechi" the suffix is cut and "datele2023-24"
            // is recognised as a year, so the schema is dropped.
            for (const QString& schema : data::postgresSchemas(s.server)) {
                const QString a = alias(s, schema);
                if (a.endsWith(kVechi) && installationAlias(a.chopped(kVechi.size())))
                    db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(data::quoteIdent(schema)));
            }
            // The live schemas must give up their names before the new ones can take them.
            // PostgreSQL treats schema renames as part of the transaction, so a failure among them
            // undoes the earlier ones too.
            for (const QString& schema : vechi) renameSchema(db, schema, oldSchema(schema));
            for (const QString& schema : noi) renameSchema(db, workingSchema(schema), schema);
        });
        db.close();
    } catch (...) {
        renunta();
        throw;
    }
}

void renameTemplateYear(const NetworkServer& s, const QString& an)
{
    const QString sablon = s.schema(yearAlias(QStringLiteral("2000")));
    try {
        // Does nothing when the year is the template itself, when the server has no template year,
        // or when the target already exists.
        if (an == QLatin1String("2000") || !data::postgresSchemaExists(s.server, sablon) || yearOnServer(s, an)) return;
        data::Database db(QStringLiteral("datel2000"));
        db.setServer(s.server, sablon);
        db.open();
        renameSchema(db, sablon, yearSchema(s, an));
        db.close();
    } catch (const data::DataError&) {
    }
}

}  // namespace vel::shell
