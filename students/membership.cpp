/*
 * Puts students into and takes them out of document families and moves them between classes,
 * keeping three things in step: the code in the student's Sort column, his rows in the family's
 * document table, and the class's mark in its column of the same name. The public commands check
 * their arguments, then do their writing inside a transaction, so a refusal thrown halfway leaves
 * no part behind. Document rows are settled first, then the student's columns, and class marks
 * last, because a mark is worked out from what the students hold by then. Table and field names
 * reach the SQL through a definition cache that lasts as long as the outermost command.
 */
#include "students/membership.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <algorithm>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "datamodel/rules.h"
#include "datamodel/student_removal.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"

namespace vel::students {

using data::Database;
using data::DataError;
using data::Stmt;

namespace {

const QString kNone = QStringLiteral("-");

// An empty value and a lone dash both mean no membership. A null column read through toString
// comes out empty, so it counts as none too.
bool holds(const QString& value) { return !value.isEmpty() && value != kNone; }

// The definitions read by one command: a command reads the same few many times.
struct DefCache {
    // The cache serves one database at a time. Asking for a table of another one drops every
    // entry, so definitions of two databases are never mixed.
    Database* db = nullptr;
    QHash<QString, data::TableDef> defs;
    // The reference points into the hash and may go stale when a later call inserts another table.
    // Use it at once, as column and tableName do, and never keep it across a second lookup.
    const data::TableDef& of(Database& d, const QString& table)
    {
        if (db != &d) {
            defs.clear();
            db = &d;
        }
        // Lower-casing the key lets different spellings of one table share a single entry.
        const QString key = table.toLower();
        auto it = defs.find(key);
        if (it == defs.end()) it = defs.insert(key, d.tableDef(table));
        return *it;
    }
};
DefCache gDefs;

// A command starts from the definitions as stored.
int gDepth = 0;
// Nested guards only count. A public function called inside another keeps the outer one's cache,
// and just the outermost guard empties it, on entry and again on exit, also when an exception
// unwinds. For example, moveToClass takes the depth to 1 and classOfStudent inside it to 2 and
// back, with nothing cleared in between.
struct FreshDefs {
    FreshDefs()
    {
        if (gDepth++ == 0) gDefs = {};
    }
    ~FreshDefs()
    {
        if (--gDepth == 0) gDefs = {};
    }
};

// The stored spelling of a field, so that the SQL names it on either engine.
QString column(Database& db, const QString& table, const QString& field)
{
    // An unknown field is refused here, before any SQL is built with it.
    const data::FieldDef* f = gDefs.of(db, table).field(field);
    if (!f) throw DataError(QStringLiteral("Tabela „%1” nu are câmpul „%2”.").arg(table, field));
    return data::quoteIdent(f->name);
}

QString tableName(Database& db, const QString& table) { return data::quoteIdent(gDefs.of(db, table).name); }

// A membership column's name arrives from outside and is placed in the SQL text as an identifier,
// so it has to be one of the listed Sort columns, in whatever letter case.
void checkColumn(const QString& c)
{
    if (!membershipColumns().contains(c, Qt::CaseInsensitive))
        throw DataError(QStringLiteral("„%1” nu este o coloană de apartenenţă.").arg(c));
}

// A missing student throws, while a null column returns an empty string, which holds() reads as no
// membership.
QString studentValue(Database& db, qint64 student, const QString& col)
{
    Stmt s(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                            .arg(column(db, QStringLiteral("elevi"), col), tableName(db, QStringLiteral("elevi")),
                                 column(db, QStringLiteral("elevi"), QStringLiteral("cod"))));
    s.bind(1, student);
    if (!s.step()) throw DataError(QStringLiteral("Elevul/cursantul cu codul %1 nu mai există.").arg(student));
    return s.value(0).toString();
}

// The lock is taken before the update, as selectAll does for its lists. Callers run this inside
// their transaction, so the write goes back with the rest on an error.
void setStudentValue(Database& db, qint64 student, const QString& col, const QVariant& value)
{
    db.lockForWrite(QStringLiteral("elevi"), student);
    db.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                .arg(tableName(db, QStringLiteral("elevi")), column(db, QStringLiteral("elevi"), col),
                     column(db, QStringLiteral("elevi"), QStringLiteral("cod"))),
            {value, student});
}

// The student's class, and its companion row's copy of it.
void setClass(Database& db, qint64 student, qint64 cls)
{
    // The main table and the companion spell the class field differently, with a blank and with an
    // underscore. The companion is written only if the table exists and has that field, so a
    // database without it still works.
    setStudentValue(db, student, QStringLiteral("cod clasa"), cls);
    const QString companion = QStringLiteral("elevi1");
    if (db.tableExists(companion) && gDefs.of(db, companion).field(QStringLiteral("cod_clasa")))
        db.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?")
                    .arg(tableName(db, companion), column(db, companion, QStringLiteral("cod_clasa")),
                         column(db, companion, QStringLiteral("cod_elev"))),
                {cls, student});
}

