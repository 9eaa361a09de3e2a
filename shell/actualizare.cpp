/*
 * Asks the update server for its version, offers a newer one to the user and downloads the
 * installer after consent. checkUpdates drives the steps: descarca_versiune fetches the version
 * file, verifica_versiune compares it and fills the news window, and descarca_fisier fetches the
 * kit and compares it with the published SHA-256 before the main window is closed. startKit is a
 * separate step that hashes the kit again and launches it only if the sum still equals the one
 * kept in sumaAcceptata. Folder, download options and launcher come from updateEnvironment(),
 * where they can be replaced.
 */
#include "actualizare.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <stdexcept>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "shell/F_asteapta.h"
#include "shell/F_main.h"
#include "shell/F_mesaj.h"

namespace vel::shell {

using ui::MsgBox;

namespace {

// The versiuneNOUA names are those on the server, the versiuneSite names the local copies, which
// readAndRemove deletes as it reads them.
const QString kVersiuneServer = QStringLiteral("versiuneNOUA.txt");
const QString kSumeServer = QStringLiteral("versiuneNOUA.sha256");
const QString kVersiuneLocala = QStringLiteral("versiuneSite.txt");
const QString kSumeLocale = QStringLiteral("versiuneSite.sha256");
// The version file and the checksum list are small; a larger answer is no
// version file.
constexpr qint64 kMaxFisierMic = 1 << 20;
constexpr int kLungimeVersiune = 9;
constexpr int kLungimeLinie = 999;

const QRegularExpression& versionForm()
{
    // Anchored over the whole text: "7.12b" gives 7, 12 and b, "7.12" gives an empty letter, and
    // "7.12bc" does not match.
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+)\\.([0-9]+)([A-Za-z]?)")));
    return re;
}

// The checksum of the kit that passed descarca_fisier; empty means that no kit may be started. It
// is cleared before each attempt, so a failed download cannot leave the sum of an earlier kit in
// force.
QByteArray sumaAcceptata;

QString programFolder() { return updateEnvironment().folder ? updateEnvironment().folder() : QDir::currentPath(); }

QString adresa(const QString& fisier)
{
    QString base = updatesAddress(programFolder());
    // The address in the setting may be written with or without its closing slash.
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    return base + fisier;
}

os::DownloadResult downloadFile(const QString& fisierServer, const QString& tinta, qint64 maxBytes)
{
    os::DownloadOptions o = updateEnvironment().descarcare;
    // A limit of 0 keeps the one in the download options, as for the kit; the small files pass
    // kMaxFisierMic, 1 << 20 = 1048576 bytes.
    if (maxBytes > 0) o.maxBytes = maxBytes;
    return os::downloadToFile(adresa(fisierServer), QDir(programFolder()).filePath(tinta), o);
}

// The text of a downloaded file: UTF-8, or the Romanian Windows code page in
// which older version files were written.
QString text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bytes);
    // Romanian letters in windows-1250 are single bytes above 127, which seldom form valid UTF-8,
    // so a decoding error is the sign of the older files.
    if (!utf8.hasError()) return s;
    QStringDecoder cp1250("windows-1250");
    // Qt may be built without this code page; the decoder is then invalid and Latin-1, which
    // accepts any byte, gives the text.
    if (cp1250.isValid()) {
        s = cp1250(bytes);
        if (!cp1250.hasError()) return s;
    }
    return QString::fromLatin1(bytes);
}

// A file that cannot be opened gives the same empty array as an empty one, and both callers treat
// that as missing content. The file is removed either way, so that a stale copy is not read at the
// next check.
QByteArray readAndRemove(const QString& path)
{
    QByteArray bytes;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) bytes = f.read(kMaxFisierMic);
    // Closed before the removal, since Windows does not delete a file that is still open.
    f.close();
    QFile::remove(path);
    return bytes;
}

// Why a download failed, for the user.
QString motiv(const os::DownloadResult& r)
{
    switch (r.status) {
    case os::DownloadStatus::Ok: return {};
    case os::DownloadStatus::InvalidResource:
        // InvalidResource stands for two cases, told apart by the HTTP code: 404 is reported as
        // the server's answer, while a code below 400 means that the address itself was refused.
        if (r.httpCode >= 400) return QStringLiteral("serverul a răspuns cu codul %1").arg(r.httpCode);
        return QStringLiteral("adresa serverului de actualizări nu este o adresă https validă");
    case os::DownloadStatus::OutOfMemory: return QStringLiteral("memoria este insuficientă");
    case os::DownloadStatus::Unavailable: return QStringLiteral("descărcarea nu poate fi pornită");
    case os::DownloadStatus::Failed: break;
    }
    return QStringLiteral("serverul nu poate fi accesat sau transferul s-a întrerupt");
}

