#pragma once
// Restore of the whole database from an archive (Utilitare > "Dezarhivare baza
// de date"). The archive is checked and extracted into a folder of its own
// first, and what it holds must be an installation's data: the settings
// database, at least one school year, the register and the portfolio, each
// one a sound SQLite database whose tables are those of the program's
// catalogue (verificare_arhiva.h), and a current school year ("Sesiune") that
// is one of its years. Only then do the two folders exchange their places in one
// step, and the data as they were stay beside them under a name that no
// earlier restore used ("dataold", "dataold_2" …). A stop at any moment
// leaves the old data or the new ones in place (see recuperare.h).

#include <QString>
#include <QStringList>

#include "platform/os/zip_archive.h"
#include "platform/ui/form.h"

class QListWidget;
class QProgressBar;
class QPushButton;

namespace vel::model {
class Tdm;
}

namespace vel::shell {

// The archives of the archive folder, by name.
QStringList archiveList();

// The folder name under the program folder that keeps the data replaced by a
// restore: "dataold", or the first "dataold_N" not taken.
QString oldDataName();

struct RestoreResult {
    QString dateVechi;  // where the replaced data now are
    int fisiere = 0;
};

// Replaces the data folder with the databases of the archive. Throws (an
// os::ArchiveError or data::DataError) with the data folder untouched when the
// archive is unsafe, damaged or holds no installation, and to a view-only
// user. The data module must have its databases closed.
RestoreResult restoreArchive(const QString& zipPath, const os::ArchiveProgressFn& progres = {});

class Tdezarhivare : public ui::Form {
    Q_OBJECT
public:
    explicit Tdezarhivare(model::Tdm& dm, QWidget* parent = nullptr);

    void FormActivate();
    void Button1Click();  // OK: restore the selected archive
    void Button3Click();  // delete the selected archive

    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QProgressBar* AbMeter1 = nullptr;
    QProgressBar* AbMeter2 = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    QString selected() const;
    void reconnect();
    model::Tdm& dm_;
    QString an_;  // the school year the program was in
};

// Tmain::DezarhivareClick: the refusals, the window, the notice.
void DezarhivareClick(model::Tdm& dm, QWidget* parent);

}  // namespace vel::shell