// The rows of one student in a document table, in key order.
QList<qint64> rowsOf(Database& db, const QString& table, qint64 student)
{
    QList<qint64> keys;
    if (!db.tableExists(table)) return keys;
    // Key order matters to endRow, which takes the first key when no row is preferred, that is,
    // the lowest one.
    Stmt s(db.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=? ORDER BY %1")
                            .arg(column(db, table, QStringLiteral("cod")), tableName(db, table),
                                 column(db, table, QStringLiteral("cod elev"))));
    s.bind(1, student);
    while (s.step()) keys << s.int64(0);
    return keys;
}

// The document table of a membership: the data module's, and for the older
// code of column 14, which no family selects any more, its own table.
QString rowTable(const QString& col, const QString& code)
{
    // An empty result means that the membership has no document table, and endRow then does
    // nothing.
    const QString t = model::membershipDocumentTable(col, code);
    if (t.isEmpty() && col.compare(QLatin1String("Sort14"), Qt::CaseInsensitive) == 0 && code == QLatin1String("cpp"))
        return QStringLiteral("cpp");
    return t;
}

// How many of the student's other memberships use that document table.
int otherHolders(Database& db, qint64 student, const QString& table, const QString& leaving)
{
    // The column being left is passed over by name, so the count is the same whether or not it has
    // been cleared yet. Several columns may lead to one table, and each of them counts once.
    int n = 0;
    for (const auto& [col, code] : membershipsOf(db, student))
        if (col.compare(leaving, Qt::CaseInsensitive) != 0 &&
            rowTable(col, code).compare(table, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

// One membership of the student ends in its document table: a row goes when
// the student has more rows there than the families still holding him.
void endRow(Database& db, qint64 student, const QString& table, const QString& col, qint64 preferredRow)
{
    // With two rows and one other membership on the table, 2 is more than 1 and one row goes. With
    // one row shared by two memberships, 1 is not more than 1 and the row stays for the other. A
    // student without rows always returns at this comparison, so first() below never meets an
    // empty list.
    if (table.isEmpty()) return;
    const QList<qint64> rows = rowsOf(db, table, student);
    if (rows.size() <= otherHolders(db, student, table, col)) return;
    // The preferred key counts only if it is one of this student's rows. Callers pass 0 when they
    // have no preference.
    const qint64 row = rows.contains(preferredRow) ? preferredRow : rows.first();
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(tableName(db, table), column(db, table, QStringLiteral("cod"))),
            {row});
}

qint64 firstCommission(Database& db)
{
    if (!db.tableExists(QStringLiteral("comisii"))) return 0;
    Stmt s(db.handle(), QStringLiteral("SELECT min(%1) FROM %2")
                            .arg(column(db, QStringLiteral("comisii"), QStringLiteral("cod")),
                                 tableName(db, QStringLiteral("comisii"))));
    // min() over an empty table still yields one row, holding null, so both the step and the null
    // are checked. No commission gives 0.
    return s.step() && !s.isNull(0) ? s.int64(0) : 0;
}

// Opens the table if needed and moves the shared cursor to its first row, where it stays.
QString examYear(model::Tdm& dm)
{
    data::Table& d = dm.t_diverse;
    if (!d.active()) d.open();
    if (d.isEmpty()) return QStringLiteral("20");
    d.first();
    // Takes the two characters at positions 5 and 6, counted from 0: a text such as abcde24 gives
    // 2024. A text of five characters or fewer leaves just 20, the same as an empty table.
    return QStringLiteral("20") + d.fieldByName(QStringLiteral("Sesiune")).asString().mid(5, 2);
}

// The values of the first commission and of the exam year, read once per command.
struct NewRowValues {
    qint64 commission = 0;
    QString examYear;
};

void appendRow(data::Table& t, const model::DocumentFamily& f, qint64 student, const NewRowValues& v);

// The new document rows of a command, appended through one cursor.
class RowAppender {
public:
    // Only references to the database, family and values are kept, so these must outlive the
    // appender. The cursor is opened by the first add, so a command that needs no new rows never
    // opens the table.
    RowAppender(Database& db, const model::DocumentFamily& f, const NewRowValues& v, qsizetype expected)
        : db_(db), f_(f), v_(v), expected_(expected)
    {
    }
    void add(qint64 student)
    {
        if (!t_.active()) {
            t_.setDatabase(&db_);
            t_.setTableName(f_.documentTable);
            // Only the first student's own rows are read: new ones are all
            // that is wanted, and they go to the end of the list unplaced.
            t_.setFilter(QStringLiteral("[cod elev] = %1").arg(student));
            t_.setFiltered(true);
            t_.open();
            t_.holdAppendPlacement();
            t_.holdInserts(expected_);
            held_ = true;
        }
        appendRow(t_, f_, student, v_);
    }
    // Sends the rows held back (on a server, many to a statement).
    void finish()
    {
        // The flag drops before the rows are sent, so if sending throws, the destructor does not
        // try to abandon them as well.
        if (!held_) return;
        held_ = false;
        t_.releaseInserts();
        t_.releaseAppendPlacement();
    }
    // Reached with rows still held only when finish was not called, as when a student is refused
    // midway. The held rows are then dropped instead of sent.
    ~RowAppender()
    {
        if (!held_) return;
        t_.abandonInserts();
        t_.releaseAppendPlacement();
    }

private:
    Database& db_;
    const model::DocumentFamily& f_;
    const NewRowValues& v_;
    // How many rows the caller means to add, passed on to holdInserts.
    qsizetype expected_;
    data::Table t_{QStringLiteral("selectie_rand")};
    bool held_ = false;
};

void appendRow(data::Table& t, const model::DocumentFamily& f, qint64 student, const NewRowValues& v)
{
    t.append();
    t.fieldByName(QStringLiteral("cod elev")).setAsInteger(student);
    // The commission and exam year are read in two of the cases only, and selectIntoFamily fills
    // them for just those. A new kind that needs them has to be added to its condition too.
    switch (f.newRow) {
    case model::NewRowFields::StudentOnly: break;
    case model::NewRowFields::CommissionAndMaterna:
        t.fieldByName(QStringLiteral("materna")).setAsBoolean(false);
        // Goes on into the next case on purpose: this kind needs the commission and exam year as
        // well.
        [[fallthrough]];
    case model::NewRowFields::Commission:
        t.fieldByName(QStringLiteral("cod comisie")).setAsInteger(v.commission);
        t.fieldByName(QStringLiteral("an examen")).setAsString(v.examYear);
        break;
    case model::NewRowFields::Schools:
        t.fieldByName(QStringLiteral("cod scoala absolvita")).setAsInteger(0);
        t.fieldByName(QStringLiteral("cod scoala examen")).setAsInteger(0);
        break;
    case model::NewRowFields::IssueDate: t.fieldByName(QStringLiteral("data")).setAsBoolean(true); break;
    }
    t.post();
}

void checkFamily(const model::DocumentFamily& f)
{
    if (!f.hasMembership())
        throw DataError(QStringLiteral("Modulul „%1” nu are o coloană de apartenenţă.").arg(f.code));
    checkColumn(f.membershipColumn);
}

// A command over many students reads and writes them a few hundred to a
// statement: on a server each statement waits a round trip of the network.
constexpr qsizetype kStudentsPerStatement = 500;

// Three gives ?,?,? and zero gives an empty text, which would make an invalid IN list. inChunks
// never passes an empty chunk, so that does not arise.
QString valueMarks(qsizetype n)
{
    QString m;
    m.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) m += i ? QStringLiteral(",?") : QStringLiteral("?");
    return m;
}

// With 1200 ids the callback runs three times, for 500, 500 and 200. With an empty list it does
// not run at all.
template <class Each>
void inChunks(const QList<qint64>& ids, Each&& each)
{
    for (qsizetype from = 0; from < ids.size(); from += kStudentsPerStatement) each(ids.mid(from, kStudentsPerStatement));
}

// What a command over students reads of each before it writes.
struct StudentNow {
    QString value;  // of the membership column
    QString name;
    qint64 cls = -1;
};

// A student who no longer exists is simply absent from the result, and selectAll turns that
// absence into its error. A null class is kept as -1, which followClassMark ignores.
QHash<qint64, StudentNow> studentsNow(Database& db, const QList<qint64>& students, const QString& col)
{
    QHash<qint64, StudentNow> out;
    const QString elevi = QStringLiteral("elevi");
    inChunks(students, [&](const QList<qint64>& ids) {
        Stmt s(db.handle(), QStringLiteral("SELECT %1,%2,%3,%4 FROM %5 WHERE %1 IN (%6)")
                                .arg(column(db, elevi, QStringLiteral("cod")), column(db, elevi, col),
                                     column(db, elevi, QStringLiteral("nume elev")),
                                     column(db, elevi, QStringLiteral("cod clasa")), tableName(db, elevi),
                                     valueMarks(ids.size())));
        // Parameters are numbered from 1, while the list and the result columns count from 0.
        for (qsizetype i = 0; i < ids.size(); ++i) s.bind(int(i + 1), ids[i]);
        while (s.step()) out.insert(s.int64(0), {s.value(1).toString(), s.value(2).toString(), s.isNull(3) ? -1 : s.int64(3)});
    });
    return out;
}

// The students of the list that have a row in the document table.
QSet<qint64> studentsWithRows(Database& db, const QString& table, const QList<qint64>& students)
{
    QSet<qint64> out;
    if (!db.tableExists(table)) return out;
    inChunks(students, [&](const QList<qint64>& ids) {
        const QString key = column(db, table, QStringLiteral("cod elev"));
        Stmt s(db.handle(),
               QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IN (%3)").arg(key, tableName(db, table), valueMarks(ids.size())));
        for (qsizetype i = 0; i < ids.size(); ++i) s.bind(int(i + 1), ids[i]);
        while (s.step()) out.insert(s.int64(0));
    });
    return out;
}

// Selects the students in order: each is refused, or gets his document row
// (a family that shares its table with others uses the row they gave him),
// before the next is looked at; then their column is set and the marks of
// their classes follow, once a class (a mark depends only on the members
// its class ends with).
void selectAll(Database& db, const model::DocumentFamily& f, const QList<qint64>& students, const NewRowValues& v)
{
    // A student listed twice is kept once, at his first place. The set of students with rows is
    // read before any row is added, so a second pass over him would append a second row.
    QList<qint64> order;
    QSet<qint64> seen;
    for (qint64 s : students)
        if (!seen.contains(s)) seen.insert(s), order << s;
    const QHash<qint64, StudentNow> now = studentsNow(db, order, f.membershipColumn);
    const QSet<qint64> withRow = studentsWithRows(db, f.documentTable, order);
    QList<qint64> toSet, classes;
    {
        // withRow holds only ids from order, so the difference is the number of rows to add: 10
        // students of whom 3 have rows leave 7.
        RowAppender rows(db, f, v, order.size() - withRow.size());
        for (qint64 s : std::as_const(order)) {
            const auto it = now.constFind(s);
            if (it == now.cend()) throw DataError(QStringLiteral("Elevul/cursantul cu codul %1 nu mai există.").arg(s));
            // Empty, a dash and the family's own code pass; any other code stops the whole
            // command, including the students already accepted. The comparison is case-sensitive.
            if (holds(it->value) && it->value != f.membershipCode)
                throw DataError(QStringLiteral("%1 face parte deja din alt modul (%2 = „%3”) şi nu poate fi selectat(ă).")
                                    .arg(it->name, f.membershipColumn, it->value));
            // Column and row are judged separately. A student who already has the code but no row
            // gets the row without an update, and one with a row but no code gets only the update.
            if (it->value != f.membershipCode) toSet << s;
            if (!withRow.contains(s)) rows.add(s);
            if (!classes.contains(it->cls)) classes << it->cls;
        }
        rows.finish();
    }
    const QString elevi = QStringLiteral("elevi");
    inChunks(toSet, [&](const QList<qint64>& ids) {
        db.lockForWrite(elevi, ids);
        // The code goes first because the mark in SET stands before those of the IN list.
        QVariantList values{f.membershipCode};
        for (qint64 id : ids) values << id;
        db.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE %3 IN (%4)")
                    .arg(tableName(db, elevi), column(db, elevi, f.membershipColumn),
                         column(db, elevi, QStringLiteral("cod")), valueMarks(ids.size())),
                values);
    });
    for (qint64 cls : std::as_const(classes)) followClassMark(db, cls, f.membershipColumn, f.membershipCode);
}

void deselectOne(Database& db, const model::DocumentFamily& f, qint64 student, qint64 currentRow)
{
    // This throws for a student who no longer exists, which undoes the whole list's deselection.
    const QString value = studentValue(db, student, f.membershipColumn);
    if (holds(value)) {
        // The table of the code actually held (the level-5 codes share one).
        QString table = model::membershipDocumentTable(f.membershipColumn, value);
        // A code that leads to no document table falls back on the table of the family being
        // deselected.
        if (table.isEmpty()) table = f.documentTable;
        // The row is settled while the column still holds its code, and then the column is cleared
        // whatever code it held.
        endRow(db, student, table, f.membershipColumn, currentRow);
        setStudentValue(db, student, f.membershipColumn, kNone);
    }
    // Runs even when the student held nothing, so the class mark is brought in line either way. No
    // code is preferred here, so the present mark stays as long as somebody in the class still
    // holds it.
    followClassMark(db, classOfStudent(db, student), f.membershipColumn);
}

// The row the family's cursor shows for that student, or 0.
qint64 currentRowOf(model::Tdm& dm, const model::DocumentFamily& f, qint64 student)
{
    data::Table& doc = model::documentCursor(dm, f);
    if (!doc.active() || doc.isEmpty() || doc.tableName().compare(f.documentTable, Qt::CaseInsensitive) != 0) return 0;
    if (doc.fieldByName(QStringLiteral("cod elev")).asInteger() != student) return 0;
    return doc.fieldByName(QStringLiteral("cod")).asInteger();
}

}  // namespace

