/*
 * Runs a modal form over four fields of one settings record, with a button that prints a page to
 * measure them from. Showing the form puts the record in edit and fills the boxes from it; OK
 * copies the boxes back, checks two of the values and posts, while leaving without OK cancels the
 * edit. What the user types stays in the boxes until OK, so printing the test page neither reads
 * nor changes the record.
 */
#include "F_printer.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"
#include "printing/R_printerr.h"
#include "platform/ui/msgbox.h"

namespace vel::printing {

Tprinter::Tprinter(data::DataSet& diverse, Messages messages, PrintFn print, QWidget* parent)
    : QDialog(parent), diverse_(diverse), messages_(std::move(messages)), print_(std::move(print))
{
    setWindowTitle(QStringLiteral("Setare imprimanta"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* testBox = new QGroupBox(this);
    auto* testButton = new QPushButton(QStringLiteral("Tiparire test"), testBox);
    // Otherwise Enter would press this button while it has the focus, and a page would print
    // instead of the default OK being taken.
    testButton->setAutoDefault(false);
    (new QVBoxLayout(testBox))->addWidget(testButton);

    auto* values = new QGroupBox(QStringLiteral("Introducere valori obtinute (mm)"), this);
    auto* grid = new QGridLayout(values);
    top_ = new QLineEdit(values);
    left_ = new QLineEdit(values);
    height_ = new QLineEdit(values);
    width_ = new QLineEdit(values);
    grid->addWidget(new QLabel(QStringLiteral("SUS"), values), 0, 0);
    grid->addWidget(top_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("STANGA"), values), 1, 0);
    grid->addWidget(left_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("INALTIME"), values), 0, 2);
    grid->addWidget(height_, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("LATIME"), values), 1, 2);
    grid->addWidget(width_, 1, 3);
    // The order goes down the grid's columns, not along its rows: SUS, STANGA, then INALTIME,
    // LATIME.
    setTabOrder(top_, left_);
    setTabOrder(left_, height_);
    setTabOrder(height_, width_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(ui::cancelCaption(), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* box = new QVBoxLayout(this);
    box->addWidget(testBox);
    box->addWidget(values);
    box->addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(testButton, &QPushButton::clicked, this, &Tprinter::Button1Click);
    connect(ok, &QPushButton::clicked, this, &Tprinter::OKBtnClick);
    connect(cancel, &QPushButton::clicked, this, &Tprinter::CancelBtnClick);
}

Tprinter::~Tprinter()
{
    // A dialog that goes without OK leaves the stored values as they were.
    try {
        // Until the dialog is finished result() is 0, the same value as Rejected, so a dialog
        // destroyed while still open is covered too. Nothing may be thrown out of a destructor,
        // hence the catch-all.
        if (result() != QDialog::Accepted && diverse_.editing()) diverse_.cancel();
    } catch (...) {
    }
}

void Tprinter::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void Tprinter::FormActivate()
{
    // A record already in edit is taken as it is, and its pending values are what the boxes then
    // show.
    if (!diverse_.editing()) diverse_.edit();
    load();
}

void Tprinter::load()
{
    top_->setText(diverse_.fieldByName(QStringLiteral("Top")).asString());
    left_->setText(diverse_.fieldByName(QStringLiteral("Left")).asString());
    height_->setText(diverse_.fieldByName(QStringLiteral("Height")).asString());
    width_->setText(diverse_.fieldByName(QStringLiteral("Width")).asString());
}

void Tprinter::OKBtnClick()
{
    const struct {
        const char* field;
        QLineEdit* edit;
    } values[] = {{"Top", top_}, {"Left", left_}, {"Height", height_}, {"Width", width_}};
    try {
        // After a refused OK the dialog stays open with the record still in edit, so the next try
        // carries on from there.
        if (!diverse_.editing()) diverse_.edit();
        for (const auto& v : values) diverse_.fieldByName(QLatin1String(v.field)).setAsString(v.edit->text().trimmed());
        // Every fill divides by these two.
        if (!(diverse_.fieldByName(QStringLiteral("Height")).asFloat() > 0) ||
            !(diverse_.fieldByName(QStringLiteral("Width")).asFloat() > 0)) {
            // Written as "not above zero", the test also refuses a value that is not a number. A
            // height of "0" ends here: nothing is posted and the boxes keep what was typed.
            if (messages_.inform) messages_.inform(QStringLiteral("INALTIME şi LATIME trebuie să fie mai mari decât zero."));
            return;
        }
        diverse_.post();
    } catch (const data::DataError& e) {
        if (messages_.inform) messages_.inform(e.message());
        return;
    }
    // The record is already posted, so there is no edit left for the override of done() to cancel.
    QDialog::done(QDialog::Accepted);
}

void Tprinter::CancelBtnClick() { done(QDialog::Rejected); }

// Escape and the window's close button get here through QDialog::reject(), Cancel by a direct
// call.
void Tprinter::done(int result)
{
    // However the dialog goes away, the record does not stay in edit.
    if (result != QDialog::Accepted && diverse_.editing()) diverse_.cancel();
    QDialog::done(result);
}

void Tprinter::Button1Click()
{
    try {
        printPrinterTest(print_ ? print_ : [](const report::PreparedReport& r) {
            report::printOnDefaultPrinter(r, QStringLiteral("Testare printer"));
        });
    } catch (const report::ReportError& e) {
        if (messages_.inform) messages_.inform(e.message());
    }
}

void PrinterClick(bool readOnlyUser, data::DataSet& diverse, const Messages& messages, Tprinter::PrintFn print,
                  QWidget* parent)
{
    // The refusal comes before the dialog exists, so the record is not put in edit for such a
    // user.
    if (readOnlyUser) {
        if (messages.inform) messages.inform(QStringLiteral("Nu aveti dreptul sa utilizati aceasta optiune"));
        return;
    }
    Tprinter dlg(diverse, messages, std::move(print), parent);
    dlg.exec();
}

}  // namespace vel::printing
