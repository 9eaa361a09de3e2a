#pragma once
// The entry form of the training house's professional competence
// certificate of teaching staff ("ccp", rows of "ccp_ccd"), on the one
// design of the training house's forms: the trainees by group or by name,
// their post, speciality, unit, programme, period, credits, provider,
// director and the ministry's decision, the blank's series and number, the
// issue date, the front's print settings and the delivery-list data.

#include "formbase/entry_form.h"

namespace vel::teachers {

forms::EntryFormSpec ccpSpec();

class Tccp_ccd : public forms::EntryForm {
    Q_OBJECT
public:
    Tccp_ccd(model::Tdm& dm, Host host, QWidget* parent = nullptr);
    ~Tccp_ccd() override;
};

Tccp_ccd* openCcp();

}  // namespace vel::teachers
