// The data module's view of the main window: its status bars, print
// toolbars and menus, and the program's message boxes.

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "formbase/entry_form.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "register/registru.h"
#include "wiring.h"

namespace vel::shell {

namespace {

class MainWindowHost : public model::DmHost {
public:
    explicit MainWindowHost(Tmain& m) : w_(&m) {}

    void setStatusText(int bar, int panel, const QString& text) override
    {
        if (!w_) return;
        Tmain& m_ = *w_;
        if (ui::StatusBar* s = bar == 1 ? m_.StatusBar1 : m_.StatusBar2)
            if (panel < s->panelCount()) s->setPanelText(panel, text);
    }
    QString statusText(int bar, int panel) const override
    {
        if (!w_) return QString();
        Tmain& m_ = *w_;
        ui::StatusBar* s = bar == 1 ? m_.StatusBar1 : m_.StatusBar2;
        return s && panel < s->panelCount() ? s->panelText(panel) : QString();
    }
    // While the open entry form edits a record its prints and menus wait for
    // Post or Cancel, whichever cursor moves meanwhile: nothing is printed
    // from values not saved.
    static bool formEditing()
    {
        const forms::EntryForm* f = forms::openEntryForm();
        return f && f->anyEditing();
    }
    void enableToolBar(int number) override
    {
        if (!w_ || formEditing()) return;
        Tmain& m_ = *w_;
        if (QWidget* t = number == 2 ? static_cast<QWidget*>(m_.ToolBar2) : static_cast<QWidget*>(m_.ToolBar3))
            t->setEnabled(true);
    }
    void enableMenus() override
    {
        // Before the login the bars may not be built yet: nothing to enable.
        if (!w_ || !w_->barsBuilt() || formEditing()) return;
        Tmain& m_ = *w_;
        for (QMenu* menu : {m_.Utilitare1, m_.Vizualizare1, m_.Imprimare1}) ui::setMenuEnabled(menu, true);
    }
    void connectionLostNoticed() override { ui::MsgBox::silenceForEnd(); }
    QString editUnderWay() const override { return ui::editUnderWayText(); }
    void endForLostConnection(const QString& text) override { ui::Application::endForLostConnection(text); }
    bool ask(const QString& text, model::AskKind kind) override
    {
        const ui::MsgIcon icon = kind == model::AskKind::Warning ? ui::MsgIcon::Warning : ui::MsgIcon::Question;
        return ui::MsgBox::ask(w_, icon, ui::MsgButtons::YesNo, QString(), text);
    }
    void inform(const QString& text) override { ui::MsgBox::message(text); }
    void warn(const QString& text) override { ui::MsgBox::warning(w_, QString(), text); }

private:
    // The window may go before the data module does (tests, the end of a run).
    QPointer<Tmain> w_;
};

}  // namespace

void installDataModule(Tmain& m)
{
    static MainWindowHost* host = nullptr;
    delete host;
    host = new MainWindowHost(m);
    model::setDmHost(host);
    if (!model::dm) model::dm = new model::Tdm;
    reg::installInto();  // the register behind the hooks of its cursors
    m.hooks.studentSelected = [] { return model::dm->t_elevi.active() && !model::dm->t_elevi.isEmpty(); };
    m.hooks.currentStudentName = [] {
        return model::dm->t_elevi.active() ? model::dm->t_elevi.fieldByName(QStringLiteral("nume elev")).asString()
                                           : QString();
    };
}

}  // namespace vel::shell
