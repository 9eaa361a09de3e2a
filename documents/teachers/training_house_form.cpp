/*
 * Builds the entry form of a training house document from one TrainingHouseForm record, so that
 * several documents share the same tabs, tables and buttons. The record gives the family code, the
 * settings prefix, the document table, some captions and the optional parts. trainingHouseSpec is
 * the way in: it has each tab built, sets them in display order and adds the buttons and the
 * export. Setting names are composed from the prefix, so the stored names must follow the patterns
 * used here.
 */
#include "documents/teachers/training_house_form.h"

#include "datamodel/M_dm.h"
#include "documents/attestations/attestation_form.h"
#include "formbase/form_builders.h"
#include "documents/teachers/teacher_tabs.h"

namespace vel::teachers {

using forms::copy;
using forms::CopyFrom;
using forms::edit;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::items;
using forms::of;
using forms::TabSpec;
using model::Tdm;

namespace {

// A settings name of the form's prefix: "%1 top" gives "ccd top".
QByteArray named(const TrainingHouseForm& f, const char* pattern)
{
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(f.settings)).toUtf8();
}

// Builds an edit on the document row with its copy button, in the group "Date cursant". A null
// hint, as the provider passes, becomes an empty one.
FieldSpec traineeField(const char* name, const char* caption, const char* field, const char* copyName,
                       const char* hint)
{
    return edit(name, caption, forms::kDocument, field,
                copy(copyName, hint ? QString::fromUtf8(hint) : QString()), QStringLiteral("Date cursant"));
}

TabSpec diplomaTab(const TrainingHouseForm& f)
{
    const forms::SourceRef doc = forms::kDocument, d = &Tdm::ds_diverse;
    const QString blank = QString::fromUtf8(f.blankGroup), issued = QStringLiteral("Data eliberării");
    // The composed name is kept in a variable because the field builder takes a raw pointer, which
    // must stay valid while the field is built.
    const QByteArray bold = named(f, "boldf %1");
    // The flag's copy button takes the day, month and year along, so the flag and the date it
    // belongs to reach the group together.
    FieldSpec dated = of(FieldKind::Check,
                         edit("DBCheckBox2", "Data eliberării", doc, "data",
                              copy("Button7", QStringLiteral("Data acestui cursant pentru intreaga grupa"),
                                   CopyFrom::Current,
                                   {QStringLiteral("zi elib"), QStringLiteral("luna elib"), QStringLiteral("an elib")}),
                              issued));
    // These names must match the day, month and year lists declared further down, since the box is
    // tied to them by name.
    dated.follows = {QStringLiteral("DBComboBox1"), QStringLiteral("DBComboBox2"), QStringLiteral("DBComboBox11")};
    // Without registrationNumbering the field gets an empty CopyButton, so the number can only be
    // typed for each trainee.
    FieldSpec registration =
        edit("DBEdit11", f.registration, doc, "nr inreg",
             f.registrationNumbering
                 ? copy("Button6", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                        CopyFrom::Continuation)
                 : forms::CopyButton{});
    // The field is built like the other trainee fields and then turned into a school list, keeping
    // its copy button.
    FieldSpec provider = of(FieldKind::SchoolList, traineeField("DBComboBox3", "Furnizorul", "furnizor", "Button8", nullptr));
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    diploma.fields = {
        registration,
        edit("DBEdit12", "Serie", doc, "serie diploma",
             copy("Button13", QStringLiteral("Seria acestui elev pentru intreaga clasa")), blank),
        edit("DBEdit13", f.number, doc, "nr diploma",
             copy("Button52", QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"),
                  CopyFrom::Continuation),
             blank),
        dated,
        items(of(FieldKind::List, edit("DBComboBox1", "Zi", doc, "zi elib", {}, issued)), forms::dayNumbers()),
        items(of(FieldKind::List, edit("DBComboBox2", "Luna", doc, "luna elib", {}, issued)), forms::monthNames()),
        items(of(FieldKind::List, edit("DBComboBox11", "An", doc, "an elib", {}, issued)),
              QStringList{QStringLiteral(" ")} + forms::issueYears()),
        of(FieldKind::Check, edit("DBCheckBox1", f.bold, d, bold.constData())),
        provider,
        traineeField("DBEdit1", "Funcţia", "functie", "Button9", "Functia acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit2", "Specialitatea", "specialitate", "Button10",
                     "Specialitatea acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit3", "Unitatea", "unitate", "Button11", "Unitatea acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit4", "Programul", "program", "Button12", "Programul acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit5", "Perioada", "perioada", "Button14", "Perioada acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit6", "Nr. credite", "nr_credite", "Button15",
                     "Nr. credite ale acestui cursant pentru intreaga grupa"),
        traineeField("DBEdit7", f.director, "director", "Button16", f.directorHint),
    };
    // Forms without the decision page show the decision here, from "nr_decizie" and
    // "data_decizie". The decision page uses other columns, "decizie" and "data decizie", so
    // switching the flag also changes where the values are kept.
    if (!f.decisionPage)
        diploma.fields << edit("DBEdit8", "Decizia", doc, "nr_decizie", {}, QStringLiteral("Date cursant"))
                       << edit("DBEdit9", "Data", doc, "data_decizie", {}, QStringLiteral("Date cursant"));
    return diploma;
}

// These are columns that the attestation's workbook imports also fill, so imported decisions can
// be corrected on this page.
TabSpec decisionTab()
{
    const forms::SourceRef doc = forms::kDocument;
    const QString group = QStringLiteral("Date decizie");
    TabSpec t{.caption = QStringLiteral("Decizie")};
    t.fields = {
        edit("DBEdit20", "Nr. decizie", doc, "decizie", copy("Button20", {}), group),
        edit("DBEdit21", "Data decizie", doc, "data decizie", copy("Button23", {}), group),
        edit("DBEdit22", "Categoria", doc, "CATEGORIE", copy("Button24", {}), group),
        edit("DBEdit23", "Durata", doc, "durata", copy("Button25", {}), group),
    };
    return t;
}

// Six pairs, 4 to 12 points; the body's name up to 15.
TabSpec fontsTab(const TrainingHouseForm& f)
{
    const forms::SourceRef d = &Tdm::ds_diverse;
    // Each pair is a caption and the middle part of a setting name. The order matters, as the
    // control numbers below are given out by counting through it.
    const char* items[][2] = {{"Functia", "functia"}, {"Specialitatea", "spec"}, {"Unitatea", "unitate"},
                              {"Programul", "program"}, {"Perioada", "perioada"}, {"Numele", "nume"}};
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true,
              .initialValuesName = QStringLiteral("Button3")};
    // Counting starts at 4 because the position tab already uses UpDown1 to UpDown3. The stub gets
    // 4 to 9 and the certificate 10 to 15: with the prefix "ccd", UpDown4 is bound to "ccd functia
    // s" and UpDown15 to "ccd nume d".
    int n = 4;
    for (const bool stub : {true, false})
        for (const auto& [caption, field] : items) {
            // Only the certificate's name is treated apart, going up to 15 and starting at 13; the
            // name on the stub keeps the stub's 12 and 10.
            const bool name = !stub && QByteArray(field) == "nume";
            const QString setting = QStringLiteral("%1 %2 %3")
                                        .arg(QString::fromLatin1(f.settings), QString::fromLatin1(field),
                                             stub ? QStringLiteral("s") : QStringLiteral("d"));
            t.upDowns << forms::UpDownSpec{QStringLiteral("UpDown%1").arg(n++),
                                           QString::fromUtf8(caption),
                                           d,
                                           setting,
                                           4,
                                           name ? 15 : 12,
                                           1,
                                           {},
                                           {},
                                           double(stub ? 10 : name ? 13 : 12),
                                           stub ? QStringLiteral("Cotor fata") : QStringLiteral("Diploma fata")};
        }
    return t;
}

}  // namespace

