#pragma once
// "Selectare anistudii": the student whose school years replace those of the
// register editor's student.

#include "formbase/student_picker.h"

namespace vel::reg {

class Timportanistudii : public forms::StudentPicker {
    Q_OBJECT
public:
    explicit Timportanistudii(model::Tdm& dm, QWidget* parent = nullptr);
    void OKBtnClick() override;
};

}  // namespace vel::reg
