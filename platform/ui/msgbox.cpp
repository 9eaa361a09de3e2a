#include "msgbox.h"

#include "inputbox.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>

namespace vel::ui {

namespace {
MsgBoxScript* currentScript = nullptr;

bool isQuestion(MsgKind k) { return k == MsgKind::YesNo || k == MsgKind::OkCancel; }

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

QWidget* MsgBox::anchorFor(QWidget* parent)
{
    if (parent && parent->window()->isVisible()) return parent->window();
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
    QWidget* any = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
        if (qobject_cast<QMainWindow*>(w)) return w;
        if (!any) any = w;
    }
    return any;
}

namespace {
std::atomic<bool> endSilence{false};
}

void MsgBox::silenceForEnd() { endSilence = true; }
bool MsgBox::silenced() { return endSilence; }
void MsgBox::resumeBoxes() { endSilence = false; }

void MsgBox::showLast(const QString& text)
{
    const bool was = endSilence.exchange(false);
    present({MsgKind::Message, applicationTitle(), text, Answer::Ok, MsgIcon::None, MsgButtons::Ok}, nullptr);
    endSilence = was;
}

Answer MsgBox::present(const MsgRecord& r, QWidget* parent)
{
    // Nothing that a box would ask or say can be acted on any more.
    if (endSilence)
        return r.buttons == MsgButtons::YesNo ? Answer::No : r.buttons == MsgButtons::OkCancel ? Answer::Cancel : Answer::Ok;
    if (currentScript) return currentScript->take(r);

    // Centred on its window by the toolkit, which centres a box on its
    // parent's window as it stands: a hidden one has no place on the screen.
    QMessageBox box(anchorFor(parent));
    box.setWindowTitle(r.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    if (r.buttons == MsgButtons::YesNo) {
        yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Nu"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else if (r.buttons == MsgButtons::OkCancel) {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Renunţă"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
    } else {
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    box.exec();
    if (r.buttons == MsgButtons::YesNo) return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    if (r.buttons == MsgButtons::OkCancel) return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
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
    return present({kind, cap, text, defaultAnswer(kind), icon, buttons}, parent);
}

bool MsgBox::ask(QWidget* parent, MsgIcon icon, MsgButtons buttons, const QString& caption, const QString& text)
{
    const Answer a = show(parent, icon, buttons, caption, text);
    return a == Answer::Yes || a == Answer::Ok;
}

bool messageBoxesScripted() { return currentScript != nullptr; }

MsgBoxScript::MsgBoxScript() : outer_(currentScript) { currentScript = this; }

MsgBoxScript::~MsgBoxScript()
{
    if (currentScript == this) currentScript = outer_;
}

MsgBoxScript& MsgBoxScript::answer(Answer a)
{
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

void MsgBoxScript::clear()
{
    shown_.clear();
    answers_.clear();
    unanswered_ = 0;
}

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
    shown_.append(r);
    return r.answer;
}

}  // namespace vel::ui
