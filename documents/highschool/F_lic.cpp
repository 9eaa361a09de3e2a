/*
 * Describes the high school completion certificate's entry form as data and starts the preview of
 * its template print. licSpec() fills the spec that the Tlic constructor hands to EntryForm, which
 * runs the form from it. The print options travel through the data: radio groups on a hidden tab
 * are bound to diversebis columns, and Button14Click() reads those columns back, adds the issuing
 * schools listed in the form and calls licTemplatePreview(). gForm keeps the form last constructed
 * for openLicForm().
 */
#include "documents/highschool/F_lic.h"

#include <QComboBox>

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "documents/highschool/R_licf.h"
#include "documents/highschool/lic_template.h"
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

// These strings are built during static initialisation and read by licSpec(), which therefore must
// not be called from another file's static initialiser.
const QString kYearHint = QStringLiteral("Anul acestui elev pentru intreaga clasa");
const QString kAdev2 = QStringLiteral("Adeverinţa de absolvire a studiilor");

// Private to this file by the unnamed namespace, so it is independent of the pointer of the same
// name kept for the l10 form.
QPointer<Tlic> gForm;

TabSpec fontsTab()
{
    // The source is chosen field by field: "Localitate" has "lic loc s" in diversebis and "lic loc
    // d" in diverse, while "Judeţ" is the other way round. The rows name no up-down controls, so
    // those trailing members keep their defaults.
    const forms::SourceRef d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    return forms::fontsTab({
        {"Nume elev", d, "l nume s", 14, d, "lic_nume_d", 16, 12, 14},
        {"Şcoala absolvită", d, "l sc abs s", 12, d, "l sc abs d", 12, 10, 12},
        {"Localitate", b, "lic loc s", 12, d, "lic loc d", 16, 10, 12},
        {"Judeţ", d, "lic jud s", 12, b, "lic jud d", 16, 10, 12},
        {"Şcoala elib.", b, "lic_sc_elib_s", 12, b, "lic_sc_elib_d", 12, 10, 12},
        {"Filieră", d, "l fil s", 12, d, "l fil d", 12, 10, 12},
        {"Profil", d, "l pr s", 12, d, "l pr d", 12, 10, 12},
        {"Specializare", d, "l sp s", 12, d, "l sp d", 12, 10, 12},
        {"Director", b, "lic_dir_s", 14, b, "lic_dir_d", 14, 10, 12},
    });
}

}  // namespace

