/*
 * Runs the staffing statement inside the main window: a month is chosen in a dialog, the window's
 * menus and bars switch to staffing mode, and an editor opens as an MDI child. Closing the editor
 * switches the window back through its callback. The staff picker works only beside an open editor
 * and refreshes the status bar and the editor when it ends. The editor reaches its level picker
 * and Excel export through the main window's commands, by name.
 */
#include "wire_staffing.h"

#include <QPointer>

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "masterdata/F_importpers.h"
#include "masterdata/F_lunastat.h"
#include "masterdata/F_stat.h"
#include "masterdata/stat_editor.h"
#include "masterdata/stat_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/look.h"
#include "platform/ui/menus.h"

namespace vel::shell {

using masterdata::Timportpers;
using masterdata::Tlunastat;
using masterdata::Tstat;
using ui::setMenuEnabled;

void enterStaffingMode(Tmain& m)
{
    m.ToolBar1->setEnabled(false);
    m.ToolBar5->show();
    m.StatusBar1->hide();
    m.StatusBar2->show();
    setMenuEnabled(m.Dategenerale1, false);
    setMenuEnabled(m.Actestudii1, false);
    m.Import->setEnabled(true);
    m.Export->setEnabled(true);
    m.Printer->setEnabled(false);
    setMenuEnabled(m.Parola, false);
    m.Arhivare->setEnabled(false);
    m.Dezarhivare->setEnabled(false);
    ui::look::redrawMenuBar(m.menuBar());
}

// Undoes enterStaffingMode item by item, so a control added to one must be added to the other. It
// sets fixed states and remembers nothing: whatever was disabled before the mode began comes out
// enabled.
void leaveStaffingMode(Tmain& m)
{
    m.ToolBar1->setEnabled(true);
    m.ToolBar5->hide();
    m.StatusBar1->show();
    m.StatusBar2->hide();
    setMenuEnabled(m.Dategenerale1, true);
    setMenuEnabled(m.Actestudii1, true);
    m.Import->setEnabled(false);
    m.Export->setEnabled(false);
    m.Printer->setEnabled(true);
    setMenuEnabled(m.Parola, true);
    m.Arhivare->setEnabled(true);
    m.Dezarhivare->setEnabled(true);
    ui::look::redrawMenuBar(m.menuBar());
}

namespace {

// The SF button: the month dialog, then the editor of the month chosen.
void openStatement(Tmain& m)
{
    model::Tdm& d = *model::dm;
    cod_document = QStringLiteral("sf");
    auto* dialog = new Tlunastat(d, &m);
    const ui::ModalResult result = dialog->showModal();
    const masterdata::MonthChoice choice = dialog->choice();
    // Ok alone is not enough: the dialog must also report the month as opened. Otherwise the
    // window is still in its ordinary mode and nothing needs undoing.
    if (result != ui::ModalResult::Ok || !choice.opened) return;

    // The mode is entered before the editor exists, so a constructor that throws must be answered
    // by leaving it again; otherwise the menus would stay disabled with no editor whose closing
    // could restore them.
    enterStaffingMode(m);
    Tstat* editor = nullptr;
    try {
        editor = new Tstat(d, choice.luna);
    } catch (...) {
        leaveStaffingMode(m);
        throw;
    }
    // The editor's callbacks may run after the main window is destroyed; QPointer is null by then
    // and they do nothing.
    QPointer<Tmain> w = &m;
    editor->onClosed = [w] {
        if (w) leaveStaffingMode(*w);
    };
    editor->onLevelPicker = [w] {
        if (w) w->runCommand(QStringLiteral("Tnivel"), QStringLiteral("Selectare nivel"));
    };
    editor->onExcel = [w] {
        if (w) w->runCommand(QStringLiteral("Texcel_sf"), QStringLiteral("Export Excel - stat de funcţii"));
    };
    editor->showAsMdiChild(&m);
}

// "Selectare elevi / personal" while the statement is open.
void pickStaff(Tmain& m)
{
    Tstat* editor = Tstat::open();
    if (!editor) return;  // the picker moves people in and out of the open month only
    model::Tdm& d = *model::dm;
    m.StatusBar2->hide();
    auto* picker = new Timportpers(d, &m);
    picker->showModal();
    m.StatusBar2->setPanelText(1, masterdata::pickerTotalText(masterdata::membersInMonth(d)));
    // The current category has just gained or lost people.
    m.StatusBar2->setPanelText(0, masterdata::categoryEmployeesText(d));
    m.StatusBar2->show();
    // The editor is looked up again because it may have closed while the modal picker ran; the
    // pointer taken at the start is not reused.
    if (Tstat* still = Tstat::open()) still->ActNavigatoare();
}

}  // namespace

void installStaffing(Tmain& m)
{
    Tmain* w = &m;
    m.setCommand(QStringLiteral("b_sfClick"), [w] { openStatement(*w); });
    m.setCommand(QStringLiteral("Timportpers"), [w] { pickStaff(*w); });
}

}  // namespace vel::shell
