/*
 * Sets up the application's main window and steers what can be used in it at any moment. The
 * window is built first, with its bars at once or later. The session is then started through
 * hooks, and only after that do the scaling and the update check follow. Menu items and buttons
 * reach the rest of the program by name, through two tables: commands run by runCommand, and
 * window factories called by createForm. Opening a document or data screen first sets the global
 * document codes and locks the menus. The home state is put back if no window comes of it.
 */
#include "F_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

#include "datamodel/families.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/icons.h"
#include "platform/ui/look.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scaling.h"
#include "platform/ui/wait_cursor.h"

namespace vel::shell {

using ui::MsgBox;
using ui::setMenuEnabled;

// The version and its suffix are joined with nothing between them: "3.1" and "b" give "(3.1b)". A
// suffix that needs a space must bring its own.
QString sessionTitle() { return QStringLiteral("Velmora 2022 (") + versiune_program + sufix_versiune + QLatin1Char(')'); }

// --- System values ----------------------------------------------------------

QString systemErrorText(const QString& raw)
{
    // Keeps the first line of a system message and strips its ending, so that it can stand under
    // the name of the failed call. "Access denied.\r\nRetry" is cut at the carriage return to
    // "Access denied.", then loses the full stop and becomes "Access denied".
    QString t = raw;
    for (int i = 0; i < t.size(); ++i)
        if (t[i].category() == QChar::Other_Control && t[i] != QLatin1Char('\t')) {
            // Everything from the first control character on is dropped. A tab does not count as
            // one here, so text after a tab inside the line is kept.
            t.truncate(i);
            break;
        }
    // The end is trimmed one character at a time, so mixed endings such as " . ." go completely. A
    // trailing tab goes too, since this test makes no exception for it. The emptiness test must
    // come first, because back() needs at least one character.
    while (!t.isEmpty()) {
        const QChar c = t.back();
        if (c == QLatin1Char(' ') || c == QLatin1Char('.') || c.category() == QChar::Other_Control) t.chop(1);
        else break;
    }
    return t;
}

// Reports the failure of a system call, with apel naming the call on the first line and the
// system's reason on the second. It must be called right after the failure, because the reason is
// taken from errno.
void AfisareEroareSistem(const QString& apel)
{
    // errno is turned into text before the message box is opened, since the calls that draw the
    // box may overwrite it.
    const QString system = systemErrorText(QString::fromLocal8Bit(std::strerror(errno)));
    MsgBox::warning(nullptr, {}, apel + QLatin1Char('\n') + system);
}

namespace {

// Gives no value on failure and leaves the reason in errno, which is where FormCreate's error
// message takes it from. The other readers below keep to the same contract.
std::optional<QString> readComputerName()
{
    char buf[256] = {};
    // One byte less than the buffer is offered and the buffer starts out zeroed. A name cut to fit
    // may come back without its terminator, and the last zero byte then still ends the string.
    if (gethostname(buf, sizeof buf - 1) != 0) return std::nullopt;
    return QString::fromLocal8Bit(buf);
}

// Looks up the account name of the effective user, not the one who first logged in. The strings of
// pw point into buf, so the name is copied into a QString before the function returns.
std::optional<QString> readUserName()
{
    struct passwd pw;
    struct passwd* found = nullptr;
    char buf[4096];
    errno = 0;
    // Two results count as failure: a non-zero return, and a successful call that found no entry
    // for the user, which shows only as a null found.
    if (getpwuid_r(geteuid(), &pw, buf, sizeof buf, &found) != 0 || !found) {
        // A lookup that simply finds nobody can leave errno at zero, and the message would then
        // report success as the reason. ENOENT gives it a proper one.
        if (errno == 0) errno = ENOENT;
        return std::nullopt;
    }
    return QString::fromLocal8Bit(found->pw_name);
}

// The counterparts of the Windows system folder and Windows folder: where
// the system's libraries live and where the system is installed.
std::optional<QString> existingFolder(const char* path)
{
    if (QFileInfo(QString::fromLatin1(path)).isDir()) return QString::fromLatin1(path);
    // isDir only answers yes or no, so the reason is set by hand for the error message that
    // FormCreate shows.
    errno = ENOENT;
    return std::nullopt;
}

// The real readers, in the order of the fields of SystemReads. Each is a function and not a ready
// value, so the system is asked only when FormCreate runs.
Tmain::SystemReads defaultSystemReads()
{
    return {readComputerName, readUserName, [] { return existingFolder("/usr/lib"); },
            [] { return existingFolder("/usr"); }};
}

}  // namespace

Tmain::SystemReads& Tmain::systemReads()
{
    // One table shared by the whole program, filled at the first call. It is returned by
    // reference, so a caller can replace single readers. FormCreate runs inside the constructor,
    // so a replacement has to be in place before the window is made.
    static SystemReads reads = defaultSystemReads();
    return reads;
}

// Puts all the readers back at once. Windows already made keep the values they read.
void Tmain::resetSystemReads() { systemReads() = defaultSystemReads(); }

// --- The window -------------------------------------------------------------

namespace {

// Waits for the first window other than the main window to be drawn, then
// has the main window's bars built as soon as the event loop is free again:
// the window is on the screen by then, and what the user types into it waits
// the few milliseconds the bars take. The program's start shows the main
// window only after the session has started, so it is first drawn with its
// bars. Should no other window be drawn, the bars are built after a second.
class FirstDialogWatch : public QObject {
public:
    // The watch is a child of the main window, so it cannot outlive it, and Qt drops an event
    // filter when its object is destroyed.
    explicit FirstDialogWatch(Tmain* m) : QObject(m), main_(m)
    {
        // The filter sits on the application, because the window waited for does not exist yet and
        // cannot be named.
        qApp->installEventFilter(this);
        // The fallback for a start in which no other window is painted. The watch itself is the
        // timer's context, so the timer dies with it.
        QTimer::singleShot(1000, this, [this] { release(); });
    }

protected:
    // Sees every event of the application's main thread, so the cheap test of the event type comes
    // first. It returns false on each path: it only looks on, and a true would keep the event from
    // its receiver.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        // Only top-level windows count. The painting of a button inside a dialog is passed over,
        // and so is that of the main window itself, which must not set off its own bars.
        if (!w->isWindow() || w->window() == main_) return false;
        release();
        return false;
    }

public:
    // The bars may be built: once the event loop is free again.
    void release()
    {
        // Can be reached from the paint event, from the one-second timer and from buildBars, in
        // any order and more than once. Only the first call does anything.
        if (released_) return;
        released_ = true;
        qApp->removeEventFilter(this);
        QPointer<Tmain> m = main_;
        // The timer's context is the main window and not this object, which is about to be deleted
        // and would take the pending call with it. A zero delay lets the current paint finish
        // first.
        QTimer::singleShot(0, main_, [m] {
            if (m) m->buildBars();
        });
        // Deleting at once would destroy the object while its own eventFilter may still be
        // running, so the deletion is left to the event loop.
        deleteLater();
    }

private:
    Tmain* main_;
    bool released_ = false;
};

}  // namespace

