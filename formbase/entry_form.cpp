#include "formbase/entry_form.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <cmath>
#include <tuple>
#include <utility>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/rules.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/stmt.h"
#include "platform/report/errors.h"
#include "platform/report/preview.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/mdiframe.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/fill.h"
#include "formbase/tab_layout.h"

namespace vel::forms {

using ui::MsgBox;
using ui::NavButton;

namespace {

const QString kReadOnlyRefusal = QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!");

QString tableMissing(const EntryFormSpec& spec, const QString& table)
{
    const QString text = spec.tableMissingText.isEmpty()
                             ? QStringLiteral("Nu se poate deschide tabela \"%1\".\nLuati legatura cu producatorul.")
                             : spec.tableMissingText;
    return text.arg(table);
}

void setStatus2(int panel, const QString& text)
{
    if (model::DmHost* h = model::dmHost()) h->setStatusText(2, panel, text);
}

// A table whose edit and post run nothing of the family's: writing a row of
// it reads no other table.
bool writesAlone(const data::DataSet& t)
{
    return !(t.beforeEdit || t.afterEdit || t.beforePost || t.afterPost || t.beforeInsert || t.onNewRecord ||
             t.afterInsert);
}

// What a copy into `target` reads of the rows that follow the students: only
// the target's, unless a handler or the step after the value may reach others.
const data::DataSet* copyReads(const FieldSpec& f, const data::DataSet& target)
{
    return writesAlone(target) && (!f.copy.afterSet || f.copy.afterSetReadsRowOnly) ? &target : nullptr;
}

// Putting a cursor back where the user had it must not hide the error that
// ended a walk.
void returnTo(data::DataSet& ds, const data::Bookmark& b) noexcept
{
    try {
        if (ds.active() && b.valid() && ds.bookmarkValid(b)) ds.gotoBookmark(b);
    } catch (...) {
    }
}

// Ctrl+Delete on a grid.
class DeleteKey : public QObject {
public:
    DeleteKey(QWidget* grid, std::function<void()> run) : QObject(grid), run_(std::move(run))
    {
        grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Delete || !(k->modifiers() & Qt::ControlModifier)) return false;
        ui::guarded(run_);
        return true;
    }

private:
    std::function<void()> run_;
};

// A pending edit stored before a walk over the list, and taken up again
// after it, whatever the walk did.
class EditPause {
public:
    explicit EditPause(EntryForm& f) : f_(f), on_(f.pauseEdit()) {}
    ~EditPause()
    {
        if (!on_) return;
        try {
            f_.resumeEdit();
        } catch (...) {
        }
    }
    EditPause(const EditPause&) = delete;
    EditPause& operator=(const EditPause&) = delete;

private:
    EntryForm& f_;
    bool on_;
};

}  // namespace

void returnToCode(data::DataSet& ds, const QVariant& cod) noexcept
{
    try {
        if (ds.active() && cod.isValid()) ds.locate(QStringLiteral("cod"), cod);
    } catch (...) {
    }
}

EntryForm* openEntryForm()
{
    const model::DocumentFamily* f = model::documentFamily(cod_document);
    return f ? dynamic_cast<EntryForm*>(model::openWindow(f->form)) : nullptr;
}

EntryForm::EntryForm(model::Tdm& dm, EntryFormSpec spec, Host host, QWidget* parent)
    : ui::Form(parent),
      NamedControls(this),
      dm_(dm),
      family_(model::documentFamily(spec.familyCode)),
      spec_(std::move(spec)),
      host_(std::move(host)),
      registration_(family_ ? family_->form : QString(), this)
{
    if (!family_) throw data::DataError(QStringLiteral("Familia de documente „%1” nu există.").arg(spec_.familyCode));
    setObjectName(spec_.objectName);
    setCaption(spec_.caption);
    setCloseAction(ui::CloseAction::Free);
    // Built in the font of the main window it will stand in, so that the
    // places worked out while building are those the user sees; then the
    // form follows its window's font again.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<ui::MdiFrame*>(top); frame && !parent) setFont(frame->font());
    build();
    setFont(QFont());
    // Nothing can be typed until Edit: the sources of the form's controls do
    // not start an edit by themselves while it is open.
    for (data::DataSource* ds : {&dm_.ds_elevi, &dm_.ds_clase, &dataSource(kDocument)}) quiet_ << ds;
    for (const FieldSpec& f : spec_.headerFields)
        if (!quiet_.contains(&dataSource(f.source))) quiet_ << &dataSource(f.source);
    for (const TabSpec& t : spec_.tabs) {
        for (const FieldSpec& f : t.fields)
            if (!quiet_.contains(&dataSource(f.source))) quiet_ << &dataSource(f.source);
        for (const UpDownSpec& u : t.upDowns)
            if (!quiet_.contains(&dataSource(u.source))) quiet_ << &dataSource(u.source);
    }
    for (data::DataSource* ds : quiet_) ds->setAutoEdit(false);
    connect(&dm_.ds_elevi, &data::DataSource::recordChanged, this, [this] { updateEditAvailability(); });
    connect(&dm_.ds_clase, &data::DataSource::recordChanged, this, [this] { updateEditAvailability(); });
    // A check box's followers follow it on every row, not only on a click.
    connect(&dataSource(kDocument), &data::DataSource::recordChanged, this, [this] {
        for (const FieldSpec* f : std::as_const(fieldSpecs_))
            if (!f->follows.isEmpty()) listsFollowCheck(f->name, f->follows);
    });
    if (spec_.frontFromForm) {
        QPointer<EntryForm> self(this);
        data::DataSet* row = &dataSet(kDocument);
        printing::setFrontContextProvider(
            spec_.familyCode,
            [self, row] {
                if (!self || self->isReleased()) return printing::frontContextOfRow(*row);
                return printing::FrontContext{self->issuingSchool(), self->printIssueDate()};
            },
            this);
    }
    FormCreate();
}

EntryForm::~EntryForm()
{
    if (spec_.frontFromForm) printing::clearFrontContextProvider(spec_.familyCode, this);
}

data::DataSource& EntryForm::dataSource(SourceRef source) const
{
    return source ? dm_.*source : model::documentSource(dm_, *family_);
}

data::DataSet& EntryForm::dataSet(SourceRef source) const { return *dataSource(source).dataSet(); }

// ------------------------------------------------------------------ building

