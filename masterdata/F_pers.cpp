/*
 * Edits the general data of the staff, listed by category. The window has two looks, browsing and
 * editing: browseLook locks the fields and frees the lists, editLook does the reverse. Insert and
 * Edit on the first navigator switch to editing, and the state signal of the data source switches
 * back once the row is closed. Leaving a name field or the CNP runs its rule, which cleans the
 * value and fills the fields derived from it. A snapshot of each new row, newRow_, tells a person
 * with typed data from one merely started, and the rules and FormClose both depend on it.
 */
#include "F_pers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/rules.h"
#include "formbase/form_helpers.h"
#include "formbase/status_follow.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "staff_rules.h"

namespace vel::masterdata {

using ui::MsgBox;
using ui::NavButton;

namespace {
// A write that changes nothing leaves the row unmodified: a new person with
// nothing typed is still dropped when the window closes.
void setIfChanged(data::DataSet& t, const char* field, const QString& value)
{
    data::Field& f = t.fieldByName(QString::fromLatin1(field));
    if (f.asString() != value) f.setAsString(value);
}

// Copies the current row's values in field order, so that two moments of the same row can be
// compared with ==.
QVariantList rowValues(data::DataSet& t)
{
    QVariantList v;
    for (int i = 0; i < t.fieldCount(); ++i) v << t.field(i).value();
    return v;
}
}  // namespace

Tpers::Tpers(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent)
    : ui::Form(parent), dm_(dm), onClosed_(std::move(onClosed)), exits_(new ExitHooks(this))
{
    setObjectName(QStringLiteral("pers"));
    setCaption(QStringLiteral("Date generale personal"));
    setCloseAction(ui::CloseAction::Free);
    // Makes the open window reachable through the global reference.
    pers = this;
    data::DataSource* ds = &dm_.ds_pers;

    DBGrid2 = new ui::DBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumns({{QStringLiteral("statut"), QStringLiteral("Tip personal"), 160}});
    DBGrid2->setDataSource(&dm_.ds_statut);
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{.field = QStringLiteral("cnp"), .title = QStringLiteral("CNP"), .width = 110, .sample = model::kCnpSample},
                         {QStringLiteral("nume"), QStringLiteral("Nume personal"), 260}});
    DBGrid1->setDataSource(ds);

    DBNavigator1 = new ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(ds);
    // Post and Cancel are left to DBNavigator2: editLook disables this navigator as a whole, and
    // the row must still be possible to accept or cancel then.
    DBNavigator1->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last,
                                     NavButton::Insert, NavButton::Delete, NavButton::Edit});
    DBNavigator1->setHints({QStringLiteral("Primul angajat"), QStringLiteral("Angajatul precedent"),
                            QStringLiteral("Angajatul urmator"), QStringLiteral("Ultimul angajat"),
                            QStringLiteral("Adauga un angajat"), QStringLiteral("Sterge angajatul selectat"),
                            QStringLiteral("Modifica datele")});
    DBNavigator1->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };
    // Runs after the action, when the table is already in insert or edit, so the row can be read
    // here as it was started. For Edit the snapshot is emptied, as only a new row is compared with
    // it.
    DBNavigator1->onClick = [this](NavButton b) {
        if (b == NavButton::Insert || b == NavButton::Edit) {
            // The new row as the data module started it (its category).
            newRow_ = b == NavButton::Insert ? rowValues(dm_.t_pers) : QVariantList();
            // Must come before the focus call: browseLook left DBEdit1 disabled, and a disabled
            // widget cannot take the focus.
            editLook();
            DBEdit1->setFocus();
        }
    };
    DBNavigator2 = new ui::DBNavigator(this);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataSource(ds);
    DBNavigator2->setVisibleButtons({NavButton::Post, NavButton::Cancel});
    DBNavigator2->setHints({QStringLiteral("Accepta modificarile"), QStringLiteral("Anuleaza modificarile")});
    // Neither look touches this navigator.
    DBNavigator2->beforeAction = [this](NavButton b) { DBNavigator2BeforeAction(b); };

    DBEdit1 = ui::dbEdit(this, "DBEdit1", ds, "name", true);
    DBEdit10 = ui::dbEdit(this, "DBEdit10", ds, "it", true);
    DBEdit11 = ui::dbEdit(this, "DBEdit11", ds, "pren", true);
    // The three parts of the name share one rule, nameExit, which also rebuilds the full name.
    // FormClose runs the hook of the focused field itself.
    exits_->add(DBEdit1, [this] { DBEdit1Exit(); });
    exits_->add(DBEdit10, [this] { DBEdit10Exit(); });
    exits_->add(DBEdit11, [this] { DBEdit11Exit(); });

    // The controls of a page are children of the page widget, so the two looks can lock or free
    // all of them with one setEnabled on the page.
    PageControl1 = new ui::PageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // "Date generale"
    auto* general = new QWidget(PageControl1);
    DBEdit2 = ui::dbEdit(general, "DBEdit2", ds, "cnp", true);
    exits_->add(DBEdit2, [this] { DBEdit2Exit(); });
    DBRadioGroup2 = new ui::DBRadioGroup(general);
    DBRadioGroup2->setObjectName(QStringLiteral("DBRadioGroup2"));
    DBRadioGroup2->setTitle(QStringLiteral("Sex"));
    DBRadioGroup2->setItems({QStringLiteral("M"), QStringLiteral("F")});
    DBRadioGroup2->setColumns(2);
    DBRadioGroup2->setDataSource(ds);
    DBRadioGroup2->setDataField(QStringLiteral("sex"));
    auto* parents = new QGroupBox(QStringLiteral("Numele si prenumele parintilor"), general);
    DBEdit3 = ui::dbEdit(parents, "DBEdit3", ds, "mama", true);
    DBEdit4 = ui::dbEdit(parents, "DBEdit4", ds, "tata", true);
    {
        auto* f = new QFormLayout(parents);
        f->addRow(QStringLiteral("Mama"), DBEdit3);
        f->addRow(QStringLiteral("Tata"), DBEdit4);
    }
    auto* birth = new QGroupBox(QStringLiteral("Data si locul nasterii"), general);
    DBEdit5 = ui::dbEdit(birth, "DBEdit5", ds, "loc nastere", true);
    DBEdit6 = ui::dbEdit(birth, "DBEdit6", ds, "jud nastere", true);
    DBEdit7 = ui::dbEdit(birth, "DBEdit7", ds, "data nastere", true);
    {
        auto* f = new QFormLayout(birth);
        f->addRow(QStringLiteral("Localitate"), DBEdit5);
        f->addRow(QStringLiteral("Judet"), DBEdit6);
        f->addRow(QStringLiteral("Data (zz.ll.aaaa)"), DBEdit7);
    }
    {
        auto* g = new QGridLayout(general);
        g->addWidget(new QLabel(QStringLiteral("CNP"), general), 0, 0);
        g->addWidget(DBEdit2, 0, 1);
        g->addWidget(DBRadioGroup2, 0, 2);
        g->addWidget(parents, 1, 0, 1, 3);
        g->addWidget(birth, 2, 0, 1, 3);
        g->setRowStretch(3, 1);
    }
    PageControl1->addPage(general, QStringLiteral("Date generale"));
    // "Diverse personal"
    auto* various = new QWidget(PageControl1);
    DBEdit25 = ui::dbEdit(various, "DBEdit25", ds, "domiciliu1", true);
    DBEdit12 = ui::dbEdit(various, "DBEdit12", ds, "nationalitate", true);
    DBEdit8 = ui::dbEdit(various, "DBEdit8", ds, "tel", false);
    DBEdit9 = ui::dbEdit(various, "DBEdit9", ds, "mobil", false);
    DBEdit13 = ui::dbEdit(various, "DBEdit13", ds, "email", false);
    DBEdit14 = ui::dbEdit(various, "DBEdit14", ds, "matca", false);
    {
        auto* f = new QFormLayout(various);
        f->addRow(QStringLiteral("Domiciliu"), DBEdit25);
        f->addRow(QStringLiteral("Nationalitate"), DBEdit12);
        f->addRow(QStringLiteral("Telefon"), DBEdit8);
        f->addRow(QStringLiteral("Mobil"), DBEdit9);
        f->addRow(QStringLiteral("E-mail"), DBEdit13);
        f->addRow(QStringLiteral("Marca"), DBEdit14);
    }
    PageControl1->addPage(various, QStringLiteral("Diverse personal"));
    // "Date speciale"
    auto* special = new QWidget(PageControl1);
    DBMemo1 = new ui::DBMemo(special);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField(QStringLiteral("diverse"));
    (new QVBoxLayout(special))->addWidget(DBMemo1);
    PageControl1->addPage(special, QStringLiteral("Date speciale"));

    DBImage1 = new ui::DBImage(this);
    DBImage1->setObjectName(QStringLiteral("DBImage1"));
    DBImage1->setStretch(true);
    // The frame has a fixed size and the picture is stretched into it, so a large photo does not
    // push the layout apart.
    DBImage1->setFixedSize(120, 150);
    DBImage1->setDataSource(ds);
    DBImage1->setDataField(QStringLiteral("poza"));
    Button3 = new QPushButton(QStringLiteral("+"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setToolTip(QStringLiteral("Introducere foto"));
    Button1 = new QPushButton(QStringLiteral("-"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Stergere foto"));
    Button2 = new QPushButton(QStringLiteral("Iesire"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // The photo buttons are disabled while browsing, so a picture is changed only when a row is
    // being added or edited.
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid2);
    DBGrid2->setMaximumHeight(110);
    left->addWidget(DBNavigator1);
    left->addWidget(DBGrid1, 1);
    left->addWidget(Button2, 0, Qt::AlignLeft);
    auto* names = new QHBoxLayout;
    names->addWidget(DBEdit1, 5);
    names->addWidget(DBEdit10, 1);
    names->addWidget(DBEdit11, 5);
    auto* photoButtons = new QHBoxLayout;
    photoButtons->addWidget(Button3);
    photoButtons->addWidget(Button1);
    auto* photo = new QVBoxLayout;
    photo->addWidget(DBImage1);
    photo->addLayout(photoButtons);
    photo->addStretch(1);
    auto* top = new QVBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Numele, initiala tatalui si prenumele"), this));
    top->addLayout(names);
    top->addWidget(DBNavigator2, 0, Qt::AlignLeft);
    top->addWidget(PageControl1, 1);
    auto* right = new QHBoxLayout;
    right->addLayout(top, 1);
    right->addLayout(photo);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 3);

    // The count of the category shown, and the browse look once the row is
    // no longer being added or edited, however that came about (a post, a
    // cancel, or a move to another category that stored the row).
    forms::followStatus(this, dm_.ds_pers, 1, 0, [this]() -> std::optional<QString> {
        // A closed table has no count to read.
        if (!dm_.t_pers.active()) return std::nullopt;
        return QStringLiteral("Total angajati: ") + QString::number(dm_.t_pers.recordCount());
    });
    // Only the way back to browsing is handled here. The switch to editing is made in onClick of
    // DBNavigator1, which also takes the snapshot and sets the focus.
    connect(&dm_.ds_pers, &data::DataSource::stateChanged, this, [this] {
        if (!dm_.t_pers.editing()) browseLook();
    });
    // The signal reports changes only, so the first look has to be set by hand. It comes last
    // because browseLook uses controls created above.
    browseLook();
}

// True only for a row being inserted whose values still equal the snapshot. A row started with
// nothing but its category matches newRow_; once a name is typed, the lists differ and the row
// counts as real. A row in edit is never untouched.
bool Tpers::newRowUntouched()
{
    data::Table& t = dm_.t_pers;
    return t.state() == data::State::Insert && rowValues(t) == newRow_;
}

// Uses the same text as the status function in the constructor; the two must be changed together.
void Tpers::showTotal()
{
    if (dm_.t_pers.active()) setStatus(QStringLiteral("Total angajati: ") + QString::number(dm_.t_pers.recordCount()));
}

// Locks the pages, the name fields and the photo buttons, and frees both lists and the navigator.
// It may be called repeatedly, since it sets fixed states and toggles nothing.
void Tpers::browseLook()
{
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->widget(i)->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit10), static_cast<QWidget*>(DBEdit11),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button1)})
        w->setEnabled(false);
    DBGrid1->setEnabled(true);
    DBGrid2->setEnabled(true);
    DBNavigator1->setEnabled(true);
}

