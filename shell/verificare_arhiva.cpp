#include "verificare_arhiva.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include "datamodel/M_dm.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"

namespace vel::shell {

namespace {

using data::DataError;
using data::FieldType;
using data::TableDef;

const QString kTables = QStringLiteral("__tables");
const QString kKinds = QStringLiteral("__kinds");
const QString kKeyed = QStringLiteral("__keyed");

// The physical columns of a stored table, folded; empty when there is no such table.
QSet<QString> columns(data::Database& db, const QString& physical)
{
    QSet<QString> out;
    data::Stmt s(db.handle(), QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    s.bind(1, physical);
    while (s.step()) out << data::foldName(s.value(0).toString());
    return out;
}

void requireColumns(data::Database& db, const QString& physical, const QStringList& wanted, const QString& what)
{
    const QSet<QString> have = columns(db, physical);
    for (const QString& c : wanted)
        if (!have.contains(data::foldName(c)))
            throw DataError(QStringLiteral("%1 nu are coloana „%2”").arg(what, c));
}

// A definition as the catalogue tables keep it: a JSON object whose fields
// each have a name and a known type. Empty fields: not a definition.
TableDef readDefinition(const QString& json, const QString& what)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8());
    const QJsonArray fields = doc.object().value(QLatin1String("fields")).toArray();
    if (!doc.isObject() || fields.isEmpty()) throw DataError(QStringLiteral("definiţia tabelei %1 nu poate fi citită").arg(what));
    for (const auto& v : fields) {
        FieldType t;
        if (v.toObject().value(QLatin1String("name")).toString().isEmpty() ||
            !fieldTypeFromName(v.toObject().value(QLatin1String("type")).toString(), &t))
            throw DataError(QStringLiteral("definiţia tabelei %1 are un câmp fără nume sau de un tip necunoscut").arg(what));
    }
    return TableDef::fromJson(json);
}

// A stored definition against the program's: the key (its counter) kept, and
// every field of a name the program knows holding data the update carries
// into the field's type. An older version lacks newer fields, may have others
// and may keep a field as another type: the update adds and drops fields and
// converts the rest by name.
void compareWithCatalogue(const TableDef& stored, const TableDef& known, const QString& what)
{
    const int key = known.autoIncIndex();
    if (key >= 0 && !stored.field(known.fields[key].name))
        throw DataError(QStringLiteral("tabelei %1 îi lipseşte câmpul „%2”").arg(what, known.fields[key].name));
    int shared = 0;
    for (const data::FieldDef& f : stored.fields) {
        const data::FieldDef* k = known.field(f.name);
        if (!k) continue;
        ++shared;
        if (!data::typeCarriesOver(f.type, k->type))
            throw DataError(QStringLiteral("câmpul „%1” al tabelei %2 nu are tipul lui").arg(f.name, what));
    }
    if (shared == 0) throw DataError(QStringLiteral("tabela %1 nu are niciunul dintre câmpurile ei").arg(what));
}

// The program's definition of a stored table: by its name, a monthly
// staffing table by the template of the pair.
const TableDef* knownDefinition(const QList<TableDef>& catalogue, const QString& name)
{
    static const QRegularExpression monthly(QRegularExpression::anchoredPattern(QStringLiteral("(stat[12]_)[0-9]{2}")),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = monthly.match(name);
    const QString lookFor = m.hasMatch() ? m.captured(1) + QStringLiteral("00") : name;
    for (const TableDef& d : catalogue)
        if (data::sameName(d.name, lookFor)) return &d;
    return nullptr;
}

}  // namespace

void checkDatabaseAgainstCatalogue(data::Database& db, model::DbKind kind)
{
    // The catalogue tables themselves: the layer makes them when missing, so
    // a file that had none has them empty now, and one that had others of
    // the same names shows it here.
    requireColumns(db, kTables, {QStringLiteral("fold"), QStringLiteral("name"), QStringLiteral("def")}, QStringLiteral("catalogul tabelelor"));
    requireColumns(db, kKinds, {QStringLiteral("kind"), QStringLiteral("pattern"), QStringLiteral("def")}, QStringLiteral("catalogul tipurilor de tabele"));
    requireColumns(db, kKeyed, {QStringLiteral("fold"), QStringLiteral("name"), QStringLiteral("kind")}, QStringLiteral("catalogul tabelelor elevilor"));

    const QList<TableDef> catalogue = model::tablesOf(kind);
    QSet<QString> described;  // physical tables the catalogue tables account for, folded
    for (const QString& t : {kTables, kKinds, kKeyed}) described << data::foldName(t);
    if (kind == model::DbKind::SchoolYear)
        for (const QString& t : model::recordsInProgress()) described << data::foldName(t);

    QStringList names;
    {
        data::Stmt s(db.handle(), QStringLiteral("SELECT name, def FROM %1").arg(data::quoteIdent(kTables)));
        while (s.step()) {
            const QString name = s.value(0).toString();
            const QString what = QStringLiteral("„%1”").arg(name);
            if (name.isEmpty() || described.contains(data::foldName(name)))
                throw DataError(QStringLiteral("catalogul tabelelor are o intrare fără nume sau repetată"));
            const TableDef def = readDefinition(s.value(1).toString(), what);
            QStringList wanted;
            for (const data::FieldDef& f : def.fields) wanted << f.name;
            if (columns(db, name).isEmpty()) throw DataError(QStringLiteral("tabela %1 din catalog lipseşte").arg(what));
            requireColumns(db, name, wanted, QStringLiteral("tabela ") + what);
            if (const TableDef* known = knownDefinition(catalogue, name)) compareWithCatalogue(def, *known, what);
            described << data::foldName(name);
            names << name;
        }
    }
    QSet<QString> kinds;
    {
        data::Stmt s(db.handle(), QStringLiteral("SELECT kind, pattern, def FROM %1").arg(data::quoteIdent(kKinds)));
        while (s.step()) {
            const QString k = s.value(0).toString();
            const QString what = QStringLiteral("elevilor „%1”").arg(k);
            if (k.isEmpty() || !QRegularExpression(s.value(1).toString()).isValid())
                throw DataError(QStringLiteral("catalogul tipurilor de tabele are o intrare nevalidă"));
            const TableDef def = readDefinition(s.value(2).toString(), what);
            QStringList wanted{QStringLiteral("__rid"), QStringLiteral("__key")};
            for (const data::FieldDef& f : def.fields) wanted << f.name;
            // A student's tables follow the template of their kind.
            const QString templateName = k == QLatin1String("note") ? QStringLiteral("0")
                                         : k == QLatin1String("ani") ? QStringLiteral("0a")
                                                                     : QStringLiteral("0") + k;
            if (const TableDef* known = knownDefinition(catalogue, templateName)) compareWithCatalogue(def, *known, what);
            const QString physical = QStringLiteral("__kind_") + k;
            if (columns(db, physical).isEmpty()) throw DataError(QStringLiteral("tabela %1 din catalog lipseşte").arg(what));
            requireColumns(db, physical, wanted, QStringLiteral("tabela ") + what);
            described << data::foldName(physical);
            kinds << k;
        }
    }
    {
        data::Stmt s(db.handle(), QStringLiteral("SELECT DISTINCT kind FROM %1").arg(data::quoteIdent(kKeyed)));
        while (s.step())
            if (!kinds.contains(s.value(0).toString()))
                throw DataError(QStringLiteral("o tabelă a unui elev este de un tip nedeclarat („%1”)").arg(s.value(0).toString()));
    }
    // The rows of the students' tables reach the program only through the
    // catalogue: a row whose table it does not list belongs to no student.
    for (const QString& k : kinds) {
        data::Stmt s(db.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 NOT IN (SELECT fold FROM %3 WHERE kind=?) LIMIT 1")
                                      .arg(data::quoteIdent(QStringLiteral("__kind_") + k), data::quoteIdent(QStringLiteral("__key")),
                                           data::quoteIdent(kKeyed)));
        s.bind(1, k);
        if (s.step())
            throw DataError(QStringLiteral("tabela elevilor „%1” are rânduri ale unor tabele pe care catalogul nu le numeşte").arg(k));
    }
    // Nothing stored beside what the catalogue names: a file of another
    // program has tables of its own.
    {
        data::Stmt s(db.handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        while (s.step())
            if (!described.contains(data::foldName(s.value(0).toString())))
                throw DataError(QStringLiteral("tabela „%1” nu este a programului").arg(s.value(0).toString()));
    }
    // An archive the program makes holds no work under way (the start
    // finishes it first): one that does would have the start carry out what
    // a file from outside says.
    if (kind == model::DbKind::SchoolYear)
        for (const QString& record : model::recordsInProgress()) {
            if (!db.handle()->physicalTableExists(record)) continue;
            try {
                model::checkRecordColumns(db, record, model::recordColumns(record));
            } catch (const model::RecordRefused& e) {
                throw DataError(QStringLiteral("înregistrarea „%1” a unei operaţii în curs nu este a programului: %2").arg(record, e.message()));
            }
            data::Stmt s(db.handle(), QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(data::quoteIdent(record)));
            if (s.step())
                throw DataError(QStringLiteral("are o operaţie neterminată (înregistrarea „%1” nu este goală)").arg(record));
        }
    // What every installation's database of this kind has had.
    for (const TableDef& d : catalogue) {
        const bool required = kind == model::DbKind::SchoolYear
                                  ? (data::sameName(d.name, QStringLiteral("clase")) || data::sameName(d.name, QStringLiteral("elevi")))
                                  : kind == model::DbKind::Reference ? data::sameName(d.name, QStringLiteral("diverse")) : true;
        if (!required) continue;
        bool there = false;
        for (const QString& n : names) there = there || data::sameName(n, d.name);
        if (!there) throw DataError(QStringLiteral("lipseşte tabela „%1”").arg(d.name));
    }
}

}  // namespace vel::shell
