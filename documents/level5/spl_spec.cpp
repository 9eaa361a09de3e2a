// The declaration of the level-5 certificate form: its tables, the rows one
// Edit takes, its tabs with their fields, up-downs and ">" buttons, and the
// buttons beside the lists.
#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "formbase/document_import.h"
#include "formbase/form_builders.h"
#include "documents/level5/F_spl.h"
#include "documents/level5/spl_parts.h"
#include "documents/qualification/qualification_form.h"

namespace vel::level5 {

using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::utf8;
using forms::FieldKind;
using forms::FieldSpec;
using forms::items;
using forms::of;
using forms::TabSpec;
using model::Tdm;
using qualification::FontSize;

namespace {

// The two settings sources are pointers to members of Tdm, not to objects, so the whole
// declaration can be built before any data module or form instance is at hand.
const forms::SourceRef kDoc = forms::kDocument, kSettings = &Tdm::ds_diverse, kBis = &Tdm::ds_diversebis;

// The cast is unchecked: a hook that uses it must only ever run on a form built from splSpec(),
// which has to be a Tspl.
Tspl& splOf(EntryForm& f) { return static_cast<Tspl&>(f); }

// A fixed list stored with a blank first item, as the day, month and year lists are.
QStringList afterBlank(const QStringList& l) { return QStringList{QStringLiteral(" ")} + l.mid(1); }

// A mark of a test: typed with a comma or a point, 0 to 10; the average
// follows each change.
FieldSpec markField(const char* name, const char* caption, const char* field, const QString& group)
{
    // The empty braces stand where other fields pass a copy button, so a mark gets none: it
    // belongs to one student and is not spread over the class.
    FieldSpec f = edit(name, caption, kDoc, field, {}, group);
    // The typed text goes through the same parser as the average in examTab(), so both accept the
    // same spellings of a mark.
    f.markValue = [](const QString& t) { return forms::parseImportMark(t); };
    // The hook captures nothing and receives the form when it runs. calcul_media() is therefore
    // called on the form where the mark changed, for each of the three tests.
    f.changed = [](EntryForm& e) { splOf(e).calcul_media(); };
    return f;
}

// Starts from the general tab the attestation forms use and alters three of its fields in place.
// The qualified call matters: without it the function would call itself.
TabSpec generalTab()
{
    TabSpec t = attestations::generalTab();
    // fieldOf() hands back a reference into t, so the new caption and button name land in the tab
    // itself. Held by value, they would change a copy and be lost. The fields are found by object
    // name, so a renaming in the shared tab must be followed here.
    FieldSpec& issuing = qualification::fieldOf(t, QStringLiteral("ComboBox3"));
    issuing.caption = QString::fromUtf8("Şcoala care eliberează certificatul");
    issuing.copy.name = QStringLiteral("Button64");
    // Choosing a president shows his secretary.
    qualification::fieldOf(t, QStringLiteral("DBLookupComboBox1")).changed = [](EntryForm& f) { splOf(f).ActForm1(); };
    return t;
}

// Fields that need more than the builders offer (fixed values, items, hooks) are prepared as
// locals first, then listed together with the plain ones. The list copies them, so a setting made
// on a local after the list is built would not reach the tab.
TabSpec examTab()
{
    const QString tests = QStringLiteral("Probele de examen"), result = QStringLiteral("Rezultatul examenului");
    TabSpec t{.caption = QStringLiteral("Examen")};
    // The ">" of the tests writes the usual three names, whatever the
    // current student has.
    FieldSpec first = of(FieldKind::TypedList, edit("DBComboBox3", "Proba 1", kDoc, "nume proba1",
                                                    copy("Button12", QStringLiteral("Denumirea probelor pentru intreaga clasa"),
                                                         CopyFrom::Current,
                                                         {QStringLiteral("nume proba2"), QStringLiteral("nume proba3")}),
                                                    tests));
    // One value per test, in the order of the columns the button names: its own "nume proba1"
    // first, then "nume proba2" and "nume proba3" from its extra list. Adding a column there calls
    // for a value here in the same place.
    first.copy.fixedValues = {QString::fromUtf8("PROBĂ PRACTICĂ"), QString::fromUtf8("PROBĂ SCRISĂ"),
                              QString::fromUtf8("REALIZARE ŞI SUSŢINERE PROIECT")};
    // The number in the column is not the number of the test: the points of test 3 are kept in
    // "rezult_proba2", and its grade word, further down, in "rezult_proba3".
    FieldSpec points = edit("DBEdit6", "Puncte proba 3", kDoc, "rezult_proba2", {}, tests);
    FieldSpec shownResult = of(FieldKind::Radio, edit("DBRadioGroup1", "Doresc să tipăresc rezultatul FINAL astfel:",
                                                      kBis, "verso_cal5", {}, result));
    // Captions and stored values pair up by position, so both lists must keep the same length and
    // order. Choosing the second caption, "9,75 (NOUĂ 75%)", stores "media"; the 9,75 is only a
    // sample shown to the user, never a stored mark.
    shownResult = items(shownResult, utf8({"ADMIS", "9,75 (NOUĂ 75%)", "ADMIS 9,75 (NOUĂ 75%)", "ADMIS / 9,75 (NOUĂ 75%)"}),
                        {QStringLiteral("admis"), QStringLiteral("media"), QStringLiteral("admismedia"),
                         QStringLiteral("admispermedia")});
    FieldSpec model = of(FieldKind::Radio, edit("DBRadioGroup3", "Doresc să tipăresc rezultatele PROBELOR conform modelului:",
                                                kBis, "verso_cal5_probe", {}, result));
    // Here the stored value is the position counted from 1 and kept as text: "Implicit" is "1" and
    // "IŞJ GORJ" is "4". Inserting a caption in the middle would shift the meaning of values
    // already stored, so a new model belongs at the end with the next number.
    model = items(model, utf8({"Implicit", "IŞJ BRAŞOV", "IŞJ BAIA MARE", "IŞJ GORJ"}),
                  {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    // Unlike the choice above, this one also tells the form at once, through its own handler, that
    // another model of the tests' results was picked.
    model.changed = [](EntryForm& f) { splOf(f).DBRadioGroup3Change(); };
    FieldSpec average = edit("DBEdit8", "Media", kDoc, "media", {}, result);
    // Parsed like a test mark but given no changed hook, so typing an average does not itself
    // start calcul_media(). A later change to one of the three marks does, and the typed value
    // then gives way to the computed one.
    average.markValue = [](const QString& text) { return forms::parseImportMark(text); };
    // The subject field and the qualification are read-only because they come from the class and
    // trade sources, not from the student's certificate row. The result carries its own copy
    // button, while the marks stay with the student.
    t.fields = {
        first,
        markField("DBEdit85", "Notă proba 1", "nota proba1", tests),
        of(FieldKind::TypedList, edit("DBComboBox2", "Proba 2", kDoc, "nume proba2", {}, tests)),
        markField("DBEdit84", "Notă proba 2", "nota proba2", tests),
        of(FieldKind::TypedList, edit("DBComboBox8", "Proba 3", kDoc, "nume proba3", {}, tests)),
        markField("DBEdit83", "Notă proba 3", "nota proba3", tests),
        points,
        items(of(FieldKind::List, edit("DBComboBox9", "Calificativ proba 3", kDoc, "rezult_proba3", {}, tests)),
              utf8({"EXCELENT", "FOARTE BINE", "BINE", "SATISFĂCĂTOR"})),
        edit("DBEdit3", "Durata (ani)", kDoc, "durata"),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit2", "Domeniu", &Tdm::ds_clase, "domeniu")),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit22", "Calificare", &Tdm::ds_meserii, "nume meserie")),
        average,
        items(of(FieldKind::List, edit("DBComboBox7", "Rezultat", kDoc, "media cal",
                                       copy("Button61", QStringLiteral("Rezultatul acestui elev pentru intreaga clasa")),
                                       result)),
              utf8({"ADMIS", "RESPINS", "NEPREZENTAT", "ELIMINAT DIN EXAMEN"})),
        shownResult,
        model,
    };
    return t;
}

// One tab over three sources: series, numbers and issue date go to the certificate row, the
// graduation year to the student row, and the last four boxes to the settings record. A tick in
// those four is thus not tied to the student on screen.
TabSpec diplomaTab()
{
    const QString blank = QString::fromUtf8("Date diplomă"), issued = QString::fromUtf8("Data eliberării");
    TabSpec t{.caption = QString::fromUtf8("Diplomă")};
    // The tick and the date parts are separate columns: "data" says whether the date prints, the
    // other three hold day, month and year. The button copies all four, so a classmate does not
    // receive the tick without the date it stands for.
    FieldSpec date = of(FieldKind::Check, edit("DBCheckBox1", "Data eliberării", kDoc, "data",
                                               copy("Button7", QStringLiteral("Data acestui elev pentru intreaga clasa"),
                                                    CopyFrom::Current,
                                                    {QStringLiteral("zi elib"), QStringLiteral("luna elib"),
                                                     QStringLiteral("an elib")}),
                                               issued));
    // These are the object names of the day, month and year lists declared just below; renaming
    // one of them means renaming it here too.
    date.follows = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox6"), QStringLiteral("DBComboBox11")};
    // The three number fields copy in different ways: the series goes unchanged to the class, the
    // diploma number continues from this student to the following ones, and the registration
    // number uses the mode for one number shared by the class. For the date lists, afterBlank()
    // replaces the first item with a space, so a list keeps its length and the positions of its
    // other items.
    t.fields = {
        edit("DBEdit12", "Serie", kDoc, "serie diploma",
             copy("Button3", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", "Număr", kDoc, "nr diploma",
             copy("Button68", QString::fromUtf8("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        edit("DBEdit11", "Număr înregistrare", kDoc, "nr inreg",
             copy("Button5", QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare"),
                  CopyFrom::OwnUnic)),
        date,
        items(of(FieldKind::List, edit("DBComboBox1", "Zi", kDoc, "zi elib", {}, issued)), afterBlank(forms::dayNumbers())),
        items(of(FieldKind::List, edit("DBComboBox6", "Luna", kDoc, "luna elib", {}, issued)),
              afterBlank(forms::monthNames())),
        items(of(FieldKind::List, edit("DBComboBox11", "An", kDoc, "an elib", {}, issued)), afterBlank(forms::issueYears())),
        edit("DBEdit10", "Anul absolvirii", &Tdm::ds_elevi, "an abs",
             copy("Button6", QStringLiteral("Anul acestui elev pentru intreaga clasa"))),
        of(FieldKind::Memo, edit("DBMemo4", "Menţiuni Reg. matricol", kDoc, "mentiuni")),
        of(FieldKind::Check, edit("DBCheckBox4", "Bifaţi dacă doriţi includerea adresei şcolii în câmpul SEDIU de pe verso",
                                  kSettings, "sediu")),
        of(FieldKind::Check,
           edit("DBCheckBox5", "Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe verso", kSettings, "bold spl")),
        of(FieldKind::Check, edit("DBCheckBox6",
                                  "Bifaţi dacă doriţi tipărirea textului \"CONF. LEGII 71/1995\" la şcoala de examen",
                                  kSettings, "conform")),
        of(FieldKind::Check, edit("DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe faţă",
                                  kSettings, "boldfata spl")),
    };
    return t;
}

// Each row ties one size column to its settings record, its group, its caption and its up-down.
// Columns whose names begin with "cal5" live in the second settings record (B), the others in the
// first (S). Spaces and underscores are mixed in the column names and must be kept as written. An
// up-down name may appear only once across this table and backSizes().
const QList<FontSize>& frontSizes()
{
    // On the front, names ending in "s" belong to the stub and those ending in "d" to the body.
    // The two halves list the same thirteen texts in the same order, so a new text needs a row in
    // each.
    const char *stub = "Cotor faţă", *body = "Certificat faţă";
    const forms::SourceRef S = kSettings, B = kBis;
    // Built on the first call and then shared by reference for the life of the program, so nothing
    // that varies from one form to another may go into it.
    static const QList<FontSize> l = {
        {"spl sc abs s", S, stub, "Şcoala absolvită ..", "", "UpDown30", 12, 9},
        {"spl loc f s", S, stub, "Loc. şcoala abs. ..", "", "UpDown20", 12, 9},
        {"spl jud f s", S, stub, "Jud. şcoala abs. ..", "", "UpDown19", 12, 9},
        {"spl sc ex s", S, stub, "Şcoala examen ...", "", "UpDown31", 12, 9},
        {"spl loc2 f s", S, stub, "Loc. şcoala ex. ...", "", "UpDown24", 12, 9},
        {"spl jud2 f s", S, stub, "Jud. şcoala ex. ...", "", "UpDown23", 12, 9},
        {"cal5_sc_elib_s", B, stub, "Şcoala elib. ........", "", "UpDown48", 12, 9},
        {"spl nume s", S, stub, "Nume elev ...........", "", "UpDown16", 12, 10},
        {"spl sp s", S, stub, "Domeniu .............", "", "UpDown32", 12, 9},
        {"spl cal s", S, stub, "Calificare ............", "", "UpDown7", 12, 9},
        {"spl forma s", S, stub, "Forma ................", "", "UpDown17", 12, 9},
        {"spl_ses_s", S, stub, "Sesiune ..............", "", "UpDown27", 12, 9},
        {"cal5f pres s", B, stub, "Preşedinte ..........", "", "UpDown50", 12, 9},
        {"spl sc abs d", S, body, "Şcoala absolvită ..", "", "UpDown36", 12, 11},
        {"spl loc f d", S, body, "Loc. şcoala abs. ..", "", "UpDown22", 12, 11},
        {"spl jud f d", S, body, "Jud. şcoala abs. ..", "", "UpDown21", 12, 11},
        {"spl sc ex d", S, body, "Şcoala examen ...", "", "UpDown37", 12, 11},
        {"spl loc2 f d", S, body, "Loc. şcoala ex. ...", "", "UpDown26", 12, 11},
        {"spl jud2 f d", S, body, "Jud. şcoala ex. ...", "", "UpDown25", 12, 11},
        {"cal5_sc_elib_d", B, body, "Şcoala elib. ........", "", "UpDown49", 12, 11},
        {"spl nume d", S, body, "Nume elev ...........", "", "UpDown13", 16, 12},
        {"spl sp d", S, body, "Domeniu .............", "", "UpDown38", 12, 11},
        {"spl cal d", S, body, "Calificare ............", "", "UpDown8", 12, 11},
        {"spl forma d", S, body, "Forma ................", "", "UpDown9", 12, 11},
        {"spl_ses_d", S, body, "Sesiune ..............", "", "UpDown28", 12, 11},
        {"cal5f pres d", B, body, "Preşedinte ..........", "", "UpDown51", 12, 11},
    };
    return l;
}

// On the back the stub is the right-hand strip: the " s" sizes are the
// body's, the " d" sizes the stub's.
const QList<FontSize>& backSizes()
{
    // The two captions trade places compared with frontSizes(): here the "s" rows come under the
    // body and the "d" rows under the stub. Copying a row from one table to the other without
    // swapping the group would make the up-down change the size of the wrong part.
    const char *body = "Certificat verso", *stub = "Cotor verso";
    const forms::SourceRef S = kSettings, B = kBis;
    // Ten texts for the body, then the same ten for the stub in the same order. It is built once
    // and shared, like the front's list.
    static const QList<FontSize> l = {
        {"spl c s", S, body, "Competenţe ........", "", "UpDown35", 12, 11},
        {"spl sc v s", S, body, "Şcoala examen ...", "", "UpDown33", 12, 11},
        {"spl v cal s", S, body, "Calificare ............", "", "UpDown10", 12, 11},
        {"spl pb s", S, body, "Probe examen ....", "", "UpDown34", 12, 11},
        {"cal5 v ses s", B, body, "Sesiune ..............", "", "UpDown44", 12, 11},
        {"cal5 v rezult s", B, body, "Note/calificative ...", "", "UpDown46", 12, 11},
        {"spl loc v s", S, body, "Localitate ............", "", "UpDown14", 12, 11},
        {"spl jud v s", S, body, "Judeţ ..................", "", "UpDown18", 12, 11},
        {"cal5v pres s", B, body, "Preşedinte ..........", "", "UpDown52", 12, 11},
        {"cal5v secr s", B, body, "Secretar .............", "", "UpDown54", 12, 11},
        {"spl c d", S, stub, "Competenţe ........", "", "UpDown41", 12, 9},
        {"spl sc v d", S, stub, "Şcoala examen ...", "", "UpDown39", 12, 9},
        {"spl v cal d", S, stub, "Calificare ............", "", "UpDown11", 12, 9},
        {"spl pb d", S, stub, "Probe examen ....", "", "UpDown40", 12, 9},
        {"cal5 v ses d", B, stub, "Sesiune ..............", "", "UpDown45", 12, 9},
        {"cal5 v rezult d", B, stub, "Note/calificative ...", "", "UpDown47", 12, 9},
        {"spl loc v d", S, stub, "Localitate ............", "", "UpDown15", 12, 9},
        {"jud v d", S, stub, "Judeţ ..................", "", "UpDown12", 12, 9},
        {"cal5v pres d", B, stub, "Preşedinte ..........", "", "UpDown53", 12, 9},
        {"cal5v secr d", B, stub, "Secretar .............", "", "UpDown55", 12, 9},
    };
    return l;
}

// The tab comes ready from the shared delivery-list builder, which is given this form's own column
// names and both settings records; only the line height is added afterwards.
TabSpec deliveryTab()
{
    TabSpec t = forms::deliveryListTab(forms::DeliveryListFields{QStringLiteral("plnr"), QStringLiteral("pldata"),
                                                                 QStringLiteral("cal5"), {}, {}},
                                       kSettings, kBis, forms::deliveryListNames(), QStringLiteral("sesiune_borderou"));
    // The height of the lists' lines, the form's own text.
    t.fields << of(FieldKind::Plain, edit("Edit2", "Rand (mm)", kDoc, ""));
    return t;
}

// Turns a Tspl method into the kind of callback a button spec expects. The lambda keeps just the
// method pointer and casts the form it is handed, so it suits any Tspl method without arguments or
// result.
forms::ButtonSpec button(const char* name, const char* caption, const char* hint, void (Tspl::*click)())
{
    return {QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint),
            [click](EntryForm& f) { (splOf(f).*click)(); }};
}

}  // namespace

// Puts the declaration together in an order that matters: the tables and this form's own buttons
// first, then the parts declared in other files, which add to the same spec, and last the tab
// list, which copies the finished tabs.
forms::EntryFormSpec splSpec()
{
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("c5");
    s.objectName = QStringLiteral("spl");
    s.caption = QStringLiteral("Scoala postliceala/Scoala de maistri - Certificat de calificare profesionala nivel 5");
    // The receipts table is listed here but left out of the edit and post orders below: a receipt
    // is inserted, posted or cancelled by its own flow in spl_receipts.cpp, not by the form's
    // Edit.
    s.tables = {{&Tdm::t_meserii, QStringLiteral("meserii")},     {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")},       {&Tdm::t_clase, QStringLiteral("clase")},
                {&Tdm::t_scoli, QStringLiteral("scoli")},         {&Tdm::t_chitante, QStringLiteral("chitante")},
                {&Tdm::t_form, QStringLiteral("form")},           {&Tdm::t_cal5_supliment, QStringLiteral("cal5_supliment")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // One edit over both settings records, the class, the student, the
    // supplement row and the certificate row.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_clase, &Tdm::t_elevi, &Tdm::t_cal5_supliment,
                   &Tdm::t_form};
    // The same six tables as in the edit order, arranged differently: the supplement row goes
    // before the student and the class, and the certificate row stays last. A table added to one
    // list must be added to the other, or its edit would have no matching post.
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_cal5_supliment, &Tdm::t_elevi, &Tdm::t_clase,
                   &Tdm::t_form};
    s.alsoFiltered = {&Tdm::t_clase_supliment, &Tdm::t_elevi_supliment};
    s.toggleButton = QStringLiteral("Button57");

    // The attestations and the supplement add theirs after these.
    s.buttons << forms::ButtonSpec{QStringLiteral("Button1"), QString::fromUtf8("Ieşire"), {},
                                   [](EntryForm& f) { f.close(); }}
              << forms::commandButton("Button4", "Caută elev", "Tcaut_elev")
              << button("Button71", "Import Excel", "Importă notele de examen din Excel", &Tspl::Button71Click)
              << button("Button13", "Export Excel", "", &Tspl::Button13Click)
              << button("Button67", "Recalculează mediile pentru clasa curentă", "", &Tspl::Button67Click);

    // The front's sizes keep whatever lock fontTab() gives them; only the back's tab has its lock
    // changed.
    TabSpec frontFonts = qualification::fontTab(QString::fromUtf8("Font faţă"), frontSizes(), QStringLiteral("Button2"));
    // The back's sizes can be tried outside an edit too: shown, not stored.
    TabSpec backFonts = qualification::fontTab(QStringLiteral("Font verso"), backSizes(), QStringLiteral("Button69"));
    backFonts.lockedAtOpen = false;
    // No lock is set for the attestations, so they keep the default of TabSpec, unlike the fees,
    // supplement and listing tabs, which open unlocked.
    TabSpec attestation1{.caption = QStringLiteral("Adev. 1")}, attestation2{.caption = QStringLiteral("Adev. 2")};
    // The tab as a whole is unlocked because its groups are locked one by one: declareFees() marks
    // them as edit-only, and a new receipt enables them while the form itself is not being edited.
    // The receipt code also finds this page by its caption "Taxe", so the text must be the same in
    // both places.
    TabSpec fees{.caption = QStringLiteral("Taxe"), .lockedAtOpen = false};
    TabSpec supplement{.caption = QStringLiteral("Supliment"), .lockedAtOpen = false};
    // The four calls fill the tabs and may extend s, both by reference. Buttons they append come
    // after the ones above, in the order of these calls.
    declareAttestation1(attestation1, s);
    declareAttestation2(attestation2, s);
    // This call works on the tab alone and leaves the spec as it is; the receipt grid and its
    // buttons are built later by buildReceiptGrid().
    declareFees(fees, s);
    declareSupplement(supplement, s);
    // The tabs are copied in here, so the declare calls must already have run: a field added to
    // one of the locals after this point would not show on the form.
    s.tabs = {generalTab(),
              examTab(),
              diplomaTab(),
              qualification::positionTab(QStringLiteral("spl"), kSettings, QStringLiteral("Certificat fata")),
              frontFonts,
              backFonts,
              attestation1,
              attestation2,
              fees,
              supplement,
              deliveryTab(),
              TabSpec{.caption = QStringLiteral("Listare"), .lockedAtOpen = false}};

    // The back reads the second and third tests' boxes, never shown.
    s.headerFields = {forms::hidden(of(FieldKind::Check, edit("DBCheckBox2", "", kDoc, "proba2"))),
                      forms::hidden(of(FieldKind::Check, edit("DBCheckBox3", "", kDoc, "proba3"))),
                      of(FieldKind::Check, edit("DBCheckBox_cif", "Tipăreşte CIF în loc de SIRUES pe adeverinţe",
                                                kSettings, "cif_da_nu"))};
    // The hooks set in this function hold no form and are given one when they run, so the returned
    // value can be kept or copied freely before a form is opened from it.
    return s;
}

}  // namespace vel::level5
