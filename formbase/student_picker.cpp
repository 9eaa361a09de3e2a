#include "student_picker.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"

namespace vel::forms {

StudentPicker::StudentPicker(model::Tdm& dm, const StudentPickerSetup& setup, QWidget* parent)
    : ui::Form(parent), dm_(dm), filter_(setup.filter), onClose_(setup.onClose)
{
    setObjectName(setup.objectName);
    setCaption(setup.caption);
    setCloseAction(ui::CloseAction::Free);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&dm.ds_clase);
    DBGrid1->setColumns({{QStringLiteral("clasa"), QStringLiteral("Clasa")},
                         {QStringLiteral("nivel"), QStringLiteral("Nivel"), 108}});
    DBGrid1->setReadOnly(true);
    DBGrid1->setFixedSize(169, 249);
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setDataSource(&dm.ds_elevi);
    DBGrid2->setColumns({{QStringLiteral("nume elev"), QStringLiteral("Nume elev")}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setFixedSize(273, 249);

    const ui::OkCancel okCancel = ui::okCancelButtons(this, true);
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { OKBtnClick(); });
        setModalResult(ui::ModalResult::Ok);
        if (!isReleased() && isVisible()) close();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });

    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGrid2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grids, 1);
    all->addLayout(buttons);
    setFixedSize(458, 302);
}

void StudentPicker::formShow()
{
    ui::guarded([this] { beginPick(); });
}

void StudentPicker::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
    beginPick();
}

// The class and the student current before the dialog are kept once per
// opening (a second begin while they are held keeps the first); the filter,
// already on, is not read again.
void StudentPicker::beginPick()
{
    if (!isReleased()) model::beginStudentPick(dm_.t_clase, dm_.t_elevi, filter_);
}

void StudentPicker::FormClose(ui::CloseAction& action)
{
    // The filter lifted, then the class and the student of before; without a
    // pick begun nothing moves.
    model::endStudentPick(onClose_);
    action = ui::CloseAction::Free;
}

void StudentPicker::CancelBtnClick()
{
    setModalResult(ui::ModalResult::Cancel);
    if (!isReleased() && isVisible()) close();
}

std::optional<QString> StudentPicker::pickedCnp(const QString& noStudent)
{
    data::Table& elevi = dm_.t_elevi;
    if (!elevi.active() || elevi.isEmpty()) {
        ui::MsgBox::information(this, {}, noStudent);
        return std::nullopt;
    }
    return elevi.fieldByName(QStringLiteral("cnp")).asString();
}

}  // namespace vel::forms
