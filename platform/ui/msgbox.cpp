/*
 * Turns each request for a box into a MsgRecord and sends it through present(), the one place that
 * decides what becomes of it. While the end silence is on, present() answers at once; while a
 * MsgBoxScript is alive, the record goes to the newest script; otherwise buildBox() makes a modal
 * dialog and its result is turned back into an Answer. Calls that name a kind get their icon and
 * buttons from it, and calls that name icon and buttons get a kind from those, so both end in the
 * same record. The silence flag and the pointer to the current script are shared by the whole
 * program.
 */
#include "msgbox.h"

#include "inputbox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <atomic>

namespace vel::ui {

namespace {
// The script in charge, or null when boxes are really shown. It is not owned: scripts set and
// restore it themselves and form a chain through outer_.
MsgBoxScript* currentScript = nullptr;

bool isQuestion(MsgKind k) { return k == MsgKind::YesNo || k == MsgKind::OkCancel; }

// Put into the record before the box comes up. take() returns it unless a scripted answer replaces
// it, so a Yes/No question without one yields No. It has to agree with what present() returns for
// a box closed without a button.
Answer defaultAnswer(MsgKind k)
{
    switch (k) {
    case MsgKind::YesNo: return Answer::No;
    case MsgKind::OkCancel: return Answer::Cancel;
    default: return Answer::Ok;
    }
}
}  // namespace

QString MsgBox::applicationTitle()
{
    const QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Velmora") : t;
}

QString MsgBox::defaultCaption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Message: return applicationTitle();
    case MsgKind::Information: return QStringLiteral("Informaţie");
    case MsgKind::Warning: return QStringLiteral("Atenţie");
    case MsgKind::Error: return QStringLiteral("Eroare");
    case MsgKind::YesNo:
    case MsgKind::OkCancel: return QStringLiteral("Confirmare");
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn when a new kind is not handled here.
    return applicationTitle();
}

void MsgBox::message(const QString& text) { show(MsgKind::Message, nullptr, {}, text); }

void MsgBox::information(QWidget* parent, const QString& caption, const QString& text)
{
    show(MsgKind::Information, parent, caption, text);
}

void MsgBox::warning(QWidget* parent, const QString& caption, const QString& text)
{
    show(MsgKind::Warning, parent, caption, text);
}

void MsgBox::error(QWidget* parent, const QString& caption, const QString& text)
{
    show(MsgKind::Error, parent, caption, text);
}

bool MsgBox::yesNo(QWidget* parent, const QString& caption, const QString& text)
{
    const Answer a = show(MsgKind::YesNo, parent, caption, text);
    // Ok counts as agreement too, because a script may answer a Yes/No question with Answer::Ok;
    // the dialog itself gives Yes or No here.
    return a == Answer::Yes || a == Answer::Ok;
}

bool MsgBox::okCancel(QWidget* parent, const QString& caption, const QString& text)
{
    const Answer a = show(MsgKind::OkCancel, parent, caption, text);
    return a == Answer::Ok || a == Answer::Yes;
}

namespace {

// The icon and buttons the older calls always gave their kind.
MsgIcon iconOf(MsgKind k)
{
    switch (k) {
    case MsgKind::Message: return MsgIcon::None;
    case MsgKind::Information: return MsgIcon::Information;
    case MsgKind::Warning: return MsgIcon::Warning;
    case MsgKind::Error: return MsgIcon::Error;
    case MsgKind::YesNo:
    case MsgKind::OkCancel: return MsgIcon::Question;
    }
    return MsgIcon::None;
}

MsgButtons buttonsOf(MsgKind k)
{
    if (k == MsgKind::YesNo) return MsgButtons::YesNo;
    if (k == MsgKind::OkCancel) return MsgButtons::OkCancel;
    return MsgButtons::Ok;
}

// The buttons decide before the icon: Warning with YesNo becomes the kind YesNo, and so gets the
// caption and the default answer of a question. A Question icon with OK alone counts as
// Information, since there is nothing to choose and take() must not use up a scripted answer for
// it.
MsgKind kindOf(MsgIcon icon, MsgButtons buttons)
{
    if (buttons == MsgButtons::YesNo) return MsgKind::YesNo;
    if (buttons == MsgButtons::OkCancel) return MsgKind::OkCancel;
    switch (icon) {
    case MsgIcon::None: return MsgKind::Message;
    case MsgIcon::Information:
    case MsgIcon::Question: return MsgKind::Information;
    case MsgIcon::Warning: return MsgKind::Warning;
    case MsgIcon::Error: return MsgKind::Error;
    }
    return MsgKind::Message;
}

}  // namespace