QStringList membershipColumns()
{
    // Built once, in the order Sort1 to Sort18. membershipsOf relies on that order to match result
    // columns with names.
    static const QStringList l = [] {
        QStringList c;
        for (int i = 1; i <= 18; ++i) c << QStringLiteral("Sort%1").arg(i);
        return c;
    }();
    return l;
}

// The mark is the first that applies: the preferred code if a student of the class holds it, the
// present mark if still held, the code with most holders, or a dash. Say the mark is a, with one
// holder of a and three of b: it stays a, and turns to b only when the last a leaves. Student rows
// must be written before this is called.
void followClassMark(Database& year, qint64 cls, const QString& col, const QString& preferred)
{
    FreshDefs fresh;
    checkColumn(col);
    if (cls < 0) return;
    const QString classes = tableName(year, QStringLiteral("clase"));
    const QString classCol = column(year, QStringLiteral("clase"), col);
    const QString classKey = column(year, QStringLiteral("clase"), QStringLiteral("cod"));
    QString current;
    {
        Stmt s(year.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(classCol, classes, classKey));
        s.bind(1, cls);
        if (!s.step()) return;  // the class is gone
        current = s.value(0).toString();
    }
    // The codes the class's students hold in that column, with how many hold each.
    QList<QPair<QString, qint64>> held;
    {
        const QString studentCol = column(year, QStringLiteral("elevi"), col);
        Stmt s(year.handle(), QStringLiteral("SELECT %1, count(*) FROM %2 WHERE %3=? GROUP BY %1")
                                  .arg(studentCol, tableName(year, QStringLiteral("elevi")),
                                       column(year, QStringLiteral("elevi"), QStringLiteral("cod clasa"))));
        s.bind(1, cls);
        while (s.step()) {
            const QString code = s.value(0).toString();
            if (holds(code)) held << qMakePair(code, s.int64(1));
        }
    }
    auto isHeld = [&](const QString& code) {
        return holds(code) && std::any_of(held.begin(), held.end(), [&](const auto& p) { return p.first == code; });
    };
    QString mark = kNone;
    if (isHeld(preferred)) mark = preferred;
    else if (isHeld(current)) mark = current;
    else if (!held.isEmpty()) {
        // Most holders first. Codes with equal counts keep the order in which the query returned
        // them.
        std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        mark = held.first().first;
    }
    // Writes only on a change. An empty or null mark in a class without holders differs from the
    // dash, so it is replaced by one.
    if (mark != current) year.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(classes, classCol, classKey), {mark, cls});
}

