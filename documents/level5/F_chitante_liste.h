#pragma once
// The receipt lists of the level-5 form, over the receipts of the whole
// school year: the numbers of each series left without a receipt, with the
// print of a cancelled receipt for one of them (Tchitante_gresite); every
// receipt, read-only (Tchitante_toate); and the grid export of the
// students' fee terms with their receipts (Texcel_chitante).

#include <QList>
#include <QSize>
#include <QString>

#include "documents/level5/chitante_calc.h"
#include "platform/ui/form.h"
#include "platform/workbook/grid_export.h"

class QTableWidget;

namespace vel::model {
class Tdm;
}
namespace vel::forms {
class EntryForm;
}

namespace vel::level5 {

// The numbers missing within each series of the year's receipts, read in
// series-and-number order; nothing is written to the data.
QList<ReceiptNumber> unassignedNumbersOfYear(model::Tdm& dm);

// "CHITANŢE GREŞITE": the list, computed when the window opens, and
// "CHITANŢĂ ANULATĂ" for the selected number. Not modal, no close box.
class Tchitante_gresite : public ui::Form {
    Q_OBJECT
public:
    explicit Tchitante_gresite(forms::EntryForm& form);

    const QList<ReceiptNumber>& numbers() const { return numbers_; }
    void select(int row);
    int selected() const;
    void Button17Click();  // "CHITANŢĂ ANULATĂ"

private:
    forms::EntryForm& form_;
    QList<ReceiptNumber> numbers_;
    QTableWidget* grid_ = nullptr;
};

// "CHITANŢE TOATE": every receipt of the year in series-and-number order,
// with the current one's data beside the grid; nothing can be changed.
class Tchitante_toate : public ui::Form {
    Q_OBJECT
public:
    explicit Tchitante_toate(model::Tdm& dm, QWidget* parent = nullptr);

protected:
    void formClose(ui::CloseAction& action) override;

private:
    model::Tdm& dm_;
};

// "Chitanţe Excel": every certificate row with each receipt of its student,
// by class, name, series and number, written with explicit joins so that it
// runs alike on both engines.
struct Texcel_chitante {
    static QString sql();
    static QList<workbook::ExportColumn> columns();
    // Wide enough for its twenty columns; a smaller screen gets its free area.
    static QSize designSize() { return QSize(1483, 735); }
};

}  // namespace vel::level5