// The order matters at the end: the window must have its size and be known through the global main
// before FormCreate runs, as FormCreate may show error messages.
Tmain::Tmain(QWidget* parent, Build build) : ui::MdiFrame(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Velmora ..."));
    // This list replaces the default flags of a window, so the maximise button, which is not named
    // in it, is left out.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(ui::icon(ui::Icon::Program));
    setFont(ui::look::font(QStringLiteral("Segoe UI"), 15));

    // Exports are written as .xlsx and imports read both workbook formats.
    SaveDialog1.filter = QStringLiteral("Fisiere Excel (*.xlsx)|*.xlsx|Fisiere text (*.txt)|*.txt|Toate fisierele (*.*)|*.*");
    OpenDialog1.filter = QStringLiteral("Imagini bmp (*.bmp)|*.bmp|Imagini jpg (*.jpg)|*.jpg;*.jpeg");
    OpenDialog2.filter = QStringLiteral("Fisiere Excel (*.xls;*.xlsx)|*.xls;*.xlsx");

    // With Build::Whole the menus and bars exist when the constructor returns. Otherwise their
    // pointers may not be used until buildBars has run, be it through the watch or through
    // verifica_parola.
    if (build == Build::Whole) buildBars();
    else firstDialogWatch_ = new FirstDialogWatch(this);

    // The same size is set as latime_proiect and inaltime_proiect in FormActivate, where it is the
    // base for scaling. The two places must be changed together.
    resize(1024, 728);
    centreOnScreen();
    // Only the first window made becomes the global one; a second instance leaves the pointer
    // alone.
    if (!main) main = this;
    FormCreate();
}

Tmain::~Tmain() = default;

// Makes the menus, toolbars and status bars once, whoever asks first: the constructor, the watch
// or the session start. The parts are made before setHomeState, which uses pointers to all of
// them.
void Tmain::buildBars()
{
    if (barsBuilt_) return;
    // Set before the work and not after it, so that a call arriving while the bars are being made
    // does not make them twice.
    barsBuilt_ = true;
    buildMenus();
    buildToolBars();
    buildStatusBars();
    setHomeState();
    // When the bars were built by another way than the watch, the watch is stopped here. The late
    // call it still posts finds barsBuilt_ set and does nothing.
    if (firstDialogWatch_) static_cast<FirstDialogWatch*>(firstDialogWatch_.data())->release();
}

void Tmain::setFormFactory(const QString& formClass, FormFactory f)
{
    // A later factory for the same class replaces the earlier one, and an empty function takes the
    // entry out. createForm then treats the class as not installed instead of calling an empty
    // function, which would throw.
    if (f) factories_.insert(formClass, std::move(f));
    else factories_.remove(formClass);
}

void Tmain::setCommand(const QString& name, std::function<void()> f)
{
    // The same rule as for factories: the last one set wins and an empty function removes the
    // name.
    if (f) commands_.insert(name, std::move(f));
    else commands_.remove(name);
}

// Searches by object name through all levels of child objects and returns null when nothing
// matches. That is also the answer for a menu item before buildBars has made it.
QAction* Tmain::action(const QString& name) const { return findChild<QAction*>(name); }

