#pragma once
// The verify command (Utilitare > "Verifică tabela curentă"): cleans the
// document table of the current document code in three passes, through the
// data module's cursors as the open entry window has them: every row of a
// student but the first, the rows of students who are not in the document's
// family, and the rows whose student no longer exists.

#include <QString>
#include <functional>

class QWidget;

namespace vel::model {
class Tdm;
}

namespace vel::shell {

// The document table the command cleans for a document code; empty for a
// code it does not verify ("tu", the section codes).
QString checkedTable(const QString& cod);

// Whether a student's membership columns keep him in the table: the test of
// any document code of that table, so that one family's verification never
// removes the rows of a sibling family sharing it ("bac", "form").
bool tableMember(const QString& tabela, const std::function<QString(const QString& column)>& sort);

struct CheckResult {
    int duplicate = 0;  // rows deleted by each pass
    int nemembri = 0;
    int orfani = 0;
    int total = 0;         // the family's students in the whole year
    int inClasa = 0;       // the students of the class the class list stands on
    QString clasa;
};

// The three passes on the table of `cod` (which must have one), in one
// transaction; afterwards the student list is filtered and linked as before.
CheckResult checkTable(model::Tdm& dm, const QString& cod);

// Tmain::Verificare1Click: nothing for a code without a table; the refusal to
// a read-only user; the question; the passes; the totals in the status bar.
void Verificare1Click(model::Tdm& dm, QWidget* parent);

}  // namespace vel::shell
