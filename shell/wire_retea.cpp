// Network mode, installed into the session start: the connection of the
// server computer and of a client, the binding of the school year to the
// server's schemas, and a client's own settings at every activation.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/errors.h"
#include "retea.h"
#include "sesiune.h"
#include "wiring.h"

namespace vel::shell {

void installNetworkSeams()
{
    SessionSeams& s = sessionSeams();
    s.conectareServer = [](model::Tdm& d) { return connectServer(d, folder_program, nume_server); };
    s.conectareClient = [](model::Tdm& d) { return connectClient(d, folder_program, nume_server); };
    s.legareAnRetea = [](model::Tdm& d, const QString& an) { linkNetworkYear(d, an); };
}

void installNetwork(Tmain& m)
{
    installNetworkSeams();
    m.hooks.localSettings = [] {
        model::Tdm* d = model::dm;
        if (!d || d->diverse_local.folder().isEmpty() || !d->diverse_local.existsOnDisk()) return;
        // A maintenance command may have closed them; nothing to say if the
        // settings cannot be opened now, the commands that need them will.
        try {
            if (!d->diverse_local.isOpen()) d->diverse_local.open();
            if (!d->t_diverse.active()) d->t_diverse.open();
            if (!d->t_diversebis.active()) d->t_diversebis.open();
        } catch (const data::DataError&) {
        }
    };
}

}  // namespace vel::shell
