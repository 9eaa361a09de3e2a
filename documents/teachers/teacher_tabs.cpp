#include "documents/teachers/teacher_tabs.h"

namespace vel::teachers {

forms::TabSpec deliveryTabWithoutCancelled(const forms::DeliveryListFields& fields, forms::SourceRef numberSource,
                                           forms::SourceRef settings)
{
    forms::TabSpec t = forms::deliveryListTab(fields, numberSource, settings);
    const QString cancelled = QStringLiteral("nr_anulate_") + fields.suffix;
    t.fields.removeIf([&](const forms::FieldSpec& f) { return f.field == cancelled; });
    return t;
}

}  // namespace vel::teachers
