#pragma once
// The entry form of the level-3 qualification certificate ("c3"): its
// students' rows of "Cal3" (schools by code, commission, session, the three
// tests with their results and points, the exam result and average, the
// qualification, the certificate's series, number, registration and issue
// date), the certificate's print offsets and font sizes, and the family's
// delivery-list data. The level-4 form is built on the same description
// (qualification_form.h).

#include "documents/qualification/qualification_form.h"

namespace vel::qualification {

// The level's row of the description.
const QualificationLevel& level3();
// The 49 font sizes of the front and the back, with their places and the
// values "Valori iniţiale" sets.
const QList<FontSize>& cal3FrontSizes();
const QList<FontSize>& cal3BackSizes();

forms::EntryFormSpec cal3Spec();

class Tcal3 : public QualificationForm {
    Q_OBJECT
public:
    Tcal3(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // Published to the data module: at every change of the row (and of the student).
    void ComboScoliCal3();
    void ActCal3();
    // The current row's average from its marks, its test ticks and the
    // family's "Nota" switches; the row must be in edit.
    void CalculMedieCal3();
    // "Import Excel": the exam results from a workbook (each student's name
    // shown as his row is written).
    void Button5Click();
};

}  // namespace vel::qualification
