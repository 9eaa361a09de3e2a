#pragma once
// The annex to the enrolment form (plain A4, layout "Tanexa_vr"): the
// candidate's identity in boxes, then the mother-tongue, modern-language and
// aptitude tests with their marks in boxes and the unit where each was taken.
// No calibration, offsets or missing-fields list.

#include <QString>
#include <optional>

#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::admission {

report::Layout Tanexa_vr();

// Fills a new annex for the current student. The tables are read as they
// stand: a cursor that is closed or has no row reads empty. An annex date
// that does not read is told and leaves the date of the registration line
// empty; a school year that cannot be read from it is told and leaves the
// layout's title. The fill goes on after either.
printing::FillResult CreareAnexaFisa(model::Tdm& dm, const QString& ourSchool);

// Reading the rows for the admission papers.
namespace anexa {
// A field of the current row; a cursor that is closed or has no row reads empty.
QString text(data::DataSet& ds, const QString& field);
inline QString text(data::DataSet& ds, const char* field) { return text(ds, QString::fromUtf8(field)); }
// A boolean field: nothing when it is null or there is no row.
std::optional<bool> flag(data::DataSet& ds, const QString& field);
inline std::optional<bool> flag(data::DataSet& ds, const char* field) { return flag(ds, QString::fromUtf8(field)); }
// A mark as the entry form's edits show it: two decimals, decimal comma
// ("9,50"), whatever the machine's locale; empty when the field is.
QString shownMark(data::DataSet& ds, const QString& field);
inline QString shownMark(data::DataSet& ds, const char* field) { return shownMark(ds, QString::fromUtf8(field)); }
}  // namespace anexa

}  // namespace vel::admission
