#pragma once
// "Selectare anistudii": the student whose school years replace those of the
// register editor's student.

#include "alegere_elev.h"

namespace vel::reg {

class Timportanistudii : public AlegereElev {
    Q_OBJECT
public:
    explicit Timportanistudii(model::Tdm& dm, QWidget* parent = nullptr);
    void OKBtnClick() override;
};

}  // namespace vel::reg
