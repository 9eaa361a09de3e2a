/*
 * Lets the user browse, create and edit class records held in dm_.t_clase. Moves, edits and posts
 * go through DBNavigator1, whose Insert is stopped in DBNavigator1BeforeAction and turned into
 * opening the creation panel; Button1Click then appends the record itself and leaveCreationPanel
 * returns to browsing. An edit also copies the row's level, form and name into the panel, because
 * the data module asks for them through controlText when the row is posted. ActClase fits the
 * attribute controls to the current row, and loading_ keeps the change handlers quiet while code
 * fills the panel. FormActivate opens the tables, and FormClose settles a pending edit and gives
 * the trade cursors back.
 */
#include "F_clase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "class_rules.h"
#include "datamodel/M_dm.h"
#include "datamodel/dm_host.h"
#include "datamodel/globals.h"
#include "datamodel/rules.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/look.h"
#include "platform/ui/msgbox.h"

namespace vel::masterdata {

using ui::MsgBox;
using ui::NavButton;

namespace {

// Offered both for the front wording (forma) and for the back wording (formaverso), so a change
// here shows up in the two lists at once.
const QStringList kExamWordings = {
    QStringLiteral("EXAMEN"),
    QStringLiteral("EXAMEN DE ABSOLVIRE"),
    QStringLiteral("EXAMEN DE COMPETENŢE PROFESIONALE"),
    QStringLiteral("EXAMEN DE DERTIFICARE A COMPETENŢELOR PROFESIONALE"),
    QStringLiteral("EXAMENUL"),
    QStringLiteral("EXAMENUL DE ABSOLVIRE"),
    QStringLiteral("EXAMENUL DE COMPETENŢE PROFESIONALE"),
    QStringLiteral("EXAMENUL DE DERTIFICARE A COMPETENŢELOR PROFESIONALE"),
};

// Builds the text and nothing more; FormActivate shows it and carries on, so a table that fails to
// open does not stop the window from opening.
QString tableMissing(const char* table)
{
    return QStringLiteral("Nu se poate deschide tabela \"%1\".\nLuaţi legătura cu producătorul.").arg(QString::fromLatin1(table));
}

}  // namespace

// Builds the controls, lays them out, connects the handlers, puts the window in its browsing state
// and registers it, in that order. No table is opened here: that waits for FormActivate, so the
// data-aware controls are bound to sources that may still be closed.
Tclase::Tclase(model::Tdm& dm, std::function<void()> onClosed, QWidget* parent)
    : ui::Form(parent), NamedControls(this), dm_(dm), onClosed_(std::move(onClosed))
{
    setObjectName(QStringLiteral("clase"));
    setCaption(QStringLiteral("Date generale clase"));
    setCloseAction(ui::CloseAction::Free);
    clase = this;

    // --- Creation panel.
    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("Nivelul Clasei/Grupei"), this), "GroupBox1");
    ComboBox1 = ui::named(new QComboBox(GroupBox1), "ComboBox1");
    ComboBox1->addItems(classLevels());
    ComboBox2 = ui::named(new QComboBox(GroupBox1), "ComboBox2");
    ComboBox2->setEditable(true);
    // Text typed here is used as it stands but is not added to the list. The entries therefore
    // keep the positions of educationForms(), which the Edit case relies on when it selects by
    // index.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    ComboBox2->addItems(educationForms());
    ComboBox3 = ui::named(new QComboBox(GroupBox1), "ComboBox3");
    ComboBox3->addItems(classNumbers());
    Edit1 = ui::named(new QLineEdit(GroupBox1), "Edit1");
    // The limit covers the suffix alone, so a number together with a long suffix can still be
    // wider than the stored field. Button1Click deals with that by cutting the name before it
    // looks for duplicates.
    Edit1->setMaxLength(5);
    Edit2 = ui::named(new QLineEdit(GroupBox1), "Edit2");
    Edit2->setReadOnly(true);
    Button1 = ui::named(new QPushButton(QStringLiteral("Creează clasa"), GroupBox1), "Button1");
    Button3 = ui::named(new QPushButton(QStringLiteral("Anulează"), GroupBox1), "Button3");
    {
        auto* g = new QGridLayout(GroupBox1);
        g->addWidget(ui::label(QStringLiteral("Nivel"), GroupBox1), 0, 0);
        g->addWidget(ComboBox1, 1, 0);
        g->addWidget(ui::label(QStringLiteral("Forma de învăţământ"), GroupBox1), 0, 1);
        g->addWidget(ComboBox2, 1, 1);
        g->addWidget(ui::label(QStringLiteral("Nr. clasă"), GroupBox1), 0, 2);
        g->addWidget(ComboBox3, 1, 2);
        g->addWidget(ui::label(QStringLiteral("Sufix"), GroupBox1), 0, 3);
        g->addWidget(Edit1, 1, 3);
        g->addWidget(ui::label(QStringLiteral("Clasa/Grupa"), GroupBox1), 0, 4);
        g->addWidget(Edit2, 1, 4);
        g->addWidget(Button1, 1, 5);
        g->addWidget(Button3, 1, 6);
    }

    // --- Attributes.
    data::DataSource* ds = &dm_.ds_clase;
    GroupBox2 = ui::named(new QGroupBox(QStringLiteral("Atribute clasă"), this), "GroupBox2");
    fillab = ui::label(QStringLiteral("Filiera"), GroupBox2, "fillab");
    fil = ui::dbComboBox(GroupBox2, "fil", ds, "filiera", classPathways(), true);
    proflab = ui::label(QStringLiteral("Profil"), GroupBox2, "proflab");
    prof = ui::dbComboBox(GroupBox2, "prof", ds, "profil", classProfiles(), true);
    speclab = ui::label(QStringLiteral("Specializare"), GroupBox2, "speclab");
    spec = ui::dbComboBox(GroupBox2, "spec", ds, "specializare", classSpecialisations(), true);
    sectialab = ui::label(QStringLiteral("Secţia"), GroupBox2, "sectialab");
    DBEdit1 = ui::named(new ui::DBEdit(GroupBox2), "DBEdit1");
    DBEdit1->setUpperCase(true);
    DBEdit1->setDataSource(ds);
    DBEdit1->setDataField(QStringLiteral("sectia"));
    spec1lab = ui::label(QStringLiteral("Calificare profesionala"), GroupBox2, "spec1lab");
    spec1 = ui::named(new ui::DBLookupComboBox(GroupBox2), "spec1");
    spec1->setMaxVisibleItems(5);
    spec1->setListSource(&dm_.ds_meserii);
    spec1->setKeyField(QStringLiteral("cod"));
    spec1->setListField(QStringLiteral("nume meserie"));
    spec1->setDataSource(ds);
    spec1->setDataField(QStringLiteral("cod meserie"));
    cal2 = ui::named(new ui::DBCheckBox(GroupBox2), "cal2");
    cal2->setText(QStringLiteral("Calificare profesionala (al doilea atestat sau ACL, daca este cazul)"));
    cal2->setDataSource(ds);
    cal2->setDataField(QStringLiteral("ap2"));
    cal2->onClick = [this] { cal2MouseUp(); };
    // Takes its list from ds_meserii1 while spec1 uses ds_meserii. With two separate cursors the
    // two pickers can stand on different trades of the same class, one stored in "cod meserie" and
    // the other in "cod meserie1".
    spec2 = ui::named(new ui::DBLookupComboBox(GroupBox2), "spec2");
    spec2->setMaxVisibleItems(5);
    spec2->setListSource(&dm_.ds_meserii1);
    spec2->setKeyField(QStringLiteral("cod"));
    spec2->setListField(QStringLiteral("nume meserie"));
    spec2->setDataSource(ds);
    spec2->setDataField(QStringLiteral("cod meserie1"));
    domeniulab = ui::label(QStringLiteral("Domeniu (Profil la liceu tehnologic)"), GroupBox2, "domeniulab");
    domeniu = ui::dbComboBox(GroupBox2, "domeniu", ds, "domeniu", classDomains(), true);
    formalab = ui::label(QStringLiteral("Forma de examen pt. faţa diplomei"), GroupBox2, "formalab");
    forma = ui::dbComboBox(GroupBox2, "forma", ds, "forma examen", kExamWordings, true);
    formaversolab = ui::label(QStringLiteral("Forma de examen pt. verso"), GroupBox2, "formaversolab");
    formaverso = ui::dbComboBox(GroupBox2, "formaverso", ds, "forma examen verso", kExamWordings, true);
    atp = ui::named(new ui::DBRadioGroup(GroupBox2), "atp");
    atp->setTitle(QStringLiteral("Tipul actului de studii pt. competenţe profesionale"));
    atp->setStyleSheet(QStringLiteral("QGroupBox { color: #c00000; }"));
    atp->setItems({QStringLiteral("Certificat (CAL4 etc.)"), QStringLiteral("Atestat (mate-info, ACL, ALSP)")});
    // Values go with the captions above by position: the first choice stores CU in "tipap" and the
    // second stores FARA. Both lists must keep the same length and order.
    atp->setValues({QStringLiteral("CU"), QStringLiteral("FARA")});
    atp->setDataSource(ds);
    atp->setDataField(QStringLiteral("tipap"));
    Memo1 = ui::named(new QPlainTextEdit(GroupBox2), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setPlainText(QStringLiteral("Calificarea profesională şi domeniul se introduc în\n"
                                       "modulele CAL3, CAL4, în secţiunea Date examen.\n"
                                       "Calificarea profesională este atribut al elevului, iar\n"
                                       "domeniul este atribut al clasei."));
    {
        QFont f = Memo1->font();
        f.setBold(true);
        Memo1->setFont(f);
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Text, QColor(0xc0, 0, 0));
        Memo1->setPalette(p);
        // Room for the four lines of text, one spare line and 8 pixels: a line spacing of 16 gives
        // 16 * 5 + 8 = 88. It is measured after setFont because the bold font can have a different
        // line spacing.
        Memo1->setFixedHeight(Memo1->fontMetrics().lineSpacing() * 5 + 8);
    }
    {
        auto* g = new QGridLayout(GroupBox2);
        int r = 0;
        for (auto [l, c] : {std::pair<QWidget*, QWidget*>{fillab, fil}, {proflab, prof}, {speclab, spec},
                            {sectialab, DBEdit1}, {domeniulab, domeniu}, {formalab, forma},
                            {formaversolab, formaverso}, {spec1lab, spec1}}) {
            g->addWidget(l, r, 0);
            g->addWidget(c, r, 1);
            ++r;
        }
        g->addWidget(cal2, r++, 0, 1, 2);
        g->addWidget(spec2, r++, 1);
        g->addWidget(atp, r++, 0, 1, 2);
        g->addWidget(Memo1, r++, 0, 1, 2);
        g->setColumnStretch(1, 1);
        // By now r is 12: the eight label and control pairs took rows 0 to 7, and cal2, spec2, atp
        // and Memo1 took rows 8 to 11. The empty row 12 absorbs the spare height, so the controls
        // stay together at the top.
        g->setRowStretch(r, 1);
    }

    // --- Browsing.
    DBNavigator1 = ui::named(new ui::DBNavigator(this), "DBNavigator1");
    DBNavigator1->setDataSource(ds);
    DBNavigator1->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last, NavButton::Insert,
                                     NavButton::Delete, NavButton::Edit, NavButton::Post, NavButton::Cancel});
    // The nine hints follow the order of the nine buttons above, so a button added or moved there
    // needs its hint in the same place here.
    DBNavigator1->setHints({QStringLiteral("Prima clasa"), QStringLiteral("Clasa precedenta"),
                            QStringLiteral("Clasa urmatoare"), QStringLiteral("Ultima clasa"),
                            QStringLiteral("Adauga o clasa"), QStringLiteral("Sterge clasa selectata"),
                            QStringLiteral("Modifica datele"), QStringLiteral("Accepta modificarile"),
                            QStringLiteral("Anuleaza modificarile")});
    DBNavigator1->beforeAction = [this](NavButton b) { DBNavigator1BeforeAction(b); };
    // beforeAction runs ahead of the navigator's own work and can stop it, while this handler
    // follows a click. A cancelled edit closes the panel, the memo and the "dir" field here, in
    // addition to what DBNavigator1BeforeAction closed.
    DBNavigator1->onClick = [this](NavButton b) {
        if (b == NavButton::Cancel) browseLook();
    };
    DBGrid1 = ui::named(new ui::DBGrid(this), "DBGrid1");
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("nivel"), QStringLiteral("Nivelul"), 70},
                         {QStringLiteral("clasa"), QStringLiteral("Clasa/Grupa"), 90},
                         {QStringLiteral("forma inv"), QStringLiteral("Forma"), 100}});
    DBGrid1->setDataSource(ds);
    // Every column in view, with room for the frame and a scroll bar.
    DBGrid1->setMinimumWidth(70 + 90 + 100 + 24);
    DBEdit2 = ui::named(new ui::DBEdit(this), "DBEdit2");
    DBEdit2->setDataSource(ds);
    DBEdit2->setDataField(QStringLiteral("dir"));
    DBMemo1 = ui::named(new ui::DBMemo(this), "DBMemo1");
    DBMemo1->setDataSource(ds);
    DBMemo1->setDataField(QStringLiteral("diverse"));
    Button2 = ui::named(new QPushButton(QStringLiteral("Ieşire"), this), "Button2");

    auto* left = new QVBoxLayout;
    left->addWidget(DBNavigator1);
    left->addWidget(DBGrid1, 1);
    left->addWidget(ui::label(QStringLiteral("Diriginte/Şef grupă"), this));
    left->addWidget(DBEdit2);
    left->addWidget(ui::label(QStringLiteral("Date diverse despre clasa/grupa"), this));
    left->addWidget(DBMemo1);
    left->addWidget(Button2, 0, Qt::AlignLeft);
    auto* right = new QVBoxLayout;
    right->addWidget(GroupBox1);
    right->addWidget(GroupBox2, 1);
    // Where a level has no attributes (DEF) the creation panel keeps its
    // height at the top instead of spreading its combos over the panel.
    right->addStretch(0);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left, 2);
    all->addLayout(right, 5);

    connect(Button1, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button3Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { ui::guarded([this] { Button2Click(); }); });
    // A number chosen by the user, also the one already shown.
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) ui::guarded([this] { ComboBox3Change(); });
    });
    // Insert shows the first number while Edit2 is still empty, so picking that same number has to
    // compose a name, and currentIndexChanged stays silent when the index does not change.
    // Choosing a different number runs ComboBox3Change twice, which is harmless because it
    // composes the same name again.
    connect(ComboBox3, &QComboBox::activated, this, [this] {
        if (!loading_) ui::guarded([this] { ComboBox3Change(); });
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (!loading_) ui::guarded([this] { Edit1Change(); });
    });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        // Once the user picks a level, the stored one must no longer stand in for it. Changes made
        // by code run under loading_ and leave keptLevel_ alone.
        if (!loading_) keptLevel_.clear();
    });

    // Browsing: the two groups closed, the panel's lists empty and greyed.
    loading_ = true;
    // Filling a list makes its first entry current, so the selections are taken back to -1.
    // loading_ is set meanwhile, otherwise ComboBox3 would compose a name and ask for the focus
    // during construction.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) {
        c->setCurrentIndex(-1);
        setGreyed(c, true);
    }
    ComboBox2->clearEditText();
    setGreyed(Edit1, true);
    loading_ = false;
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBEdit2),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button3)})
        w->setEnabled(false);

    // Registered last, because call() and controlText() use the controls and these must exist
    // before the data module can reach the window.
    registration_ = std::make_unique<model::WindowRegistration>(QStringLiteral("Tclase"), this);
}

