/*
 * Holds what the attestation entry forms have in common, in two halves: helpers that act on an
 * open form and its current row, and builders that put together the declaration of its tabs. The
 * halves meet in the control names: the helpers look up "ComboBox1", "DBCheckBox1" or "DBEdit1" by
 * text, so a name changed in a tab must change in the helper too. ownSettingsAttestationSpec joins
 * the shared tabs with the exam and font tabs its caller supplies, and derives the settings field
 * names from the attestation's code. Averages are written only while the row is in edit.
 */
#include "documents/attestations/attestation_form.h"

#include <QComboBox>

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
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

// ------------------------------------------------------------------ run time

QStringList readColumn(data::Table& t, const QString& field)
{
    // The walk moves the table's cursor and does not put it back: a table that was already open is
    // left at its end, so a caller that needs a certain row must find it again.
    QStringList l;
    // A failure is swallowed and the values read up to then are returned, so the caller cannot
    // tell an unreadable table from a short or empty column.
    try {
        // Only a table opened here is closed again; one that the caller had open stays open.
        const bool wasOpen = t.active();
        if (!wasOpen) t.open();
        for (t.first(); !t.eof(); t.next()) l << t.fieldByName(field).asString();
        if (!wasOpen) t.close();
    } catch (const std::exception&) {
    }
    return l;
}

void showRowSchools(EntryForm& form, data::DataSet& row)
{
    // Without a current row each list is shown with code 0, so no school of an earlier student
    // stays on display.
    const bool has = row.active() && !row.isEmpty();
    const char* lists[][3] = {{"ComboBox1", "cod scoala absolvita", "Scoala absolvita nu este selectata"},
                              {"ComboBox2", "cod scoala examen", "Scoala examen nu este selectata"},
                              {"ComboBox3", "cod scoala elib", "Scoala care elibereaza diploma nu este selectata"}};
    for (auto& l : lists) {
        const QString name = QString::fromLatin1(l[0]);
        const qint64 code = has ? row.fieldByName(QString::fromLatin1(l[1])).asInteger() : 0;
        // Each list that cannot show its code brings its own message, so one row can raise up to
        // three. The focus goes only to a control that is enabled and visible, and with several
        // failures the last such control keeps it.
        if (!form.showSchoolCode(name, code)) {
            ui::MsgBox::message(QString::fromLatin1(l[2]));
            QWidget* w = form.control(name);
            if (w && w->isEnabled() && w->isVisible()) w->setFocus();
        }
    }
    // Enabling comes after the loop, so a list that was disabled on entry still gets its message
    // but not the focus.
    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3"})
        if (QWidget* w = form.control(QString::fromLatin1(name))) w->setEnabled(true);
}

void showSecretary(EntryForm& form, data::DataSet& row)
{
    // The secretary's edit shows the commissions' current row: put it on the
    // row's commission, so that another student's secretary is never shown.
    data::Table& commissions = form.dm().t_comisii;
    // Code 0 stands for no row as well as for a row without a commission; in both cases the
    // commissions' cursor is left where it is.
    const qint64 code =
        row.active() && !row.isEmpty() ? row.fieldByName(QStringLiteral("cod comisie")).asInteger() : 0;
    // A commission being edited keeps the cursor: moving it would take the user off the record in
    // edit.
    if (commissions.active() && code != 0 && !commissions.editing())
        commissions.locate(QStringLiteral("cod"), code);
    // When no president is shown, the commissions' current row may belong to another student, so
    // the secretary's edit and its label are both hidden rather than left with that value.
    auto* president = form.control<QComboBox>(QStringLiteral("DBLookupComboBox1"));
    const bool chosen = president && !president->currentText().isEmpty();
    if (QWidget* w = form.control(QStringLiteral("DBEdit1"))) w->setVisible(chosen);
    if (QWidget* w = form.findChild<QWidget*>(QStringLiteral("DBEdit1_eticheta"))) w->setVisible(chosen);
}

void showIssueDate(EntryForm& form, data::DataSet& row)
{
    // These are the day, month and year lists of diplomaTab, which names the same three in the
    // issue date's "follows"; the two places must agree.
    const QStringList lists = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox6"),
                               QStringLiteral("DBComboBox11")};
    form.listsFollowCheck(QStringLiteral("DBCheckBox1"), lists);
    // Sets the state for the row just shown: the lists are usable only if its "data" box is
    // ticked, and greyed when there is no row.
    const bool dated = row.active() && !row.isEmpty() && row.fieldByName(QStringLiteral("data")).asBoolean();
    for (const QString& name : lists) forms::setEnabledGreyed(form.control(name), dated);
}

