/*
 * Builds and runs the editor of a pay statement. The grids on top pick category, person and level,
 * and the four tabs below edit the staff row (t_stat1), its level rows (t_stat2) and the settings
 * row (t_diverse). The constructor creates the controls and ties the data sources' signals to the
 * refresh methods, so enabled panels, greyed boxes and cumulated sums follow the records.
 * Navigator buttons pass through navigatorBefore, which may stop the action, and navigatorAfter,
 * which sets the focus. Typed numbers are committed and the focused field's rule is run before a
 * row is posted, also when a tab change does the posting.
 */
#include "F_stat.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "datamodel/rules.h"
#include "datamodel/globals.h"
#include "masterdata/exact.h"
#include "masterdata/stat_editor.h"
#include "masterdata/stat_months.h"
#include "masterdata/stat_statement.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::masterdata {

using ui::NavButton;

namespace {

// Hints go to the navigators by position, so these three must be listed in the same order as the
// buttons Edit, Post and Cancel.
const QString kModifica = QStringLiteral("Modifica datele");
const QString kAccepta = QStringLiteral("Accepta modificarile");
const QString kAnuleaza = QStringLiteral("Anuleaza modificarile");

// The boxes that belong to a bonus switch: greyed while it is not ticked.
struct BonusControls {
    // The strings are field names that also serve as lookup keys: percent and hours for
    // numberEdit, level for levelList. A null pointer means the switch has no such box.
    const char* check;
    const char* percent;
    const char* hours;
    const char* level;
};
// ApplyBonuses walks this table. b_fond and b_doctorat have no entry because no box depends on
// them. A new bonus with a percentage, hours or level needs an entry here besides its controls in
// buildBonusesTab, or its boxes never grey.
const BonusControls kBonusControls[] = {
    {"b_cond", "s_cond", nullptr, "niv_cond"},
    {"b_invspec", nullptr, nullptr, "niv_spec"},
    {"b_gradmerit", nullptr, nullptr, "niv_grmerit"},
    {"b_dirig", nullptr, nullptr, "niv_dirig"},
    {"b_fidel", nullptr, nullptr, "niv_stab"},
    {"b_salmerit", nullptr, nullptr, "niv_salmerit"},
    {"b_zona", "s_zona", nullptr, nullptr},
    {"b_simult", "s_simult", nullptr, nullptr},
    {"b_cp", "s_cp", nullptr, nullptr},
    {"b_noapte", "s_noapte", "ore_noapte", nullptr},
    {"b_cpv", "s_cpv", "ore_cpv", nullptr},
    {"b_cgm", "s_alte", "ore_cgm", nullptr},
};

// Enabled boxes are white, greyed ones take the colour of the window.
void paintEnabled(QWidget* w, bool on)
{
    // Callers pass the result of numberEdit or levelList straight in, and both return null for a
    // name they do not know.
    if (!w) return;
    w->setEnabled(on);
    QPalette p = w->palette();
    // Both colours come from the application's palette and not from the widget, so switching back
    // and forth restores the normal white instead of building on the last colour set.
    const QPalette app = QApplication::palette();
    p.setColor(QPalette::Base, on ? app.color(QPalette::Base) : app.color(QPalette::Button));
    w->setPalette(p);
}

// The mark is only a label; it switches nothing off in the control it stands beside.
QLabel* cancelled(QWidget* parent)
{
    return ui::label(QStringLiteral("(anulat)"), parent, QStringLiteral("anulat"), Qt::PlainText);
}

// A panel with a grid inside, its controls disabled while the record is browsed.
QGridLayout* panelGrid(ui::Panel* panel)
{
    // Callers get the inner widget back through the grid's parentWidget() and make their controls
    // its children. That is what lets one setEnabled on the panel switch them all.
    auto* inner = new QWidget(panel);
    panel->layout()->addWidget(inner);
    auto* g = new QGridLayout(inner);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);
    return g;
}

// A number box of the bonuses as wide as the widest number it holds
// there: a percentage, hours or a sum in lei of four digits with two
// decimals as typed ("1234,56"); shown, "1.235%" is narrower.
StatNumberEdit* narrow(StatNumberEdit* e)
{
    e->setSample(QStringLiteral("1234,56"));
    return e;
}

// Holds the editor built last: the constructor writes it and Tstat::open reads it. Being a local
// static, it is created on first use, whatever the order in which globals are initialised.
ui::FormRef<Tstat>& currentEditor()
{
    static ui::FormRef<Tstat> editor;
    return editor;
}

}  // namespace

// ============================================================ StatNumberEdit

StatNumberEdit::StatNumberEdit(QWidget* parent) : ui::NumberEdit({formatStatNumber, parseStatNumber}, parent) {}

// ============================================================ Tstat