// Defined here because the header only forward-declares WindowRegistration, and the unique_ptr in
// registration_ needs the complete type to delete it.
Tclase::~Tclase() = default;

// ActClase is the one method that can be called by name; other names are ignored without an error.
void Tclase::call(const QString& method)
{
    if (method == QLatin1String("ActClase")) ActClase();
}

// Tells the data module what a panel control shows. When ComboBox1 has no selection the answer is
// keptLevel_, which is empty except while a class with an unlisted level is being edited; other
// controls, and ComboBox1 with a selection, go to the general lookup.
QString Tclase::controlText(const QString& control) const
{
    // The level of a class being edited whose level is not in the list is
    // kept: the post must not blank it.
    if (control == QLatin1String("ComboBox1") && ComboBox1->currentIndex() < 0) return keptLevel_;
    return NamedControls::controlText(control);
}

// Decides from the fields of the current row, not from what the controls show. With a closed or
// empty table it passes empty strings and false, and classAttributeLook settles what that means.
// The group is made visible first so that a class following one without attributes gets it back.
void Tclase::ActClase()
{
    GroupBox2->setVisible(true);
    data::Table& t = dm_.t_clase;
    const bool row = t.active() && !t.isEmpty();
    const QString nivel = row ? t.fieldByName(QStringLiteral("nivel")).asString() : QString();
    const QString tipap = row ? t.fieldByName(QStringLiteral("tipap")).asString() : QString();
    const bool ap2 = row && t.fieldByName(QStringLiteral("ap2")).asBoolean();
    const ClassAttributeLook a = classAttributeLook(nivel, tipap, ap2);
    // The early return leaves the inner controls as the last call set them. They are out of sight
    // with the group, and the next class that has a group sets their state again.
    if (!a.group) {
        GroupBox2->setVisible(false);
        return;
    }
    Memo1->setVisible(a.note);
    // These fields are greyed rather than hidden, so they keep their place. Qt keeps a child
    // disabled while its parent is, whatever the child's own setting, so ActClase can run while
    // browsing without opening them to typing; the setting takes effect when GroupBox2 is enabled.
    for (QWidget* w : {static_cast<QWidget*>(fillab), static_cast<QWidget*>(fil), static_cast<QWidget*>(proflab),
                       static_cast<QWidget*>(prof), static_cast<QWidget*>(speclab), static_cast<QWidget*>(spec)})
        w->setEnabled(a.pathway);
    for (QWidget* w : {static_cast<QWidget*>(formalab), static_cast<QWidget*>(forma),
                       static_cast<QWidget*>(formaversolab), static_cast<QWidget*>(formaverso)})
        w->setVisible(a.examWording);
    spec1lab->setVisible(a.qualification);
    spec1->setVisible(a.qualification);
    cal2->setVisible(a.secondBox);
    spec2->setVisible(a.secondQualification);
    domeniulab->setVisible(a.domain);
    domeniu->setVisible(a.domain);
    atp->setVisible(a.documentKind);
}