double attestationAverage(double mark1, double mark2)
{
    // Adding whole hundredths keeps binary fractions out of the mean: 9.25 and 8.50 give 925 + 850
    // = 1775, which halves to 887, so the average is 8.87 and not 8.88.
    const qint64 a = printing::Mark::fromDouble(mark1).hundredths(), b = printing::Mark::fromDouble(mark2).hundredths();
    // The mean cut, not rounded, to hundredths.
    return double((a + b) / 2) / 100.0;
}

void storeAverage(data::DataSet& row, const char* mark1, const char* mark2)
{
    // Does nothing unless the row is already in edit, so showing a row never alters it; a caller
    // that wants the average stored must call edit() first, as recomputeAverages does.
    if (!row.active() || !row.editing()) return;
    const double m1 = row.fieldByName(QString::fromLatin1(mark1)).asFloat(),
                 m2 = row.fieldByName(QString::fromLatin1(mark2)).asFloat();
    row.fieldByName(QStringLiteral("media")).setAsFloat(attestationAverage(m1, m2));
}

void recomputeAverages(EntryForm& form, data::DataSet& row, const std::function<void()>& average)
{
    // The order matters: the average callback writes into the row, which storeAverage refuses
    // outside edit, and the post then saves it before the walk goes on. The row passed in must be
    // the dataset that the form's list moves.
    form.walkListQuietly([&] {
        row.edit();
        average();
        row.post();
    });
}

// ------------------------------------------------------------------ declaration

void setTables(forms::EntryFormSpec& s, forms::TableRef document, const QString& name)
{
    s.tables = {{&Tdm::t_meserii1, QStringLiteral("meserii1")}, {&Tdm::t_meserii, QStringLiteral("meserii")},
                {&Tdm::t_elevi, QStringLiteral("elevi")},       {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")},       {&Tdm::t_scoli, QStringLiteral("scoli")},
                {document, name},                               {&Tdm::t_comisii, QStringLiteral("comisii")}};
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_clase, &Tdm::t_elevi, document};
    // Classes and students change places between the two orders: classes enter edit before
    // students but are posted after them. The document's table comes last in both.
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_clase, document};
}

std::optional<double> markOf(const QString& text)
{
    // Blank text counts as mark 0, not as an error. No value is returned for text that does not
    // parse or falls outside 0 to 1000 hundredths; both ends are accepted, so 1000 (mark 10)
    // passes and 1001 does not.
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    const std::optional<printing::Mark> m = printing::Mark::parse(t);
    if (!m || m->hundredths() < 0 || m->hundredths() > 1000) return std::nullopt;
    return double(m->hundredths()) / 100.0;
}

FieldSpec markEdit(const char* name, const char* caption, const char* field, const QString& group,
                   std::function<void(EntryForm&)> changed)
{
    // Every mark field gets the same reading rule, markOf, while the callback differs by form: the
    // exam tabs pass the one that recomputes their average.
    FieldSpec f = edit(name, caption, forms::kDocument, field, {}, group);
    f.markValue = markOf;
    f.changed = std::move(changed);
    return f;
}

