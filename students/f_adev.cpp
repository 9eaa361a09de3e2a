/*
 * Builds and runs the window in which a student's attestation is filled in, previewed and printed.
 * The controls are bound straight to tables of the data module: the purposes, the two settings
 * tables and the students table. Both group boxes stay locked until their navigator's Edit and are
 * locked again by its Post or Cancel. Preview and print share pages(), which prepares the report
 * from the current records, and then hand it to a replaceable function. The purposes table is
 * opened on activation or by pages(), and is closed with the window.
 */
#include "f_adev.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "R_adev.h"
#include "datamodel/M_dm.h"
#include "platform/data/dataset.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"

namespace vel::students {

using ui::NavButton;

namespace {

// Today in the short date format of the program.
QString today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// Binds the controls to their data sources but opens no table; FormActivate and pages() do that
// for the purposes. The data module is held by reference, so it must outlive the window. The child
// widgets belong to their Qt parents, which is why the destructor has nothing to delete.
Tadev::Tadev(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("adev"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(1024, 650);
    centreOnScreen();
    setCloseAction(ui::CloseAction::Free);

    // Purposes.
    DBGrid1 = ui::named(new ui::DBGrid(this), "DBGrid1");
    // The grid only lists and selects purposes. The text is typed in DBMemo1, which sits on the
    // same data source and so shows the record selected here.
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("scop"), QStringLiteral("Scop"), 420}});
    DBGrid1->setDataSource(&dm_.ds_scopadev);
    DBMemo1 = ui::named(new ui::DBMemo(this), "DBMemo1");
    DBMemo1->setDataSource(&dm_.ds_scopadev);
    DBMemo1->setDataField(QStringLiteral("scop"));
    DBNavigator1 = ui::named(new ui::DBNavigator(this), "DBNavigator1");
    DBNavigator1->setDataSource(&dm_.ds_scopadev);
    DBNavigator1->setHints({QStringLiteral("Primul scop"), QStringLiteral("Scopul precedent"), QStringLiteral("Scopul urmator"),
                            QStringLiteral("Ultimul scop"), QStringLiteral("Adauga un scop"),
                            QStringLiteral("Sterge scopul selectat"), QStringLiteral("Modifica scopul selectat"),
                            QStringLiteral("Accepta modificarile"), QStringLiteral("Anuleaza modificarile"),
                            QStringLiteral("Refresh")});
    // A new purpose can't be typed into the read-only grid, so Insert moves the focus to the memo.
    DBNavigator1->onClick = [this](NavButton b) {
        if (b == NavButton::Insert) DBMemo1->setFocus();
    };

