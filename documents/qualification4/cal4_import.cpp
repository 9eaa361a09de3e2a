/*
 * Describes, for each exam route, how the columns of an Excel sheet map to the fields of the cal4
 * table, together with the texts shown to the user. It only builds the description and imports
 * nothing itself.
 */
#include "cal4_import.h"

namespace vel::qualification {

std::optional<forms::ResultImport> cal4Import(Cal4Route route)
{
    using forms::ImportCell;
    forms::ResultImport s;
    s.table = QStringLiteral("cal4");
    s.emptyCell = forms::EmptyCell::Keeps;
    s.overwriteQuestion = QStringLiteral(
        "Datele din tabela %1 vor fi copiate prin suprascriere in baza de date a programului Velmora.\n\nContinuati?");
    if (route == Cal4Route::Technological) {
        // Column numbers count from zero: 1 is column B, since column A holds the student's CNP.
        // The list and the lettered instructions below must change together, or users will prepare
        // a sheet that fills the wrong fields.
        s.columns = {{1, QStringLiteral("nume proba1")},
                     {2, QStringLiteral("nume proba2")},
                     {3, QStringLiteral("cal3")},
                     {4, QStringLiteral("puncte3")},
                     {5, QStringLiteral("media cal")}};
        s.instructions = QStringLiteral(
            "Pentru a putea importa datele de examen (TEHNOLOGIC) parcurgeti urmatoarele etape:\n\n1. Creati o tabela "
            "Excel cu urmatoarele coloane:\n    - CNP (coloana A)\n    - NUME PROBA 1 (coloana B)\n    - NUME PROBA 2 "
            "(coloana C)\n    - CALIFICATIV (coloana D)\n    - PUNCTE (coloana E)\n    - REZULTAT FINAL (coloana "
            "F)\n\n    Completaţi tabelul cu datele de examen.\n\nDacă aţi parcurs etapele de mai sus apăsaţi OK, "
            "altfel apăsaţi Renunţă");
        return s;
    }
    if (route == Cal4Route::Vocational) {
        // The two marks and the average are flagged as marks, while names and the result use the
        // default cell kind. The result is in column F (5) and the average in column G (6).
        s.columns = {{1, QStringLiteral("nume proba1")},
                     {2, QStringLiteral("nota proba1"), ImportCell::Mark},
                     {3, QStringLiteral("nume proba2")},
                     {4, QStringLiteral("nota proba2"), ImportCell::Mark},
                     {5, QStringLiteral("media cal")},
                     {6, QStringLiteral("media"), ImportCell::Mark}};
        s.instructions = QStringLiteral(
            "Pentru a putea importa datele de examen (VOCAŢIONAL) parcurgeti urmatoarele etape:\n\n1. Creati o tabela "
            "Excel cu urmatoarele coloane:\n    - CNP (coloana A)\n    - NUME PROBA 1 (coloana B)\n    - NOTA PROBA 1 "
            "(coloana C)\n    - NUME PROBA 2 (coloana D)\n    - NOTA PROBA 2 (coloana E)\n    - REZULTAT FINAL "
            "(coloana F)\n\n    - MEDIA FINALĂ (coloana G)\n\n    Completaţi tabelul cu datele de examen.\n\nDacă aţi "
            "parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă");
        return s;
    }
    // A class without a route has no column layout, so callers must test the result before using
    // it.
    return std::nullopt;
}

}  // namespace vel::qualification
