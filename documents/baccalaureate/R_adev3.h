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
    // The number and date of the elimination minutes the court sentence
    // suspended ("nr. 12 din 05.07.2026"), a setting; the sentence variant is
    // refused while it is empty.
    QString eliminationMinutes;
};

// Where the minutes are set: "bacalaureat.ini" of the installation,
// [sentinta] proces_verbal=.
QString eliminationMinutesSetting(const QString& installationRoot);

printing::FillResult CreareAdevBac3(model::Tdm& dm, const Adev3Context& context);

}  // namespace vel::documents::baccalaureate