forms::EntryFormSpec trainingHouseSpec(const TrainingHouseForm& f)
{
    const forms::SourceRef d = &Tdm::ds_diverse, b = &Tdm::ds_diversebis;
    // The two are kept apart because they may differ: the code names the family and the delivery
    // list's suffix, the prefix the settings.
    const QString code = QString::fromLatin1(f.code), prefix = QString::fromLatin1(f.settings);
    forms::EntryFormSpec s;
    s.familyCode = code;
    s.objectName = code + QStringLiteral("_ccd");
    s.caption = QString::fromUtf8(f.caption);
    // f.table and f.tableName must describe the same table, the one that holds the document rows.
    s.tables = {{&Tdm::t_scoli, QStringLiteral("scoli")},   {&Tdm::t_elevi, QStringLiteral("elevi")},
                {&Tdm::t_elevi1, QStringLiteral("elevi1")}, {&Tdm::t_clase, QStringLiteral("clase")},
                {f.table, QString::fromLatin1(f.tableName)}, {&Tdm::t_comisii, QStringLiteral("comisii")}};
    // The class table is listed above but is not put into edit, unlike in cpppSpec. When posting,
    // the document row goes before the trainee.
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, f.table};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, f.table, &Tdm::t_elevi};
    s.toggleButton = QStringLiteral("Button2");
    // The family counts no cancelled blanks.
    const TabSpec list = deliveryTabWithoutCancelled(
        forms::DeliveryListFields{prefix + QStringLiteral(" nr"), prefix + QStringLiteral(" data"), code, {}, {}}, d, b);
    // The order of appending is the order of the tabs; the decision page, when there is one, comes
    // right after the diploma.
    s.tabs << diplomaTab(f);
    if (f.decisionPage) s.tabs << decisionTab();
    // The three names live in variables until the position tab is built, as it takes raw pointers.
    // The prefix "ccd" gives "ccd top", "ccd left" and "ccd cotor".
    const QByteArray top = named(f, "%1 top"), left = named(f, "%1 left"), stub = named(f, "%1 cotor");
    s.tabs << frontPositionTab(d, top.constData(), left.constData(), stub.constData()) << forms::withShownInfo(fontsTab(f), forms::fontsTabInfo()) << list
           << attestations::printingTab();
    s.buttons = {
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& e) { e.close(); }},
        forms::commandButton("Button4", "Caută elev", "Tcaut_elev", {}, QStringLiteral("Căutare elev")),
        {QStringLiteral("Button5"), QStringLiteral("Adeverinţă"), {}, f.attestation},
        {QStringLiteral("Button17"), QStringLiteral("Export Excel"), {}, [](EntryForm& e) { e.exportExcel(); }},
    };
    // The document's own import buttons follow the four common ones.
    s.buttons << f.imports;
    auto col = [](const char* caption, const char* field) {
        return workbook::ExportColumn{QString::fromUtf8(caption), QString::fromUtf8(field), true};
    };
    QList<workbook::ExportColumn> last = {col("Functia", "functie"),   col("Specialitatea", "specialitate"),
                                          col("Unitate", "unitate"),   col("Perioada", "perioada"),
                                          col("Program", "program"),   col("Nr. credite", "nr_credite")};
    // The document's extra columns go between the common training data and the issue date, which
    // closes the export as year, month and day.
    last << f.exportColumns << col("An", "an elib") << col("Luna", "luna elib") << col("Zi", "zi elib");
    forms::setStudentDocumentExport(s, {}, last);
    // The code "ccp" exports as "excel_ccd"; another code is used as it is, so "afc" gives
    // "excel_afc".
    s.exportName = QStringLiteral("excel_") + (code == QLatin1String("ccp") ? QStringLiteral("ccd") : code);
    return s;
}

}  // namespace vel::teachers