QWidget* EntryForm::makeControl(const FieldSpec& f, QWidget* parent)
{
    data::DataSource* ds = &dataSource(f.source);
    QWidget* w = nullptr;
    switch (f.kind) {
    case FieldKind::Edit:
    case FieldKind::ReadOnlyEdit: {
        auto* e = new ui::DBEdit(parent);
        e->setDataSource(ds);
        e->setDataField(f.field);
        e->setUpperCase(f.upperCase);
        if (f.kind == FieldKind::ReadOnlyEdit) e->setReadOnly(true);
        // Never narrower than a date: a column of long captions squeezed
        // its edits to a few pixels.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 14);
        // A mark the parser refuses (a text that is no mark, or one outside
        // its range) never reaches the field: it is told as a text that is no
        // number is.
        if (f.markValue)
            e->store = [parse = f.markValue](data::Field& field, const QString& typed) {
                const QString text = typed.trimmed();
                if (text.isEmpty()) {
                    field.setAsFloat(0);
                    return;
                }
                const std::optional<double> v = parse(text);
                if (!v) throw data::DataError(QStringLiteral("„%1” nu este o notă validă.").arg(text));
                field.setAsFloat(*v);
            };
        w = e;
        break;
    }
    case FieldKind::Memo: {
        auto* m = new ui::DBMemo(parent);
        m->setDataSource(ds);
        m->setDataField(f.field);
        m->setFixedHeight(m->fontMetrics().lineSpacing() * 3 + 10);
        w = m;
        break;
    }
    case FieldKind::Check: {
        auto* c = new ui::DBCheckBox(parent);
        c->setText(f.caption);
        c->setDataSource(ds);
        c->setDataField(f.field);
        w = c;
        break;
    }
    case FieldKind::Plain: {
        w = new QLineEdit(parent);
        break;
    }
    case FieldKind::List:
    case FieldKind::TypedList:
    case FieldKind::SchoolList:
    case FieldKind::TypedSchoolList: {
        auto* c = new ui::DBComboBox(parent);
        c->setPickOnly(f.kind == FieldKind::List || f.kind == FieldKind::SchoolList);
        c->setItems(f.items);
        c->setDataSource(ds);
        c->setDataField(f.field);
        w = c;
        break;
    }
    case FieldKind::SchoolCode: {
        auto* c = new QComboBox(parent);
        c->setEditable(false);
        connect(c, &QComboBox::activated, this, [this, &f](int i) { schoolCodePicked(f, i); });
        w = c;
        break;
    }
    case FieldKind::Lookup: {
        auto* c = new ui::DBLookupComboBox(parent);
        c->setDataSource(ds);
        c->setDataField(f.field);
        if (f.listSource) c->setListSource(&dataSource(f.listSource));
        c->setKeyField(f.keyField);
        c->setListField(f.listField);
        w = c;
        break;
    }
    case FieldKind::Label: {
        w = new QLabel(f.caption, parent);
        break;
    }
    case FieldKind::Radio: {
        auto* r = new ui::DBRadioGroup(parent);
        r->setTitle(f.caption);
        r->setItems(f.items);
        if (!f.values.isEmpty()) r->setValues(f.values);
        r->setColumns(radioColumns(r->fontMetrics(), f.items));
        r->setDataSource(ds);
        r->setDataField(f.field);
        w = r;
        break;
    }
    }
    w->setObjectName(f.name);
    if (!f.hint.isEmpty()) w->setToolTip(f.hint);
    controls_.insert(f.name, w);
    fieldSpecs_.insert(f.name, &f);
    if (f.editOnly) editOnly_ << f.name;
    if (f.changed || f.markValue || !f.follows.isEmpty()) {
        auto run = [this, &f] { fieldChanged(f); };
        if (auto* e = qobject_cast<ui::DBEdit*>(w)) {
            e->onChange = run;
            // An edit's rule is its exit: it runs whenever the edit is left
            // while its row is edited, typed into or not (an empty mark the
            // user tabbed through is 0 all the same), and before a navigator
            // acts from it.
            ui::addExitRule(e, [this, &f] {
                if (data::DataSet& ds = dataSet(f.source); ds.active() && ds.editing()) fieldChanged(f);
            });
        }
        else if (auto* m = qobject_cast<ui::DBMemo*>(w)) m->onChange = run;
        else if (auto* c = qobject_cast<ui::DBCheckBox*>(w)) c->onClick = run;
        else if (auto* r = qobject_cast<ui::DBRadioGroup*>(w)) r->onClick = run;
        else if (auto* l = qobject_cast<ui::DBLookupComboBox*>(w)) l->onChange = run;
        else if (auto* c = qobject_cast<ui::DBComboBox*>(w)) c->onChange = run;
    }
    if (f.hidden) w->hide();
    return w;
}

// As many of a choice's items side by side as fit the width a tab leaves
// it; long captions go one under the other instead of running off the tab.
int EntryForm::radioColumns(const QFontMetrics& fm, const QStringList& items)
{
    constexpr int kRoom = 460, kMark = 32;
    int widest = 0;
    for (const QString& i : items) widest = qMax(widest, fm.horizontalAdvance(i) + kMark);
    int columns = int(qMax<qsizetype>(items.size(), 1));
    while (columns > 1 && columns * widest > kRoom) --columns;
    return columns;
}


QWidget* EntryForm::buildTab(const TabSpec& tab, int width)
{
    constexpr int kLongCaption = 240;
    auto* page = new QWidget(this);  // in the form's font while it is built
    auto* outer = new QVBoxLayout(page);
    // Rows close together, as on the forms' own design: with the toolkit's
    // default spacing a tab of fifteen rows needed more than the window's height.
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);
    // The groups stand in one column, or side by side where one column
    // would be taller than the tab (placed once all are built).
    auto* columns = new QHBoxLayout;
    columns->setSpacing(kColumnGap);
    outer->addLayout(columns);
    QList<QWidget*> blocks, longChecks;
    QHash<QString, QGridLayout*> groups;
    auto grid = [&](const QString& group) -> QGridLayout* {
        if (QGridLayout* g = groups.value(group)) return g;
        QGridLayout* g;
        if (group.isEmpty()) {
            auto* holder = new QWidget(page);
            g = new QGridLayout(holder);
            g->setContentsMargins(0, 0, 0, 0);
            blocks << holder;
        } else {
            auto* box = new QGroupBox(group.section(QLatin1Char('#'), 0, 0), page);
            box->setObjectName(group);
            g = new QGridLayout(box);
            g->setContentsMargins(8, 4, 8, 4);
            blocks << box;
        }
        g->setVerticalSpacing(3);
        groups.insert(group, g);
        return g;
    };

    for (const FieldSpec& f : tab.fields) {
        QGridLayout* g = grid(f.group);
        const int row = g->rowCount();
        QWidget* parent = g->parentWidget();
        QWidget* w = makeControl(f, parent);
        const bool captioned = f.kind != FieldKind::Check && f.kind != FieldKind::Radio && f.kind != FieldKind::Label &&
                               !f.caption.isEmpty();
        if (captioned) {
            auto* label = new QLabel(f.caption, parent);
            label->setObjectName(f.name + QStringLiteral("_eticheta"));
            // A caption of a sentence wraps instead of widening the tab (a
            // sentence as the program's plain font measures it).
            if (QFontMetrics(QApplication::font()).horizontalAdvance(f.caption) > kLongCaption) label->setWordWrap(true);
            if (f.hidden) label->hide();
            g->addWidget(label, row, 0);
        }
        // A check box, a choice or a text carries its own caption across the
        // row; an edit without one stands under the edits above it, not
        // under their captions.
        const bool ownCaption = f.kind == FieldKind::Check || f.kind == FieldKind::Radio || f.kind == FieldKind::Label;
        if (ownCaption) g->addWidget(w, row, 0, 1, 2);
        else g->addWidget(w, row, 1);
        if (f.kind == FieldKind::Check && f.group.isEmpty() && w->fontMetrics().horizontalAdvance(f.caption) > kLongCaption)
            longChecks << w;
        if (!f.copy.name.isEmpty()) {
            auto* b = new QPushButton(QStringLiteral(">"), parent);
            b->setObjectName(f.copy.name);
            b->setToolTip(f.copy.hint);
            b->setFixedWidth(28);
            if (f.hidden) b->hide();
            controls_.insert(f.copy.name, b);
            copyFields_ << &f;
            connect(b, &QPushButton::clicked, this, [this, &f] { copyToList(f); });
            g->addWidget(b, row, 2);
        }
    }

    for (const UpDownSpec& u : tab.upDowns) {
        QGridLayout* g = grid(u.group);
        const int row = g->rowCount();
        QWidget* parent = g->parentWidget();
        auto* caption = new QLabel(u.caption, parent);
        g->addWidget(caption, row, 0);
        auto* e = new ui::DBEdit(parent);
        e->setObjectName(u.name + QStringLiteral("_valoare"));
        controls_.insert(e->objectName(), e);
        e->setDataSource(&dataSource(u.source));
        e->setDataField(u.field);
        e->setReadOnly(true);
        e->setFixedWidth(60);
        g->addWidget(e, row, 1);
        auto* ud = new ui::UpDown(parent);
        ud->setObjectName(u.name);
        ud->setRange(u.min, u.max);
        ud->onClick = [this, &u](ui::UpDown::Button) { upDownClicked(u); };
        upDowns_.insert(u.name, ud);
        controls_.insert(u.name, ud);
        g->addWidget(ud, row, 2);
        QLabel* arrows = nullptr;
        if (!u.upLabel.isEmpty() || !u.downLabel.isEmpty()) {
            arrows = new QLabel(u.upLabel + QLatin1Char('\n') + u.downLabel, parent);
            g->addWidget(arrows, row, 3);
        }
        if (u.hidden) {
            caption->hide();
            e->hide();
            ud->hide();
            if (arrows) arrows->hide();
        }
    }

    // The tab's own buttons under its groups stand side by side, as many to
    // a row as the tab's width holds: one under the other, two buttons took
    // a row of the tab's height more than they need.
    QHBoxLayout* buttons = nullptr;
    int buttonsWidth = 0;
    const int buttonRoom = width - outer->contentsMargins().left() - outer->contentsMargins().right();
    auto pageButton = [&](QPushButton* b) {
        const int need = b->isHidden() ? 0 : b->sizeHint().width();
        if (buttons && buttonsWidth + outer->spacing() + need > buttonRoom) buttons = nullptr;
        if (!buttons) {
            buttons = new QHBoxLayout;
            buttons->setSpacing(outer->spacing());
            buttons->addStretch(1);
            outer->addLayout(buttons);
            buttonsWidth = 0;
        }
        buttons->insertWidget(buttons->count() - 1, b);
        buttonsWidth += (buttonsWidth ? outer->spacing() : 0) + need;
    };
    if (tab.initialValuesButton) {
        auto* b = new QPushButton(QStringLiteral("Valori iniţiale"), page);
        b->setObjectName(tab.initialValuesName);
        controls_.insert(b->objectName(), b);
        if (tab.initialValuesOwnTab)
            connect(b, &QPushButton::clicked, this, [this, caption = tab.caption] { initialValues(caption); });
        else
            connect(b, &QPushButton::clicked, this, [this] { initialValues(); });
        pageButton(b);
    }
    for (const ButtonSpec& bs : tab.buttons) {
        QWidget* parent = bs.group.isEmpty() ? page : grid(bs.group)->parentWidget();
        auto* b = new QPushButton(bs.caption, parent);
        b->setObjectName(bs.name);
        b->setToolTip(bs.hint);
        controls_.insert(bs.name, b);
        if (bs.editOnly) editOnly_ << bs.name;
        connect(b, &QPushButton::clicked, this, [this, &bs] {
            if (bs.click) bs.click(*this);
        });
        if (bs.hidden) b->hide();
        if (!bs.text.isEmpty()) {
            // A text with its button on one row.
            auto* row = new QWidget(parent);
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 0, 0, 0);
            auto* text = new QLabel(bs.text, row);
            text->setWordWrap(true);  // a long title wraps beside its button
            h->addWidget(text, 1);
            b->setParent(row);
            h->addWidget(b);
            if (bs.group.isEmpty()) {
                outer->addWidget(row);
                buttons = nullptr;
            } else grid(bs.group)->addWidget(row, grid(bs.group)->rowCount(), 0, 1, 3);
        } else if (bs.group.isEmpty()) pageButton(b);
        else grid(bs.group)->addWidget(b, grid(bs.group)->rowCount(), 0);
    }
    placeTabGroups(page, columns, blocks, longChecks, outer->spacing(), outer->sizeHint().height(), width);
    outer->addStretch(1);
    return page;
}


