/*
 * Ties the shared competence form to the Ccl3 member; the average import hangs on Button35 here,
 * the level import on Button15.
 */
#include "documents/competences/F_ccl3.h"

#include "documents/competences/competence_import.h"

namespace vel::competences {

Tccl3::Tccl3(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl3, std::move(host), parent) {}

void Tccl3::Button15Click() { runCompetenceImport(*this, ResultKind::Level); }
void Tccl3::Button35Click() { runCompetenceImport(*this, ResultKind::Average); }

}  // namespace vel::competences
