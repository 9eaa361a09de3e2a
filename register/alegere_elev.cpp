/*
 * Lets the user pick a class and one of its students, then runs the copy a derived dialog supplies
 * in OKBtnClick. The grids work directly on the data module's shared class and student tables, so
 * the pick is simply the student table's current row, which cnpAles reads. The pick starts with
 * beginStudentPick on show and ends with endStudentPick in FormClose, which both buttons reach
 * through close().
 */
#include "alegere_elev.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::reg {

CodInCopiere::CodInCopiere() { cod_document.clear(); }
// Sets "matr" whatever the code was before, so two of these must not be nested: the inner one's
// end would bring the code back while the outer copy still writes.
CodInCopiere::~CodInCopiere() { cod_document = QStringLiteral("matr"); }

AlegereElev::AlegereElev(model::Tdm& dm, const QString& objectName, const QString& caption,
                         model::PickFilter laInchidere, QWidget* parent)
    : ui::Form(parent), dm_(dm), laInchidere_(laInchidere)
{
    setObjectName(objectName);
    setCaption(caption);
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

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(ui::cancelCaption(), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setShortcut(QKeySequence(Qt::Key_Escape));
    // The copy runs before close(), because closing ends the pick it reads. It may itself have
    // closed or released the window, hence the test.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { OKBtnClick(); });
        setModalResult(ui::ModalResult::Ok);
        if (!isReleased() && isVisible()) close();
    });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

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

void AlegereElev::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
    incepeAlegerea();
}

// Reached on show and again on every activation, so beginStudentPick can run several times for one
// endStudentPick.
void AlegereElev::incepeAlegerea()
{
    if (!isReleased()) model::beginStudentPick(dm_.t_clase, dm_.t_elevi, QStringLiteral("FM=true"));
}

void AlegereElev::FormClose(ui::CloseAction& action)
{
    model::endStudentPick(laInchidere_);
    action = ui::CloseAction::Free;
}

void AlegereElev::CancelBtnClick()
{
    setModalResult(ui::ModalResult::Cancel);
    if (!isReleased() && isVisible()) close();
}

// A student stored without a CNP gives an empty string, not nullopt; callers must tell the two
// apart.
std::optional<QString> AlegereElev::cnpAles(const QString& faraElev)
{
    data::Table& elevi = dm_.t_elevi;
    if (!elevi.active() || elevi.isEmpty()) {
        ui::MsgBox::information(this, {}, faraElev);
        return std::nullopt;
    }
    return elevi.fieldByName(QStringLiteral("cnp")).asString();
}

}  // namespace vel::reg
