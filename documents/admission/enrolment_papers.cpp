#include "documents/admission/enrolment_papers.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/R_anexa1_vr.h"
#include "documents/admission/R_anexa_vr.h"
#include "platform/report/errors.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"

namespace vel::admission {

namespace {

using Fill = printing::FillResult (*)(model::Tdm&, const QString&);

const QString kAnnexTitle = QStringLiteral("Anexă la fişa de înscriere");
const QString kEnrolTitle = QStringLiteral("Fişa de înscriere şi fişa de opţiuni");

// The open admission form standing on a student, or nullptr (told).
Ttu* formOnStudent()
{
    Ttu* f = openTuForm();
    if (!f) return nullptr;
    data::Table& e = f->dm().t_elevi;
    if (!e.active() || e.isEmpty()) {
        ui::MsgBox::message(QStringLiteral("Nu aţi selectat niciun elev."));
        return nullptr;
    }
    return f;
}

// A paper straight on the default printer, without a preview or a dialog.
void printPaper(Ttu& form, const printing::FillResult& filled, const QString& jobName)
{
    if (!filled.layout) return;
    try {
        const report::PreparedReport pages = report::prepare(*filled.layout, filled.bindings);
        if (paperPrintHook) paperPrintHook(pages, jobName);
        else report::printOnDefaultPrinter(pages, jobName);
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(&form, QStringLiteral("Operatie esuata: Tiparire raport."), e.message());
    }
}

void preview(Fill fill, const QString& title)
{
    if (Ttu* f = formOnStudent()) f->previewLayout(fill(f->dm(), scoala_noastra), title);
}

void print(Fill fill, const QString& jobName)
{
    if (Ttu* f = formOnStudent()) printPaper(*f, fill(f->dm(), scoala_noastra), jobName);
}

}  // namespace

void previewAnexaFisa() { preview(&CreareAnexaFisa, kAnnexTitle); }
void printAnexaFisa() { print(&CreareAnexaFisa, kAnnexTitle); }
void previewFisaInscriere() { preview(&CreareFisaInscriere, kEnrolTitle); }
void printFisaInscriere() { print(&CreareFisaInscriere, kEnrolTitle); }

}  // namespace vel::admission
