#include "documents/competences/F_ccl1.h"

namespace vel::competences {

Tccl1::Tccl1(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccl1, std::move(host), parent) {}

}  // namespace vel::competences
