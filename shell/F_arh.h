#pragma once
// Archive of the whole database (Utilitare > "Arhivare baza de date"): every
// database file under the data folder, with its path relative to that folder,
// into one zip archive in "Arhive" named by the date and time.

#include <QDateTime>
#include <QString>

#include "platform/os/zip_archive.h"
#include "platform/ui/form.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace vel::model {
class Tdm;
}

namespace vel::shell {

// "2022_03_05 ora_09_07.zip" for 5 March 2022, 9:07.
QString archiveName(const QDateTime& t);
// A path in `folder` for an archive made at `t` that names no existing file:
// the name above, with the seconds added when it is taken, then a number.
QString newArchivePath(const QString& folder, const QDateTime& t);
// The log of the archives, "arhivare.txt" in the program folder.
QString archiveLog();

// Archives the data folder into zipPath (which must not exist). The data
// module must have its databases closed.
os::ArchiveResult archiveData(const QString& zipPath, const os::ArchiveProgressFn& progres = {});

// The window "Arhivarea bazei de date".
class Tarh : public ui::Form {
    Q_OBJECT
public:
    explicit Tarh(model::Tdm& dm, QWidget* parent = nullptr);

    void FormActivate();
    void Button1Click() { Arh(); }
    void Arh();

    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;
    QProgressBar* AbMeter2 = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    model::Tdm& dm_;
    QString propus_;  // the path proposed when the window opened
};

// Tmain::ArhivareClick.
void ArhivareClick(model::Tdm& dm, QWidget* parent);

}  // namespace vel::shell
