/*
 * Describes the level-3 exam import as plain data: target table, column-to-field map and the two
 * texts shown to the user. The column order given in the instructions must stay in step with the
 * map.
 */
#include "cal3_import.h"

namespace vel::qualification {

forms::ResultImport cal3Import()
{
    forms::ResultImport s;
    s.table = QStringLiteral("Cal3");
    const char* fields[] = {"nume proba1", "puncte1", "nume proba2", "puncte2",
                            "nume proba3", "puncte3", "media cal",   "puncte_media"};
    // Columns count from 0 and column 0 (A) is the CNP, so the fields start at 1: "nume proba1" is
    // read from B, "puncte_media" (8) from I.
    for (int i = 0; i < 8; ++i) s.columns << forms::ImportColumn{i + 1, QString::fromLatin1(fields[i])};
    s.instructions = QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeti urmatoarele etape:\n\n1. Creati o tabela Excel cu "
        "urmatoarele coloane:\n   - CNP (coloana A)\n   - NUME PROBA 1 (coloana B)\n   - PUNCTE PROBA 1 (coloana "
        "C)\n   - NUME PROBA 2 (coloana D)\n   - PUNCTE PROBA 2 (coloana E)\n   - NUME PROBA 3 (coloana F)\n   - "
        "PUNCTE PROBA 3 (coloana G)\n   - REZULTAT FINAL (coloana H)\n   - PUNCTE FINALE (coloana I)\n\n   2. "
        "Completati tabelul cu datele de examen.\n\nDaca ati parcurs etapele de mai sus apasati OK, altfel apasati "
        "Renunţă");
    s.overwriteQuestion = QStringLiteral(
        "Datele din tabela %1 vor fi copiate prin suprascriere in baza de date a programului Velmora.\n\nContinuati?");
    return s;
}

}  // namespace vel::qualification
