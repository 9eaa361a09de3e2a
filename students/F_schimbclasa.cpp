/*
 * Moves one student to another class and supplies the class picker and header text that the
 * removal dialog also uses. The dialog fixes the student's key when it is built and takes the
 * target from its own ClassChoice cursor, so browsing the classes never moves the shared class
 * table. OK checks the target, calls moveToClass, refreshes the shared tables that are open and
 * only then closes.
 */
#include "students/F_schimbclasa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"
#include "students/membership.h"

namespace vel::students {

using ui::MsgBox;

// The source points at the table, so the order of the two members matters: the table is built
// first and destroyed last.
ClassChoice::ClassChoice(model::Tdm& dm, const QString& filter)
    : table_(std::make_unique<data::Table>(QStringLiteral("t_clase_alegere"), &dm.datele2000)),
      source_(std::make_unique<data::DataSource>(table_.get()))
{
    table_->setTableName(QStringLiteral("clase"));
    table_->setIndexName(QStringLiteral("i_sort_clasa"));
    // The filter is in place before the table opens; an empty one leaves filtering alone and lists
    // every class.
    if (!filter.isEmpty()) {
        table_->setFilter(filter);
        table_->setFiltered(true);
    }
    table_->open();
}

ClassChoice::~ClassChoice() = default;

qint64 ClassChoice::currentKey()
{
    // The callers test for a negative key, so a closed list and an empty one are both treated as
    // no choice.
    if (!table_->active() || table_->isEmpty()) return -1;
    return table_->fieldByName(QStringLiteral("cod")).asInteger();
}

QString classHeader(model::Tdm& dm)
{
    // With no current class the header is an empty string, not three lone blanks.
    if (!dm.t_clase.active() || dm.t_clase.isEmpty()) return {};
    return dm.t_clase.fieldByName(QStringLiteral("clasa")).asString() + QStringLiteral("   ") +
           dm.t_clase.fieldByName(QStringLiteral("nivel")).asString();
}

Tschimbclasa::Tschimbclasa(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm), classes_(dm)
{
    setObjectName(QStringLiteral("schimbclasa"));
    setCaption(QStringLiteral("Schimbare clasa"));
    setCloseAction(ui::CloseAction::Free);
    // Without a current student the key stays -1, the name box stays empty and OK does nothing.
    if (dm_.t_elevi.active() && !dm_.t_elevi.isEmpty())
        student_ = dm_.t_elevi.fieldByName(QStringLiteral("cod")).asInteger();

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&classes_.source());
    DBGrid1->setColumns({{QStringLiteral("nivel"), QStringLiteral("Nivel")},
                         {QStringLiteral("clasa"), QStringLiteral("Clasa")},
                         {QStringLiteral("forma inv"), QStringLiteral("Forma")}});
    DBGrid1->setReadOnly(true);
    const ui::OkCancel okCancel = ui::okCancelButtons(this, true);
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("Elevul"), this), 0, 0);
    head->addWidget(Edit1, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("din clasa"), this), 1, 0);
    head->addWidget(Edit2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addLayout(head);
    v->addWidget(new QLabel(QStringLiteral("se transferă în clasa"), this));
    v->addWidget(DBGrid1, 1);
    v->addLayout(buttons);
    resize(420, 420);
    // The cursor has not moved since the key was read above, so this name belongs to student_.
    if (student_ >= 0) Edit1->setText(dm_.t_elevi.fieldByName(QStringLiteral("nume elev")).asString());
    Edit2->setText(classHeader(dm_));
}

Tschimbclasa::~Tschimbclasa() = default;

void Tschimbclasa::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
}

void Tschimbclasa::OKBtnClick()
{
    const qint64 target = classes_.currentKey();
    // With no student or no class to choose, the window simply stays open.
    if (student_ < 0 || target < 0) return;
    // The present class is looked up in the database by the student's key, not taken from the
    // class the students form stands on.
    if (target == classOfStudent(dm_.datele2000, student_)) {
        // Moving onto its own class would only take its marks off the class.
        MsgBox::information(this, {}, kSameClassRefusal);
        return;
    }
    // If the move throws, the refresh and the closing below are skipped and the window stays open
    // for another try.
    moveToClass(dm_.datele2000, student_, target);
    for (data::Table* t : {&dm_.t_clase, &dm_.t_elevi})
        if (t->active()) t->refresh();
    setModalResult(ui::ModalResult::Ok);
    // On a window that is hidden or already released only the result is set.
    if (!isReleased() && isVisible()) close();
}

void Tschimbclasa::CancelBtnClick()
{
    setModalResult(ui::ModalResult::Cancel);
    if (!isReleased() && isVisible()) close();
}

}  // namespace vel::students
