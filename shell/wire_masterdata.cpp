// Classes, trades, staff and the auxiliary lists: the windows the data
// buttons and the "Date generale" menu open. The trade sheet that the front
// preview and print produce while the trades editor is open is the printing
// part's (wire_printing.cpp).

#include <QMenu>

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "masterdata/F_auxiliar.h"
#include "masterdata/F_clase.h"
#include "masterdata/F_meserii.h"
#include "masterdata/F_pers.h"
#include "platform/ui/look.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "wiring.h"

namespace vel::shell {

namespace {

struct AuxiliaryEntry {
    const char* handler;
    const char* code;
    const char* page;
    const char* inner;
};

// The entries of "Date auxiliare": the section code each sets and the page it opens.
const AuxiliaryEntry kAuxiliary[] = {
    {"Materii1Click", "mat", "Materii", nullptr},
    {"Scoalanoastra1Click", "scns", "Şcoala noastră", nullptr},
    {"Scoli2Click", "sc", "Alte şcoli", nullptr},
    {"Comisiiexamen1Click", "com", "Comisii", nullptr},
    {"Probespecialitate1Click", "prb", "Probe spec.", nullptr},
    {"Niveleinvatamant1Click", "stat", "Stat de funcţii", "Nivele de învăţământ"},
    {"Antete1Click", "stat", "Stat de funcţii", "Antete"},
    {"Sporuristatdefunctii1Click", "stat", "Stat de funcţii", "Sporuri"},
    {"Functii1Click", "stat", "Stat de funcţii", "Funcţii"},
    {"Sesiuniexamen1Click", "ses", "Sesiuni", nullptr},
    {"Ariicurriculare1Click", "ac", "Arii curriculare", nullptr},
};

// The data-screen state: no second work window can be opened.
void closeWorkMenus(Tmain& m)
{
    m.ToolBar1->setEnabled(false);
    for (QMenu* menu : {m.Dategenerale1, m.Actestudii1, m.Utilitare1}) ui::setMenuEnabled(menu, false);
    ui::look::redrawMenuBar(m.menuBar());
}

template <class F>
F* createOrGoHome(Tmain& m, const std::function<F*()>& create)
{
    try {
        return create();
    } catch (...) {
        m.DataScreenReturn(false);
        throw;
    }
}

void openAuxiliary(Tmain& m, const AuxiliaryEntry& e)
{
    cod_document = QString::fromLatin1(e.code);
    closeWorkMenus(m);
    auto* f = createOrGoHome<masterdata::Tauxiliar>(m, [&m] {
        return new masterdata::Tauxiliar(*model::dm, [&m] { m.DataScreenReturn(false); });
    });
    f->showAsMdiChild(&m);
    f->openPage(QString::fromUtf8(e.page), e.inner ? QString::fromUtf8(e.inner) : QString());
}

// While the trades editor is open, the front items of "Vizualizare" and
// "Imprimare" show and print the current trade's sheet; the other print
// items have nothing to do for a trade.
void openTrades(Tmain& m)
{
    cod_document = QStringLiteral("mes");
    closeWorkMenus(m);
    QList<QAction*> idle = {m.CertificatversoPreview, m.CertificatversoPrint, m.BorderouPreview, m.BorderouPrint};
    auto restore = [&m, idle] {
        for (QAction* a : idle) a->setEnabled(true);
        ui::setMenuEnabled(m.Vizualizare1, false);
        ui::setMenuEnabled(m.Imprimare1, false);
        m.DataScreenReturn(false);
    };
    auto* f = createOrGoHome<masterdata::Tmeserii>(m, [&] { return new masterdata::Tmeserii(*model::dm, restore); });
    for (QAction* a : idle) a->setEnabled(false);
    for (QAction* a : {static_cast<QAction*>(m.CertificatfataPreview), static_cast<QAction*>(m.CertificatfataPrint)})
        a->setText(QStringLiteral("Fişa meseriei"));
    ui::setMenuEnabled(m.Vizualizare1, true);
    ui::setMenuEnabled(m.Imprimare1, true);
    ui::look::redrawMenuBar(m.menuBar());
    f->showAsMdiChild(&m);
}

}  // namespace

void installMasterData(Tmain& m)
{
    m.setFormFactory(QStringLiteral("Tclase"), [&m]() -> ui::Form* {
        return new masterdata::Tclase(*model::dm, [&m] { m.DataScreenReturn(false); });
    });
    m.setFormFactory(QStringLiteral("Tpers"), [&m]() -> ui::Form* {
        return new masterdata::Tpers(*model::dm, [&m] { m.DataScreenReturn(false); });
    });
    m.setCommand(QStringLiteral("Meserii1Click"), [&m] { openTrades(m); });
    for (const AuxiliaryEntry& e : kAuxiliary)
        m.setCommand(QString::fromLatin1(e.handler), [&m, &e] { openAuxiliary(m, e); });

}

}  // namespace vel::shell
