#pragma once
// The entry form of the certificate of an international language ("ccl3"): the
// competence form's design for its member.

#include "documents/competences/competence_form.h"

namespace vel::competences {

class Tccl3 : public Tcompetence {
    Q_OBJECT
public:
    explicit Tccl3(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // "Import Excel": the levels ("Nivelul") and the average ("Media") from a workbook.
    void Button15Click();
    void Button35Click();
};

}  // namespace vel::competences
