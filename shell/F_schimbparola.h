#pragma once
// The administrator's password change (Tschimbparola, "Schimbare parola"):
// the old password first, then the new one twice.

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace vel::shell {

class Tschimbparola : public ui::Form {
    Q_OBJECT
public:
    explicit Tschimbparola(QWidget* parent = nullptr);

    void FormActivate();
    void Edit1Exit();
    void OKBtnClick();
    void CancelBtnClick();

    QLineEdit* Edit1 = nullptr;  // old password
    QLineEdit* Edit2 = nullptr;  // new password
    QLineEdit* Edit3 = nullptr;  // confirmation
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool oldPasswordCorrect();
    bool verificand_ = false;
};

}  // namespace vel::shell
