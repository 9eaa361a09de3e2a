/*
 * Ties edit widgets to one field of a data source's current row through a FieldLink held by each
 * control. Values come in when the link calls onDataChanged, which redraws the control from the
 * field; user input goes out through link_.write, marked From::Control. The input handlers first
 * check readOnly_ and canEditNow(), and put the field's value back on screen when a change is
 * refused. DBEdit alone can hold typed text that has not reached its field, so it alone answers
 * onCommit. The lookup combo also keeps a list of keys read from a second data source, reread only
 * when marked stale.
 */
#include "dbcontrols.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QGridLayout>
#include <QPixmap>
#include <QRadioButton>

#include "application.h"

namespace vel::ui {

using data::Field;
using data::FieldType;

namespace {
// A missing field counts as not text, so DBEdit::edited then goes on to link_.edit() instead of
// writing.
bool isTextField(const Field* f) { return f && f->def().isText(); }
}  // namespace

// --- DBEdit -----------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), link_(this)
{
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    link_.onCommit = [this] { commitPending(); };
    connect(this, &QLineEdit::textEdited, this, &DBEdit::edited);
    // Enter emits this too, so a number or date can be written without leaving the control.
    connect(this, &QLineEdit::editingFinished, this, [this] { guarded([this] { commitPending(); }); });
    updateState();
}

void DBEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

void DBEdit::setMaxLength(int n)
{
    maxLength_ = n;
    updateState();
}

void DBEdit::updateState()
{
    // The qualified call reaches the base class; DBEdit::setReadOnly calls updateState and would
    // recurse without end.
    QLineEdit::setReadOnly(readOnly_ || !link_.canEditNow());
    // The limit set by the caller wins, then the width of a string field, then 32767, the default
    // of QLineEdit. For a string field of size 20, setMaxLength(5) gives 5 and setMaxLength(0)
    // gives 20.
    int max = 32767;
    if (maxLength_ > 0) max = maxLength_;
    else if (Field* f = link_.field(); f && f->type() == FieldType::String && f->size() > 0) max = f->size();
    // Setting the length sets the text again (its layout, its cursor, the
    // accessibility's events): only when it differs.
    if (QLineEdit::maxLength() != max) QLineEdit::setMaxLength(max);
    // A date shows whole however a layout squeezes its row.
    if (Field* f = link_.field(); f && f->type() == FieldType::DateTime) {
        QStyleOptionFrame opt;
        initStyleOption(&opt);
        const QFontMetrics fm(font());
        // The line edit's own inner margin is 2 px on either side.
        const QSize text(fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 2 * 2 + 2, fm.height());
        // The style adds its frame to the text size, so the result follows the current style and
        // font. The minimum is only ever raised here, which leaves a larger one set elsewhere
        // alone.
        const int least = style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, this).width();
        if (minimumWidth() < least) setMinimumWidth(least);
    }
}

void DBEdit::showField()
{
    // Redrawing from the field gives up typed text that was not yet committed, so callers that
    // must keep it check pending_ first.
    pending_ = false;
    QString t;
    // The plain value is shown while the user is in the control or the row is being edited, the
    // formatted one otherwise.
    if (Field* f = link_.field()) t = (hasFocus() || link_.editing()) ? f->asString() : f->displayText();
    // setText moves the cursor to the end, so equal text is left alone. It does not emit
    // textEdited, so showing a value is never taken for typing.
    if (t != text()) setText(t);
}

void DBEdit::edited(const QString& typed)
{
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    QString t = typed;
    if (upper_) {
        t = t.toUpper();
        if (t != typed) {
            // setText would leave the cursor at the end. Typing b between A and C gives "AbC" with
            // the cursor at 2; the text becomes "ABC" and the cursor goes back to 2.
            const int pos = cursorPosition();
            setText(t);
            setCursorPosition(pos);
        }
    }
    // Text is complete at every keystroke and is written at once. Other types may be half typed
    // and not yet convertible, so for them the set only enters edit mode and the text waits for
    // commitPending.
    if (isTextField(link_.field())) {
        if (link_.write([&](Field& f) { f.setAsString(t); }, FieldLink::From::Control) && onChange) guarded(onChange);
    } else if (link_.edit()) {
        pending_ = true;
    } else {
        showField();
    }
}