Tstat::Tstat(model::Tdm& dm, const QString& luna, QWidget* parent)
    : ui::Form(parent), NamedControls(this), dm_(dm), luna_(luna)
{
    setObjectName(QStringLiteral("stat"));
    setCaption(statementCaption(luna));
    setCloseAction(ui::CloseAction::Free);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    // Must come before the layout below, which takes the three grids that buildTop creates.
    buildTop();
    auto* top = new QHBoxLayout;
    top->addWidget(GridStatut, 2);
    top->addWidget(GridPers, 5);
    top->addWidget(GridNivel, 5);
    v->addLayout(top, 2);

    // The pages must be added in the order of the Tab values: tabChanged casts a page index to
    // Tab, and levelRowAdded passes TabOre as a page index.
    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addPage(buildGeneralTab(), QStringLiteral("Date generale"));
    PageControl1->addPage(buildBonusesTab(), QStringLiteral("Sporuri (procente)"));
    PageControl1->addPage(buildHoursTab(), QStringLiteral("Repartizarea orelor"));
    PageControl1->addPage(buildSettingsTab(), QStringLiteral("Setari vizualizare / imprimare"));
    // Connected only once the pages are in place. Qt reports the first page added to an empty tab
    // widget as a change, and tabChanged would then touch panels and navigators that do not exist
    // yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { ui::guarded([&] { tabChanged(i); }); });
    v->addWidget(PageControl1, 5);

    Excel = new QPushButton(QStringLiteral("EXCEL"), this);
    Excel->setObjectName(QStringLiteral("Excel"));
    Iesire = new QPushButton(QStringLiteral("Iesire"), this);
    Iesire->setObjectName(QStringLiteral("Iesire"));
    // The export is supplied from outside through onExcel; while that is unset, the button does
    // nothing.
    connect(Excel, &QPushButton::clicked, this, [this] {
        if (onExcel) ui::guarded(onExcel);
    });
    connect(Iesire, &QPushButton::clicked, this, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Excel);
    buttons->addWidget(Iesire);
    v->addLayout(buttons);

    // The editing state follows the records; the greyed boxes follow the rows.
    auto on = [this](data::DataSource* ds, auto signal, auto fn) {
        // The signal's own arguments are dropped and the member function is called without any.
        // The isReleased check skips signals that still arrive after the form has been released
        // but before it is destroyed.
        connect(ds, signal, this, [this, fn] {
            if (!isReleased()) ui::guarded([&] { (this->*fn)(); });
        });
    };
    // Starting or ending an edit in one of these three sets changes which panels are open and
    // whether the grids may move.
    for (data::DataSource* ds : {&dm_.ds_stat1, &dm_.ds_stat2, &dm_.ds_diverse})
        on(ds, &data::DataSource::stateChanged, &Tstat::updateEditingState);
    // Another person may have no staff row, and updateEditingState disables three of the
    // navigators in that case.
    on(&dm_.ds_pers, &data::DataSource::recordChanged, &Tstat::updateEditingState);
    on(&dm_.ds_stat1, &data::DataSource::recordChanged, &Tstat::updateEditingState);
    on(&dm_.ds_stat1, &data::DataSource::recordChanged, &Tstat::ApplyBonuses);
    on(&dm_.ds_stat2, &data::DataSource::recordChanged, &Tstat::ActGroupBox3);
    // A move to another level leaves the person's sums as they were, but a posted or deleted level
    // changes them, so they are recomputed on each record change.
    on(&dm_.ds_stat2, &data::DataSource::recordChanged, &Tstat::fillCumulative);
    on(&dm_.ds_diverse, &data::DataSource::recordChanged, &Tstat::syncHeightArrows);

    registration_ = std::make_unique<model::WindowRegistration>(QStringLiteral("Tstat"), this);
    // From here on Tstat::open returns this form; a second editor built later would take its
    // place.
    currentEditor() = this;
    // Sets the first state by hand, since the connections above act only on later changes.
    updateEditingState();
}

Tstat::~Tstat() = default;

// Returns the editor already built and never builds one, so callers must allow for null.
Tstat* Tstat::open() { return currentEditor().get(); }

// The grids choose the current category, person and level for the tabs. They are disabled while a
// row is in edit, so a click here cannot move the cursor away from it.
void Tstat::buildTop()
{
    GridStatut = new ui::DBGrid(this);
    GridStatut->setObjectName(QStringLiteral("GridStatut"));
    GridStatut->setDataSource(&dm_.ds_statut);
    GridStatut->setColumns({{QStringLiteral("statut"), QStringLiteral("Tip personal"), 120}});

    GridPers = new ui::DBGrid(this);
    GridPers->setObjectName(QStringLiteral("GridPers"));
    GridPers->setDataSource(&dm_.ds_pers);
    GridPers->setColumns({{.field = QStringLiteral("cnp"), .title = QStringLiteral("CNP"), .width = 110, .sample = model::kCnpSample}, {QStringLiteral("nume"), QStringLiteral("Nume"), 230}});

    GridNivel = new ui::DBGrid(this);
    GridNivel->setObjectName(QStringLiteral("GridNivel"));
    GridNivel->setDataSource(&dm_.ds_stat2);
    GridNivel->setColumns({{.field = QStringLiteral("nivel"), .title = QStringLiteral("Nivel"), .width = 110,
                            .sample = QStringLiteral("PROFESIONAL")},
                           {QStringLiteral("post total"), QStringLiteral("Tot"), 48},
                           {QStringLiteral("post baza"), QStringLiteral("Baza"), 48},
                           {QStringLiteral("post cumul"), QStringLiteral("Cum"), 48},
                           {QStringLiteral("post po"), QStringLiteral("Pco"), 48},
                           {QStringLiteral("post vacante"), QStringLiteral("Vac"), 48}});
}

// The tab is bound into both handlers, which is how navigatorBefore and navigatorAfter know the
// row concerned. The two navigators of the hours tab share TabOre. No parent is given here: the
// layout that takes the navigator assigns one.
ui::DBNavigator* Tstat::navigator(data::DataSource* ds, const QList<NavButton>& buttons, const QStringList& hints,
                                  Tab tab)
{
    ui::DBNavigator* n = ui::dbNavigator(nullptr, {}, ds, buttons, hints);
    n->beforeAction = [this, tab](NavButton b) { navigatorBefore(tab, b); };
    n->onClick = [this, tab](NavButton b) { navigatorAfter(tab, b); };
    return n;
}

// Makes a number box and enters it in numbers_, where commitNumbers and numberEdit find it. A box
// made any other way would be skipped when a row is posted. The staff flag picks the rule that
// runs when the field is left: the staff row's or the level row's.
StatNumberEdit* Tstat::number(QWidget* parent, data::DataSource* ds, const QString& field, bool staff)
{
    auto* e = new StatNumberEdit(parent);
    e->setObjectName(field);
    e->setDataSource(ds);
    e->setDataField(field);
    e->setFixedWidth(80);
    // Boxes on the settings row get no rule, so onLeave stays empty there and leaveFocused has to
    // test for it.
    if (ds == &dm_.ds_stat1 || ds == &dm_.ds_stat2)
        e->onLeave = [this, field, staff] {
            if (staff) staffFieldLeft(dm_, field);
            else levelFieldLeft(dm_, field);
        };
    numbers_ << e;
    return e;
}

// Makes a switch whose field holds "D" when ticked and "N" when not; ApplyBonuses compares with
// the same "D".
ui::DBCheckBox* Tstat::bonus(QWidget* parent, const QString& field, const QString& caption)
{
    auto* c = new ui::DBCheckBox(parent);
    c->setObjectName(field);
    c->setText(caption);
    c->setDataSource(&dm_.ds_stat1);
    c->setDataField(field);
    c->setValueChecked(QStringLiteral("D"));
    c->setValueUnchecked(QStringLiteral("N"));
    // ApplyBonuses reads the field and not the check box, so it has to come after bonusToggled.
    // Ticking b_cond, for example, opens s_cond and niv_cond at once.
    c->onClick = [this, c, field] {
        bonusToggled(dm_.t_stat1, field, c->isChecked());
        ApplyBonuses();
    };
    bonuses_ << c;
    return c;
}

