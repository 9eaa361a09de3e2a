// The entry forms of the document families, created by the document buttons
// through the main window's form factories, and the documents of plain paper
// their buttons print.

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/R_adevtu.h"
#include "documents/admission/R_adevtu_vr.h"
#include "documents/admission/R_fisa_vr.h"
#include "documents/admission/enrolment_papers.h"
#include "documents/admission/fisa_apt.h"
#include "documents/attestations/F_acl.h"
#include "documents/attestations/F_alsp.h"
#include "documents/attestations/F_form1.h"
#include "documents/baccalaureate/R_adev3.h"
#include "documents/baccalaureate/R_adevbac.h"
#include "documents/baccalaureate/R_adevbac2.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/F_bac.h"
#include "documents/baccalaureate/F_bac1.h"
#include "documents/competences/F_ccd.h"
#include "documents/competences/F_ccl1.h"
#include "documents/competences/F_ccl2.h"
#include "documents/competences/F_ccl3.h"
#include "documents/competences/R_adev2_ccl3.h"
#include "documents/competences/competence_supplement.h"
#include "documents/highschool/F_l10.h"
#include "documents/highschool/F_lic.h"
#include "documents/level5/F_spl.h"
#include "documents/qualification3/F_cal3.h"
#include "documents/qualification3/R_adevcal3.h"
#include "documents/qualification4/F_cal4.h"
#include "documents/europass/F_importsuplimente.h"
#include "documents/qualification4/R_adevcal4.h"
#include "documents/teachers/F_afc_ccd.h"
#include "documents/teachers/F_ccp_ccd.h"
#include "documents/teachers/F_cppp.h"
#include "documents/teachers/F_def.h"
#include "platform/report/prepare.h"
#include "platform/ui/msgbox.h"
#include "printing/dispatch.h"
#include "wiring.h"

namespace vel::shell {

namespace {

forms::EntryForm::Host hostOf(Tmain& m, bool toolbarFollowsEdit = true)
{
    forms::EntryForm::Host h;
    h.printingEnabled = [&m, toolbarFollowsEdit](bool on) { m.PrintActivation(on, toolbarFollowsEdit); };
    h.command = [&m](const QString& name, const QString& description) { m.runCommand(name, description); };
    h.closed = [&m] { m.InitialMenu(); };
    return h;
}

// A document of plain paper filled for the current student and shown in the
// preview, from which the user prints.
void previewFill(const printing::FillResult& r)
{
    if (!forms::EntryForm::missingDataAccepted(nullptr, r)) return;
    printing::Messages msg;
    msg.inform = [](const QString& t) { ui::MsgBox::message(t); };
    if (r.layout) printing::standardOutput(msg).preview(report::prepare(*r.layout, r.bindings));
}

// A document of the current student: told when there is none.
void forCurrentStudent(const std::function<printing::FillResult(model::Tdm&)>& fill)
{
    model::Tdm& dm = *model::dm;
    if (!dm.t_elevi.active() || dm.t_elevi.isEmpty()) {
        ui::MsgBox::message(QStringLiteral("Nu aţi selectat niciun elev."));
        return;
    }
    previewFill(fill(dm));
}

// A paper of the admission form's current student, run while the form is
// open (its buttons call these commands): told when there is no student.
void onTuForm(const std::function<void(admission::Ttu&, model::Tdm&)>& run)
{
    if (admission::Ttu* f = admission::openTuFormOnStudent()) run(*f, f->dm());
}

admission::AdevTuContext adevTuContext(const admission::Ttu& f)
{
    return {scoala_noastra, f.registrationNumber(), f.registrationDate()};
}

// The papers of the admission file: each previewed in the form's own pane,
// or printed at once on the default printer. The second model of the
// attestation keeps its modal preview.
void installAdmissionPapers(Tmain& m)
{
    using namespace admission;
    m.setCommand(QStringLiteral("CreareAdevTuVr"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) {
            f.previewLayout(CreareAdevTuVr(dm, adevTuContext(f)), QStringLiteral("Adeverinţă"),
                            QStringLiteral("adeverinta.pdf"));
        });
    });
    m.setCommand(QStringLiteral("TiparireAdevTuVr"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) { f.printLayout(CreareAdevTuVr(dm, adevTuContext(f)), QStringLiteral("Adeverinta")); });
    });
    m.setCommand(QStringLiteral("CreareAdevTu"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) { previewFill(CreareAdevTu(dm, adevTuContext(f))); });
    });
    m.setCommand(QStringLiteral("TiparireAdevTu"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) { f.printLayout(CreareAdevTu(dm, adevTuContext(f)), QStringLiteral("Adeverinta")); });
    });
    m.setCommand(QStringLiteral("CreareFisaPersonala"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) {
            f.previewLayout(CreareFisaPersonala(dm, scoala_noastra, an_scolar_sesiune),
                            QStringLiteral("Fişa cu datele personale"), QStringLiteral("fisa_personala.pdf"));
        });
    });
    m.setCommand(QStringLiteral("TiparireFisaPersonala"), [] {
        onTuForm([](Ttu& f, model::Tdm& dm) {
            f.printLayout(CreareFisaPersonala(dm, scoala_noastra, an_scolar_sesiune), QStringLiteral("Fisa personala"));
        });
    });
}