void DBEdit::commitPending()
{
    if (!pending_) return;
    // Cleared before the write, so a commit arriving during it finds nothing to do, and text
    // refused by an exception is not tried again until the user types.
    pending_ = false;
    const QString t = text();
    if (link_.write([&](Field& f) { write(f, t); }, FieldLink::From::Control) && onChange) guarded(onChange);
}

void DBEdit::write(Field& f, const QString& t) const
{
    if (store && !isTextField(&f)) store(f, t);
    else f.setAsString(t);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Swaps the formatted text for the plain value on entry; with text pending, showField would
    // throw that text away.
    if (!pending_) showField();
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // The base handler emits editingFinished for an ordinary loss of focus, and then nothing is
    // pending here. It does not when a popup or another window takes the focus, and this call
    // covers that case.
    commitPending();
    showField();
}

// --- DBMemo -----------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_(this)
{
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    // Unlike textEdited of a line edit, textChanged also fires when the program sets the text;
    // loading_ tells the two apart.
    connect(this, &QPlainTextEdit::textChanged, this, &DBMemo::edited);
    updateState();
}

void DBMemo::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

void DBMemo::updateState() { QPlainTextEdit::setReadOnly(readOnly_ || !link_.canEditNow()); }

void DBMemo::showField()
{
    Field* f = link_.field();
    const QString t = f ? f->asString() : QString();
    // setPlainText resets the cursor and the undo history, so text that is already shown must not
    // be set again.
    if (t == toPlainText()) return;
    loading_ = true;
    setPlainText(t);
    loading_ = false;
}

void DBMemo::edited()
{
    if (loading_) return;
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    const QString t = toPlainText();
    if (link_.write([&](Field& f) { f.setAsString(t); }, FieldLink::From::Control) && onChange) guarded(onChange);
}

// --- DBCheckBox -------------------------------------------------------------

DBCheckBox::DBCheckBox(QWidget* parent) : QCheckBox(parent), link_(this)
{
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    // clicked comes only from a click, not from setChecked, so showField cannot write the field
    // back to itself.
    connect(this, &QCheckBox::clicked, this, &DBCheckBox::userClicked);
    updateState();
}

void DBCheckBox::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

// A check box keeps its look; a click it may not make is undone (userClicked).
void DBCheckBox::updateState() {}

void DBCheckBox::showField()
{
    // No field, a null value and a text matching none of the checked values all show as unchecked.
    bool on = false;
    if (Field* f = link_.field(); f && !f->isNull()) {
        if (f->type() == FieldType::Boolean) {
            on = f->asBoolean();
        } else {
            const QString v = f->asString();
            // With "DA;Da;1" a stored "da" or "1" checks the box, since case is ignored.
            for (const QString& c : valueChecked_.split(QLatin1Char(';')))
                if (v.compare(c, Qt::CaseInsensitive) == 0) on = true;
        }
    }
    setChecked(on);
}

void DBCheckBox::userClicked(bool checked)
{
    // The box has already flipped when clicked arrives; showField turns it back.
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    const bool ok = link_.write([&](Field& f) {
        // Only the first of several checked values is ever stored: "DA;Da;1" writes "DA".
        if (f.type() == FieldType::Boolean) f.setAsBoolean(checked);
        else f.setAsString(checked ? valueChecked_.section(QLatin1Char(';'), 0, 0) : valueUnchecked_);
    }, FieldLink::From::Control);
    showField();
    if (ok && onClick) guarded(onClick);
}

// --- DBRadioGroup -----------------------------------------------------------

