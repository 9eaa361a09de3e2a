// The window layer without data: message boxes and dialogs under a script,
// the exception box, the mouse-wheel rule, forms in the MDI frame and modal
// forms, scaling, and the plain controls.

#include <fontconfig/fontconfig.h>
#include <functional>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <memory>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcutEvent>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>

#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"
#include "platform/ui/look.h"
#include "platform/ui/mdiframe.h"
#include "platform/ui/menus.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/scaling.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using ui::Answer;
using ui::MsgBox;
using ui::MsgBoxScript;
using ui::MsgKind;

// --- Message boxes and dialogs ----------------------------------------------

TEST(MsgBox, ScriptAnswersQuestionsInOrderAndRecordsEveryBox)
{
    // While this script lives, boxes are recorded instead of shown, and questions take their
    // results from the answers given.
    MsgBoxScript s;
    // Only questions use up answers. The information box comes first and takes none, so No goes to
    // the first yesNo, Yes to the second and Ok to the okCancel after them.
    s.answers({Answer::No, Answer::Yes, Answer::Ok});
    MsgBox::information(nullptr, {}, QStringLiteral("Nu ati selectat nici un elev."));
    EXPECT_FALSE(MsgBox::yesNo(nullptr, {}, QStringLiteral("Ştergeţi?")));
    EXPECT_TRUE(MsgBox::yesNo(nullptr, QStringLiteral("Velmora"), QStringLiteral("Continuaţi?")));
    EXPECT_TRUE(MsgBox::okCancel(nullptr, {}, QStringLiteral("Pentru realizarea corectă a acestei operaţii, închideţi "
                                                             "aplicaţia client.\n\nContinuaţi?")));
    EXPECT_FALSE(MsgBox::okCancel(nullptr, {}, QStringLiteral("Fără răspuns")));  // none scripted: Cancel
    MsgBox::message(QStringLiteral("Plain"));
    MsgBox::warning(nullptr, {}, QStringLiteral("W"));
    MsgBox::error(nullptr, {}, QStringLiteral("E"));

    // One information box, four questions, a plain message, a warning and an error make eight,
    // recorded in the order they were asked for. Only the fourth question found no answer left.
    ASSERT_EQ(s.count(), 8);
    EXPECT_EQ(s.unanswered(), 1);
    EXPECT_EQ(s.shown()[0].kind, MsgKind::Information);
    EXPECT_EQ(s.shown()[2].caption, "Velmora");
    // An empty caption is replaced by the default one for that kind of box.
    EXPECT_EQ(s.shown()[1].caption, MsgBox::defaultCaption(MsgKind::YesNo));
    EXPECT_TRUE(s.shown()[3].text.contains("client.\n\nContinuaţi?"));
    EXPECT_EQ(s.shown()[5].caption, "Velmora");  // a plain box carries the program's title
    EXPECT_EQ(s.shown()[6].kind, MsgKind::Warning);
    EXPECT_EQ(s.shown()[7].kind, MsgKind::Error);
}

TEST(MsgBox, AKindAndItsButtonsAreGivenApartAndTheOlderCallsKeepTheirs)
{
    using ui::MsgButtons;
    using ui::MsgIcon;
    // The three answers go to the first three rows of the table, in order. The fourth row asks
    // with none left and counts as Cancel, and the rows with a single OK button take none, so
    // moving rows changes the results.
    MsgBoxScript s;
    s.answers({Answer::Yes, Answer::Cancel, Answer::No});
    struct Case {
        // Warning and message boxes return nothing. Their calls are wrapped to return true, so the
        // result column says nothing about them.
        std::function<bool()> call;
        bool result;
        // With two buttons the kind follows the buttons, whatever the icon: a Yes/No box with a
        // warning icon is still of kind YesNo. With OK alone it follows the icon.
        MsgKind kind;
        MsgIcon icon;
        MsgButtons buttons;
        QString caption;
    };
    const Case cases[] = {
        {[] { return MsgBox::ask(nullptr, MsgIcon::Warning, MsgButtons::YesNo, {}, "Ştergeţi?"); }, true,
         MsgKind::YesNo, MsgIcon::Warning, MsgButtons::YesNo, MsgBox::defaultCaption(MsgKind::YesNo)},
        {[] { return MsgBox::ask(nullptr, MsgIcon::Information, MsgButtons::OkCancel, {}, "Instrucţiuni"); }, false,
         MsgKind::OkCancel, MsgIcon::Information, MsgButtons::OkCancel, MsgBox::defaultCaption(MsgKind::OkCancel)},
        {[] { return MsgBox::yesNo(nullptr, "T", "Întrebare"); }, false, MsgKind::YesNo, MsgIcon::Question,
         MsgButtons::YesNo, "T"},
        {[] { return MsgBox::okCancel(nullptr, {}, "Fără răspuns"); }, false, MsgKind::OkCancel, MsgIcon::Question,
         MsgButtons::OkCancel, MsgBox::defaultCaption(MsgKind::OkCancel)},
        {[] { return MsgBox::ask(nullptr, MsgIcon::Error, MsgButtons::Ok, {}, "Eroare"); }, true, MsgKind::Error,
         MsgIcon::Error, MsgButtons::Ok, MsgBox::defaultCaption(MsgKind::Error)},
        {[] { MsgBox::warning(nullptr, {}, "W"); return true; }, true, MsgKind::Warning, MsgIcon::Warning,
         MsgButtons::Ok, MsgBox::defaultCaption(MsgKind::Warning)},
        {[] { MsgBox::message("Plain"); return true; }, true, MsgKind::Message, MsgIcon::None, MsgButtons::Ok,
         MsgBox::applicationTitle()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.result);
        // Each call shows exactly one box, so the last record is the one this row made.
        const ui::MsgRecord& r = s.shown().last();
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.icon, c.icon);
        EXPECT_EQ(r.buttons, c.buttons);
        EXPECT_EQ(r.caption, c.caption);
    }
    EXPECT_EQ(s.unanswered(), 1);  // the OK/Cancel without a scripted answer
}

