/*
 * Runs the admission entry form: it sets up the controls, keeps them in step with the current
 * student, and writes marks, averages and imported sheets to the students table. Record changes,
 * edit-state changes and checkbox handlers end in the same few refresh methods, which derive the
 * controls' state afresh each time, so they can be called in any order. Averages are computed on a
 * students row in edit mode, after the marks they depend on have been stored. A file-wide pointer
 * to the latest form lets the printing side find it and read its year and registration edits.
 */
#include "documents/admission/F_tu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/admission/tu_rules.h"
#include "platform/data/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/controls.h"
#include "platform/workbook/grid_export.h"
#include "platform/workbook/workbook.h"

namespace vel::admission {

using ui::MsgBox;
using ui::NavButton;

namespace {

// The form opened last. As a QPointer it turns null by itself once the form is destroyed, so it
// never dangles.
QPointer<Ttu> gForm;
// Returns a reference to one host name shared by every form, so the setter writes through it. The
// default is taken on first use and later changes last for the run of the program.
QString& siteHostSetting()
{
    static QString h = defaultSiteHost();
    return h;
}

const QString kImportInfo = QStringLiteral(
    "Pentru a putea importa notele la tezele unice pentru clasa a VIII-a parcurgeţi următoarele etape:\n\n"
    "1. Creaţi din fereastra \"Date generale clase\" clasele a VIII-a respective (dacă acestea nu există).\n\n"
    "2. Introduceţi elevii claselor a VIII-a din fereastra \"Date generale elevi\" fie manual, fie utilizând "
    "butonul \"Import Excel\".\n\n"
    "3. Creaţi o tabelă Excel cu următoarele coloane:\n"
    "   - CNP (coloana A)\n"
    "   - NOTA ROM. SEM. II (coloana B)\n"
    "   - NOTA MAT. SEM. II (coloana C)\n"
    "   - DENUMIRE LB. MATERNĂ (coloana D)(ATENŢIE, se introduce numai denumirea scurtă, de ex. MAGHIARĂ, "
    "GERMANĂ etc.)\n"
    "   - NOTA MATERNĂ SEM. II (coloana E)   \n\n"
    "2. Completaţi tabelul cu datele de examen. Dacă nu există lb. maternă puneţi caracterul x în coloana "
    "DENUMIRE LB. MATERNĂ (coloana D).\n\n"
    "Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");

}  // namespace

// Built once and handed out by reference. The paths carry no host: openLawText joins the current
// one, so a host set later applies to every entry.
const QList<LawText>& lawTexts()
{
    static const QList<LawText> l = {
        {QStringLiteral("Button68"), QStringLiteral("Evaluare naţională"),
         QStringLiteral("Ordin 5149/2021 privind organizarea şi desfăşurarea evaluării naţionale pentru absolvenţii "
                        "clasei a \nVIII-a, în anul şcolar 2021-2022"),
         QStringLiteral("Legislatie/01_gim_ordin_5149_2021_EN.pdf")},
        {QStringLiteral("Button71"), QStringLiteral("Admitere clasa a IX-a"),
         QStringLiteral("Ordin 5150/2021 privind organizarea şi desfăşurarea admiterii în învăţământul liceal de "
                        "stat pentru \nanul şcolar 2022-2023"),
         QStringLiteral("Legislatie/02_lic_ordin_5150_2021_admitere_liceu.pdf")},
        {QStringLiteral("Button72"), QStringLiteral("Admitere clasa a IX-a"),
         QStringLiteral("Anexele 1, 2, 4, 5  la ordinul 5150/2021"),
         QStringLiteral("Legislatie/02_lic_anexe_1_2_4_5_ordin_5150_2021_admitere_liceu.pdf")},
        {QStringLiteral("Button69"), QStringLiteral("Admitere clasa a IX-a"),
         QStringLiteral("Metodologia de organizare şi desfăşurare şi structura probelor de aptitudini pentru "
                        "admiterea în \nliceele vocaţionale, Anexa nr. 3 la ordin 5150/2021"),
         QStringLiteral("Legislatie/02_lic_anexa_3_ordin 5150_2021.pdf")},
    };
    return l;
}

Ttu::Ttu(model::Tdm& dm, Host host, QWidget* parent) : EntryForm(dm, tuSpec(), std::move(host), parent)
{
    // Set before the message below, so openTuForm already finds this form while that message is
    // showing.
    gForm = this;
    MsgBox::information(this, QString(),
                        QStringLiteral("Pentru calcularea automată a mediilor V-VIII intraţi în Foaia matricolă, "
                                       "pagina \"Situaţia şcolară\", apoi tastaţi \"Calc. mediile\"."));
    if (auto* e = control<QLineEdit>(QStringLiteral("Edit1"))) {
        e->setText(scoala_noastra);
        e->setReadOnly(true);
    }
    // The delivery list starts at this school year's graduates.
    if (auto* e = control<QLineEdit>(QStringLiteral("Edit2"))) {
        // The session global is only the fallback; the settings row's own session takes its place
        // when that table is open and has a row.
        QString ses = an_scolar_sesiune;
        if (dm.t_diverse.active() && !dm.t_diverse.isEmpty())
            ses = dm.t_diverse.fieldByName(QStringLiteral("sesiune")).asString();
        e->setText(graduationYear(ses));
    }

    // The two signals come from different data sources: the commission follows elevi1, the mother
    // tongue and aptitude controls follow elevi. The direct calls after them set the starting
    // state, which would otherwise wait for the next record change.
    connect(&dm.ds_elevi1, &data::DataSource::recordChanged, this, [this] { followCommission(); });
    connect(&dm.ds_elevi, &data::DataSource::recordChanged, this, [this] { applyMotherAndAptitude(); });
    followCommission();
    applyEditable();
    applyMotherAndAptitude();
}

Ttu::~Ttu()
{
    // The QPointer would clear itself only in the base destructors, so it is reset here first. The
    // test matters when a newer form has taken the pointer: closing the older one must not make
    // the newer one unreachable.
    if (gForm == this) gForm = nullptr;
}

// A form that reports itself released counts as not open, even though its object still exists.
Ttu* openTuForm() { return gForm && !gForm->isReleased() ? gForm.data() : nullptr; }

// With no form open it returns nullptr silently; the message appears only when the form is open
// but the students table is closed or empty.
Ttu* openTuFormOnStudent()
{
    Ttu* f = openTuForm();
    if (!f) return nullptr;
    data::Table& e = f->dm().t_elevi;
    if (!e.active() || e.isEmpty()) {
        ui::MsgBox::message(QStringLiteral("Nu aţi selectat niciun elev."));
        return nullptr;
    }
    return f;
}

void Ttu::setSiteHost(const QString& host) { siteHostSetting() = host; }
QString Ttu::siteHost() { return siteHostSetting(); }

// ------------------------------------------------------------------ edit state

void Ttu::editStateChanged(ui::NavButton)
{
    // The base has locked or unlocked the edit's controls; the averages and
    // the mother tongue and aptitude controls follow their settings on top.
    applyEditable();
    // Needed on each change of state because the final admission average is enabled only while
    // editing.
    applyMotherAndAptitude();
}

void Ttu::applyEditable()
{
    // A closed or empty settings table counts as the setting being off, which leaves the four
    // averages read-only.
    data::DataSet& bis = dm().t_diversebis;
    const bool typed = bis.active() && !bis.isEmpty() && bis.fieldByName(QStringLiteral("gim_editabile")).asBoolean();
    for (const char* c : {"med58", "med8", "medadmlic", "medfinadmlic"})
        if (auto* e = control<ui::DBEdit>(QString::fromLatin1(c))) e->setReadOnly(!typed);
}

// Reads the checkboxes as they show, not the fields, and a missing checkbox counts as unticked.
// The final average has two locks: with aptitude ticked, the form editing and "gim_editabile" off,
// it is enabled here yet stays read-only through applyEditable.
void Ttu::applyMotherAndAptitude()
{
    const auto* m8 = control<QCheckBox>(QStringLiteral("m8check"));
    const auto* m9 = control<QCheckBox>(QStringLiteral("m9check"));
    const bool mother = m8 && m8->isChecked(), aptitude = m9 && m9->isChecked();
    forms::setEnabledGreyed(control(QStringLiteral("m8nume")), mother);
    forms::setEnabledGreyed(control(QStringLiteral("m28")), mother);
    forms::setEnabledGreyed(control(QStringLiteral("apt28")), aptitude);
    if (QWidget* w = control(QStringLiteral("m9nume"))) w->setEnabled(aptitude);
    if (QWidget* w = control(QStringLiteral("medfinadmlic"))) w->setEnabled(aptitude && editing());
}

// ------------------------------------------------------------------ averages

void Ttu::CalculMedieEN()
{
    data::Table& e = dm().t_elevi;
    // Outside edit mode nothing is computed, so callers need not test for it themselves.
    if (e.active() && e.editing()) computeEnAverage(e);
}

void Ttu::markExit(const QString& name) { controlChanged(name); }

void Ttu::normaliseExit(const QString& name)
{
    // The control's declaration names the field: "media1" edits "media_proba1".
    const forms::FieldSpec* spec = fieldSpec(name);
    const QString field = spec ? spec->field : name;
    data::Table& e = dm().t_elevi;
    if (!e.active() || !e.editing()) return;
    data::Field& f = e.fieldByName(field);
    // An empty mark stays null instead of becoming a number.
    if (!f.isNull()) f.setAsFloat(normaliseMark(f.asFloat()));
}

// Branches on the stored field, so the tick must have reached the row before this runs. Ticking
// writes the default language over any name already there; unticking zeroes both marks but leaves
// the name. The averages come last so that they see the zeroed marks.
void Ttu::m8checkMouseUp()
{
    data::Table& e = dm().t_elevi;
    if (!e.active() || !e.editing()) return;
    if (e.fieldByName(QStringLiteral("m8check")).asBoolean()) {
        e.fieldByName(QStringLiteral("m8nume")).setAsString(QStringLiteral("MAGHIARĂ"));
    } else {
        e.fieldByName(QStringLiteral("m18")).setAsFloat(0);
        e.fieldByName(QStringLiteral("m28")).setAsFloat(0);
    }
    applyMotherAndAptitude();
    CalculMedieEN();
}

// Only unticking changes data: the aptitude mark and the final average go to 0 before the averages
// are computed again. Ticking just unlocks the controls.
void Ttu::m9checkMouseUp()
{
    data::Table& e = dm().t_elevi;
    if (!e.active() || !e.editing()) return;
    if (!e.fieldByName(QStringLiteral("m9check")).asBoolean()) {
        e.fieldByName(QStringLiteral("apt28")).setAsFloat(0);
        e.fieldByName(QStringLiteral("medfinadmlic")).setAsFloat(0);
    }
    applyMotherAndAptitude();
    CalculMedieEN();
}

void Ttu::m9numeChange() { CalculMedieEN(); }

void Ttu::DBCheckBox1MouseUp() { applyEditable(); }

void Ttu::Button14Click()
{
    data::Table& e = dm().t_elevi;
    writeListed([&] { recalculateListed(e); });
}

// ------------------------------------------------------------------ import

void Ttu::Button11Click()
{
    if (refuseReadOnly()) return;
    // A pending edit is posted before the codes are read and the import writes, so the refresh
    // further down meets no half-typed row.
    if (anyEditing()) editAction(NavButton::Post);
    data::Table& e = dm().t_elevi;
    data::Table& c = dm().t_clase;
    // The class and student codes are remembered because the refresh may move the cursor; each is
    // an invalid value when its table is closed or empty.
    const QVariant cls = c.active() && !c.isEmpty() ? c.fieldByName(QStringLiteral("cod")).value() : QVariant();
    const QVariant student = e.active() && !e.isEmpty() ? e.fieldByName(QStringLiteral("cod")).value() : QVariant();

    const std::optional<workbook::Sheet> sheet =
        importSheet(kImportInfo, QStringLiteral("Fişiere Excel (*.xls;*.xlsx)|*.xls;*.xlsx"),
                    QStringLiteral("Datele din tabela %1 vor fi copiate  prin suprascriere in baza de date a programului "
                                   "Velmora.\n\nContinuati?"));
    if (!sheet) return;
    // A row that fails its check is skipped and named in the summary; the
    // others are written together.
    ImportSummary summary;
    try {
        // A sheet that is not the marks' workbook is refused before a row is read.
        const MarkSheet marks = readMarkSheet(*sheet);
        // The import returns a fresh summary, so the skipped rows are added after it; set earlier,
        // they would be overwritten.
        summary = importMarks(dm().datele2000, marks.rows);
        summary.skipped = marks.skipped;
    } catch (const std::exception& x) {
        MsgBox::warning(this, QString(),
                        QStringLiteral("Importul nu s-a putut face; nu s-a modificat nimic.\n\n") +
                            QString::fromUtf8(x.what()));
        return;
    }
    // The lists show what was written, at the class and student of before,
    // whose averages follow his marks.
    e.refresh();
    forms::returnToCode(c, cls);
    forms::returnToCode(e, student);
    // The code is compared again because the student may not have been found. If student 340 was
    // current and the list now stands on 341, nothing is computed, and 341 is not touched. This
    // step covers the remembered student alone.
    if (e.active() && !e.isEmpty() && e.fieldByName(QStringLiteral("cod")).value() == student) {
        e.edit();
        computeEnAverage(e);
        e.post();
    }
    MsgBox::information(this, QString(), summary.text());
}

// ------------------------------------------------------------------ commission

void Ttu::followCommission()
{
    // The secretary shown is the one of the student's commission.
    data::Table& e1 = dm().t_elevi1;
    data::Table& com = dm().t_comisii;
    if (e1.active() && com.active() && !e1.isEmpty()) {
        // A student without a commission code leaves the commissions table where it stood.
        const QVariant cod = e1.fieldByName(QStringLiteral("cod_comisie")).value();
        if (cod.isValid() && !cod.isNull()) com.locate(QStringLiteral("Cod"), cod);
    }
    presedinteClick();
}

// Seeks the student's commission again, so a click on the list cannot leave the table on another
// one, then shows the secretary and its label only if the list has a text. Without the list both
// are hidden.
void Ttu::presedinteClick()
{
    auto* list = control<QComboBox>(QStringLiteral("presedinte"));
    data::Table& e1 = dm().t_elevi1;
    if (list && e1.active() && !e1.isEmpty() && dm().t_comisii.active()) {
        const QVariant cod = e1.fieldByName(QStringLiteral("cod_comisie")).value();
        if (cod.isValid() && !cod.isNull()) dm().t_comisii.locate(QStringLiteral("Cod"), cod);
    }
    const bool shown = list && !list->currentText().isEmpty();
    for (const char* c : {"secretar", "secretar_eticheta"})
        if (QWidget* w = findChild<QWidget*>(QString::fromLatin1(c))) w->setVisible(shown);
}

// ------------------------------------------------------------------ law texts

void Ttu::openLawText(const QString& path)
{
    const QUrl url = lawTextUrl(siteHost(), path);
    // An invalid address is never passed to the desktop; it and a failed opening give the same
    // warning.
    if (!url.isValid() || !workbook::openUrlWithDesktop(url))
        MsgBox::warning(this, QString(),
                        QStringLiteral("Fişierul solicitat nu există/Pagina ") + siteHost() +
                            QStringLiteral(" nu poate fi accesată/Nu este instalat Adobe Acrobat Reader."));
}

// ------------------------------------------------------------------ read by the documents

QString Ttu::deliveryYear() const
{
    auto* e = control<QLineEdit>(QStringLiteral("Edit2"));
    return e ? e->text() : QString();
}

// Only the year is filled in, as typed and unchecked; the other members keep their defaults, so
// the session comes from the family's settings.
deliverylists::FormContext Ttu::deliveryListContext() const { return {.year = deliveryYear()}; }

// Takes the text from the control, not from the table, so a number typed but not yet posted is
// included; without the control the answer is empty.
QString Ttu::registrationNumber() const
{
    auto* e = control<QLineEdit>(QStringLiteral("nr"));
    return e ? e->text() : QString();
}

QString Ttu::registrationDate() const
{
    auto* e = control<QLineEdit>(QStringLiteral("data"));
    return e ? e->text() : QString();
}

}  // namespace vel::admission