void Tmain::buildMenus()
{
    QMenuBar* bar = menuBar();
    // The returned function holds copies of both strings, since it is called long after this
    // method has ended. The command is looked up at the click, so it may be installed after the
    // menus are built.
    auto cmd = [this](const QString& name, const QString& caption) {
        return [this, name, caption] { runCommand(name, caption); };
    };

    // Date generale
    Dategenerale1 = ui::addMenu(bar, QStringLiteral("Dategenerale1"), QStringLiteral("Date &generale"));
    ui::addItem(Dategenerale1, QStringLiteral("Anscolar1"), QStringLiteral("Selectare an şcolar"), {},
                cmd(QStringLiteral("Anscolar1Click"), QStringLiteral("Selectare an şcolar")));
    ui::addItem(Dategenerale1, QStringLiteral("Clase1"), QStringLiteral("Clase - date generale"), Qt::Key_F2,
                [this] { b_claseClick(); });
    ui::addItem(Dategenerale1, QStringLiteral("Elevi1"), QStringLiteral("Elevi - date generale"), Qt::Key_F3,
                [this] { b_eleviClick(); });
    ui::addItem(Dategenerale1, QStringLiteral("Personal1"), QStringLiteral("Personal - date generale"), {},
                [this] { b_personalClick(); });
    Dategenerale1->addSeparator();
    ui::addItem(Dategenerale1, QStringLiteral("Meserii1"), QStringLiteral("Meserii / Specializări / Calificări"), {},
                cmd(QStringLiteral("Meserii1Click"), QStringLiteral("Meserii / Specializări / Calificări")));
    QMenu* aux = ui::addSubMenu(Dategenerale1, QStringLiteral("Dateauxiliare1"), QStringLiteral("Date auxiliare"));
    struct Aux {
        const char* item;
        const char* caption;
        const char* handler;
    };
    auto addAux = [&](QMenu* m, const Aux& a) {
        // Captions hold Romanian letters and must be read as UTF-8. The item and handler names are
        // plain ASCII, for which Latin-1 is enough.
        const QString caption = QString::fromUtf8(a.caption);
        ui::addItem(m, QString::fromLatin1(a.item), caption, {}, cmd(QString::fromLatin1(a.handler), caption));
    };
    addAux(aux, {"Materii1", "Materii", "Materii1Click"});
    addAux(aux, {"Scoalanoastra1", "Şcoala noastră", "Scoalanoastra1Click"});
    addAux(aux, {"Scoli2", "Alte şcoli", "Scoli2Click"});
    addAux(aux, {"Comisiiexamen1", "Comisii examen", "Comisiiexamen1Click"});
    addAux(aux, {"Probespecialitate1", "Probe examen competenţe profesionale", "Probespecialitate1Click"});
    QMenu* stat = ui::addSubMenu(aux, QStringLiteral("Statdefunctii1"), QStringLiteral("Stat de funcţii"));
    addAux(stat, {"Niveleinvatamant1", "Nivele invatamant", "Niveleinvatamant1Click"});
    addAux(stat, {"Antete1", "Antete", "Antete1Click"});
    addAux(stat, {"Sporuristatdefunctii1", "Sporuri", "Sporuristatdefunctii1Click"});
    addAux(stat, {"Functii1", "Functii", "Functii1Click"});
    addAux(aux, {"Sesiuniexamen1", "Sesiuni examen", "Sesiuniexamen1Click"});
    addAux(aux, {"Ariicurriculare1", "Arii curriculare", "Ariicurriculare1Click"});
    Dategenerale1->addSeparator();
    ui::addItem(Dategenerale1, QStringLiteral("Statisticaelevi1"), QStringLiteral("Statistică elevi"), {},
                [this] { Statisticaelevi1Click(); });
    Dategenerale1->addSeparator();
    ui::addItem(Dategenerale1, QStringLiteral("Schimbareanscolar1"),
                QStringLiteral("Schimbare an şcolar (Promovare în anul următor)"), {},
                cmd(QStringLiteral("Schimbareanscolar1Click"), QStringLiteral("Schimbare an şcolar")));
    Dategenerale1->addSeparator();
    ui::addItem(Dategenerale1, QStringLiteral("Iesire1"), QStringLiteral("Ieşire"), {}, [this] { Iesire1Click(); });

    // Acte studii, in the order of the menu, with separators where the groups end.
    Actestudii1 = ui::addMenu(bar, QStringLiteral("Actestudii1"), QStringLiteral("&Acte studii"));
    // Makes a menu item from a document family, where item picks one of the family's captions.
    // Each code passed must be known to documentFamily, because the pointer is used without a
    // test. The click keeps only the code, and openDocument looks the family up again.
    auto addFamily = [this](QMenu* m, const QString& cod, int item = 0, const QString& name = {}) {
        const model::DocumentFamily* f = model::documentFamily(cod);
        ui::addItem(m, name.isEmpty() ? QStringLiteral("Acte_") + cod : name, f->menu.value(item), {},
                    [this, cod] { openDocument(cod); });
    };
    addFamily(Actestudii1, QStringLiteral("tu"));
    Actestudii1->addSeparator();
    for (const char* c : {"l10", "lic", "bac", "bac1", "bac2"}) addFamily(Actestudii1, QString::fromLatin1(c));
    QMenu* comp = ui::addSubMenu(Actestudii1, QStringLiteral("Competente1"),
                                 QStringLiteral("Liceu - Certificate de competenţe lingvistice şi digitale"));
    for (const char* c : {"ccl1", "ccl2", "ccl3", "ccd"}) addFamily(comp, QString::fromLatin1(c));
    for (const char* c : {"at", "a1", "acl", "alsp", "c4"}) addFamily(Actestudii1, QString::fromLatin1(c));
    Actestudii1->addSeparator();
    // One family with two captions gets two items, and both open the same document. They need
    // names of their own, because the default "Acte_c5" would be given twice and a search by name
    // would find only one of them.
    addFamily(Actestudii1, QStringLiteral("c5"), 0, QStringLiteral("Acte_c5_spl"));
    addFamily(Actestudii1, QStringLiteral("c5"), 1, QStringLiteral("Acte_c5_sm"));
    Actestudii1->addSeparator();
    addFamily(Actestudii1, QStringLiteral("c3"));
    Actestudii1->addSeparator();
    addFamily(Actestudii1, QStringLiteral("ccp"));
    addFamily(Actestudii1, QStringLiteral("afc"));
    Actestudii1->addSeparator();
    addFamily(Actestudii1, QStringLiteral("def"));
    // Made by hand, because this document has no family from which addFamily could take a caption.
    ui::addItem(Actestudii1, QStringLiteral("Acte_crev"),
                QStringLiteral("Certificat de revalorizare a competenţelor profesionale"), {}, [this] { b_crevClick(); });
    addFamily(Actestudii1, QStringLiteral("cppp"));

    // Utilitare
    Utilitare1 = ui::addMenu(bar, QStringLiteral("Utilitare1"), QStringLiteral("&Utilitare"));
    // From here on the items are kept in members, because setUtilitiesForEntryForm and InitialMenu
    // switch them on and off one by one.
    Import = ui::addItem(Utilitare1, QStringLiteral("Import"), QStringLiteral("Selectare elevi / personal"), Qt::Key_F4,
                         [this] { ImportClick(); });
    Export = ui::addItem(Utilitare1, QStringLiteral("Export"), QStringLiteral("Export Excel"), {}, [this] { ExportClick(); });
    Utilitare1->addSeparator();
    Printer = ui::addItem(Utilitare1, QStringLiteral("Printer"), QStringLiteral("Setare imprimantă"), {},
                          [this] { PrinterClick(); });
    Parola = ui::addSubMenu(Utilitare1, QStringLiteral("Parola"), QStringLiteral("Utilizatori"));
    ui::addItem(Parola, QStringLiteral("Parolaadministrator1"), QStringLiteral("Parola administrator"), {},
                cmd(QStringLiteral("Parolaadministrator1Click"), QStringLiteral("Parola administrator")));
    ui::addItem(Parola, QStringLiteral("Parolaclienti1"), QStringLiteral("Parole utilizatori"), {},
                cmd(QStringLiteral("Parolaclienti1Click"), QStringLiteral("Parole utilizatori")));
    Arhivare = ui::addItem(Utilitare1, QStringLiteral("Arhivare"), QStringLiteral("Arhivare baza de date"), {},
                           cmd(QStringLiteral("ArhivareClick"), QStringLiteral("Arhivare baza de date")));
    Dezarhivare = ui::addItem(Utilitare1, QStringLiteral("Dezarhivare"), QStringLiteral("Dezarhivare baza de date"), {},
                              cmd(QStringLiteral("DezarhivareClick"), QStringLiteral("Dezarhivare baza de date")));
    Utilitare1->addSeparator();
    Verificare1 = ui::addItem(Utilitare1, QStringLiteral("Verificare1"), QStringLiteral("Verifică tabela curentă"), {},
                              cmd(QStringLiteral("Verificare1Click"), QStringLiteral("Verifică tabela curentă")));
    Rearanjeazaelevii1 = ui::addItem(Utilitare1, QStringLiteral("Rearanjeazaelevii1"),
                                     QStringLiteral("Rearanjează elevii (pentru depanare)"), {}, [this] { Button18Click(); });
    Refaceac1 = ui::addItem(Utilitare1, QStringLiteral("Refaceac1"), QStringLiteral("Reface actualizarea (pentru depanare)"),
                            {}, [this] { Button19Click(); });
    Creeazfoldercompletpentruclient1 =
        ui::addItem(Utilitare1, QStringLiteral("Creeazfoldercompletpentruclient1"),
                    QStringLiteral("Creează folder complet pentru client"), {},
                    cmd(QStringLiteral("Creeazfoldercompletpentruclient1Click"),
                        QStringLiteral("Creează folder complet pentru client")));

    // Vizualizare and Imprimare: front, back, the two attestation items that
    // every mode disables, and the delivery list.
    auto printMenu = [&](QMenu*& menu, const QString& name, const QString& caption, const QString& kind,
                         QKeyCombination fata, QKeyCombination verso, QKeyCombination adevFata,
                         QKeyCombination adevVerso, ui::MenuItem*& cf, ui::MenuItem*& cv, ui::MenuItem*& af,
                         ui::MenuItem*& av, ui::MenuItem*& bo) {
        // The menu and item parameters are references to the window's own pointers, so each call
        // fills the members of its menu. The word in kind goes into both the object names and the
        // command names: "Preview" gives the item "CertificatfataPreview" and the command
        // "CertificatfataPreviewClick".
        menu = ui::addMenu(bar, name, caption);
        // "Cf" and "Cv" are only placeholders. setPrintMenus writes the real captions when a
        // document is opened, and until then the menu is disabled.
        cf = ui::addItem(menu, QStringLiteral("Certificatfata") + kind, QStringLiteral("Cf"), fata,
                         cmd(QStringLiteral("Certificatfata%1Click").arg(kind), caption + QStringLiteral(" faţă")));
        cv = ui::addItem(menu, QStringLiteral("Certificatverso") + kind, QStringLiteral("Cv"), verso,
                         cmd(QStringLiteral("Certificatverso%1Click").arg(kind), caption + QStringLiteral(" verso")));
        menu->addSeparator();
        af = ui::addItem(menu, QStringLiteral("Adeverintafata") + kind, QStringLiteral("Adeverinţă faţă"), adevFata);
        av = ui::addItem(menu, QStringLiteral("Adeverintaverso") + kind, QStringLiteral("Adeverinţă verso"), adevVerso);
        menu->addSeparator();
        bo = ui::addItem(menu, QStringLiteral("Borderou") + kind, QStringLiteral("Borderou"), {},
                         cmd(QStringLiteral("Borderou%1Click").arg(kind), caption + QStringLiteral(" borderou")));
    };
    printMenu(Vizualizare1, QStringLiteral("Vizualizare1"), QStringLiteral("Vizualizare"), QStringLiteral("Preview"),
              Qt::SHIFT | Qt::Key_F5, Qt::SHIFT | Qt::Key_F6, Qt::SHIFT | Qt::Key_F7, Qt::SHIFT | Qt::Key_F8,
              CertificatfataPreview, CertificatversoPreview, AdeverintafataPreview, AdeverintaversoPreview,
              BorderouPreview);
    printMenu(Imprimare1, QStringLiteral("Imprimare1"), QStringLiteral("Imprimare"), QStringLiteral("Print"),
              QKeyCombination(Qt::Key_F5), QKeyCombination(Qt::Key_F6), QKeyCombination(Qt::Key_F7),
              QKeyCombination(Qt::Key_F8), CertificatfataPrint, CertificatversoPrint, AdeverintafataPrint,
              AdeverintaversoPrint, BorderouPrint);
    // The attestation items are never enabled: no mode has a use for them.
    for (QAction* a : {AdeverintafataPreview, AdeverintaversoPreview, AdeverintafataPrint, AdeverintaversoPrint})
        a->setEnabled(false);
    connect(AdeverintafataPreview, &QAction::triggered, this, [this] { AdeverintafataPreviewClick(); });
    connect(AdeverintaversoPreview, &QAction::triggered, this, [this] { AdeverintaversoPreviewClick(); });
    connect(AdeverintafataPrint, &QAction::triggered, this, [this] { AdeverintafataPrintClick(); });
    connect(AdeverintaversoPrint, &QAction::triggered, this, [this] { AdeverintaversoPrintClick(); });

    // Diverse elevi/cursanţi
    Diverseelevi1 = ui::addMenu(bar, QStringLiteral("Diverseelevi1"), QStringLiteral("Diverse elevi/cursanţi"));
    ui::addItem(Diverseelevi1, QStringLiteral("Adeverinta1"), QStringLiteral("Adeverinţă"), {},
                [this] { Adeverinta1Click(); });
    ui::addItem(Diverseelevi1, QStringLiteral("Foaiematricola2"), QStringLiteral("Foaie matricolă"), {},
                cmd(QStringLiteral("Foaiematricola2Click"), QStringLiteral("Foaie matricolă")));
    ui::addItem(Diverseelevi1, QStringLiteral("Portofoliu1"), QStringLiteral("Portofoliu"), {},
                cmd(QStringLiteral("Portofoliu1Click"), QStringLiteral("Portofoliu")));
    Diverseelevi1->addSeparator();
    ui::addItem(Diverseelevi1, QStringLiteral("Schimbareclasa1"), QStringLiteral("Schimbare clasă/grupă"), {},
                [this] { Schimbareclasa1Click(); });
    ui::addItem(Diverseelevi1, QStringLiteral("Scoateredinevidenta1"), QStringLiteral("Scoatere din evidenţă"), {},
                [this] { Scoateredinevidenta1Click(); });

    // Help
    Help1 = ui::addMenu(bar, QStringLiteral("Help1"), QStringLiteral("&Help"));
    ui::addItem(Help1, QStringLiteral("Cuprins1"), QStringLiteral("Cuprins"));  // no action
    Help1->addSeparator();
    VerificaVersiunea = ui::addCheckItem(Help1, QStringLiteral("VerificaVersiunea"),
                                         QStringLiteral("La pornirea aplicaţiei, verifică dacă există actualizări"));
    // Qt has already flipped the mark when triggered arrives, so checked holds the new state and
    // its opposite restores the old one. setChecked does not emit triggered, so this does not call
    // itself again.
    connect(VerificaVersiunea, &QAction::triggered, this, [this](bool checked) {
        // The check mark shows the stored option; the command changes it.
        VerificaVersiunea->setChecked(!checked);
        ui::guarded([this] {
            runCommand(QStringLiteral("VerificaVersiuneaClick"),
                       QStringLiteral("La pornirea aplicaţiei, verifică dacă există actualizări"));
        });
    });
    Help1->addSeparator();
    ui::addItem(Help1, QStringLiteral("Informaiidespresistem1"), QStringLiteral("Informaţii despre sistem"), {},
                cmd(QStringLiteral("Informaiidespresistem1Click"), QStringLiteral("Informaţii despre sistem")));
    ui::addItem(Help1, QStringLiteral("About1"), QStringLiteral("Despre program"), {},
                cmd(QStringLiteral("About1Click"), QStringLiteral("Despre program")));
}