void EntryForm::build()
{
    auto* root = new QHBoxLayout(this);

    // The lists, their navigators, the photo and the form's buttons, close
    // together: the level-5 form adds its receipts below them.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    constexpr int kHalfColumn = 140, kLeastRows = 4;
    classGrid_ = new ui::DBGrid(this);
    classGrid_->setObjectName(QStringLiteral("DBGrid2"));
    classGrid_->setDataSource(&dm_.ds_clase);
    // Narrow enough to stand beside the photo: a class's name, then its form
    // of education ("ZI", "FR", "SERAL"), which takes what is left.
    QList<ui::GridColumn> classColumns = {{QStringLiteral("clasa"), spec_.classTitle, 100}};
    if (!spec_.formTitle.isEmpty()) classColumns.append({QStringLiteral("forma inv"), spec_.formTitle, 60});
    classGrid_->setColumns(classColumns);
    classGrid_->setReadOnly(true);
    // The lists show at least the rows a user chooses from, however many
    // buttons and fields the family puts under them.
    classGrid_->setLeastRows(kLeastRows);
    controls_.insert(classGrid_->objectName(), classGrid_);
    // The student's photo beside the classes, whose two columns leave the
    // room across: under the lists it took the height of six rows of them.
    auto* classRow = new QHBoxLayout;
    classRow->setSpacing(4);
    classRow->addWidget(classGrid_, 1);
    left->addLayout(classRow, 2);
    alphaLabel_ = new QLabel(QStringLiteral("Elevii sortati alfabetic"), this);
    alphaLabel_->setObjectName(QStringLiteral("Label116"));
    classLabel_ = new QLabel(this);
    classLabel_->setObjectName(QStringLiteral("clasa"));
    controls_.insert(alphaLabel_->objectName(), alphaLabel_);
    controls_.insert(classLabel_->objectName(), classLabel_);
    alphaLabel_->hide();
    classLabel_->hide();
    left->addWidget(alphaLabel_);
    left->addWidget(classLabel_);

    studentGrid_ = new ui::DBGrid(this);
    studentGrid_->setObjectName(QStringLiteral("DBGrid1"));
    studentGrid_->setDataSource(&dm_.ds_elevi);
    studentGrid_->setColumns({{.field = QStringLiteral("cnp"), .title = QStringLiteral("CNP"), .sample = model::kCnpSample},
                              {.field = QStringLiteral("nume elev"), .title = spec_.studentTitle, .sample = model::kNameSample}});
    studentGrid_->setReadOnly(true);
    studentGrid_->setLeastRows(kLeastRows);
    // Both columns whole without scrolling sideways: the lists' column is
    // at least as wide as they need.
    studentGrid_->setMinimumWidth(studentGrid_->widthForColumns());
    controls_.insert(studentGrid_->objectName(), studentGrid_);
    new DeleteKey(classGrid_, [this] { deleteClass(); });
    new DeleteKey(studentGrid_, [this] { deleteStudent(); });
    left->addWidget(studentGrid_, 3);

    auto* navRow = new QHBoxLayout;
    auto* bang = new QPushButton(QStringLiteral("!"), this);
    bang->setObjectName(spec_.toggleButton);
    bang->setToolTip(spec_.toggleHint);
    bang->setFixedWidth(28);
    controls_.insert(bang->objectName(), bang);
    connect(bang, &QPushButton::clicked, this, [this] { Button10Click(); });
    navRow->addWidget(bang);
    if (!spec_.alphabeticMode) bang->hide();
    nav1_ = new ui::DBNavigator(this);
    nav1_->setObjectName(QStringLiteral("DBNavigator1"));
    nav1_->setDataSource(&dm_.ds_elevi);
    nav1_->setVisibleButtons({NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last});
    navRow->addWidget(nav1_);
    nav2_ = new ui::DBNavigator(this);
    nav2_->setObjectName(QStringLiteral("DBNavigator2"));
    nav2_->setDataSource(&dataSource(kDocument));
    nav2_->setVisibleButtons({NavButton::Edit, NavButton::Post, NavButton::Cancel});
    nav2_->setHints({QStringLiteral("Modificare"), QStringLiteral("Salvare"), QStringLiteral("Anulare")});
    // The navigator moves every table of the edit together: it acts itself
    // only through editAction.
    nav2_->beforeAction = [this](NavButton b) {
        editAction(b);
        throw data::Abort();
    };
    navRow->addWidget(nav2_);
    left->addLayout(navRow);

    photo_ = new ui::DBImage(this);
    photo_->setObjectName(QStringLiteral("DBImage1"));
    photo_->setDataSource(&dm_.ds_elevi);
    photo_->setDataField(QStringLiteral("Poza"));
    photo_->setStretch(true);
    // A passport photo's proportions (4 x 5), as high as four rows of the
    // classes beside it: the level-5 form's receipts under its buttons show
    // four rows too at the window's design size.
    photo_->setFixedSize(88, 110);
    classRow->addWidget(photo_, 0, Qt::AlignTop);

    auto* buttons = new QGridLayout;
    constexpr int buttonSpacing = 3, kTwoButtons = 2 * kHalfColumn + buttonSpacing;
    buttons->setSpacing(buttonSpacing);
    QList<ui::WrappingButton*> wrapping;
    int i = 0;
    for (const ButtonSpec& bs : spec_.buttons) {
        auto* b = new ui::WrappingButton(bs.caption, kTwoButtons, this);
        wrapping << b;
        b->setObjectName(bs.name);
        b->setToolTip(bs.hint);
        controls_.insert(bs.name, b);
        if (bs.editOnly) editOnly_ << bs.name;
        connect(b, &QPushButton::clicked, this, [this, &bs] {
            if (bs.click) bs.click(*this);
        });
        // A button whose caption needs more than half the column takes a
        // row of its own, so that it does not widen the column beside it.
        const bool wide = b->sizeHint().width() > kHalfColumn;
        if (wide && i % 2) ++i;
        if (wide) {
            buttons->addWidget(b, i / 2, 0, 1, 2);
            i += 2;
        } else {
            buttons->addWidget(b, i / 2, i % 2);
            ++i;
        }
    }
    left->addLayout(buttons);
    for (const FieldSpec& f : spec_.headerFields) {
        QWidget* w = makeControl(f, this);
        if (f.kind == FieldKind::Check || f.kind == FieldKind::Radio || f.kind == FieldKind::Label || f.caption.isEmpty()) {
            left->addWidget(w);
            continue;
        }
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(f.caption, this);
        label->setToolTip(f.hint);
        row->addWidget(label);
        row->addWidget(w, 1);
        left->addLayout(row);
    }
    // A caption wider than the rest of the column needs runs on more lines:
    // the column stays as narrow as its lists, and the tabs keep their room.
    left->invalidate();
    const int column = qMax(kTwoButtons, left->minimumSize().width());
    for (ui::WrappingButton* b : std::as_const(wrapping)) b->setWrapWidth(column);
    left->invalidate();
    root->addLayout(left, 1);
    // The tabs' room across, in the window at its design size: what the
    // lists' column leaves of the form (it takes at least a quarter).
    const int tabWidth = tabRoomAcross(left->minimumSize().width());

    pages_ = new ui::PageControl(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    for (const TabSpec& t : spec_.tabs) {
        QWidget* page = buildTab(t, tabWidth);
        pages_->addScrollingPage(page, t.caption);
        if (!t.shownInfo.isEmpty())
            pages_->setPageHooks(page, [this, text = t.shownInfo] { MsgBox::information(this, {}, text); }, {});
        if (!spec_.previewTab.isEmpty() && t.caption == spec_.previewTab) {
            previewPane_ = new report::PreviewPane(page);
            previewPane_->setObjectName(spec_.previewName);
            if (!spec_.previewCaption.isEmpty()) previewPane_->setWindowTitle(spec_.previewCaption);
            previewPane_->setBlankFolder(printing::blankPicturesFolder());
            previewPane_->setErrorHandler([this](const QString& t) {
                MsgBox::warning(this, QStringLiteral("Operatie esuata: Tiparire raport."), t);
            });
            // Above the stretch that ends the tab, taking all its room.
            auto* box = static_cast<QBoxLayout*>(page->layout());
            box->insertWidget(box->count() - 1, previewPane_, 100);
        }
        if (t.hidden)
            for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) c->hide();
    }
    root->addWidget(pages_, 3);
}

