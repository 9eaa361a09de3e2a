// The declaration of the professional-competence attestation form: its
// tables, tabs, fields, up-downs, ">" buttons and other buttons, and its grid
// export.
#include "documents/attestations/F_form1.h"

#include "datamodel/M_dm.h"
#include "documents/common/form_builders.h"
#include "printing/text_helpers.h"

namespace vel::attestations {

using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::items;
using forms::of;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;

namespace {

Tform1& form1Of(EntryForm& f) { return static_cast<Tform1&>(f); }

// A mark typed into its edit: 0 to 10, a decimal comma or point; empty is 0.
std::optional<double> markOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    const std::optional<printing::Mark> m = printing::Mark::parse(t);
    if (!m || m->hundredths() < 0 || m->hundredths() > 1000) return std::nullopt;
    return double(m->hundredths()) / 100.0;
}

FieldSpec mark(const char* name, const char* caption, const char* field, const QString& group)
{
    FieldSpec f = edit(name, caption, forms::kDocument, field, {}, group);
    f.markValue = markOf;
    f.changed = [](EntryForm& e) { form1Of(e).MediaForm1(); };
    return f;
}

// The settings of the two sides: offsets by half millimetres, then the font
// sizes with their initial values.
TabSpec positionTab()
{
    const forms::SourceRef d = &Tdm::ds_diverse;
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    t.upDowns = forms::positionSide(QStringLiteral("Certificat fata"), d, "formap f top", "formap f left", "fapf cotor",
                                    {QStringLiteral("UpDown60"), QStringLiteral("UpDown61"), QStringLiteral("UpDown64")});
    t.upDowns << forms::positionSide(QStringLiteral("Certificat verso"), d, "formap v top", "formap v left",
                                     "fapv cotor",
                                     {QStringLiteral("UpDown62"), QStringLiteral("UpDown63"), QStringLiteral("UpDown65")});
    return t;
}

TabSpec fontsTab()
{
    struct Row {
        const char *upDown, *group, *item, *field;
        bool bis;
        int initial;
    };
    const char *cf = "Cotor fata", *df = "Diploma fata", *dv = "Diploma verso", *cv = "Cotor verso";
    const Row rows[] = {
        {"UpDown50", cf, "Scoala absolvita", "fap sc abs s", false, 9},
        {"UpDown51", cf, "Filiera", "fap fil s", false, 9},
        {"UpDown52", cf, "Profil", "fap pr s", false, 9},
        {"UpDown53", cf, "Specializare", "fap sp s", false, 9},
        {"UpDown54", cf, "Scoala examen", "fap sc ex s", false, 9},
        {"UpDown55", cf, "Dobandind", "fap cal s", false, 8},
        {"UpDown56", cf, "Scoala elib.", "form1_sc_elib_s", true, 10},
        {"UpDown57", df, "Scoala absolvita", "fap sc abs d", false, 12},
        {"UpDown58", df, "Filiera", "fap fil d", false, 12},
        {"UpDown59", df, "Profil", "fap pr d", false, 12},
        {"UpDown14", df, "Specializare", "fap sp d", false, 12},
        {"UpDown15", df, "Scoala examen", "fap sc ex d", false, 12},
        {"UpDown16", df, "Dobandind", "fap cal d", false, 12},
        {"UpDown17", df, "Localitate jos", "fap loc d", false, 12},
        {"UpDown18", df, "Scoala elib.", "form1_sc_elib_d", true, 12},
        {"UpDown9", dv, "Probe de examen", "ap forma v", false, 12},
        {"UpDown10", cv, "Probe de examen", "ap forma v c", false, 8},
    };
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true,
              .initialValuesName = QStringLiteral("Button3")};
    for (const Row& r : rows)
        t.upDowns << UpDownSpec{QString::fromLatin1(r.upDown), QString::fromUtf8(r.item),
                                r.bis ? &Tdm::ds_diversebis : &Tdm::ds_diverse, QString::fromUtf8(r.field), 4, 12, 1,
                                {}, {}, double(r.initial), QString::fromUtf8(r.group)};
    return t;
}

