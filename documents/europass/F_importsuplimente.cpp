/*
 * Copies the supplement texts of one student, chosen from any listed school year, over those of
 * the student current in the form. showSupplementCopy opens the dialog; its first activation
 * remembers the form's class and student, lists the years and opens the current one, and a click
 * on a year points the second connection there. OK hands over to copySupplementTexts, which reads
 * the source cursor and writes the target cursor of the same document code. The two sides meet
 * only in the data module, so a year must be open before a copy can find its source.
 */
#include "documents/europass/F_importsuplimente.h"

#include <QListWidget>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "formbase/entry_form.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/builders.h"

namespace vel::qualification {

using ui::MsgBox;

// One list serves both the check for texts already present and the copy itself, so a field added
// here is asked about and overwritten alike; both cursors must have it under this name.
const QStringList& supplementTexts()
{
    static const QStringList fields = {
        QStringLiteral("titlu"),         QStringLiteral("titlu_tradus"),   QStringLiteral("abilitati_cheie"),
        QStringLiteral("ocupatii"),      QStringLiteral("institutia"),     QStringLiteral("nivelul"),
        QStringLiteral("acces"),         QStringLiteral("autoritatea"),    QStringLiteral("grila"),
        QStringLiteral("acorduri"),      QStringLiteral("baza_legala"),    QStringLiteral("obtinere"),
        QStringLiteral("procent1"),      QStringLiteral("procent2"),       QStringLiteral("procent3"),
        QStringLiteral("durata1"),       QStringLiteral("durata2"),        QStringLiteral("durata3"),
        QStringLiteral("durata_totala"), QStringLiteral("conditii_admitere"), QStringLiteral("informatii_suplimentare"),
    };
    return fields;
}

SupplementTables supplementTables(model::Tdm& dm, const QString& code)
{
    if (code == QLatin1String("c3")) return {&dm.t_cal3_supliment_import, &dm.t_cal3_supliment};
    if (code == QLatin1String("c4")) return {&dm.t_cal4_supliment_import, &dm.t_cal4_supliment};
    if (code == QLatin1String("c5")) return {&dm.t_cal5_supliment_import, &dm.t_cal5_supliment};
    return {};
}

QStringList supplementYears(const students::YearAccess& years)
{
    QStringList r;
    if (!years.years) return r;
    for (const QString& y : years.years())
        if (students::isSchoolYearName(y) && !r.contains(y)) r << y;
    std::sort(r.begin(), r.end());
    return r;
}

// The connection must be closed before it is made read-only and bound to another year. Errors pass
// to the caller, with the connection perhaps open and only some of the tables read; openYear
// closes it then.
void openSupplementYear(model::Tdm& dm, const students::YearAccess& years, const QString& year, const QString& code)
{
    data::Database& db = dm.database_suplimente;
    db.close();  // its cursors with it
    db.setReadOnly(true);
    if (years.bind) years.bind(db, year);
    db.open();
    dm.t_clase_supliment.open();
    dm.t_elevi_supliment.open();
    if (data::Table* source = supplementTables(dm, code).source) source->open();
}

bool copySupplementTexts(model::Tdm& dm, const QString& code, QWidget* parent)
{
    const SupplementTables t = supplementTables(dm, code);
    if (!t.source || !t.target) return false;
    if (!dm.t_elevi.active() || dm.t_elevi.isEmpty() || !dm.t_elevi_supliment.active() ||
        dm.t_elevi_supliment.isEmpty()) {
        MsgBox::message(QStringLiteral("Nu aţi selectat niciun elev."));
        return false;
    }
    if (!t.source->active()) t.source->open();
    if (t.source->isEmpty()) {
        MsgBox::message(QStringLiteral("Elevul ales nu are supliment completat; nu s-a copiat nimic."));
        return false;
    }
    if (!t.target->active()) t.target->open();
    // Decides later between editing the row and appending one. Texts count as present only if
    // something is left after trimming, so a row holding just blanks is replaced without a
    // question.
    const bool hasRow = !t.target->isEmpty();
    bool filled = false;
    if (hasRow)
        for (const QString& f : supplementTexts())
            if (!t.target->fieldByName(f).asString().trimmed().isEmpty()) filled = true;
    if (filled &&
        !MsgBox::ask(parent, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, QString(),
                     QStringLiteral("Suplimentul elevului %1 are deja texte completate, care vor fi înlocuite cu cele "
                                    "ale elevului %2.\n\nContinuaţi?")
                         .arg(dm.t_elevi.fieldByName(QStringLiteral("nume elev")).asString(),
                              dm.t_elevi_supliment.fieldByName(QStringLiteral("nume elev")).asString())))
        return false;
    const bool editing = t.target->editing();  // the form's own edit: it posts or cancels
    // Puts the target into an edit only when the form has none under way; a new row gets the
    // current student's code before the texts, which ties it to him.
    auto write = [&] {
        if (!editing) {
            if (hasRow) {
                t.target->edit();
            } else {
                t.target->append();
                t.target->fieldByName(QStringLiteral("cod_elev"))
                    .setAsInteger(dm.t_elevi.fieldByName(QStringLiteral("cod")).asInteger());
            }
        }
        // Empty source texts are written too: with ten texts in the target and only "titlu" in the
        // source, the target ends with that one text.
        for (const QString& f : supplementTexts())
            t.target->fieldByName(f).setAsString(t.source->fieldByName(f).asString());
        if (!editing) t.target->post();
    };
    // Under the form's own edit the texts only land in the edited row, so there is nothing to
    // store yet and no transaction to open.
    if (editing) {
        write();
        return true;
    }
    try {
        dm.datele2000.transaction(write);
    } catch (...) {
        // A failed write can leave the row in its edit or insert state; cancelling ends that state
        // before the error goes on to the caller.
        if (t.target->editing()) t.target->cancel();
        throw;
    }
    return true;
}

// Only builds the controls; the years and tables wait for the first activation, when the form's
// position is also read.
Timportsuplimente::Timportsuplimente(model::Tdm& dm, students::YearAccess years, QWidget* parent)
    : ui::Form(parent), dm_(dm), years_(std::move(years))
{
    setObjectName(QStringLiteral("importsuplimente"));
    setCaption(QStringLiteral("Import suplimente"));
    setFixedSize(593, 302);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 8, 136, 249);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(144, 8, 169, 249);
    DBGrid1->setDataSource(&dm.ds_clase_supliment);
    DBGrid1->setColumns({{QStringLiteral("clasa"), QStringLiteral("Clasa"), -1, true, {}, {}, Qt::AlignCenter},
                         {QStringLiteral("nivel"), QStringLiteral("Nivel"), 108, true, {}, {}, Qt::AlignCenter}});
    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setGeometry(312, 8, 273, 249);
    DBGrid2->setDataSource(&dm.ds_elevi_supliment);
    DBGrid2->setColumns({{QStringLiteral("nume elev"), QStringLiteral("Nume elev"), -1, true, {}, {}, Qt::AlignCenter}});
    for (ui::DBGrid* g : {DBGrid1, DBGrid2}) {
        g->setReadOnly(true);
        g->setTitlesVisible(true);
    }
    const ui::OkCancel okCancel = ui::okCancelButtons(this);
    OKBtn = okCancel.ok;
    OKBtn->setGeometry(287, 268, 75, 25);
    CancelBtn = okCancel.cancel;
    CancelBtn->setGeometry(367, 268, 75, 25);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    setCloseAction(ui::CloseAction::Free);
}

