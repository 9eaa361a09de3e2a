// The declaration of the professional-competence attestation form: its
// tables, tabs, fields, up-downs, ">" buttons and other buttons, and its grid
// export.
#include "documents/attestations/F_form1.h"
#include "documents/attestations/attestation_form.h"

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"

namespace vel::attestations {

using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::of;
using forms::TabSpec;
using model::Tdm;

namespace {

// The cast is unchecked: the handlers below may only be attached to a form that really is a
// Tform1, which holds as long as this declaration is used by that class alone.
Tform1& form1Of(EntryForm& f) { return static_cast<Tform1&>(f); }

// Wraps markEdit so that a change in the box runs MediaForm1 on the form. Both marks that enter
// the average are declared through it; a mark declared with plain edit would leave "media" at its
// old value.
FieldSpec mark(const char* name, const char* caption, const char* field, const QString& group)
{
    return markEdit(name, caption, field, group, [](EntryForm& e) { form1Of(e).MediaForm1(); });
}

// The font sizes of the two sides, most in the settings record.
TabSpec form1FontsTab()
{
    // Two settings records are involved: the sizes for the issuing school, one on the stub and one
    // on the front, are in ds_diversebis, and the other rows use ds_diverse. A row given the wrong
    // source would look for its field in the wrong record.
    const forms::SourceRef d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    const char *cf = "Cotor fata", *df = "Diploma fata", *dv = "Diploma verso", *cv = "Cotor verso";
    // Each row gives the up-down, its group and item, the record and field, then the maximum and
    // the size that "Valori initiale" restores. For example, "UpDown55" goes up to 12 and is put
    // back to 8. No initial size here exceeds its maximum, and a new row should keep to that.
    const FontSetting rows[] = {
        {"UpDown50", cf, "Scoala absolvita", d, "fap sc abs s", 12, 9},
        {"UpDown51", cf, "Filiera", d, "fap fil s", 12, 9},
        {"UpDown52", cf, "Profil", d, "fap pr s", 12, 9},
        {"UpDown53", cf, "Specializare", d, "fap sp s", 12, 9},
        {"UpDown54", cf, "Scoala examen", d, "fap sc ex s", 12, 9},
        {"UpDown55", cf, "Dobandind", d, "fap cal s", 12, 8},
        {"UpDown56", cf, "Scoala elib.", b, "form1_sc_elib_s", 12, 10},
        {"UpDown57", df, "Scoala absolvita", d, "fap sc abs d", 12, 12},
        {"UpDown58", df, "Filiera", d, "fap fil d", 12, 12},
        {"UpDown59", df, "Profil", d, "fap pr d", 12, 12},
        {"UpDown14", df, "Specializare", d, "fap sp d", 12, 12},
        {"UpDown15", df, "Scoala examen", d, "fap sc ex d", 12, 12},
        {"UpDown16", df, "Dobandind", d, "fap cal d", 12, 12},
        {"UpDown17", df, "Localitate jos", d, "fap loc d", 12, 12},
        {"UpDown18", df, "Scoala elib.", b, "form1_sc_elib_d", 12, 12},
        {"UpDown9", dv, "Probe de examen", d, "ap forma v", 12, 12},
        {"UpDown10", cv, "Probe de examen", d, "ap forma v c", 12, 8},
    };
    return fontsTab(rows);
}

// The grid export lists the first attestation's rows, also when the form is
// the second attestation's.
QString exportSql()
{
    // The joins are inner, so a student without a class or without a row in "form" doesn't appear.
    // "form.media" is given that very text as its alias because exportColumns looks the average up
    // under the name "form.media". Rows come out by series, then by number within the series.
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

// The captions, fields and visibility flags of the grid export. Each field must be spelled as the
// query in exportSql names its result column, so a column added to or renamed in one has to be
// changed in the other. The entries also follow the query's order.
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
    // The captions and fields pass through fromUtf8, so a caption with diacritics can be added
    // without changing this loop.
    for (const C& c : columns) l.append({QString::fromUtf8(c.caption), QString::fromUtf8(c.field), c.visible});
    return l;
}

}  // namespace

forms::EntryFormSpec form1Spec(const QString& code)
{
    // Only "a1" selects the second attestation; any other code falls back to the first one, "at".
    // The choice decides three things below: the family code, the table name and the record behind
    // the "Dobandind..." memo. The rest of the declaration is common to both.
    const bool second = code == QLatin1String("a1");
    const forms::SourceRef doc = forms::kDocument, d = &Tdm::ds_diverse;
    const FieldKind Chk = FieldKind::Check, TL = FieldKind::TypedList;
    forms::EntryFormSpec s;
    s.familyCode = second ? QStringLiteral("a1") : QStringLiteral("at");
    s.objectName = QStringLiteral("form1");
    s.caption = QStringLiteral("Competente profesionale liceu");
    setTables(s, &Tdm::t_form, QStringLiteral("form"));
    s.toggleButton = QStringLiteral("Button18");
    // The second attestation's rows are in "form1": the document cursor and
    // its import twin are pointed there before anything opens.
    const QString table = second ? QStringLiteral("form1") : QStringLiteral("form");
    // The table name is captured by value because the callback runs after this function has
    // returned. It runs for both attestations, not just the second: once the "a1" form has left
    // the cursors on "form1", opening the "at" form has to bring them back to "form".
    s.beforeOpen = [table](Tdm& dm) {
        for (data::Table* t : {&dm.t_form, &dm.t_i_form1}) {
            // A cursor already on the right table is left as it is, open or not. Otherwise it is
            // closed first, so the name never changes under an open cursor.
            if (t->tableName() == table) continue;
            t->close();
            t->setTableName(table);
        }
    };

    // --- "Examen": the exam-data copy takes the tests' names, the flags, the
    // third test and the qualifiers, and each student's average is computed
    // again from his own two marks.
    const QString examGroup = QStringLiteral("Examen");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    // "nota proba1" and "nota proba2" are left out on purpose of the copied fields, so every
    // student keeps his own two marks. "nota proba3" and "media cal" are in the list, so the
    // current student's values replace those of the whole class.
    forms::CopyButton examCopy =
        copy("Button12", QStringLiteral("Datele de examen ale acestui elev pentru intreaga clasa"), CopyFrom::Current,
             {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("proba2"),
              QStringLiteral("proba3"), QStringLiteral("cm"), QStringLiteral("durata"), QStringLiteral("nume proba2"),
              QStringLiteral("nume proba3"), QStringLiteral("cal1"), QStringLiteral("cal2"), QStringLiteral("cal3"),
              QStringLiteral("nota proba3"), QStringLiteral("media cal")});
    // "media" isn't among the copied fields; it has to be worked out after the copy from the marks
    // of the student being written.
    examCopy.afterSet = [](EntryForm& f) { form1Of(f).MediaForm1(); };
    // The first test's list carries the copy button for the whole exam block, while the second
    // test's list is given an empty one. "media" is read-only because it is the result of the two
    // marks; a value typed there would be lost at the next computation.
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
    // Recomputes the averages of the whole list through Button67Click, where the mark boxes
    // recompute only the row being edited.
    exam.buttons = {{QStringLiteral("Button67"), QStringLiteral("Recalculează mediile pentru clasa curentă"),
                     QStringLiteral("Se actualizează notele şi mediile la teze unice, pentru corectarea erorilor de "
                                    "rotunjire de la versiunile precedente."),
                     [](EntryForm& f) { form1Of(f).Button67Click(); }}};

    // everyLine and lines are not set and keep their default of true, so the tab shows all seven
    // line boxes.
    const TabSpec diploma = diplomaTab({.registration = "Nr. inregistrare", .blankGroup = "Date diploma",
                                        .number = "Numar", .issued = "Data eliberarii", .boldSource = d,
                                        .boldFront = "boldf form1", .boldBack = "bold form1",
                                        .boldFrontCaption = "Bifati daca doriti tiparirea cu caractere ingrosate pe "
                                                            "fata diplomei",
                                        .boldBackCaption = "Bifati daca doriti tiparirea cu caractere ingrosate pe "
                                                           "verso-ul diplomei"});
    // The delivery list's number and date are the older "atnr"/"atdata" of
    // the settings record; the counters are the document settings' "…_ap1".
    const TabSpec list = deliveryTab(forms::DeliveryListFields{QStringLiteral("atnr"), QStringLiteral("atdata"),
                                                               QStringLiteral("ap1"), QStringLiteral("nr_anulate_form")},
                                     d, "sesiune_ap1");
    // The six position fields must stay in positionTab's order: front top, left and stub, then the
    // same three for the back. They are plain strings, so two swapped names would still compile
    // and one margin would be stored as another. competencesTab(true) lets the competences be
    // changed in an edit.
    s.tabs = {generalTab(),
              exam,
              diploma,
              forms::withShownInfo(positionTab(d, {"formap f top", "formap f left", "fapf cotor", "formap v top",
                                                   "formap v left", "fapv cotor"}),
                                   forms::positionTabInfo(QStringLiteral("certificatului"))),
              forms::withShownInfo(form1FontsTab(), forms::fontsTabInfo()),
              competencesTab(true),
              list,
              printingTab()};

    // The back reads the second and third tests' boxes, never shown.
    s.headerFields = {forms::hidden(of(Chk, edit("DBCheckBox2", "", doc, "proba2"))),
                      forms::hidden(of(Chk, edit("DBCheckBox3", "", doc, "proba3")))};

    // The query and the column list belong together: the second picks its fields from the result
    // of the first.
    s.exportSql = exportSql();
    s.exportColumns = exportColumns();
    // formButtons supplies the buttons common to the attestations and takes only the hint and the
    // import action from here. The Excel export is this form's addition and is appended after
    // them.
    s.buttons = formButtons(QStringLiteral("Importă notele de examen din Excel (doar pentru AP1)"),
                            [](EntryForm& f) { form1Of(f).Button5Click(); });
    s.buttons << forms::ButtonSpec{QStringLiteral("Button17"), QStringLiteral("Export Excel"), {},
                                   [](EntryForm& f) { f.exportExcel(); }};
    return s;
}

}  // namespace vel::attestations
