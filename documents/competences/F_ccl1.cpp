/*
 * Ties the shared competence form to the Ccl1 member; its two buttons start the same import, for
 * levels or for averages.
 */
#include "documents/competences/F_ccl1.h"

#include "documents/competences/competence_import.h"

namespace vel::competences {

Tccl1::Tccl1(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl1, std::move(host), parent) {}

void Tccl1::Button15Click() { runCompetenceImport(*this, ResultKind::Level); }
void Tccl1::Button27Click() { runCompetenceImport(*this, ResultKind::Average); }

}  // namespace vel::competences
