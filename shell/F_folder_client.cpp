/*
 * Builds a folder that can be carried to another computer and started there as a network client,
 * and runs the window that asks where to put it. The menu handler opens the window only on the
 * server computer and after a confirmation. The window keeps the chosen destination and passes it,
 * with the program's own paths, to createClientFolder, which does all the copying. A file that is
 * missing or cannot be copied is left out without a report, so the returned path alone does not
 * tell that the folder is complete.
 */
#include "F_folder_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include "datamodel/templates.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/report/print_module.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/actualizare.h"
#include "shell/config_retea.h"
#include "shell/main_state.h"
#include "shell/setari_server.h"
#include "platform/ui/wait_cursor.h"

namespace vel::shell {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

namespace {

// Added to the chosen destination to give the client folder. The captions and messages of the
// window spell the same name out themselves, so a change here must be made there too.
const QString kClient = QStringLiteral("Velmora_Client");

// QFile::copy does not overwrite, so the old target is removed first and a second run refreshes an
// existing client folder. A missing source returns before the removal, which keeps the copy
// already at the target.
void copyFile(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isFile()) return;
    QFile::remove(to);
    QFile::copy(from, to);
}

// Every file of a folder (none when it is missing), under the same names.
void copyFiles(const QString& from, const QString& to, const QStringList& masks = {})
{
    const QDir src(from);
    if (!src.exists()) return;
    // An empty mask list lets every name through. Hidden files are taken as well, but folders are
    // not, so the copy is one level deep.
    const QStringList names =
        src.entryList(masks, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QString& n : names) copyFile(src.filePath(n), QDir(to).filePath(n));
}

// Gives bare file names, not paths, so that the caller can join each one to both the source and
// the target folder. The break after a match keeps a name that fits two masks from being listed
// twice.
QStringList filesWith(const QString& folder, const QStringList& masks)
{
    QDir d(folder);
    QStringList out;
    // Masks are matched without regard to case, as the names were on Windows.
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        for (const QString& m : masks)
            if (QDir::match(m, fi.fileName())) {
                out << fi.fileName();
                break;
            }
    return out;
}

void writeNetworkIni(const QString& client)
{
    // Truncated on opening, so the file ends up with this single line whatever an earlier run left
    // in it.
    QFile f(QDir(client).filePath(QStringLiteral("retea.ini")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("RETEA=DA\r\n");
}

}  // namespace

// The client's own settings records, at the top of its folder (a network
// client keeps them in its program folder): both tables as the templates
// hold them.
void createLocalSettings(const QString& templateFolder, const QString& client)
{
    // Without a template database nothing is touched: the return comes before the removal below,
    // so settings already in the client folder stay.
    if (!QFileInfo::exists(QDir(templateFolder).filePath(data::Database::fileName()))) return;
    const QString target = QDir(client).filePath(data::Database::fileName());
    // The database and its two side files go together: a write-ahead log left from the old
    // database must not be found beside the new one.
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(target + QString::fromLatin1(suffix));
    // A failure leaves the client with no settings database rather than half of one. Both Database
    // objects are destroyed as the exception leaves the block, before the handler removes the
    // file.
    try {
        data::Database sablon(QStringLiteral("sablon_diverse"));
        sablon.setFolder(templateFolder);
        sablon.setReadOnly(true);
        sablon.open();
        data::Database local(QStringLiteral("diverse_local"));
        local.setFolder(client);
        local.open(true);
        // Both tables are made in one transaction, because the client needs the pair.
        local.transaction([&] {
            for (const char* t : {"Diverse", "diversebis"})
                local.createTableFrom(sablon, QString::fromLatin1(t), QString::fromLatin1(t));
        });
        local.close();
        sablon.close();
    } catch (const data::DataError&) {
        // Left out, as any file that cannot be made.
        QFile::remove(target);
    }
}

// Fills an existing client folder again instead of refusing it: files of the same name are
// replaced, and others found there stay. The result is the path of the client folder itself, not
// of the destination that holds it.
QString createClientFolder(const ClientFolderSources& surse, const QString& destinatie)
{
    const QString& program = surse.programFolder;
    const QString client = os::resolveCaseInsensitive(destinatie, kClient);
    QDir().mkpath(client);
    QDir().mkpath(os::resolveCaseInsensitive(client, QStringLiteral("Arhive")));

    // The template databases, and the catalogue's signature beside them, so
    // that the client does not generate them again.
    const model::DbKind kinds[] = {model::DbKind::SchoolYear, model::DbKind::Reference, model::DbKind::Register,
                                   model::DbKind::Portfolio};
    const QString rezerva = os::resolveCaseInsensitive(client, QStringLiteral("rezerva"));
    QDir().mkpath(rezerva);
    for (model::DbKind k : kinds) {
        // Source and target take their name from the same templateFolder call, so the client has
        // the layout in which the program looks for its templates.
        const QString to = os::resolveCaseInsensitive(client, model::templateFolder(k));
        // QFile::copy makes no folders, so the target must exist before the files are copied.
        QDir().mkpath(to);
        copyFiles(os::resolveCaseInsensitive(program, model::templateFolder(k)), to);
    }
    // Takes only the files lying directly in "rezerva", since copyFiles does not go down into
    // folders.
    copyFiles(os::resolveCaseInsensitive(program, QStringLiteral("rezerva")), rezerva);

    // The mask needs the "20" right after the name and ignores case: "velmora2024.txt" would be
    // taken, "Velmora.png" would not.
    for (const QString& n : filesWith(program, {QStringLiteral("Velmora20*")}))
        copyFile(QDir(program).filePath(n), QDir(client).filePath(n));

    // An empty path means there is nothing to copy. The executable keeps its own file name, while
    // the print module below is stored under the name printModuleName gives, whatever its source
    // file is called.
    if (!surse.executabil.isEmpty())
        copyFile(surse.executabil, QDir(client).filePath(QFileInfo(surse.executabil).fileName()));
    // The program opens its print module beside itself: without it a client
    // cannot print.
    if (!surse.modulTiparire.isEmpty())
        copyFile(surse.modulTiparire, QDir(client).filePath(report::printModuleName()));
    // The folder is a network client from its first start: without this
    // file it would start as a single station and make a "Data" folder of
    // its own, which would later make it pass for the server computer.
    writeNetworkIni(client);
    // The picture is drawn from the program's icon, not copied, so it does not depend on a file in
    // the program folder. The old one is removed first, so a failed save leaves no outdated
    // picture behind.
    const QString icon = QDir(client).filePath(QStringLiteral("Velmora.png"));
    QFile::remove(icon);
    ui::icon(ui::Icon::Program).pixmap(256, 256).save(icon, "PNG");
    // The connection files, and where the updates come from. The password
    // file that "server.ini" names stays where it is: each computer gets its
    // own from whoever installs it.
    for (const QString& n : {QStringLiteral("config.ini"), fisierSetariServer, updatesSettingFile()})
        copyFile(os::resolveCaseInsensitive(program, n), QDir(client).filePath(n));

    // The settings come from the program's template folder, not from the data in use on this
    // computer, so the client starts with the template's values.
    createLocalSettings(os::resolveCaseInsensitive(program, model::templateFolder(model::DbKind::Reference)), client);

    // A client prints every document: every report template goes with it.
    for (const QString& n : filesWith(program, {QStringLiteral("*.fr3")}))
        copyFile(QDir(program).filePath(n), QDir(client).filePath(n));
    return client;
}

// --- The window -------------------------------------------------------------

Tfolder_client::Tfolder_client(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("folder_client"));
    setCaption(QStringLiteral("Creare folder client"));
    setCloseAction(ui::CloseAction::Free);
    // The running program and its print module are the sources that Button2Click hands to
    // createClientFolder.
    executabil = QCoreApplication::applicationFilePath();
    modulTiparire = report::printModuleFile();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setPlainText(QStringLiteral(
        "1) Programul Velmora este instalat pe calculatorul server, în varianta de reţea (server).\n"
        "2) Cu butonul „Alegeţi destinaţia pentru crearea folderului \"Velmora_Client\"” alegeţi locul în care va fi "
        "creat noul folder.\n"
        "3) Cu butonul „Creaţi folderul \"Velmora_Client\" în locaţia selectată” se creează folderul "
        "\"Velmora_Client\" în locul ales şi se copiază în el toate fişierele de care are nevoie calculatorul client.\n"
        "4) Copiaţi folderul \"Velmora_Client\" pe calculatorul client, ca folder al programului: "
        "~/.local/share/Velmora în contul utilizatorului care lucrează cu programul. Fişierul cu parola serverului "
        "de baze de date (cel numit în server.ini) nu se copiază: puneţi-l pe calculatorul client, citibil doar de "
        "acel utilizator, alături de certificatul autorităţii care a semnat certificatul serverului, dacă "
        "server.ini îl numeşte (CERTIFICAT_CA).\n"
        "5) Pe calculatorul client instalaţi programul ca administrator (root), din pachetul Debian făcut de "
        "cpack (vezi secţiunea de instalare din README): apt install ./velmora_….deb; odată cu el se instalează "
        "şi pachetele de sistem de care are nevoie. Completaţi pe fiecare calculator client datele şcolii "
        "(„Şcoala noastră”) şi calibrarea imprimantei: ele sunt setările proprii ale clientului.\n"
        "6) Pentru a lucra pe calculatorul client, porniţi mai întâi serverul de baze de date pe calculatorul server, "
        "apoi programul pe calculatorul client."));

    Button1 = new QPushButton(QStringLiteral("Alegeţi destinaţia pentru crearea folderului \"Velmora_Client\""), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Label1 = new QLabel(QStringLiteral("Folderul \"Velmora_Client\" va fi creat în locaţia:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    folder = new QTextEdit(this);
    folder->setObjectName(QStringLiteral("folder"));
    folder->setReadOnly(true);
    folder->setFixedHeight(48);
    QFont bold = folder->font();
    bold.setBold(true);
    folder->setFont(bold);
    Button2 = new QPushButton(QStringLiteral("Creaţi folderul \"Velmora_Client\" în locaţia selectată"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });

    auto* v = new QVBoxLayout(this);
    v->addWidget(RichEdit1, 1);
    v->addWidget(Button1);
    v->addWidget(Label1);
    v->addWidget(folder);
    v->addWidget(Button2);
    resize(640, 460);
    centreOnScreen();

    // The return from the window's own dialogs and boxes is no new
    // activation: it must not undo the destination just chosen.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        // A focused window of this program other than this one sets the flag if it is modal and
        // clears it if it is not. A null window, when the focus leaves the program, and the return
        // to this window change nothing, so the flag is still there when formActivate reads it.
        if (w && w != windowHandle()) dupaDialog_ = w->modality() != Qt::NonModal;
    });
}

void Tfolder_client::showDestination()
{
    folder->setPlainText(destinatie_);
    // In a QTextEdit the alignment belongs to the paragraph, so it is set after the text has been
    // replaced.
    folder->setAlignment(Qt::AlignCenter);
}

// The flag serves for one activation only: the return from a dialog clears it and keeps the
// destination. An activation with the flag clear puts the destination back to the program folder,
// even if another had been chosen before.
void Tfolder_client::formActivate()
{
    if (dupaDialog_) {
        dupaDialog_ = false;
        return;
    }
    destinatie_ = folder_program;
    showDestination();
    ui::look::applyToAllWindows();
}

void Tfolder_client::Button1Click()
{
    const QString ales = ui::chooseFolder(this, Button1->text(), destinatie_);
    // An empty answer means that no folder was chosen, and the former destination stays.
    if (ales.isEmpty()) return;
    // The chosen path may name a folder that does not exist yet. It becomes the destination only
    // once the folder is there, so a "no" or a failed creation also keeps the former one.
    if (!QFileInfo(ales).isDir()) {
        if (!MsgBox::yesNo(this, {}, QStringLiteral("Folderul %1 nu există. Doriţi să fie creat?").arg(ales))) return;
        if (!QDir().mkpath(ales)) {
            MsgBox::warning(this, {}, QStringLiteral("Folderul %1 nu poate fi creat.").arg(ales));
            return;
        }
    }
    destinatie_ = ales;
    showDestination();
}

void Tfolder_client::Button2Click()
{
    // Every client takes this computer's "config.ini" as it stands: a name
    // that means "this computer" would send each of them to itself.
    const ConnectionConfig config = readConfig(os::resolveCaseInsensitive(folder_program, QStringLiteral("config.ini")));
    // The check runs before anything is created. A configuration that is not valid gives no name
    // to judge, so it does not stop the work, and the file is copied as it is.
    if (config.valid && localServerName(config.server)) {
        MsgBox::warning(this, {},
                        QStringLiteral("Fişierul config.ini al acestui calculator numeşte serverul „%1”, adică "
                                       "acest calculator: fiecare calculator client care l-ar primi s-ar căuta pe "
                                       "el însuşi şi nu ar ajunge la server. Folderul client nu a fost creat.\n"
                                       "Scrieţi în fereastra de conectare „Setari Velmora client” (sau în "
                                       "config.ini) numele sau adresa calculatorului server în reţea, aşa cum îl "
                                       "ajung clienţii, apoi creaţi din nou folderul.")
                            .arg(config.server));
        return;
    }
    {
        // The inner block ends the wait cursor before the message box below opens.
        ui::WaitCursor busy;
        createClientFolder({folder_program, executabil, modulTiparire}, destinatie_);
    }
    // The text names the chosen place, not the new folder: for "/media/stick" the files are in
    // "/media/stick/Velmora_Client".
    MsgBox::information(this, {},
                        QStringLiteral("A fost creat folderul \"Velmora_Client\", în locaţia ") + destinatie_ +
                            QStringLiteral(".\nContinuaţi cu punctul 4)."));
}

// The menu handler makes the window without a parent, so no owner would delete it; closing it has
// to free it.
void Tfolder_client::formClose(ui::CloseAction& action) { action = ui::CloseAction::Free; }

void Creeazfoldercompletpentruclient1Click(QWidget* owner)
{
    // Checked before the question, so that a client computer is refused without being asked to
    // confirm anything.
    if (!calculator_server) {
        MsgBox::warning(owner, {}, QStringLiteral("Această operaţie este permisă doar pe calculatorul Server."));
        return;
    }
    if (!MsgBox::ask(owner, MsgIcon::Warning, MsgButtons::YesNo, {},
                       QStringLiteral("Se va crea un folder care conţine toate fişierele de care este nevoie pentru "
                                      "aplicaţia Client.\n (Dacă aveţi versiunea de reţea a aplicaţiei Velmora.)\n\n "
                                      "Continuaţi?")))
        return;
    // The window is not modal: the handler returns at once, and the folder is made only when the
    // user presses the second button.
    folder_client = new Tfolder_client;
    folder_client->show();
}

}  // namespace vel::shell
