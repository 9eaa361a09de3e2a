/*
 * Builds the program's databases from the compiled-in catalogue and sets up the installation
 * folder around them. Each database kind leads to its list of table definitions, its template
 * folder and its data folder. At start the catalogue's signature is compared with the one stored
 * beside the templates; when they differ, the templates are generated anew and swapped in, and
 * missing data folders are then copied from them. The names of per-student tables are also made
 * here, from a checked CNP, and must keep matching the patterns registered for their kinds.
 */
#include "templates.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include "cnp.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"

namespace vel::model {

namespace {

// Ties a kind of per-student table to the pattern of its table names and to the catalogue table
// that supplies its definition. A change to a name-building function below needs the same change
// in the pattern.
struct KindSpec {
    const char* kind;
    const char* pattern;
    const char* templateTable;
};

// A damaged table is set aside under its name followed by "_defect", and a
// number from 2 on when an earlier one is there already.
constexpr KindSpec kRegisterKinds[] = {
    {"note", "[0-9]{13}(_defect[0-9]*)?", "0"},
    {"ani", "[0-9]{13}a(_defect[0-9]*)?", "0a"},
};
// Unlike the register's kinds, these patterns admit no "_defect" suffix.
constexpr KindSpec kPortfolioKinds[] = {
    {"cap2", "[0-9]{13}cap2", "0cap2"},
    {"cap3", "[0-9]{13}cap3", "0cap3"},
    {"cap4", "[0-9]{13}cap4", "0cap4"},
    {"cap5", "[0-9]{13}cap5", "0cap5"},
};

// The result refers into the caller's list, so that list must outlive it; a temporary list must
// not be passed if the reference is kept.
const TableDef& findDef(const QList<TableDef>& defs, const char* name)
{
    for (const TableDef& d : defs)
        if (data::sameName(d.name, QString::fromLatin1(name))) return d;
    throw data::DataError(QStringLiteral("Lipseşte şablonul tabelei %1.").arg(QString::fromLatin1(name)));
}

const QString kSignatureFile = QStringLiteral(".catalog");
const QString kProgramFile = QStringLiteral(".catalog-program");

// The running program's file: its path, size and time of change; empty when
// the system does not tell.
QString programStamp()
{
    // On Linux this link leads to the running executable. Where it cannot be resolved the path is
    // empty, the file does not exist, and the caller works the signature out in full.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QFileInfo file(exe.canonicalFilePath());
    if (!file.exists()) return QString();
    return QStringLiteral("%1|%2|%3")
        .arg(file.filePath())
        .arg(file.size())
        .arg(file.lastModified().toMSecsSinceEpoch());
}

}  // namespace

QList<TableDef> tablesOf(DbKind kind)
{
    switch (kind) {
    case DbKind::SchoolYear: return schoolYearTables();
    case DbKind::Reference: return referenceTables();
    case DbKind::Register: return registerTables();
    case DbKind::Portfolio: return portfolioTables();
    }
    return {};
}

QString databaseDescription(const QString& alias)
{
    static const QHash<QString, QString> known = {
        {QStringLiteral("foimatricole"), QStringLiteral("registrului matricol")},
        {QStringLiteral("portofoliu"), QStringLiteral("portofoliului elevilor")},
        {QStringLiteral("diverse"), QStringLiteral("listelor şi setărilor programului")},
        {QStringLiteral("diverse_local"), QStringLiteral("setărilor acestui calculator")},
        {QStringLiteral("datele2000"), QStringLiteral("anului şcolar curent")},
        {QStringLiteral("database_suplimente"), QStringLiteral("anului şcolar ales")},
        {QStringLiteral("datele_cauta"), QStringLiteral("unui an şcolar")},
    };
    if (const auto it = known.constFind(alias); it != known.cend()) return *it;
    // "datele2011-12" gives "anului şcolar 2011-12". The fixed names are looked up first, so
    // "datele2000" never gets here, and the size test sends a bare "datele" to the general text
    // below.
    if (alias.startsWith(QLatin1String("datele")) && alias.size() > 6)
        return QStringLiteral("anului şcolar %1").arg(alias.mid(6));
    return QStringLiteral("bazei de date „%1”").arg(alias);
}

// The table-name functions below all pass through here, so a malformed CNP throws before it can
// become part of a table name.
static QString checkedCnp(const QString& cnp)
{
    if (!isCnpShape(cnp))
        throw data::DataError(QStringLiteral("CNP-ul „%1” nu poate numi o tabelă: trebuie să aibă 13 cifre.").arg(cnp));
    return cnp;
}

QString gradesTableName(const QString& cnp) { return checkedCnp(cnp); }
QString schoolYearsTableName(const QString& cnp) { return checkedCnp(cnp) + QLatin1Char('a'); }
// The range matches the four portfolio kinds, "cap2" to "cap5"; another chapter needs a new kind
// there as well as a wider range here.
QString chapterTableName(const QString& cnp, int chapter)
{
    if (chapter < 2 || chapter > 5) throw data::DataError(QStringLiteral("Capitolul %1 nu există.").arg(chapter));
    return checkedCnp(cnp) + QStringLiteral("cap%1").arg(chapter);
}

// The school year and reference databases have no per-student kinds, so for them nothing is
// defined.
void defineStudentKinds(data::Database& db, DbKind kind)
{
    const QList<TableDef> defs = tablesOf(kind);
    auto define = [&](const auto& specs) {
        for (const KindSpec& k : specs)
            db.defineKind(QString::fromLatin1(k.kind), QString::fromLatin1(k.pattern), findDef(defs, k.templateTable));
    };
    if (kind == DbKind::Register) define(kRegisterKinds);
    if (kind == DbKind::Portfolio) define(kPortfolioKinds);
}

// With an empty name the database is called after the last part of its folder. The tables and the
// per-student kinds are written in one transaction.
void createDatabase(const QString& folder, DbKind kind, const QString& name)
{
    data::Database db(name.isEmpty() ? QDir(folder).dirName() : name);
    db.setFolder(folder);
    db.open(true);
    db.transaction([&] {
        for (const TableDef& def : tablesOf(kind)) db.createTable(def);
        defineStudentKinds(db, kind);
    });
    db.close();
}

// The order of tables, fields and indexes counts, so merely reordering the catalogue changes the
// signature and makes the next start rebuild the templates.
QString catalogSignature()
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (DbKind k : {DbKind::SchoolYear, DbKind::Reference, DbKind::Register, DbKind::Portfolio})
        for (const TableDef& d : tablesOf(k)) {
            // Every part of the definition, written straight into the hash:
            // it runs at every start, where a JSON text of each table cost
            // more than the rest of the check.
            QString text = d.name;
            // The separator keeps neighbouring parts apart: without it "ab" followed by "c" would
            // hash the same as "a" followed by "bc".
            auto add = [&text](const QString& part) {
                text += QChar(0x1F);
                text += part;
            };
            for (const data::FieldDef& f : d.fields) {
                add(f.name);
                add(QString::number(int(f.type)));
                add(QString::number(f.size));
                add(f.displayFormat);
                // The type number goes in front so that a default of number 1 and one of text "1"
                // give different signatures; a missing default adds an empty part.
                add(f.defaultValue.isValid() && !f.defaultValue.isNull()
                        ? QString::number(f.defaultValue.typeId()) + QLatin1Char(':') + f.defaultValue.toString()
                        : QString());
            }
            for (const data::IndexDef& ix : d.indexes) {
                add(ix.name);
                add(ix.fields.join(QChar(0x1E)));
                // Packs the two flags into one digit: 2 for unique, 1 for case-insensitive, 3 for
                // both.
                add(QString::number(int(ix.unique) * 2 + int(ix.caseInsensitive)));
            }
            h.addData(text.toUtf8());
            // QVariantMap iterates in key order, so a seed row hashes the same however its fields
            // were inserted.
            for (const QVariantMap& row : d.seedRows)
                for (auto it = row.begin(); it != row.end(); ++it)
                    h.addData((it.key() + QLatin1Char('=') + it.value().toString() + QLatin1Char(';')).toUtf8());
        }
    return QString::fromLatin1(h.result().toHex());
}