bool launchDetached(const QString& program, const QString& folder)
{
    // Detached, so that the installer goes on running after this program has ended.
    return QProcess::startDetached(program, {}, folder);
}

}  // namespace

// --- The version file ----------------------------------------------------------

std::optional<ServerVersion> readVersion(const QString& linie)
{
    // The cut to nine characters comes before the trim. "7.12b" followed by four spaces and more
    // text is read as 7.12b, while "7.12b text" is cut to "7.12b tex" and refused.
    const QString t = linie.left(kLungimeVersiune).trimmed();
    const QRegularExpressionMatch m = versionForm().match(t);
    if (!m.hasMatch()) return std::nullopt;
    return ServerVersion{t, m.captured(1), m.captured(2), m.captured(3)};
}

QString kitName(const ServerVersion& v)
{
    // Version 7.12b gives "act_7_12b.exe"; isKitName accepts just this form, so the two have to
    // change together.
    return QStringLiteral("act_") + v.major + QLatin1Char('_') + v.minor + v.litera + QStringLiteral(".exe");
}

bool isKitName(const QString& name)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("act_[0-9]+_[0-9]+[A-Za-z]?\\.exe")));
    // At most 4 + 9 + 4 = 17 characters: "act_", the version with its dot as an underscore, and
    // ".exe". The pattern admits no slash, so the name cannot lead out of the program folder.
    return name.size() <= 4 + kLungimeVersiune + 4 && re.match(name).hasMatch();
}

// The comparison is strict, so an equal version is not newer. A text sorts before its own
// extension: "7.12" is older than "7.12a".
bool versionNewer(const QString& versiuneProgram, const QString& versiuneServer)
{
    // Byte order of the two texts, as the server's versions are numbered.
    return versiuneProgram.toUtf8() < versiuneServer.toUtf8();
}

// Expects lines as sha256sum writes them: 64 hex digits, a space, a space or asterisk, then the
// name. The name has to match exactly, the first matching line wins, and an empty result means
// that no sum is published. The digits are lower-cased because the later comparison is byte for
// byte.
QByteArray publishedChecksum(const QByteArray& lista, const QString& fileName)
{
    static const QRegularExpression linie(QStringLiteral("^([0-9A-Fa-f]{64}) [ *](.+)$"));
    const QString fisier = fileName;
    for (QString l : QString::fromUtf8(lista).split(QLatin1Char('\n'))) {
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        const QRegularExpressionMatch m = linie.match(l);
        if (m.hasMatch() && m.captured(2) == fisier) return m.captured(1).toLower().toLatin1();
    }
    return {};
}

// --- The setting of the server ----------------------------------------------------

// The maker's update server; an installation that gets its updates elsewhere
// names its own in the setting.
QString defaultUpdatesAddress() { return QStringLiteral("https://actualizari.velmora.ro/"); }

QString updatesSettingFile() { return QStringLiteral("actualizari.ini"); }

// Read from disk at each call, so a changed setting counts from the next download. A missing file,
// a missing key and a blank value all lead to the default address.
QString updatesAddress(const QString& folder)
{
    const QString path = os::resolveCaseInsensitive(folder, updatesSettingFile());
    if (!QFileInfo::exists(path)) return defaultUpdatesAddress();
    QSettings s(path, QSettings::IniFormat);
    const QString a = s.value(QStringLiteral("actualizari/adresa")).toString().trimmed();
    return a.isEmpty() ? defaultUpdatesAddress() : a;
}

void writeUpdatesAddress(const QString& folder, const QString& adresa)
{
    // The path is resolved in the same way as in updatesAddress, so that both work on one file.
    QSettings s(os::resolveCaseInsensitive(folder, updatesSettingFile()), QSettings::IniFormat);
    s.setValue(QStringLiteral("actualizari/adresa"), adresa);
    s.sync();
}

// --- Where the check works -------------------------------------------------------

namespace {
UpdateEnvironment defaultEnvironment()
{
    UpdateEnvironment m;
    // A function and not a fixed text, so that folder_program is read at each use and may be set
    // after this environment was built.
    m.folder = [] { return folder_program.isEmpty() ? model::defaultInstallationRoot() : folder_program; };
    m.porneste = launchDetached;
    return m;
}
}  // namespace

UpdateEnvironment& updateEnvironment()
{
    static UpdateEnvironment m = defaultEnvironment();
    return m;
}

void resetUpdateEnvironment()
{
    updateEnvironment() = defaultEnvironment();
    // Without its checksum an earlier kit is refused by startKit until descarca_fisier succeeds
    // again.
    sumaAcceptata.clear();
}

// --- The steps -------------------------------------------------------------------