// Returns -1 both when the student does not exist and when his class is null; callers cannot tell
// the two apart.
qint64 classOfStudent(Database& year, qint64 student)
{
    FreshDefs fresh;
    Stmt s(year.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                              .arg(column(year, QStringLiteral("elevi"), QStringLiteral("cod clasa")),
                                   tableName(year, QStringLiteral("elevi")),
                                   column(year, QStringLiteral("elevi"), QStringLiteral("cod"))));
    s.bind(1, student);
    return s.step() && !s.isNull(0) ? s.int64(0) : -1;
}

QList<QPair<QString, QString>> membershipsOf(Database& year, qint64 student)
{
    FreshDefs fresh;
    QStringList cols;
    for (const QString& c : membershipColumns()) cols << column(year, QStringLiteral("elevi"), c);
    Stmt s(year.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                              .arg(cols.join(QLatin1Char(',')), tableName(year, QStringLiteral("elevi")),
                                   column(year, QStringLiteral("elevi"), QStringLiteral("cod"))));
    s.bind(1, student);
    QList<QPair<QString, QString>> out;
    if (!s.step()) return out;
    // The result columns stand in the order of membershipColumns, so one index serves both. A
    // missing student gives an empty list, not an error.
    for (int i = 0; i < membershipColumns().size(); ++i) {
        const QString v = s.value(i).toString();
        if (holds(v)) out << qMakePair(membershipColumns()[i], v);
    }
    return out;
}

