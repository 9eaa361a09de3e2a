/*
 * Describes the lower-cycle certificate's entry form as data and leaves its running to EntryForm.
 * l10Spec() fills one EntryFormSpec with tables, edit and post orders, tabs, fields and buttons;
 * the Tl10 constructor passes it to the base class, and clicks come back through the handlers
 * stored in the spec. Two of those handlers cast the form to Tl10 to preview an attestation. The
 * form last constructed is kept in gForm, through which openL10Form() gives other code access to
 * it.
 */
#include "documents/highschool/F_l10.h"

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "datamodel/globals.h"
#include "documents/highschool/R_adevl10.h"
#include "documents/highschool/R_l10f.h"
#include "platform/ui/dbcontrols.h"

namespace vel::highschool {

using forms::ButtonSpec;
using forms::copy;
using forms::edit;
using forms::of;
using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using forms::kWholeClass;
using forms::kSchoolHint;

namespace {

// Does not own the form. As a QPointer it also turns null by itself once the QObject is gone.
QPointer<Tl10> gForm;

// The inner call must stay qualified with forms::, since the plain name would find this function
// instead of the shared builder.
TabSpec fontsTab()
{
    // Each row gives a source for each of its two fields, because a pair may be split between
    // tables: "Judeţ" keeps "l10 jud s" in diverse but "l10 jud d" in diversebis. Field names mix
    // spaces and underscores ("l10 loc s", "l10_sc_elib_s") and are passed on exactly as written.
    const forms::SourceRef d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    return forms::fontsTab({
        {"Nume elev", d, "l10 nume s", 14, d, "l10 nume d", 16, 12, 14, "UpDown8", "UpDown7"},
        {"Şcoala absolvită", d, "l10 sc abs s", 12, d, "l10 sc abs d", 12, 10, 12, "UpDown30", "UpDown35"},
        {"Localitate", b, "l10 loc s", 12, b, "l10 loc d", 12, 10, 12, "UpDown11", "UpDown12"},
        {"Judeţ", d, "l10 jud s", 12, b, "l10 jud d", 12, 10, 12, "UpDown3", "UpDown13"},
        {"Şcoala elib.", b, "l10_sc_elib_s", 12, b, "l10_sc_elib_d", 12, 10, 12, "UpDown9", "UpDown10"},
        {"Filieră", d, "l10 fil s", 12, d, "l10 fil d", 12, 10, 12, "UpDown31", "UpDown36"},
        {"Profil", d, "l10 pr s", 12, d, "l10 pr d", 12, 10, 12, "UpDown32", "UpDown37"},
        {"Specializare", d, "l10 sp s", 12, d, "l10 sp d", 12, 10, 12, "UpDown33", "UpDown38"},
        {"Director", d, "l10 dir s", 12, d, "l10 dir d", 12, 10, 12, "UpDown4", "UpDown6"},
        {"Secretar", b, "l10 secr s", 12, b, "l10 secr d", 12, 10, 12, "UpDown14", "UpDown15"},
    });
}

}  // namespace

// Builds a fresh spec by value at each call and needs no data module: tables and sources are named
// as members of Tdm, and the module itself is given only to the constructor.
forms::EntryFormSpec l10Spec()
{
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse,
                           b = &Tdm::ds_diversebis;
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("l10");
    s.objectName = QStringLiteral("l10");
    s.caption = QStringLiteral("Certificat de absolvire a ciclului inferior al liceului");
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")},   {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_clase, QStringLiteral("clase")},
                {&Tdm::t_l10, QStringLiteral("l10")},       {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // Both lists hold the same four tables, so a table added to one belongs in the other too. Only
    // the end differs: the student row enters edit before the certificate row but is posted after
    // it.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_l10};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_l10, &Tdm::t_elevi};

    // --- "Diplomă"
    const QString place = QStringLiteral("Adaugă localitate/judeţ"), blank = QStringLiteral("Date diplomă");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // The ">" buttons come in three kinds here: a plain copy of the value, OwnUnic for the
    // registration number, and Continuation for the certificate number, which counts on from this
    // student to the following ones. "an abs" belongs to the student table, so its copy changes
    // student rows and not certificates. The fields kept in diverse and diversebis have no copy
    // button.
    diploma.fields = {
        of(FieldKind::Check, edit("DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate", d, "boldf l10")),
        of(FieldKind::SchoolList,
           edit("scoala_absolvita", "Şcoala absolvită", doc, "sc abs", copy("Button7", kSchoolHint))),
        of(FieldKind::SchoolList,
           edit("scoala_elib", "Şcoala care eliberează certificatul", doc, "sc_elib", copy("Button11", kSchoolHint))),
        of(FieldKind::Check, edit("loca", "Localitate", b, "loca", {}, place)),
        of(FieldKind::Check, edit("DBCheckBox5", "Virgulă", b, "virgula_loca", {}, place)),
        of(FieldKind::Check, edit("DBCheckBox4", "Judeţ", b, "jud", {}, place)),
        of(FieldKind::Check, edit("DBCheckBox8", "Virgulă", b, "virgula_jud", {}, place)),
        edit("DBEdit1", "Număr înregistrare", doc, "nr inreg",
             copy("Button9", QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare"),
                  CopyFrom::OwnUnic)),
        edit("DBEdit2", "Anul absolvirii", elevi, "an abs",
             copy("Button3", QStringLiteral("Anul acestui elev pentru intreaga clasa"))),
        edit("DBEdit3", "Serie", doc, "serie diploma",
             copy("Button8", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit4", "Număr", doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
    };
    diploma.fields << forms::issueDateFields("Button6", QStringLiteral("Data acestui elev pentru intreaga clasa"), true);

    // --- "Adev. 2": open outside an edit, but typing still waits for Edit.
    TabSpec adev2{.caption = QStringLiteral("Adev. 2"), .lockedAtOpen = false};
    // The order matters, as two entries are completed by index below. "an abs" here is the
    // certificate row's own column, distinct from the student's "an abs" edited on the first tab.
    adev2.fields = {
        edit("invatamant", "A absolvit învăţământul", doc, "invatamant", copy("Button19", kWholeClass)),
        edit("data", "Data încheierii cursurilor", doc, "data incheiere", copy("Button20", kWholeClass)),
        edit("an_absolvire", "Anul absolvirii", doc, "an abs", copy("Button21", kWholeClass)),
        edit("DBEdit41", "Data absolvirii", doc, "data absolvire", copy("Button22", kWholeClass)),
        of(FieldKind::Memo,
           edit("servi", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi2", copy("Button23", kWholeClass))),
        of(FieldKind::Check, edit("DBCheckBox15", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2",
                                  doc, "opt_adev_l102")),
        edit("DBEdit54", "Nr. înreg.", doc, "nr adev2", copy("Button25", kWholeClass, CopyFrom::OwnUnic)),
        edit("DBEdit55", "Data elib.", doc, "data adev2", copy("Button26", kWholeClass)),
        edit("DBEdit64", "Examen", doc, "examen", copy("Button39", kWholeClass)),
        edit("DBEdit66", "La cererea", doc, "cererea", copy("Button40", kWholeClass)),
        of(FieldKind::Radio, edit("DBRadioGroup2", "", d, "secr")),
    };
    // Index 5 is DBCheckBox15, counting from 0 at "invatamant". A field inserted above it would
    // send this hint, and the radio items below, to the wrong control.
    adev2.fields[5].hint =
        QStringLiteral("S-a eliberat prezenta fiindu-i necesara pentru recunoasterea probelor promovate.");
    // Items and values pair up by position: "Secretar-şef" goes with "True" and "Secretar" with
    // "False" in "secr". Keep both lists the same length and in the same order.
    adev2.fields[10].items = {QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")};
    adev2.fields[10].values = {QStringLiteral("True"), QStringLiteral("False")};

    // --- "Poziţie text"
    const TabSpec position = forms::positionTab(d, "l10 f top", "l10 f left", "l10 f cotor", "UpDown5");

    // --- "Borderou": the data of the family's delivery lists.
    QStringList listNames = forms::deliveryListNames();
    // Replaces the twelfth and thirteenth of the shared default names, so the default list must
    // hold at least 13 entries and keep its order.
    listNames[11] = QStringLiteral("DBEdit42");
    listNames[12] = QStringLiteral("DBRadioGroup1");
    const TabSpec list = forms::deliveryListTab(QStringLiteral("l10"), d, b, listNames);

    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};

    // The tabs are copied into the spec here, so later changes to the local variables would not
    // reach the form.
    s.tabs = {diploma, adev2, position, fontsTab(), list, printing};

    // "cif_da_nu" is a diverse column that the lic form declares as well, so both forms edit the
    // same setting.
    s.headerFields = {of(FieldKind::Check,
                         edit("DBCheckBox18", "Tipăreşte CIF în loc de SIRUES pe Adev. 2", d, "cif_da_nu"))};
    // The handlers receive a plain EntryForm, and the static_cast is unchecked: this spec may only
    // be given to a Tl10.
    s.buttons = {
        {QStringLiteral("Button18"), QStringLiteral("Adev. 2"), QStringLiteral("Adeverinţa de absolvire a studiilor"),
         [](EntryForm& f) { static_cast<Tl10&>(f).Button18Click(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button5"), QStringLiteral("Adeverinţă"), {},
         [](EntryForm& f) { static_cast<Tl10&>(f).Button5Click(); }},
        {QStringLiteral("Button12"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };

    s.frontFromForm = true;
    // Works on the spec in place, hence the call after everything else has been filled in.
    forms::setStudentDocumentExport(s);
    return s;
}

Tl10::Tl10(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, l10Spec(), std::move(host), parent)
{
    // A second form takes over the pointer from the first.
    gForm = this;
}

Tl10::~Tl10()
{
    // Clears the pointer only if it still means this form: if A opens, then B, destroying A must
    // leave B registered. Clearing it here also matters because QPointer would let go only in the
    // QObject destructor, after the Tl10 part is gone.
    if (gForm == this) gForm = nullptr;
}

// A released form counts as closed even while its object still exists. The null test has to come
// first, and the caller does not own the result.
Tl10* openL10Form() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

void Tl10::DBCheckBox2MouseUp() { followCheck(QStringLiteral("DBCheckBox2")); }

// The school comes from the global scoala_noastra, not from the school lists on the first tab.
void Tl10::Button5Click()
{
    previewLayout(documents::highschool::CreareAdevL10(dm(), scoala_noastra), QStringLiteral("Adeverinţă"),
                  QStringLiteral("Adeverinta.pdf"));
}

// Same path as Button5Click, with a file name of its own so that the two attestations are not
// confused.
void Tl10::Button18Click()
{
    previewLayout(documents::highschool::CreareAdevL10_2(dm(), scoala_noastra),
                  QStringLiteral("Adeverinţa de absolvire a studiilor"), QStringLiteral("Adeverinta2.pdf"));
}

}  // namespace vel::highschool