// Scripts nest: the inner one takes the boxes while it lives, and at the end of its block the
// outer one is in charge again. The outer one has no record of the inner box.
TEST(MsgBox, TheNewestScriptIsInCharge)
{
    MsgBoxScript outer;
    {
        MsgBoxScript inner;
        inner.answer(Answer::Yes);
        EXPECT_TRUE(MsgBox::yesNo(nullptr, {}, QStringLiteral("inner")));
    }
    MsgBox::message(QStringLiteral("outer"));
    EXPECT_EQ(outer.texts(), QStringList{"outer"});
}

// The forms write pairs of description and masks separated by bars. The result joins them with two
// semicolons, and the masks, separated by spaces, stand in the brackets Qt reads them from.
TEST(Dialogs, FiltersAsTheFormsWriteThem)
{
    struct Case {
        const char* vcl;
        const char* qt;
    };
    for (const Case c : {
             // The brackets are made from the masks and not kept from the description: "Imagini
             // jpg (*.jpg)" with "*.jpg;*.jpeg" becomes "Imagini jpg (*.jpg *.jpeg)", and
             // "Arhive", which has none, gets "(*.zip)". An empty filter stays empty.
             Case{"Fisiere Excel (*.xls)|*.xls|Fisiere text (*.txt)|*.txt|Toate fisierele (*.*)|*.*",
                  "Fisiere Excel (*.xls);;Fisiere text (*.txt);;Toate fisierele (*.*)"},
             Case{"Imagini bmp (*.bmp)|*.bmp|Imagini jpg (*.jpg)|*.jpg;*.jpeg",
                  "Imagini bmp (*.bmp);;Imagini jpg (*.jpg *.jpeg)"},
             Case{"Arhive|*.zip", "Arhive (*.zip)"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.vcl);
        EXPECT_EQ(ui::qtFilter(QString::fromUtf8(c.vcl)), QString::fromUtf8(c.qt));
    }
}

// A name that has an extension keeps it. Otherwise the default extension comes first and the
// filter's mask second. The mask *.* names no extension and adds nothing, and an empty path, a
// cancelled dialog, stays empty instead of turning into ".xlsx".
TEST(Dialogs, ASavedNameGetsTheExtensionOfItsFilter)
{
    struct Case {
        const char* path;
        const char* defaultExt;
        QStringList masks;
        const char* out;
    };
    for (const Case& c : {Case{"/tmp/elevi", "", {"*.xlsx"}, "/tmp/elevi.xlsx"},
                          Case{"/tmp/elevi", "txt", {"*.xlsx"}, "/tmp/elevi.txt"},
                          Case{"/tmp/elevi.csv", "", {"*.xlsx"}, "/tmp/elevi.csv"},
                          Case{"/tmp/elevi", "", {"*.*"}, "/tmp/elevi"},
                          Case{"", "", {"*.xlsx"}, ""}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ui::withDefaultExtension(QString::fromUtf8(c.path), QString::fromUtf8(c.defaultExt), c.masks),
                  QString::fromUtf8(c.out));
    }
}

TEST(Dialogs, ScriptedChoicesAndCancel)
{
    ui::DialogScript s;
    // One choice for each dialog, in the order they are opened; the empty one stands for Cancel.
    s.choose(QStringLiteral("/tmp/elevi.xls")).choose(QStringLiteral("/tmp/export")).choose({});
    ui::FileDialog open;
    open.title = QStringLiteral("Deschide");
    open.filter = QStringLiteral("Fisiere Excel (*.xls)|*.xls");
    ui::FileDialog save;
    save.title = QStringLiteral("Salvează");
    save.filter = QStringLiteral("Fisiere Excel (*.xlsx)|*.xlsx");
    EXPECT_EQ(open.open(nullptr), "/tmp/elevi.xls");
    // The user's "/tmp/export" has no extension and the dialog sets no default one, so it is taken
    // from the filter.
    EXPECT_EQ(save.save(nullptr), "/tmp/export.xlsx");
    EXPECT_EQ(ui::chooseFolder(nullptr, QStringLiteral("Folder")), "");
    ASSERT_EQ(s.shown().size(), 3);
    EXPECT_EQ(s.shown()[1].kind, ui::DialogKind::Save);
    // The record keeps the filter as the form wrote it, before it is turned into Qt's form.
    EXPECT_EQ(s.shown()[0].filter, "Fisiere Excel (*.xls)|*.xls");
}

// --- Application: exception box and mouse wheel -----------------------------

namespace {
// Runs a given action inside the delivery of an event, the place where an exception from a real
// handler would start.
class Thrower : public QObject {
public:
    std::function<void()> what;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) what();
        return QObject::event(e);
    }
};

// Notes the keys it gets and does not pass them to the line edit, so a key has no other effect.
class KeyLog : public QLineEdit {
public:
    QList<int> keys;
    void keyPressEvent(QKeyEvent* e) override { keys << e->key(); }
};

// Turns the wheel over w, whichever widget has the focus. In Qt one notch is 120; a positive delta
// turns away from the user, a negative one towards the user.
void turnWheel(QWidget* w, int delta)
{
    QWheelEvent we(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &we);
}
}  // namespace