// Follows the tick on screen, so spec2 appears as soon as the box is clicked. ActClase uses the
// "ap2" value of the row instead and takes over again when it next runs.
void Tclase::cal2MouseUp() { spec2->setVisible(cal2->isChecked()); }

// After composing the name it moves the focus to the suffix, the next thing to type. That is one
// more reason for code that sets ComboBox3 to do so under loading_.
void Tclase::ComboBox3Change()
{
    Edit2->setText(composeClassName(ComboBox3->currentText(), Edit1->text()));
    Edit1->setFocus();
}

void Tclase::Edit1Change()
{
    // The suffix is upper case as it is typed.
    const QString upper = Edit1->text().toUpper();
    // setText sends textChanged again and puts the cursor at the end. loading_ stops the nested
    // call, and the saved position lets typing go on in the middle: "AbC" with the cursor at 2
    // becomes "ABC" with the cursor still at 2.
    if (upper != Edit1->text()) {
        const int pos = Edit1->cursorPosition();
        loading_ = true;
        Edit1->setText(upper);
        Edit1->setCursorPosition(pos);
        loading_ = false;
    }
    Edit2->setText(composeClassName(ComboBox3->currentText(), model::MainHelpers::EliminareSpatii(Edit1->text())));
}

// Selects an entry without the change handlers taking it for the user's choice; an index of -1
// leaves the list without a selection. It ends with loading_ false, so calling it inside a longer
// loading_ section would switch the handlers back on too early.
void Tclase::showInList(QComboBox* list, int index)
{
    loading_ = true;
    list->setCurrentIndex(index);
    loading_ = false;
}

