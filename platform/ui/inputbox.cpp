/*
 * Asks for one line of text, or answers from a script without showing anything. InputBox::get
 * turns to the newest InputBoxScript first, then gives the default if a message-box script is
 * alive, and opens the dialog only when there is neither. Live scripts are chained through outer_.
 */
#include "inputbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace vel::ui {

namespace {
InputBoxScript* currentInputScript = nullptr;
}  // namespace

QString InputBox::get(QWidget* parent, const QString& caption, const QString& prompt, const QString& defaultText)
{
    // The result starts as the default, so take() has to change it only for a scripted text.
    InputRecord box{caption, prompt, defaultText, defaultText};
    if (currentInputScript) return currentInputScript->take(std::move(box));
    if (messageBoxesScripted()) return defaultText;
    bool ok = false;
    const QString text = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption, prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    return ok ? text : defaultText;
}

InputBoxScript::InputBoxScript() : outer_(currentInputScript) { currentInputScript = this; }

InputBoxScript::~InputBoxScript()
{
    // A script that is not the newest leaves the current one in charge.
    if (currentInputScript == this) currentInputScript = outer_;
}

InputBoxScript& InputBoxScript::answer(std::optional<QString> text)
{
    answers_ << std::move(text);
    return *this;
}

QString InputBoxScript::take(InputRecord box)
{
    if (answers_.isEmpty()) {
        ++unanswered_;
    } else {
        const std::optional<QString> a = answers_.takeFirst();
        if (a) box.result = *a;
    }
    shown_ << box;
    return box.result;
}

}  // namespace vel::ui
