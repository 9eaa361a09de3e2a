// The print and preview commands of the main window and the printer
// calibration, on the program's data module and message boxes.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "deliverylists/borderou.h"
#include "formbase/entry_form.h"
#include "documents/admission/register_prints.h"
#include "documents/attestations/register_prints.h"
#include "documents/baccalaureate/register_prints.h"
#include "documents/competences/register_prints.h"
#include "documents/highschool/register_prints.h"
#include "documents/level5/register_prints.h"
#include "documents/qualification3/register_prints.h"
#include "documents/qualification4/register_prints.h"
#include "documents/teachers/register_prints.h"
#include "platform/ui/msgbox.h"
#include "printing/F_printer.h"
#include "printing/R_meseriir.h"
#include "printing/dispatch.h"
#include "wiring.h"

namespace vel::shell {

namespace {

// The caller gets the callbacks by value, but they hold the bare parent pointer, so the parent
// must outlive them. Only the yes/no question is tied to that parent; the plain message takes
// none.
printing::Messages programMessages(QWidget* parent)
{
    printing::Messages m;
    m.confirm = [parent](const QString& caption, const QString& text) { return ui::MsgBox::yesNo(parent, caption, text); };
    m.inform = [](const QString& text) { ui::MsgBox::message(text); };
    return m;
}

// Built anew for each front or back command, so it takes the tables of the data module that is
// current at the click. It dereferences model::dm without a test: the module must exist before a
// command runs. The document code is read through a function and the scale through a pointer, so
// both follow the globals if these change while the context is in use.
printing::PrintContext programContext(Tmain& m)
{
    printing::PrintContext ctx;
    ctx.documentCode = [] { return cod_document; };
    ctx.students = &model::dm->t_elevi;
    ctx.classes = &model::dm->t_clase;
    ctx.uiScale = &procent_scalare;
    ctx.messages = programMessages(&m);
    // A side the document has not (the back of a diploma) is told in an
    // information box with OK.
    ctx.messages.inform = [w = &m](const QString& text) { ui::MsgBox::information(w, {}, text); };
    // Must come after the replacement of inform above: the output is made from the messages as
    // they stand here, and the replaced box is the one it should be given.
    ctx.output = printing::standardOutput(ctx.messages);
    return ctx;
}

// The delivery list of the family whose entry form is open, with what that
// form says of it.
deliverylists::ListRequest listRequest()
{
    // The form part starts empty and is filled only when an entry form is open. With none open the
    // list is asked for by document code, level and school alone.
    deliverylists::ListRequest r{cod_document, nivel_document, scoala_noastra, {}};
    if (const forms::EntryForm* f = forms::openEntryForm()) r.form = f->deliveryListContext();
    return r;
}

}  // namespace

void installPrinting(Tmain& m)
{
    // Guards every registration below, not the trade sheet alone. The registry is shared by the
    // whole program while this function runs per window, so a second call skips the block and only
    // installs the commands. The flag is set last: if a registration throws, the next call goes
    // through all of them again.
    static bool tradeSheet = false;
    if (!tradeSheet) {
        // The table is looked up when the sheet asks for it, so registering needs no data module
        // yet; without one the sheet gets a null data set.
        printing::registerTradeSheet(printing::printRegistry(),
                                     []() -> data::DataSet* { return model::dm ? &model::dm->t_meserii : nullptr; });
        documents::highschool::registerHighSchoolPrints(printing::printRegistry());
        documents::baccalaureate::registerBaccalaureatePrints(printing::printRegistry());
        admission::registerAdmissionPrints(printing::printRegistry());
        documents::attestations::registerAttestationPrints(printing::printRegistry());
        competences::registerCompetencePrints(printing::printRegistry());
        qualification::registerQualification3Prints(printing::printRegistry());
        qualification::registerQualification4Prints(printing::printRegistry());
        level5::registerLevel5Prints(printing::printRegistry());
        documents::teachers::registerTeacherPrints(printing::printRegistry());
        tradeSheet = true;
    }
    Tmain* w = &m;
    using Command = void (*)(const printing::PrintRegistry&, const printing::PrintContext&);
    const std::pair<const char*, Command> commands[] = {
        {"CertificatfataPreviewClick", &printing::previewFront},
        {"CertificatfataPrintClick", &printing::printFront},
        {"CertificatversoPreviewClick", &printing::previewBack},
        {"CertificatversoPrintClick", &printing::printBack},
    };
    // The context is built inside the lambda, at the click, not while the commands are installed.
    // The function pointer is copied under its own name because a structured binding could not be
    // captured plainly before C++20.
    for (const auto& [name, run] : commands)
        m.setCommand(QString::fromLatin1(name), [w, run = run] { run(printing::printRegistry(), programContext(*w)); });
    m.setCommand(QStringLiteral("BorderouPreviewClick"),
                 [] { deliverylists::BorderouPreviewClick(*model::dm, listRequest()); });
    // Unlike the preview, printing is also handed the scale, by address. Both collect the request
    // at the click, so it describes the entry form open at that moment.
    m.setCommand(QStringLiteral("BorderouPrintClick"),
                 [] { deliverylists::BorderouPrintClick(*model::dm, listRequest(), &procent_scalare); });
    // The refusal of a read-only user is the main window's own; here the dialog.
    m.setCommand(QStringLiteral("Tprinter"), [w] {
        // The printer dialog is handed the t_diverse table, which may be closed at this point, so
        // it is opened first; an open table is left as it is.
        model::Tdm& d = *model::dm;
        if (!d.t_diverse.active()) d.t_diverse.open();
        printing::PrinterClick(doar_citire, d.t_diverse, programMessages(w), {}, w);
    });
}

}  // namespace vel::shell
