// The declaration of the baccalaureate form: its tables, tabs, fields,
// up-downs and buttons, for the standard and the French bilingual code.
#include "documents/baccalaureate/F_bac.h"


#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/average.h"
#include "documents/baccalaureate/bac_form_common.h"
#include "documents/baccalaureate/bac_import.h"
#include "documents/baccalaureate/bac_legislation.h"
#include "documents/baccalaureate/bac_template.h"
#include "formbase/legislation.h"
#include "platform/data/database.h"
#include "formbase/form_builders.h"
#include "formbase/form_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

namespace vel::baccalaureate {

using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using ui::MsgBox;
using forms::kWholeClass;

namespace {

const QString kUnicHint = QStringLiteral("Scrie nr. unic pentru intreaga clasa");
// Choices for "limba materna", in the short capital form that the import instructions also ask
// for, so typed and imported students carry the same wording.
const QStringList kMotherTongues = {QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"), QStringLiteral("SLOVACĂ"),
                                    QStringLiteral("UCRAINEANĂ"), QStringLiteral("RUSĂ"), QStringLiteral("TURCĂ")};

// Builds one field of a tab. Without copyName the field gets no copy button, and hint and from are
// then ignored; callers pass {} and CopyFrom::Current just to reach group, the last argument.
// Names are ASCII and go through fromLatin1, while captions may hold Romanian letters and need
// fromUtf8.
FieldSpec fld(FieldKind kind, const char* name, const char* caption, forms::SourceRef source, const char* field,
              const char* copyName = nullptr, const QString& hint = kWholeClass, CopyFrom from = CopyFrom::Current,
              const QString& group = {})
{
    FieldSpec f;
    f.kind = kind;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.source = source;
    f.field = QString::fromUtf8(field);
    // The last two parts stay empty here; a field that needs alsoFields or afterSet gets them
    // afterwards, as sessionName and test4 do in bacSpec().
    if (copyName) f.copy = {QString::fromLatin1(copyName), hint, from, {}, {}};
    f.group = group;
    return f;
}

// Sets the group of a finished field, which spares the caller the copy arguments that stand before
// it in fld(). Takes and returns by value, so calls nest: in(written, items(list, fld(...))).
FieldSpec in(const QString& group, FieldSpec f)
{
    f.group = group;
    return f;
}

FieldSpec items(QStringList l, FieldSpec f)
{
    f.items = std::move(l);
    return f;
}

// The font sizes of the diploma: four groups, one row per printed item.
TabSpec fontsTab()
{
    // One font size: upDown becomes the control's name, bis chooses ds_diversebis over ds_diverse
    // as the home of field, and max and initial are the largest and the starting size.
    struct Row {
        int upDown;
        const char *group, *item;
        bool bis;
        const char* field;
        int max, initial;
    };
    const char *cf = "Cotor faţă", *df = "Diplomă faţă", *dv = "Diplomă verso", *cv = "Cotor verso";
    // The numbers name the controls and follow no order on the page: 7 to 47, each used once, so a
    // new row needs another number. The field must exist in the table bis selects. The row {21,
    // cf, ...} gives UpDown21 in the group "Cotor faţă", writing "bac nume s" of ds_diverse, at
    // most 14 and initially 10.
    const Row rows[] = {
        {21, cf, "Nume elev .....", false, "bac nume s", 14, 10},
        {30, cf, "Şcoala abs. ...", false, "B sc abs s", 12, 9},
        {42, cf, "Loc. şc. abs. ..", true, "bacf_loc0_s", 12, 9},
        {43, cf, "Jud. şc. abs. ..", true, "bacf_jud0_s", 12, 9},
        {31, cf, "Filieră ............", false, "B fil s", 12, 9},
        {32, cf, "Profil ..............", false, "B pr s", 12, 9},
        {33, cf, "Specializare ..", false, "B sp s", 12, 9},
        {46, cf, "Şcoala elib. ....", true, "bac_sc_elib_s", 12, 9},
        {34, cf, "Şcoala org. ....", false, "b sc ex s", 12, 9},
        {44, cf, "Loc. şc. org. ..", true, "bacf_loc_s", 12, 9},
        {45, cf, "Jud. şc. org. ..", true, "bacf_jud_s", 12, 9},
        {35, df, "Nume elev .....", false, "nume bac f", 16, 12},
        {36, df, "Şcoala abs. ...", false, "B sc abs d", 12, 11},
        {40, df, "Loc. şc. abs. ..", true, "bacf_loc0_d", 12, 11},
        {41, df, "Jud. şc. abs. ..", true, "bacf_jud0_d", 12, 11},
        {37, df, "Filieră ............", false, "B fil d", 12, 11},
        {38, df, "Profil ..............", false, "B pr d", 12, 11},
        {39, df, "Specializare ..", false, "B sp d", 12, 11},
        {47, df, "Şcoala elib. ....", true, "bac_sc_elib_d", 12, 11},
        {7, df, "Şcoala org. ....", false, "B sc ex d", 15, 11},
        {22, df, "Loc. şc. org. ..", false, "bac f loc d", 12, 11},
        {29, df, "Jud. şc. org. ..", true, "bacf_jud_d", 12, 11},
        {8, df, "Sesiune ........", false, "b ses d", 12, 11},
        {9, dv, "Discipline", false, "b disc s", 12, 11},
        {23, dv, "Şcoala", false, "b sc s", 14, 11},
        {14, dv, "Română", false, "b rom s", 12, 11},
        {16, dv, "Maternă", false, "b mat s", 12, 11},
        {12, dv, "Limba", false, "b exam s", 12, 11},
        {18, dv, "Digitale", false, "b dig s", 12, 11},
        {24, dv, "Echivalate", false, "b echiv s", 12, 11},
        {27, dv, "Sesiune", false, "b ses1 v", 12, 11},
        {26, dv, "Limba, digi", false, "bac limba digi s", 12, 11},
        {10, cv, "Discipline", false, "b disc d", 12, 9},
        {11, cv, "Şcoala", false, "b sc d", 12, 9},
        {15, cv, "Română", false, "b rom d", 12, 9},
        {17, cv, "Maternă", false, "b mat d", 12, 9},
        {13, cv, "Limba", false, "b exam d", 12, 9},
        {19, cv, "Digitale", false, "b dig d", 12, 9},
        {25, cv, "Echivalate", false, "b echiv d", 12, 9},
        {20, cv, "Sesiune", false, "b ses v", 12, 9},
        {28, cv, "Limba, digi", false, "bac limba digi d", 12, 9},
    };
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true};
    for (const Row& r : rows)
        t.upDowns << UpDownSpec{QStringLiteral("UpDown%1").arg(r.upDown), QString::fromUtf8(r.item),
                                r.bis ? &Tdm::ds_diversebis : &Tdm::ds_diverse, QString::fromUtf8(r.field), 4, r.max,
                                1, {}, {}, double(r.initial), QString::fromUtf8(r.group)};
    return t;
}

// The cast is unchecked: it holds only because the handlers below are attached to a spec meant for
// Tbac. Using it on a form of another class would be undefined behaviour.
Tbac& bacOf(EntryForm& f) { return static_cast<Tbac&>(f); }

// The template prints, in the group "Listare" (hidden with its tab).
QList<forms::ButtonSpec> bacTemplateButtons()
{
    using documents::baccalaureate::BacSides;
    const QString group = QStringLiteral("Listare");
    // The handler captures s by value, because it runs on a click, long after this function and
    // its parameters are gone.
    auto sides = [&](const char* name, const char* caption, BacSides s) {
        return forms::ButtonSpec{QString::fromLatin1(name), QString::fromUtf8(caption), {},
                                 [s](EntryForm& f) { documents::baccalaureate::bacTemplateCommand(f, s); }, group};
    };
    // The delivery list is passed the form's appeal choice, so it can follow the students listed;
    // the three side buttons pass just the sides wanted.
    return {sides("Button49", "Faţă", BacSides::Front), sides("Button50", "Verso", BacSides::Back),
            sides("Button51", "Faţă-Verso", BacSides::Both),
            {QStringLiteral("Button53"), QStringLiteral("Borderou"), {},
             [](EntryForm& f) { documents::baccalaureate::bacDeliveryListCommand(f, bacOf(f).appealChoice()); }, group}};
}

}  // namespace

