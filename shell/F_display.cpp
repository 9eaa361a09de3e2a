/*
 * Loads the three connection globals into the controls each time the window is shown; on OK it
 * checks the entries, puts them back into the globals and writes them to the file given at
 * construction. The globals are the state shared with the rest of the program, so what was typed
 * but not confirmed is lost at the next showing. Both buttons end by setting the modal result,
 * while a refused OK sets none and leaves the window open for correction.
 */
#include "F_display.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/config_retea.h"
#include "shell/taste_dialog.h"

namespace vel::shell {

Tdisplay::Tdisplay(QString configPath, QWidget* parent) : ui::Form(parent), configPath_(std::move(configPath))
{
    setObjectName(QStringLiteral("display"));
    setCaption(QStringLiteral("Setari Velmora client"));
    setCloseAction(ui::CloseAction::Free);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order counts: FormActivate selects by index, 0 for TCP/IP and 1 for IPX/SPX, while
    // Button2Click compares and stores the texts themselves.
    ComboBox1->addItems({QStringLiteral("TCP/IP"), QStringLiteral("IPX/SPX")});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The file is read back word by word: a name with blanks, a longer one,
    // or one that is no computer's name would not be. A port may follow
    // after ":".
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(serverNamePattern()), Edit1));
    Edit1->setMaxLength(kLungimeNumeServer + kLungimePort);
    CheckBox1 = new QCheckBox(QStringLiteral("Afişează fereastra la următoarea pornire"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto* nota = new QLabel(QStringLiteral("(Puteţi edita ulterior fişierul config.ini din folderul curent al aplicaţiei)"),
                            this);
    nota->setWordWrap(true);

    Button2 = new QPushButton(QStringLiteral("OK"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button1 = new QPushButton(ui::cancelCaption(), this);
    Button1->setObjectName(QStringLiteral("Button1"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Protocol reţea"), ComboBox1);
    form->addRow(QStringLiteral("Nume server"), Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 12);
    v->addLayout(form);
    v->addWidget(CheckBox1);
    v->addWidget(nota);
    v->addStretch(1);
    v->addLayout(buttons);
    resize(380, 200);

    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    dialogKeys(this, Button2, nullptr);
}

void Tdisplay::FormActivate()
{
    ui::look::applyToAllWindows();
    // Only the exact text "TCP/IP" selects the first item. Whatever else is stored selects
    // IPX/SPX, which Button2Click refuses, so the user has to choose TCP/IP before OK goes
    // through.
    ComboBox1->setCurrentIndex(protocol_retea == QLatin1String("TCP/IP") ? 0 : 1);
    Edit1->setText(nume_server.left(kLungimeNumeServer + kLungimePort));
    // Only the exact word "DA" ticks the box; Button2Click writes back either "DA" or "NU".
    CheckBox1->setChecked(afiseaza_conexiune == QLatin1String("DA"));
}

// Both checks stand before the first assignment, so a refused OK leaves the globals and the file
// as they were and puts the focus on the field to correct.
void Tdisplay::Button2Click()
{
    if (Edit1->text().isEmpty()) {
        ui::MsgBox::message(QStringLiteral("Nu ati introdus numele serverului"));
        Edit1->setFocus();
        return;
    }
    if (ComboBox1->currentText() == QLatin1String("IPX/SPX")) {
        ui::MsgBox::warning(this, {}, ipxUnavailableText());
        ComboBox1->setFocus();
        return;
    }
    protocol_retea = ComboBox1->currentText();
    nume_server = Edit1->text();
    afiseaza_conexiune = CheckBox1->isChecked() ? QStringLiteral("DA") : QStringLiteral("NU");
    // The values serve this run whether or not they could be kept for the next.
    if (!writeConfig(configPath_, protocol_retea, nume_server, afiseaza_conexiune))
        ui::MsgBox::warning(this, {}, QStringLiteral("Nu pot scrie fişierul „%1”: setările vor fi cerute din nou la "
                                                     "următoarea pornire.")
                                          .arg(configPath_));
    // Reached after a failed write too, since the globals already hold the accepted values.
    setModalResult(ui::ModalResult::Ok);
}

void Tdisplay::Button1Click() { setModalResult(ui::ModalResult::Cancel); }

}  // namespace vel::shell
