/*
 * Asks for a month of the statement and opens it. OKBtnClick turns the position in the list into a
 * month text, lets chooseStatementMonth do the work on the data module, and stores the month in
 * the global luna_stat only when that succeeded. The modal result tells the caller which way it
 * went, and choice() keeps the details.
 */
#include "F_lunastat.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"

namespace vel::masterdata {

Tlunastat::Tlunastat(model::Tdm& dm, QWidget* parent) : ui::Form(parent), dm_(dm)
{
    setObjectName(QStringLiteral("lunastat"));
    setCaption(QStringLiteral("Selectare luna"));
    setCloseAction(ui::CloseAction::Free);

    Label1 = new QLabel(QStringLiteral("Selectati luna"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);  // a drop-down list: only the twelve months
    // The order of the names matters: OKBtnClick derives the month number from the position in
    // this list.
    ComboBox1->addItems(statementMonthNames());
    ComboBox1->setMinimumWidth(200);
    Label1->setBuddy(ComboBox1);

    const ui::OkCancel okCancel = ui::okCancelButtons(this);
    OKBtn = okCancel.ok;
    CancelBtn = okCancel.cancel;
    connect(OKBtn, &QPushButton::clicked, this, [this] { ui::guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(ComboBox1);
    v->addSpacing(12);
    v->addLayout(buttons);
    resize(300, 130);
}

void Tlunastat::FormActivate()
{
    ui::look::applyToAllWindows();
    ComboBox1->setCurrentIndex(0);  // "SEPTEMBRIE", whatever was chosen last time
}

void Tlunastat::OKBtnClick()
{
    // The index counts from 0 and the months from 1: "SEPTEMBRIE" at index 0 gives "01", index 9
    // gives "10". The number is thus a place in the school year, not the calendar month.
    const QString mm = luna(ComboBox1->currentIndex() + 1);
    // The messages go through a callback, so the month rules need no window of their own.
    choice_ = chooseStatementMonth(dm_, mm, [](const QString& text) { ui::MsgBox::message(text); });
    if (!choice_.opened) {
        // No month opened: the month of the statement is still the last one opened.
        setModalResult(ui::ModalResult::Cancel);
        return;
    }
    // Set only after the month was opened, so that luna_stat and the tables the data module points
    // at stay in step.
    luna_stat = mm;
    setModalResult(ui::ModalResult::Ok);
}

void Tlunastat::CancelBtnClick() { setModalResult(ui::ModalResult::Cancel); }

}  // namespace vel::masterdata
