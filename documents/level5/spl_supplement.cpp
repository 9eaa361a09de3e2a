// The certificate supplement of the level-5 form: the tab "Supliment" with
// its sub-tabs over the student's row of "cal5_supliment", the ">" buttons
// that copy its fields to the list, the series and number taken from the
// certificates, and its print through "r_europass_FR.fr3".
#include "documents/level5/spl_supplement.h"

#include <QGroupBox>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "documents/common/form_builders.h"
#include "documents/level5/F_spl.h"
#include "documents/level5/spl_parts.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/progress.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "printing/template_memos.h"
#include "printing/whole_class.h"

namespace vel::level5 {

using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using printing::fields::flag;
using printing::fields::text;

namespace {

const QString kPreviewFailed = QStringLiteral("Operatie esuata: Previzualizare raport.");
const QString kLoadFailed = QStringLiteral("Operatie esuata: Incarcare raport FR3.");
const QString kFonts = QStringLiteral("Fonturi supliment");
const QString kBreaks = QStringLiteral("Forteaza pagina noua incepand cu...");
const QString kPrints = QStringLiteral("Vizualizare/Listare");
const QString kTraining = QStringLiteral(
    "Descrierea educatiei si formarii prof.               Procentul           Durata (ore/saptamani/luni/ani)");

// The memos the supplement tabs fill, each from its field, in order.
const char* const kMemos[][2] = {
    {"titlu", "titlu"},
    {"titlu_tradus", "titlu_tradus"},
    {"aptitudini", "abilitati_cheie"},
    {"ocupatii", "ocupatii"},
    {"institutia", "institutia"},
    {"nivelul", "nivelul"},
    {"acces", "acces"},
    {"autoritatea", "autoritatea"},
    {"grila", "grila"},
    {"acorduri", "acorduri"},
    {"baza_legala", "baza_legala"},
    {"obtinere", "obtinere"},
    {"procent1", "procent1"},
    {"procent2", "procent2"},
    {"procent3", "procent3"},
    {"durata1", "durata1"},
    {"durata2", "durata2"},
    {"durata3", "durata3"},
    {"durata_totala", "durata_totala"},
    {"conditii_admitere", "conditii_admitere"},
    {"informatii_suplimentare", "informatii_suplimentare"},
};

// The chapters a flag starts on a new page: the flag and the chapter's band.
// The band before each chapter (Child8, Child13, Child23) needs nothing: our
// report layer places a child band right after its parent and never drags
// the parent along to its child's page.
struct ChapterBreak {
    const char *flag, *chapter;
};
const ChapterBreak kBreaksOf[] = {{"cap4", "Child9"}, {"cap5", "Child14"}, {"cap6", "Child24"}};

double sizeOf(data::DataSet& row, const char* field)
{
    if (!row.active() || row.isEmpty()) return 0;
    const data::Field& f = row.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? 0 : f.asFloat();
}

int supplementRows(data::DataSet& row) { return row.active() ? row.recordCount() : 0; }

QString root(const QString& installationRoot)
{
    return installationRoot.isEmpty() ? model::defaultInstallationRoot() : installationRoot;
}

// The sub-tabs of "Supliment" and the group boxes each one holds.
struct SubTab {
    const char* caption;
    QStringList groups;
};
const QList<SubTab>& subTabs()
{
    static const QList<SubTab> l = {
        {"Date 1-2", {QStringLiteral("Date 1-2")}},
        {"Date 3", {QStringLiteral("Date 3")}},
        {"Date 4", {QStringLiteral("Date 4")}},
        {"Date 5.1", {QStringLiteral("Date 5.1")}},
        {"Date 5.2", {QStringLiteral("Date 5.2")}},
        {"Date 5.3", {QStringLiteral("Date 5.3")}},
        {"Date 6.1", {QStringLiteral("Date 6.1"), kTraining}},
        {"Date 6.2", {QStringLiteral("Date 6.2")}},
        {"Vizualizare/Listare", {kFonts, kBreaks, kPrints}},
    };
    return l;
}

FieldSpec supplementField(FieldKind kind, const char* name, const char* caption, const char* field, const char* button,
                          const QString& group, QStringList also = {})
{
    return forms::of(kind, forms::edit(name, caption, &model::Tdm::ds_cal5_supliment, field,
                                       button ? forms::copy(button, forms::kWholeClass, forms::CopyFrom::Current,
                                                            std::move(also))
                                              : forms::CopyButton{},
                                       group));
}

// A ">" that copies several fields of the supplement row that no control of
// its own shows (the sizes beside their up-downs, the three flags).
forms::ButtonSpec copyFieldsButton(const char* name, const QString& group, QStringList fields)
{
    FieldSpec copied;
    copied.source = &model::Tdm::ds_cal5_supliment;
    copied.field = fields.takeFirst();
    copied.copy.alsoFields = fields;
    return {QString::fromLatin1(name), QStringLiteral(">"), QString::fromUtf8("Copiază la întreaga clasă"),
            [copied](EntryForm& f) { f.copyToList(copied); }, group};
}

void setBreak(report::Layout& tpl, const ChapterBreak& b, bool on)
{
    if (report::Band* chapter = tpl.band(QString::fromLatin1(b.chapter)); chapter && chapter->kind == report::BandKind::Child)
        chapter->startNewPage = on;
}

}  // namespace

QString supplementIssueDate(const QString& year, const QString& month, const QString& day)
{
    return QStringLiteral("Data eliberării: ") + QStringLiteral("anul ") +
           (year.isEmpty() ? QStringLiteral("________") : year) + QStringLiteral(", luna ") +
           (month.isEmpty() ? QStringLiteral("____________________") : month) + QStringLiteral(", ziua ") +
           (day.isEmpty() ? QStringLiteral("____") : day);
}

void vizualizare_cal5_supliment_FR(report::Layout& tpl, model::Tdm& dm, bool wholeClass)
{
    data::DataSet &supplement = dm.t_cal5_supliment, &row = dm.t_form;
    printing::TemplateMemos m(tpl);

    // Once per supplement row of the student: the memos are the fill's, so
    // the band needs no cursor of its own, and printing never moves (nor
    // stores) the row being edited.
    if (report::Band* master = tpl.band(QStringLiteral("MasterData1")); master && master->kind == report::BandKind::Detail) {
        master->dataSet.clear();
        master->rows = supplementRows(supplement);
    }
    m.text(QStringLiteral("sernr"),
           QStringLiteral("Seria ") + text(supplement, "seria") + QStringLiteral(" nr. ") + text(supplement, "nr"));
    for (const auto& [memo, field] : kMemos) m.text(QString::fromLatin1(memo), text(supplement, field));

    const printing::Commission commission = printing::commissionOf(row, dm.t_comisii);
    m.text(QStringLiteral("pres"), commission.president);
    m.text(QStringLiteral("secr"), commission.secretary);
    m.text(QStringLiteral("data1"), supplementIssueDate(text(row, "an elib"), text(row, "luna elib"), text(row, "zi elib")));

    m.font_size(QStringLiteral("aptitudini"), sizeOf(supplement, "dim aptitudini"));
    m.font_size(QStringLiteral("ocupatii"), sizeOf(supplement, "dim ocupatii"));
    m.font_size(QStringLiteral("baza_legala"), sizeOf(supplement, "dim baza"));

    // Both ways for every student, so that a break one student asks for
    // never carries over to the next.
    for (const ChapterBreak& b : kBreaksOf) setBreak(tpl, b, flag(supplement, b.flag));
    if (report::Band* footer = tpl.band(QStringLiteral("PageFooter1")); footer && footer->kind == report::BandKind::PageFooter)
        footer->visible = !wholeClass;
}

report::PreparedReport supplementPages(model::Tdm& dm, bool wholeClass, QStringList* failures,
                                       const QString& installationRoot)
{
    // Read once and checked before any page; every student starts from a
    // fresh copy of it.
    const report::Layout loaded = printing::loadInstalledTemplate(root(installationRoot), kEuropassTemplate);
    for (data::Table* t : {&dm.t_comisii, &dm.t_cal5_supliment})
        if (!t->active()) t->open();
    report::PreparedReport pages;
    auto onePage = [&] {
        try {
            report::Layout tpl = loaded;
            vizualizare_cal5_supliment_FR(tpl, dm, wholeClass);
            report::prepareAppend(pages, tpl);
        } catch (const std::exception& e) {
            if (!failures) throw;
            const auto* data = dynamic_cast<const data::DataError*>(&e);
            *failures << text(dm.t_elevi, "nume elev") + QStringLiteral(": ") +
                             (data ? data->message() : QString::fromUtf8(e.what()));
        }
    };
    if (!wholeClass) {
        onePage();
        return pages;
    }
    ui::walkWithProgress(dm.t_elevi, printing::wholeClassLabels(), onePage);
    return pages;
}

void previewSupplement(EntryForm& form, bool wholeClass)
{
    model::Tdm& dm = form.dm();
    if (!wholeClass && (!dm.t_elevi.active() || dm.t_elevi.isEmpty())) return;
    report::PreparedReport pages;
    QStringList failures;
    try {
        pages = supplementPages(dm, wholeClass, &failures);
    } catch (const report::ReportError& e) {
        ui::MsgBox::warning(&form, kLoadFailed, e.message());
        return;
    } catch (const data::DataError& e) {
        ui::MsgBox::warning(&form, kPreviewFailed, e.message());
        return;
    }
    if (!failures.isEmpty()) ui::MsgBox::warning(&form, kPreviewFailed, failures.join(QLatin1Char('\n')));
    const QString title = QStringLiteral("Supliment la certificat");
    if (form.previewHook) {
        form.previewHook(pages, title);
        return;
    }
    if (pages.empty()) return;
    report::showPreview(pages, printing::blankPicturesFolder(), title, &form,
                        [&form](const QString& t) { ui::MsgBox::warning(&form, kPreviewFailed, t); },
                        QStringLiteral("Supliment.pdf"));
}

void takeCertificateNumbers(EntryForm& form)
{
    model::Tdm& dm = form.dm();
    data::DataSet &supplement = dm.t_cal5_supliment, &row = dm.t_form;
    form.walkList([&] {
        supplement.edit();
        supplement.fieldByName(QStringLiteral("seria")).setAsString(text(row, "serie diploma"));
        supplement.fieldByName(QStringLiteral("nr")).setAsString(text(row, "nr diploma"));
        supplement.post();
    });
}

void declareSupplement(forms::TabSpec& tab, forms::EntryFormSpec& form)
{
    const char* enter = " (tastati ENTER unde doriti linie noua)";
    auto memo = [&](const char* name, const char* caption, const char* field, const char* button, const char* group) {
        const QByteArray c = QByteArray(caption) + enter;
        return supplementField(FieldKind::Memo, name, c.constData(), field, button, QString::fromUtf8(group));
    };
    const QString d12 = QStringLiteral("Date 1-2");
    tab.fields = {
        supplementField(FieldKind::Edit, "DBEdit_seria", "Seria", "seria", "Button35", d12),
        supplementField(FieldKind::Edit, "DBEdit_nr", "Nr.", "nr", "Button50", d12),
        supplementField(FieldKind::Memo, "DBMemo_titlu",
                        "Titlul certificatului (tastaţi ENTER unde doriţi linie nouă)", "titlu", "Button33", d12),
        supplementField(FieldKind::Memo, "DBMemo_titlu_tradus",
                        "Titlul tradus al certificatului (tastaţi ENTER unde doriţi linie nouă)", "titlu_tradus",
                        "Button34", d12),
        memo("DBMemo_aptitudini", "Profilul aptitudinilor si competentelor", "abilitati_cheie", "Button36", "Date 3"),
        memo("DBMemo_ocupatii", "Categoriile de ocupatii accesibile titularului certificatului", "ocupatii",
             "Button37", "Date 4"),
        memo("DBMemo_institutia", "Denumirea si statutul institutiei care emite certificatul", "institutia",
             "Button38", "Date 5.1"),
        memo("DBMemo_nivelul", "Nivelul certificatului - national sau international", "nivelul", "Button41",
             "Date 5.1"),
        memo("DBMemo_acces", "Acces la urmatorul nivel de educatie-formare", "acces", "Button42", "Date 5.1"),
        memo("DBMemo_autoritatea",
             "Denumirea si statutul autoritatii nationale/regionale care asigura acreditarea", "autoritatea",
             "Button43", "Date 5.2"),
        memo("DBMemo_grila", "Grila de notare / Criterii de absolvire", "grila", "Button44", "Date 5.2"),
        memo("DBMemo_acorduri", "Acorduri internationale", "acorduri", "Button45", "Date 5.2"),
        memo("DBMemo_baza", "Baza legala", "baza_legala", "Button46", "Date 5.3"),
        memo("DBMemo_obtinere", "Modalitati de obtinere a certificatului recunoscute oficial", "obtinere",
             "Button49", "Date 6.1"),
        supplementField(FieldKind::Edit, "DBEdit_procent1", "Dobandita in scoala/centru de formare", "procent1",
                        "Button47", kTraining, {QStringLiteral("procent2"), QStringLiteral("procent3")}),
        supplementField(FieldKind::Edit, "DBEdit_procent2", "Dobandita in scoala sau la agentul economic", "procent2",
                        nullptr, kTraining),
        supplementField(FieldKind::Edit, "DBEdit_procent3", "Acreditata inaintea invatarii/studiilor", "procent3",
                        nullptr, kTraining),
        supplementField(FieldKind::Edit, "DBEdit_durata1", "Dobandita in scoala/centru de formare", "durata1",
                        "Button48", kTraining,
                        {QStringLiteral("durata2"), QStringLiteral("durata3"), QStringLiteral("durata_totala")}),
        supplementField(FieldKind::Edit, "DBEdit_durata2", "Dobandita in scoala sau la agentul economic", "durata2",
                        nullptr, kTraining),
        supplementField(FieldKind::Edit, "DBEdit_durata3", "Acreditata inaintea invatarii/studiilor", "durata3",
                        nullptr, kTraining),
        supplementField(FieldKind::Edit, "DBEdit_durata_totala", "Durata totala", "durata_totala", nullptr, kTraining),
        memo("DBMemo_conditii", "Conditii de acces", "conditii_admitere", "Button51", "Date 6.2"),
        memo("DBMemo_informatii", "Informatii suplimentare", "informatii_suplimentare", "Button52", "Date 6.2"),
        supplementField(FieldKind::Check, "DBCheckBox_cap4", "Capitolul 4", "cap4", nullptr, kBreaks),
        supplementField(FieldKind::Check, "DBCheckBox_cap5", "Capitolul 5", "cap5", nullptr, kBreaks),
        supplementField(FieldKind::Check, "DBCheckBox_cap6", "Capitolul 6", "cap6", nullptr, kBreaks),
    };
    const char* sizes[][3] = {{"UpDown29", "Date 3 - Aptitudini", "dim aptitudini"},
                              {"UpDown42", "Date 4 - Ocupaţii", "dim ocupatii"},
                              {"UpDown43", "Date 5.3 - Baza legală", "dim baza"}};
    for (const auto& [upDown, caption, field] : sizes)
        tab.upDowns << forms::UpDownSpec{QString::fromLatin1(upDown), QString::fromUtf8(caption),
                                         &model::Tdm::ds_cal5_supliment, QString::fromLatin1(field), 4, 12, 1, {}, {},
                                         -1, kFonts};
    tab.buttons << forms::ButtonSpec{QStringLiteral("Button56"), QStringLiteral("Preia seria si nr. de la certificat"),
                                     {}, [](EntryForm& f) { takeCertificateNumbers(f); }, d12}
                << copyFieldsButton("Button62", kFonts,
                                    {QStringLiteral("dim aptitudini"), QStringLiteral("dim ocupatii"),
                                     QStringLiteral("dim baza")})
                << copyFieldsButton("Button63", kBreaks,
                                    {QStringLiteral("cap4"), QStringLiteral("cap5"), QStringLiteral("cap6")})
                << forms::ButtonSpec{QStringLiteral("Button53"), QStringLiteral("Vizualizare/Imprimare ELEVUL CURENT"),
                                     {}, [](EntryForm& f) { previewSupplement(f, false); }, kPrints}
                << forms::ButtonSpec{QStringLiteral("Button55"),
                                     QString::fromUtf8("Vizualizare/Imprimare TOATĂ CLASA"),
                                     {}, [](EntryForm& f) { previewSupplement(f, true); }, kPrints};
    // The data and the two groups of settings are typed during an edit
    // only; the prints stay open.
    for (const SubTab& s : subTabs())
        for (const QString& g : s.groups)
            if (g != kPrints) tab.editOnlyGroups << g;

    form.buttons << forms::ButtonSpec{QStringLiteral("Button66"), QString::fromUtf8("Importă Europass"),
                                      QStringLiteral("Importa datele supliment de la alt elev"), [](EntryForm& f) {
                                          f.runCommand(QStringLiteral("Timportsuplimente"),
                                                       QString::fromUtf8("Importă Europass"));
                                      }};
}

void buildSupplementTabs(Tspl& form)
{
    ui::PageControl* pages = form.pages();
    QWidget* page = pages ? pages->page(QStringLiteral("Supliment")) : nullptr;
    if (!page || !page->layout()) return;
    // The group boxes the declaration made go, in their order, into the
    // sub-tabs they belong to; a box named as its sub-tab loses its title.
    auto* inner = new ui::PageControl(page);
    inner->setObjectName(QStringLiteral("PageControl2"));
    for (const SubTab& s : subTabs()) {
        auto* sub = new QWidget;
        auto* v = new QVBoxLayout(sub);
        const QString caption = QString::fromUtf8(s.caption);
        for (const QString& g : s.groups)
            if (auto* box = page->findChild<QGroupBox*>(g, Qt::FindDirectChildrenOnly)) {
                page->layout()->removeWidget(box);
                if (g == caption) box->setTitle(QString());
                v->addWidget(box);
            }
        v->addStretch(1);
        inner->addScrollingPage(sub, caption);
    }
    auto* box = static_cast<QBoxLayout*>(page->layout());
    box->insertWidget(0, inner, 1);

    // The whole list is printed from the stored rows: moving from student to
    // student would store an edit under way, so that print waits for Post or
    // Cancel.
    QPushButton* whole = form.button(QStringLiteral("Button55"));
    auto follow = [&form, whole = QPointer<QPushButton>(whole)] {
        if (whole) whole->setEnabled(!form.anyEditing());
    };
    model::Tdm& dm = form.dm();
    for (data::DataSource* s : {&dm.ds_cal5_supliment, &dm.ds_form})
        QObject::connect(s, &data::DataSource::stateChanged, whole, follow);
    follow();
}

}  // namespace vel::level5
