/*
 * Builds and runs the modal editor of one student's register sheet. The constructor creates the
 * tabs, gives each page class its widgets and its show and hide hooks, publishes the form in the
 * global matricol and ends with FormCreate, which points the grades and school-years cursors at
 * the student's tables and tells the pages whether both opened. On closing, FormClose stores
 * pending edits, notifies the pages and only then closes those cursors. The state in registru()
 * and matricol_deschis records which stage the editor is in. The number, date and width writes are
 * refused for a user who may only view.
 */
#include "F_matricol.h"

#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scaling.h"
#include "registru.h"

namespace vel::reg {

using ui::NavButton;

namespace {

constexpr int kLatime = 1008, kInaltime = 707;
constexpr int kLatimeMinima = 22;  // a stored width below it counts as unset

const QString kRefuzVizualizare = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!");

// The name is the key that ties a tab to its entry in registerPages() and to the lookups by name,
// so it must match there exactly. The caption holds non-ASCII text and is therefore decoded as
// UTF-8.
struct Pagina {
    const char* name;
    const char* caption;
};
// The tabs in the order they show.
constexpr Pagina kPagini[] = {
    {"TabSheet1", "Date generale"},          {"TabSheet2", "Situaţia şcolară"},
    {"TabSheet6", "Continuare studii etc."}, {"TabSheet4", "Echivalări etc."},
    {"TabSheet3", "Foaia matricolă"},        {"TabSheet5", "Adeverinţa studii"},
};

}  // namespace

Tmatricol::Tmatricol(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    // Closed by "Ieşire" only: no border icons.
    QVBoxLayout* all = nullptr;
    PageControl1 = ui::editorFrame(*this, "matricol", kLatime, kInaltime, all);

    for (const Pagina& p : kPagini) {
        const QString name = QString::fromLatin1(p.name);
        auto* page = new QWidget(PageControl1);
        page->setObjectName(name);
        PageControl1->addPage(page, QString::fromUtf8(p.caption));
        widgets_.insert(name, page);
        // The page class is matched by tab name, not by position. A tab without an entry in
        // registerPages() stays an empty page, and pagina() returns null for it.
        for (const auto& [pageName, make] : registerPages()) {
            if (pageName != name) continue;
            std::unique_ptr<RegisterPage> cls = make(*this);
            cls->buildControls(page);
            RegisterPage* raw = cls.get();
            // The hooks hold a bare pointer to the page class. It stays valid because pagini_ owns
            // the object until the form is destroyed, and moving the unique_ptr into the vector
            // does not move the object itself.
            PageControl1->setPageHooks(page, [raw] { raw->onShown(); }, [raw] { raw->onHidden(); });
            dupaNume_.insert(name, raw);
            pagini_.push_back(std::move(cls));
        }
    }
    TabSheet1 = widgets_.value(QStringLiteral("TabSheet1"));
    TabSheet2 = widgets_.value(QStringLiteral("TabSheet2"));
    TabSheet3 = widgets_.value(QStringLiteral("TabSheet3"));
    TabSheet4 = widgets_.value(QStringLiteral("TabSheet4"));
    TabSheet5 = widgets_.value(QStringLiteral("TabSheet5"));
    TabSheet6 = widgets_.value(QStringLiteral("TabSheet6"));
    PageControl1->setCurrentIndex(0);

    auto* bottom = new QWidget(this);
    buildBottom(bottom);
    all->addWidget(bottom);

    // The global is set before FormCreate because that call runs the pages' onCreate, and from
    // then on the open editor can be reached through it.
    matricol = this;
    FormCreate();
}

// Members such as pagini_ are destroyed after this body but before the QObject base deletes the
// child widgets. The tab control therefore outlives the page classes its hooks point to, and its
// signals have to be off by then.
Tmatricol::~Tmatricol()
{
    // The page classes go before their widgets: no page change may reach them.
    PageControl1->blockSignals(true);
}

void Tmatricol::buildBottom(QWidget* host)
{
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);

    Memo2 = new QPlainTextEdit(host);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setPlainText(QStringLiteral("Anii şcolari se scriu cu cifre romane, astfel: \n"
                                       "I, ..., IV, ..., V, ..., VIII, IX, ..., XII. Este greşit: \n"
                                       "a V-a, a VI-a, a XII-a sau alte forme."));
    Memo2->setMaximumHeight(64);
    row->addWidget(Memo2, 2);

