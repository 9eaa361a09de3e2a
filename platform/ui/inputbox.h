#pragma once
// The input box: a caption, a prompt and one line of text that starts as the
// given default. It stands beside the message boxes (msgbox.h) and follows
// their rule: while a script is alive nothing is shown, each box is recorded
// and takes the next scripted answer, so that a test can drive a dialogue
// headless.

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace vel::ui {

class InputBox {
public:
    // The text the user accepted; Cancel (or closing the box) gives the
    // default back unchanged.
    static QString get(QWidget* parent, const QString& caption, const QString& prompt, const QString& defaultText);
};

struct InputRecord {
    QString caption;
    QString prompt;
    QString defaultText;
    QString result;
};

// Answers for the input boxes: a text (as typed and accepted) or Cancel
// (nullopt). A box without a scripted answer is cancelled and counted. A
// message-box script alive without an input script also keeps the box from
// showing (it is cancelled). Scripts nest: the newest is in charge.
class InputBoxScript {
public:
    InputBoxScript();
    ~InputBoxScript();
    InputBoxScript(const InputBoxScript&) = delete;
    InputBoxScript& operator=(const InputBoxScript&) = delete;

    InputBoxScript& answer(std::optional<QString> text);

    const QList<InputRecord>& shown() const { return shown_; }
    int count() const { return int(shown_.size()); }
    int unanswered() const { return unanswered_; }

private:
    friend class InputBox;
    QString take(InputRecord box);

    QList<std::optional<QString>> answers_;
    QList<InputRecord> shown_;
    int unanswered_ = 0;
    InputBoxScript* outer_ = nullptr;
};

// Whether a message-box script is alive (no box may be shown).
bool messageBoxesScripted();

}  // namespace vel::ui
