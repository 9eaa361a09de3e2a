#pragma once
// The login window (Tparola, "Parola"): the administrator logs in as "admin"
// with the password of the settings record, a user with a name and password
// of the table "User". A view-only user may then only look at the data.

#include <functional>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

namespace vel::shell {

class Tparola : public ui::Form {
    Q_OBJECT
public:
    explicit Tparola(QWidget* parent = nullptr);

    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

    // After an accepted login: the administrator, or a user.
    bool administrator() const { return administrator_; }

    // Run once the window is on the screen, before the users' table is read:
    // what the session reads that the window does not need to show.
    std::function<void()> dupaAfisare;

    QLineEdit* user = nullptr;
    QLineEdit* pwd = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    static const QString textParolaIncorecta;
    static const QString textUtilizatorNecunoscut;
    static const QString textDoarVizualizare;

protected:
    void formShow() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override;

private:
    void wrongPassword();
    bool administrator_ = false;
};

}  // namespace vel::shell
