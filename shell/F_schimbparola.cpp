/*
 * Replaces the administrator's password in the settings record after checking the old one. Leaving
 * Edit1 for another control runs Edit1Exit, which enables the two buttons on a match and otherwise
 * empties the field and takes the focus back. OKBtnClick checks the old password again, then the
 * new one and its confirmation, and writes it. The form closes itself only after a successful
 * write or on Cancel.
 */
#include "F_schimbparola.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/parole.h"
#include "shell/sesiune.h"
#include "shell/taste_dialog.h"

namespace vel::shell {

using ui::MsgBox;

Tschimbparola::Tschimbparola(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("schimbparola"));
    setCaption(QStringLiteral("Schimbare parola"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMinimumWidth(180);
        return e;
    };
    Edit1 = edit("Edit1");
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    // A filter is used because the focus event carries the reason for the change, which
    // eventFilter needs.
    Edit1->installEventFilter(this);

    const ui::OkCancel butoane = ui::okCancelButtons(this);
    OKBtn = butoane.ok;
    CancelBtn = butoane.cancel;
    // Both stay disabled until Edit1Exit has accepted the old password.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Parola veche"), Edit1);
    form->addRow(QStringLiteral("Parola noua"), Edit2);
    form->addRow(QStringLiteral("Confirmare parola"), Edit3);
    dialogPlacement(this, form, butoane, 10);

    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });
    // Enter in the old password moves on to the next field, which checks it;
    // anywhere else it is OK, once the old password was accepted.
    dialogKeys(
        this,
        [this] {
            // Moving the focus raises the FocusOut event that starts the check, so Enter and Tab
            // follow the same path.
            if (Edit1->hasFocus()) focusNextChild();
            else if (OKBtn->isEnabled()) OKBtn->click();
        },
        CancelBtn);
}

void Tschimbparola::FormActivate()
{
    ui::look::applyToAllWindows();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

bool Tschimbparola::eventFilter(QObject* o, QEvent* e)
{
    // Leaving the old password for another control of this window checks it;
    // a message box or another window taking the focus does not.
    if (o == Edit1 && e->type() == QEvent::FocusOut && !verificand_) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            ui::guarded([this] { Edit1Exit(); });
    }
    // The event is passed on, so the line edit still handles its own loss of focus.
    return ui::Form::eventFilter(o, e);
}

bool Tschimbparola::oldPasswordCorrect()
{
    // Starts as false, so the password counts as wrong unless the comparison has run and matched.
    bool corecta = false;
    withAdministratorSettings(*model::dm, [&](data::Table& t) {
        corecta = checkPassword(Edit1->text(), t.fieldByName(QStringLiteral("Pwd")).asString());
    });
    return corecta;
}

void Tschimbparola::Edit1Exit()
{
    // Edit1Exit moves the focus and opens a message box, which could raise FocusOut on Edit1
    // again; the flag keeps the check from starting inside itself. The guard object resets it on
    // return and on an exception.
    verificand_ = true;
    struct DoneGuard {
        bool& f;
        ~DoneGuard() { f = false; }
    } gata{verificand_};
    if (oldPasswordCorrect()) {
        Edit2->setFocus();
        OKBtn->setEnabled(true);
        CancelBtn->setEnabled(true);
        return;
    }
    // Until the old password is right the window can only be closed from its
    // title bar.
    OKBtn->setEnabled(false);
    CancelBtn->setEnabled(false);
    MsgBox::information(this, {}, QStringLiteral("Nu ati introdus parola corecta."));
    Edit1->clear();
    Edit1->setFocus();
}

void Tschimbparola::OKBtnClick()
{
    // The old password is checked again: it may have been changed after it
    // was accepted.
    if (!oldPasswordCorrect()) {
        // Repeats the check, and on a mismatch shows the message and disables the buttons again.
        Edit1Exit();
        return;
    }
    if (Edit2->text().isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Parola noua trebuie sa cuprinda cel putin un caracter."));
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    if (Edit2->text() != Edit3->text()) {
        MsgBox::information(this, {}, QStringLiteral("Parola nu este confirmata corect."));
        // Either field may hold the typing error, so both are emptied.
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
    bool scrisa = false;
    withAdministratorSettings(*model::dm, [&](data::Table& s) {
        s.edit();
        try {
            // A false return means that the field cannot hold the stored form. The edit is dropped
            // and scrisa stays false, so the message follows once the settings record is done
            // with.
            if (!writeStoredForm(s.fieldByName(QStringLiteral("Pwd")), Edit2->text())) {
                s.cancel();
                return;
            }
            s.post();
            scrisa = true;
        } catch (...) {
            // The error may come before or after the record has left edit mode, so that is tested
            // before cancelling.
            if (s.editing()) s.cancel();
            throw;
        }
    });
    if (!scrisa) {
        MsgBox::information(this, {}, fieldTooShortText(QStringLiteral("Pwd")));
        return;
    }
    close();
}

void Tschimbparola::CancelBtnClick() { close(); }

}  // namespace vel::shell
