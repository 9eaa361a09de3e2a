#pragma once
// A student's portfolio chapters II to V: four lists kept per student, keyed
// rows of the portfolio database's kinds "cap2" … "cap5", named by the CNP.
// Here: what each chapter is (fields, blank rows), how a chapter is found or
// made (from its template, or carried over from the table an older version
// named by the student's "cod"), kept at its template's layout and given its
// blank rows when empty; and the values the portfolio shares while it is open.

#include <QString>
#include <QStringList>

#include "platform/data/tabledef.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class Table;
}

namespace vel::port {

// What the opening sets and the chapter fills read.
struct PortfolioState {
    QString cnp_port;        // the CNP of the student whose portfolio is open
    QString tipap_port;      // "tipap" of the student's class ("CU", "FARA")
    QString an_scolar_port;  // the school year being read by a fill
};
inline PortfolioState stare_portofoliu;
inline QString& cnp_port = stare_portofoliu.cnp_port;
inline QString& tipap_port = stare_portofoliu.tipap_port;
inline QString& an_scolar_port = stare_portofoliu.an_scolar_port;

struct Capitol {
    int n;               // 2 … 5
    QString roman;       // "II" … "V"
    int randuriGoale;    // the blank rows an empty chapter receives
    QStringList campuri; // its fields, in their order
};
constexpr int kPrimulCapitol = 2, kUltimulCapitol = 5;
const Capitol& capitol(int n);

// The chapter's template (the catalogue's "0cap2" … "0cap5").
data::TableDef chapterTemplate(int n);
// The open student's cursor t_cap2 … t_cap5, and the second one t_cap2_s …
data::Table& chapterCursor(model::Tdm& dm, int n);
data::Table& sourceCursor(model::Tdm& dm, int n);

// The name an older version gave chapter n: the student's "cod" and "capN";
// empty for a key that cannot have named one.
QString oldChapterName(qint64 cod, int n);

// Nothing may be written to the portfolio: a user who may only view, or a
// portfolio database opened read-only.
bool portfolioReadOnly(const model::Tdm& dm);

// Finds or makes chapter n of the student: the CNP-named table when it is
// there; otherwise, in one transaction with its check, a copy of the older
// table named by "cod" with its rows (which stays as it was) or a new table
// from the template. True when the chapter exists afterwards; a failure
// throws data::DataError. Never writes for a view-only user (false when the
// table is missing).
struct ChapterPreparation {
    bool exista = false;   // the chapter is there now
    bool creat = false;    // made from the template
    bool preluat = false;  // carried over from the older table
};
ChapterPreparation prepareChapter(model::Tdm& dm, const QString& cnp, qint64 cod, int n);

// Brings the kind of chapter 4 or 5 to its template's layout, carrying the
// rows over by field name; only when the two differ. True when it ran.
bool actualizare_capitol(model::Tdm& dm, int n);

// Every row of the open student's chapter n replaced by these, each its
// fields' texts in the chapter's order (a text longer than its field is cut
// to the field's width), in one transaction: inside the caller's, a part of
// it. The cursor is opened when closed and left on the first row.
void replaceChapter(model::Tdm& dm, int n, const QList<QStringList>& rows);

// An open, empty chapter receives its blank rows (4, 4, 20 or 8), in one
// transaction; a chapter with rows is left alone. True when rows were added.
bool completare_capitol(model::Tdm& dm, int n);

}  // namespace vel::port
