// Mechanics of the entry-form base that a family turns on in its
// declaration, tried on the lower-cycle certificate's declaration with them
// turned on: an up-down whose value waits for Post; and Ctrl+Delete in the
// class grid of any family.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "documents/entry_fixture.h"
#include "documents/highschool/F_l10.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using ui::NavButton;
using ui::UpDown;

class EntryBase : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        addClass("X A", "Sort6", "i", {"ALBU ANA", "BALAN ION"}, "l10");
        storeSetting("l10 f cotor", 1.5);
        storeSetting("l10 nume d", 13);
    }

    void storeSetting(const char* field, double v)
    {
        data::Table& t = d->t_diverse;
        if (!t.active()) t.open();
        t.edit();
        t.fieldByName(QString::fromUtf8(field)).setAsFloat(v);
        t.post();
    }

    // The family's form with the declaration changed as given.
    forms::EntryForm* openWith(const std::function<void(forms::EntryFormSpec&)>& change)
    {
        w->setFormFactory(QStringLiteral("Tl10"), [this, change]() -> ui::Form* {
            forms::EntryFormSpec s = highschool::l10Spec();
            change(s);
            forms::EntryForm::Host h;
            h.closed = [this] { w->InitialMenu(); };
            return new forms::EntryForm(*d, std::move(s), h);
        });
        return open<forms::EntryForm>(QStringLiteral("l10"));
    }

    static forms::UpDownSpec* upDownSpec(forms::EntryFormSpec& s, const char* name)
    {
        for (forms::TabSpec& t : s.tabs)
            for (forms::UpDownSpec& u : t.upDowns)
                if (u.name == QLatin1String(name)) return &u;
        return nullptr;
    }

    QString shown(forms::EntryForm* f, const char* upDown)
    {
        auto* e = f->control<QLineEdit>(QString::fromLatin1(upDown) + QStringLiteral("_valoare"));
        return e ? e->text() : QStringLiteral("<none>");
    }

    double stored(const char* field) { return d->t_diverse.fieldByName(QString::fromUtf8(field)).asFloat(); }
};

TEST_F(EntryBase, AnUpDownThatWaitsForPostWritesItsEditAndPostStoresIt)
{
    forms::EntryForm* f = openWith([](forms::EntryFormSpec& s) {
        upDownSpec(s, "UpDown5")->atPost = true;  // the stub offset
        upDownSpec(s, "UpDown7")->atPost = true;  // the body's name size
    });
    ASSERT_TRUE(f);
    EXPECT_EQ(f->upDown("UpDown5")->position(), 3);
    f->editNavigator()->click(NavButton::Edit);
    f->upDown("UpDown5")->click(UpDown::Button::Up);
    f->upDown("UpDown5")->click(UpDown::Button::Up);
    EXPECT_EQ(shown(f, "UpDown5"), "2,5");
    EXPECT_EQ(f->pendingUpDown("UpDown5"), "2,5");
    EXPECT_DOUBLE_EQ(stored("l10 f cotor"), 1.5);  // not in the field yet
    f->upDown("UpDown7")->click(UpDown::Button::Down);
    EXPECT_EQ(shown(f, "UpDown7"), "12");
    EXPECT_DOUBLE_EQ(stored("l10 nume d"), 13);
    // An up-down that does not wait still writes its field at once.
    f->upDown("UpDown1")->setPosition(0);
    f->upDown("UpDown1")->click(UpDown::Button::Up);
    EXPECT_DOUBLE_EQ(stored("l10 f top"), 0.5);

    f->editNavigator()->click(NavButton::Post);
    EXPECT_FALSE(d->t_diverse.editing());
    d->t_diverse.refresh();
    EXPECT_DOUBLE_EQ(stored("l10 f cotor"), 2.5);
    EXPECT_DOUBLE_EQ(stored("l10 nume d"), 12);
    EXPECT_DOUBLE_EQ(stored("l10 f top"), 0.5);
    EXPECT_TRUE(f->pendingUpDown("UpDown5").isEmpty());
}

TEST_F(EntryBase, CancelDropsWhatTheUpDownsWaitingForPostShow)
{
    forms::EntryForm* f = openWith([](forms::EntryFormSpec& s) {
        upDownSpec(s, "UpDown5")->atPost = true;
        upDownSpec(s, "UpDown7")->atPost = true;
    });
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    f->upDown("UpDown5")->click(UpDown::Button::Down);
    // "Valori iniţiale" writes the edit too, and puts the up-down on it.
    f->button("Button2")->click();
    EXPECT_EQ(shown(f, "UpDown7"), "14");
    EXPECT_EQ(f->upDown("UpDown7")->position(), 14);
    EXPECT_DOUBLE_EQ(stored("l10 nume d"), 13);
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_DOUBLE_EQ(stored("l10 f cotor"), 1.5);
    EXPECT_DOUBLE_EQ(stored("l10 nume d"), 13);
    EXPECT_EQ(f->upDown("UpDown5")->position(), 3);
    EXPECT_EQ(f->upDown("UpDown7")->position(), 13);
    EXPECT_EQ(shown(f, "UpDown7"), "13");
    EXPECT_TRUE(f->pendingUpDown("UpDown7").isEmpty());

    // The next edit posts without them: nothing of the cancelled edit comes back.
    f->editNavigator()->click(NavButton::Edit);
    f->editNavigator()->click(NavButton::Post);
    d->t_diverse.refresh();
    EXPECT_DOUBLE_EQ(stored("l10 f cotor"), 1.5);
    EXPECT_DOUBLE_EQ(stored("l10 nume d"), 13);
}

TEST_F(EntryBase, CtrlDeleteInTheClassGridRemovesTheClassFromTheWholeYearOnceAgreed)
{
    addClass("X B", "Sort6", "i", {"DOBRE EMA"}, "l10");
    forms::EntryForm* f = openWith([](forms::EntryFormSpec&) {});
    ASSERT_TRUE(f);
    ui::DBGrid* grid = f->classGrid();
    ASSERT_EQ(d->t_clase.fieldByName("clasa").asString(), "X A");
    // The user's No to the first question: nothing is asked of the data module.
    const int before = boxes.count();
    boxes.answers({ui::Answer::No});
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.count(), before + 1);
    EXPECT_TRUE(boxes.lastText().contains("întregul an şcolar")) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(d->datele2000, "clase"), 2);

    boxes.answers({ui::Answer::Yes, ui::Answer::Yes});
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(boxes.pendingAnswers(), 0);
    EXPECT_EQ(rows(d->datele2000, "clase"), 1);
    EXPECT_EQ(rows(d->datele2000, "elevi"), 1);
    EXPECT_EQ(rows(d->datele2000, "l10"), 1);
    EXPECT_EQ(cod_document, "l10");
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "X B");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 1 elevi");
}

}  // namespace vel::test
