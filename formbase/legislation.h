#pragma once
// The legal texts the entry forms offer ("Deschide"): documents published on
// the program's web site, opened in the desktop's browser. The site is a
// setting of the installation ("site.ini", [site] gazda=…), a bare host name
// checked before use; the address is always https, built from the host and a
// fixed path of the program, never from a string typed anywhere.

#include <QString>
#include <QUrl>
#include <functional>

namespace vel::forms {

// The host of the program's web site: the setting when it is a valid host
// name; empty when there is none (the links then say so).
QString siteHost(const QString& installationRoot);
bool isValidHost(const QString& host);

// https://<host><path>; an empty URL for a path that is not absolute.
QUrl legislationUrl(const QString& host, const QString& path);

// Opens the document of that path of the site; without a site setting it
// says how to give one; when the desktop cannot open
// it, the warning "Fişierul solicitat nu există/Pagina <host> nu poate fi
// accesată/Nu este instalat Adobe Acrobat Reader.". False when it was not opened.
bool openLegislation(const QString& installationRoot, const QString& path);

// Tests replace the desktop's browser; an empty function restores it.
void setLinkOpener(std::function<bool(const QUrl&)> opener);

}  // namespace vel::forms
