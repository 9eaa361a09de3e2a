/*
 * Lays out the two settings tabs behind the printed transcript and the study certificate, and runs
 * the edit they share. Most controls are bound straight to fields of the global settings, the
 * class or the student's details, so the two tabs often show one stored value twice. The
 * navigator's Edit puts all these records in edit together, Post stores them in two transactions
 * through `postTogether`, and Cancel drops them; `editControls` switches the widgets of both tabs
 * to match. Showing either tab runs `TabSheet3Show`, which stores the class, reapplies the
 * visibility rules and relabels the year boxes from the student's years. The format and size rules
 * run again whenever their bound field changes, not just on a click.
 */
#include "F_matricol_tiparire.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <array>
#include <cmath>

#include "F_matricol.h"
#include "F_matricol_date_generale.h"
#include "F_matricol_echivalari.h"
#include "F_matricol_situatie.h"
#include "datamodel/M_dm.h"
#include "fata_foaie.h"
#include "datamodel/globals.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "registru.h"
#include "tiparire_foaie.h"

namespace vel::reg {

using ui::NavButton;

namespace {

// Builds a year box's object name with the number padded to two digits: 3 gives "a03", and 3 with
// the suffix "a" gives "a03a", which keeps the certificate's boxes apart from the transcript's.
QString an(int k, const char* suffix = "")
{
    return QStringLiteral("a%1%2").arg(k, 2, 10, QLatin1Char('0')).arg(QLatin1String(suffix));
}

// The edit, accept and cancel buttons of a settings navigator, with their hints.
const QList<NavButton> kEditButtons = {NavButton::Edit, NavButton::Post, NavButton::Cancel};
QStringList editHints(const QString& editHint)
{
    // The order must stay that of `kEditButtons`, so that the caller's text falls on Edit.
    return {editHint, QStringLiteral("Acceptă modificările"), QStringLiteral("Anulează modificările")};
}

// The edits of a size or a font size, with their caption on a grid row.
constexpr int kSizeEditWidth = 70;

// A value a control shows for a control's own rule: the field's text, empty
// while the record is closed.
QString valoare(ui::DBRadioGroup* g)
{
    // The link has no field to give while its record is closed, hence the test before reading.
    data::Field* f = g->link().field();
    return f ? f->asString() : QString();
}

// The manual-size rule: "auto" hides the manual edit and its unit, "modi"
// shows them, any other value leaves them as they are.
void showByMode(ui::DBRadioGroup* g, QWidget* edit, QWidget* label)
{
    // An empty text, as from a closed record, matches neither branch, so the edit keeps the
    // visibility it had for the last record shown.
    const QString v = valoare(g);
    if (v == QLatin1String("auto")) {
        edit->hide();
        label->hide();
    } else if (v == QLatin1String("modi")) {
        edit->show();
        label->show();
    }
}

// The class's own sizes of a document's grades table ("fm" for the
// transcript, "adev" for the certificate): the row height and the column
// width, each automatic or manual in millimetres, the observations on a new
// page, and the class navigator. Each mode's value follows the class shown,
// so its rule (rows or columns) runs on every change of the field.
struct SizeGroup {
    // The widgets belong to the box they are built in; these pointers are a way to hand them back,
    // and the pages copy them into their own members.
    ui::DBRadioGroup *rand = nullptr, *col = nullptr;
    ui::DBEdit *randEdit = nullptr, *colEdit = nullptr;
    QLabel *randLabel = nullptr, *colLabel = nullptr;
    ui::DBCheckBox* obs = nullptr;
    ui::DBNavigator* nav = nullptr;
    // Returned so that a page can fill row 5, which `sizeGroup` leaves free between the
    // observations box and the navigator.
    QGridLayout* grid = nullptr;
};

// Fills `box` with the group and wires its two modes to `rule`, called with true for the rows and
// false for the columns. `names` are object names in a fixed order: row mode, row edit, row unit,
// column mode, column edit, column unit, observations, navigator.
SizeGroup sizeGroup(QGroupBox* box, data::DataSource* clase, const char* doc, const std::array<const char*, 8>& names,
                      const std::function<void(bool rows)>& rule)
{
    SizeGroup g;
    g.grid = new QGridLayout(box);
    const QStringList modes = {QStringLiteral("Automată"), QStringLiteral("Modificată")};
    const QStringList values = {QStringLiteral("auto"), QStringLiteral("modi")};
    // Field names come from a base plus the document's tag: "fm" gives "rand_fm_set" and "rand_fm"
    // for the rows, "col_fm_set" and "col_fm" for the columns, and "obs_c_fm" for the
    // observations. A new document needs class fields named to this pattern.
    auto field = [doc](const char* base) { return (QByteArray(base) + doc).toStdString(); };
    const std::string randSet = field("rand_") + "_set", colSet = field("col_") + "_set";
    const std::string rand = field("rand_"), col = field("col_"), obs = field("obs_c_");
    g.rand = ui::dbRadioGroup(box, names[0], QStringLiteral("Înălţime rânduri note"), clase, randSet.c_str(), modes, values);
    g.randEdit = ui::dbEdit(box, names[1], clase, rand.c_str());
    g.randLabel = new QLabel(QStringLiteral("[mm]"), box);
    g.randLabel->setObjectName(QString::fromLatin1(names[2]));
    g.col = ui::dbRadioGroup(box, names[3], QStringLiteral("Lăţime coloane note"), clase, colSet.c_str(), modes, values);
    g.colEdit = ui::dbEdit(box, names[4], clase, col.c_str());
    g.colLabel = new QLabel(QStringLiteral("[mm]"), box);
    g.colLabel->setObjectName(QString::fromLatin1(names[5]));
    // Both modes side by side: the settings page has no room for more rows.
    g.rand->setColumns(2);
    g.col->setColumns(2);
    // Each mode spans two grid rows with its edit and unit beside the upper one, so the columns'
    // mode begins at row 2 and the observations at row 4.
    g.grid->addWidget(g.rand, 0, 0, 2, 1);
    g.grid->addWidget(g.randEdit, 0, 1);
    g.grid->addWidget(g.randLabel, 0, 2);
    g.grid->addWidget(g.col, 2, 0, 2, 1);
    g.grid->addWidget(g.colEdit, 2, 1);
    g.grid->addWidget(g.colLabel, 2, 2);
    g.obs = ui::dbCheckBox(box, names[6], clase, obs.c_str(),
                     QStringLiteral("Forţează observaţiile de la pct. c) pe pagină nouă"));
    g.grid->addWidget(g.obs, 4, 0, 1, 3);
    g.nav = ui::dbNavigator(box, names[7], clase, kEditButtons, editHints(QStringLiteral("Modifică date clasă")));
    g.grid->addWidget(g.nav, 6, 0, 1, 3);
    for (ui::DBRadioGroup* r : {g.rand, g.col}) {
        // Worked out per group and captured by value, because one loop wires both modes and the
        // handlers run long after it has ended.
        const bool rows = r == g.rand;
        // The rule is copied into each handler. The parameter refers to a temporary of the caller,
        // which is gone once this function returns, while the handlers live on with the controls.
        r->link().onValueChanged = [rule, rows] { rule(rows); };
    }
    return g;
}

// Open and with at least one row: the test to make before editing or reading a current record.
bool deschis(data::Table& t) { return t.active() && !t.isEmpty(); }

// Puts the current record in edit, and does nothing on a closed table or one already in edit, so a
// running edit keeps its values. It does not look for an empty table; callers for which that
// matters ask `deschis` first.
void beingEdited(data::Table& t)
{
    if (t.active() && !t.editing()) t.edit();
}

// Drops a running edit and leaves closed or merely browsed tables alone, so it can be run over a
// list of tables in whatever state they are.
void cancelEdits(data::Table& t)
{
    if (t.active() && t.editing()) t.cancel();
}

}  // namespace

// Looks a stored format up by exact text, letter case included. A format not in the list, such as
// the empty text of a closed record, gets the default `FormatVisibility`.
FormatVisibility formatRule(const QString& format)
{
    struct Rand {
        const char* format;
        FormatVisibility v;
    };
    // The first two numbers are 1 to show and 0 to hide; the two flags are for the groups of free
    // rows, and no row of the list sets both of them.
    static const Rand kReguli[] = {
        {"A4v1", {1, 1, false, false}}, {"A4v2", {1, 1, true, false}}, {"A4v3", {1, 1, false, true}},
        {"A3v1", {0, 1, false, false}}, {"A3v2", {0, 1, false, true}}, {"A3v3", {0, 1, true, false}},
    };
    for (const Rand& r : kReguli)
        if (format == QLatin1String(r.format)) return r.v;
    return {};
}

// Posts the records that are in edit, in the order of the list and in one transaction of `db`;
// closed or unedited ones are skipped. If one post fails, the user's values are put back in edit
// and the error goes on to the caller. The tables should belong to `db`, since its transaction is
// what undoes the posts already made.
void postTogether(data::Database& db, const QList<data::Table*>& records)
{
    struct CopyOf {
        data::Table* t;
        QVariantList values;
    };
    // The values are copied before the first post, because a posted record has left its edit and a
    // rollback alone would not bring back what was typed.
    QList<CopyOf> copii;
    for (data::Table* t : records) {
        if (!t->active() || !t->editing()) continue;
        CopyOf c{t, {}};
        for (int i = 0; i < t->fieldCount(); ++i) c.values << t->field(i).value();
        copii << c;
    }
    try {
        db.transaction([&] {
            for (const CopyOf& c : copii) c.t->post();
        });
    } catch (...) {
        // Undone whole: each record is in edit again with what the user had.
        for (const CopyOf& c : copii) {
            try {
                // The record whose post failed may still be in edit, while those posted before it
                // are not; just the latter need a new edit.
                if (!c.t->editing()) c.t->edit();
                // Fields that already hold the saved value are skipped, so that restoring sets no
                // more fields than the rollback changed.
                for (int i = 0; i < c.t->fieldCount(); ++i)
                    if (c.t->field(i).value() != c.values[i]) c.t->field(i).setValue(c.values[i]);
            } catch (const std::exception&) {
                // A record that cannot be put back in edit keeps what is stored.
            }
        }
        // The caller must learn of the failure: in the navigator's Post this skips
        // `editControls(false)`, and the controls stay enabled over the records put back in edit.
        throw;
    }
}

// ------------------------------------------------------------------ "Foaia matricolă"

void RegisterSheetPage::buildControls(QWidget* page)
{
    // Builds the tab once, inside a scroll area, since the two columns can be taller than the
    // window. The widgets are children of `body`, so Qt deletes them with the page and the members
    // are plain pointers.
    model::Tdm& dm = f_.dm();
    data::DataSource* diverse = &dm.ds_diverse;
    data::DataSource* diversebis = &dm.ds_diversebis;
    data::DataSource* clase = &dm.ds_clase;

    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    auto* all = new QGridLayout(body);

    // Left column: the type, the options, the model and the years.
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Tip foaie matricola"), body));
    DBComboBox1 = ui::dbComboBox(body, "DBComboBox1", diverse, "tip fm",
                           QStringList{QString()} + sheetKinds() + QStringList{QString()});
    left->addWidget(DBComboBox1);
    DBCheckBox1 = ui::dbCheckBox(body, "DBCheckBox1", diverse, "mentiuni fm",
                           QStringLiteral("Tipăreşte menţiuni foaie matricolă pentru formatul A4 (2 pagini)"));
    DBCheckBox2 = ui::dbCheckBox(body, "DBCheckBox2", diverse, "dirsec fm",
                           QStringLiteral("Tipăreşte numele directorului si al secretarei"));
    DBCheckBox3 = ui::dbCheckBox(body, "DBCheckBox3", diverse, "anexa fm", QStringLiteral("Tipăreşte \"Anexă la ...\""));
    DBCheckBox4 = ui::dbCheckBox(body, "DBCheckBox4", diverse, "med_fm",
                           QStringLiteral("Tipăreşte media claselor pe verso pentru formatul A4"));
    DBCheckBox5 = ui::dbCheckBox(body, "DBCheckBox5", diverse, "jud",
                           QStringLiteral("Tipăreşte ISJ JUDEŢ sub minister pentru formatul A4"));
    DBCheckBox6 = ui::dbCheckBox(body, "DBCheckBox6", diverse, "cif_da_nu", QStringLiteral("Tipăreşte CIF in loc de SIRUES"));
    DBCheckBox11 = ui::dbCheckBox(body, "DBCheckBox11", diversebis, "it_da_nu", QStringLiteral("Tipăreşte INIŢIALA TATĂLUI"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox5,
                                                      DBCheckBox6, DBCheckBox11})
        left->addWidget(w);
    // The group offers two formats, while `formatRule` knows six; a record holding one of the
    // other four still gets its own visibility, with no button matching it here.
    DBRadioGroup1 = ui::dbRadioGroup(body, "DBRadioGroup1", QStringLiteral(" Format foaia matricolă"), diverse, "format fm",
                               {QStringLiteral("Model 1 (A4 pe 2 pagini)"), QStringLiteral("Model 2 (A3 pe 4 pagini)")},
                               {QStringLiteral("A4v1"), QStringLiteral("A3v1")});
    left->addWidget(DBRadioGroup1);
    auto* acs = new QHBoxLayout;
    acs->addWidget(new QLabel(QStringLiteral("Aria curriculară de specialitate"), body));
    DBComboBox2 = ui::dbComboBox(body, "DBComboBox2", clase, "acs",
                           {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                            QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
                            QStringLiteral("IX"), QStringLiteral("X")});
    acs->addWidget(DBComboBox2);
    left->addLayout(acs);
    GroupBox9 = ui::groupBox(body, "GroupBox9", QStringLiteral("Observaţii foaia matricolă pct. c)"));
    {
        auto* g = new QGridLayout(GroupBox9);
        DBEdit13 = ui::dbEdit(g, 0, 0, GroupBox9, "DBEdit13", diverse, "font_obs_fm", QStringLiteral("Dimensiune font punctul c)"), kSizeEditWidth);
    }
    left->addWidget(GroupBox9);
    GroupBox10 = ui::groupBox(body, "GroupBox10", QString());
    {
        auto* g = new QGridLayout(GroupBox10);
        g->addWidget(new QLabel(QStringLiteral("Bifaţi anii şcolari care doriţi să fie tipăriţi:"), GroupBox10), 0, 0, 1, 7);
        // Box k sits at index k - 1 of `ani`, seven to a row under the caption. For k = 9 the name
        // is "a09", the field "an09_b", and the cell row 2, column 1.
        for (int k = 1; k <= kAniTiparire; ++k) {
            const QByteArray name = an(k).toLatin1();
            const QByteArray field = QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
            ui::DBCheckBox* c = ui::dbCheckBox(GroupBox10, name.constData(), diverse, field.constData(), QString());
            // Built hidden and without a caption: `act_ani` gives a box its class title and shows
            // it when the student has that year.
            c->hide();
            g->addWidget(c, 1 + (k - 1) / 7, (k - 1) % 7);
            ani << c;
        }
    }
    left->addWidget(GroupBox10);
    auto* buttons = new QHBoxLayout;
    Button38 = ui::pushButton(body, "Button38", QStringLiteral("Vizualizare/Imprimare ELEV"));
    Button39 = ui::pushButton(body, "Button39", QStringLiteral("Vizualizare/Imprimare CLASĂ"));
    // `body` is the context of the connection, so Qt drops the handler together with the page and
    // the captured `this` is not used after it.
    QObject::connect(Button38, &QPushButton::clicked, body, [this] { ui::guarded([this] { f_.Button38Click(); }); });
    QObject::connect(Button39, &QPushButton::clicked, body, [this] { ui::guarded([this] { f_.Button39Click(); }); });
    buttons->addWidget(Button38);
    buttons->addWidget(Button39);
    left->addLayout(buttons);
    // This navigator stands on the global settings but drives the joint edit of five records,
    // through the handler set near the end of this method.
    DBNavigator3 = ui::dbNavigator(body, "DBNavigator3", diverse, kEditButtons, editHints(QStringLiteral("Modifică date globale")));
    left->addWidget(DBNavigator3);
    left->addStretch(1);
    all->addLayout(left, 0, 0);

    // Right column: font sizes, class settings, exports, older models.
    auto* right = new QVBoxLayout;
    GroupBox17 = ui::groupBox(body, "GroupBox17", QStringLiteral("Prima pagină (FAŢA)"));
    {
        auto* g = new QGridLayout(GroupBox17);
        // The first eight sizes of the list. The last two are bound to the student's details and
        // not to the global settings, which is one reason why the joint edit includes `t_elevi1`.
        dimensiuni << ui::dbEdit(g, 0, 0, GroupBox17, "DBEdit18", diverse, "dim scoala", QStringLiteral("Dim. font şcoala"), kSizeEditWidth)
                   << ui::dbEdit(g, 0, 2, GroupBox17, "DBEdit19", diverse, "dim nr", QStringLiteral("Dim. font nr. matricol"), kSizeEditWidth)
                   << ui::dbEdit(g, 1, 0, GroupBox17, "DBEdit17", diverse, "dim an", QStringLiteral("Dim. font an învăţ."), kSizeEditWidth)
                   << ui::dbEdit(g, 1, 2, GroupBox17, "DBEdit16", diverse, "dim forma", QStringLiteral("Dim. font forma învăţ."), kSizeEditWidth)
                   << ui::dbEdit(g, 2, 0, GroupBox17, "DBEdit20", diverse, "dim an scolar", QStringLiteral("Dim. font an şcolar"), kSizeEditWidth)
                   << ui::dbEdit(g, 2, 2, GroupBox17, "DBEdit14", diverse, "dim spec", QStringLiteral("Dim. font specializări"), kSizeEditWidth)
                   << ui::dbEdit(g, 3, 0, GroupBox17, "dim_elev", &dm.ds_elevi1, "dim_dom_elev", QStringLiteral("Dim. font dom. elev"), kSizeEditWidth)
                   << ui::dbEdit(g, 3, 2, GroupBox17, "dim_parinti", &dm.ds_elevi1, "dim_dom_parinti",
                           QStringLiteral("Dim. font dom. părinţi"), kSizeEditWidth);
    }
    right->addWidget(GroupBox17);
    GroupBox7 = ui::groupBox(body, "GroupBox7", QStringLiteral("Paginile 2, 3 etc. (NOTELE)"));
    {
        auto* g = new QGridLayout(GroupBox7);
        // These three follow the eight above in `dimensiuni`, so they hold indexes 8 to 10. "dim
        // ani" lies in the second settings record, the other two in the first.
        dimensiuni << ui::dbEdit(g, 0, 0, GroupBox7, "DBEdit24", diversebis, "dim ani", QStringLiteral("Dim. font ani studiu"), kSizeEditWidth)
                   << ui::dbEdit(g, 0, 2, GroupBox7, "DBEdit9", diverse, "dim materii", QStringLiteral("Dim. font materii"), kSizeEditWidth)
                   << ui::dbEdit(g, 1, 0, GroupBox7, "DBEdit11", diverse, "dim note", QStringLiteral("Dim. font note"), kSizeEditWidth);
    }
    right->addWidget(GroupBox7);
    GroupBox18 = ui::groupBox(body, "GroupBox18", QStringLiteral("Date specifice clasei"));
    {
        // The handler calls methods that read the members assigned just below, so those
        // assignments must stay right after this call, before a value can change.
        const SizeGroup g = sizeGroup(GroupBox18, clase, "fm",
                                        {"DBRadioGroup5", "DBEdit22", "Label12", "DBRadioGroup6", "DBEdit27",
                                         "Label31", "DBCheckBox9", "DBNavigator8"},
                                        [this](bool rows) { rows ? DBRadioGroup5Change() : DBRadioGroup6Change(); });
        DBRadioGroup5 = g.rand;
        DBEdit22 = g.randEdit;
        Label12 = g.randLabel;
        DBRadioGroup6 = g.col;
        DBEdit27 = g.colEdit;
        Label31 = g.colLabel;
        DBCheckBox9 = g.obs;
        DBNavigator8 = g.nav;
        // Takes the free row 5 of the group's grid. This height is captioned in centimetres,
        // unlike the sizes above it.
        DBEdit35 = ui::dbEdit(g.grid, 5, 0, GroupBox18, "DBEdit35", clase, "echivalat", QStringLiteral("Înălţime ECHIVALAT"), kSizeEditWidth);
        g.grid->addWidget(new QLabel(QStringLiteral("[cm]"), GroupBox18), 5, 2);
    }
    DBRadioGroup8 = ui::dbRadioGroup(body, "DBRadioGroup8", QString(), clase, "export",
                               {QStringLiteral("V-VIII"), QStringLiteral("IX-XII (XIII)"), QStringLiteral("I-III (SPL etc.)")},
                               {QStringLiteral("gimnaziu"), QStringLiteral("liceu"), QStringLiteral("tehnic")});
    DBRadioGroup8->onClick = [this] { DBRadioGroup8Click(); };
    DBRadioGroup9 = ui::dbRadioGroup(body, "DBRadioGroup9", QString(), clase, "gimnaziu",
                               {QStringLiteral("Toate materiile"), QStringLiteral("COVID GIM")},
                               {QStringLiteral("toate"), QStringLiteral("doar_gimnaziu")});
    // This group and the next are bound to the same field, "bac". They can share it because
    // `DBRadioGroup8Click` shows one of the two at most, by the level chosen.
    DBRadioGroup10 = ui::dbRadioGroup(body, "DBRadioGroup10", QString(), clase, "bac",
                                {QStringLiteral("Toate materiile"), QStringLiteral("COVID BAC")},
                                {QStringLiteral("toate"), QStringLiteral("doar_bac")});
    DBRadioGroup11 = ui::dbRadioGroup(body, "DBRadioGroup11", QString(), clase, "bac", {QStringLiteral("Toate materiile")},
                                {QStringLiteral("toate")});
    // The export's choices stand beside the class's settings, one under the
    // other: under them the tab would be taller than the editor.
    auto* classRow = new QHBoxLayout;
    classRow->addWidget(GroupBox18, 1);
    auto* exports = new QVBoxLayout;
    exports->addWidget(DBRadioGroup8);
    // The three lie on one spot, one over the other.
    auto* spot = new QGridLayout;
    for (ui::DBRadioGroup* r : {DBRadioGroup9, DBRadioGroup10, DBRadioGroup11}) spot->addWidget(r, 0, 0);
    exports->addLayout(spot);
    exports->addStretch(1);
    classRow->addLayout(exports);
    right->addLayout(classRow);
    Button10 = ui::pushButton(body, "Button10", QStringLiteral("Exportă  CLASA  în Excel"));
    Button8 = ui::pushButton(body, "Button8", QStringLiteral("Exportă ELEVUL în Excel"));
    Button20 = ui::pushButton(body, "Button20", QStringLiteral("Exportă  CLASA  în Excel doar ultimul an (XII sau XIII)"));
    QObject::connect(Button10, &QPushButton::clicked, body, [this] { ui::guarded([this] { f_.Button10Click(); }); });
    QObject::connect(Button8, &QPushButton::clicked, body, [this] { ui::guarded([this] { f_.Button8Click(); }); });
    QObject::connect(Button20, &QPushButton::clicked, body, [this] { ui::guarded([this] { f_.Button20Click(); }); });
    auto* exportButtons = new QHBoxLayout;
    exportButtons->addWidget(Button10);
    exportButtons->addWidget(Button8);
    right->addLayout(exportButtons);
    right->addWidget(Button20);

    GroupBox3 = ui::groupBox(body, "GroupBox3", QStringLiteral("Rânduri libere în ariile curriculare"));
    {
        auto* g = new QGridLayout(GroupBox3);
        static const char* const kRoman[] = {"I.", "II.", "III.", "IV.", "V.", "VI.", "VII."};
        // Box i is "DBEdit" and "ac" with i + 1, four pairs to a row; a pair takes two grid
        // columns, caption and edit. For i = 5 that is "DBEdit6" on "ac6", captioned "VI.", at row
        // 1, column 2.
        for (int i = 0; i < 7; ++i) {
            const QByteArray name = QByteArray("DBEdit") + QByteArray::number(i + 1);
            const QByteArray field = QByteArray("ac") + QByteArray::number(i + 1);
            arii << ui::dbEdit(g, i / 4, (i % 4) * 2, GroupBox3, name.constData(), diverse, field.constData(),
                         QString::fromLatin1(kRoman[i]), kSizeEditWidth);
        }
    }
    right->addWidget(GroupBox3);
    auto* older = new QHBoxLayout;
    GroupBox4 = ui::groupBox(body, "GroupBox4", QStringLiteral("Rânduri libere "));
    {
        auto* g = new QGridLayout(GroupBox4);
        // Bound to "ac1" like the first box of the group above. The formats listed in `formatRule`
        // show one of the two groups or neither, so the value has one place to be edited at a
        // time.
        DBEdit8 = ui::dbEdit(GroupBox4, "DBEdit8", diverse, "ac1");
        g->addWidget(DBEdit8, 0, 0);
    }
    GroupBox11 = ui::groupBox(body, "GroupBox11", QStringLiteral("Înălţime rânduri"));
    {
        auto* g = new QGridLayout(GroupBox11);
        DBEdit30 = ui::dbEdit(GroupBox11, "DBEdit30", clase, "height fm");
        // The height is changed with the arrows alone, which keeps it within their range.
        DBEdit30->setReadOnly(true);
        UpDown30 = new ui::UpDown(GroupBox11);
        UpDown30->setObjectName(QStringLiteral("UpDown30"));
        // Positions are tenths of the stored height: 20 to 70 stand for 2.0 to 7.0. The 40 set
        // next is a starting place until `onCreate` reads the class's own height.
        UpDown30->setRange(20, 70);
        UpDown30->setPosition(40);
        UpDown30->setWrap(false);
        UpDown30->onClick = [this](ui::UpDown::Button) { UpDown30Click(); };
        g->addWidget(DBEdit30, 0, 0);
        g->addWidget(UpDown30, 0, 1);
    }
    older->addWidget(GroupBox4);
    older->addWidget(GroupBox11);
    right->addLayout(older);
    right->addStretch(1);
    all->addLayout(right, 0, 1);

    DBNavigator3->beforeAction = [this](NavButton b) { DBNavigator3BeforeAction(b); };
    // The same handler is left with the editor, where the certificate's navigator finds it; both
    // navigators thus run one joint edit.
    f_.DBNavigator3BeforeAction = [this](NavButton b) { DBNavigator3BeforeAction(b); };
    // The joint edit's controls start disabled (the certificate's and the
    // numbers' buttons are disabled where they are made).
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox2, GroupBox3, GroupBox4, GroupBox7, GroupBox9,
                                                      GroupBox10, GroupBox11})
        w->setEnabled(false);
    // Hidden until the format is known; `DBRadioGroup1Change` then decides which of them appear.
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox3, GroupBox4, GroupBox11}) w->hide();
    DBRadioGroup1->link().onValueChanged = [this] { DBRadioGroup1Change(); };
    // The export's choices follow the class's level as it is shown, not only
    // a click on it.
    DBRadioGroup8->link().onValueChanged = [this] { DBRadioGroup8Click(); };
    // Run once by hand because no change has been reported yet, and the three groups would
    // otherwise lie visible over one another.
    DBRadioGroup8Click();
}

