#pragma once
// What the maintenance commands share: the folders of the installation, the
// school-year names, the settings field of the current year, and taking the
// data module off its files and putting it back.

#include <QString>
#include <QStringList>

namespace vel::model {
class Tdm;
}

namespace vel::shell {

// The refusal to a user who may only view.
inline const QString refuzDrepturi = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!");
// The refusal of archive and restore on a computer that does not hold the data.
inline const QString refuzDoarServer = QStringLiteral("Această opţiune este disponibilă doar pe server.");
// The refusal of the school-year commands that change the years of a network
// on a client.
inline const QString refuzDoarServerRetea = QStringLiteral("Această opţiune este disponibilă numai pe server!");

// Folders under the program folder, in the spelling they have on disk ("Data"
// when none exists yet).
QString dataFolderPath();
QString archivesFolder();
QString schoolYearFolder(const QString& an);

// "2000" (the template year) or a school year such as 2019-20: four digits,
// "-", two digits. The name alone is tested.
bool EsteFolderAnScolar(const QString& name);
// The school year written out for the user: 2021-22 → 2021-2022.
QString completeSchoolYear(const QString& an);

// The school year the data module is bound to (its folder's name).
QString linkedSchoolYear(model::Tdm& dm);

// The settings field "Sesiune": the school year the program works in.
QString readSession(model::Tdm& dm);
void writeSession(model::Tdm& dm, const QString& an);

// Closes every database of the data module, so that their files can be
// copied, archived or replaced.
void disconnectData(model::Tdm& dm);
// Binds the data module to the installation with the school year `an` and
// opens the databases that exist, with the settings records; on a network,
// to the server's schemas. Throws data::DataError when the school year's
// database cannot be opened.
void connectData(model::Tdm& dm, const QString& an);

// Folds what SQLite still keeps in the journals of the databases under
// `folder` into the database files, so that a copy of the files holds every
// change. Throws data::DataError when a database is still in use elsewhere.
void closeLogs(const QString& folder);

// A status panel of the main window (bar 1 or 2), through the data module's host.
void stateText(int bar, int panel, const QString& text);

}  // namespace vel::shell