// The exact reverse of browseLook: a control added to one of them must be added to the other, or
// it stays in the wrong state.
void Tpers::editLook()
{
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->widget(i)->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit10), static_cast<QWidget*>(DBEdit11),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button1)})
        w->setEnabled(true);
    // The list is locked so that a click on another person cannot leave the row halfway through
    // its editing.
    DBGrid1->setEnabled(false);
    // The row belongs to the category chosen before it was started.
    DBGrid2->setEnabled(false);
    DBNavigator1->setEnabled(false);
}

void Tpers::FormActivate()
{
    ui::look::applyToAllWindows();
    // The categories are opened before the persons, because the persons shown are those of the
    // current category. FormClose closes them in the opposite order.
    dm_.t_statut.open();
    dm_.t_pers.open();
    showTotal();
}

void Tpers::DBNavigator1BeforeAction(NavButton b)
{
    // Insert and edit change the look once the row is being added or edited
    // (onClick): a refused edit leaves the window browsing.
    if (b == NavButton::First || b == NavButton::Prior || b == NavButton::Next || b == NavButton::Last) browseLook();
}

void Tpers::DBNavigator2BeforeAction(NavButton)
{
    // Accept straight from a field runs that field's rule: the navigator
    // leaves the focused control before it acts.
}

// Cleans the name part just left, then builds the full name "nume" again from all three parts.
// Both writes go through setIfChanged, so passing through a field without changing it does not
// mark the row as modified.
void Tpers::nameExit(const char* field)
{
    data::Table& t = dm_.t_pers;
    // Outside insert and edit there is nothing to write. In an untouched new row a write would
    // make it differ from its snapshot, and it would no longer be dropped on closing.
    if (!t.editing() || newRowUntouched()) return;
    // Written back before the full name is built, because v reads the fields again and must find
    // the cleaned part.
    setIfChanged(t, field, model::MainHelpers::EliminareSpatii(t.fieldByName(QString::fromLatin1(field)).asString()));
    auto v = [&](const char* n) { return t.fieldByName(QString::fromLatin1(n)).asString(); };
    // The field cuts the name to its width; compare with what it will hold.
    const data::Field& nume = t.fieldByName(QStringLiteral("nume"));
    // With a field width of 50, a full name of 60 characters is compared by its first 50. Uncut,
    // it would differ from the stored text every time and mark the row as modified. A size of 0
    // means no width to cut to.
    QString full = staffFullName(v("name"), v("it"), v("pren"));
    if (nume.size() > 0) full = full.left(nume.size());
    setIfChanged(t, "nume", full);
}