// The argument is not used: the class table is asked directly whether it has a record to read.
void RegisterSheetPage::onCreate(bool)
{
    data::Table& c = f_.dm().t_clase;
    if (!deschis(c)) return;
    // Turns the stored height into an arrow position, so 4.3 becomes 43. It is rounded and not
    // cut, since 4.3 * 10 in floating point may fall just under 43 and would give 42.
    if (data::Field* h = c.findField(QStringLiteral("height fm")))
        UpDown30->setPosition(int(std::lround(h->asFloat() * 10)));
}

// Sets the flag that `editControls` and `UpDown30Click` obey, then takes the buttons off the
// navigators here and on the certificate tab, if there is one.
void RegisterSheetPage::viewMode()
{
    vizualizare_ = true;
    for (ui::DBNavigator* n : {DBNavigator3, DBNavigator8}) n->setVisibleButtons({});
    UpDown30->setEnabled(false);
    if (auto* a = f_.pagina<CertificatePage>()) a->viewMode();
}

void RegisterSheetPage::onClosing()
{
    // An edit left open is given up: the editor's records go back as stored.
    if (editare_) {
        model::Tdm& dm = f_.dm();
        // The student's details are dropped before the student, and both settings records go too.
        // `t_diverse` has to be named here because no navigator action is running that would deal
        // with it.
        for (data::Table* t : {&dm.t_elevi1, &dm.t_elevi, &dm.t_diversebis, &dm.t_diverse}) cancelEdits(*t);
        editControls(false);
    }
}

