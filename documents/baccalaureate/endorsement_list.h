#pragma once
// The endorsement list of the attestations of passing the baccalaureate
// ("Borderou vizare adeverinţă"): the workbook the school hands in to have
// the issued attestations endorsed — the school's identity, the list's number
// and date, one row per student of the family with the attestation's number
// and date and the exam average, and the signature places.

#include <QString>

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

struct EndorsementHeader {
    QString ourSchool;
    QString number, date;  // the list's, as typed; empty prints as underscores
    int year = 0;          // of the exam named in the title; 0: the end of the session's school year
    QString yearText;      // the title's year as given (the exam year of a row); empty: as `year` says
    // The family whose students are listed: "bac" (the standard list) or "bac1".
    QString familyCode = QStringLiteral("bac");
};

// Writes "excel.xlsx" where every export goes (workbook::saveExport, a
// numbered name beside one the user kept) and returns its path; the caller
// opens it. An error reaches the caller.
QString certificateEndorsementSheet(model::Tdm& dm, const EndorsementHeader& header);

}  // namespace vel::documents::baccalaureate
