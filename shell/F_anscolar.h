#pragma once
// Choice of the school year (Date generale > "Selectare an şcolar"): the
// school years of the data folder, switching the program to one of them, and
// deleting one that is not in use.

#include <QStringList>

#include "platform/ui/form.h"

class QListWidget;
class QPushButton;

namespace vel::model {
class Tdm;
}

namespace vel::shell {

// The school-year folders of the data folder: the entries named "20…", sorted.
QStringList aniScolari();

// Binds the program to the school year `an` and makes it "Sesiune"; on a
// failure the program stays in the year it was in and the error is thrown.
void switchSchoolYear(model::Tdm& dm, const QString& an);

// Deletes the school year's folder after the checks and the question; true
// when it is gone.
bool deleteSchoolYear(model::Tdm& dm, const QString& an, QWidget* parent = nullptr);

class Tanscolar : public ui::Form {
    Q_OBJECT
public:
    explicit Tanscolar(model::Tdm& dm, QWidget* parent = nullptr);

    void a();  // fills the list
    void OKBtnClick();
    void Button1Click();

    QListWidget* ListBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void formShow() override { a(); }
    void formActivate() override { a(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    QString selected() const;
    model::Tdm& dm_;
};

// Tmain::Anscolar1Click.
void Anscolar1Click(model::Tdm& dm, QWidget* parent);

}  // namespace vel::shell
