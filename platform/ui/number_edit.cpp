/*
 * Keeps a line edit and one data field in step through a FieldLink. Changes in the data reach
 * showField(), which writes the text; typing reaches edited(), which marks it pending; commit()
 * parses it and writes the field on Enter, on leaving the edit or when the data source asks for
 * the record. pending_ says the text is not in the field yet, refused_ that the last attempt
 * failed, and committing_ keeps showField() out while a write is under way.
 */
#include "number_edit.h"

#include <QFocusEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

#include "application.h"
#include "platform/data/errors.h"

namespace vel::ui {

namespace {

bool wholeNumberField(const data::Field& f)
{
    switch (f.type()) {
    case data::FieldType::Smallint:
    case data::FieldType::Integer:
    case data::FieldType::Word:
    case data::FieldType::AutoInc: return true;
    default: return false;
    }
}

}  // namespace

NumberEdit::NumberEdit(NumberTexts texts, QWidget* parent) : QLineEdit(parent), texts_(std::move(texts)), link_(this)
{
    setAlignment(Qt::AlignRight);
    link_.onDataChanged = [this] { showField(); };
    link_.onStateChanged = [this] { updateState(); };
    link_.onCommit = [this] { commit(); };
    // textEdited comes only from the user's typing, not from setText(), so showField() never marks
    // its own text as pending.
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
    updateState();
}

void NumberEdit::setDataSource(data::DataSource* ds)
{
    // Without this the former source would go on committing the edit.
    if (link_.dataSource()) disconnect(link_.dataSource(), &data::DataSource::updateRecord, this, nullptr);
    link_.setDataSource(ds);
    // A row posted by any way takes what is still being typed.
    if (ds) connect(ds, &data::DataSource::updateRecord, this, [this] { if (pending_) commit(); });
}

void NumberEdit::setReadOnly(bool on)
{
    readOnly_ = on;
    updateState();
}

// The base class is named because the plain name is this class's own setReadOnly(), which calls
// updateState() again without end.
void NumberEdit::updateState() { QLineEdit::setReadOnly(readOnly_ || !link_.canEditNow()); }

void NumberEdit::showField()
{
    // A change signalled while commit() writes must not replace the text or clear the flags
    // halfway.
    if (committing_) return;
    pending_ = false;
    refused_ = false;
    QString t;
    if (data::Field* f = link_.field(); f && !f->isNull()) {
        const double v = f->asFloat();
        t = hasFocus() || f->displayFormat().isEmpty() ? plainNumber(v) : texts_.format(v, f->displayFormat());
    }
    // Setting an equal text would still move the cursor and empty the undo history.
    if (t != text()) setText(t);
}

void NumberEdit::edited()
{
    if (readOnly_ || !link_.canEditNow() || !link_.edit()) {
        // The row cannot be edited, so the field's value replaces what was just typed.
        showField();
        return;
    }
    pending_ = true;
    refused_ = false;
}

bool NumberEdit::commit()
{
    // A refused text stays pending, so the next call tries it again rather than stopping here.
    if (!pending_ || committing_) return !refused_;
    data::Field* f = link_.field();
    if (!f || !link_.edit()) {
        showField();
        return false;
    }
    const QString typed = text().trimmed();
    committing_ = true;
    try {
        if (typed.isEmpty()) {
            f->clear();
        } else {
            const std::optional<double> v = texts_.parse(typed);
            // For a whole-number field 2.5 is refused, as its floor is 2, while 3.0 passes.
            if (!v || (wholeNumberField(*f) && *v != std::floor(*v)))
                throw data::DataError(
                    QStringLiteral("„%1” nu este o valoare validă pentru câmpul „%2”.").arg(typed, f->name()));
            f->setValue(*v);
        }
    } catch (...) {
        // Cleared before the message comes up; pending_ stays set, so the typed text is kept.
        committing_ = false;
        refused_ = true;
        Application::showException(std::current_exception());
        return false;
    }
    committing_ = false;
    pending_ = false;
    refused_ = false;
    // Works only because committing_ is already false.
    showField();
    return true;
}

void NumberEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // A refused text is still there to be mended when the focus returns.
    if (!pending_) showField();
}

void NumberEdit::setSample(const QString& sample)
{
    sample_ = sample;
    fitSample();
}

void NumberEdit::fitSample()
{
    if (sample_.isEmpty()) return;
    // What the frame, the style's margins and the edit's own take across.
    constexpr int kWide = 200, kOwnMargins = 2 * 2;
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = QRect(0, 0, kWide, qMax(height(), fontMetrics().height()));
    opt.lineWidth = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, this) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const int room = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins()).width() -
                     kOwnMargins;
    // A trial edit 200 wide shows what the frame and margins take: if 188 remain for text, they
    // take 12, and a sample 60 wide gives 73 with the spare pixel.
    setFixedWidth(fontMetrics().horizontalAdvance(sample_) + kWide - room + 1);
}

void NumberEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) fitSample();
}

void NumberEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A message box or a menu taking the focus is not the user leaving the box.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
    // A refused text stops here: onLeave does not run and the text stays.
    if (!commit()) return;
    if (onLeave) guarded(onLeave);
    if (!pending_) showField();
}

QString NumberEdit::plainNumber(double v) const
{
    // 12.5 comes as "12,5000" and ends as "12,5"; 3 loses its comma too. The test for a comma
    // keeps 100 from being cut to 1.
    QString t = texts_.format(v, QStringLiteral("0.0000"));
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char(','))) t.chop(1);
    }
    return t;
}

}  // namespace vel::ui
