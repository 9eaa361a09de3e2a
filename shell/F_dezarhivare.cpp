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

#include "F_act.h"
#include "F_arh.h"
#include "datamodel/M_dm.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "recuperare.h"
#include "retea.h"
#include "sesiune.h"
#include "verificare_arhiva.h"
#include "platform/data/stmt.h"
#include "platform/os/crash_point.h"
#include <QDirIterator>
#include <cstdio>
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

QStringList archiveList()
{
    QStringList out;
    // An archive still being written (or left by a stopped archiving) is not one.
    for (const QString& name : QDir(archivesFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!isPartialArchive(name)) out << name;
    return out;
}

QString oldDataName() { return shell::oldDataName(folder_program); }

namespace {

QString refuz(const QString& zipPath, const QString& why)
{
    return QStringLiteral("Arhiva „%1” nu conţine o instalare Velmora întreagă: %2. Datele curente au rămas neschimbate.")
        .arg(zipPath, why);
}

enum class Loc { None, Reference, Register, Portfolio, Year };

// Which database of an installation a folder of the data folder holds.
Loc locul(const QString& folder)
{
    if (folder.compare(QLatin1String("diverse"), Qt::CaseInsensitive) == 0) return Loc::Reference;
    if (folder.compare(QLatin1String("Matricol"), Qt::CaseInsensitive) == 0) return Loc::Register;
    if (folder.compare(QLatin1String("Portofoliu"), Qt::CaseInsensitive) == 0) return Loc::Portfolio;
    if (EsteFolderAnScolar(folder)) return Loc::Year;
    return Loc::None;
}

// The databases of an installation's data folder, each "<folder>/velmora.db";
// a database anywhere else, or a missing one, refuses the whole archive.
struct WindowPlacement {
    QStringList years;
    QString reference, register_, portfolio;  // folders as spelled in the archive
};

WindowPlacement placementOf(const QString& zipPath, const QStringList& databases)
{
    WindowPlacement a;
    for (const QString& path : databases) {
        const QStringList parts = path.split(QLatin1Char('/'));
        const Loc loc = parts.size() == 2 ? locul(parts.first()) : Loc::None;
        switch (loc) {
        case Loc::None: throw os::ArchiveError(refuz(zipPath, QStringLiteral("baza de date %1 nu are locul ei într-o instalare").arg(path)));
        case Loc::Reference: a.reference = parts.first(); break;
        case Loc::Register: a.register_ = parts.first(); break;
        case Loc::Portfolio: a.portfolio = parts.first(); break;
        case Loc::Year: a.years << parts.first(); break;
        }
    }
    if (a.reference.isEmpty()) throw os::ArchiveError(refuz(zipPath, QStringLiteral("lipseşte baza de date „diverse”")));
    if (a.years.isEmpty()) throw os::ArchiveError(refuz(zipPath, QStringLiteral("lipseşte baza de date a unui an şcolar")));
    if (a.register_.isEmpty()) throw os::ArchiveError(refuz(zipPath, QStringLiteral("lipseşte registrul matricol")));
    if (a.portfolio.isEmpty()) throw os::ArchiveError(refuz(zipPath, QStringLiteral("lipseşte portofoliul")));
    return a;
}

// What the settings of an archive say: its current year and the version
// that wrote its data.
struct Setari {
    QString sesiune, versiune;
};

// Opens one extracted database and has SQLite check every page of it, then
// its tables against the program's catalogue. Returns the settings fields
// "Sesiune" and "Versiune" when asked.
Setari checkDatabase(const QString& zipPath, const QString& folder, model::DbKind kind, bool setari = false)
{
    const QString rel = QFileInfo(folder).fileName() + QLatin1Char('/') + data::Database::fileName();
    {
        QFile f(folder + QLatin1Char('/') + data::Database::fileName());
        static const QByteArray header("SQLite format 3", 16);
        if (!f.open(QIODevice::ReadOnly) || f.read(16) != header)
            throw os::ArchiveError(refuz(zipPath, QStringLiteral("%1 nu este o bază de date").arg(rel)));
    }
    Setari an;
    data::Database db(QStringLiteral("verificare"));
    db.setFolder(folder);
    try {
        db.open();
        QStringList result;
        {
            data::Stmt s(db.handle(), QStringLiteral("PRAGMA integrity_check"));
            while (s.step()) result << s.value(0).toString();
        }
        if (result != QStringList{QStringLiteral("ok")})
            throw os::ArchiveError(refuz(zipPath, QStringLiteral("baza de date %1 este deteriorată").arg(rel)));
        try {
            checkDatabaseAgainstCatalogue(db, kind);
        } catch (const data::DataError& e) {
            throw os::ArchiveError(refuz(zipPath, QStringLiteral("în %1 %2").arg(rel, e.message())));
        }
        if (setari) {
            data::Table t(QStringLiteral("sesiune"), &db);
            t.setTableName(QStringLiteral("diverse"));
            t.open();
            t.first();
            if (!t.isEmpty()) {
                an.sesiune = t.fieldByName(QStringLiteral("sesiune")).asString();
                if (data::Field* v = t.findField(QStringLiteral("versiune"))) an.versiune = v->asString();
            }
            t.close();
        }
        db.close();
    } catch (const os::ArchiveError&) {
        throw;
    } catch (const data::DataError& e) {
        throw os::ArchiveError(refuz(zipPath, QStringLiteral("baza de date %1 nu poate fi deschisă (%2)").arg(rel, e.message())));
    }
    return an;
}

// The extracted data must be an installation's, every database sound, and
// its current school year one of its years: the year names a folder.
// Returns the version that wrote them.
QString checkInstallation(const QString& zipPath, const QString& fresh)
{
    QStringList databases;
    QDirIterator it(fresh, {data::Database::fileName()}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) databases << QDir(fresh).relativeFilePath(it.next());
    databases.sort();
    const WindowPlacement a = placementOf(zipPath, databases);
    const Setari setari = checkDatabase(zipPath, fresh + QLatin1Char('/') + a.reference, model::DbKind::Reference, true);
    // Taken as stored: the session binds it as it stands.
    const QString& sesiune = setari.sesiune;
    for (const QString& y : a.years) checkDatabase(zipPath, fresh + QLatin1Char('/') + y, model::DbKind::SchoolYear);
    checkDatabase(zipPath, fresh + QLatin1Char('/') + a.register_, model::DbKind::Register);
    checkDatabase(zipPath, fresh + QLatin1Char('/') + a.portfolio, model::DbKind::Portfolio);
    // The program starts in the year "Sesiune" names: without one it would
    // open no year at all.
    if (sesiune.isEmpty())
        throw os::ArchiveError(refuz(zipPath, QStringLiteral("nu are un an şcolar curent („Sesiune”)")));
    if (!validSchoolYear(sesiune) || !a.years.contains(sesiune))
        throw os::ArchiveError(
            refuz(zipPath, QStringLiteral("anul şcolar curent „%1” nu este un an şcolar al arhivei").arg(sesiune)));
    return setari.versiune;
}

void renameTo(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw data::DataError(QStringLiteral("Folderul %1 nu poate fi redenumit în %2.").arg(from, to));
}

}  // namespace

RestoreResult restoreArchive(const QString& zipPath, const os::ArchiveProgressFn& progres)
{
    if (doar_citire) throw data::DataError(refuzDrepturi);
    const QString data = dataFolderPath();
    // Beside the data folder, on the same disk: putting it in place is a rename.
    QTemporaryDir stage(folder_program + QStringLiteral("/.restaurare-XXXXXX"));
    if (!stage.isValid())
        throw data::DataError(QStringLiteral("Nu pot crea un folder temporar în %1.").arg(folder_program));
    const QString fresh = stage.path() + QStringLiteral("/Data");
    {
        // Where each database must stand is known from the names alone:
        // nothing is extracted from an archive that is no installation's.
        QStringList names;
        for (const os::ArchiveEntry& e : os::listArchive(zipPath)) {
            const QString path = os::safeEntryPath(e.name);  // unsafe ones are refused by the extraction
            if (!e.isFolder && QFileInfo(path).fileName().compare(data::Database::fileName(), Qt::CaseInsensitive) == 0)
                names << path;
        }
        names.removeAll(QString());
        if (!names.isEmpty()) placementOf(zipPath, names);
    }
    os::ArchiveOptions o;
    o.masks = {data::Database::fileName()};
    o.progress = progres;
    o.logPath = archiveLog();
    const os::ArchiveResult r = os::extractArchive(zipPath, fresh, o);
    if (r.files == 0)
        throw os::ArchiveError(
            QStringLiteral("Arhiva „%1” nu conţine nicio bază de date. Datele curente au rămas neschimbate.").arg(zipPath));
    const QString versiune = checkInstallation(zipPath, fresh);
    // Data of another version are brought to this one's structure before they
    // take the live data's place, as the start's update would bring them: a
    // failure leaves the live data as they were.
    if (versiune.compare(versiune_program, Qt::CaseInsensitive) != 0) {
        try {
            updateDataFolder(fresh, versiune);
        } catch (const data::DataError& e) {
            throw os::ArchiveError(refuz(
                zipPath, QStringLiteral("datele ei nu au putut fi aduse la versiunea %1 a programului (%2)").arg(versiune_program, e.message())));
        }
    }

    RestoreResult result;
    result.fisiere = r.files;
    if (model::dm && linkedToServer(*model::dm)) {
        // On a network the archive's databases replace the server's.
        restoreServer(networkServer(), fresh);
        return result;
    }
    // Checked and complete: from here a stop is finished at the next start.
    {
        QFile mark(fresh + QLatin1Char('/') + kMarcajRestaurare);
        if (!mark.open(QIODevice::WriteOnly) || mark.write(QFile::encodeName(zipPath)) < 0 || !mark.flush())
            throw data::DataError(QStringLiteral("Nu pot scrie în folderul %1.").arg(fresh));
    }
    // What the swap leaves behind, a stop included, is for the start-up to
    // sort out: the staged folder is no longer removed on its own.
    stage.setAutoRemove(false);
    try {
        os::crashPoint("restaurare.inainte-de-schimb");
        const QString old = folder_program + QLatin1Char('/') + oldDataName();
        const bool hadData = QFileInfo::exists(data);
        if (!hadData) {
            renameTo(fresh, data);
        } else if (swapThem(fresh, data)) {
            // One step: the data folder holds the old data or the new, never neither.
            os::crashPoint("restaurare.dupa-schimb");
            renameTo(fresh, old);
            result.dateVechi = old;
        } else {
            // A file system that cannot exchange: two renames, and the start-up
            // puts the checked data in place if a stop comes between them.
            renameTo(data, old);
            os::crashPoint("restaurare.intre-redenumiri");
            if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(data).constData()) != 0) {
                std::rename(QFile::encodeName(old).constData(), QFile::encodeName(data).constData());
                throw data::DataError(
                    QStringLiteral("Datele din arhivă nu au putut fi puse în folderul %1. Datele curente au rămas neschimbate.")
                        .arg(data));
            }
            result.dateVechi = old;
        }
    } catch (...) {
        if (!QFileInfo::exists(data + QLatin1Char('/') + kMarcajRestaurare)) QDir(stage.path()).removeRecursively();
        throw;
    }
    os::crashPoint("restaurare.inainte-de-curatare");
    QFile::remove(data + QLatin1Char('/') + kMarcajRestaurare);
    QDir(stage.path()).removeRecursively();
    return result;
}

