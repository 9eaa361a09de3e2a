/*
 * Builds the level-4 entry form from data tables and adds the behaviour that depends on the
 * class's route. The tab functions adapt shared tabs or compose new ones, cal4Spec puts them in
 * the frame, and Tcal4 hands the result to its base. At run time the handlers meet in
 * DBRadioGroup8Click, which reads the route from the class row and applies cal4RouteLayout to the
 * controls by name. Those names are plain strings repeated in the tab, the level description and
 * the layout table, so renaming a control means changing it in each of them. The average goes
 * through CalculMedieCal4, which writes only to a row in edit.
 */
#include "documents/qualification4/F_cal4.h"

#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/document_import.h"
#include "formbase/form_builders.h"
#include "formbase/row_controls.h"
#include "documents/qualification4/F_excel_cal4.h"
#include "documents/qualification4/cal4_average.h"
#include "documents/qualification4/cal4_print.h"
#include "documents/europass/supplement_tab.h"
#include "documents/qualification4/cal4_import.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/controls.h"

namespace vel::qualification {

using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::utf8;
using model::Tdm;

namespace {

// The settings record behind both font tables, the position tab, the "Nota1" tick and the bold
// boxes.
const forms::SourceRef D = &Tdm::ds_diversebis;

// A mark typed with a comma or a point, 0 to 10.
std::optional<double> markOf(const QString& text) { return forms::parseImportMark(text); }

// Lays out the tab in its starting state. The hidden flags set here hold only until the first pass
// of DBRadioGroup8Click for a class with a route, which shows and hides the rows again by control
// name.
TabSpec cal4ExamTab()
{
    // The tests' group and its three headings.
    const QString tests = QStringLiteral("Probele de examen");
    TabSpec t{.caption = QStringLiteral("Examen")};
    // The two captions pair by position with the stored values, so "Tehnologic" saves "tehno" and
    // "Vocaţional" saves "voca"; reordering one list alone would swap the routes. The field
    // belongs to the class record, so a pick counts for the whole class and not just for the
    // student on screen.
    FieldSpec route = forms::items(fld(FieldKind::Radio, "DBRadioGroup8", "", &Tdm::ds_clase, "tip_cal4", tests),
                                   utf8({"Tehnologic", "Vocaţional"}), {QStringLiteral("tehno"), QStringLiteral("voca")});
    // The cast is unchecked and holds because Tcal4 is the form built from this spec; using the
    // tab in another form class would be undefined behaviour.
    route.changed = [](forms::EntryForm& f) { static_cast<Tcal4&>(f).DBRadioGroup8Click(); };
    FieldSpec nota = fld(FieldKind::Check, "Nota1", "Nota", D, "cal4 nota1", tests);
    nota.changed = [](forms::EntryForm& f) { static_cast<Tcal4&>(f).Nota1MouseUp(); };
    t.fields << route << nota << fld(FieldKind::Label, "label_cal", "Rezultat/Calificativ", nullptr, "", tests)
             << forms::hidden(fld(FieldKind::Label, "label_nota", "Nota", nullptr, "", tests))
             << fld(FieldKind::Label, "label_puncte", "Puncte", nullptr, "", tests);
    // The first test's list has no blank entry and is written in mixed case, while the other two
    // start with a blank and use capitals; the loop picks between them by test number.
    const QStringList firstQualifiers = utf8({"Excelent", "Foarte bine", "Bine", "Satisfăcător"}),
                      qualifiers = utf8({"", "EXCELENT", "FOARTE BINE", "BINE", "SATISFĂCĂTOR"});
    for (int i = 1; i <= 3; ++i) {
        // At the opening only the first test's name and qualifier and the
        // first two tests' marks and points show.
        FieldSpec name = testNameField(i, tests);
        if (i == 1) {
            // The copy set up here names "nume proba2" as a further field beside the first test's
            // own, so the loop gives tests 2 and 3 no button. The average is worked out again
            // after the copy.
            name.copy = forms::copy("Button12", QStringLiteral("Denumirile probelor acestui elev pentru intreaga clasa"),
                                    forms::CopyFrom::Current, {QStringLiteral("nume proba2")});
            name.copy.afterSet = [](forms::EntryForm& f) { static_cast<Tcal4&>(f).CalculMedieCal4(); };
            name.copy.afterSetReadsRowOnly = true;  // the row's two marks
        }
        name.hidden = i > 1;
        FieldSpec qualifier = qualifierField(i, i == 1 ? firstQualifiers : qualifiers, tests);
        qualifier.hidden = i > 1;
        FieldSpec mark = fld(FieldKind::Edit, "", "", forms::kDocument, "", tests);
        // The number ties control and field together: test 2 gives "Edit2" on "nota proba2". The
        // same pairs stand in the level's markExits and must agree with it.
        mark.name = QStringLiteral("Edit%1").arg(i);
        mark.caption = QStringLiteral("Nota proba %1").arg(i);
        mark.field = QStringLiteral("nota proba%1").arg(i);
        mark.markValue = markOf;
        mark.hidden = i > 2;
        // The points edits are numbered from 40, so tests 1, 2 and 3 get DBEdit40, DBEdit41 and
        // DBEdit42, the names that markExits and the route layout look for.
        FieldSpec points = pointsField(i, QStringLiteral("DBEdit%1").arg(39 + i), tests);
        points.hidden = i > 2;
        t.fields << name << qualifier << mark << points;
    }
    // Hidden at first because only the vocational layout and a ticked "Nota1" show the average;
    // typed values go through the same mark parser as the tests.
    FieldSpec average = forms::hidden(fld(FieldKind::Edit, "DBEdit8", "Media", forms::kDocument, "media"));
    average.markValue = markOf;
    t.fields << resultField() << average << fld(FieldKind::Edit, "DBEdit46", "Puncte", forms::kDocument, "puncte_media")
             << forms::hidden(fld(FieldKind::Edit, "DBEdit3", "Durata (ani)", forms::kDocument, "durata"))
             << qualificationFields()
             << forms::items(fld(FieldKind::TypedList, "domeniu", "Domeniu (atribut al CLASEI)", &Tdm::ds_clase, "domeniu"),
                             utf8({"", "-", "TURISM ŞI ALIMENTAŢIE", "ECONOMIC", "COMERŢ", "AGRICULTURĂ", "SILVICULTURĂ",
                                   "PROTECŢIA MEDIULUI", "CHIMIE INDUSTRIALĂ", "INDUSTRIE ALIMENTARĂ",
                                   "FABRICAREA PRODUSELOR DIN LEMN", "ELECTRONICĂ AUTOMATIZĂRI", "PRODUCŢIE MEDIA",
                                   "CONSTRUCŢII, INSTALAŢII ŞI LUCRĂRI PUBLICE", "MECANICĂ", "ELECTRIC",
                                   "TEXTILE PIELĂRIE", "MATERIALE DE CONSTRUCŢII", "ESTETICA ŞI IGIENA CORPULUI OMENESC",
                                   "ELECTROMECANIC", "INDUSTRIA TEXTILĂ ŞI PIELĂRIE", "TEHNICI POLIGRAFICE"}));
    return t;
}

// Takes the shared tab and changes one field in place: fieldOf gives a reference into t, so the
// new caption and the single list item are part of the tab that is returned.
TabSpec cal4GeneralTab()
{
    TabSpec t = generalTab();
    FieldSpec& graduated = fieldOf(t, QStringLiteral("DBComboBox7"));
    graduated.caption = QString::fromUtf8("A absolvit (ÎNVĂŢĂMÂNTUL LICEAL etc.)");
    graduated.items = utf8({"ÎNVĂŢĂMÂNTUL LICEAL"});
    return t;
}

// Changes the shared tab in place. Both bold boxes are bound to the settings record here, as the
// font sizes are, so the level's print settings are edited and saved together.
TabSpec cal4DiplomaTab()
{
    TabSpec t = diplomaTab(QStringLiteral("cal4"));
    FieldSpec& front = fieldOf(t, QStringLiteral("DBCheckBox4"));
    front.source = D;
    front.caption = QString::fromUtf8("Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe faţă");
    FieldSpec& back = fieldOf(t, QStringLiteral("DBCheckBox7"));
    back.source = D;
    back.caption = QString::fromUtf8("Bifaţi dacă doriţi tipărirea cu caractere ingroşate pe verso");
    FieldSpec& registration = fieldOf(t, QStringLiteral("DBEdit11"));
    registration.caption = QString::fromUtf8("Număr înregistrare");
    // Only the hint of the copy is replaced; the rest of its set-up stays as the shared tab made
    // it.
    registration.copy.hint = QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare");
    fieldOf(t, QStringLiteral("DBEdit13")).caption = QStringLiteral("Numar");
    return t;
}

}  // namespace

// Built at the first call and kept for the life of the program, so the reference may be stored.
// The description holds the address of the supplement tab, not a copy, so what cal4SupplementTab
// returns must live as long.
const QualificationLevel& level4()
{
    static const QualificationLevel l{
        .code = QStringLiteral("c4"),
        .prefix = QStringLiteral("cal4"),
        .caption = QStringLiteral("Certificat de calificare nivel 4"),
        .document = &Tdm::t_cal4,
        .supplement = &Tdm::t_cal4_supliment,
        .supplementSource = &Tdm::ds_cal4_supliment,
        .listNumber = QStringLiteral("cal4 nr"),
        .listDate = QStringLiteral("cal4 data"),
        .listSource = &Tdm::ds_diversebis,
        .backFontsCaption = QStringLiteral("Font Verso"),
        .competencesCaption = QStringLiteral("Competene"),
        .documentEditFirst = true,
        .tradesClosedAfterOpening = true,
        .attestationUpDown = QStringLiteral("UpDown65"),
        .supplementTab = &cal4SupplementTab(),
        .secondAttestationHint = QString::fromUtf8("Adeverinţa de promovare a examenului de certificare a calificării"),
        // Each test's mark and points edit sets that test's empty mark.
        .markExits = {{QStringLiteral("Edit1"), QStringLiteral("nota proba1")},
                      {QStringLiteral("DBEdit40"), QStringLiteral("nota proba1")},
                      {QStringLiteral("Edit2"), QStringLiteral("nota proba2")},
                      {QStringLiteral("DBEdit41"), QStringLiteral("nota proba2")},
                      {QStringLiteral("Edit3"), QStringLiteral("nota proba3")},
                      {QStringLiteral("DBEdit42"), QStringLiteral("nota proba3")}},
        // The usual names of the list's edits are the points edits' here.
        .listNames = [] {
            // Gives 13 names: the twelve edits DBEdit84 to DBEdit95, then the radio group.
            // DBEdit40 to DBEdit42 are already taken by the points on "Examen", and two controls
            // of one name could not be told apart in a lookup.
            QStringList l;
            for (int i = 84; i <= 95; ++i) l << QStringLiteral("DBEdit%1").arg(i);
            return l << QStringLiteral("DBRadioGroup2");
        }(),
    };
    return l;
}

// One row per size, in the member order of FontSize: "cal4 nume s" is edited in DBEdit28 with
// UpDown19, goes up to 12 and resets to 10. The field names mix spaces and underscores and are
// used as lookup keys, so their spelling must not be evened out. Each size needs an edit and an
// up-down name used by no other row, on the back as well.
const QList<FontSize>& cal4FrontSizes()
{
    // The group captions point at string literals, which outlive this call, so the static list may
    // keep the pointers. Rows with the same caption belong to one group box.
    const char *stub = "Cotor fata", *body = "Certificat fata";
    static const QList<FontSize> l = {
        {"cal4 sc abs s", D, stub, "Şcoala absolvită", "DBEdit30", "UpDown30", 12, 9},
        {"cal4 f loc s", D, stub, "Loc. şcoala abs.", "DBEdit47", "UpDown26", 12, 9},
        {"cal4 f jud s", D, stub, "Jud. şcoala abs.", "DBEdit48", "UpDown27", 12, 9},
        {"cal4 sc ex s", D, stub, "Şcoala examen", "DBEdit31", "UpDown31", 12, 9},
        {"cal4 f loc1 s", D, stub, "Loc. şcoala exam.", "DBEdit49", "UpDown28", 12, 9},
        {"cal4 f jud1 s", D, stub, "Jud. şcoala exam.", "DBEdit50", "UpDown29", 12, 9},
        {"cal4_sc_elib_s", D, stub, "Şcoala elib.", "DBEdit74", "UpDown55", 12, 9},
        {"cal4 mes s", D, stub, "Calificare", "DBEdit32", "UpDown32", 12, 9},
        {"cal4 dom s", D, stub, "Domeniu", "DBEdit5", "UpDown7", 12, 9},
        {"cal4 nume s", D, stub, "Nume elev", "DBEdit28", "UpDown19", 12, 10},
        {"cal4 ciclul s", D, stub, "Absolvit", "DBEdit2", "UpDown20", 12, 9},
        {"cal4f_an_s", D, stub, "An absolvire", "DBEdit15", "UpDown59", 12, 9},
        {"cal4 f ses s", D, stub, "Sesiune", "DBEdit70", "UpDown50", 12, 9},
        {"cal4f_filiera_s", D, stub, "Filieră", "DBEdit78", "UpDown60", 12, 9},
        {"cal4 f profil s", D, stub, "Profil", "DBEdit71", "UpDown52", 12, 9},
        {"cal4f_declarat_s", D, stub, "fiind declarat", "DBEdit77", "UpDown58", 12, 9},
        {"cal4 f pres s", D, stub, "Preşedinte", "DBEdit60", "UpDown43", 12, 9},
        {"cal4 sc abs d", D, body, "Şcoala absolvită", "DBEdit35", "UpDown35", 12, 11},
        {"cal4 f loc d", D, body, "Loc. şcoala abs.", "DBEdit51", "UpDown33", 12, 11},
        {"cal4 f jud d", D, body, "Jud. şcoala abs.", "DBEdit52", "UpDown34", 12, 11},
        {"cal4 sc ex d", D, body, "Şcoala examen", "DBEdit36", "UpDown36", 12, 11},
        {"cal4 f loc1 d", D, body, "Loc. şcoala exam.", "DBEdit53", "UpDown38", 12, 11},
        {"cal4 f jud1 d", D, body, "Jud. şcoala exam.", "DBEdit56", "UpDown39", 12, 11},
        {"cal4_sc_elib_d", D, body, "Şcoala elib.", "DBEdit75", "UpDown56", 12, 11},
        {"cal4 mes d", D, body, "Calificare", "DBEdit37", "UpDown37", 12, 11},
        {"cal4 dom d", D, body, "Domeniu", "DBEdit6", "UpDown8", 12, 11},
        {"cal4 nume d", D, body, "Nume elev", "DBEdit33", "UpDown22", 14, 12},
        {"cal4 ciclul d", D, body, "Absolvit", "DBEdit29", "UpDown21", 12, 11},
        {"cal4 f ses d", D, body, "Sesiune", "DBEdit69", "UpDown51", 12, 11},
        {"cal4 filf", D, body, "Filieră", "DBEdit34", "UpDown23", 12, 11},
        {"cal4 f profil d", D, body, "Profil", "DBEdit72", "UpDown53", 12, 11},
        {"cal4f_declarat_d", D, body, "fiind declarat", "DBEdit76", "UpDown57", 12, 11},
        {"cal4_f_pres_d", D, body, "Preşedinte", "DBEdit73", "UpDown54", 12, 11},
    };
    return l;
}

// Here the certificate's rows come first and reset to 11, the stub's to 9. The "s" and "d" in the
// field names change groups between the sides: "cal4 mes s" is a stub size on the front, but "cal4
// mes s v" is a body size on the back.
const QList<FontSize>& cal4BackSizes()
{
    const char *body = "Certificat verso", *stub = "Cotor verso";
    static const QList<FontSize> l = {
        {"cal4 c s", D, body, "Competenţe", "DBEdit23", "UpDown13", 12, 11},
        {"cal4 sc ex s v", D, body, "Şcoala examen", "DBEdit10", "UpDown9", 12, 11},
        {"cal4 mes s v", D, body, "Calificare", "DBEdit4", "UpDown11", 12, 11},
        {"cal4 dom s v", D, body, "Domeniu", "DBEdit21", "UpDown12", 12, 11},
        {"cal4 probe s", D, body, "Probe examen", "DBEdit25", "UpDown17", 12, 11},
        {"cal4 v note s", D, body, "Note/Calificative", "DBEdit38", "UpDown24", 12, 11},
        {"cal4 v loc s", D, body, "Localitate", "DBEdit61", "UpDown44", 12, 11},
        {"cal4 v jud s", D, body, "Judeţ", "DBEdit62", "UpDown45", 12, 11},
        {"cal4 v ses s", D, body, "Sesiune", "DBEdit63", "UpDown46", 12, 11},
        {"cal4v pres s", D, body, "Preşedinte", "DBEdit79", "UpDown61", 12, 11},
        {"cal4v secr s", D, body, "Secretar", "DBEdit80", "UpDown62", 12, 11},
        {"cal4 c d", D, stub, "Competenţe", "DBEdit26", "UpDown14", 12, 9},
        {"cal4 sc ex d v", D, stub, "Şcoala examen", "DBEdit20", "UpDown10", 12, 9},
        {"cal4 mes d v", D, stub, "Calificare", "DBEdit22", "UpDown15", 12, 9},
        {"cal4 dom d v", D, stub, "Domeniu", "DBEdit24", "UpDown16", 12, 9},
        {"cal4 probe d", D, stub, "Probe examen", "DBEdit27", "UpDown18", 12, 9},
        {"cal4 v note d", D, stub, "Note/Calificative", "DBEdit39", "UpDown25", 12, 9},
        {"cal4 v loc d", D, stub, "Localitate", "DBEdit65", "UpDown47", 12, 9},
        {"cal4 v jud d", D, stub, "Judeţ", "DBEdit67", "UpDown48", 12, 9},
        {"cal4 v ses d", D, stub, "Sesiune", "DBEdit68", "UpDown49", 12, 9},
        {"cal4v pres d", D, stub, "Preşedinte", "DBEdit81", "UpDown63", 12, 9},
        {"cal4v secr d", D, stub, "Secretar", "DBEdit82", "UpDown64", 12, 9},
    };
    return l;
}

// Some rows do the same for both routes, such as Combo1 and DBEdit46, which end hidden either way.
// They are still needed, because Nota1MouseUp can show these controls and the layout pass that
// follows has to put them back.
const QList<RouteControl>& cal4RouteLayout()
{
    using R = RouteLayout;
    // A technological class: two tests by name and points, the exam's
    // qualifier and points in the third row. A vocational one: two tests by
    // name and mark, and their average; it leaves the third row as it was.
    static const QList<RouteControl> l = {
        {"DBComboBox3", R::Shown, R::Shown},    {"DBComboBox2", R::Shown, R::Shown},
        {"label_cal", R::Shown, R::Hidden},     {"label_nota", R::Hidden, R::Shown},
        {"label_puncte", R::Shown, R::Hidden},  {"Combo1", R::Hidden, R::Hidden},
        {"Combo2", R::Hidden, R::Hidden},       {"Edit1", R::Hidden, R::Shown},
        {"Edit2", R::Hidden, R::Shown},         {"DBEdit40", R::Shown, R::Hidden},
        {"DBEdit41", R::Shown, R::Hidden},      {"Nota1", R::Hidden, R::Disabled},
        {"DBComboBox8", R::Hidden, R::Unchanged}, {"Combo3", R::Shown, R::Unchanged},
        {"Edit3", R::Hidden, R::Unchanged},     {"DBEdit42", R::Shown, R::Unchanged},
        {"Combom", R::Shown, R::Shown},         {"DBEdit8", R::Hidden, R::Shown},
        {"DBEdit46", R::Hidden, R::Hidden},
    };
    return l;
}

// The list order is the tab order. "Button2" and "Button64" name the reset buttons of the front
// and back sizes, and the constructor finds them by these names to set their hints.
forms::EntryFormSpec cal4Spec()
{
    forms::EntryFormSpec s =
        frameSpec(level4(), {cal4GeneralTab(), cal4ExamTab(), cal4DiplomaTab(),
                             positionTab(QStringLiteral("cal4"), D, QStringLiteral("Certificat fata")),
                             fontTab(QString::fromUtf8("Font faţă"), cal4FrontSizes(), QStringLiteral("Button2")),
                             fontTab(level4().backFontsCaption, cal4BackSizes(), QStringLiteral("Button64"))});
    // Set after frameSpec so that the level's own query and columns stand; the two come from the
    // same helper struct and must be replaced together.
    s.exportSql = Texcel_cal4::sql();
    s.exportColumns = Texcel_cal4::columns();
    return s;
}

// The base class builds the whole form from the spec and receives the average as a callback. What
// follows needs the finished controls, so it runs in the body and only when the opening succeeded.
Tcal4::Tcal4(model::Tdm& dm, Host host, QWidget* parent)
    : QualificationForm(dm, level4(), cal4Spec(), std::move(host), parent, [this] { CalculMedieCal4(); })
{
    // After a failed opening no method is published and no layout is run, so nothing below touches
    // controls or tables that may not be there.
    if (openFailed()) return;
    // The strings are the names under which the methods are called from outside, so they must stay
    // as they are even if a method is renamed.
    addMethod(QStringLiteral("ActCal4"), [this] { ActCal4(); });
    addMethod(QStringLiteral("ComboScoliCal4"), [this] { ComboScoliCal4(); });
    addMethod(QStringLiteral("DBRadioGroup8Click"), [this] { DBRadioGroup8Click(); });
    for (const char* b : {"Button2", "Button64"})
        if (QPushButton* x = button(QString::fromLatin1(b))) x->setToolTip(QStringLiteral("Valori initiale"));
    // Entering "Examen" lays it out for the class again.
    connect(pages(), &QTabWidget::currentChanged, this, [this](int i) {
        // Qt sends -1 when no tab is current; the first test drops that before the index is
        // compared.
        if (i >= 0 && i == pages()->pageIndex(QStringLiteral("Examen"))) DBRadioGroup8Click();
    });
    // Run once by hand, because the row and class that are current at opening may not have sent a
    // change of their own to this form.
    ComboScoliCal4();
    ActCal4();
}

void Tcal4::ComboScoliCal4() { showSchools(); }

// The route's layout comes last, so for the controls it lists it overrides whatever showRow did
// with their visibility.
void Tcal4::ActCal4()
{
    showRow(*this);
    DBRadioGroup8Click();
}

// Works from the stored route, not from the radio button, so it gives the same result whether a
// pick, a tab change or a new row called it. A closed or empty class table leaves the screen
// alone. Repeating it is harmless, as it sets states and toggles nothing.
void Tcal4::DBRadioGroup8Click()
{
    data::Table& cls = dm().t_clase;
    if (!cls.active() || cls.isEmpty()) return;
    const Cal4Route route = cal4Route(cls);
    if (route == Cal4Route::None) return;
    // With None already turned away, anything that is not technological is vocational here, so one
    // flag is enough to choose the column of the table.
    const bool tehno = route == Cal4Route::Technological;
    for (const RouteControl& r : cal4RouteLayout()) {
        QWidget* w = control(QString::fromLatin1(r.control));
        // A name without a control is skipped, so the rest of the layout is still applied.
        if (!w) continue;
        switch (tehno ? r.tehno : r.voca) {
        case RouteLayout::Shown: forms::setRowVisible(w, true); break;
        case RouteLayout::Hidden: forms::setRowVisible(w, false); break;
        case RouteLayout::Disabled: w->setEnabled(false); break;
        case RouteLayout::Unchanged: break;
        }
    }
}

// Switches the tab between marks and points. With the box ticked, Edit1, Edit2 and DBEdit8 appear
// while the qualifiers, the points and the final result go; unticked, it is the other way round.
void Tcal4::Nota1MouseUp()
{
    const bool marks = isTicked(QStringLiteral("Nota1"));
    for (const char* c : {"Combom", "Combo1", "Combo2", "DBEdit40", "DBEdit41", "DBEdit46"})
        forms::setRowVisible(control(QString::fromLatin1(c)), !marks);
    for (const char* c : {"Edit1", "Edit2", "DBEdit8"}) forms::setRowVisible(control(QString::fromLatin1(c)), marks);
    data::Table& settings = dm().t_diversebis;
    // The three settings take the same value, but only while the settings record is being edited;
    // otherwise just the screen changes, since a field can be written only in edit state.
    if (settings.active() && settings.editing())
        for (const char* s : {"cal4 nota1", "cal4 nota2", "cal4 nota"})
            settings.fieldByName(QString::fromLatin1(s)).setAsBoolean(marks);
    // The average is worked out first, then the row is shown again. That last pass applies the
    // class's route, which has the final word: Combo1, shown a moment ago by an unticked box, is
    // hidden again for a vocational class.
    CalculMedieCal4();
    ActCal4();
}

// Does nothing when no row is in edit, and never starts an edit itself, so handlers may call it at
// any time.
void Tcal4::CalculMedieCal4()
{
    if (data::DataSet* row = rowInEdit()) writeCal4Average(*row);
}

// Checks in order: a read-only form stops first, then a class without a route, for which
// cal4Import returns no description. Only after both does the import into the level's table run.
void Tcal4::Button5Click()
{
    if (refuseReadOnly()) return;
    // The route as the exam tab reads it, so that the layout the tab shows
    // is the one imported.
    const std::optional<forms::ResultImport> s = cal4Import(cal4Route(dm().t_clase));
    if (!s) {
        ui::MsgBox::message(QStringLiteral("Alegeţi mai întâi tipul examenului clasei: \"Tehnologic\" sau "
                                           "\"Vocaţional\"."));
        return;
    }
    forms::runResultImport(*this, *s, dm().t_cal4);
}

}  // namespace vel::qualification