TEST(Application, WhatEscapesAHandlerIsShownAndTheProgramGoesOn)
{
    MsgBoxScript s;
    Thrower t;
    struct Case {
        const char* what;
        std::function<void()> raise;
        const char* shown;  // nullptr: nothing shown
    };
    // A data error and a standard exception are each shown once, with their own text. The silent
    // abort also leaves the handler by an exception, but no box may appear for it.
    for (const Case& c : {Case{"data error", [] { throw data::DataError(QStringLiteral("Tabela lipseşte.")); },
                               "Tabela lipseşte."},
                          Case{"std exception", [] { throw std::runtime_error("disc plin"); }, "disc plin"},
                          Case{"silent abort", [] { data::abortSilently(); }, nullptr}}) {
        SCOPED_TRACE(c.what);
        s.clear();
        t.what = c.raise;
        QEvent e(QEvent::User);
        QApplication::sendEvent(&t, &e);
        if (c.shown) {
            ASSERT_EQ(s.count(), 1);
            EXPECT_EQ(s.shown()[0].kind, MsgKind::Error);
            EXPECT_EQ(s.shown()[0].text, QString::fromUtf8(c.shown));
        } else {
            EXPECT_EQ(s.count(), 0);
        }
    }
    s.clear();
    // The same treatment for code called directly, outside the delivery of an event.
    ui::guarded([] { throw data::DataError(QStringLiteral("în handler")); });
    EXPECT_EQ(s.texts(), QStringList{"în handler"});
}

TEST(Application, TheWheelBecomesOneUpOrDownKeyForTheFocusedControl)
{
    auto* app = ui::Application::instance();
    ASSERT_NE(app, nullptr);
    QWidget w;
    auto* focused = new KeyLog;
    auto* other = new KeyLog;
    focused->setParent(&w);
    // Both edits sit in one window, so that one can have the focus while the wheel turns over the
    // other.
    other->setParent(&w);
    w.show();
    // A widget gets the focus only in the active window, so the window is made active first.
    QApplication::setActiveWindow(&w);
    focused->setFocus();

    struct Case {
        int delta;
        int key;
    };
    app->setWheelToKeys(true);
    // The sign alone decides: above zero is Up, zero and below are Down. The amount does not
    // matter, so 15, an eighth of a notch, gives one key just as 120 does.
    for (const Case c : {Case{120, Qt::Key_Up}, Case{-120, Qt::Key_Down}, Case{0, Qt::Key_Down}, Case{15, Qt::Key_Up}}) {
        SCOPED_TRACE(c.delta);
        focused->keys.clear();
        turnWheel(other, c.delta);  // over another control: the focused one gets the key
        EXPECT_EQ(focused->keys, QList<int>{c.key});
        EXPECT_TRUE(other->keys.isEmpty());
    }
    // With the rule off, the wheel over the other edit must not reach the focused one as a key.
    app->setWheelToKeys(false);
    focused->keys.clear();
    turnWheel(other, 120);
    EXPECT_TRUE(focused->keys.isEmpty());
    EXPECT_EQ(ui::wheelKey(1), Qt::Key_Up);
    EXPECT_EQ(ui::wheelKey(0), Qt::Key_Down);
}

// Complements the test before it: there nothing could scroll and the key went to the focused
// control. Here a page can scroll, so a turn over anything but the focused box moves the page and
// changes no value.
TEST(Application, AWheelTurnedOverThePageScrollsItAndLeavesTheBoxesAsTheyWere)
{
    auto* app = ui::Application::instance();
    ASSERT_NE(app, nullptr);
    QScrollArea page;
    page.resize(300, 200);
    auto* content = new QWidget;
    // The content is 1000 high in a page of 200, so there is something to scroll.
    content->setFixedSize(280, 1000);
    auto* focused = new QComboBox(content);
    auto* under = new QComboBox(content);
    auto* spin = new QSpinBox(content);
    for (QComboBox* c : {focused, under}) c->addItems({"ENGLEZĂ", "FRANCEZĂ", "ITALIANĂ"});
    under->move(0, 40);
    spin->move(0, 80);
    page.setWidget(content);
    page.show();
    QApplication::setActiveWindow(&page);
    focused->setFocus();
    struct Case {
        bool toKeys;
        QWidget* over;
        int focusedIndex;  // after one turn towards the user
    };
    // Only a turn over the focused box itself changes it, by one item from 0 to 1, and does so
    // with the rule on or off. Over the other box or the spin box the focused one stays at 0.
    for (const Case c : {Case{true, under, 0}, Case{true, spin, 0}, Case{true, focused, 1}, Case{false, under, 0},
                         Case{false, focused, 1}}) {
        SCOPED_TRACE(testing::Message() << c.toKeys << " " << c.over->metaObject()->className());
        app->setWheelToKeys(c.toKeys);
        // The rows share the same widgets, so every value and the scroll position start afresh in
        // each row.
        focused->setCurrentIndex(0);
        under->setCurrentIndex(0);
        spin->setValue(0);
        page.verticalScrollBar()->setValue(0);
        turnWheel(c.over, -120);
        EXPECT_EQ(focused->currentIndex(), c.focusedIndex);
        EXPECT_EQ(under->currentIndex(), 0);
        EXPECT_EQ(spin->value(), 0);
        if (c.over != focused) {
            EXPECT_GT(page.verticalScrollBar()->value(), 0);  // the page moved instead
        }
    }
    app->setWheelToKeys(false);
}

// --- Forms --------------------------------------------------------------------

