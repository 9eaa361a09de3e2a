/*
 * Assembles the level-3 entry form from the family's shared parts. level3() holds the captions,
 * datasets and keys that set this level apart, the two font lists feed the font tabs, and
 * cal3Spec() joins them with the shared tabs into the description from which the base form is
 * constructed. Once open, the form publishes two refresh methods by name and runs both itself. The
 * average can be asked for by the exam tab or by the callback given to the base; both end in
 * CalculMedieCal3(), which writes only to a row in edit.
 */
#include "documents/qualification3/F_cal3.h"

#include "datamodel/M_dm.h"
#include "documents/qualification/cal3_average.h"
#include "documents/qualification3/F_excel_cal3.h"
#include "documents/qualification3/cal3_import.h"
#include "documents/europass/supplement_tab.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/controls.h"

namespace vel::qualification {

using model::Tdm;

namespace {

// Short names for the two settings sources of the font lists. They are pointers to members of Tdm,
// so the lists can be built without a data module. S has to go with the keys that the front's
// print code reads through inDiverse, and D with those it reads through inBis; otherwise the form
// would edit one record and the print would read the other.
const forms::SourceRef S = &Tdm::ds_diverse, D = &Tdm::ds_diversebis;

}  // namespace

const QualificationLevel& level3()
{
    // Built on the first call and shared afterwards, so a reference to it stays good while the
    // program runs. The fields have to follow the order of the struct's declaration, and one left
    // out, such as backFontsCaption, takes the struct's default.
    static const QualificationLevel l{
        .code = QStringLiteral("c3"),
        .prefix = QStringLiteral("cal3"),
        .caption = QStringLiteral("Certificat de calificare nivel 3"),
        .document = &Tdm::t_cal3,
        .supplement = &Tdm::t_cal3_supliment,
        .supplementSource = &Tdm::ds_cal3_supliment,
        .listNumber = QStringLiteral("cal3nr"),
        .listDate = QStringLiteral("cal3data"),
        .listSource = &Tdm::ds_diverse,
        .supplementTab = &cal3SupplementTab(),
        // Every points edit sets an empty first mark.
        .markExits = {{QStringLiteral("puncte1"), QStringLiteral("nota proba1")},
                      {QStringLiteral("puncte2"), QStringLiteral("nota proba1")},
                      {QStringLiteral("puncte3"), QStringLiteral("nota proba1")}},
    };
    return l;
}

// Each row ties a settings key to its source, its part of the certificate and the controls that
// edit it. On this side the s keys belong to the stub and the d keys to the body. The keys are
// shared with the print code by spelling alone, so "cla3 nume s" has to read the same in both
// places.
const QList<FontSize>& cal3FrontSizes()
{
    const char *stub = "Cotor faţă", *body = "Certificat faţă";
    static const QList<FontSize> l = {
        {"cal3 sc abs s", S, stub, "Şcoala absolvită", "DBEdit30", "UpDown30", 12, 9},
        {"cal3 f loc s", D, stub, "Loc. şcoala abs.", "DBEdit47", "UpDown26", 12, 9},
        {"cal3 f jud s", D, stub, "Jud. şcoala abs.", "DBEdit48", "UpDown27", 12, 9},
        {"cal3 sc ex s", S, stub, "Şcoala examen", "DBEdit31", "UpDown31", 12, 9},
        {"cal3 f loc1 s", D, stub, "Loc. şcoala exam.", "DBEdit49", "UpDown28", 12, 9},
        {"cal3 f jud1 s", D, stub, "Jud. şcoala exam.", "DBEdit50", "UpDown29", 12, 9},
        {"cal3_sc_elib_s", D, stub, "Şcoala elib.", "DBEdit58", "UpDown52", 12, 9},
        {"cla3 nume s", S, stub, "Nume elev", "DBEdit28", "UpDown19", 12, 10},
        {"cal3 ciclul s", S, stub, "Absolvit", "DBEdit2", "UpDown20", 12, 9},
        {"cal3 f ses s", D, stub, "Sesiune", "DBEdit46", "UpDown50", 12, 9},
        {"cal3 dom s", S, stub, "Domeniu", "DBEdit5", "UpDown7", 12, 9},
        {"cal3 mes s", S, stub, "Calificare", "DBEdit32", "UpDown32", 12, 9},
        {"cal3 pres s", D, stub, "Preşedinte", "DBEdit60", "UpDown43", 12, 9},
        {"cal3 sc abs d", S, body, "Şcoala absolvită", "DBEdit35", "UpDown35", 12, 11},
        {"cal3 f loc d", D, body, "Loc. şcoala abs.", "DBEdit51", "UpDown33", 12, 11},
        {"cal3 f jud d", D, body, "Jud. şcoala abs.", "DBEdit52", "UpDown34", 12, 11},
        {"cal3 sc ex d", S, body, "Şcoala examen", "DBEdit36", "UpDown36", 12, 11},
        {"cal3 f loc1 d", D, body, "Loc. şcoala exam.", "DBEdit53", "UpDown38", 12, 11},
        {"cal3 f jud1 d", D, body, "Jud. şcoala exam.", "DBEdit56", "UpDown39", 12, 11},
        {"cal3_sc_elib_d", D, body, "Şcoala elib.", "DBEdit59", "UpDown53", 12, 11},
        {"cla3 nume d", S, body, "Nume elev", "DBEdit33", "UpDown22", 14, 12},
        {"cal3 ciclul d", S, body, "Absolvit", "DBEdit29", "UpDown21", 12, 11},
        {"cal3 f ses d", D, body, "Sesiune", "DBEdit57", "UpDown51", 12, 11},
        {"cal3 dom d", S, body, "Domeniu", "DBEdit6", "UpDown8", 12, 11},
        {"cal3 mes d", S, body, "Calificare", "DBEdit37", "UpDown37", 12, 11},
        {"cal3 pres d", D, body, "Preşedinte", "DBEdit69", "UpDown54", 12, 11},
        {"cal3 filf", S, body, "Filiera", "DBEdit34", "UpDown23", 12, 11, true},
    };
    return l;
}

// The letters change sides here: the s keys belong to the body and the d keys to the stub, the
// reverse of the front list.
const QList<FontSize>& cal3BackSizes()
{
    const char *body = "Certificat verso", *stub = "Cotor verso";
    static const QList<FontSize> l = {
        {"cal3 c s", S, body, "Competenţe", "DBEdit23", "UpDown13", 12, 11},
        {"cal3 sc ex s v", S, body, "Şcoala examen", "DBEdit10", "UpDown9", 12, 11},
        {"cal3 mes s v", S, body, "Calificare", "DBEdit4", "UpDown11", 12, 11},
        {"cal3 dom s v", S, body, "Domeniu", "DBEdit21", "UpDown12", 12, 11},
        {"cal3 probe s", S, body, "Probe examen", "DBEdit25", "UpDown17", 12, 11},
        {"cal3 v note s", D, body, "Note/Calificative", "DBEdit41", "UpDown41", 12, 11},
        {"cal3 v loc s", D, body, "Localitate", "DBEdit61", "UpDown44", 12, 11},
        {"cal3 v jud s", D, body, "Judeţ", "DBEdit62", "UpDown45", 12, 11},
        {"cal3 v ses s", D, body, "Sesiune", "DBEdit63", "UpDown46", 12, 11},
        {"cal3v pres s", D, body, "Preşedinte", "DBEdit70", "UpDown55", 12, 11},
        {"cal3v secr s", D, body, "Secretar", "DBEdit71", "UpDown56", 12, 11},
        {"cal3 c d", S, stub, "Competenţe", "DBEdit26", "UpDown14", 12, 9},
        {"cal3 sc ex d v", S, stub, "Şcoala examen", "DBEdit20", "UpDown10", 12, 9},
        {"cal3 mes d v", S, stub, "Calificare", "DBEdit22", "UpDown15", 12, 9},
        {"cal3 dom d v", S, stub, "Domeniu", "DBEdit24", "UpDown16", 12, 9},
        {"cal3 probe d", S, stub, "Probe examen", "DBEdit27", "UpDown18", 12, 9},
        {"cal3 v note d", D, stub, "Note/Calificative", "DBEdit42", "UpDown42", 12, 9},
        {"cal3 v loc d", D, stub, "Localitate", "DBEdit65", "UpDown47", 12, 9},
        {"cal3 v jud d", D, stub, "Judeţ", "DBEdit67", "UpDown48", 12, 9},
        {"cal3 v ses d", D, stub, "Sesiune", "DBEdit68", "UpDown49", 12, 9},
        {"cal3v pres d", D, stub, "Preşedinte", "DBEdit72", "UpDown57", 12, 9},
        {"cal3v secr d", D, stub, "Secretar", "DBEdit73", "UpDown58", 12, 9},
    };
    return l;
}

forms::EntryFormSpec cal3Spec()
{
    // The cast is unchecked, so this description fits only a form that really is a Tcal3; with
    // another class the call would be undefined behaviour.
    auto average = [](forms::EntryForm& f) { static_cast<Tcal3&>(f).CalculMedieCal3(); };
    forms::EntryFormSpec s =
        frameSpec(level3(), {generalTab(), examTab(average), diplomaTab(QStringLiteral("cal3")),
                             positionTab(QStringLiteral("cal3")),
                             fontTab(QStringLiteral("Font faţă"), cal3FrontSizes(), QStringLiteral("Button2")),
                             fontTab(level3().backFontsCaption, cal3BackSizes(), QStringLiteral("Button64"))});
    // The query and the column list have to agree on the column names, so both are taken from
    // Texcel_cal3.
    s.exportSql = Texcel_cal3::sql();
    s.exportColumns = Texcel_cal3::columns();
    return s;
}

// The callback only stores the pointer while the base is being built. It must not run before the
// base constructor has returned, because CalculMedieCal3() belongs to the derived class. If
// opening fails, the constructor stops early: nothing is published and nothing is shown.
Tcal3::Tcal3(model::Tdm& dm, Host host, QWidget* parent)
    : QualificationForm(dm, level3(), cal3Spec(), std::move(host), parent, [this] { CalculMedieCal3(); })
{
    if (openFailed()) return;
    // These names are the link to the data module, so a renamed string breaks the refresh without
    // a compile error.
    addMethod(QStringLiteral("ActCal3"), [this] { ActCal3(); });
    addMethod(QStringLiteral("ComboScoliCal3"), [this] { ComboScoliCal3(); });
    // The first display does directly what is later asked for by name: the schools, then the row.
    ComboScoliCal3();
    ActCal3();
}

void Tcal3::ComboScoliCal3() { showSchools(); }

void Tcal3::ActCal3() { showRow(*this); }

void Tcal3::CalculMedieCal3()
{
    // A null from rowInEdit() means there is no row to write to, and the call changes nothing. The
    // prefix "cal3" goes along because the switches in t_diversebis carry it in their names, as in
    // "cal3 nota1".
    if (data::DataSet* row = rowInEdit()) writeAverage(*row, dm().t_diversebis, level3().prefix);
}

void Tcal3::Button5Click()
{
    // The import description is a local copy, so the callback added here ends with this run. It
    // shows one message per row written: 30 written rows give 30 messages.
    forms::ResultImport s = cal3Import();
    s.written = [](const QString& name) { ui::MsgBox::message(name); };
    forms::runResultImport(*this, s, dm().t_cal3);
}

}  // namespace vel::qualification