// Tries the parent's window, then the active window, then the first visible main window, then the
// first other visible window. Gives null when nothing is on the screen, and the dialog then has no
// parent.
QWidget* MsgBox::anchorFor(QWidget* parent)
{
    if (parent && parent->window()->isVisible()) return parent->window();
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    QWidget* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Popups and tooltips come and go on their own, so a dialog must not hang on one.
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        // Remembered only as a last resort; the loop goes on, as a main window may still follow in
        // the list.
        if (!any) any = w;
    }
    return any;
}

namespace {
// Atomic, as it may be set from a thread other than the one that shows boxes. present() reads it
// before a box is built, so a box already open is not closed by it.
std::atomic<bool> endSilence{false};
}

void MsgBox::silenceForEnd() { endSilence = true; }
bool MsgBox::silenced() { return endSilence; }
void MsgBox::resumeBoxes() { endSilence = false; }

void MsgBox::showLast(const QString& text)
{
    // Lifts the silence and learns whether it was on in a single step; with it on, present() would
    // return without showing the text. The former state is put back afterwards, so a call made
    // without silence does not switch it on.
    const bool was = endSilence.exchange(false);
    present({MsgKind::Message, applicationTitle(), text, Answer::Ok, MsgIcon::None, MsgButtons::Ok}, nullptr);
    endSilence = was;
}

namespace {

// What a window manager's title bar and frame take of the screen's height.
constexpr int kTitleBar = 40;

QStyle::StandardPixmap pixmapOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MsgIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::None: break;
    }
    return QStyle::SP_CustomBase;
}

}  // namespace

