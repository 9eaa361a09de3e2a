/*
 * Builds the entry form of a qualification level in two stages: a specification of tabs, fields
 * and buttons, then the wiring of the form made from it. frameSpec sets the shared tabs behind the
 * data tabs a level composes from the tab builders; the constructor of QualificationForm passes
 * the result to EntryForm and runs openForm if the opening succeeded. closeForm puts back the
 * master source and filters that opening changed in the data module. Controls are found by name,
 * so a name declared in a tab must agree with its use in openForm, showRow and the shared name
 * lists. The Excel export takes its query and its columns from one table, kExport.
 */
#include "documents/qualification/qualification_form.h"

#include <QComboBox>
#include <stdexcept>

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "formbase/form_helpers.h"
#include "documents/qualification/cal3_average.h"
#include "documents/europass/F_importsuplimente.h"
#include "documents/europass/supplement_tab.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"

namespace vel::qualification {

using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::SourceRef;
using forms::TabSpec;
using forms::utf8;
using model::Tdm;

namespace {

// These are pointers to members of the data module, not data sources: they name a source before
// any module is at hand. kDoc stands for the document row, whichever table the level keeps it in.
const SourceRef kDoc = forms::kDocument, kElevi = &Tdm::ds_elevi, kClase = &Tdm::ds_clase, kDiverse = &Tdm::ds_diverse,
                kBis = &Tdm::ds_diversebis;

// A fixed list whose first item is a blank, as the year, day and month lists store it.
QStringList afterBlank(QStringList l)
{
    // A leading empty item is replaced, not kept beside the blank: {"", "1"} and {"1"} both become
    // {" ", "1"}.
    if (!l.isEmpty() && l.first().isEmpty()) l.removeFirst();
    return QStringList{QStringLiteral(" ")} + l;
}

const QStringList& issueDateLists()
{
    // The day, month and year lists of the issue date, as diplomaTab names them. The date's check
    // box and showRow both use this list, so renaming a control there means changing it here.
    static const QStringList l = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox6"),
                                  QStringLiteral("DBComboBox11")};
    return l;
}

// The level's name in the commands' names: "Cal3".
QString commandStem(const QString& prefix)
{
    // Only the first letter is raised, so "cal3" gives "Cal3". The names passed to runCommand are
    // built on this, and a changed prefix changes them all.
    return prefix.left(1).toUpper() + prefix.mid(1);
}

// Makes a button that runs a named command, with its caption passed along as the command's title.
forms::ButtonSpec command(const char* name, const char* caption, const char* hint, const QString& cmd,
                          const QString& group = {})
{
    const QString said = QString::fromUtf8(caption);
    // The lambda runs at the click, long after this call, so it holds its own copies of the
    // command and the caption.
    return {QString::fromLatin1(name), said, QString::fromUtf8(hint), [cmd, said](EntryForm& f) { f.runCommand(cmd, said); },
            group};
}

}  // namespace

// The common way to declare a field here. A null copyName means no copy button, and then hint,
// from and also have no effect: hint is the copy button's text, not the field's.
FieldSpec fld(FieldKind kind, const char* name, const char* caption, SourceRef source, const char* field,
              const QString& group, const char* copyName, const char* hint, CopyFrom from, QStringList also)
{
    FieldSpec f = forms::of(kind, forms::edit(name, caption, source, field, {}, group));
    if (copyName) f.copy = forms::copy(copyName, QString::fromUtf8(hint), from, std::move(also));
    return f;
}

// Joins each school list with its code field and the message for a missing choice. Controls and
// fields repeat the three SchoolCode entries of generalTab and must stay in step with them.
const QList<forms::SchoolCodeList>& schoolLists()
{
    static const QList<forms::SchoolCodeList> l = {
        {QStringLiteral("ComboBox1"), QStringLiteral("cod scoala absolvita"),
         QStringLiteral("Scoala absolvita nu este selectata")},
        {QStringLiteral("ComboBox2"), QStringLiteral("cod scoala examen"), QStringLiteral("Scoala examen nu este selectata")},
        {QStringLiteral("ComboBox3"), QStringLiteral("cod scoala elib"),
         QStringLiteral("Scoala care elibereaza nu este selectata")},
    };
    return l;
}

QStringList testNames(const QStringList& fromTable)
{
    // The two fixed names come first, then the table's in their own order; a name in both appears
    // twice.
    return QStringList{QStringLiteral("PROBĂ PRACTICĂ"), QStringLiteral("PROBĂ ORALĂ")} + fromTable;
}

