/*
 * Shows a centred caption, a short note and an exit button, and reports its closing through a
 * callback given at construction. The button calls close(), so it ends in formClose like the title
 * bar does.
 */
#include "F_provizoriu.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/application.h"
#include "platform/ui/look.h"

namespace vel::shell {

Tprovizoriu::Tprovizoriu(const QString& caption, std::function<void()> laInchidere, QWidget* parent)
    : ui::Form(parent), laInchidere_(std::move(laInchidere))
{
    setObjectName(QStringLiteral("provizoriu"));
    setCaption(caption);
    setCloseAction(ui::CloseAction::Free);
    auto* titlu = new QLabel(caption, this);
    titlu->setObjectName(QStringLiteral("titlu"));
    // Plain text keeps a caption containing "<" or "&" from being read as markup.
    titlu->setTextFormat(Qt::PlainText);
    titlu->setFont(ui::look::font(QStringLiteral("Arial"), 20, true));
    titlu->setAlignment(Qt::AlignCenter);
    titlu->setWordWrap(true);
    auto* nota = new QLabel(QStringLiteral("Fereastra de lucru nu este încă disponibilă în această versiune a programului."),
                            this);
    nota->setAlignment(Qt::AlignCenter);
    nota->setWordWrap(true);
    auto* iesire = new QPushButton(QStringLiteral("Ieşire"), this);
    iesire->setObjectName(QStringLiteral("Iesire"));
    connect(iesire, &QPushButton::clicked, this, [this] { close(); });
    auto* v = new QVBoxLayout(this);
    // Spare height is split 2 to 3: of 500 spare pixels, 200 go above and 300 below.
    v->addStretch(2);
    v->addWidget(titlu);
    v->addSpacing(12);
    v->addWidget(nota);
    v->addSpacing(18);
    v->addWidget(iesire, 0, Qt::AlignHCenter);
    v->addStretch(3);
}

void Tprovizoriu::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    // The callback may be empty, and calling an empty std::function would throw.
    if (laInchidere_) laInchidere_();
}

}  // namespace vel::shell