// The list is empty at first; fillLevelLists fills it through levelLists_. As the box is pick
// only, the user cannot type a level that is not in the list.
ui::DBComboBox* Tstat::bonusLevel(QWidget* parent, const QString& field)
{
    auto* c = new ui::DBComboBox(parent);
    c->setObjectName(field);
    c->setDataSource(&dm_.ds_stat1);
    c->setDataField(field);
    c->setPickOnly(true);
    // Room for the longest level the list starts with ("PROFESIONAL") whole.
    c->setMinimumWidth(150);
    levelLists_ << c;
    return c;
}

QWidget* Tstat::buildGeneralTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // The navigator stands on the page and not in the panel. The panel is disabled while the row
    // is browsed, and an Edit button inside it could never be pressed to open it.
    DBNavigator1 = navigator(&dm_.ds_stat1, {NavButton::Edit, NavButton::Post, NavButton::Cancel},
                             {kModifica, kAccepta, kAnuleaza}, TabGenerale);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    v->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    PanelGenerale = new ui::Panel(page);
    PanelGenerale->setObjectName(QStringLiteral("PanelGenerale"));
    v->addWidget(PanelGenerale, 1);
    panels_[TabGenerale] = PanelGenerale;
    QGridLayout* g = panelGrid(PanelGenerale);
    QWidget* in = g->parentWidget();

    auto combo = [&](const QString& field, const QStringList& items, bool typed) {
        // One name serves as both object name and data field.
        return ui::dbComboBox(in, field, &dm_.ds_stat1, field, items, typed);
    };
    // Starts without items; FormActivate fills the list from functionItems.
    Functia = combo(QStringLiteral("functia"), {}, true);
    Functia->setMinimumWidth(200);
    Grad = combo(QStringLiteral("grad"), {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("def"),
                                          QStringLiteral("deb"), QStringLiteral("---")}, false);
    Studii = combo(QStringLiteral("studii"), {QStringLiteral("S"), QStringLiteral("SSD"), QStringLiteral("M")}, false);
    // The staff row stores the list row's "cod", while the box shows its "transa".
    auto lookup = [&](const QString& field, data::DataSource* list) {
        auto* c = new ui::DBLookupComboBox(in);
        c->setObjectName(field);
        c->setDataSource(&dm_.ds_stat1);
        c->setDataField(field);
        c->setListSource(list);
        c->setKeyField(QStringLiteral("cod"));
        c->setListField(QStringLiteral("transa"));
        return c;
    };
    VechimeInv = lookup(QStringLiteral("cod vechinv"), &dm_.ds_vechinv);
    VechimeMunca = lookup(QStringLiteral("cod vechmunca"), &dm_.ds_vechmunca);
    // Made like the bonus levels, so it gets the same items, but it has no entry in kBonusControls
    // and ApplyBonuses never greys it.
    NivPrima = bonusLevel(in, QStringLiteral("niv_prima"));
    // Built directly and not through bonus(), so it takes no part in bonusToggled and bonusCheck
    // does not find it.
    Pensionar = new ui::DBCheckBox(in);
    Pensionar->setObjectName(QStringLiteral("pensionar"));
    Pensionar->setText(QStringLiteral("Bifati daca este pensionar"));
    Pensionar->setDataSource(&dm_.ds_stat1);
    Pensionar->setDataField(QStringLiteral("pensionar"));
    // Both conversion buttons are inside PanelGenerale, so they can be pressed only while the
    // staff row is in edit.
    LeiVechiRon = new QPushButton(QStringLiteral("Lei vechi >>> RON"), in);
    LeiVechiRon->setObjectName(QStringLiteral("LeiVechiRon"));
    RonLeiVechi = new QPushButton(QStringLiteral("RON >>> Lei vechi"), in);
    RonLeiVechi->setObjectName(QStringLiteral("RonLeiVechi"));
    // The direction travels as an int and is cast back to LeiDirection in convertLei.
    connect(LeiVechiRon, &QPushButton::clicked, this,
            [this] { ui::guarded([&] { convertLei(int(LeiDirection::VechiToRon)); }); });
    connect(RonLeiVechi, &QPushButton::clicked, this,
            [this] { ui::guarded([&] { convertLei(int(LeiDirection::RonToVechi)); }); });

    // The next free grid row, shared by the row helper and the two lines added by hand after it.
    int r = 0;
    // A caption, its box and what stands right after the box.
    auto row = [&](const QString& caption, QWidget* w, QWidget* after = nullptr) {
        g->addWidget(ui::label(caption, in, {}, Qt::PlainText), r, 0);
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        h->addWidget(w);
        if (after) h->addWidget(after);
        h->addStretch(1);
        g->addLayout(h, r, 1);
        ++r;
    };
    row(QStringLiteral("Functia"), Functia);
    row(QStringLiteral("Grad didactic"), Grad);
    row(QStringLiteral("Studii"), Studii);
    row(QStringLiteral("Norma didactica"), number(in, &dm_.ds_stat1, QStringLiteral("norma"), true), ui::label(QStringLiteral("ore"), in, {}, Qt::PlainText));
    row(QStringLiteral("Salar incadrare"), number(in, &dm_.ds_stat1, QStringLiteral("salar inc"), true));
    row(QStringLiteral("Vechime in invatamant"), VechimeInv);
    row(QStringLiteral("Vechime in munca"), VechimeMunca);
    row(QStringLiteral("Prima instalare"), number(in, &dm_.ds_stat1, QStringLiteral("prima"), true), NivPrima);
    auto* retired = new QHBoxLayout;
    retired->setSpacing(6);
    retired->addWidget(Pensionar);
    retired->addWidget(cancelled(in));
    retired->addStretch(1);
    g->addLayout(retired, r, 0, 1, 2);
    ++r;
    auto* lei = new QHBoxLayout;
    lei->addWidget(LeiVechiRon);
    lei->addWidget(RonLeiVechi);
    lei->addStretch(1);
    g->addLayout(lei, r, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r + 1, 1);
    return page;
}

