#pragma once
// The back of the language-competence attestation ("acl"): the layout Taclv
// and its fill CreareAclv. The sheet is turned: the attestation's frame is on
// the left (labels "_s") and the stub's on the right (labels "_d", which take
// the stub offset). The session with its year, the exam school with its
// locality and county, the one mark in figures and words, the commission's
// president and secretary; the blank prints the test's name itself.

#include <QString>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct AclvContext {
    QString ourSchool;
};

report::Layout Taclv();
const printing::SideTable& aclvTable();
const printing::SideSettings& aclvSettings();

printing::FillResult CreareAclv();
printing::FillResult CreareAclv(model::Tdm& dm, const AclvContext& context);

}  // namespace vel::documents::attestations