TabSpec generalTab()
{
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen"),
                  address = QStringLiteral("Adaugă localitate/judeţ");
    TabSpec t{.caption = QStringLiteral("Generale")};
    FieldSpec president = fld(FieldKind::Lookup, "DBLookupComboBox1", "Preşedinte", kDoc, "cod comisie", commission,
                              "Button11", "Comisia acestui elev pentru intreaga clasa");
    // The document stores the commission's "cod" while the list shows its "presedinte".
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    // The secretary's edit reads the commissions table, not the document, so a newly chosen
    // president has to bring it up to date through showRow.
    president.changed = [](EntryForm& f) { showRow(f); };
    // The exam year has no copy button of its own: Button10, beside the month, carries "an examen"
    // along, so a class gets month and year of the session together.
    t.fields = {
        fld(FieldKind::SchoolCode, "ComboBox1", "Şcoala absolvită", kDoc, "cod scoala absolvita", {}, "Button8",
            "Scoala absolvita a acestui elev pentru intreaga clasa"),
        fld(FieldKind::SchoolCode, "ComboBox2", "Şcoala de examen", kDoc, "cod scoala examen", {}, "Button9",
            "Scoala de examen a acestui elev pentru intreaga clasa"),
        fld(FieldKind::SchoolCode, "ComboBox3", "Şcoala care eliberează certificatul", kDoc, "cod scoala elib", {},
            "Button56", "Scoala care elibereaza certificatul acestui elev pentru intreaga clasa"),
        fld(FieldKind::Check, "DBCheckBox_loca", "Localitate", kBis, "loca", address),
        fld(FieldKind::Check, "DBCheckBox_virgula_loca", "Virgulă", kBis, "virgula_loca", address),
        fld(FieldKind::Check, "DBCheckBox_jud", "Judeţ", kBis, "jud", address),
        fld(FieldKind::Check, "DBCheckBox_virgula_jud", "Virgulă", kBis, "virgula_jud", address),
        forms::items(fld(FieldKind::TypedList, "DBComboBox7",
                      "A absolvit (ŞCOALA PROFESIONALĂ, STAGII DE PREGĂTIRE PRACTICĂ ETC.)", kElevi, "absolvit lic", {},
                      "Button15", "Copiaza pentru intreaga clasa"),
                  {QStringLiteral("ŞCOALA PROFESIONALĂ")}),
        president,
        fld(FieldKind::ReadOnlyEdit, "DBEdit1", "Secretar", &Tdm::ds_comisii, "secretar", commission),
        // The months of "ses", read when the form opens.
        fld(FieldKind::List, "DBComboBox12", "Luna", kDoc, "sesiune examen", session, "Button10",
            "Sesiunea acestui elev pentru intreaga clasa", CopyFrom::Current, {QStringLiteral("an examen")}),
        forms::items(fld(FieldKind::List, "DBComboBox13", "Anul", kDoc, "an examen", session), afterBlank(forms::issueYears())),
    };
    return t;
}

// The name list of test i, which has to be 1, 2 or 3, since it indexes the array of control names.
FieldSpec testNameField(int i, const QString& group)
{
    // The controls are not numbered like the tests: test 1 is DBComboBox3, test 2 is DBComboBox2
    // and test 3 is DBComboBox8.
    const char* names[] = {"DBComboBox3", "DBComboBox2", "DBComboBox8"};
    FieldSpec n = fld(FieldKind::TypedList, names[i - 1], "", kDoc, "", group);
    n.caption = QStringLiteral("Proba %1").arg(i);
    n.field = QStringLiteral("nume proba%1").arg(i);
    n.hint = QStringLiteral("proba");
    return n;
}

// Control, caption and field are all composed from i: 2 gives "Combo2" on the field "cal2". They
// are set after fld, which gets empty texts for them.
FieldSpec qualifierField(int i, const QStringList& items, const QString& group)
{
    FieldSpec q = forms::items(fld(FieldKind::TypedList, "", "", kDoc, "", group), items);
    q.name = QStringLiteral("Combo%1").arg(i);
    q.caption = QStringLiteral("Rezultat proba %1").arg(i);
    q.field = QStringLiteral("cal%1").arg(i);
    q.hint = QStringLiteral("calificativ");
    return q;
}

// Here the control's name is the caller's choice, while the field follows from i: 3 gives
// "puncte3".
FieldSpec pointsField(int i, const QString& name, const QString& group)
{
    FieldSpec p = fld(FieldKind::Edit, "", "", kDoc, "", group);
    p.name = name;
    p.caption = QStringLiteral("Puncte proba %1").arg(i);
    p.field = QStringLiteral("puncte%1").arg(i);
    return p;
}

FieldSpec resultField()
{
    return forms::items(fld(FieldKind::TypedList, "Combom", "Rezultat examen", kDoc, "media cal"),
                     utf8({"ADMIS", "ADMIS (Excelent)", "ADMIS (Foarte bine)", "ADMIS (Bine)", "ADMIS (Satisfăcător)",
                           "RESPINS", "NEPREZENTAT", "ELIMINAT DIN EXAMEN"}));
}