QWidget* Tstat::buildBonusesTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // Works on the same staff row as DBNavigator1, so an edit begun on either tab opens both
    // panels. Its own tab value matters in navigatorAfter, which moves no focus for this tab.
    DBNavigator4 = navigator(&dm_.ds_stat1, {NavButton::Edit, NavButton::Post, NavButton::Cancel},
                             {kModifica, kAccepta, kAnuleaza}, TabSporuri);
    DBNavigator4->setObjectName(QStringLiteral("DBNavigator4"));
    v->addWidget(DBNavigator4, 0, Qt::AlignLeft);
    PanelSporuri = new ui::Panel(page);
    PanelSporuri->setObjectName(QStringLiteral("PanelSporuri"));
    v->addWidget(PanelSporuri, 1);
    panels_[TabSporuri] = PanelSporuri;
    auto* inner = new QWidget(PanelSporuri);
    PanelSporuri->layout()->addWidget(inner);
    auto* h = new QHBoxLayout(inner);

    // Bonuses booked at a level.
    // The level's head stands over its lists in the group, not in the
    // group's title, where the blanks that set it there widened the group.
    auto* g1 = new QGroupBox(QStringLiteral("Sporuri (17, 18, 19, 20, 21)"), inner);
    auto* l1 = new QGridLayout(g1);
    l1->addWidget(ui::label(QStringLiteral("Se repartizeaza la nivelul..."), g1, {}, Qt::PlainText), 0, 2);
    // The names must match those in kBonusControls, which finds the boxes by them. A null percent
    // leaves column 1 of that row empty.
    struct Levelled {
        const char* check;
        const char* caption;
        const char* percent;
        const char* level;
    };
    const Levelled levelled[] = {
        {"b_cond", "Conducere", "s_cond", "niv_cond"},
        {"b_invspec", "Inv. special", nullptr, "niv_spec"},
        {"b_gradmerit", "Gradatie merit", nullptr, "niv_grmerit"},
        {"b_dirig", "Dirig./Invatator", nullptr, "niv_dirig"},
        {"b_fidel", "Stabilitate", nullptr, "niv_stab"},
        {"b_salmerit", "Salar merit (anulat)", nullptr, "niv_salmerit"},
    };
    // Row 0 is taken by the head over the level lists.
    int r = 1;
    for (const Levelled& b : levelled) {
        ui::DBCheckBox* c = bonus(g1, QLatin1String(b.check), QString::fromUtf8(b.caption));
        ui::DBComboBox* level = bonusLevel(g1, QLatin1String(b.level));
        l1->addWidget(c, r, 0);
        if (b.percent) l1->addWidget(narrow(number(g1, &dm_.ds_stat1, QLatin1String(b.percent), true)), r, 1);
        l1->addWidget(level, r, 2);
        // The merit salary is no longer granted: its switch stays in the row, out of sight.
        if (QLatin1String(b.check) == QLatin1String("b_salmerit")) {
            // Hidden but still created: the row's fields stay bound, and bonusCheck and levelList
            // still find both controls.
            c->hide();
            level->hide();
        }
        ++r;
    }
    l1->setRowStretch(r, 1);

    // Zone, fund and other entitlements.
    auto* g2 = new QGroupBox(QStringLiteral("Sporuri (25)"), inner);
    auto* l2 = new QGridLayout(g2);
    l2->addWidget(bonus(g2, QStringLiteral("b_zona"), QStringLiteral("Zona")), 0, 0);
    l2->addWidget(narrow(number(g2, &dm_.ds_stat1, QStringLiteral("s_zona"), true)), 0, 1);
    l2->addWidget(bonus(g2, QStringLiteral("b_fond"), QStringLiteral("Fond 2% (anulat)")), 1, 0, 1, 2);
    l2->addWidget(ui::label(QStringLiteral("Alte drepturi"), g2, {}, Qt::PlainText), 2, 0);
    l2->addWidget(ui::label(QStringLiteral("(Plata cu ora învăţători)"), g2, {}, Qt::PlainText), 3, 0, 1, 2);
    l2->addWidget(ui::label(QStringLiteral("Suma în RON"), g2, {}, Qt::PlainText), 4, 0);
    // This sum has no switch of its own, so ApplyBonuses leaves it open whenever the panel is
    // open.
    l2->addWidget(narrow(number(g2, &dm_.ds_stat1, QStringLiteral("alte_drepturi"), true)), 4, 1);
    l2->setRowStretch(5, 1);

    // Bonuses on the base salary, some by the hours worked in the conditions.
    auto* g3 = new QGroupBox(QStringLiteral("Sporuri (24, 27, 26, 28)"), inner);
    auto* l3 = new QGridLayout(g3);
    struct Other {
        const char* check;
        const char* caption;
        const char* percent;
        const char* hours;
        // Only adds the mark at the end of the row; the switch and its boxes are built and bound
        // just like the others.
        bool cancelled;
    };
    const Other others[] = {
        {"b_doctorat", "Doctorat", nullptr, nullptr, false},
        {"b_cp", "Control prev.", "s_cp", nullptr, false},
        {"b_simult", "Pred. simult.", "s_simult", nullptr, false},
        {"b_cgm", "Cond. grele", "s_alte", "ore_cgm", true},
        {"b_cpv", "Cond. peric.", "s_cpv", "ore_cpv", true},
        {"b_noapte", "Noapte", "s_noapte", "ore_noapte", false},
    };
    // This group has no head, so its rows start at 0.
    r = 0;
    for (const Other& o : others) {
        l3->addWidget(bonus(g3, QLatin1String(o.check), QString::fromUtf8(o.caption)), r, 0);
        if (o.percent) l3->addWidget(narrow(number(g3, &dm_.ds_stat1, QLatin1String(o.percent), true)), r, 1);
        // The hours take two columns, caption and box. Condition bonuses such as b_noapte use
        // them; b_cp has a percentage alone and leaves columns 2 and 3 empty.
        if (o.hours) {
            l3->addWidget(ui::label(QStringLiteral("ore"), g3, {}, Qt::PlainText), r, 2);
            l3->addWidget(narrow(number(g3, &dm_.ds_stat1, QLatin1String(o.hours), true)), r, 3);
        }
        if (o.cancelled) l3->addWidget(cancelled(g3), r, 4);
        ++r;
    }
    l3->setRowStretch(r, 1);

    h->addWidget(g1, 3);
    h->addWidget(g2, 2);
    h->addWidget(g3, 3);
    return page;
}