// Records the joint edit's state and applies it to both tabs at once, as they edit the same
// records. In view mode `editare_` still follows `on`, so that `onClosing` knows of the edit, but
// the widgets stay disabled.
void RegisterSheetPage::editControls(bool on)
{
    editare_ = on;
    const bool can = on && !vizualizare_;
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox2, GroupBox3, GroupBox4, GroupBox7, GroupBox9,
                                                      GroupBox10, GroupBox11})
        w->setEnabled(can);
    if (auto* a = f_.pagina<CertificatePage>())
        for (QWidget* w : std::initializer_list<QWidget*>{a->DBComboBox3, a->DBComboBox4, a->GroupBox1, a->GroupBox5,
                                                          a->GroupBox16})
            w->setEnabled(can);
    f_.setSharedEditing(can);
}

// Handles a click on either settings navigator before the navigator acts itself. It takes along
// the records that the navigator does not stand on, so that sizes, ticks, class and student are
// opened, stored or dropped together.
void RegisterSheetPage::DBNavigator3BeforeAction(NavButton b)
{
    model::Tdm& dm = f_.dm();
    switch (b) {
    case NavButton::Edit: {
        // The refusal comes before any record is put in edit, so a refused click leaves nothing to
        // undo.
        if (f_.viewRefusal()) data::abortSilently();
        {
            // The braces limit the switched-off scroll rule to this one step; entering edit must
            // not set off the work done on moving to another class.
            Switcher scroll(activ_scroll_clase, false);
            if (deschis(dm.t_clase)) beingEdited(dm.t_clase);
        }
        {
            Switcher scroll(activ_scroll_elevi, false);
            // The details follow the student's record: without a current student neither is put in
            // edit.
            if (deschis(dm.t_elevi)) {
                beingEdited(dm.t_elevi);
                beingEdited(dm.t_elevi1);
            }
        }
        beingEdited(dm.t_diversebis);
        // Comes last, so the widgets are enabled once the records behind them are in edit.
        editControls(true);
        break;
    }
    case NavButton::Post: {
        {
            // The school year's records first, in one transaction: the
            // student's details, the student (the numbers and the date),
            // the class, with their own rules off.
            Switcher post(activ_post_elevi, false), scroll(activ_scroll_elevi, false);
            Switcher postClase(activ_post_clase, false), scrollClase(activ_scroll_clase, false);
            postTogether(dm.datele2000, {&dm.t_elevi1, &dm.t_elevi, &dm.t_clase});
        }
        // Then both settings records, together.
        postTogether(*dm.t_diverse.database(), {&dm.t_diversebis, &dm.t_diverse});
        editControls(false);
        break;
    }
    case NavButton::Cancel:
        // The navigator's own table, `t_diverse`, is not in this list, just as it is not put in
        // edit under Edit.
        for (data::Table* t : {&dm.t_clase, &dm.t_elevi1, &dm.t_elevi, &dm.t_diversebis}) cancelEdits(*t);
        editControls(false);
        break;
    // Other buttons get no joint handling and go on to the navigator unchanged.
    default: break;
    }
}

