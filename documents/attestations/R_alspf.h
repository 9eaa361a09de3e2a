#pragma once
// The front of the attestation for teaching a foreign language in primary
// school ("alsp"): the layout Talspf and its fill CreareAlspf, which writes
// the current student's data onto the pre-printed blank, the stub on the
// left and the body on the right, as the language-competence attestation's
// front does, with the stub lifted 10 mm more than its setting, the article
// ending after the printed "a" for a boy, the exam school's stub lines
// broken early (the first is the short rest of the "organizat la" line),
// the qualification of the class's second trade split at its first line
// feed on both sides, and three dotted lines struck through as the row asks.
// Every setting of this attestation is in the document settings record.

#include <QString>
#include <span>

#include "documents/attestations/R_formapf.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct AlspfContext {
    QString ourSchool, ourGenitive;
};

report::Layout Talspf();
const printing::SideTable& alspfTable();
const printing::SideSettings& alspfSettings();
std::span<const StrikeLine> alspfStrikeLines();

printing::FillResult CreareAlspf();
printing::FillResult CreareAlspf(model::Tdm& dm, const AlspfContext& context);

}  // namespace vel::documents::attestations
