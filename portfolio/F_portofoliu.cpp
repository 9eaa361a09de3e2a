/*
 * Runs the portfolio window: four pages with a grid over one chapter table each, and a fifth with
 * the print settings, the student's number and date, and the preview and print buttons. The
 * constructor builds the widgets, while FormActivate closes the chapter tables, reopens them for
 * cnp_port and loads the settings; it runs again after a copy dialog or a preview. tabeleDeschise_
 * tells the page hooks whether those tables are ready. Typed rows are finished before anything
 * reads, replaces or closes the tables, and FormClose leaves the chapter tables closed and no
 * settings edit open.
 */
#include "F_portofoliu.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "F_importcap.h"
#include "R_port_vr.h"
#include "capitole.h"
#include "preluare.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/engine.h"
#include "platform/data/errors.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::port {

using ui::NavButton;

namespace {

constexpr int kLatime = 1024, kInaltime = 650;

// A grid column: the table field it shows, its width and its heading. The strings are read as
// Latin-1 in buildChapter, so they hold plain letters without diacritics.
struct Coloana {
    const char* field;
    int width;
    const char* title;
};
// What differs between the chapter pages. tab becomes the page's object name, and caption the text
// on its tab.
struct ChapterPage {
    const char* tab;
    const char* caption;
    QList<Coloana> columns;
    bool years;  // the hints speak of school years (chapter II), else of subjects
};

const ChapterPage& chapterPage(int n)
{
    // The entries stand in chapter order, since a page is found by its distance from
    // kPrimulCapitol: chapter II is entry 0 and chapter V entry 3. There is no range check, so n
    // must lie between kPrimulCapitol and kUltimulCapitol.
    static const QList<ChapterPage> pages = {
        {"TabSheet1", "Cap. II",
         {{"niveduc", 183, "Nivelul educational"}, {"per", 100, "Perioada"},
          {"actstudii", 208, "Actul de studii dobandit"}, {"sernum", 112, "Seria si numarul"},
          {"unitate", 345, "Unitatea de invatamant emitenta"}},
         true},
        {"TabSheet2", "Cap. III",
         {{"nivcal", 162, "Nivelul de calificare"}, {"per", 97, "Perioada"}, {"cert", 208, "Certificatul dobandit"},
          {"sernum", 110, "Seria si numarul"}, {"inst", 382, "Institutia emitenta"}},
         false},
        {"TabSheet3", "Cap. IV",
         {{"cal", 199, "Calificarea"}, {"comp", 518, "Competentele"}, {"cert", 246, "Certificare"}}, false},
        {"TabSheet4", "Cap. V",
         {{"comp", 373, "Aptitudinile/competentele dobandite"}, {"context", 218, "Contextul in care au fost dobandite"},
          {"dovezi", 161, "Dovezi"}, {"pers", 212, "Persoane care pot furniza referinte"}},
         false},
    };
    return pages[n - kPrimulCapitol];
}

// The hints follow the order of the buttons set in buildChapter: First, Prior, Next, Last, Insert,
// Delete. A change in one list needs the same change in the other.
QStringList navigatorHints(bool years)
{
    if (years)
        return {QStringLiteral("Primul an scolar"), QStringLiteral("Anul scolar precedent"),
                QStringLiteral("Anul scolar urmator"), QStringLiteral("Ultimul an scolar"),
                QStringLiteral("Adauga un an scolar"), QStringLiteral("Sterge anul scolar selectat")};
    return {QStringLiteral("Prima disciplina"), QStringLiteral("Disciplina precedenta"),
            QStringLiteral("Disciplina urmatoare"), QStringLiteral("Ultima disciplina"),
            QStringLiteral("Adauga o disciplina deasupra celei curente"), QStringLiteral("Sterge disciplina selectata")};
}

QGroupBox* group(QWidget* parent, const char* name, const QString& caption)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    return g;
}

}  // namespace

const QList<PortfolioSetting>& portfolioSettings()
{
    // Each entry ties a field to its edit, its up-down, the lowest, highest and initial value, and
    // whether it lives in t_diversebis instead of t_diverse. The initial column widths of a
    // chapter add up to the 276 named on the print page: 63 + 150 + 63 for chapter IV and 4 × 69
    // for chapter V. Changing one of them means changing another to keep that total.
    static const QList<PortfolioSetting> list = {
        {"font_porto_2", "DBEdit3", "UpDown2", 4, 12, 9, false},
        {"port cal", "cal", "calud", 4, 12, 9, false},
        {"port comp", "comp", "compud", 4, 12, 9, false},
        {"port cert", "cert", "certud", 4, 12, 9, false},
        {"port calcol", "cal_col", "calcol", 20, 200, 63, false},
        {"port compcol", "comp_col", "compcol", 20, 200, 150, false},
        {"port certcol", "cert_col", "certcol", 20, 200, 63, false},
        {"port compe", "compe", "compeud", 4, 12, 9, false},
        {"port context", "context", "contextud", 4, 12, 9, false},
        {"port dovezi", "dovezi", "doveziud", 4, 12, 9, false},
        {"port persoane", "persoane", "persoaneud", 4, 12, 9, false},
        {"port compecol", "compe_col", "compecol", 20, 200, 69, false},
        {"port contextcol", "context_col", "contextcol", 20, 200, 69, false},
        {"port dovezicol", "dovezi_col", "dovezicol", 20, 200, 69, false},
        {"port persoanecol", "persoane_col", "persoanecol", 20, 200, 69, false},
        {"font_porto_6", "DBEdit4", "UpDown1", 4, 12, 9, true},
    };
    return list;
}

