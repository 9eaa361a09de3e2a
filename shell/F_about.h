#pragma once
// The About box: the program's version and edition, and a line of credits
// that scrolls from right to left across a strip of the box.

#include <QStringList>

#include "platform/ui/form.h"

class QLabel;
class QPushButton;
class QTimer;

namespace vel::shell {

class Tabout : public ui::Form {
    Q_OBJECT
public:
    explicit Tabout(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Label6;  // edition
    QLabel* Label1;  // credits
    QLabel* Label7;  // covers the credits where they enter the strip
    QLabel* Label8;  // covers the credits where they leave it
    QPushButton* OKButton;
    QTimer* Timer1;

    // The two credit texts, 79 characters each.
    static const QStringList& credite();

    void Timer1Timer();

protected:
    void formShow() override;
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;
    void hideEvent(QHideEvent* e) override;
};

inline ui::FormRef<Tabout> about;

// "Help" > "Despre program": the box, modally.
void About1Click();

}  // namespace vel::shell