// Shows the options that fit the chosen format. It runs when the field changes and again at each
// showing of the tab, so it must give the same result however often it is called.
void RegisterSheetPage::DBRadioGroup1Change()
{
    const FormatVisibility v = formatRule(valoare(DBRadioGroup1));
    // A negative value means the format has no say, and the box stays as it is; 0 hides it and 1
    // shows it.
    if (v.mentiuni >= 0) DBCheckBox1->setVisible(v.mentiuni == 1);
    if (v.anexa >= 0) DBCheckBox3->setVisible(v.anexa == 1);
    GroupBox3->setVisible(v.randuriArii);
    // The free rows and the row height go together under one flag, as they serve the same formats.
    GroupBox4->setVisible(v.randuriInaltime);
    GroupBox11->setVisible(v.randuriInaltime);
}

void RegisterSheetPage::DBRadioGroup5Change() { showByMode(DBRadioGroup5, DBEdit22, Label12); }

void RegisterSheetPage::DBRadioGroup6Change() { showByMode(DBRadioGroup6, DBEdit27, Label31); }

void RegisterSheetPage::DBRadioGroup8Click()
{
    // The choices of the level chosen; none before a level is (the three
    // lie on one spot).
    const int i = DBRadioGroup8->itemIndex();
    // The indexes follow the items given in `buildControls`: 0 is "V-VIII", 1 is "IX-XII (XIII)",
    // 2 is "I-III". Reordering those items means changing these lines too.
    DBRadioGroup9->setVisible(i == 0);
    DBRadioGroup10->setVisible(i == 1);
    DBRadioGroup11->setVisible(i == 2);
}

