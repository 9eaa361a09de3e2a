#pragma once
// What the three sides of the baccalaureate diplomas (the fronts of Tbacf and
// Tbacfrf, the back of Tbacv) read alike: the fill context of the open entry
// form, the current rows of the data module and the student's commission.
//
// The fills read the data module's current rows (the student, the class, the
// student's "bac" row and competence rows, the schools, the commissions) and
// the settings records. The one value of the entry form that may differ from
// the row — its "Data eliberării" box — comes from a context the open form
// provides; without a form it is the row's own "data".

#include <QString>
#include <functional>

#include "platform/report/layout.h"
#include "printing/fill.h"
#include "printing/text_helpers.h"

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

struct BacPrintContext {
    bool printIssueDate = true;  // "Data eliberării": unticked, the issue date is not printed
};

// Set by the open entry form (of "bac", "bac1" or "bac2"); an empty function
// (the form closed) makes the fills read the document row's "data".
void setBacPrintContextProvider(std::function<BacPrintContext()> provider);
// The context of the row: its "data" (a student without a row: unticked).
BacPrintContext bacPrintContextOfRow(model::Tdm& dm);
// The provider's context, or the row's without one.
BacPrintContext bacPrintContext(model::Tdm& dm);

namespace detail {

// The composed captions of the diploma fronts, standard and French
// bilingual, by key.
namespace front_captions {
inline constexpr const char* kHonorific = "onorific";
inline constexpr const char* kEnding = "terminatie absolvent";
inline constexpr const char* kGraduated = "scoala absolvita";
inline constexpr const char* kIssuing = "scoala emitenta";
inline constexpr const char* kLocality = "localitate scoala absolvita";
inline constexpr const char* kCounty = "judet scoala absolvita";
inline constexpr const char* kFiscalCode = "cif scoala absolvita";
inline constexpr const char* kExamYear = "an examen";
inline constexpr const char* kExamSchool = "scoala examen";
inline constexpr const char* kExamLocality = "localitate scoala examen";
inline constexpr const char* kExamCounty = "judet scoala examen";
inline constexpr const char* kPresident = "presedinte";
inline constexpr const char* kIssueYear = "an eliberare";
}  // namespace front_captions

// A field of the current row; a cursor that is closed or has no row reads
// empty, false, 0.
using printing::fields::text;
using printing::fields::flag;
qint64 number(data::DataSet& ds, const char* field);
// An empty mark reads as 0.
printing::Mark mark(data::DataSet& ds, const char* field);

// The design of a side, from the program's resources.
report::Layout loadLayout(const QString& name);
// The settings, schools and commissions are read whether or not a window has
// them open.
void openForFill(model::Tdm& dm);

// The commission of the student's row ("cod comisie"): its president and
// secretary; none (no row, no commission, a key no row has): both empty.
using printing::Commission;
Commission commissionOf(model::Tdm& dm);

// A school of a baccalaureate row by its code: 0 is our school (its name
// and genitive as given, its locality and county from the settings); another
// code is looked up from the first school to the last. A code no school has
// leaves every text empty and `found` false.
struct SchoolPlace {
    bool found = false;
    QString name, genitive, locality, county;
};
SchoolPlace schoolPlace(model::Tdm& dm, qint64 code, const QString& ourSchool, const QString& ourSchoolGenitive);

// The pass attestations' number line, "NR. <nr> DIN <date>" with a line to
// write on by hand for what is missing ("nr adev1", "data adev1").
QString passAttestationNumber(data::DataSet& bac);
// Their first paragraph up to "sesiunea ": the student's title, name, birth,
// CNP and the graduated school with its class year; the gendered words by "sex".
QString passAttestationOpening(data::DataSet& student, data::DataSet& bac, const SchoolPlace& graduated);

// A competence level as the backs print it: "MEDIU", "AVANSAT" and
// "EXPERIMENTAT" (in any case) as "UTILIZATOR " and the level in capitals,
// any other text as stored.
QString levelWording(const QString& level);

}  // namespace detail

}  // namespace vel::documents::baccalaureate