    auto* group = new ui::GroupBox(host);
    group->setObjectName(QStringLiteral("GroupBox12"));
    auto* g = new QGridLayout(group);
    g->setContentsMargins(4, 4, 4, 4);
    const QString hintNr = QStringLiteral("Click aici daca doriti nr. unic");
    DBEdit10 = ui::dbEdit(group, "DBEdit10", &dm_.ds_elevi1, "nr_matr");
    Button26 = ui::pushButton(group, "Button26", QStringLiteral("Nr. unic"), hintNr);
    DBEdit21 = ui::dbEdit(group, "DBEdit21", &dm_.ds_elevi1, "nr_adev");
    Button27 = ui::pushButton(group, "Button27", QStringLiteral("Nr. unic"), hintNr);
    DBEdit12 = ui::dbEdit(group, "DBEdit12", &dm_.ds_elevi, "data_fm");
    Button19 = ui::pushButton(group, "Button19", QStringLiteral("Azi"), QStringLiteral("Click aici daca doriti data curenta"));
    g->addWidget(new QLabel(QStringLiteral("Nr. FM"), group), 0, 0);
    g->addWidget(DBEdit10, 0, 1);
    g->addWidget(Button26, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Nr. Adev."), group), 0, 3);
    g->addWidget(DBEdit21, 0, 4);
    g->addWidget(Button27, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Data"), group), 0, 6);
    g->addWidget(DBEdit12, 0, 7);
    g->addWidget(Button19, 0, 8);
    DBNavigator10 = new ui::DBNavigator(group);
    DBNavigator10->setObjectName(QStringLiteral("DBNavigator10"));
    DBNavigator10->setDataSource(&dm_.ds_diverse);
    DBNavigator10->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    DBNavigator10->setHints({QStringLiteral("Modifică nr. şi data"), QStringLiteral("Acceptă modificările"),
                             QStringLiteral("Anulează modificările")});
    // Runs before the navigator's own action. For a view-only user the silent abort leaves the
    // callback, so neither the hook below nor the edit itself is reached. The hook is optional and
    // is tested because calling an empty std::function throws.
    DBNavigator10->beforeAction = [this](NavButton b) {
        if (b == NavButton::Edit && viewRefusal()) data::abortSilently();
        if (DBNavigator3BeforeAction) DBNavigator3BeforeAction(b);
    };
    g->addWidget(DBNavigator10, 0, 9);
    row->addWidget(group, 5);
    // The buttons start disabled and are enabled only through setSharedEditing.
    for (QPushButton* b : {Button26, Button27, Button19}) b->setEnabled(false);
    connect(Button26, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button26Click(); }); });
    connect(Button27, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button27Click(); }); });
    connect(Button19, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button19Click(); }); });

    Button2 = ui::pushButton(host, "Button2", QStringLiteral("Ieşire"));
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    row->addWidget(Button2);
}

// Either source is enough: the global doar_citire or a register database opened read-only.
bool Tmatricol::isViewOnly() const { return doar_citire || dm_.foimatricole.readOnly(); }

// Tells the user and reports the refusal in one call. Click handlers return on true, while
// navigator callbacks turn it into a silent abort, because returning normally would let the
// navigator go on.
bool Tmatricol::viewRefusal()
{
    if (!isViewOnly()) return false;
    ui::MsgBox::message(kRefuzVizualizare);
    return true;
}

QWidget* Tmatricol::pageWidget(const QString& name) const { return widgets_.value(name); }

RegisterPage* Tmatricol::pagina(const QString& name) const { return dupaNume_.value(name); }

