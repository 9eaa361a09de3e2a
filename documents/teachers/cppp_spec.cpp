// The declaration of the psycho-pedagogical training certificate's form:
// its exam, blank, print-position, font and delivery-list tabs over the
// family's row and the document settings record, and its workbook import.
#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "formbase/form_builders.h"
#include "documents/teachers/F_cppp.h"
#include "documents/teachers/cppp_average.h"

namespace vel::teachers {

using attestations::FontSetting;
using attestations::markEdit;
using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::items;
using forms::of;
using forms::TabSpec;
using model::Tdm;

namespace {

// The cast is unchecked, so it holds only for a form that really is a Tcppp. The callbacks of this
// specification rely on that when they reach the form's own methods.
Tcppp& cpppOf(EntryForm& f) { return static_cast<Tcppp&>(f); }

// The four tests, named beside their marks, the average and the period.
TabSpec examTab()
{
    const QString tests = QStringLiteral("Probele de examen");
    // One callback serves all four mark edits, so whichever mark triggers it, the form works out
    // the average from the whole set. The average's own field is read-only, since its value
    // follows from the marks.
    auto average = [](EntryForm& f) { cpppOf(f).MediaCppp(); };
    TabSpec exam{.caption = QStringLiteral("Examen")};
    exam.fields = {
        markEdit("DBEdit1",
                 "Psihologia generală, elemente de psihologie a vârstelor şi psihologia învăţării - probă\nscrisă",
                 "nota proba1", tests, average),
        markEdit("DBEdit3", "Pedagogia şcolară - probă scrisă", "nota proba2", tests, average),
        markEdit("DBEdit15", "Metodica predării specialităţii - probă practică", "nota proba3", tests, average),
        markEdit("DBEdit17", "Practica pedagogică", "nota proba4", tests, average),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit8", "Media examen", forms::kDocument, "media", {}, tests)),
        edit("DBEdit18", "Perioada", forms::kDocument, "perioada",
             copy("Button8", QStringLiteral("Perioada acestui elev pentru intreaga clasa")), tests),
    };
    // The handler is attached by position: "Perioada" must remain the last field of the list, or
    // another field would get it. The handler's number does not match the control's: DBEdit17Exit
    // serves DBEdit18 here, while DBEdit17 is the fourth mark.
    exam.fields.last().changed = [](EntryForm& f) { cpppOf(f).DBEdit17Exit(); };
    return exam;
}

TabSpec diplomaTab()
{
    // The tab edits three records at once: the check boxes are bound to the settings in
    // ds_diversebis, the series, number, registration and issue date to the document row, and the
    // graduation year to ds_elevi. That is why the form's edit and post lists must include all
    // three tables.
    const forms::SourceRef doc = forms::kDocument, b = &Tdm::ds_diversebis;
    const FieldKind Chk = FieldKind::Check, L = FieldKind::List;
    const QString address = QStringLiteral("Adaugă localitate/judeţ la numele şcolii"),
                  blank = QStringLiteral("Date diplomă"), issued = QStringLiteral("Data eliberării");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // The copy buttons differ in what they spread over the class: by default the pupil's own
    // value, with Continuation a number that goes up for the following pupils, with OwnUnic each
    // pupil's unique number. The year list begins with a single space, so that a blank year can be
    // chosen.
    diploma.fields = {
        of(Chk, edit("DBCheckBox5", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe faţa diplomei", b,
                     "boldf cppp")),
        of(Chk, edit("DBCheckBox6", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe verso-ul diplomei", b,
                     "boldv cppp")),
        of(Chk, edit("DBCheckBox_loca", "Localitate", b, "loca", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_loca", "Virgulă", b, "virgula_loca", {}, address)),
        of(Chk, edit("DBCheckBox_jud", "Judeţ", b, "jud", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_jud", "Virgulă", b, "virgula_jud", {}, address)),
        edit("DBEdit12", "Serie ................", doc, "serie diploma",
             copy("Button13", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", "Număr ..............", doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        edit("DBEdit11", "Nr. înregistrare", doc, "nr inreg",
             copy("Button14", QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"),
                  CopyFrom::OwnUnic),
             blank),
        edit("DBEdit10", "Anul absolvirii", &Tdm::ds_elevi, "an abs",
             copy("Button6", QStringLiteral("Anul acestui elev pentru intreaga clasa")), blank),
        // The date's ">" copies the flag that prints it with it (the form
        // has no box for the flag).
        items(of(L, edit("DBComboBox1", "Zi", doc, "zi elib",
                         copy("Button7", QStringLiteral("Data acestui elev pentru intreaga clasa"), CopyFrom::Current,
                              {QStringLiteral("luna elib"), QStringLiteral("an elib"), QStringLiteral("data")}),
                         issued)),
              forms::dayNumbers()),
        items(of(L, edit("DBComboBox6", "Luna", doc, "luna elib", {}, issued)), forms::monthNames()),
        items(of(L, edit("DBComboBox11", "An", doc, "an elib", {}, issued)),
              QStringList{QStringLiteral(" ")} + forms::issueYears()),
    };
    return diploma;
}

TabSpec positionTab()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const QString left = QStringLiteral("TOT textul mai la STANGA");
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    // The control names pair up by position with the settings: UpDown60 moves the top, UpDown61
    // the left margin and UpDown64 the stub. The back uses 62, 63 and 65 in the same way, so none
    // of the six clashes with the controls of the fonts tab.
    t.upDowns = forms::positionSide(QStringLiteral("Certificat faţă"), b, "cppp f top", "cppp f left", "cppp f cotor",
                                    {QStringLiteral("UpDown60"), QStringLiteral("UpDown61"), QStringLiteral("UpDown64")},
                                    left);
    // The back is appended to the front's controls; a plain assignment here would drop the front.
    t.upDowns << forms::positionSide(QStringLiteral("Certificat verso"), b, "cppp v top", "cppp v left",
                                     "cppp v cotor",
                                     {QStringLiteral("UpDown62"), QStringLiteral("UpDown63"), QStringLiteral("UpDown65")},
                                     left);
    return t;
}

// The front's sizes only: the back prints at the sizes of its design.
TabSpec fontsTab()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const char *cf = "Cotor faţă", *df = "Diploma faţă";
    // Names ending in "_s" hold the stub's sizes and those ending in "_d" the certificate's, so
    // the same item is sized separately on the two parts. The last number of a row is the size it
    // starts from, for example 10 for the name on the stub and 12 on the certificate.
    const FontSetting rows[] = {
        {"UpDown1", cf, "Numele elevului", b, "cppp_nume_s", 12, 10},
        {"UpDown50", cf, "Şcoala absolvită", b, "cppp_sc_abs_s", 12, 10},
        {"UpDown51", cf, "Loc. naştere", b, "cppp_loc_s", 12, 10},
        {"UpDown52", cf, "Jud. naştere", b, "cppp_jud_s", 12, 10},
        // The stub's average starts at its design size: at 10 points "(şase 81%)"
        // is wider than its label and breaks inside its words.
        {"UpDown53", cf, "Media", b, "cppp_med_s", 12, 8},
        {"UpDown54", cf, "Perioada", b, "cppp_per_s", 12, 10},
        {"UpDown14", cf, "Director", b, "cppp_dir_s", 12, 10},
        {"UpDown3", cf, "Secretar", b, "cppp_secr_s", 12, 10},
        {"UpDown2", df, "Numele elevului", b, "cppp_nume_d", 14, 12},
        {"UpDown55", df, "Şcoala absolvită", b, "cppp_sc_abs_d", 12, 12},
        {"UpDown56", df, "Loc. naştere", b, "cppp_loc_d", 12, 12},
        {"UpDown57", df, "Jud. naştere", b, "cppp_jud_d", 12, 12},
        {"UpDown58", df, "Media", b, "cppp_med_d", 12, 12},
        {"UpDown59", df, "Perioada", b, "cppp_per_d", 12, 12},
        {"UpDown15", df, "Director", b, "cppp_dir_d", 12, 12},
        {"UpDown16", df, "Secretar", b, "cppp_secr_d", 12, 12},
    };
    return attestations::fontsTab(rows);
}

}  // namespace

forms::EntryFormSpec cpppSpec()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    forms::EntryFormSpec s;
    // The code has to stay the same as the one cpppImport looks up and the one under which the
    // print fills are registered.
    s.familyCode = QStringLiteral("cppp");
    s.objectName = QStringLiteral("cppp");
    s.caption = QStringLiteral("Certificat de pregătire psihopedagogică");
    // Each table is paired with its database name. The schools, the commissions and "elevi1" are
    // listed here but not in the edit and post orders below, so those orders do not cover changes
    // to them.
    s.tables = {{&Tdm::t_elevi, QStringLiteral("elevi")},     {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")},     {&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}, {&Tdm::t_cppp, QStringLiteral("cppp")}};
    // Both orders hold the same five tables, settings first and the document row last; only the
    // class and the pupil change places. A table added to one list belongs in the other too, so
    // that what is put into edit is also posted.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_clase, &Tdm::t_elevi, &Tdm::t_cppp};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_clase, &Tdm::t_cppp};
    s.toggleButton = QStringLiteral("Button2");
    s.closeQuestion = QStringLiteral("Aţi operat modificări în înregistrarea curentă.\n\nSalvaţi modificările?");
    s.tableMissingText = QStringLiteral("Nu se poate deschide tabela \"%1\".\nLuaţi legătura cu producătorul.");
    // The delivery list takes both its number and its settings from ds_diversebis, hence the same
    // source twice; the training house forms pass two different ones.
    s.tabs = {examTab(),
              diplomaTab(),
              positionTab(),
              fontsTab(),
              forms::deliveryListTab(forms::DeliveryListFields{QStringLiteral("cppp_nr"), QStringLiteral("cppp_data"),
                                                               QStringLiteral("cppp"), {}, {}},
                                     b, b),
              attestations::printingTab()};
    // The import button goes through the form's own method, reached by the cast above, and not
    // straight to cpppImport.
    s.buttons = attestations::formButtons(QStringLiteral("Importă notele de examen din Excel"),
                                          [](EntryForm& f) { cpppOf(f).Button5Click(); });
    return s;
}

forms::DocumentImport cpppImport()
{
    const model::DocumentFamily& f = *model::documentFamily(QStringLiteral("cppp"));
    // The 0 is the CNP's column, A. The family supplies the table and the membership mark.
    forms::DocumentImport spec{f.documentTable, f.membershipColumn, f.membershipCode, 0, {}};
    // The column index equals the test's number: index 1 (B) fills "nota proba1" and index 4 (E)
    // "nota proba4". Column F, the final average in the instructions, is not read; the average is
    // worked out from the marks instead.
    for (int k = 1; k <= 4; ++k)
        spec.columns << forms::ImportColumn{k, QStringLiteral("nota proba%1").arg(k), forms::ImportCell::Mark};
    // The average the certificate's back prints follows the imported marks.
    spec.beforePost = [](data::DataSet& row) { setRowAverage(row); };
    spec.overwriteQuestion = QStringLiteral(
        "Datele din tabela %1 vor fi copiate prin suprascriere în baza de date a programului Velmora.\n\nContinuaţi?");
    return spec;
}

QString cpppImportInstructions()
{
    // The letters are written by hand here, so a change to the column indexes in cpppImport has to
    // be repeated in this text.
    return QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeţi următoarele etape:\n\n"
        "1. Creaţi o tabelă Excel cu următoarele coloane:\n"
        "   - CNP (coloana A)\n"
        "   - NOTA PROBA 1 (coloana B)\n"
        "   - NOTA PROBA 2 (coloana C)\n"
        "   - NOTA PROBA 3 (coloana D)\n"
        "   - NOTA PROBA 4 (coloana E)\n"
        "   - MEDIA FINALA (coloana F)\n\n"
        "2. Completaţi tabelul cu datele de examen.\n\n"
        "Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă");
}

}  // namespace vel::teachers
