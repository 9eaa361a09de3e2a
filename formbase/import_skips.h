#pragma once
// The rows an import leaves out, as every import of the program keeps them
// and tells them in its summary.

#include <QList>
#include <QString>

namespace vel::forms {

struct ImportSkip {
    int row = 0;  // as the sheet numbers it, from 1
    QString cnp;  // the row's CNP as read, when it had one
    QString reason;
};

// The two wordings the summaries use: the exam and document imports name each
// row with its CNP, every row; the students' and the admission's imports name
// the row and its reason, the first 30 and then how many more.
enum class SkipsWording { WithCnp, Brief };

// "Rânduri sărite (2):\nrândul 5: 1234567890123 - reason…" or
// "Rânduri sărite:\n  rândul 5: reason…"; empty when none was skipped.
QString skippedRowsText(const QList<ImportSkip>& skipped, SkipsWording wording);

}  // namespace vel::forms