void Tmatricol::FormCreate()
{
    if (!folder_program.isEmpty()) QDir::setCurrent(folder_program);
    ui::look::applyToAllWindows();
    try {
        dm_.t_ac.open();
    } catch (const std::exception&) {
        // The area list stays empty.
    }
    // The class record goes into edit before the pages' onCreate runs.
    classBeingEdited();
    Registru& r = registru();
    // Clears what an earlier editor session may have left in the shared state, before any page
    // reads it.
    r.stare.inserare_disciplina = false;
    r.stare.disciplina_curenta.clear();
    r.stare.inchidere_matricol = false;
    r.mod_matricol.clear();
    r.stare.deschis = true;
    matricol_deschis = 1;

    const QString cnp = dm_.t_elevi.active() ? dm_.t_elevi.fieldByName(QStringLiteral("cnp")).asString() : QString();
    // Leaves a cursor alone when it is already open on the right table, so its row is kept.
    // Otherwise the cursor is closed before it gets the new table name.
    auto pointAt = [](data::Table& t, const QString& name) {
        if (t.tableName() == name && t.active()) return;
        t.close();
        t.setTableName(name);
    };
    // Becomes true only when both cursors are open. A CNP of the wrong shape leaves it false
    // without a message and without repointing the cursors; a failed open shows which of the two
    // tables it was.
    bool ok = false;
    if (model::isCnpShape(cnp)) {
        pointAt(dm_.t_matricol, model::gradesTableName(cnp));
        pointAt(dm_.t_matricol_a, model::schoolYearsTableName(cnp));
        try {
            dm_.t_matricol.open();
            dm_.t_matricol.first();
            try {
                if (!dm_.t_matricol_a.active()) dm_.t_matricol_a.open();
                ok = true;
            } catch (const std::exception&) {
                ui::MsgBox::message(QStringLiteral("Nu pot deschide matricol_a"));
            }
        } catch (const std::exception&) {
            ui::MsgBox::message(QStringLiteral("Nu pot deschide matricol"));
        }
    }
    tabeleDeschise_ = ok;
    // Pages are told even when the tables did not open, so each onCreate must cope with false.
    // viewMode follows onCreate so that its restrictions are applied to controls already set up.
    for (const auto& p : pagini_) p->onCreate(ok);
    if (isViewOnly()) {
        for (const auto& p : pagini_) p->viewMode();
        DBNavigator10->setVisibleButtons({});
    }
    // Comes last, when every page has been through onCreate and, if needed, viewMode.
    PageControl1->showActivePage();
}

void Tmatricol::FormActivate()
{
    ui::look::applyToAllWindows();
    // Activation can happen many times while the window lives. Without this guard each one would
    // scale an already scaled window again.
    if (activat_) return;
    activat_ = true;
    if (procent_scalare > 0 && procent_scalare != 100) {
        const int design = latime_proiect > 0 ? latime_proiect : 1024;
        // A fixed-size window takes the scaled size.
        setMinimumSize(0, 0);
        // The size limits are lifted first because a fixed-size widget could not be resized;
        // setFixedSize then locks the new size.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The target width is the percentage of the design width. With 125 percent and the
        // fallback 1024 it is 125 * 1024 / 100 = 1280, so the form is scaled from 1024 to 1280.
        // Multiplying before dividing keeps the integer rounding below one pixel.
        ui::scaleWidget(this, procent_scalare * design / 100, design);
        setFixedSize(size());
        ++scalari_;
    }
}

void Tmatricol::FormClose(ui::CloseAction& action)
{
    Registru& r = registru();
    // A grade still being typed is stored as every post stores it.
    if (r.stare.deschis) ui::finishEdit(dm_.t_matricol);
    // Stays raised while the remaining edits are finished and the register cursors close, and is
    // lowered once that is done. Code that reacts to those cursors can tell closing from normal
    // work by it.
    r.stare.inchidere_matricol = true;
    r.stare.deschis = false;
    matricol_deschis = 0;
    for (data::Table* t : {&dm_.t_matr, &dm_.t_ac}) t->close();
    // Also covers the case where the grade was not finished above because the state was no longer
    // marked open.
    ui::finishEdit(dm_.t_matricol);
    ui::finishEdit(dm_.t_matricol_a);
    // The pages are notified while the register cursors are still open, so they can still read
    // them; the cursors close right after.
    for (const auto& p : pagini_) p->onClosing();
    for (data::Table* t : {&dm_.t_matricol, &dm_.t_matricol_a, &dm_.t_matricol_s, &dm_.t_matricol_a_s}) t->close();
    // The class record was in edit for the print settings.
    ui::finishEdit(dm_.t_clase);
    r.stare.inchidere_matricol = false;
    r.stare.inserare_disciplina = false;
    cod_document = cod_document_anterior;
    action = ui::CloseAction::Free;

    // The status bar counts every student again (within the students' filter)
    // and shows the student the register was opened on.
    data::Table& elevi = dm_.t_elevi;
    // Counting uses a second cursor with the same table and filter, so the students' cursor does
    // not move. If the count fails, the previous text stays. The after-scroll handler is called
    // directly because no scroll has taken place to trigger it.
    if (elevi.active()) {
        data::Table all(QStringLiteral("t_elevi_total"), &dm_.datele2000);
        all.setTableName(elevi.tableName());
        all.setFilter(elevi.filter());
        all.setFiltered(elevi.filtered());
        try {
            text_total_elevi = QStringLiteral("Total elevi: ") + QString::number(all.countRows());
        } catch (const data::DataError&) {
        }
        ui::guarded([&] { dm_.t_eleviAfterScroll(elevi); });
    }
}

