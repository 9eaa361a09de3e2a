#include "F_init.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/retea.h"
#include "shell/taste_dialog.h"

namespace vel::shell {

QStringList Tinit::offeredYears()
{
    return {QStringLiteral("2021-22"), QStringLiteral("2022-23"), QStringLiteral("2023-24"),
            QStringLiteral("2024-25"), QStringLiteral("2025-26"), QStringLiteral("2026-27"),
            QStringLiteral("2027-28"), QStringLiteral("2028-29"), QStringLiteral("2029-30")};
}

QStringList Tinit::yearsToPick()
{
    if (isNetworkClient()) return yearsOnServer(networkServer());
    return offeredYears();
}

QString Tinit::noYearsOnServerText()
{
    return QStringLiteral("Pe server nu există încă niciun an şcolar.\nPorniţi mai întâi programul pe calculatorul "
                          "server şi alegeţi acolo anul şcolar curent.");
}

Tinit::Tinit(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("init"));
    setCaption(QStringLiteral("An curent"));
    setCloseAction(ui::CloseAction::Free);

    auto* label = new QLabel(QStringLiteral("Selectaţi anul şcolar curent"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(yearsToPick());
    ComboBox1->setMinimumWidth(160);

    const ui::OkCancel butoane = ui::okCancelButtons(this);
    OKBtn = butoane.ok;
    CancelBtn = butoane.cancel;

    auto* corp = new QVBoxLayout;
    corp->setContentsMargins(0, 0, 0, 0);
    corp->addWidget(label);
    corp->addWidget(ComboBox1);
    dialogPlacement(this, corp, butoane, 12);

    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });
    dialogKeys(this, OKBtn, CancelBtn);
}

// Run when the window appears: a question box closing activates the window
// again, and must not undo the year the user picked.
void Tinit::FormActivate()
{
    ui::look::applyToAllWindows();
    // The fixed list offers its fifth year; a server's list its newest.
    ComboBox1->setCurrentIndex(isNetworkClient() ? ComboBox1->count() - 1 : 4);
    ComboBox1->setFocus();
}

void Tinit::OKBtnClick()
{
    const QString an = ComboBox1->currentText();
    if (an.isEmpty()) {
        ui::MsgBox::warning(this, {}, noYearsOnServerText());
        return;
    }
    if (!ui::MsgBox::ask(this, ui::MsgIcon::Information, ui::MsgButtons::YesNo, {}, QStringLiteral("Ati selectat anul scolar ") + an + QStringLiteral(".\n\nContinuati?")))
        return;

    model::Tdm& d = *model::dm;
    d.openMiscellaneous();
    if (!d.t_diverse1.active()) d.t_diverse1.open();
    d.t_diverse1.edit();
    d.t_diverse1.fieldByName(QStringLiteral("sesiune")).setAsString(an);
    d.t_diverse1.post();

    // The year's folder is renamed and bound with every database closed.
    d.closeAll();
    const QString dataFolder = os::resolveCaseInsensitive(folder_program, QStringLiteral("data"));
    const QString templateYear = os::resolveCaseInsensitive(dataFolder, QStringLiteral("2000"));
    const QString yearFolder = os::resolveCaseInsensitive(dataFolder, an);
    // Without a template folder (or with the year already there) there is
    // nothing to rename, and nothing to tell.
    if (QFileInfo(templateYear).isDir() && !QFileInfo::exists(yearFolder)) QDir().rename(templateYear, yearFolder);
    if (mod_retea) {
        // On a network the year is a schema of the server, bound when the
        // session binds the year; the server computer renames the template
        // year there as it renames its folder.
        if (calculator_server) renameTemplateYear(networkServer(), an);
    } else {
        d.datele2000.setFolder(yearFolder);
    }

    parola_ok = true;
    setModalResult(ui::ModalResult::Ok);
}

void Tinit::CancelBtnClick() { setModalResult(ui::ModalResult::Cancel); }

}  // namespace vel::shell
