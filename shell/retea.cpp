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

ServerRetea serverulRularii;

void avertizare(const QString& text) { ui::MsgBox::warning(main.data(), {}, text); }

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
bool pas(const char* text, const std::function<void()>& lucru)
{
    try {
        lucru();
        return true;
    } catch (const data::ConnectionRefused& e) {
        qWarning().noquote() << mesaj(text) << e.message() << e.detail();
        avertizare(mesaj(text) + QLatin1Char('\n') + e.message());
        return false;
    } catch (const data::DataError& e) {
        qWarning().noquote() << mesaj(text) << e.message();
        avertizare(mesaj(text) + QLatin1Char('\n') + e.message());
        return false;
    }
}

// The schema of a school year; the year comes from the settings or from a
// list, and nothing but a year's name may reach a schema's.
QString schemaAn(const ServerRetea& s, const QString& an)
{
    if (!EsteFolderAnScolar(an)) throw data::DataError(QStringLiteral("An şcolar nevalid: %1").arg(an));
    return s.schema(aliasAn(an));
}

// The schema a copy is made in before it takes its name: a copy cut short
// never passes for a database.
QString schemaDeLucru(const QString& schema) { return schema + QStringLiteral("__copie"); }

void redenumesteSchema(data::Database& db, const QString& din, const QString& in)
{
    db.exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(data::quoteIdent(din), data::quoteIdent(in)));
}

// Makes `schema` on the server from a database `sursa` (open), changed by
// `lucru` before it takes its name.
void copiazaPeServer(const ServerRetea& s, const data::Database& sursa, const QString& schema,
                     const std::function<void(data::Database&)>& lucru = {})
{
    const QString temp = schemaDeLucru(schema);
    data::postgresDropSchema(s.server, temp);  // what an interrupted copy left
    try {
        data::Database tinta(QStringLiteral("publicare"));
        tinta.setServer(s.server, temp);
        tinta.open(true);
        tinta.copyFrom(sursa);
        if (lucru) lucru(tinta);
        redenumesteSchema(tinta, temp, schema);
        tinta.close();
    } catch (...) {
        try {
            data::postgresDropSchema(s.server, temp);
        } catch (const data::DataError&) {
        }
        throw;
    }
}

void publicaDinFolder(const ServerRetea& s, const QString& folder, const QString& schema)
{
    data::Database sursa(QStringLiteral("sursa"));
    sursa.setFolder(folder);
    sursa.open();
    copiazaPeServer(s, sursa, schema);
    sursa.close();
}

bool areBaza(const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(data::Database::fileName()));
}

QString alias(const ServerRetea& s, const QString& schema)
{
    return schema.startsWith(s.prefix) ? schema.mid(s.prefix.size()) : QString();
}

// A database of the installation: its alias and its folder in a data folder.
struct BazaInstalare {
    QString alias;
    QString folder;
};

QString folderInDate(model::DbKind k) { return model::dataFolder(k).section(QLatin1Char('/'), 1); }

// The alias of a folder of a data folder, or empty when it names none.
QString aliasFolder(const QString& folder)
{
    const struct {
        model::DbKind kind;
        const QString& alias;
    } fixe[] = {{model::DbKind::Reference, aliasDiverse},
                {model::DbKind::Register, aliasMatricol},
                {model::DbKind::Portfolio, aliasPortofoliu}};
    for (const auto& f : fixe)
        if (folder.compare(folderInDate(f.kind), Qt::CaseInsensitive) == 0) return f.alias;
    return EsteFolderAnScolar(folder) ? aliasAn(folder) : QString();
}

QList<BazaInstalare> bazePeServer(const ServerRetea& s)
{
    QList<BazaInstalare> out;
    for (const QString& schema : data::postgresSchemas(s.server)) {
        const QString a = alias(s, schema);
        if (a == aliasDiverse) out.append({a, folderInDate(model::DbKind::Reference)});
        else if (a == aliasMatricol) out.append({a, folderInDate(model::DbKind::Register)});
        else if (a == aliasPortofoliu) out.append({a, folderInDate(model::DbKind::Portfolio)});
        else if (const QString an = anDinAlias(a); !an.isEmpty()) out.append({a, an});
    }
    return out;
}