void selectIntoFamily(model::Tdm& dm, const model::DocumentFamily& f, qint64 student)
{
    selectIntoFamily(dm, f, QList<qint64>{student});
}

void selectIntoFamily(model::Tdm& dm, const model::DocumentFamily& f, const QList<qint64>& students)
{
    FreshDefs fresh;
    checkFamily(f);
    if (students.isEmpty()) return;
    Database& db = dm.datele2000;
    // Read before the transaction and once for the whole list; other kinds of family keep the
    // defaults, which appendRow does not use for them.
    NewRowValues v;
    if (f.newRow == model::NewRowFields::Commission || f.newRow == model::NewRowFields::CommissionAndMaterna) {
        v.commission = firstCommission(db);
        v.examYear = examYear(dm);
    }
    db.transaction([&] { selectAll(db, f, students, v); });
}

void deselectFromFamily(model::Tdm& dm, const model::DocumentFamily& f, qint64 student)
{
    deselectFromFamily(dm, f, QList<qint64>{student});
}

void deselectFromFamily(model::Tdm& dm, const model::DocumentFamily& f, const QList<qint64>& students)
{
    FreshDefs fresh;
    checkFamily(f);
    if (students.isEmpty()) return;
    Database& db = dm.datele2000;
    QHash<qint64, qint64> current;
    // The cursor's row is noted for each student before anything is deleted, so that deselecting
    // removes the row on display rather than the lowest key. The others get 0. A student listed
    // twice does no harm: the second time his column holds a dash and only the class mark is
    // looked at again.
    for (qint64 s : students) current.insert(s, currentRowOf(dm, f, s));
    db.transaction([&] {
        for (qint64 s : students) deselectOne(db, f, s, current.value(s));
    });
}