Tportofoliu::Tportofoliu(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    // Closed by "Ieşire" only: no border icons.
    QVBoxLayout* all = nullptr;
    // editorFrame also hands back the outer layout in all, to which the bottom row with the
    // progress bar is added below.
    PageControl1 = ui::editorFrame(*this, "portofoliu", kLatime, kInaltime, all);
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) {
        QWidget* page = buildChapter(n);
        PageControl1->addPage(page, QString::fromLatin1(chapterPage(n).caption));
        // Leaving a chapter page calls TabSheetHide with that page's number. The hook is set
        // before the tables are open, which is harmless because TabSheetHide returns while
        // tabeleDeschise_ is false.
        PageControl1->setPageHooks(page, {}, [this, n] { TabSheetHide(n); });
    }
    // The pages were added in chapter order, so position 0 is chapter II and position 3 chapter V.
    TabSheet1 = PageControl1->pageAt(0);
    TabSheet2 = PageControl1->pageAt(1);
    TabSheet3 = PageControl1->pageAt(2);
    TabSheet4 = PageControl1->pageAt(3);
    TabSheet5 = buildPrint();
    PageControl1->addPage(TabSheet5, QStringLiteral("Tiparire portofoliu"));
    PageControl1->setCurrentIndex(0);

    auto* bottom = new QHBoxLayout;
    ProgressBar1 = new ui::ProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Button11 = ui::pushButton(this, "Button11", QStringLiteral("Copiaza toate capitolele de la elevul ..."));
    Button16 = ui::pushButton(this, "Button16", QStringLiteral("Preia toate capitolele din baza de date"));
    Button15 = ui::pushButton(this, "Button15", QStringLiteral("Ieşire"));
    bottom->addWidget(ProgressBar1, 1);
    bottom->addWidget(Button11);
    bottom->addWidget(Button16);
    bottom->addWidget(Button15);
    all->addLayout(bottom);

    // Each handler runs inside ui::guarded, so what it throws is met there and does not travel
    // through Qt's signal code. The buttons must exist by now: buildChapter and buildPrint have
    // created all but the three of the bottom row.
    auto on = [this](QPushButton* b, void (Tportofoliu::*h)()) {
        connect(b, &QPushButton::clicked, this, [this, h] { ui::guarded([this, h] { (this->*h)(); }); });
    };
    on(Button7, &Tportofoliu::Button7Click);
    on(Button6, &Tportofoliu::Button6Click);
    on(Button9, &Tportofoliu::Button9Click);
    on(Button10, &Tportofoliu::Button10Click);
    on(Button11, &Tportofoliu::Button11Click);
    on(Button12, &Tportofoliu::Button12Click);
    on(Button13, &Tportofoliu::Button13Click);
    on(Button14, &Tportofoliu::Button14Click);
    on(Button16, &Tportofoliu::Button16Click);
    on(Button21, &Tportofoliu::Button21Click);
    on(Button22, &Tportofoliu::Button22Click);
    on(Button23, &Tportofoliu::Button23Click);
    on(Button24, &Tportofoliu::Button24Click);
    on(Button25, &Tportofoliu::Button25Click);
    on(Button26, &Tportofoliu::Button26Click);
    on(Button3, &Tportofoliu::Button3Click);
    on(Button17, &Tportofoliu::Button17Click);
    on(Button15, &Tportofoliu::Button15Click);

    // The settings start disabled until Edit on DBNavigator5 opens them, and the student's number
    // and date until Edit on DBNavigator7 does.
    enableSettings(false);
    GroupBoxElev->setEnabled(false);
    if (isViewOnly()) {
        // Moving and looking only: previews and prints stay.
        for (ui::DBGrid* g : grile) g->setReadOnly(true);
        for (ui::DBNavigator* n : navigatoare)
            n->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last});
        // These buttons change data. Button3 needs no place in the list: it sits in GroupBoxElev,
        // which stays disabled because its navigator is disabled just below.
        for (QPushButton* b : {Button7, Button6, Button9, Button10, Button11, Button12, Button13, Button14, Button16,
                               Button17})
            b->setEnabled(false);
        for (ui::DBNavigator* n : {DBNavigator5, DBNavigator6, DBNavigator7}) n->setEnabled(false);
        for (ui::DBCheckBox* c : {DBCheckBox1, DBCheckBox2, DBCheckBox3}) c->setReadOnly(true);
        // UpDown1 stands in section 4, outside the groups that enableSettings switches, so it has
        // to be disabled by itself.
        upDown(QStringLiteral("UpDown1"))->setEnabled(false);
    }
}

Tportofoliu::~Tportofoliu()
{
    // No page change may reach the hooks while the pages go.
    PageControl1->blockSignals(true);
}