QWidget* Tstat::buildHoursTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // Insert, Delete and Edit stand in a navigator apart from Post and Cancel, so that
    // updateEditingState can disable the first while a level is in edit and leave the second
    // usable.
    DBNavigator2 = navigator(&dm_.ds_stat2, {NavButton::Insert, NavButton::Delete, NavButton::Edit},
                             {QStringLiteral("Adauga un nivel"), QStringLiteral("Sterge nivelul selectat"), kModifica},
                             TabOre);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator3 = navigator(&dm_.ds_stat2, {NavButton::Post, NavButton::Cancel}, {kAccepta, kAnuleaza}, TabOre);
    DBNavigator3->setObjectName(QStringLiteral("DBNavigator3"));
    auto* navs = new QHBoxLayout;
    navs->addWidget(DBNavigator2);
    navs->addSpacing(12);
    navs->addWidget(DBNavigator3);
    navs->addStretch(1);
    v->addLayout(navs);
    PanelOre = new ui::Panel(page);
    PanelOre->setObjectName(QStringLiteral("PanelOre"));
    v->addWidget(PanelOre, 1);
    panels_[TabOre] = PanelOre;
    auto* inner = new QWidget(PanelOre);
    PanelOre->layout()->addWidget(inner);
    auto* g = new QGridLayout(inner);

    NumeNivel = new ui::DBEdit(inner);
    NumeNivel->setObjectName(QStringLiteral("nivel"));
    NumeNivel->setDataSource(&dm_.ds_stat2);
    NumeNivel->setDataField(QStringLiteral("nivel"));
    // Shown only: a new level comes from the picker that navigatorBefore opens on Insert.
    NumeNivel->setReadOnly(true);
    g->addWidget(NumeNivel, 0, 0, 1, 2, Qt::AlignLeft);

    // The order is shared by position with the field lists in group below and in fillCumulative;
    // the three must be changed together, with the total last.
    const QStringList captions = {QStringLiteral("Baza"), QStringLiteral("Cumul"), QStringLiteral("Pl. ora"),
                                  QStringLiteral("Vacante"), QStringLiteral("Total")};
    auto group = [&](const QString& title, const QString& prefix, int column) {
        auto* box = new QGroupBox(title, inner);
        auto* l = new QGridLayout(box);
        // The prefix makes the field names: "ore" gives "ore baza" to "ore total", and "post"
        // gives "post baza" to "post total". Other methods look the boxes up by these full names.
        const QStringList fields = {prefix + QStringLiteral(" baza"), prefix + QStringLiteral(" cumul"),
                                    prefix + QStringLiteral(" po"), prefix + QStringLiteral(" vacante"),
                                    prefix + QStringLiteral(" total")};
        for (int i = 0; i < 5; ++i) {
            l->addWidget(ui::label(captions[i], box, {}, Qt::PlainText), i, 0);
            StatNumberEdit* e = number(box, &dm_.ds_stat2, fields[i], false);
            // The total is always the sum of the four.
            if (i == 4) {
                // Greyed once here for good: ActGroupBox3 leaves "post total" out of its list, so
                // nothing turns the total white again.
                e->setReadOnly(true);
                paintEnabled(e, false);
            }
            l->addWidget(e, i, 1);
            if (prefix == QLatin1String("post") && i == 1) l->addWidget(cancelled(box), i, 2);
        }
        g->addWidget(box, 1, column);
        return box;
    };
    group(QStringLiteral("Numar ore nivel curent"), QStringLiteral("ore"), 0);
    Calc = new ui::DBCheckBox(inner);
    Calc->setObjectName(QStringLiteral("calc"));
    Calc->setText(QStringLiteral("Calculeaza automat numarul de posturi"));
    Calc->setDataSource(&dm_.ds_stat2);
    Calc->setDataField(QStringLiteral("calc"));
    // Ticking greys the four post boxes and calculates the posts at once. Unticking calculates
    // nothing here; it only opens the boxes for typing.
    Calc->onClick = [this] {
        ActGroupBox3();
        if (Calc->isChecked()) CalculOreTotal(dm_.t_stat2, dm_.t_stat1);
    };
    g->addWidget(Calc, 2, 0, 1, 2);
    group(QStringLiteral("Numar de posturi nivel curent"), QStringLiteral("post"), 1);

    // Positions of the person over all their levels; shown only.
    auto* cumulat = new QGroupBox(QStringLiteral("CUMULAT TOATE NIVELELE"), inner);
    cumulat->setObjectName(QStringLiteral("Cumulat"));
    auto* lc = new QGridLayout(cumulat);
    for (int i = 0; i < 5; ++i) {
        lc->addWidget(ui::label(captions[i], cumulat, {}, Qt::PlainText), i, 0);
        // Plain line edits without a data source; fillCumulative writes their text. They are not
        // in numbers_, so posting and closing pass them by.
        Cumulat[i] = new QLineEdit(cumulat);
        Cumulat[i]->setReadOnly(true);
        Cumulat[i]->setAlignment(Qt::AlignRight);
        Cumulat[i]->setFixedWidth(80);
        lc->addWidget(Cumulat[i], i, 1);
    }
    lc->addWidget(cancelled(cumulat), 5, 0, 1, 2);
    g->addWidget(cumulat, 1, 2);
    g->setColumnStretch(3, 1);
    g->setRowStretch(3, 1);
    return page;
}

