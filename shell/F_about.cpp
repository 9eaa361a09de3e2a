/*
 * Builds a fixed-size modal box with the program's version, its edition and a line of credits in
 * motion. The constructor lays out the widgets and wires the timer without starting it; showing
 * the box starts the ticks and hiding it stops them. Each activation picks the credits text and
 * widens its label to fit, and each tick then shifts that label one pixel left beneath two opaque
 * covers. The choice of text goes through the shared numar_aleator, which the box also writes
 * back.
 */
#include "F_about.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "shell/main_state.h"

namespace vel::shell {

namespace {
constexpr int kBanda = 65;          // height of the credits strip
constexpr int kStartCredite = 325;  // design position of the credits
constexpr int kReintrare = 324;     // where they come back in at the right
constexpr int kLungimeCredite = 79;
}  // namespace

const QStringList& Tabout::credite()
{
    static const QStringList texts = [] {
        QStringList t = {
            QStringLiteral("Velmora - evidenţa şcolară şi actele de studii        Echipa Velmora"),
            QStringLiteral("Mulţumim secretariatelor care ne-au trimis observaţii şi propuneri"),
        };
        // leftJustified pads with spaces up to 79 characters but does not cut, so a longer text
        // would keep its own length.
        for (QString& s : t) s = s.leftJustified(kLungimeCredite);
        return t;
    }();
    return texts;
}

Tabout::Tabout(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("about"));
    setCaption(QStringLiteral("Despre program"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(384, 305);
    setFont(ui::look::font(QStringLiteral("Segoe UI"), 13));

    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(16, 16, 32, 32);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(ui::icon(ui::Icon::Program).pixmap(32, 32));

    ProductName = new QLabel(QStringLiteral("Velmora ") + versiune_program + sufix_versiune, this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setGeometry(64, 16, 300, 20);
    ProductName->setFont(ui::look::font(QStringLiteral("Segoe UI"), 13, true));

    // This text stands only until formActivate replaces it with the network or single-station
    // wording.
    Label6 = new QLabel(QStringLiteral("Varianta preuniversitară"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setGeometry(64, 38, 300, 18);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::look::font(QStringLiteral("Segoe UI"), 11));
    Label1->setAutoFillBackground(true);
    Label1->setBackgroundRole(QPalette::Button);
    Label1->setGeometry(kStartCredite, kBanda, 231, 16);

    // A cover has the same background role as the credits label and is raised above it, so the
    // text vanishes under it. With covers at 0 to 31 and from 353 on, the credits show between x =
    // 32 and x = 352.
    auto cover = [this](const QString& name, int left, int width) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Button);
        l->setGeometry(left, kBanda, width, 16);
        l->raise();
        return l;
    };
    Label8 = cover(QStringLiteral("Label8"), 0, 32);
    Label7 = cover(QStringLiteral("Label7"), 353, 33);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(152, 262, 80, 27);
    connect(OKButton, &QPushButton::clicked, this, [this] { setModalResult(ui::ModalResult::Ok); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One pixel every 20 ms is about 50 pixels a second; the way from 324 down to 1 and the jump
    // back take 324 ticks, some 6.5 seconds.
    Timer1->setInterval(20);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void Tabout::formShow() { Timer1->start(); }

void Tabout::hideEvent(QHideEvent* e)
{
    Timer1->stop();
    ui::Form::hideEvent(e);
}

void Tabout::formActivate()
{
    ui::look::applyToAllWindows();
    // The main window draws a new number at each of its activations, so each
    // showing of the box picks one of the texts with even odds.
    if (numar_aleator < 500) {
        Label1->setText(credite()[0]);
        // The value written back falls on the other side of the test, so a second activation
        // without a new draw shows the other text: 500 leads to the second one, 400 to the first.
        numar_aleator = 500;
    } else {
        Label1->setText(credite()[1]);
        numar_aleator = 400;
    }
    // The whole line scrolls; the strip shows the part between the covers.
    Label1->resize(qMax(231, Label1->sizeHint().width()), 16);
    Label6->setText(mod_retea ? QStringLiteral("Versiune reţea") : QStringLiteral("Versiune monostaţie"));
}

void Tabout::Timer1Timer()
{
    // Position 1 is the last one shown: from 2 the label still moves to 1, and the next tick sends
    // it back to 324.
    if (Label1->x() < 2) Label1->move(kReintrare, Label1->y());
    else Label1->move(Label1->x() - 1, Label1->y());
}

void Tabout::formClose(ui::CloseAction& action) { action = ui::CloseAction::Free; }

void About1Click()
{
    about = new Tabout;
    about->showModal();
}

}  // namespace vel::shell