// Writes the arrows' position to the class as a height, so position 45 gives 4.5. The record is
// put in edit if it was not, and is left so: storing it is up to a later post.
void RegisterSheetPage::UpDown30Click()
{
    if (vizualizare_) return;
    data::Table& c = f_.dm().t_clase;
    if (!deschis(c)) return;
    beingEdited(c);
    c.fieldByName(QStringLiteral("height fm")).setAsFloat(UpDown30->position() * 0.1);
}

// Gives the year boxes of both tabs the student's class titles. The titles are first gathered from
// the years table, then applied in one pass; with four years, boxes 0 to 3 are shown and the rest
// hidden.
void RegisterSheetPage::act_ani()
{
    CertificatePage* adev = f_.pagina<CertificatePage>();
    // Box k shows the k-th year's class, the boxes past the years are
    // hidden. Each box is set once to how it ends: a box hidden and shown
    // again lays out its page twice, for every student of a class run.
    QStringList clase;
    auto arata = [&] {
        // The certificate tab may be absent, and its list is then a null pointer that the loop
        // skips.
        for (QList<ui::DBCheckBox*>* boxes : {&ani, adev ? &adev->ani : nullptr}) {
            if (!boxes) continue;
            for (int k = 0; k < boxes->size(); ++k) {
                ui::DBCheckBox* c = (*boxes)[k];
                if (k < clase.size()) c->setText(clase[k]);
                c->setVisible(k < clase.size());
            }
        }
    };
    data::Table& t = f_.dm().t_matricol_a;
    try {
        // A closed table leaves the list empty, so all the boxes end up hidden and none keeps the
        // previous student's titles.
        if (t.active()) {
            t.checkBrowseMode();
            // Stops at `kAniTiparire` years, the number of boxes built, even if the table has more
            // rows.
            for (t.first(); !t.eof() && clase.size() < kAniTiparire; t.next())
                clase << t.fieldByName(QStringLiteral("clasa")).asString();
            // The cursor is not put back where it was: callers find the years table on its last
            // row.
            t.last();
        }
    } catch (...) {
        arata();  // the years read before the failure
        throw;
    }
    arata();
}