QList<FieldSpec> qualificationFields()
{
    // The trade is kept in the student's record, not in the document, so choosing one here changes
    // it for every document that reads the student.
    FieldSpec trade = fld(FieldKind::Lookup, "spec1", "Calificare profesionala (atribut al ELEVULUI)", kElevi,
                          "cod meserie", {}, "Button27", "Calificarea acestui elev pentru intreaga clasa");
    // The lookup lists t_meserii2, which otherwise follows the current student. frameSpec detaches
    // it before the tables open; without that the list would be narrowed to the student's own
    // trade.
    trade.listSource = &Tdm::ds_meserii2;
    trade.keyField = QStringLiteral("cod");
    trade.listField = QStringLiteral("nume meserie");
    const QStringList levels = utf8({"INSTRUCTOR SPORTIV", "MAISTRU", "MUNCITOR", "MUNCITOR - UCENIC", "TEHNICIAN",
                                     "TEHNICIAN SPECIALIST"}),
                      forms_ = utf8({"EXAMEN", "EXAMEN DE ABSOLVIRE", "EXAMEN DE COMPETENŢE PROFESIONALE",
                                     "EXAMENUL DE ABSOLVIRE", "EXAMENUL DE COMPETENŢE PROFESIONALE"});
    return {forms::items(fld(FieldKind::TypedList, "DBComboBox4", "Nivel calificare", kDoc, "nivel calificare"), levels),
            forms::items(fld(FieldKind::TypedList, "DBComboBox5", "Forma absolvire", kDoc, "forma absolvire"), forms_),
            trade};
}

// Lets a level adjust a field of a ready tab. The reference points into tab.fields, so use it
// before fields are added or removed.
FieldSpec& fieldOf(TabSpec& tab, const QString& name)
{
    for (FieldSpec& f : tab.fields)
        if (f.name == name) return f;
    // A mistyped name fails while the form is being described, instead of leaving the adjustment
    // silently undone.
    throw std::logic_error("no control " + name.toStdString() + " on the tab " + tab.caption.toStdString());
}

// Composes the exam tab; average is the level's own calculation, which is only stored here and not
// called.
TabSpec examTab(const std::function<void(EntryForm&)>& average)
{
    const QString tests = QStringLiteral("Probele / Rezultate probă / Punctele");
    const QStringList qualifiers = utf8({"", "Excelent", "Foarte bine", "Bine", "Satisfăcător"});
    TabSpec t{.caption = QStringLiteral("Examen")};
    for (int i = 1; i <= 3; ++i) {
        FieldSpec n = testNameField(i, tests);
        // The first name alone carries a copy button, and it takes the names of tests 2 and 3
        // along, so the class gets the whole set at once.
        if (i == 1) {
            n.copy = forms::copy("Button12", QStringLiteral("Denumirea probelor acestui elev pentru intreaga clasa"),
                                 CopyFrom::Current, {QStringLiteral("nume proba2"), QStringLiteral("nume proba3")});
            n.copy.afterSet = average;
            n.copy.afterSetReadsRowOnly = true;  // the row's marks and the settings' switches
        }
        FieldSpec p = pointsField(i, QStringLiteral("puncte%1").arg(i), tests);
        p.hint = QStringLiteral("puncte");
        // Each pass adds name, qualifier and points in this order, so the tab starts with nine
        // fields, three per test.
        t.fields << n << qualifierField(i, qualifiers, tests) << p;
    }
    // The last field, "domeniu", belongs to the class record: an edit of it holds for the whole
    // class, not just for this student.
    t.fields << resultField() << fld(FieldKind::Edit, "DBEdit15", "Puncte", kDoc, "puncte_media")
             << fld(FieldKind::Edit, "DBEdit3", "Durata (ani)", kDoc, "durata") << qualificationFields()
             << forms::items(fld(FieldKind::TypedList, "domeniu", "Domeniu (atribut al CLASEI)", kClase, "domeniu"),
                          utf8({"", "SERVICII", "RESURSE NATURALE ŞI PROTECŢIA MEDIULUI", "TEHNIC", "SPORTIV",
                                "TEOLOGIC", "PEDAGOGIC", "MUZICĂ", "COREGRAFIE", "TEATRU", "PATRIMONIU CULTURAL",
                                "ARTE VIZUALE"}));
    return t;
}