    // "Date generale".
    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("Date generale"), this), "GroupBox1");
    // The controls of this group write to two tables: inscris, sectia and trece to ds_diverse,
    // anul and calificare to ds_diversebis. DBNavigator2 is bound only to the first, so
    // DBNavigator2BeforeAction has to carry the second along.
    inscris = ui::dbComboBox(GroupBox1, "inscris", &dm_.ds_diverse, "inscris", {QStringLiteral("este înscris în"), QStringLiteral("a finalizat")});
    anul = ui::dbComboBox(GroupBox1, "anul", &dm_.ds_diversebis, "anul", {QStringLiteral("clasa"), QStringLiteral("anul"), QStringLiteral("grupa")});
    calificare = ui::dbComboBox(GroupBox1, "calificare", &dm_.ds_diversebis, "calificare",
                       {QStringLiteral("filiera/profil/specializare"), QStringLiteral("calificare/domeniu")});
    sectia = ui::named(new ui::DBCheckBox(GroupBox1), "sectia");
    sectia->setText(QStringLiteral("Bifati daca doriti afisarea sectiei (maghiara, romana etc.)"));
    sectia->setDataSource(&dm_.ds_diverse);
    sectia->setDataField(QStringLiteral("sectia"));
    trece = ui::named(new ui::DBCheckBox(GroupBox1), "trece");
    trece->setText(QStringLiteral("Bifati daca doriti afisarea filierei, profilului, specializarii"));
    trece->setDataSource(&dm_.ds_diverse);
    trece->setDataField(QStringLiteral("trece"));
    {
        auto* g = new QGridLayout(GroupBox1);
        g->addWidget(new QLabel(QStringLiteral("Inscris/absolvit"), GroupBox1), 0, 0);
        g->addWidget(inscris, 0, 1);
        g->addWidget(anul, 0, 2);
        g->addWidget(new QLabel(QStringLiteral("Specializare/Calificare"), GroupBox1), 1, 0);
        // Spans two columns, to line up with inscris and anul in the row above.
        g->addWidget(calificare, 1, 1, 1, 2);
        g->addWidget(sectia, 2, 0, 1, 3);
        g->addWidget(trece, 3, 0, 1, 3);
    }
    // Starts locked; the navigator below unlocks it for the time between Edit and Post or Cancel.
    GroupBox1->setEnabled(false);
    DBNavigator2 = ui::named(new ui::DBNavigator(this), "DBNavigator2");
    DBNavigator2->setDataSource(&dm_.ds_diverse);
    DBNavigator2->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    // One hint for each button left visible above, in the same order. A change to the button set
    // needs the same change here.
    DBNavigator2->setHints({QStringLiteral("Modificare date generale"), QStringLiteral("Accepta modificarea"),
                            QStringLiteral("Anuleaza modificarea")});
    DBNavigator2->beforeAction = [this](NavButton b) { DBNavigator2BeforeAction(b); };

    // "Date specifice elevului".
    GroupBox2 = ui::named(new QGroupBox(QStringLiteral("Date specifice elevului"), this), "GroupBox2");
    nr_adev = ui::dbEdit(GroupBox2, "nr_adev", &dm_.ds_elevi, "nr adev");
    data_elib_adev = ui::dbEdit(GroupBox2, "data_elib_adev", &dm_.ds_elevi, "data elib adev");
    data_absolvire_adev = ui::dbEdit(GroupBox2, "data_absolvire_adev", &dm_.ds_elevi, "data absolvire adev");
    Button19 = ui::named(new QPushButton(QStringLiteral("Azi"), GroupBox2), "Button19");
    Button6 = ui::named(new QPushButton(QStringLiteral("Azi"), GroupBox2), "Button6");
    for (QPushButton* b : {Button19, Button6}) b->setToolTip(QStringLiteral("Click aici daca doriti data curenta"));
    {
        auto* g = new QGridLayout(GroupBox2);
        g->addWidget(new QLabel(QStringLiteral("Numar inregistrare"), GroupBox2), 0, 0);
        g->addWidget(nr_adev, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Data eliberarii"), GroupBox2), 1, 0);
        g->addWidget(data_elib_adev, 1, 1);
        g->addWidget(Button19, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Data absolvirii"), GroupBox2), 2, 0);
        g->addWidget(data_absolvire_adev, 2, 1);
        g->addWidget(Button6, 2, 2);
    }
    // Qt disables the children with their parent, so this also blocks both "Azi" buttons until
    // DBNavigator3 starts an edit.
    GroupBox2->setEnabled(false);
    DBNavigator3 = ui::named(new ui::DBNavigator(this), "DBNavigator3");
    DBNavigator3->setDataSource(&dm_.ds_elevi);
    DBNavigator3->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    DBNavigator3->setHints({QStringLiteral("Modificare date elev"), QStringLiteral("Accepta modificarea"),
                            QStringLiteral("Anuleaza modificarea")});
    DBNavigator3->beforeAction = [this](NavButton b) { DBNavigator3BeforeAction(b); };

    Button1 = ui::named(new QPushButton(QStringLiteral("Vizualizare adeverinta"), this), "Button1");
    Button2 = ui::named(new QPushButton(QStringLiteral("Imprimare adeverinta"), this), "Button2");
    Button3 = ui::named(new QPushButton(QStringLiteral("Iesire"), this), "Button3");
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    connect(Button19, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button19Click(); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button6Click(); }); });

    auto* box = new QVBoxLayout(this);
    box->addWidget(new QLabel(QStringLiteral("Se elibereaza prezenta pentru ..."), this));
    auto* purposes = new QHBoxLayout;
    purposes->addWidget(DBGrid1, 1);
    purposes->addWidget(DBMemo1, 1);
    box->addLayout(purposes, 1);
    box->addWidget(DBNavigator1);
    box->addWidget(GroupBox1);
    box->addWidget(DBNavigator2);
    box->addWidget(GroupBox2);
    box->addWidget(DBNavigator3);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3}) buttons->addWidget(b);
    buttons->addStretch(1);
    box->addLayout(buttons);

    // The default is set here, so a replacement has to be assigned after construction. It captures
    // this to parent the preview and to show its messages as warnings over this window.
    previewer = [this](const report::PreparedReport& p) {
        report::showPreview(p, printing::blankPicturesFolder(), QStringLiteral("Adeverinta"), this,
                            [this](const QString& t) { ui::MsgBox::warning(this, {}, t); }, QStringLiteral("adeverinta.pdf"));
    };
    printer = [](const report::PreparedReport& p) { report::printOnDefaultPrinter(p, QStringLiteral("Adeverinta")); };
    // Done last, so that code reaching the window through adev finds its controls and both output
    // functions in place.
    adev = this;
}

