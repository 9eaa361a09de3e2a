#pragma once
// Missing data a fill names before printing beyond its labels' empty texts:
// a value the row lacks (a mark left unset, which would print as 0,00), and
// the lines of the school that issues the document.

#include <QString>
#include <span>
#include <vector>

#include "printing/fill.h"

namespace vel::printing {

// Adds the line when the row (missing, closed or empty included) holds no
// value in the field.
void requireValue(MissingFields& list, data::DataSet& row, const QString& field, const QString& line);

// A front's missing-data checks with the lines of the issuing school's
// director and secretary (those reading "Scoala noastra : …") as that school
// gives them: ours by its settings, as they stand; another by the schools
// list ("Scoli : DIRECTOR SCOALA EMITENTA"); and with no issuing school
// given, the school itself, once ("SCOALA EMITENTA").
std::vector<MissingCheck> withIssuer(std::span<const MissingCheck> checks, const QString& issuingName,
                                     const School& issuing);

}  // namespace vel::printing
