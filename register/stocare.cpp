#include "stocare.h"

#include <QHash>
#include <QVariantMap>
#include <algorithm>
#include <optional>

#include "datamodel/M_dm.h"
#include "platform/data/engine.h"
#include "platform/data/unavailable.h"
#include "datamodel/catalog.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/older_tables.h"
#include "datamodel/templates.h"
#include "platform/ui/msgbox.h"

namespace vel::reg {

namespace {

const QString kRefuzCitire =
    QStringLiteral("Elevul selectat nu are foaie matricolă. Nu aveţi dreptul să creaţi o foaie matricolă.");
const QString kNoteDefecte = QStringLiteral("Fişierul care conţine notele este defect.\n Luaţi legătura cu producătorul.");
const QString kAniDefecti =
    QStringLiteral("Fişierul care conţine anii şcolari este defect.\n Luaţi legătura cu producătorul.");
const QString kNuPotDeschide = QStringLiteral("Nu pot să deschid, pentru actualizare, tabela cu notele.");
const QString kNuPotRestructura = QStringLiteral("Nu pot să restructurez, la actualizare, tabela cu notele.");

constexpr qint64 kPas = 10000;
constexpr qint64 kUltimulCod = 1000000001;

void warn(const QString& text) { ui::MsgBox::warning(nullptr, {}, text); }

// The register's table definitions are the program's own and never change:
// they are made once, not at every sheet opened.
const data::TableDef& templateOf(const char* name)
{
    static const QList<data::TableDef> defs = model::registerTables();
    for (const data::TableDef& d : defs)
        if (d.name == QLatin1String(name)) return d;
    throw data::DataError(QStringLiteral("Lipseşte şablonul tabelei %1.").arg(QLatin1String(name)));
}

// Whether a stored table has a template's structure. The definitions a
// database lends share their lists with the definition it holds, until that
// one changes: a structure found alike is kept, and the same lists again are
// not compared field by field at every sheet opened.
bool alikeTemplate(const data::TableDef& stored, const char* name)
{
    struct Alike {
        QList<data::FieldDef> fields;
        QList<data::IndexDef> indexes;
    };
    static QHash<QByteArray, Alike> known;
    Alike& k = known[QByteArray(name)];
    if (!k.fields.isEmpty() && stored.fields.constData() == k.fields.constData() &&
        stored.indexes.constData() == k.indexes.constData())
        return true;
    if (!stored.sameStructure(templateOf(name))) return false;
    k = {stored.fields, stored.indexes};
    return true;
}

// The student's CNP when it can name a table; otherwise the warning is shown.
std::optional<QString> cnpOf(model::Tdm& dm)
{
    const QString cnp = dm.t_elevi.fieldByName(QStringLiteral("cnp")).asString();
    if (model::isCnpShape(cnp)) return cnp;
    warn(QStringLiteral("CNP-ul elevului selectat („%1”) nu are 13 cifre: foaia matricolă nu poate fi găsită sau "
                        "creată. Corectaţi CNP-ul elevului.").arg(cnp));
    return std::nullopt;
}

// Points a cursor at a table; a cursor may only be renamed while closed.
void pointAt(data::Table& t, const QString& table)
{
    if (t.tableName() == table) return;
    t.close();
    t.setTableName(table);
}

// The student's table made as the kind's template, holding `rows`.
void createFrom(data::Database& db, data::TableDef def, const QString& name, QList<QVariantMap> rows)
{
    def.seedRows = std::move(rows);
    db.createTable(def, name);
}

void setFm(model::Tdm& dm)
{
    data::Table& elev = dm.t_elevi;
    data::Field& fm = elev.fieldByName(QStringLiteral("fm"));
    if (fm.asBoolean()) return;
    elev.edit();
    fm.setAsBoolean(true);
    elev.post();
}

QString cedilla(QString s)
{
    s.replace(QChar(0x0219), QChar(0x015F)).replace(QChar(0x0218), QChar(0x015E));
    s.replace(QChar(0x021B), QChar(0x0163)).replace(QChar(0x021A), QChar(0x0162));
    return s;
}

// The rows of the grades table, in the order of its codes.
struct Subject {
    data::Bookmark mark;
    std::optional<qint64> cod;
    QString disc, ac;
};

const QStringList& subjectFields()
{
    static const QStringList fields{QStringLiteral("cod"), QStringLiteral("Disc"), QStringLiteral("AC")};
    return fields;
}

// `listed`: the subject fields as the opening read them, when it did.
std::vector<Subject> subjectsOf(data::Table& t, std::vector<data::Table::ListedRow>* listed)
{
    std::vector<Subject> rows;
    // One read of the three fields for the whole list, not a read per row.
    std::vector<data::Table::ListedRow> read;
    if (!listed) {
        read = t.listedValues(subjectFields());
        listed = &read;
    }
    rows.reserve(listed->size());
    for (const data::Table::ListedRow& r : *listed)
        rows.push_back({r.mark, r.values[0].isNull() ? std::nullopt : std::optional<qint64>(r.values[0].toLongLong()),
                        r.values[1].toString(), r.values[2].toString()});
    // A row without a code comes first, whatever the engine's order of empty values.
    std::stable_sort(rows.begin(), rows.end(), [](const Subject& a, const Subject& b) {
        if (!a.cod || !b.cod) return !a.cod && b.cod;
        return *a.cod < *b.cod;
    });
    return rows;
}

void writeField(data::Table& t, const Subject& s, const QString& field, const QVariant& v)
{
    t.gotoBookmark(s.mark);
    t.edit();
    t.fieldByName(field).setValue(v);
    t.post();
}

// Missing codes, missing areas, renumbering; only what changes is written.
void tidy(data::Table& t, SheetOpening& out, std::vector<data::Table::ListedRow>* listed)
{
    std::vector<Subject> rows = subjectsOf(t, listed);
    if (rows.empty()) return;
    const QString cod = QStringLiteral("cod");

    if (!rows.front().cod || *rows.front().cod == 0) {
        out.coduriReparate = true;
        std::vector<Subject> kept;
        for (const Subject& s : rows) {
            if (s.disc.isEmpty()) {
                t.gotoBookmark(s.mark);
                t.deleteRecord();
            } else {
                kept.push_back(s);
            }
        }
        rows = std::move(kept);
        for (size_t i = 0; i < rows.size(); ++i) {
            const qint64 c = qint64(i + 1) * kPas;
            if (rows[i].cod != c) writeField(t, rows[i], cod, c);
            rows[i].cod = c;
        }
        if (rows.empty()) return;
    }

    if (rows.front().ac.isEmpty()) {
        // An older table without areas: each subject the list knows gets its
        // area; an area already typed stays.
        out.ariiReparate = true;
        for (Subject& s : rows) {
            if (!s.ac.isEmpty()) continue;
            const QString area = oldTableArea(s.disc);
            if (area.isEmpty()) continue;
            writeField(t, s, QStringLiteral("AC"), area);
            s.ac = area;
        }
    }

    for (size_t i = 0; i < rows.size(); ++i) {
        const qint64 c = kUltimulCod - qint64(rows.size() - 1 - i) * kPas;
        if (rows[i].cod == c) continue;
        writeField(t, rows[i], cod, c);
        ++out.renumerotate;
    }
}

// What both routines share: the probe, the view-only refusal, the making or
// carrying over in one transaction of the register, and "fm" after it. A
// preparation that writes to a table already there (`writesWhenPresent`)
// runs in that transaction too, the probe with it; any other needs none.
template <typename Prepare>
SheetOpening openSheet(model::Tdm& dm, bool years, bool plainRefusal, bool writesWhenPresent, Prepare&& prepare)
{
    SheetOpening out;
    const std::optional<QString> cnp = cnpOf(dm);
    if (!cnp) return out;
    data::Database& db = dm.foimatricole;
    const QString name = years ? model::schoolYearsTableName(*cnp) : model::gradesTableName(*cnp);
    // The table asked for and then opened is looked up once (within the
    // transaction or the read hold).
    const data::LookupHold lookups(db);
    if (doar_citire || db.readOnly()) {
        // Nothing is written for a user who may only view: no table, no "fm", no repairs.
        if (!db.tableExists(name)) {
            if (plainRefusal) ui::MsgBox::message(kRefuzCitire);
            else warn(kRefuzCitire);
            return out;
        }
        out.gata = prepare(name, true, out);
        return out;
    }
    const auto make = [&] {
        const data::TableDef& def = templateOf(years ? "0a" : "0");
        const QString old = oldName(dm.t_elevi.fieldByName(QStringLiteral("cod")).asInteger(), years);
        if (model::olderTableExists(db, old)) {
            createFrom(db, def, name, model::storedRows(db, old));
            out.preluata = true;
        } else {
            QList<QVariantMap> rows;
            if (!years)
                for (const DefaultSubject& s : defaultSubjects())
                    rows.append(QVariantMap{{QStringLiteral("cod"), s.cod},
                                 {QStringLiteral("Disc"), QString::fromUtf8(s.disc)},
                                 {QStringLiteral("AC"), QString::fromUtf8(s.ac)}});
            createFrom(db, def, name, rows);
            out.creata = true;
        }
    };
    if (!writesWhenPresent && db.tableExists(name)) {
        out.gata = prepare(name, false, out);
    } else {
        db.transaction([&] {
            if (!db.tableExists(name)) make();
            out.gata = prepare(name, false, out);
        });
    }
    setFm(dm);
    return out;
}

// Opens a cursor pointed at a student's table and tells whether the table
// has the template's structure; when it cannot tell (the table does not
// open, or differs) the cursor is left closed for the routine that brings
// the table to the template, with its own messages.
// With `listed`, the cursor reads the subject fields with its list.
bool opensAlike(data::Table& t, const char* tmpl, std::vector<data::Table::ListedRow>* listed = nullptr)
{
    try {
        if (listed) t.openListed(subjectFields(), *listed);
        else t.open();
    } catch (const data::DatabaseUnavailable&) {
        throw;
    } catch (const data::ConnectionLost&) {
        throw;
    } catch (const std::exception&) {
        t.forceClose();
        return false;
    }
    if (alikeTemplate(t.def(), tmpl)) return true;
    t.close();
    return false;
}

// A read lock held over the reads of one opening, instead of one per read;
// a write in between ends it.
struct ReadHold {
    data::Database& db;
    explicit ReadHold(data::Database& d) : db(d) { db.holdRead(this); }
    ~ReadHold() { db.releaseRead(this); }
    ReadHold(const ReadHold&) = delete;
    ReadHold& operator=(const ReadHold&) = delete;
};

}  // namespace

const std::vector<DefaultSubject>& defaultSubjects()
{
    static const std::vector<DefaultSubject> list = {
        {10000, "LIMBA ŞI LITERATURA ROMÂNĂ", "I"},
        {20000, "LITERATURĂ UNIVERSALĂ", "I"},
        {30000, "LIMBA ENGLEZĂ", "I"},
        {40000, "LIMBA FRANCEZĂ", "I"},
        {50000, "LIMBA LATINĂ", "I"},
        {60000, "MATEMATICĂ", "II"},
        {70000, "ŞTIINŢE ALE NATURII", "II"},
        {80000, "FIZICĂ", "II"},
        {90000, "CHIMIE", "II"},
        {100000, "BIOLOGIE", "II"},
        {110000, "EDUCAŢIE CIVICĂ", "III"},
        {120000, "CULTURĂ CIVICĂ", "III"},
        {130000, "ISTORIE", "III"},
        {140000, "GEOGRAFIE", "III"},
        {150000, "ISTORIA ROMÂNILOR", "III"},
        {160000, "GEOGRAFIA ROMÂNIEI", "III"},
        {170000, "LOGICĂ ŞI ARGUMENTARE", "III"},
        {180000, "PSIHOLOGIE", "III"},
        {190000, "ECONOMIE", "III"},
        {200000, "FILOSOFIE", "III"},
        {210000, "RELIGIE", "III"},
        {220000, "EDUCAŢIE PLASTICĂ", "IV"},
        {240000, "EDUCAŢIE MUZICALĂ", "IV"},
        {250000, "EDUCAŢIE FIZICĂ", "V"},
        {260000, "ABILITĂŢI PRACTICE", "VI"},
        {270000, "EDUCAŢIE TEHNOLOGICĂ", "VI"},
        {300000, "CONSILIERE ŞI ORIENTARE", "VII"},
        {500000, "PURTARE", "X"},
        {510000, "MEDIA GENERALĂ ANUALĂ", "X"},
    };
    return list;
}

QString oldTableArea(const QString& disc)
{
    static const QHash<QString, QString> areas = [] {
        const std::pair<const char*, const char*> list[] = {
        {"LIMBA ŞI LITERATURA ROMÂNĂ", "I"},
        {"LITERATURĂ UNIVERSALĂ", "I"},
        {"LIMBA ENGLEZĂ", "I"},
        {"LIMBA FRANCEZĂ", "I"},
        {"LIMBA LATINĂ", "I"},
        {"MATEMATICĂ", "II"},
        {"ŞTIINŢELE NATURII", "II"},
        {"FIZICĂ", "II"},
        {"BIOLOGIE", "II"},
        {"CHIMIE", "II"},
        {"EDUCAŢIE CIVICĂ", "III"},
        {"CULTURĂ CIVICĂ", "III"},
        {"ISTORIE", "III"},
        {"GEOGRAFIE", "III"},
        {"ISTORIA ROMÂNILOR", "III"},
        {"GEOGRAFIA ROMÂNIEI", "III"},
        {"LOGICĂ ŞI ARGUMENTARE", "III"},
        {"PSIHOLOGIE", "III"},
        {"ECONOMIE", "III"},
        {"FILOSOFIE", "III"},
        {"RELIGIE", "III"},
        {"EDUCAŢIE PLASTICĂ", "IV"},
        {"DESEN", "IV"},
        {"EDUCAŢIE MUZICALĂ", "IV"},
        {"EDUCAŢIE FIZICĂ", "V"},
        {"ABILITĂŢI PRACTICE", "VI"},
        {"EDUCAŢIE TEHNOLOGICĂ", "VI"},
        {"TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR", "VI"},
        {"INSTRUIRE PRACTICĂ", "VI"},
        {"CONSILIERE ŞI ORIENTARE", "VII"},
        {"ORIENTARE ŞI CONSILIERE VOCAŢIONALĂ", "VII"},
        {"INFORMARE ŞI CONSILIERE PRIVIND CARIERA", "VII"},
        {"PURTARE", "--"},
        {"MEDIA GENERALĂ ANUALĂ", "--"},
        };
        QHash<QString, QString> h;
        for (const auto& [d, a] : list) h.insert(cedilla(QString::fromUtf8(d)), QString::fromUtf8(a));
        return h;
    }();
    return areas.value(cedilla(disc));
}

QString oldName(qint64 cod, bool aniScolari)
{
    // A key as long as a CNP would name another student's table.
    const QString text = QString::number(cod);
    if (cod <= 0 || text.size() >= model::kCnpLength) return {};
    return aniScolari ? text + QLatin1Char('a') : text;
}

void actualizare_matricol(model::Tdm& dm, const QString& tableName)
{
    data::Database& db = dm.foimatricole;
    const data::TableDef& tmpl = templateOf("0");
    bool differs = true;
    try {
        differs = !alikeTemplate(db.tableDef(tableName), "0");
    } catch (const data::DatabaseUnavailable&) {
        throw;  // the table is not at fault
    } catch (const data::ConnectionLost&) {
        throw;
    } catch (const std::exception&) {
        warn(kNuPotDeschide);  // its layout counts as different
    }
    if (!differs) return;
    try {
        db.restructure(tableName, tmpl);
    } catch (const data::DatabaseUnavailable&) {
        throw;
    } catch (const data::ConnectionLost&) {
        throw;
    } catch (const std::exception&) {
        warn(kNuPotRestructura);
        throw;
    }
}

void actualizare_matricol_a(model::Tdm& dm, const QString& tableName)
{
    data::Database& db = dm.foimatricole;
    if (alikeTemplate(db.tableDef(tableName), "0a")) return;
    db.restructure(tableName, templateOf("0a"));
}

SheetOpening matricol1(model::Tdm& dm)
{
    data::Table& t = dm.t_matricol1;
    SheetOpening out = openSheet(dm, false, false, true, [&](const QString& name, bool viewOnly, SheetOpening& o) {
        if (!viewOnly) {
            pointAt(t, name);
            // The repairs order the rows by their codes themselves: the
            // cursor lists them as stored, so that a row renumbered is not
            // looked up again for its place in an order of codes.
            t.setIndexName({});
            std::vector<data::Table::ListedRow> listed;
            const bool alike = opensAlike(t, "0", &listed);
            if (!alike) actualizare_matricol(dm, name);
            try {
                t.open();
            } catch (const data::DatabaseUnavailable&) {
                throw;  // a busy or failing database does not make the table damaged
            } catch (const data::ConnectionLost&) {
                throw;
            } catch (const std::exception&) {
                warn(kNoteDefecte);
                throw BrokenSheet(kNoteDefecte);
            }
            tidy(t, o, alike ? &listed : nullptr);
            t.close();
        }
        pointAt(dm.t_matricol11, name);
        return true;
    });
    return out;
}

SheetOpening matricola(model::Tdm& dm)
{
    data::Table& t = dm.t_matricol_a;
    const ReadHold hold(dm.foimatricole);
    SheetOpening out = openSheet(dm, true, true, false, [&](const QString& name, bool viewOnly, SheetOpening&) {
        pointAt(t, name);
        if (!viewOnly && !opensAlike(t, "0a")) actualizare_matricol_a(dm, name);
        return true;
    });
    if (!out.gata) return out;
    try {
        t.open();
    } catch (const data::DatabaseUnavailable&) {
        t.forceClose();
        throw;
    } catch (const data::ConnectionLost&) {
        t.forceClose();
        throw;
    } catch (const std::exception&) {
        t.forceClose();
        warn(kAniDefecti);
        out.gata = false;
    }
    return out;
}

}  // namespace vel::reg