QWidget* Tstat::buildSettingsTab()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    DBNavigator5 = navigator(&dm_.ds_diverse, {NavButton::Edit, NavButton::Post, NavButton::Cancel},
                             {kModifica, kAccepta, kAnuleaza}, TabSetari);
    DBNavigator5->setObjectName(QStringLiteral("DBNavigator5"));
    v->addWidget(DBNavigator5, 0, Qt::AlignLeft);
    PanelSetari = new ui::Panel(page);
    PanelSetari->setObjectName(QStringLiteral("PanelSetari"));
    v->addWidget(PanelSetari, 1);
    panels_[TabSetari] = PanelSetari;
    QGridLayout* g = panelGrid(PanelSetari);
    QWidget* in = g->parentWidget();

    // The box is on ds_diverse, so number() gives it no leave rule and the last argument has no
    // effect here.
    StatNumberEdit* height = number(in, &dm_.ds_diverse, QStringLiteral("height sf"), false);
    height->setReadOnly(true);  // only the arrows change it
    UpDownInaltime = new ui::UpDown(in);
    UpDownInaltime->setObjectName(QStringLiteral("UpDownInaltime"));
    // The arrows keep the height between 50 and 100. Their position is loaded from the field by
    // syncHeightArrows and written back by heightArrow.
    UpDownInaltime->setRange(50, 100);
    UpDownInaltime->onClick = [this](ui::UpDown::Button) { heightArrow(); };
    auto* heightRow = new QHBoxLayout;
    heightRow->setSpacing(0);
    heightRow->addWidget(height);
    heightRow->addWidget(UpDownInaltime);
    heightRow->addStretch(1);

    DataSf = new ui::DBEdit(in);
    DataSf->setObjectName(QStringLiteral("data sf"));
    DataSf->setDataSource(&dm_.ds_diverse);
    DataSf->setDataField(QStringLiteral("data sf"));
    DataSf->setMinimumWidth(160);

    Format = new ui::DBRadioGroup(in);
    Format->setObjectName(QStringLiteral("format sf"));
    Format->setTitle(QStringLiteral("Format"));
    Format->setItems({QStringLiteral("A3"), QStringLiteral("A4")});
    Format->setColumns(2);
    Format->setDataSource(&dm_.ds_diverse);
    Format->setDataField(QStringLiteral("format sf"));

    // Kept out of levelLists_ because its items come from levelItems and not from bonusLevelItems;
    // fillLevelLists sets it separately.
    NivelSf = new ui::DBComboBox(in);
    NivelSf->setObjectName(QStringLiteral("nivel sf"));
    NivelSf->setDataSource(&dm_.ds_diverse);
    NivelSf->setDataField(QStringLiteral("nivel sf"));
    NivelSf->setPickOnly(true);
    NivelSf->setMinimumWidth(170);

    Sortare = new ui::DBRadioGroup(in);
    Sortare->setObjectName(QStringLiteral("sort sf"));
    Sortare->setTitle(QStringLiteral("Sortare dupa"));
    Sortare->setItems({QStringLiteral("Nume"), QStringLiteral("Studii, Grad, Vechime, Nume")});
    Sortare->setDataSource(&dm_.ds_diverse);
    Sortare->setDataField(QStringLiteral("sort sf"));

    auto* tip = new QGroupBox(QStringLiteral("Tip personal"), in);
    auto* lt = new QVBoxLayout(tip);
    auto flag = [&](const QString& field, const QString& caption) {
        auto* c = ui::dbCheckBox(tip, field, &dm_.ds_diverse, field, caption);
        lt->addWidget(c);
        return c;
    };
    Didactic = flag(QStringLiteral("did"), QStringLiteral("Didactic"));
    Auxiliar = flag(QStringLiteral("aux"), QStringLiteral("Did. auxiliar"));
    Nedidactic = flag(QStringLiteral("ned"), QStringLiteral("Nedidactic"));

    auto* antet = new QGroupBox(QStringLiteral("Antet dreapta sus"), in);
    auto* la = new QHBoxLayout(antet);
    // Grid and memo share ds_antet, so the memo shows the text of the heading selected in the
    // grid. Both are inside PanelSetari, so another heading can be chosen there only while the
    // settings are in edit.
    GridAntet = new ui::DBGrid(antet);
    GridAntet->setObjectName(QStringLiteral("GridAntet"));
    GridAntet->setDataSource(&dm_.ds_antet);
    GridAntet->setColumns({{QStringLiteral("nume"), QStringLiteral("Nume"), 140}});
    Antet = new ui::DBMemo(antet);
    Antet->setObjectName(QStringLiteral("antet"));
    Antet->setDataSource(&dm_.ds_antet);
    Antet->setDataField(QStringLiteral("antet"));
    Antet->setReadOnly(true);
    la->addWidget(GridAntet, 1);
    la->addWidget(Antet, 2);

    g->addWidget(ui::label(QStringLiteral("Inaltime randuri"), in, {}, Qt::PlainText), 0, 0);
    g->addLayout(heightRow, 0, 1);
    g->addWidget(ui::label(QStringLiteral("Data"), in, {}, Qt::PlainText), 1, 0);
    g->addWidget(DataSf, 1, 1, Qt::AlignLeft);
    g->addWidget(Format, 2, 0, 1, 2);
    g->addWidget(ui::label(QStringLiteral("Nivel"), in, {}, Qt::PlainText), 3, 0);
    g->addWidget(NivelSf, 3, 1, Qt::AlignLeft);
    g->addWidget(Sortare, 4, 0, 1, 2);
    g->addWidget(tip, 0, 2, 3, 1);
    g->addWidget(antet, 0, 3, 5, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    return page;
}

// ------------------------------------------------------------ lookups

StatNumberEdit* Tstat::numberEdit(const QString& field) const
{
    // Compares field names alone and not data sources, so a name must be unique over all tabs: the
    // first match wins. Gives null when no box has the field.
    for (StatNumberEdit* e : numbers_)
        if (data::sameName(e->dataField(), field)) return e;
    return nullptr;
}

ui::DBCheckBox* Tstat::bonusCheck(const QString& field) const
{
    for (ui::DBCheckBox* c : bonuses_)
        if (data::sameName(c->objectName(), field)) return c;
    return nullptr;
}

ui::DBComboBox* Tstat::levelList(const QString& field) const
{
    // Matches the object name, which bonusLevel sets to the field name. NivelSf is not in this
    // list and cannot be found here.
    for (ui::DBComboBox* c : levelLists_)
        if (data::sameName(c->objectName(), field)) return c;
    return nullptr;
}

data::DataSet& Tstat::dataSetOf(Tab tab)
{
    // The general and bonus tabs both fall to the default, since they edit the same staff row.
    switch (tab) {
    case TabOre: return dm_.t_stat2;
    case TabSetari: return dm_.t_diverse;
    default: return dm_.t_stat1;
    }
}

StatementSettings Tstat::settings()
{
    // The statement can be asked for before the settings table has been opened. It is left open
    // afterwards.
    if (!dm_.t_diverse.active()) dm_.t_diverse.open();
    return readStatementSettings(dm_.t_diverse);
}

// ------------------------------------------------------------ activation

void Tstat::FormActivate()
{
    // Also reached by name through call(), so it may run many times on one form. The steps
    // therefore replace lists and states and do not add to them. The refreshes at the end read the
    // current rows, so they must follow openStatementEditor.
    if (isReleased()) return;
    ui::look::applyToAllWindows();
    Functia->setItems(functionItems(dm_));
    fillLevelLists();
    openStatementEditor(dm_);
    updateStatus();
    VechimeInv->refreshList();
    VechimeMunca->refreshList();
    updateEditingState();
    ApplyBonuses();
    ActGroupBox3();
    fillCumulative();
    syncHeightArrows();
}

