// The declaration of the admission form: its tables, eleven tabs, fields,
// up-downs, ">" buttons and buttons.

#include "datamodel/M_dm.h"
#include "documents/admission/F_tu.h"
#include "documents/admission/tu_rules.h"
#include "formbase/form_builders.h"

namespace vel::admission {

using forms::ButtonSpec;
using forms::commandButton;
using forms::CopyFrom;
using forms::editOnly;
using forms::hidden;
using forms::items;
using forms::todayButton;
using forms::upper;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::SourceRef;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using forms::kSchoolHint;

namespace {

// The default hint of the copy buttons; a field whose button does something else passes its own.
const QString kAll = QStringLiteral("Clic pentru copiere la toţi elevii");
const QString kYearHint = QStringLiteral("Anul acestui elev pentru intreaga clasa");

// The base of the field declarations below. Without a copyName the field gets no copy button, and
// copyHint and from are then ignored. Captions and field names are read as UTF-8, control and
// button names as Latin-1, so the latter must stay plain.
FieldSpec fld(FieldKind kind, const char* name, const char* caption, SourceRef source, const char* field,
              const QString& group = {}, const char* copyName = nullptr, const QString& copyHint = kAll,
              CopyFrom from = CopyFrom::Current)
{
    FieldSpec f;
    f.kind = kind;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.source = source;
    f.field = QString::fromUtf8(field);
    f.group = group;
    if (copyName) f.copy = {QString::fromLatin1(copyName), copyHint, from, {}};
    return f;
}

// The same as fld for an edit box, with the same defaults; the two default lists have to be
// changed together.
FieldSpec edit(const char* name, const char* caption, SourceRef source, const char* field, const QString& group = {},
               const char* copyName = nullptr, const QString& copyHint = kAll, CopyFrom from = CopyFrom::Current)
{
    return fld(FieldKind::Edit, name, caption, source, field, group, copyName, copyHint, from);
}

// A change of the control runs a method of the form.
FieldSpec on(FieldSpec f, void (Ttu::*method)())
{
    // The cast is unchecked, so this specification may only be given to a form that is a Ttu. A
    // field holds a single `changed` handler: a second call of on, or normalised after it,
    // replaces the first.
    f.changed = [method](EntryForm& form) { (static_cast<Ttu&>(form).*method)(); };
    return f;
}

// A mark of the national evaluation: its text stored, the averages again.
FieldSpec mark(FieldSpec f)
{
    // parseMark gives 0 for an empty text and nothing for a text that is no mark, such as "11".
    f.markValue = parseMark;
    // The handler slot is taken by CalculMedieEN from here on, so wrapping the result in on again
    // would lose the recalculation.
    return on(std::move(f), &Ttu::CalculMedieEN);
}

// An annex mark: the stored value without floating-point noise.
FieldSpec normalised(FieldSpec f)
{
    // Copied out by value because f is returned and the handler runs long after this call has
    // ended.
    const QString control = f.name;
    f.changed = [control](EntryForm& form) { static_cast<Ttu&>(form).normaliseExit(control); };
    return f;
}

// Pairs by position with kTrueFalse: ADMIS goes with True and RESPINS with False. Reordering one
// list alone would turn the stored results around.
const QStringList kAdmis = {QStringLiteral("ADMIS"), QStringLiteral("RESPINS")};
const QStringList kTrueFalse = {QStringLiteral("True"), QStringLiteral("False")};

}  // namespace

// Builds the whole declaration as a plain value: the tables, then each tab in a local variable,
// then the list of tabs, the header and the export query. Nothing is opened or read from the
// database here; the handlers only run when the form calls them. Control names are strings that
// other parts of the declaration refer to, so a renamed control has to be renamed in those places
// too.
forms::EntryFormSpec tuSpec()
{
    // Pointers to members of Tdm, not to live objects, so the specification needs no data module
    // while it is built. The short names recur on the tabs: e and e1 are the two student sources,
    // d and b the two of settings. Several columns exist under the same name in both e and e1, so
    // the letter decides which one a field edits.
    const SourceRef doc = forms::kDocument, e = &Tdm::ds_elevi, e1 = &Tdm::ds_elevi1, d = &Tdm::ds_diverse,
                    b = &Tdm::ds_diversebis, com = &Tdm::ds_comisii;
    forms::EntryFormSpec s;
    s.familyCode = QStringLiteral("tu");
    s.objectName = QStringLiteral("tu");
    s.caption = QStringLiteral("ADMITERE - Evaluare nationala");
    s.alphabeticMode = false;
    s.tables = {{&Tdm::t_clase, QStringLiteral("clase")},   {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_gim, QStringLiteral("gim")},       {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // The two settings tables come first in both orders, while the three student tables are posted
    // in the reverse of the order they are put in edit. "elevi" is thus posted last. The class,
    // school and commission tables are in neither list.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_gim, &Tdm::t_elevi1};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi1, &Tdm::t_gim, &Tdm::t_elevi};

    // --- "Diplomă"
    const QString place = QStringLiteral("Adaugă localitate/judeţ"), dip = QStringLiteral("Date diplomă");
    // lockedAtOpen is left at its default on this tab; the other tabs written out in this function
    // set it to false.
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // Three kinds of copy button meet here. Most repeat the current student's value, the
    // registration number uses OwnUnic, and the diploma number uses Continuation, whose hint
    // promises the following numbers to the following students. The last must not become a plain
    // copy, or a whole class would share one diploma number.
    diploma.fields = {
        fld(FieldKind::Check, "DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate", b, "boldf gim"),
        fld(FieldKind::SchoolList, "scoala_absolvita", "Şcoala absolvită", doc, "sc abs", {}, "Button53", kSchoolHint),
        fld(FieldKind::SchoolList, "scoala_elib", "Se eliberează de", doc, "sc_elib", {}, "Button65", kSchoolHint),
        fld(FieldKind::Check, "loca", "Localitate", b, "loca", place),
        fld(FieldKind::Check, "DBCheckBox4", "Judeţ", b, "jud", place),
        fld(FieldKind::Check, "DBCheckBox5", "Virgulă", b, "virgula_loca", place),
        fld(FieldKind::Check, "DBCheckBox8", "Virgulă", b, "virgula_jud", place),
        edit("DBEdit11", "Număr înregistrare", doc, "nr inreg", {}, "Button54",
             QStringLiteral("Copiaza pentru intreaga clasa numarul UNIC de inregistrare"), CopyFrom::OwnUnic),
        edit("DBEdit40", "Anul absolvirii", doc, "an_abs", {}, "Button55", kYearHint),
        edit("DBEdit12", "Serie", doc, "serie diploma", dip, "Button56",
             QStringLiteral("Seria acestui elev pentru intreaga clasa")),
        edit("DBEdit13", "Număr", doc, "nr diploma", dip, "Button67",
             QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"), CopyFrom::Continuation),
    };
    // The hidden check box stays declared so that "anulata" keeps its control on the form.
    diploma.fields << forms::issueDateFields("Button58", kYearHint, false)
                   << hidden(fld(FieldKind::Check, "DBCheckBox3", "ANULATĂ", doc, "anulata"));
    // The unique register of study documents, the one the students form builds.
    diploma.buttons = {commandButton("Button70", "Registru unic", "RegistruUnicActeStudii", {},
                                     QStringLiteral("Registru unic acte de studii"))};
    // Set by index, so the register button has to stay first in this list.
    diploma.buttons[0].hidden = true;

    // --- "EN VIII"
    const QString g8 = QStringLiteral("Clasa VIII"), reg = QStringLiteral("Date înregistrare");
    // The controls in the groups of this tab follow the edit mode, through groupsEditOnly, while
    // the tab itself is not locked at opening.
    TabSpec en{.caption = QStringLiteral("EN VIII"), .lockedAtOpen = false, .groupsEditOnly = true};
    // A change of rom28, mat28, m28 or apt28 runs CalculMedieEN through mark, while the two check
    // boxes and the radio group go to handlers of their own. The radio group stores "1", "2" or
    // "3", the text that inputsFrom passes on as the formula. By the captions, an aptitude mark of
    // 9 and an admission average of 8 give (27 + 8) / 4 = 8,75 under the first and 8,5 under the
    // second.
    en.fields = {
        mark(edit("rom28", "LIMBA ROMÂNĂ", e, "rom28", g8)),
        mark(edit("mat28", "MATEMATICĂ", e, "mat28", g8)),
        mark(edit("m28", "LB. MATERNĂ", e, "m28", g8)),
        on(fld(FieldKind::Check, "m8check", "LB. MATERNĂ", e, "m8check", g8), &Ttu::m8checkMouseUp),
        items(fld(FieldKind::List, "m8nume", "Limba maternă", e, "m8nume", g8),
              {QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"), QStringLiteral("GERMANĂ - MATERNĂ"),
               QStringLiteral("SLOVACĂ"), QStringLiteral("UCRAINEANĂ"), QStringLiteral("RUSĂ"),
               QStringLiteral("TURCĂ")}),
        on(fld(FieldKind::Check, "m9check", "APTITUDINI", e, "m9check", g8), &Ttu::m9checkMouseUp),
        mark(edit("apt28", "APTITUDINI", e, "apt28", g8)),
        on(items(fld(FieldKind::Radio, "m9nume", "", e, "m9nume", g8),
              {QStringLiteral("Artistic, Sportiv, Filologie Waldorf  (3 APT + MA)/4 = MFA"),
               QStringLiteral("Teologic  (APT + MA)/2 = MFA"), QStringLiteral("Militar  0,2 MA + 0,8 NP = MFA")},
              {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
           &Ttu::m9numeChange),
        edit("nr", "Nr. unic", e, "unic", reg),
        edit("data", "Data", e, "dataadevtu", reg, "Button17", QStringLiteral("Copiaza pentru intreaga grupa")),
        editOnly(fld(FieldKind::Check, "DBCheckBox6", "Tipăreşte CIF în loc de SIRUES", d, "cif_da_nu")),
    };

    // The recalculation button and the today button have no counterpart in the field list; the
    // today button finds its target by the control name "data", which must match the field above.
    en.buttons = {
        {QStringLiteral("Button14"), QStringLiteral("Recalculare medii admitere pentru clasa curentă"),
         QStringLiteral("Se actualizează notele şi mediile la teze unice, pentru corectarea erorilor de rotunjire de "
                        "la versiunile precedente."),
         [](EntryForm& f) { static_cast<Ttu&>(f).Button14Click(); }},
        todayButton("Button19", "data", reg),
        commandButton("Button4", "Vizualizare adeverinţă", "CreareAdevTuVr"),
        commandButton("Button5", "Tipărire adeverinţă", "TiparireAdevTuVr"),
    };
    // Appended after the first four, which gives these two the indexes 4 and 5 used below.
    en.buttons << commandButton("Button9", "Vizualizare adeverinta", "CreareAdevTu")
               << commandButton("Button10", "Tiparire adeverinta", "TiparireAdevTu");
    // Works by position: a button inserted earlier in the list would shift the hiding onto the
    // wrong pair.
    en.buttons[4].hidden = en.buttons[5].hidden = true;
    // Index 0 is the recalculation, which writes marks of the whole class and is therefore offered
    // only in edit mode.
    en.buttons[0].editOnly = true;

    // --- "Poziţie text"
    TabSpec position = forms::positionTab(b, "gim f top", "gim f left", "gim f cotor");
    // Index 1 is the second up-down of the shared tab; only the label of its down direction is
    // replaced, the rest stays as positionTab made it.
    position.upDowns[1].downLabel = QStringLiteral("TOT textul mai la STANGA");

    // --- "Fonturi"
    const forms::TabSpec sizes = forms::fontsTab(
        {
            {"Nume elev", b, "gim nume s", 14, b, "gim nume d", 16, 12, 14},
            {"Scoala absolvita", b, "gim sc abs s", 12, b, "gim sc abs d", 12, 10, 12},
            {"Localitate", b, "gim loc s", 12, b, "gim loc d", 16, 10, 12},
            {"Judet", b, "gim jud s", 12, b, "gim jud d", 16, 10, 12},
            {"Scoala elib.", b, "gim_sc_elib_s", 12, b, "gim_sc_elib_d", 12, 10, 12},
            {"Director", b, "gim_dir_s", 12, b, "gim_dir_d", 12, 10, 12},
            {"Secretar", b, "gim_secr_s", 12, b, "gim_secr_d", 12, 10, 12},
        },
        QStringLiteral("Button57"));

    // --- "Fişa personală"
    const QString card = QStringLiteral("FIŞA CU DATELE PERSONALE ELE ELEVULUI");
    TabSpec personal{.caption = QStringLiteral("Fişa personală"), .lockedAtOpen = false, .groupsEditOnly = true};
    // "unic" is also edited on the EN VIII, annex and enrolment tabs, each time under another
    // control name. They all show one column of the same student, so a number typed on one tab is
    // the number of the others.
    personal.fields = {
        edit("DBEdit2", "Nr. înregistrare (nr. unic)", e, "unic", card),
        edit("DBEdit3", "Data eliberării", e, "data fisa", card, "Button51"),
        edit("DBEdit4", "Seria (pt. elevii din anii trecuţi)", e, "seria fisa", card, "Button52"),
    };
    // A change here stores the Romanian mark again and recalculates.
    for (FieldSpec& f : personal.fields)
        f.changed = [](EntryForm& form) { form.controlChanged(QStringLiteral("rom28")); };
    // The today button points to the date by its control name, DBEdit3, not by the column "data
    // fisa".
    personal.buttons = {todayButton("Button50", "DBEdit3", card),
                        commandButton("Button48", "Vizualizare FIŞA PERSONALĂ", "CreareFisaPersonala"),
                        commandButton("Button49", "Tiparire FIŞA PERSONALĂ", "TiparireFisaPersonala")};

    // --- "Anexă fişă liceu"
    const QString mt = QStringLiteral("Proba de limbă maternă"), ml = QStringLiteral("Proba de limbă modernă"),
                  apt = QStringLiteral("Proba de aptitudini"), reg2 = reg + QStringLiteral("#anexa");
    // The "#anexa" suffix in reg2 keeps this group's key apart from the group on the EN VIII tab,
    // whose text is otherwise the same.
    TabSpec annex{.caption = QStringLiteral("Anexă fişă liceu"), .lockedAtOpen = false, .groupsEditOnly = true};
    // "data_anexa" is a column of its own, separate from the "dataadevtu" of the EN VIII tab, so
    // the two papers can bear different dates. The county code comes from the settings and not
    // from the student, so a change here holds for more than this student.
    annex.fields = {
        edit("nr_anexa", "Nr. unic", e, "unic", reg2),
        edit("data_anexa", "Data", e, "data_anexa", reg2, "Button7"),
        upper(edit("DBEdit1", "Judeţ 2 litere", d, "jud2 scoala", reg2)),
    };
    // The empty first entry offers a blank for a student without such a test. This list is
    // separate from the one of m8nume, which has TURCĂ and GERMANĂ - MATERNĂ but no RROMANI; a
    // language added to one does not reach the other.
    const QStringList mother = {QString(), QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"),
                                QStringLiteral("SLOVACĂ"), QStringLiteral("RROMANI"), QStringLiteral("UCRAINEANĂ"),
                                QStringLiteral("RUSĂ")};
    const QStringList modern = {QString(), QStringLiteral("ENGLEZĂ"), QStringLiteral("FRANCEZĂ"),
                                QStringLiteral("GERMANĂ"), QStringLiteral("SPANIOLĂ"), QStringLiteral("RUSĂ")};
    // Each row: the language (or test), its mark, its school, each with its ">".
    struct TestRow {
        QString group;
        QString lang, mark, school;          // field names
        // Kept apart from the field names because they differ for the aptitude marks: control
        // "media1" edits field "media_proba1".
        QString langCtl, markCtl, schoolCtl; // control names
        // The numbers become the names "Button18", "Button46" and so on, and must be unique across
        // the form.
        int langBtn, markBtn, schoolBtn;
    };
    // The byte array is a temporary that lives until the end of the full expression. That is
    // enough, as fld copies the characters into a QString before returning.
    auto s8 = [](const QString& a) { return a.toUtf8(); };
    // Written out by hand because their button numbers follow no step, unlike the rows the loops
    // add.
    QList<TestRow> tests = {
        {mt, "materna1", "nota_materna1", "scoala_materna1", "materna1", "nota_materna1", "scoala_materna1", 18, 46, 20},
        {mt, "materna2", "nota_materna2", "scoala_materna2", "materna2", "nota_materna2", "scoala_materna2", 16, 47, 21},
    };
    // For i from 1 to 4 the language buttons are 26 to 29, the mark buttons 34 to 37 and the
    // school buttons 22 to 25. A fifth row would not fit: its language button would be 30, already
    // the school button of the first aptitude test.
    for (int i = 1; i <= 4; ++i)
        tests << TestRow{ml, QStringLiteral("moderna%1").arg(i), QStringLiteral("nota_moderna%1").arg(i),
                         QStringLiteral("scoala_moderna%1").arg(i), QStringLiteral("moderna%1").arg(i),
                         QStringLiteral("nota_moderna%1").arg(i), QStringLiteral("scoala_moderna%1").arg(i),
                         25 + i, 33 + i, 21 + i};
    // The test buttons are 38 to 41, the mark buttons 42 to 45 and the school buttons 30 to 33,
    // which fills the gaps left by the loop above.
    for (int i = 1; i <= 4; ++i)
        tests << TestRow{apt, QStringLiteral("proba%1").arg(i), QStringLiteral("media_proba%1").arg(i),
                         QStringLiteral("scoala_proba%1").arg(i), QStringLiteral("proba%1").arg(i),
                         QStringLiteral("media%1").arg(i), QStringLiteral("scoala_proba%1").arg(i),
                         37 + i, 41 + i, 29 + i};
    // Ten rows of three fields each, in the order mother tongue, modern language, aptitude, since
    // the fields are appended as the rows come.
    for (const TestRow& r : tests) {
        // Sets the copy button itself instead of passing a name to fld, as the name is built from
        // a number. The group comes from the row, so the three fields of a row stay together.
        auto f = [&](FieldKind k, const QString& ctl, const QString& field, int btn, const char* caption) {
            FieldSpec x = fld(k, s8(ctl).constData(), caption, e, s8(field).constData(), r.group);
            x.copy = {QStringLiteral("Button%1").arg(btn), kAll, CopyFrom::Current, {}};
            return x;
        };
        // The group text doubles as the kind of the row; the same comparison with mt picks the
        // language list below.
        const bool isTest = r.group == apt;
        // An aptitude test has a free name, so it is a plain edit box; a language can be picked
        // from a list.
        FieldSpec lang = f(isTest ? FieldKind::Edit : FieldKind::TypedList, r.langCtl, r.lang, r.langBtn,
                           isTest ? "Proba" : "Limba");
        if (!isTest) lang.items = r.group == mt ? mother : modern;
        // normalised takes the control name out of the finished field, so it has to wrap f(...)
        // and not come before it. For the first aptitude row the handler gets "media1", not
        // "media_proba1".
        annex.fields << lang << normalised(f(FieldKind::Edit, r.markCtl, r.mark, r.markBtn, "Nota"))
                     << f(FieldKind::TypedSchoolList, r.schoolCtl, r.school, r.schoolBtn, "Şcoala");
    }
    // The today button fills "data_anexa" on this tab; the enrolment tab has its own button for
    // "data_anexa1", which edits the same column.
    annex.buttons = {todayButton("Button12", "data_anexa", reg2), commandButton("Button13", "Vizualizare ANEXĂ", "CreareAnexaFisa"),
                     commandButton("Button15", "Tipărire ANEXĂ", "TiparireAnexaFisa")};

    // --- "Fişa profesională"
    const QString reg3 = reg + QStringLiteral("#fisa"), opt1 = QStringLiteral("Unitatea la care se înscrie candidatul"),
                  opt2 = opt1 + QStringLiteral("#2");
    // opt2 is the heading of opt1 with "#2" added, which gives the second school a group key of
    // its own under the same words.
    TabSpec enrol{.caption = QStringLiteral("Fişa profesională"), .lockedAtOpen = false, .groupsEditOnly = true};
    // Two choices of school, both in e1: the first uses scoala1 with limba_materna1 and 2, the
    // second scoala2 with limba_materna3 and 4. "nota_materna1" here is a column of e1, while the
    // field of that name on the annex tab belongs to e, so the two marks are independent. No field
    // here is wrapped in mark or on, so typing a mark or an average starts no calculation. The
    // preselection, the telephone and the e-mail are asked for the first choice only.
    enrol.fields = {
        edit("DBEdit23", "Nr. unic", e, "unic", reg3),
        edit("data_anexa1", "Data", e, "data_anexa", reg3, "Button60"),
        upper(edit("DBEdit25", "Cod judeţ", d, "jud2 scoala", reg3)),
        upper(edit("DBEdit43", "Cod scoala provenienta", b, "cod_scoala", reg3)),
        fld(FieldKind::TypedSchoolList, "unitatea1", "Unitatea", e1, "scoala1", opt1, "Button96"),
        hidden(edit("DBEdit26", "Proba eliminatorie la învăţământul dual", e1, "proba_preselectie", opt1, "Button62")),
        items(fld(FieldKind::Radio, "DBRadioGroup1", "Rezultat", e1, "rezultat_preselectie", opt1), kAdmis, kTrueFalse),
        hidden(edit("DBEdit27", "Proba suplimentară de admitere", e1, "proba_suplimentara1", opt1, "Button63")),
        edit("DBEdit28", "Proba suplimentară de admitere, Nota", e1, "nota_suplimentara1", opt1),
        edit("DBEdit29", "Lb.", e1, "limba_materna1", opt1),
        edit("DBEdit31", "Nota", e1, "nota_materna1", opt1),
        edit("DBEdit32", "Lb.", e1, "limba_materna2", opt1),
        edit("DBEdit33", "Nota", e1, "nota_materna2", opt1),
        edit("DBEdit34", "Media de admitere", e1, "media_admitere1", opt1),
        items(fld(FieldKind::Radio, "DBRadioGroup2", "Rezultat", e1, "rezultat_admitere1", opt1), kAdmis, kTrueFalse),
        edit("DBEdit56", "Telefon", e1, "telefon", opt1),
        edit("DBEdit57", "E-mail", e1, "email", opt1),
        fld(FieldKind::Check, "DBCheckBox12", "RETRAS", e1, "retras", opt1),
        fld(FieldKind::TypedSchoolList, "unitatea2", "Unitatea", e1, "scoala2", opt2, "Button64"),
        hidden(edit("DBEdit46", "Proba suplimentară de admitere", e1, "proba_suplimentara2", opt2, "Button66")),
        edit("DBEdit45", "Proba suplimentară de admitere, Nota", e1, "nota_suplimentara2", opt2),
        edit("DBEdit39", "Lb.", e1, "limba_materna3", opt2),
        edit("DBEdit41", "Nota", e1, "nota_materna3", opt2),
        edit("DBEdit42", "Lb.", e1, "limba_materna4", opt2),
        edit("DBEdit44", "Nota", e1, "nota_materna4", opt2),
        edit("DBEdit38", "Media de admitere", e1, "media_admitere2", opt2),
        items(fld(FieldKind::Radio, "DBRadioGroup4", "Rezultat", e1, "rezultat_admitere2", opt2), kAdmis, kTrueFalse),
        fld(FieldKind::Check, "DBCheckBox13", "RETRAS", e1, "retras1", opt2),
    };
    enrol.buttons = {todayButton("Button61", "data_anexa1", reg3),
                     commandButton("Button93", "Vizualizare ANEXA", "CreareFisaInscriere"),
                     commandButton("Button92", "Tiparire ANEXA", "TiparireFisaInscriere")};

    // --- "Fişă de aptitudini"
    const QString avg = QStringLiteral("Tipul de aptitudini            Disciplina            "
                                       "Media generală a claselor V-VIII"),
                  comm = QStringLiteral("Comisia de admitere");
    // Unlike the tabs before it, this one does not set groupsEditOnly.
    TabSpec aptitude{.caption = QStringLiteral("Fişă de aptitudini"), .lockedAtOpen = false};
    // Edit1 has an empty field name and so shows no column of its own. The hidden school list
    // shares "scoala1" with the first choice of the enrolment tab. The chairman is stored as a
    // code in "cod_comisie", while the secretary is read from the commission source itself and
    // can't be typed; it therefore depends on which commission row is current.
    aptitude.fields = {
        fld(FieldKind::Plain, "Edit1", "Unitatea de învăţământ de provenienţă", doc, ""),
        hidden(fld(FieldKind::TypedSchoolList, "scoala_aptitudini", "", e1, "scoala1", {}, "Button73")),
        edit("romana58", "Aptitudini de comunicare / Limba şi literatura română", e1, "romana58", avg),
        edit("materna58", "Aptitudini de comunicare * / Limba şi literatura maternă *", e1, "materna58", avg),
        edit("muzicala58", "Aptitudini muzicale / Educaţie muzicală", e1, "muzicala58", avg),
        edit("vizuala58", "Aptitudini artistice ** / Educaţie vizuală **", e1, "vizuala58", avg),
        edit("fizica58", "Aptitudini fizice / Educaţie fizică şi sport", e1, "fizica58", avg),
        edit("purtare58", "Purtare", e1, "purtare58", avg),
        on(fld(FieldKind::Lookup, "presedinte", "Preşedinte", e1, "cod_comisie", comm, "Button75",
               QStringLiteral("Comisia acestui elev pentru intreaga clasa")),
           &Ttu::presedinteClick),
        fld(FieldKind::ReadOnlyEdit, "secretar", "Secretar", com, "Secretar", comm),
        items(fld(FieldKind::Radio, "DBRadioGroup3", "Rezultat", e1, "rezultat_admitere3", {}, "Button76",
                  QStringLiteral("Rezultatul acestui elev pentru intreaga clasa")),
              kAdmis, kTrueFalse),
    };
    // Index 8 is the chairman's lookup, counted from Edit1 at 0. It matches "cod_comisie" with the
    // commission's "Cod" and displays "Presedinte". A field inserted before it would leave the
    // lookup without its list and give the list to another control.
    aptitude.fields[8].listSource = com;
    aptitude.fields[8].keyField = QStringLiteral("Cod");
    aptitude.fields[8].listField = QStringLiteral("Presedinte");
    aptitude.buttons = {commandButton("Button74", "Vizualizare", "ActFisaApt_FR")};

    // --- "Borderou"
    TabSpec list = forms::deliveryListTab(
        QStringLiteral("gim"), b, b,
        {QStringLiteral("DBEdit30"), QStringLiteral("DBEdit31b"), QStringLiteral("DBEdit32b"),
         QStringLiteral("DBEdit33b"), QStringLiteral("DBEdit34b"), QStringLiteral("DBEdit35"), QStringLiteral("DBEdit36"),
         QStringLiteral("DBEdit37"), QStringLiteral("DBEdit38b"), QStringLiteral("DBEdit39b"),
         QStringLiteral("DBEdit40b"), QStringLiteral("DBEdit41b"), QStringLiteral("DBRadioGroup5")});
    // Put in front, which moves the fields made by deliveryListTab up by one index. The names
    // ending in b passed to it avoid controls already declared: DBEdit40 on the diploma tab, and
    // DBEdit31 to 34, 38, 39 and 41 on the enrolment tab.
    list.fields.prepend(fld(FieldKind::Plain, "Edit2", "Borderoul va conţine doar absolvenţii din:", doc, ""));

    // --- "Listare" (empty) and "Legislaţie"
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};
    // Has buttons only, one for each entry of lawTexts, so a new law text needs no change here.
    TabSpec law{.caption = QStringLiteral("Legislaţie"), .lockedAtOpen = false};
    for (const LawText& t : lawTexts()) {
        // The handler keeps its own copy of the path, because t is gone once the loop moves on.
        const QString path = t.path;
        law.buttons << ButtonSpec{t.button, QStringLiteral("Deschide"), {},
                                  [path](EntryForm& f) { static_cast<Ttu&>(f).openLawText(path); }, t.group, t.text};
    }

    // The order of this list is the order of the tabs. The tabs are copied in, so a change to one
    // of the local variables after this line would not reach the form. The preview finds its tab
    // by caption, taken from the variable below so that the two texts can't drift apart.
    s.tabs = {diploma, en, position, sizes, personal, annex, enrol, aptitude, list, printing, law};
    // The papers of the admission file are shown in the form's own preview.
    s.previewTab = printing.caption;
    s.frontFromForm = true;
    s.previewCaption = QStringLiteral("Report preview ...");

    // The averages beside the lists.
    const QString medHint = QStringLiteral(
        "Pentru calcularea automata a mediilor V-VIII intrati in Foaia matricola, pagina \"Situatia scolara\", apoi "
        "tastati \"Calc. mediile\".");
    // med8, medadmlic and medfinadmlic are the fields computeEnAverage writes, so a value typed
    // here lasts until the next calculation replaces it. None of the four averages has a handler,
    // so typing one starts no calculation, not even med58, which is itself an input.
    s.headerFields = {
        editOnly(edit("med58", "Media V-VIII", e, "med58")),
        editOnly(edit("med8", "Eval. naţ. VIII", e, "med8")),
        editOnly(edit("medadmlic", "Med. admitere", e, "medadmlic")),
        editOnly(edit("medfinadmlic", "Med. finală adm.", e, "medfinadmlic")),
        editOnly(on(fld(FieldKind::Check, "DBCheckBox1", "Vreau câmpurile de mai jos editabile", b, "gim_editabile"),
                    &Ttu::DBCheckBox1MouseUp)),
    };
    // Index 0 is med58, the average that the hint explains how to obtain.
    s.headerFields[0].hint = medHint;
    // The photo, export and close handlers call EntryForm itself and need no cast; the import is a
    // method of Ttu.
    s.buttons = {
        {QStringLiteral("Button3"), QStringLiteral("+"), QStringLiteral("Introducere foto"),
         [](EntryForm& f) { f.loadPhoto(); }, {}, {}, false, true},
        {QStringLiteral("Button1"), QStringLiteral("-"), QStringLiteral("Stergere foto"),
         [](EntryForm& f) { f.clearPhoto(); }, {}, {}, false, true},
        commandButton("Button6", "Foaie matricolă", "Foaiematricola2Click"),
        {QStringLiteral("Button8"), QStringLiteral("Export Excel"),
         QStringLiteral("Exportă datele personale ale elevilor în Excel (inclusiv notele la tezele unice)"),
         [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button11"), QStringLiteral("Import Excel EN VIII"),
         QStringLiteral("Importă din Excel notele la Tezele Unice"),
         [](EntryForm& f) { static_cast<Ttu&>(f).Button11Click(); }},
        {QStringLiteral("Button2"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };
    // Index 2 is Button6; a button put before it would receive this hint instead.
    s.buttons[2].hint = QStringLiteral("Editează foaia matricolă a elevului");

    // Every student of every class, with the marks and the averages, sorted
    // as the grid shows them: by birth date, then name, then class.
    QStringList cols;
    // Starts from an empty list, so that the columns pushed below are the only ones and stand in
    // the same order as the select list.
    s.exportColumns.clear();
    // Each entry is the heading in the sheet, the table and the field. The table has to be "clase"
    // or "elevi", the only two the query reads from.
    const char* exportCols[][3] = {
        {"Clasa", "clase", "clasa"},          {"Nivel", "clase", "nivel"},
        {"Forma", "clase", "forma inv"},       {"Nume complet", "elevi", "nume elev"},
        {"Nume", "elevi", "nume"},             {"IT", "elevi", "it"},
        {"Prenume", "elevi", "pren"},          {"CNP", "elevi", "cnp"},
        {"Sex", "elevi", "sex"},               {"Mama", "elevi", "mama"},
        {"Tata", "elevi", "tata"},             {"Data nastere", "elevi", "datan"},
        {"Loc nastere", "elevi", "loc nastere"}, {"Jud nastere", "elevi", "jud nastere"},
        {"Nr. matricol", "elevi", "nr matricol"}, {"Reg. matricol", "elevi", "reg matricol"},
        {"Pagina", "elevi", "pagina"},         {"Nationalitate", "elevi", "nationalitate"},
        {"Religie", "elevi", "religie"},       {"Mediu", "elevi", "mediu"},
        {"Domiciliu1", "elevi", "domiciliu1"}, {"Domiciliu2", "elevi", "domiciliu2"},
        {"An abs.", "elevi", "an abs"},        {"Romana", "elevi", "rom28"},
        {"Matematica", "elevi", "mat28"},      {"Limba materna", "elevi", "m8nume"},
        {"Nota Limba materna", "elevi", "m28"}, {"Media Eval. Nat.", "elevi", "med8"},
        {"Media V-VIII", "elevi", "med58"},    {"Media admit. liceu", "elevi", "medadmlic"},
        {"Med. V", "elevi", "m5"},             {"Med. VI", "elevi", "m6"},
        {"Med. VII", "elevi", "m7"},           {"Med. VIII", "elevi", "m8"},
    };
    for (const auto& c : exportCols) {
        const QString field = QString::fromUtf8(c[2]);
        // Gives, for example, elevi."nume elev" as "nume elev". The quotes are needed because many
        // names contain blanks, and the alias is the bare field name by which the export column
        // looks its value up. A field name may therefore appear only once, even across the two
        // tables.
        cols << QStringLiteral("%1.\"%2\" as \"%2\"").arg(QString::fromLatin1(c[1]), field);
        // The test is on the field name, so a new heading for this column would not affect it.
        s.exportColumns << workbook::ExportColumn{QString::fromUtf8(c[0]), field, field != QLatin1String("sex")};
    }
    // An inner join: a student whose class code matches no class is left out, and a class without
    // students gives no row. No level is filtered, so the sheet covers more than the
    // lower-secondary classes.
    s.exportSql = QStringLiteral("select ") + cols.join(QStringLiteral(", ")) +
                  QStringLiteral(" from clase, elevi where clase.Cod=elevi.\"Cod clasa\" "
                                 "order by elevi.datan, elevi.\"nume elev\", clase.clasa");
    return s;
}

}  // namespace vel::admission