void Timportsuplimente::formActivate() { FormActivate(); }

void Timportsuplimente::FormActivate()
{
    // A window can be activated again, for instance after a message box closes; a second run would
    // reset the year the user has chosen and could take a moved position for the form's own.
    if (activated_) return;
    activated_ = true;
    // Kept as codes, not positions. An empty or closed list leaves the variant invalid, and
    // formClose then does not try to return to anything.
    if (dm_.t_clase.active() && !dm_.t_clase.isEmpty()) class_ = dm_.t_clase.fieldByName(QStringLiteral("cod")).value();
    if (dm_.t_elevi.active() && !dm_.t_elevi.isEmpty()) student_ = dm_.t_elevi.fieldByName(QStringLiteral("cod")).value();
    ListBox1->clear();
    ListBox1->addItems(supplementYears(years_));
    const QString current = years_.openYear ? years_.openYear() : QString();
    const QList<QListWidgetItem*> found = ListBox1->findItems(current, Qt::MatchExactly);
    // Selecting from code emits no itemClicked, so this only marks the year and the opening is
    // done separately below.
    if (!found.isEmpty()) ListBox1->setCurrentItem(found.first());
    // The current year first: a student of this year may be the source too.
    openYear(current);
}

bool Timportsuplimente::openYear(const QString& year)
{
    try {
        openSupplementYear(dm_, years_, year, cod_document);
        return true;
    } catch (const std::exception&) {
        // Nothing of the year is listed: the lists stay empty rather than
        // show what an earlier year left in them. The engine's own text says
        // nothing to the user; the year does.
        dm_.database_suplimente.close();
        MsgBox::warning(this, QString(),
                        QStringLiteral("Datele anului şcolar %1 nu pot fi citite: baza de date a anului este "
                                       "deteriorată sau incompletă.\nAlegeţi alt an şcolar.")
                            .arg(year));
        return false;
    }
}

void Timportsuplimente::ListBox1Click()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (ListBox1->count() == 0 || !item || !item->isSelected()) {
        MsgBox::message(QStringLiteral("Nu aţi selectat niciun an şcolar"));
        return;
    }
    openYear(item->text());
}

void Timportsuplimente::OKBtnClick()
{
    if (doar_citire) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    try {
        // A refusal or a declined question leaves the dialog open, so another student or year can
        // be chosen; only a finished copy reaches the Ok result.
        if (!copySupplementTexts(dm_, cod_document, this)) return;
    } catch (const std::exception& e) {
        MsgBox::warning(this, QString(),
                        QStringLiteral("Textele nu s-au copiat; nu s-a modificat nimic.\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    setModalResult(ui::ModalResult::Ok);
}

void Timportsuplimente::formClose(ui::CloseAction& action)
{
    // The form's class and student as they were.
    if (class_.isValid()) forms::returnToCode(dm_.t_clase, class_);
    if (student_.isValid()) forms::returnToCode(dm_.t_elevi, student_);
    action = ui::CloseAction::Free;
}

// Returned by reference so that the access can be assigned through the call; until then it holds
// an empty function, which showSupplementCopy tests before calling.
std::function<students::YearAccess()>& supplementYearAccess()
{
    static std::function<students::YearAccess()> access;
    return access;
}

void showSupplementCopy(model::Tdm& dm, QWidget* parent)
{
    if (doar_citire) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    const students::YearAccess years = supplementYearAccess() ? supplementYearAccess()() : students::YearAccess{};
    // Not deleted here: the close action Free leaves that to the dialog's own closing.
    auto* w = new Timportsuplimente(dm, years, parent);
    w->centreOnScreen();
    w->showModal();
}

}  // namespace vel::qualification
