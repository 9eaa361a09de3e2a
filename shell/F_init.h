#pragma once
// The first-run window (Tinit, "An curent"): the user picks the current
// school year; the template year folder then takes its name.

#include "platform/ui/form.h"

class QComboBox;
class QPushButton;

namespace vel::shell {

class Tinit : public ui::Form {
    Q_OBJECT
public:
    explicit Tinit(QWidget* parent = nullptr);

    // The school years offered, first to last.
    static QStringList offeredYears();
    // What this computer offers: on a network client the years the server
    // holds (a client works on the server's years and makes none), on any
    // other computer the fixed list above.
    static QStringList yearsToPick();
    // The text when a client's server holds no school year yet.
    static QString noYearsOnServerText();

    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

    QComboBox* ComboBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }
};

}  // namespace vel::shell
