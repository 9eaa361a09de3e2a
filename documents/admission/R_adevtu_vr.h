#pragma once
// The national-evaluation attestation of a student of the lower-secondary
// family, on plain A4: the two paragraphs in the student's gender, the table
// of results (the national evaluation, the average of grades V-VIII and the
// admission average, each in figures and words), the school's SIRUES or
// fiscal code and the signatures. No calibration, offsets or missing-fields
// list; nothing is written to the database.

#include <QString>
#include <optional>

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::admission {

// What the attestations take from the open admission form: the texts of its
// registration edits "nr" and "data", and our school's name.
struct AdevTuContext {
    QString ourSchool;
    QString nr, data;
};

report::Layout Tadevtu_vr();

// The fill of the first layout for the current student. A year of graduation
// ("an_abs" of the student's "gim" row) that is not a whole number is told
// ("Verificati daca ati introdus corect anul absolvirii.") and the school
// year is left out of the second paragraph.
printing::FillResult CreareAdevTuVr(model::Tdm& dm, const AdevTuContext& ctx);

// The school year of the examination for a year of graduation: "2021-2022"
// for "2022"; nothing for a text that is not a whole number.
std::optional<QString> examSchoolYear(const QString& graduationYear);

}  // namespace vel::admission
