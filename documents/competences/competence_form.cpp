/*
 * Builds the declaration of the entry form for one of four certificates and runs its level
 * calculations. competenceSpec joins the member's row of kMembers with its button names from
 * buttonsOf, lets one function per tab declare the fields, and returns the spec that the
 * constructor hands to EntryForm. Both tables are indexed by the numeric value of Member, so their
 * rows must stay in that enum's order. At run time, leaving the average and the class-wide level
 * button share applyAverage, which writes only to a row already in edit. gForms keeps the latest
 * form built for each member, and openCompetenceForm finds it there by code.
 */
#include "documents/competences/competence_form.h"

#include <QPointer>

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "platform/ui/dbcontrols.h"

namespace vel::competences {

using forms::ButtonSpec;
using forms::copy;
using forms::CopyButton;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::items;
using forms::kSchoolHint;
using forms::kWholeClass;
using forms::of;
using forms::SourceRef;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;

namespace {

// Read by index through memberInfo, so a row may not move without the enum. The two level columns
// agree except for ccl3, where the form edits "nivel" and the export reads "nivel3". The average's
// edit name also differs by member and is what the constructor searches for to attach its exit
// hook.
const MemberInfo kMembers[] = {
    {Member::Ccl1, "ccl1", "Certificat de competenţă lingvistică de comunicare orală în limba română", "nivel1",
     "nivel1", "DBEdit22", "excel_ccl1", "Texcel_ccl1"},
    {Member::Ccl2, "ccl2", "Certificat de competenţă lingvistică  de comunicare orală în limba maternă", "nivel2",
     "nivel2", "DBEdit22", "excel_ccl2", "Texcel_ccl2"},
    {Member::Ccl3, "ccl3",
     "Certificat de competenţă lingvistică  de comunicare orală într-o limbă de circulaţie internaţională", "nivel",
     "nivel3", "DBEdit36", "excel_ccl3", "Texcel_ccl3"},
    {Member::Ccd, "ccd", "Certificat de competenţe digitale", "nivel4", "nivel4", "DBEdit6", "excel_ccdig",
     "Texcel_ccdig"},
};

// The names of the buttons, which differ from member to member: the ">"
// of each item, the numbering, the registration numbers, the level for the
// list and the display mode. Null: the member has no such button.
struct Buttons {
    const char *series, *issuedBy, *organisedAt, *president, *level, *language, *durata, *session, *nrInreg,
        *levelForList, *toggle;
    // Ordered as the columns niv1 to niv5. The digital certificate has no skills, and its empty
    // braces leave five null pointers.
    const char* skills[5];
    const char *average, *points;
};

// One name can serve different items on different members: Button18 copies the series on ccl1 but
// the duration on ccl2. Look a button up here by item and never by its number.
const Buttons& buttonsOf(Member m)
{
    static const Buttons b[] = {
        {"Button18", "Button25", "Button23", "Button8", "Button20", nullptr, "Button6", "Button26", "Button19",
         "Button33", "Button24", {"Button10", "Button11", "Button13", "Button14", "Button16"}, nullptr, nullptr},
        {"Button19", "Button26", "Button24", "Button8", "Button20", "Button6", "Button18", "Button27", "Button21",
         "Button33", "Button25", {"Button10", "Button11", "Button13", "Button14", "Button16"}, nullptr, nullptr},
        {"Button18", "Button30", "Button26", "Button14", "Button32", "Button6", "Button13", "Button31", "Button19",
         "Button33", "Button27", {"Button20", "Button8", "Button9", "Button10", "Button11"}, nullptr, nullptr},
        {"Button18", "Button14", "Button26", "Button9", "Button20", nullptr, "Button8", "Button16", "Button11",
         "Button23", "Button13", {}, "Button6", "Button19"},
    };
    return b[int(m)];
}

// Non-owning: a QPointer turns null by itself once its form is destroyed. There is one slot for
// each member, so a second form of the same member takes the place of the first.
QPointer<Tcompetence> gForms[4];

QString hintFor(const char* item) { return QString::fromUtf8(item) + QStringLiteral(" acestui elev pentru intreaga clasa"); }

// A null name yields a default CopyButton, so the shared field lists can be written once. The
// average, for example, names Button6 on the digital certificate and passes null for the three
// language ones.
CopyButton copyOf(const char* name, const char* item, CopyFrom from = CopyFrom::Current)
{
    return name ? copy(name, hintFor(item), from) : forms::CopyButton{};
}

QStringList sessions() { return forms::examSessions(); }

// userLevelText on the front compares with these exact words, after upper-casing, to put
// UTILIZATOR before them; a changed spelling here would print without that word.
const QStringList kThreeLevels = {QStringLiteral("MEDIU"), QStringLiteral("AVANSAT"), QStringLiteral("EXPERIMENTAT")};
// The dash is a value of its own, different from an empty field.
const QStringList kLanguageLevels = {QStringLiteral("-"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                                     QStringLiteral("B2")};

// The sixteen sizes of the front ("Cotor faţă", "Diplomă faţă") and of the
// supplement's front ("Supliment faţă"), each waiting for Post.
TabSpec fontsTab(Member m, const QString& c)
{
    // The sizes are spread over two settings tables, so each row below names its own source beside
    // its column.
    const SourceRef d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    const bool ccl1 = m == Member::Ccl1, ccl2 = m == Member::Ccl2, ccd = m == Member::Ccd;
    struct Row {
        QString caption, field;
        SourceRef source;
        int max, initial;
        const char* group;
    };
    const char *stub = "Cotor faţă", *body = "Diplomă faţă", *supp = "Supliment faţă";
    // The column names are joined from the code with varying separators, and each must match its
    // table exactly: for ccl2 the rows give "ccl2_nume_s", "ccl2 sc abs s" and "ccl2f jud s".
    // Ccl1's organising school and ccl2's lower school line break even their own row's pattern,
    // hence the exceptions written out in place.
    const QList<Row> rows = {
        {QStringLiteral("Nume elev"), c + QStringLiteral("_nume_s"), b, 16, ccl2 ? 10 : 12, stub},
        {QStringLiteral("Şcoala absolvită"), c + QStringLiteral(" sc abs s"), d, 12, 10, stub},
        {ccl1 ? QStringLiteral("Jud. şcoala abs.") : QStringLiteral("Judeţ"), c + QStringLiteral("f jud s"), d, 12, 10, stub},
        {QStringLiteral("Şcoala org."), c + QStringLiteral("_sc_org_s"), b, 12, 10, stub},
        {QStringLiteral("Şcoala elib."), c + QStringLiteral("_sc_elib_s"), b, ccl1 ? 16 : 12, 10, stub},
        {QStringLiteral("Nivel"), c + QStringLiteral(" niv s"), d, 12, 10, stub},
        {QStringLiteral("Preşedinte"), c + QStringLiteral(" pres s"), b, 12, 10, stub},
        {QStringLiteral("Nume elev"), c + QStringLiteral("_nume"), d, 16, ccl2 ? 10 : 14, body},
        {QStringLiteral("Şcoala absolvită"), c + QStringLiteral(" sc abs d"), d, 16, 12, body},
        {ccl1 ? QStringLiteral("Loc. scoala abs.") : QStringLiteral("Localitate"), c + QStringLiteral(" loc d"), d, 16,
         ccl2 ? 10 : 12, body},
        {QStringLiteral("Şcoala org."), ccl1 ? QStringLiteral("ccl1 sc org d") : c + QStringLiteral("_sc_org_d"), b,
         ccd ? 12 : 16, 12, body},
        {QStringLiteral("Şcoala elib."), c + QStringLiteral("_sc_elib_d"), b, ccd ? 12 : 16, 12, body},
        {QStringLiteral("Nivel"), c + QStringLiteral(" niv d"), d, 16, 12, body},
        {QStringLiteral("Preşedinte"), c + QStringLiteral(" pres d"), b, 12, 12, body},
        {QStringLiteral("Şcoala sus"), c + QStringLiteral(" sc sus"), d, 12, 12, supp},
        {QStringLiteral("Şcoala jos"), ccl2 ? QStringLiteral("ccl2 jos") : c + QStringLiteral(" sc jos"), d, 12, 10, supp},
    };
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true};
    // Numbering starts at 4 because positionTab uses UpDown1 to UpDown3. The sixteen rows become
    // UpDown4 to UpDown19 in list order, so inserting a row renames every control after it.
    int n = 4;
    for (const Row& r : rows) {
        UpDownSpec u{QStringLiteral("UpDown%1").arg(n++), r.caption, r.source, r.field, 4, r.max, 1, {}, {},
                     double(r.initial), QString::fromUtf8(r.group)};
        u.atPost = true;
        t.upDowns << u;
    }
    return t;
}

TabSpec positionTab(Member m, const QString& c)
{
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    const QString group = m == Member::Ccl1 ? QStringLiteral("Diploma fata") : QStringLiteral("Diplomă faţă");
    // The byte arrays are named locals because positionSide receives raw pointers into them.
    // Taking constData() from a temporary and keeping the pointer past that statement would leave
    // it dangling.
    const QByteArray top = (c + QStringLiteral(" f top")).toUtf8(), left = (c + QStringLiteral(" f left")).toUtf8(),
                     stub = (c + QStringLiteral(" f cotor")).toUtf8();
    // The order of the three names is top, left, stub; the stub offset is then addressed as
    // element 2, so it has to remain third.
    t.upDowns = forms::positionSide(group, &Tdm::ds_diverse, top.constData(), left.constData(), stub.constData(),
                                    {QStringLiteral("UpDown1"), QStringLiteral("UpDown2"), QStringLiteral("UpDown3")});
    // The top and left margins are written at once; the stub offset waits for Post.
    t.upDowns[2].atPost = true;
    return t;
}

// The fields common to the four members come first, then those the switch adds for one member,
// then the blank's series and number, the issue date and the place options. The ccl3 variant uses
// shorter captions for several of the same fields.
TabSpec diplomaTab(const MemberInfo& mi, const Buttons& bn)
{
    const SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    const Member m = mi.member;
    const bool ccl3 = m == Member::Ccl3, ccd = m == Member::Ccd;
    const QString place = QStringLiteral("Adaugă localitate/judeţ"), blank = QStringLiteral("Date diplomă");
    // Gives "boldf ccl1" for the first member but "boldf ccd4" for the digital one, whose column
    // carries an extra digit.
    const QString bold = QStringLiteral("boldf ") + QString::fromLatin1(mi.code) + (ccd ? QStringLiteral("4") : QString());
    TabSpec t{.caption = QStringLiteral("Diplomă")};
    // The column name is only known at run time, so the field is declared with an empty one and
    // filled in on the next statement.
    FieldSpec boldCheck = of(FieldKind::Check, edit("DBCheckBox7", "Bifaţi dacă doriţi tipărirea cu caractere îngroşate", d, ""));
    boldCheck.field = bold;
    // Comes from the commissions table and not from the certificate row, so it follows the chosen
    // commission and can't be edited here.
    FieldSpec secretary = of(FieldKind::ReadOnlyEdit, edit("DBEdit_secretar", ccl3 ? "Secr." : "Secretar", &Tdm::ds_comisii, "secretar"));
    secretary.hint = QStringLiteral("(Apare doar pe supliment.)");
    // The certificate stores the commission's "cod" in "cod comisie", while the list shows the
    // president's name. Renaming a president therefore leaves the certificate rows untouched.
    FieldSpec president = of(FieldKind::Lookup, edit("DBLookupComboBox1", ccl3 ? "Preş." : "Preşedinte", doc, "cod comisie",
                                                     copyOf(bn.president, "Presedintele")));
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    // The control's name varies by member, so it is set from kMembers afterwards; the constructor
    // looks for the same name.
    FieldSpec average = edit("", "Media", doc, "media", copyOf(bn.average, "Media"));
    average.name = QString::fromLatin1(mi.averageEdit);
    // Accepts a decimal comma or point: "9,50" becomes "9.50" and gives 9.5. Empty or non-numeric
    // text gives no value instead of zero. The text is copied first because replace changes its
    // string in place.
    average.markValue = [](const QString& text) -> std::optional<double> {
        bool ok = false;
        const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    };
    t.fields = {
        boldCheck,
        of(FieldKind::SchoolList, edit("scoala_absolvita", "Şcoala absolvită", doc, "sc abs", copy("Button7", kSchoolHint))),
        of(FieldKind::SchoolList, edit("scoala_elib", "Eliberată de", doc, "sc elib", copy(bn.issuedBy, kSchoolHint))),
        of(FieldKind::SchoolList, edit("scoala_org", "Organizat la", doc, "sc org", copy(bn.organisedAt, kSchoolHint))),
        president,
        secretary,
        edit("DBEdit1", ccl3 ? "Nr. înreg." : "Nr. înregistrare", doc, "nr inreg",
             copy(bn.nrInreg, QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"),
                  CopyFrom::OwnUnic)),
        edit("DBEdit2", ccl3 ? "An absolvire" : "Anul absolvirii", elevi, "an abs", copyOf("Button3", "Anul")),
        items(of(FieldKind::List, edit("DBComboBox_sesiune", ccl3 ? "Sesiune" : "Sesiunea", doc, "sesiune",
                                       copyOf(bn.session, "Sesiunea"))),
              sessions()),
        edit("DBEdit_durata", "Durata", doc, "durata", copyOf(bn.durata, "Durata")),
        average,
    };
    // Each case appends to the common list, so the level and language controls stand after the
    // average and before the series.
    switch (m) {
    case Member::Ccl1:
    case Member::Ccl2:
        // The two oral-communication certificates differ here only by column, "nivel1" or
        // "nivel2", and by the mother tongue added for the second.
        t.fields << items(of(FieldKind::List, edit("DBComboBox_nivel", "Nivel competenţe", doc, mi.levelField,
                                                   copyOf(bn.level, "Nivelul"))),
                          kThreeLevels);
        if (m == Member::Ccl2)
            t.fields << items(of(FieldKind::TypedList, edit("DBComboBox_limba", "Limba maternă", doc, "materna",
                                                            copyOf(bn.language, "Limba"))),
                              {QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"), QStringLiteral("UCRAINEANĂ"),
                               QStringLiteral("SLOVACĂ"), QStringLiteral("EBRAICĂ")});
        break;
    case Member::Ccl3: {
        t.fields << items(of(FieldKind::TypedList, edit("DBComboBox_limba", "Limba modernă", doc, "moderna",
                                                        copyOf(bn.language, "Limba"))),
                          {QStringLiteral("ENGLEZĂ"), QStringLiteral("FRANCEZĂ"), QStringLiteral("GERMANĂ"),
                           QStringLiteral("RUSĂ"), QStringLiteral("UCRAINEANĂ"), QStringLiteral("EBRAICĂ"),
                           QStringLiteral("ITALIANĂ")});
        // The overall level. A copy from here to the five skills happens through
        // allSkillsFromLevel or applyAverage, not by editing this field.
        t.fields << items(of(FieldKind::TypedList, edit("DBComboBox_nivel", "Nivel unic", doc, "nivel",
                                                        copyOf(bn.level, "Nivelul"))),
                          kLanguageLevels);
        // Captions, hints, copy buttons and columns are tied together only by position, so these
        // arrays and the member's row in buttonsOf must be reordered together.
        const char* skills[] = {"ITA", "ITC", "PMS", "PMO", "IO"};
        const char* hints[] = {"Intelegerea textului audiat", "Intelegerea textului citit", "Producerea de mesaje scrise",
                               "Producerea de mesaje orale", "Interactiunea orala"};
        for (int i = 0; i < 5; ++i) {
            // With i = 2 this declares PMS as DBComboBox_niv3 on column "niv3", copied by Button9.
            // Name and column are empty in the call because both are composed from i just below.
            FieldSpec f = items(of(FieldKind::TypedList, edit("", skills[i], doc, "", copyOf(bn.skills[i], "Nivelul"))),
                                kLanguageLevels);
            f.name = QStringLiteral("DBComboBox_niv%1").arg(i + 1);
            f.field = QStringLiteral("niv%1").arg(i + 1);
            f.hint = QString::fromUtf8(hints[i]);
            t.fields << f;
        }
        break;
    }
    case Member::Ccd:
        // The dash and "FĂRĂ NIVEL" are separate choices: digitalLevelText returns the second as
        // it stands, while the recognised user levels get a UTILIZATOR prefix.
        t.fields << items(of(FieldKind::List, edit("DBComboBox_nivel", "Nivel competenţe", doc, "nivel4",
                                                   copyOf(bn.level, "Nivelul"))),
                          {QStringLiteral("-"), QStringLiteral("FĂRĂ NIVEL"), QStringLiteral("ÎNCEPĂTOR"),
                           QStringLiteral("MEDIU"), QStringLiteral("AVANSAT"), QStringLiteral("EXPERIMENTAT")});
        t.fields << edit("DBEdit_puncte", "Puncte", doc, "puncte", copyOf(bn.points, "Punctele"));
        break;
    }
    // The series is copied unchanged to the class, but the number uses Continuation, which counts
    // on from this student's number for those after him.
    t.fields << edit("DBEdit3", "Serie", doc, "serie diploma", copyOf(bn.series, "Seria"), blank)
             << edit("DBEdit4", "Număr", doc, "nr diploma",
                     copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                          CopyFrom::Continuation),
                     blank);
    t.fields << forms::issueDateFields("Button5", hintFor("Data"), true);
    // These columns hold no member code, so the four certificate forms edit the same place
    // options: a change made in one of them shows in the others.
    t.fields << of(FieldKind::Check, edit("loca", "Localitate", b, "loca", {}, place))
             << of(FieldKind::Check, edit("DBCheckBox4", "Judeţ", b, "jud", {}, place))
             << of(FieldKind::Check, edit("DBCheckBox5", "Virgulă", b, "virgula_loca", {}, place))
             << of(FieldKind::Check, edit("DBCheckBox8", "Virgulă", b, "virgula_jud", {}, place));
    return t;
}

// "Supliment": the five levels of the oral-communication certificates (only
// while a record is edited), and the supplement's prints (only outside one).
TabSpec supplementTab(const MemberInfo& mi, const Buttons& bn)
{
    const QString c = QString::fromLatin1(mi.code);
    TabSpec t{.caption = QStringLiteral("Supliment"), .lockedAtOpen = false};
    // Links the five level fields to editOnlyGroups; a field left out of this group would not be
    // limited to an open edit.
    const QString levels = QStringLiteral("#niveluri");
    // Ccl3 has its five skills on the diploma tab and the digital certificate has none, so neither
    // gets this block.
    if (mi.member == Member::Ccl1 || mi.member == Member::Ccl2) {
        const char* captions[] = {"Înţelegerea textului", "Exprimarea şi argumentarea unui pct. de vedere",
                                  "Organizarea discursului", "Adaptarea la situaţia de comunicare",
                                  "Utilizarea limbii literare"};
        for (int i = 0; i < 5; ++i) {
            // On the Romanian certificate only the ">" buttons change them.
            FieldSpec f = items(of(mi.member == Member::Ccl1 ? FieldKind::ReadOnlyEdit : FieldKind::List,
                                   edit("", captions[i], forms::kDocument, "", copyOf(bn.skills[i], "Nivelul"), levels)),
                                kThreeLevels);
            // The columns are again niv1 to niv5, but in this member's own table and with other
            // meanings than the ccl3 skills: here niv3 is "Organizarea discursului".
            f.name = QStringLiteral("DBComboBox_niv%1").arg(i + 1);
            f.field = QStringLiteral("niv%1").arg(i + 1);
            t.fields << f;
        }
        t.editOnlyGroups << levels;
    }
    const QString front = QStringLiteral("Supliment FAŢĂ"), back = QStringLiteral("Supliment VERSO");
    // Turns "ccl1" into "Ccl1", the form the command names end in.
    const QString cap = c.at(0).toUpper() + c.mid(1);
    // The command argument stays empty because the name depends on the member; the loop below sets
    // the click instead.
    t.buttons << forms::commandButton("Button40", "Vizualizare", "", front, QStringLiteral("Supliment faţă, vizualizare"))
              << forms::commandButton("Button41", "Tipărire", "", front, QStringLiteral("Supliment faţă, tipărire"))
              << forms::commandButton("Button42", "Vizualizare", "", back, QStringLiteral("Supliment verso, vizualizare"))
              << forms::commandButton("Button43", "Tipărire", "", back, QStringLiteral("Supliment verso, tipărire"));
    // In the same order as the four buttons: the first two act on the front and the last two on
    // the back, which the test i < 2 relies on.
    const char* commands[] = {"CreareSuplimentFata", "TiparireSuplimentFata", "CreareSuplimentVerso", "TiparireSuplimentVerso"};
    for (int i = 0; i < 4; ++i) {
        // For ccl1 and i = 0 the command is "CreareSuplimentFataCcl1" and the text beside it
        // "Vizualizare (Supliment FAŢĂ)".
        const QString cmd = QString::fromLatin1(commands[i]) + cap, said = t.buttons[i].caption + QStringLiteral(" (") +
                                                                          (i < 2 ? front : back) + QLatin1Char(')');
        // Captured by value, since the click runs long after the loop's locals are gone.
        t.buttons[i].click = [cmd, said](EntryForm& f) { f.runCommand(cmd, said); };
    }
    t.browseOnlyGroups << front << back;
    // A print setting and not student data; its column has no member code, so the four forms share
    // it. It stands outside both groups, so neither of their limits applies to it.
    t.fields << of(FieldKind::Check,
                   edit("DBCheckBox18",
                        mi.member == Member::Ccl1 ? "Tipăreşte CIF în loc de SIRUES pe supliment"
                                                  : "Tipăreşte CIF in loc de SIRUES pe supliment",
                        &Tdm::ds_diverse, "cif_da_nu"));
    return t;
}

// Used for ccl3 alone. Button16 is unused in that member's row of buttonsOf, but ccl1 and ccl2
// give it to their fifth skill, so adding this tab to them would need other names.
TabSpec attestationTab()
{
    const SourceRef doc = forms::kDocument;
    TabSpec t{.caption = QStringLiteral("Adev. 2"), .lockedAtOpen = false};
    t.fields = {
        edit("DBEdit54", "Nr. înreg.", doc, "nr adev2", copy("Button16", kWholeClass)),
        edit("DBEdit55", "Data elib.", doc, "data adev2", copy("Button17", kWholeClass)),
        of(FieldKind::Memo, edit("servi", "S-a eliberat prezenta pentru a-i servi la", doc, "servi1",
                                 copy("Button35", kWholeClass))),
        of(FieldKind::Check, edit("DBCheckBox15", "Bifaţi dacă doriţi tipărirea textului de mai sus pe adeverinţă",
                                  doc, "opt adev ccl3")),
    };
    return t;
}

// The cast is unchecked. It holds because the clicks that use it are declared by competenceSpec,
// whose spec Tcompetence passes to its own base; building a plain EntryForm from that spec would
// break it.
Tcompetence& formOf(EntryForm& f) { return static_cast<Tcompetence&>(f); }

}  // namespace