namespace {
// A form that can refuse to close and counts the closes that went through. It frees itself on
// closing, so tests create it with new and do not delete it.
class Child : public ui::Form {
public:
    bool refuse = false;
    int closes = 0;
    std::function<void()> onClosed;
    Child() { setCloseAction(ui::CloseAction::Free); }

protected:
    // Asked before formClose. When it says no, the form stays open and the counter does not move.
    void formCloseQuery(bool& can) override { can = !refuse; }
    void formClose(ui::CloseAction&) override
    {
        ++closes;
        if (onClosed) onClosed();
    }
};

// Counts how often the frame itself is activated, as opposed to a form inside it.
class Frame : public ui::MdiFrame {
public:
    int activations = 0;

protected:
    void formActivate() override { ++activations; }
};
}  // namespace

TEST(Forms, AnMdiChildIsMaximisedBorderlessAndFreesItselfOnClose)
{
    Frame frame;
    frame.resize(800, 600);
    frame.show();
    settle();
    EXPECT_EQ(frame.activations, 1);  // the first showing

    auto* child = new Child;
    // This reference and the QPointer further down tell different things: the reference is empty
    // as soon as close() has returned, the QPointer only when the object is really destroyed.
    ui::FormRef<Child> ref = child;
    child->showAsMdiChild(&frame);
    ASSERT_NE(child->mdiWindow(), nullptr);
    EXPECT_TRUE(child->mdiWindow()->isMaximized());
    EXPECT_TRUE(child->mdiWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame.activeMdiChild(), child);

    // A refused close leaves the form in place, the reference set and formClose not called.
    child->refuse = true;
    child->close();
    EXPECT_TRUE(ref);
    EXPECT_EQ(child->closes, 0);

    child->refuse = false;
    bool refEmptyInClose = false;
    // Looks at the reference from inside the close handler, where other code may still need to
    // reach the form through it.
    child->onClosed = [&] { refEmptyInClose = !ref; };
    QPointer<Child> watch = child;
    child->close();
    EXPECT_FALSE(ref);  // released at once
    EXPECT_FALSE(refEmptyInClose);  // but still reachable inside its own close handler
    EXPECT_EQ(frame.activeMdiChild(), nullptr);
    // The form is deleted later, not inside close(), so the queue has to run before the object is
    // gone.
    settle();
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(frame.activations, 2);  // the focus came back to the frame
}

// A close that starts at the sub-window must take the same way as one that starts at the form: the
// form's handler runs once, and the sub-window goes away too.
TEST(Forms, ClosingTheSubWindowRunsTheFormsCloseHandler)
{
    Frame frame;
    frame.show();
    settle();
    auto* child = new Child;
    child->showAsMdiChild(&frame);
    // Held by QPointer because the sub-window is destroyed by the close being tested.
    QPointer<QMdiSubWindow> sw = child->mdiWindow();
    sw->close();
    EXPECT_EQ(child->closes, 1);
    settle();
    EXPECT_TRUE(sw.isNull());
}

TEST(Forms, AModalFormReturnsItsResult)
{
    struct Case {
        const char* what;
        // What the user does while the form is open, run from the modal hook. The last row does
        // nothing: without a screen the form does not wait for ever but ends as cancelled.
        std::function<void(ui::Form&)> user;
        ui::ModalResult result;
    };
    for (const Case& c : {Case{"OK pressed", [](ui::Form& f) { f.setModalResult(ui::ModalResult::Ok); }, ui::ModalResult::Ok},
                          Case{"window closed", [](ui::Form& f) { f.close(); }, ui::ModalResult::Cancel},
                          Case{"left open (headless)", [](ui::Form&) {}, ui::ModalResult::Cancel}}) {
        SCOPED_TRACE(c.what);
        auto* f = new Child;
        QPointer<Child> watch = f;
        bool modalSeen = false;
        // The hook is called while the form is shown modally, so this is the place to check its
        // modality. It is shared by all forms and holds references to variables of this round, so
        // it is cleared after the loop.
        ui::Form::modalHook = [&](ui::Form& form) {
            modalSeen = form.isShowingModal() && form.windowModality() == Qt::ApplicationModal;
            c.user(form);
        };
        EXPECT_EQ(f->showModal(), c.result);
        EXPECT_TRUE(modalSeen);
        // The deletion is put off to the event queue, so the caller can still read the form's
        // fields after showModal() has returned.
        EXPECT_FALSE(watch.isNull());  // still there when the caller reads it
        settle();
        EXPECT_TRUE(watch.isNull());  // freed afterwards
    }
    ui::Form::modalHook = nullptr;
}

TEST(Forms, AModalFormRunsItsOwnLoopUntilAButtonEndsIt)
{
    // Headless forms do not wait for the user. This test needs the real loop, so it turns the
    // setting off for its duration; it is shared by all forms and is turned on again below.
    ui::Form::setHeadless(false);
    auto* f = new Child;
    QPointer<Child> watch = f;
    int ticks = 0;
    ui::Form::modalHook = [&](ui::Form& form) {
        // The user works in the dialog for a while, then presses OK.
        auto* timer = new QTimer(&form);
        // The ticks arrive only if showModal() handles events while it waits. The third one sets
        // the result, and a count of exactly 3 shows that the loop ended then and not some ticks
        // later.
        QObject::connect(timer, &QTimer::timeout, &form, [&ticks, &form] {
            if (++ticks == 3) form.setModalResult(ui::ModalResult::Ok);
        });
        timer->start(1);
    };
    EXPECT_EQ(f->showModal(), ui::ModalResult::Ok);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(watch.isNull());
    ui::Form::modalHook = nullptr;
    ui::Form::setHeadless(true);
    settle();
    EXPECT_TRUE(watch.isNull());
}

// --- Scaling ------------------------------------------------------------------

