#pragma once
// The entry form of the level-4 qualification certificate ("c4"): the
// level-3 form's frame and tabs with the level's own captions and records,
// and an "Examen" tab whose layout follows the route of the student's class:
// technological (tests by points, the exam's qualifier in the third row) or
// vocational (tests by marks and their average). Every print setting of the
// level, the bold flags and the delivery list live in the Document settings
// record.

#include "documents/qualification/qualification_form.h"

namespace vel::qualification {

const QualificationLevel& level4();
// The 33 font sizes of the front and the 22 of the back, with their places
// and the values "Valori iniţiale" sets.
const QList<FontSize>& cal4FrontSizes();
const QList<FontSize>& cal4BackSizes();

// What the class's route does to a control of "Examen".
enum class RouteLayout { Shown, Hidden, Disabled, Unchanged };
struct RouteControl {
    const char* control;
    RouteLayout tehno, voca;
};
// Every control the route touches, with what each route does to it.
const QList<RouteControl>& cal4RouteLayout();

forms::EntryFormSpec cal4Spec();

class Tcal4 : public QualificationForm {
    Q_OBJECT
public:
    Tcal4(model::Tdm& dm, Host host, QWidget* parent = nullptr);

    // Published to the data module: at every change of the row (and of the student).
    void ComboScoliCal4();
    void ActCal4();
    // "Examen" laid out for the current class's route ("tip_cal4": "tehno"
    // or "voca"); a class without a route leaves the layout as it is. Run
    // by a pick in the route's radio group, on entering the tab, by ActCal4
    // and by the data module at every change of the class.
    void DBRadioGroup8Click();
    // The mark switch: marks and the average instead of the qualifiers and
    // points (or back), its three settings written with it.
    void Nota1MouseUp();
    // The current row's average from its first two marks; the row must be in edit.
    void CalculMedieCal4();
    // "Import Excel": the exam results in the layout of the current class's
    // route; a class without one is asked to choose it first.
    void Button5Click();
};

}  // namespace vel::qualification