const MemberInfo& memberInfo(Member m) { return kMembers[int(m)]; }

// Needs no open data module: tables and sources are named by pointers to members of Tdm and
// resolved later against the form's own instance.
forms::EntryFormSpec competenceSpec(Member m)
{
    const MemberInfo& mi = memberInfo(m);
    const Buttons& bn = buttonsOf(m);
    const QString c = QString::fromLatin1(mi.code);
    const model::DocumentFamily* family = model::documentFamily(c);
    forms::EntryFormSpec s;
    s.familyCode = c;
    s.objectName = c;
    s.caption = QString::fromUtf8(mi.caption);
    const forms::TableRef doc = family ? family->cursor : nullptr;
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")}, {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_clase, QStringLiteral("clase")},
                {doc, c},                                   {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // Only the international-language form opens this extra table.
    if (m == Member::Ccl3) s.tables << forms::OpenTable{&Tdm::t_bac, QStringLiteral("bac")};
    // The two orders are not mirror images: the student's row enters edit before the certificate's
    // but is posted after it. Keep the lists in step when adding a table, or it would be edited
    // without being posted.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, doc};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, doc, &Tdm::t_elevi};

    // The international-language average is "DBEdit36": the delivery list's edit of that name is another.
    QStringList listNames = forms::deliveryListNames();
    // Two controls under one name would make the constructor's search for the average ambiguous,
    // and the exit hook could land on the delivery list's edit.
    for (QString& n : listNames)
        if (n == QLatin1String(mi.averageEdit)) n = QStringLiteral("DBEdit46");
    TabSpec delivery = forms::deliveryListTab(c, &Tdm::ds_diverse, &Tdm::ds_diversebis, listNames,
                                              QStringLiteral("DBComboBox_sesiune_borderou"));
    // The international-language certificate keeps its delivery list open
    // outside an edit; the others with the other data tabs.
    delivery.lockedAtOpen = m != Member::Ccl3;
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};
    // The order here is the order of the tabs; the attestation, where present, goes between the
    // fonts and the delivery list.
    s.tabs = {diplomaTab(mi, bn), supplementTab(mi, bn), positionTab(m, c), fontsTab(m, c)};
    if (m == Member::Ccl3) s.tabs << attestationTab();
    s.tabs << delivery << printing;

    const QString cap = c.at(0).toUpper() + c.mid(1);
    s.toggleButton = QString::fromLatin1(bn.toggle);
    // Positions matter: the two imports are elements 4 and 5 and get their clicks by index below,
    // so a new button belongs after them.
    s.buttons = {
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button12"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
        {QString::fromLatin1(bn.levelForList),
         m == Member::Ccd ? QStringLiteral("Determină (din medie), pentru toată CLASA, nivelul şi punctele")
                          : QStringLiteral("Determină (din medie), pentru toată CLASA, nivelul"),
         {}, [](EntryForm& f) { formOf(f).levelForList(); }},
        forms::commandButton("Button28", "Media", "", {}, QStringLiteral("Import Excel, media")),
        forms::commandButton("Button29", m == Member::Ccd ? "Nivelul, punctele" : "Nivelul", "", {},
                             QStringLiteral("Import Excel, nivelul")),
    };
    // Completes Button28, declared with no command, because the name includes the member:
    // "ImportMediaCcl1" for the first. The init-capture stores the finished string inside the
    // click.
    s.buttons[4].click = [cmd = QStringLiteral("ImportMedia") + cap](EntryForm& f) {
        f.runCommand(cmd, QStringLiteral("Import Excel, media"));
    };
    s.buttons[5].click = [cmd = QStringLiteral("ImportNivel") + cap](EntryForm& f) {
        f.runCommand(cmd, QStringLiteral("Import Excel, nivelul"));
    };
    // Appended only after the indexed clicks are set, so elements 4 and 5 keep their places.
    if (m == Member::Ccl3) {
        s.buttons << ButtonSpec{QStringLiteral("Button34"), QStringLiteral("Nivel la toate"),
                                QStringLiteral("Copiază NIVELUL la nivelurile particulare pentru toată CLASA"),
                                [](EntryForm& f) { formOf(f).allSkillsFromLevel(); }}
                  << forms::commandButton("Button36", "Adev. 2", "CreareAdev2Ccl3", {},
                                          QStringLiteral("Adeverinţa de promovare a nivelului 3 avansat"));
        // Refers to Button36, the last one appended; another button added after it would receive
        // this hint instead.
        s.buttons.last().hint = QStringLiteral("Adeverinţa de promovare a nivelului 3 avansat");
    }

    s.frontFromForm = true;
    // The export: the family's students by series and number, with the level
    // and the member's own columns.
    using workbook::ExportColumn;
    // Starts with the level and adds at most one column: the mother tongue, the modern language or
    // the points. Ccl1 exports the level alone.
    QList<ExportColumn> member = {{QStringLiteral("Nivel competente"), QString::fromLatin1(mi.exportLevel), true}};
    if (m == Member::Ccl2) member << ExportColumn{QStringLiteral("Materna"), QStringLiteral("materna"), true};
    if (m == Member::Ccl3) member << ExportColumn{QStringLiteral("Moderna"), QStringLiteral("moderna"), true};
    if (m == Member::Ccd) member << ExportColumn{QStringLiteral("Puncte"), QStringLiteral("puncte"), true};
    // Stays empty except for ccl3, whose five skill levels are passed apart from the other
    // columns.
    QList<ExportColumn> after;
    if (m == Member::Ccl3)
        for (int i = 1; i <= 5; ++i) after << ExportColumn{QStringLiteral("niv%1").arg(i), QStringLiteral("niv%1").arg(i), true};
    forms::setStudentDocumentExport(s, member, after);
    s.exportName = QString::fromLatin1(mi.exportWindow);
    return s;
}