// Used after a cancelled edit. It does not empty the lists or keptLevel_, since the next Insert or
// Edit sets them anew, and it does not touch DBNavigator1, which an edit leaves enabled.
void Tclase::browseLook()
{
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBEdit2),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button3)})
        w->setEnabled(false);
    DBGrid1->setEnabled(true);
    setGreyed(DBGrid1, false);
}

// Brings back what the Insert case switched off, the navigator included, and empties the panel.
// Button1Click passes true, as the count and the current row may have changed; Button3Click passes
// false, because nothing was added and the row is the one Insert already ran ActClase for.
void Tclase::leaveCreationPanel(bool withStatusAndAttributes)
{
    GroupBox1->setEnabled(false);
    // Browsing: the attributes take no typing until the navigator's edit.
    GroupBox2->setEnabled(false);
    DBEdit2->setEnabled(false);
    DBGrid1->setEnabled(true);
    setGreyed(DBGrid1, false);
    Button1->setEnabled(false);
    Button3->setEnabled(false);
    DBNavigator1->setEnabled(true);
    loading_ = true;
    // Clearing the number and the suffix sends change signals. Without loading_ they would compose
    // a name again and move the focus into the panel being closed.
    for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) {
        setGreyed(c, true);
        c->setCurrentIndex(-1);
    }
    ComboBox2->clearEditText();
    setGreyed(Edit1, true);
    Edit1->clear();
    Edit2->clear();
    loading_ = false;
    keptLevel_.clear();
    DBMemo1->setEnabled(true);
    setGreyed(DBMemo1, false);
    if (withStatusAndAttributes) {
        setStatus(QStringLiteral("Total clase: ") +
                  QString::number(dm_.t_clase.active() ? dm_.t_clase.recordCount() : 0));
        ActClase();
    }
}

