/*
 * Finds students by typed texts across the school years and moves the window to a chosen match.
 * searchAllYears turns the document code into a limit once, then runs searchYear on each year's
 * database, where the SQL narrows by family only and the typed texts are compared row by row in
 * memory. jumpTo takes one such match, posts a pending edit, changes year if needed, lets
 * reopenWindowTables bring the tables back, and only then locates class and student. Both paths
 * work on the data module's own objects, so they move what the open window shows.
 */
#include "students/student_search.h"

#include <QRegularExpression>
#include <algorithm>

#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "formbase/entry_form.h"
#include "platform/data/collation.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/ui/dbnavigator.h"

namespace vel::students {

using data::Database;

// A code without a family, or a family without membership, gives an empty column, which searchYear
// reads as no WHERE clause.
FamilyLimit searchLimit(const QString& documentCode)
{
    const model::DocumentFamily* f = model::documentFamily(documentCode);
    if (!f || !f->hasMembership()) return {};
    // The students the form lists (the level-5 certificate's "c5", "pl" and "sm").
    return FamilyLimit{f->membershipColumn, f->shownCodes()};
}

// Slides a window as long as the part over the text: "ESC" in "POPESCU" is tried at positions 0 to
// 4 and found at 3. A part longer than the text never enters the loop and gives false.
bool containsRo(const QString& text, const QString& part)
{
    if (part.isEmpty()) return true;
    const qsizetype n = part.size();
    for (qsizetype i = 0; i + n <= text.size(); ++i)
        if (data::equalRo(QStringView(text).mid(i, n), part)) return true;
    return false;
}

bool isSchoolYearName(const QString& name)
{
    // Only the shape is tested; the two years in the name are not compared with each other.
    static const QRegularExpression re(QStringLiteral("^20[0-9]{2}-[0-9]{2}$"));
    return re.match(name).hasMatch();
}

QList<SearchMatch> searchYear(Database& db, const QString& year, const SearchCriteria& c, const FamilyLimit& limit)
{
    const data::TableDef students = db.tableDef(QStringLiteral("elevi"));
    const data::TableDef classes = db.tableDef(QStringLiteral("clase"));
    // Takes the column name from this year's own table definition, so a missing column fails with
    // a message naming it instead of an SQL error.
    auto col = [](const data::TableDef& d, const char* name) {
        const data::FieldDef* f = d.field(QString::fromLatin1(name));
        if (!f) throw data::DataError(QStringLiteral("Tabela „%1” nu are câmpul „%2”.").arg(d.name, QString::fromLatin1(name)));
        return data::quoteIdent(f->name);
    };
    QString where;
    QVariantList args;
    // One mark is added per code, bound in the same order: three codes give "IN (?,?,?)". A year
    // whose student table lacks the membership column yields no matches, not an error.
    if (!limit.column.isEmpty()) {
        const data::FieldDef* f = students.field(limit.column);
        if (!f) return {};
        QStringList marks;
        for (const QString& code : limit.codes) {
            marks << QStringLiteral("?");
            args << code;
        }
        where = QStringLiteral(" WHERE e.%1 IN (%2)").arg(data::quoteIdent(f->name), marks.join(QLatin1Char(',')));
    }
    // The four selected columns are read by position below, so their order must stay. The inner
    // join leaves out a student whose class code matches no class.
    const QString sql =
        QStringLiteral("SELECT c.%1, c.%2, e.%3, e.%4 FROM %5 e JOIN %6 c ON e.%7 = c.%8%9 ORDER BY c.%1, c.%2, e.%4")
            .arg(col(classes, "nivel"), col(classes, "clasa"), col(students, "cnp"), col(students, "nume elev"),
                 data::quoteIdent(students.name), data::quoteIdent(classes.name), col(students, "cod clasa"),
                 col(classes, "cod"), where);
    data::Stmt s(db.handle(), sql);
    s.bindAll(args);
    QList<SearchMatch> out;
    while (s.step()) {
        SearchMatch m{year, s.value(0).toString(), s.value(1).toString(), s.value(2).toString(), s.value(3).toString()};
        if (containsRo(m.clasa, c.clasa) && containsRo(m.cnp, c.cnp) && containsRo(m.nume, c.nume)) out << m;
    }
    return out;
}

SearchResult searchAllYears(model::Tdm& dm, const YearAccess& access, const SearchCriteria& c,
                            const QString& documentCode)
{
    // Empty criteria would match every student of every year, so nothing is searched.
    SearchResult r;
    if (c.isEmpty() || !access.years) return r;
    const FamilyLimit limit = searchLimit(documentCode);
    QStringList years;
    for (const QString& y : access.years())
        if (isSchoolYearName(y) && !years.contains(y)) years << y;
    // The names have a fixed width, so text order is also the order of the years.
    std::sort(years.begin(), years.end());
    const QString open = access.openYear ? access.openYear() : QString();
    Database& other = dm.datele_cauta;
    // Closes the search database on every way out, a rethrown ConnectionLost included. The
    // destructor swallows errors because an exception leaving it would end the program.
    struct Release {
        Database& db;
        ~Release()
        {
            try {
                db.close();
            } catch (...) {
            }
        }
    } release{other};
    for (const QString& y : years) {
        if (y == open && dm.datele2000.isOpen()) {
            r.matches << searchYear(dm.datele2000, y, c, limit);
            continue;
        }
        // The database must be closed before it is pointed at another year. Matches are added only
        // after searchYear returns, so a year that fails midway leaves none behind.
        try {
            other.close();
            other.setReadOnly(true);
            if (access.bind) access.bind(other, y);
            other.open();
            r.matches << searchYear(other, y, c, limit);
        } catch (const data::ConnectionLost&) {
            // A lost connection ends the whole search instead of being listed as one unreadable
            // year.
            throw;
        } catch (const std::exception&) {
            // A year that cannot be read does not end the search: it is named afterwards.
            r.unreadable << y;
        }
        other.close();
    }
    return r;
}

namespace {

void openQuietly(data::Table& t)
{
    try {
        if (!t.active()) t.open();
    } catch (const std::exception&) {
        // The window reports its own tables; a table that will not open stays closed.
    }
}

}  // namespace

void reopenWindowTables(model::Tdm& dm)
{
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis}) openQuietly(*t);
    if (cod_document == QLatin1String("elv")) {
        openQuietly(dm.t_miscare);
        {
            SwitchOff quiet(activ_scroll_elevi);
            openQuietly(dm.t_elevi);
            text_total_elevi = QStringLiteral("Total elevi: ") +
                               QString::number(dm.t_elevi.active() ? dm.t_elevi.recordCount() : 0);
        }
        for (data::Table* t : {&dm.t_elevi1, &dm.t_clase, &dm.t_meserii, &dm.t_meserii1, &dm.t_meserii2})
            openQuietly(*t);
    } else if (forms::EntryForm* form = forms::openEntryForm()) {
        // The entry form knows its tables.
        SwitchOff quietStudents(activ_scroll_elevi), quietClasses(activ_scroll_clase);
        for (const forms::OpenTable& t : form->spec().tables) openQuietly(dm.*(t.table));
    }
    // The students may have been opened before their classes, as in the first branch, so they are
    // matched to the current class once both are open.
    if (dm.t_elevi.active() && dm.t_clase.active() && dm.t_elevi.masterSource()) dm.t_elevi.masterChanged(true);
}

