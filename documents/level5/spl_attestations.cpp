// The two attestations of the level-5 form: the data of tabs "Adev. 1" and
// "Adev. 2" in the student's row of "form", each with its ">" (the number
// buttons give every student his own unique number), the size of the
// qualification line, and the two buttons beside the lists that fill an
// attestation for the current student and preview it.
#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/form_builders.h"
#include "documents/level5/R_adevspl.h"
#include "documents/level5/spl_parts.h"

namespace vel::level5 {

using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::of;

namespace {

const QString kWholeClass = QStringLiteral("Copiaza pentru intreaga clasa");
const QString kOwnUnic = QStringLiteral("Copiaza nr. unic pentru intreaga clasa");

FieldSpec copied(FieldKind kind, const char* name, const char* caption, const char* field, const char* button,
                 CopyFrom from = CopyFrom::Current)
{
    return of(kind, edit(name, caption, forms::kDocument, field,
                         copy(button, from == CopyFrom::OwnUnic ? kOwnUnic : kWholeClass, from)));
}

const char* kPurpose = "S-a eliberat prezenta pentru a-i servi la ";

// An attestation of the current student in the modal preview, from which it
// prints or is saved as PDF.
forms::ButtonSpec previewButton(const char* name, const char* caption, const char* hint,
                                printing::FillResult (*fill)(model::Tdm&, const QString&), const char* title,
                                const char* pdf)
{
    return {QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint),
            [fill, title = QString::fromUtf8(title), pdf = QString::fromLatin1(pdf)](EntryForm& f) {
                if (!f.dm().t_elevi.active() || f.dm().t_elevi.isEmpty()) return;
                f.previewLayout(fill(f.dm(), scoala_noastra), title, pdf, EntryForm::PreviewIn::Window);
            }};
}

}  // namespace

void declareAttestation1(forms::TabSpec& tab, forms::EntryFormSpec& form)
{
    FieldSpec secretary = forms::items(of(FieldKind::Radio, edit("DBRadioGroup_secr", "", &model::Tdm::ds_diverse, "secr")),
                                       {QString::fromUtf8("Secretar-şef"), QStringLiteral("Secretar")},
                                       {QStringLiteral("True"), QStringLiteral("False")});
    tab.fields = {
        copied(FieldKind::Edit, "DBEdit_invatamant", "A absolvit învăţământul", "invatamant", "Button19"),
        copied(FieldKind::Edit, "DBEdit_data_incheiere", "Data încheierii cursurilor", "data incheiere", "Button20"),
        copied(FieldKind::Edit, "DBEdit_an_abs", "Anul absolvirii", "an abs", "Button21"),
        copied(FieldKind::Edit, "DBEdit_data_absolvire", "Data absolvirii", "data absolvire", "Button22"),
        copied(FieldKind::Edit, "DBEdit_nr_adev1", "Nr. înreg.", "nr adev1", "Button25", CopyFrom::OwnUnic),
        copied(FieldKind::Edit, "DBEdit_data_adev1", "Data elib.", "data adev1", "Button26"),
        copied(FieldKind::Edit, "DBEdit_examen", "Examen", "examen", "Button39"),
        copied(FieldKind::Edit, "DBEdit_cererea", "La cererea", "cererea", "Button40"),
        copied(FieldKind::Memo, "DBMemo_servi", kPurpose, "servi", "Button23"),
        of(FieldKind::Check, edit("DBCheckBox_opt1", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 1",
                                  forms::kDocument, "opt adev spl1")),
        secretary,
    };
    tab.upDowns << forms::UpDownSpec{QStringLiteral("UpDown65"), QStringLiteral("Font calificare"),
                                     &model::Tdm::ds_diversebis, QStringLiteral("cal5_calif_adev1"), 4, 12, 1};
    form.buttons << previewButton("Button18", "Adev. 1", "Adeverinţa de absolvire a studiilor", &CreareAdevSpl2,
                                  "Adeverinţă de absolvire a studiilor", "Adeverinta_1.pdf");
}

void declareAttestation2(forms::TabSpec& tab, forms::EntryFormSpec& form)
{
    tab.fields = {
        copied(FieldKind::Edit, "DBEdit_nr_adev2", "Nr. înreg.", "nr adev2", "Button14", CopyFrom::OwnUnic),
        copied(FieldKind::Edit, "DBEdit_data_adev2", "Data elib.", "data adev2", "Button15"),
        copied(FieldKind::Memo, "DBMemo_servi1", kPurpose, "servi1", "Button16"),
        of(FieldKind::Check, edit("DBCheckBox_opt2", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2",
                                  forms::kDocument, "opt adev spl2")),
    };
    // The hint names this attestation, the level-5 exam.
    form.buttons << previewButton("Button29", "Adev. 2", "Adeverinţa de promovare a nivelului 5 de calificare profesională",
                                  &CreareAdevSpl3, "Adeverinţă de promovare a nivelului 5", "Adeverinta_2.pdf");
}

}  // namespace vel::level5