// Builds one chapter's page and records its grid, navigator and buttons in the members the
// constructor uses afterwards. The local arrays are indexed by n - kPrimulCapitol and must keep
// the chapters' order.
QWidget* Tportofoliu::buildChapter(int n)
{
    const ChapterPage& p = chapterPage(n);
    data::DataSource* ds[] = {&dm_.ds_cap2, &dm_.ds_cap3, &dm_.ds_cap4, &dm_.ds_cap5};
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QString::fromLatin1(p.tab));
    auto* v = new QVBoxLayout(page);

    auto* grid = new ui::DBGrid(page);
    // Object names count from 1 while chapters count from 2, so chapter II gets DBGrid1 and
    // chapter V DBGrid4. The navigators follow the same rule, and the numbers from 5 on belong to
    // those of the settings and the student.
    grid->setObjectName(QStringLiteral("DBGrid%1").arg(n - 1));
    QList<ui::GridColumn> cols;
    for (const Coloana& c : p.columns) {
        ui::GridColumn col;
        col.field = QString::fromLatin1(c.field);
        col.title = QString::fromLatin1(c.title);
        col.width = c.width;
        if (col.title != QLatin1String("Competentele")) col.titleAlignment = Qt::AlignCenter;
        cols << col;
    }
    grid->setDataSource(ds[n - kPrimulCapitol]);
    grid->setColumns(cols);
    grid->setReadOnly(false);
    grid->setStretchLastColumn(false);
    // Chapter IV's three columns are the widest in sum, 199 + 518 + 246 = 963, and its grid takes
    // a narrow font.
    if (n == 4) {
        QFont f = grid->font();
        f.setFamily(QStringLiteral("Liberation Sans Narrow"));
        grid->setFont(f);
    }
    v->addWidget(grid, 1);
    grile << grid;

    auto* row = new QHBoxLayout;
    auto* nav = new ui::DBNavigator(page);
    nav->setObjectName(QStringLiteral("DBNavigator%1").arg(n - 1));
    nav->setDataSource(ds[n - kPrimulCapitol]);
    nav->setVisibleButtons(
        {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert, NavButton::Delete});
    nav->setHints(navigatorHints(p.years));
    // A row is deleted without a question from the navigator.
    nav->setConfirmDelete(false);
    // A new row goes after the stored ones, where it will be read back.
    nav->beforeAction = [this, n](NavButton b) {
        // The other buttons keep the navigator's own action. For Insert the row is appended here,
        // and the abort that follows stops the navigator from inserting a second one at the
        // current row.
        if (b != NavButton::Insert) return;
        data::Table& t = chapterCursor(dm_, n);
        // With the table closed there is nothing to append to, so the click ends without a
        // message.
        if (!t.active()) data::abortSilently();
        t.append();
        data::abortSilently();
    };
    row->addWidget(nav);
    navigatoare << nav;

    const char* copyNames[] = {"Button7", "Button6", "Button9", "Button10"};
    auto* copy = ui::pushButton(page, copyNames[n - kPrimulCapitol],
                        QStringLiteral("Copiaza cap. %1 de la elevul ...").arg(capitol(n).roman));
    row->addWidget(copy);
    // Pointers to the members let one piece of code fill a different button for each chapter; the
    // constructor then connects them by name.
    QPushButton** copies[] = {&Button7, &Button6, &Button9, &Button10};
    *copies[n - kPrimulCapitol] = copy;
    // Chapter V has no source in the school years' databases here: it gets no such button, and
    // Button16 too asks for chapters 2, 3 and 4 alone. The two arrays inside therefore have three
    // entries, and this test keeps the index within them.
    if (n < 5) {
        const char* takeNames[] = {"Button12", "Button13", "Button14"};
        auto* take = ui::pushButton(page, takeNames[n - kPrimulCapitol],
                            QStringLiteral("Preia Cap. %1 din baza de date").arg(capitol(n).roman));
        row->addWidget(take);
        QPushButton** takes[] = {&Button12, &Button13, &Button14};
        *takes[n - kPrimulCapitol] = take;
    }
    row->addStretch(1);

    if (n == 4) {
        // Whether the chapter IV fill writes the word in capitals.
        DBCheckBox1 = new ui::DBCheckBox(page);
        DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
        DBCheckBox1->setDataSource(&dm_.ds_diverse);
        DBCheckBox1->setDataField(QStringLiteral("lucrator"));
        auto* note = new QPlainTextEdit(page);
        note->setObjectName(QStringLiteral("Memo1"));
        note->setReadOnly(true);
        note->setPlainText(QStringLiteral("\"Lucrator\" cu\nmajuscule?"));
        note->setMaximumSize(110, 44);
        // Works on ds_diverse, the same source as DBNavigator5 on the print page, so the check box
        // can be changed without leaving chapter IV.
        DBNavigator6 = new ui::DBNavigator(page);
        DBNavigator6->setObjectName(QStringLiteral("DBNavigator6"));
        DBNavigator6->setDataSource(&dm_.ds_diverse);
        DBNavigator6->setVisibleButtons({NavButton::Edit, NavButton::Post});
        DBNavigator6->setHints({QStringLiteral("Modifica"), QStringLiteral("Accepta modificarea")});
        row->addWidget(DBCheckBox1);
        row->addWidget(note);
        row->addWidget(DBNavigator6);
    }
    v->addLayout(row);
    return page;
}

