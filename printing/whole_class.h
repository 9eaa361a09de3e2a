#pragma once
// The progress window of the prints that run over a whole class: its caption,
// its two labels, and the students' field it shows.

#include "platform/ui/progress.h"

namespace vel::printing {

inline ui::WalkLabels wholeClassLabels(const QString& caption = QStringLiteral("Generare document pentru toată clasa"))
{
    return {caption, QStringLiteral("Nume elev"), QStringLiteral("Total elevi"), QStringLiteral("Nume elev")};
}

}  // namespace vel::printing