void Tpers::DBEdit1Exit() { nameExit("name"); }
void Tpers::DBEdit10Exit() { nameExit("it"); }
void Tpers::DBEdit11Exit() { nameExit("pren"); }

// Checks the CNP and fills the sex and the birth date from it. The message, the acceptance and the
// birth date are three separate parts of the outcome, and each is tested on its own.
void Tpers::DBEdit2Exit()
{
    data::Table& t = dm_.t_pers;
    // Without the second test, merely tabbing through a blank new row would run the check on a CNP
    // nobody has typed.
    if (!t.editing() || newRowUntouched()) return;
    const StaffCnpOutcome r = checkStaffCnp(t.fieldByName(QStringLiteral("cnp")).asString());
    if (!r.message.isEmpty()) MsgBox::message(r.message);
    if (r.accepted) {
        setIfChanged(t, "sex", r.sex);
    } else {
        // A refused CNP leaves the row without it, so that it can still be posted.
        setIfChanged(t, "cnp", QString());
        setIfChanged(t, "sex", QString());
    }
    // Without a date in the outcome the birth date already in the row stays, also when the CNP was
    // refused and emptied.
    if (r.birthDate) setIfChanged(t, "data nastere", *r.birthDate);
}

void Tpers::Button3Click()
{
    const QString path = ui::FileDialog{}.open(this);
    // An empty path means that no file was chosen; the picture then stays as it is.
    if (!path.isEmpty()) {
        // Whatever Qt's image readers know is taken; the file is stored as it is.
        QImageReader reader(path);
        // Tested before loading, so that an unreadable file leaves the present picture in place.
        if (!reader.canRead()) {
            MsgBox::error(this, {}, QStringLiteral("Fişierul %1 nu este o imagine care poate fi citită.").arg(path));
        } else {
            DBImage1->loadFromFile(path);
        }
    }
    DBImage1->update();
}

