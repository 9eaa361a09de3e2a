#pragma once
// The back of the attestation for teaching a foreign language in primary
// school ("alsp"): the layout Talspv and its fill CreareAlspv. The sheet is
// turned: the attestation's frame is on the left (labels "_s") and the
// stub's on the right (labels "_d", which take the stub offset). The session
// with its year, the exam school with its locality and county, the marks of
// the practical and the written test and their average in figures and
// words, the commission's president and secretary; the blank prints the
// tests' names itself.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct AlspvContext {
    QString ourSchool;
};

report::Layout Talspv();
const printing::SideTable& alspvTable();
const printing::SideSettings& alspvSettings();

printing::FillResult CreareAlspv();
printing::FillResult CreareAlspv(model::Tdm& dm, const AlspvContext& context);

}  // namespace vel::documents::attestations