// Asking for true has no effect for a view-only user: the buttons stay disabled.
void Tmatricol::setSharedEditing(bool on)
{
    const bool can = on && !isViewOnly();
    for (QPushButton* b : {Button26, Button27, Button19}) b->setEnabled(can);
}

// Copies "unic" from t_elevi into the given field of t_elevi1. The details record is put in edit
// if needed and is left there, so the number is not stored until something posts it. With the
// details closed nothing happens.
void Tmatricol::uniqueNumber(const char* field)
{
    if (viewRefusal()) return;
    data::Table& details = dm_.t_elevi1;
    if (!details.active()) return;
    if (!details.editing()) details.edit();
    // The field keeps as much of the unique number as it holds.
    details.fieldByName(QString::fromLatin1(field))
        .setAsString(dm_.t_elevi.fieldByName(QStringLiteral("unic")).asString());
}

void Tmatricol::Button26Click() { uniqueNumber("nr_matr"); }

void Tmatricol::Button27Click() { uniqueNumber("nr_adev"); }

QString Tmatricol::dateAsText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

void Tmatricol::Button19Click()
{
    if (viewRefusal()) return;
    const QDate today = QDate::currentDate();
    // The date reaches the field when the student's record is being edited
    // (the joint edit), which posts it.
    data::Table& elev = dm_.t_elevi;
    if (elev.active() && elev.editing())
        elev.fieldByName(QStringLiteral("data_fm")).setAsDateTime(today.startOfDay());
    // The box shows the date even when the record was not in edit and the field was left alone.
    DBEdit12->setText(dateAsText(today));
}

void Tmatricol::Button2Click()
{
    // Each page keeps what it must (the school-years widths, the grade being
    // typed, the grades widths); a refusal keeps the editor open.
    for (const auto& p : pagini_) p->onExit();
    close();
}

// Does nothing when the record is already in edit, so it can be called again at any time. A
// refused edit is tolerated and leaves the record as it was, without a message.
void Tmatricol::classBeingEdited()
{
    // The class's print settings are edited in place while the editor is open.
    if (!isViewOnly() && dm_.t_clase.active() && !dm_.t_clase.isEmpty() && !dm_.t_clase.editing()) {
        try {
            dm_.t_clase.edit();
        } catch (const data::DataError&) {
        }
    }
}

// Returns one width per field name, in the same order. With a design width of 95, a stored 21
// gives 95 and a stored 22 stays 22. A closed or empty class table, or a missing field, counts as
// 0 and so gives the design width too. If the design list is shorter than the field list, the
// extra entries come out as 0.
QList<int> Tmatricol::classWidths(const QStringList& fields, const QList<int>& design) const
{
    QList<int> out;
    data::Table& c = dm_.t_clase;
    const bool has = c.active() && !c.isEmpty();
    for (int i = 0; i < fields.size(); ++i) {
        int w = 0;
        if (has)
            if (data::Field* f = c.findField(fields[i])) w = int(f->asInteger());
        out << (w < kLatimeMinima ? design.value(i) : w);
    }
    return out;
}

// Pairs names and widths by position and stops at the shorter list; names without a field in the
// class table are skipped. The post stores the whole class record, so print settings being edited
// in it are stored along with the widths.
void Tmatricol::keepWidths(const QStringList& fields, const QList<int>& widths)
{
    if (isViewOnly()) return;
    data::Table& c = dm_.t_clase;
    if (!c.active() || c.isEmpty()) return;
    if (!c.editing()) c.edit();
    for (int i = 0; i < fields.size() && i < widths.size(); ++i)
        if (data::Field* f = c.findField(fields[i])) f->setAsInteger(widths[i]);
    c.post();
}

}  // namespace vel::reg