void Tstat::fillLevelLists()
{
    const QStringList bonusLevels = bonusLevelItems(dm_);
    for (ui::DBComboBox* c : levelLists_) c->setItems(bonusLevels);
    NivelSf->setItems(levelItems(dm_));
}

void Tstat::updateStatus()
{
    // Without a host there is no status bar to write to, and the editor goes on without it.
    model::DmHost* host = model::dmHost();
    if (!host) return;
    host->setStatusText(2, 1, totalEmployeesText(dm_));
    host->setStatusText(2, 0, categoryEmployeesText(dm_));
}

// Kept under this name because call() receives it as text.
void Tstat::ActNavigatoare() { updateEditingState(); }

// Opens the panel of the row in edit and closes the others. With a level in edit, for example,
// PanelOre is enabled, the other two kinds of panel are not, and all three grids are locked.
void Tstat::updateEditingState()
{
    // Tests active() first, so a closed table simply counts as not in edit.
    const bool staff = dm_.t_stat1.active() && dm_.t_stat1.editing();
    const bool level = dm_.t_stat2.active() && dm_.t_stat2.editing();
    const bool setari = dm_.t_diverse.active() && dm_.t_diverse.editing();
    PanelGenerale->setEnabled(staff);
    PanelSporuri->setEnabled(staff);
    PanelOre->setEnabled(level);
    PanelSetari->setEnabled(setari);
    const bool browsing = !staff && !level && !setari;
    for (ui::DBGrid* grid : {GridStatut, GridPers, GridNivel}) grid->setEnabled(browsing);
    // The navigators on the staff row and its levels need a staff row for the current person; the
    // settings navigator does not depend on one.
    const bool hasRow = currentPersonHasStaffRow(dm_);
    DBNavigator1->setEnabled(hasRow);
    DBNavigator2->setEnabled(hasRow && !level);
    DBNavigator3->setEnabled(hasRow);
}

void Tstat::ApplyBonuses()
{
    const bool row = dm_.t_stat1.active() && !dm_.t_stat1.isEmpty();
    for (const BonusControls& b : kBonusControls) {
        // A row being added to an empty table counts as a row. With no row at all the test stops
        // before the field is read and the switches count as off. With b_cpv at "D", s_cpv and
        // ore_cpv turn white; at "N" both are greyed.
        const bool on = (row || dm_.t_stat1.editing()) &&
                        dm_.t_stat1.fieldByName(QLatin1String(b.check)).asString() == QLatin1String("D");
        for (const char* f : {b.percent, b.hours})
            if (f) paintEnabled(numberEdit(QLatin1String(f)), on);
        if (b.level) paintEnabled(levelList(QLatin1String(b.level)), on);
    }
}

void Tstat::ActGroupBox3()
{
    // Other code can reach this by name through call(), not only through the guarded signals, so
    // the check is repeated here.
    if (isReleased()) return;
    // While "calc" is ticked the posts are calculated, so the four boxes close to typing; without
    // a level row calc counts as false and they stay open.
    const bool calc = dm_.t_stat2.active() && (!dm_.t_stat2.isEmpty() || dm_.t_stat2.editing()) &&
                      dm_.t_stat2.fieldByName(QStringLiteral("calc")).asBoolean();
    for (const char* f : {"post baza", "post cumul", "post po", "post vacante"})
        paintEnabled(numberEdit(QLatin1String(f)), !calc);
}

void Tstat::fillCumulative()
{
    // Adds up the posts of all the person's levels. It goes through a table object of its own,
    // because walking t_stat2 would move the cursor that the grid and the boxes follow.
    Exact sums[5];
    if (currentPersonHasStaffRow(dm_) && dm_.t_stat2.active()) {
        const qint64 staff = dm_.t_stat1.fieldByName(QStringLiteral("cod")).asInteger();
        data::Table levels(QStringLiteral("stat2_cumulat"), &dm_.datele2000);
        // The name is taken from t_stat2, so both objects read the same table whichever one is set
        // there.
        levels.setTableName(dm_.t_stat2.tableName());
        levels.open();
        const char* fields[] = {"post baza", "post cumul", "post po", "post vacante", "post total"};
        for (levels.first(); !levels.eof(); levels.next()) {
            // The table is read from end to end and rows of other staff are skipped by their "cod
            // stat1".
            if (levels.fieldByName(QStringLiteral("cod stat1")).asInteger() != staff) continue;
            // The sums are kept as Exact and become a double only for display, so that rounding
            // errors of binary fractions do not pile up. Two levels with 0.50 and 0.25 in "post
            // baza" give 0.75 in the first sum.
            for (int i = 0; i < 5; ++i) sums[i] += Exact::fromStored(levels.fieldByName(QLatin1String(fields[i])).value());
        }
    }
    // Tells a person without levels, whose boxes are blank, from one whose posts add up to zero,
    // whose boxes show the zero.
    const bool any = currentPersonHasStaffRow(dm_) && dm_.t_stat2.active() && !dm_.t_stat2.isEmpty();
    for (int i = 0; i < 5; ++i)
        Cumulat[i]->setText(any ? formatStatNumber(double(sums[i].toStored()), QStringLiteral("0.00")) : QString());
}

void Tstat::syncHeightArrows()
{
    if (!dm_.t_diverse.active()) return;
    // Brings the arrows to the stored height, so that the next click steps from the value shown
    // and not from the previous position.
    UpDownInaltime->setPosition(int(dm_.t_diverse.fieldByName(QStringLiteral("height sf")).asInteger()));
}

void Tstat::heightArrow()
{
    // A field can be written only while its row is in edit, so a click at any other time is
    // dropped.
    if (!dm_.t_diverse.editing()) return;
    dm_.t_diverse.fieldByName(QStringLiteral("height sf")).setAsInteger(UpDownInaltime->position());
}

// ------------------------------------------------------------ navigators and tabs

void Tstat::leaveFocused()
{
    // Runs the leave rule of the number box that still has the focus, for actions that do not take
    // the focus away from it. It does nothing when the focus is elsewhere or in another window,
    // when the box's entry was refused, or when the box has no rule.
    auto* e = qobject_cast<StatNumberEdit*>(QApplication::focusWidget());
    if (!e || !isAncestorOf(e) || e->refused()) return;
    if (e->onLeave) e->onLeave();
}

