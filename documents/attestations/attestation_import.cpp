/*
 * Builds the column map for importing exam results and the Romanian text that tells the user how
 * to lay out the workbook. The two state the same layout separately, so a column moved in one must
 * be moved in the other too.
 */
#include "documents/attestations/attestation_import.h"

namespace vel::attestations {

forms::DocumentImport attestationImport(const QString& table, const QString& membershipColumn,
                                        const QString& membershipCode)
{
    using forms::ImportCell;
    struct C {
        int column;
        const char* field;
        ImportCell kind;
    };
    // Column numbers count from 0: 1 is the workbook's B and 11 its L, while column 0, the
    // instructions' A, holds the CNP and has no entry here. The qualifiers, "media cal" included,
    // are read as Text; the three test marks and "media" are read as Mark.
    const C columns[] = {
        {1, "nume proba1", ImportCell::Text}, {2, "cal1", ImportCell::Text},  {3, "nota proba1", ImportCell::Mark},
        {4, "nume proba2", ImportCell::Text}, {5, "cal2", ImportCell::Text},  {6, "nota proba2", ImportCell::Mark},
        {7, "nume proba3", ImportCell::Text}, {8, "cal3", ImportCell::Text},  {9, "nota proba3", ImportCell::Mark},
        {10, "media cal", ImportCell::Text},  {11, "media", ImportCell::Mark},
    };
    forms::DocumentImport spec{table, membershipColumn, membershipCode, 0, {}};
    // The order of the table above is kept, and fromLatin1 is enough because the field names are
    // plain ASCII.
    for (const C& c : columns) spec.columns << forms::ImportColumn{c.column, QString::fromLatin1(c.field), c.kind};
    return spec;
}

QString attestationImportInstructions()
{
    return QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeti urmatoarele etape:\n\n"
        "1. Creati o tabela Excel cu urmatoarele coloane:\n"
        "   - CNP (coloana A)\n"
        "   - NUME PROBA 1 (coloana B)\n"
        "   - CALIFICATIV PROBA 1 (coloana C)\n"
        "   - NOTA PROBA 1 (coloana D)\n"
        "   - NUME PROBA 2 (coloana E)\n"
        "   - CALIFICATIV PROBA 2 (coloana F)\n"
        "   - NOTA PROBA 2 (coloana G)\n"
        "   - NUME PROBA 3 (coloana H)\n"
        "   - CALIFICATIV PROBA 3 (coloana I)\n"
        "   - NOTA PROBA 3 (coloana J)\n"
        "   - CALIFICATIV FINAL (coloana K)\n"
        "   - MEDIA FINALA (coloana L)\n\n"
        "2. Completati tabelul cu datele de examen.\n\n"
        "Daca ati parcurs etapele de mai sus apasati OK, altfel apasati Renunţă");
}

}  // namespace vel::attestations