bool jumpTo(model::Tdm& dm, const YearAccess& access, const SearchMatch& m)
{
    // An edit in progress on the open entry form is stored first, as a change
    // of class stores it, and the form leaves its edit: nothing of it is
    // left half done while its tables close and move.
    if (forms::EntryForm* form = forms::openEntryForm())
        if (form->editing() || form->anyEditing()) form->editAction(ui::NavButton::Post);
    const QString open = access.openYear ? access.openYear() : QString();
    if (m.year != open) {
        if (!access.switchTo) return false;
        // The cod of the current row, or -1 for a closed or empty table, which the restoring below
        // skips.
        auto keyOf = [](data::Table& t) {
            return t.active() && !t.isEmpty() ? t.fieldByName(QStringLiteral("cod")).asInteger() : qint64(-1);
        };
        const qint64 classWas = keyOf(dm.t_clase), studentWas = keyOf(dm.t_elevi);
        try {
            access.switchTo(m.year);
        } catch (...) {
            // The program stays in its year, whose tables the switch closed:
            // the window gets them back, where it was.
            reopenWindowTables(dm);
            // A failure to restore the position is dropped, so that the caller gets the error of
            // the year change itself.
            try {
                if (classWas >= 0 && dm.t_clase.active()) dm.t_clase.locate(QStringLiteral("cod"), classWas);
                if (studentWas >= 0 && dm.t_elevi.active()) dm.t_elevi.locate(QStringLiteral("cod"), studentWas);
            } catch (...) {
            }
            throw;
        }
        reopenWindowTables(dm);
    }
    data::Table& classes = dm.t_clase;
    data::Table& students = dm.t_elevi;
    if (!students.active()) return false;
    const data::Bookmark classHere = classes.active() ? classes.bookmark() : data::Bookmark{};
    const data::Bookmark studentHere = students.bookmark();
    // The class goes back first, because moving it can change which students are listed.
    auto back = [&] {
        try {
            if (classes.active() && classHere.valid() && classes.bookmarkValid(classHere)) classes.gotoBookmark(classHere);
            if (studentHere.valid() && students.bookmarkValid(studentHere)) students.gotoBookmark(studentHere);
        } catch (...) {
        }
    };
    // With a master source the students listed are those of the current class, so the match's
    // class has to be current before the student is looked for. Without one the class table is not
    // moved.
    const bool byClass = students.masterSource() != nullptr;
    if (byClass) {
        if (!classes.active() ||
            !classes.locate({QStringLiteral("nivel"), QStringLiteral("clasa")}, {m.nivel, m.clasa}, {.caseInsensitive = false})) {
            back();
            return false;
        }
    }
    // The CNP and the name together: students without a CNP are told apart by name.
    if (!students.locate({QStringLiteral("cnp"), QStringLiteral("nume elev")}, {m.cnp, m.nume},
                         {.caseInsensitive = false})) {
        back();
        return false;
    }
    return true;
}

}  // namespace vel::students