// The base is constructed first, from the finished spec, so the controls can be looked up in the
// body. info_ refers to the static table and outlives the form.
Tcompetence::Tcompetence(model::Tdm& dm, Member m, Host host, QWidget* parent)
    : EntryForm(dm, competenceSpec(m), std::move(host), parent), info_(memberInfo(m))
{
    gForms[int(m)] = this;
    // Owned by the form through its Qt parent. If no control bears the average's name, no hook is
    // attached and the form still works without the automatic result.
    auto* hooks = new forms::ExitHooks(this);
    if (QWidget* e = control(QString::fromLatin1(info_.averageEdit))) hooks->add(e, [this] { averageExit(); });
}

Tcompetence::~Tcompetence()
{
    // Clears the slot only if it still holds this form: when a second form of the member has
    // replaced it, destroying the first must not unregister the second. Without this, the pointer
    // would stay set until the QObject base is destroyed.
    if (gForms[int(info_.member)] == this) gForms[int(info_.member)] = nullptr;
}

// An unknown code, a form never opened and a form already released all give nullptr; the released
// one may still exist as an object, but callers must not use it.
Tcompetence* openCompetenceForm(const QString& code)
{
    for (const MemberInfo& mi : kMembers)
        if (code == QLatin1String(mi.code)) {
            Tcompetence* f = gForms[int(mi.member)];
            return f && !f->isReleased() ? f : nullptr;
        }
    return nullptr;
}