// The toolbars are added in the order in which they appear. All of them are made here and later
// only shown, hidden or disabled, so the mode methods can rely on the pointers.
void Tmain::buildToolBars()
{
    auto cmd = [this](const QString& name, const QString& caption) {
        return [this, name, caption] { runCommand(name, caption); };
    };

    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar1->addIconButton(QStringLiteral("b_clase"), ui::icon(ui::Icon::Classes),
                            QStringLiteral("Date generale clase/grupe"), [this] { b_claseClick(); });
    ToolBar1->addIconButton(QStringLiteral("b_elevi"), ui::icon(ui::Icon::Students),
                            QStringLiteral("Date generale elevi/cursanti"), [this] { b_eleviClick(); });
    ToolBar1->addIconButton(QStringLiteral("b_personal"), ui::icon(ui::Icon::Staff),
                            QStringLiteral("Date generale profesori/angajati"), [this] { b_personalClick(); });
    ToolBar1->addDivider();
    ToolBar1->addIconButton(QStringLiteral("ToolButton3"), ui::icon(ui::Icon::Archive),
                            QStringLiteral("Arhivare baza de date"),
                            cmd(QStringLiteral("ArhivareClick"), QStringLiteral("Arhivare baza de date")));
    ToolBar1->addIconButton(QStringLiteral("ToolButton5"), ui::icon(ui::Icon::Restore),
                            QStringLiteral("Dezarhivare baza de date"),
                            cmd(QStringLiteral("DezarhivareClick"), QStringLiteral("Dezarhivare baza de date")));
    ToolBar1->addDivider();
    const QFont buttonFont = ui::look::font(QStringLiteral("Segoe UI"), 11);
    // The button's name, text and hint come from the family table, so the code must be known
    // there, as in the menu.
    auto docButton = [&](const QString& cod) {
        const model::DocumentFamily* f = model::documentFamily(cod);
        ToolBar1->addTextButton(f->button, f->buttonText, f->hint, [this, cod] { openDocument(cod); },
                                QSize(33, 25), buttonFont);
    };
    // Each inner list is a run of buttons that ends with a divider. The grouping is the toolbar's
    // own and differs from the menu's: "c4", for example, stands alone here.
    const QList<QStringList> groups = {
        {"tu"},
        {"l10", "lic", "bac", "bac1", "bac2", "ccl1", "ccl2", "ccl3", "ccd", "at", "acl", "alsp"},
        {"c3"},
        {"c4"},
        {"c5"},
        {"ccp", "afc"},
        {"def", "crev", "cppp"},
    };
    for (const QStringList& g : groups) {
        for (const QString& cod : g) {
            // This code has no entry in the family table, and docButton would fail on it, so its
            // button is written out.
            if (cod == QLatin1String("crev"))
                ToolBar1->addTextButton(QStringLiteral("b_crev"), QStringLiteral("CREV"),
                                        QStringLiteral("Certificat de revalorizare a competentelor profesionale"),
                                        [this] { b_crevClick(); }, QSize(33, 25), buttonFont);
            else docButton(cod);
        }
        ToolBar1->addDivider();
    }
    ToolBar1->addTextButton(QStringLiteral("b_sf"), QStringLiteral("SF"), QStringLiteral("Stat de functii"),
                            cmd(QStringLiteral("b_sfClick"), QStringLiteral("Stat de funcţii")), QSize(33, 25),
                            buttonFont);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // The break starts a second row. The two print toolbars and the staffing one share it, and the
    // mode methods decide which of them is seen.
    addToolBarBreak(Qt::TopToolBarArea);

    // The print toolbars of diploma and certificate mode.
    auto printBar = [&](const QString& name, const QStringList& texts, const QStringList& buttons,
                        const QStringList& hints) {
        auto* tb = new ui::ToolBar(name, this);
        // The handlers are the commands of the two print menus, so a button and its menu item do
        // the same. Their order must match that of buttons and hints: front, back, list, each with
        // preview before print.
        const QStringList handlers = {QStringLiteral("CertificatfataPreviewClick"),
                                      QStringLiteral("CertificatfataPrintClick"),
                                      QStringLiteral("CertificatversoPreviewClick"),
                                      QStringLiteral("CertificatversoPrintClick"),
                                      QStringLiteral("BorderouPreviewClick"),
                                      QStringLiteral("BorderouPrintClick")};
        for (int g = 0; g < 3; ++g) {
            if (g) tb->addDivider();
            tb->addStaticText(texts[g]);
            for (int k = 0; k < 2; ++k) {
                // Turns group and position into one index: the print button of the second group
                // has g = 1 and k = 1, which gives 3, "CertificatversoPrintClick". Three groups of
                // two need exactly six entries in each list.
                const int i = g * 2 + k;
                tb->addIconButton(buttons[i], ui::icon(k ? ui::Icon::Print : ui::Icon::Preview), hints[i],
                                  cmd(handlers[i], hints[i]));
            }
        }
        addToolBar(Qt::TopToolBarArea, tb);
        return tb;
    };
    // This toolbar and the next run the same commands and differ only in labels, names and hints.
    // What gets printed therefore depends on the open document, not on the toolbar.
    ToolBar2 = printBar(QStringLiteral("ToolBar2"),
                        {QStringLiteral("  Dipl. faţă: "), QStringLiteral("  Dipl. verso: "), QStringLiteral("   Borderou: ")},
                        {QStringLiteral("ToolButton20"), QStringLiteral("ToolButton21"), QStringLiteral("ToolButton23"),
                         QStringLiteral("ToolButton24"), QStringLiteral("ToolButton64"), QStringLiteral("ToolButton65")},
                        {QStringLiteral("Vizualizare diploma fata"), QStringLiteral("Imprimare diploma fata"),
                         QStringLiteral("Vizualizare diploma verso"), QStringLiteral("Imprimare diploma verso"),
                         QStringLiteral("Vizualizare borderou"), QStringLiteral("Imprimare borderou")});
    ToolBar3 = printBar(QStringLiteral("ToolBar3"),
                        {QStringLiteral("  Cert. faţă: "), QStringLiteral("  Cert. verso: "), QStringLiteral("   Borderou: ")},
                        {QStringLiteral("ToolButton44"), QStringLiteral("ToolButton45"), QStringLiteral("ToolButton49"),
                         QStringLiteral("ToolButton50"), QStringLiteral("ToolButton69"), QStringLiteral("ToolButton70")},
                        {QStringLiteral("Vizualizare certificat fata"), QStringLiteral("Imprimare certificat fata"),
                         QStringLiteral("Vizualizare certificat verso"), QStringLiteral("Imprimare certificat verso"),
                         QStringLiteral("Vizualizare borderou"), QStringLiteral("Imprimare borderou")});

    // The staffing statement toolbar: each button names its variant and mode.
    ToolBar5 = new ui::ToolBar(QStringLiteral("ToolBar5"), this);
    // The variant and the mode are copied into the click and together form the command's name in
    // statusCommand.
    auto statButton = [&](const QString& name, ui::Icon ic, const QString& hint, const QString& variant,
                          const QString& mode) {
        ToolBar5->addIconButton(name, ui::icon(ic), hint, [this, variant, mode, hint] { statusCommand(variant, mode, hint); });
    };
    ToolBar5->addStaticText(QStringLiteral("Nivelul selectat: "));
    statButton(QStringLiteral("ToolButton11"), ui::Icon::Preview, QStringLiteral("Vizualizare stat de functii"),
               QStringLiteral("nivele"), QStringLiteral("preview"));
    statButton(QStringLiteral("ToolButton12"), ui::Icon::Print, QStringLiteral("Imprimare stat de functii"),
               QStringLiteral("nivele"), QStringLiteral("print"));
    ToolBar5->addDivider();
    ToolBar5->addStaticText(QStringLiteral("Toate nivelurile: "));
    statButton(QStringLiteral("ToolButton26"), ui::Icon::Print, QStringLiteral("Imprimare stat de functii"),
               QStringLiteral("toate"), QStringLiteral("print"));
    ToolBar5->addDivider();
    ToolBar5->addStaticText(QStringLiteral("Centralizator: "));
    statButton(QStringLiteral("ToolButton25"), ui::Icon::Preview, QStringLiteral("Vizualizare stat de functii"),
               QStringLiteral("toate"), QStringLiteral("preview"));
    statButton(QStringLiteral("ToolButton14"), ui::Icon::Preview, QStringLiteral("Vizualizare centralizator"),
               QStringLiteral("centralizator"), QStringLiteral("preview"));
    statButton(QStringLiteral("ToolButton15"), ui::Icon::Print, QStringLiteral("Imprimare centralizator"),
               QStringLiteral("centralizator"), QStringLiteral("print"));
    addToolBar(Qt::TopToolBarArea, ToolBar5);
}