// Checks for a name, asks for confirmation, looks for a duplicate and only then appends. Each
// refusal goes through leaveCreationPanel, so the user starts again from the navigator's insert
// button with an empty panel.
void Tclase::Button1Click()
{
    data::Table& t = dm_.t_clase;
    const QString name = Edit2->text();
    if (name.isEmpty()) {
        MsgBox::message(QStringLiteral("Nu aţi creat nicio clasă!"));
        leaveCreationPanel(true);
        return;
    }
    const QString level = ComboBox1->currentText();
    // A name longer than the field is stored cut: the question, the
    // duplicate test and the message all use the name that will be stored,
    // so that two classes with the same stored name cannot be created.
    const data::Field* clasaField = t.active() ? t.findField(QStringLiteral("clasa")) : nullptr;
    // Falls back to 5 when the table is closed or the field gives no size. With a width of 5 the
    // name "10ABCDE" becomes "10ABC", and creation is refused if the level already has a class
    // "10ABC".
    const int width = clasaField && clasaField->size() > 0 ? clasaField->size() : 5;
    const QString stored = name.left(width);
    if (!MsgBox::yesNo(this, {}, QStringLiteral("Doriţi să creaţi clasa: ") + stored + QStringLiteral(" - ") + level +
                                     QStringLiteral(" ?"))) {
        leaveCreationPanel(true);
        return;
    }
    data::Bookmark found;
    // A duplicate needs the same level and the same stored name, so one name may exist at several
    // levels. The first match is remembered by bookmark and the cursor moves to it only after the
    // walk, which leaves the existing class selected for the user.
    ui::forEachRowQuietly(t, [&] {
        if (!found.valid() && t.fieldByName(QStringLiteral("nivel")).asString() == level &&
            t.fieldByName(QStringLiteral("clasa")).asString() == stored)
            found = t.bookmark();
    });
    if (found.valid()) {
        t.gotoBookmark(found);
        MsgBox::information(this, {}, QStringLiteral("Clasa: ") + stored + QStringLiteral(" - ") + level +
                                          QStringLiteral(" există"));
        leaveCreationPanel(true);
        return;
    }
    try {
        t.append();
        t.fieldByName(QStringLiteral("nivel")).setAsString(level);
        // The form list also takes typing: a form typed there is the class's form.
        t.fieldByName(QStringLiteral("forma inv")).setAsString(ComboBox2->currentText());
        t.fieldByName(QStringLiteral("clasa")).setAsString(name);
        // The value comes from the positions in the two lists, not from their texts. Reordering
        // classLevels() or classNumbers() therefore changes what new classes are given, while the
        // rows already stored keep their old value.
        t.fieldByName(QStringLiteral("sort")).setAsInteger(
            creationSortValue(ComboBox1->currentIndex(), ComboBox3->currentIndex()));
        t.fieldByName(QStringLiteral("ap2")).setAsBoolean(false);
        t.fieldByName(QStringLiteral("cod meserie")).setAsInteger(level == QLatin1String("PRE") ? 0 : 1);
        // The panel must still hold its values here, because the data module's rules read the
        // level, form and name from it during the post. This is why leaveCreationPanel comes
        // afterwards.
        t.post();
    } catch (...) {
        // No half-created class is left behind.
        if (t.editing()) t.cancel();
        leaveCreationPanel(true);
        throw;
    }
    leaveCreationPanel(true);
}

