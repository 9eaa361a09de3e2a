/*
 * Adds a level to the current staff row, with a check that the row does not have it yet. The rules
 * stand in free functions that work without a window: addLevelRow finds the staff key, asks
 * staffRowHasLevel and then writes the row. Tnivel only shows the list of levels, passes the
 * chosen name on and turns the answer into a message or a modal result. The staff row is taken
 * from the cursor of t_stat1, so that cursor must stand on the right employee before the picker is
 * used.
 */
#include "F_nivel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/dataset.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"

namespace vel::masterdata {

namespace {

// Makes an SQL identifier: a quote inside the name is doubled, so a"b becomes "a""b".
QString quoted(const QString& ident)
{
    return QLatin1Char('"') + QString(ident).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The stored key of the current staff row; 0 when there is none, or when it
// is being inserted and has no key yet: a level row needs one to belong to.
qint64 currentStaffKey(model::Tdm& dm)
{
    data::Table& staff = dm.t_stat1;
    if (!staff.active() || staff.isEmpty() || staff.state() == data::State::Insert) return 0;
    return staff.fieldByName(QStringLiteral("cod")).asInteger();
}

}  // namespace

QString levelAlreadySelectedText(const QString& level)
{
    return QStringLiteral("Nivelul ") + level + QStringLiteral(" este deja selectat.");
}

// Answers false when there is no stored staff row; addLevelRow rules that case out before it asks.
bool staffRowHasLevel(model::Tdm& dm, const QString& level)
{
    const qint64 key = currentStaffKey(dm);
    if (!key) return false;
    // Counted in the table, so that the level rows the editor shows do not move.
    data::Query q(QStringLiteral("q_nivel_dublu"), &dm.datele2000);
    // A table name cannot be bound as a parameter, so the physical name is resolved, quoted and
    // put into the text. The key and the level are bound.
    q.setSql(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE \"cod stat1\" = :cod AND \"nivel\" = :nivel")
                 .arg(quoted(dm.datele2000.resolve(dm.t_stat2.tableName()).physical)));
    q.setParam(QStringLiteral("cod"), key);
    q.setParam(QStringLiteral("nivel"), level);
    q.open();
    // An aggregate without grouping gives exactly one row, so n can be read without a test for an
    // empty result.
    const bool found = q.fieldByName(QStringLiteral("n")).asInteger() > 0;
    q.close();
    return found;
}

// The checks come before the table is touched, so a refusal leaves the level rows and their cursor
// as they were.
LevelAdd addLevelRow(model::Tdm& dm, const QString& level)
{
    const qint64 key = currentStaffKey(dm);
    if (!key) return LevelAdd::NoStaffRow;
    if (staffRowHasLevel(dm, level)) return LevelAdd::Duplicate;
    data::Table& levels = dm.t_stat2;
    if (!levels.active()) levels.open();
    levels.append();
    levels.fieldByName(QStringLiteral("cod stat1")).setAsInteger(key);
    levels.fieldByName(QStringLiteral("nivel")).setAsString(level);
    // Posting first stores the row, so that later duplicate checks count it. It is then opened
    // again for editing, and a cancel at that point returns to the stored row instead of removing
    // it.
    levels.post();
    levels.edit();
    return LevelAdd::Added;
}

Tnivel::Tnivel(model::Tdm& dm, std::function<void()> onAdded, QWidget* parent)
    : ui::Form(parent), dm_(dm), onAdded_(std::move(onAdded))
{
    setObjectName(QStringLiteral("nivel"));
    setCaption(QStringLiteral("Selectare nivel"));
    setCloseAction(ui::CloseAction::Free);
    resize(300, 330);

    grid_ = new ui::DBGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setReadOnly(true);
    grid_->setColumns({ui::GridColumn{QStringLiteral("nume"), QStringLiteral("Nume nivel"), -1, true}});
    grid_->setDataSource(&dm_.ds_nivel);
    // A double click on a level does the same as OK.
    grid_->onDoubleClick = [this] { OKBtnClick(); };

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    cancel_ = new QPushButton(ui::cancelCaption(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* box = new QVBoxLayout(this);
    box->addWidget(grid_, 1);
    box->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { ui::guarded([this] { CancelBtnClick(); }); });
}

Tnivel::~Tnivel() = default;

void Tnivel::FormActivate()
{
    if (!dm_.t_nivel.active()) dm_.t_nivel.open();
}

void Tnivel::OKBtnClick()
{
    // Makes sure the list of levels is open, also when this is called without the window having
    // been shown.
    FormActivate();
    if (dm_.t_nivel.isEmpty()) return;  // no level to pick
    const QString level = dm_.t_nivel.fieldByName(QStringLiteral("nume")).asString();
    switch (addLevelRow(dm_, level)) {
    case LevelAdd::Duplicate:
        ui::MsgBox::message(levelAlreadySelectedText(level));
        return;  // the picker stays open
    // Without a staff row no other level could succeed either, so the picker ends with Cancel
    // instead of staying open.
    case LevelAdd::NoStaffRow:
        setModalResult(ui::ModalResult::Cancel);
        return;
    case LevelAdd::Added: break;
    }
    // Set before the window closes; showLevelPicker reports this flag to its caller.
    added_ = true;
    setModalResult(ui::ModalResult::Ok);
    // A modal window ends through its modal result; one shown without showModal has to be closed
    // here.
    if (!isShowingModal()) close();
    if (onAdded_) onAdded_();
}

void Tnivel::CancelBtnClick()
{
    setModalResult(ui::ModalResult::Cancel);
    if (!isShowingModal()) close();
}

void Tnivel::formClose(ui::CloseAction& action)
{
    // The list of levels is open only while the picker is in use; FormActivate opens it again next
    // time.
    dm_.t_nivel.close();
    action = ui::CloseAction::Free;
}

bool showLevelPicker(model::Tdm& dm, std::function<void()> onAdded, QWidget* parent)
{
    auto* picker = new Tnivel(dm, std::move(onAdded), parent);
    picker->showModal();
    return picker->added();
}

}  // namespace vel::masterdata
