#pragma once
// What the portfolio takes from the school-year databases: chapters II, III
// and IV rebuilt from the certificates, diplomas and attestations recorded
// for the student (found by CNP) in every school year on record, oldest
// first, and the study period such a row is written with.
//
// Each year is read through a database handle of its own, bound to the
// year's folder or schema, with bound values only; the current year through
// the data module's open database, which stays open: the window's class and
// student never move. The rows of every year are collected first, then the
// chapters are replaced in one transaction of the portfolio database.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "students/student_search.h"

namespace vel::data {
class Database;
}
namespace vel::model {
class Tdm;
}

namespace vel::port {

// The period of `count` school years that ends with the school year named
// like "2019-20": "2016-2020" for four. Worked out from the four-digit first
// year, so a long period reaching into the previous century is still right;
// a count below 1 gives no period (empty). A name that is not a school
// year's ("2019-20", the second year following the first) throws
// data::DataError.
QString PerioadaStudii(const QString& anScolar, int count);

// The first school year whose database a portfolio reads.
inline const QString kPrimulAnPortofoliu = QStringLiteral("2003-04");

// The years a walk reads: every school-year name on record from 2003-04 up
// to and including the current one, each once, oldest first. Names that are
// not a school year's ("2000", "notes") are left out before they can name a
// folder or a schema.
QStringList yearsToTakeOver(const QStringList& onRecord, const QString& current);

// A trade's competences, one per line: line feeds end the lines, carriage
// returns are dropped, a Ctrl-Z ends the text; the first line always gives
// a line (an empty text one empty line), a line feed at the very end none.
QStringList splitCompetences(const QString& text);

// The name of a level-1 qualification: "LUCRĂTOR " and "prep" in capitals,
// or "Lucrător " and "prep" in small letters (only a–z / A–Z change), one
// blank and the trade's name as stored.
QString levelOneName(const QString& prep, bool lucrator, const QString& meserie);

struct Meserie {
    QString nume, competente;  // "nume meserie", "comp1"
};

// What the fills read besides the year's database.
struct SharedSources {
    QString scoala;         // our school, the issuer of every row
    bool portBac = false;   // settings "port bac": the baccalaureate with its supplement
    QString prep;           // settings "prep"
    bool lucrator = false;  // settings "lucrator"
    // A trade of the reference database by "cod"; not found: empty texts.
    std::function<Meserie(qint64 cod)> meserie;
};

// The document row a table step takes: the first of the student's rows whose
// series and number are both set.
struct PortfolioDocumentRow {
    QString serie, numar, durata;
    QString seriesAndNumber() const { return serie + QLatin1Char(' ') + numar; }
};

// One school year's database, open, with the portfolio's student looked up in
// it by CNP (and the student's class). The document tables are read once
// each, however many chapters ask.
class SchoolYearReader {
public:
    // Throws data::DataError when the students or classes cannot be read.
    SchoolYearReader(data::Database& db, QString an, const QString& cnp, const SharedSources& surse);

    const QString& an() const { return an_; }
    const SharedSources& surse() const { return surse_; }
    bool gasit() const { return gasit_; }

    // The student of that year: "cod", "cod clasa", "cod meserie", "Sort2", "Sort3", "Sort17".
    qint64 cod = 0, codClasa = 0, codMeserie = 0;
    QString sort2, sort3, sort17;
    // The class ("tipap", "nivel", "cod meserie", "cod meserie1"); a missing class: empty.
    QString tipap, nivel;
    qint64 meserieClasa = 0, meserieClasa2 = 0;

    // The student's row of a document table, or none; throws data::DataError
    // when the table is missing from this year or cannot be read.
    std::optional<PortfolioDocumentRow> document(const QString& table);
    Meserie meserie(qint64 cod) const;

    // A table step that failed: named with its chapter, the year's other
    // steps go on.
    void recordFailure(const QString& capitol, const QString& table, const QString& why);
    const QStringList& failureList() const { return esecuri_; }

private:
    data::Database& db_;
    QString an_;
    SharedSources surse_;
    bool gasit_ = false;
    QHash<QString, std::optional<PortfolioDocumentRow>> documente_;
    QHash<QString, QString> erori_;
    QStringList esecuri_;
};

using RanduriCapitol = QList<QStringList>;  // each row its fields in the chapter's order

// The rows each chapter takes from one year, in the order of its table steps
// (none when the student is not in that year).
RanduriCapitol cap2(SchoolYearReader& an);
RanduriCapitol cap3(SchoolYearReader& an);
RanduriCapitol capi4(SchoolYearReader& an);

// How the portfolio reaches the school years: the shell points it at the
// search's access (the years on record, the year the data module works in,
// a database bound to a year).
inline students::YearAccess accesAni;

struct TakeOverResult {
    QStringList ani;      // the years read
    QStringList failureList;  // the years or steps that failed, each named
    int randuri = 0;      // the rows written to the chapters
};

// The walk: reads the chapters (2, 3 and/or 4, in the order given for each
// year) of the open portfolio's student (`cnp_port`) from every year of
// `yearsToTakeOver`, then replaces those chapters whole in one transaction. A
// year without a database adds nothing and is not named; a year or a table
// step that fails otherwise is named and the rest goes on. `progres` is told
// after each year (done, total). Throws data::DataError, with nothing
// changed, when the chapters cannot be written.
TakeOverResult takeOverFromSchoolYears(model::Tdm& dm, const students::YearAccess& ani, const QList<int>& capitole,
                                     const std::function<void(int done, int total)>& progres = {});

}  // namespace vel::port
