#pragma once
// The training house's attestations on plain A4 paper (no blank, no
// calibration, no missing-fields list): that the current trainee attended
// the training programme and earned its credits. TadevCcd goes with the
// professional competence certificate, TadevAfc with the continuous-training
// attestation, each with its own sentence.

#include <QString>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::teachers {

report::Layout TadevCcd();
report::Layout TadevAfc();

// The sentences, from the trainee's record and his document row (a trainee
// without a row leaves the row's parts empty).
QString adevCcdSentence(model::Tdm& dm);
QString adevAfcSentence(model::Tdm& dm);

printing::FillResult CreareAdevCcd(model::Tdm& dm, const QString& ourSchool);
printing::FillResult CreareAdevAfc(model::Tdm& dm, const QString& ourSchool);

}  // namespace vel::documents::teachers
