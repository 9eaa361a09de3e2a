#pragma once
// The search for a student over every school year on record: by class name,
// CNP and composed name, each a part of the text, without regard to case and
// with ş/ș and ţ/ț alike; limited to the family of the open entry form. The
// typed texts are never part of any SQL: each year's students (of the
// family) are read with bound values and matched here, so a "%", "_" or an
// apostrophe is a letter like any other.
//
// The jump to a match switches the school year when it is another one,
// reopens the tables of the open window and makes the match's class and
// student current; a match that the window no longer lists is told and the
// previous position kept.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vel::data {
class Database;
}
namespace vel::model {
class Tdm;
}

namespace vel::students {

struct SearchCriteria {
    QString clasa, cnp, nume;  // empty: not a criterion
    bool isEmpty() const { return clasa.isEmpty() && cnp.isEmpty() && nume.isEmpty(); }
};

struct SearchMatch {
    QString year, nivel, clasa, cnp, nume;
    bool operator==(const SearchMatch&) const = default;
};

// The family a search is limited to by the open window's document code: its
// membership column and the codes that count (the level-5 certificate's
// three); an empty column: every student (the students form, "tu" …).
struct FamilyLimit {
    QString column;
    QStringList codes;
};
FamilyLimit searchLimit(const QString& documentCode);

// Whether `text` holds `part`, compared as the Romanian collation compares.
bool containsRo(const QString& text, const QString& part);

// A school year's folder or schema name: "2021-22" (the template "2000" is none).
bool isSchoolYearName(const QString& name);

// The matches of one open school-year database, ordered by level, class and name.
QList<SearchMatch> searchYear(data::Database& db, const QString& year, const SearchCriteria& c,
                              const FamilyLimit& limit);

// How the search reaches the school years; the shell provides it.
struct YearAccess {
    std::function<QStringList()> years;        // every school year on record
    std::function<QString()> openYear;         // the year the data module works in
    std::function<void(data::Database&, const QString& year)> bind;  // the closed search database pointed at a year
    std::function<void(const QString& year)> switchTo;  // the program switched to a year (throws)
};

struct SearchResult {
    QList<SearchMatch> matches;
    QStringList unreadable;  // years whose database could not be read
};

// Every school year in ascending order; the open one is read through the
// data module's own database, the others through the search database, which
// is released at the end.
SearchResult searchAllYears(model::Tdm& dm, const YearAccess& years, const SearchCriteria& c,
                            const QString& documentCode);

// The tables of the open window (the students form or the entry form of the
// current document code) opened again after a change of school year.
void reopenWindowTables(model::Tdm& dm);

// The jump: false when the window does not list the match (the position is
// then as it was). Throws what the change of school year throws.
bool jumpTo(model::Tdm& dm, const YearAccess& years, const SearchMatch& m);

}  // namespace vel::students