// A handler of the open entry form of that class; nothing when another is open.
template <class F>
void onEntryForm(void (F::*handler)())
{
    if (auto* f = dynamic_cast<F*>(forms::openEntryForm())) (f->*handler)();
}

// "Import Excel" of the competence and qualification forms, as the forms
// name their buttons' commands.
void installResultImports(Tmain& m)
{
    using namespace competences;
    using namespace qualification;
    m.setCommand(QStringLiteral("ImportNivelCcl1"), [] { onEntryForm(&Tccl1::Button15Click); });
    m.setCommand(QStringLiteral("ImportMediaCcl1"), [] { onEntryForm(&Tccl1::Button27Click); });
    m.setCommand(QStringLiteral("ImportNivelCcl2"), [] { onEntryForm(&Tccl2::Button15Click); });
    m.setCommand(QStringLiteral("ImportMediaCcl2"), [] { onEntryForm(&Tccl2::Button29Click); });
    m.setCommand(QStringLiteral("ImportNivelCcl3"), [] { onEntryForm(&Tccl3::Button15Click); });
    m.setCommand(QStringLiteral("ImportMediaCcl3"), [] { onEntryForm(&Tccl3::Button35Click); });
    m.setCommand(QStringLiteral("ImportNivelCcd"), [] { onEntryForm(&Tccd::Button15Click); });
    m.setCommand(QStringLiteral("ImportMediaCcd"), [] { onEntryForm(&Tccd::Button27Click); });
    m.setCommand(QStringLiteral("ImportExcelCal3"), [] { onEntryForm(&Tcal3::Button5Click); });
    m.setCommand(QStringLiteral("ImportExcelCal4"), [] { onEntryForm(&Tcal4::Button5Click); });
    // "Importă Europass": the supplement texts from another year, each
    // level's command on its own level's form (the handler is their base's).
    m.setCommand(QStringLiteral("ImportSuplimentCal3"), [] { onEntryForm<Tcal3>(&Tcal3::Button62Click); });
    m.setCommand(QStringLiteral("ImportSuplimentCal4"), [] { onEntryForm<Tcal4>(&Tcal4::Button62Click); });
    // The level-5 form's: the same dialog, on the level-5 supplements.
    m.setCommand(QStringLiteral("Timportsuplimente"), [] {
        if (forms::EntryForm* f = forms::openEntryForm()) showSupplementCopy(f->dm(), nullptr);
    });
}

}  // namespace