TEST(Scaling, MulDivRoundsHalvesAwayFromZero)
{
    struct Case {
        int a, b, c, out;
    };
    // Traced: 728 * 921 / 1024 is 654.77 and gives 655, while 3/2 and -3/2 give 2 and -2, away
    // from zero. A divisor of zero gives -1 instead of a division error.
    for (const Case x : {Case{728, 1280, 1024, 910}, Case{728, 921, 1024, 655}, Case{3, 1, 2, 2}, Case{-3, 1, 2, -2},
                         Case{5, 1, 3, 2}, Case{1, 1, 0, -1}}) {
        SCOPED_TRACE(testing::Message() << x.a << "*" << x.b << "/" << x.c);
        EXPECT_EQ(ui::mulDiv(x.a, x.b, x.c), x.out);
    }
}

TEST(Scaling, TheWindowKeepsItsCentre)
{
    struct Case {
        int percent;
        ui::WindowBox out;
    };
    const ui::WindowBox design{128, 148, 1024, 728};
    // Each side moves out by half of the growth. At 125 % the width goes from 1024 to 1280, which
    // is 256 more, so the left edge moves by 128; the height goes from 728 to 910, so the top
    // moves by 91.
    for (const Case c : {Case{100, {128, 148, 1024, 728}},
                         Case{125, {128 - 128, 148 - 91, 1280, 910}},
                         Case{150, {128 - 256, 148 - 182, 1536, 1092}},
                         // 90 %: 921 : 1024; the halves -51.5 and -36.5 are cut toward zero.
                         Case{90, {128 + 51, 148 + 36, 921, 655}}}) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(ui::scaledKeepingCentre(design, c.percent, 1024, 728), c.out);
    }
}

// The factor is 1280/1024, that is 1.25. The window goes from 400 x 200 to 500 x 250 and its font
// from 12 to 15. The fixed 30 x 25 gives 37.5 and 31.25, rounded to 38 and 31.
TEST(Scaling, FontsAndFixedSizesGrowWithTheWindow)
{
    QWidget w;
    w.resize(400, 200);
    w.setFont(ui::look::font(QStringLiteral("Arial"), 12));
    auto* fixed = new QWidget(&w);
    fixed->setFixedSize(30, 25);
    auto* own = new QLineEdit(&w);
    // A font set on the control itself does not follow the window's, so it has to be scaled
    // separately, from 20 to 25, and not twice.
    own->setFont(ui::look::font(QStringLiteral("Arial"), 20));
    ui::scaleWidget(&w, 1280, 1024);
    EXPECT_EQ(w.size(), QSize(500, 250));
    EXPECT_EQ(w.font().pixelSize(), 15);
    EXPECT_EQ(own->font().pixelSize(), 25);
    EXPECT_EQ(fixed->size(), QSize(38, 31));
}

TEST(Look, WindowsFontsHaveTheirStandIns)
{
    EXPECT_EQ(ui::look::fontFamily(QStringLiteral("Arial")), "Liberation Sans");
    EXPECT_EQ(ui::look::fontFamily(QStringLiteral("arial narrow")), "Liberation Sans Narrow");
    EXPECT_EQ(ui::look::fontFamily(QStringLiteral("Times New Roman")), "Liberation Serif");
    EXPECT_EQ(ui::look::fontFamily(QStringLiteral("Calibri")), "Carlito");
    EXPECT_EQ(ui::look::fontFamily(QStringLiteral("DejaVu Sans")), "DejaVu Sans");
}

// The font configuration the program loads at its start must be the one
// fontconfig's own start would load, the user's own file included: a font
// asked for by name, by kind or with a style matches the same file.
TEST(Look, TheStartsFontConfigurationMatchesFontsAsFontconfigsOwn)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Fontconfig looks for the user's file at fontconfig/fonts.conf below XDG_CONFIG_HOME, so the
    // test's folder copies that layout.
    QDir(home.path()).mkpath(QStringLiteral("fontconfig"));
    {
        // In a block of its own, so that the file is written out and closed before either
        // configuration reads it.
        QFile user(home.filePath(QStringLiteral("fontconfig/fonts.conf")));
        ASSERT_TRUE(user.open(QIODevice::WriteOnly));
        // Makes up a family that no system has and sends it to Liberation Serif, so a match for it
        // can only come from this file.
        user.write("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
                   "<alias binding=\"same\"><family>Velmora Test Alias</family><prefer><family>Liberation Serif</family></prefer></alias>"
                   "</fontconfig>");
    }
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    // Both configurations are loaded while the variable points at the test's folder, so both see
    // the same user file.
    FcConfig* ours = ui::look::systemFontConfiguration();
    FcConfig* theirs = FcInitLoadConfigAndFonts();
    // Put back before the first assertion, which could leave the test early. A variable that was
    // not set is removed again, which is not the same as setting it to an empty value.
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);

    // Fontconfig wants the configuration's substitutions first, then the defaults, then the match.
    // The file name belongs to the matched pattern, so it is copied into a QString before the
    // pattern is destroyed.
    const auto matched = [](FcConfig* config, const char* name) {
        FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcConfigSubstitute(config, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result;
        FcPattern* m = FcFontMatch(config, p, &result);
        FcChar8* file = nullptr;
        QString out;
        if (m && FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) out = QString::fromUtf8(reinterpret_cast<const char*>(file));
        if (m) FcPatternDestroy(m);
        FcPatternDestroy(p);
        return out;
    };
    for (const char* name : {"sans-serif", "serif", "monospace", "Arial", "Times New Roman:bold", "Calibri", "Arial Narrow:italic",
                             "Liberation Sans:weight=200", "Velmora Test Alias"}) {
        SCOPED_TRACE(name);
        const QString file = matched(ours, name);
        // Two failed matches would both be empty and compare equal, so an empty answer is ruled
        // out first.
        EXPECT_FALSE(file.isEmpty());
        EXPECT_EQ(file, matched(theirs, name));
    }
    // Shows that the user's file really took part; the comparison above would also hold if both
    // configurations had left it out.
    EXPECT_TRUE(matched(ours, "Velmora Test Alias").contains(QStringLiteral("LiberationSerif")));
    FcConfigDestroy(ours);
    FcConfigDestroy(theirs);
}

