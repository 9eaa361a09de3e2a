#pragma once
// The back of the professional-competence attestation ("at" and "a1"): the
// layout Tformapv and its fill CreareFormapv. The sheet is turned: the body's
// table is on the left (labels "_s") and the stub's on the right (labels
// "_d", which take the stub offset). The session, the exam school with its
// locality and county, the two tests with their marks in words, the average,
// the commission's president and secretary; the third row of tests, which
// this attestation never fills, struck through.
//
// Whether the exam has a second and a third test comes from the open entry
// form's boxes, or from the row's "proba2" and "proba3" when no form is open.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct FormapvContext {
    QString ourSchool;
    bool secondTest = false, thirdTest = false;
};

report::Layout Tformapv();
const printing::SideTable& formapvTable();
const printing::SideSettings& formapvSettings();
// The test names the blank prints lower, on each side.
inline const QString kPracticalTest = QStringLiteral("PROBĂ PRACTICĂ");
inline const QString kProjectTest = QStringLiteral("PROIECT");

printing::FillResult CreareFormapv();
printing::FillResult CreareFormapv(model::Tdm& dm, const FormapvContext& context);

}  // namespace vel::documents::attestations