// Prepares the tab on showing, and serves the certificate tab too. The class is stored first, then
// the grades are laid out and the visibility rules applied; the average is offered for
// recalculation before the year boxes and equivalences are refreshed.
void RegisterSheetPage::TabSheet3Show()
{
    model::Tdm& dm = f_.dm();
    if (!f_.isViewOnly() && deschis(dm.t_clase)) {
        ui::guarded([&] {
            // Edit followed at once by post stores the class even if nothing was typed, and
            // settles an edit that was already open. A viewer is kept out by the test above.
            beingEdited(dm.t_clase);
            dm.t_clase.post();
        });
        f_.classBeingEdited();
    }
    if (auto* note = f_.pagina<SchoolRecordPage>()) note->TabSheet2Show();
    DBRadioGroup8Click();
    // Applies the certificate's size rules; the transcript's own run when their fields change.
    f_.casute_rand_coloane();
    DBRadioGroup1Change();
    // Anything but exactly "NU", an empty setting included, brings up the question at each
    // showing.
    if (registru().incarca_tab != QLatin1String("NU")) {
        if (ui::MsgBox::ask(&f_, ui::MsgIcon::Information, ui::MsgButtons::YesNo, {},
                            QStringLiteral("Doriti recalcularea mediei?")))
            f_.mg1();
        try {
            data::Table& ani = dm.t_matricol_a;
            if (ani.active()) {
                // One step back and one forward make the table report a move, for whatever follows
                // its cursor. Where the cursor lands does not matter, as `act_ani` below leaves it
                // on the last row.
                ani.prior();
                ani.next();
            }
            if (auto* g = f_.pagina<GeneralDataPage>(); g && g->DBGrid1) g->DBGrid1->viewport()->update();
        } catch (const std::exception&) {
            // The tab shows all the same.
        }
    }
    // Stands outside the setting's test, so the boxes are refreshed whether or not the average was
    // offered.
    act_ani();
    f_.act_echiv();
}

