#pragma once
// Data-aware controls: each shows one field of the current row of a data
// source and writes what the user types into it. The first change puts the
// data set into edit mode when the source allows it (auto edit); otherwise the
// control takes no typing. Text fields take each change at once; numbers and
// dates are written when the user leaves the control (or a navigator acts).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "fieldlink.h"

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace vel::ui {

// An edit of one field: upper case, read-only, maximum length (the field's
// width unless set), password.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }

    void setUpperCase(bool on) { upper_ = on; }
    bool upperCase() const { return upper_; }
    // Hides QLineEdit's own: the control is also read-only while the field
    // cannot be written.
    void setReadOnly(bool on);
    bool isReadOnlySet() const { return readOnly_; }
    // 0: the width of the field.
    void setMaxLength(int n);
    void setPassword(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }

    // Called after the user changed the text and it reached the field.
    std::function<void()> onChange;
    // Writes the typed text into a field that is not a text, in place of
    // the field's own conversion; it throws to refuse the text, which then
    // does not reach the field.
    std::function<void(data::Field&, const QString&)> store;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void showField();
    void updateState();
    void edited(const QString& text);
    void write(data::Field& f, const QString& t) const;
    void commitPending();

    FieldLink link_;
    bool upper_ = false;
    bool readOnly_ = false;
    int maxLength_ = 0;
    bool pending_ = false;
};

// A memo of one text field.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setReadOnly(bool on);

    std::function<void()> onChange;

private:
    void showField();
    void updateState();
    void edited();

    FieldLink link_;
    bool readOnly_ = false;
    bool loading_ = false;
};

// A check box: a boolean field, or a text field holding one of two values.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setReadOnly(bool on);
    // For text fields: what checked and unchecked store ("True", "False"
    // unless set). Several accepted values of checked: "DA;Da;1".
    void setValueChecked(const QString& v) { valueChecked_ = v; }
    void setValueUnchecked(const QString& v) { valueUnchecked_ = v; }

    std::function<void()> onClick;

private:
    void showField();
    void updateState();
    void userClicked(bool checked);

    FieldLink link_;
    bool readOnly_ = false;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
};

// A group of radio buttons; item i stores values[i] (or its caption when no
// values are given). A stored value that matches no item checks none.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    void setValues(const QStringList& values);
    void setColumns(int n);
    int columns() const { return columns_; }
    void setReadOnly(bool on);

    int itemIndex() const;
    // As if the user chose item i.
    void clickItem(int i);
    QRadioButton* button(int i) const;

    // Called after the user chose an item and it reached the field.
    std::function<void()> onClick;

private:
    void rebuild();
    void showField();
    void updateState();
    QString valueOf(int i) const;

    FieldLink link_;
    QStringList items_, values_;
    int columns_ = 1;
    bool readOnly_ = false;
    QButtonGroup* group_;
    QGridLayout* grid_;
    QList<QRadioButton*> buttons_;
};

// A combo box of a text field: pick-only (the field's text must be an item,
// else none is shown) or typed.
// Makes the list of `box` as wide as its longest item needs, up to the
// width of the screen it opens on; never narrower than the box.
void widenPopupToItems(QComboBox* box);

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setItems(const QStringList& items);
    void setPickOnly(bool on);
    bool pickOnly() const { return !isEditable(); }
    void setReadOnly(bool on);

    // As if the user picked item i.
    void pick(int i);

    std::function<void()> onChange;

    // The list opens as wide as its longest item (a school's full name with
    // its town), however narrow the box, within the screen.
    void showPopup() override;

private:
    void showField();
    void updateState();
    void picked(int i);
    void typed(const QString& text);

    FieldLink link_;
    bool readOnly_ = false;
    bool loading_ = false;
};

// A combo box that stores a key and shows, for it, another field of a list
// data set (key field and shown field).
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setListSource(data::DataSource* ds);
    void setKeyField(const QString& f);
    void setListField(const QString& f);
    void setReadOnly(bool on);

    // Reads the list again.
    void refreshList();
    // As if the user picked the row shown at index i.
    void pick(int i);
    QVariant keyAt(int i);

    std::function<void()> onChange;

    void showPopup() override;

private:
    void ensureList();
    void showField();
    void updateState();
    void picked(int i);

    FieldLink link_;
    QPointer<data::DataSource> list_;
    QString keyField_, listField_;
    QList<QVariant> keys_;
    bool listStale_ = true;
    bool filling_ = false;
    bool loading_ = false;
    bool readOnly_ = false;
};

// A label showing one field.
class DBText : public QLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }

private:
    FieldLink link_;
};

// The picture of a graphic field.
class DBImage : public QLabel {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    void setDataSource(data::DataSource* ds) { link_.setDataSource(ds); }
    void setDataField(const QString& f) { link_.setFieldName(f); }
    FieldLink& link() { return link_; }
    void setStretch(bool on);
    // Puts a picture file into the field; false when the set cannot be edited.
    bool loadFromFile(const QString& path);
    bool clearPicture();
    bool hasPicture() const { return !pixmap().isNull(); }

private:
    void showField();

    FieldLink link_;
};

}  // namespace vel::ui