// Builds the print page from three helpers: setting makes one label, edit and up-down, section
// makes a group with its two buttons, and pair lays out a chapter's font sizes beside its column
// widths. The boxes put into grupeSetari are the ones enableSettings switches.
QWidget* Tportofoliu::buildPrint()
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet5"));
    auto* g = new QGridLayout(page);

    // One setting: its label, its read-only edit and its up-down.
    auto setting = [this](QGroupBox* box, QGridLayout* lay, int row, const QString& label, const char* field) {
        for (const PortfolioSetting& s : portfolioSettings()) {
            // The names are compared by content, since equal literals need not share an address. A
            // field missing from portfolioSettings() would add no controls at all.
            if (qstrcmp(s.field, field) != 0) continue;
            auto* e = ui::dbEdit(box, s.edit, s.bis ? &dm_.ds_diversebis : &dm_.ds_diverse, s.field);
            // The number changes through the up-down, which keeps it within the setting's range;
            // typing into the edit would go past that.
            e->setReadOnly(true);
            e->setMaximumWidth(40);
            auto* ud = new ui::UpDown(box);
            ud->setObjectName(QString::fromLatin1(s.upDown));
            ud->setRange(s.min, s.max);
            ud->setIncrement(1);
            ud->setWrap(false);
            // The initial value stands until setUpDowns puts the stored one in its place, and
            // stays when nothing is stored.
            ud->setPosition(s.implicit);
            // Taken before the up-down is added, so it is the place the new one will have in
            // upDowns_ and the click handler finds it again.
            const int index = int(upDowns_.size());
            ud->onClick = [this, index](ui::UpDown::Button) { upDownClick(index); };
            upDowns_ << ud;
            settingEdits_ << e;
            if (!label.isEmpty()) lay->addWidget(new QLabel(label, box), row, 0);
            lay->addWidget(e, row, 1);
            lay->addWidget(ud, row, 2);
        }
    };
    // Up-downs are listed in the settings' order, whatever the layout's.
    upDowns_.reserve(portfolioSettings().size());

    auto section = [&](const char* name, const QString& caption, int sec) {
        auto* box = group(page, name, caption);
        auto* lay = new QGridLayout(box);
        const char* names[3][2] = {{"Button21", "Button22"}, {"Button23", "Button24"}, {"Button25", "Button26"}};
        // Sections 1 to 3 get a preview and a print button in row 0, so their settings start in
        // row 1. Section 4 has no buttons, and its setting takes row 0.
        if (sec <= 3) {
            auto* view = ui::pushButton(box, names[sec - 1][0], QStringLiteral("Vizualizare"));
            auto* print = ui::pushButton(box, names[sec - 1][1], QStringLiteral("Tiparire"));
            lay->addWidget(view, 0, 0);
            lay->addWidget(print, 0, 1);
            QPushButton** targets[3][2] = {{&Button21, &Button22}, {&Button23, &Button24}, {&Button25, &Button26}};
            *targets[sec - 1][0] = view;
            *targets[sec - 1][1] = print;
        }
        return std::pair{box, lay};
    };

    // Section 1.
    auto [s1, l1] = section("GroupBox1", QStringLiteral("Sectiunea 1 (cap. I - II)"), 1);
    auto* c2 = group(s1, "GroupBox2", QStringLiteral("Cap. II"));
    auto* lc2 = new QGridLayout(c2);
    setting(c2, lc2, 0, QStringLiteral("Font"), "font_porto_2");
    l1->addWidget(c2, 1, 0, 1, 2);
    // The inner box alone is listed: disabling the whole section would also take away its preview
    // and print buttons.
    grupeSetari << c2;

    // A chapter's font sizes and column widths, side by side in its section.
    struct Pair {
        // The first name is that of the outer group, which carries the caption about sizes, the
        // second that of the inner one, which carries the chapter.
        const char* fonts[2];   // the outer and the inner group
        const char* widths[2];
        QString chapter;
        QStringList labels;
        // Both lists run parallel to labels: entry i of each is shown beside label i, so they must
        // not be longer than labels.
        QList<const char*> fontFields, widthFields;
    };
    auto pair = [&](QGroupBox* box, QGridLayout* lay, const Pair& p) {
        int column = 0;
        // Two rounds: the fonts go to column 0 of the section's row 1 and the widths to column 1.
        for (const auto& [names, caption, fields] :
             {std::tuple{p.fonts, QStringLiteral("Dimensiune fonturi"), p.fontFields},
              std::tuple{p.widths, QStringLiteral("Dimensiune coloane (Total 276)"), p.widthFields}}) {
            auto* outer = group(box, names[0], caption);
            auto* inner = group(outer, names[1], p.chapter);
            auto* grid = new QGridLayout(inner);
            for (int i = 0; i < fields.size(); ++i) setting(inner, grid, i, p.labels[i], fields[i]);
            (new QVBoxLayout(outer))->addWidget(inner);
            lay->addWidget(outer, 1, column++);
            grupeSetari << inner;
        }
    };

    // Section 2: chapter IV.
    auto [s2, l2] = section("GroupBox3", QStringLiteral("Sectiunea 2 (cap. III - IV)"), 2);
    pair(s2, l2,
         {{"GroupBox4", "GroupBox5"}, {"GroupBox6", "GroupBox7"}, QStringLiteral("Cap. IV"),
          {QStringLiteral("Calificare"), QStringLiteral("Competente"), QStringLiteral("Certificare")},
          {"port cal", "port comp", "port cert"}, {"port calcol", "port compcol", "port certcol"}});

    // Section 3: chapter V.
    auto [s3, l3] = section("GroupBox8", QStringLiteral("Sectiunea 3 (cap. V)"), 3);
    pair(s3, l3,
         {{"GroupBox9", "GroupBox10"}, {"GroupBox11", "GroupBox12"}, QStringLiteral("Cap. V"),
          {QStringLiteral("Aptitudini"), QStringLiteral("Context"), QStringLiteral("Dovezi"), QStringLiteral("Persoane")},
          {"port compe", "port context", "port dovezi", "port persoane"},
          {"port compecol", "port contextcol", "port dovezicol", "port persoanecol"}});
    DBCheckBox2 = new ui::DBCheckBox(s3);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    DBCheckBox2->setText(QStringLiteral("Cap. V-VI pe doua pagini"));
    DBCheckBox2->setDataSource(&dm_.ds_diverse);
    DBCheckBox2->setDataField(QStringLiteral("porto_doua_pagini"));
    l3->addWidget(DBCheckBox2, 2, 0);
    l3->addWidget(new QLabel(QStringLiteral("(daca textul de la cap. V-VI este foarte lung)"), s3), 2, 1);

    // Section 4: chapter VI, whose up-down is never disabled.
    auto [s4, l4] = section("GroupBox13", QStringLiteral("Sectiunea 4 (cap. VI)"), 4);
    // This field lives in t_diversebis. Its up-down can be clicked at any time, but upDownClick
    // keeps the new value only while DBNavigator5 holds that record in edit, and otherwise turns
    // it back.
    setting(s4, l4, 0, QStringLiteral("Font"), "font_porto_6");

    // The student's portfolio number and date.
    auto* elev = new QGroupBox(page);
    elev->setObjectName(QStringLiteral("GroupBox14"));
    auto* le = new QGridLayout(elev);
    // The edits and the button sit in this inner box, while the navigator stays outside it in
    // elev. Disabling the box thus leaves the navigator's Edit within reach to enable it again.
    GroupBoxElev = new QGroupBox(elev);
    GroupBoxElev->setObjectName(QStringLiteral("GroupBox15"));
    auto* lg = new QGridLayout(GroupBoxElev);
    DBEdit1 = ui::dbEdit(GroupBoxElev, "DBEdit1", &dm_.ds_elevi, "unic");
    DBEdit2 = ui::dbEdit(GroupBoxElev, "DBEdit2", &dm_.ds_elevi, "data_porto");
    Button3 = ui::pushButton(GroupBoxElev, "Button3", QStringLiteral("Azi"), QStringLiteral("Click aici daca doriti data curenta"));
    lg->addWidget(new QLabel(QStringLiteral("Nr. unic"), GroupBoxElev), 0, 0);
    lg->addWidget(DBEdit1, 0, 1);
    lg->addWidget(new QLabel(QStringLiteral("Data"), GroupBoxElev), 1, 0);
    lg->addWidget(DBEdit2, 1, 1);
    lg->addWidget(Button3, 1, 2);
    DBNavigator7 = new ui::DBNavigator(elev);
    DBNavigator7->setObjectName(QStringLiteral("DBNavigator7"));
    DBNavigator7->setDataSource(&dm_.ds_elevi);
    DBNavigator7->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    // The hook switches GroupBoxElev before the navigator acts on the student's record.
    DBNavigator7->beforeAction = [this](NavButton b) { DBNavigator7BeforeAction(b); };
    le->addWidget(GroupBoxElev, 0, 0);
    le->addWidget(DBNavigator7, 1, 0);

    // Loose controls.
    DBCheckBox3 = new ui::DBCheckBox(page);
    DBCheckBox3->setObjectName(QStringLiteral("DBCheckBox3"));
    DBCheckBox3->setText(QStringLiteral("Tipăreşte CIF in loc de SIRUES"));
    DBCheckBox3->setDataSource(&dm_.ds_diverse);
    DBCheckBox3->setDataField(QStringLiteral("cif_da_nu"));
    DBNavigator5 = new ui::DBNavigator(page);
    DBNavigator5->setObjectName(QStringLiteral("DBNavigator5"));
    DBNavigator5->setDataSource(&dm_.ds_diverse);
    DBNavigator5->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    DBNavigator5->setHints(
        {QStringLiteral("Modifica"), QStringLiteral("Accepta modificarea"), QStringLiteral("Anuleaza modificarea")});
    // The navigator itself works on ds_diverse; the hook carries the same action over to
    // t_diversebis, so that the settings of both tables are edited, stored or given up together.
    DBNavigator5->beforeAction = [this](NavButton b) { DBNavigator5BeforeAction(b); };
    Button17 = ui::pushButton(page, "Button17", QStringLiteral("Valori initiale fonturi si coloane"));

    // The small sections in a row above the two chapters of sizes, which
    // stand side by side: stacked, they need more height than the window
    // has, and their size controls were squeezed to a few pixels.
    auto* top = new QHBoxLayout;
    top->addWidget(s1);
    top->addWidget(s4, 0, Qt::AlignTop);
    top->addWidget(elev, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* loose = new QHBoxLayout;
    loose->addWidget(DBCheckBox3);
    loose->addWidget(DBNavigator5);
    loose->addWidget(Button17);
    loose->addStretch(1);
    g->addLayout(top, 0, 0, 1, 2);
    g->addWidget(s2, 1, 0, Qt::AlignTop);
    g->addWidget(s3, 1, 1, Qt::AlignTop);
    g->addLayout(loose, 2, 0, 1, 2);
    // Row 3 holds nothing and takes the spare height, which keeps the groups together at the top.
    g->setRowStretch(3, 1);
    return page;
}

