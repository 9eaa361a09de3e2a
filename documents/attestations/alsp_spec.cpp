// The declaration of the primary-teaching attestation form: the
// professional-competence attestation's tabs with this attestation's two
// fixed tests, its settings fields and its delivery-list data.
#include "datamodel/M_dm.h"
#include "documents/attestations/F_alsp.h"
#include "documents/attestations/attestation_form.h"
#include "formbase/form_builders.h"

namespace vel::attestations {

using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::of;
using forms::TabSpec;
using model::Tdm;

namespace {

Talsp& alspOf(EntryForm& f) { return static_cast<Talsp&>(f); }

// The practical and the written test, each its fixed name and its mark; the
// average of the two; the qualification of the class's second trade.
TabSpec examTab()
{
    const forms::SourceRef doc = forms::kDocument;
    const QString tests = QStringLiteral("Probele de examen");
    auto average = [](EntryForm& e) { alspOf(e).MediaForm1(); };
    TabSpec exam{.caption = QStringLiteral("Examen")};
    exam.fields = {
        of(FieldKind::Plain, edit("Edit_proba0", "Proba", doc, "", {}, tests)),
        markEdit("Edit0", "Nota", "nota proba0", tests, average),
        of(FieldKind::Plain, edit("Edit_proba3", "Proba", doc, "", {}, tests)),
        markEdit("Edit3", "Nota", "nota proba3", tests, average),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit8", "Media examen", doc, "media")),
        of(FieldKind::Memo, edit("DBMemo1", "Dobandind...", &Tdm::ds_meserii1, "nume meserie")),
    };
    exam.buttons = {{QStringLiteral("Button67"), QStringLiteral("Recalculează mediile pentru clasa curentă"), {},
                     [](EntryForm& f) { alspOf(f).Button67Click(); }}};
    return exam;
}

TabSpec alspFontsTab()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const char *cf = "Cotor fata", *df = "Diploma fata", *dv = "Diploma verso", *cv = "Cotor verso";
    const FontSetting rows[] = {
        {"UpDown50", cf, "Scoala absolvita", b, "alsp sc abs s", 12, 9},
        {"UpDown51", cf, "Filiera", b, "alsp fil s", 12, 9},
        {"UpDown52", cf, "Profil", b, "alsp pr s", 12, 9},
        {"UpDown53", cf, "Specializare", b, "alsp sp s", 12, 9},
        {"UpDown54", cf, "Scoala examen", b, "alsp sc ex s", 12, 9},
        {"UpDown14", cf, "Dobandind", b, "alsp cal s", 12, 8},
        {"UpDown1", cf, "Scoala elib.", b, "alsp_sc_elib_s", 12, 10},
        {"UpDown55", df, "Scoala absolvita", b, "alsp sc abs d", 12, 12},
        {"UpDown56", df, "Filiera", b, "alsp fil d", 12, 12},
        {"UpDown57", df, "Profil", b, "alsp pr d", 12, 12},
        {"UpDown58", df, "Specializare", b, "alsp sp d", 12, 12},
        {"UpDown59", df, "Scoala examen", b, "alsp sc ex d", 12, 12},
        {"UpDown15", df, "Dobandind", b, "alsp cal d", 12, 12},
        {"UpDown16", df, "Localitate jos", b, "alsp loc d", 12, 12},
        {"UpDown2", df, "Scoala elib.", b, "alsp_sc_elib_d", 12, 12},
        {"UpDown9", dv, "Probe de examen", b, "alsp probe s", 12, 12},
        {"UpDown10", cv, "Probe de examen", b, "alsp probe d", 12, 8},
    };
    return fontsTab(rows);
}

}  // namespace

forms::EntryFormSpec alspSpec()
{
    // The front strikes the stub's two lowest lines ("ap l1", "ap l3") and
    // the body's lowest ("ap l2") as the boxes say.
    return ownSettingsAttestationSpec(
        {.code = "alsp", .caption = "Atestat de predare a unei limbi straine la invatamantul primar",
         .table = &Tdm::t_alsp, .exam = examTab(), .fonts = alspFontsTab(),
         .boldFrontCaption = "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe faţa diplomei",
         .boldBackCaption = "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe verso-ul diplomei",
         .everyLine = false, .lines = true, .secondStubLine = true,
         .import = [](EntryForm& f) { alspOf(f).Button5Click(); }});
}

}  // namespace vel::attestations
