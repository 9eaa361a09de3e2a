/*
 * Runs a teacher's certificate form in which one mark is held twice, as a number in "nota_float"
 * and as figures with words in "nota". Typed text passes through typedNumber and nota1; the
 * diploma tab uses them to guard the field while DBEdit20Exit uses them to write both fields, and
 * the import's beforePost hook derives the words in the same way. defSpec puts the tabs, buttons,
 * tables and export together, and the Tdef constructor passes it to the base form, then connects
 * the mark's edit.
 */
#include "documents/teachers/F_def.h"

#include <QLineEdit>
#include <cmath>

#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "formbase/form_builders.h"
#include "formbase/form_helpers.h"
#include "documents/teachers/teacher_tabs.h"
#include "platform/data/dataset.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "printing/text_helpers.h"

namespace vel::teachers {

using attestations::FontSetting;
using forms::copy;
using forms::CopyButton;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::items;
using forms::of;
using forms::TabSpec;
using model::Tdm;

namespace {

QPointer<Tdef> gForm;

// The cast is unchecked: f must really be a Tdef, as it is when Tdef's constructor passes
// defSpec() to the base.
Tdef& defOf(EntryForm& f) { return static_cast<Tdef&>(f); }

const QString kMarkRefused = QStringLiteral("Nota introdusa nu este un numar real.");

// A mark as typed: a decimal comma or point; nothing for a text that is no
// number.
std::optional<double> typedNumber(const QString& text)
{
    QString t = text.trimmed();
    // An emptied edit counts as 0, which lies in nota1's range, so it is not refused as a text
    // that is no number.
    if (t.isEmpty()) return 0.0;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

TabSpec diplomaTab()
{
    const forms::SourceRef doc = forms::kDocument, b = &Tdm::ds_diversebis;
    const QString blank = QStringLiteral("Date diploma"), issued = QStringLiteral("Data eliberării");
    FieldSpec mark = edit("DBEdit20", "", doc, "nota_float");
    // Only a mark from 0 to 10 reaches the field; anything else leaves it as
    // it was, and is told when the edit is left ("nota" follows then).
    mark.markValue = [](const QString& text) -> std::optional<double> {
        // Typing "11" gives the number 11, nota1 gives nothing for it, and the value the row
        // already holds is returned in its place.
        const std::optional<double> v = typedNumber(text);
        if (v && Tdef::nota1(*v)) return v;
        // The function receives only the text, so it reaches the row through the global data
        // module and not through a form.
        data::DataSet& row = model::dm->t_def;
        return row.active() && !row.isEmpty() ? row.fieldByName(QStringLiteral("nota_float")).asFloat() : 0.0;
    };
    FieldSpec check = of(FieldKind::Check, edit("DBCheckBox2", "Data eliberării", doc, "data_elib", {}, issued));
    check.follows = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox2"), QStringLiteral("DBComboBox11")};
    // The issue date's ">" copies the day, month and year, and ticks the box
    // that prints them on every row.
    CopyButton date = copy("Button15", QStringLiteral("Data acestui elev pentru intreaga clasa"), CopyFrom::Current,
                           {QStringLiteral("luna elib"), QStringLiteral("an elib")});
    date.afterSet = [](EntryForm& f) { f.dm().t_def.fieldByName(QStringLiteral("data_elib")).setAsBoolean(true); };
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    diploma.fields = {
        of(FieldKind::Check, edit("DBCheckBox1", "Bifati daca doriti tiparirea cu caractere ingrosate", b,
                                  "boldf def")),
        edit("DBEdit7", "Funcţia didactică", doc, "functia",
             copy("Button21", QStringLiteral("Copiaza functia pentru intreaga clasa"))),
        edit("DBEdit8", "Specializarea", doc, "spec",
             copy("Button4", QStringLiteral("Copiaza specializarea pentru intreaga clasa"))),
        edit("DBEdit9", "Începand cu data", doc, "data_start",
             copy("Button5", QStringLiteral("Copiaza data de inceput pentru intreaga clasa"))),
        edit("DBEdit10", "Ordinul", doc, "ordin", copy("Button6", QStringLiteral("Copiaza ordinul pentru intreaga clasa"))),
        edit("DBEdit18", "Sesiunea", doc, "sesiune",
             copy("Button7", QStringLiteral("Copiaza sesiunea pentru intreaga clasa"))),
        edit("DBEdit19", "Nota", doc, "nota",
             copy("Button8", QStringLiteral("Copiaza nota pentru intreaga clasa"), CopyFrom::Current,
                  {QStringLiteral("nota_float")})),
        mark,
        of(FieldKind::Memo, edit("DBMemo1", "Disciplina", doc, "disciplina",
                                 copy("Button9", QStringLiteral("Copiaza disciplina pentru intreaga clasa"),
                                      CopyFrom::Current, {QStringLiteral("disciplina_cotor")}))),
        of(FieldKind::Memo, edit("DBMemo2", "Cotor", doc, "disciplina_cotor")),
        of(FieldKind::Label, edit("Memo3", "Cu ENTER \nseparati \nliniile!", doc, "")),
        edit("DBEdit12", "Serie", doc, "serie diploma",
             copy("Button10", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", "Număr", doc, "nr diploma",
             copy("Button11", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        edit("DBEdit11", "Nr. înregistrare", doc, "nr inreg",
             copy("Button12", QStringLiteral("Copiaza nr. inregistrare pentru intreaga clasa"), CopyFrom::OwnUnic)),
        edit("DBEdit6", "Data înregistrare", doc, "data",
             copy("Button13", QStringLiteral("Copiaza data inregistrare pentru intreaga clasa"))),
        check,
        items(of(FieldKind::List, edit("DBComboBox1", "Zi", doc, "zi elib", date, issued)), forms::dayNumbers()),
        items(of(FieldKind::List, edit("DBComboBox2", "Luna", doc, "luna elib", {}, issued)), forms::monthNames()),
        items(of(FieldKind::List, edit("DBComboBox11", "An", doc, "an elib", {}, issued)),
              QStringList{QStringLiteral(" ")} + forms::issueYears()),
    };
    return diploma;
}

// Ten sizes on the stub, eight on the body; the body's name and
// inspectorate may grow to 16 points.
TabSpec fontsTab()
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const char *cf = "Cotor fata", *df = "Diploma fata";
    // The setting names cannot be built from a prefix and an s or d ending: "def nota s" lacks the
    // "f", and "def f data" is the stub's start date while "def f data s" is the stub's birth
    // date. Keep them exactly as spelled, since they name fields of the settings record.
    const FontSetting rows[] = {
        {"UpDown4", cf, "Nume ISJ", b, "def f isj s", 14, 10},
        {"UpDown5", cf, "Nume profesor", b, "def f nume s", 14, 10},
        {"UpDown6", cf, "Localitate", b, "def f loc s", 14, 10},
        {"UpDown7", cf, "Judet", b, "def f jud s", 14, 10},
        {"UpDown8", cf, "Functia", b, "def f functia s", 14, 10},
        {"UpDown9", cf, "Specializarea", b, "def f spec s", 14, 10},
        {"UpDown10", cf, "Disciplina", b, "def f disc s", 14, 10},
        {"UpDown11", cf, "Nota", b, "def nota s", 14, 10},
        {"UpDown12", cf, "Incepand cu...", b, "def f data", 14, 10},
        {"UpDown13", cf, "Data nasterii", b, "def f data s", 14, 10},
        {"UpDown14", df, "Nume ISJ", b, "def f isj d", 16, 12},
        {"UpDown15", df, "Nume profesor", b, "def f nume d", 16, 14},
        {"UpDown16", df, "Localitate", b, "def f loc d", 14, 12},
        {"UpDown17", df, "Judet", b, "def f jud d", 14, 12},
        {"UpDown18", df, "Functia", b, "def f functia d", 14, 12},
        {"UpDown19", df, "Specializarea", b, "def f spec d", 14, 12},
        {"UpDown20", df, "Disciplina", b, "def f disc d", 14, 12},
        {"UpDown21", df, "Data nasterii", b, "def f data d", 14, 12},
    };
    return attestations::fontsTab(rows);
}

}  // namespace

// Builds the description from which the base form makes its tabs, buttons, lists and export. The
// order of the tabs is the order of this list, and the button handlers receive the base type,
// which is why the import goes through defOf.
forms::EntryFormSpec defSpec()
{
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("def");
    s.objectName = QStringLiteral("def");
    s.caption = QStringLiteral("Certificat de acordare a definitivarii in invatamant");
    // Groups of teachers: the lists say so.
    s.classTitle = QStringLiteral("Grupa");
    s.formTitle.clear();
    s.studentTitle = QStringLiteral("Nume profesor");
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_clase, QStringLiteral("clase")},
                {&Tdm::t_def, QStringLiteral("def")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // The post order is not the edit order reversed or repeated: t_elevi stands first for editing
    // but last for posting, after both settings records and the "def" row.
    s.editOrder = {&Tdm::t_elevi, &Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_def};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_def, &Tdm::t_elevi};
    s.toggleButton = QStringLiteral("Button18");
    // The family counts no cancelled blanks.
    const forms::SourceRef b = &Tdm::ds_diversebis;
    s.tabs = {diplomaTab(), frontPositionTab(b, "def f top", "def f left", "def f cotor"),
              forms::withShownInfo(fontsTab(), forms::fontsTabInfo()),
              deliveryTabWithoutCancelled(forms::DeliveryListFields{QStringLiteral("nrdef"), QStringLiteral("datadef"),
                                                                    QStringLiteral("def"), {}, {}},
                                          b, b),
              attestations::printingTab()};
    s.buttons = {
        forms::commandButton("Button19", "Caută profesor", "Tcaut_elev", {}, QStringLiteral("Căutare profesor")),
        {QStringLiteral("Button17"), QStringLiteral("Import Excel"), {}, [](EntryForm& f) { defOf(f).Button17Click(); }},
        {QStringLiteral("Button16"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };
    auto col = [](const char* caption, const char* field) {
        return workbook::ExportColumn{QString::fromUtf8(caption), QString::fromUtf8(field), true};
    };
    // The exported mark is "nota", the text with figures and words, not the number in
    // "nota_float".
    forms::setStudentDocumentExport(s, {},
                                    {col("Functia", "functia"), col("Specializarea", "spec"), col("Data", "data_start"),
                                     col("Ordin", "ordin"), col("Nota", "nota"), col("Disciplina", "disciplina")});
    s.exportName = QStringLiteral("excel_def");
    return s;
}

// Describes the import for runDocumentImport: which table to fill, how a row is recognised as
// belonging to the family, and which cell goes into which field. "def" must be a registered
// family, because the result of the lookup is dereferenced at once.
forms::DocumentImport defImport()
{
    const model::DocumentFamily& f = *model::documentFamily(QStringLiteral("def"));
    forms::DocumentImport spec{f.documentTable, f.membershipColumn, f.membershipCode, 0, {}};
    using forms::ImportCell;
    using forms::ImportColumn;
    // The indexes count from 0, so 1 is column B and 7 is column H. Column 7 is listed twice so
    // that the body's and the stub's discipline receive the same text.
    spec.columns = {
        ImportColumn{1, QStringLiteral("functia")},     ImportColumn{2, QStringLiteral("spec")},
        ImportColumn{3, QStringLiteral("data_start")},  ImportColumn{4, QStringLiteral("ordin")},
        ImportColumn{5, QStringLiteral("sesiune")},     ImportColumn{6, QStringLiteral("nota_float"), ImportCell::KeptMark},
        ImportColumn{7, QStringLiteral("disciplina")},  ImportColumn{7, QStringLiteral("disciplina_cotor")},
    };
    // The mark in words follows the mark; a row whose mark cell was empty
    // keeps both as they were.
    spec.beforePost = [](data::DataSet& row) {
        // The hook reads the mark from the row and not from the cell, so the words are made from
        // the value about to be posted.
        const data::Field& mark = row.fieldByName(QStringLiteral("nota_float"));
        if (mark.isNull()) return;
        // When nota1 gives nothing, "nota" is left untouched.
        if (const std::optional<QString> w = Tdef::nota1(mark.asFloat()))
            row.fieldByName(QStringLiteral("nota")).setAsString(*w);
    };
    return spec;
}

QString defImportInstructions()
{
    // The letters shown to the user must match the indexes in defImport: FUNCTIA in B is index 1,
    // DISCIPLINA in H is index 7. Changing one list means changing the other.
    return QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeti urmatoarele etape:\n\n"
        "  1. Creati o tabela Excel cu urmatoarele coloane:\n"
        "   - CNP (coloana A)\n"
        "   - FUNCTIA (coloana B)\n"
        "   - SPECIALIZAREA (coloana C)\n"
        "   - DATA INCEPUT (coloana D)\n"
        "   - ORDIN (coloana E)\n"
        "   - SESIUNE (coloana F)\n"
        "   - NOTA (coloana G)\n"
        "   - DISCIPLINA (coloana H)\n"
        "  2. Completati tabelul cu datele de examen.\n\n"
        "  Daca ati parcurs etapele de mai sus apasati OK, altfel apasati Renunţă.");
}

// After the base has built the controls from the spec, the constructor corrects the wording of the
// status texts and connects the numeric mark. The edit is looked up by name, so renaming
// "DBEdit20" in diplomaTab would silently drop both the typed text and the check on leaving.
Tdef::Tdef(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, defSpec(), std::move(host), parent)
{
    gForm = this;
    // Groups of teachers: the status says so (the lists' titles are the spec's).
    if (model::DmHost* h = model::dmHost()) {
        QString group = h->statusText(2, 0), total = h->statusText(2, 1);
        // mid(5) removes the five letters of "Clasa" and keeps the space after it: "Clasa 12 A"
        // becomes "Grupa 12 A". A text with another beginning is left alone.
        if (group.startsWith(QLatin1String("Clasa "))) h->setStatusText(2, 0, QStringLiteral("Grupa") + group.mid(5));
        if (total.endsWith(QLatin1String(" elevi"))) {
            // " elevi" is six characters with its space, so "25 elevi" is cut to "25" and then
            // becomes "25 cursanti".
            total.chop(6);
            h->setStatusText(2, 1, total + QStringLiteral(" cursanti"));
        }
    }
    if (auto* mark = control<QLineEdit>(QStringLiteral("DBEdit20"))) {
        // textEdited is emitted for the user's typing but not for setText, so a value loaded into
        // the edit by code is not mistaken for typed text.
        connect(mark, &QLineEdit::textEdited, this, [this](const QString& t) { typedMark_ = t; });
        auto* hooks = new forms::ExitHooks(this);
        hooks->add(mark, [this] { DBEdit20Exit(); });
    }
}

Tdef::~Tdef()
{
    if (gForm == this) gForm = nullptr;
}

// A released form is treated as closed even while its object still exists.
Tdef* openDef() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

// The range is tested on the rounded hundredths, not on the number itself: 10.004 gives 1000 and
// passes, 10.01 gives 1001 and is refused. 9.5 gives 950, which is no multiple of 100, and takes
// the general form; 7 gives 700 and takes the whole-mark form.
std::optional<QString> Tdef::nota1(double mark)
{
    // The mark as the form has always held it, in single precision.
    const printing::Mark m = printing::Mark::fromDouble(double(float(mark)));
    const qint64 h = m.hundredths();
    if (h < 0 || h > 1000) return std::nullopt;
    // Whole marks below 5 do not take this branch: 4 gives 400 and falls through to the general
    // wording.
    if (h >= 500 && h % 100 == 0) return printing::NotaInLitere(m, printing::Ten::Lower, printing::Whole::AsWord);
    return printing::NotaInLitere(m);
}

// Checks the mark when its edit is left and then writes the number and the words together. It
// needs an open row in edit state and otherwise returns without a message. The text goes through
// typedNumber, then nota1, and a failure in either leads to the same refusal.
void Tdef::DBEdit20Exit()
{
    data::DataSet& row = dm().t_def;
    if (!row.active() || !row.editing()) return;
    auto* edit = control<QLineEdit>(QStringLiteral("DBEdit20"));
    // With nothing typed since the last check the edit's own text is used; if the control is
    // absent the text is empty and counts as 0.
    const QString text = typedMark_.value_or(edit ? edit->text() : QString());
    // Reset before the check, so a refused text is judged once; leaving the edit again without
    // typing checks what it then shows.
    typedMark_.reset();
    const std::optional<double> typed = typedNumber(text);
    const std::optional<QString> words = typed ? nota1(*typed) : std::nullopt;
    // The refusal returns before both writes below, so this method never changes one of the two
    // fields without the other.
    if (!words) {
        ui::MsgBox::message(kMarkRefused);
        if (edit) edit->setFocus();
        return;
    }
    // The number is stored as typed while the words use the rounded mark: 9.456 stays 9.456 in
    // "nota_float", and "nota" is written for 9,46.
    row.fieldByName(QStringLiteral("nota_float")).setAsFloat(*typed);
    row.fieldByName(QStringLiteral("nota")).setAsString(*words);
}

void Tdef::Button17Click() { forms::runDocumentImport(*this, defImport(), defImportInstructions(), dm().t_def); }

}  // namespace vel::teachers