// Asked anew on each call, so a handler goes by the rights as they are at the click and not as
// they were when the window was built.
bool Tportofoliu::isViewOnly() const { return portfolioReadOnly(dm_); }

// Null when no up-down has the name, as with settingEdit below for the edits.
ui::UpDown* Tportofoliu::upDown(const QString& name) const
{
    for (ui::UpDown* u : upDowns_)
        if (u->objectName() == name) return u;
    return nullptr;
}

ui::DBEdit* Tportofoliu::settingEdit(const QString& name) const
{
    for (ui::DBEdit* e : settingEdits_)
        if (e->objectName() == name) return e;
    return nullptr;
}

void Tportofoliu::formShow()
{
    // The tables are loaded at the first showing. A later show event must not load them again, as
    // FormActivate would close and reopen the tables under the user.
    if (shown_) return;
    shown_ = true;
    ui::guarded([this] { FormActivate(); });
}

// Differs from FormActivate by its first letter: this one applies the look and leaves the tables
// alone.
void Tportofoliu::formActivate() { ui::look::applyToAllWindows(); }

// Loads or reloads the window's data. The order matters: typed rows are finished while their
// tables are open, the tables are closed, actualizare_capitol runs on chapters 4 and 5, and then
// the tables are opened and completare_capitol runs on each. View-only use skips both of those
// calls.
void Tportofoliu::FormActivate()
{
    ++activari_;
    ui::look::applyToAllWindows();
    const bool viewOnly = isViewOnly();
    // What is being typed belongs to the row it was typed into.
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) ui::finishEdit(chapterCursor(dm_, n));
    // Cleared before the first close, so a page change from here until openTables is done finds
    // TabSheetHide idle.
    tabeleDeschise_ = false;
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) chapterCursor(dm_, n).close();
    if (!viewOnly) {
        actualizare_capitol(dm_, 4);
        actualizare_capitol(dm_, 5);
    }
    try {
        if (!dm_.t_meserii.active()) {
            dm_.t_meserii.open();
            // Remembers that the table was opened here. If it was already open, the flag is left
            // as it is and FormClose does not take the table away from whoever opened it.
            meseriiDeschise_ = true;
        }
    } catch (const data::DataError&) {
        // The trades are read only by a fill; the chapters open without them.
    }
    openTables();
    setUpDowns();
    if (!viewOnly)
        for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) completare_capitol(dm_, n);
    // Set at the end of each load. After a copy dialog this also replaces the "port" that its OK
    // leaves behind.
    cod_document = QStringLiteral("elv");
}

