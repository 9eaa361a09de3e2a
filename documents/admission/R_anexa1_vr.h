#pragma once
// The enrolment-and-options form for vocational and dual education (plain
// A4, layout "Tanexa1_vr"): the candidate's identity in boxes, the averages,
// the contact data, and the two stage blocks of the admission with the unit
// applied to, the option slots, the tests, the admission average and result.
// No calibration, offsets or missing-fields list.

#include <QString>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::admission {

report::Layout Tanexa1_vr();

// Fills a new enrolment form for the current student and his admission
// record. The tables are read as they stand: a cursor that is closed or has
// no row reads empty. An annex date that does not read is told and leaves
// the date of the registration line empty; a school year that cannot be
// read from it is told and leaves the layout's title. The fill goes on after
// either.
printing::FillResult CreareFisaInscriere(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::admission
