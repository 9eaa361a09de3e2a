/*
 * Runs the four commands through two shared helpers, preview and print, each given a paper's fill
 * function and its title. The helper gets the admission form on its current student, runs the fill
 * on that form's data module and hands the result back to the form.
 */
#include "documents/admission/enrolment_papers.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/R_anexa1_vr.h"
#include "documents/admission/R_anexa_vr.h"

namespace vel::admission {

namespace {

using Fill = printing::FillResult (*)(model::Tdm&, const QString&);

const QString kAnnexTitle = QStringLiteral("Anexă la fişa de înscriere");
const QString kEnrolTitle = QStringLiteral("Fişa de înscriere şi fişa de opţiuni");

void preview(Fill fill, const QString& title)
{
    // A null form ends the command here, before the fill runs.
    if (Ttu* f = openTuFormOnStudent()) f->previewLayout(fill(f->dm(), scoala_noastra), title);
}

void print(Fill fill, const QString& jobName)
{
    if (Ttu* f = openTuFormOnStudent()) f->printLayout(fill(f->dm(), scoala_noastra), jobName);
}

}  // namespace

void previewFormAnnex() { preview(&CreareAnexaFisa, kAnnexTitle); }
void printFormAnnex() { print(&CreareAnexaFisa, kAnnexTitle); }
void previewEnrolmentForm() { preview(&CreareFisaInscriere, kEnrolTitle); }
void printEnrolmentForm() { print(&CreareFisaInscriere, kEnrolTitle); }

}  // namespace vel::admission