// The shorter showing: no question about the average, and the grades grid is just repainted where
// `TabSheet3Show` lays it out again.
void RegisterSheetPage::TabSheet3Show_varianta()
{
    model::Tdm& dm = f_.dm();
    if (!f_.isViewOnly() && deschis(dm.t_clase)) {
        // Not wrapped in `guarded` as in `TabSheet3Show`, so an error from the post reaches the
        // caller and the steps below are not run.
        beingEdited(dm.t_clase);
        dm.t_clase.post();
        f_.classBeingEdited();
    }
    f_.casute_rand_coloane();
    if (auto* note = f_.pagina<SchoolRecordPage>(); note && note->DBGrid2) note->DBGrid2->viewport()->update();
    DBRadioGroup1Change();
    act_ani();
    f_.act_echiv();
}

void RegisterSheetPage::TabSheet3Hide()
{
    model::Tdm& dm = f_.dm();
    // The filters go before the repaints, so that both grids are drawn with the rows they brought
    // back.
    liftFilters(dm);
    if (auto* g = f_.pagina<GeneralDataPage>(); g && g->DBGrid1) g->DBGrid1->viewport()->update();
    if (auto* note = f_.pagina<SchoolRecordPage>(); note && note->DBGrid2) note->DBGrid2->viewport()->update();
    // Leaving the tab stores an open edit of the global settings, whereas `onClosing` drops it.
    if (dm.t_diverse.active() && dm.t_diverse.editing()) dm.t_diverse.post();
}

// ------------------------------------------------------------------ "Adeverinţa studii"

