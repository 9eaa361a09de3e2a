/*
 * Lists the users in a read-only grid and takes new ones through a group of plain edits beside it,
 * which are not bound to the table. Insert on the navigator only opens that group; OK checks the
 * input, then appends, fills and posts the row in one call, while Cancel drops the entry. Group
 * and navigator are enabled in turn, and closeEntry sets both back after either ending. Rows are
 * written through the shared t_user table of the data module, which has to exist before the form
 * is built; closing the form closes that table too.
 */
#include "F_users.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"
#include "shell/parole.h"

namespace vel::shell {

using ui::MsgBox;

namespace {
// The width of "user": a longer name would be cut on the way in and could
// then never be typed at the login.
constexpr int kLungimeNume = 20;
}

Tusers::Tusers(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("users"));
    setCaption(QStringLiteral("Utilizatori, parole"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    model::Tdm& d = *model::dm;

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&d.ds_user);
    DBGrid1->setColumns({{QStringLiteral("user"), QStringLiteral("Utilizator"), 160, true},
                         {QStringLiteral("readonly"), QStringLiteral("Mod."), 50, true}});
    // Read-only, because a row typed here would pass by the checks of Button1Click and the
    // conversion of the password to its stored form.
    DBGrid1->setReadOnly(true);
    DBGrid1->setMinimumSize(260, 180);

    DBNavigator1 = new ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(&d.ds_user);
    DBNavigator1->setVisibleButtons({ui::NavButton::Insert, ui::NavButton::Delete});
    DBNavigator1->setHints({QStringLiteral("Introducere utilizator"), QStringLiteral("Stergere utilizator")});
    DBNavigator1->setConfirmDelete(false);  // the data module asks
    DBNavigator1->beforeAction = [this](ui::NavButton b) { DBNavigator1BeforeAction(b); };

    GroupBox1 = new QGroupBox(QStringLiteral("Date utilizator"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kLungimeNume);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setEchoMode(QLineEdit::Password);
    CheckBox1 = new QCheckBox(QStringLiteral("Poate modifica datele"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("OK"), GroupBox1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(ui::cancelCaption(), GroupBox1);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Utilizator"), Edit1);
    form->addRow(QStringLiteral("Parola"), Edit2);
    form->addRow(QStringLiteral("Confirmare"), Edit3);
    form->addRow(QString(), CheckBox1);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addStretch(1);
    groupButtons->addWidget(Button1);
    groupButtons->addWidget(Button2);
    auto* g = new QVBoxLayout(GroupBox1);
    g->addLayout(form);
    g->addLayout(groupButtons);
    // Stays disabled until DBNavigator1BeforeAction opens it, so OK and Cancel, which lie inside
    // it, cannot be clicked outside an entry.
    GroupBox1->setEnabled(false);

    Button3 = new QPushButton(QStringLiteral("Iesire"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    QFont bold = Button3->font();
    bold.setBold(true);
    Button3->setFont(bold);

    auto* left = new QVBoxLayout;
    left->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    left->addWidget(DBGrid1, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox1);
    right->addStretch(1);
    right->addWidget(Button3, 0, Qt::AlignRight);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(12, 12, 12, 12);
    h->addLayout(left, 1);
    h->addSpacing(8);
    h->addLayout(right);
    h->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();

    // Button1Click rethrows data errors, and an exception must not leave a Qt slot, so the
    // handlers run inside ui::guarded.
    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
}

// Runs at each show through formShow, and the two tests let it run again on tables already open.
// diverse comes first because the user table is read through it.
void Tusers::FormActivate()
{
    ui::look::applyToAllWindows();
    model::Tdm& d = *model::dm;
    if (!d.diverse.isOpen()) d.diverse.open();
    if (!d.t_user.active()) d.t_user.open();
}

// A row still being edited is cancelled before the table closes, so that no half-made user is
// kept. The test of model::dm covers a form that closes after the data module is gone.
void Tusers::formClose(ui::CloseAction& action)
{
    action = ui::CloseAction::Free;
    if (model::dm) {
        data::Table& u = model::dm->t_user;
        if (u.active() && u.editing()) u.cancel();
        u.close();
    }
}

void Tusers::DBNavigator1BeforeAction(ui::NavButton b)
{
    if (b != ui::NavButton::Insert) return;
    // The new user is typed into the group and appended by OK; the navigator
    // starts no row of its own.
    GroupBox1->setEnabled(true);
    Edit1->setFocus();
    // Locked while an entry is open, so that no delete or second insert runs beside it; closeEntry
    // unlocks it.
    DBNavigator1->setEnabled(false);
    // Stops the navigator's own insert, so it has to come after the steps above.
    data::abortSilently();
}

// Reads the table row by row and compares the names exactly, capitals included: with "Ana" stored,
// "ana" still counts as a new name.
bool Tusers::userExists(const QString& nume)
{
    // A cursor of its own, so that the grid stays on its row.
    data::Table t(QStringLiteral("t_user_cauta"), &model::dm->diverse);
    t.setTableName(model::dm->t_user.tableName());
    t.open();
    for (t.first(); !t.eof(); t.next())
        if (t.fieldByName(QStringLiteral("user")).asString() == nume) return true;
    return false;
}

// The common ending of a refused entry: the name stays for correction, both passwords are emptied
// and the check box goes back to ticked. The group stays open, so the user can try again or
// cancel.
void Tusers::refuz(const QString& text, QLineEdit* focus)
{
    MsgBox::message(text);
    Edit2->clear();
    Edit3->clear();
    CheckBox1->setChecked(true);
    focus->setFocus();
}

// The checks run from the name to the confirmation and the first failure ends the call, so the
// table is not touched before append().
void Tusers::Button1Click()
{
    const QString nume = Edit1->text();
    if (nume.isEmpty()) return refuz(QStringLiteral("Nu ati introdus nici un utilizator"), Edit1);
    if (userExists(nume))
        return refuz(QStringLiteral("Utilizatorul ") + nume + QStringLiteral(" exista deja. Introduceti un alt nume"),
                     Edit1);
    if (Edit2->text().isEmpty()) return refuz(QStringLiteral("Parola trebuie sa contina cel putin un caracter"), Edit2);
    if (Edit2->text() != Edit3->text()) return refuz(QStringLiteral("Parola nu este confirmata corect"), Edit2);

    data::Table& u = model::dm->t_user;
    u.append();
    try {
        u.fieldByName(QStringLiteral("user")).setAsString(nume);
        // On false the field cannot hold the password's stored form. The appended row is dropped
        // before the message, so that the table is not left in the middle of an insert while the
        // user types again.
        if (!writeStoredForm(u.fieldByName(QStringLiteral("pwd")), Edit2->text())) {
            u.cancel();
            return refuz(fieldTooShortText(QStringLiteral("pwd")), Edit2);
        }
        // The field holds the right to modify, whatever its name says: a ticked box stores "DA",
        // an empty one "NU".
        u.fieldByName(QStringLiteral("readonly"))
            .setAsString(CheckBox1->isChecked() ? QStringLiteral("DA") : QStringLiteral("NU"));
        u.post();
    } catch (...) {
        // A failed post can leave the row in edit state; it is cancelled so that the next OK can
        // append afresh. closeEntry is not reached, so the typed input stays.
        if (u.editing()) u.cancel();
        throw;
    }
    closeEntry();
}

void Tusers::Button2Click()
{
    data::Table& u = model::dm->t_user;
    // OK appends and posts within one call, so there is normally no open row here; the test also
    // covers a closed table.
    if (u.active() && u.editing()) u.cancel();
    closeEntry();
}

// Returns the form to its idle state after a successful post or a cancel. The edits have to be
// emptied here, because the next Insert enables the group without clearing it.
void Tusers::closeEntry()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    CheckBox1->setChecked(true);
    GroupBox1->setEnabled(false);
    DBNavigator1->setEnabled(true);
}

void Tusers::Button3Click() { close(); }

}  // namespace vel::shell
