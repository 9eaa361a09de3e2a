#pragma once
// "Căutare elev/cursant": students found by class, CNP and name in every
// school year on record (limited to the family of the open entry form), and
// the jump to the one chosen, in its own school year. Modal; freed on close.

#include "platform/ui/form.h"
#include "students/student_search.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vel::students {

class Tcaut_elev : public ui::Form {
    Q_OBJECT
public:
    Tcaut_elev(model::Tdm& dm, YearAccess years, QWidget* parent = nullptr);
    ~Tcaut_elev() override;

    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr;  // class, CNP, name
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QPushButton* Button3 = nullptr;  // "CAUTĂ ELEV/CURSANT"
    QListWidget *an = nullptr, *nivel = nullptr, *clasa = nullptr, *cnp = nullptr, *nume = nullptr;
    QPushButton* Button2 = nullptr;  // "Mergi la elevul/cursantul selectat"
    QPushButton* Button1 = nullptr;  // "Ieşire"

    void FormActivate();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void Button3Click();
    void numeClick();
    void Button2Click();
    void Button1Click();

    const QList<SearchMatch>& matches() const { return matches_; }

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    void tick(QCheckBox* box, QLineEdit* edit);
    model::Tdm& dm_;
    YearAccess years_;
    QList<SearchMatch> matches_;
};

}  // namespace vel::students