void Tportofoliu::openTables()
{
    for (int n : {3, 4, 5, 2}) {
        data::Table& t = chapterCursor(dm_, n);
        // The table's name is made from the student's CNP and the chapter, so it is set anew at
        // each load, while the cursor is closed.
        t.setTableName(model::chapterTableName(cnp_port, n));
        t.open();
        t.first();
    }
    // Reached once all four tables are open. If one of them fails, the exception leaves the flag
    // false and the page hooks stay idle.
    tabeleDeschise_ = true;
}

data::Field* Tportofoliu::settingField(const PortfolioSetting& s) const
{
    data::Table& t = s.bis ? dm_.t_diversebis : dm_.t_diverse;
    // A closed or empty table has no record to read or write, so the answer is null, as it is for
    // a field the table lacks. Callers test for null and leave that setting alone.
    if (!t.active() || t.isEmpty()) return nullptr;
    return t.findField(QString::fromLatin1(s.field));
}

void Tportofoliu::setUpDowns()
{
    const QList<PortfolioSetting>& list = portfolioSettings();
    for (int i = 0; i < upDowns_.size(); ++i) {
        // Up-downs are matched to settings by object name. The result is used without a test
        // because buildPrint gives each up-down its name from an entry of this same list.
        const PortfolioSetting& s = *std::find_if(list.begin(), list.end(), [&](const PortfolioSetting& x) {
            return upDowns_[i]->objectName() == QLatin1String(x.upDown);
        });
        // With no stored value the position is left alone: at the first load that is the initial
        // value from buildPrint.
        if (data::Field* f = settingField(s); f && !f->isNull()) upDowns_[i]->setPosition(int(f->asInteger()));
    }
}

void Tportofoliu::upDownClick(int index)
{
    // value() gives null for an index outside the list, where at() or [] would not be allowed.
    ui::UpDown* ud = upDowns_.value(index);
    if (!ud) return;
    const QList<PortfolioSetting>& list = portfolioSettings();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const PortfolioSetting& x) { return ud->objectName() == QLatin1String(x.upDown); });
    if (it == list.end()) return;
    data::Field* f = settingField(*it);
    // The value is stored only while its record is being edited.
    if (!f || !f->dataSet()->editing() || isViewOnly()) {
        // The control has already moved by the time this runs, so it is turned back to what the
        // field holds. With 9 stored and no edit open, a click up shows 10 and this puts back 9.
        if (f && !f->isNull()) ud->setPosition(int(f->asInteger()));
        return;
    }
    // Reaches the record being edited; it is stored by the navigator's Post and dropped by its
    // Cancel.
    f->setAsInteger(ud->position());
}

