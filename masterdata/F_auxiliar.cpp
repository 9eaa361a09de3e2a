#include "F_auxiliar.h"

#include <algorithm>

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/rules.h"
#include "formbase/form_helpers.h"
#include "formbase/status_follow.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"

namespace vel::masterdata {

using ui::NavButton;

namespace {

enum Page { Materii, ScoalaNoastra, AlteScoli, Comisii, Probe, Stat, Sesiuni, Arii };
enum Inner { Nivele, Antete, Sporuri, Functii };

const QList<NavButton> kAllNine = {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                                   NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel};
const QList<NavButton> kChanges = {NavButton::Insert, NavButton::Delete, NavButton::Edit, NavButton::Post,
                                   NavButton::Cancel};

ui::DBGrid* grid(QWidget* parent, const char* name, data::DataSource* ds, const QList<ui::GridColumn>& columns,
                 bool titles = true)
{
    auto* g = new ui::DBGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setReadOnly(false);
    g->setColumns(columns);
    g->setTitlesVisible(titles);
    g->setDataSource(ds);
    return g;
}

ui::DBNavigator* navigator(QWidget* parent, const char* name, data::DataSource* ds, const QList<NavButton>& buttons,
                           const QStringList& hints = {})
{
    auto* n = new ui::DBNavigator(parent);
    n->setObjectName(QString::fromLatin1(name));
    n->setDataSource(ds);
    n->setVisibleButtons(buttons);
    if (!hints.isEmpty()) n->setHints(hints);
    return n;
}

ui::DBEdit* dbedit(QWidget* parent, const QString& name, data::DataSource* ds, const char* field, bool upper)
{
    auto* e = new ui::DBEdit(parent);
    e->setObjectName(name);
    e->setDataSource(ds);
    e->setDataField(QString::fromUtf8(field));
    e->setUpperCase(upper);
    return e;
}

ui::DBComboBox* list(QWidget* parent, const QString& name, data::DataSource* ds, const char* field,
                     const QStringList& items, bool typed)
{
    auto* c = new ui::DBComboBox(parent);
    c->setObjectName(name);
    c->setPickOnly(!typed);
    c->setItems(items);
    c->setDataSource(ds);
    c->setDataField(QString::fromUtf8(field));
    return c;
}

QString count(data::DataSet& t) { return QString::number(t.active() ? t.recordCount() : 0); }

// Stores a row being added or edited, or drops one that holds no change.
void settle(data::DataSet& t)
{
    if (t.active()) t.checkBrowseMode();
}

const QStringList kPlaceTypes = {QStringLiteral("MUNICIPIUL"), QStringLiteral("ORAŞUL"), QStringLiteral("COMUNA"), QString()};
const QStringList kCountyTexts = {QStringLiteral("JUDEŢUL"), QStringLiteral("JUD."), QString()};

QLabel* wrappedLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

Tauxiliar::Tauxiliar(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent)
    : ui::Form(parent), dm_(dm), onClosed_(std::move(onClosed)), exits_(new ExitHooks(this))
{
    setObjectName(QStringLiteral("auxiliar"));
    setCaption(QStringLiteral("Date auxiliare"));
    setCloseAction(ui::CloseAction::Free);
    auxiliar = this;

    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addPage(subjectsPage(), QStringLiteral("Materii"));
    PageControl1->addPage(ourSchoolPage(), QStringLiteral("Şcoala noastră"));
    PageControl1->addPage(otherSchoolsPage(), QStringLiteral("Alte şcoli"));
    PageControl1->addPage(commissionsPage(), QStringLiteral("Comisii"));
    PageControl1->addPage(testsPage(), QStringLiteral("Probe spec."));
    PageControl1->addPage(staffingPage(), QStringLiteral("Stat de funcţii"));
    PageControl1->addPage(sessionsPage(), QStringLiteral("Sesiuni"));
    PageControl1->addPage(areasPage(), QStringLiteral("Arii curriculare"));
    Button1 = new QPushButton(QStringLiteral("Ieşire"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addWidget(Button1, 0, Qt::AlignLeft);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        ui::guarded([&] {
            const int old = page_;
            page_ = i;
            if (old >= 0) pageHidden(old);
            pageShown(i);
        });
    });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this](int i) {
        ui::guarded([&] {
            const int old = inner_;
            inner_ = i;
            if (old >= 0) innerHidden(old);
        });
    });
    inner_ = PageControl2->currentIndex();

    // What follows the state of the records rather than the button pressed:
    // leaving a page or closing the window stores a row too.
    connect(&dm_.ds_scoli, &data::DataSource::stateChanged, this,
            [this] { DBNavigator1->setEnabled(!dm_.t_scoli.editing()); });
    connect(&dm_.ds_spor, &data::DataSource::stateChanged, this, [this] { Panel1->setEnabled(dm_.t_spor.editing()); });
    // The arrows step from the zoom the record holds, also after a cancel.
    connect(&dm_.ds_diversebis, &data::DataSource::stateChanged, this, [this] {
        data::Table& bis = dm_.t_diversebis;
        UpDown1->setEnabled(bis.editing());
        if (bis.active() && !bis.isEmpty())
            UpDown1->setPosition(int(bis.fieldByName(QStringLiteral("scara")).asInteger()));
    });
    Panel1->setEnabled(false);
    UpDown1->setEnabled(false);

