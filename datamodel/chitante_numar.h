#pragma once
// The series and number of the next tuition receipt, drawn from the counters
// of the settings record ("seria_cur", "nr_cur" of the table "Diverse") and
// advanced in the same single statement, so that two stations drawing at once
// never get the same number. It is given the data module's `diverse`, which on
// every computer holds the shared pair: on a network it is the server's
// reference database (a client's own settings records have counters too, but
// nothing draws from them).
//
// The rule: a next number of 10000 gives the receipt number 1 in the next
// series (A→B … F→G); any other gives the receipt the series and number as
// they are. The stored next number is the receipt's number plus one, written
// with four digits ("0008", "10000" after 9999). An empty one is not set
// yet: no receipt is numbered until it is.

#include <QString>

namespace vel::data {
class Database;
}

namespace vel::model {

struct DrawnReceiptNumber {
    QString serie;
    int numar = 0;
    // The number as the receipt shows it: "0007", "1234".
    QString nr() const;
};

// Throws data::DataError, the counters unchanged, when the settings record is
// missing, the next number is empty or not a whole number, or the series are used up
// (10000 after "G", or after a series the rule does not know).
DrawnReceiptNumber drawReceiptNumber(data::Database& diverse);

}  // namespace vel::model