void Tportofoliu::enableSettings(bool on)
{
    for (QGroupBox* g : grupeSetari) g->setEnabled(on);
    // Button17 stands outside the groups. The view-only test is repeated here so that enabling the
    // settings cannot bring the button back for such a user.
    Button17->setEnabled(on && !isViewOnly());
}

void Tportofoliu::DBNavigator5BeforeAction(NavButton b)
{
    // The abort ends the action before the navigator touches the record.
    if (isViewOnly()) data::abortSilently();
    data::Table& bis = dm_.t_diversebis;
    switch (b) {
    case NavButton::Edit:
        enableSettings(true);
        // The extra record follows the main one. The tests let the settings in t_diverse be edited
        // even when t_diversebis is closed, empty or already in edit.
        if (bis.active() && !bis.isEmpty() && !bis.editing()) bis.edit();
        break;
    case NavButton::Post:
        enableSettings(false);
        if (bis.active() && bis.editing()) bis.post();
        break;
    case NavButton::Cancel:
        enableSettings(false);
        if (bis.active() && bis.editing()) bis.cancel();
        break;
    default: break;
    }
}

void Tportofoliu::DBNavigator7BeforeAction(NavButton b)
{
    // As with DBNavigator5, the abort stops the navigator's own action too.
    if (isViewOnly()) data::abortSilently();
    if (b == NavButton::Edit) GroupBoxElev->setEnabled(true);
    else if (b == NavButton::Post || b == NavButton::Cancel) GroupBoxElev->setEnabled(false);
}

void Tportofoliu::Button3Click()
{
    if (isViewOnly()) return;
    data::Table& elev = dm_.t_elevi;
    // The date reaches the record while it is edited, and is stored by its post.
    if (!elev.active() || !elev.editing()) return;
    const QDate today = QDate::currentDate();
    elev.fieldByName(QStringLiteral("data_porto")).setAsDateTime(today.startOfDay());
    // Shows the date in the edit at once, in the form day, month, year.
    DBEdit2->setText(today.toString(QStringLiteral("dd.MM.yyyy")));
}

void Tportofoliu::Button17Click()
{
    if (isViewOnly()) return;
    const QList<PortfolioSetting>& list = portfolioSettings();
    for (const PortfolioSetting& s : list) {
        data::Field* f = settingField(s);
        // The settings are spread over two tables, and each field is tested by itself: one whose
        // record is not in edit keeps its value, and so does its up-down.
        if (!f || !f->dataSet()->editing()) continue;
        f->setAsInteger(s.implicit);
        if (ui::UpDown* ud = upDown(QString::fromLatin1(s.upDown))) ud->setPosition(s.implicit);
    }
}

// Runs when the user leaves a chapter's page. The typed row is finished first, so that
// completare_capitol finds it in the table, and the refresh then brings that call's changes into
// the grid.
void Tportofoliu::TabSheetHide(int n)
{
    if (!tabeleDeschise_) return;
    data::Table& t = chapterCursor(dm_, n);
    // A table closed on its own has no row to finish and nothing to refresh.
    if (!t.active()) return;
    ui::finishEdit(t);
    completare_capitol(dm_, n);
    t.refresh();
}

void Tportofoliu::copyChapters(const QList<int>& chapters)
{
    if (isViewOnly()) return;
    // Rows being typed are stored before the dialog replaces the chapters, so no edit is left open
    // on a table whose rows are about to change.
    for (int n : chapters) ui::finishEdit(chapterCursor(dm_, n));
    auto* d = new Timportcap(dm_, chapters, this);
    d->showModal();
    // Runs however the dialog ended: the tables are reopened to show the copied rows, and
    // cod_document is set for this window again.
    FormActivate();
}

void Tportofoliu::Button7Click() { copyChapters({2}); }
void Tportofoliu::Button6Click() { copyChapters({3}); }
void Tportofoliu::Button9Click() { copyChapters({4}); }
void Tportofoliu::Button10Click() { copyChapters({5}); }
void Tportofoliu::Button11Click() { copyChapters({2, 3, 4, 5}); }