// Paths are relative to the installation root. The last part also names the folder made while new
// templates are generated, so the two stay in step.
QString templateFolder(DbKind kind)
{
    switch (kind) {
    case DbKind::SchoolYear: return QStringLiteral("rezerva/2000");
    case DbKind::Reference: return QStringLiteral("rezerva/diverse");
    case DbKind::Register: return QStringLiteral("rezerva/matricol");
    case DbKind::Portfolio: return QStringLiteral("rezerva/portofoliu");
    }
    return {};
}

QString dataFolder(DbKind kind)
{
    switch (kind) {
    case DbKind::SchoolYear: return QStringLiteral("Data/2000");
    case DbKind::Reference: return QStringLiteral("Data/diverse");
    case DbKind::Register: return QStringLiteral("Data/Matricol");
    case DbKind::Portfolio: return QStringLiteral("Data/Portofoliu");
    }
    return {};
}

QString defaultInstallationRoot()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Velmora");
}

static void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path)) throw data::DataError(QStringLiteral("Nu pot crea folderul %1.").arg(path));
}

// Checks the shape alone, four digits, a dash and two digits: "2011-12" passes, and so does
// "2011-40", while the template year's "2000" does not.
bool isSchoolYearName(const QString& name)
{
    if (name.size() != 7 || name[4] != QLatin1Char('-')) return false;
    for (const qsizetype i : {0, 1, 2, 3, 5, 6})
        if (name[i] < QLatin1Char('0') || name[i] > QLatin1Char('9')) return false;
    return true;
}

