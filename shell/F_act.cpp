/*
 * Brings the program's databases to the structure of their template databases, corrects old
 * school-year data and records the program's version. A list of databases is drawn up for the
 * station's role (client, server or single computer), its tables are counted for the progress bar,
 * and each database is then updated inside its own transaction. The version is written last, so a
 * run that fails midway leaves the old one in place. The window drives this through callbacks,
 * while runDatabaseUpdate cuts the data connection beforehand and restores it afterwards. Role,
 * folders and versions come from program-wide variables.
 */
#include "F_act.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "F_arh.h"
#include "datamodel/M_dm.h"
#include "datamodel/rules.h"
#include "main_state.h"
#include "maintenance_common.h"
#include "retea.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/os/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

using ui::MsgBox;

namespace {

QString underRoot(const QString& relative) { return os::resolveCaseInsensitive(folder_program, relative); }

// The monthly staffing tables that follow a template of the pair.
QStringList monthsOf(const QString& templateName, const data::Database& db)
{
    QStringList out;
    for (const char* prefix : {"stat1_", "stat2_"}) {
        // Only the month 00 template stands for the others: stat1_00 gives stat1_01 to stat1_12,
        // and of these only the tables already in the database. Months not there are not created.
        if (!data::sameName(templateName, QString::fromLatin1(prefix) + QStringLiteral("00"))) continue;
        for (int m = 1; m <= 12; ++m) {
            const QString name = QString::fromLatin1(prefix) + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            if (db.tableExists(name)) out << name;
        }
    }
    return out;
}

// The templates one database follows.
QStringList templatesOf(const DatabaseToUpdate& b, data::Database& sablon)
{
    QStringList names;
    for (const QString& n : sablon.tableNames()) {
        // An empty `doar` means every table of the template. Otherwise the names keep the
        // template's order and spelling, and a name in `doar` that the template lacks is passed
        // over.
        if (b.doar.isEmpty()) {
            names << n;
            continue;
        }
        for (const QString& only : b.doar)
            if (data::sameName(n, only)) names << n;
    }
    return names;
}

// Where a database of the update is: its folder, or its schema on the server.
void bind(data::Database& db, const DatabaseToUpdate& b)
{
    // A schema name, when present, decides for the server and the folder is then ignored; where()
    // makes the same test, so the path shown to the user is the one bound here.
    if (b.schema.isEmpty()) db.setFolder(b.folder);
    else db.setServer(networkServer().server, b.schema);
}
QString where(const DatabaseToUpdate& b) { return b.schema.isEmpty() ? b.folder : b.schema; }

// On a network the server computer updates the server's schemas.
bool onServer() { return model::dm && linkedToServer(*model::dm); }

// Opens a template database; false when its folder holds none.
bool openTemplate(data::Database& sablon, const QString& folder)
{
    sablon.setFolder(folder);
    if (!sablon.existsOnDisk()) return false;
    sablon.open();
    return true;
}

// Updates one database: a table already there is restructured to the template's definition, a
// missing one is created from the template. `done` is a reference because the count of finished
// tables runs on across all the databases, while `total` only passes through to the callback.
void updateOne(const DatabaseToUpdate& b, const UpdateOptions& o, const UpdateProgress& p, int& done, int total)
{
    data::Database sablon(QStringLiteral("datarezerva"));
    if (!openTemplate(sablon, b.sablon)) return;  // no template: nothing of this kind to do
    const QStringList names = templatesOf(b, sablon);
    data::Database db(QStringLiteral("dataff2"));
    bind(db, b);
    db.open(true);
    // User input is left out of the event processing: the window can repaint its labels and bars
    // between tables, but a click or key cannot start anything in the middle of the transaction.
    auto step = [&] {
        if (p.tabele) p.tabele(++done, total);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    auto bring = [&](const QString& table, const data::TableDef& def) {
        if (p.tabela) p.tabela(where(b) + QLatin1Char('/') + table);
        db.restructure(table, def, p.campuri);
    };
    db.transaction([&] {
        for (const QString& name : names) {
            const data::TableDef def = sablon.tableDef(name);
            if (db.tableExists(name)) {
                bring(name, def);
            } else {
                if (p.tabela) p.tabela(where(b) + QLatin1Char('/') + name);
                db.createTableFrom(sablon, name, name);
                // createTableFrom gets no progress callback, so the field bar is filled in one go:
                // a table of 12 fields reports 12 of 12.
                if (p.campuri) p.campuri(def.fields.size(), def.fields.size());
            }
            step();
            // The monthly tables take the definition of their 00 template, and each is a step of
            // its own, just as tableCount counts them.
            for (const QString& month : monthsOf(name, db)) {
                bring(month, def);
                step();
            }
        }
        if (b.doar.isEmpty() && (b.kind == model::DbKind::Register || b.kind == model::DbKind::Portfolio))
            model::defineStudentKinds(db, b.kind);  // the students' own tables follow their templates too
        // The corrections read and write fields of the school-year tables, so they come after the
        // loop that has given those tables the template's structure, and within the same
        // transaction.
        if (b.kind == model::DbKind::SchoolYear) schoolYearCorrections(db, o.versiuneBaza);
    });
    db.close();
}

// The program's version written in the settings of `db`, a bound reference database.
void writeVersion(data::Database& db)
{
    db.open();
    data::Table t(QStringLiteral("t_diverse1"), &db);
    t.setTableName(QStringLiteral("diverse"));
    t.open();
    t.first();
    // The version lives in the first row of the settings: an empty table gets that row now,
    // otherwise the existing one is edited and its other fields are left alone.
    if (t.isEmpty()) t.append();
    else t.edit();
    t.fieldByName(QStringLiteral("versiune")).setAsString(versiune_program);
    t.post();
    t.close();
    db.close();
}

// Picks the same reference database that databasesToUpdate lists first: the program folder for a
// client, the schema on the server computer, the data folder otherwise. The variable versiune_baza
// changes only after the write has gone through, so after an error it still holds the old version.
void recordVersion(bool client)
{
    data::Database db(QStringLiteral("diverse"));
    if (!client && onServer())
        db.setServer(networkServer().server, networkServer().schema(aliasDiverse));
    else
        db.setFolder(client ? folder_program : underRoot(model::dataFolder(model::DbKind::Reference)));
    writeVersion(db);
    versiune_baza = versiune_program;
}

// The databases of a data folder, in the order an update takes them.
QList<DatabaseToUpdate> databasesInFolder(const QString& data)
{
    using model::DbKind;
    // Schema and `doar` stay empty here, which makes bind() use the folder and templatesOf() take
    // the whole template.
    auto base = [&data](DbKind k, const QString& name) {
        return DatabaseToUpdate{os::resolveCaseInsensitive(data, name), underRoot(model::templateFolder(k)), k, {}};
    };
    QList<DatabaseToUpdate> out;
    // The reference database must stay first: updateDataFolder writes the version into the first
    // entry of this list.
    out << base(DbKind::Reference, QStringLiteral("diverse"));
    // The pattern only narrows the search; EsteFolderAnScolar decides which folders are school
    // years. Sorting by name takes the years in ascending order.
    for (const QString& an : QDir(data).entryList({QStringLiteral("20*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (EsteFolderAnScolar(an)) out << base(DbKind::SchoolYear, an);
    out << base(DbKind::Register, QStringLiteral("Matricol"));
    out << base(DbKind::Portfolio, QStringLiteral("Portofoliu"));
    return out;
}

QString str(data::DataSet& ds, const char* field) { return ds.fieldByName(QString::fromLatin1(field)).asString(); }

}  // namespace

// The client case is tested first because such a station updates nothing but its own settings: two
// tables of the reference database in the program folder. Shared data are left to the server
// computer, which works on schemas; a station without a network works on the data folder.
QList<DatabaseToUpdate> databasesToUpdate(bool client)
{
    using model::DbKind;
    auto base = [](DbKind k, const QString& folder) {
        return DatabaseToUpdate{folder, underRoot(model::templateFolder(k)), k, {}};
    };
    if (client) {
        DatabaseToUpdate local = base(DbKind::Reference, folder_program);
        local.doar = {QStringLiteral("diverse"), QStringLiteral("diversebis")};
        return {local};
    }
    QList<DatabaseToUpdate> out;
    if (onServer()) {
        const NetworkServer& s = networkServer();
        auto schema = [&](DbKind k, const QString& alias) {
            DatabaseToUpdate b = base(k, QString());
            b.schema = s.schema(alias);
            return b;
        };
        const QStringList schemas = data::postgresSchemas(s.server);
        out << schema(DbKind::Reference, aliasDiverse);
        // The schema for 2000 is looked up by name among those present on the server and joins the
        // list only if found; the other years come from yearsOnServer.
        if (schemas.contains(s.schema(yearAlias(QStringLiteral("2000")))))
            out << schema(DbKind::SchoolYear, yearAlias(QStringLiteral("2000")));
        for (const QString& an : yearsOnServer(s)) out << schema(DbKind::SchoolYear, yearAlias(an));
        out << schema(DbKind::Register, aliasMatricol);
        out << schema(DbKind::Portfolio, aliasPortofoliu);
        return out;
    }
    return databasesInFolder(dataFolderPath());
}

// Gives the number of steps updateOne will report, so both must choose tables in the same way. A
// template of 40 tables that includes stat1_00, for a database holding stat1_09 to stat1_12,
// counts 40 + 4 = 44.
int tableCount(const QList<DatabaseToUpdate>& baze)
{
    int n = 0;
    for (const DatabaseToUpdate& b : baze) {
        data::Database sablon(QStringLiteral("datarezerva"));
        if (!openTemplate(sablon, b.sablon)) continue;
        const QStringList names = templatesOf(b, sablon);
        n += names.size();
        data::Database db(QStringLiteral("dataff2"));
        bind(db, b);
        // A database that does not exist yet still counts all its template tables, since they will
        // be created; it has no monthly tables to add.
        if (!db.existsOnDisk()) continue;
        try {
            db.open();
            for (const QString& name : names) n += monthsOf(name, db).size();
        } catch (const data::DataError&) {
            // A database that cannot be read stops the update itself, with its reason.
        }
    }
    return n;
}

// Compares the two parts as numbers, not as text: 6.9 is lower than 6.11 because 9 < 11, though as
// text it would sort after it. A version that is not exactly two whole numbers joined by a dot, an
// empty one included, makes the answer false, whichever side it is on.
bool versionLower(const QString& a, const QString& b)
{
    auto parse = [](const QString& v, int& major, int& minor) {
        const QStringList parts = v.trimmed().split(QLatin1Char('.'));
        if (parts.size() != 2) return false;
        bool ok1 = false, ok2 = false;
        major = parts[0].toInt(&ok1);
        minor = parts[1].toInt(&ok2);
        return ok1 && ok2;
    };
    int am = 0, an = 0, bm = 0, bn = 0;
    if (!parse(a, am, an) || !parse(b, bm, bn)) return false;
    return am != bm ? am < bm : an < bn;
}

// An update that failed is run again, so each pass has to bear repetition: classes are written
// only where something differs, staff names depend on the old version, and the further student
// data are filled only into an empty table.
void schoolYearCorrections(data::Database& db, const QString& versiuneBaza)
{
    // Classes: old level names become their codes, and the sort keys follow
    // the level and the class number.
    static const std::pair<const char*, const char*> levels[] = {
        {"Scoala generala", "GIM"},    {"Scoala de arte si me", "SAM"}, {"AC", "AC"},
        {"Liceu", "LIC"},              {"Scoala postliceala", "SPL"},  {"Scoala de maistri", "SM"},
        {"Scoala profesionala", "SP"}, {"Scoala de ucenici", "SU"},    {"Rezerva", "REZERVA"},
    };
    data::Table clase(QStringLiteral("act_clase"), &db);
    clase.setTableName(QStringLiteral("clase"));
    clase.open();
    for (clase.first(); !clase.eof(); clase.next()) {
        // The match is exact, case included: "Liceu" becomes "LIC", while a level not in the list,
        // or one already turned into its code, passes unchanged. No code equals the old name of
        // another level, so the loop needs no break.
        QString nivel = str(clase, "nivel");
        for (const auto& [old, code] : levels)
            if (nivel == QLatin1String(old)) nivel = QString::fromLatin1(code);
        const QString name = str(clase, "clasa");
        int sort;
        try {
            sort = model::classSortKey(nivel, name);
        } catch (const data::DataError&) {
            sort = model::classSortKey(nivel, QStringLiteral("00"));  // no class number: the level alone
        }
        const QString forma = str(clase, "forma inv") == QLatin1String("ZI") ? QStringLiteral("DE ZI") : str(clase, "forma inv");
        // A row whose level, sort key and form are already right is not written again. A null sort
        // key is tested separately, so such a row is written even when the rest agrees.
        data::Field& sortField = clase.fieldByName(QStringLiteral("sort"));
        if (nivel == str(clase, "nivel") && !sortField.isNull() && sortField.asInteger() == sort &&
            forma == str(clase, "forma inv"))
            continue;
        clase.edit();
        clase.fieldByName(QStringLiteral("nivel")).setAsString(nivel);
        sortField.setAsInteger(sort);
        clase.fieldByName(QStringLiteral("forma inv")).setAsString(forma);
        clase.post();
    }
    clase.close();

    // Staff names: versions before 6.11 kept only the full name.
    if (versionLower(versiuneBaza, QStringLiteral("6.11"))) {
        // The three parts are written for every row whatever they hold, so the version test is
        // what keeps this pass from overwriting them in newer data.
        data::Table pers(QStringLiteral("act_pers"), &db);
        pers.setTableName(QStringLiteral("pers"));
        pers.open();
        for (pers.first(); !pers.eof(); pers.next()) {
            const QString nume = str(pers, "nume");
            // The name is cut at its first two spaces: "A B C D" gives name "A", it "B" and pren
            // "C D"; "A B" gives name "A" and pren "B" with an empty it. A single word goes whole
            // into pren, and an empty name leaves all three empty.
            const int first = nume.indexOf(QLatin1Char(' '));
            const int second = first < 0 ? -1 : nume.indexOf(QLatin1Char(' '), first + 1);
            QString name, it, pren;
            if (first < 0) {
                pren = nume;
            } else if (second < 0) {
                name = nume.left(first);
                pren = nume.mid(first + 1);
            } else {
                name = nume.left(first);
                it = nume.mid(first + 1, second - first - 1);
                pren = nume.mid(second + 1);
            }
            pers.edit();
            pers.fieldByName(QStringLiteral("name")).setAsString(name);
            pers.fieldByName(QStringLiteral("it")).setAsString(it);
            pers.fieldByName(QStringLiteral("pren")).setAsString(pren);
            pers.post();
        }
        pers.close();
    }

    // Further data of the students: one row each when there are none at all.
    data::Table elevi1(QStringLiteral("act_elevi1"), &db);
    elevi1.setTableName(QStringLiteral("elevi1"));
    elevi1.open();
    // One row already present is enough to skip the filling, so students missing from a partly
    // filled table are not added here.
    if (elevi1.isEmpty()) {
        data::Table elevi(QStringLiteral("act_elevi"), &db);
        elevi.setTableName(QStringLiteral("elevi"));
        elevi.open();
        for (elevi.first(); !elevi.eof(); elevi.next()) {
            elevi1.append();
            elevi1.fieldByName(QStringLiteral("cod_elev")).setValue(elevi.fieldByName(QStringLiteral("cod")).value());
            elevi1.fieldByName(QStringLiteral("cod_clasa")).setValue(elevi.fieldByName(QStringLiteral("cod clasa")).value());
            elevi1.post();
        }
        elevi.close();
    }
    elevi1.close();
}

// The order matters: the refusal comes before anything is touched, the archive before the first
// change, and the version after the last database. An error on the way leaves as an exception,
// with the databases before it already updated and the version not yet recorded.
void updateDatabases(const UpdateOptions& o, const UpdateProgress& p)
{
    // Refused here and not only by the menu: it rewrites every database.
    if (doar_citire) throw data::DataError(refuzDrepturi);
    const bool client = o.client;
    if (!client) {
        // The copy to go back to, should anything below go wrong (on a
        // network, of the server's databases).
        if (o.arhivaInainte) archiveData(newArchivePath(archivesFolder(), QDateTime::currentDateTime()));
        // databasesInFolder lists the register and the portfolio without looking for their
        // folders, so both are made sure of before the list is used. mkpath also succeeds when the
        // folder is already there.
        if (!QDir().mkpath(underRoot(model::dataFolder(model::DbKind::Register))))
            throw data::DataError(QStringLiteral("Nu se poate crea directorul Matricol"));
        if (!QDir().mkpath(underRoot(model::dataFolder(model::DbKind::Portfolio))))
            throw data::DataError(QStringLiteral("Nu se poate crea directorul Portofoliu"));
    }
    const QList<DatabaseToUpdate> baze = databasesToUpdate(client);
    const int total = tableCount(baze);
    int done = 0;
    for (const DatabaseToUpdate& b : baze) updateOne(b, o, p, done, total);
    recordVersion(client);
}

// Applies the same update to a data folder given by the caller, whose own old version decides
// about the staff names. The empty UpdateProgress switches off the callbacks, so the total of 0 is
// never shown. The version is written directly into that folder's reference database and the
// station's versiune_baza stays as it was.
void updateDataFolder(const QString& data, const QString& versiuneBaza)
{
    UpdateOptions o;
    o.versiuneBaza = versiuneBaza;
    o.arhivaInainte = false;
    const QList<DatabaseToUpdate> baze = databasesInFolder(data);
    int done = 0;
    for (const DatabaseToUpdate& b : baze) updateOne(b, o, {}, done, 0);
    data::Database diverse(QStringLiteral("diverse"));
    diverse.setFolder(baze.first().folder);
    writeVersion(diverse);
}

// ------------------------------------------------------------------ window

Tact::Tact(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("act"));
    setCaption(QStringLiteral("Actualizarea bazei de date"));
    setCloseAction(ui::CloseAction::Free);
    // Without a close button or system menu the user has no ready way out during the run; a close
    // requested by other means is still held back by formCloseQuery.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) & ~Qt::WindowCloseButtonHint &
                   ~Qt::WindowSystemMenuHint);

    Label1 = new QLabel(QStringLiteral("Pentru actualizare apăsaţi butonul START."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    ProgressBar1 = new ui::ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar2 = new ui::ProgressBar(this);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar2->setStep(1);
    for (ui::ProgressBar* b : {ProgressBar1, ProgressBar2}) {
        b->setTextVisible(false);
        b->setValue(0);
    }
    Button2 = new QPushButton(QStringLiteral("START"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // This enabled state is also what formCloseQuery reads, so the window cannot be closed while
    // the button is off.
    Button1->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Label2);
    v->addWidget(ProgressBar1);
    v->addWidget(ProgressBar2);
    v->addLayout(buttons);
    resize(504, 163);

    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
}

void Tact::FormActivate()
{
    cod_document = QStringLiteral("act");
    setCaption(QStringLiteral("... Vă rugăm să aşteptaţi câteva secunde ..."));
    Label2->clear();
    Button2->setEnabled(false);
    try {
        // The maximum is kept at 1 or more because a Qt progress bar with the range 0 to 0 turns
        // into a busy indicator.
        ProgressBar2->setMaximum(std::max(1, tableCount(databasesToUpdate(mod_retea && !calculator_server))));
    } catch (const data::DataError&) {
        // What cannot be counted stops the run, which shows why.
    }
    setCaption(QStringLiteral("Actualizarea bazei de date"));
    Button2->setEnabled(true);
}

void Tact::Button2Click()
{
    Button2->setEnabled(false);
    Label1->setText(QStringLiteral("Se realizează actualizarea de la versiunea ") + versiune_baza +
                    QStringLiteral(" la versiunea ") + versiune_program + QLatin1Char('.'));
    UpdateOptions o;
    o.versiuneBaza = versiune_baza;
    // A client is a networked station that is not the server computer; the same test is used for
    // the count in FormActivate.
    o.client = mod_retea && !calculator_server;
    // The callbacks are called directly from updateDatabases, in the window's own thread. Their
    // changes get drawn when updateOne processes events after a table.
    UpdateProgress p;
    p.tabela = [this](const QString& path) { Label2->setText(QDir::toNativeSeparators(path)); };
    p.campuri = [this](int done, int total) {
        ProgressBar1->setMaximum(std::max(1, total));
        ProgressBar1->setValue(done);
    };
    p.tabele = [this](int done, int total) {
        ProgressBar2->setMaximum(std::max(1, total));
        ProgressBar2->setValue(done);
    };
    try {
        updateDatabases(o, p);
        reusit_ = true;
        Label1->setText(QStringLiteral("S-a realizat actualizarea bazei de date."));
        Label2->clear();
    } catch (const std::exception& e) {
        // The user leaves through OK; the version stays unrecorded, so the
        // update runs again at the next start.
        const auto* de = dynamic_cast<const data::DataError*>(&e);
        const QString why = de ? de->message() : QString::fromUtf8(e.what());
        Label1->setText(QStringLiteral("Actualizarea bazei de date nu a reuşit:\n") + why);
        MsgBox::error(this, {}, QStringLiteral("Actualizarea bazei de date nu a reuşit.\n\n") + why);
    }
    QDir::setCurrent(folder_program);
    // Reached after success and failure alike, since OK is the only way out of the window.
    Button1->setEnabled(true);
}

void Tact::Button1Click() { close(); }

// No close box: the way out is OK, once the update has finished.
void Tact::formCloseQuery(bool& canClose) { canClose = Button1->isEnabled(); }

void Tact::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    QDir::setCurrent(folder_program);
}

bool runDatabaseUpdate(QWidget* parent)
{
    if (doar_citire) {
        MsgBox::message(refuzDrepturi);
        return false;
    }
    model::Tdm* dm = model::dm;
    // The school year has to be known before disconnectData, because it is needed to connect again
    // at the end; when an_scolar is empty it is asked of the data module while that is still
    // linked.
    QString an = an_scolar;
    if (an.isEmpty() && dm) an = linkedSchoolYear(*dm);
    if (dm) disconnectData(*dm);
    marcaj_actualizare = QStringLiteral("ff2ff2");
    // The window has the close action Free and may be gone once showModal returns. The QPointer is
    // then null instead of dangling, and the result counts as a failure.
    QPointer<Tact> w = new Tact(parent);
    w->showModal();
    const bool ok = w && w->succeededFlag();
    // The update closed every database of the station, a client's too (its
    // own settings are updated): they are opened again, or the station would
    // go on with none, every window failing to open its tables and never
    // noticing the server's going.
    if (dm && !an.isEmpty()) ui::guarded([&] { connectData(*dm, an); });
    return ok;
}

}  // namespace vel::shell
