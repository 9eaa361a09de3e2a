/*
 * Shows a fixed-size notice with a read-only text box and turns the user's answer into two
 * results: the flag instaleaza_la_inchidere, which outlives the window, and the modal result.
 * Buttons and keys share the same two handlers, so both routes leave the same state. Memo1 starts
 * empty here; its text has to come from the code that opens the form.
 */
#include "F_mesaj.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/ui/look.h"
#include "shell/main_state.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"

namespace vel::shell {

Tmesaj::Tmesaj(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("mesaj"));
    setCaption(QStringLiteral("Actualizare Velmora"));
    setCloseAction(ui::CloseAction::Free);
    // Only the close box: the notice is neither minimised nor resized.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Leaves 47 pixels across and 111 down around the 641 by 625 memo for margins and buttons.
    setFixedSize(688, 736);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(641, 625);
    const ui::OkCancel okCancel = ui::okCancelButtons(this);
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // A form is no dialog: Enter and Esc are given to the two buttons here.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] { OKBtnClick(); });
    // Esc goes through the Cancel handler, so the install flag is cleared as well.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { CancelBtnClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Memo1, 0, Qt::AlignHCenter);
    v->addLayout(buttons);
}

void Tmesaj::OKBtnClick()
{
    instaleaza_la_inchidere = true;
    setModalResult(ui::ModalResult::Ok);
}

void Tmesaj::CancelBtnClick()
{
    // Written explicitly, so a true left by an earlier OK does not survive.
    instaleaza_la_inchidere = false;
    setModalResult(ui::ModalResult::Cancel);
}

void Tmesaj::formActivate() { ui::look::applyToAllWindows(); }

}  // namespace vel::shell