void CertificatePage::buildControls(QWidget* page)
{
    // Builds the certificate's tab, largely on the same fields as the transcript's: a tick for
    // "jud" or a year, or a font size, changed here is changed there as well. The controls have
    // object names of their own.
    model::Tdm& dm = f_.dm();
    data::DataSource* diverse = &dm.ds_diverse;
    data::DataSource* diversebis = &dm.ds_diversebis;
    data::DataSource* clase = &dm.ds_clase;
    auto* all = new QGridLayout(page);

    auto* left = new QVBoxLayout;
    DBCheckBox8 = ui::dbCheckBox(page, "DBCheckBox8", diverse, "dirsec fm",
                           QStringLiteral("Tipăreşte numele directorului şi al secretarei"));
    DBCheckBox10 = ui::dbCheckBox(page, "DBCheckBox10", diverse, "jud", QStringLiteral("Tipăreşte ISJ JUDEŢ sub minister"));
    DBCheckBox12 = ui::dbCheckBox(page, "DBCheckBox12", diverse, "cif_da_nu", QStringLiteral("Tipăreşte CIF în loc de SIRUES"));
    DBCheckBox13 = ui::dbCheckBox(page, "DBCheckBox13", diversebis, "it_da_nu", QStringLiteral("Tipăreşte INIŢIALA TATĂLUI"));
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox8, DBCheckBox10, DBCheckBox12, DBCheckBox13})
        left->addWidget(w);
    left->addWidget(new QLabel(QStringLiteral("este înscris în/a finalizat ..."), page));
    DBComboBox4 = ui::dbComboBox(page, "DBComboBox4", diverse, "inscris",
                           {QStringLiteral("este înscris în"), QStringLiteral("a finalizat")});
    left->addWidget(DBComboBox4);
    left->addWidget(new QLabel(QStringLiteral("clasa/anul/semestrul ..."), page));
    DBComboBox3 = ui::dbComboBox(page, "DBComboBox3", diverse, "finalizat",
                           {QStringLiteral("clasa"), QStringLiteral("semestrul I"), QStringLiteral("semestrul II"),
                            QStringLiteral("anul")});
    left->addWidget(DBComboBox3);
    GroupBox1 = ui::groupBox(page, "GroupBox1", QString());
    {
        auto* g = new QGridLayout(GroupBox1);
        for (int k = 1; k <= kAniTiparire; ++k) {
            // The name has the suffix but the field has not: for k = 8 the box "a08a" is bound to
            // "an08_b", the transcript's own field, and stands at row 1, column 0.
            const QByteArray name = an(k, "a").toLatin1();
            const QByteArray field = QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
            ui::DBCheckBox* c = ui::dbCheckBox(GroupBox1, name.constData(), diverse, field.constData(), QString());
            c->hide();
            g->addWidget(c, (k - 1) / 7, (k - 1) % 7);
            ani << c;
        }
    }
    left->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    Button14 = ui::pushButton(page, "Button14", QStringLiteral("Vizualizare/Imprimare ELEV"));
    Button4 = ui::pushButton(page, "Button4", QStringLiteral("Vizualizare/Imprimare CLASĂ"));
    for (QPushButton* b : {Button14, Button4}) {
        // Both buttons run the same handler; it is not told which of them was pressed.
        QObject::connect(b, &QPushButton::clicked, page, [this] { ui::guarded([this] { f_.Button14Click(); }); });
        buttons->addWidget(b);
    }
    Button4->setEnabled(false);
    left->addLayout(buttons);
    DBNavigator6 = ui::dbNavigator(page, "DBNavigator6", diverse, kEditButtons, editHints(QStringLiteral("Modifică date globale")));
    DBNavigator6->beforeAction = [this](NavButton b) {
        // The hook is looked up at the click and not copied here, so the tabs may be built in
        // either order; without the transcript's tab there is no joint handling.
        if (f_.DBNavigator3BeforeAction) f_.DBNavigator3BeforeAction(b);
    };
    left->addWidget(DBNavigator6);
    left->addStretch(1);
    all->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    GroupBox5 = ui::groupBox(page, "GroupBox5", QStringLiteral("Prima pagină (FAŢA)"));
    {
        auto* g = new QGridLayout(GroupBox5);
        ui::dbEdit(g, 0, 0, GroupBox5, "DBEdit40", diverse, "dim scoala", QStringLiteral("Dim. font şcoala"), kSizeEditWidth);
        ui::dbEdit(g, 0, 2, GroupBox5, "DBEdit41", diverse, "dim nr", QStringLiteral("Dim. font nr. matricol"), kSizeEditWidth);
        ui::dbEdit(g, 1, 0, GroupBox5, "DBEdit42", diverse, "dim an", QStringLiteral("Dim. font an învăţ."), kSizeEditWidth);
        ui::dbEdit(g, 1, 2, GroupBox5, "DBEdit43", diverse, "dim forma", QStringLiteral("Dim. font forma învăţ."), kSizeEditWidth);
        ui::dbEdit(g, 2, 0, GroupBox5, "DBEdit44", diverse, "dim an scolar", QStringLiteral("Dim. font an şcolar"), kSizeEditWidth);
        ui::dbEdit(g, 2, 2, GroupBox5, "DBEdit45", diverse, "dim spec", QStringLiteral("Dim. font specializări"), kSizeEditWidth);
        // Bound to the student's details like the pair on the transcript's tab, so these two sizes
        // belong to the student and not to the school.
        ui::dbEdit(g, 3, 0, GroupBox5, "dim_elev_a", &dm.ds_elevi1, "dim_dom_elev", QStringLiteral("Dim. font dom. elev"), kSizeEditWidth);
        ui::dbEdit(g, 3, 2, GroupBox5, "dim_parinti_a", &dm.ds_elevi1, "dim_dom_parinti",
             QStringLiteral("Dim. font dom. părinţi"), kSizeEditWidth);
    }
    right->addWidget(GroupBox5);
    GroupBox16 = ui::groupBox(page, "GroupBox16", QStringLiteral("Paginile 2, 3 etc. (NOTELE)"));
    {
        auto* g = new QGridLayout(GroupBox16);
        ui::dbEdit(g, 0, 0, GroupBox16, "DBEdit46", diversebis, "dim ani", QStringLiteral("Dim. font ani studiu"), kSizeEditWidth);
        ui::dbEdit(g, 0, 2, GroupBox16, "DBEdit47", diverse, "dim materii", QStringLiteral("Dim. font materii"), kSizeEditWidth);
        ui::dbEdit(g, 1, 0, GroupBox16, "DBEdit48", diverse, "dim note", QStringLiteral("Dim. font note"), kSizeEditWidth);
    }
    right->addWidget(GroupBox16);
    GroupBox15 = ui::groupBox(page, "GroupBox15", QStringLiteral("Date specifice clasei"));
    {
        // The tag "adev" leads to the certificate's own class fields, such as "rand_adev" and
        // "col_adev", so its sizes are independent of the transcript's. Row 5 of the grid stays
        // empty here.
        const SizeGroup g = sizeGroup(GroupBox15, clase, "adev",
                                        {"DBRadioGroup3", "DBEdit25", "LabelRand", "DBRadioGroup4", "DBEdit26",
                                         "LabelCol", "DBCheckBox7", "DBNavigator7"},
                                        [this](bool rows) { rows ? DBRadioGroup3Change() : DBRadioGroup4Change(); });
        DBRadioGroup3 = g.rand;
        DBEdit25 = g.randEdit;
        LabelRand = g.randLabel;
        DBRadioGroup4 = g.col;
        DBEdit26 = g.colEdit;
        LabelCol = g.colLabel;
        DBCheckBox7 = g.obs;
        DBNavigator7 = g.nav;
    }
    right->addWidget(GroupBox15);
    right->addStretch(1);
    all->addLayout(right, 0, 1);
    // The same five widgets that `editControls` switches on this tab. One added to the joint edit
    // must be added in both places, or it would start enabled or never follow the edit.
    for (QWidget* w : std::initializer_list<QWidget*>{DBComboBox3, DBComboBox4, GroupBox1, GroupBox5, GroupBox16})
        w->setEnabled(false);
}

void CertificatePage::onShown()
{
    // This tab has no preparation of its own, so showing it also stores the class and may ask
    // about the average.
    if (auto* fm = f_.pagina<RegisterSheetPage>()) fm->TabSheet3Show();
}

void CertificatePage::viewMode()
{
    // Removing the buttons is enough here: the shared widgets are held disabled by the transcript
    // page, whose `editControls` heeds the view mode.
    for (ui::DBNavigator* n : {DBNavigator6, DBNavigator7}) n->setVisibleButtons({});
}

// Called when the field changes and also by `casute_rand_coloane` at each showing, so the edit is
// right even if no change was reported.
void CertificatePage::DBRadioGroup3Change() { showByMode(DBRadioGroup3, DBEdit25, LabelRand); }

void CertificatePage::DBRadioGroup4Change() { showByMode(DBRadioGroup4, DBEdit26, LabelCol); }

// ------------------------------------------------------------------ the editor's own

void Tmatricol::act_ani()
{
    // These members of the editor pass the call to the page concerned, so callers need not know
    // which page does the work; without that page nothing happens.
    if (auto* p = pagina<RegisterSheetPage>()) p->act_ani();
}

void Tmatricol::casute_rand_coloane()
{
    if (auto* a = pagina<CertificatePage>()) {
        a->DBRadioGroup3Change();
        a->DBRadioGroup4Change();
    }
}

void Tmatricol::TabSheet3Show_varianta()
{
    if (auto* p = pagina<RegisterSheetPage>()) p->TabSheet3Show_varianta();
}

}  // namespace vel::reg
