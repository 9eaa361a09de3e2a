#pragma once
// What the attestations of the qualification levels (3, 4 and 5) share, each
// level being its row of AttestationLevel: the first attestation filled
// whole, the frame of the second (its paragraph and results are the level's),
// the issuing school, the student's opening of the paragraph and the results
// asked for before printing.
//
// They read the current rows only (the student, his document row, his trade,
// his class, the schools, the settings records). No calibration, offset,
// bold flag or missing-fields list applies; the entry form previews them.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// What a level's attestations take from where.
struct AttestationLevel {
    data::DataSet* row;        // the student's document row
    report::Layout (*layout1)();
    report::Layout (*layout2)();
    bool fiscalCode;           // the issuing school's fiscal code, else its SIRUES code
    int codeBoxes;             // boxes of that code on the first attestation
    const char* tradeFontSize; // document settings: the trade's size on the first
};

// The issuing school of an attestation ("cod scoala absolvita"; 0 ours):
// its name, locality, code and signatories. A code no school has gives an
// empty school, never another school's data.
struct IssuingSchool {
    QString name, locality, code, director, secretary;
};
IssuingSchool issuingSchool(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool);

// "domnul ", "doamna ", "domnişoara ".
QString attestationHonorific(const QString& sex, bool married);
// The paragraph's opening on the student: "Prin prezenta se adevereşte că
// domnişoara …, născută la data de …, în localitatea …, judeţul …, având CNP …".
QString attestationStudentText(data::DataSet& student);
// The results a second attestation prints in words and the row leaves
// unset, which would print as 0: the mark of each of the first `tests`
// tests that has a name ("NOTA PROBA 1" …) and the average ("MEDIA"), as
// the missing data asked about before printing.
QString unsetAttestationMarks(data::DataSet& row, int tests);

// The first attestation of a level, filled; FillResult::missing stays empty.
printing::FillResult fillAttestation1(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool);
// The frame of the second one: header, number line, code line, validity
// sentence and signatures; the caller writes the paragraph and results.
printing::FillResult fillAttestation2Frame(model::Tdm& dm, const AttestationLevel& level, const QString& ourSchool);

}  // namespace vel::qualification