// ------------------------------------------------------------------ opening

void EntryForm::openTables()
{
    // The two settings records stay open for the whole run; a form opened
    // before the session opened them opens them itself.
    for (data::Table* t : {&dm_.t_diverse, &dm_.t_diversebis}) {
        try {
            if (!t->active()) t->open();
        } catch (const std::exception&) {
            MsgBox::warning(this, QString(), tableMissing(spec_, t->tableName()));
        }
    }
    for (const OpenTable& t : spec_.tables) {
        try {
            data::Table& table = dm_.*(t.table);
            if (!table.active()) table.open();
        } catch (const std::exception&) {
            MsgBox::warning(this, QString(), tableMissing(spec_, t.name));
            if (spec_.abortOnMissingTable) {
                openFailed_ = true;
                return;
            }
        }
    }
}

void EntryForm::FormCreate()
{
    if (spec_.beforeOpen) spec_.beforeOpen(dm_);
    // The family's students and classes only, listed per class.
    afisare_pe_clase = true;
    // A family kept by a column of the students filters both lists; one made
    // of the classes of a level filters the classes, and the students follow
    // their class.
    for (data::Table* t : {&dm_.t_clase, &dm_.t_elevi}) {
        if (t == &dm_.t_elevi && !family_->hasMembership()) continue;
        t->setFilter(family_->classFilter);
        t->setFiltered(true);
    }
    for (TableRef t : spec_.alsoFiltered) {
        (dm_.*t).setFilter(family_->classFilter);
        (dm_.*t).setFiltered(true);
    }
    {
        // The students open before their classes: the data module's scroll
        // handlers, which read both, wait until everything is open.
        SwitchOff quietStudents(activ_scroll_elevi), quietClasses(activ_scroll_clase);
        openTables();
    }
    if (openFailed_) {
        // Nothing of the form stays: the tables it opened are closed again
        // and the main window goes back to its data mode.
        ui::CloseAction a = ui::CloseAction::Free;
        FormClose(a);
        return;
    }
    // The students follow the current class, whichever of the two opened first.
    if (dm_.t_elevi.active() && dm_.t_clase.active()) dm_.t_elevi.masterChanged(true);
    writeStatus();
    initializare_margini_tiparire();
    initializare_fonturi();
    fillSchoolLists();
    data::Table& doc = model::documentCursor(dm_, *family_);
    if (doc.active()) doc.refresh();
    lockTabs(false);
    showFirstDataTab();
    updateEditAvailability();
    for (const FieldSpec* f : fieldSpecs_)
        if (!f->follows.isEmpty()) listsFollowCheck(f->name, f->follows);
}

void EntryForm::writeStatus()
{
    data::Table& students = dm_.t_elevi;
    const int listed = students.active() ? students.recordCount() : 0;
    const QString cls = dm_.t_clase.active() && !dm_.t_clase.isEmpty()
                            ? dm_.t_clase.fieldByName(QStringLiteral("Clasa")).asString()
                            : QString();
    setStatus2(0, QStringLiteral("Clasa  ") + cls + QStringLiteral(": ") + QString::number(listed) +
                      QStringLiteral(" elevi"));
    if (!family_->hasMembership()) {
        setStatus2(1, QString());
        return;
    }
    // Every student of the family, whatever class is current.
    int total = 0;
    if (dm_.t_elevi.database()) {
        data::Table all(QStringLiteral("t_elevi_familie"), dm_.t_elevi.database());
        all.setTableName(dm_.t_elevi.tableName());
        all.setFilter(dm_.t_elevi.filter());
        all.setFiltered(true);
        try {
            all.open();
            total = all.recordCount();
        } catch (const std::exception&) {
            total = 0;
        }
    }
    setStatus2(1, QStringLiteral("Total: ") + QString::number(total) + QStringLiteral(" elevi"));
}

void EntryForm::fillSchoolLists()
{
    // Each school's code goes with its item: two schools may share a name,
    // and the second must still be the one chosen and stored.
    QStringList names{scoala_noastra};
    QList<qint64> codes{0};
    data::Table& schools = dm_.t_scoli;
    if (schools.active()) {
        const data::Bookmark b = schools.bookmark();
        for (schools.first(); !schools.eof(); schools.next()) {
            names << schools.fieldByName(QStringLiteral("Nume scoala")).asString();
            codes << schools.fieldByName(QStringLiteral("cod")).asInteger();
        }
        returnTo(schools, b);
    }
    for (const TabSpec& t : spec_.tabs)
        for (const FieldSpec& f : t.fields) {
            if (f.kind == FieldKind::SchoolList || f.kind == FieldKind::TypedSchoolList)
                if (auto* c = control<ui::DBComboBox>(f.name)) c->setItems(names);
            if (f.kind == FieldKind::SchoolCode)
                if (auto* c = control<QComboBox>(f.name)) {
                    c->clear();
                    for (int i = 0; i < names.size(); ++i) c->addItem(names[i], codes[i]);
                }
        }
}

bool EntryForm::showSchoolCode(const QString& name, qint64 code)
{
    auto* c = control<QComboBox>(name);
    if (!c) return false;
    if (code == 0) {
        c->setCurrentIndex(0);
        return true;
    }
    const int place = c->findData(code);
    if (place > 0) c->setCurrentIndex(place);
    return place > 0;
}

void EntryForm::schoolCodePicked(const FieldSpec& f, int index)
{
    data::DataSet& ds = dataSet(f.source);
    // Outside an edit nothing is written: the list goes back to the row's code.
    if (!ds.editing()) {
        showSchoolCode(f.name, ds.active() && !ds.isEmpty() ? ds.fieldByName(f.field).asInteger() : 0);
        return;
    }
    auto* c = control<QComboBox>(f.name);
    const qint64 code = c && index > 0 ? c->itemData(index).toLongLong() : 0;
    ds.fieldByName(f.field).setAsInteger(code);
}

void EntryForm::FormActivate() { scaleOnce(this, scaled_); }

// ------------------------------------------------------------------ display mode

