#pragma once
// The connection window of a network client (Tdisplay, "Setari Velmora
// client"): protocol, server name and whether to show the window again at the
// next start; OK writes them into "config.ini".

#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vel::shell {

class Tdisplay : public ui::Form {
    Q_OBJECT
public:
    // configPath: the "config.ini" that OK writes.
    explicit Tdisplay(QString configPath, QWidget* parent = nullptr);

    void FormActivate();
    void Button2Click();  // OK
    void Button1Click();  // Cancel: ends the run

    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    QString configPath_;
};

}  // namespace vel::shell