data::Table& Tcompetence::documentRow() const { return model::documentCursor(dm(), family()); }

// Shared by the exit from the average and the class-wide pass. It neither opens an edit nor posts,
// so both remain the caller's duty, and on a row not in edit it does nothing.
void Tcompetence::applyAverage()
{
    data::Table& row = documentRow();
    if (!row.editing()) return;
    const CompetenceResult r = competenceFromAverage(info_.member, row.fieldByName(QStringLiteral("media")).asFloat());
    // Points and level are independent results: points are stored even when no level comes back,
    // and in that case the levels already in the row are kept.
    if (r.points) row.fieldByName(QStringLiteral("puncte")).setAsString(*r.points);
    if (!r.level) return;
    row.fieldByName(QString::fromLatin1(info_.levelField)).setAsString(*r.level);
    // For ccl3 the overall level also overwrites niv1 to niv5, so skills entered one by one are
    // lost. A result of B1 would leave six columns at B1.
    if (info_.member == Member::Ccl3)
        for (int i = 1; i <= 5; ++i) row.fieldByName(QStringLiteral("niv%1").arg(i)).setAsString(*r.level);
}

void Tcompetence::averageExit()
{
    // Outside an edit the average cannot have changed: nothing to derive.
    if (documentRow().editing()) applyAverage();
}

// walkList moves through the listed students and calls the lambda on each, with row as the same
// table object at its new position. The edit has to come first, because applyAverage returns at
// once on a row not being edited. A student whose average yields no result is still posted, with
// his values unchanged.
bool Tcompetence::levelForList()
{
    data::Table& row = documentRow();
    return walkList([&] {
        row.edit();
        applyAverage();
        row.post();
    });
}

// Reads the ccl3 column "nivel", so it suits that member only. The level is copied as stored,
// without regard to the average: a dash is repeated five times, and an empty level empties the
// five skills.
bool Tcompetence::allSkillsFromLevel()
{
    data::Table& row = documentRow();
    return walkList([&] {
        row.edit();
        const QString level = row.fieldByName(QStringLiteral("nivel")).asString();
        for (int i = 1; i <= 5; ++i) row.fieldByName(QStringLiteral("niv%1").arg(i)).setAsString(level);
        row.post();
    });
}

}  // namespace vel::competences
