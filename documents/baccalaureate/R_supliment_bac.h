#pragma once
// The descriptive supplement of the German-language special baccalaureate
// diploma, on plain A4: the issuing school and the student identified in two
// frames, the points and final marks of the eight exam disciplines, the total
// of points and the average in figures and words. No calibration, offset or
// missing-fields list applies.
//
// The framed results table is shared with the attestation's supplement
// (R_adev_bac1): the same names, texts and number forms at its own places.

#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tsupliment_bac();

// A final mark of the table: the shortest form with a decimal comma and no
// trailing zeros ("9,5", "10", "7,25"); an empty one is "0".
QString supplementMark(double value);

// The results table of a supplement from the student's "bac" row: the names
// of the chosen disciplines from their lists (a value none of them has keeps
// the layout's name), the eight final marks, the points, the total of points
// and the average in figures and words.
void fillSupplementResults(report::Layout& l, data::DataSet& bac);

printing::FillResult CreareSuplimentBac(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::documents::baccalaureate
