#pragma once
// The update notice: the list of changes of a newer version, with OK to
// install it when the program closes and Cancel to go on without it.

#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;

namespace vel::shell {

class Tmesaj : public ui::Form {
    Q_OBJECT
public:
    explicit Tmesaj(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick();
    void CancelBtnClick();

protected:
    void formActivate() override;
};

// The notice of the run; empty once it has closed and freed itself.
inline ui::FormRef<Tmesaj> mesaj;

}  // namespace vel::shell
