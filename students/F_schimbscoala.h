#pragma once
// "Scoatere din evidenta": the current student of the students form taken out
// of the school's active records, either deleted with the data module's
// confirmations and cascades, or kept and moved into a class of level
// "REZERVA" after its membership in every family has ended. Either way is
// one transaction, with the old class's marks following its members.

#include "students/F_schimbclasa.h"

class QRadioButton;

namespace vel::students {

class Tschimbscoala : public ui::Form {
    Q_OBJECT
public:
    explicit Tschimbscoala(model::Tdm& dm, QWidget* parent = nullptr);
    ~Tschimbscoala() override;

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // "este scos din evidenta"
    QRadioButton* RadioButton2 = nullptr;  // "este mutat intr-o clasa de Rezerva"
    ui::DBGrid* DBGrid1 = nullptr;         // the REZERVA classes
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    ClassChoice& reserves() { return reserves_; }

    void FormActivate();
    void RadioButton1Click();
    void RadioButton2Click();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    void deleteStudent();
    void finish();
    model::Tdm& dm_;
    ClassChoice reserves_;
    qint64 student_ = -1;
};

}  // namespace vel::students