void EntryForm::setClassMode(bool byClass)
{
    data::Table& students = dm_.t_elevi;
    qint64 current = -1;
    if (students.active() && !students.isEmpty()) current = students.fieldByName(QStringLiteral("cod")).asInteger();
    students.close();
    if (byClass) {
        students.setIndexName(QStringLiteral("i_codclasa_nume"));
        students.setMasterSource(&dm_.ds_clase);
        students.setMasterFields(QStringLiteral("cod"));
    } else {
        students.setMasterSource(nullptr);
        students.setIndexName(QStringLiteral("i_nume"));
    }
    students.open();
    afisare_pe_clase = byClass;
    classGrid_->setVisible(byClass);
    alphaLabel_->setVisible(!byClass);
    classLabel_->setVisible(!byClass);
    if (!byClass) {
        if (current >= 0) students.locate(QStringLiteral("cod"), current);
        const QVariant cls = students.isEmpty() ? QVariant() : students.fieldByName(QStringLiteral("cod clasa")).value();
        data::Table& classes = dm_.t_clase;
        if (classes.active() && cls.isValid())
            for (classes.first(); !classes.eof(); classes.next())
                if (classes.fieldByName(QStringLiteral("cod")).value() == cls) break;
        classLabel_->setText(QStringLiteral("Clasa/Grupa ") + classes.fieldByName(QStringLiteral("clasa")).asString() +
                             QStringLiteral(" (") + classes.fieldByName(QStringLiteral("nivel")).asString() +
                             QStringLiteral(")"));
    }
    updateEditAvailability();
}

void EntryForm::Button10Click()
{
    if (anyEditing()) editAction(NavButton::Post);
    setClassMode(!afisare_pe_clase);
}

// ------------------------------------------------------------------ editing

void EntryForm::showFirstDataTab()
{
    // The tabs the edit unlocks are the student's data; the others (lists,
    // fonts, delivery list) are settings the user turns to on purpose.
    for (const TabSpec& t : spec_.tabs)
        if (t.lockedAtOpen && pages_->pageIndex(t.caption) >= 0) {
            pages_->setActivePage(t.caption);
            return;
        }
    if (pages_->count() > 0) pages_->setCurrentIndex(0);
}

void EntryForm::lockTabs(bool on)
{
    for (const TabSpec& t : spec_.tabs) {
        pages_->setPageEnabled(t.caption, on || !t.lockedAtOpen);
        QWidget* page = pages_->page(t.caption);
        if (!page) continue;
        if (t.groupsEditOnly)
            for (QGroupBox* g : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) g->setEnabled(on);
        for (const QString& name : t.editOnlyGroups)
            if (auto* g = page->findChild<QGroupBox*>(name)) g->setEnabled(on);
        for (const QString& name : t.browseOnlyGroups)
            if (auto* g = page->findChild<QGroupBox*>(name)) g->setEnabled(!on);
    }
    for (const QString& name : editOnly_)
        if (QWidget* w = control(name)) w->setEnabled(on);
}

void EntryForm::fieldChanged(const FieldSpec& f)
{
    if (f.markValue) {
        data::DataSet& ds = dataSet(f.source);
        if (!ds.active() || !ds.editing()) return;
        auto* edit = control<QLineEdit>(f.name);
        if (!edit) return;
        const QString text = edit->text().trimmed();
        data::Field& field = ds.fieldByName(f.field);
        if (text.isEmpty()) field.setAsFloat(0);
        else if (const std::optional<double> v = f.markValue(text)) field.setAsFloat(*v);
    }
    if (!f.follows.isEmpty()) listsFollowCheck(f.name, f.follows);
    if (f.changed) f.changed(*this);
}

void EntryForm::controlChanged(const QString& name)
{
    if (const FieldSpec* f = fieldSpec(name)) fieldChanged(*f);
}

const FieldSpec* EntryForm::fieldSpec(const QString& name) const { return fieldSpecs_.value(name); }

void EntryForm::followCheck(const QString& check)
{
    if (const FieldSpec* f = fieldSpec(check)) listsFollowCheck(check, f->follows);
}

void EntryForm::writeToday(const QString& name)
{
    auto* edit = control<ui::DBEdit>(name);
    if (!edit) return;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    edit->link().write([&](data::Field& f) { f.setAsString(today); });
}

void EntryForm::runCommand(const QString& name, const QString& description) const
{
    if (host_.command) host_.command(name, description);
}

void EntryForm::loadPhoto()
{
    if (!dm_.t_elevi.editing()) return;
    ui::FileDialog dlg;
    dlg.filter = QStringLiteral("Imagini bmp (*.bmp)|*.bmp|Imagini jpg (*.jpg)|*.jpg;*.jpeg|Imagini png (*.png)|*.png");
    const QString path = dlg.open(this);
    if (path.isEmpty()) return;
    if (photo_ && !photo_->loadFromFile(path))
        MsgBox::warning(this, QString(), QStringLiteral("Fotografia nu a putut fi încărcată din ") + path);
}

std::optional<workbook::Sheet> EntryForm::importSheet(const QString& instructions, const QString& filter,
                                                      const QString& overwriteQuestion)
{
    if (!MsgBox::ask(this, ui::MsgIcon::Information, ui::MsgButtons::OkCancel, QString(), instructions)) return std::nullopt;
    ui::FileDialog dlg;
    dlg.filter = filter;
    dlg.folder = QDir::currentPath();
    const QString path = dlg.open(this);
    if (path.isEmpty()) return std::nullopt;
    std::optional<workbook::Sheet> sheet;
    try {
        sheet = workbook::Workbook::load(path).sheet(0);
    } catch (const std::exception& x) {
        MsgBox::warning(this, QString(), QString::fromUtf8(x.what()));
        return std::nullopt;
    }
    if (!MsgBox::ask(this, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, QString(), overwriteQuestion.arg(path)))
        return std::nullopt;
    return sheet;
}

void EntryForm::clearPhoto()
{
    if (!dm_.t_elevi.editing()) return;
    poza_stearsa = QStringLiteral("da");
    if (photo_) photo_->clearPicture();
}

void EntryForm::updateEditAvailability()
{
    // Evaluated again whenever the list changes: a family whose first class
    // is empty must still be editable once a class with students is chosen.
    const bool students = dm_.t_elevi.active() && !dm_.t_elevi.isEmpty();
    nav2_->setEnabled(students && !doar_citire);
    for (const FieldSpec* f : copyFields_)
        if (QWidget* b = control(f->copy.name)) b->setEnabled(students && !doar_citire);
}

bool EntryForm::anyEditing() const
{
    for (TableRef t : spec_.editOrder)
        if ((dm_.*t).editing()) return true;
    return false;
}

bool EntryForm::refuseReadOnly()
{
    if (!doar_citire) return false;
    MsgBox::message(kReadOnlyRefusal);
    return true;
}

void EntryForm::editAction(NavButton b)
{
    switch (b) {
    case NavButton::Edit: {
        if (refuseReadOnly()) return;
        if (!dm_.t_elevi.active() || dm_.t_elevi.isEmpty()) return;
        if (host_.printingEnabled) host_.printingEnabled(false);
        try {
            editTables();
        } catch (...) {
            if (host_.printingEnabled) host_.printingEnabled(true);
            throw;
        }
        editing_ = true;
        showStoredAgain();
        lockTabs(true);
        editStateChanged(b);
        break;
    }
    case NavButton::Post:
    case NavButton::Cancel: {
        if (!editing_ && !anyEditing()) return;
        const bool post = b == NavButton::Post;
        if (post) storePendingUpDowns();
        // Whatever one table says, the others are still stored (or
        // discarded) and the form leaves the edit.
        std::exception_ptr first;
        for (TableRef t : spec_.postOrder) {
            data::Table& table = dm_.*t;
            try {
                if (table.editing()) post ? table.post() : table.cancel();
            } catch (...) {
                if (!first) first = std::current_exception();
                try {
                    if (table.editing()) table.cancel();
                } catch (...) {
                }
            }
        }
        editing_ = false;
        lockTabs(false);
        if (host_.printingEnabled) host_.printingEnabled(true);
        if (!pendingUpDowns_.isEmpty()) {
            // Cancelled (or a post that had nothing in edit): the edits show their fields again.
            pendingUpDowns_.clear();
            for (const TabSpec& t : spec_.tabs)
                for (const UpDownSpec& u : t.upDowns)
                    if (u.atPost)
                        if (auto* e = control<ui::DBEdit>(u.name + QStringLiteral("_valoare")))
                            if (data::Field* f = e->link().field()) e->setText(f->displayText());
        }
        if (!post) {
            initializare_margini_tiparire();
            initializare_fonturi();
            showStoredAgain();
            // The restored row shown as every row is (its schools, secretary,
            // issue date and whatever else the family's row methods show);
            // a student record they put back in edit is dropped again.
            for (const QString& c : family_->scrollCalls) call(c);
            if (dm_.t_elevi.editing()) dm_.t_elevi.cancel();
        }
        editStateChanged(b);
        if (first) std::rethrow_exception(first);
        break;
    }
    default: break;
    }
}

