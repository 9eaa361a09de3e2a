/*
 * Lets the user tick up to three criteria, searches the school years through searchAllYears and
 * shows the matches in five parallel lists, one per column. matches_ holds the same rows in the
 * same order, so the row number in the name list is also the index of the match. Button3Click
 * fills both together, numeClick keeps the other lists on the chosen row, and Button2Click hands
 * the match to jumpTo and closes the window only when the jump succeeds.
 */
#include "students/F_caut_elev.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/ui/application.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::students {

using ui::MsgBox;

namespace {

// An edit that turns typed letters into capitals.
QLineEdit* upperEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // textEdited is sent for the user's typing and not for setText, so the rewrite below does not
    // call this handler again. The cursor position is kept because setText moves it to the end:
    // typing b between A and C gives ABC with the cursor still behind the B.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString up = t.toUpper();
        if (up == t) return;
        const int pos = e->cursorPosition();
        e->setText(up);
        e->setCursorPosition(pos);
    });
    e->setEnabled(false);
    return e;
}

}  // namespace

Tcaut_elev::Tcaut_elev(model::Tdm& dm, YearAccess years, QWidget* parent)
    : ui::Form(parent), dm_(dm), years_(std::move(years))
{
    setObjectName(QStringLiteral("caut_elev"));
    setCaption(QStringLiteral("Căutare elev/cursant"));
    setCloseAction(ui::CloseAction::Free);

    auto* criteria = new QGroupBox(QStringLiteral("Criterii de căutare"), this);
    auto* g = new QGridLayout(criteria);
    CheckBox1 = new QCheckBox(QStringLiteral("Clasa/Grupa"), criteria);
    CheckBox2 = new QCheckBox(QStringLiteral("C N P"), criteria);
    CheckBox3 = new QCheckBox(QStringLiteral("Nume"), criteria);
    Edit1 = upperEdit(criteria, "Edit1");
    Edit2 = upperEdit(criteria, "Edit2");
    Edit3 = upperEdit(criteria, "Edit3");
    int row = 0;
    for (auto [box, edit, name] : {std::tuple{CheckBox1, Edit1, "CheckBox1"}, std::tuple{CheckBox2, Edit2, "CheckBox2"},
                                   std::tuple{CheckBox3, Edit3, "CheckBox3"}}) {
        box->setObjectName(QString::fromLatin1(name));
        g->addWidget(box, row, 0);
        g->addWidget(edit, row++, 1);
        edit->setBackgroundRole(QPalette::Button);
        edit->setAutoFillBackground(true);
    }
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });

    Button3 = new QPushButton(QStringLiteral("CAUTĂ ELEV/CURSANT"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });

    auto* lists = new QHBoxLayout;
    // The list is taken as a reference to the member pointer, so one call both creates the widget
    // and sets the member.
    auto list = [&](QListWidget*& l, const char* name, const QString& title, int stretch) {
        auto* col = new QVBoxLayout;
        col->addWidget(new QLabel(title, this));
        l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        col->addWidget(l, 1);
        lists->addLayout(col, stretch);
    };
    list(an, "an", QStringLiteral("An şcolar"), 2);
    list(nivel, "nivel", QStringLiteral("Nivel"), 2);
    list(clasa, "clasa", QStringLiteral("Clasa"), 2);
    list(cnp, "cnp", QStringLiteral("CNP"), 3);
    list(nume, "nume", QStringLiteral("NUME"), 6);
    // Only the names take the mouse and the keys; the others follow them.
    for (QListWidget* l : {an, nivel, clasa, cnp}) l->setEnabled(false);
    // Keyboard moves change the current row too, so this signal covers more than a click would.
    connect(nume, &QListWidget::currentRowChanged, this, [this] { numeClick(); });
    connect(nume, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded([this] { Button2Click(); }); });

    Button2 = new QPushButton(QStringLiteral("Mergi la elevul/cursantul selectat"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    Button1 = new QPushButton(QStringLiteral("Ieşire"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button2);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(criteria, 1);
    top->addWidget(Button3);
    v->addLayout(top);
    v->addLayout(lists, 1);
    v->addLayout(bottom);
    resize(860, 520);
    Button3->setFocus();
}

Tcaut_elev::~Tcaut_elev() = default;

void Tcaut_elev::FormActivate()
{
    if (isReleased()) return;
    ui::look::applyToAllWindows();
}

// Unticking leaves the typed text in the edit; Button3Click ignores it, because it reads the edit
// of a ticked box only.
void Tcaut_elev::tick(QCheckBox* box, QLineEdit* edit)
{
    const bool on = box->isChecked();
    edit->setEnabled(on);
    edit->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    if (on) edit->setFocus();
}

void Tcaut_elev::CheckBox1Click() { tick(CheckBox1, Edit1); }
void Tcaut_elev::CheckBox2Click() { tick(CheckBox2, Edit2); }
void Tcaut_elev::CheckBox3Click() { tick(CheckBox3, Edit3); }

void Tcaut_elev::Button3Click()
{
    // Cleared before the criteria are checked, so a search that is refused leaves the lists and
    // matches_ empty alike.
    for (QListWidget* l : {an, nivel, clasa, cnp, nume}) l->clear();
    matches_.clear();
    // The destructor runs on every way out of the handler, an early return or an exception
    // included, and sets the process's current directory back to folder_date.
    struct Home {
        ~Home()
        {
            if (!folder_date.isEmpty()) QDir::setCurrent(folder_date);
        }
    } home;
    SearchCriteria c;
    if (CheckBox1->isChecked()) c.clasa = Edit1->text();
    if (CheckBox2->isChecked()) c.cnp = Edit2->text();
    if (CheckBox3->isChecked()) c.nume = Edit3->text();
    if (c.isEmpty()) {
        MsgBox::warning(this, {}, QStringLiteral("Nu aţi selectat nicio cheie de căutare!"));
        return;
    }
    SearchResult r;
    {
        // The inner block ends the wait cursor before a message box can appear, and Restore takes
        // it off even when the search throws.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        r = searchAllYears(dm_, years_, c, cod_document);
    }
    matches_ = r.matches;
    // One item goes into each list for each match; the shared row number is the only tie between
    // them.
    for (const SearchMatch& m : matches_) {
        an->addItem(m.year);
        nivel->addItem(m.nivel);
        clasa->addItem(m.clasa);
        cnp->addItem(m.cnp);
        nume->addItem(m.nume);
    }
    // An unreadable year does not discard what the others gave: the lists are already filled when
    // the warning names it.
    if (!r.unreadable.isEmpty())
        MsgBox::warning(this, {},
                        QStringLiteral("Nu s-au putut citi datele anilor şcolari: ") +
                            r.unreadable.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void Tcaut_elev::numeClick()
{
    const int r = nume->currentRow();
    // The other lists are closed to the mouse and the keys, but setCurrentRow still moves them; a
    // row of -1 leaves them without a current row.
    for (QListWidget* l : {an, nivel, clasa, cnp}) l->setCurrentRow(r);
}

void Tcaut_elev::Button2Click()
{
    const int r = nume->currentRow();
    // currentRow is -1 when nothing is chosen, and the upper bound keeps the index within
    // matches_.
    if (matches_.isEmpty() || r < 0 || r >= matches_.size()) {
        MsgBox::information(this, {}, QStringLiteral("Nu aţi selectat niciun elev."));
        return;
    }
    // After a failed jump the window stays open, so another match can be tried.
    if (!jumpTo(dm_, years_, matches_[r])) {
        MsgBox::information(this, {},
                            QStringLiteral("Elevul/cursantul ales nu se află în lista afişată a anului şcolar ") +
                                matches_[r].year + QStringLiteral(".\nPoziţia din listă a rămas cea dinainte."));
        return;
    }
    close();
}

void Tcaut_elev::Button1Click() { close(); }

}  // namespace vel::students
