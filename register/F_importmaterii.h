#pragma once
// "Selectare materii": the student whose subject list the register editor's
// student takes (the adding or the complete copy, by the mode the editor's
// button set).

#include "formbase/student_picker.h"

namespace vel::reg {

class Timportmaterii : public forms::StudentPicker {
    Q_OBJECT
public:
    explicit Timportmaterii(model::Tdm& dm, QWidget* parent = nullptr);
    void OKBtnClick() override;
};

}  // namespace vel::reg