void Tstat::navigatorBefore(Tab tab, NavButton b)
{
    // Runs before the navigator acts; abortSilently stops the action without a message. Delete and
    // Cancel fall to the default and go ahead unchecked.
    switch (b) {
    case NavButton::Edit: {
        // Edit on an empty detail would add a row: refused without a word.
        const bool ok = tab == TabOre ? beginLevelRowEdit(dm_)
                                      : (tab == TabSetari || beginStaffRowEdit(dm_));
        if (!ok) data::abortSilently();
        break;
    }
    case NavButton::Post:
        // What was typed must be a number before the row goes; the field
        // being left gets its rule as if the user had left it.
        if (!commitNumbers()) data::abortSilently();
        // Comes after commitNumbers, so that the rule works with the number just typed and not
        // with the old one.
        leaveFocused();
        break;
    case NavButton::Insert:
        // The level picker adds the row; the navigator's own insert never runs.
        if (tab == TabOre && currentPersonHasStaffRow(dm_)) {
            if (onLevelPicker) onLevelPicker();
            // A row still in edit after the picker returns means a level was added; if the user
            // picked none, there is nothing to show.
            if (dm_.t_stat2.editing()) levelRowAdded();
        }
        data::abortSilently();
    default:
        break;
    }
}

void Tstat::navigatorAfter(Tab tab, NavButton b)
{
    // Must come before the focus is set: Qt gives no focus to a disabled control, and the panel is
    // opened only here.
    updateEditingState();
    if (b != NavButton::Edit) return;
    switch (tab) {
    case TabGenerale: Functia->setFocus(); break;
    // The result is used without a null test, so buildHoursTab must go on creating a box for "ore
    // baza".
    case TabOre: numberEdit(QStringLiteral("ore baza"))->setFocus(); break;
    case TabSetari:
        // With no format chosen the index is negative and the first button is taken instead.
        if (QWidget* first = Format->button(Format->itemIndex() >= 0 ? Format->itemIndex() : 0)) first->setFocus();
        break;
    default: break;
    }
}

void Tstat::levelRowAdded()
{
    // Brings the hours tab forward. If another tab was in front, this runs tabChanged, which may
    // first post the row left behind.
    PageControl1->setCurrentIndex(TabOre);
    updateEditingState();
    ActGroupBox3();
    fillCumulative();
    numberEdit(QStringLiteral("ore baza"))->setFocus();
}

// Goes on after a failure, so all boxes get their turn to commit and not just those before the
// first bad number.
bool Tstat::commitNumbers()
{
    bool ok = true;
    for (StatNumberEdit* e : numbers_)
        if (!e->commit()) ok = false;
    return ok;
}

// Posts the row of a tab that is being left. The order matters: the focused control's text goes to
// its field, the numbers are checked, the focused box's rule runs, and only then is the row
// posted. On false the row has not been posted.
bool Tstat::postTab(Tab tab)
{
    ui::FieldLink::commitFocused();
    if (!commitNumbers()) return false;
    try {
        leaveFocused();
        dataSetOf(tab).post();
    } catch (...) {
        // The error is shown here and turned into false, so that tabChanged can still go back to
        // the old tab.
        ui::Application::showException(std::current_exception());
        return false;
    }
    return true;
}

// Qt reports the change after the new page is in front, so the tab being left is known only from
// currentTab_. Going from the hours (page 2) to the general data (page 0) with a level in edit
// posts the level first; if that fails, page 2 is brought back.
void Tstat::tabChanged(int index)
{
    // Going back to the old tab raises the same signal again; without this flag the failed post
    // would be tried a second time from inside the first.
    if (switchingTab_) return;
    const Tab left = Tab(currentTab_);
    if (left != index && dataSetOf(left).active() && dataSetOf(left).editing() && !postTab(left)) {
        // The row stays in edit on its own tab until it can be posted.
        switchingTab_ = true;
        PageControl1->setCurrentIndex(left);
        switchingTab_ = false;
        return;
    }
    // Reached only when nothing was in edit or the post succeeded, so currentTab_ never names a
    // tab whose predecessor is still waiting to be posted.
    currentTab_ = index;
    updateEditingState();
}

void Tstat::convertLei(int direction)
{
    // The question to the user is handed over as a function, so convertSalaries decides when to
    // ask and what text to show. False means there is nothing to reload.
    const bool done = convertSalaries(dm_, LeiDirection(direction),
                                      [this](const QString& text) { return ui::MsgBox::ask(this, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {}, text); });
    if (!done) return;
    // Every salary changed under the cursor; the current person stays where it was.
    if (dm_.t_stat1.active()) dm_.t_stat1.refresh();
    updateEditingState();
}

// ------------------------------------------------------------ statement

void Tstat::ActStatSF()
{
    // The variant is read from the global text varianta_stat; a text that names none ends the call
    // without a message.
    const std::optional<Variant> v = variantFromText(varianta_stat);
    if (!v) return;
    // The namespace must be written out: the bare name would find this member function and not the
    // free one that does the work.
    masterdata::ActStatSF(dm_, luna_, *v, settings());
}

void Tstat::ActStatSum()
{
    const std::optional<Variant> v = variantFromText(varianta_stat);
    if (!v) return;
    // Unlike ActStatSF this passes no month.
    masterdata::ActStatSum(dm_, *v, settings());
}

// ------------------------------------------------------------ closing

void Tstat::formCloseQuery(bool& canClose)
{
    // A number that was refused keeps the editor open until it is mended or cancelled.
    if (!commitNumbers()) canClose = false;
}

void Tstat::formClose(ui::CloseAction& action)
{
    // The focused field's rule works on the rows, so it must run before closeStatementEditor. The
    // registration is dropped before onClosed, so that the callback no longer finds a closing form
    // registered.
    action = ui::CloseAction::Free;
    leaveFocused();
    closeStatementEditor(dm_);
    registration_.reset();
    if (onClosed) onClosed();
}

// ------------------------------------------------------------ DmWindow

void Tstat::call(const QString& method)
{
    // Maps names sent as text to methods. The match is exact, including case, and an unknown name
    // is ignored, so renaming a method here means keeping its text.
    if (method == QLatin1String("ActGroupBox3")) ActGroupBox3();
    else if (method == QLatin1String("ActStatSF")) ActStatSF();
    else if (method == QLatin1String("ActStatSum")) ActStatSum();
    else if (method == QLatin1String("ActNavigatoare")) ActNavigatoare();
    else if (method == QLatin1String("FormActivate")) FormActivate();
}

}  // namespace vel::masterdata
