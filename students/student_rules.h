#pragma once
// What the students form decides without a window: the one-line address
// composed from its detailed fields and split back into them, and the names
// of a student's own register and portfolio tables (the CNP checks of a
// student and of a parent are datamodel/cnp.h's).

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace vel::students {

// One address: street, number, block, staircase, floor, flat, locality, county.
struct Address {
    QString str, nr, bl, sc, et, ap, loc, jud;
};

// The one-line address: the locality, the county and the filled parts, each
// after its marker ("IAŞI, JUD. IAŞI, STR. LĂPUŞNEANU, NR. 5, AP. 2").
QString composeAddress(const Address& a);

// The detailed fields read from a one-line address. The text is cut at its
// commas; the first piece is the locality; a piece names a part when it
// starts with that part's marker as a word ("NR. 5", "AP 2", "BL.A2", not
// "APAHIDA"); the second piece without a marker is the street. A county
// already filled stays; an empty one takes the county the text names, else
// our school's. Only the parts the text names change (fields left unset).
struct AddressSplit {
    std::optional<QString> str, nr, bl, sc, et, ap, loc, jud;
    bool any() const { return loc.has_value(); }
};
AddressSplit splitAddress(const QString& text, const QString& currentCounty, const QString& schoolCounty);

// A student's own tables named from the CNP, by database.
struct StudentTables {
    QStringList registerTables;   // "<cnp>", "<cnp>a"
    QStringList portfolioTables;  // "<cnp>cap2" … "<cnp>cap5"
};
// Empty lists when the code is not 13 digits.
StudentTables studentTables(const QString& cnp);

}  // namespace vel::students
