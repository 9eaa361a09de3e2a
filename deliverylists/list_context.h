#pragma once
// What a delivery list reads of the entry form that is open: the form owns
// these controls, the list only reads them (and may put the level-5 row box
// back to "20"). A form that says nothing gets the stored session of its
// family, every student, no year and the layout's own row height.

#include <QString>
#include <functional>
#include <optional>

namespace vel::deliverylists {

struct FormContext {
    // The exam session of the list; none: the session field of the family's
    // delivery-list settings, as the form's session box shows it.
    std::optional<QString> session;
    // The baccalaureate appeal filter: 0 every student, 1 those who lodged an
    // appeal, 2 those who did not.
    int appeal = 0;
    // The lower-secondary list: the graduation year typed on its tab.
    QString year;
    // The level-5 list: the text of the row-height box ("Rand (mm)"); none:
    // the layout's own rows.
    std::optional<QString> rowHeight;
    // Writes a text back into that box.
    std::function<void(const QString&)> setRowHeight;
};

}  // namespace vel::deliverylists
