/*
 * Ties the shared competence form to the Ccl2 member; the average import hangs on Button29 here,
 * the level import on Button15.
 */
#include "documents/competences/F_ccl2.h"

#include "documents/competences/competence_import.h"

namespace vel::competences {

Tccl2::Tccl2(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl2, std::move(host), parent) {}

void Tccl2::Button15Click() { runCompetenceImport(*this, ResultKind::Level); }
void Tccl2::Button29Click() { runCompetenceImport(*this, ResultKind::Average); }

}  // namespace vel::competences