const QString kVechi = QStringLiteral("__vechi");
QString schemaVeche(const QString& schema) { return schema + kVechi; }

bool aliasInstalare(const QString& a)
{
    return a == aliasDiverse || a == aliasMatricol || a == aliasPortofoliu || !anDinAlias(a).isEmpty();
}

}  // namespace

QString aliasAn(const QString& an)
{
    return an == QLatin1String("2000") ? QStringLiteral("datel2000") : QStringLiteral("datele") + an;
}

QString anDinAlias(const QString& alias)
{
    static const QRegularExpression an(QRegularExpression::anchoredPattern(QStringLiteral("datele([0-9]{4}-[0-9]{2})")));
    if (alias == QLatin1String("datel2000")) return QStringLiteral("2000");
    return an.match(alias).captured(1);
}

bool esteClientRetea() { return mod_retea && !calculator_server; }

bool legatLaServer(const model::Tdm& d) { return mod_retea && d.diverse.onServer(); }

const ServerRetea& serverRetea() { return serverulRularii; }
void setServerRetea(const ServerRetea& s) { serverulRularii = s; }

QStringList publicaDateLocale(const ServerRetea& s, const QString& folderProgram)
{
    const QStringList peServer = data::postgresSchemas(s.server);
    auto lipseste = [&](const QString& a) { return !peServer.contains(s.schema(a)); };
    auto sablon = [&](model::DbKind k) { return os::resolveCaseInsensitive(folderProgram, model::templateFolder(k)); };
    const QString date = os::resolveCaseInsensitive(folderProgram, QStringLiteral("Data"));
    QStringList publicate;

    const struct {
        QString alias;
        model::DbKind kind;
    } fixe[] = {{aliasDiverse, model::DbKind::Reference},
                {aliasMatricol, model::DbKind::Register},
                {aliasPortofoliu, model::DbKind::Portfolio}};
    for (const auto& b : fixe) {
        if (!lipseste(b.alias)) continue;
        QString folder = os::resolveCaseInsensitive(folderProgram, model::dataFolder(b.kind));
        if (!areBaza(folder)) folder = sablon(b.kind);
        publicaDinFolder(s, folder, s.schema(b.alias));
        publicate << b.alias;
    }

    bool vreunAn = false;
    for (const QString& schema : peServer) vreunAn = vreunAn || !anDinAlias(alias(s, schema)).isEmpty();
    const QStringList ani = QDir(date).entryList({QStringLiteral("20*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& an : ani) {
        const QString folder = QDir(date).filePath(an);
        if (!EsteFolderAnScolar(an) || !areBaza(folder) || !lipseste(aliasAn(an))) continue;
        publicaDinFolder(s, folder, s.schema(aliasAn(an)));
        publicate << aliasAn(an);
        vreunAn = true;
    }
    if (!vreunAn && lipseste(aliasAn(QStringLiteral("2000")))) {
        publicaDinFolder(s, sablon(model::DbKind::SchoolYear), s.schema(aliasAn(QStringLiteral("2000"))));
        publicate << aliasAn(QStringLiteral("2000"));
    }
    return publicate;
}

// The server's settings; a file that cannot be read is told with its reason
// alone: the transport's own message would only blame the maker for a line
// the administrator can mend.
static bool setariCitite(const QString& folderProgram, const QString& numeServer, ServerRetea& s)
{
    try {
        s = citesteSetariServer(folderProgram, numeServer);
        return true;
    } catch (const data::DataError& e) {
        avertizare(e.message());
        return false;
    }
}

bool conecteazaServer(model::Tdm& d, const QString& folderProgram, const QString& numeServer)
{
    if (!pas("Nu se poate dezactiva ffClient1.", [&] { d.closeAll(); })) return false;
    ServerRetea s;
    if (!setariCitite(folderProgram, numeServer, s)) return false;
    if (!pas("Nu se poate activa ffClient1.", [&] { data::postgresSchemas(s.server); })) return false;
    try {
        ui::WaitCursor busy;
        publicaDateLocale(s, folderProgram);
    } catch (const data::DataError& e) {
        avertizare(QStringLiteral("Datele din folderul programului nu au putut fi copiate pe server:\n") + e.message() +
                   QStringLiteral("\nLuaţi legătura cu producătorul."));
        return false;
    }
    if (!pas("Nu se poate deconecta diverse.", [&] { d.diverse.close(); })) return false;
    if (!pas("Nu se poate seta numele aliasului pentru diverse.",
             [&] { d.diverse.setServer(s.server, s.schema(aliasDiverse)); }))
        return false;
    if (!pas("Nu se poate conecta diverse.", [&] { d.diverse.open(); })) return false;
    setServerRetea(s);
    return true;
}

bool conecteazaClient(model::Tdm& d, const QString& folderProgram, const QString& numeServer)
{
    ServerRetea s;
    if (!setariCitite(folderProgram, numeServer, s)) return false;
    if (!pas("Nu se poate dezactiva ffClient2.", [&] { d.closeAll(); })) return false;
    if (!pas("Nu se poate seta numele bazei de date pentru diverse_local.", [&] {
            // This machine's own settings records, beside the program; a
            // client folder made by hand gets them from the template.
            d.diverse_local.setFolder(folderProgram);
            if (!d.diverse_local.existsOnDisk())
                creeazaSetariLocale(os::resolveCaseInsensitive(folderProgram,
                                                               model::templateFolder(model::DbKind::Reference)),
                                    folderProgram);
            if (!d.diverse_local.existsOnDisk())
                throw data::DataError(QStringLiteral("Setările locale lipsesc."));
        }))
        return false;
    if (!pas("Nu se poate seta numele aliasului pentru diverse.", [&] {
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
    for (const auto& c : setari)
        if (!pas(c.mesaj, [&] {
                c.t->close();
                c.t->setDatabase(&d.diverse_local);
            }))
            return false;
    if (!pas("Nu se poate activa ffClient2.", [&] { d.diverse_local.open(); })) return false;
    if (!pas("Nu se poate activa ffClient1.", [&] { d.diverse.open(); })) return false;
    setServerRetea(s);
    return true;
}

void legaAnRetea(model::Tdm& d, const ServerRetea& s, const QString& an)
{
    for (data::Database* db : {&d.datele2000, &d.foimatricole, &d.portofoliu}) db->close();
    d.datele2000.setServer(s.server, schemaAn(s, an));
    d.foimatricole.setServer(s.server, s.schema(aliasMatricol));
    d.portofoliu.setServer(s.server, s.schema(aliasPortofoliu));
}

void legaAnRetea(model::Tdm& d, const QString& an) { legaAnRetea(d, serverRetea(), an); }

void reconecteazaRetea(model::Tdm& d, const QString& an)
{
    const ServerRetea& s = serverRetea();
    d.closeAll();
    d.diverse.setServer(s.server, s.schema(aliasDiverse));
    d.deschideDiverse();
    d.t_diverse.open();
    d.t_diversebis.open();
    legaAnRetea(d, s, an);
    d.datele2000.open();
    an_scolar = an;
    const QStringList peServer = data::postgresSchemas(s.server);
    for (data::Database* db : {&d.foimatricole, &d.portofoliu})
        if (peServer.contains(db->schema())) db->open();
}

QStringList aniPeServer(const ServerRetea& s)
{
    QStringList ani;
    for (const QString& schema : data::postgresSchemas(s.server)) {
        const QString an = anDinAlias(alias(s, schema));
        if (an.size() == 7) ani << an;
    }
    ani.sort();
    return ani;
}

bool anPeServer(const ServerRetea& s, const QString& an)
{
    return data::postgresSchemaExists(s.server, schemaAn(s, an));
}

void stergeAnPeServer(const ServerRetea& s, const QString& an)
{
    data::postgresDropSchema(s.server, schemaAn(s, an));
}

void creeazaAnPeServer(const ServerRetea& s, const QString& vechi, const QString& nou,
                       const std::function<void(data::Database&)>& lucru)
{
    data::Database sursa(QStringLiteral("datele") + vechi);
    sursa.setServer(s.server, schemaAn(s, vechi));
    sursa.open();
    copiazaPeServer(s, sursa, schemaAn(s, nou), lucru);
    sursa.close();
}

void exportaServerul(const ServerRetea& s, const QString& folderDate)
{
    for (const BazaInstalare& b : bazePeServer(s)) {
        data::Database sursa(b.alias);
        sursa.setServer(s.server, s.schema(b.alias));
        sursa.open();
        data::Database copie(b.alias);
        copie.setFolder(QDir(folderDate).filePath(b.folder));
        copie.open(true);
        copie.copyFrom(sursa);
        copie.close();
        sursa.close();
    }
}

void restaureazaServerul(const ServerRetea& s, const QString& folderDate)
{
    // Every database of the folder first goes to a schema of its own beside
    // the live ones; nothing live changes until all are there.
    QStringList noi;
    auto renunta = [&] {
        for (const QString& schema : noi) {
            try {
                data::postgresDropSchema(s.server, schemaDeLucru(schema));
            } catch (const data::DataError&) {
            }
        }
    };
    try {
        const QStringList folders = QDir(folderDate).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& f : folders) {
            const QString a = aliasFolder(f);
            if (a.isEmpty() || !areBaza(QDir(folderDate).filePath(f))) continue;
            const QString schema = s.schema(a);
            const QString temp = schemaDeLucru(schema);
            data::postgresDropSchema(s.server, temp);
            noi << schema;
            data::Database sursa(QStringLiteral("sursa"));
            sursa.setFolder(QDir(folderDate).filePath(f));
            sursa.open();
            data::Database tinta(QStringLiteral("restaurare"));
            tinta.setServer(s.server, temp);
            tinta.open(true);
            tinta.copyFrom(sursa);
            tinta.close();
        }
        if (!noi.contains(s.schema(aliasDiverse)))
            throw data::DataError(QStringLiteral("Arhiva nu conţine baza de date „diverse”. Datele de pe server au rămas "
                                                 "neschimbate."));
        // Then, in one transaction of the server, the live ones step aside
        // and the new ones take their names.
        QStringList vechi;
        for (const BazaInstalare& b : bazePeServer(s)) vechi << s.schema(b.alias);
        data::Database db(QStringLiteral("restaurare"));
        db.setServer(s.server, schemaDeLucru(s.schema(aliasDiverse)));
        db.open();
        db.transaction([&] {
            for (const QString& schema : data::postgresSchemas(s.server)) {
                const QString a = alias(s, schema);
                if (a.endsWith(kVechi) && aliasInstalare(a.chopped(kVechi.size())))
                    db.exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(data::quoteIdent(schema)));
            }
            for (const QString& schema : vechi) redenumesteSchema(db, schema, schemaVeche(schema));
            for (const QString& schema : noi) redenumesteSchema(db, schemaDeLucru(schema), schema);
        });
        db.close();
    } catch (...) {
        renunta();
        throw;
    }
}

void redenumesteAnSablon(const ServerRetea& s, const QString& an)
{
    const QString sablon = s.schema(aliasAn(QStringLiteral("2000")));
    try {
        if (an == QLatin1String("2000") || !data::postgresSchemaExists(s.server, sablon) || anPeServer(s, an)) return;
        data::Database db(QStringLiteral("datel2000"));
        db.setServer(s.server, sablon);
        db.open();
        redenumesteSchema(db, sablon, schemaAn(s, an));
        db.close();
    } catch (const data::DataError&) {
    }
}

}  // namespace vel::shell