// ------------------------------------------------------------------ up-downs

void EntryForm::initializare_margini_tiparire()
{
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& u : t.upDowns)
            if (u.unit != 1)
                if (ui::UpDown* ud = upDowns_.value(u.name)) {
                    data::DataSet& ds = dataSet(u.source);
                    if (ds.active() && !ds.isEmpty()) ud->setPosition(int(std::trunc(ds.fieldByName(u.field).asFloat() / u.unit)));
                }
}

void EntryForm::initializare_fonturi()
{
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& u : t.upDowns)
            if (u.unit == 1)
                if (ui::UpDown* ud = upDowns_.value(u.name)) {
                    data::DataSet& ds = dataSet(u.source);
                    if (ds.active() && !ds.isEmpty()) ud->setPosition(int(std::trunc(ds.fieldByName(u.field).asFloat())));
                }
}

namespace {

// An up-down's value as its edit shows it: a whole number, or half
// millimetres with the decimal comma ("2,5", "-1", "0").
QString upDownText(const UpDownSpec& u, int pos)
{
    if (u.unit == 1) return QString::number(pos);
    return QString::number(pos * u.unit, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

void EntryForm::showUpDownValue(const UpDownSpec& u, int pos)
{
    pendingUpDowns_.insert(u.name, pos);
    if (auto* e = control<QLineEdit>(u.name + QStringLiteral("_valoare"))) e->setText(upDownText(u, pos));
}

QString EntryForm::pendingUpDown(const QString& name) const
{
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& u : t.upDowns)
            if (u.name == name && pendingUpDowns_.contains(name)) return upDownText(u, pendingUpDowns_.value(name));
    return {};
}

void EntryForm::editTables()
{
    try {
        for (TableRef t : spec_.editOrder) {
            data::Table& table = dm_.*t;
            if (table.active() && !table.editing()) table.edit();
        }
    } catch (...) {
        for (TableRef t : spec_.editOrder) {
            data::Table& table = dm_.*t;
            if (table.editing()) table.cancel();
        }
        throw;
    }
    // A row this Edit made starts as the selection into the family makes one.
    if (data::Table& doc = model::documentCursor(dm_, *family_);
        family_->newRow == model::NewRowFields::IssueDate && doc.state() == data::State::Insert)
        doc.fieldByName(QStringLiteral("data")).setAsBoolean(true);
}

// The tables a pause leaves and takes up again, and their controls told of
// it once, when it ends.
void EntryForm::holdEditStates(bool on)
{
    QList<data::Table*> tables;
    for (const QList<TableRef>* order : {&spec_.postOrder, &spec_.editOrder})
        for (TableRef t : *order)
            if (!tables.contains(&(dm_.*t))) tables << &(dm_.*t);
    for (data::Table* t : tables) on ? t->holdStateNotices() : t->releaseStateNotices();
}

bool EntryForm::pauseEdit()
{
    if (!anyEditing()) return false;
    storePendingUpDowns();
    holdEditStates(true);
    try {
        for (TableRef t : spec_.postOrder) {
            data::Table& table = dm_.*t;
            if (table.editing()) table.post();
        }
    } catch (...) {
        // What a table refused ends the edit as Post does: the rest stored,
        // the refused row discarded, the window out of its edit.
        holdEditStates(false);
        editAction(NavButton::Post);
        throw;
    }
    editing_ = false;
    return true;
}

void EntryForm::resumeEdit()
{
    editing_ = true;
    try {
        if (!dm_.t_elevi.active() || dm_.t_elevi.isEmpty()) {
            holdEditStates(false);
            editAction(NavButton::Post);  // no student to edit any more: the window leaves its edit
            return;
        }
        editTables();
    } catch (...) {
        holdEditStates(false);
        editAction(NavButton::Post);
        throw;
    }
    holdEditStates(false);
    showStoredAgain();
    // The walk's last move locked what a student's move locks in browsing.
    lockTabs(true);
    editStateChanged(NavButton::Edit);
}

void EntryForm::storePendingUpDowns()
{
    if (pendingUpDowns_.isEmpty()) return;
    const QHash<QString, int> pending = std::exchange(pendingUpDowns_, {});
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& u : t.upDowns) {
            const auto it = pending.constFind(u.name);
            if (it == pending.constEnd()) continue;
            data::DataSet& ds = dataSet(u.source);
            if (ds.editing()) ds.fieldByName(u.field).setAsFloat(*it * u.unit);
        }
}

const TabSpec* EntryForm::tabOf(const UpDownSpec& u) const
{
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& x : t.upDowns)
            if (&x == &u) return &t;
    return nullptr;
}

void EntryForm::showOnly(const UpDownSpec& u, int pos)
{
    if (auto* e = control<QLineEdit>(u.name + QStringLiteral("_valoare"))) e->setText(upDownText(u, pos));
    if (!shownOnly_.contains(u.name)) shownOnly_ << u.name;
}

void EntryForm::showStoredAgain()
{
    const QStringList names = std::exchange(shownOnly_, {});
    for (const TabSpec& t : spec_.tabs)
        for (const UpDownSpec& u : t.upDowns) {
            if (!names.contains(u.name)) continue;
            data::DataSet& ds = dataSet(u.source);
            if (!ds.active() || ds.isEmpty()) continue;
            const data::Field& f = ds.fieldByName(u.field);
            if (ui::UpDown* ud = upDowns_.value(u.name)) ud->setPosition(int(std::trunc(f.asFloat() / u.unit)));
            if (auto* e = control<QLineEdit>(u.name + QStringLiteral("_valoare"))) e->setText(f.displayText());
        }
}

void EntryForm::upDownClicked(const UpDownSpec& u)
{
    data::DataSet& ds = dataSet(u.source);
    const int pos = upDowns_.value(u.name)->position();
    if (!ds.editing()) {
        // A tab open outside an edit shows the value without storing it;
        // the next Edit or Cancel shows the stored one again. A locked tab
        // takes no click.
        const TabSpec* t = tabOf(u);
        if (t && !t->lockedAtOpen) showOnly(u, pos);
        return;
    }
    if (u.atPost) showUpDownValue(u, pos);
    else if (u.unit == 1) ds.fieldByName(u.field).setAsString(QString::number(pos));
    else ds.fieldByName(u.field).setAsFloat(pos * u.unit);
}

void EntryForm::initialValues() { initialValues(QString()); }

void EntryForm::initialValues(const QString& tab)
{
    for (const TabSpec& t : spec_.tabs) {
        if (!tab.isEmpty() && t.caption != tab) continue;
        for (const UpDownSpec& u : t.upDowns) {
            if (u.initial < 0) continue;
            data::DataSet& ds = dataSet(u.source);
            if (!ds.editing()) {
                if (!t.lockedAtOpen) {
                    showOnly(u, int(u.initial));
                    if (ui::UpDown* ud = upDowns_.value(u.name)) ud->setPosition(int(u.initial));
                }
                continue;
            }
            if (u.atPost) showUpDownValue(u, int(u.initial));
            else ds.fieldByName(u.field).setAsFloat(u.initial);
            if (ui::UpDown* ud = upDowns_.value(u.name)) ud->setPosition(int(u.initial));
        }
    }
}

// ------------------------------------------------------------------ copy to the list

bool EntryForm::confirmWholeFamily()
{
    if (afisare_pe_clase) return true;
    const int n = dm_.t_elevi.recordCount();
    return MsgBox::yesNo(this, QString(),
                         QStringLiteral("Lista arată toţi elevii modulului, din toate clasele.\n"
                                        "Valoarea se va scrie la toţi cei %1 elevi.\n\nContinuaţi?")
                             .arg(n));
}

