#pragma once
// The system-information window: the names and folders of this computer that
// support staff ask for, in two columns, filled anew each time the window
// becomes active.

#include <QStringList>

#include "platform/os/sysinfo.h"
#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;

namespace vel::shell {

class Tsistem : public ui::Form {
    Q_OBJECT
public:
    explicit Tsistem(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;  // header "Informaţia"
    QPlainTextEdit* Memo2;  // header "Valoarea"
    QPlainTextEdit* informatia;
    QPlainTextEdit* valoarea;
    QPushButton* Button1;

    // The two columns, line by line.
    QStringList etichete() const;
    QStringList valori() const;

    // Where the environment strings are looked up (tests replace it).
    static os::EnvironmentLookup& environment();

protected:
    void formActivate() override;
    void formClose(ui::CloseAction& action) override;
};

inline ui::FormRef<Tsistem> sistem;

// "Help" > "Informaţii despre sistem": a new window each time, beside the
// main window.
void Informaiidespresistem1Click();

}  // namespace vel::shell