// The grid export lists the first attestation's rows, also when the form is
// the second attestation's.
QString exportSql()
{
    return QStringLiteral(
        "select form.\"nr inreg\", form.\"serie diploma\", form.\"nr diploma\", clase.clasa, clase.nivel, "
        "clase.\"forma inv\", elevi.\"nume elev\", elevi.cnp, elevi.mama, elevi.tata, elevi.\"data nastere\", "
        "elevi.\"loc nastere\", elevi.\"jud nastere\", elevi.\"nr matricol\", elevi.\"reg matricol\", elevi.pagina, "
        "elevi.nationalitate, elevi.domiciliu1, elevi.domiciliu2, elevi.\"an abs\", form.\"sesiune examen\", "
        "form.\"an examen\", form.\"nume proba1\", form.\"nota proba1\", form.cal1, form.\"nume proba2\", "
        "form.\"nota proba2\", form.cal2, form.\"nume proba3\", form.\"nota proba3\", form.cal3, "
        "form.media as \"form.media\", form.\"media cal\" "
        "from clase, elevi, form where clase.Cod=elevi.\"Cod clasa\" and elevi.cod=form.\"Cod elev\" and "
        "elevi.Sort2='at' order by form.\"serie diploma\", form.\"nr diploma\"");
}

QList<workbook::ExportColumn> exportColumns()
{
    struct C {
        const char *caption, *field;
        bool visible;
    };
    const C columns[] = {
        {"Nr. inreg", "nr inreg", true},          {"Serie", "serie diploma", true},
        {"Nr.", "nr diploma", true},              {"Clasa", "clasa", true},
        {"Nivel", "nivel", false},                {"Forma", "forma inv", false},
        {"Nume", "nume elev", true},              {"CNP", "cnp", true},
        {"Mama", "mama", false},                  {"Tata", "tata", false},
        {"Data nastere", "data nastere", false},  {"Loc nastere", "loc nastere", false},
        {"Jud nastere", "jud nastere", false},    {"Nr. matricol", "nr matricol", false},
        {"Reg. matricol", "reg matricol", false}, {"Pagina", "pagina", false},
        {"Nationalitate", "nationalitate", false}, {"Domiciliu1", "domiciliu1", false},
        {"Domiciliu2", "domiciliu2", false},      {"An abs.", "an abs", false},
        {"Sesiune", "sesiune examen", true},      {"An ex.", "an examen", false},
        {"Proba 1", "nume proba1", true},         {"Nota 1", "nota proba1", true},
        {"Calif. 1", "cal1", true},               {"Proba 2", "nume proba2", true},
        {"Nota 2", "nota proba2", true},          {"Calif. 2", "cal2", true},
        {"Proba 3", "nume proba3", true},         {"Nota 3", "nota proba3", true},
        {"Calif. 3", "cal3", true},               {"Media", "form.media", true},
        {"Calif. final", "media cal", true},
    };
    QList<workbook::ExportColumn> l;
    for (const C& c : columns) l.append({QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.visible});
    return l;
}

}  // namespace