void Tpers::Button1Click() { DBImage1->clearPicture(); }

void Tpers::Button2Click() { close(); }

// Settles the open row, then closes both tables and tells the owner. A changed person is saved or
// dropped as the user answers. A new one is not asked about: it is dropped when untouched and
// otherwise goes on to checkBrowseMode.
void Tpers::FormClose(ui::CloseAction& action)
{
    // The field that still has the focus has not run its rule yet. This must come before the state
    // tests, so that a name or CNP typed last is cleaned before the row is stored.
    exits_->runFocused();
    data::Table& t = dm_.t_pers;
    if (t.state() == data::State::Edit) {
        if (MsgBox::yesNo(this, {}, QStringLiteral("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?")))
            t.post();
        else
            t.cancel();
    }
    // A person being added is stored when anything was typed, dropped
    // otherwise (the category the data module wrote into it is no typing).
    if (newRowUntouched()) t.cancel();
    // Finishes a row still being inserted. After a save or cancel above the table is already
    // browsing and nothing is left to do; on a closed table the call is left out.
    if (t.active()) t.checkBrowseMode();
    t.close();
    dm_.t_statut.close();
    action = ui::CloseAction::Free;
    setStatus(QString());
    // Called last, when the tables are closed and the status line is empty.
    if (onClosed_) onClosed_();
}

}  // namespace vel::masterdata
