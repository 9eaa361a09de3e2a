#pragma once
// One tab of the register editor. The frame (F_matricol) makes the six pages
// in their order; what stands on a page and what it does when it comes to the
// front, leaves it, or the editor opens and exits, belongs to the page's own
// class, in a file of its own. A page without a class stays empty.

#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace vel::reg {

class Tmatricol;

class RegisterPage {
public:
    explicit RegisterPage(Tmatricol& f) : f_(f) {}
    virtual ~RegisterPage() = default;
    RegisterPage(const RegisterPage&) = delete;
    RegisterPage& operator=(const RegisterPage&) = delete;

    // The controls, on the page the frame made.
    virtual void buildControls(QWidget* page) = 0;
    // The editor was created and the student's tables opened (false when
    // they did not open).
    virtual void onCreate(bool tablesOpen) { (void)tablesOpen; }
    // The page comes to the front, and leaves it.
    virtual void onShown() {}
    virtual void onHidden() {}
    // A user who may only view: every write of the page off.
    virtual void viewMode() {}
    // "Ieşire": what the page keeps before the editor closes, in page order;
    // data::abortSilently() keeps the editor open.
    virtual void onExit() {}
    // The editor closes: the tables are still open, their rows posted.
    virtual void onClosing() {}

protected:
    Tmatricol& f_;
};

using FabricaPagina = std::function<std::unique_ptr<RegisterPage>(Tmatricol&)>;

// The page classes, by the name of their page ("TabSheet1" …).
const QList<QPair<QString, FabricaPagina>>& registerPages();

}  // namespace vel::reg