void EntryForm::forEachListed(const std::function<void()>& perStudent, bool fromNext, const data::DataSet* only)
{
    // Nothing on show follows the walk: the data module's scroll handler is
    // off, the lists and navigators are switched off and no control of the
    // students or of the rows that follow them hears of a move; those rows
    // are moved to each student here. The form is brought up to date once,
    // at the end, where the walk began.
    data::Table& students = dm_.t_elevi;
    const data::Bookmark here = students.bookmark();
    std::exception_ptr failed;
    setListsEnabled(false);
    {
        SwitchOff quiet(activ_scroll_elevi);
        QList<data::DataSet*> quietSets{&students};
        QList<data::Table*> followers;
        for (data::Table* t : dm_.ds_elevi.details()) {
            if (!t->active()) continue;
            quietSets << t;
            if (!only || only == t) followers << t;
        }
        for (data::DataSet* ds : quietSets) ds->disableControls();
        // Each follower's rows of the whole list are read ahead, not one
        // student at a time.
        for (data::Table* t : followers) t->readAheadRanges(true);
        struct Enable {
            const QList<data::DataSet*>& sets;
            const QList<data::Table*>& followers;
            ~Enable()
            {
                for (data::Table* t : followers) t->readAheadRanges(false);
                for (data::DataSet* ds : sets) ds->enableControls();
            }
        } enable{quietSets, followers};
        try {
            dm_.datele2000.transaction([&] {
                if (fromNext) students.next();
                else students.first();
                for (; !students.eof(); students.next()) {
                    for (data::Table* t : followers) t->masterChanged();
                    perStudent();
                }
            });
        } catch (...) {
            failed = std::current_exception();
            try {
                if (students.editing()) students.cancel();
                students.refresh();
            } catch (...) {
            }
        }
    }
    setListsEnabled(true);
    returnTo(students, here);
    if (failed) std::rethrow_exception(failed);
}

// ------------------------------------------------------------------ deletes from the grids


bool EntryForm::deleteFromGrid(data::Table& table, const QString& question, const QString& cascade)
{
    if (refuseReadOnly()) return false;
    if (!table.active() || table.isEmpty()) return false;
    if (!MsgBox::yesNo(this, QString(), question)) return false;
    if (anyEditing()) editAction(NavButton::Cancel);
    // The data module's cascade of the students' and classes' screens asks
    // its own questions and removes every family's rows with the row.
    const QString code = std::exchange(cod_document, cascade);
    const bool cascades = std::exchange(activ_sterge_elevi, true);
    auto restore = [&] {
        cod_document = code;
        activ_sterge_elevi = cascades;
    };
    bool deleted = false;
    try {
        table.deleteRecord();
        deleted = true;
    } catch (const data::Abort&) {
    } catch (...) {
        restore();
        throw;
    }
    restore();
    writeStatus();
    updateEditAvailability();
    return deleted;
}

bool EntryForm::deleteStudent()
{
    data::Table& e = dm_.t_elevi;
    const QString name = e.active() && !e.isEmpty() ? e.fieldByName(QStringLiteral("nume elev")).asString() : QString();
    return deleteFromGrid(e,
                          QStringLiteral("Elevul %1 va fi şters din întregul an şcolar, nu doar din acest modul: "
                                         "se şterg şi rândurile lui din toate actele de studii.\n\nContinuaţi?")
                              .arg(name),
                          QStringLiteral("elv"));
}

bool EntryForm::deleteClass()
{
    data::Table& c = dm_.t_clase;
    const QString name = c.active() && !c.isEmpty() ? c.fieldByName(QStringLiteral("clasa")).asString() : QString();
    return deleteFromGrid(c,
                          QStringLiteral("Clasa %1 va fi ştearsă din întregul an şcolar, cu toţi elevii ei (nu doar "
                                         "cei din acest modul) şi cu rândurile lor din toate actele de studii."
                                         "\n\nContinuaţi?")
                              .arg(name),
                          QStringLiteral("cls"));
}

void EntryForm::copyToList(const FieldSpec& f)
{
    if (refuseReadOnly()) return;
    data::Table& students = dm_.t_elevi;
    if (!students.active() || students.isEmpty()) return;
    data::DataSet& target = dataSet(f.source);
    const QStringList fields = QStringList{f.field} + f.copy.alsoFields;
    // A pending edit of the current rows is stored first, so that the copy
    // starts from what the user sees; the edit is taken up again afterwards.
    EditPause pause(*this);

    if (f.copy.from == CopyFrom::Continuation) {
        number(f, target);
        return;
    }

    if (!confirmWholeFamily()) return;

    if (f.copy.from == CopyFrom::OwnUnic) {
        // A number cut to the field's width would be another number: refuse,
        // naming the students whose number does not fit.
        const int width = target.active() ? target.fieldByName(f.field).size() : 0;
        QStringList tooLong;
        if (width > 0)
            forEachListed(
                [&] {
                    const QString unic = students.fieldByName(QStringLiteral("unic")).asString();
                    if (unic.size() > width)
                        tooLong << students.fieldByName(QStringLiteral("nume elev")).asString() +
                                       QStringLiteral(" (") + unic + QLatin1Char(')');
                },
                false, &students);
        if (!tooLong.isEmpty()) {
            MsgBox::warning(this, QString(),
                            QStringLiteral("Numărul unic al acestor elevi are mai mult de %1 caractere şi nu încape "
                                           "în câmpul \"%2\":\n\n%3\n\nNu s-a copiat nimic.")
                                .arg(width)
                                .arg(f.field, tooLong.join(QLatin1Char('\n'))));
            return;
        }
        forEachListed(
            [&] {
                const QString unic = students.fieldByName(QStringLiteral("unic")).asString();
                target.edit();
                target.fieldByName(f.field).setAsString(unic);
                target.post();
            },
            false, copyReads(f, target));
        return;
    }

    QList<QVariant> values = f.copy.fixedValues;
    if (values.isEmpty())
        for (const QString& name : fields)
            values << (target.active() && !target.isEmpty() ? target.fieldByName(name).value() : QVariant());
    forEachListed(
        [&] {
            target.edit();
            for (int i = 0; i < fields.size(); ++i) target.fieldByName(fields[i]).setValue(values[i]);
            if (f.copy.afterSet) f.copy.afterSet(*this);
            target.post();
        },
        false, copyReads(f, target));
}

void EntryForm::number(const FieldSpec& f, data::DataSet& target)
{
    // Every family numbers its blanks by this one rule: a start that is not a
    // whole number (which would give every following blank the same number)
    // or a last number too long for the field (which would be cut into
    // another number) is refused before anything is written.
    data::Table& students = dm_.t_elevi;
    const QString start = target.active() && !target.isEmpty() ? target.fieldByName(f.field).asString().trimmed() : QString();
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(start).hasMatch()) {
        MsgBox::warning(this, QString(),
                        QStringLiteral("Numărul acestui elev (\"%1\") nu este un număr întreg.\n"
                                       "Scrieţi numărul de la care continuă numerotarea.\n\nNu s-a numerotat nimic.")
                            .arg(start));
        return;
    }
    // How many follow, and whether the last of their numbers still fits.
    const int following = students.recordCount() - students.recNo();
    if (following == 0) return;
    QString last = start;
    model::MainHelpers::nr_creste(last, following);
    const int width = target.fieldByName(f.field).size();
    if (width > 0 && last.size() > width) {
        MsgBox::warning(this, QString(),
                        QStringLiteral("Ultimul număr (%1) ar avea mai mult de %2 caractere şi nu încape în "
                                       "câmpul \"%3\".\n\nNu s-a numerotat nimic.")
                            .arg(last)
                            .arg(width)
                            .arg(f.field));
        return;
    }
    // A student whose row refuses its number keeps the one it had; the number
    // is not given to the next student (the blanks are numbered in list
    // order), and the student is named at the end.
    // A refused row leaves nothing behind: on the file engine a statement
    // that fails undoes itself alone, so a row needs a savepoint of its own
    // only where more than its one statement runs (handlers around its edit
    // or post, or a row yet to be made) or on the server, where a failed
    // statement ends the whole transaction.
    const bool rulesAround = !writesAlone(target);
    const bool server = dm_.datele2000.engine() != data::Engine::Sqlite;
    QString n = start;
    QStringList refused;
    auto numberRow = [&] {
        target.edit();
        target.fieldByName(f.field).setAsString(n);
        target.post();
    };
    forEachListed(
        [&] {
            model::MainHelpers::nr_creste(n);
            try {
                if (server || rulesAround || target.isEmpty()) dm_.datele2000.transaction(numberRow);
                else numberRow();
            } catch (const std::exception& e) {
                if (target.editing()) target.cancel();
                refused << students.fieldByName(QStringLiteral("nume elev")).asString() + QStringLiteral(" (") + n +
                               QStringLiteral("): ") + QString::fromUtf8(e.what());
            }
        },
        true, rulesAround ? nullptr : &target);
    if (!refused.isEmpty())
        MsgBox::warning(this, QString(),
                        QStringLiteral("Numărul nu s-a putut scrie la aceşti elevi, care şi-au păstrat numărul "
                                       "de până acum:\n\n%1")
                            .arg(refused.join(QLatin1Char('\n'))));
}

