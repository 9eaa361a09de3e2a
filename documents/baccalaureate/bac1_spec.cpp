// The declaration of the German-language special baccalaureate form: its
// tables, tabs, fields, up-downs, ">" buttons and other buttons, and its grid
// export.
#include "documents/baccalaureate/F_bac1.h"

#include "datamodel/M_dm.h"
#include "documents/baccalaureate/bac_form_common.h"
#include "formbase/form_builders.h"

namespace vel::baccalaureate {

using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using forms::kWholeClass;

namespace {

// Builds the common part of a field through forms::edit and forms::of, and sets the copy part only
// when copyName is given; with a null copyName the hint and from arguments have no effect. Left
// out, they are kWholeClass and CopyFrom::Current, which is what "nr comisie" gets with its
// "Button29". Properties that have no parameter here, such as list items, the lookup source or
// radio values, are set by the callers on the returned value.
FieldSpec fld(FieldKind kind, const char* name, const char* caption, forms::SourceRef source, const char* field,
              const QString& group = {}, const char* copyName = nullptr, const QString& hint = kWholeClass,
              CopyFrom from = CopyFrom::Current)
{
    FieldSpec f = forms::of(kind, forms::edit(name, caption, source, field, {}, group));
    if (copyName) f.copy = forms::copy(copyName, hint, from);
    return f;
}

// Adds the choices to a field that fld has already built, so the two calls nest inside the field
// lists. Both arguments are taken by value: a shared list such as years is copied and stays usable
// for the next field.
FieldSpec items(QStringList l, FieldSpec f)
{
    f.items = std::move(l);
    return f;
}

// The cast is unchecked and holds only while the form that runs this spec is a Tbac1. With another
// EntryForm the handlers below would have undefined behaviour.
Tbac1& bac1Of(EntryForm& f) { return static_cast<Tbac1&>(f); }

// Turns a Tbac1 member function into a click handler. The member pointer is captured by value and
// no form is bound here, because the form arrives as the handler's argument at the click; the spec
// can therefore be built before a form exists. Names are plain ASCII and go through fromLatin1,
// while captions and hints hold Romanian letters and need fromUtf8.
forms::ButtonSpec button(const char* name, const char* caption, const char* hint, void (Tbac1::*click)(),
                         const QString& group = {})
{
    return {QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromUtf8(hint),
            [click](EntryForm& f) { (bac1Of(f).*click)(); }, group};
}

// The font sizes of the diploma front this form sets, with its own initial values.
TabSpec fontsTab()
{
    struct Row {
        int upDown;
        const char *group, *item, *field;
        int max, initial;
    };
    // Both groups repeat the same captions, so the group, the control number and the column tell
    // the rows apart: "Filiera" is UpDown31 on "B fil s" in the first group and UpDown36 on "B fil
    // d" in the second.
    const char *cf = "Cotor faţă", *df = "Diplomă faţă";
    // The control numbers 30 to 39 and 7 stay clear of UpDown1 to UpDown6, which positionTab gives
    // to the same form. A new row needs a number that neither of them uses, and an initial size no
    // higher than its max.
    const Row rows[] = {
        {30, cf, "Şcoala absolvită", "B sc abs s", 12, 10}, {31, cf, "Filiera", "B fil s", 12, 10},
        {32, cf, "Profil", "B pr s", 12, 10},               {33, cf, "Specializare", "B sp s", 12, 10},
        {34, cf, "Şcoala de examen", "B sc ex s", 12, 7},   {35, df, "Şcoala absolvită", "B sc abs d", 12, 12},
        {36, df, "Filiera", "B fil d", 12, 12},             {37, df, "Profil", "B pr d", 12, 12},
        {38, df, "Specializare", "B sp d", 12, 12},         {39, df, "Şcoala de examen", "B sc ex d", 12, 12},
        {7, df, "Nume elev", "nume bac f", 16, 14},
    };
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true};
    // The row with number 34 becomes "UpDown34" on "B sc ex s" of ds_diverse, with max 12 and
    // initial value 7. The initializer is positional: the two empty braces hold the places of
    // members left at their defaults, and dropping one would shift the initial value and the group
    // into the wrong members.
    for (const Row& r : rows)
        t.upDowns << UpDownSpec{QStringLiteral("UpDown%1").arg(r.upDown), QString::fromUtf8(r.item), &Tdm::ds_diverse,
                                QString::fromUtf8(r.field), 4, r.max, 1, {}, {}, double(r.initial),
                                QString::fromUtf8(r.group)};
    return t;
}

// The grid export: every student of the family with a row, by series and
// number; the captions are those of the standard baccalaureate, over this
// family's marks (Romanian, German, mathematics, history).
QString exportSql()
{
    // The inner joins leave out a student who has no class or no bac row, and the filter takes
    // only those whose Sort5 is 's'. Where a student has several bac rows, the subquery keeps the
    // one with the lowest cod: of rows 12 and 15, only 12 is exported. Column names with spaces
    // must stay in double quotes. The selected names are the ones exportColumns refers to, so a
    // change here has to be matched there.
    return QStringLiteral(
        "select bac.\"nr inreg\", bac.\"serie diploma\", bac.\"nr diploma\", clase.clasa, elevi.\"nume elev\", "
        "elevi.cnp, bac.\"nota rom oral nr\", bac.\"nota rom scris\", bac.\"limba materna\", "
        "bac.\"nota materna oral nr\", bac.\"nota materna scris\", bac.\"limba oral\", bac.\"nota limba oral nr\", "
        "bac.\"nume proba4\", bac.\"nota proba4\", bac.\"nume proba5\", bac.\"nota proba5\", bac.\"nume proba6\", "
        "bac.\"nota proba6\", bac.\"media bac\", bac.\"sesiune examen\", clase.nivel, clase.\"forma inv\", "
        "elevi.mama, elevi.tata, elevi.\"data nastere\", elevi.\"loc nastere\", elevi.\"jud nastere\", "
        "elevi.\"nr matricol\", elevi.\"reg matricol\", elevi.pagina, elevi.nationalitate, elevi.domiciliu1, "
        "elevi.domiciliu2, elevi.\"an abs\", bac.\"an examen\" "
        "from clase join elevi on clase.Cod=elevi.\"Cod clasa\" "
        "join bac on bac.\"Cod elev\"=elevi.cod and bac.cod=(select min(x.cod) from bac x where "
        "x.\"Cod elev\"=elevi.cod) "
        "where elevi.Sort5='s' order by bac.\"serie diploma\", bac.\"nr diploma\"");
}

// Lists the result columns of exportSql in the order of its select. Captions are not unique:
// "Nota" heads four columns, the oral language mark and the marks of tests 4, 5 and 6, so only the
// field name identifies a column.
QList<workbook::ExportColumn> exportColumns()
{
    struct C {
        const char *caption, *field;
        bool visible;
    };
    // The entries down to "Sesiune" are marked visible. Those from "Nivel" on, with the class,
    // personal and register data, are part of the export list but have visible set to false.
    const C columns[] = {
        {"Nr. inreg", "nr inreg", true},          {"Serie", "serie diploma", true},
        {"Nr.", "nr diploma", true},              {"Clasa", "clasa", true},
        {"Nume", "nume elev", true},              {"CNP", "cnp", true},
        {"Rom. oral", "nota rom oral nr", true},  {"Rom. scris", "nota rom scris", true},
        {"Materna", "limba materna", true},       {"Oral", "nota materna oral nr", true},
        {"Scris", "nota materna scris", true},    {"Limba oral", "limba oral", true},
        {"Nota", "nota limba oral nr", true},     {"Proba4", "nume proba4", true},
        {"Nota", "nota proba4", true},            {"Proba5", "nume proba5", true},
        {"Nota", "nota proba5", true},            {"Proba6", "nume proba6", true},
        {"Nota", "nota proba6", true},            {"Media", "media bac", true},
        {"Sesiune", "sesiune examen", true},      {"Nivel", "nivel", false},
        {"Forma", "forma inv", false},            {"Mama", "mama", false},
        {"Tata", "tata", false},                  {"Data nastere", "data nastere", false},
        {"Loc nastere", "loc nastere", false},    {"Jud nastere", "jud nastere", false},
        {"Nr. matricol", "nr matricol", false},   {"Reg. matricol", "reg matricol", false},
        {"Pagina", "pagina", false},              {"Nationalitate", "nationalitate", false},
        {"Domiciliu1", "domiciliu1", false},      {"Domiciliu2", "domiciliu2", false},
        {"An abs.", "an abs", false},             {"An ex.", "an examen", false},
    };
    QList<workbook::ExportColumn> l;
    for (const C& c : columns) l.append({QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.visible});
    return l;
}

}  // namespace

