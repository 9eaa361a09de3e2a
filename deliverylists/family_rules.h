#pragma once
// The rules of every family's delivery list, as constant data: its texts
// (title, stamp noun, the noun phrase of the hand-over sentence), the list's
// statement (document table, membership, session, presence test, filters,
// order), where its number, date and counters are kept, and its year column.
// The hand-over sentence is composed here too, from the counters alone.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace vel::data {
class Database;
class DataSet;
class Query;
}  // namespace vel::data

namespace vel::deliverylists {

// Which settings record keeps a field: "Diverse" or "diversebis".
enum class Record { Settings, DocumentSettings };

struct FamilyRule {
    // The document codes it serves; the level-5 rule serves the level "CAL5"
    // whatever the code ("c5", then "pl" or "sm" once a front was printed).
    QStringList codes;
    bool level5 = false;

    // Texts: the list's title, the noun ending the dry-stamp line and the noun
    // phrase of the hand-over sentence. The professional attestations title a
    // class of certificates (kind "CU") apart.
    QString title, stampNoun, nounPhrase;
    QString certificateTitle, certificateStampNoun;

    // The list: the family's rows joined to their students and classes.
    QString documentTable;
    QString membershipColumn;  // of the students; empty: none
    QStringList membershipCodes;
    QString sessionColumn;  // of the document table; empty: no session test
    bool bothNumbers = false;  // series and number present, else the series alone
    bool appealFilter = false;
    bool classKindFilter = false;  // the current class's "tipap"
    QString yearFilter;        // a column of the document table equal to the list's year
    bool cancelledLast = false;  // ordered by "anulata" first

    // The settings: list number and date, the counters' suffix, the
    // cancelled counter (empty: the family has none).
    QString numberField, dateField;
    Record numberRecord = Record::Settings;
    QString counterSuffix;
    QString cancelledCounter;

    // The year column: a column of the students ("an abs"), or of the
    // document row where the family keeps its own.
    bool yearOfDocument = false;
    QString yearColumn = QStringLiteral("an abs");

    // The document settings field of the list's session ("sesiune_bac").
    QString sessionField() const { return QStringLiteral("sesiune_") + counterSuffix; }
    bool hasSession() const { return !sessionColumn.isEmpty(); }
    // The title and stamp noun for a class of that kind.
    QString titleFor(const QString& classKind) const;
    QString stampNounFor(const QString& classKind) const;
};

// Every rule, in a fixed order.
const QList<FamilyRule>& familyRules();
// The rule of a document code, or of the level "CAL5"; nullptr for a code no
// list has.
const FamilyRule* familyRule(const QString& code, const QString& level = {});

// What the statement is given as bound parameters.
struct ListFilter {
    QString session;
    QString year;
    int appeal = 0;     // 0 every student, 1 with an appeal, 2 without
    QString classKind;  // the current class's "tipap"
    bool anySession = false;  // every session of the family, not `session` alone
};

// Whether the list keeps only the rows with the blank's series (and number)
// written: the delivery lists do; the baccalaureate template list shows
// every row of the session.
enum class Presence { Written, Any };

// The statement of the family's list, its columns named "Nume elev", "Serie
// diploma", "Nr diploma", "An abs", "nr inreg" and "anulata"; every value
// from the user or the settings is a parameter, set on the query by
// openListQuery.
// spell gives a table's name (column empty) or a column's as the database
// spells it, since a database server matches quoted names by their case; by
// default names are written as the rule has them.
using Spelling = std::function<QString(const QString& table, const QString& column)>;
QString listStatement(const FamilyRule& rule, const ListFilter& filter, Presence presence = Presence::Written,
                      const Spelling& spell = {});
// q closed, given the statement and its parameters, and opened on db.
void openListQuery(data::Query& q, data::Database& db, const FamilyRule& rule, const ListFilter& filter,
                   Presence presence = Presence::Written);

// What the list says before it is shown when the session leaves out rows
// the family has: the session it used, how many rows it lists and how many
// of other sessions it left out; empty when it left none out.
QString sessionNote(const QString& session, int listed, int leftOut);

// The counters of one family's list as its settings hold them: a number left
// empty has no value, a text left empty is empty.
struct HandOverCounters {
    QString county;       // "judet_"
    QString recordDate;   // "data_pv_"
    std::optional<qint64> collected;  // "nr_ridicate_"
    std::optional<qint64> issued;     // "nr_acte_"
    std::optional<qint64> unused;     // "nr_nefolosite_"
    QString firstUnused, lastUnused;  // "dela_", "panala_"
    bool countsCancelled = false;     // the family has a cancelled counter
    std::optional<qint64> cancelled;
};
// The counters of that rule, from the document settings record.
HandOverCounters readCounters(data::DataSet& documentSettings, const FamilyRule& rule);

// How an empty counter reads in the sentence: a number as "0" and a date or
// series as nothing on the list; the template list writes lines to fill in.
struct EmptyAs {
    QString number = QStringLiteral("0");
    QString text;
};

// The hand-over sentence: who the blanks were collected from (the municipal
// inspectorate of Bucharest, or the county's), the record's date and the
// count with the family's noun phrase, what was issued and left unused, and,
// for a family that counts them, the cancelled ones.
QString handOverSentence(bool bucharest, const QString& nounPhrase, const HandOverCounters& counters,
                         const EmptyAs& empty = {});

}  // namespace vel::deliverylists
