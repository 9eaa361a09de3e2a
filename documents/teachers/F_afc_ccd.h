#pragma once
// The entry form of the training house's continuous-training attestation
// ("afc", rows of "afc_ccd"), on the one design of the training house's
// forms: the trainee and blank data of the certificate's form, the decision
// with its category and duration on a page of its own, the registration
// number continued from trainee to trainee.

#include "formbase/entry_form.h"

namespace vel::teachers {

forms::EntryFormSpec afcSpec();

class Tafc_ccd : public forms::EntryForm {
    Q_OBJECT
public:
    Tafc_ccd(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tafc_ccd() override;

    void Button21Click();  // "Import Excel": the standard layout
    void Button22Click();  // "Import Excel (format regional)"
};

Tafc_ccd* openAfc();

}  // namespace vel::teachers
