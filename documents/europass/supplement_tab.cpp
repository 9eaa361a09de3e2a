/*
 * Describes the supplement tab of an entry form as data and runs its commands. cal3SupplementTab
 * and cal4SupplementTab hold what differs between the forms; declareSupplementTab turns one of
 * them and the shared slot list into fields, up-downs and buttons, and buildSupplementTab then
 * spreads the groups over sub-tabs and ties the whole-class print to the edit state. Groups are
 * matched by their captions, so each side must derive a caption from the same constant and the
 * same diacritics setting. The buttons lead to previewSupplement, which shows the pages, and
 * takeCertificateNumbers, which walks the list and writes to the supplement rows.
 */
#include "documents/europass/supplement_tab.h"

#include <QPointer>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "formbase/form_builders.h"
#include "formbase/sub_tabs.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/fill.h"

namespace vel::qualification {

using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using printing::fields::text;

namespace {

const QString kPreviewFailed = QStringLiteral("Operatie esuata: Previzualizare raport.");
const QString kLoadFailed = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
const char* const kEnter = " (tastaţi ENTER unde doriţi linie nouă)";

// Group boxes of the tab, by their captions with the diacritics.
const char* const kFonts = "Fonturi supliment";
const char* const kBreaks = "Forţează pagină nouă începând cu...";
const char* const kPrints = "Vizualizare/Listare";
// One caption carries three column headings, kept apart by runs of blanks. It is also the key that
// joins the training fields to their group, so the slots and the sub-tabs must both read this
// constant.
const char* const kTraining =
    "Descrierea educaţiei şi formării prof.               Procentul           Durata (ore/săptămâni/luni/ani)";

// The controls of the data sub-tabs, in order: the field, its caption, its
// kind, the sub-tab (or group) it stands in, the template memo it fills
// (the control's usual name) and the fields its ">" copies with it.
struct Slot {
    const char* field;
    const char* caption;
    FieldKind kind;
    const char* group;
    const char* memo;
    QStringList also = {};
    // False for procent2, procent3, durata2, durata3 and durata_totala, which the buttons of
    // procent1 and durata1 copy through their also lists.
    bool copied = true;  // has a ">" of its own
};
// The order here is the order in which the fields are declared on the tab. Default control names
// follow the memos, not the fields: "abilitati_cheie" gets a control called "aptitudini".
const QList<Slot>& dataSlots()
{
    static const QList<Slot> l = {
        {"seria", "Seria", FieldKind::Edit, "Date 1-2", "seria"},
        {"nr", "Nr.", FieldKind::Edit, "Date 1-2", "nr"},
        {"titlu", "Titlul certificatului", FieldKind::Memo, "Date 1-2", "titlu"},
        {"titlu_tradus", "Titlul tradus al certificatului", FieldKind::Memo, "Date 1-2", "titlu_tradus"},
        {"abilitati_cheie", "Profilul aptitudinilor şi competenţelor", FieldKind::Memo, "Date 3", "aptitudini"},
        {"ocupatii", "Categoriile de ocupaţii accesibile titularului certificatului", FieldKind::Memo, "Date 4",
         "ocupatii"},
        {"institutia", "Denumirea şi statutul instituţiei care emite certificatul", FieldKind::Memo, "Date 5.1",
         "institutia"},
        {"nivelul", "Nivelul certificatului - naţional sau internaţional", FieldKind::Memo, "Date 5.1", "nivelul"},
        {"acces", "Acces la următorul nivel de educaţie-formare", FieldKind::Memo, "Date 5.1", "acces"},
        {"autoritatea", "Denumirea şi statutul autorităţii naţionale/regionale care asigură acreditarea",
         FieldKind::Memo, "Date 5.2", "autoritatea"},
        {"grila", "Grila de notare / Criterii de absolvire", FieldKind::Memo, "Date 5.2", "grila"},
        {"acorduri", "Acorduri internaţionale", FieldKind::Memo, "Date 5.2", "acorduri"},
        {"baza_legala", "Baza legală", FieldKind::Memo, "Date 5.3", "baza_legala"},
        {"obtinere", "Modalităţi de obţinere a certificatului recunoscute oficial", FieldKind::Memo, "Date 6.1",
         "obtinere"},
        {"procent1", "Dobândită în şcoală/centru de formare", FieldKind::Edit, kTraining, "procent1",
         {QStringLiteral("procent2"), QStringLiteral("procent3")}},
        {"procent2", "Dobândită în şcoală sau la agentul economic", FieldKind::Edit, kTraining, "procent2", {}, false},
        {"procent3", "Acreditată înaintea învăţării/studiilor", FieldKind::Edit, kTraining, "procent3", {}, false},
        {"durata1", "Dobândită în şcoală/centru de formare", FieldKind::Edit, kTraining, "durata1",
         {QStringLiteral("durata2"), QStringLiteral("durata3"), QStringLiteral("durata_totala")}},
        {"durata2", "Dobândită în şcoală sau la agentul economic", FieldKind::Edit, kTraining, "durata2", {}, false},
        {"durata3", "Acreditată înaintea învăţării/studiilor", FieldKind::Edit, kTraining, "durata3", {}, false},
        {"durata_totala", "Durata totală", FieldKind::Edit, kTraining, "durata_totala", {}, false},
        {"conditii_admitere", "Condiţii de acces", FieldKind::Memo, "Date 6.2", "conditii_admitere"},
        {"informatii_suplimentare", "Informaţii suplimentare", FieldKind::Memo, "Date 6.2",
         "informatii_suplimentare"},
    };
    return l;
}

// The sizes, with their captions, and the chapter flags.
const char* const kSizes[][2] = {
    {"dim aptitudini", "Date 3 - Aptitudini"}, {"dim ocupatii", "Date 4 - Ocupaţii"}, {"dim baza", "Date 5.3 - Baza legală"}};
const char* const kFlags[] = {"cap4", "cap5", "cap6"};

// The sub-tabs of "Supliment" and the group boxes each one holds.
QList<forms::SubTab> subTabs(const SupplementTab& s)
{
    // Must strip just as declareSupplementTab does for its groups; a caption stripped on one side
    // only would name a group that no field belongs to.
    auto say = [&](const char* caption) {
        const QString c = QString::fromUtf8(caption);
        return s.diacritics ? c : withoutDiacritics(c);
    };
    QList<forms::SubTab> l;
    for (const char* c : {"Date 1-2", "Date 3", "Date 4", "Date 5.1", "Date 5.2", "Date 5.3"})
        l << forms::SubTab{QString::fromLatin1(c), {QString::fromLatin1(c)}};
    l << forms::SubTab{QStringLiteral("Date 6.1"), {QStringLiteral("Date 6.1"), say(kTraining)}}
      << forms::SubTab{QStringLiteral("Date 6.2"), {QStringLiteral("Date 6.2")}}
      << forms::SubTab{QString::fromLatin1(kPrints), {say(kFonts), say(kBreaks), QString::fromLatin1(kPrints)}};
    return l;
}

// A ">" that copies several fields of the supplement row that no control of
// its own shows (the sizes beside their up-downs, the three flags).
forms::ButtonSpec copyFieldsButton(const QString& name, const QString& hint, const QString& group,
                                   forms::SourceRef source, QStringList fields)
{
    // A field description that is never added to the tab: it only tells copyToList which source
    // and fields to copy.
    FieldSpec copied;
    copied.source = source;
    // The list must not be empty. From cap4, cap5, cap6 the first becomes the field and the other
    // two the fields copied along.
    copied.field = fields.takeFirst();
    copied.copy.alsoFields = fields;
    // Captured by value, since the description is local and the button runs long after this
    // returns.
    return {name, QStringLiteral(">"), hint, [copied](EntryForm& f) { f.copyToList(copied); }, group};
}

}  // namespace

QString withoutDiacritics(QString text)
{
    // Both the cedilla and the comma forms of s and t are listed: they are different characters
    // that look alike, and the captions here use the cedilla ones.
    static const std::pair<char16_t, char> map[] = {
        {u'ş', 's'}, {u'ș', 's'}, {u'ţ', 't'}, {u'ț', 't'}, {u'ă', 'a'}, {u'â', 'a'}, {u'î', 'i'},
        {u'Ş', 'S'}, {u'Ș', 'S'}, {u'Ţ', 'T'}, {u'Ț', 'T'}, {u'Ă', 'A'}, {u'Â', 'A'}, {u'Î', 'I'}};
    // One letter for one, so the length is kept: "Forţează pagină nouă" becomes "Forteaza pagina
    // noua".
    for (const auto& [from, to] : map) text.replace(QChar(from), QLatin1Char(to));
    return text;
}

const SupplementTab& cal3SupplementTab()
{
    static const SupplementTab t = [] {
        SupplementTab s;
        s.rows = &cal3Supplement();
        s.source = &model::Tdm::ds_cal3_supliment;
        s.diacritics = true;
        s.copyButtons = {{"seria", "Button32"},        {"nr", "Button50"},          {"titlu", "Button31"},
                         {"titlu_tradus", "Button33"}, {"abilitati_cheie", "Button34"}, {"ocupatii", "Button35"},
                         {"institutia", "Button36"},   {"nivelul", "Button37"},     {"acces", "Button38"},
                         {"autoritatea", "Button41"},  {"grila", "Button42"},       {"acorduri", "Button43"},
                         {"baza_legala", "Button44"},  {"obtinere", "Button45"},    {"procent1", "Button46"},
                         {"durata1", "Button47"},      {"conditii_admitere", "Button48"},
                         {"informatii_suplimentare", "Button49"}};
        s.sizesButton = QStringLiteral("Button54");
        s.breaksButton = QStringLiteral("Button55");
        s.groupCopyHint = QStringLiteral("Fonturile acestui elev pentru intreaga clasa");
        s.takeNumbers = QStringLiteral("Button52");
        // Matched by position to kSizes: UpDown24 sets "dim aptitudini", UpDown25 "dim ocupatii"
        // and UpDown40 "dim baza".
        s.upDowns = {QStringLiteral("UpDown24"), QStringLiteral("UpDown25"), QStringLiteral("UpDown40")};
        s.currentPrint = QStringLiteral("Button57");
        s.wholePrint = QStringLiteral("Button61");
        s.printWord = QStringLiteral("Listare");
        return s;
    }();
    return t;
}

const SupplementTab& cal4SupplementTab()
{
    static const SupplementTab t = [] {
        // Starts as a copy of level 3, so the button names and hints not replaced below are
        // shared; changing one there changes this tab too.
        SupplementTab s = cal3SupplementTab();
        s.rows = &cal4Supplement();
        s.source = &model::Tdm::ds_cal4_supliment;
        s.diacritics = false;
        // UpDown40 stands for "dim aptitudini" here, while in the level-3 tab the same name
        // belongs to "dim baza".
        s.upDowns = {QStringLiteral("UpDown40"), QStringLiteral("UpDown41"), QStringLiteral("UpDown42")};
        s.printWord = QStringLiteral("Imprimare");
        return s;
    }();
    return t;
}

void declareSupplementTab(forms::TabSpec& tab, const SupplementTab& s)
{
    auto say = [&](const char* field, const QString& caption) {
        return s.diacritics || s.keepDiacritics.contains(QLatin1String(field)) ? caption : withoutDiacritics(caption);
    };
    auto group = [&](const char* g) { return say("", QString::fromUtf8(g)); };
    for (const Slot& slot : dataSlots()) {
        const QString field = QString::fromLatin1(slot.field);
        QString caption = QString::fromUtf8(slot.caption);
        // Added before the conversion, so the hint loses its diacritics together with the caption.
        // Single-line edits get no hint.
        if (slot.kind == FieldKind::Memo) caption += QString::fromUtf8(kEnter);
        FieldSpec f;
        f.kind = slot.kind;
        f.name = s.controls.value(field, QString::fromLatin1(slot.memo));
        f.caption = say(slot.field, caption);
        f.source = s.source;
        f.field = field;
        f.group = group(slot.group);
        // Needs both: a slot with a button of its own and a tab that names one. A field missing
        // from copyButtons simply gets no copy.
        if (slot.copied && s.copyButtons.contains(field))
            f.copy = forms::copy(s.copyButtons.value(field).toLatin1().constData(), s.copyHint,
                                 forms::CopyFrom::Current, slot.also);
        tab.fields << f;
    }
    const QString breaks = group(kBreaks), fonts = group(kFonts), prints = QString::fromLatin1(kPrints);
    for (const char* flag : kFlags) {
        FieldSpec f;
        f.kind = FieldKind::Check;
        f.field = QString::fromLatin1(flag);
        f.name = s.controls.value(f.field, QStringLiteral("DBCheckBox_") + f.field);
        f.caption = QStringLiteral("Capitolul ") + f.field.right(1);
        f.source = s.source;
        f.group = breaks;
        tab.fields << f;
    }
    // The bound is the length of kSizes; a tab with fewer names gives an empty name for the rest
    // rather than an index error.
    for (int i = 0; i < 3; ++i)
        tab.upDowns << forms::UpDownSpec{s.upDowns.value(i), say(kSizes[i][0], QString::fromUtf8(kSizes[i][1])), s.source,
                                         QString::fromLatin1(kSizes[i][0]), 4, 12, 1, {}, {}, -1, fonts};
    const QString groupHint = s.groupCopyHint.isEmpty() ? s.copyHint : s.groupCopyHint;
    // The commands below capture this pointer rather than s, so s may go away after the call, but
    // the rows must outlive the form. The static values of cal3Supplement and its siblings do.
    const SupplementRows* rows = s.rows;
    tab.buttons << forms::ButtonSpec{s.takeNumbers, QStringLiteral("Preia seria si nr. de la certificat"), {},
                                     [rows](EntryForm& f) { takeCertificateNumbers(f, *rows); },
                                     QStringLiteral("Date 1-2")}
                << copyFieldsButton(s.sizesButton, groupHint, fonts, s.source,
                                    {QStringLiteral("dim aptitudini"), QStringLiteral("dim ocupatii"),
                                     QStringLiteral("dim baza")})
                << copyFieldsButton(s.breaksButton, groupHint, breaks, s.source,
                                    {QStringLiteral("cap4"), QStringLiteral("cap5"), QStringLiteral("cap6")})
                << forms::ButtonSpec{s.currentPrint, QStringLiteral("Vizualizare/%1 ELEVUL CURENT").arg(s.printWord), {},
                                     [rows](EntryForm& f) { previewSupplement(f, *rows, false); }, prints}
                << forms::ButtonSpec{s.wholePrint, QString::fromUtf8("Vizualizare/%1 TOATĂ CLASA").arg(s.printWord), {},
                                     [rows](EntryForm& f) { previewSupplement(f, *rows, true); }, prints};
    // The data and the two groups of settings are typed during an edit
    // only; the prints stay open in every mode.
    tab.groupsEditOnly = false;
    // Taken from the sub-tabs themselves, so a group added there becomes edit-only too, unless it
    // is the print group.
    for (const forms::SubTab& sub : subTabs(s))
        for (const QString& g : sub.groups)
            if (g != prints) tab.editOnlyGroups << g;
}

// Needs the tab's controls already built: it spreads their groups over the sub-tabs and finds the
// whole-class button by name.
void buildSupplementTab(EntryForm& form, const SupplementTab& s)
{
    forms::nestSubTabs(form, QStringLiteral("Supliment"), QStringLiteral("PageControl2"), subTabs(s));
    // The whole list is printed from the stored rows: moving from student to
    // student would store an edit under way, so that print waits for Post or
    // Cancel.
    QPushButton* whole = form.button(s.wholePrint);
    if (!whole) return;
    // The guarded pointer turns null once the button is destroyed, and the button is also the
    // context of the connections, which end with it.
    auto follow = [&form, whole = QPointer<QPushButton>(whole)] {
        if (whole) whole->setEnabled(!form.anyEditing());
    };
    model::Tdm& dm = form.dm();
    for (data::DataSource* ds : {&(dm.*s.source), &form.dataSource(forms::kDocument)})
        QObject::connect(ds, &data::DataSource::stateChanged, whole, follow);
    // The signals report changes only, so the first state is set by hand.
    follow();
}

void previewSupplement(EntryForm& form, const SupplementRows& rows, bool wholeClass)
{
    model::Tdm& dm = form.dm();
    // The whole-class print is let through with an empty list; supplementPages then fills the
    // template once.
    if (!wholeClass && (!dm.t_elevi.active() || dm.t_elevi.isEmpty())) return;
    report::PreparedReport pages;
    QStringList failures, withoutRow;
    // With a failures list given, errors of single students are collected; what is caught here
    // comes from loading the template, opening the tables or the walk, and ends the print.
    try {
        pages = supplementPages(dm, rows, wholeClass, &failures, {}, &withoutRow);
    } catch (const report::ReportError& e) {
        ui::MsgBox::warning(&form, kLoadFailed, e.message());
        return;
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(&form, kPreviewFailed, e.message());
        return;
    }
    // Neither message stops the print: the pages that could be made are still shown afterwards.
    if (!failures.isEmpty()) ui::MsgBox::warning(&form, kPreviewFailed, failures.join(QLatin1Char('\n')));
    if (!withoutRow.isEmpty()) ui::MsgBox::information(&form, QString(), studentsWithoutSupplementText(withoutRow));
    const QString title = QStringLiteral("Supliment la certificat");
    // The hook takes the place of the preview window and is called even when there are no pages.
    if (form.previewHook) {
        form.previewHook(pages, title);
        return;
    }
    // Happens, for example, when no student of the class has a supplement or each one failed; the
    // messages above have then said so.
    if (pages.empty()) return;
    report::showPreview(pages, printing::blankPicturesFolder(), title, &form,
                        [&form](const QString& t) { ui::MsgBox::warning(&form, kPreviewFailed, t); },
                        QStringLiteral("Supliment.pdf"));
}

// Works through the whole list, not only the current student, and replaces the supplement's series
// and number without asking. The names differ between the rows: "serie diploma" goes to "seria"
// and "nr diploma" to "nr".
void takeCertificateNumbers(EntryForm& form, const SupplementRows& rows)
{
    model::Tdm& dm = form.dm();
    data::DataSet &supplement = dm.*rows.supplement, &row = dm.*rows.document;
    form.walkList([&] {
        supplement.edit();
        supplement.fieldByName(QStringLiteral("seria")).setAsString(text(row, "serie diploma"));
        supplement.fieldByName(QStringLiteral("nr")).setAsString(text(row, "nr diploma"));
        supplement.post();
    });
}

}  // namespace vel::qualification
