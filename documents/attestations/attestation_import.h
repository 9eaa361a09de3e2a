#pragma once
// The workbook import of the attestations' exam results, columns A to L: the
// CNP, then each of three tests' name, qualifier and mark, the final
// qualifier and the final average (taken as written, not computed again).
// The professional-competence attestation, the language-competence
// attestation and the primary-teaching attestation import the same columns
// into their own table and members.

#include "formbase/document_import.h"

namespace vel::attestations {

// The columns into the family's table, for its members (membership column
// and code).
forms::DocumentImport attestationImport(const QString& table, const QString& membershipColumn,
                                        const QString& membershipCode);

// The instructions shown before the workbook is chosen.
QString attestationImportInstructions();

}  // namespace vel::attestations