// Gives the filter for "elevi" as a condition text. appeal 1 keeps the students who filed an
// appeal, 2 those who did not, and another value, such as 0, adds no condition. An unknown code
// with appeal 1 yields "Sort1='b' and contestatie_BAC=true".
QString bacStudentFilter(const QString& code, int appeal)
{
    // The family's own membership ("bac", "bac1", "bac2").
    const model::DocumentFamily* row = model::documentFamily(code);
    // The appeal test is joined on without brackets, so a classFilter containing "or" would bind
    // differently and need its own.
    const QString family = row ? row->classFilter : QStringLiteral("Sort1='b'");
    if (appeal == 1) return family + QStringLiteral(" and contestatie_BAC=true");
    if (appeal == 2) return family + QStringLiteral(" and contestatie_BAC=false");
    return family;
}

// Describes the whole form as data; no table is opened and no control is made here. Besides
// familyCode, the code changes the caption, the beforeOpen hook and the export query; tabs and
// fields are the same for the standard and the bilingual diploma. Tabs are built as locals and
// copied into the spec near the end. Handlers are stored as functions that receive the form, so
// they must not capture locals by reference.
forms::EntryFormSpec bacSpec(const QString& code)
{
    // Apart from doc, the sources are pointers to members of Tdm, not objects, so the spec can be
    // built without a data module at hand.
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse,
                           b = &Tdm::ds_diversebis, ccl1 = &Tdm::ds_ccl1, ccl2 = &Tdm::ds_ccl2, ccl3 = &Tdm::ds_ccl3,
                           ccd = &Tdm::ds_ccd;
    const FieldKind E = FieldKind::Edit, Chk = FieldKind::Check, L = FieldKind::List, TL = FieldKind::TypedList,
                    M = FieldKind::Memo;
    forms::EntryFormSpec s;
    s.familyCode = code;
    s.objectName = QStringLiteral("bac");
    s.caption = code == QLatin1String("bac2") ? QStringLiteral("Diplomă de bacalaureat bilingv (limba franceză)")
                                              : QStringLiteral("Diplomă de bacalaureat");
    // The settings tables t_diverse and t_diversebis are not in this list, though the edit and
    // post orders below include them.
    s.tables = {{&Tdm::t_elevi, QStringLiteral("elevi")}, {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")}, {&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_bac, QStringLiteral("bac")},     {&Tdm::t_meserii, QStringLiteral("meserii")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}, {&Tdm::t_ccl1, QStringLiteral("Ccl1")},
                {&Tdm::t_ccl2, QStringLiteral("Ccl2")},   {&Tdm::t_ccl3, QStringLiteral("Ccl3")},
                {&Tdm::t_ccd, QStringLiteral("Ccd")}};
    s.abortOnMissingTable = true;
    if (code == QLatin1String("bac2")) s.beforeOpen = [](Tdm& dm) { deriveFrenchMembership(dm); };
    // The same eight tables stand in editOrder and postOrder. A table added to one belongs in the
    // other too, or it would be edited without being posted, or posted without an edit.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_bac,
                   &Tdm::t_ccl1,    &Tdm::t_ccl2,       &Tdm::t_ccl3,  &Tdm::t_ccd};
    // Here the student's row comes last, after "bac", and "bac" after the competence rows; in
    // editOrder the student and "bac" come before them.
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_ccl1, &Tdm::t_ccl2,
                   &Tdm::t_ccl3,    &Tdm::t_ccd,        &Tdm::t_bac,  &Tdm::t_elevi};
    s.toggleButton = QStringLiteral("Button43");
    s.toggleHint = QStringLiteral("Afişare elevi alfabetic sau pe clase");

    // --- "Generale"
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen");
    TabSpec general{.caption = QStringLiteral("Generale")};
    // Stores the commission's "cod" in "cod comisie" and shows its president; the secretary below
    // is read from the same commissions table and cannot be typed.
    FieldSpec president = fld(FieldKind::Lookup, "DBLookupComboBox1", "Preşedinte", doc, "cod comisie", "Button11",
                              QStringLiteral("Comisia acestui elev pentru intreaga clasa"), CopyFrom::Current, commission);
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    FieldSpec sessionName = fld(TL, "DBComboBox_sesiune", "Sesiune", doc, "sesiune examen", "Button10",
                                QStringLiteral("Sesiunea acestui elev pentru intreaga clasa"), CopyFrom::Current, session);
    // The year goes along with the session, so one copy keeps the two in step and the "Anul" list
    // has no button of its own.
    sessionName.copy.alsoFields = {QStringLiteral("an examen")};
    // The school fields hold codes, with 0 for our own school, as schoolPlace() reads them. The
    // recognised examinations and the language level are the fields the import fills from columns
    // J, L and M; the level sits in "Ccl3", not in the student's "bac" row.
    general.fields = {
        fld(FieldKind::SchoolCode, "ComboBox1", "Şcoala absolvită", doc, "cod scoala absolvita", "Button8",
            QStringLiteral("Scoala absolvita a acestui elev pentru intreaga clasa")),
        fld(FieldKind::SchoolCode, "ComboBox3", "Şcoala care eliberează diploma de Bacalaureat", doc, "cod scoala elib",
            "Button46", QStringLiteral("Scoala care elibereaza diploma a acestui elev pentru intreaga clasa")),
        fld(FieldKind::SchoolCode, "ComboBox2", "Şcoala de examen", doc, "cod scoala examen", "Button9",
            QStringLiteral("Scoala de examen a acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_digitale", "EXAMEN DIGITALE RECUNOSCUT (ECDL etc.)", doc, "examen_digitale", "Button14",
            QStringLiteral("Examen digitale al acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_limba", "EXAMEN LIMBĂ RECUNOSCUT (CAMBRIDGE etc.)", doc, "examen_limba", "Button15",
            QStringLiteral("Examen limba al acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_nivel3", "NIVEL CAMBRIDGE etc.", ccl3, "nivel3", "Button45",
            QStringLiteral("Nivelul examen limba al acestui elev pentru intreaga clasa")),
        president,
        fld(FieldKind::ReadOnlyEdit, "DBEdit_secretar", "Secretar", &Tdm::ds_comisii, "secretar", nullptr, {},
            CopyFrom::Current, commission),
        sessionName,
        items(forms::issueYears(), fld(L, "DBComboBox_an_examen", "Anul", doc, "an examen", nullptr, {},
                                       CopyFrom::Current, session)),
    };

    // --- "Examen"
    const QString written = QStringLiteral("Probele scrise"), levels = QStringLiteral("Competenţe lingvistice şi digitale");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    FieldSpec test4 = items({QStringLiteral("ISTORIE"), QStringLiteral("Istorie"), QStringLiteral("MATEMATICĂ"),
                             QStringLiteral("Matematică")},
                            fld(TL, "DBComboBox_proba4", "Proba E c)", doc, "nume proba4", "Button13",
                                QStringLiteral("Copiază denumirile probelor scrise ale acestui elev pentru întreaga clasă"),
                                CopyFrom::Current, written));
    // One button copies the exam's whole setup: the mother tongue, both subjects and the " -
    // SCRIS" print flags. Marks are left out, since they are each student's own.
    test4.copy.alsoFields = {QStringLiteral("materna"), QStringLiteral("limba materna"), QStringLiteral("nume proba5"),
                             QStringLiteral("scrisd"), QStringLiteral("scrise")};
    // The copy may change "materna" and with it the set of exams, so CalculMedieBac is called
    // after it.
    test4.copy.afterSet = [](EntryForm& f) { bacOf(f).CalculMedieBac(true); };
    // The general level; Button47 below copies it to the five particular levels for the whole
    // class, and the field itself has no copy button.
    FieldSpec level = fld(E, "DBEdit_nivel", "Limba modernă - nivel general", ccl3, "nivel", nullptr, {},
                          CopyFrom::Current, levels);
    // "materna" appears twice: in "bac" a yes/no field shown as a check box, in "Ccl2" the
    // language's name. The average is read-only, as it comes from the calculation or the import.
    // The appeal box writes "contestatie_BAC" in "elevi", which is the field bacStudentFilter()
    // tests, so a tick can move the student out of a filtered list.
    exam.fields = {
        fld(E, "DBEdit_rom", "LIMBA ROMÂNĂ ------------------", doc, "nota rom scris", nullptr, {}, CopyFrom::Current,
            written),
        in(written, fld(Chk, "DBCheckBox1", "Limba maternă", doc, "materna")),
        in(written, items(kMotherTongues, fld(L, "DBComboBox_materna", "Limba maternă", doc, "limba materna"))),
        in(written, fld(E, "DBEdit_materna", "Nota limba maternă", doc, "nota materna scris")),
        test4,
        in(written, fld(E, "DBEdit_proba4", "Nota proba E c)", doc, "nota proba4")),
        in(written, fld(Chk, "DBCheckBox_scrisd", "Tipăreşte \" - SCRIS\" după proba E c)", doc, "scrisd")),
        in(written, fld(TL, "DBComboBox_proba5", "Proba E d)", doc, "nume proba5")),
        in(written, fld(E, "DBEdit_proba5", "Nota proba E d)", doc, "nota proba5")),
        in(written, fld(Chk, "DBCheckBox_scrise", "Tipăreşte \" - SCRIS\" după proba E d)", doc, "scrise")),
        in(written, fld(TL, "DBComboBox_proba6", "Proba 6", doc, "nume proba6")),
        in(written, fld(FieldKind::ReadOnlyEdit, "DBEdit_media", "Media", doc, "media bac")),
        fld(Chk, "DBCheckBox17", "Bifaţi dacă elevul a luat bacul francofon", doc, "bac fr"),
        fld(Chk, "DBCheckBox_contestatie", "Bifaţi dacă elevul a depus contestaţie", elevi, "contestatie_BAC"),
        in(levels, fld(E, "DBEdit_nivel1", "Limba română", ccl1, "nivel1")),
        in(levels, fld(E, "DBEdit_ccl2_materna", "Limba maternă", ccl2, "materna")),
        in(levels, fld(E, "DBEdit_nivel2", "Limba maternă - nivel", ccl2, "nivel2")),
        in(levels, fld(E, "DBEdit_moderna", "Limba modernă", ccl3, "moderna")),
        level,
        in(levels, fld(E, "DBEdit_niv1", "ITA", ccl3, "niv1")),
        in(levels, fld(E, "DBEdit_niv2", "ITC", ccl3, "niv2")),
        in(levels, fld(E, "DBEdit_niv3", "PMS", ccl3, "niv3")),
        in(levels, fld(E, "DBEdit_niv4", "PMO", ccl3, "niv4")),
        in(levels, fld(E, "DBEdit_niv5", "IO", ccl3, "niv5")),
        in(levels, fld(E, "DBEdit_nivel4", "Competenţe digitale - nivel", ccd, "nivel4")),
        in(levels, fld(E, "DBEdit_echivalat", "Nivel echivalat examen digitale", ccd, "nivel echivalat")),
        in(levels, fld(E, "DBEdit_puncte", "Competenţe digitale - puncte", ccd, "puncte")),
    };
    exam.buttons = {
        {QStringLiteral("Button47"), QStringLiteral(">"),
         QStringLiteral("Copiaza nivelul general la cele 5 niveluri particulare pentru toata clasa"),
         [](EntryForm& f) { bacOf(f).Button47Click(); }, levels},
        {QStringLiteral("Button48"), QStringLiteral("Recalculare medii clasa curentă"),
         QStringLiteral("Se actualizează notele şi mediile la teze unice, pentru corectarea erorilor de rotunjire de "
                        "la versiunile precedente."),
         [](EntryForm& f) { bacOf(f).Button48Click(); }},
    };

    // --- "Diplomă"
    const QString blank = QStringLiteral("Date diplomă"), issued = QStringLiteral("Data eliberării");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // This tick is the value bacPrintContextOfRow() reads to decide whether the issue date is
    // printed. Its copy button takes the day, month and year along, which is why those three lists
    // below have none.
    FieldSpec date = fld(Chk, "DBCheckBox2", "Data eliberării", doc, "data", "Button7",
                         QStringLiteral("Data acestui elev pentru intreaga clasa"), CopyFrom::Current, issued);
    date.copy.alsoFields = {QStringLiteral("zi elib"), QStringLiteral("luna elib"), QStringLiteral("an elib")};
    // Three ways of copying meet here. The series is the same for the class (Current), the diploma
    // number counts on from this student to the following ones (Continuation), and the
    // registration number comes from OwnUnic. The two bold options are settings in ds_diverse, so
    // they apply to the prints of all students, not to one.
    diploma.fields = {
        fld(Chk, "DBCheckBox7", "Bifaţi dacă doriţi tipărirea feţei cu caractere îngroşate", d, "boldf bac"),
        fld(Chk, "DBCheckBox8", "Bifaţi dacă doriţi tipărirea versoului cu caractere îngroşate", d, "bold bac"),
        fld(E, "DBEdit_serie", "Serie", doc, "serie diploma", "Button16",
            QStringLiteral("Seria acestui elev pentru intreaga clasa"), CopyFrom::Current, blank),
        fld(E, "DBEdit_numar", "Număr", doc, "nr diploma", "Button52",
            QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"), CopyFrom::Continuation, blank),
        fld(E, "DBEdit_inreg", "Număr înregistrare", doc, "nr inreg", "Button17",
            QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"), CopyFrom::OwnUnic),
        fld(E, "DBEdit_an_abs", "Anul absolvirii", elevi, "an abs", "Button6",
            QStringLiteral("Anul acestui elev pentru intreaga clasa")),
        date,
        items(forms::dayNumbers(), fld(L, "ComboBox_zi", "Zi", doc, "zi elib", nullptr, {}, CopyFrom::Current, issued)),
        items(forms::monthNames(), fld(L, "ComboBox_luna", "Luna", doc, "luna elib", nullptr, {}, CopyFrom::Current, issued)),
        items(forms::issueYears(), fld(L, "ComboBox_an", "An", doc, "an elib", nullptr, {}, CopyFrom::Current, issued)),
    };

    // --- "Adev. 1", "Adev. 2", "Adev. 3"
    TabSpec adev1{.caption = QStringLiteral("Adev. 1")};
    // Number, date and purpose are the same document fields that "Adev. 3" shows, so typing on one
    // tab changes the other. passAttestationNumber() prints the first two.
    adev1.fields = {
        fld(E, "DBEdit_adev1_nr", "Nr. înreg.", doc, "nr adev1", "Button27", kUnicHint, CopyFrom::OwnUnic),
        fld(E, "DBEdit_adev1_data", "Data elib.", doc, "data adev1", "Button28"),
        fld(M, "DBMemo_servi1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi1", "Button24"),
        fld(Chk, "DBCheckBox_opt1", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 1", d, "opt_adev_bac"),
    };
    adev1.buttons = {forms::commandButton("Button_adev1", "Adev. 1", "CreareAdevBac1")};
    TabSpec adev2{.caption = QStringLiteral("Adev. 2")};
    // This attestation has its own number, date and purpose, apart from those of the other two
    // tabs. "an abs" is shared with the "Diplomă" tab, and "secr" is a setting, not a property of
    // the student.
    adev2.fields = {
        fld(E, "DBEdit20", "A absolvit învăţământul", doc, "invatamant", "Button19"),
        fld(E, "DBEdit21", "Data încheierii cursurilor", doc, "data incheiere", "Button20"),
        fld(E, "DBEdit22", "Anul absolvirii", elevi, "an abs", "Button21"),
        fld(E, "DBEdit23", "Data absolvirii", elevi, "data absolvire", "Button22"),
        fld(M, "DBMemo1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi", "Button23"),
        fld(Chk, "DBCheckBox19", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2", d, "opt_adev_bac2"),
        fld(E, "DBEdit24", "Nr. înreg.", doc, "nr adev2", "Button25", kWholeClass, CopyFrom::OwnUnic),
        fld(E, "DBEdit25", "Data elib.", doc, "data adev2", "Button26"),
        fld(E, "DBEdit26", "Examen", elevi, "examen", "Button39"),
        fld(E, "DBEdit27", "La cererea", elevi, "cererea", "Button40"),
        fld(FieldKind::Radio, "DBRadioGroup1", "", d, "secr"),
    };
    // Index 10 is DBRadioGroup1, the eleventh field above; a field inserted before it shifts the
    // index.
    adev2.fields[10].items = {QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")};
    // Parallel to items: "Secretar-şef" stores True and "Secretar" stores False.
    adev2.fields[10].values = {QStringLiteral("True"), QStringLiteral("False")};
    adev2.buttons = {forms::commandButton("Button_adev2", "Adev. 2", "CreareAdevBac2")};
    TabSpec adev3{.caption = QStringLiteral("Adev. 3"), .lockedAtOpen = false};
    // "sentinta" stands for two fields: the check box in ds_diverse, a setting, and the number in
    // the student's own row. "promotia" is printed by passAttestationOpening().
    adev3.fields = {
        fld(E, "DBEdit_adev3_nr", "Nr. înreg.", doc, "nr adev1", "Button30", kUnicHint, CopyFrom::OwnUnic),
        fld(E, "DBEdit_adev3_data", "Data elib.", doc, "data adev1", "Button31"),
        fld(M, "DBMemo_adev3_servi1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi1", "Button32"),
        fld(E, "DBEdit_promotia", "Promoţia", doc, "promotia", "Button33"),
        fld(E, "DBEdit_rom_real", "Limba română (Real, Uman etc.)", elevi, "rom real", "Button34"),
        fld(E, "DBEdit_mat_real", "Limba maternă (Real, Uman etc.)", elevi, "mat real", "Button35"),
        fld(E, "DBEdit_nr_comisie", "Comisia", doc, "nr comisie", "Button36"),
        fld(E, "DBEdit_pozitia", "Poziţia", doc, "pozitia", "Button38"),
        fld(Chk, "DBCheckBox20", "Bifaţi dacă doriţi tipărirea nr. sentinţei", d, "sentinta"),
        fld(E, "DBEdit_sentinta", "Nr. sentinta", doc, "sentinta"),
    };
    // The endorsement list of the attestations: its number and date typed
    // beside its button.
    const QString endorsement = QStringLiteral("Borderou");
    // Neither box has a copy button; kWholeClass merely fills the place before the group argument.
    adev3.fields << fld(FieldKind::Plain, "Edit1", "Nr.", d, "", nullptr, kWholeClass, CopyFrom::Current, endorsement)
                 << fld(FieldKind::Plain, "Edit2", "Data", d, "", nullptr, kWholeClass, CopyFrom::Current, endorsement);
    adev3.buttons = {forms::commandButton("Button_adev3", "Adev. 3", "CreareAdevBac3"),
                     {QStringLiteral("Button37"), QStringLiteral("Borderou Excel"), {},
                      [](EntryForm& f) { bacOf(f).Button37Click(); }, endorsement}};

    // --- "Borderou", "Listare", "Legislaţie"
    TabSpec list{.caption = QStringLiteral("Borderou"), .lockedAtOpen = false};
    // These values live in the two settings sources, one set for all students, so there are no
    // copy buttons.
    list.fields = {
        fld(TL, "sesiune_borderou", "Sesiune", b, "sesiune_bac"),
        fld(E, "DBEdit_bacnr", "Nr. borderou", d, "bacnr"),
        fld(E, "DBEdit_bacdata", "Data borderou", d, "bacdata"),
        fld(E, "DBEdit_secretar_sef", "Secretar-şef", b, "secretar_sef"),
        fld(E, "DBEdit_responsabil", "Responsabil", b, "responsabil_bac"),
        fld(E, "DBEdit_nr_acte", "Nr. acte studii timbru sec", b, "nr_acte_bac"),
        fld(E, "DBEdit_judet", "Judeţ IŞJ", b, "judet_bac"),
        fld(E, "DBEdit_data_timbru", "Data timbru sec", b, "data_timbru_bac"),
        fld(E, "DBEdit_ridicate", "Nr. acte studii ridicate de la IŞJ", b, "nr_ridicate_bac"),
        fld(E, "DBEdit_data_pv", "Data proces verbal", b, "data_pv_bac"),
        fld(E, "DBEdit_dela", "Seria de la ...", b, "dela_bac"),
        fld(E, "DBEdit_panala", "până la ...", b, "panala_bac"),
        fld(E, "DBEdit_nefolosite", "Nr. acte studii nefolosite", b, "nr_nefolosite_bac"),
        fld(E, "DBEdit_anulate", "Nr. acte studii anulate", b, "nr_anulate_bac"),
    };
    list.buttons = {forms::commandButton("Button_borderou", "Borderou", "BorderouPreviewClick")};
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false, .hidden = true};
    const QString listing = QStringLiteral("Opţiuni listare diplomă");
    // Both choices are settings in ds_diversebis, not part of a student's row. The captions and
    // the stored texts "1" and "2" are set below by position: fields[0] is "cine", fields[1] is
    // "cum".
    printing.fields = {fld(FieldKind::Radio, "cine", "Opţiuni", b, "bac_cine", nullptr, {}, CopyFrom::Current, listing),
                       fld(FieldKind::Radio, "cum", "", b, "bac_cum", nullptr, {}, CopyFrom::Current, listing)};
    printing.fields[0].items = {QStringLiteral("Elevul curent"), QStringLiteral("Toată clasa")};
    printing.fields[0].values = {QStringLiteral("1"), QStringLiteral("2")};
    printing.fields[1].items = {QStringLiteral("Varianta implicită"), QStringLiteral("Varianta particularizată")};
    printing.fields[1].values = {QStringLiteral("1"), QStringLiteral("2")};
    printing.buttons = bacTemplateButtons();
    TabSpec law{.caption = QStringLiteral("Legislaţie"), .lockedAtOpen = false};
    // One button per legal text, named by the text itself, so a new entry in bacLegalTexts()
    // appears here without a change.
    for (const documents::baccalaureate::LegalText& t : documents::baccalaureate::bacLegalTexts()) {
        // fromLatin1 is enough for the ASCII paths; descriptions hold Romanian letters and go
        // through fromUtf8. The handler keeps its own copy of path, as the loop variable is gone
        // when the button is pressed.
        const QString path = QString::fromLatin1(t.path);
        law.buttons << forms::ButtonSpec{QString::fromLatin1(t.button), QStringLiteral("Deschide"), {},
                                  [path](EntryForm&) { forms::openLegislation(folder_program, path); },
                                  QStringLiteral("Bacalaureat"), QString::fromUtf8(t.description)};
    }

    // The tabs are copied in this order, so they must be complete by now: a later change to exam
    // or adev2 would not reach the spec.
    s.tabs = {general, exam, diploma, positionTab(), fontsTab(), adev1, adev2, adev3, list, printing, law};
    // Depends on the family alone: the export is not narrowed by the appeal choice that
    // bacStudentFilter() takes.
    s.exportSql = documents::baccalaureate::bacExportSql(code);
    s.exportColumns = documents::baccalaureate::bacExportColumns();
    s.buttons = {
        {QStringLiteral("Button3"), QStringLiteral("Import Excel"), QStringLiteral("Importă notele de examen din Excel"),
         [](EntryForm& f) { bacOf(f).Button3Click(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev"),
        {QStringLiteral("Button12"), QStringLiteral("Export Excel"), QStringLiteral("Exportă notele de examen în Excel"),
         [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };
    return s;
}

}  // namespace vel::baccalaureate