void Tclase::Button3Click() { leaveCreationPanel(false); }

void Tclase::Button2Click() { close(); }

// Prepares the window before the navigator acts. Leaving through data::abortSilently() stops the
// navigator's own action, and the code counts on that call not returning: the Insert case has no
// break after it, and the Edit case goes on to read the current row. For Post and Cancel only the
// controls are changed, as the navigator does the writing or undoing.
void Tclase::DBNavigator1BeforeAction(NavButton b)
{
    data::Table& t = dm_.t_clase;
    switch (b) {
    case NavButton::Insert: {
        for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                           static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBEdit2)})
            w->setEnabled(true);
        ActClase();
        Button1->setEnabled(true);
        Button3->setEnabled(true);
        // Grid and navigator stay off until leaveCreationPanel, so the current row cannot be moved
        // from this window while a class is being composed.
        DBGrid1->setEnabled(false);
        DBNavigator1->setEnabled(false);
        setGreyed(DBGrid1, true);
        loading_ = true;
        for (QComboBox* c : {ComboBox1, ComboBox2, ComboBox3}) {
            setGreyed(c, false);
            c->setCurrentIndex(0);
        }
        setGreyed(Edit1, false);
        Edit1->clear();
        Edit2->clear();
        loading_ = false;
        keptLevel_.clear();
        ComboBox1->setFocus();
        // An edit before left the name's controls disabled.
        ComboBox3->setEnabled(true);
        Edit1->setEnabled(true);
        Edit2->setEnabled(true);
        DBMemo1->setEnabled(false);
        setGreyed(DBMemo1, true);
        data::abortSilently();  // a class is added by "Creează clasa", never by the navigator
    }
    case NavButton::Edit: {
        // Tested before anything is enabled, so a refused edit leaves the browsing state as it
        // was.
        if (!t.active() || t.isEmpty()) {
            MsgBox::message(QStringLiteral("Introduceti o clasa apasand butonul +"));
            data::abortSilently();
        }
        for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                           static_cast<QWidget*>(DBMemo1), static_cast<QWidget*>(DBEdit2)})
            w->setEnabled(true);
        ActClase();
        DBGrid1->setEnabled(false);
        setGreyed(DBGrid1, true);
        const QString clasa = t.fieldByName(QStringLiteral("clasa")).asString();
        const QString nivel = t.fieldByName(QStringLiteral("nivel")).asString();
        const QString forma = t.fieldByName(QStringLiteral("forma inv")).asString();
        loading_ = true;
        // The first two characters are taken as the number and the rest as the suffix: "12B"
        // selects "12" and puts "B" in Edit1. If the number is not listed the selection becomes
        // -1, but Edit2 still gets the whole stored name. loading_ keeps Edit1Change from
        // composing Edit2 anew from the parts.
        ComboBox3->setCurrentIndex(ComboBox3->findText(clasa.left(2)));
        Edit1->setText(clasa.mid(2));
        Edit2->setText(clasa);
        loading_ = false;
        // The name is shown but cannot be changed in an edit; level and form remain open to
        // change.
        for (QWidget* w : {static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(Edit1),
                           static_cast<QWidget*>(Edit2)})
            w->setEnabled(false);
        // The lists show the class's own level and form, whatever the last
        // class left in them: the post writes what they show. A level outside
        // the list is kept as it is stored; a form outside it shows as typed.
        const int level = classLevels().indexOf(nivel);
        showInList(ComboBox1, level);
        // Stays empty when the list can show the level. Otherwise level is -1, ComboBox1 shows
        // nothing and controlText hands out this text in its place.
        keptLevel_ = level >= 0 ? QString() : nivel;
        const data::Field& formField = t.fieldByName(QStringLiteral("forma inv"));
        const int form = educationFormIndex(forma, formField.size());
        showInList(ComboBox2, form);
        // The text is set after the index, because changing the index of an editable combo box
        // replaces its text.
        if (form < 0) {
            loading_ = true;
            ComboBox2->setEditText(forma);
            loading_ = false;
        }
        for (QComboBox* c : {ComboBox1, ComboBox2}) setGreyed(c, false);
        break;
    }
    case NavButton::Post:
    case NavButton::Cancel:
        GroupBox2->setEnabled(false);
        DBGrid1->setEnabled(true);
        setGreyed(DBGrid1, false);
        break;
    default: break;
    }
}