// The extension buttons' icons are read when first drawn: what is drawn is
// the toolkit's own icon, pointing the way the asking widget's text runs.
TEST(Look, ToolBarExtensionIconsDrawAsTheToolkitsOwn)
{
    // A Fusion style of the test's own serves as the reference the program's style is compared
    // with.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    for (QStyle::StandardPixmap sp : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
        for (Qt::LayoutDirection dir : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption opt;
            // No widget is passed, so the option alone says which way the text runs. The icon is
            // compared for both directions.
            opt.direction = dir;
            const QIcon ours = QApplication::style()->standardIcon(sp, &opt);
            const QIcon theirs = fusion->standardIcon(sp, &opt);
            ASSERT_FALSE(ours.isNull());
            EXPECT_EQ(ours.availableSizes(), theirs.availableSizes());
            // The images are compared by their pixels, since two icons made separately are
            // different objects even when they look the same.
            EXPECT_EQ(ours.pixmap(16, 16).toImage(), theirs.pixmap(16, 16).toImage()) << int(sp) << " " << int(dir);
        }
    // A bar made now gets the same icon on its extension button.
    QMenuBar bar;
    QToolBar tools;
    QStyleOption ltr;
    const QImage expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &ltr).pixmap(16, 16).toImage();
    for (QWidget* w : {static_cast<QWidget*>(&bar), static_cast<QWidget*>(&tools)}) {
        // No action was added to either bar, so the tool button found in it is its extension
        // button.
        auto* ext = w->findChild<QToolButton*>();
        ASSERT_TRUE(ext);
        EXPECT_EQ(ext->icon().pixmap(16, 16).toImage(), expected);
    }
}

// --- Plain controls -----------------------------------------------------------

TEST(Controls, ALockedPageOpensAndShowsItsControlsGreyedUntilItIsUnlocked)
{
    ui::PageControl p;
    auto* page = new QWidget;
    auto* edit = new QLineEdit(page);
    auto* ownLock = new QLineEdit(page);
    // Disabled on its own before the page is locked, to tell this state from the one the lock
    // brings.
    ownLock->setEnabled(false);
    p.addPage(new QWidget, QStringLiteral("Generale"));
    p.addScrollingPage(page, QStringLiteral("Diplomă"));
    p.setPageEnabled(QStringLiteral("Diplomă"), false);
    // The lock acts on the controls of the page and not on its tab, so the user can still open the
    // page and read it.
    EXPECT_TRUE(p.isTabEnabled(1));
    p.setActivePage(QStringLiteral("Diplomă"));
    EXPECT_EQ(p.activePageCaption(), "Diplomă");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(p.widget(1)->isEnabled());  // a tall locked page still scrolls
    p.setPageEnabled(QStringLiteral("Diplomă"), true);
    EXPECT_TRUE(p.isPageEnabled(QStringLiteral("Diplomă")));
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(ownLock->isEnabled());  // what was disabled on its own stays so
}

TEST(Look, AReadOnlyEditIsDrawnOnTheWindowsFaceAndAnEditableOneOnWhite)
{
    QWidget w;
    auto* editable = new QLineEdit(&w);
    auto* readOnly = new QLineEdit(&w);
    readOnly->setReadOnly(true);
    for (QLineEdit* e : {editable, readOnly}) e->resize(80, 24);
    readOnly->move(0, 30);
    w.resize(100, 60);
    w.show();
    // The point (40, 12) is the middle of an edit of 80 x 24. The edits are empty, so the pixel
    // there is the background, away from frame and text.
    auto middle = [](QLineEdit* e) { return e->grab().toImage().pixelColor(40, 12); };
    EXPECT_EQ(middle(editable), w.palette().color(QPalette::Base));
    EXPECT_EQ(middle(readOnly), w.palette().color(QPalette::Window));
    // The colour must follow the state when it changes later, not just the state the edit was
    // first drawn in.
    readOnly->setReadOnly(false);
    EXPECT_EQ(middle(readOnly), w.palette().color(QPalette::Base));
}

// A box narrower than its items opens a list that shows them whole, by the
// mouse and by the keys, and a list of short items keeps the box's width.
TEST(Look, AComboBoxOpensAListWideEnoughForItsLongestItem)
{
    const QString longest = QStringLiteral("EXAMENUL DE DERTIFICARE A COMPETENŢELOR PROFESIONALE");
    QWidget w;
    auto* box = new QComboBox(&w);
    box->addItems({QStringLiteral("EXAMEN"), longest});
    box->setFixedWidth(120);
    auto* shortOnes = new QComboBox(&w);
    shortOnes->addItems({QStringLiteral("DA"), QStringLiteral("NU")});
    shortOnes->setFixedWidth(120);
    shortOnes->move(0, 40);
    w.resize(200, 80);
    w.show();
    QApplication::setActiveWindow(&w);
    // The width of the longest item in the box's font, far more than the 120 the box has, is the
    // measure for both kinds of list below.
    const int text = box->fontMetrics().horizontalAdvance(longest);
    struct Case {
        QComboBox* box;
        bool byKey;
        bool wide;
    };
    // The wide list is opened once by mouse and once by key, as the two may take different ways to
    // the popup. The box with short items shows that lists are not widened without need.
    for (const Case c : {Case{box, false, true}, Case{box, true, true}, Case{shortOnes, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.box->count() << " " << c.byKey);
        if (c.byKey) {
            c.box->setFocus();
            // F4 opens the list of a combo box that has the focus.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
            QApplication::sendEvent(c.box, &press);
        } else {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), c.box->mapToGlobal(QPointF(10, 10)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c.box, &press);
        }
        // The list stands in a popup window of its own, which is what must be visible and fit on
        // the screen.
        QWidget* list = c.box->view()->window();
        ASSERT_TRUE(list->isVisible());
        // Measured on the viewport, the part that shows the items, so a frame or scroll bar cannot
        // take away room that seems to be there.
        if (c.wide) EXPECT_GE(c.box->view()->viewport()->width(), text);
        else EXPECT_LT(list->width(), text);  // the toolkit's own width, about the box's
        EXPECT_TRUE(list->screen()->availableGeometry().contains(list->geometry()));
        // Closed before the next row, since an open popup takes the mouse and the keys for itself.
        c.box->hidePopup();
    }
}

