#pragma once
// Every message box, confirmation and error box of the program goes through
// here, so that a test can script the answers and read what was shown, and a
// whole dialogue can run headless.
//
// Texts are shown exactly as given, as plain text: "\n" breaks the line.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;

namespace vel::ui {

// The caption of the button that cancels, in every box and dialog window of
// the program, as the toolkit's own standard buttons read it.
inline QString cancelCaption() { return QStringLiteral("Renunţă"); }

enum class MsgKind { Message, Information, Warning, Error, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

// What a box is (its icon) and which buttons it offers are given apart: a
// warning may ask Yes or No, an information may offer OK and Cancel.
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };

struct MsgRecord {
    MsgKind kind;  // Yes/No and OK/Cancel boxes by their buttons, the others by their icon
    QString caption;
    QString text;
    Answer answer;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
};

class MsgBox {
public:
    // A plain box with OK under the application's title.
    static void message(const QString& text);
    static void information(QWidget* parent, const QString& caption, const QString& text);
    static void warning(QWidget* parent, const QString& caption, const QString& text);
    static void error(QWidget* parent, const QString& caption, const QString& text);
    // True when the user answers Yes (OK); No, Cancel and closing the box give false.
    static bool yesNo(QWidget* parent, const QString& caption, const QString& text);
    static bool okCancel(QWidget* parent, const QString& caption, const QString& text);

    // A box of the given kind and buttons; the answer given (Ok for a box
    // with OK alone; No or Cancel when the box is closed).
    static Answer show(QWidget* parent, MsgIcon icon, MsgButtons buttons, const QString& caption, const QString& text);
    // The same box as a question: true when the user answers Yes (OK).
    static bool ask(QWidget* parent, MsgIcon icon, MsgButtons buttons, const QString& caption, const QString& text);

    // The window a box is, as present() shows it: its icon, its text and
    // its buttons, no larger than `screen` (the available part of the screen
    // it comes up on, when none is given). A text taller than the screen
    // scrolls in the box, with the buttons always in view below it; a line
    // wider than the screen is broken. The dialog's result is the answer
    // clicked, as int(answer) + 1 (0: closed without a button).
    static std::unique_ptr<QDialog> buildBox(const MsgRecord& box, QWidget* parent, QRect screen = {});

    // The window a box centres on: the one `parent` stands in once it is on
    // the screen; a box asked for by a window not shown yet (a form still
    // being built) centres on the active window, else on the main window.
    static QWidget* anchorFor(QWidget* parent);

    // The program ends because its server is gone: from now on no box is
    // shown (a question gets its default answer) but the last one, which
    // showLast shows. Safe on any thread. resumeBoxes ends the silence (tests).
    static void silenceForEnd();
    static bool silenced();
    static void showLast(const QString& text);
    static void resumeBoxes();

    // Caption used when a box is given none.
    static QString defaultCaption(MsgKind kind);
    // The title shown on plain boxes and on the exception box.
    static QString applicationTitle();

private:
    static Answer show(MsgKind kind, QWidget* parent, const QString& caption, const QString& text);
    static Answer present(const MsgRecord& box, QWidget* parent);
};

// While a script is alive no box is shown: each one is recorded, and a question
// takes the next scripted answer. A question without a scripted answer gets
// No (Cancel) and is counted, so that a test notices it. Scripts nest: the
// newest one is in charge.
class MsgBoxScript {
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript&) = delete;
    MsgBoxScript& operator=(const MsgBoxScript&) = delete;

    MsgBoxScript& answer(Answer a);
    MsgBoxScript& answers(std::initializer_list<Answer> list);

    const QList<MsgRecord>& shown() const { return shown_; }
    QStringList texts() const;
    QString lastText() const;
    int count() const { return int(shown_.size()); }
    int unanswered() const { return unanswered_; }
    int pendingAnswers() const { return int(answers_.size()); }
    void clear();

private:
    friend class MsgBox;
    Answer take(const MsgRecord& box);

    QList<Answer> answers_;
    QList<MsgRecord> shown_;
    int unanswered_ = 0;
    MsgBoxScript* outer_ = nullptr;
};

}  // namespace vel::ui