void moveToClass(Database& year, qint64 student, qint64 newClass)
{
    FreshDefs fresh;
    const qint64 oldClass = classOfStudent(year, student);
    if (oldClass < 0) throw DataError(QStringLiteral("Elevul/cursantul cu codul %1 nu mai există.").arg(student));
    if (oldClass == newClass) throw DataError(kSameClassRefusal);
    year.transaction([&] {
        {
            Stmt s(year.handle(), QStringLiteral("SELECT 1 FROM %1 WHERE %2=?")
                                      .arg(tableName(year, QStringLiteral("clase")),
                                           column(year, QStringLiteral("clase"), QStringLiteral("cod"))));
            s.bind(1, newClass);
            if (!s.step()) throw DataError(QStringLiteral("Clasa/grupa aleasă nu mai există."));
        }
        // The class is changed before the marks, since followClassMark counts students by the
        // class stored in their rows.
        setClass(year, student, newClass);
        classMarksFollowMove(year, student, oldClass, newClass);
    });
}

// Expects the student to be in the new class already. His codes are preferred there: arriving with
// b in a class marked a turns its mark to b, even if others still hold a. The old class keeps its
// mark while anyone left there holds it. A negative class is skipped.
void classMarksFollowMove(Database& year, qint64 student, qint64 oldClass, qint64 newClass)
{
    if (oldClass == newClass) return;
    for (const auto& [col, code] : membershipsOf(year, student)) {
        if (newClass >= 0) followClassMark(year, newClass, col, code);
        if (oldClass >= 0) followClassMark(year, oldClass, col);
    }
}