int descarca_versiune()
{
    // The result is a code for checkUpdates: 1 the file has arrived, 2 out of memory, 3 the
    // resource was refused, 0 another failure. A download that cannot be started is thrown
    // instead.
    const os::DownloadResult r = downloadFile(kVersiuneServer, kVersiuneLocala, kMaxFisierMic);
    switch (r.status) {
    case os::DownloadStatus::Ok: return 1;
    case os::DownloadStatus::OutOfMemory: return 2;
    case os::DownloadStatus::InvalidResource: return 3;
    case os::DownloadStatus::Unavailable: throw std::runtime_error(r.detail.toStdString());
    case os::DownloadStatus::Failed: break;
    }
    return 0;
}

// True means that there is nothing to offer: no version file, or a program at least as new as the
// server's. False leaves the newer version in versiune_noua and its news in mesaj. The window is
// filled before the comparison, so it is created in both cases.
bool verifica_versiune(const QString& versiuneProgram)
{
    const QString folder = programFolder();
    const QString local = QDir(folder).filePath(kVersiuneLocala);
    if (!QFileInfo::exists(local)) return true;
    const QString continut = text(readAndRemove(local));
    QFile::remove(os::resolveCaseInsensitive(folder, QStringLiteral("data/") + kVersiuneLocala));

    QStringList linii = continut.split(QLatin1Char('\n'));
    if (!linii.isEmpty() && linii.back().isEmpty()) linii.removeLast();  // the last line's end
    for (QString& l : linii)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);

    // value(0) gives an empty string for an empty list, so an empty or unreadable file ends in the
    // same exception as a malformed first line.
    const std::optional<ServerVersion> v = readVersion(linii.value(0));
    if (!v) {
        versiune_noua.clear();
        throw std::runtime_error("the version line is not a version");
    }
    versiune_noua = v->text;

    if (!mesaj) mesaj = new Tmesaj;
    mesaj->Memo1->clear();
    for (qsizetype i = 1; i < linii.size(); ++i) {
        // A longer line goes on in the next lines of the list.
        const QString& l = linii[i];
        // A line of 2000 characters is added as pieces of 999, 999 and 2. The test at == 0 lets an
        // empty line through once, so blank lines in the news are kept.
        for (qsizetype at = 0; at == 0 || at < l.size(); at += kLungimeLinie)
            mesaj->Memo1->appendPlainText(l.mid(at, kLungimeLinie));
    }
    return !versionNewer(versiuneProgram, versiune_noua);
}

bool descarca_fisier(const QString& fisier)
{
    sumaAcceptata.clear();
    if (!isKitName(fisier)) return false;
    const QString nerealizat = QStringLiteral("\nActualizarea nu va fi instalată.");

    // The list comes before the kit, so a kit without a published sum is not downloaded at all.
    const os::DownloadResult lista = downloadFile(kSumeServer, kSumeLocale, kMaxFisierMic);
    if (!lista.ok()) {
        QFile::remove(QDir(programFolder()).filePath(kSumeLocale));
        MsgBox::warning(nullptr, {},
                        QStringLiteral("Nu se poate descărca suma de control a fişierului %1: %2.")
                                .arg(fisier, motiv(lista)) + nerealizat);
        return false;
    }
    const QByteArray asteptata = publishedChecksum(readAndRemove(QDir(programFolder()).filePath(kSumeLocale)), fisier);
    if (asteptata.isEmpty()) {
        MsgBox::warning(nullptr, {},
                        QStringLiteral("Serverul de actualizări nu publică suma de control a fişierului %1.").arg(fisier) +
                            nerealizat);
        return false;
    }

    const QString path = QDir(programFolder()).filePath(fisier);
    const os::DownloadResult kit = downloadFile(fisier, fisier, 0);
    if (!kit.ok()) {
        MsgBox::warning(nullptr, {},
                        QStringLiteral("Descărcarea fişierului %1 nu a reuşit: %2.").arg(fisier, motiv(kit)) + nerealizat);
        return false;
    }
    // The hash is taken from the file as it lies on the disk. A kit that differs is deleted, so
    // that it does not stay in the program folder under a valid kit name.
    if (os::sha256OfFile(path) != asteptata) {
        QFile::remove(path);
        MsgBox::warning(nullptr, {},
                        QStringLiteral("Fişierul descărcat %1 nu corespunde sumei de control publicate pe server "
                                       "şi a fost şters.")
                                .arg(fisier) +
                            nerealizat);
        return false;
    }
    sumaAcceptata = asteptata;
    return true;
}

QByteArray acceptedKitChecksum() { return sumaAcceptata; }