// Replaces chapters with what the school years' databases hold for the student, after a question,
// because handwritten rows are lost too. Rows still being typed are finished after the answer, so
// a refusal leaves them as they are.
void Tportofoliu::takeOver(const QList<int>& chapters)
{
    if (isViewOnly()) {
        ui::MsgBox::message(QStringLiteral("Nu aveţi dreptul să modificaţi portofoliul."));
        return;
    }
    QStringList names;
    for (int n : chapters) names << capitol(n).roman;
    // The last name is joined by "şi" and the ones before it by commas: chapters 2, 3 and 4 give
    // "Capitolele II, III şi IV". A single chapter takes the singular sentence, since it has
    // nothing to join.
    const QString which = names.size() == 1
                              ? QStringLiteral("Capitolul %1 al portofoliului va fi înlocuit").arg(names.first())
                              : QStringLiteral("Capitolele %1 şi %2 ale portofoliului vor fi înlocuite")
                                    .arg(names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.last());
    if (!ui::MsgBox::yesNo(this, {},
                           which + QStringLiteral(" cu ce s-a găsit pentru elev în bazele de date ale anilor şcolari; "
                                                  "rândurile de acum, şi cele scrise de mână, se pierd.\n"
                                                  "Continuaţi?")))
        return;
    for (int n : chapters) ui::finishEdit(chapterCursor(dm_, n));
    // The number of steps is not known yet. The range 0 to 1 with value 0 shows an empty bar until
    // the first report brings the real total.
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    TakeOverResult r;
    try {
        r = takeOverFromSchoolYears(dm_, accesAni, chapters, [this](int done, int total) {
            ProgressBar1->setRange(0, total);
            ProgressBar1->setValue(done);
        });
    } catch (const data::ConnectionLost&) {
        // Not reported here: it goes on to the ui::guarded around the button's click.
        throw;
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(this, {},
                            QStringLiteral("Capitolele nu au fost preluate şi au rămas cum erau: %1").arg(e.message()));
        return;
    }
    // Fills the bar even if no progress was reported, in which case the range is still 0 to 1.
    ProgressBar1->setValue(ProgressBar1->maximum());
    // A source that could not be read does not undo the take-over. The user is told which ones,
    // because their rows may be missing from the chapters.
    if (!r.failureList.isEmpty())
        ui::MsgBox::warning(this, {},
                            QStringLiteral("Capitolele au fost preluate, dar nu s-au putut citi:\n") +
                                r.failureList.join(QLatin1Char('\n')));
}

void Tportofoliu::Button12Click() { takeOver({2}); }
void Tportofoliu::Button13Click() { takeOver({3}); }
void Tportofoliu::Button14Click() { takeOver({4}); }
void Tportofoliu::Button16Click() { takeOver({2, 3, 4}); }

// Shared by the preview and print buttons of sections 1 to 3. The report is built and checked for
// cut texts in both cases, and tiparire then decides between the screen and the printer.
void Tportofoliu::sectiune(int n, bool tiparire)
{
    // What is being typed belongs to the row it was typed into.
    for (int c = kPrimulCapitol; c <= kUltimulCapitol; ++c) ui::finishEdit(chapterCursor(dm_, c));
    report::PreparedReport pages;
    try {
        // The pages are complete before anything is shown or printed, so a failure to read the
        // data ends here with a message and no partial output.
        pages = buildPortfolio(dm_, n).pagini();
    } catch (const data::ConnectionLost&) {
        throw;
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(this, {}, e.message());
        return;
    }
    // A text longer than its frame (chapter VI's, say) would print cut short
    // on the student's portfolio: it is named first.
    const QStringList cut = report::lostTexts(pages);
    if (!cut.isEmpty() &&
        !ui::MsgBox::yesNo(this, {},
                           QStringLiteral("Următoarele texte nu încap în locul lor în pagină şi se vor tipări "
                                          "trunchiate (scurtaţi-le înainte de tipărire):\n\n") +
                               cut.join(QLatin1Char('\n')) + QStringLiteral("\n\nContinuati?")))
        return;
    // The preview ends in FormActivate, which reopens the chapter tables and sets cod_document
    // again. Printing opens no window over this one and skips that.
    if (!tiparire) {
        report::showPreview(pages, {}, QStringLiteral("Portofoliu - secţiunea %1").arg(n), this);
        // The preview closed over the window.
        FormActivate();
        return;
    }
    const QString job = QStringLiteral("Portofoliu %1").arg(n);
    try {
        // When printHook is set it receives the finished pages and the job's name in place of the
        // default printer.
        if (printHook) printHook(pages, job);
        else report::printOnDefaultPrinter(pages, job);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(this, QStringLiteral("Operatie esuata: Tiparire raport."), e.message());
    }
}

void Tportofoliu::Button21Click() { sectiune(1, false); }
void Tportofoliu::Button22Click() { sectiune(1, true); }
void Tportofoliu::Button23Click() { sectiune(2, false); }
void Tportofoliu::Button24Click() { sectiune(2, true); }
void Tportofoliu::Button25Click() { sectiune(3, false); }
void Tportofoliu::Button26Click() { sectiune(3, true); }

void Tportofoliu::Button15Click() { close(); }

// The chapter rows being typed are stored, but an open edit of the settings or of the student's
// record is cancelled: those count once their navigator's Post is pressed.
void Tportofoliu::FormClose(ui::CloseAction& action)
{
    // A row still being typed is stored, as leaving it would store it.
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) ui::finishEdit(chapterCursor(dm_, n));
    // Cleared before the tables close, so a page change during the closing finds TabSheetHide
    // idle.
    tabeleDeschise_ = false;
    // Closes the trades table if FormActivate opened it, and leaves it open if it was open before.
    if (meseriiDeschise_) dm_.t_meserii.close();
    meseriiDeschise_ = false;
    for (int n = kPrimulCapitol; n <= kUltimulCapitol; ++n) chapterCursor(dm_, n).close();
    // The settings and the student record leave no edit open behind the window.
    for (data::Table* t : {&dm_.t_diverse, &dm_.t_diversebis, &dm_.t_elevi})
        if (t->active() && t->editing()) t->cancel();
    action = ui::CloseAction::Free;
}

}  // namespace vel::port
