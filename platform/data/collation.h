#pragma once
// Romanian ordering: case-insensitive; ş and ș (and ţ and ț) are the same
// letter; ă after a, â after ă, î after i, ș after s, ț after t. Letters with
// other diacritics sort with their base letter and only break ties.

#include <QStringView>

struct sqlite3;

namespace vel::data {

int compareRo(QStringView a, QStringView b);
int compareRoUtf8(const char* a, int na, const char* b, int nb);
inline bool equalRo(QStringView a, QStringView b) { return compareRo(a, b) == 0; }

// Registers the collation as "RO" on a connection.
void registerRoCollation(sqlite3* db);

}  // namespace vel::data
