#include "formbase/import_skips.h"

namespace vel::forms {

QString skippedRowsText(const QList<ImportSkip>& skipped, SkipsWording wording)
{
    if (skipped.isEmpty()) return {};
    if (wording == SkipsWording::WithCnp) {
        QString s = QStringLiteral("Rânduri sărite (%1):").arg(skipped.size());
        for (const ImportSkip& k : skipped) s += QStringLiteral("\nrândul %1: %2 - %3").arg(k.row).arg(k.cnp, k.reason);
        return s;
    }
    constexpr int kShown = 30;
    QString s = QStringLiteral("Rânduri sărite:");
    for (int i = 0; i < skipped.size() && i < kShown; ++i)
        s += QStringLiteral("\n  rândul %1: %2").arg(skipped[i].row).arg(skipped[i].reason);
    if (skipped.size() > kShown) s += QStringLiteral("\n  ... şi încă %1").arg(skipped.size() - kShown);
    return s;
}

}  // namespace vel::forms
