// The session start, the login and the two password commands of
// "Utilitare" > "Utilizatori".

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "shell/F_schimbparola.h"
#include "shell/F_users.h"
#include "shell/sesiune.h"
#include "wiring.h"

namespace vel::shell {

namespace {

// The settings read at every activation, from the records the session start
// opened (opened again if something closed them since).
data::Field* settingEntry(data::Table& t, const char* sheetField)
{
    try {
        if (!t.active() && t.database() && t.database()->isOpen()) t.open();
    } catch (const data::DataError&) {
        return nullptr;
    }
    return t.active() ? t.findField(QString::fromLatin1(sheetField)) : nullptr;
}

// The menu items are disabled for users; the commands check again, so that
// no other way of reaching them lets a user in.
bool administratorOnly()
{
    if (administratorLoggedIn()) return true;
    ui::MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
    return false;
}

}  // namespace

void installSession(Tmain& m)
{
    m.hooks.sessionStart = [](Tmain& t) { return startTheSession(t); };
    m.hooks.uiScale = [] {
        data::Field* f = model::dm ? settingEntry(model::dm->t_diversebis, "scara") : nullptr;
        return f && !f->isNull() ? int(f->asInteger()) : 100;
    };
    m.hooks.settingsSession = [] {
        data::Field* f = model::dm ? settingEntry(model::dm->t_diverse, "sesiune") : nullptr;
        return f ? f->asString() : QString();
    };
    m.setCommand(QStringLiteral("Parolaadministrator1Click"), [] {
        if (!administratorOnly()) return;
        (new Tschimbparola)->showModal();
    });
    m.setCommand(QStringLiteral("Parolaclienti1Click"), [] {
        if (!administratorOnly()) return;
        (new Tusers)->showModal();
    });
}

}  // namespace vel::shell
