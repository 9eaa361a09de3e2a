// The floor of the start figure: a Qt program that shows one empty window.
// With VELMORA_START_PROBE set it prints the time when the window shows and
// ends there, as the program does; otherwise it stays until it is ended. With the argument "controls" the window
// holds a label, an edit and a button (the least a login window has), and,
// as the program does, it does not look for a session bus that cannot be
// reached (the toolkit asks for one at the first window with text).

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/os/session_bus.h"

namespace {
class Shown : public QWidget {
public:
    explicit Shown(const QElapsedTimer& since) : since_(since) {}

protected:
    void showEvent(QShowEvent*) override
    {
        if (!qEnvironmentVariableIsSet("VELMORA_START_PROBE")) return;
        std::printf("empty window after %.2f ms\n", double(since_.nsecsElapsed()) / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    const QElapsedTimer& since_;
};
}  // namespace

int main(int argc, char** argv)
{
    QElapsedTimer started;
    started.start();
    const bool controls = argc > 1 && QByteArray(argv[1]) == "controls";
    if (controls) vel::os::markUnreachableSessionBus();
    QApplication app(argc, argv);
    Shown w(started);
    if (controls) {
        auto* box = new QVBoxLayout(&w);
        box->addWidget(new QLabel(QStringLiteral("Utilizator")));
        box->addWidget(new QLineEdit);
        box->addWidget(new QPushButton(QStringLiteral("OK")));
    }
    w.resize(400, 300);
    w.show();
    return app.exec();
}