DBRadioGroup::DBRadioGroup(QWidget* parent) : QGroupBox(parent), link_(this)
{
    group_ = new QButtonGroup(this);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(8, 4, 8, 4);
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { clickItem(id); });
}

void DBRadioGroup::setItems(const QStringList& items)
{
    items_ = items;
    rebuild();
}

void DBRadioGroup::setValues(const QStringList& values)
{
    values_ = values;
    showField();
}

void DBRadioGroup::setColumns(int n)
{
    // rebuild divides by columns_, so it must be at least 1.
    columns_ = std::max(1, n);
    rebuild();
}

void DBRadioGroup::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

void DBRadioGroup::rebuild()
{
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    // Rounded up, and the items run down each column first. Seven items in 3 columns take (7 + 3 -
    // 1) / 3 = 3 rows; item 4 lands in row 1, column 1 and item 6 in row 0, column 2.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // The button's id is its item index, which itemIndex and clickItem rely on.
        group_->addButton(b, i);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_ << b;
    }
    showField();
}

QString DBRadioGroup::valueOf(int i) const
{
    if (i < 0) return {};
    // The list of values may be shorter than the items: with items A, B, C and values 1, 2, item 2
    // stores its caption "C".
    if (i < values_.size()) return values_[i];
    return i < items_.size() ? items_[i] : QString();
}

int DBRadioGroup::itemIndex() const { return group_->checkedId(); }

QRadioButton* DBRadioGroup::button(int i) const { return i >= 0 && i < buttons_.size() ? buttons_[i] : nullptr; }

void DBRadioGroup::updateState() {}

