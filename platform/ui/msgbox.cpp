#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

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

Answer MsgBox::show(MsgKind kind, QWidget* parent, const QString& caption, const QString& text)
{
    const QString cap = caption.isEmpty() ? defaultCaption(kind) : caption;
    if (currentScript) return currentScript->take(kind, cap, text);

    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(cap);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    QPushButton* yes = nullptr;
    QPushButton* ok = nullptr;
    switch (kind) {
    case MsgKind::Message: box.setIcon(QMessageBox::NoIcon); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
    case MsgKind::YesNo: box.setIcon(QMessageBox::Question); break;
    case MsgKind::OkCancel: box.setIcon(QMessageBox::Question); break;
    }
    if (kind == MsgKind::YesNo) {
        yes = box.addButton(QStringLiteral("Da"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Nu"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else if (kind == MsgKind::OkCancel) {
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
    if (kind == MsgKind::YesNo) return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    if (kind == MsgKind::OkCancel) return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
    return Answer::Ok;
}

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

Answer MsgBoxScript::take(MsgKind kind, const QString& caption, const QString& text)
{
    Answer a = defaultAnswer(kind);
    if (isQuestion(kind)) {
        if (answers_.isEmpty()) {
            ++unanswered_;
        } else {
            a = answers_.takeFirst();
        }
    }
    shown_.append({kind, caption, text, a});
    return a;
}

}  // namespace vel::ui