void installDocuments(Tmain& m)
{
    installAdmissionPapers(m);
    installResultImports(m);
    // "Utilitare" > "Export Excel" with the baccalaureate form open: the
    // form's own export window.
    m.setCommand(QStringLiteral("Texcel_bac"), [] {
        if (forms::EntryForm* f = forms::openEntryForm()) f->exportExcel();
    });
    // The attestations of the baccalaureate family: "Adev. 1" of its form, and
    // the attestation of completed studies, also the "Adev. 2" of the
    // high-school diploma form.
    m.setCommand(QStringLiteral("CreareAdevBac1"), [] {
        forCurrentStudent([](model::Tdm& dm) { return documents::baccalaureate::CreareAdevBac1(dm, scoala_noastra); });
    });
    m.setCommand(QStringLiteral("CreareAdevBac3"), [] {
        forCurrentStudent([](model::Tdm& dm) {
            return documents::baccalaureate::CreareAdevBac3(
                dm, {scoala_noastra, scoala_noastra_genitiv, {},
                     documents::baccalaureate::eliminationMinutesSetting(folder_program)});
        });
    });
    m.setCommand(QStringLiteral("CreareAdevBac2"), [] {
        forCurrentStudent([](model::Tdm& dm) { return documents::baccalaureate::CreareAdevBac2(dm, scoala_noastra); });
    });
    // "Adev. 2" of the international-language certificate's form.
    m.setCommand(QStringLiteral("CreareAdev2Ccl3"), [] {
        forCurrentStudent([](model::Tdm& dm) { return competences::CreareAdevCcl3(dm, scoala_noastra); });
    });
    // The "Supliment" tab of the four competence forms: each side previewed
    // or printed after the printer dialog.
    for (const competences::SupplementCommand& c : competences::supplementCommands()) m.setCommand(c.name, c.run);
    // The attestations of the qualification families, from their forms'
    // "Adev. 1" and "Adev. 2".
    using AttestationFill = printing::FillResult (*)(model::Tdm&, const QString&);
    const std::pair<const char*, AttestationFill> qualificationAttestations[] = {
        {"CreareAdevCal3_1", &qualification::CreareAdevCal3_1},
        {"CreareAdevCal3_2", &qualification::CreareAdevCal3_2},
        {"CreareAdevCal4_1", &qualification::CreareAdevCal4_1},
        {"CreareAdevCal4_2", &qualification::CreareAdevCal4_2},
    };
    for (const auto& [name, fill] : qualificationAttestations)
        m.setCommand(QString::fromLatin1(name),
                     [fill = fill] { forCurrentStudent([fill](model::Tdm& dm) { return fill(dm, scoala_noastra); }); });
    // The enrolment papers of the admission form: previewed in the form, or
    // printed at once.
    m.setCommand(QStringLiteral("CreareAnexaFisa"), [] { admission::previewFormAnnex(); });
    m.setCommand(QStringLiteral("TiparireAnexaFisa"), [] { admission::printFormAnnex(); });
    m.setCommand(QStringLiteral("CreareFisaInscriere"), [] { admission::previewEnrolmentForm(); });
    m.setCommand(QStringLiteral("TiparireFisaInscriere"), [] { admission::printEnrolmentForm(); });
    m.setFormFactory(QStringLiteral("Tlic"),
                     [&m]() -> ui::Form* { return new highschool::Tlic(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Ttu"),
                     [&m]() -> ui::Form* { return new admission::Ttu(*model::dm, hostOf(m)); });
    // "Vizualizare" of the admission form's tab "Fişă de aptitudini".
    m.setCommand(QStringLiteral("ActFisaApt_FR"), [] {
        if (admission::Ttu* f = admission::openTuForm())
            admission::previewAptitudeRecord(*f, *model::dm, scoala_noastra);
    });
    // One form for the standard and the French bilingual baccalaureate: the
    // document code set by the button tells which.
    m.setFormFactory(QStringLiteral("Tbac"), [&m]() -> ui::Form* {
        auto* f = new baccalaureate::Tbac(*model::dm, cod_document, hostOf(m));
        if (f->openFailed()) {
            delete f;
            return nullptr;
        }
        return f;
    });
    m.setFormFactory(QStringLiteral("Tbac1"),
                     [&m]() -> ui::Form* { return new baccalaureate::Tbac1(*model::dm, hostOf(m)); });
    // One form for the attestation and the second attestation: the document
    // code set by the button or the menu item tells which.
    m.setFormFactory(QStringLiteral("Tform1"), [&m]() -> ui::Form* {
        auto* f = new attestations::Tform1(*model::dm, cod_document, hostOf(m));
        if (f->openFailed()) {
            delete f;
            return nullptr;
        }
        return f;
    });
    m.setFormFactory(QStringLiteral("Tacl"),
                     [&m]() -> ui::Form* { return new attestations::Tacl(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Talsp"),
                     [&m]() -> ui::Form* { return new attestations::Talsp(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tl10"), [&m]() -> ui::Form* { return new highschool::Tl10(*model::dm, hostOf(m)); });
    // The four competence certificates, one design told apart by its member.
    m.setFormFactory(QStringLiteral("Tccl1"), [&m]() -> ui::Form* { return new competences::Tccl1(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tccl2"), [&m]() -> ui::Form* { return new competences::Tccl2(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tccl3"), [&m]() -> ui::Form* { return new competences::Tccl3(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tccd"), [&m]() -> ui::Form* { return new competences::Tccd(*model::dm, hostOf(m)); });
    // The certificate's prints stay usable during an edit, so that the
    // offsets can be tuned against a preview; only the menus follow it.
    m.setFormFactory(QStringLiteral("Tcal3"),
                     [&m]() -> ui::Form* { return new qualification::Tcal3(*model::dm, hostOf(m, false)); });
    m.setFormFactory(QStringLiteral("Tcal4"),
                     [&m]() -> ui::Form* { return new qualification::Tcal4(*model::dm, hostOf(m, false)); });
    // The level-5 certificates ("CAL5" and its two menu items): printing
    // waits while a row is edited.
    m.setFormFactory(QStringLiteral("Tspl"), [&m]() -> ui::Form* { return new level5::Tspl(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tcppp"), [&m]() -> ui::Form* { return new teachers::Tcppp(*model::dm, hostOf(m)); });
    // While a row is edited the certificate's prints wait, so that the front
    // never prints from values not saved.
    m.setFormFactory(QStringLiteral("Tdef"), [&m]() -> ui::Form* { return new teachers::Tdef(*model::dm, hostOf(m)); });
    // The training house's two forms, on one design.
    m.setFormFactory(QStringLiteral("Tccp_ccd"),
                     [&m]() -> ui::Form* { return new teachers::Tccp_ccd(*model::dm, hostOf(m)); });
    m.setFormFactory(QStringLiteral("Tafc_ccd"),
                     [&m]() -> ui::Form* { return new teachers::Tafc_ccd(*model::dm, hostOf(m)); });
}

}  // namespace vel::shell