// Each early return leaves the program running; only a kit that was downloaded and matched its
// checksum leads to m.close().
void checkUpdates(Tmain& m)
{
    int rezultat = 0;
    try {
        rezultat = descarca_versiune();
    } catch (const std::exception&) {
        MsgBox::warning(&m, {}, QStringLiteral("Nu se poate accesa serverul Tarnovik pentru verificarea actualizărilor."));
        return;
    }
    switch (rezultat) {
    case 1: break;
    case 2:
        MsgBox::warning(&m, {},
                        QStringLiteral("Memoria este insuficientă. Nu se poate verifica dacă exista o actualizare a "
                                       "programului Velmora."));
        return;
    case 3:
        MsgBox::warning(&m, {},
                        QStringLiteral("Resursa specificată este invalidă. Nu se poate verifica dacă exista o "
                                       "actualizare a programului Velmora."));
        return;
    // Result 0, a server out of reach or a broken transfer, ends without a message, so working
    // offline brings no warning here.
    default: return;
    }

    bool faraOferta = true;
    try {
        faraOferta = verifica_versiune(versiune_program + sufix_versiune);
    } catch (const std::exception&) {
        MsgBox::warning(&m, {}, QStringLiteral("Nu se poate verifica noua versiune."));
        return;
    }
    if (faraOferta) return;

    if (!mesaj) mesaj = new Tmesaj;
    const ui::ModalResult r = mesaj->showModal();
    if (mesaj) mesaj->close();
    if (r != ui::ModalResult::Ok) {
        instaleaza_la_inchidere = false;
        return;
    }

    // versiune_noua was itself made by readVersion, so it parses again. Were it not to, the empty
    // name would be refused by isKitName in descarca_fisier and end like a failed download.
    const std::optional<ServerVersion> v = readVersion(versiune_noua);
    fisier_la_inchidere = v ? kitName(*v) : QString();
    asteapta_descarcarea = new Tasteapta_descarcarea;
    asteapta_descarcarea->centreOnScreen();
    asteapta_descarcarea->show();
    // Lets the waiting window paint before the download holds up this thread; user input is left
    // out, so no click can start another action in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool descarcat = descarca_fisier(fisier_la_inchidere);
    if (asteapta_descarcarea) asteapta_descarcarea->close();
    if (!descarcat) {
        // Nothing to install: the program goes on, and the next activation
        // offers the version again.
        instaleaza_la_inchidere = false;
        fisier_la_inchidere.clear();
        return;
    }
    m.close();
}

void VerificaVersiuneaClick(Tmain& m)
{
    const QString sheetField = QStringLiteral("verifica_vers");
    data::Table* t = model::dm ? &model::dm->t_diversebis : nullptr;
    bool activa = m.VerificaVersiunea->isChecked();
    try {
        // The stored option decides what is switched; the menu mark stands in for it when there is
        // no data module or the table cannot be read.
        if (t) {
            if (!t->active()) t->open();
            activa = t->fieldByName(sheetField).asBoolean();
        }
    } catch (const data::DataError&) {
        // The mark shows the stored option.
    }
    const bool bifa = !activa;
    m.VerificaVersiunea->setChecked(bifa);
    MsgBox::message(bifa ? QStringLiteral("Opţiunea a fost activată.\nDe acum înainte, veţi primi notificări cu privire "
                                          "la actualizările care vor apărea!")
                         : QStringLiteral("Aţi dezactivat opţiunea.\nLa pornirea aplicaţiei NU se va mai verifica dacă "
                                          "există actualizări!"));
    try {
        // Sends a missing data module down the same path as a failed write, so one handler reports
        // both.
        if (!t) throw data::DataError(QStringLiteral("no data module"));
        if (!t->active()) t->open();
        t->edit();
        t->fieldByName(sheetField).setAsBoolean(bifa);
        t->post();
    } catch (const std::exception&) {
        // Leaves edit mode, so that the shared table is not left with an open row for its next
        // user.
        if (t && t->editing()) t->cancel();
        MsgBox::message(QStringLiteral("Nu pot înregistra opţiunea în baza de date!"));
    }
}

void startKit(const QString& fisier)
{
    // Only a name the check built, in the program folder, and only while it
    // holds what was checked.
    if (!isKitName(fisier)) return;
    const QString folder = programFolder();
    const QString path = QDir(folder).filePath(fisier);
    // The file may have changed on the disk since the download, so it is hashed again just before
    // the start. The test for an empty sum refuses a kit that was not accepted in this run of the
    // program.
    if (sumaAcceptata.isEmpty() || os::sha256OfFile(path) != sumaAcceptata) {
        MsgBox::warning(nullptr, {},
                        QStringLiteral("Fişierul %1 nu mai corespunde sumei de control verificate la descărcare "
                                       "şi nu va fi pornit.")
                            .arg(fisier));
        return;
    }
    // On Unix a downloaded file usually has no execute bit; the two rights are added to those it
    // already has.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::ExeOwner);
    const auto& porneste = updateEnvironment().porneste;
    // A launcher that is not set counts as a failed start.
    if (!porneste || !porneste(path, folder))
        MsgBox::warning(nullptr, {}, QStringLiteral("Fişierul %1 nu poate fi pornit.").arg(fisier));
}

}  // namespace vel::shell
