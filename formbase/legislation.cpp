#include "formbase/legislation.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QSettings>

#include "platform/os/paths.h"
#include "platform/ui/msgbox.h"

namespace vel::forms {

namespace {

std::function<bool(const QUrl&)>& opener()
{
    static std::function<bool(const QUrl&)> o;
    return o;
}

}  // namespace

bool isValidHost(const QString& host)
{
    // Labels of letters, digits and hyphens joined by dots; nothing else, so
    // that a setting cannot turn the address into another scheme, path or user.
    static const QRegularExpression re(QStringLiteral(
        "\\A(?=.{1,253}\\z)([A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\\z"));
    return re.match(host).hasMatch();
}

QString siteHost(const QString& installationRoot)
{
    const QString path = os::resolveCaseInsensitive(installationRoot, QStringLiteral("site.ini"));
    const QString host = QSettings(path, QSettings::IniFormat).value(QStringLiteral("site/gazda")).toString().trimmed();
    return isValidHost(host) ? host : QString();
}

QUrl legislationUrl(const QString& host, const QString& path)
{
    if (!isValidHost(host) || !path.startsWith(QLatin1Char('/'))) return {};
    QUrl u;
    u.setScheme(QStringLiteral("https"));
    u.setHost(host);
    u.setPath(path);
    return u;
}

bool openLegislation(const QString& installationRoot, const QString& path)
{
    const QString host = siteHost(installationRoot);
    if (host.isEmpty()) {
        ui::MsgBox::warning(nullptr, QString(),
                            QStringLiteral("Adresa site-ului programului nu este setată.\nScrieţi-o în fişierul "
                                           "\"site.ini\" din folderul programului, la [site] gazda= "
                                           "(de exemplu gazda=www.exemplu.ro)."));
        return false;
    }
    const QUrl url = legislationUrl(host, path);
    const bool opened = url.isValid() && (opener() ? opener()(url) : QDesktopServices::openUrl(url));
    if (!opened)
        ui::MsgBox::warning(nullptr, QString(),
                            QStringLiteral("Fişierul solicitat nu există/Pagina ") + host +
                                QStringLiteral(" nu poate fi accesată/Nu este instalat Adobe Acrobat Reader."));
    return opened;
}

void setLinkOpener(std::function<bool(const QUrl&)> o) { opener() = std::move(o); }

}  // namespace vel::forms