// Fills one EntryFormSpec and returns it by value: first the identity and the tables, then each
// tab as a local TabSpec, then the tab order, the header check boxes, the export and the buttons.
// Controls are known to other code by their names: provideIssueDateContext looks for
// "DBCheckBox2", and bacSchoolLists and issueDateLists name the school and date lists. Renaming
// one of these here means renaming it there as well.
forms::EntryFormSpec bac1Spec()
{
    // The sources other than doc are pointers to members of Tdm, so they name a dataset without
    // needing a data module at hand. doc marks the form's own document row; its columns, such as
    // "nota rom scris", are those that exportSql reads from bac.
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse,
                           b = &Tdm::ds_diversebis, ccl1 = &Tdm::ds_ccl1;
    const FieldKind E = FieldKind::Edit, Chk = FieldKind::Check, L = FieldKind::List, TL = FieldKind::TypedList;
    // The leading entry is a single space, which lets the user pick a blank year. The same list
    // serves both the exam year and the year of issue.
    const QStringList years = QStringList{QStringLiteral(" ")} + forms::issueYears();
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("bac1");
    s.objectName = QStringLiteral("bac1");
    s.caption = QStringLiteral("Bacalaureat SPECIAL GERMANA");
    // Of these tables only elevi, bac and ccl1 also appear in the edit and post orders below; the
    // schools, classes, trades and commissions are listed here but not put into edit by this form.
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")},   {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_clase, QStringLiteral("clase")},
                {&Tdm::t_bac, QStringLiteral("bac")},       {&Tdm::t_meserii, QStringLiteral("meserii")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}, {&Tdm::t_ccl1, QStringLiteral("ccl1")}};
    // These five tables take the values entered in the tabs: the two settings tables, the student,
    // the exam row and the language level. A field bound to a further table needs that table in
    // this list and in postOrder.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_bac, &Tdm::t_ccl1};
    // Holds the same five tables as editOrder, but not in the same sequence: the settings still
    // come first, then ccl1, bac and elevi, the reverse of how those three were put into edit.
    // Keep the two lists equal in content, or a table would be edited without being posted.
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_ccl1, &Tdm::t_bac, &Tdm::t_elevi};
    s.toggleButton = QStringLiteral("Button3");

    // --- "Generale"
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen"),
                  address = QStringLiteral("Adaugă localitate/judeţ");
    TabSpec general{.caption = QStringLiteral("Generale")};
    FieldSpec president = fld(FieldKind::Lookup, "DBLookupComboBox1", "Preşedinte", doc, "cod comisie", commission);
    // The lookup keeps the commission's "cod" in the document's "cod comisie" and shows its
    // "presedinte": choosing the president of commission 7 stores 7, not the name. fld has no
    // parameters for these three, so they are set before the field is copied into the tab below.
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    // The school lists stand in the order 1, 3, 2, so a control's number says nothing about its
    // place. Their copy hints are passed as {} to replace the whole-class default, except for the
    // exam school, which has its own text. The secretary is read-only because it belongs to the
    // commission's row, which this form does not edit.
    general.fields = {
        fld(FieldKind::SchoolCode, "ComboBox1", "Şcoala absolvită", doc, "cod scoala absolvita", {}, "Button8", {}),
        fld(FieldKind::SchoolCode, "ComboBox3", "Şcoala care eliberează diploma de bacalaureat", doc,
            "cod scoala elib", {}, "Button9", {}),
        fld(FieldKind::SchoolCode, "ComboBox2", "Şcoala de examen", doc, "cod scoala examen", {}, "Button11",
            QStringLiteral("Scoala de examen a acestui elev pentru intreaga clasa")),
        president,
        fld(FieldKind::ReadOnlyEdit, "DBEdit_secretar", "Secretar", &Tdm::ds_comisii, "secretar", commission),
        fld(TL, "DBComboBox_sesiune", "Luna", doc, "sesiune examen", session),
        items(years, fld(L, "DBComboBox_an_examen", "Anul", doc, "an examen", session)),
        fld(Chk, "DBCheckBox_loca", "Localitate", b, "loca", address),
        fld(Chk, "DBCheckBox_virgula_loca", "Virgulă", b, "virgula_loca", address),
        fld(Chk, "DBCheckBox_jud", "Judeţ", b, "jud", address),
        fld(Chk, "DBCheckBox_virgula_jud", "Virgulă", b, "virgula_jud", address),
    };

    // --- "Examen"
    const QString written = QStringLiteral("Probele scrise"), oral = QStringLiteral("Probele orale");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    // The written marks sit in columns named for other tests: Romanian in "nota rom oral nr",
    // German in "nota rom scris", mathematics in "nota materna oral nr" and history in "nota
    // materna scris". Any code reading these columns for this form must use that mapping. Points
    // follow the position of the test, p1 to p4 for the written ones and p5 to p8 for the oral
    // ones. The chosen oral tests are numbered differently from their marks: "alegere2" goes with
    // n6 and p6, "alegere3" with n7 and p7, "alegere4" with n8 and p8.
    exam.fields = {
        fld(E, "DBEdit_rom", "LIMBA ROMÂNĂ", doc, "nota rom oral nr", written),
        fld(E, "DBEdit_p1", "Puncte", doc, "p1", written),
        fld(E, "DBEdit_germ", "LIMBA GERMANĂ", doc, "nota rom scris", written),
        fld(E, "DBEdit_p2", "Puncte", doc, "p2", written),
        fld(E, "DBEdit_mat", "MATEMATICĂ", doc, "nota materna oral nr", written),
        fld(E, "DBEdit_p3", "Puncte", doc, "p3", written),
        fld(E, "DBEdit_ist", "ISTORIE", doc, "nota materna scris", written),
        fld(E, "DBEdit_p4", "Puncte", doc, "p4", written),
        fld(E, "DBEdit_n5", "LIMBA ENGLEZĂ", doc, "n5", oral),
        fld(E, "DBEdit_p5", "Puncte", doc, "p5", oral),
        items({QStringLiteral("FRANCEZĂ"), QStringLiteral("FIZICĂ"), QStringLiteral("BIOLOGIE"),
               QStringLiteral("CHIMIE"), QStringLiteral("ENGLEZĂ")},
              fld(TL, "DBComboBox_alegere2", "Proba", doc, "alegere2", oral)),
        fld(E, "DBEdit_n6", "Nota", doc, "n6", oral),
        fld(E, "DBEdit_p6", "Puncte", doc, "p6", oral),
        items({QStringLiteral("CHIMIE"), QStringLiteral("GEOGRAFIE"), QStringLiteral("BIOLOGIE"),
               QStringLiteral("ENGLEZĂ"), QStringLiteral("FIZICĂ"), QStringLiteral("FRANCEZĂ")},
              fld(TL, "DBComboBox_alegere3", "Proba", doc, "alegere3", oral)),
        fld(E, "DBEdit_n7", "Nota", doc, "n7", oral),
        fld(E, "DBEdit_p7", "Puncte", doc, "p7", oral),
        items({QStringLiteral("INFORMATICĂ"), QStringLiteral("ŞTIINŢE SOCIALE"), QStringLiteral("BIOLOGIE"),
               QStringLiteral("CHIMIE"), QStringLiteral("ENGLEZĂ"), QStringLiteral("FIZICĂ"),
               QStringLiteral("FRANCEZĂ")},
              fld(TL, "DBComboBox_alegere4", "Proba", doc, "alegere4", oral)),
        fld(E, "DBEdit_n8", "Nota", doc, "n8", oral),
        fld(E, "DBEdit_p8", "Puncte", doc, "p8", oral),
        fld(E, "DBEdit_media", "Media examen", doc, "media bac"),
        fld(E, "DBEdit_media_puncte", "Puncte", doc, "media puncte"),
        items({QString(), QStringLiteral("MEDIU"), QStringLiteral("AVANSAT"), QStringLiteral("EXPERIMENTAT"),
               QStringLiteral("ECHIVALAT CU PROBA PROMOVATĂ 2008"), QStringLiteral("ECHIVALAT CU PROBA PROMOVATĂ 2009")},
              fld(L, "DBComboBox_nivel1", "COMPETENŢE LIMBA ROMÂNĂ", ccl1, "nivel1")),
    };

    // --- "Diplomă"
    const QString blank = QStringLiteral("Date diplomă"), issued = QStringLiteral("Data eliberării");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // The three copy buttons work in different modes. The series takes the default,
    // CopyFrom::Current, and repeats this student's value. The number uses Continuation, since a
    // diploma number must differ from student to student and, as its hint says, is incremented for
    // those that follow. The registration number uses OwnUnic, for one number shared by the class.
    // The graduation year is written to the student's row and the check boxes from
    // "DBCheckBox_sediu" on to the settings, so they are not part of the exam row.
    diploma.fields = {
        fld(E, "DBEdit_serie", "Serie", doc, "serie diploma", blank, "Button16",
            QStringLiteral("Seria acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_numar", "Număr", doc, "nr diploma", blank, "Button17",
            QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"), CopyFrom::Continuation),
        fld(E, "DBEdit_inreg", "Numar înregistrare", doc, "nr inreg", {}, "Button18",
            QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare"), CopyFrom::OwnUnic),
        fld(Chk, "DBCheckBox2", "Data eliberării", doc, "data", issued),
        items(forms::dayNumbers(), fld(L, "ComboBox_zi", "Zi", doc, "zi elib", issued)),
        items(forms::monthNames(), fld(L, "ComboBox_luna", "Luna", doc, "luna elib", issued)),
        items(years, fld(L, "ComboBox_an", "An", doc, "an elib", issued)),
        fld(E, "DBEdit_an_abs", "Anul absolvirii", elevi, "an abs"),
        fld(Chk, "DBCheckBox_sediu",
            "Bifaţi dacă doriţi includerea adresei şcolii în câmpul SEDIU de pe verso-ul diplomei", d, "sediu"),
        fld(Chk, "DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe faţă", d, "boldf bac"),
        fld(Chk, "DBCheckBox8", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate pe verso", d, "bold bac"),
        fld(Chk, "DBCheckBox_loc2",
            "Bifaţi dacă doriţi linie pentru câmpul al doilea al localităţii şcolii absolvite", b, "loc2"),
    };

    // --- "Supliment"
    const QString front = QStringLiteral("Supliment FAŢĂ");
    // This tab has no fields, only the two buttons for the front of the supplement, so nothing on
    // it needs locking against edits when the form opens.
    TabSpec supplement{.caption = QStringLiteral("Supliment"), .lockedAtOpen = false};
    supplement.buttons = {button("Button23", "Vizualizare", "", &Tbac1::Button23Click, front),
                          button("Button24", "Tipărire", "", &Tbac1::Button24Click, front)};

    // --- "Adev."
    TabSpec attestation{.caption = QStringLiteral("Adev.")};
    // The radio group has to stay the last entry, because the lines after the list reach it
    // through last(); a field appended behind it would receive the radio's captions and values
    // instead. "rom real" is written to the student's row, unlike its neighbours, which belong to
    // the exam row.
    attestation.fields = {
        fld(E, "DBEdit_adev1_nr", "Nr. înreg.", doc, "nr adev1", {}, "Button27",
            QStringLiteral("Scrie nr. unic pentru intreaga clasa"), CopyFrom::OwnUnic),
        fld(E, "DBEdit_adev1_data", "Data elib.", doc, "data adev1", {}, "Button28"),
        fld(E, "DBEdit_nr_comisie", "Comisia", doc, "nr comisie", {}, "Button29"),
        fld(E, "DBEdit_pozitia", "Poziţia", doc, "pozitia", {}, "Button30"),
        fld(FieldKind::Memo, "DBMemo_servi1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi1", {},
            "Button31"),
        fld(E, "DBEdit_promotia", "Promoţia", doc, "promotia", {}, "Button32"),
        fld(E, "DBEdit_rom_real", "Limba română (Real, Uman etc.)", elevi, "rom real", {}, "Button33"),
        fld(FieldKind::Radio, "DBRadioGroup1", "", d, "secr"),
    };
    attestation.fields.last().items = {QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")};
    // Values pair with items by position: "Secretar-şef" stores "True" in "secr" and "Secretar"
    // stores "False". Reordering one list alone would swap the meaning of settings already stored.
    attestation.fields.last().values = {QStringLiteral("True"), QStringLiteral("False")};

    // --- "Borderou": the family's delivery-list data, editable at any time.
    const QString number = QStringLiteral("Nr. şi data borderou"), stamp = QStringLiteral("Timbru sec"),
                  handover = QStringLiteral("Proces verbal ridicare acte studii"),
                  unused = QStringLiteral("Acte studii nefolosite"), cancelled = QStringLiteral("Nr. acte studii anulate");
    TabSpec list{.caption = QStringLiteral("Borderou"), .lockedAtOpen = false};
    // Everything here is bound to ds_diversebis and not to a student's row, so no field has a copy
    // button. As on the attestation tab, the radio group must remain last for the two assignments
    // after the list.
    list.fields = {
        fld(E, "DBEdit_bacnr", "Nr. borderou", b, "bacnr_germ", number),
        fld(E, "DBEdit_bacdata", "Data borderou", b, "bacdata_germ", number),
        fld(TL, "sesiune_borderou", "Sesiune borderou", b, "sesiune_bac_germ", number),
        fld(E, "DBEdit_nr_acte", "Nr. acte studii timbru sec", b, "nr_acte_bac_germ", stamp),
        fld(E, "DBEdit_data_timbru", "Data timbru sec", b, "data_timbru_bac_germ", stamp),
        fld(E, "DBEdit_judet", "Judeţ IŞJ", b, "judet_bac_germ", stamp),
        fld(E, "DBEdit_responsabil", "Responsabil IŞJ", b, "responsabil_bac_germ", stamp),
        fld(E, "DBEdit_data_pv", "Data proces verbal", b, "data_pv_bac_germ", handover),
        fld(E, "DBEdit_ridicate", "Nr. acte studii ridicate de la IŞJ", b, "nr_ridicate_bac_germ", handover),
        fld(E, "DBEdit_nefolosite", "Nr. acte studii nefolosite", b, "nr_nefolosite_bac_germ", unused),
        fld(E, "DBEdit_dela", "Seria de la ...", b, "dela_bac_germ", unused),
        fld(E, "DBEdit_panala", "până la ...", b, "panala_bac_germ", unused),
        fld(E, "DBEdit_anulate", "Nr. acte studii anulate", b, "nr_anulate_bac", cancelled),
        fld(FieldKind::Radio, "DBRadioGroup_unde", "Nume director/preşedinte şi secretar", b, "unde"),
    };
    list.fields.last().items = {QStringLiteral("Pe ultima pagină"), QStringLiteral("Pe fiecare pagină")};
    // "1" stands for the names on the last page and "2" for the names on each page, again paired
    // with the captions by position.
    list.fields.last().values = {QStringLiteral("1"), QStringLiteral("2")};
    // Declared without fields or buttons; its caption is reused below to choose the preview tab,
    // so the two cannot drift apart when the text changes.
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};

    // The tabs appear in this order, whatever the order in which they were built above. The braces
    // copy the local tabs, so a change made to one of them after this statement would not reach
    // the form, while printing.caption can still be read. The position tab is the shared one,
    // given this form's own spelling of the left arrow's caption.
    s.tabs = {general,    exam, diploma, supplement, positionTab(QStringLiteral("TOT textul mai la STANGA")),
              fontsTab(), attestation, list, printing};
    // The pass attestation is shown in the form's own preview, on the empty tab.
    s.previewTab = printing.caption;
    s.previewCaption = QStringLiteral("Vizualizare");

    // Beside the lists: the two options of the attestation supplement and
    // of the portfolio.
    s.headerFields = {
        // Captioned, unlike their first design: a bare box beside the lists
        // tells the user nothing until its hint shows.
        fld(Chk, "DBCheckBox12", "Text înscriere facultate pe adeverinţă", d, "opt_adev_bac"),
        fld(Chk, "DBCheckBox13", "Suplimentul diplomei în portofoliu", d, "port bac"),
    };
    // These hints belong to the boxes themselves, whereas the hint argument of fld serves only a
    // copy button. They are assigned by index, so swapping the two header fields would also swap
    // their explanations.
    s.headerFields[0].hint = QStringLiteral(
        "Bifati daca doriti tiparirea pe Suplimentul adeverintei a textului \"Prezenta adeverinta se elibereaza spre "
        "a-i servi la inscrierea la facultate ...\"");
    s.headerFields[1].hint = QStringLiteral(
        "Bifati daca doriti ca pe Portofoliu sa apara suplimentul descriptiv al diplomei de bacalaureat.");

    // The query and the column list form a pair linked by field names and must change together.
    s.exportSql = exportSql();
    s.exportColumns = exportColumns();
    // The handlers take the form as an argument and capture no form. Those that call the EntryForm
    // base, such as export and close, use it directly; those that need this family's own methods
    // go through button() or bac1Of.
    s.buttons = {
        {QStringLiteral("Button4"), QStringLiteral("Caută elev"), {},
         [](EntryForm& f) {
             // The search is opened by the host through its command callback. When the host has
             // set none, the click does nothing.
             if (f.host().command) f.host().command(QStringLiteral("Tcaut_elev"), QStringLiteral("Caută elev"));
         }},
        // No import in this family: the button follows the edit like the
        // standard form's.
        {QStringLiteral("Button6"), QStringLiteral("Import Excel"), {}, {}},
        {QStringLiteral("Button12"), QStringLiteral("Export Excel"), QStringLiteral("Exportă notele de examen în Excel"),
         [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
        button("Button5", "Adeverinţă", "Adeverinţa de absolvire a examenului de Bacalaureat", &Tbac1::Button5Click),
        button("Button7", "Supliment Adeverinţă", "", &Tbac1::Button7Click),
        {QStringLiteral("Button10"), QStringLiteral("Borderou Adeverinţe"), {},
         [](EntryForm& f) { bac1Of(f).Button10Click(); }},
    };
    return s;
}

}  // namespace vel::baccalaureate
