/*
 * Edits the list of trades in a window that borrows the shared table t_meserii. Normally that
 * table follows the current class through its master source; FormActivate cuts this link so that
 * the whole list shows, and FormClose settles a pending row, closes the table and restores the
 * link. In between, the grid, the navigator and the memos all work on the same data source, so
 * they always show the same row. The owner hears of the end through onClosed_, which runs last.
 */
#include "F_meserii.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "formbase/form_helpers.h"
#include "formbase/status_follow.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"

namespace vel::masterdata {

using ui::NavButton;

Tmeserii::Tmeserii(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent)
    : ui::Form(parent), dm_(dm), onClosed_(std::move(onClosed))
{
    setObjectName(QStringLiteral("meserii"));
    setCaption(QStringLiteral("Meserii / Calificari profesionale"));
    setCloseAction(ui::CloseAction::Free);
    // The global reference lets other code find the open window.
    meserii = this;
    data::DataSource* ds = &dm_.ds_meserii;
    // Keeps the number of trades in the status line as the data source changes. A closed table has
    // no count to read, hence the empty result.
    forms::followStatus(this, *ds, 1, 0, [this]() -> std::optional<QString> {
        if (!dm_.t_meserii.active()) return std::nullopt;
        return QStringLiteral("Total meserii: ") + QString::number(dm_.t_meserii.recordCount());
    });

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid serves only to choose a row; the wording is typed in the memos beside it.
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesVisible(false);
    DBGrid1->setColumns({{QStringLiteral("nume meserie"), {}, 380}});
    DBGrid1->setDataSource(ds);

    DBNavigator1 = new ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ds);
    DBNavigator1->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                                     NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    // The hints are matched to the buttons by position, so this list must keep the order of
    // setVisibleButtons above: the fifth hint belongs to Insert, the fifth button.
    DBNavigator1->setHints({QStringLiteral("Prima meserie"), QStringLiteral("Meseria precedenta"),
                            QStringLiteral("Meseria urmatoare"), QStringLiteral("Ultima meserie"),
                            QStringLiteral("Adauga o meserie"), QStringLiteral("Sterge meseria selectata"),
                            QStringLiteral("Modifica datele"), QStringLiteral("Accepta modificarile"),
                            QStringLiteral("Anuleaza modificarile")});
    DBNavigator1->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };

    // The two wordings of the name stay visible beside the list, while the four longer texts share
    // the page control.
    DBMemo6 = ui::dbMemo(this, "DBMemo6", ds, "nume meserie", true);
    DBMemo5 = ui::dbMemo(this, "DBMemo5", ds, "nume meserie cotor", true);
    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    DBMemo1 = ui::dbMemo(this, "DBMemo1", ds, "comp1", false);
    DBMemo2 = ui::dbMemo(this, "DBMemo2", ds, "comp2", false);
    DBMemo3 = ui::dbMemo(this, "DBMemo3", ds, "unitate", false);
    DBMemo4 = ui::dbMemo(this, "DBMemo4", ds, "credite", false);
    const std::pair<ui::DBMemo*, const char*> pages[] = {
        {DBMemo1, "Competente (varianta completa)"},
        {DBMemo2, "Competente (varianta prescurtata)"},
        {DBMemo3, "Unitatea de competente (doar pentru Scoala profesionala)"},
        {DBMemo4, "Credite (doar pentru Scoala profesionala)"},
    };
    // Numbers the tabs: the first pass gives "1.", the fourth "4.". The captions are too long for
    // a tab, so each one stands as a label at the top of its page.
    int n = 1;
    for (const auto& [m, caption] : pages) {
        auto* page = new QWidget(PageControl1);
        auto* v = new QVBoxLayout(page);
        v->addWidget(new QLabel(QString::fromLatin1(caption), page));
        // The memos were created as children of the window; each has to move into its page to be
        // shown and hidden with it.
        m->setParent(page);
        v->addWidget(m, 1);
        PageControl1->addPage(page, QStringLiteral("%1.").arg(n++));
    }
    Button1 = new QPushButton(QStringLiteral("Iesire"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });

    auto* left = new QVBoxLayout;
    left->addWidget(DBNavigator1);
    left->addWidget(DBGrid1, 1);
    left->addWidget(Button1, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Meseria / Calificarea - pentru diploma"), this));
    right->addWidget(DBMemo6);
    right->addWidget(new QLabel(QStringLiteral("Meseria / Calificarea - pentru cotor"), this));
    right->addWidget(DBMemo5);
    right->addWidget(PageControl1, 1);
    // Limits the two name memos so that the remaining height goes to the pages, which have the
    // stretch.
    DBMemo6->setMaximumHeight(90);
    DBMemo5->setMaximumHeight(90);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 3);
}

void Tmeserii::FormActivate()
{
    ui::look::applyToAllWindows();
    // The list shows every trade whatever the class cursor stands on.
    dm_.t_meserii.setMasterSource(nullptr);
    // Opened only after the master source is gone, so that the rows are not limited to the trade
    // of one class.
    dm_.t_meserii.open();
    dm_.t_meserii1.open();
    // The same text as in the constructor's status function; change both together.
    setStatus(QStringLiteral("Total meserii: ") + QString::number(dm_.t_meserii.recordCount()));
}

void Tmeserii::DBNavigator1BeforeAction(NavButton b)
{
    // Insert is the one button handled here; the others go on to the navigator's own action.
    if (b != NavButton::Insert) return;
    // One new row, with the focus on the trade's name for the diploma.
    dm_.t_meserii.insert();
    DBMemo6->setFocus();
    // Stops the navigator's own insert, which would otherwise follow the one made above.
    data::abortSilently();
}

void Tmeserii::Button1Click() { close(); }

// Leaves the shared table as the rest of the program expects it. A changed row is saved or dropped
// as the user answers; after that branch the table is no longer in edit, so the test for a row
// being inserted can follow on its own. The order counts: the row is settled first, then the table
// is closed, and only then is its master put back.
void Tmeserii::FormClose(ui::CloseAction& action)
{
    data::Table& t = dm_.t_meserii;
    if (t.state() == data::State::Edit) {
        if (ui::MsgBox::yesNo(this, {}, QStringLiteral("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?")))
            t.post();
        else
            t.cancel();
    }
    // A trade being added and never accepted goes with the window.
    if (t.state() == data::State::Insert) t.cancel();
    t.close();
    // Undoes the nullptr set in FormActivate. Without it the trades would no longer follow the
    // current class after this window was used.
    t.setMasterSource(&dm_.ds_clase);
    action = ui::CloseAction::Free;
    setStatus(QString());
    // Runs last, so that the owner finds the table closed and linked to the classes again.
    if (onClosed_) onClosed_();
}

}  // namespace vel::masterdata
