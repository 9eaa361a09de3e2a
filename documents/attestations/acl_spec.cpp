// The declaration of the language-competence attestation form: the
// professional-competence attestation's tabs with this attestation's one
// test, its settings fields and its delivery-list data.
#include "datamodel/M_dm.h"
#include "documents/attestations/F_acl.h"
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

// The cast is unchecked, so the callbacks declared in this spec must only ever run on a Tacl form;
// with another form type the call would be undefined behaviour.
Tacl& aclOf(EntryForm& f) { return static_cast<Tacl&>(f); }

// One test: its name and its mark, which is the average; the qualification
// is the class's second trade's.
TabSpec examTab()
{
    const forms::SourceRef doc = forms::kDocument;
    const QString tests = QStringLiteral("Probele de examen");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    // The mark is the only input of the average: its change callback calls MediaForm1, while
    // "media" is bound read-only. Name and mark share one group text, which puts them under the
    // same heading.
    exam.fields = {
        of(FieldKind::TypedList, edit("DBComboBox3", "Proba", doc, "nume proba1", {}, tests)),
        markEdit("Edit1", "Nota", "nota proba1", tests, [](EntryForm& e) { aclOf(e).MediaForm1(); }),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit8", "Media examen", doc, "media")),
        of(FieldKind::Memo, edit("DBMemo1", "Dobândind...", &Tdm::ds_meserii1, "nume meserie")),
    };
    exam.buttons = {{QStringLiteral("Button12"), QStringLiteral(">"), {}, {}}};
    return exam;
}

// On the front the stub's fields end in "s" and the body's in "d"; on the back it is the other way
// round, because the turned sheet has the body on the left. "acl probe s" is thus the body's
// setting and "acl probe d" the stub's. Some field names use spaces and others underscores, and
// each must stay exactly as spelled.
TabSpec aclFontsTab()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const char *cf = "Cotor fata", *df = "Diploma fata", *dv = "Diploma verso", *cv = "Cotor verso";
    const FontSetting rows[] = {
        {"UpDown1", cf, "Numele elevului", b, "acl f nume s", 12, 10},
        {"UpDown50", cf, "Scoala absolvita", b, "acl sc abs s", 12, 9},
        {"UpDown51", cf, "Filiera", b, "acl fil s", 12, 9},
        {"UpDown52", cf, "Profil", b, "acl pr s", 12, 9},
        {"UpDown53", cf, "Specializare", b, "acl sp s", 12, 9},
        {"UpDown54", cf, "Scoala examen", b, "acl sc ex s", 12, 9},
        {"UpDown14", cf, "Dobandind", b, "acl cal s", 12, 8},
        {"UpDown3", cf, "Scoala elib.", b, "acl_sc_elib_s", 12, 10},
        {"UpDown2", df, "Numele elevului", b, "acl f nume d", 14, 12},
        {"UpDown55", df, "Scoala absolvita", b, "acl sc abs d", 12, 12},
        {"UpDown56", df, "Filiera", b, "acl fil d", 12, 12},
        {"UpDown57", df, "Profil", b, "acl pr d", 12, 12},
        {"UpDown58", df, "Specializare", b, "acl sp d", 12, 12},
        {"UpDown59", df, "Scoala examen", b, "acl sc ex d", 12, 12},
        {"UpDown15", df, "Dobandind", b, "acl cal d", 12, 12},
        {"UpDown16", df, "Localitate jos", b, "acl loc d", 12, 12},
        {"UpDown4", df, "Scoala elib.", b, "acl_sc_elib_d", 12, 12},
        {"UpDown9", dv, "Probe de examen", b, "acl probe s", 12, 12},
        {"UpDown5", dv, "Preşedinte", b, "acl_pres_s", 12, 12},
        {"UpDown10", cv, "Probe de examen", b, "acl probe d", 12, 8},
        {"UpDown6", cv, "Preşedinte", b, "acl_pres_d", 12, 10},
    };
    return fontsTab(rows);
}

}  // namespace

forms::EntryFormSpec aclSpec()
{
    // The code "acl" is also the stem of the settings field names, such as "boldf acl" or "acl f
    // top", so changing it points the form at other fields. With lines on and everyLine off, the
    // diploma tab offers a box for the stub's lowest line ("ap l1") and one for the body's ("ap
    // l2").
    return ownSettingsAttestationSpec(
        {.code = "acl", .caption = "Atestat de competente lingvistice", .table = &Tdm::t_acl, .exam = examTab(),
         .fonts = aclFontsTab(),
         .boldFrontCaption = "Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe faţa diplomei",
         .boldBackCaption = "Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe verso-ul diplomei",
         .everyLine = false, .lines = true, .import = [](EntryForm& f) { aclOf(f).Button5Click(); }});
}

}  // namespace vel::attestations
