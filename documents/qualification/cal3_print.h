#pragma once
// What the two sides of the level-3 certificate (the front of Tcal3f, the
// back of Tcal3v) read alike, and the level-4 and level-5 sides with them:
// their designs, the tables the fills read whether or not a window has them
// open, and the schools, trade and commission a front names.

#include <QString>

#include "platform/report/layout.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::qualification {

// The design of a side, from the program's resources.
report::Layout cal3Layout(const QString& name);
// The settings, schools, commissions and trades, opened when closed.
void openForCal3Fill(model::Tdm& dm);

// A side filled on the program's data module, its tables opened, with our
// school's name; refused when no data are open.
printing::FillResult onDataModule(printing::FillResult (*fill)(model::Tdm&, const QString&));

// How the issuing school is worded: its own locality and county kinds, the
// blank before the locality always, Bucharest told by its own locality.
const printing::SchoolTextRules& cal3IssuingSchoolRules();

// The school a document row names by a code field (0 ours), read by key: a
// code no school has gives an empty school.
printing::School schoolOfRow(model::Tdm& dm, data::DataSet& row, const char* codeField, const QString& ourSchool);

// Who a certificate's front names beside the student: the issuing, completed
// and exam schools of the row, the student's trade and the row's commission.
struct FrontParties {
    printing::School issuing, graduated, exam;
    printing::Trade trade;
    printing::Commission commission;
};
FrontParties frontPartiesOf(model::Tdm& dm, data::DataSet& row, const QString& ourSchool);

// The captions both qualification fronts compose, by key.
namespace frontKeys {
inline constexpr const char* kHonorific = "onorific";
inline constexpr const char* kNameLine1 = "nume rand 1";
inline constexpr const char* kNameLine2 = "nume rand 2";
inline constexpr const char* kIssuing = "scoala emitenta";
inline constexpr const char* kGraduated = "scoala absolvita";
inline constexpr const char* kLocality = "localitate scoala absolvita";
inline constexpr const char* kCounty = "judet scoala absolvita";
inline constexpr const char* kFiscalCode = "cif scoala absolvita";
inline constexpr const char* kExamYear = "an examen";
inline constexpr const char* kExamSchool = "scoala examen";
inline constexpr const char* kExamLocality = "localitate scoala examen";
inline constexpr const char* kExamCounty = "judet scoala examen";
inline constexpr const char* kPresident = "presedinte";
inline constexpr const char* kIssueYear = "an eliberare";
}  // namespace frontKeys

}  // namespace vel::qualification
