#include "documents/competences/F_ccd.h"

namespace vel::competences {

Tccd::Tccd(model::Tdm& dm, Host host, QWidget* parent) : Tcompetence(dm, Member::Ccd, std::move(host), parent) {}

}  // namespace vel::competences