// Lays out a grid with the icon at the left, the text in a scroll area at the right and the
// buttons below both, then limits the area so that the box fits the screen. The dialog is returned
// without being shown, and the caller owns it.
std::unique_ptr<QDialog> MsgBox::buildBox(const MsgRecord& r, QWidget* parent, QRect screen)
{
    QWidget* anchor = anchorFor(parent);
    auto box = std::make_unique<QDialog>(anchor);
    QDialog* d = box.get();
    d->setObjectName(QStringLiteral("MsgBox"));
    d->setWindowTitle(r.caption);
    d->setModal(true);
    // No screen given: take the anchor's, else the primary one, else assume 1024 by 768 so that
    // the sums below still have something to work with.
    if (screen.isEmpty()) {
        const QScreen* s = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
        screen = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    }

    auto* grid = new QGridLayout(d);
    QStyle* style = d->style();
    int iconWidth = 0;
    if (r.icon != MsgIcon::None) {
        auto* icon = new QLabel(d);
        icon->setObjectName(QStringLiteral("MsgBoxIcon"));
        const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, d);
        icon->setPixmap(style->standardIcon(pixmapOf(r.icon), nullptr, d).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        grid->addWidget(icon, 0, 0);
        // Includes the gap between the columns, as both are lost to the text. Without an icon it
        // stays 0.
        iconWidth = size + grid->horizontalSpacing();
    }
    auto* text = new QLabel(d);
    text->setObjectName(QStringLiteral("MsgBoxText"));
    // Left to itself, a QLabel guesses the format and would read a text containing tags as rich
    // text instead of showing them.
    text->setTextFormat(Qt::PlainText);
    text->setText(r.text);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* area = new QScrollArea(d);
    area->setObjectName(QStringLiteral("MsgBoxTextArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the label follow the width of the viewport, which is what makes its lines wrap there.
    area->setWidgetResizable(true);
    area->setWidget(text);
    // Both calls must come after setWidget(), which turns the label's background filling on; the
    // text would otherwise stand on a patch of its own colour.
    area->viewport()->setAutoFillBackground(false);
    text->setAutoFillBackground(false);
    grid->addWidget(area, 0, 1);

    auto* buttons = new QDialogButtonBox(d);
    buttons->setObjectName(QStringLiteral("MsgBoxButtons"));
    auto add = [&](const QString& caption, QDialogButtonBox::ButtonRole role, Answer answer) {
        QPushButton* b = buttons->addButton(caption, role);
        // The answer is shifted by one because Answer::Ok is 0, the same as the result of a dialog
        // dismissed with Esc. Yes, which is 2, is sent as 3, and present() takes the one off
        // again.
        QObject::connect(b, &QPushButton::clicked, d, [d, answer] { d->done(int(answer) + 1); });
        return b;
    };
    QPushButton* first = nullptr;
    if (r.buttons == MsgButtons::YesNo) {
        first = add(QStringLiteral("Da"), QDialogButtonBox::YesRole, Answer::Yes);
        add(QStringLiteral("Nu"), QDialogButtonBox::NoRole, Answer::No);
    } else if (r.buttons == MsgButtons::OkCancel) {
        first = add(QStringLiteral("OK"), QDialogButtonBox::AcceptRole, Answer::Ok);
        add(cancelCaption(), QDialogButtonBox::RejectRole, Answer::Cancel);
    } else {
        first = add(QStringLiteral("OK"), QDialogButtonBox::AcceptRole, Answer::Ok);
    }
    // Enter picks the agreeing button, Yes or OK, while Esc leads to No or Cancel.
    first->setDefault(true);
    first->setFocus();
    grid->addWidget(buttons, 1, 0, 1, 2);

    // The text as wide as its longest line, within the screen; as tall as it
    // is, within what the screen leaves beside the buttons, the margins and
    // the title bar: beyond that it scrolls.
    const QMargins m = grid->contentsMargins();
    const int chromeWidth = m.left() + m.right() + iconWidth + 2;
    const int chromeHeight = m.top() + m.bottom() + grid->verticalSpacing() + buttons->sizeHint().height() + kTitleBar;
    const QFontMetrics fm(text->font());
    int longest = 0;
    // Measured line by line, since the width of the whole text would add all its lines together.
    for (const QString& line : r.text.split(QLatin1Char('\n'))) longest = qMax(longest, fm.horizontalAdvance(line));
    const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area) + 2;
    const int mostWidth = qMax(200, screen.width() - chromeWidth - 2 * kTitleBar);
    // At least 240 wide and at most mostWidth, where longer lines wrap. With mostWidth at 880, a
    // need of 104 gives 240 and a need of 2004 gives 880. The inner qMin keeps the lower bound
    // from passing the upper one, as mostWidth can be as small as 200.
    int width = qBound(qMin(240, mostWidth), longest + 2 * text->margin() + 4, mostWidth);
    // Three lines stay visible even when the screen leaves less room than that.
    const int mostHeight = qMax(fm.lineSpacing() * 3, screen.height() - chromeHeight);
    int height = text->heightForWidth(width);
    if (height > mostHeight) {
        // Scrolling: the bar takes its room beside the text, which the text
        // keeps when the box has it.
        if (width + bar <= mostWidth) {
            area->setMinimumWidth(width + bar);
        } else {
            area->setMinimumWidth(width);
            width -= bar;
        }
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Equal minimum and maximum pin the height, so the layout can neither stretch the area nor
        // squeeze it.
        area->setMinimumHeight(mostHeight);
        area->setMaximumHeight(mostHeight);
    } else {
        // As tall as the text: the area's own size hint is that of the text
        // broken at some 80 characters, taller than at the width it gets.
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setMinimumSize(width, height);
        area->setMaximumHeight(height);
    }
    // Comes last, because the size of the dialog follows from the limits just set on the area.
    d->adjustSize();
    return box;
}

// The silence is tested before the script, so a box refused by it is not recorded in any script
// and uses up none of its answers.
Answer MsgBox::present(const MsgRecord& r, QWidget* parent)
{
    // Nothing that a box would ask or say can be acted on any more.
    if (endSilence)
        return r.buttons == MsgButtons::YesNo ? Answer::No : r.buttons == MsgButtons::OkCancel ? Answer::Cancel : Answer::Ok;
    if (currentScript) return currentScript->take(r);

    // Centred on its window by the toolkit, which centres a dialog on its
    // parent's window as it stands: a hidden one has no place on the screen.
    const std::unique_ptr<QDialog> box = buildBox(r, parent);
    const int result = box->exec();
    if (result > 0) return Answer(result - 1);
    // Closed without a button (Esc, the title bar): No, Cancel, or OK for a
    // box that has nothing else.
    if (r.buttons == MsgButtons::YesNo) return Answer::No;
    if (r.buttons == MsgButtons::OkCancel) return Answer::Cancel;
    return Answer::Ok;
}

Answer MsgBox::show(MsgKind kind, QWidget* parent, const QString& caption, const QString& text)
{
    const QString cap = caption.isEmpty() ? defaultCaption(kind) : caption;
    return present({kind, cap, text, defaultAnswer(kind), iconOf(kind), buttonsOf(kind)}, parent);
}

Answer MsgBox::show(QWidget* parent, MsgIcon icon, MsgButtons buttons, const QString& caption, const QString& text)
{
    const MsgKind kind = kindOf(icon, buttons);
    const QString cap = caption.isEmpty() ? defaultCaption(kind) : caption;
    // Keeps the caller's own icon instead of iconOf(kind): a Yes/No warning is of kind YesNo but
    // still shows the warning sign.
    return present({kind, cap, text, defaultAnswer(kind), icon, buttons}, parent);
}

// With OK as the only button the result is true even when the box is closed, as there is no other
// answer.
bool MsgBox::ask(QWidget* parent, MsgIcon icon, MsgButtons buttons, const QString& caption, const QString& text)
{
    const Answer a = show(parent, icon, buttons, caption, text);
    return a == Answer::Yes || a == Answer::Ok;
}

bool messageBoxesScripted() { return currentScript != nullptr; }

// Scripts must end in the reverse order of their creation, since each one puts back the script it
// found in charge.
MsgBoxScript::MsgBoxScript() : outer_(currentScript) { currentScript = this; }

MsgBoxScript::~MsgBoxScript()
{
    if (currentScript == this) currentScript = outer_;
}

MsgBoxScript& MsgBoxScript::answer(Answer a)
{
    // Answers queue up in the order given: answer(Yes).answer(No) replies Yes to the first
    // question and No to the second.
    answers_.append(a);
    return *this;
}

MsgBoxScript& MsgBoxScript::answers(std::initializer_list<Answer> list)
{
    for (Answer a : list) answers_.append(a);
    return *this;
}

QStringList MsgBoxScript::texts() const
{
    QStringList out;
    for (const MsgRecord& r : shown_) out << r.text;
    return out;
}

QString MsgBoxScript::lastText() const { return shown_.isEmpty() ? QString() : shown_.last().text; }

// Drops the answers still waiting as well as the record, so a test has to queue new ones
// afterwards.
void MsgBoxScript::clear()
{
    shown_.clear();
    answers_.clear();
    unanswered_ = 0;
}

// Only questions draw on the queue. With one Yes queued, a warning followed by two Yes/No boxes
// gives Ok, Yes and No, and unanswered_ becomes 1.
Answer MsgBoxScript::take(const MsgRecord& box)
{
    MsgRecord r = box;
    if (isQuestion(r.kind)) {
        if (answers_.isEmpty()) {
            ++unanswered_;
        } else {
            r.answer = answers_.takeFirst();
        }
    }
    // Recorded once the answer is settled, so that shown() tells what each box was answered.
    shown_.append(r);
    return r.answer;
}

}  // namespace vel::ui