forms::EntryFormSpec form1Spec(const QString& code)
{
    const bool second = code == QLatin1String("a1");
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse,
                           b = &Tdm::ds_diversebis;
    const FieldKind E = FieldKind::Edit, Chk = FieldKind::Check, L = FieldKind::List, TL = FieldKind::TypedList;
    const QStringList years = QStringList{QStringLiteral(" ")} + forms::issueYears();
    forms::EntryFormSpec s;
    s.familyCode = second ? QStringLiteral("a1") : QStringLiteral("at");
    s.objectName = QStringLiteral("form1");
    s.caption = QStringLiteral("Competente profesionale liceu");
    s.tables = {{&Tdm::t_meserii1, QStringLiteral("meserii1")}, {&Tdm::t_meserii, QStringLiteral("meserii")},
                {&Tdm::t_elevi, QStringLiteral("elevi")},       {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")},       {&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_form, QStringLiteral("form")},         {&Tdm::t_comisii, QStringLiteral("comisii")}};
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_clase, &Tdm::t_elevi, &Tdm::t_form};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_clase, &Tdm::t_form};
    s.toggleButton = QStringLiteral("Button18");
    // The second attestation's rows are in "form1": the document cursor and
    // its import twin are pointed there before anything opens.
    const QString table = second ? QStringLiteral("form1") : QStringLiteral("form");
    s.beforeOpen = [table](Tdm& dm) {
        for (data::Table* t : {&dm.t_form, &dm.t_i_form1}) {
            if (t->tableName() == table) continue;
            t->close();
            t->setTableName(table);
        }
    };

    // --- "Generale"
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen"),
                  address = QStringLiteral("Adaugă localitate/judeţ");
    TabSpec general{.caption = QStringLiteral("Generale")};
    FieldSpec president = of(FieldKind::Lookup,
                             edit("DBLookupComboBox1", "Preşedinte", doc, "cod comisie",
                                  copy("Button11", QStringLiteral("Comisia acestui elev pentru intreaga clasa")),
                                  commission));
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    general.fields = {
        of(FieldKind::SchoolCode,
           edit("ComboBox1", "Şcoala absolvită", doc, "cod scoala absolvita",
                copy("Button8", QStringLiteral("Scoala absolvita a acestui elev pentru intreaga clasa")))),
        of(FieldKind::SchoolCode,
           edit("ComboBox2", "Şcoala de examen", doc, "cod scoala examen",
                copy("Button9", QStringLiteral("Scoala de examen a acestui elev pentru intreaga clasa")))),
        of(FieldKind::SchoolCode, edit("ComboBox3", "Şcoala care eliberează atestatul", doc, "cod scoala elib",
                                       copy("Button19", forms::kSchoolHint))),
        president,
        of(FieldKind::ReadOnlyEdit, edit("DBEdit1", "Secretar", &Tdm::ds_comisii, "secretar", {}, commission)),
        of(L, edit("DBComboBox12", "Luna", doc, "sesiune examen",
                   copy("Button10", QStringLiteral("Sesiunea acestui elev pentru intreaga clasa"), CopyFrom::Current,
                        {QStringLiteral("an examen")}),
                   session)),
        items(of(L, edit("DBComboBox13", "Anul", doc, "an examen", {}, session)), years),
        of(Chk, edit("DBCheckBox_loca", "Localitate", b, "loca", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_loca", "Virgulă", b, "virgula_loca", {}, address)),
        of(Chk, edit("DBCheckBox_jud", "Judeţ", b, "jud", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_jud", "Virgulă", b, "virgula_jud", {}, address)),
    };

    // --- "Examen": the exam-data copy takes the tests' names, the flags, the
    // third test and the qualifiers, and each student's average is computed
    // again from his own two marks.
    const QString examGroup = QStringLiteral("Examen");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    forms::CopyButton examCopy =
        copy("Button12", QStringLiteral("Datele de examen ale acestui elev pentru intreaga clasa"), CopyFrom::Current,
             {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("proba2"),
              QStringLiteral("proba3"), QStringLiteral("cm"), QStringLiteral("durata"), QStringLiteral("nume proba2"),
              QStringLiteral("nume proba3"), QStringLiteral("cal1"), QStringLiteral("cal2"), QStringLiteral("cal3"),
              QStringLiteral("nota proba3"), QStringLiteral("media cal")});
    examCopy.afterSet = [](EntryForm& f) { form1Of(f).MediaForm1(); };
    exam.fields = {
        of(TL, edit("DBComboBox3", "Proba 1", doc, "nume proba1", examCopy, examGroup)),
        mark("Edit1", "Nota proba 1", "nota proba1", examGroup),
        of(TL, edit("DBComboBox2", "Proba 2", doc, "nume proba2", {}, examGroup)),
        mark("Edit2", "Nota proba 2", "nota proba2", examGroup),
        of(FieldKind::ReadOnlyEdit, edit("DBEdit8", "Media examen", doc, "media")),
        edit("DBEdit3", "Durata (ani)", doc, "durata",
             copy("Button15", QStringLiteral("Durata acestui elev pentru intreaga clasa"))),
        of(FieldKind::Memo, edit("DBMemo1", "Dobandind...", second ? &Tdm::ds_meserii1 : &Tdm::ds_meserii,
                                 "nume meserie")),
    };
    exam.buttons = {{QStringLiteral("Button67"), QStringLiteral("Recalculează mediile pentru clasa curentă"),
                     QStringLiteral("Se actualizează notele şi mediile la teze unice, pentru corectarea erorilor de "
                                    "rotunjire de la versiunile precedente."),
                     [](EntryForm& f) { form1Of(f).Button67Click(); }}};

    // --- "Diplomă"
    const QString blank = QStringLiteral("Date diploma"), issued = QStringLiteral("Data eliberarii"),
                  stubLines = QStringLiteral("Cotor#linii"), bodyLines = QStringLiteral("Diploma#linii");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    FieldSpec issueDate = of(Chk, edit("DBCheckBox1", "Data eliberarii", doc, "data",
                                       copy("Button7", QStringLiteral("Data acestui elev pentru intreaga clasa"),
                                            CopyFrom::Current,
                                            {QStringLiteral("zi elib"), QStringLiteral("luna elib"),
                                             QStringLiteral("an elib")}),
                                       issued));
    issueDate.follows = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox6"), QStringLiteral("DBComboBox11")};
    diploma.fields = {
        edit("DBEdit11", "Nr. inregistrare", doc, "nr inreg",
             copy("Button14", QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"),
                  CopyFrom::OwnUnic)),
        edit("DBEdit12", "Serie", doc, "serie diploma",
             copy("Button13", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", "Numar", doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        issueDate,
        items(of(L, edit("DBComboBox1", "Zi", doc, "zi elib", {}, issued)), forms::dayNumbers()),
        items(of(L, edit("DBComboBox6", "Luna", doc, "luna elib", {}, issued)), forms::monthNames()),
        items(of(L, edit("DBComboBox11", "An", doc, "an elib", {}, issued)), years),
        edit("DBEdit10", "Anul absolvirii", elevi, "an abs",
             copy("Button6", QStringLiteral("Anul acestui elev pentru intreaga clasa"))),
        of(Chk, edit("l5", "prima linie de jos", doc, "ap l1",
                     copy("Button16", QStringLiteral("Copiaza datele pentru intreaga clasa"), CopyFrom::Current,
                          {QStringLiteral("ap l2"), QStringLiteral("ap l3"), QStringLiteral("ap l4"),
                           QStringLiteral("ap l5"), QStringLiteral("ap l6"), QStringLiteral("ap l7")}),
                     stubLines)),
        of(Chk, edit("l3", "a 2-a linie de jos", doc, "ap l3", {}, stubLines)),
        of(Chk, edit("l1", "a 3-a linie de jos", doc, "ap l5", {}, stubLines)),
        of(Chk, edit("DBCheckBox21", "prima linie de jos", doc, "ap l2", {}, bodyLines)),
        of(Chk, edit("DBCheckBox20", "a 2-a linie de jos", doc, "ap l4", {}, bodyLines)),
        of(Chk, edit("DBCheckBox19", "a 3-a linie de jos", doc, "ap l6", {}, bodyLines)),
        of(Chk, edit("DBCheckBox18", "a 4-a linie de jos", doc, "ap l7", {}, bodyLines)),
        of(Chk, edit("DBCheckBox4",
                     "Bifati daca doriti includerea adesei scolii in campul SEDIU de pe verso-ul diplomei", d, "sediu")),
        of(Chk, edit("DBCheckBox5", "Bifati daca doriti tiparirea cu caractere ingrosate pe fata diplomei", d,
                     "boldf form1")),
        of(Chk, edit("DBCheckBox6", "Bifati daca doriti tiparirea cu caractere ingrosate pe verso-ul diplomei", d,
                     "bold form1")),
        of(Chk, edit("DBCheckBox7",
                     "Bifati daca doriti tiparirea textului \"CONF. LEGII 71/1995\" la scoala de examen", d,
                     "conform")),
    };

    // --- "Competenţe": viewed at any time, changed only in an edit.
    TabSpec competences{.caption = QStringLiteral("Competenţe"), .lockedAtOpen = false};
    const QString ticked = QStringLiteral("Bifati competentele elevului curent");
    for (int i = 1; i <= 20; ++i) {
        FieldSpec c = of(Chk, edit("", "", doc, "", {}, ticked));
        c.name = QStringLiteral("DBCheckBox_c%1").arg(i, 2, 10, QLatin1Char('0'));
        c.caption = QStringLiteral("Competenta %1").arg(i);
        c.field = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
        competences.fields << c;
    }

    // --- "Borderou": the number and date are the older "atnr"/"atdata" of the
    // settings record; the counters are the document settings' "…_ap1".
    TabSpec list = forms::deliveryListTab(
        forms::DeliveryListFields{QStringLiteral("atnr"), QStringLiteral("atdata"), QStringLiteral("ap1"),
                                  QStringLiteral("nr_anulate_form")},
        d, b);
    list.fields.insert(2, of(TL, edit("sesiune_borderou", "Sesiune borderou", b, "sesiune_ap1", {},
                                      QStringLiteral("Nr. şi data borderou"))));
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false};

    s.tabs = {general, exam, diploma, positionTab(), fontsTab(), competences, list, printing};

    // The back reads the second and third tests' boxes, never shown.
    s.headerFields = {forms::hidden(of(Chk, edit("DBCheckBox2", "", doc, "proba2"))),
                      forms::hidden(of(Chk, edit("DBCheckBox3", "", doc, "proba3")))};

    s.exportSql = exportSql();
    s.exportColumns = exportColumns();
    s.buttons = {
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button5"), QStringLiteral("Import Excel"),
         QStringLiteral("Importă notele de examen din Excel (doar pentru AP1)"),
         [](EntryForm& f) { form1Of(f).Button5Click(); }},
        {QStringLiteral("Button17"), QStringLiteral("Export Excel"), {}, [](EntryForm& f) { f.exportExcel(); }},
    };
    return s;
}

}  // namespace vel::attestations