void DBRadioGroup::showField()
{
    int index = -1;
    if (Field* f = link_.field(); f && !f->isNull()) {
        const QString v = f->asString();
        for (int i = 0; i < items_.size(); ++i)
            if (valueOf(i).compare(v, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    // An exclusive group does not let its checked button be unchecked, so without this a value
    // matching no item would leave the old choice showing.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
    group_->setExclusive(true);
}

void DBRadioGroup::clickItem(int i)
{
    if (i < 0 || i >= items_.size()) return;
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    const QString v = valueOf(i);
    const bool ok = link_.write([&](Field& f) { f.setAsString(v); }, FieldLink::From::Control);
    // Shows what the field now holds: a refused click is undone, and when two items share a value
    // the first of them is checked.
    showField();
    if (ok && onClick) guarded(onClick);
}

// --- DBComboBox -------------------------------------------------------------

DBComboBox::DBComboBox(QWidget* parent) : QComboBox(parent), link_(this)
{
    // Keeps Enter in the typed mode from adding the text to the list.
    setInsertPolicy(QComboBox::NoInsert);
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    connect(this, &QComboBox::activated, this, &DBComboBox::picked);
    setPickOnly(true);
}

void DBComboBox::setItems(const QStringList& items)
{
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    // Refilling the list loses the current item, so it is looked up again from the field.
    showField();
}

void DBComboBox::setPickOnly(bool on)
{
    setEditable(!on);
    // Each switch to typed mode creates a new line edit that needs its own connection. Repeating
    // setPickOnly(false) keeps the existing one, where UniqueConnection prevents typed from
    // running twice per keystroke.
    if (!on && lineEdit())
        connect(lineEdit(), &QLineEdit::textEdited, this, &DBComboBox::typed, Qt::UniqueConnection);
    updateState();
    showField();
}

void DBComboBox::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

void DBComboBox::updateState()
{
    // A pick-only box has no line edit; picked refuses the choice there instead.
    if (lineEdit()) lineEdit()->setReadOnly(readOnly_ || !link_.canEditNow());
}

void DBComboBox::showField()
{
    Field* f = link_.field();
    const QString v = f ? f->asString() : QString();
    loading_ = true;
    int index = -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(v, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    if (isEditable()) {
        // In typed mode an item differing only in case is not selected, so the field's own
        // spelling stays. With item "Rome" and value "ROME", a typed box shows "ROME" with no
        // current item, a pick-only box shows "Rome".
        if (index >= 0 && itemText(index) == v) setCurrentIndex(index);
        else setCurrentIndex(-1);
        setEditText(v);
    } else {
        setCurrentIndex(index);
    }
    loading_ = false;
}

void DBComboBox::pick(int i)
{
    setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so the write has to be started by hand.
    picked(i);
}

void DBComboBox::picked(int i)
{
    if (loading_ || i < 0) return;
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    const QString v = itemText(i);
    const bool ok = link_.write([&](Field& f) { f.setAsString(v); }, FieldLink::From::Control);
    showField();
    if (ok && onChange) guarded(onChange);
}

void DBComboBox::typed(const QString& text)
{
    if (loading_) return;
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    if (link_.write([&](Field& f) { f.setAsString(text); }, FieldLink::From::Control) && onChange) guarded(onChange);
}

// --- DBLookupComboBox -------------------------------------------------------

DBLookupComboBox::DBLookupComboBox(QWidget* parent) : QComboBox(parent), link_(this)
{
    setEditable(false);
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
}

void DBLookupComboBox::setListSource(data::DataSource* ds)
{
    // Without this the former list source would go on marking the list stale.
    if (list_) disconnect(list_, nullptr, this, nullptr);
    list_ = ds;
    if (list_) {
        // A change in the list set only marks the list; it is read when next needed, so many
        // changes cost one read. Signals raised while ensureList walks the rows are ignored, or
        // each read would make the list stale again.
        auto stale = [this] {
            if (!filling_) listStale_ = true;
        };
        connect(list_, &data::DataSource::stateChanged, this, stale);
        connect(list_, &data::DataSource::recordChanged, this, stale);
        connect(list_, &data::DataSource::fieldChanged, this, stale);
    }
    listStale_ = true;
    showField();
}

void DBLookupComboBox::setKeyField(const QString& f)
{
    keyField_ = f;
    listStale_ = true;
    showField();
}

void DBLookupComboBox::setListField(const QString& f)
{
    listField_ = f;
    listStale_ = true;
    showField();
}

void DBLookupComboBox::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

void DBLookupComboBox::updateState() {}

void DBLookupComboBox::refreshList()
{
    listStale_ = true;
    showField();
}

void DBLookupComboBox::ensureList()
{
    // filling_ also stops a second read from starting inside the first.
    if (!listStale_ || filling_) return;
    data::DataSet* ds = list_ ? list_->dataSet() : nullptr;
    // Rows are gathered aside, so a read that fails or is put off leaves the shown list and keys_
    // as they were.
    QStringList texts;
    QList<QVariant> keys;
    bool read = false;
    if (ds && ds->active()) {
        data::Field* key = ds->findField(keyField_);
        data::Field* shown = ds->findField(listField_.isEmpty() ? keyField_ : listField_);
        // If either field is not found, read stays false and the list stays stale, to be tried
        // again at the next call.
        if (key && shown) {
            filling_ = true;
            try {
                read = forEachRowQuietly(*ds, [&] {
                    keys << key->value();
                    texts << shown->displayText();
                });
            } catch (...) {
                // Left set, the flag would block every later read. listStale_ is still true, so
                // the next call tries again.
                filling_ = false;
                throw;
            }
            filling_ = false;
        }
    } else {
        read = true;  // nothing to list
    }
    if (!read) return;  // the list set is busy; read it next time
    listStale_ = false;
    loading_ = true;
    // Items and keys_ are replaced together: entry i of the box must always stand for keys_[i].
    clear();
    addItems(texts);
    keys_ = keys;
    loading_ = false;
}

void DBLookupComboBox::showField()
{
    guarded([this] { ensureList(); });
    int index = -1;
    if (Field* f = link_.field(); f && !f->isNull()) {
        // Keys are compared as text, so a number 5 in the list matches "5" in the field. Null keys
        // match nothing.
        const QString want = f->value().toString();
        for (int i = 0; i < keys_.size(); ++i)
            if (!keys_[i].isNull() && keys_[i].toString() == want) {
                index = i;
                break;
            }
    }
    loading_ = true;
    setCurrentIndex(index);
    loading_ = false;
}

void DBLookupComboBox::showPopup()
{
    // Must come before the widening, which measures the items.
    guarded([this] { ensureList(); });
    widenPopupToItems(this);
    QComboBox::showPopup();
}

void DBComboBox::showPopup()
{
    widenPopupToItems(this);
    QComboBox::showPopup();
}

void widenPopupToItems(QComboBox* box)
{
    QAbstractItemView* list = box->view();
    if (!list) return;
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = qMax(widest, list->sizeHintForIndex(box->model()->index(i, box->modelColumn())).width());
    // Room for the scroll bar is added only when there are more items than the list shows at once.
    const int bar = box->count() > box->maxVisibleItems()
                        ? box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list)
                        : 0;
    const int frame = 2 * list->frameWidth() + 8;
    const QScreen* screen = box->screen() ? box->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() : 1024;
    // With a widest item of 300, a bar of 16 and a frame width of 1, this gives 300 + 16 + (2 * 1
    // + 8) = 326, cut to the screen's width if that is less. It is set anew at each call, so the
    // list narrows again with shorter items.
    list->setMinimumWidth(qBound(0, widest + bar + frame, most));
}

QVariant DBLookupComboBox::keyAt(int i)
{
    guarded([this] { ensureList(); });
    return i >= 0 && i < keys_.size() ? keys_[i] : QVariant();
}

void DBLookupComboBox::pick(int i)
{
    // Done first so that i counts in the fresh list, not in a stale one.
    guarded([this] { ensureList(); });
    setCurrentIndex(i);
    picked(i);
}

void DBLookupComboBox::picked(int i)
{
    if (loading_ || i < 0 || i >= keys_.size()) return;
    if (readOnly_ || !link_.canEditNow()) {
        showField();
        return;
    }
    // A copy, because a redraw during the write may read the list again and replace keys_.
    const QVariant key = keys_[i];
    const bool ok = link_.write([&](Field& f) { f.setValue(key); }, FieldLink::From::Control);
    showField();
    if (ok && onChange) guarded(onChange);
}

// --- DBText -----------------------------------------------------------------

DBText::DBText(QWidget* parent) : QLabel(parent), link_(this)
{
    // Field text that looks like markup is shown as it is; a label would otherwise detect and
    // render rich text.
    setTextFormat(Qt::PlainText);
    link_.onDataChanged = [this] {
        Field* f = link_.field();
        setText(f ? f->displayText() : QString());
    };
}

// --- DBImage ----------------------------------------------------------------

DBImage::DBImage(QWidget* parent) : QLabel(parent), link_(this)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    link_.onDataChanged = [this] { showField(); };
}

void DBImage::setStretch(bool on) { setScaledContents(on); }

void DBImage::showField()
{
    QPixmap pm;
    // A null field, or bytes that are no readable picture, leave the pixmap null; the label is
    // then emptied and hasPicture() is false.
    if (Field* f = link_.field(); f && !f->isNull()) pm.loadFromData(f->asBytes());
    setPixmap(pm);
}

bool DBImage::loadFromFile(const QString& path)
{
    const bool ok = link_.write([&](Field& f) { f.loadFromFile(path); }, FieldLink::From::Control);
    showField();
    // Tells whether the write went through, not whether the file held a picture; hasPicture()
    // answers that after the redraw.
    return ok;
}

bool DBImage::clearPicture()
{
    const bool ok = link_.write([](Field& f) { f.clear(); }, FieldLink::From::Control);
    showField();
    return ok;
}

}  // namespace vel::ui
