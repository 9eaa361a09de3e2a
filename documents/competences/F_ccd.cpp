/*
 * Ties the shared competence form to the Ccd member; both import buttons run one routine, told
 * apart by the result kind.
 */
#include "documents/competences/F_ccd.h"

#include "documents/competences/competence_import.h"

namespace vel::competences {

Tccd::Tccd(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccd, std::move(host), parent) {}

void Tccd::Button15Click() { runCompetenceImport(*this, ResultKind::Level); }
void Tccd::Button27Click() { runCompetenceImport(*this, ResultKind::Average); }

}  // namespace vel::competences
