#pragma once
// The printer calibration dialog (Tprinter): prints the test page and takes
// the four distances measured on it into the settings record. The record is
// in edit while the dialog is shown; OK stores, Cancel (or closing the window
// any other way) leaves the stored values as they were.

#include <QDialog>
#include <functional>

#include "printing/dispatch.h"

class QLineEdit;

namespace vel::data {
class DataSet;
}

namespace vel::printing {

class Tprinter : public QDialog {
    Q_OBJECT
public:
    using PrintFn = std::function<void(const report::PreparedReport&)>;

    // print: how the test page goes to the printer (the default printer,
    // without a dialog, when empty).
    Tprinter(data::DataSet& diverse, Messages messages, PrintFn print = {}, QWidget* parent = nullptr);
    ~Tprinter() override;

    QLineEdit* sus() const { return top_; }
    QLineEdit* stanga() const { return left_; }
    QLineEdit* inaltime() const { return height_; }
    QLineEdit* latime() const { return width_; }

    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();
    void Button1Click();  // "Tiparire test"

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();

    data::DataSet& diverse_;
    Messages messages_;
    PrintFn print_;
    QLineEdit *top_, *left_, *height_, *width_;
};

// "Utilitare" > "Setare imprimantă": refuses read-only users, otherwise shows
// the dialog modally.
void PrinterClick(bool readOnlyUser, data::DataSet& diverse, const Messages& messages,
                  Tprinter::PrintFn print = {}, QWidget* parent = nullptr);

}  // namespace vel::printing