// ------------------------------------------------------------------ window

Tdezarhivare::Tdezarhivare(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm), an_(linkedSchoolYear(dm))
{
    setObjectName(QStringLiteral("dezarhivare"));
    setCaption(QStringLiteral("Dezarhivarea bazei de date"));
    setCloseAction(ui::CloseAction::Free);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(ui::cancelCaption(), this);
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
    ListBox1->addItems(archiveList());
    disconnectData(dm_);
}

void Tdezarhivare::Button1Click()
{
    const QString name = selected();
    if (name.isEmpty()) {
        MsgBox::information(this, {}, QStringLiteral("Nu aţi selectat nicio arhivă!"));
        return;
    }
    if (!MsgBox::ask(this, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Această operaţie este ireversibilă.\nDatele curente din baza de date vor fi "
                                      "înlocuite cu cele din arhivă.\n\nContinuaţi?")))
        return;
    disconnectData(dm_);
    try {
        restoreArchive(archivesFolder() + QLatin1Char('/') + name, [this](const os::ArchiveProgress& p) {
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
    if (!MsgBox::ask(this, MsgIcon::Warning, MsgButtons::YesNo, {}, QStringLiteral("Fişierul ") + name + QStringLiteral(" va fi şters.\n\nContinuaţi?")))
        return;
    const QString path = archivesFolder() + QLatin1Char('/') + name;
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
        connectData(dm_, an_);
    } catch (const data::DataError&) {
        if (!dm_.diverse.isOpen()) throw;
    }
    QString sesiune = readSession(dm_);
    if (!validSchoolYear(sesiune)) sesiune.clear();  // it names a folder: nothing else may reach the path
    const bool other = !sesiune.isEmpty() && (!dm_.datele2000.isOpen() || sesiune != linkedSchoolYear(dm_));
    const bool there = linkedToServer(dm_) ? yearOnServer(networkServer(), sesiune)
                                          : QFileInfo::exists(schoolYearFolder(sesiune) + QLatin1Char('/') +
                                                              data::Database::fileName());
    if (other && there) {
        connectData(dm_, sesiune);
        const QString text = QStringLiteral("An şcolar curent (") + completeSchoolYear(sesiune) + QLatin1Char(')');
        stateText(1, 1, text);
        stateText(2, 2, text);
    } else if (!dm_.datele2000.isOpen()) {
        connectData(dm_, an_);  // shows why the year cannot be opened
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