TabSpec generalTab()
{
    const forms::SourceRef doc = forms::kDocument, b = &Tdm::ds_diversebis;
    const FieldKind Chk = FieldKind::Check, L = FieldKind::List;
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen"),
                  address = QStringLiteral("Adaugă localitate/judeţ");
    TabSpec general{.caption = QStringLiteral("Generale")};
    // Built apart from the list below because a lookup needs three more members. The document
    // stores only the commission's "cod", while the user picks by "presedinte".
    FieldSpec president = of(FieldKind::Lookup,
                             edit("DBLookupComboBox1", "Preşedinte", doc, "cod comisie",
                                  copy("Button11", QStringLiteral("Comisia acestui elev pentru intreaga clasa")),
                                  commission));
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    // The secretary is read from the commissions' current row and not from the document, which is
    // why showSecretary has to position that table. The session's copy button takes "an examen"
    // along, so month and year reach the class together. The four address boxes belong to the
    // settings record, so a tick there is not tied to one student.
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
        items(of(L, edit("DBComboBox13", "Anul", doc, "an examen", {}, session)),
              QStringList{QStringLiteral(" ")} + forms::issueYears()),
        of(Chk, edit("DBCheckBox_loca", "Localitate", b, "loca", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_loca", "Virgulă", b, "virgula_loca", {}, address)),
        of(Chk, edit("DBCheckBox_jud", "Judeţ", b, "jud", {}, address)),
        of(Chk, edit("DBCheckBox_virgula_jud", "Virgulă", b, "virgula_jud", {}, address)),
    };
    return general;
}

TabSpec diplomaTab(const DiplomaTab& t)
{
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse;
    const FieldKind Chk = FieldKind::Check, L = FieldKind::List;
    // These texts act as group keys: fields given the same text are placed together, so each must
    // be identical in all its fields. They are read as UTF-8 because they hold Romanian letters.
    const QString blank = QString::fromUtf8(t.blankGroup), issued = QString::fromUtf8(t.issued),
                  stubLines = QStringLiteral("Cotor#linii"),
                  bodyLines = QString::fromUtf8(t.everyLine ? "Diploma#linii" : "Diplomă#linii");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    // One copy button serves the whole date: the tick is copied with day, month and year, since
    // the tick alone would leave the other students without the matching date.
    FieldSpec issueDate = of(Chk, edit("DBCheckBox1", t.issued, doc, "data",
                                       copy("Button7", QStringLiteral("Data acestui elev pentru intreaga clasa"),
                                            CopyFrom::Current,
                                            {QStringLiteral("zi elib"), QStringLiteral("luna elib"),
                                             QStringLiteral("an elib")}),
                                       issued));
    issueDate.follows = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox6"), QStringLiteral("DBComboBox11")};
    // The button on this box copies all seven line flags, "ap l1" to "ap l7", including those for
    // which the form shows no box.
    FieldSpec lowestStub =
        of(Chk, edit("l5", "prima linie de jos", doc, "ap l1",
                     copy("Button16", QStringLiteral("Copiaza datele pentru intreaga clasa"), CopyFrom::Current,
                          {QStringLiteral("ap l2"), QStringLiteral("ap l3"), QStringLiteral("ap l4"),
                           QStringLiteral("ap l5"), QStringLiteral("ap l6"), QStringLiteral("ap l7")}),
                     stubLines));
    // The three number fields copy differently: the registration number comes from each student's
    // own unique number, the series is repeated unchanged, and the blank's number is counted on
    // for the students that follow. The graduation year belongs to the student's record, not to
    // the document.
    diploma.fields = {
        edit("DBEdit11", t.registration, doc, "nr inreg",
             copy("Button14", QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"),
                  CopyFrom::OwnUnic)),
        edit("DBEdit12", "Serie", doc, "serie diploma",
             copy("Button13", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", t.number, doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        issueDate,
        items(of(L, edit("DBComboBox1", "Zi", doc, "zi elib", {}, issued)), forms::dayNumbers()),
        items(of(L, edit("DBComboBox6", "Luna", doc, "luna elib", {}, issued)), forms::monthNames()),
        items(of(L, edit("DBComboBox11", "An", doc, "an elib", {}, issued)),
              QStringList{QStringLiteral(" ")} + forms::issueYears()),
        edit("DBEdit10", "Anul absolvirii", elevi, "an abs",
             copy("Button6", QStringLiteral("Anul acestui elev pentru intreaga clasa"))),
    };
    // Box names and fields run in opposite directions on the stub: "l5" stores "ap l1", "l3"
    // stores "ap l3" and "l1" stores "ap l5". The body uses "ap l2", "ap l4", "ap l6" and "ap l7".
    // With lines alone there are two boxes, with secondStubLine three, with everyLine seven, and
    // without lines none.
    if (t.lines) diploma.fields << lowestStub;
    // Excluding everyLine here keeps "l3" from being added twice, as the next branch adds it too;
    // secondStubLine therefore has no effect when everyLine is set.
    if (t.lines && !t.everyLine && t.secondStubLine)
        diploma.fields << of(Chk, edit("l3", "a 2-a linie de jos", doc, "ap l3", {}, stubLines));
    if (t.lines && t.everyLine)
        diploma.fields << of(Chk, edit("l3", "a 2-a linie de jos", doc, "ap l3", {}, stubLines))
                       << of(Chk, edit("l1", "a 3-a linie de jos", doc, "ap l5", {}, stubLines));
    if (t.lines) diploma.fields << of(Chk, edit("DBCheckBox21", "prima linie de jos", doc, "ap l2", {}, bodyLines));
    if (t.lines && t.everyLine)
        diploma.fields << of(Chk, edit("DBCheckBox20", "a 2-a linie de jos", doc, "ap l4", {}, bodyLines))
                       << of(Chk, edit("DBCheckBox19", "a 3-a linie de jos", doc, "ap l6", {}, bodyLines))
                       << of(Chk, edit("DBCheckBox18", "a 4-a linie de jos", doc, "ap l7", {}, bodyLines));
    // "sediu" and "conform" have fixed names in the general settings, so every attestation using
    // this tab shares them, while the bold switches go to the source and fields the caller names.
    diploma.fields
        << of(Chk, edit("DBCheckBox4",
                        "Bifati daca doriti includerea adesei scolii in campul SEDIU de pe verso-ul diplomei", d,
                        "sediu"))
        << of(Chk, edit("DBCheckBox5", t.boldFrontCaption, t.boldSource, t.boldFront))
        << of(Chk, edit("DBCheckBox6", t.boldBackCaption, t.boldSource, t.boldBack))
        << of(Chk, edit("DBCheckBox7",
                        "Bifati daca doriti tiparirea textului \"CONF. LEGII 71/1995\" la scoala de examen", d,
                        "conform"));
    return diploma;
}

TabSpec positionTab(forms::SourceRef source, const std::array<const char*, 6>& f)
{
    // The six fields must come as top, left and stub offset of the front, then the same three of
    // the back. Nothing checks this, and a swap would silently tie a control to the wrong offset.
    // The loop below finds the left margins by the names given here, "UpDown61" and "UpDown63".
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    t.upDowns = forms::positionSide(QStringLiteral("Certificat fata"), source, f[0], f[1], f[2],
                                    {QStringLiteral("UpDown60"), QStringLiteral("UpDown61"), QStringLiteral("UpDown64")},
                                    QStringLiteral("TOT textul mai la STANGA"));
    t.upDowns << forms::positionSide(QStringLiteral("Certificat verso"), source, f[3], f[4], f[5],
                                     {QStringLiteral("UpDown62"), QStringLiteral("UpDown63"), QStringLiteral("UpDown65")},
                                     QStringLiteral("TOT textul mai la STANGA"));
    // The attestations' own wording of the left margin.
    for (UpDownSpec& u : t.upDowns)
        if (u.name == QLatin1String("UpDown61") || u.name == QLatin1String("UpDown63"))
            u.caption = QStringLiteral("Margine stanga (mm)");
    return t;
}

TabSpec fontsTab(std::span<const FontSetting> rows)
{
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true,
              .initialValuesName = QStringLiteral("Button3")};
    // Each row supplies its own maximum and initial value, while the 4 and the 1 are the same for
    // all. Items, groups and fields are read as UTF-8 since texts such as "Preşedinte" would be
    // garbled as Latin-1; control names are plain ASCII.
    for (const FontSetting& r : rows)
        t.upDowns << UpDownSpec{QString::fromLatin1(r.upDown), QString::fromUtf8(r.item), r.source,
                                QString::fromUtf8(r.field), 4, r.max, 1, {}, {}, double(r.initial),
                                QString::fromUtf8(r.group)};
    return t;
}

namespace {
// The number is padded to two digits: 1 gives "DBCheckBox_c01" and 20 gives "DBCheckBox_c20".
// competencesTab and lockCompetences both use it, so they cannot drift apart in the names.
QString competenceName(int i) { return QStringLiteral("DBCheckBox_c%1").arg(i, 2, 10, QLatin1Char('0')); }
}  // namespace

TabSpec competencesTab(bool changeable)
{
    TabSpec competences{.caption = QStringLiteral("Competenţe"), .lockedAtOpen = !changeable};
    const QString ticked = QStringLiteral("Bifati competentele elevului curent");
    // The field is padded like the control name but the caption is not: the first box is
    // "Competenta 1" on field "c01". The empty strings given to edit are placeholders, replaced
    // straight away. The count of 20 must match the one in lockCompetences.
    for (int i = 1; i <= 20; ++i) {
        FieldSpec c = of(FieldKind::Check, edit("", "", forms::kDocument, "", {}, ticked));
        c.name = competenceName(i);
        c.caption = QStringLiteral("Competenta %1").arg(i);
        c.field = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
        competences.fields << c;
    }
    return competences;
}

void lockCompetences(EntryForm& form)
{
    // Boxes that the form does not have are skipped, so this may be called on a form without the
    // competences tab. It only disables.
    for (int i = 1; i <= 20; ++i)
        if (QWidget* w = form.control(competenceName(i))) w->setEnabled(false);
}

TabSpec deliveryTab(const forms::DeliveryListFields& fields, forms::SourceRef numberSource, const char* sessionField)
{
    TabSpec list = forms::deliveryListTab(fields, numberSource, &Tdm::ds_diversebis);
    // Position 2 puts the session after the first two fields of the shared tab, so that tab must
    // have at least two. The group text has to equal the one used there for the session to join
    // that group.
    list.fields.insert(2, of(FieldKind::TypedList, edit("sesiune_borderou", "Sesiune borderou", &Tdm::ds_diversebis,
                                                        sessionField, {}, QStringLiteral("Nr. şi data borderou"))));
    return list;
}

// Has no fields of its own, and is explicitly left unlocked when the form opens.
TabSpec printingTab() { return TabSpec{.caption = QStringLiteral("Listare"), .lockedAtOpen = false}; }

QList<forms::ButtonSpec> formButtons(const QString& importHint, std::function<void(EntryForm&)> import)
{
    return {
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button5"), QStringLiteral("Import Excel"), importHint, std::move(import)},
    };
}

forms::EntryFormSpec ownSettingsAttestationSpec(const OwnSettingsAttestation& a)
{
    const forms::SourceRef b = &Tdm::ds_diversebis;
    const QString code = QString::fromLatin1(a.code);
    // Puts the code into a field name pattern: with "acl", "%1 f top" becomes "acl f top" and
    // "sesiune_%1" becomes "sesiune_acl".
    auto named = [&](const char* pattern) { return QString::fromLatin1(pattern).arg(code).toLatin1(); };
    forms::EntryFormSpec s;
    s.familyCode = code;
    s.objectName = code;
    s.caption = QString::fromUtf8(a.caption);
    // The code doubles as the name under which the document's table is listed.
    setTables(s, a.table, code);
    s.toggleButton = QStringLiteral("Button2");

    // constData() points into these arrays, so they are kept as locals that outlive the diplomaTab
    // call reading them; the session name and the offsets below are held for the same reason.
    const QByteArray boldFront = named("boldf %1"), boldBack = named("boldv %1");
    const TabSpec diploma = diplomaTab({.registration = "Nr. înregistrare", .blankGroup = "Date diplomă",
                                        .number = "Număr", .issued = "Data eliberării", .boldSource = b,
                                        .boldFront = boldFront.constData(), .boldBack = boldBack.constData(),
                                        .boldFrontCaption = a.boldFrontCaption, .boldBackCaption = a.boldBackCaption,
                                        .everyLine = a.everyLine, .lines = a.lines,
                                        .secondStubLine = a.secondStubLine});
    // Everything of the delivery list in the document settings record.
    const QByteArray session = named("sesiune_%1");
    const TabSpec list =
        deliveryTab(forms::DeliveryListFields{code + QStringLiteral("_nr"), code + QStringLiteral("_data"), code, {}, {}},
                    b, session.constData());
    // The order is the one positionTab expects: front before back, each as top, left and stub
    // ("cotor").
    const QByteArray offsets[] = {named("%1 f top"), named("%1 f left"), named("%1 f cotor"),
                                  named("%1 v top"), named("%1 v left"), named("%1 v cotor")};
    const TabSpec position =
        positionTab(b, {offsets[0].constData(), offsets[1].constData(), offsets[2].constData(),
                        offsets[3].constData(), offsets[4].constData(), offsets[5].constData()});
    // Only the exam and font tabs come from the caller. The competences are locked when the form
    // opens, because false is passed for changeable.
    s.tabs = {generalTab(), a.exam, diploma, position, a.fonts, competencesTab(false), list, printingTab()};
    s.buttons = formButtons(QStringLiteral("Importă notele de examen din Excel"), a.import);
    return s;
}

}  // namespace vel::attestations