bool EntryForm::walkList(const std::function<void()>& perStudent, bool fromNext)
{
    if (refuseReadOnly()) return false;
    if (!dm_.t_elevi.active() || dm_.t_elevi.isEmpty()) return false;
    EditPause pause(*this);
    forEachListed(perStudent, fromNext);
    return true;
}

void EntryForm::setListsEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(classGrid_), static_cast<QWidget*>(studentGrid_),
                       static_cast<QWidget*>(nav1_), static_cast<QWidget*>(nav2_)})
        w->setEnabled(on);
}

bool EntryForm::walkListQuietly(const std::function<void()>& perStudent) { return walkList(perStudent); }

bool EntryForm::writeListed(const std::function<void()>& work)
{
    if (refuseReadOnly()) return false;
    data::Table& students = dm_.t_elevi;
    if (!students.active() || students.isEmpty()) return false;
    EditPause pause(*this);
    const data::Bookmark here = students.bookmark();
    std::exception_ptr failed;
    try {
        dm_.datele2000.transaction(work);
    } catch (...) {
        failed = std::current_exception();
    }
    try {
        students.refresh();
    } catch (...) {
        if (!failed) failed = std::current_exception();
    }
    returnTo(students, here);
    if (failed) std::rethrow_exception(failed);
    return true;
}

bool EntryForm::walkRowsOf(const data::DataSet& rows, const std::function<void()>& perStudent)
{
    if (refuseReadOnly()) return false;
    if (!dm_.t_elevi.active() || dm_.t_elevi.isEmpty()) return false;
    EditPause pause(*this);
    forEachListed(perStudent, false, writesAlone(rows) ? &rows : nullptr);
    return true;
}

// ------------------------------------------------------------------ export

void EntryForm::exportExcel() { exportExcel(spec_.exportSql, spec_.exportColumns, spec_.exportName); }

void EntryForm::exportExcel(const QString& sql, const QList<workbook::ExportColumn>& columns, const QString& name,
                            QSize designSize)
{
    if (sql.isEmpty()) return;
    data::Query& q = dm_.q;
    q.close();
    q.setDatabase(&dm_.datele2000);
    q.setSql(sql);
    q.open();
    ui::ExportGridSpec grid;
    grid.caption = QStringLiteral("Export Excel");
    grid.columns = columns;
    if (designSize.isValid()) grid.size = designSize;
    ui::ExcelExportGrid w(&dm_.ds_q, grid);
    if (!name.isEmpty()) w.setObjectName(name);
    // Scaled by the user's scale on its first activation, and kept within the
    // screen; every activation (back from the preview or the spreadsheet
    // program) reads the rows again.
    bool scaled = false;
    QObject::connect(&w, &ui::Form::activated, &w, [&w, &q, &scaled] {
        if (!scaled) {
            scaleOnce(&w, scaled);
            w.fitToScreen();
        }
        q.close();
        q.open();
    });
    if (exportWindowHook) {
        exportWindowHook(w);
        q.close();
        return;
    }
    w.showModal();
    q.close();
}

// ------------------------------------------------------------------ previews

bool EntryForm::missingDataAccepted(QWidget* parent, const printing::FillResult& filled)
{
    return filled.missing.isEmpty() || MsgBox::yesNo(parent, QString(), printing::missingFieldsQuestion(filled.missing));
}

void EntryForm::previewLayout(const printing::FillResult& filled, const QString& title, const QString& pdfName,
                              PreviewIn where)
{
    const QString failed = QStringLiteral("Operatie esuata: Previzualizare raport.");
    if (!filled.layout || !missingDataAccepted(this, filled)) return;
    try {
        const report::PreparedReport pages = report::prepare(*filled.layout, filled.bindings);
        if (previewHook) {
            previewHook(pages, title);
            return;
        }
        if (previewPane_ && where == PreviewIn::Pane) {
            previewPane_->setTitle(title);
            previewPane_->setDefaultFileName(pdfName.isEmpty() ? QStringLiteral("raport.pdf") : pdfName);
            previewPane_->setReport(pages);
            pages_->setActivePage(spec_.previewTab);
            return;
        }
        report::showPreview(pages, printing::blankPicturesFolder(), title, this,
                            [this, failed](const QString& t) { MsgBox::warning(this, failed, t); }, pdfName);
    } catch (const data::DataError& e) {
        MsgBox::warning(this, failed, e.message());
    }
}

void EntryForm::printLayout(const printing::FillResult& filled, const QString& jobName)
{
    if (!filled.layout || !missingDataAccepted(this, filled)) return;
    try {
        const report::PreparedReport pages = report::prepare(*filled.layout, filled.bindings);
        if (printHook) {
            printHook(pages, jobName);
            return;
        }
        report::printOnDefaultPrinter(pages, jobName);
    } catch (const data::DataError& e) {
        MsgBox::warning(this, QStringLiteral("Operatie esuata: Tiparire raport."), e.message());
    }
}

void EntryForm::listsFollowCheck(const QString& check, const QStringList& lists)
{
    const bool on = isTicked(check);
    for (const QString& name : lists)
        if (QWidget* w = control(name)) {
            w->setEnabled(on);
            QPalette p = w->palette();
            p.setColor(QPalette::Base, palette().color(on ? QPalette::Base : QPalette::Button));
            w->setPalette(p);
        }
}

QString EntryForm::shownText(const QString& name) const
{
    auto* c = control<QComboBox>(name);
    return c ? c->currentText() : QString();
}

bool EntryForm::isTicked(const QString& name) const
{
    auto* c = control<QCheckBox>(name);
    return c && c->isChecked();
}

// ------------------------------------------------------------------ closing

void EntryForm::FormClose(ui::CloseAction& action)
{
    if (closing_) return;
    closing_ = true;
    action = ui::CloseAction::Free;
    if (anyEditing()) {
        const bool save = MsgBox::yesNo(this, QString(),
                                        spec_.closeQuestion.isEmpty()
                                            ? QStringLiteral("Ati operat modificari in inregistrarea curenta.\n\n"
                                                             "Salvati modificarile?")
                                            : spec_.closeQuestion);
        try {
            editAction(save ? NavButton::Post : NavButton::Cancel);
        } catch (const std::exception& e) {
            MsgBox::warning(this, QString(), QString::fromUtf8(e.what()));
        }
    }
    try {
        data::Table& doc = model::documentCursor(dm_, *family_);
        if (doc.active()) doc.refresh();
        for (const OpenTable& t : spec_.tables) {
            data::Table& table = dm_.*(t.table);
            if (&table == &dm_.t_diverse || &table == &dm_.t_diversebis) continue;
            if (table.active()) table.close();
        }
    } catch (const std::exception&) {
        // The form goes whatever a table says on the way out.
    }
    for (data::Table* t : {&dm_.t_clase, &dm_.t_elevi}) {
        if (t->active()) t->close();
        t->setFiltered(false);
        t->setFilter(QString());
    }
    for (TableRef t : spec_.alsoFiltered) {
        (dm_.*t).setFiltered(false);
        (dm_.*t).setFilter(QString());
    }
    // Class mode for the next window.
    dm_.t_elevi.setIndexName(QStringLiteral("i_codclasa_nume"));
    dm_.t_elevi.setMasterSource(&dm_.ds_clase);
    dm_.t_elevi.setMasterFields(QStringLiteral("cod"));
    afisare_pe_clase = true;
    for (data::DataSource* ds : quiet_) ds->setAutoEdit(true);
    if (host_.closed) host_.closed();
    if (spec_.afterClose) spec_.afterClose(dm_);
}

// ------------------------------------------------------------------ controls

QWidget* EntryForm::control(const QString& name) const { return controls_.value(name).data(); }

ui::UpDown* EntryForm::upDown(const QString& name) const { return upDowns_.value(name); }

QPushButton* EntryForm::button(const QString& name) const { return qobject_cast<QPushButton*>(control(name)); }

void EntryForm::call(const QString& method)
{
    if (const auto it = methods_.constFind(method); it != methods_.constEnd()) (*it)();
}

void EntryForm::setControlText(const QString& name, const QString& text)
{
    if (name == QLatin1String("clasa")) {
        classLabel_->setText(text);
        return;
    }
    NamedControls::setControlText(name, text);
}

}  // namespace vel::forms