TabSpec diplomaTab(const QString& prefix)
{
    const QString blank = QStringLiteral("Date diplomă"), issued = QStringLiteral("Data eliberării");
    TabSpec t{.caption = QStringLiteral("Diplomă")};
    FieldSpec boldFront = fld(FieldKind::Check, "DBCheckBox4", "Bifati daca doriti tiparirea cu caractere ingrosate pe fata",
                              kDiverse, ""),
              boldBack = fld(FieldKind::Check, "DBCheckBox7",
                             "Bifati daca doriti tiparirea cu caractere ingrosate pe verso", kDiverse, "");
    // The settings fields are named after the level: "cal3" gives "boldf cal3" for the front and
    // "bold cal3" for the back.
    boldFront.field = QStringLiteral("boldf ") + prefix;
    boldBack.field = QStringLiteral("bold ") + prefix;
    // One button copies the date's flag with day, month and year, which is why the three lists
    // below have none of their own.
    FieldSpec date = fld(FieldKind::Check, "DBCheckBox1", "Data eliberării", kDoc, "data", issued, "Button7",
                         "Data acestui elev pentru intreaga clasa", CopyFrom::Current,
                         {QStringLiteral("zi elib"), QStringLiteral("luna elib"), QStringLiteral("an elib")});
    date.follows = issueDateLists();
    // The copy buttons differ in kind. The series goes to the class unchanged, the number counts
    // on from this student to those after him, and the registration number gives each student his
    // own "unic".
    t.fields = {
        boldFront,
        boldBack,
        fld(FieldKind::Edit, "DBEdit12", "Serie", kDoc, "serie diploma", blank, "Button13",
            "Seria acestui elev pentru intreaga clasa"),
        fld(FieldKind::Edit, "DBEdit13", "Număr", kDoc, "nr diploma", blank, "Button63",
            "Incrementează nr. acestui elev pentru elevii următori", CopyFrom::Continuation),
        fld(FieldKind::Edit, "DBEdit11", "Numar inregistrare", kDoc, "nr inreg", {}, "Button14",
            "Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa", CopyFrom::OwnUnic),
        fld(FieldKind::Edit, "DBEdit381", "Anul absolvirii", kElevi, "an abs", {}, "Button6",
            "Anul acestui elev pentru intreaga clasa"),
        date,
        forms::items(fld(FieldKind::List, "DBComboBox1", "Zi", kDoc, "zi elib", issued), afterBlank(forms::dayNumbers())),
        forms::items(fld(FieldKind::List, "DBComboBox6", "Luna", kDoc, "luna elib", issued), afterBlank(forms::monthNames())),
        forms::items(fld(FieldKind::List, "DBComboBox11", "An", kDoc, "an elib", issued), afterBlank(forms::issueYears())),
    };
    return t;
}

TabSpec positionTab(const QString& prefix, SourceRef source, const QString& frontGroup)
{
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    // The names are kept in local variables because constData() only points into them: they have
    // to live until positionSide has returned. With "cal3" the first is "cal3 f top".
    const QByteArray p = prefix.toUtf8();
    const QByteArray ft = p + " f top", fl = p + " f left", fc = p + " f cotor", vt = p + " v top", vl = p + " v left",
                     vc = p + " v cotor";
    // In both calls the three controls follow the order of the fields: top, left, cotor. The front
    // has UpDown1, 2 and 5, the back UpDown3, 4 and 6.
    t.upDowns = forms::positionSide(frontGroup, source, ft.constData(), fl.constData(),
                                    fc.constData(),
                                    {QStringLiteral("UpDown1"), QStringLiteral("UpDown2"), QStringLiteral("UpDown5")}) +
                forms::positionSide(QStringLiteral("Certificat verso"), source, vt.constData(), vl.constData(),
                                    vc.constData(),
                                    {QStringLiteral("UpDown3"), QStringLiteral("UpDown4"), QStringLiteral("UpDown6")});
    return t;
}

// For levels whose positions are in the main settings record; the front's group keeps its default
// caption.
TabSpec positionTab(const QString& prefix) { return positionTab(prefix, kDiverse); }

TabSpec fontTab(const QString& caption, const QList<FontSize>& sizes, const QString& initialValuesName)
{
    // A size waits for Post: the fills go on reading the stored one until then.
    TabSpec t{.caption = caption, .initialValuesButton = true, .initialValuesName = initialValuesName};
    t.initialValuesOwnTab = true;
    // One control for each size, in the order given. The texts are turned into QString here, so
    // the list of sizes need not outlive the call.
    for (const FontSize& s : sizes)
        t.upDowns << forms::UpDownSpec{QString::fromLatin1(s.upDown), QString::fromUtf8(s.caption), s.source,
                                       QString::fromUtf8(s.field), 4, s.max, 1, {}, {}, double(s.initial),
                                       QString::fromUtf8(s.group), /*atPost=*/true, s.hidden};
    return t;
}

