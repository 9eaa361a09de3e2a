/*
 * Keeps the tables of chapters II to V, one table per student and chapter: it names them, makes
 * them, brings them to their template and fills them. The calls build on each other:
 * prepareChapter makes sure the table exists, actualizare_capitol may then restructure it and
 * leaves its cursor closed, and completare_capitol adds blank rows only once the cursor is open.
 * prepareChapter is given the student, while actualizare_capitol takes the one in the global
 * cnp_port, so the two must agree.
 */
#include "capitole.h"

#include <QVariantMap>

#include "datamodel/M_dm.h"
#include "datamodel/catalog.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/older_tables.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"

namespace vel::port {

namespace {

// Indexed by chapter number less kPrimulCapitol, so the entries must stay in chapter order without
// gaps. The order of the field names is also the order in which replaceChapter expects a row's
// values.
const Capitol kCapitole[] = {
    {2, QStringLiteral("II"), 4,
     {QStringLiteral("niveduc"), QStringLiteral("per"), QStringLiteral("actstudii"), QStringLiteral("sernum"),
      QStringLiteral("unitate")}},
    {3, QStringLiteral("III"), 4,
     {QStringLiteral("nivcal"), QStringLiteral("per"), QStringLiteral("cert"), QStringLiteral("sernum"),
      QStringLiteral("inst")}},
    {4, QStringLiteral("IV"), 20, {QStringLiteral("cal"), QStringLiteral("comp"), QStringLiteral("cert")}},
    {5, QStringLiteral("V"), 8,
     {QStringLiteral("comp"), QStringLiteral("context"), QStringLiteral("dovezi"), QStringLiteral("pers")}},
};

// Guards the array lookups below: a wrong number throws instead of reading past the end.
void checkChapter(int n)
{
    if (n < kPrimulCapitol || n > kUltimulCapitol)
        throw data::DataError(QStringLiteral("Portofoliul nu are capitolul %1.").arg(n));
}

}  // namespace

const Capitol& capitol(int n)
{
    checkChapter(n);
    return kCapitole[n - kPrimulCapitol];
}

// Returns a copy, which lets prepareChapter put seed rows into it without touching the shared
// template.
data::TableDef chapterTemplate(int n)
{
    checkChapter(n);
    const QString name = QStringLiteral("0cap%1").arg(n);
    for (const data::TableDef& d : model::portfolioTables())
        if (d.name == name) return d;
    throw data::DataError(QStringLiteral("Lipseşte şablonul tabelei %1.").arg(name));
}

data::Table& chapterCursor(model::Tdm& dm, int n)
{
    data::Table* t[] = {&dm.t_cap2, &dm.t_cap3, &dm.t_cap4, &dm.t_cap5};
    checkChapter(n);
    return *t[n - kPrimulCapitol];
}

// A separate set of cursors from chapterCursor's, in the same chapter order.
data::Table& sourceCursor(model::Tdm& dm, int n)
{
    data::Table* t[] = {&dm.t_cap2_s, &dm.t_cap3_s, &dm.t_cap4_s, &dm.t_cap5_s};
    checkChapter(n);
    return *t[n - kPrimulCapitol];
}

QString oldChapterName(qint64 cod, int n)
{
    checkChapter(n);
    // A key as long as a CNP would name another student's table.
    const QString text = QString::number(cod);
    // Code 57 and chapter 3 give "57cap3"; a zero or negative code gives an empty name.
    if (cod <= 0 || text.size() >= model::kCnpLength) return {};
    return text + QStringLiteral("cap%1").arg(n);
}

bool portfolioReadOnly(const model::Tdm& dm) { return doar_citire || dm.portofoliu.readOnly(); }

// When exista comes back with neither creat nor preluat, the table was already there or another
// station made it.
ChapterPreparation prepareChapter(model::Tdm& dm, const QString& cnp, qint64 cod, int n)
{
    ChapterPreparation out;
    data::Database& db = dm.portofoliu;
    const QString name = model::chapterTableName(cnp, n);
    if (db.tableExists(name)) {
        out.exista = true;
        return out;
    }
    if (portfolioReadOnly(dm)) return out;
    const QString old = oldChapterName(cod, n);
    try {
        // The check and the making in one transaction: of two stations opening
        // the same new student, the second finds the first one's table.
        db.transaction([&] {
            // Leaves only the lambda; the function still goes on to report the table as existing.
            if (db.tableExists(name)) return;
            data::TableDef def = chapterTemplate(n);
            if (model::olderTableExists(db, old)) {
                // The old rows travel as seed rows of the new definition, so they arrive together
                // with the table.
                def.seedRows = model::storedRows(db, old);
                out.preluat = true;
            } else {
                out.creat = true;
            }
            db.createTable(def, name);
        });
    } catch (const data::DataError&) {
        // Another station made it in the meantime: it is there, made once.
        if (!db.isOpen() || !db.tableExists(name)) throw;
        // The flags were set before createTable could fail, so they are taken back here.
        out.creat = out.preluat = false;
    }
    out.exista = true;
    return out;
}

bool actualizare_capitol(model::Tdm& dm, int n)
{
    // Other chapter numbers, even invalid ones, return false without throwing.
    if (n != 4 && n != 5) return false;
    if (portfolioReadOnly(dm)) return false;
    data::Database& db = dm.portofoliu;
    const QString name = model::chapterTableName(cnp_port, n);
    const data::TableDef tmpl = chapterTemplate(n);
    // Every student's chapter carries its kind's definition: the kind follows
    // the template, for every student at once, only when they differ.
    if (db.tableDef(name).sameStructure(tmpl)) return false;
    data::Table& t = chapterCursor(dm, n);
    // The cursor must not stand on the old structure during the change. It stays closed
    // afterwards, and the true result tells the caller so.
    t.close();
    db.restructure(name, tmpl);
    return true;
}

void replaceChapter(model::Tdm& dm, int n, const QList<QStringList>& rows)
{
    const QStringList& fields = capitol(n).campuri;
    data::Table& t = chapterCursor(dm, n);
    if (!t.active()) t.open();
    // Settles a pending edit first, so it does not get mixed into the deletion below.
    if (t.editing()) t.checkBrowseMode();
    // Deleting and refilling share one transaction, so a failure midway does not cost the student
    // the old rows.
    t.database()->transaction([&] {
        for (t.last(); !t.isEmpty(); t.last()) t.deleteRecord();
        for (const QStringList& row : rows) {
            t.append();
            // A shorter row leaves its last fields unset, and surplus values are ignored.
            for (int i = 0; i < fields.size() && i < row.size(); ++i) t.fieldByName(fields[i]).setAsString(row[i]);
            t.post();
        }
    });
    t.first();
}

bool completare_capitol(model::Tdm& dm, int n)
{
    if (portfolioReadOnly(dm)) return false;
    data::Table& t = chapterCursor(dm, n);
    // Rows already present, even blank ones, stop the fill, so a repeated call adds nothing.
    if (!t.active() || !t.isEmpty()) return false;
    const int count = capitol(n).randuriGoale;
    // All the rows or none: a partial fill would no longer be empty, and later calls would never
    // complete it.
    t.database()->transaction([&] {
        for (int i = 0; i < count; ++i) {
            t.append();
            t.post();
        }
    });
    t.first();
    return true;
}

}  // namespace vel::port
