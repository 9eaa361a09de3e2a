#pragma once
// Attestation 3 of the baccalaureate: that the current student passed the
// national exam, endorsed by the school inspectorate, on a landscape page
// with the ruled table of the results.

#include <optional>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tadev3();

struct Adev3Context {
    QString ourSchool, ourSchoolGenitive;
    // The exam school as the entry form's selector shows it; without a form,
    // the name of the row's "Cod scoala examen".
    std::optional<QString> examSchool;
};

printing::FillResult CreareAdevBac3(model::Tdm& dm, const Adev3Context& context);

}  // namespace vel::documents::baccalaureate