// Assembles the whole specification of a level's form from its description and its data tabs. It
// only describes; the tables and controls are touched later, by the callbacks set here and by
// openForm.
forms::EntryFormSpec frameSpec(const QualificationLevel& level, QList<TabSpec> dataTabs)
{
    const QString stem = commandStem(level.prefix);
    forms::EntryFormSpec s;
    s.familyCode = level.code;
    s.objectName = level.prefix;
    s.caption = level.caption;
    // The supplement's name is derived from the prefix: "cal3" gives "cal3_supliment".
    s.tables = {{&Tdm::t_elevi, QStringLiteral("elevi")},     {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")},     {&Tdm::t_scoli, QStringLiteral("scoli")},
                {level.document, level.prefix},               {level.supplement, level.prefix + QStringLiteral("_supliment")},
                {&Tdm::t_meserii, QStringLiteral("meserii")}, {&Tdm::t_meserii2, QStringLiteral("meserii2")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // One edit over the six records: both settings records, the class, the
    // student, the supplement row and the document row.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_clase, &Tdm::t_elevi, level.supplement};
    // The document row goes either to the front or to the end of the edit order, as the level
    // asks; the other five keep their places.
    if (level.documentEditFirst) s.editOrder.prepend(level.document);
    else s.editOrder << level.document;
    // Posting has an order of its own, the same for all levels: the document is last wherever it
    // stood in the edit order, and the student goes before the class.
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, level.supplement, &Tdm::t_elevi, &Tdm::t_clase, level.document};
    s.toggleButton = QStringLiteral("Button53");
    // While the trades list is the lookup's, it follows no student.
    s.beforeOpen = [](Tdm& dm) { dm.t_meserii2.setMasterSource(nullptr); };
    // Undoes both the detaching in beforeOpen above and the filters openForm sets, so a change to
    // either belongs in closeForm too.
    s.afterClose = closeForm;

    TabSpec competences{.caption = level.competencesCaption, .hidden = true};
    // Twenty check boxes, with the number padded only in the field: i = 3 gives the control
    // "Competenta3" on the field "c03".
    for (int i = 1; i <= 20; ++i) {
        FieldSpec c;
        c.kind = FieldKind::Check;
        c.name = QStringLiteral("Competenta%1").arg(i);
        c.caption = QStringLiteral("Competenta %1").arg(i);
        c.field = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
        c.group = QStringLiteral("Bifati competentele elevului curent");
        competences.fields << c;
    }
    const QByteArray attestationSize = (level.prefix + QStringLiteral("_calif_adev1")).toUtf8();
    // The attestations' data, each with its ">"; the number buttons give every
    // student his own "unic". The level-4 form words its captions without
    // diacritics and shows no option check boxes.
    const bool level3 = level.code == QLatin1String("c3");
    // Picks the wording by level and returns one of the two literals as it is, so the pointer
    // stays valid after the call.
    auto say = [level3](const char* withDiacritics, const char* without) {
        return level3 ? withDiacritics : without;
    };
    const char* wholeClass = "Copiaza pentru intreaga clasa";
    const char* ownUnic = level3 ? "Copiaza nr. unic pentru intreaga clasa"
                                 : "Copiaza nr. unic pentru intreaga clasa numarul UNIC de inregistrare";
    const char* servi = "S-a eliberat prezenta pentru a-i servi la ";
    const char* optCaption = "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2";
    const char* optHint = "S-a eliberat prezenta fiindu-i necesara pentru recunoasterea probelor promovate.";
    TabSpec first{.caption = QStringLiteral("Adev. 1")};
    // The order counts: the radio group must stay last for the values set through last(), and the
    // option check box below is inserted by position.
    first.fields = {
        fld(FieldKind::Edit, "DBEdit_invatamant", say("A absolvit învăţământul", "A absolvit invatamantul"), kDoc,
            "invatamant", {}, "Button19", wholeClass),
        fld(FieldKind::Edit, "DBEdit_data_incheiere", say("Data încheierii cursurilor", "Data incheierii cursurilor"),
            kDoc, "data incheiere", {}, "Button20", wholeClass),
        fld(FieldKind::Edit, "DBEdit_an_abs", "Anul absolvirii", kDoc, "an abs", {}, "Button21", wholeClass),
        fld(FieldKind::Edit, "DBEdit_data_abs", "Data absolvirii", kDoc, "data abs", {}, "Button22", wholeClass),
        fld(FieldKind::Memo, "DBMemo_servi1", servi, kDoc, "servi1", {}, "Button23", wholeClass),
        fld(FieldKind::Edit, "DBEdit_nr_adev1", say("Nr. înreg.", "Nr. inreg."), kDoc, "nr adev1", {}, "Button25",
            ownUnic, CopyFrom::OwnUnic),
        fld(FieldKind::Edit, "DBEdit_data_adev1", "Data elib.", kDoc, "data adev1", {}, "Button26", wholeClass),
        fld(FieldKind::Edit, "DBEdit_examen", "Examen", kDoc, "examen", {}, "Button39", wholeClass),
        fld(FieldKind::Edit, "DBEdit_cererea", "La cererea", kDoc, "cererea", {}, "Button40", wholeClass),
        // The level-4 form's delivery list has a radio group of that name.
        forms::items(fld(FieldKind::Radio, level3 ? "DBRadioGroup2" : "DBRadioGroup_secr", "", kDiverse, "secr"),
                  {QString::fromUtf8(say("Secretar-şef", "Secretar Sef")), QStringLiteral("Secretar")}),
    };
    // The values pair with the items in order: "True" stores the chief secretary, "False" the
    // plain one. writeSignatures reads the same "secr" field to choose the title printed above the
    // name.
    first.fields.last().values = {QStringLiteral("True"), QStringLiteral("False")};
    if (level3) {
        FieldSpec opt = fld(FieldKind::Check, "DBCheckBox_opt1", optCaption, kDoc, "opt adev cal3 1");
        opt.hint = QString::fromUtf8(optHint);
        // Index 5 falls right after the memo "servi1" and before "nr adev1". The caption speaks of
        // the text above, so the box has to stay under that memo.
        first.fields.insert(5, opt);
    }
    first.upDowns << forms::UpDownSpec{level.attestationUpDown, QStringLiteral("Font calificare"), kBis,
                                       QString::fromUtf8(attestationSize), 4, 12, 1};
    // With the stem "Cal3" the command is "CreareAdevCal3_1", the one Button18 runs as well.
    first.buttons << command("Button_adev1", "Vizualizare", "", QStringLiteral("CreareAdev%1_1").arg(stem));
    TabSpec second{.caption = QStringLiteral("Adev. 2")};
    second.fields = {
        fld(FieldKind::Edit, "DBEdit_nr_adev2", say("Nr. înreg.", "Nr. inreg."), kDoc, "nr adev2", {}, "Button16",
            ownUnic, CopyFrom::OwnUnic),
        fld(FieldKind::Edit, "DBEdit_data_adev2", "Data elib.", kDoc, "data adev2", {}, "Button17", wholeClass),
        fld(FieldKind::Memo, "DBMemo_servi2", servi, kDoc, "servi2", {}, "Button24", wholeClass),
    };
    // As on the first tab, the option follows its memo; "servi2" is the last field here, so
    // appending is enough.
    if (level3) {
        FieldSpec opt = fld(FieldKind::Check, "DBCheckBox_opt2", optCaption, kDoc, "opt adev cal3 2");
        opt.hint = QString::fromUtf8(optHint);
        second.fields << opt;
    }
    second.buttons << command("Button_adev2", "Vizualizare", "", QStringLiteral("CreareAdev%1_2").arg(stem));
    // The supplement's sub-tabs follow the edit; its prints do not.
    TabSpec supplement{.caption = QStringLiteral("Supliment"), .lockedAtOpen = false};
    // A level without a supplement description still gets the tab, only with nothing declared on
    // it.
    if (level.supplementTab) declareSupplementTab(supplement, *level.supplementTab);

    // The delivery list: its number and date where the level keeps them,
    // then the session of the list and the counters.
    TabSpec list = forms::deliveryListTab(level.prefix, level.listSource, kBis, level.listNames);
    list.lockedAtOpen = true;
    // The first two fields of the ready-made list tab are its number and date; here they are
    // pointed at the level's own fields. This relies on deliveryListTab putting them first.
    list.fields[0].field = level.listNumber;
    list.fields[1].field = level.listDate;
    FieldSpec session = fld(FieldKind::TypedList, "sesiune_borderou", "Sesiune borderou", kBis, "",
                            list.fields[0].group);
    session.field = QStringLiteral("sesiune_") + level.prefix;
    // Inserted third, after the date, in the group taken from the first field.
    list.fields.insert(2, session);
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};

    s.tabs = dataTabs;
    // The level's tabs come first and the shared ones behind them, in this fixed order.
    s.tabs << competences << first << second << supplement << list << printing;

    // Button18 and Button29 run the same commands as the Vizualizare buttons on the two
    // attestation tabs, so a command renamed in one place must be renamed in the other. Button29
    // is written out because its hint comes from the level.
    s.buttons = {
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev"),
        command("Button5", "Import Excel", "Importă notele de examen din Excel", QStringLiteral("ImportExcel%1").arg(stem)),
        {QStringLiteral("Button3"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
        command("Button18", "Adev. 1", "Adeverinţa de absolvire a studiilor", QStringLiteral("CreareAdev%1_1").arg(stem)),
        {QStringLiteral("Button29"), QStringLiteral("Adev. 2"), level.secondAttestationHint,
         [cmd = QStringLiteral("CreareAdev%1_2").arg(stem)](EntryForm& f) { f.runCommand(cmd, QStringLiteral("Adev. 2")); }},
        command("Button62", "Importă Europass", "Importa datele supliment de la alt elev",
                QStringLiteral("ImportSupliment%1").arg(stem)),
    };
    return s;
}

namespace {

// The export's columns: caption, the query's column (its alias), shown.
struct ExportCol {
    // The alias ties the two halves of the export together: exportSql gives it to the query's
    // column and exportColumns looks for it under that name.
    const char *caption, *alias, *source;
    // A column not shown is still selected by the query; the flag only travels on in the export's
    // column list.
    bool shown;
    bool points = false;     // a points column, which not every level exports
    bool qualifier = false;  // a qualifier column, which not every grid shows
};

// The document table's columns are written "d.", the others by their table.
const ExportCol kExport[] = {
    {"Nr. inreg", "nr inreg", "d.\"nr inreg\"", true},
    {"Serie", "serie diploma", "d.\"serie diploma\"", true},
    {"Nr.", "nr diploma", "d.\"nr diploma\"", true},
    {"Clasa", "clasa", "clase.clasa", true},
    {"Nivel", "nivel", "clase.nivel", false},
    {"Forma", "forma inv", "clase.\"forma inv\"", false},
    {"Nume", "nume elev", "elevi.\"nume elev\"", true},
    {"CNP", "cnp", "elevi.cnp", true},
    {"Mama", "mama", "elevi.mama", false},
    {"Tata", "tata", "elevi.tata", false},
    {"Data nastere", "data nastere", "elevi.\"data nastere\"", false},
    {"Loc nastere", "loc nastere", "elevi.\"loc nastere\"", false},
    {"Jud nastere", "jud nastere", "elevi.\"jud nastere\"", false},
    {"Nr. matricol", "nr matricol", "elevi.\"nr matricol\"", false},
    {"Reg. matricol", "reg matricol", "elevi.\"reg matricol\"", false},
    {"Pagina", "pagina", "elevi.pagina", false},
    {"Nationalitate", "nationalitate", "elevi.nationalitate", false},
    {"Domiciliu1", "domiciliu1", "elevi.domiciliu1", false},
    {"Domiciliu2", "domiciliu2", "elevi.domiciliu2", false},
    {"An abs.", "an abs", "elevi.\"an abs\"", false},
    {"Sesiune", "sesiune examen", "d.\"sesiune examen\"", true},
    {"An ex.", "an examen", "d.\"an examen\"", false},
    {"Proba 1", "nume proba1", "d.\"nume proba1\"", true},
    {"Nota 1", "nota proba1", "d.\"nota proba1\"", true},
    {"Calif. 1", "cal1", "d.cal1", true, false, true},
    {"Puncte 1", "puncte1", "d.puncte1", true, true},
    {"Proba 2", "nume proba2", "d.\"nume proba2\"", true},
    {"Nota 2", "nota proba2", "d.\"nota proba2\"", true},
    {"Calif. 2", "cal2", "d.cal2", true, false, true},
    {"Puncte 2", "puncte2", "d.puncte2", true, true},
    {"Proba 3", "nume proba3", "d.\"nume proba3\"", true},
    {"Nota 3", "nota proba3", "d.\"nota proba3\"", true},
    {"Calif. 3", "cal3", "d.cal3", true, false, true},
    {"Puncte 3", "puncte3", "d.puncte3", true, true},
    {"Media", "Media", "d.media", true},
    {"Calif. final", "media cal", "d.\"media cal\"", true, false, true},
};

}  // namespace

// The usual case: the students are picked by their code in elevi.sort8, so "c3" gives
// elevi.sort8='c3', and the qualifier columns are included.
QString exportSql(const QString& documentTable, const QString& membershipCode, bool points)
{
    return exportSql(documentTable, QStringLiteral("elevi.sort8='%1'").arg(membershipCode), points, true);
}

// Joins each student to his class and his document row, and sorts by series and number. The
// members text is set into the query as a whole condition, so it has to be valid SQL over these
// three tables.
QString exportSql(const QString& documentTable, const QString& members, bool points, bool qualifiers)
{
    // The same test as in exportColumns, so both must be called with the same switches. Without
    // points three of the 36 columns drop out, leaving 33; without qualifiers another four,
    // leaving 29.
    QStringList cols;
    for (const ExportCol& c : kExport)
        if ((points || !c.points) && (qualifiers || !c.qualifier))
            cols << QString::fromUtf8(c.source) + QStringLiteral(" as \"") + QString::fromUtf8(c.alias) + QLatin1Char('"');
    // The table and the members are constants of the family table, never typed text.
    return QStringLiteral("select %1 from clase, elevi, \"%2\" d where clase.cod=elevi.\"cod clasa\" and "
                          "elevi.cod=d.\"cod elev\" and %3 order by d.\"serie diploma\", d.\"nr diploma\"")
        .arg(cols.join(QStringLiteral(", ")), documentTable, members);
}

// Lists the columns in the order of the query, as both walk kExport from its start.
QList<workbook::ExportColumn> exportColumns(bool points, bool qualifiers)
{
    QList<workbook::ExportColumn> l;
    for (const ExportCol& c : kExport)
        if ((points || !c.points) && (qualifiers || !c.qualifier))
            l.append({QString::fromUtf8(c.caption), QString::fromUtf8(c.alias), c.shown});
    return l;
}

// Refreshes what depends on the current row but is not bound to it: the secretary of the chosen
// commission and the issue date lists.
void showRow(EntryForm& f)
{
    forms::showCommissionSecretary(f, QStringLiteral("DBLookupComboBox1"), QStringLiteral("DBEdit1"));
    forms::issueDateFollowsRow(f, issueDateLists());
}

// The run-time half of the form, for a form whose tables are open. It fills the lists, hooks the
// exits of the mark edits and builds the supplement tab last.
void openForm(EntryForm& f, const QualificationLevel& level, const std::function<void()>& average)
{
    Tdm& dm = f.dm();
    // The lists of the supplement copy show the level's classes and students.
    const model::DocumentFamily* family = model::documentFamily(level.code);
    for (data::Table* t : {&dm.t_clase_supliment, &dm.t_elevi_supliment}) {
        // An unknown level code gives no family and so an empty filter, which leaves the lists
        // unrestricted. These tables belong to the data module, so the filter stays until
        // closeForm clears it.
        t->setFilter(family ? family->classFilter : QString());
        t->setFiltered(true);
    }
    // Read once at opening; a test or month added to the tables later shows when the form is next
    // opened.
    const QStringList tests = testNames(forms::readColumn(dm.t_probe, QStringLiteral("nume proba"))),
                      months = forms::readColumn(dm.t_ses, QStringLiteral("luna"));
    // The test name controls of testNameField. A control the level does not have is passed over.
    for (const char* name : {"DBComboBox3", "DBComboBox2", "DBComboBox8"})
        if (auto* c = f.control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(tests);
    for (const char* name : {"DBComboBox12", "sesiune_borderou"})
        if (auto* c = f.control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(months);
    // The tab is found by its caption, so the level's competencesCaption has to be the text
    // frameSpec gave it.
    if (ui::PageControl* pages = f.pages()) pages->setTabVisible(pages->pageIndex(level.competencesCaption), false);
    // Leaving a mark or points edit: an empty mark is 0, and the average follows.
    auto* hooks = new forms::ExitHooks(&f);
    // The hook outlives this call, so it keeps copies of the average function and the field's
    // name; only the form is held by reference.
    for (const auto& [control, markField] : level.markExits)
        if (QWidget* e = f.control(control))
            hooks->add(e, [&f, average, mark = markField] {
                data::DataSet& row = f.dataSet(forms::kDocument);
                // Outside an edit nothing is written, so moving through the controls of a row
                // being viewed leaves it unchanged.
                if (!row.active() || !row.editing()) return;
                data::Field& m = row.fieldByName(mark);
                // The zero is stored before the average is taken, so the calculation already sees
                // it. An edit holding only blanks counts as empty.
                if (m.isNull() || m.asString().trimmed().isEmpty()) m.setAsFloat(0);
                average();
            });
    // This closes t_meserii, not t_meserii2, which the trade lookup goes on listing.
    if (level.tradesClosedAfterOpening && dm.t_meserii.active()) dm.t_meserii.close();
    if (level.supplementTab) buildSupplementTab(f, *level.supplementTab);
}

// Returns the shared data module to the state other windows expect, whichever level the form
// showed.
void closeForm(Tdm& dm)
{
    // A failure to close is swallowed so that the master source and the filters below are still
    // put back.
    try {
        if (dm.t_meserii2.active()) dm.t_meserii2.close();
    } catch (const std::exception&) {
    }
    // Comes after the close, so the table is tied to the student again while closed and follows
    // him from its next opening.
    dm.t_meserii2.setMasterSource(&dm.ds_elevi);
    for (data::Table* t : {&dm.t_clase_supliment, &dm.t_elevi_supliment}) {
        // Filtering is switched off before the text is emptied, the reverse of the order in
        // openForm.
        t->setFiltered(false);
        t->setFilter(QString());
    }
}

QualificationForm::QualificationForm(model::Tdm& dm, const QualificationLevel& level, forms::EntryFormSpec spec,
                                     Host host, QWidget* parent, const std::function<void()>& average)
    : EntryForm(dm, std::move(spec), std::move(host), parent)
{
    // After a failed opening the lists and hooks are left out, since openForm reads tables and
    // controls that may not be there.
    if (!openFailed()) openForm(*this, level, average);
}

void QualificationForm::Button62Click() { showSupplementCopy(dm(), nullptr); }

void QualificationForm::showSchools() { forms::showRowSchools(*this, schoolLists(), true); }

// Gives the document row only while it is open and in edit, else null, so a caller has to test the
// result before writing. writeAverage needs a row in just that state. The row stays the form's.
data::DataSet* QualificationForm::rowInEdit()
{
    data::DataSet& row = dataSet(forms::kDocument);
    return row.active() && row.editing() ? &row : nullptr;
}

}  // namespace vel::qualification
