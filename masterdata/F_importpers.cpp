/*
 * Lets the user move persons into and out of the statement, one category at a time. The window
 * holds widgets only: its three grids show data sources of the shared data module, and a
 * StaffPicker member makes the moves on the data. A click on an arrow goes through ui::guarded
 * into move(), which runs one step of the picker and then asks it again which buttons apply. A
 * change of the current category triggers the same refresh. FormActivate activates the picker
 * before the buttons are first read, and formClose closes it.
 */
#include "F_importpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/rules.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::masterdata {

// The picker asks its questions through the callback given here, a Yes/No warning over this
// window, so it needs no window of its own. The callback may keep the this pointer because picker_
// is a member and goes with the window.
Timportpers::Timportpers(model::Tdm& dm, QWidget* parent)
    : ui::Form(parent),
      dm_(dm),
      picker_(dm, [this](const QString& text) { return ui::MsgBox::ask(this, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {}, text); })
{
    setObjectName(QStringLiteral("importpers"));
    setCaption(QStringLiteral("Selectare personal"));
    setCloseAction(ui::CloseAction::Free);

    GridStatut = new ui::DBGrid(this);
    GridStatut->setObjectName(QStringLiteral("GridStatut"));
    GridStatut->setDataSource(&dm_.ds_statut);
    GridStatut->setColumns({{QStringLiteral("statut"), QStringLiteral("Tip personal"), 120, true}});
    GridDisponibil = new ui::DBGrid(this);
    GridDisponibil->setObjectName(QStringLiteral("GridDisponibil"));
    GridDisponibil->setDataSource(&dm_.ds_pers_i);
    GridDisponibil->setColumns({{.field = QStringLiteral("cnp"), .title = QStringLiteral("CNP"), .width = 110, .sample = model::kCnpSample},
                                {QStringLiteral("nume"), QStringLiteral("Personal disponibil"), 220}});
    GridSelectat = new ui::DBGrid(this);
    GridSelectat->setObjectName(QStringLiteral("GridSelectat"));
    GridSelectat->setDataSource(&dm_.ds_pers);
    GridSelectat->setColumns({{QStringLiteral("nume"), QStringLiteral("Personal selectat"), 220}});

    // The caption is only an arrow, so the tooltip carries the meaning. The fixed width keeps the
    // four buttons equal.
    auto button = [this](const QString& name, const QString& caption, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFixedWidth(40);
        return b;
    };
    Selecteaza = button(QStringLiteral("Selecteaza"), QStringLiteral(">"), QStringLiteral("Selecteaza angajatul curent"));
    SelecteazaToti = button(QStringLiteral("SelecteazaToti"), QStringLiteral(">>"), QStringLiteral("Selecteaza toti angajatii"));
    DeselecteazaToti =
        button(QStringLiteral("DeselecteazaToti"), QStringLiteral("<<"), QStringLiteral("Deselecteaza toti angajatii"));
    Deselecteaza = button(QStringLiteral("Deselecteaza"), QStringLiteral("<"), QStringLiteral("Deselecteaza angajatul curent"));
    Iesire = new QPushButton(QStringLiteral("Iesire"), this);
    Iesire->setObjectName(QStringLiteral("Iesire"));

    // The guard is needed around the moves because move() throws a failure on after it has
    // refreshed the buttons.
    connect(Selecteaza, &QPushButton::clicked, this, [this] { ui::guarded([this] { selectare_persoana(); }); });
    connect(SelecteazaToti, &QPushButton::clicked, this, [this] { ui::guarded([this] { move(&StaffPicker::selectAll); }); });
    connect(Deselecteaza, &QPushButton::clicked, this, [this] { ui::guarded([this] { deselectare_persoana(); }); });
    connect(DeselecteazaToti, &QPushButton::clicked, this,
            [this] { ui::guarded([this] { move(&StaffPicker::deselectAll); }); });
    connect(Iesire, &QPushButton::clicked, this, [this] { close(); });
    // Moves are made in the current category only: its buttons follow it.
    connect(&dm_.ds_statut, &data::DataSource::recordChanged, this, [this] {
        // The data source belongs to the data module and can still signal once this window is
        // released; the picker is then no longer asked.
        if (!isReleased()) ui::guarded([this] { actualizare_butoane(); });
    });

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {Selecteaza, SelecteazaToti, DeselecteazaToti, Deselecteaza}) middle->addWidget(b);
    middle->addStretch(1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(GridStatut, 2);
    lists->addWidget(GridDisponibil, 5);
    lists->addLayout(middle);
    lists->addWidget(GridSelectat, 4);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Iesire);
    auto* v = new QVBoxLayout(this);
    v->addLayout(lists, 1);
    v->addLayout(bottom);
    resize(860, 420);
}

void Timportpers::FormActivate()
{
    // Both formShow and formActivate lead here, so this can run more than once for one window.
    if (isReleased()) return;
    ui::look::applyToAllWindows();
    picker_.activate();
    actualizare_butoane();
}

void Timportpers::actualizare_butoane()
{
    const StaffPicker::Buttons b = picker_.buttons();
    Selecteaza->setEnabled(b.select);
    SelecteazaToti->setEnabled(b.selectAll);
    DeselecteazaToti->setEnabled(b.deselectAll);
    Deselecteaza->setEnabled(b.deselect);
}

// Takes the picker's step as a member pointer, so that all four arrows share the same handling of
// success and failure.
void Timportpers::move(void (StaffPicker::*step)())
{
    try {
        (picker_.*step)();
    } catch (...) {
        // Whatever a move did not finish was undone; the lists show what is stored.
        actualizare_butoane();
        // Thrown on so that the guard around the click still gets the error; the buttons are
        // already right by then.
        throw;
    }
    actualizare_butoane();
}

void Timportpers::selectare_persoana() { move(&StaffPicker::selectCurrent); }

void Timportpers::deselectare_persoana() { move(&StaffPicker::deselectCurrent); }

void Timportpers::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    // Pairs with picker_.activate() in FormActivate.
    picker_.close();
}

}  // namespace vel::masterdata
