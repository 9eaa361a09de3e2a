/*
 * Adapts two tabs of the form base for the teachers' certificates, by building the base's version
 * and then changing or removing single entries.
 */
#include "documents/teachers/teacher_tabs.h"

namespace vel::teachers {

forms::TabSpec frontPositionTab(forms::SourceRef source, const char* top, const char* left, const char* stub)
{
    forms::TabSpec t{.caption = QStringLiteral("Poziţie text"),
                     .shownInfo = forms::positionTabInfo(QStringLiteral("diplomei"))};
    t.upDowns = forms::positionSide(QStringLiteral("Diploma fata"), source, top, left, stub,
                                    {QStringLiteral("UpDown1"), QStringLiteral("UpDown2"), QStringLiteral("UpDown3")},
                                    QStringLiteral("TOT textul mai la STANGA"));
    // The left margin is found by the control name given just above, so renaming it there means
    // renaming it here.
    for (forms::UpDownSpec& u : t.upDowns)
        if (u.name == QLatin1String("UpDown2")) u.caption = QStringLiteral("Margine stanga (mm)");
    return t;
}

forms::TabSpec deliveryTabWithoutCancelled(const forms::DeliveryListFields& fields, forms::SourceRef numberSource,
                                           forms::SourceRef settings)
{
    forms::TabSpec t = forms::deliveryListTab(fields, numberSource, settings);
    // A suffix "ccp" gives "nr_anulate_ccp"; the name must equal the base's field exactly, or
    // nothing is removed.
    const QString cancelled = QStringLiteral("nr_anulate_") + fields.suffix;
    t.fields.removeIf([&](const forms::FieldSpec& f) { return f.field == cancelled; });
    return t;
}

}  // namespace vel::teachers