// A window that is shown is its own anchor, and a child widget leads to its top-level window. One
// still being built has no place on the screen yet, so the active window stands in for it.
TEST(MsgBox, ABoxAskedForByAWindowNotShownYetCentresOnTheShownWindow)
{
    QMainWindow main;
    main.show();
    QApplication::setActiveWindow(&main);
    ui::Form building;  // a work window whose constructor tells something
    EXPECT_EQ(MsgBox::anchorFor(&building), &main);
    QWidget other;
    other.show();
    EXPECT_EQ(MsgBox::anchorFor(&other), &other);
    QWidget child(&main);
    EXPECT_EQ(MsgBox::anchorFor(&child), &main);
}

// Pages are found by their caption, and locking one leaves the others alone. A caption that does
// not exist gives the index -1.
TEST(Controls, PageTabsAreEnabledOneByOne)
{
    ui::PageControl p;
    for (const char* c : {"Generale", "Examen", "Diplomă", "Poziţie text"}) p.addPage(new QWidget, QString::fromUtf8(c));
    p.setPageEnabled(QStringLiteral("Diplomă"), false);
    p.setPageEnabled(QStringLiteral("Poziţie text"), false);
    EXPECT_TRUE(p.isPageEnabled(QStringLiteral("Generale")));
    EXPECT_FALSE(p.isPageEnabled(QStringLiteral("Diplomă")));
    EXPECT_FALSE(p.isPageEnabled(QStringLiteral("Poziţie text")));
    EXPECT_EQ(p.pageIndex(QStringLiteral("Lipsă")), -1);
    p.setActivePage(QStringLiteral("Examen"));
    EXPECT_EQ(p.activePageCaption(), "Examen");
}

// The step is cut at the end of the range instead of being refused: going down by 2 from 3 gives
// 1, -1, then -2 and not -3. The associated edit shows the position after each step.
TEST(Controls, UpDownStepsWithinItsRange)
{
    ui::UpDown u;
    QLineEdit e;
    u.setRange(-2, 3);
    u.setIncrement(2);
    u.associate(&e);
    QList<ui::UpDown::Button> clicks;
    u.onClick = [&](ui::UpDown::Button b) { clicks << b; };
    u.click(ui::UpDown::Button::Up);
    u.click(ui::UpDown::Button::Up);
    EXPECT_EQ(u.position(), 3);  // stops at the end
    EXPECT_EQ(e.text(), "3");
    for (int i = 0; i < 4; ++i) u.click(ui::UpDown::Button::Down);
    EXPECT_EQ(u.position(), -2);
    // Two clicks up and four down. The last one is reported too, although the position was already
    // at the lower end.
    EXPECT_EQ(clicks.size(), 6);
    EXPECT_EQ(clicks.first(), ui::UpDown::Button::Up);
}