// Built anew for each form. Control names given here are used again as lookup keys by the Tlic
// methods, so renaming "scoala_elib" or "scoala_absolvita" means changing those methods too.
forms::EntryFormSpec licSpec()
{
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, bac = &Tdm::ds_bac,
                           d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("lic");
    s.objectName = QStringLiteral("lic");
    s.caption = QStringLiteral("Certificat de absolvire a liceului");
    // t_bac is listed because the "Adev. 2" tab keeps much of its data in the baccalaureate row.
    // The two settings tables appear only in the edit and post orders.
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")},  {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_clase, QStringLiteral("clase")},
                {&Tdm::t_lic, QStringLiteral("lic")},       {&Tdm::t_comisii, QStringLiteral("comisii")},
                {&Tdm::t_bac, QStringLiteral("bac")}};
    // The same five tables stand in both orders. The student row is edited before the bac and
    // certificate rows and posted after them; a new editable table needs a place in each list.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_bac, &Tdm::t_lic};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_bac, &Tdm::t_lic, &Tdm::t_elevi};

    // --- "Diplomă"
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // Most ">" buttons copy the value as it stands, but the registration number uses OwnUnic and
    // the certificate number uses Continuation, which numbers the following students onward from
    // this one.
    diploma.fields = {
        of(FieldKind::Check, edit("DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate", d, "boldf lic")),
        of(FieldKind::SchoolList,
           edit("scoala_absolvita", "Şcoala absolvită", doc, "sc abs", copy("Button7", kSchoolHint))),
        of(FieldKind::SchoolList,
           edit("scoala_elib", "Şcoala care eliberează diploma", doc, "sc_elib", copy("Button11", kSchoolHint))),
        of(FieldKind::Check, edit("loca", "Localitate", b, "loca", {}, QStringLiteral("Adaugă localitate/judeţ"))),
        of(FieldKind::Check,
           edit("DBCheckBox5", "Virgulă", b, "virgula_loca", {}, QStringLiteral("Adaugă localitate/judeţ"))),
        of(FieldKind::Check, edit("DBCheckBox4", "Judeţ", b, "jud", {}, QStringLiteral("Adaugă localitate/judeţ"))),
        of(FieldKind::Check,
           edit("DBCheckBox8", "Virgulă", b, "virgula_jud", {}, QStringLiteral("Adaugă localitate/judeţ"))),
        edit("DBEdit1", "Număr înregistrare", doc, "nr inreg",
             copy("Button9", QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare"),
                  CopyFrom::OwnUnic)),
        edit("DBEdit2", "Anul absolvirii", elevi, "an abs", copy("Button3", kYearHint)),
        edit("DBEdit3", "Serie", doc, "serie diploma",
             copy("Button8", QStringLiteral("Seria acestui elev pentru intreaga clasa")), QStringLiteral("Date diplomă")),
        edit("DBEdit4", "Număr", doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             QStringLiteral("Date diplomă")),
    };
    // Appended after the literal list, so the issue-date fields follow the number on the tab.
    diploma.fields << forms::issueDateFields("Button5", kYearHint, true);

    // --- "Poziţie text"
    const TabSpec position = forms::positionTab(d, "lic f top", "lic f left", "lf cotor");

    // --- "Adev. 2": open outside an edit, but typing still waits for Edit.
    TabSpec adev2{.caption = QStringLiteral("Adev. 2"), .lockedAtOpen = false};
    // One tab over three tables: bac, elevi and diverse. DBEdit22 is bound to the same student
    // column, "an abs", as DBEdit2 on the first tab, so copying from either changes the same data.
    // DBCheckBox19 is a setting in diverse, whereas the l10 form keeps its counterpart in the
    // certificate row.
    adev2.fields = {
        edit("DBEdit20", "A absolvit învăţământul", bac, "invatamant", copy("Button19", kWholeClass)),
        edit("DBEdit21", "Data încheierii cursurilor", bac, "data incheiere", copy("Button20", kWholeClass)),
        edit("DBEdit22", "Anul absolvirii", elevi, "an abs", copy("Button21", kWholeClass)),
        edit("DBEdit23", "Data absolvirii", elevi, "data absolvire", copy("Button22", kWholeClass)),
        of(FieldKind::Memo, edit("DBMemo1", "S-a eliberat prezenta pentru a-i servi la ", bac, "servi",
                                 copy("Button23", kWholeClass))),
        of(FieldKind::Check, edit("DBCheckBox19", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2",
                                  d, "opt_adev_bac2")),
        edit("DBEdit24", "Nr. înreg.", bac, "nr adev2", copy("Button25", kWholeClass, CopyFrom::OwnUnic)),
        edit("DBEdit25", "Data elib.", bac, "data adev2", copy("Button26", kWholeClass)),
        edit("DBEdit26", "Examen", elevi, "examen", copy("Button39", kWholeClass)),
        edit("DBEdit27", "La cererea", elevi, "cererea", copy("Button40", kWholeClass)),
        of(FieldKind::Radio, edit("DBRadioGroup1", "", d, "secr")),
    };
    // Position 5 is DBCheckBox19 and position 10 is the radio group, counting from 0; inserting or
    // moving a field above them means correcting these indexes.
    adev2.fields[5].hint =
        QStringLiteral("S-a eliberat prezenta fiindu-i necesara pentru recunoasterea probelor promovate.");
    adev2.fields[10].items = {QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")};
    // Matched with the items by position, so "Secretar" stands for "False" in the "secr" column,
    // which the l10 form edits too.
    adev2.fields[10].values = {QStringLiteral("True"), QStringLiteral("False")};

    // --- "Borderou"
    const TabSpec list = forms::deliveryListTab(QStringLiteral("lic"), d, b);

    // --- "Listare": the options of the template print of the front.
    TabSpec printing{.caption = QStringLiteral("Listare"), .hidden = true};
    // Both columns carry the l10 prefix although this form uses them. Button14Click() reads them
    // by the same names, so the two places must change together.
    printing.fields = {
        of(FieldKind::Radio, edit("cine", "Opţiuni", b, "l10_cine", {}, QStringLiteral("Opţiuni"))),
        of(FieldKind::Radio, edit("cum", "", b, "l10_cum", {}, QStringLiteral("Opţiuni"))),
    };
    // The value at the same position is what the column holds: "Toată clasa" is second, so
    // l10_cine becomes "2", and that string reaches the template preview as o.cine.
    printing.fields[0].items = {QStringLiteral("Elevul curent"), QStringLiteral("Toată clasa")};
    printing.fields[0].values = {QStringLiteral("1"), QStringLiteral("2")};
    printing.fields[1].items = {QStringLiteral("Varianta implicită"), QStringLiteral("Varianta particularizată")};
    printing.fields[1].values = {QStringLiteral("1"), QStringLiteral("2")};
    printing.buttons = {{QStringLiteral("Button14"), QStringLiteral("OK"), {},
                         [](EntryForm& f) { static_cast<Tlic&>(f).Button14Click(); }, QStringLiteral("Opţiuni")}};

    s.tabs = {diploma, position, fontsTab(), adev2, list, printing};

    s.headerFields = {of(FieldKind::Check,
                         edit("DBCheckBox18", "Tipăreşte CIF în loc de SIRUES pe Adev. 2", d, "cif_da_nu"))};
    // "Adev. 2" is started here by command name, not by a method of the form as in Tl10, so no
    // cast is involved.
    s.buttons = {
        forms::commandButton("Button18", "Adev. 2", "CreareAdevBac2", {}, kAdev2),
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button12"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };

    // Refers to Button18 by its position, so it has to remain the first button.
    s.buttons[0].hint = kAdev2;
    s.frontFromForm = true;
    forms::setStudentDocumentExport(s);
    return s;
}

Tlic::Tlic(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, licSpec(), std::move(host), parent)
{
    // Set once the base class is fully constructed; opening another form replaces the value.
    gForm = this;
}

Tlic::~Tlic()
{
    // An older form being destroyed must not wipe out the entry of a newer one, hence the
    // comparison.
    if (gForm == this) gForm = nullptr;
}

// Gives nullptr both when no form exists and when the form is released but not yet destroyed, so
// callers must test the result at each use.
Tlic* openLicForm() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

// Finds the list by its control name and gives its text for the school graduated from, without
// going to the certificate table.
QString Tlic::schoolGraduated() const { return shownText(QStringLiteral("scoala_absolvita")); }

// Collects the options into a local object, first from the data and then from the form, and passes
// them on with this form as the last argument.
void Tlic::Button14Click()
{
    LicTemplateOptions o;
    data::DataSet& bis = dm().t_diversebis;
    // With diversebis closed or empty there is no row to read, so cine and cum keep the defaults
    // of LicTemplateOptions.
    if (bis.active() && !bis.isEmpty()) {
        o.cine = bis.fieldByName(QStringLiteral("l10_cine")).asString();
        o.cum = bis.fieldByName(QStringLiteral("l10_cum")).asString();
    }
    // Takes every entry of the list in its order, not just the selected one. If no combo box of
    // that name is found, issuingSchools gets nothing and the preview is still called.
    if (auto* c = control<QComboBox>(QStringLiteral("scoala_elib")))
        for (int i = 0; i < c->count(); ++i) o.issuingSchools << c->itemText(i);
    licTemplatePreview(dm(), o, this);
}

// The box is passed by name; the date lists that follow it are handled in the base class.
void Tlic::DBCheckBox2MouseUp() { followCheck(QStringLiteral("DBCheckBox2")); }

}  // namespace vel::highschool