Tadev::~Tadev() = default;

void Tadev::FormActivate()
{
    // Activation can come many times while the window is open. Opening only a closed table keeps
    // the selected purpose and a pending edit as they are.
    if (!dm_.t_scopadev.active()) dm_.t_scopadev.open();
}

void Tadev::FormClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    data::Table& s = dm_.t_scopadev;
    if (s.active()) {
        // A pending purpose is kept when it holds something, dropped when not.
        if (s.editing()) {
            // Blanks alone count as nothing: a purpose of three spaces is cancelled, "bursa" is
            // posted. This has to be settled before the table is closed below.
            if (s.fieldByName(QStringLiteral("scop")).asString().trimmed().isEmpty()) s.cancel();
            else s.post();
        }
        s.close();
    }
}

report::PreparedReport Tadev::pages()
{
    // Allows a preview or print before the window was ever activated; the attestation needs the
    // current purpose from this table.
    if (!dm_.t_scopadev.active()) dm_.t_scopadev.open();
    return report::prepare(CreareAdeverinta(dm_));
}

void Tadev::Button1Click()
{
    // The report is prepared afresh at each click, so it follows the records as they are then. It
    // is prepared even when no previewer is set.
    const report::PreparedReport p = pages();
    if (previewer) previewer(p);
}

void Tadev::Button2Click()
{
    const report::PreparedReport p = pages();
    if (printer) printer(p);
}

void Tadev::Button3Click() { close(); }

// Runs before the navigator acts on t_diverse and makes t_diversebis take the same step, so that
// the settings shown in one group are edited, saved or dropped together.
void Tadev::DBNavigator2BeforeAction(NavButton b)
{
    data::Table& s = dm_.t_diverse;
    data::Table& bis = dm_.t_diversebis;
    // Opened for whichever button was pressed, because edit() below needs an open table.
    if (!bis.active()) bis.open();
    switch (b) {
    case NavButton::Edit:
        GroupBox1->setEnabled(true);
        bis.edit();
        break;  // the navigator edits the settings record
    case NavButton::Post:
        GroupBox1->setEnabled(false);
        // The second table is posted only if it is really in edit; the cancel below has the same
        // guard.
        if (bis.editing()) bis.post();
        break;
    case NavButton::Cancel:
        GroupBox1->setEnabled(false);
        if (bis.editing()) bis.cancel();
        break;
    default: break;
    }
    (void)s;
}

void Tadev::DBNavigator3BeforeAction(NavButton b)
{
    // Only the lock is switched here: the three fields of this group are in the table DBNavigator3
    // itself edits, so no second table has to follow.
    if (b == NavButton::Edit) GroupBox2->setEnabled(true);
    else if (b == NavButton::Post || b == NavButton::Cancel) GroupBox2->setEnabled(false);
}

void Tadev::Button19Click()
{
    data::Table& e = dm_.t_elevi;
    // Outside an edit the click does nothing. Starting an edit from here would leave the group box
    // and the navigator out of step.
    if (!e.editing()) return;
    // Goes into the edit in progress only; it is saved by the navigator's Post and lost with its
    // Cancel.
    e.fieldByName(QStringLiteral("data elib adev")).setAsString(today());
}

void Tadev::Button6Click()
{
    data::Table& e = dm_.t_elevi;
    // The same rule as for the issue date. The two dates are separate fields, and filling one
    // leaves the other alone.
    if (!e.editing()) return;
    e.fieldByName(QStringLiteral("data absolvire adev")).setAsString(today());
}

}  // namespace vel::students
