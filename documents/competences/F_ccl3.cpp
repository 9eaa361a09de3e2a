#include "documents/competences/F_ccl3.h"

namespace vel::competences {

Tccl3::Tccl3(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl3, std::move(host), parent) {}

}  // namespace vel::competences