// StatusBar1 belongs to the home state. StatusBar2 replaces it while a document or the students'
// screen is open, and the mode methods show one and hide the other.
void Tmain::buildStatusBars()
{
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->addPanel(550);
    StatusBar1->addPanel(50);
    StatusBar2 = new ui::StatusBar(this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    StatusBar2->addPanel(250);
    StatusBar2->addPanel(300);
    StatusBar2->addPanel(50);
    bottomLayout()->addWidget(StatusBar1);
    bottomLayout()->addWidget(StatusBar2);
}

void Tmain::statusCommand(const QString& variant, const QString& mode, const QString& name)
{
    // Set before the command runs, so that the command can read which variant was asked for.
    varianta_stat = variant;
    auto it = commands_.constFind(QStringLiteral("ActStat_") + variant + QLatin1Char('_') + mode);
    // The key is built from both parts: "nivele" with "print" looks for "ActStat_nivele_print". A
    // new button needs a command installed under the name made this way.
    if (it != commands_.constEnd()) (*it)();
    else unwired(QStringLiteral("ActStat_") + variant + QLatin1Char('_') + mode);
    Q_UNUSED(name);
}

// The single way from a menu item or button to a command. The name must match exactly, including
// case. An unknown name is logged and otherwise ignored, so the click has no effect and the
// program goes on.
void Tmain::runCommand(const QString& name, const QString& description)
{
    Q_UNUSED(description);
    const auto it = commands_.constFind(name);
    if (it != commands_.constEnd()) (*it)();
    else unwired(name);
}

// Lists the names installed at this moment; it does not tell which names the menus ask for.
QStringList Tmain::commandNames() const { return commands_.keys(); }

void Tmain::unwired(const QString& name)
{
    // Every part installs its commands and windows at start-up: a name asked
    // for and not installed is a fault of the wiring, kept for the checks.
    qWarning("Velmora: nothing is installed under \"%s\"", qUtf8Printable(name));
    // The warning is written on every call, but the list keeps each name once.
    if (!unwired_.contains(name)) unwired_ << name;
}

// Returns null when no factory is installed, so each caller has to test the result. An exception
// from the factory passes through, and openDocument and openDataScreen catch it to restore the
// menus.
ui::Form* Tmain::createForm(const QString& formClass)
{
    const auto it = factories_.constFind(formClass);
    if (it != factories_.constEnd()) return (*it)();
    unwired(formClass);
    return nullptr;
}

// --- Life cycle -------------------------------------------------------------

void Tmain::FormCreate()
{
    // Reads four facts about the computer into globals. The table below pairs each reader with its
    // target and with the call name shown to the user if it fails, so one loop handles them all.
    const SystemReads& r = systemReads();
    struct Read {
        const std::function<std::optional<QString>()>& read;
        QString& into;
        const char* call;
    };
    const Read reads[] = {{r.computerName, nume_calculator, "GetComputerName"},
                          {r.userName, nume_utilizator, "GetUserName"},
                          {r.systemFolder, folder_sistem, "GetSystemDirectory"},
                          {r.windowsFolder, folder_windows, "GetWindowsDirectory"}};
    for (const Read& rd : reads) {
        // A reader that was left empty counts as a failed one; calling it would throw.
        std::optional<QString> v = rd.read ? rd.read() : std::nullopt;
        if (v) {
            rd.into = *v;
        } else {
            // The global is emptied, so a value from an earlier window cannot pass for a fresh
            // one. The loop goes on, and one failure does not keep the other facts from being
            // read.
            rd.into.clear();
            AfisareEroareSistem(QString::fromLatin1(rd.call));
        }
    }
}

// Runs at each activation. The session start and the scaling protect themselves against
// repetition, while the hooks further down are asked again each time.
void Tmain::FormActivate()
{
    // A refused session ends the run for good, and an activation that arrives while the window
    // closes must not start it again. The test is repeated after startSession, which may have
    // ended the run just now.
    if (runEnded_) return;
    // Money is written without a currency symbol throughout the program, so
    // the activation has no currency setting to clear.
    startSession();
    if (runEnded_) return;

    if (!prima_activare) {
        // Scaling multiplies the present size, so a second pass would enlarge the window again:
        // 125 percent applied twice would give 156.
        prima_activare = true;
        latime_proiect = 1024;
        inaltime_proiect = 728;
        procent_scalare = hooks.uiScale ? hooks.uiScale() : 100;
        // An empty or broken setting must not shrink the window to nothing.
        if (procent_scalare <= 0) procent_scalare = 100;
        // At 125 percent the width passed on is 125 * 1024 / 100 = 1280, against a base of 1024.
        // The division is in whole numbers, so 110 percent gives 1126 and not 1126.4.
        if (procent_scalare != 100) {
            // The old position and size are taken before scaleWidget changes the window, because
            // the new box is worked out around the old centre.
            const ui::WindowBox old{x(), y(), width(), height()};
            const ui::WindowBox box = ui::scaledKeepingCentre(old, procent_scalare, latime_proiect, inaltime_proiect);
            ui::scaleWidget(this, procent_scalare * latime_proiect / 100, latime_proiect);
            resize(box.width, box.height);
            move(box.left, box.top);
        }
    }

    // Only on a network client, which keeps settings of its own. It comes before settingsSession,
    // which may depend on them.
    if (mod_retea && !calculator_server && hooks.localSettings) hooks.localSettings();
    if (hooks.settingsSession) an_scolar_sesiune = hooks.settingsSession();
    // The upper bound is excluded, so the number lies between 0 and 999.
    numar_aleator = int(QRandomGenerator::global()->bounded(1000));
    if (ui::Application* app = ui::Application::instance()) app->setWheelToKeys(true);

    // A hook that is not installed means no check. The test for its presence has to come first, as
    // calling an empty function would throw.
    const bool check = hooks.updateCheckEnabled && hooks.updateCheckEnabled();
    // This item is made by buildBars. The session start above builds the bars when it succeeds, so
    // it has to stay ahead of this line.
    VerificaVersiunea->setChecked(check);
    if (check)
        runCommand(QStringLiteral("VerificareActualizari"), QStringLiteral("Verificarea actualizărilor"));
}

// Starts the session unless sesiune_initializata says that it has been started. The window gets
// its title and home toolbars first, then the hook decides whether the run goes on, and the bars
// are completed only after a yes.
void Tmain::verifica_parola()
{
    if (sesiune_initializata) return;
    setWindowTitle(sessionTitle());
    // Bars still to be built come up so.
    if (barsBuilt_) {
        ToolBar1->show();
        ToolBar2->hide();
        ToolBar3->hide();
        ToolBar5->hide();
    }
    // Without a hook the session counts as started. A false from it means that the run is over.
    if (hooks.sessionStart && !hooks.sessionStart(*this)) {
        runEnded_ = true;
        // A window not yet shown is left alone here, because showAfterSession sees runEnded_ and
        // closes it itself.
        if (isVisible()) close();
        return;
    }
    // The bars may still be missing if the session started without the watch having let them be
    // built. If they exist, this does nothing.
    buildBars();
}

void Tmain::startSession()
{
    ui::look::applyToAllWindows();
    // This has to come first: the log file and the "Arhive" folder below are both placed relative
    // to the current folder. With folder_program empty they go wherever the program was started.
    if (!folder_program.isEmpty()) QDir::setCurrent(folder_program);
    if (hooks.eventLog) hooks.eventLog(QDir::current().filePath(QStringLiteral("Velmora.log")));
    // Does nothing when the folder is already there.
    QDir().mkpath(QStringLiteral("Arhive"));
    verifica_parola();
}

// Starts the session while the window is still hidden, so the user sees it only after the session
// was accepted. Returns false when the run has ended, whether before this call or during it, and
// the caller must then not go on.
bool Tmain::showAfterSession()
{
    // The rest of the first activation (the window's scale, the update
    // check) comes once the window shows.
    if (!runEnded_) startSession();
    if (runEnded_) {
        close();
        return false;
    }
    show();
    return true;
}

void Tmain::FormClose(ui::CloseAction& action)
{
    // All three must hold: the wish to install, a file to install and a hook that can start it.
    // The installer is started while the window is still closing, before it is released.
    if (instaleaza_la_inchidere && !fisier_la_inchidere.isEmpty() && hooks.startInstaller)
        hooks.startInstaller(fisier_la_inchidere);
    action = ui::CloseAction::Free;
}

void Tmain::Iesire1Click() { close(); }

// --- Modes ------------------------------------------------------------------

void Tmain::redrawMenu() { ui::look::redrawMenuBar(menuBar()); }

// Opens the two print menus and names their front and back items after the document. Preview and
// print get the same captions, so the two menus always speak of the same thing.
void Tmain::setPrintMenus(const QString& front, const QString& back)
{
    setMenuEnabled(Vizualizare1, true);
    CertificatfataPreview->setText(front);
    CertificatversoPreview->setText(back);
    AdeverintafataPreview->setEnabled(false);
    AdeverintaversoPreview->setEnabled(false);
    setMenuEnabled(Imprimare1, true);
    CertificatfataPrint->setText(front);
    CertificatversoPrint->setText(back);
    AdeverintafataPrint->setEnabled(false);
    AdeverintaversoPrint->setEnabled(false);
}

// The state of the utilities while an entry form is open. InitialMenu sets the same nine entries
// to the opposite values, so an entry added to one of these methods belongs in the other as well.
void Tmain::setUtilitiesForEntryForm()
{
    Import->setEnabled(true);
    Export->setEnabled(true);
    Printer->setEnabled(false);
    setMenuEnabled(Parola, false);
    Arhivare->setEnabled(false);
    Dezarhivare->setEnabled(false);
    Verificare1->setEnabled(true);
    Rearanjeazaelevii1->setEnabled(false);
    Refaceac1->setEnabled(false);
}

// Locks the ways to other documents and data screens and shows the certificate toolbar, so only
// one document is worked on at a time. InitialMenu undoes it. Everything is changed before
// redrawMenu, which makes one redraw enough.
void Tmain::MeniuCertificat()
{
    ToolBar1->setEnabled(false);
    ToolBar2->hide();
    ToolBar3->show();
    StatusBar1->hide();
    StatusBar2->show();
    setMenuEnabled(Dategenerale1, false);
    setMenuEnabled(Actestudii1, false);
    setUtilitiesForEntryForm();
    setPrintMenus(QStringLiteral("Certificat faţă"), QStringLiteral("Certificat verso"));
    redrawMenu();
}

// The counterpart of MeniuCertificat: the two print toolbars change places and the captions speak
// of a diploma. Both toolbars are set explicitly, so the mode does not depend on the one before
// it.
void Tmain::MeniuDiploma()
{
    ToolBar1->setEnabled(false);
    ToolBar2->show();
    ToolBar3->hide();
    StatusBar1->hide();
    StatusBar2->show();
    setMenuEnabled(Dategenerale1, false);
    setMenuEnabled(Actestudii1, false);
    setUtilitiesForEntryForm();
    setPrintMenus(QStringLiteral("Diplomă faţă"), QStringLiteral("Diplomă verso"));
    redrawMenu();
}

// Unlike the other two modes, this one closes the whole utilities menu, so its items need no
// setting one by one and keep their last state until InitialMenu.
void Tmain::MeniuADM()
{
    ToolBar1->setEnabled(false);
    ToolBar2->hide();
    ToolBar3->show();
    StatusBar1->hide();
    StatusBar2->show();
    setMenuEnabled(Dategenerale1, false);
    setMenuEnabled(Actestudii1, false);
    setMenuEnabled(Utilitare1, false);
    setPrintMenus(QStringLiteral("Diploma fata"), QStringLiteral("Diploma verso"));
    redrawMenu();
}

// Locks or releases the three menus and, if toolbar is true, the print toolbar in use. With
// toolbar false the print toolbars are left as they are. The toolbar is only enabled or disabled,
// never shown or hidden here.
void Tmain::PrintActivation(bool on, bool toolbar)
{
    // The print toolbar of the mode the window is in.
    if (toolbar && (ToolBar3->isVisible() || !ToolBar2->isVisible())) ToolBar3->setEnabled(on);
    // isVisible asks what is really on the screen, so it is false for a toolbar whose window is
    // hidden.
    if (toolbar && ToolBar2->isVisible()) ToolBar2->setEnabled(on);
    for (QMenu* menu : {Utilitare1, Vizualizare1, Imprimare1}) setMenuEnabled(menu, on);
    redrawMenu();
}

// Ends a document mode, and also serves as the way back when an entry form cannot be made. It
// leaves the staffing toolbar and the students' menu alone; setHomeState covers those.
void Tmain::InitialMenu()
{
    ToolBar1->setEnabled(true);
    ToolBar2->hide();
    ToolBar3->hide();
    StatusBar1->show();
    StatusBar2->hide();
    setMenuEnabled(Dategenerale1, true);
    setMenuEnabled(Actestudii1, true);
    setMenuEnabled(Utilitare1, true);
    Import->setEnabled(false);
    Export->setEnabled(false);
    Verificare1->setEnabled(false);
    Printer->setEnabled(true);
    setMenuEnabled(Parola, true);
    Arhivare->setEnabled(true);
    Dezarhivare->setEnabled(true);
    Rearanjeazaelevii1->setEnabled(true);
    Refaceac1->setEnabled(true);
    setMenuEnabled(Vizualizare1, false);
    setMenuEnabled(Imprimare1, false);
    redrawMenu();
}

// The full starting state: InitialMenu plus what the document modes do not touch. buildBars calls
// it last, so a freshly built window starts with its print menus closed.
void Tmain::setHomeState()
{
    InitialMenu();
    ToolBar1->show();
    ToolBar5->hide();
    Creeazfoldercompletpentruclient1->setEnabled(true);
    setMenuEnabled(Diverseelevi1, false);
    setMenuEnabled(Help1, true);
}

// Does not redraw the menu bar. The callers do so after their own changes, so the bar is painted
// once with everything in place.
void Tmain::disableWorkMenus(bool utilitare)
{
    ToolBar1->setEnabled(false);
    setMenuEnabled(Dategenerale1, false);
    setMenuEnabled(Actestudii1, false);
    if (utilitare) setMenuEnabled(Utilitare1, false);
}

// Undoes disableWorkMenus. With ecranElevi it also undoes what b_eleviClick adds, the second
// status bar and the students' menu. The flag must be the one that was given on opening, or those
// two stay behind.
void Tmain::DataScreenReturn(bool ecranElevi)
{
    if (ecranElevi) {
        StatusBar1->show();
        StatusBar2->hide();
    }
    ToolBar1->setEnabled(true);
    setMenuEnabled(Dategenerale1, true);
    setMenuEnabled(Actestudii1, true);
    setMenuEnabled(Utilitare1, true);
    if (ecranElevi) setMenuEnabled(Diverseelevi1, false);
    redrawMenu();
}

// --- Document buttons -------------------------------------------------------

void Tmain::openDocument(const QString& cod)
{
    const model::DocumentFamily* f = model::documentFamily(cod);
    // An unknown code or a family without a form ends here, before a global or a menu has been
    // changed.
    if (!f || f->form.isEmpty()) return;
    if (!f->notice.isEmpty()) MsgBox::message(f->notice);
    // Both globals and the mode are set before the form is made, so the form can read them while
    // it is being created.
    nivel_document = f->level;
    cod_document = f->code;
    switch (f->mode) {
    case model::FamilyMode::Admission: MeniuADM(); break;
    case model::FamilyMode::Certificate: MeniuCertificat(); break;
    case model::FamilyMode::Diploma: MeniuDiploma(); break;
    }
    ui::Form* form = nullptr;
    try {
        form = createForm(f->form);
    } catch (...) {
        // No entry form: the window must not stay in the family's mode.
        InitialMenu();
        // The error is passed on after the menus are restored; here it is only held up, not dealt
        // with.
        throw;
    }
    // No factory was installed for the form. That throws nothing, so it needs the same way back of
    // its own.
    if (!form) {
        InitialMenu();
        return;
    }
    // A factory may hand over a form that is already a child window, and such a form must not be
    // placed a second time.
    if (!form->isMdiChild()) form->showAsMdiChild(this);
    // Set last, so that it replaces any caption the form gave itself while being made or shown.
    if (!f->captionAfterCreate.isEmpty()) form->setCaption(f->captionAfterCreate);
}

// The revaluation certificate has no family in this program.
void Tmain::b_crevClick() {}

// --- Data buttons -----------------------------------------------------------

void Tmain::openDataScreen(const QString& formClass, bool ecranElevi)
{
    // The callers lock the menus before coming here. If no screen appears, nothing would ever be
    // closed to unlock them again, so both failing ways, an exception and a null, call
    // DataScreenReturn.
    ui::Form* form = nullptr;
    try {
        form = createForm(formClass);
    } catch (...) {
        DataScreenReturn(ecranElevi);
        throw;
    }
    if (!form) {
        DataScreenReturn(ecranElevi);
        return;
    }
    if (!form->isMdiChild()) form->showAsMdiChild(this);
}

void Tmain::b_claseClick()
{
    // The code tells later commands which data is on the screen; ExportClick and ImportClick
    // choose by it.
    cod_document = QStringLiteral("cls");
    disableWorkMenus(true);
    redrawMenu();
    openDataScreen(QStringLiteral("Tclase"), false);
}

void Tmain::b_eleviClick()
{
    // ExportClick knows the students' screen by this code and then exports the list of students.
    cod_document = QStringLiteral("elv");
    StatusBar1->hide();
    StatusBar2->show();
    disableWorkMenus(true);
    // The students' menu works on the selected student, so it is opened only with this screen and
    // closed again by DataScreenReturn.
    setMenuEnabled(Diverseelevi1, true);
    redrawMenu();
    openDataScreen(QStringLiteral("Televi"), true);
}

void Tmain::b_personalClick()
{
    disableWorkMenus(true);
    redrawMenu();
    openDataScreen(QStringLiteral("Tpers"), false);
}

// --- Commands ---------------------------------------------------------------

namespace {
// The same refusal in three spellings. Each command passes the one it shows, so changing a text
// here changes it for all the commands that share it.
const QString refuzCitire = QStringLiteral("Nu aveti dreptul sa utilizati aceasta optiune");
const QString refuzCitirePunct = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune.");
const QString refuzCitireExclamare = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!");

}  // namespace

// Exports only on the server computer and chooses the export by cod_document, the code left by the
// last screen or document opened. A code not named here runs nothing and shows no message.
void Tmain::ExportClick()
{
    if (!calculator_server) {
        MsgBox::message(QStringLiteral("Această opţiune este disponibilă numai pe server."));
    } else {
        ui::WaitCursor busy;  // for the length of the command, whatever it throws
        if (cod_document == QLatin1String("sf"))
            runCommand(QStringLiteral("Texcel_sf"), QStringLiteral("Export Excel - stat de funcţii"));
        else if (cod_document == QLatin1String("bac"))
            runCommand(QStringLiteral("Texcel_bac"), QStringLiteral("Export Excel - bacalaureat"));
        else if (cod_document == QLatin1String("elv"))
            // The students' list with its check for students of deleted classes.
            runCommand(QStringLiteral("Texcel_elevi"), QStringLiteral("Export Excel - elevi"));
        // Every other family offers its own export on its entry form.
    }
    // Relative paths lead to the data folder from here on. This is also done after a refusal, but
    // not when an export throws, because the exception leaves the method first.
    if (!folder_date.isEmpty()) QDir::setCurrent(folder_date);
}

// A read-only user is refused the commands that change data, with the text
// of each command.
bool Tmain::readOnlyRefusal(const QString& text)
{
    // True means refused and already explained to the user, so the caller has only to return. It
    // has to be the first step of a command, before anything is changed.
    if (!doar_citire) return false;
    MsgBox::message(text);
    return true;
}

// The commands that work on one student need one selected.
bool Tmain::noStudentRefusal(const QString& text)
{
    // Without a hook nobody can be known to be selected, which counts as no selection. As in
    // readOnlyRefusal, true tells the caller to stop.
    if (hooks.studentSelected && hooks.studentSelected()) return false;
    MsgBox::message(text);
    return true;
}

void Tmain::PrinterClick()
{
    if (readOnlyRefusal(refuzCitire)) return;
    runCommand(QStringLiteral("Tprinter"), QStringLiteral("Setare imprimantă"));
}

void Tmain::ImportClick()
{
    if (readOnlyRefusal(refuzCitire)) return;
    // In the staffing statement the command picks staff, not students.
    if (cod_document == QLatin1String("sf")) {
        // The code "sf" marks the staffing statement, and the return keeps the students' selection
        // from opening after the staff one.
        runCommand(QStringLiteral("Timportpers"), QStringLiteral("Selectare personal"));
        return;
    }
    runCommand(QStringLiteral("ImportClick"), QStringLiteral("Selectare elevi / personal"));
}

void Tmain::Button18Click()
{
    if (readOnlyRefusal(refuzCitireExclamare)) return;
    runCommand(QStringLiteral("Button18Click"), QStringLiteral("Rearanjează elevii (pentru depanare)"));
}

void Tmain::Button19Click()
{
    if (readOnlyRefusal(refuzCitireExclamare)) return;
    runCommand(QStringLiteral("Button19Click"), QStringLiteral("Reface actualizarea (pentru depanare)"));
}

void Tmain::Adeverinta1Click()
{
    if (readOnlyRefusal(refuzCitire)) return;
    // The same test as in noStudentRefusal, written out because this command answers with an
    // information box owned by the window.
    if (!(hooks.studentSelected && hooks.studentSelected())) {
        MsgBox::information(this, {}, QStringLiteral("Nu ati selectat nici un elev."));
        return;
    }
    ui::Form* form = createForm(QStringLiteral("Tadev"));
    if (!form) return;
    // Without the hook the name stays empty and the caption ends after the arrows.
    const QString name = hooks.currentStudentName ? hooks.currentStudentName() : QString();
    form->setCaption(QStringLiteral("Adeverinta >>> ") + name);
    // Shown as a window of its own, not as a child of the frame like the data screens. A form that
    // its factory has already shown is not shown again.
    if (!form->isVisible()) form->show();
}

void Tmain::Schimbareclasa1Click()
{
    if (readOnlyRefusal(refuzCitirePunct)) return;
    // The right to change data is tested before the selection, so a read-only user gets that
    // refusal even with nobody selected.
    if (noStudentRefusal(QStringLiteral("Nu aţi selectat niciun elev."))) return;
    runCommand(QStringLiteral("Tschimbclasa"), QStringLiteral("Schimbare clasă/grupă"));
}

void Tmain::Scoateredinevidenta1Click()
{
    if (readOnlyRefusal(refuzCitire)) return;
    if (noStudentRefusal(QStringLiteral("Nu ati selectat nici un elev"))) return;
    runCommand(QStringLiteral("Tschimbscoala"), QStringLiteral("Scoatere din evidenţă"));
}

void Tmain::Statisticaelevi1Click()
{
    // The statistics belong to no document. With the code empty, ExportClick finds no match and
    // exports nothing, and ImportClick takes its general way instead of the staff one.
    cod_document.clear();
    runCommand(QStringLiteral("Statisticaelevi1Click"), QStringLiteral("Statistică elevi"));
}

}  // namespace vel::shell
