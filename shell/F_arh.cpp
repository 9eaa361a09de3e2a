/*
 * Writes the installation's databases into one zip archive and offers the window that starts it.
 * The window proposes a free path, closes the data module's databases, runs archiveData with a
 * progress callback and connects the same school year again, whether the archiving succeeded or
 * failed. On a network archiveData first exports the server's data to a temporary folder, then
 * archives that folder in place of the local one.
 */
#include "F_arh.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "datamodel/M_dm.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "retea.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

using ui::MsgBox;

// "ora" is quoted so that its letters are not read as format codes. With the year first and
// fixed-width numbers, sorting by name is sorting by time, which the restore window's list relies
// on for its order.
QString archiveName(const QDateTime& t) { return t.toString(QStringLiteral("yyyy_MM_dd 'ora'_HH_mm")) + QStringLiteral(".zip"); }

QString newArchivePath(const QString& folder, const QDateTime& t)
{
    const QString base = folder + QLatin1Char('/') + archiveName(t);
    if (!QFileInfo::exists(base)) return base;
    // Two archives in one minute: the seconds tell them apart, then a number.
    const QString withSeconds = folder + QLatin1Char('/') + t.toString(QStringLiteral("yyyy_MM_dd 'ora'_HH_mm_ss"));
    // With 09_07.zip taken at 9:07:30, the next tries are 09_07_30.zip, 09_07_30_2.zip,
    // 09_07_30_3.zip. The path is only found free, not reserved, which is why Arh looks again
    // before using it.
    QString path = withSeconds + QStringLiteral(".zip");
    for (int n = 2; QFileInfo::exists(path); ++n) path = withSeconds + QStringLiteral("_%1.zip").arg(n);
    return path;
}

// The restore writes to this same log.
QString archiveLog() { return folder_program + QStringLiteral("/arhivare.txt"); }

os::ArchiveResult archiveData(const QString& zipPath, const os::ArchiveProgressFn& progres)
{
    // On a network the data are the server's: they are written out as a data
    // folder first, so that the archive is the one a single station makes.
    QTemporaryDir export_(folder_program + QStringLiteral("/.arhivare-XXXXXX"));
    QString data = dataFolderPath();
    if (model::dm && linkedToServer(*model::dm)) {
        // Checked only here, since a single station does not use the temporary folder. The folder
        // is removed when the function returns or throws, so it outlives the reading by
        // createArchive.
        if (!export_.isValid())
            throw data::DataError(QStringLiteral("Nu pot crea un folder temporar în %1.").arg(folder_program));
        data = export_.path();
        exportServer(networkServer(), data);
    }
    // Must come before the archiving: the mask below admits only the database file itself, and
    // nothing kept in another file beside it would reach the archive.
    closeLogs(data);
    // Creates the missing folders of a path typed by the user; folders that exist are no error.
    QDir().mkpath(QFileInfo(zipPath).absolutePath());
    os::ArchiveOptions o;
    o.masks = {data::Database::fileName()};
    o.progress = progres;
    o.logPath = archiveLog();
    return os::createArchive(zipPath, data, o);
}

// ------------------------------------------------------------------ window

Tarh::Tarh(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("arh"));
    setCaption(QStringLiteral("Arhivarea bazei de date"));
    setCloseAction(ui::CloseAction::Free);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Button1 = new QPushButton(QStringLiteral("Arhivează"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    AbMeter2 = new QProgressBar(this);
    AbMeter2->setObjectName(QStringLiteral("AbMeter2"));
    AbMeter2->setOrientation(Qt::Vertical);
    AbMeter2->setRange(0, 100);
    AbMeter2->setValue(0);

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Numele arhivei"), this), 0, 0);
    g->addWidget(Edit1, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Rezultat"), this), 2, 0);
    g->addWidget(Memo1, 3, 0);
    g->addWidget(Button1, 4, 0, Qt::AlignLeft);
    g->addWidget(AbMeter2, 0, 1, 5, 1);
    resize(444, 264);

    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
}

void Tarh::FormActivate()
{
    // Proposed once, when the window opens: a name the user typed stays.
    propus_ = newArchivePath(archivesFolder(), QDateTime::currentDateTime());
    Edit1->setText(QDir::toNativeSeparators(propus_));
}

void Tarh::Arh()
{
    if (!calculator_server) {
        MsgBox::message(refuzDoarServer);
        return;
    }
    if (mod_retea &&
        !MsgBox::okCancel(this, {},
                          QStringLiteral("Pentru realizarea corectă a acestei operaţii, închideţi aplicaţia client de pe "
                                         "toate staţiile de lucru.\n\nContinuaţi?")))
        return;

    QString path = QDir::fromNativeSeparators(Edit1->text().trimmed());
    // An emptied edit means the proposed path.
    if (path.isEmpty()) path = propus_;
    // The proposed name was taken meanwhile (an archive made a moment ago):
    // a new one, never over the old archive.
    if (path == propus_ && QFileInfo::exists(path)) {
        // propus_ changes along with the path, so that another click in the same window is again
        // recognised as using the proposal. A different path typed by the user is not replaced,
        // even if its file exists.
        path = propus_ = newArchivePath(archivesFolder(), QDateTime::currentDateTime());
        Edit1->setText(QDir::toNativeSeparators(path));
    }
    // Taken before the disconnection, for both reconnections below. archiveData requires the
    // databases closed.
    const QString an = linkedSchoolYear(dm_);
    disconnectData(dm_);
    Memo1->setPlainText(QStringLiteral("Baza de date este în curs de arhivare în fişierul\n") +
                        QDir::toNativeSeparators(path) + QStringLiteral("\n..."));
    AbMeter2->setValue(0);
    try {
        archiveData(path, [this](const os::ArchiveProgress& p) {
            // 50 of 200 gives 25; a total of 0 shows 100 instead of dividing by zero.
            AbMeter2->setValue(p.total > 0 ? int(p.done * 100 / p.total) : 100);
            // Lets the window repaint while the archiving holds the program; user input is left
            // out, so a click cannot start a second archiving inside this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (...) {
        // An error of the reconnection is dropped in favour of the archiving's own, which is
        // thrown on.
        try {
            connectData(dm_, an);
        } catch (const data::DataError&) {
        }
        throw;
    }
    for (const QString& line : {QStringLiteral("\n "), QStringLiteral("Baza de date a fost arhivată cu succes în fişierul"),
                                QDir::toNativeSeparators(path) + QLatin1Char('.'), QStringLiteral("\n "),
                                QStringLiteral("Închideti fereastra.")})
        Memo1->appendPlainText(line);
    // Outside the try: if the year cannot be reopened, the error reaches the caller, but the
    // archive is already made and its path stands in the memo.
    connectData(dm_, an);
}

void ArhivareClick(model::Tdm& dm, QWidget* parent)
{
    auto* w = new Tarh(dm, parent);
    w->showModal();
}

}  // namespace vel::shell
