#pragma once
// An edit of one number field: the field shown through its display format
// while browsed and as a plain number while focused, what is typed read
// back and written when the edit is left or the row is posted. How numbers
// are written and read is the window's: it gives the two texts' functions.

#include <QLineEdit>
#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/fieldlink.h"

namespace vel::ui {

// How a number edit writes a number and reads one typed.
struct NumberTexts {
    // The number through a display format ("0", "0'%'", "0.00"); the plain
    // number a focused edit shows is written with the pattern "0.0000", the
    // zeros at the end of its decimals after the decimal comma dropped.
    std::function<QString(double v, const QString& pattern)> format;
    // A typed text as a number; nothing when it is none.
    std::function<std::optional<double>(const QString& text)> parse;
};

// Browsing, the edit shows the field through its display format; focused,
// the plain number. What the user types is written when the edit is left or
// the row is posted. A text that is no number (or not a whole one, for a
// whole-number field) is refused with the data layer's message; it stays in
// the edit, and the row is not posted until it is mended.
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(NumberTexts texts, QWidget* parent = nullptr);

    void setDataSource(data::DataSource* ds);
    void setDataField(const QString& f) { link_.setFieldName(f); }
    const QString& dataField() const { return link_.fieldName(); }
    FieldLink& link() { return link_; }
    void setReadOnly(bool on);

    // Writes what was typed; false when it was refused.
    bool commit();
    // The last text typed was refused and is still waiting to be mended.
    bool refused() const { return refused_; }

    // Runs after the edit was left and its value reached the field.
    std::function<void()> onLeave;

    // The box as wide as `sample`, the widest text it holds, needs in its
    // font, whatever font it is given later.
    void setSample(const QString& sample);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void showField();
    void fitSample();
    void updateState();
    void edited();
    // The number as typed back into the edit: no thousands, no trailing zeros.
    QString plainNumber(double v) const;

    NumberTexts texts_;
    FieldLink link_;
    bool readOnly_ = false;
    bool pending_ = false;
    bool refused_ = false;
    bool committing_ = false;
    QString sample_;
};

}  // namespace vel::ui
