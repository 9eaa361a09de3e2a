#pragma once
// The database update after a version change (window "Actualizarea bazei de
// date"): every table of every database of the installation is brought to
// the structure of its template in "rezerva", its data carried over field by
// field by name; a template without a table is copied into place; each school
// year then receives the data fixes of older versions. The data folder is
// archived first, each database changes in one transaction, and the program's
// version is recorded in the settings only when all of it succeeded, so that
// an update that stopped is run again at the next start.

#include <QString>
#include <QStringList>
#include <functional>

#include "datamodel/templates.h"
#include "platform/ui/form.h"

class QLabel;
class QPushButton;

namespace vel::data {
class Database;
}
namespace vel::ui {
class ProgressBar;
}

namespace vel::shell {

// Runs the update window modally with the data module's databases closed and
// reconnects them afterwards. True when the update succeeded and the version
// was recorded. The version check at start-up calls this when the stored
// version differs from the program's; it must not record the version itself.
bool runDatabaseUpdate(QWidget* parent);

// One database and the template folder it follows.
struct DatabaseToUpdate {
    QString folder;          // the database's folder
    QString sablon;          // its template's folder
    model::DbKind kind;
    QStringList doar;        // only these tables (a client's own settings); empty: every template
    QString schema = {};     // on a network: the database's schema on the server, instead of the folder
};

// The databases an update handles, in order: on a computer that holds the
// data the reference database, every school year ("2000" and the folders
// named like 2019-20), the register and the portfolio, which on a network
// are the server's schemas; on a network client only its own settings tables
// in the program folder.
QList<DatabaseToUpdate> databasesToUpdate(bool client);

// How many tables an update of these databases handles: one per template and
// database, and every monthly staffing table of the school years.
int tableCount(const QList<DatabaseToUpdate>& baze);

struct UpdateProgress {
    std::function<void(const QString& tabela)> tabela;  // full path of the table being handled
    std::function<void(int facute, int total)> campuri;  // fields of that table
    std::function<void(int facute, int total)> tabele;   // tables handled
};

struct UpdateOptions {
    QString versiuneBaza;  // the version the data were written by
    bool client = false;
    bool arhivaInainte = true;  // archive the data folder first
};

// The whole update, then the version recorded. Throws data::DataError at the
// first failure: the database being handled is left as it was, those handled
// before keep their new structure, and the version is not recorded.
void updateDatabases(const UpdateOptions& optiuni, const UpdateProgress& progres = {});

// The data folder of an installation other than the live one (an archive's,
// before it is restored) brought to this version as the update brings the
// live data: each of its databases to its templates' structure with the data
// fixes of `versiuneBaza`, then the program's version in its settings.
// Throws data::DataError at the first failure.
void updateDataFolder(const QString& dataFolder, const QString& versiuneBaza);

// The data fixes of a school-year database: level names become codes, the
// classes' sort keys are computed again, "ZI" becomes "DE ZI", staff names
// written before 6.11 are split, and an empty "elevi1" gets one row per student.
void schoolYearCorrections(data::Database& an, const QString& versiuneBaza);

// Version numbers compared by their major, then their minor part ("6.05" <
// "6.11" < "20.05"); false when either is not a version number.
bool versionLower(const QString& a, const QString& b);

class Tact : public ui::Form {
    Q_OBJECT
public:
    explicit Tact(QWidget* parent = nullptr);

    void FormActivate();
    void Button2Click();  // START
    void Button1Click();  // OK

    bool succeededFlag() const { return reusit_; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    ui::ProgressBar* ProgressBar1 = nullptr;
    ui::ProgressBar* ProgressBar2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formCloseQuery(bool& canClose) override;
    void formClose(ui::CloseAction& action) override;

private:
    bool reusit_ = false;
};

}  // namespace vel::shell
