#pragma once
// The entry form of the certificate of oral communication in the mother tongue ("ccl2"): the
// competence form's design for its member.

#include "documents/competences/competence_form.h"

namespace vel::competences {

class Tccl2 : public Tcompetence {
    Q_OBJECT
public:
    explicit Tccl2(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // "Import Excel": the levels ("Nivelul") and the average ("Media") from a workbook.
    void Button15Click();
    void Button29Click();
};

}  // namespace vel::competences