// A caption wider than the button's room runs on more lines within it and
// stays whole; one that fits stays a plain one-line button.
TEST(Controls, AButtonCaptionWiderThanItsRoomRunsOnMoreLines)
{
    struct Case {
        const char* caption;
        bool wraps;
    } cases[] = {{"Ieşire", false}, {"Determină (din medie), pentru toată CLASA, nivelul şi punctele", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromUtf8(c.caption);
        QPushButton plain(caption);
        ui::WrappingButton b(caption, 200);
        EXPECT_EQ(b.text(), caption);
        if (!c.wraps) {
            // A caption that fits must not make the button any different in size from a plain one.
            EXPECT_EQ(b.sizeHint(), plain.sizeHint());
            continue;
        }
        // Makes sure the caption really is too wide for the 200 pixels; otherwise the checks below
        // would prove nothing.
        EXPECT_GT(plain.sizeHint().width(), 200);
        EXPECT_LE(b.sizeHint().width(), 200);
        // At least one text line higher than the plain button, which is the room a second line
        // needs.
        EXPECT_GE(b.sizeHint().height(), plain.sizeHint().height() + b.fontMetrics().lineSpacing());
        // With the minimum equal to the preferred size, a layout cannot squeeze the button until
        // lines of its caption are cut off.
        EXPECT_EQ(b.minimumSizeHint(), b.sizeHint());
        // Given more room, it takes one line again.
        b.setWrapWidth(plain.sizeHint().width());
        EXPECT_EQ(b.sizeHint(), plain.sizeHint());
    }
}

TEST(Controls, StatusBarPanelsProgressAndPanel)
{
    ui::StatusBar s;
    s.addPanel(250);
    s.addPanel(300);
    s.addPanel(50);
    s.setPanelText(2, QStringLiteral("An şcolar curent (2021-2022)"));
    EXPECT_EQ(s.panelCount(), 3);
    EXPECT_EQ(s.panelText(2), "An şcolar curent (2021-2022)");
    // A panel's width is fixed, so its minimum and maximum are both the number given to addPanel.
    EXPECT_EQ(s.panel(0)->minimumWidth(), 250);
    EXPECT_EQ(s.panel(1)->maximumWidth(), 300);
    // There is no panel 7. The call must do nothing, neither fail nor add a panel.
    s.setPanelText(7, QStringLiteral("ignored"));

    ui::ProgressBar p;
    // Steps of 4 in a range of 10 go 4, 8 and then 12, which is past the end; what is over, 12 -
    // 10 = 2, becomes the new value.
    p.setRange(0, 10);
    p.setStep(4);
    p.stepIt();
    p.stepIt();
    EXPECT_EQ(p.value(), 8);
    p.stepIt();
    EXPECT_EQ(p.value(), 2);  // past the end it starts again

    ui::Panel panel;
    panel.setCaption(QStringLiteral("Date elev"));
    EXPECT_EQ(panel.caption(), "Date elev");
}

// Disabling a menu must also stop the shortcuts of its items, at any depth: Clase sits directly in
// the menu and Materii in a submenu. The counter shows which commands really ran.
TEST(Menus, AShortcutActsOnlyWhileItsItemCanBeReached)
{
    QMainWindow w;
    QMenu* top = ui::addMenu(w.menuBar(), QStringLiteral("Dategenerale1"), QStringLiteral("Date &generale"));
    QMenu* sub = ui::addSubMenu(top, QStringLiteral("Dateauxiliare1"), QStringLiteral("Date auxiliare"));
    int opened = 0;
    ui::MenuItem* item = ui::addItem(top, QStringLiteral("Clase1"), QStringLiteral("Clase"), Qt::Key_F2, [&] { ++opened; });
    ui::MenuItem* deep = ui::addItem(sub, QStringLiteral("Materii1"), QStringLiteral("Materii"), Qt::Key_F9, [&] { ++opened; });
    EXPECT_EQ(w.findChild<QAction*>(QStringLiteral("Clase1")), item);

    // Sends the shortcut event straight to the action, so the test depends neither on the focus
    // nor on the window being active.
    auto shortcut = [](QAction* a) {
        QShortcutEvent e(a->shortcut(), 0);
        QCoreApplication::sendEvent(a, &e);
    };
    shortcut(item);
    EXPECT_EQ(opened, 1);
    // Both shortcuts are tried while the top menu is off, and the counter stays at 1. The lock is
    // kept apart from the item's own state, so enabling the menu again needs no list of what to
    // restore.
    ui::setMenuEnabled(top, false);
    shortcut(item);
    shortcut(deep);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(item->isEnabled());  // the item keeps its own state
    ui::setMenuEnabled(top, true);
    shortcut(deep);
    EXPECT_EQ(opened, 2);
    // The other way round: the menu is open to use but the item itself is off, so its command does
    // not run.
    item->setEnabled(false);
    item->trigger();
    EXPECT_EQ(opened, 2);
}

// A command the disabled toolbar refuses is refused however it is reached,
// and each button comes back as it was set on its own.
TEST(Menus, ADisabledToolBarsActionsCannotRunTheirCommands)
{
    QMainWindow w;
    auto* bar = new ui::ToolBar(QStringLiteral("ToolBar1"), &w);
    w.addToolBar(bar);
    int ran = 0;
    QAction* open = bar->addIconButton(QStringLiteral("Deschide"), QIcon(), QStringLiteral("Deschide"), [&] { ++ran; });
    QAction* print = bar->addTextButton(QStringLiteral("Tipar"), QStringLiteral("T"), QStringLiteral("Tipar"),
                                        [&] { ++ran; }, QSize(30, 25), QFont());
    print->setShortcut(Qt::Key_F7);
    QAction* off = bar->addIconButton(QStringLiteral("Sterge"), QIcon(), QStringLiteral("Sterge"), [&] { ++ran; });
    // Switched off before the toolbar is, so that the test can see whether this state survives the
    // toolbar being disabled and enabled again.
    off->setEnabled(false);
    // Added straight to the toolbar, not through its helpers.
    QAction* plain = bar->addAction(QStringLiteral("Alta"));
    QObject::connect(plain, &QAction::triggered, [&] { ++ran; });
    auto shortcut = [](QAction* a) {
        QShortcutEvent e(a->shortcut(), 0);
        QCoreApplication::sendEvent(a, &e);
    };

    bar->setEnabled(false);
    // While the toolbar is off, all four actions report themselves disabled and refuse a direct
    // trigger, the one added without the helpers included.
    for (QAction* a : {open, print, off, plain}) {
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        a->trigger();
    }
    shortcut(print);
    EXPECT_EQ(ran, 0);
    // Enabling a button while its toolbar is off does not let it through.
    open->setEnabled(true);
    open->trigger();
    EXPECT_EQ(ran, 0);

    bar->setEnabled(true);
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_FALSE(off->isEnabled());  // disabled on its own, it stays so
    // Three of the four run here, as the one disabled on its own is refused, and the shortcut
    // below runs print once more, which makes 4.
    for (QAction* a : {open, print, off, plain}) a->trigger();
    shortcut(print);
    EXPECT_EQ(ran, 4);

    // The window holding the toolbar disabled: its buttons too.
    w.setEnabled(false);
    EXPECT_FALSE(open->isEnabled());
    w.setEnabled(true);
    EXPECT_TRUE(open->isEnabled());
}

}  // namespace vel::test