    // Each list's count follows its rows: a school added, a subject deleted.
    const struct {
        const char* code;
        data::DataSource* source;
        const char* caption;
    } counted[] = {{"mat", &dm_.ds_materii, "Total materii: "},  {"sc", &dm_.ds_scoli, "Total scoli: "},
                   {"com", &dm_.ds_comisii, "Total comisii: "}, {"prb", &dm_.ds_probe, "Total probe de examen: "},
                   {"ac", &dm_.ds_ac, "Total arii curriculare: "}};
    for (const auto& c : counted) {
        const QString code = QString::fromLatin1(c.code), caption = QString::fromUtf8(c.caption);
        data::DataSource* source = c.source;
        forms::followStatus(this, *source, 1, 0, [code, caption, source]() -> std::optional<QString> {
            if (cod_document != code || !source->dataSet()) return std::nullopt;
            return caption + count(*source->dataSet());
        });
    }

    FormCreate();
}

// --- Pages -------------------------------------------------------------------

QWidget* Tauxiliar::subjectsPage()
{
    auto* p = new QWidget;
    DBGrid2 = grid(p, "DBGrid2", &dm_.ds_materii, {{QStringLiteral("nume materie"), {}, 600}}, false);
    DBNavigator2 = navigator(p, "DBNavigator2", &dm_.ds_materii, kAllNine,
                             {QStringLiteral("Prima materie"), QStringLiteral("Materia precedenta"),
                              QStringLiteral("Materia urmatoare"), QStringLiteral("Ultima materie"),
                              QStringLiteral("Adauga o materie"), QStringLiteral("Sterge materia selectata"),
                              QStringLiteral("Modifica materia selectata"), QStringLiteral("Accepta modificarile"),
                              QStringLiteral("Anuleaza modificarile")});
    DBNavigator2->onClick = [this](NavButton b) { DBNavigator2Click(b); };
    auto* v = new QVBoxLayout(p);
    v->addWidget(wrappedLabel(QStringLiteral("Introduceţi disciplinele de învăţământ specifice şcolii dumneavoastră"), p));
    v->addWidget(DBNavigator2, 0, Qt::AlignLeft);
    v->addWidget(DBGrid2, 1);
    return p;
}

