#pragma once
// The descriptive supplement of the special baccalaureate attestation: the
// school's heading, the attestation's number and date, the paragraph on the
// student and the special session passed, the results table of the diploma
// supplement, the validity texts and the signatures; plain A4.

#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::baccalaureate {

report::Layout Tadev_bac1();

struct AdevGermContext {
    QString ourSchool, ourSchoolGenitive;
    // The form's check box of "opt_adev_bac" as it shows now: the validity
    // paragraph prints.
    bool printPurpose = false;
    // The two paragraphs on the admission of the 2014 graduates to the
    // 2014-2015 university year, a setting (off unless asked for).
    bool print2014 = false;
};

// The setting of the 2014 paragraphs: "bacalaureat.ini" of the installation,
// [adeverinta_germana] texte_2014=true; anything else, or no file, is off.
bool texts2014Setting(const QString& installationRoot);

printing::FillResult CreareAdevGerm(model::Tdm& dm, const AdevGermContext& context);

}  // namespace vel::documents::baccalaureate
