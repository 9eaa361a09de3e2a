#pragma once
// The entry form of the certificate of digital competence ("ccd"): the
// competence form's design for its member.

#include "documents/competences/competence_form.h"

namespace vel::competences {

class Tccd : public Tcompetence {
    Q_OBJECT
public:
    explicit Tccd(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // "Import Excel": the levels ("Nivelul") and the average ("Media") from a workbook.
    void Button15Click();
    void Button27Click();
};

}  // namespace vel::competences
