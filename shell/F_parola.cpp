/*
 * Checks a name and password and records the outcome in shared flags: parola_ok for an accepted
 * login, doar_citire for a user who may only look, and administrator_ on the form itself. Showing
 * the form queues the slower reading for after the first display; OKBtnClick then takes the
 * settings record for "admin" or the users' table for another name. A refused login returns early
 * and leaves the window open, while an accepted one also converts a password not yet in stored
 * form.
 */
#include "F_parola.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/parole.h"
#include "shell/sesiune.h"
#include "shell/taste_dialog.h"

namespace vel::shell {

using ui::MsgBox;

const QString Tparola::textParolaIncorecta =
    QStringLiteral("Parolă incorectă!\nVerificaţi dacă nu cumva este apăsată tasta CAPS LOCK.");
const QString Tparola::textUtilizatorNecunoscut = QStringLiteral("Acest nume de utilizator nu este recunoscut.");
const QString Tparola::textDoarVizualizare = QStringLiteral("Aveţi dreptul doar să vizualizaţi baza de date.");

namespace {
const QString kAdmin = QStringLiteral("admin");
}

Tparola::Tparola(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("parola"));
    setCaption(QStringLiteral("Parola"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));

    user = new QLineEdit(kAdmin, this);
    user->setObjectName(QStringLiteral("user"));
    pwd = new QLineEdit(this);
    pwd->setObjectName(QStringLiteral("pwd"));
    pwd->setEchoMode(QLineEdit::Password);
    user->setMinimumWidth(180);

    const ui::OkCancel butoane = ui::okCancelButtons(this);
    OKBtn = butoane.ok;
    CancelBtn = butoane.cancel;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Utilizator"), user);
    form->addRow(QStringLiteral("Parola"), pwd);
    dialogPlacement(this, form, butoane, 10);

    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });
    dialogKeys(this, OKBtn, CancelBtn);
}

void Tparola::FormActivate()
{
    ui::look::applyToAllWindows();
    // The users' table is read once the window is on the screen, while the
    // password is typed (OK opens it where it is still closed).
    QTimer::singleShot(0, this, [this] {
        ui::guarded([this] {
            // The timer fires from the event loop, by which time the window may already have been
            // closed.
            if (!isVisible()) return;
            // The exchange empties dupaAfisare before calling it, so it runs once even if the form
            // is shown again.
            if (auto f = std::exchange(dupaAfisare, {})) f();
            model::Tdm& d = *model::dm;
            // With the settings database still closed the table is left alone; OKBtnClick opens it
            // after openMiscellaneous.
            if (d.diverse.isOpen() && !d.t_user.active()) d.t_user.open();
        });
    });
    pwd->setFocus();
}

void Tparola::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    // The users' table is open only for the login, and the data module may be gone by the time the
    // form closes.
    if (model::dm) model::dm->t_user.close();
}

void Tparola::wrongPassword()
{
    // The user name stays as typed; only the password has to be entered again.
    MsgBox::message(textParolaIncorecta);
    pwd->clear();
    pwd->setFocus();
}

void Tparola::OKBtnClick()
{
    model::Tdm& d = *model::dm;
    const QString nume = user->text();
    const QString parola = pwd->text();
    // Has to come before both branches, since the settings record and the users' table are read
    // next.
    d.openMiscellaneous();

    if (nume == kAdmin) {
        // The administrator's password is the settings record's (on a
        // network client, the server computer's).
        bool corecta = false;
        withAdministratorSettings(d, [&](data::Table& t) {
            const QString stocata = t.fieldByName(QStringLiteral("Pwd")).asString();
            corecta = checkPassword(parola, stocata);
            // Goes on only for a correct password not yet in stored form. The typed text has just
            // been proved right, so it can be written back in that form.
            if (!corecta || isStoredForm(stocata)) return;
            t.edit();
            if (writeStoredForm(t.fieldByName(QStringLiteral("Pwd")), parola)) t.post();
            else t.cancel();  // kept plain until the database update widens the field
        });
        if (!corecta) {
            wrongPassword();
            return;
        }
        administrator_ = true;
    } else {
        // The first row of that exact name; "Admin" or "ADMIN" are users.
        data::Table& u = d.t_user;
        if (!u.active()) u.open();
        bool gasit = false;
        // The loop stops on the matching row and leaves the cursor there; the field reads and the
        // edit below depend on that position.
        for (u.first(); !u.eof(); u.next())
            if (u.fieldByName(QStringLiteral("user")).asString() == nume) {
                gasit = true;
                break;
            }
        if (!gasit) {
            MsgBox::message(textUtilizatorNecunoscut);
            user->setFocus();
            user->clear();
            return;
        }
        const QString stocata = u.fieldByName(QStringLiteral("pwd")).asString();
        if (!checkPassword(parola, stocata)) {
            wrongPassword();
            return;
        }
        // The same conversion as for the administrator, on the user's own row. If the field cannot
        // take the stored form, the edit is dropped and the login still goes on.
        if (!isStoredForm(stocata)) {
            u.edit();
            if (writeStoredForm(u.fieldByName(QStringLiteral("pwd")), parola)) u.post();
            else u.cancel();
        }
        // "readonly" holds "NU" for a user who may only look (the name says
        // the opposite of its content).
        if (u.fieldByName(QStringLiteral("readonly")).asString().trimmed().compare(QLatin1String("NU"),
                                                                                Qt::CaseInsensitive) == 0) {
            // The test ignores case and outer spaces, so " nu " counts as "NU"; other content,
            // empty included, skips this block.
            MsgBox::message(textDoarVizualizare);
            readOnlyMode(d);
            doar_citire = true;
        }
        administrator_ = false;
    }
    // Reached only with an accepted password, as the refusals above have all returned.
    parola_ok = true;
    setModalResult(ui::ModalResult::Ok);
}

void Tparola::CancelBtnClick()
{
    parola_ok = false;
    setModalResult(ui::ModalResult::Cancel);
}

}  // namespace vel::shell
