#pragma once
// The stand-in work window of a document family or data screen whose own
// window is not part of this version yet. It opens and closes like the real
// one: a maximised child of the main window that frees itself when it closes
// and gives the main window back the state the real one restores.

#include <functional>

#include "platform/ui/form.h"

class QLabel;

namespace vel::shell {

class Tprovizoriu : public ui::Form {
    Q_OBJECT
public:
    Tprovizoriu(const QString& caption, std::function<void()> laInchidere, QWidget* parent = nullptr);

protected:
    void formClose(ui::CloseAction& action) override;

private:
    std::function<void()> laInchidere_;
};

}  // namespace vel::shell
