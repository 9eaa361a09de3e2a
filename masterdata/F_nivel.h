#pragma once
// The level picker of the statement editor (Tnivel, "Selectare nivel"): the
// list of levels, from which OK adds a level row to the current employee's
// staff row. A level the employee already has is refused with a message and
// the picker stays open; Cancel adds nothing.

#include <QString>
#include <functional>

#include "datamodel/M_dm.h"
#include "platform/ui/form.h"

class QPushButton;

namespace vel::ui {
class DBGrid;
}

namespace vel::masterdata {

// "Nivelul " + name + " este deja selectat."
QString levelAlreadySelectedText(const QString& level);

// Whether the current staff row (t_stat1) already has a level row of that name.
bool staffRowHasLevel(model::Tdm& dm, const QString& level);

enum class LevelAdd {
    Added,      // the level row is appended, posted and back in edit
    Duplicate,  // the employee has it already: nothing added
    NoStaffRow, // no staff row to add it to (or one not stored yet): nothing added
};
// OK of the picker without its window.
LevelAdd addLevelRow(model::Tdm& dm, const QString& level);

class Tnivel : public ui::Form {
    Q_OBJECT
public:
    // onAdded: the editor's level-editing state, once the row is added.
    Tnivel(model::Tdm& dm, std::function<void()> onAdded, QWidget* parent = nullptr);
    ~Tnivel() override;

    ui::DBGrid* grid() const { return grid_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool added() const { return added_; }

    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void formShow() override { FormActivate(); }
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    model::Tdm& dm_;
    std::function<void()> onAdded_;
    ui::DBGrid* grid_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool added_ = false;
};

// The Insert button of the level navigator: the picker, modal; true when a
// level row was added (it is then in edit and onAdded has run).
bool showLevelPicker(model::Tdm& dm, std::function<void()> onAdded = {}, QWidget* parent = nullptr);

}  // namespace vel::masterdata
