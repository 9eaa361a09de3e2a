#include "F_dezarhivare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "F_arh.h"
#include "datamodel/M_dm.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "retea.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

using ui::MsgBox;

QStringList listaArhive()
{
    return QDir(folderArhive()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString numeDateVechi()
{
    auto taken = [](const QString& name) {
        return QFileInfo::exists(os::resolveCaseInsensitive(folder_program, name));
    };
    QString name = QStringLiteral("dataold");
    for (int n = 2; taken(name); ++n) name = QStringLiteral("dataold_%1").arg(n);
    return name;
}

RezultatRestaurare restaureazaArhiva(const QString& zipPath, const os::ArchiveProgressFn& progres)
{
    const QString data = folderDate();
    // Beside the data folder, on the same disk: putting it in place is a rename.
    QTemporaryDir stage(folder_program + QStringLiteral("/.restaurare-XXXXXX"));
    if (!stage.isValid())
        throw data::DataError(QStringLiteral("Nu pot crea un folder temporar în %1.").arg(folder_program));
    const QString fresh = stage.path() + QStringLiteral("/Data");
    os::ArchiveOptions o;
    o.masks = {data::Database::fileName()};
    o.progress = progres;
    o.logPath = logArhivare();
    const os::ArchiveResult r = os::extractArchive(zipPath, fresh, o);
    if (r.files == 0)
        throw os::ArchiveError(
            QStringLiteral("Arhiva „%1” nu conţine nicio bază de date. Datele curente au rămas neschimbate.").arg(zipPath));

    RezultatRestaurare result;
    result.fisiere = r.files;
    if (model::dm && legatLaServer(*model::dm)) {
        // On a network the archive's databases replace the server's.
        restaureazaServerul(serverRetea(), fresh);
        return result;
    }
    const QString old = folder_program + QLatin1Char('/') + numeDateVechi();
    const bool hadData = QFileInfo::exists(data);
    if (hadData && !QDir().rename(data, old))
        throw data::DataError(QStringLiteral("Folderul %1 nu poate fi redenumit în %2. Datele curente au rămas neschimbate.")
                                  .arg(data, old));
    if (!QDir().rename(fresh, data)) {
        if (hadData) QDir().rename(old, data);
        throw data::DataError(
            QStringLiteral("Datele din arhivă nu au putut fi puse în folderul %1. Datele curente au rămas neschimbate.").arg(data));
    }
    if (hadData) result.dateVechi = old;
    return result;
}

// ------------------------------------------------------------------ window

Tdezarhivare::Tdezarhivare(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm), an_(anScolarLegat(dm))
{
    setObjectName(QStringLiteral("dezarhivare"));
    setCaption(QStringLiteral("Dezarhivarea bazei de date"));
    setCloseAction(ui::CloseAction::Free);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setShortcut(Qt::Key_Escape);
    Button3 = new QPushButton(QStringLiteral("Şterge arhiva"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    AbMeter1 = new QProgressBar(this);
    AbMeter1->setObjectName(QStringLiteral("AbMeter1"));
    AbMeter2 = new QProgressBar(this);
    AbMeter2->setObjectName(QStringLiteral("AbMeter2"));
    for (QProgressBar* m : {AbMeter1, AbMeter2}) {
        m->setOrientation(Qt::Vertical);
        m->setRange(0, 100);
        m->setValue(0);
    }

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button3);
    auto* h = new QHBoxLayout(this);
    h->addWidget(ListBox1, 1);
    h->addWidget(AbMeter1);
    h->addWidget(AbMeter2);
    h->addLayout(buttons);
    resize(460, 260);

    connect(Button1, &QPushButton::clicked, this, [this] {
        ui::guarded([this] { Button1Click(); });
        setModalResult(ui::ModalResult::Ok);
    });
    connect(Button2, &QPushButton::clicked, this, [this] { setModalResult(ui::ModalResult::Cancel); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
}

QString Tdezarhivare::selected() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void Tdezarhivare::FormActivate()
{
    ListBox1->clear();
    ListBox1->addItems(listaArhive());
    deconecteazaDate(dm_);
}

void Tdezarhivare::Button1Click()
{
    const QString name = selected();
    if (name.isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Nu aţi selectat nicio arhivă!"));
        return;
    }
    if (!MsgBox::yesNo(this, {},
                       QStringLiteral("Această operaţie este ireversibilă.\nDatele curente din baza de date vor fi "
                                      "înlocuite cu cele din arhivă.\n\nContinuaţi?")))
        return;
    deconecteazaDate(dm_);
    try {
        restaureazaArhiva(folderArhive() + QLatin1Char('/') + name, [this](const os::ArchiveProgress& p) {
            AbMeter1->setValue(p.entryTotal > 0 ? int(p.entryDone * 100 / p.entryTotal) : 100);
            AbMeter2->setValue(p.total > 0 ? int(p.done * 100 / p.total) : 100);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        inchidere = true;
    } catch (const data::DataError& e) {
        inchidere = false;
        MsgBox::error(this, {}, QStringLiteral("Eroare la dezarhivare!\n\n") + e.message());
    }
}

void Tdezarhivare::Button3Click()
{
    const QString name = selected();
    if (name.isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Nu aţi selectat nicio arhivă!"));
        return;
    }
    if (!MsgBox::yesNo(this, {}, QStringLiteral("Fişierul ") + name + QStringLiteral(" va fi şters.\n\nContinuaţi?")))
        return;
    const QString path = folderArhive() + QLatin1Char('/') + name;
    if (QFileInfo::exists(path) && QFile::remove(path)) delete ListBox1->currentItem();
}

void Tdezarhivare::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    QDir::setCurrent(folder_program);
    // The window closes whatever the reconnection meets; what fails is shown.
    ui::guarded([this] { reconnect(); });
}

void Tdezarhivare::reconnect()
{
    // The restored data carry their own current year; without it the program
    // stays in the year it was in.
    try {
        conecteazaDate(dm_, an_);
    } catch (const data::DataError&) {
        if (!dm_.diverse.isOpen()) throw;
    }
    const QString sesiune = citesteSesiune(dm_);
    const bool other = !sesiune.isEmpty() && (!dm_.datele2000.isOpen() || sesiune != anScolarLegat(dm_));
    const bool there = legatLaServer(dm_) ? anPeServer(serverRetea(), sesiune)
                                          : QFileInfo::exists(folderAnScolar(sesiune) + QLatin1Char('/') +
                                                              data::Database::fileName());
    if (other && there) {
        conecteazaDate(dm_, sesiune);
        const QString text = QStringLiteral("An şcolar curent (") + anScolarComplet(sesiune) + QLatin1Char(')');
        textStare(1, 1, text);
        textStare(2, 2, text);
    } else if (!dm_.datele2000.isOpen()) {
        conecteazaDate(dm_, an_);  // shows why the year cannot be opened
    }
}

void DezarhivareClick(model::Tdm& dm, QWidget* parent)
{
    if (!calculator_server) {
        MsgBox::message(refuzDoarServer);
        return;
    }
    if (doar_citire) {
        MsgBox::message(refuzDrepturi);
        return;
    }
    if (mod_retea &&
        !MsgBox::okCancel(parent, {},
                          QStringLiteral("Pentru realizarea corectă a acestei operaţii, închideţi aplicaţia client de pe "
                                         "toate staţiile de lucru.\n\nContinuaţi?")))
        return;
    inchidere = false;
    auto* w = new Tdezarhivare(dm, parent);
    w->showModal();
    if (inchidere) MsgBox::warning(parent, {}, QStringLiteral("Baza de date a fost restaurată."));
}

}  // namespace vel::shell
