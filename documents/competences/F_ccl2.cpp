#include "documents/competences/F_ccl2.h"

namespace vel::competences {

Tccl2::Tccl2(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl2, std::move(host), parent) {}

}  // namespace vel::competences