// Works in two stages: the templates are brought up to date first, because the data folders made
// afterwards are copies of them. Without `withData` it stops after the templates.
void ensureInstallationRoot(const QString& root, bool withData)
{
    makeFolder(root);
    makeFolder(os::resolveCaseInsensitive(root, QStringLiteral("Arhive")));

    // Templates: generated from the catalogue, next to the old ones, and put in
    // place whole, so an interrupted start never leaves half a template.
    const QString rezerva = os::resolveCaseInsensitive(root, QStringLiteral("rezerva"));
    // Beside the signature, a second file names the program file that last
    // found it current: the same program file has the same catalogue compiled
    // in, so the signature is not worked out again at every start. (The
    // signature file itself stays as every version of the program reads it.)
    auto readLines = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).split(QLatin1Char('\n')) : QStringList();
    };
    // A missing file yields an empty line, so a first start finds no stored signature, computes
    // one and generates the templates.
    const QString stored = readLines(rezerva + QLatin1Char('/') + kSignatureFile).value(0).trimmed();
    const QStringList checkedBy = readLines(rezerva + QLatin1Char('/') + kProgramFile);
    const QString program = programStamp();
    // The shortcut needs both lines of the note to agree: the same program file, and the signature
    // now stored. If the templates were replaced by others with a different signature, the second
    // test fails and the signature is computed again.
    const bool sameProgram = !program.isEmpty() && !stored.isEmpty() && checkedBy.value(0).trimmed() == program &&
                             checkedBy.value(1).trimmed() == stored;
    const QString signature = sameProgram ? stored : catalogSignature();
    const QString programNote = program + QLatin1Char('\n') + signature;
    const DbKind all[] = {DbKind::SchoolYear, DbKind::Reference, DbKind::Register, DbKind::Portfolio};
    // The program file changed but its catalogue did not: the templates stay and just the note is
    // renewed. A failure here is ignored, since it costs no more than computing the signature
    // again at the next start.
    if (stored == signature && !sameProgram && !program.isEmpty()) {
        QSaveFile note(rezerva + QLatin1Char('/') + kProgramFile);
        if (note.open(QIODevice::WriteOnly) && note.write(programNote.toLatin1()) >= 0) note.commit();
    }
    if (stored != signature) {
        const QString fresh = root + QStringLiteral("/.rezerva.new");
        // Clears what an interrupted start may have left, so that the databases are created in an
        // empty folder.
        QDir(fresh).removeRecursively();
        for (DbKind k : all)
            createDatabase(fresh + QLatin1Char('/') + QDir(templateFolder(k)).dirName(), k);
        QFile out(fresh + QLatin1Char('/') + kSignatureFile);
        if (!out.open(QIODevice::WriteOnly) || out.write(signature.toLatin1()) < 0)
            throw data::DataError(QStringLiteral("Nu pot scrie în folderul %1.").arg(fresh));
        out.close();
        if (!program.isEmpty()) {
            QFile note(fresh + QLatin1Char('/') + kProgramFile);
            if (note.open(QIODevice::WriteOnly)) note.write(programNote.toLatin1());
        }
        // The current templates are moved aside rather than deleted, so they can be put back if
        // the new folder cannot take their place.
        const QString old = root + QStringLiteral("/.rezerva.old");
        QDir(old).removeRecursively();
        if (QFileInfo::exists(rezerva) && !QDir().rename(rezerva, old))
            throw data::DataError(QStringLiteral("Nu pot înlocui folderul %1.").arg(rezerva));
        if (!QDir().rename(fresh, rezerva)) {
            // Puts the previous templates back before reporting the failure.
            QDir().rename(old, rezerva);
            throw data::DataError(QStringLiteral("Nu pot înlocui folderul %1.").arg(rezerva));
        }
        QDir(old).removeRecursively();
    }

    // A new installation's data: a copy of every template.
    if (!withData) return;
    for (DbKind k : all) {
        const QString target = os::resolveCaseInsensitive(root, dataFolder(k));
        // The database file, not the folder, marks the data as present; existing data is left
        // untouched.
        if (QFileInfo::exists(target + QLatin1Char('/') + data::Database::fileName())) continue;
        if (k == DbKind::SchoolYear && QFileInfo(target).dir().exists()) {
            // A school year other than the template may already be in use.
            const QDir dataDir(QFileInfo(target).path());
            // The template year's own folder, "2000", does not have the form of a school year
            // name, so it does not count as a year in use.
            bool anyYear = false;
            for (const QString& e : dataDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                anyYear = anyYear || isSchoolYearName(e);
            // Skips the school year alone; the loop still makes the other databases if they are
            // missing.
            if (anyYear) continue;
        }
        // Reached only when the folder holds no database file; whatever else is in it is removed
        // before the template is copied.
        QDir(target).removeRecursively();
        makeFolder(QFileInfo(target).path());
        if (!os::copyFolder(os::resolveCaseInsensitive(root, templateFolder(k)), target))
            throw data::DataError(QStringLiteral("Nu pot crea folderul %1 din şablon.").arg(target));
    }
}

}  // namespace vel::model