QWidget* Tauxiliar::ourSchoolPage()
{
    auto* p = new QWidget;
    data::DataSource* d = &dm_.ds_diverse;
    data::DataSource* b = &dm_.ds_diversebis;
    DBNavigator3 = navigator(p, "DBNavigator3", d, {NavButton::Edit, NavButton::Post, NavButton::Cancel},
                             {QStringLiteral("Modifica datele"), QStringLiteral("Accepta modificarile"),
                              QStringLiteral("Anuleaza modificarile")});
    DBNavigator3->beforeAction = [this](NavButton n) { DBNavigator3BeforeAction(n); };
    DBNavigator3->onClick = [this](NavButton n) {
        if (n == NavButton::Post) settleSchoolRecords();
    };
    // The school's data in two columns, its names and addresses at the left,
    // its codes, signers and texts at the right, and the two long rows
    // under both: in one column the page stood taller than the main
    // window's work area at its design size, and the window scrolled.
    auto* f = new QGridLayout;
    int row = 0;
    int column = 0;
    auto add = [&](const char* school, const char* insp, QWidget* w) {
        auto* l = new QLabel(QString::fromUtf8(school), p);
        if (insp) wordings_.push_back({l, QString::fromUtf8(school), QString::fromUtf8(insp)});
        f->addWidget(l, row, column);
        f->addWidget(w, row, column + 1);
        ++row;
        return l;
    };
    add("Nume şcoală", "Nume inspectorat", dbedit(p, "sn_nume", d, "nume scoala", true));
    add("Nume şcoală genitiv", "Nume inspectorat genitiv", dbedit(p, "sn_genitiv", d, "nume scoala art", true));
    add("Director", "Nume inspector scolar general", dbedit(p, "sn_director", d, "director", false));
    add("Localitate şcoală", "Localitate inspectorat", dbedit(p, "sn_loc", d, "loc scoala", true));
    add("Judet şcoală / Sector Bucureşti", "Judet inspectorat/Sector Bucuresti", dbedit(p, "sn_jud", d, "jud scoala", true));
    add("Adresa şcoală", "Adresa inspectorat", dbedit(p, "sn_adr", d, "adr scoala", true));
    add("Telefon", nullptr, dbedit(p, "sn_tel", d, "tel", true));
    add("Email", nullptr, dbedit(p, "sn_email", d, "email", true));
    add("Nume Minister", nullptr, dbedit(p, "sn_minister", d, "minister", true));
    const int leftRows = row;
    row = 0;
    column = 2;
    inspectoratEdit = dbedit(p, "sn_inspectorat", d, "inspectorat", true);
    inspectoratLabel = add("Nume Inspectorat", nullptr, inspectoratEdit);
    add("SIRUES", nullptr, dbedit(p, "sn_sirues", d, "sirues", true));
    add("CIF", nullptr, dbedit(p, "sn_cif", d, "cif", true));
    add("Secretar-şef", "Nume inspector scolar resurse umane", dbedit(p, "sn_secretar_sef", b, "secretar_sef", false));
    add("Secretar", nullptr, dbedit(p, "sn_secretar", d, "secretar", false));
    secrNoastra = new ui::DBRadioGroup(p);
    secrNoastra->setObjectName(QStringLiteral("sn_secr"));
    secrNoastra->setItems({QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")});
    secrNoastra->setValues({QStringLiteral("True"), QStringLiteral("False")});
    secrNoastra->setColumns(2);
    secrNoastra->setDataSource(d);
    secrNoastra->setDataField(QStringLiteral("secr"));
    f->addWidget(secrNoastra, row++, 3);
    add("Tipul localităţii", nullptr, list(p, QStringLiteral("sn_tip_localitate"), b, "tip_localitate", kPlaceTypes, false));
    add("Text judeţ", nullptr, list(p, QStringLiteral("sn_tip_judet"), b, "tip_judet", kCountyTexts, false));
    row = std::max(row, leftRows);
    auto* borderou = new ui::DBCheckBox(p);
    borderou->setObjectName(QStringLiteral("sn_nume_borderou"));
    borderou->setText(QStringLiteral("Tipăreşte numele directorului şi al secretarei pe borderourile actelor de studii"));
    borderou->setDataSource(b);
    borderou->setDataField(QStringLiteral("nume_borderou"));
    f->addWidget(borderou, row++, 0, 1, 4);
    zoom = dbedit(p, QStringLiteral("zoom"), b, "scara", false);
    zoom->setReadOnly(true);
    zoom->setMaximumWidth(50);
    UpDown1 = new ui::UpDown(p);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setRange(75, 130);
    UpDown1->setIncrement(1);
    UpDown1->onClick = [this](ui::UpDown::Button) { UpDown1Click(); };
    auto* z = new QHBoxLayout;
    z->addWidget(zoom);
    z->addWidget(UpDown1);
    z->addWidget(new QLabel(QStringLiteral("%"), p));
    z->addWidget(new QLabel(QStringLiteral("(Pentru aplicarea noului zoom restartaţi aplicaţia Velmora.)"), p));
    z->addStretch(1);
    f->addWidget(new QLabel(QStringLiteral("Zoom:"), p), row, 0);
    f->addLayout(z, row++, 1, 1, 3);
    f->setColumnStretch(1, 1);
    f->setColumnStretch(3, 1);
    f->setRowStretch(row, 1);
    auto* v = new QVBoxLayout(p);
    v->addWidget(DBNavigator3, 0, Qt::AlignLeft);
    v->addLayout(f, 1);
    return p;
}

QWidget* Tauxiliar::otherSchoolsPage()
{
    auto* p = new QWidget;
    data::DataSource* s = &dm_.ds_scoli;
    DBGrid4 = grid(p, "DBGrid4", s, {{QStringLiteral("nume scoala"), {}, 330}}, false);
    DBGrid4->setReadOnly(true);
    DBNavigator1 = navigator(p, "DBNavigator1", s,
                             {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                              NavButton::Delete, NavButton::Edit},
                             {QStringLiteral("Prima scoala"), QStringLiteral("Scoala precedenta"),
                              QStringLiteral("Scoala urmatoare"), QStringLiteral("Ultima scoala"),
                              QStringLiteral("Adauga o scoala"), QStringLiteral("Sterge scoala selectata"),
                              QStringLiteral("Modifica datele")});
    DBNavigator1->beforeAction = [this](NavButton n) { DBNavigator1BeforeAction(n); };
    DBNavigator1->onClick = [this](NavButton n) {
        if (n == NavButton::Insert || n == NavButton::Edit) DBEdit1->setFocus();
    };
    DBNavigator6 = navigator(p, "DBNavigator6", s, {NavButton::Post, NavButton::Cancel},
                             {QStringLiteral("Accepta modificarile"), QStringLiteral("Anuleaza modificarile")});
    DBNavigator6->onClick = [this](NavButton n) { DBNavigator6Click(n); };

    DBEdit1 = dbedit(p, QStringLiteral("DBEdit1"), s, "nume scoala", true);
    DBEdit2 = dbedit(p, QStringLiteral("DBEdit2"), s, "nume scoala art", true);
    DBEdit3 = dbedit(p, QStringLiteral("DBEdit3"), s, "loc scoala", true);
    DBEdit16 = dbedit(p, QStringLiteral("DBEdit16"), s, "adr scoala", true);
    exits_->add(DBEdit1, [this] { DBEdit1Exit(); });
    exits_->add(DBEdit2, [this] { DBEdit2Exit(); });
    exits_->add(DBEdit3, [this] { DBEdit3Exit(); });
    exits_->add(DBEdit16, [this] { DBEdit16Exit(); });
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Nume şcoală (exemplu: ŞCOALA ..., LICEUL ...)"), DBEdit1);
    f->addRow(QStringLiteral("Nume şcoală genitiv (exemplu: ŞCOLII ..., LICEULUI ...)"), DBEdit2);
    f->addRow(QStringLiteral("Localitate şcoală"), DBEdit3);
    f->addRow(QStringLiteral("Judet şcoală / Sector Bucureşti"), dbedit(p, QStringLiteral("DBEdit4"), s, "jud scoala", true));
    f->addRow(QStringLiteral("Adresa şcoală"), DBEdit16);
    f->addRow(QStringLiteral("SIRUES"), dbedit(p, QStringLiteral("DBEdit5"), s, "sirues", true));
    f->addRow(QStringLiteral("CIF"), dbedit(p, QStringLiteral("DBEdit6"), s, "cif", true));
    f->addRow(QStringLiteral("Director"), dbedit(p, QStringLiteral("DBEdit7"), s, "director", false));
    f->addRow(QStringLiteral("E-mail"), dbedit(p, QStringLiteral("DBEdit8"), s, "email", false));
    f->addRow(QStringLiteral("Tipul localităţii"),
              list(p, QStringLiteral("DBComboBox1"), s, "tip_localitate", kPlaceTypes, true));
    f->addRow(QStringLiteral("Text judeţ"), list(p, QStringLiteral("DBComboBox2"), s, "tip_judet", kCountyTexts, false));
    auto* signers = new QGroupBox(p);
    {
        auto* g = new QFormLayout(signers);
        g->addRow(QStringLiteral("Secretar-şef"), dbedit(signers, QStringLiteral("DBEdit9"), s, "secretar_sef", false));
        g->addRow(QStringLiteral("Secretar"), dbedit(signers, QStringLiteral("DBEdit10"), s, "secretar", false));
        auto* secr = new ui::DBRadioGroup(signers);
        secr->setObjectName(QStringLiteral("secr"));
        secr->setItems({QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")});
        secr->setValues({QStringLiteral("True"), QStringLiteral("False")});
        secr->setColumns(2);
        secr->setDataSource(s);
        secr->setDataField(QStringLiteral("secr"));
        g->addRow(secr);
    }
    f->addRow(signers);
    auto* nav = new QHBoxLayout;
    nav->addWidget(DBNavigator1);
    nav->addWidget(DBNavigator6);
    nav->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(nav);
    right->addLayout(f);
    right->addStretch(1);
    auto* h = new QHBoxLayout(p);
    h->addWidget(DBGrid4, 2);
    h->addLayout(right, 3);
    return p;
}

QWidget* Tauxiliar::commissionsPage()
{
    auto* p = new QWidget;
    DBGrid1 = grid(p, "DBGrid1", &dm_.ds_comisii,
                   {{QStringLiteral("presedinte"), QStringLiteral("Preşedinte"), 300},
                    {QStringLiteral("secretar"), QStringLiteral("Secretar"), 300}});
    DBNavigator4 = navigator(p, "DBNavigator4", &dm_.ds_comisii, kAllNine,
                             {QStringLiteral("Prima comisie"), QStringLiteral("Comisia precedenta"),
                              QStringLiteral("Comisia urmatoare"), QStringLiteral("Ultima comisie"),
                              QStringLiteral("Adauga o comisie"), QStringLiteral("Sterge comisia selectata"),
                              QStringLiteral("Modifica datele"), QStringLiteral("Accepta modificarile"),
                              QStringLiteral("Anuleaza modificarile")});
    DBNavigator4->onClick = [this](NavButton b) { DBNavigator4Click(b); };
    auto* v = new QVBoxLayout(p);
    v->addWidget(DBNavigator4, 0, Qt::AlignLeft);
    v->addWidget(DBGrid1, 1);
    return p;
}

QWidget* Tauxiliar::testsPage()
{
    auto* p = new QWidget;
    DBGrid3 = grid(p, "DBGrid3", &dm_.ds_probe, {{QStringLiteral("nume proba"), {}, 600}}, false);
    DBNavigator5 = navigator(p, "DBNavigator5", &dm_.ds_probe, kAllNine,
                             {QStringLiteral("Prima proba"), QStringLiteral("Proba precedenta"),
                              QStringLiteral("Proba urmatoare"), QStringLiteral("Ultima proba"),
                              QStringLiteral("Adauga o proba"), QStringLiteral("Sterge proba selectata"),
                              QStringLiteral("Modifica proba selectata"), QStringLiteral("Accepta modificarile"),
                              QStringLiteral("Anuleaza modificarile")});
    auto* v = new QVBoxLayout(p);
    v->addWidget(wrappedLabel(QStringLiteral("Introduceţi probele de examen de specialitate specifice şcolii dumneavoastră"), p));
    v->addWidget(DBNavigator5, 0, Qt::AlignLeft);
    v->addWidget(DBGrid3, 1);
    return p;
}

QWidget* Tauxiliar::staffingPage()
{
    auto* p = new QWidget;
    PageControl2 = new ui::PageControl(p);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));

    auto* levels = new QWidget;
    DBGrid8 = grid(levels, "DBGrid8", &dm_.ds_nivel, {{QStringLiteral("nume"), QStringLiteral("Nume nivel"), 300}});
    DBNavigator9 = navigator(levels, "DBNavigator9", &dm_.ds_nivel, kChanges);
    {
        auto* v = new QVBoxLayout(levels);
        v->addWidget(DBNavigator9, 0, Qt::AlignLeft);
        v->addWidget(DBGrid8, 1);
    }
    PageControl2->addPage(levels, QStringLiteral("Nivele de învăţământ"));

    auto* headers = new QWidget;
    DBGrid5 = grid(headers, "DBGrid5", &dm_.ds_antet, {{QStringLiteral("nume"), QStringLiteral("Nume antet"), 200}});
    DBMemo1 = new ui::DBMemo(headers);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(&dm_.ds_antet);
    DBMemo1->setDataField(QStringLiteral("antet"));
    DBNavigator7 = navigator(headers, "DBNavigator7", &dm_.ds_antet, kAllNine,
                             {QStringLiteral("Primul antet"), QStringLiteral("Antetul precedent"),
                              QStringLiteral("Antetul urmator"), QStringLiteral("Ultimul antet"),
                              QStringLiteral("Adauga un antet"), QStringLiteral("Sterge antetul selectat"),
                              QStringLiteral("Modifica antetul selectat"), QStringLiteral("Accepta modificarile"),
                              QStringLiteral("Anuleaza modificarile")});
    {
        auto* memo = new QVBoxLayout;
        memo->addWidget(new QLabel(QStringLiteral("Conţinut antet stat de funcţii"), headers));
        memo->addWidget(DBMemo1, 1);
        auto* h = new QHBoxLayout;
        h->addWidget(DBGrid5, 1);
        h->addLayout(memo, 2);
        auto* v = new QVBoxLayout(headers);
        v->addWidget(DBNavigator7, 0, Qt::AlignLeft);
        v->addLayout(h, 1);
    }
    PageControl2->addPage(headers, QStringLiteral("Antete"));

    auto* bonuses = new QWidget;
    Panel1 = new ui::Panel(bonuses);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    DBGrid6 = grid(Panel1, "DBGrid6", &dm_.ds_vechinv,
                   {{QStringLiteral("transa"), QStringLiteral("Tranşă"), 70}, {QStringLiteral("spor"), QStringLiteral("Spor"), 60}});
    DBGrid7 = grid(Panel1, "DBGrid7", &dm_.ds_vechmunca,
                   {{QStringLiteral("transa"), QStringLiteral("Tranşă"), 70}, {QStringLiteral("spor"), QStringLiteral("Spor"), 60}});
    auto* others = new QGroupBox(QStringLiteral("Alte sporuri în procente"), Panel1);
    {
        const std::pair<const char*, const char*> percents[] = {
            {"Gradaţie de merit", "s_gradmerit"}, {"Salar de merit", "s_salmerit"}, {"Fidelitate", "s_fidel"},
            {"Dirigenţie/Învăţător", "s_dirig"},  {"Spor de zonă", "s_zona"},       {"Spor de doctorat", "s_doctorat"},
            {"Înv. special", "s_invspec"},        {"Fond 2%", "s_fond"},
        };
        auto* f = new QFormLayout(others);
        int n = 18;
        for (const auto& [label, field] : percents) {
            ui::DBEdit* e = dbedit(others, QStringLiteral("DBEdit%1").arg(n++), &dm_.ds_spor, field, false);
            e->setMaximumWidth(70);
            percentEdits << e;
            exits_->add(e, [this, e] { PercentExit(e); });
            f->addRow(QString::fromUtf8(label), e);
        }
    }
    {
        auto* g1 = new QVBoxLayout;
        g1->addWidget(new QLabel(QStringLiteral("Vechime în învăţământ"), Panel1));
        g1->addWidget(DBGrid6, 1);
        auto* g2 = new QVBoxLayout;
        g2->addWidget(new QLabel(QStringLiteral("Vechime în muncă"), Panel1));
        g2->addWidget(DBGrid7, 1);
        auto* h = new QHBoxLayout;
        h->addLayout(g1, 1);
        h->addLayout(g2, 1);
        h->addWidget(others, 1);
        static_cast<QVBoxLayout*>(Panel1->layout())->addLayout(h, 1);
    }
    DBNavigator8 = navigator(bonuses, "DBNavigator8", &dm_.ds_spor, {NavButton::Edit, NavButton::Post, NavButton::Cancel});
    DBNavigator8->onClick = [this](NavButton b) { DBNavigator8Click(b); };
    {
        auto* v = new QVBoxLayout(bonuses);
        v->addWidget(DBNavigator8, 0, Qt::AlignLeft);
        v->addWidget(Panel1, 1);
    }
    PageControl2->addPage(bonuses, QStringLiteral("Sporuri"));

    auto* functions = new QWidget;
    DBGrid10 = grid(functions, "DBGrid10", &dm_.ds_functii, {{QStringLiteral("functia"), QStringLiteral("Nume funcţie"), 300}});
    DBNavigator11 = navigator(functions, "DBNavigator11", &dm_.ds_functii, kChanges);
    {
        auto* v = new QVBoxLayout(functions);
        v->addWidget(DBNavigator11, 0, Qt::AlignLeft);
        v->addWidget(DBGrid10, 1);
    }
    PageControl2->addPage(functions, QStringLiteral("Funcţii"));

    auto* v = new QVBoxLayout(p);
    v->addWidget(PageControl2);
    return p;
}

QWidget* Tauxiliar::sessionsPage()
{
    auto* p = new QWidget;
    DBGrid9 = grid(p, "DBGrid9", &dm_.ds_ses, {{QStringLiteral("luna"), QStringLiteral("Sesiunea de examen"), 250}});
    DBNavigator10 = navigator(p, "DBNavigator10", &dm_.ds_ses, kAllNine);
    auto* v = new QVBoxLayout(p);
    v->addWidget(wrappedLabel(QStringLiteral("Introduceţi sesiunile de examen specifice şcolii dumneavoastră"), p));
    v->addWidget(DBNavigator10, 0, Qt::AlignLeft);
    v->addWidget(DBGrid9, 1);
    return p;
}

QWidget* Tauxiliar::areasPage()
{
    auto* p = new QWidget;
    DBGrid11 = grid(p, "DBGrid11", &dm_.ds_ac,
                    {{QStringLiteral("cod"), QStringLiteral("Nr."), 60}, {QStringLiteral("nume"), QStringLiteral("Nume"), 350}});
    DBNavigator12 = navigator(p, "DBNavigator12", &dm_.ds_ac, kAllNine);
    DBNavigator12->onClick = [this](NavButton b) { DBNavigator12Click(b); };
    auto* v = new QVBoxLayout(p);
    v->addWidget(DBNavigator12, 0, Qt::AlignLeft);
    v->addWidget(DBGrid11, 1);
    return p;
}

// --- Life cycle ----------------------------------------------------------------

void Tauxiliar::FormCreate()
{
    try {
        dm_.t_ac.open();  // older databases have no curricular areas
    } catch (const std::exception&) {
    }
    for (data::Table* t : {&dm_.t_materii, &dm_.t_scoli, &dm_.t_comisii, &dm_.t_probe, &dm_.t_antet, &dm_.t_vechinv,
                           &dm_.t_vechmunca, &dm_.t_spor, &dm_.t_nivel, &dm_.t_ses, &dm_.t_functii})
        t->open();
    // The settings records are open from the session start on; a window
    // opened without one still has them.
    dm_.t_diverse.open();
    dm_.t_diversebis.open();
}

void Tauxiliar::openPage(const QString& page, const QString& inner)
{
    if (!inner.isEmpty()) PageControl2->setActivePage(inner);
    const int i = PageControl1->pageIndex(page);
    if (i < 0) return;
    if (i == PageControl1->currentIndex() && page_ < 0) {
        page_ = i;
        pageShown(i);
    } else {
        PageControl1->setCurrentIndex(i);
    }
}

bool Tauxiliar::inspectorate()
{
    data::Table& d = dm_.t_diverse;
    if (!d.active() || d.isEmpty()) return false;
    data::Field* f = d.findField(QStringLiteral("inspectorat_da_nu"));
    return f && f->asBoolean();
}

void Tauxiliar::FormActivate()
{
    if (dm_.t_diversebis.active() && !dm_.t_diversebis.isEmpty())
        UpDown1->setPosition(int(dm_.t_diversebis.fieldByName(QStringLiteral("scara")).asInteger()));
    scaleOnce(this, scaled_);
    ui::look::applyToAllWindows();
    const QString& code = cod_document;
    if (code == QLatin1String("mat")) setStatus(QStringLiteral("Total materii: ") + count(dm_.t_materii));
    else if (code == QLatin1String("scns"))
        setStatus(inspectorate() ? QStringLiteral("Inspectoratul dumneavoastra") : QStringLiteral("Scoala dumneavoastra"));
    else if (code == QLatin1String("sc")) setStatus(QStringLiteral("Total scoli: ") + count(dm_.t_scoli));
    else if (code == QLatin1String("com")) setStatus(QStringLiteral("Total comisii: ") + count(dm_.t_comisii));
    else if (code == QLatin1String("prb")) setStatus(QStringLiteral("Total probe de examen: ") + count(dm_.t_probe));
    else if (code == QLatin1String("stat")) setStatus(QStringLiteral("Stat de functii"));
    else if (code == QLatin1String("ses")) setStatus(QStringLiteral("Total sesiuni de examen: ") + count(dm_.t_ses));
    else if (code == QLatin1String("ac")) {
        try {
            setStatus(QStringLiteral("Total arii curriculare: ") + count(dm_.t_ac));
        } catch (const std::exception&) {
        }
    }
}

void Tauxiliar::pageShown(int i)
{
    switch (i) {
    case Materii: TabSheet0Show(); break;
    case ScoalaNoastra: TabSheet1Show(); break;
    case AlteScoli: TabSheet2Show(); break;
    case Comisii: TabSheet3Show(); break;
    case Probe: TabSheet4Show(); break;
    case Stat: TabSheet5Show(); break;
    case Sesiuni: TabSheet6Show(); break;
    case Arii: TabSheet11Show(); break;
    default: break;
    }
}

void Tauxiliar::pageHidden(int i)
{
    switch (i) {
    case Materii: TabSheet0Hide(); break;
    case ScoalaNoastra: TabSheet1Hide(); break;
    case AlteScoli: TabSheet2Hide(); break;
    case Comisii: TabSheet3Hide(); break;
    case Probe: TabSheet4Hide(); break;
    case Stat: TabSheet5Hide(); break;
    case Sesiuni: TabSheet6Hide(); break;
    case Arii: TabSheet11Hide(); break;
    default: break;
    }
}

void Tauxiliar::innerHidden(int i)
{
    switch (i) {
    case Nivele: TabSheet7Hide(); break;
    case Antete: TabSheet8Hide(); break;
    case Sporuri: TabSheet9Hide(); break;
    case Functii: TabSheet10Hide(); break;
    default: break;
    }
}

void Tauxiliar::TabSheet0Show()
{
    setStatus(QStringLiteral("Total materii: ") + count(dm_.t_materii));
    cod_document = QStringLiteral("mat");
}

void Tauxiliar::TabSheet1Show()
{
    const bool insp = inspectorate();
    if (insp) {
        for (const Wording& w : wordings_) w.label->setText(w.inspectorate);
        inspectoratLabel->hide();
        inspectoratEdit->hide();
        secrNoastra->hide();
    }
    setStatus(insp ? QStringLiteral("Inspectoratul dumneavoastra") : QStringLiteral("Scoala dumneavoastra"));
}

void Tauxiliar::TabSheet2Show()
{
    setStatus(QStringLiteral("Total scoli: ") + count(dm_.t_scoli));
    cod_document = QStringLiteral("sc");
}

void Tauxiliar::TabSheet3Show()
{
    setStatus(QStringLiteral("Total comisii: ") + count(dm_.t_comisii));
    cod_document = QStringLiteral("com");
}

void Tauxiliar::TabSheet4Show()
{
    setStatus(QStringLiteral("Total probe de examen: ") + count(dm_.t_probe));
    cod_document = QStringLiteral("prb");
}

void Tauxiliar::TabSheet5Show()
{
    setStatus(QStringLiteral("Stat de functii"));
    cod_document = QStringLiteral("stat");
}

void Tauxiliar::TabSheet6Show()
{
    setStatus(QStringLiteral("Sesiuni de examen"));
    cod_document = QStringLiteral("ses");
}

void Tauxiliar::TabSheet11Show()
{
    setStatus(QStringLiteral("Arii curriculare"));
    try {
        setStatus(QStringLiteral("Total arii curriculare: ") + count(dm_.t_ac));
    } catch (const std::exception&) {
    }
    cod_document = QStringLiteral("ac");
}

void Tauxiliar::TabSheet0Hide() { settle(dm_.t_materii); }

// Both settings records, not only Diverse: the zoom, the head secretary and
// the print options must not stay in edit once the page is left.
void Tauxiliar::TabSheet1Hide() { settleSchoolRecords(); }

void Tauxiliar::TabSheet2Hide() { settle(dm_.t_scoli); }
void Tauxiliar::TabSheet3Hide() { settle(dm_.t_comisii); }
void Tauxiliar::TabSheet4Hide() { settle(dm_.t_probe); }

void Tauxiliar::TabSheet5Hide()
{
    // Whatever inner page was showing: the functions too.
    for (data::Table* t : {&dm_.t_vechinv, &dm_.t_vechmunca, &dm_.t_spor, &dm_.t_nivel, &dm_.t_antet, &dm_.t_functii})
        settle(*t);
}

void Tauxiliar::TabSheet6Hide() { settle(dm_.t_ses); }
void Tauxiliar::TabSheet7Hide() { settle(dm_.t_nivel); }
void Tauxiliar::TabSheet8Hide() { settle(dm_.t_antet); }

void Tauxiliar::TabSheet9Hide()
{
    for (data::Table* t : {&dm_.t_vechinv, &dm_.t_vechmunca, &dm_.t_spor}) settle(*t);
}

void Tauxiliar::TabSheet10Hide() { settle(dm_.t_functii); }

void Tauxiliar::TabSheet11Hide()
{
    try {
        settle(dm_.t_ac);
    } catch (const std::exception&) {
    }
}

void Tauxiliar::settleSchoolRecords()
{
    exits_->runFocused();
    settle(dm_.t_diversebis);
    settle(dm_.t_diverse);
    data::Table& d = dm_.t_diverse;
    if (!d.active() || d.isEmpty()) return;
    scoala_noastra = d.fieldByName(QStringLiteral("nume scoala")).asString();
    scoala_noastra_genitiv = d.fieldByName(QStringLiteral("nume scoala art")).asString();
    localitate_scoala = d.fieldByName(QStringLiteral("loc scoala")).asString();
}

// --- Navigators and fields -------------------------------------------------------

void Tauxiliar::DBNavigator1BeforeAction(NavButton)
{
    // Insert and edit close this navigator while the school is being added
    // or edited, and DBNavigator6's post or cancel opens it again: both
    // follow the state of the schools cursor (see the constructor), so that
    // a refused insert or a post made by leaving the page leaves it right.
    // The focus goes to the name once the row is started (onClick).
}

void Tauxiliar::DBNavigator3BeforeAction(NavButton b)
{
    data::Table& bis = dm_.t_diversebis;
    switch (b) {
    case NavButton::Edit:
        if (bis.active() && !bis.editing()) bis.edit();
        break;
    case NavButton::Post:
        if (bis.editing()) bis.post();
        break;
    case NavButton::Cancel:
        if (bis.editing()) bis.cancel();
        break;
    default: break;
    }
}

void Tauxiliar::DBNavigator2Click(NavButton b)
{
    // The new subject is started again where the cursor stands: still one new row.
    if (b == NavButton::Insert) dm_.t_materii.insert();
}

void Tauxiliar::DBNavigator4Click(NavButton b)
{
    if (b == NavButton::Insert) dm_.t_comisii.append();
}

void Tauxiliar::DBNavigator6Click(NavButton) { DBNavigator1->setEnabled(!dm_.t_scoli.editing()); }

void Tauxiliar::DBNavigator8Click(NavButton) { Panel1->setEnabled(dm_.t_spor.editing()); }

void Tauxiliar::DBNavigator12Click(NavButton b)
{
    if (b == NavButton::Insert) dm_.t_ac.append();
}

void Tauxiliar::schoolText(const char* field)
{
    // A school being added is normalised as one being edited.
    data::Table& t = dm_.t_scoli;
    if (!t.editing()) return;
    data::Field& f = t.fieldByName(QString::fromLatin1(field));
    const QString clean = model::MainHelpers::EliminareSpatii(f.asString());
    if (clean != f.asString()) f.setAsString(clean);
}

void Tauxiliar::DBEdit1Exit() { schoolText("nume scoala"); }
void Tauxiliar::DBEdit2Exit() { schoolText("nume scoala art"); }
void Tauxiliar::DBEdit3Exit() { schoolText("loc scoala"); }
void Tauxiliar::DBEdit16Exit() { schoolText("adr scoala"); }

void Tauxiliar::PercentExit(ui::DBEdit* edit)
{
    data::Table& t = dm_.t_spor;
    if (!t.editing()) return;
    if (edit->text().trimmed().isEmpty())
        t.fieldByName(edit->link().fieldName()).setAsString(QStringLiteral("0"));
}

void Tauxiliar::UpDown1Click()
{
    data::Table& bis = dm_.t_diversebis;
    if (bis.editing()) bis.fieldByName(QStringLiteral("scara")).setAsInteger(UpDown1->position());
}

void Tauxiliar::Button1Click() { close(); }

void Tauxiliar::FormClose(ui::CloseAction& action)
{
    exits_->runFocused();
    // Everything being edited is stored first (a failure keeps the window
    // open with the error shown), then the lists are closed.
    data::Table* lists[] = {&dm_.t_functii, &dm_.t_scoli,    &dm_.t_materii,   &dm_.t_comisii,
                            &dm_.t_probe,   &dm_.t_antet,    &dm_.t_nivel,     &dm_.t_vechinv,
                            &dm_.t_vechmunca, &dm_.t_spor,   &dm_.t_ses};
    for (data::Table* t : lists) settle(*t);
    // Diverse stays open for the rest of the program; diversebis is settled
    // with it, never left in edit.
    settleSchoolRecords();
    try {
        settle(dm_.t_ac);
    } catch (const std::exception&) {
    }
    for (data::Table* t : lists) t->close();
    try {
        dm_.t_ac.close();
    } catch (const std::exception&) {
    }
    action = ui::CloseAction::Free;
    setStatus(QString());
    if (onClosed_) onClosed_();
}

}  // namespace vel::masterdata
