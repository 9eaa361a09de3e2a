#pragma once
// The attestation of passing the German-language special baccalaureate, on a
// landscape page: the school's heading, the inspectorate's endorsement, the
// paragraph on the student, the ruled results grid (the profile's mandatory
// discipline before the chosen one), the verification statement and note,
// the signatures.

#include <optional>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tadev_goethe();

struct AdevGoetheContext {
    QString ourSchool, ourSchoolGenitive;
    // The exam school as the entry form's list shows it; without a form, the
    // name of the row's "Cod scoala examen".
    std::optional<QString> examSchool;
    // The address of the national results site, ending in "/".
    QString resultsSite;
};

// The results site: "bacalaureat.ini" of the installation, [rezultate]
// adresa=; without it the ministry's site. An address given without its
// final "/" gets one.
QString resultsSiteSetting(const QString& installationRoot);

// A mark of the grid: a whole mark 1 to 10 as its number, any other with two
// decimals and a decimal comma ("9,50", "0,00").
QString goetheMark(double value);

printing::FillResult CreareAdevGoethe(model::Tdm& dm, const AdevGoetheContext& context);

}  // namespace vel::documents::baccalaureate
