#pragma once
// A student's two register tables, found or made: the grades table (one row
// per subject, one grade column per study year) and the school-years table,
// named by the CNP, keyed rows of the register's kinds "note" and "ani". They
// are made from the kinds' templates, carried over from the tables an older
// version named by the student's "cod", and tidied at every opening.

#include <QString>
#include <vector>

#include "platform/data/errors.h"

namespace vel::model {
class Tdm;
}

namespace vel::reg {

// A grades or school-years table that cannot be used; its warning has been
// shown. The caller treats it as a damaged table.
class BrokenSheet : public data::DataError {
public:
    using data::DataError::DataError;
};

struct SheetOpening {
    bool gata = false;     // the table is there (and, for the school years, open)
    bool creata = false;   // made from the template
    bool preluata = false; // carried over from the table named by "cod"
    bool coduriReparate = false, ariiReparate = false;
    int renumerotate = 0;  // rows whose code the renumbering changed
};

// Prepares the grades table of the current student of t_elevi: made with the
// default subjects when the student has none, carried over from the old table
// when only that one exists, brought to the catalogue's layout, missing codes
// and areas fixed, codes renumbered up to 1000000001 in steps of 10000; "fm"
// of the student set. The register's writes are one transaction; "fm" is
// posted after it. Leaves t_matricol1 closed and t_matricol11 pointed at the
// table. A view-only user's opening writes nothing: a student without a
// table gets the refusal (gata false). A CNP that is not 13 digits names no
// table: a warning, nothing made. Throws BrokenSheet when the table does not
// open. A database that is busy, locked or failing is not the table's
// fault: its data::DatabaseUnavailable (or ConnectionLost) passes through.
SheetOpening matricol1(model::Tdm& dm);

// The same for the school-years table, without rows of its own and without
// renumbering; leaves t_matricol_a open on it. A table that does not open
// after the making shows its warning and the routine ends normally with
// t_matricol_a closed (gata false).
SheetOpening matricola(model::Tdm& dm);

// Brings a student's table to the catalogue's template "0" ("0a"). Every
// student's table carries its kind's definition, so the kind is restructured,
// for every student at once, only when its definition differs from the
// template. The grades routine warns when the table cannot be read or
// restructured and throws on the latter; the school-years routine throws
// without a message of its own.
void actualizare_matricol(model::Tdm& dm, const QString& tableName);
void actualizare_matricol_a(model::Tdm& dm, const QString& tableName);

// The subjects of a new grades table, in their order.
struct DefaultSubject {
    int cod;
    const char* disc;
    const char* ac;
};
const std::vector<DefaultSubject>& defaultSubjects();

// The curricular area an older table without areas gets for a subject, empty
// for a subject the list does not hold ("ş"/"ș" and "ţ"/"ț" alike).
QString oldTableArea(const QString& disc);

// The name an older version gave a student's table: the key "cod", and "a"
// after it for the school years. Empty for a key that cannot have named one.
QString oldName(qint64 cod, bool aniScolari);

}  // namespace vel::reg