// Opens the class table and both trade tables, then brings the count, the pickers and the
// attributes up to date. A table that cannot be opened gives a warning and the rest still runs,
// with a count of 0 if it was the class table. scaled_ is handed to scaleOnce so that a repeated
// activation does not scale the window again.
void Tclase::FormActivate()
{
    scaleOnce(this, scaled_);
    ui::look::applyToAllWindows();
    data::Table& t = dm_.t_clase;
    try {
        t.open();
    } catch (const std::exception&) {
        MsgBox::warning(this, {}, tableMissing("clase"));
    }
    setStatus(QStringLiteral("Total clase: ") + QString::number(t.active() ? t.recordCount() : 0));
    // The trade pickers list every trade, not only the current class's.
    const std::pair<data::Table*, const char*> trades[] = {{&dm_.t_meserii, "meserii"}, {&dm_.t_meserii1, "meserii1"}};
    for (const auto& [trade, name] : trades) {
        try {
            // The link is removed before opening, otherwise the table would open restricted to the
            // current class. Each table has its own try block, so a failure in one does not keep
            // the other from opening. FormClose sets the links again.
            trade->setMasterSource(nullptr);
            trade->open();
        } catch (const std::exception&) {
            MsgBox::warning(this, {}, tableMissing(name));
        }
    }
    // The pickers were bound in the constructor, before the tables were opened here, so their
    // lists are read again now.
    spec1->refreshList();
    spec2->refreshList();
    ActClase();
}

// Settles a pending edit first, while the table is open and the window still registered. If the
// post throws, nothing below has run, so the tables, links and registration are still in place for
// another try.
void Tclase::FormClose(ui::CloseAction& action)
{
    data::Table& t = dm_.t_clase;
    if (t.editing()) {
        if (MsgBox::yesNo(this, {}, QStringLiteral("Aţi operat modificări în înregistrarea curentă.\n\nSalvaţi modificările?")))
            t.post();  // a failing post keeps the window open with the error shown
        else
            t.cancel();
    }
    if (t.active()) {
        t.refresh();
        t.close();
    }
    // Both trade cursors follow the class cursor again, as the documents expect.
    dm_.t_meserii.setMasterSource(&dm_.ds_clase);
    dm_.t_meserii1.setMasterSource(&dm_.ds_clase);
    dm_.t_meserii.close();
    // Unregistered before onClosed_ runs, so the data module no longer finds this window while the
    // main window takes over.
    registration_.reset();
    action = ui::CloseAction::Free;
    setStatus(QString());
    // Tested first because calling an empty std::function throws.
    if (onClosed_) onClosed_();
}

}  // namespace vel::masterdata