void moveToReserve(Database& year, qint64 student, qint64 reserveClass)
{
    FreshDefs fresh;
    const qint64 oldClass = classOfStudent(year, student);
    if (oldClass < 0) throw DataError(QStringLiteral("Elevul/cursantul cu codul %1 nu mai există.").arg(student));
    {
        Stmt s(year.handle(), QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                  .arg(column(year, QStringLiteral("clase"), QStringLiteral("nivel")),
                                       tableName(year, QStringLiteral("clase")),
                                       column(year, QStringLiteral("clase"), QStringLiteral("cod"))));
        s.bind(1, reserveClass);
        if (!s.step() || s.value(0).toString().compare(QLatin1String("REZERVA"), Qt::CaseInsensitive) != 0)
            throw DataError(QStringLiteral("Clasa aleasă nu este o clasă de REZERVA."));
    }
    year.transaction([&] {
        // Taken before the loop clears the columns, because the old class's marks are followed at
        // the end from this list.
        const QList<QPair<QString, QString>> held = membershipsOf(year, student);
        for (const auto& [col, code] : held) {
            endRow(year, student, rowTable(col, code), col, 0);
            // Each column is cleared before the next is handled, so that it stops counting as a
            // holder. With one row shared by two memberships, the first pass leaves the row, and
            // the second, finding no other holder, deletes it.
            setStudentValue(year, student, col, kNone);
        }
        // Rows of families he holds no mark of (a baccalaureate import writes
        // the competence rows whatever the marks) end with the rest.
        model::deleteStudentRows(year, student, true);
        // A student already in the reserve class still loses his memberships and rows; only the
        // class write is left out.
        if (oldClass != reserveClass) setClass(year, student, reserveClass);
        // Only the old class needs this, as the student brings no code into the reserve class.
        for (const auto& [col, code] : held) followClassMark(year, oldClass, col);
    });
}

}  // namespace vel::students
