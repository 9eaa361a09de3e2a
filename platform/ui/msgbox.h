#pragma once
// Every message box, confirmation and error box of the program goes through
// here, so that a test can script the answers and read what was shown, and a
// whole dialogue can run headless.
//
// Texts are shown exactly as given, as plain text: "\n" breaks the line.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace vel::ui {

enum class MsgKind { Message, Information, Warning, Error, YesNo, OkCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MsgRecord {
    MsgKind kind;
    QString caption;
    QString text;
    Answer answer;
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

    // Caption used when a box is given none.
    static QString defaultCaption(MsgKind kind);
    // The title shown on plain boxes and on the exception box.
    static QString applicationTitle();

private:
    static Answer show(MsgKind kind, QWidget* parent, const QString& caption, const QString& text);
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
    Answer take(MsgKind kind, const QString& caption, const QString& text);

    QList<Answer> answers_;
    QList<MsgRecord> shown_;
    int unanswered_ = 0;
    MsgBoxScript* outer_ = nullptr;
};

}  // namespace vel::ui
