#pragma once
// The tuition receipt of the level-5 schools on plain A4 (Tchitante): two
// identical copies on one page, upper and lower, each with the school's
// heading, the series and number, the date, the payer, the sum in figures
// and in words, and the purpose; or, for a number left without a receipt,
// the series and number alone under the marks "A N U L A T Ă".

#include <QString>
#include <optional>

#include "platform/report/layout.h"
#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::level5 {

report::Layout Tchitante();

// What a receipt prints of its record.
struct ReceiptText {
    QString serie, nr, data, dela, regcom, cui, adresa, repr;
    std::optional<qint64> suma;  // bani; none: no sum at all
    bool cancelled = false;
};
// The current receipt of the cursor; the empty texts of no receipt when it
// has none.
ReceiptText receiptOf(data::DataSet& chitante);
// A cancelled receipt of a number no receipt took.
ReceiptText cancelledReceipt(const QString& serie, const QString& nr);

// Both copies filled: our school's name, address and telephone from the
// settings, the receipt's texts, the sum in figures ("1350,5 RON") and in
// words ("O MIE TREI SUTE CINCIZECI  RON", whole lei); a cancelled receipt
// shows its series and number and the two marks only.
printing::FillResult BuildReceipt(model::Tdm& dm, const QString& ourSchool, const ReceiptText& receipt);

}  // namespace vel::level5
